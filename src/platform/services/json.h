#pragma once
// The app's JSON reader: lenient reads where a missing key or unreadable text gives "no value"
// instead of an error, an integer read of anything but a whole decimal number gives 0, and a
// boolean read takes "true"/"false" in any case, any other non-empty value as true, and an empty
// or missing value as false. And the save helper: values as compact JSON text in the
// preference store.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class JsonNode {
 public:
  JsonNode() = default;
  // No value when the text is not JSON.
  static JsonNode Parse(const std::string& text);

  bool hasValue() const { return node_ != nullptr; }
  explicit operator bool() const { return hasValue(); }
  JsonNode operator[](const std::string& key) const;
  JsonNode operator[](int index) const;
  bool HasKey(const std::string& key) const;
  int Count() const;
  bool IsArray() const;
  bool IsObject() const;

  // Text of a value: strings as they are, other values as written; "" for no value.
  std::string Value() const;
  int AsInt() const;
  bool AsBool() const;
  // Compact JSON text of the value.
  std::string ToString() const;

 private:
  JsonNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node) : root_(std::move(root)), node_(node) {}
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* node_ = nullptr;
};

struct SaveHelper {
  static void SaveIntArray(const std::string& key, const std::vector<int>& values);
  // The saved array; `fallback` when the key is missing, or when the text is not an array of
  // integers that each fit an int (a damaged value, reported by the store).
  static std::vector<int> LoadIntArray(const std::string& key, const std::vector<int>& fallback);
};

}  // namespace eng
