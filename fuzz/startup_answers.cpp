// The version and book list answers: the app's start-up road on the demo content, with a
// loopback service that gives the input as the answer to both requests.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "support/test_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing_support::TestService service;
  const std::string answer = fuzz::Text(data, size);
  service.Set("/service/version.aspx", {200, answer});
  service.Set("/service/list.aspx", {200, answer});
  auto engine = fuzz::DemoEngine(service.url());
  engine->LoadBuildList();
  engine->LoadScene(0);
  // The road ends at the intro, at the update popup, or by quitting for the store page.
  fuzz::RunUntil(*engine, " scene qv_b_eng_Intro", 600);
  return 0;
}
