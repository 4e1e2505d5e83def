// The bundle loader on any file: a bundle that loads has each of its objects loaded in the
// background and placed, as the container scene does, then runs for two frames.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/assets/bundle.h"
#include "platform/core/gameobject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto engine = fuzz::DemoEngine();
  const std::string file = fuzz::FreshFolder() + "/fuzz.bundle";
  fuzz::WriteFile(file, data, size);
  auto bundle = eng::AssetBundle::LoadFromFile(file);
  if (!bundle) return 0;
  engine->CreateEmptyScene("Fuzz");
  eng::GameObject* holder = eng::NewGameObject("Holder");
  for (const std::string& name : bundle->GetAllAssetNames()) {
    auto request = bundle->LoadAssetAsync(name);
    while (!request->isDone()) engine->step();
    if (auto loaded = request->asset())
      engine->Guard("fuzz", [&] { eng::Instantiate(*loaded, &holder->transform()); });
  }
  bundle->Unload(false);
  engine->RunFrames(2);
  return 0;
}
