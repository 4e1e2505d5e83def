// The content loader on any text: a document that loads is built as a scene and run for two
// frames, so its components wake, start and update.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/assets/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto engine = fuzz::DemoEngine();
  std::shared_ptr<const eng::Prefab> content;
  try {
    content = eng::Prefab::FromText(fuzz::Text(data, size), "fuzz.json");
  } catch (const eng::ContentError&) {
    return 0;  // refused: the loader's failure road
  }
  engine->Guard("fuzz", [&] { engine->LoadSceneFromPrefab("Fuzz", content); });
  engine->RunFrames(2);
  return 0;
}
