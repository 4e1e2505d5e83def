#include "platform/core/trace.h"

#include <cstdio>
#include <ostream>

namespace eng {

std::string Trace::Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      continue;
    else
      out += c;
  }
  return out;
}

void Trace::Write(const std::string& kind, const std::string& details) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", clock_ ? clock_() : 0.0);
  std::string line = std::string(stamp) + " " + kind;
  if (!details.empty()) line += " " + Escape(details);
  lines_.push_back(line);
  for (auto* s : sinks_) *s << line << '\n' << std::flush;
  // A listener may add or remove listeners; walk a copy.
  auto snapshot = listeners_;
  for (auto& [id, l] : snapshot) l(line);
}

void Trace::Log(const std::string& text) {
  if (logEnabled_) Write("log", text);
}

int Trace::AddListener(Listener l) {
  listeners_.emplace_back(nextListener_, std::move(l));
  return nextListener_++;
}

void Trace::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

std::vector<std::string> Trace::since(size_t index) const {
  if (index >= lines_.size()) return {};
  return {lines_.begin() + static_cast<long>(index), lines_.end()};
}

}  // namespace eng
