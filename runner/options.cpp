/*
 * Turns option words into settings through one table, which serves the command line, a script's
 * options line and the help text. Named finds the row, TakeOne fetches the value and calls the
 * row's take function, and that function writes the setting or gives the reason. TakeArguments has
 * to run before TakeScenarioOptions, because the names it collects in given decide which of the
 * script's options are overridden.
 */
#include "options.h"

#include <cstdlib>
#include <functional>

#include "command_line.h"

namespace {
using Take = std::function<bool(CommandLineOptions&, const std::string&, std::string&)>;

// One row of the table. The value text does double duty: it is shown in the help, and its being
// empty tells TakeOne not to take a second word.
struct Option {
  const char* name;
  const char* value;  // "" for a flag
  const char* help;
  Take take;               // takes the value (empty for a flag); false with a reason when it is not one
  bool inScenario = true;  // may a scenario's options line give it
};

bool TakeBook(CommandLineOptions& o, const std::string& n, std::string& why) {
  // The length and digit tests come first, so stoi can neither throw nor overflow. "07" is book 7;
  // "0" and "11" fail on the range.
  if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(n) < 1 || std::stoi(n) > 10) {
    why = "--open-book takes a book number from 1 to 10";
    return false;
  }
  o.runner.openBook = std::stoi(n);
  return true;
}

std::vector<std::string> List(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  // After a trailing comma from equals the size; that last round finds an empty item and stops.
  // "a,,b," gives a and b.
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

bool TakeGranted(CommandLineOptions& o, const std::string& v, std::string&) {
  // "all" sets the flag and leaves the list empty, "none" clears both, and other text is read as a
  // list. A later --granted thus replaces an earlier one completely.
  o.runner.allGranted = v == "all";
  o.runner.granted = v == "all" || v == "none" ? std::vector<std::string>{} : List(v);
  return true;
}

// A whole number from 1 to 16384 (a screen side), or false.
bool Side(const std::string& text, int& out) {
  // At most five digits, so the number fits an int.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(text);
  return out >= 1 && out <= 16384;
}

bool TakeScreen(CommandLineOptions& o, const std::string& v, std::string& why) {
  // The split is at the first x: "1280x720x2" leaves "720x2" as the height, which Side refuses for
  // its letter.
  size_t x = v.find('x');
  if (x == std::string::npos || !Side(v.substr(0, x), o.runner.screenWidth) ||
      !Side(v.substr(x + 1), o.runner.screenHeight)) {
    why = "--screen takes WIDTHxHEIGHT in pixels, each from 1 to 16384 (2340x1080)";
    return false;
  }
  return true;
}

bool TakeDpi(CommandLineOptions& o, const std::string& v, std::string& why) {
  char* end = nullptr;
  double dpi = std::strtod(v.c_str(), &end);
  // The range is written as a negated test so that nan, which fails every comparison, is refused
  // too.
  if (v.empty() || !end || *end != '\0' || !(dpi >= 0 && dpi <= 10000)) {
    why = "--dpi takes the screen's dots per inch, from 0 (unknown) to 10000";
    return false;
  }
  o.runner.dpi = static_cast<float>(dpi);
  return true;
}

bool TakeOrientation(CommandLineOptions& o, const std::string& v, std::string& why) {
  if (v != "landscape" && v != "portrait") {
    why = "--orientation takes landscape or portrait";
    return false;
  }
  o.runner.portrait = v == "portrait";
  return true;
}

const std::vector<Option>& Options() {
  using O = CommandLineOptions;
  using S = const std::string&;
  using W = std::string&;
  // Built at the first call and kept until exit, so the row pointers that Named returns stay
  // valid. In the short functions the comma stores the value and then returns true; for a flag the
  // assignment itself is the true result.
  static const std::vector<Option> options = {
      {"--script", "FILE|-", "play the commands of FILE (- for standard input) instead of the terminal's",
       [](O& o, S v, W) { return o.script = v, true; }, false},
      {"--service", "URL", "use another service host instead of the local one",
       [](O& o, S v, W) { return o.runner.serviceUrl = v, true; }},
      {"--data", "DIR",
       "the data folder, kept between runs (default: at the terminal $XDG_DATA_HOME/qv_b_eng, without it "
       "~/.local/share/qv_b_eng; for a script, a fresh folder removed at its end)",
       [](O& o, S v, W) { return o.runner.dataDir = v, o.dataGiven = true; }, false},
      {"--platform", "android|iphone|other", "the platform the app runs on (default android)",
       [](O& o, S v, W) { return o.runner.platform = v, true; }},
      {"--content", "DIR", "another content folder",
       [](O& o, S v, W) { return o.runner.contentRoot = v, true; }},
      {"--open-book", "N", "book N alone in a scene of its own, without the app's start-up", TakeBook},
      {"--start-scene", "NAME", "start with that scene of the build instead of the first",
       [](O& o, S v, W) { return o.runner.startScene = v, true; }},
      {"--granted", "all|none|LIST", "the permissions granted at start (default all; CAMERA,... for some)",
       TakeGranted},
      {"--installed-packages", "LIST", "other apps installed on Android, by package id (comma-separated)",
       [](O& o, S v, W) { return o.runner.installedPackages = List(v), true; }},
      {"--installed-schemes", "LIST", "other apps installed on an iPhone, by URL scheme (comma-separated)",
       [](O& o, S v, W) { return o.runner.installedSchemes = List(v), true; }},
      {"--screen", "WxH", "the screen's size in pixels (default 1280x720)", TakeScreen},
      {"--dpi", "N", "the screen's dots per inch, 0 when the device does not say (default 320)", TakeDpi},
      {"--orientation", "landscape|portrait", "how the device is held (default landscape)", TakeOrientation},
      {"--offline", "", "start with the network unreachable",
       [](O& o, S, W) { return o.runner.offline = true; }},
      {"--realtime", "", "pace frames to the wall clock",
       [](O& o, S, W) { return o.runner.realtime = true; }},
      {"--log", "", "add the app's debug log to the trace", [](O& o, S, W) { return o.runner.log = true; }},
      {"--settle-network", "",
       "let requests run to their end between frames (traces that do not hang on timing; the recorded "
       "traces are played so)",
       [](O& o, S, W) { return o.runner.settleNetwork = true; }},
      {"--help", "", "print the options and the commands, then exit",
       [](O& o, S, W) { return o.help = true; }, false},
  };
  return options;
}

const Option* Named(const std::string& name) {
  for (const Option& o : Options())
    if (name == o.name || (name == "-h" && std::string(o.name) == "--help")) return &o;
  return nullptr;
}

// Takes one option and its value from words[i]; false with the reason.
bool TakeOne(const std::vector<std::string>& words, size_t& i, CommandLineOptions& out, const Option*& found,
             std::string& value, std::string& why) {
  // A reference to the option's own word, so moving i to the value does not change the name in the
  // reason.
  const std::string& name = words[i];
  found = Named(name);
  if (!found) {
    why = "unknown option " + name;
    return false;
  }
  value.clear();
  if (*found->value) {
    if (i + 1 >= words.size()) {
      why = name + " needs " + found->value;
      return false;
    }
    // The next word is the value whatever it looks like: "--service --log" takes "--log" as the
    // URL. i stays on the value, and the caller's loop steps past it.
    value = words[++i];
  }
  return found->take(out, value, why);
}
}  // namespace

bool TakeArguments(const std::vector<std::string>& args, CommandLineOptions& out, std::string& why) {
  for (size_t i = 0; i < args.size(); ++i) {
    const Option* found = nullptr;
    std::string value;
    if (!TakeOne(args, i, out, found, value, why)) return false;
    // The table's name is stored, not the typed word, so -h counts as --help.
    out.given.insert(found->name);
    // Words after --help are not checked, while a wrong option before it still fails.
    if (out.help) return true;
  }
  return true;
}

bool ScenarioOptionsLine(const std::string& firstLine, std::vector<std::string>& words) {
  // rfind from position 0 tests whether the line starts with #; if not, the search starts at npos
  // and finds nothing. For "# options: --log" at is 2, the head matches there, and words becomes
  // --log alone.
  size_t at = firstLine.find_first_not_of(" \t", firstLine.rfind('#', 0) == 0 ? 1 : std::string::npos);
  const std::string head = "options:";
  if (at == std::string::npos || firstLine.compare(at, head.size(), head) != 0) return false;
  words = CommandLine(firstLine.substr(at + head.size())).words;
  return true;
}

bool TakeScenarioOptions(const std::vector<std::string>& words, const std::set<std::string>& given,
                         RunnerOptions& options, TakenOptions& taken, std::string& why) {
  CommandLineOptions out;
  // Works on a copy, so a line refused halfway leaves the caller's options as they were.
  out.runner = options;
  for (size_t i = 0; i < words.size(); ++i) {
    const Option* option = Named(words[i]);
    // Tested before the overridden case, so such an option is refused even when the command line
    // gives it too.
    if (option && !option->inScenario) {
      why = std::string(option->name) + " is not for a scenario to set; give it on the command line";
      return false;
    }
    if (option && given.count(option->name)) {
      // Checked all the same, so that a bad line shows whatever the command line gives.
      CommandLineOptions unused;
      const Option* found = nullptr;
      std::string value;
      // This call also moves i past the value, which would otherwise be read as the next option.
      if (!TakeOne(words, i, unused, found, value, why)) return false;
      taken.overridden.push_back(option->name);
      continue;
    }
    const Option* found = nullptr;
    std::string value;
    if (!TakeOne(words, i, out, found, value, why)) return false;
    taken.taken.push_back(std::string(found->name) + (*found->value ? " " + value : ""));
  }
  options = out.runner;
  return true;
}

std::string OptionsHelp() {
  const size_t indent = 32, width = 110;
  std::string out;
  for (const Option& o : Options()) {
    std::string head = std::string(o.name) + (*o.value ? " " : "") + o.value;
    // With the two leading spaces, a short head is padded to column 32: "--log" gets 25 spaces. A
    // head of 30 characters or more, such as "--orientation landscape|portrait" with 32, has its
    // help start on the next line.
    out += "  " + head +
           (head.size() < indent - 2 ? std::string(indent - 2 - head.size(), ' ')
                                     : "\n" + std::string(indent, ' '));
    size_t column = indent;
    for (const std::string& word : CommandLine(o.help).words) {
      // The first word of a line is never wrapped, so a word too long for the width does not leave
      // an empty line before it.
      if (column > indent && column + 1 + word.size() > width) {
        out += "\n" + std::string(indent, ' ');
        column = indent;
      }
      out += (column > indent ? " " : "") + word;
      column += (column > indent ? 1 : 0) + word.size();
    }
    out += "\n";
  }
  return out;
}
