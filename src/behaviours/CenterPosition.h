#pragma once
// The scenes are laid out for a 16:9 view of orthographic size 4. These components move and
// scale their object by the screen's width against that reference view, once, before their
// first frame; a later change of the screen is not followed.
//
// With V the camera's orthographic size and W x H the screen: hw = V x W / H, hh = hw x H / W,
// s = hw / 7.11. When the object is created it notes orijinVec, its offset from the reference
// view's top left corner masterVec; before its first frame it goes to
// (-hw - s x orijinVec.x, s x hh - s x orijinVec.y, z0), which with size 4 is s times where it
// was placed, and grows by s (sprites and particles by s x 1.1115).
#include <string>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

class CenterPositionBase : public eng::Component {
 public:
  eng::Vec2 masterVec{-7.11f, 4};
  eng::Vec3 orijinVec;
  eng::Ref<eng::Camera> cam;

  void Awake() override;
  void Start() override;
  // "at (2.44, 1.22, 0.00) scale (1.22, 1.22, 1.22)"
  std::string ShowState() const override;

 protected:
  struct Fit {
    float hw, hh, s;
  };
  // What the member does before its first frame.
  virtual bool Moves() const { return true; }
  virtual float ScaleFactor(float s) const { return s; }
  virtual bool TakesMainCamera() const { return true; }
  virtual void LogFit(const Fit&) const {}
};

class CenterPosition final : public CenterPositionBase {
 protected:
  bool TakesMainCamera() const override { return false; }
  void LogFit(const Fit& f) const override;
};

class CenterPosition_Collider final : public CenterPositionBase {};

class CenterPosition_Sprite final : public CenterPositionBase {
 protected:
  float ScaleFactor(float s) const override { return s * 1.1115f; }
};

class CenterPosition_Particle final : public CenterPositionBase {
 protected:
  bool Moves() const override { return false; }
  float ScaleFactor(float s) const override { return s * 1.1115f; }
};

// Only notes its parent object.
class CenterPosition_Scale final : public eng::Component {
 public:
  eng::Ref<eng::GameObject> parentObject;
  void Start() override;
};
