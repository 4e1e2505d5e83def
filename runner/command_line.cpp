/*
 * Cuts a command into words at white space and turns its arguments into checked values. The number
 * checks go through ParseNumber, so text that is not a number, infinities and values out of range
 * are refused in one place. ParseUntil separates the pattern from its limit, and TracePattern
 * compiles a pattern once and tries it on lines.
 */
#include "command_line.h"

#include <re2/re2.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

CommandLine::CommandLine(std::string text) : line(std::move(text)) {
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
}

std::string CommandLine::rest(size_t from) const {
  if (from >= words.size()) return "";
  // The search starts after the command, so in "until l" it finds the argument and not the last
  // letter of "until". Cutting from the line keeps the spacing between words.
  std::string out = line.substr(line.find(words[from], line.find(words[0]) + words[0].size()));
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

bool CommandLine::need(size_t n, std::string& error) const {
  if (words.size() == n + 1) return true;
  error = words[0] + ": expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
  return false;
}

namespace {
// Whether text reads as a number at all, finite or not ("inf", "nan" and "1e999" do).
bool ReadsAsNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12x" leaves end on the x and fails.
  // Empty text leaves end on the terminator, hence the test of its own.
  return !text.empty() && end && *end == '\0';
}

// A bound, all of them whole numbers.
std::string Number(double n) { return std::to_string(static_cast<long long>(n)); }
}  // namespace

bool ParseNumber(const std::string& text, double min, double max, double& out) {
  // out may be written even when the answer is false.
  return ReadsAsNumber(text, out) && std::isfinite(out) && out >= min && out <= max;
}

bool ParseSeconds(const std::string& text, const std::string& what, double& out, std::string& error) {
  if (ParseNumber(text, 0, kLongestRun, out)) return true;
  error = what + ": expected seconds from 0 to " + Number(kLongestRun) + ", not " + text;
  return false;
}

bool ParseFrameCount(const std::string& text, int& out, std::string& error) {
  double n = 0;
  if (ParseNumber(text, 0, kMostFrames, n) && n == std::floor(n)) {
    out = static_cast<int>(n);
    return true;
  }
  error = "frames: expected a whole count from 0 to " + Number(kMostFrames) + ", not " + text;
  return false;
}

bool ParseCoordinate(const std::string& text, float& out) {
  double n = 0;
  if (!ParseNumber(text, -1e6, 1e6, n)) return false;
  out = static_cast<float>(n);
  return true;
}

bool ParseUntil(const CommandLine& c, double defaultLimit, std::string& pattern, double& limit,
                std::string& error) {
  if (c.words.size() < 2) {
    error = "until: expected a pattern";
    return false;
  }
  limit = defaultLimit;
  pattern = c.rest(1);
  double maybe = 0;
  // "until 30" has two words, so 30 is the pattern. Accepting any number here, not just one in
  // range, makes "until x 1e999" an error instead of a search for "x 1e999".
  if (c.words.size() >= 3 && ReadsAsNumber(c.words.back(), maybe)) {
    if (!ParseSeconds(c.words.back(), "until", limit, error)) return false;
    pattern = pattern.substr(0, pattern.rfind(c.words.back()));
  }
  while (!pattern.empty() && std::isspace(static_cast<unsigned char>(pattern.back()))) pattern.pop_back();
  if (pattern.size() >= 2 && (pattern.front() == '"' || pattern.front() == '\'') &&
      pattern.back() == pattern.front())
    pattern = pattern.substr(1, pattern.size() - 2);
  return true;
}

namespace {
// How deep the pattern's groups nest, outside bracket expressions and escapes. RE2 parses and
// matches without recursing, but a bound keeps a pattern's cost in proportion to its use.
int Nesting(const std::string& p) {
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '\\') {
      ++i;
    } else if (p[i] == '[') {
      size_t j = i + 1;
      if (j < p.size() && p[j] == '^') ++j;
      if (j < p.size() && p[j] == ']') ++j;  // a leading ] is the character itself
      // Inside brackets a parenthesis is a plain character. A class such as [:alpha:] is jumped
      // over whole, or its ] would end the bracket expression too early.
      for (; j < p.size() && p[j] != ']'; ++j) {
        if (p[j] == '\\')
          ++j;
        else if (p[j] == '[' && j + 1 < p.size() && p[j + 1] == ':')
          j = std::min(p.find(":]", j + 2), p.size()) + 1;
      }
      i = j;
    } else if (p[i] == '(') {
      deepest = std::max(deepest, ++depth);
    } else if (p[i] == ')' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

// Defined here, where RE2 is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete it.
TracePattern::TracePattern() = default;
TracePattern::~TracePattern() = default;

bool TracePattern::Compile(const std::string& pattern, std::string& error) {
  if (Nesting(pattern) > kMostPatternNesting) {
    error = "bad pattern: groups nest more than " + std::to_string(kMostPatternNesting) + " deep";
    return false;
  }
  RE2::Options options;
  options.set_log_errors(false);
  re_ = std::make_unique<RE2>(pattern, options);
  if (re_->ok()) return true;
  error = "bad pattern: " + pattern + " (" + re_->error() + ")";
  // Without an expression Matches answers false for every line.
  re_.reset();
  return false;
}

bool TracePattern::Matches(const std::string& line) const { return re_ && RE2::PartialMatch(line, *re_); }
