// The preference store's answers: the input as the saved store, read by the app-state object at
// its creation and by the start-up road that follows (offline), up to the intro.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/services/json.h"
#include "platform/services/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto engine = fuzz::DemoEngine();
  fuzz::WriteFile(engine->services().prefsFile(), data, size);
  engine->LoadBuildList();
  engine->LoadScene(0);
  fuzz::RunUntil(*engine, " scene qv_b_eng_Intro", 60);
  for (const char* key : {"bookUse", "bookVersion", "bookDownLoad"}) eng::SaveHelper::LoadIntArray(key, {});
  eng::PlayerPrefs::GetInt("IsMute", 0);
  return 0;
}
