/*
 * Awake of the shared base records the placed offset and Start turns it into the fitted position
 * and scale, so nothing may move the object in between. The registered members differ only in the
 * small virtual hooks that Start and Awake consult.
 */
#include "behaviours/CenterPosition.h"

#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/services/services.h"

namespace {
template <class T>
void RegisterMember(const std::string& name) {
  eng::Register<T>(name)
      .Field("masterVec", &T::masterVec)
      .Field("orijinVec", &T::orijinVec)
      .Field("cam", &T::cam);
}

const bool kRegistered = [] {
  RegisterMember<CenterPosition>("CenterPosition");
  RegisterMember<CenterPosition_Collider>("CenterPosition_Collider");
  RegisterMember<CenterPosition_Sprite>("CenterPosition_Sprite");
  RegisterMember<CenterPosition_Particle>("CenterPosition_Particle");
  eng::Register<CenterPosition_Scale>("CenterPosition_Scale")
      .Field("parentObject", &CenterPosition_Scale::parentObject);
  return true;
}();

constexpr float kReferenceHalfWidth = 7.11f;
}  // namespace

void CenterPositionBase::Awake() {
  eng::Vec3 placed = transform().position();
  // An object placed at (2, 1) gets the offset (-9.11, 3).
  orijinVec = {masterVec.x - placed.x, masterVec.y - placed.y, placed.z};
  // A member that does not take the main camera needs cam set beforehand, because Start uses it
  // unchecked.
  if (TakesMainCamera() && !cam) cam = eng::Camera::main();
}

void CenterPositionBase::Start() {
  const float V = cam->orthographicSize;
  const float W = static_cast<float>(eng::Screen::width());
  const float H = static_cast<float>(eng::Screen::height());
  Fit f;
  f.hw = V * W / H;
  f.hh = f.hw * H / W;
  f.s = f.hw / kReferenceHalfWidth;
  // For size 4 on 2000 x 1000, hw is 8, hh is 4 and s about 1.125, so that object goes to about
  // (2.25, 1.125).
  if (Moves())
    transform().SetPosition({-f.hw - f.s * orijinVec.x, f.s * f.hh - f.s * orijinVec.y, orijinVec.z});
  transform().localScale = transform().localScale * ScaleFactor(f.s);
  LogFit(f);
}

std::string CenterPositionBase::ShowState() const {
  return "at " + eng::ToString(transform().position()) + " scale " + eng::ToString(transform().localScale);
}

void CenterPosition::LogFit(const Fit& f) const {
  eng::Debug::Log("W:" + eng::ToString(f.hw) + "/ H:" + eng::ToString(f.hh));
  eng::Debug::Log("sW:" + eng::ToString(f.s) + "/ sH:" + eng::ToString(f.hh / 4));
}

// The parent is read once, so a later change of parent is not noticed.
void CenterPosition_Scale::Start() {
  eng::GameObject* parent = gameObject().parent();
  parentObject = eng::Ref<eng::GameObject>(parent);
}
