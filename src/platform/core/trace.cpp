#include "platform/core/trace.h"

#include <cstdio>
#include <ostream>

namespace eng {

std::string Trace::Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;  // a line break written the other way
    } else if (c < 0x20 || c == 0x7f) {
      // Any other control byte would reach a terminal or make the trace binary to grep.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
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
