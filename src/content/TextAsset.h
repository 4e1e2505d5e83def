#pragma once
// A text resource of the app: its whole text as UTF-8.
#include <string>

#include "platform/assets/asset.h"

class TextAsset : public eng::Asset {
 public:
  std::string text;
};
