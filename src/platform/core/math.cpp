/*
 * Does the quaternion maths by converting to GLM types, calling GLM and converting back, and
 * formats numbers as text. Euler and eulerAngles are a pair and must keep the same axis order.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cstdio>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/vec3.hpp>

namespace eng {

namespace {
// GLM's constructor takes w first, while Quat stores it last.
glm::quat ToGlm(const Quat& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quat FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Degrees in [0, 360); a hair below 360 reads as 0, so a turn back to the start is 0, not 359.99.
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  // fmod keeps the sign: -450 leaves -90, which becomes 270. A tiny negative such as -1e-6 rounds
  // to 360 itself, which the next line turns to 0.
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Quat Quat::Euler(float ex, float ey, float ez) {
  const glm::quat qx = glm::angleAxis(glm::radians(ex), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(ey), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(ez), glm::vec3(0, 0, 1));
  // The rightmost factor acts first: z, then x, then y.
  return FromGlm(qy * qx * qz);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  // Normalizing a zero axis would divide by zero and give NaN.
  if (axis.magnitude() == 0.0f) return identity();
  return FromGlm(glm::angleAxis(glm::radians(degrees), glm::normalize(ToGlm(axis))));
}

float Quat::Angle(Quat a, Quat b) {
  // |dot| so that q and -q, one rotation, are 0 apart.
  float d = std::fabs(glm::dot(ToGlm(a.normalized()), ToGlm(b.normalized())));
  // Rounding can lift d just above 1, where acos gives NaN. The dot is the cosine of half the
  // angle: 0.7071 gives 45, doubled to 90.
  return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

Quat Quat::operator*(const Quat& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vec3 Quat::Rotate(Vec3 v) const { return FromGlm(ToGlm(*this) * ToGlm(v)); }

Quat Quat::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Quat Quat::normalized() const {
  glm::quat q = ToGlm(*this);
  // A zero quaternion has no direction to keep, so it becomes identity.
  return glm::length(q) > 0 ? FromGlm(glm::normalize(q)) : identity();
}

Vec3 Quat::eulerAngles() const {
  // The z-x-y order is the matrix Ry * Rx * Rz.
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(ToGlm(normalized())), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

std::string ToString(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::string ToStringFixed(float v) {
  char buf[48];
  // Without this, -0.004 would print as -0.00.
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
  return buf;
}

std::string ToString(Vec3 v) {
  return "(" + ToStringFixed(v.x) + ", " + ToStringFixed(v.y) + ", " + ToStringFixed(v.z) + ")";
}

}  // namespace eng
