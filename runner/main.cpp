// qv_b_eng: plays the app on the demo content. See README.md for the commands.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "options.h"
#include "runner.h"

namespace {
std::string Help() {
  return "usage: qv_b_eng [options]\n"
         "Plays the app from its first scene and prints its trace. Commands typed at a terminal go on\n"
         "after a failed one; from --script FILE or a pipe they are a script: the first failed command\n"
         "ends the run (exit code 1), and a first line \"# options: --open-book 3 --log\" adds its options\n"
         "(those on the command line win). Simulated time stands still between commands; only the\n"
         "commands move it (wait, frames and until as long as they say, the input commands a frame or two).\n"
         "options:\n" +
         OptionsHelp() + "commands:\n" + AppRunner::CommandHelp();
}

// Exit code 2 stands for wrong options, on the command line or in a script's first line; the other
// failures before the run return 1.
int Usage(const std::string& why) {
  std::cerr << "qv_b_eng: " << why << "\n(qv_b_eng --help lists the options)\n";
  return 2;
}

std::string DefaultDataDir() {
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. With neither variable the folder is
  // ./.local/share/qv_b_eng, below the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/qv_b_eng";
  return std::string(home && *home ? home : ".") + "/.local/share/qv_b_eng";
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// A data folder of a script's own, made fresh and removed with everything in it at the end,
// so that a scenario plays the same every time.
class FreshFolder {
 public:
  bool Make(std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "qv_b_eng-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so pattern has to be a writable string. path_
    // is set only once the folder exists, so the destructor never removes a folder that Make did
    // not create.
    if (ec || !mkdtemp(pattern.data())) {
      error = "cannot make a temporary data folder";
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~FreshFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

int main(int argc, char** argv) {
  CommandLineOptions options;
  // Set before the arguments are read, so that --content can replace it.
  options.runner.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  std::string why;
  if (!TakeArguments(std::vector<std::string>(argv + 1, argv + argc), options, why)) return Usage(why);
  if (options.help) {
    std::cout << Help();
    return 0;
  }

  // Declared outside the if below because in may point to it until RunScript returns.
  std::ifstream file;
  std::istream* in = &std::cin;
  std::string source = "standard input";
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "qv_b_eng: cannot read " << options.script << "\n";
      return 1;
    }
    in = &file;
    source = options.script;
  }
  // With "--script -" the input is a script even when standard input is a terminal.
  const bool interactive = options.script.empty() && isatty(STDIN_FILENO);
  // A script's first line is read before the app starts, for the options it may carry.
  std::string first;
  // Reading takes the line off the stream, so it is handed to RunScript at the end. At a terminal
  // nothing is read here, or the app would not start before the user typed something.
  if (!interactive && std::getline(*in, first)) {
    std::vector<std::string> words;
    if (ScenarioOptionsLine(first, words)) {
      TakenOptions taken;
      if (!TakeScenarioOptions(words, options.given, options.runner, taken, why))
        return Usage(source + " line 1: " + why);
      if (!words.empty())
        std::cerr << "qv_b_eng: options from " << source << ": "
                  << (taken.taken.empty() ? "none" : Joined(taken.taken))
                  << (taken.overridden.empty()
                          ? ""
                          : " (the command line's " + Joined(taken.overridden) + " instead)")
                  << "\n";
    }
  }

  // Declared before the runner and so destroyed after it: the folder goes only once the runner is
  // gone. Unless Make succeeds, path_ stays empty and nothing is removed.
  FreshFolder fresh;
  // With --data neither branch runs, and the folder named there is not removed at the end.
  if (!options.dataGiven && interactive) {
    options.runner.dataDir = DefaultDataDir();
  } else if (!options.dataGiven) {
    if (!fresh.Make(why)) {
      std::cerr << "qv_b_eng: " << why << "\n";
      return 1;
    }
    options.runner.dataDir = fresh.path();
    std::cerr << "qv_b_eng: data in a fresh folder " << fresh.path()
              << ", removed at the end (--data DIR keeps one)\n";
  }
  AppRunner runner(options.runner, std::cout);
  if (!runner.Start(why)) {
    std::cerr << "qv_b_eng: " << why << "\n";
    return 1;
  }
  return runner.RunScript(*in, interactive, first);
}
