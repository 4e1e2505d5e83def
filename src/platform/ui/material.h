#pragma once
// Material: the named shader values of one renderer. Every renderer owns its own (changing it
// changes no other renderer). Headless nothing is drawn: a material only keeps its values, so
// code can read back what it set. A float the material does not have reads as 0 until set.
//
// Content: "material": {"name": "Skew", "shader": "Sprite", "floats": {"_HorizontalSkew": 0}}.
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace eng {

// A shader, known by its name. Shader::Find gives the platform's one instance of a name; a
// material loaded from content carries a copy of its own until a refresh finds it again.
class Shader {
 public:
  explicit Shader(std::string shaderName) : name(std::move(shaderName)) {}
  const std::string name;

  // Headless every shader exists; null only for an empty name.
  static std::shared_ptr<const Shader> Find(const std::string& name);
  // The platform's shader of plain sprites, and its unlit single-colour shader (lines).
  static constexpr const char* kSprite = "Sprite";
  static constexpr const char* kUnlitColour = "Unlit Colour";
};

class Material {
 public:
  Material();
  explicit Material(std::shared_ptr<const Shader> shaderToUse) : shader(std::move(shaderToUse)) {}

  std::string name;
  std::shared_ptr<const Shader> shader;
  Color color = Color::white();

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const;
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

 private:
  std::map<std::string, float> floats_;
};

}  // namespace eng
