/*
 * Keeps the drawing in a texture in memory and puts it on the image as a sprite. Start creates the
 * texture and clears it; the pointer events then lead to Paint or Clear, and both finish in Show.
 * Without an image no texture is made, and both methods return at once.
 */
#include "behaviours/Scratch.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/ui/raycast.h"

namespace {
const auto kScratch = eng::Register<Scratch>("Scratch").Field("m_Image", &Scratch::m_Image);
}  // namespace

void Scratch::Start() {
  if (!m_Image) m_Image = GetComponent<eng::Image>();
  if (!m_Image) {
    eng::Debug::Log("Image not found!!");
    return;
  }
  m_ImageRT = eng::Ref<eng::RectTransform>(&m_Image->transform());
  const eng::Vec2 size = m_ImageRT->sizeDelta;
  // The size is cut to whole pixels: 200.7 gives 200.
  m_TmpTexture = std::make_shared<eng::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                  eng::TextureFormat::RGBA32, false);
  m_TmpTexture->filterMode = eng::FilterMode::Point;
  Clear();
}

// Pixel writes reach the screen only after Apply. The new sprite covers the whole texture.
void Scratch::Show() {
  m_TmpTexture->Apply();
  const float w = static_cast<float>(m_TmpTexture->width()), h = static_cast<float>(m_TmpTexture->height());
  m_Image->sprite = eng::Sprite::Create(m_TmpTexture, {0, 0, w, h}, {0, 0});
}

void Scratch::Clear() {
  if (!m_TmpTexture) return;
  m_TmpTexture->SetPixels32(std::vector<eng::Color32>(
      static_cast<size_t>(m_TmpTexture->width()) * static_cast<size_t>(m_TmpTexture->height()),
      eng::Color32{255, 255, 255, 0}));
  Show();
}

void Scratch::Paint(eng::Vec2 screen, int radius) {
  if (!m_TmpTexture) return;
  // The UI's screen point stands for a world point, as on a canvas laid over the screen.
  eng::Vec3 local = transform().InverseTransformPoint(eng::ScreenToWorldPoint(screen));
  const eng::Vec2 size = m_ImageRT->sizeDelta;
  // Moves the origin from the centre to the corner: at a width of 200, a local x of -100 becomes 0
  // and 0 becomes 100.
  const int x =
      static_cast<int>(local.x + size.x * 0.5f);  // a centred pivot: (0, 0) is the lower left corner
  const int y = static_cast<int>(local.y + size.y * 0.5f);
  const int w = m_TmpTexture->width(), h = m_TmpTexture->height();
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const double r2 = static_cast<double>(radius) * radius;
  // The square about the point is cut to the texture, so a circle at the edge loses only its outer
  // part: with x = 10 and radius 30 the columns run from 0 to 40.
  for (int j = std::max(0, y - radius); j <= std::min(h - 1, y + radius); ++j)
    for (int i = std::max(0, x - radius); i <= std::min(w - 1, x + radius); ++i) {
      const double dx = i - x, dy = j - y;
      // Squared distances avoid a root, and the rim counts as inside: at radius 30 an offset of
      // (30, 0) gives 900 and is painted, (30, 1) gives 901 and is not.
      if (dx * dx + dy * dy <= r2) m_TmpTexture->SetPixel(i, j, eng::Color::white());
    }
  // One upload after the loops serves the whole circle.
  Show();
}

void Scratch::OnPointerClick(eng::PointerEventData& eventData) {
  if (eventData.button == 0)
    Paint(eventData.position, kRadius);
  else
    Clear();
}

void Scratch::OnBeginDrag(eng::PointerEventData& eventData) {
  eng::Debug::Log("Drag");
  Paint(eventData.position, kRadius);
}

void Scratch::OnDrag(eng::PointerEventData& eventData) { Paint(eventData.position, kRadius); }
