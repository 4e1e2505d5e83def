/*
 * Wraps a parsed document in nodes that share its ownership and point into it; a lookup that finds
 * nothing gives a node without a value, and chained lookups on that give another. The scalar reads
 * go through the text form, so the number 42 and the string "42" read alike. Lists of integers are
 * kept in the preference store as JSON text and checked entry by entry when loaded.
 */
#include "platform/services/json.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/services/services.h"

namespace eng {

JsonNode JsonNode::Parse(const std::string& text) {
  auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
  if (doc->is_discarded()) return {};
  // Taken before the move: arguments are evaluated in no fixed order, so doc could already be
  // empty in the call.
  const nlohmann::json* node = doc.get();
  return JsonNode(std::move(doc), node);
}

JsonNode JsonNode::operator[](const std::string& key) const {
  if (!node_ || !node_->is_object()) return {};
  auto it = node_->find(key);
  if (it == node_->end()) return {};
  // Sharing the root keeps the document alive for the child after its parent node is gone.
  return JsonNode(root_, &*it);
}

JsonNode JsonNode::operator[](int index) const {
  if (!node_ || !node_->is_array() || index < 0 || index >= static_cast<int>(node_->size())) return {};
  return JsonNode(root_, &(*node_)[static_cast<size_t>(index)]);
}

bool JsonNode::HasKey(const std::string& key) const { return node_ && node_->is_object() && node_->contains(key); }

int JsonNode::Count() const {
  if (!node_ || !(node_->is_array() || node_->is_object())) return 0;
  return static_cast<int>(node_->size());
}

bool JsonNode::IsArray() const { return node_ && node_->is_array(); }
bool JsonNode::IsObject() const { return node_ && node_->is_object(); }

std::string JsonNode::Value() const {
  if (!node_ || node_->is_null()) return "";
  if (node_->is_string()) return node_->get<std::string>();
  if (node_->is_array() || node_->is_object()) return "";
  return node_->dump();
}

// The digits are checked first because std::stoi stops at the first odd character: 1.5 gives 0
// here, where std::stoi alone would give 1.
int JsonNode::AsInt() const {
  std::string v = Value();
  size_t i = 0;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  if (i == v.size()) return 0;
  for (size_t j = i; j < v.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(v[j]))) return 0;
  try {
    return std::stoi(v);
  } catch (const std::exception&) {
    return 0;  // out of range
  }
}

// Works on the text, so the number 0 becomes "0" and is true, while null, arrays and objects
// become "" and are false.
bool JsonNode::AsBool() const {
  std::string v = Value();
  std::string lower = v;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return !v.empty();
}

std::string JsonNode::ToString() const { return node_ ? node_->dump() : ""; }

void SaveHelper::SaveIntArray(const std::string& key, const std::vector<int>& values) {
  PlayerPrefs::SetString(key, nlohmann::json(values).dump());
}

std::vector<int> SaveHelper::LoadIntArray(const std::string& key, const std::vector<int>& fallback) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  auto damaged = [&](const std::string& why) {
    PlayerPrefs::ReportDamaged(key, why);
    return fallback;
  };
  auto doc = nlohmann::json::parse(PlayerPrefs::GetString(key, ""), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return damaged("not a JSON array");
  std::vector<int> out;
  for (auto& v : doc) {
    // Unsigned numbers pass this test, 2.0 does not. One bad entry gives up the whole list, so a
    // shortened one is not returned.
    if (!v.is_number_integer()) return damaged("an entry that is not an integer");
    // A wider number would be cut to another value.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                       : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) return damaged("an entry beyond the range of an int");
    out.push_back(v.get<int>());
  }
  return out;
}

}  // namespace eng
