#pragma once
// Small value types shared by the whole platform layer: vectors, quaternions, colours.
#include <cmath>
#include <string>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 Scale(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  bool operator==(const Vec3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float m = magnitude();
    return m > 0 ? Vec3{x / m, y / m, z / m} : Vec3{0, 0, 0};
  }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 zero() { return {0, 0, 0}; }
  static Vec3 one() { return {1, 1, 1}; }
};

// Unit quaternion; Euler angles in degrees, applied in the order z, x, y (so a rotation
// Euler(x, y, 0) tilts first, then turns about the vertical). The maths is GLM's (math.cpp);
// this type keeps it out of every header.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat identity() { return {}; }
  static Quat Euler(float ex, float ey, float ez);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // A turn of this many degrees about an axis (any length but zero; zero gives identity).
  static Quat AngleAxis(float degrees, Vec3 axis);
  // The angle in degrees between two rotations, 0 to 180.
  static float Angle(Quat a, Quat b);
  Vec3 eulerAngles() const;  // each in [0, 360)
  Quat operator*(const Quat& o) const;
  Vec3 Rotate(Vec3 v) const;
  Quat Inverse() const;
  Quat normalized() const;
  bool operator==(const Quat&) const = default;
};

// A rectangle from its lower left corner (a camera's viewport, in fractions of the screen).
struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

// A half-line from origin along a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color white() { return {1, 1, 1, 1}; }
  bool operator==(const Color&) const = default;
};

struct Mathf {
  // v held between lo and hi: lo when below lo, else hi when above hi (never undefined, even
  // when hi < lo).
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
};

// A number as the debug log writes it: up to seven significant digits ("7.111111", "0.5", "82").
std::string ToString(float v);
// Two decimals; what rounds to zero prints as 0.00, not -0.00.
std::string ToStringFixed(float v);
// "(x, y, z)", each as ToStringFixed.
std::string ToString(Vec3 v);

}  // namespace eng
