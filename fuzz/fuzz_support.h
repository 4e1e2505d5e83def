#pragma once
// What the fuzz targets share: a scratch persistent folder of the process, emptied for every
// input, and an engine on the demo content that can reach nothing but loopback.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace fuzz {

// The scratch folder, emptied.
const std::string& FreshFolder();
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
std::string Text(const uint8_t* data, size_t size);

// An engine on the demo content with the scratch folder as its persistent folder, the debug
// log off, and the service host on a loopback port nobody listens on (unless given).
std::unique_ptr<eng::Engine> DemoEngine(const std::string& serviceHost = "");

// Steps frames (waiting for the network while requests run) until a trace line written from now
// on contains `until`, the app quits, or `frames` have run.
void RunUntil(eng::Engine& engine, const std::string& until, int frames);

}  // namespace fuzz
