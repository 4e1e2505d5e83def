#pragma once
// A runner command's words and the checks on its arguments: numbers, counts, durations and
// `until`'s pattern. Every check gives a one-line reason when it fails.
#include <memory>
#include <string>
#include <vector>

namespace re2 {
class RE2;
}

// A command line split into words; rest(i) is the line from word i on, as typed.
struct CommandLine {
  explicit CommandLine(std::string text);
  std::string line;
  std::vector<std::string> words;
  std::string rest(size_t from) const;
  // Exactly n arguments after the command.
  bool need(size_t n, std::string& error) const;
};

// The longest run a command may ask for: a simulated day.
inline constexpr double kLongestRun = 86400;
inline constexpr double kMostFrames = 1e6;

// A finite number from `min` to `max`. Numbers out of range and not numbers at all (inf, nan)
// would reach casts whose result is undefined, or runs that never end.
bool ParseNumber(const std::string& text, double min, double max, double& out);
// Seconds from 0 to kLongestRun; the reason names `what`.
bool ParseSeconds(const std::string& text, const std::string& what, double& out, std::string& error);
// A whole number of frames from 0 to kMostFrames.
bool ParseFrameCount(const std::string& text, int& out, std::string& error);
// A screen coordinate or a wheel's notches: finite and within a million.
bool ParseCoordinate(const std::string& text, float& out);

// `until PATTERN [SECONDS]`: a last word that reads as a number is the limit, and quotes
// around the pattern are taken off.
bool ParseUntil(const CommandLine& c, double defaultLimit, std::string& pattern, double& limit,
                std::string& error);

// The deepest nesting of groups a pattern may have; a deeper one is a bad pattern.
inline constexpr int kMostPatternNesting = 1000;
// A pattern of `until`: RE2's syntax, which POSIX extended expressions are written in too,
// matched in time linear in the line whatever the pattern.
class TracePattern {
 public:
  TracePattern();
  ~TracePattern();
  bool Compile(const std::string& pattern, std::string& error);
  bool Matches(const std::string& line) const;

 private:
  std::unique_ptr<re2::RE2> re_;
};
