#pragma once
// Texture2D: a picture whose pixels code writes. Writes go to the texture's own copy; Apply()
// hands them to what draws it, so what a user sees is the pixels as of the last Apply (a new
// texture shows nothing until then). Pixel (0, 0) is the lower left corner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
};

enum class TextureFormat { RGBA32 };
enum class FilterMode { Point, Bilinear };

class Texture2D {
 public:
  static constexpr int kMaxSize = 16384;
  // Throws BadInput for a side below 1 or above kMaxSize. The pixels start clear (0, 0, 0, 0).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  FilterMode filterMode = FilterMode::Bilinear;

  // Outside the texture a write does nothing and a read gives clear.
  void SetPixel(int x, int y, Color color);
  Color32 GetPixel32(int x, int y) const;
  void SetPixels32(const std::vector<Color32>& pixels);  // row by row from the bottom; all or nothing
  void Apply();

  // What is shown: the pixels as of the last Apply, and how many times it ran.
  Color32 ShownPixel(int x, int y) const;
  int applyCount() const { return applied_; }
  // "texture 200x100, 2821 pixels shown (x 0 to 30, y 0 to 30)", "... none shown".
  std::string Describe() const;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_;
  int height_;
  TextureFormat format_;
  std::vector<Color32> pixels_;
  std::vector<Color32> shown_;
  int applied_ = 0;
};

}  // namespace eng
