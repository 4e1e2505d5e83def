#pragma once
// The trace: one line per observable event, "<time> <kind> <details>", time in simulated
// seconds with three decimals, a line break inside a text written as "\n" and any other
// control byte as "\x" and two hex digits ("\x00"). Tests and the runner read the same lines.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

class Trace {
 public:
  using Listener = std::function<void(const std::string& line)>;

  // Writes a line of the given kind; details may be empty.
  void Write(const std::string& kind, const std::string& details = "");
  // A debug-log line (kind "log"), kept only when the log is enabled.
  void Log(const std::string& text);

  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  void SetLogEnabled(bool on) { logEnabled_ = on; }
  bool logEnabled() const { return logEnabled_; }
  void AddSink(std::ostream* out) { sinks_.push_back(out); }
  int AddListener(Listener l);
  void RemoveListener(int id);

  const std::vector<std::string>& lines() const { return lines_; }
  // Lines written since the given index.
  std::vector<std::string> since(size_t index) const;
  void Clear() { lines_.clear(); }

  static std::string Escape(const std::string& text);

 private:
  std::function<double()> clock_;
  bool logEnabled_ = false;
  std::vector<std::string> lines_;
  std::vector<std::ostream*> sinks_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace eng
