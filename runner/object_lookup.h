#pragma once
// How a runner command finds an object: PATH is the end of an object's path from its scene
// root, whole names only ("Canvas/Buttons/Btn_01", "Buttons/Btn_01", "Btn_01").
#include <string>

#include "platform/core/engine.h"

// The one active object of the loaded scenes that PATH names: the one whose whole path it is,
// else the one whose path ends with it. Null with the reason when none is active ("inactive"
// when only inactive ones match) or several are ("not unique:" and their paths).
eng::GameObject* FindObject(eng::Engine& engine, const std::string& path, std::string& error);
