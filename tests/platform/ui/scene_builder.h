#pragma once
// Small builders of scene documents for the UI, input and 2D pointer tests.
#include <string>

#include "platform/assets/registry.h"

namespace ui_test {

using eng::Json;

inline Json Comp(const std::string& type, Json fields = Json::object(), bool enabled = true) {
  if (fields.is_null()) fields = Json::object();
  Json c = {{"type", type}, {"fields", std::move(fields)}};
  if (!enabled) c["enabled"] = false;
  return c;
}

// An object at a local position with a UI size.
inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                 eng::Vec2 pos = {0, 0}, eng::Vec2 size = {100, 100}) {
  return {{"name", name},
          {"transform", {{"position", {pos.x, pos.y}}, {"size", {size.x, size.y}}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

inline Json ImageNode(const std::string& name, eng::Vec2 pos = {0, 0}, eng::Vec2 size = {100, 100},
                      Json extra = Json::array(), Json children = Json::array()) {
  Json comps = Json::array({Comp("Image")});
  for (auto& c : extra) comps.push_back(c);
  return Node(name, comps, std::move(children), pos, size);
}

inline Json CanvasNode(const std::string& name, int sortingOrder, Json children, bool enabled = true) {
  return Node(name, Json::array({Comp("Canvas", {{"sortingOrder", sortingOrder}}, enabled)}),
              std::move(children), {0, 0}, {1280, 720});
}

// A binding of a UI event to a registered method.
inline Json Bind(const std::string& target, const std::string& component, const std::string& method) {
  return Json::array({{{"target", {{"ref", target}}}, {"component", component}, {"method", method}}});
}

}  // namespace ui_test
