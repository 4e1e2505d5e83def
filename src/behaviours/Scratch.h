#pragma once
// Paints white circles on a UI image where it is touched, on a texture of the image's size
// that starts clear. A click with the primary button (the finger) paints, any other button
// clears; a drag paints as it goes. A point outside the texture paints nothing.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/texture2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

class Scratch final : public eng::Component,
                      public eng::IPointerClickHandler,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler {
 public:
  static constexpr int kRadius = 30;

  eng::Ref<eng::Image> m_Image;  // its own image when not set in the scene
  eng::Ref<eng::RectTransform> m_ImageRT;
  std::shared_ptr<eng::Texture2D> m_TmpTexture;

  void Start() override;
  // Every pixel white and clear.
  void Clear();
  // An opaque white circle about the screen point, in the texture's pixels.
  void Paint(eng::Vec2 screen, int radius);

  void OnPointerClick(eng::PointerEventData& eventData) override;
  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;

 private:
  void Show();
};
