// qv_b_eng: plays the app on the demo content. See README.md for the commands.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "runner.h"

namespace {
struct Option {
  const char* name;
  const char* value;  // "" for a flag
  const char* help;
  // Takes the value (empty for a flag); false with a reason when it is not one.
  std::function<bool(RunnerOptions&, const std::string&, std::string&)> take;
};

bool TakeBook(RunnerOptions& o, const std::string& n, std::string& why) {
  if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1 ||
      std::stoi(n) > 10) {
    why = "--open-book takes a book number from 1 to 10";
    return false;
  }
  o.openBook = std::stoi(n);
  return true;
}

std::vector<std::string> List(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

bool TakeGranted(RunnerOptions& o, const std::string& v, std::string&) {
  o.allGranted = v == "all";
  o.granted = v == "all" || v == "none" ? std::vector<std::string>{} : List(v);
  return true;
}

// A whole number from 1 to 16384 (a screen side), or false.
bool Side(const std::string& text, int& out) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(text);
  return out >= 1 && out <= 16384;
}

bool TakeScreen(RunnerOptions& o, const std::string& v, std::string& why) {
  size_t x = v.find('x');
  if (x == std::string::npos || !Side(v.substr(0, x), o.screenWidth) ||
      !Side(v.substr(x + 1), o.screenHeight)) {
    why = "--screen takes WIDTHxHEIGHT in pixels, each from 1 to 16384 (2340x1080)";
    return false;
  }
  return true;
}

bool TakeDpi(RunnerOptions& o, const std::string& v, std::string& why) {
  char* end = nullptr;
  double dpi = std::strtod(v.c_str(), &end);
  if (v.empty() || !end || *end != '\0' || !(dpi >= 0 && dpi <= 10000)) {
    why = "--dpi takes the screen's dots per inch, from 0 (unknown) to 10000";
    return false;
  }
  o.dpi = static_cast<float>(dpi);
  return true;
}

bool TakeOrientation(RunnerOptions& o, const std::string& v, std::string& why) {
  if (v != "landscape" && v != "portrait") {
    why = "--orientation takes landscape or portrait";
    return false;
  }
  o.portrait = v == "portrait";
  return true;
}

std::string script;

const std::vector<Option>& Options() {
  using O = RunnerOptions;
  using S = const std::string&;
  static const std::vector<Option> options = {
      {"--script", "FILE|-", "play the commands of FILE (- for standard input) instead of the terminal's",
       [](O&, S v, std::string&) { return script = v, true; }},
      {"--service", "URL", "use another service host instead of the local one",
       [](O& o, S v, std::string&) { return o.serviceUrl = v, true; }},
      {"--data", "DIR", "the persistent data folder (default ~/.local/share/qv_b_eng)",
       [](O& o, S v, std::string&) { return o.dataDir = v, true; }},
      {"--platform", "android|iphone|other", "the platform the app runs on (default android)",
       [](O& o, S v, std::string&) { return o.platform = v, true; }},
      {"--content", "DIR", "another content folder", [](O& o, S v, std::string&) { return o.contentRoot = v, true; }},
      {"--open-book", "N", "book N alone in a scene of its own, without the app's start-up", TakeBook},
      {"--start-scene", "NAME", "start with that scene of the build instead of the first",
       [](O& o, S v, std::string&) { return o.startScene = v, true; }},
      {"--granted", "all|none|LIST", "the permissions granted at start (default all; CAMERA,... for some)",
       TakeGranted},
      {"--installed-packages", "LIST", "other apps installed on Android, by package id (comma-separated)",
       [](O& o, S v, std::string&) { return o.installedPackages = List(v), true; }},
      {"--installed-schemes", "LIST", "other apps installed on an iPhone, by URL scheme (comma-separated)",
       [](O& o, S v, std::string&) { return o.installedSchemes = List(v), true; }},
      {"--screen", "WxH", "the screen's size in pixels (default 1280x720)", TakeScreen},
      {"--dpi", "N", "the screen's dots per inch, 0 when the device does not say (default 320)", TakeDpi},
      {"--orientation", "landscape|portrait", "how the device is held (default landscape)", TakeOrientation},
      {"--offline", "", "start with the network unreachable", [](O& o, S, std::string&) { return o.offline = true; }},
      {"--realtime", "", "pace frames to the wall clock", [](O& o, S, std::string&) { return o.realtime = true; }},
      {"--log", "", "add the app's debug log to the trace", [](O& o, S, std::string&) { return o.log = true; }},
      {"--settle-network", "", "let requests run to their end between frames (traces that do not hang on timing)",
       [](O& o, S, std::string&) { return o.settleNetwork = true; }},
      {"--help", "", "print the options and the commands, then exit", nullptr},
  };
  return options;
}

std::string Help() {
  std::string out = "usage: qv_b_eng [options]\noptions:\n";
  for (const Option& o : Options()) {
    std::string head = std::string(o.name) + (*o.value ? " " : "") + o.value;
    out += "  " + head + (head.size() < 30 ? std::string(30 - head.size(), ' ') : "\n" + std::string(32, ' ')) +
           o.help + "\n";
  }
  return out + "commands:\n" + AppRunner::CommandHelp();
}

int Usage(const std::string& why) {
  std::cerr << "qv_b_eng: " << why << "\n(qv_b_eng --help lists the options)\n";
  return 2;
}

std::string DefaultDataDir() {
  const char* home = std::getenv("HOME");
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/qv_b_eng";
  return std::string(home && *home ? home : ".") + "/.local/share/qv_b_eng";
}
}  // namespace

int main(int argc, char** argv) {
  RunnerOptions options;
  options.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  options.dataDir = DefaultDataDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << Help();
      return 0;
    }
    const Option* found = nullptr;
    for (const Option& o : Options())
      if (a == o.name) found = &o;
    if (!found) return Usage("unknown option " + a);
    std::string value;
    if (*found->value) {
      if (i + 1 >= argc) return Usage(a + " needs " + found->value);
      value = argv[++i];
    }
    std::string why;
    if (!found->take(options, value, why)) return Usage(why);
  }
  AppRunner runner(options, std::cout);
  std::string error;
  if (!runner.Start(error)) {
    std::cerr << "qv_b_eng: " << error << "\n";
    return 1;
  }
  if (script.empty() || script == "-") {
    bool interactive = script.empty() && isatty(STDIN_FILENO);
    return runner.RunScript(std::cin, interactive);
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "qv_b_eng: cannot read " << script << "\n";
    return 1;
  }
  return runner.RunScript(in, false);
}
