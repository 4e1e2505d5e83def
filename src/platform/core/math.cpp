#include "platform/core/math.h"

#include <cstdio>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Quat Quat::Euler(float ex, float ey, float ez) {
  float hx = ex * kDegToRad * 0.5f, hy = ey * kDegToRad * 0.5f, hz = ez * kDegToRad * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
  Quat p{v.x, v.y, v.z, 0};
  Quat conj{-x, -y, -z, w};
  Quat r = (*this) * p * conj;
  return {r.x, r.y, r.z};
}

Vec3 Quat::eulerAngles() const {
  // Inverse of Euler() for the z-x-y order.
  float sinx = 2.0f * (w * x - y * z);
  float ex;
  if (std::fabs(sinx) >= 1.0f)
    ex = std::copysign(90.0f, sinx);
  else
    ex = std::asin(sinx) * kRadToDeg;
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

std::string ToString(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::string ToString(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace eng
