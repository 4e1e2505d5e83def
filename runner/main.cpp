// qv_b_eng: plays the app on the demo content. See README.md for the commands.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "runner.h"

namespace {
int Usage(const std::string& why) {
  std::cerr << "qv_b_eng: " << why << "\n"
            << "usage: qv_b_eng [--script FILE|-] [--service URL] [--data DIR] [--platform android|iphone|other]\n"
            << "                [--offline] [--realtime] [--log] [--content DIR] [--open-book N]\n";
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
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--script") {
      if (!value(script)) return Usage("--script needs a file");
    } else if (a == "--service") {
      if (!value(options.serviceUrl)) return Usage("--service needs a URL");
    } else if (a == "--data") {
      if (!value(options.dataDir)) return Usage("--data needs a folder");
    } else if (a == "--platform") {
      if (!value(options.platform)) return Usage("--platform needs a name");
    } else if (a == "--content") {
      if (!value(options.contentRoot)) return Usage("--content needs a folder");
    } else if (a == "--open-book") {
      std::string n;
      if (!value(n) || n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos)
        return Usage("--open-book needs a book number");
      options.openBook = std::stoi(n);
    } else if (a == "--offline") {
      options.offline = true;
    } else if (a == "--realtime") {
      options.realtime = true;
    } else if (a == "--log") {
      options.log = true;
    } else {
      return Usage("unknown option " + a);
    }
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
