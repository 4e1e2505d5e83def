#pragma once
// Material: the named shader values of one renderer. Every renderer owns its own (changing it
// changes no other renderer). Headless nothing is drawn: a material only keeps its values, so
// code can read back what it set. A float the material does not have reads as 0 until set.
//
// Content: "material": {"name": "Skew", "floats": {"_HorizontalSkew": 0}}.
#include <map>
#include <string>

namespace eng {

class Material {
 public:
  std::string name;

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const;
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

 private:
  std::map<std::string, float> floats_;
};

}  // namespace eng
