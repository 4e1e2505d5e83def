/*
 * Holds a texture as two pixel buffers of equal size. Writes go to pixels_, and Apply copies them
 * to shown_, which ShownPixel and Describe read; until then a write is visible only through
 * GetPixel32. Sprite::Create wraps a texture in a sprite that shares it without copying pixels.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/asset.h"
#include "platform/core/errors.h"

namespace eng {

namespace {
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Color32 Color32::From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Texture2D::Texture2D(int width, int height, TextureFormat format, bool)
    : width_(width), height_(height), format_(format) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    throw BadInput("a texture's sides run from 1 to " + std::to_string(kMaxSize) + ", not " +
                   std::to_string(width) + " x " + std::to_string(height));
  // Runs after the range check, so neither cast can meet a negative side.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
  shown_ = pixels_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (Inside(x, y)) pixels_[Index(x, y)] = Color32::From(color);
}

Color32 Texture2D::GetPixel32(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : Color32{}; }

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  // The sizes must match because Inside and Index go by width and height, not by the vector's
  // length.
  if (pixels.size() != pixels_.size())
    throw BadInput("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                   std::to_string(pixels_.size()));
  pixels_ = pixels;
}

void Texture2D::Apply() {
  shown_ = pixels_;
  // Goes up on every call, even when no pixel has changed.
  ++applied_;
}

Color32 Texture2D::ShownPixel(int x, int y) const { return Inside(x, y) ? shown_[Index(x, y)] : Color32{}; }

std::string Texture2D::Describe() const {
  // The bounds start inverted so that the first shown pixel sets all four: in a 4x4 texture with
  // only (2, 1) shown, x0 is min(4, 2) = 2 and x1 is max(-1, 2) = 2.
  int count = 0, x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (shown_[Index(x, y)].a == 0) continue;
      ++count;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  char buf[160];
  if (count == 0)
    std::snprintf(buf, sizeof buf, "texture %dx%d, none shown", width_, height_);
  else
    std::snprintf(buf, sizeof buf, "texture %dx%d, %d pixels shown (x %d to %d, y %d to %d)", width_, height_,
                  count, x0, x1, y0, y1);
  return buf;
}

}  // namespace eng

namespace eng {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                             Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = "runtime sprite";
  s->width = rect.width;
  s->height = rect.height;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

}  // namespace eng
