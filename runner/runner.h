#pragma once
// The app runner: plays the app from its first scene on the demo content, serves the demo
// service folder on loopback unless told otherwise, and takes scenario commands.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/core/engine.h"

struct RunnerOptions {
  std::string contentRoot;    // the assets folder
  std::string serviceUrl;     // empty: serve <contentRoot>/service on loopback
  std::string dataDir;        // the persistent data folder
  std::string platform = "android";
  bool offline = false;
  bool realtime = false;
  bool log = false;
  double untilLimit = 120;
  // The device's screen: pixels, dots per inch (0: the device does not say), how it is held.
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 320;
  bool portrait = false;
  // 1 to 10: instead of the app from its first scene, that book alone in a scene of its own, as
  // the container scene would place it (no app-state object, so home and back stay put).
  int openBook = 0;
  // A scene of the build list to start with instead of build index 0.
  std::string startScene;
  // The permissions granted at start: every one, or only those listed.
  bool allGranted = true;
  std::vector<std::string> granted;
  // The other apps on the device: Android package ids, iPhone URL schemes. This app is always
  // installed.
  std::vector<std::string> installedPackages;
  std::vector<std::string> installedSchemes;
  // Between frames, every request in flight runs to its end, so a trace does not depend on how
  // fast the network answers (simulated time stands still meanwhile): for recorded traces.
  bool settleNetwork = false;
};

class LocalService;

class AppRunner {
 public:
  AppRunner(RunnerOptions options, std::ostream& out);
  ~AppRunner();

  // Starts the app: the service, the engine, the first scene. False with a reason on failure.
  bool Start(std::string& error);
  // Runs one command; false with a one-line reason when it fails.
  bool Execute(const std::string& line, std::string& error);
  // Runs commands (`pending` first: a line already read from `in`) until the input ends, the
  // app quits or `quit`, then closes the app as a user would; returns the exit code.
  int RunScript(std::istream& in, bool interactive, const std::string& pending = "");

  bool quit() const;
  // The commands with their arguments, one per line, as `help` and `--help` print them.
  static std::string CommandHelp();
  eng::Engine& engine() { return *engine_; }
  const std::string& serviceUrl() const { return serviceUrl_; }

 private:
  struct Command {
    const char* name;
    const char* usage;
    const char* help;
    bool (AppRunner::*run)(const CommandLine&, std::string&);
  };
  static const std::vector<Command>& Commands();
  bool CmdWait(const CommandLine& c, std::string& error);
  bool CmdFrames(const CommandLine& c, std::string& error);
  bool CmdTap(const CommandLine& c, std::string& error);
  bool CmdGui(const CommandLine& c, std::string& error);
  bool CmdDrag(const CommandLine& c, std::string& error);
  bool CmdRelease(const CommandLine& c, std::string& error);
  bool CmdTouch(const CommandLine& c, std::string& error);
  bool CmdWheel(const CommandLine& c, std::string& error);
  bool CmdKey(const CommandLine& c, std::string& error);
  bool CmdPopup(const CommandLine& c, std::string& error);
  bool CmdSwitch(const CommandLine& c, std::string& error);
  bool CmdPermission(const CommandLine& c, std::string& error);
  bool CmdUntil(const CommandLine& c, std::string& error);
  bool CmdGoto(const CommandLine& c, std::string& error);
  bool CmdShow(const CommandLine& c, std::string& error);
  bool CmdQuit(const CommandLine& c, std::string& error);
  bool CmdHelp(const CommandLine& c, std::string& error);

  // Closes the app as a user would (once), then ends the run.
  void Close();
  void Frame();
  void SettleNetwork();
  bool RunFor(double seconds);
  bool RunUntil(const std::string& pattern, double limit, std::string& error);
  std::string Show() const;
  bool OpenBook(std::string& error);
  void SetUpDevice();

  RunnerOptions options_;
  std::ostream& out_;
  std::unique_ptr<LocalService> service_;
  std::string serviceUrl_;
  std::unique_ptr<eng::Engine> engine_;
  bool ended_ = false;
  size_t untilCursor_ = 0;  // trace lines before it were seen by an earlier `until`
};
