/*
 * Plays the app under text commands. Start builds the engine over a content folder and brings up a
 * scene; Execute then looks each line up in one table and runs its handler. Handlers queue input
 * or change the simulated device and then call Frame, the one place here that steps the engine.
 * What the app did is read back from the engine's trace by RunUntil or from its live objects by
 * Show. A failing handler returns false with a reason in `error`, which RunScript prints and,
 * unless interactive, turns into exit code 1. Handlers use engine_ unchecked, so Start must have
 * succeeded first.
 */
#include "runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app/AppSettings.h"
#include "app/DataManager.h"
#include "local_service.h"
#include "object_lookup.h"
#include "platform/assets/loader.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "platform/services/apps.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/services/web.h"
#include "platform/ui/gui.h"
#include "platform/ui/raycast.h"

namespace {
// PermissionName adds this prefix and NoDialogInTheWay strips it, so the names it suggests are
// accepted back by the answering commands.
constexpr const char* kAndroidPermission = "android.permission.";

// A permission as the system names it; a bare name ("CAMERA") is an Android one.
std::string PermissionName(const std::string& name) {
  // Any dot marks a name as already full: "CAMERA" becomes "android.permission.CAMERA", while a
  // name with a dot passes unchanged.
  return name.find('.') == std::string::npos ? kAndroidPermission + name : name;
}

// Strips spaces and tabs at both ends; text made of nothing else gives an empty string. CmdGui
// uses it so that padding in a drawn label does not stop a match.
std::string Trimmed(const std::string& text) {
  size_t from = text.find_first_not_of(" \t");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

// False, with a line that names the dialog over the app and how to answer it, while one is up:
// it takes every touch, so a touch meant for the scene cannot go through.
bool NoDialogInTheWay(const std::string& command, const eng::Services& services, std::string& error) {
  const eng::Services::Dialog dialog = services.dialog();
  if (!dialog) return true;
  std::vector<std::string> answers;
  std::string what;
  // A dialog with a permission name is the system's own; one without is a popup, whose title and
  // buttons are read instead.
  if (!dialog.permission.empty()) {
    const std::string prefix = kAndroidPermission;
    const std::string& full = dialog.permission;
    // As the answering commands take it: the bare name of an Android permission.
    const std::string name = full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    what = "the system's permission dialog for " + full;
    answers = {"grant " + name, "deny " + name, "deny-always " + name};
  } else {
    what = "the popup \"" + dialog.popup->title + "\"";
    for (const std::string& button : dialog.popup->buttons) answers.push_back("popup " + button);
    answers.push_back("popup dismiss");
  }
  error = command + ": " + what + " is up; answer it with ";
  // The last answer is joined with " or " and those between with a comma: buttons Yes and No give
  // "popup Yes, popup No or popup dismiss".
  for (size_t i = 0; i < answers.size(); ++i)
    error += (i == 0 ? "" : i + 1 == answers.size() ? " or " : ", ") + answers[i];
  return false;
}
}  // namespace

// `out` is kept by reference and Start hands its address to the trace, so the stream must outlive
// the runner.
AppRunner::AppRunner(RunnerOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

// The engine goes first, so the app is gone before the service that answers it stops.
AppRunner::~AppRunner() {
  engine_.reset();
  if (service_) service_->Stop();
}

// A step that fails leaves its reason in `error` and returns at once; what was already built stays
// in the members until the destructor takes it down.
bool AppRunner::Start(std::string& error) {
  if (options_.serviceUrl.empty()) {
    service_ = std::make_unique<LocalService>(options_.contentRoot + "/service");
    serviceUrl_ = service_->Start(error);
    if (serviceUrl_.empty()) return false;
  } else {
    // Trailing slashes are cut because the app appends paths that begin with one, such as
    // "/service/list.aspx".
    serviceUrl_ = options_.serviceUrl;
    while (!serviceUrl_.empty() && serviceUrl_.back() == '/') serviceUrl_.pop_back();
  }
  // DataManager's constructor copies this host into its addresses, so it has to be in place before
  // a scene creates that object.
  AppSettings::serviceHost = serviceUrl_;

  eng::EngineSettings settings;
  settings.contentRoot = options_.contentRoot;
  settings.persistentPath = options_.dataDir;
  std::error_code ec;
  // A folder that already exists is no error; `ec` is set only when the folder cannot be made or
  // reached.
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) {
    error = "cannot create the data folder " + options_.dataDir + ": " + ec.message();
    return false;
  }
  engine_ = std::make_unique<eng::Engine>(settings);
  // Asked before a scene loads, so a run that does not hold its data folder ends before the app's
  // scripts can touch the saves.
  if (!engine_->services().holdsDataFolder()) {
    error = engine_->services().dataFolderError() + "; close it, or give this one another folder with --data";
    return false;
  }
  eng::Trace& trace = engine_->trace();
  trace.SetLogEnabled(options_.log);
  // Attached ahead of the first scene, so the lines its scripts log as they wake reach the sink
  // too.
  trace.AddSink(&out_);
  auto& services = engine_->services();
  // Matched exactly, in lower case. The platform must be set before a scene loads, because
  // DataManager::Awake picks its market address by it.
  if (options_.platform == "android")
    services.platform = eng::RuntimePlatform::Android;
  else if (options_.platform == "iphone")
    services.platform = eng::RuntimePlatform::IPhonePlayer;
  else if (options_.platform == "other")
    services.platform = eng::RuntimePlatform::Other;
  else {
    error = "unknown platform " + options_.platform;
    return false;
  }
  // Has to come before the scene as well: DataManager::Start asks for reachability and skips the
  // version check when there is none.
  if (options_.offline) services.SetReachability(eng::NetworkReachability::NotReachable);
  SetUpDevice();
  // A book number other than 0 wins over `startScene`: the build's own first scene is then not
  // loaded.
  if (options_.openBook) return OpenBook(error);
  try {
    engine_->LoadBuildList();
    if (engine_->buildList().empty()) {
      error = "the build list is empty";
      return false;
    }
    // Without a start scene index 0 is loaded; a name the build does not hold gives a negative
    // index and is refused.
    int first = 0;
    if (!options_.startScene.empty() && (first = engine_->BuildIndexOf(options_.startScene)) < 0) {
      error = "the build holds no scene " + options_.startScene;
      return false;
    }
    // What loading throws is caught below and turned into `error`, so the caller has only true or
    // false to handle.
    engine_->LoadScene(first);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

// Start calls this once the engine exists and before a scene loads, so scripts find the device
// complete from their first call.
void AppRunner::SetUpDevice() {
  auto& services = engine_->services();
  services.SetScreen(
      options_.screenWidth, options_.screenHeight,
      options_.portrait ? eng::ScreenOrientation::Portrait : eng::ScreenOrientation::LandscapeLeft);
  services.dpi = options_.dpi;
  services.applicationIdentifier = AppSettings::androidPackageId;
  auto& permissions = services.permissions();
  // The default answers for permissions not set by name; the listed ones are granted even when the
  // default is no.
  permissions.grantedByDefault = options_.allGranted;
  for (const std::string& name : options_.granted) permissions.SetGranted(PermissionName(name), true);
  auto& apps = services.apps();
  // The assignment replaces whatever was listed before with this app alone, and the options then
  // add to it.
  apps.installedPackages = {AppSettings::androidPackageId};
  apps.installedPackages.insert(options_.installedPackages.begin(), options_.installedPackages.end());
  apps.installedSchemes = {AppSettings::iphoneUrlScheme};
  apps.installedSchemes.insert(options_.installedSchemes.begin(), options_.installedSchemes.end());
}

bool AppRunner::OpenBook(std::string& error) {
  // Start comes here only for a number other than 0, so the lower bound catches negative ones.
  if (options_.openBook < 1 || options_.openBook > 10) {
    error = "--open-book takes a book number from 1 to 10";
    return false;
  }
  char name[32];
  // Book 3 gives "qv_b_eng_sub1_book03"; the same name serves for the folder, the file and the
  // object inside it.
  std::snprintf(name, sizeof name, "qv_b_eng_sub1_book%02d", options_.openBook);
  std::string file = options_.contentRoot + "/books/" + name + "/" + name + ".json";
  try {
    // The project's layers, where the content has a build list.
    if (std::filesystem::exists(options_.contentRoot + "/scenes/build.json")) engine_->LoadBuildList();
    auto book = eng::Prefab::FromFile(file)->Part(name);
    if (!book) {
      error = file + ": no object " + name;
      return false;
    }
    engine_->CreateEmptyScene(std::string("open_") + name);
    eng::GameObject* holder = eng::NewGameObject("Book");
    // The book hangs under a plain holder, and its saved position and scale are then overwritten,
    // so it stands at the origin at scale 1 whatever the prefab holds.
    eng::GameObject* placed = eng::Instantiate(*book, &holder->transform());
    placed->transform().SetPosition({0, 0, 0});
    placed->transform().localScale = {1, 1, 1};
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

// True after Close, or once the app itself has asked to quit. The loops that run several frames
// stop on it; the test of engine_ lets it be called before Start.
bool AppRunner::quit() const { return ended_ || (engine_ && engine_->services().quitRequested); }

// Steps the engine first and waits afterwards: for the network while requests are open, and for
// the clock when `realtime` is set.
void AppRunner::Frame() {
  auto started = std::chrono::steady_clock::now();
  engine_->step();
  auto& services = engine_->services();
  // Read after the step, so it is the length of the step just made: 0.02 s gives 20 ms, used both
  // as the bound for the network wait and as the pace of `realtime`.
  double frameMs = engine_->deltaTime() * 1000.0;
  // While requests are in flight simulated time keeps pace with the network.
  if (options_.settleNetwork)
    SettleNetwork();
  else if (services.web().busy())
    services.web().WaitForActivity(static_cast<int>(frameMs));
  if (options_.realtime) {
    // Counted from the start of the frame, so time spent stepping or waiting on the network is
    // part of it; a frame that already took longer does not sleep.
    auto next = started + std::chrono::microseconds(static_cast<long>(frameMs * 1000));
    std::this_thread::sleep_until(next);
  }
}

void AppRunner::SettleNetwork() {
  // Bounded, so a peer that never answers cannot hang the run: what a whole wait did not end
  // goes on frame by frame, as without the option.
  engine_->services().web().Settle(10000, static_cast<int>(engine_->deltaTime() * 1000.0));
}

bool AppRunner::RunFor(double seconds) {
  // The margin keeps rounding from adding a frame: ten steps of 0.1 s sum to slightly under 1.0,
  // and without it `wait 1` would run an eleventh. Zero seconds runs no frame, and a quit ends the
  // loop early but still counts as success.
  double end = engine_->time() + seconds - 1e-9;
  while (engine_->time() < end && !quit()) Frame();
  return true;
}

bool AppRunner::RunUntil(const std::string& pattern, double limit, std::string& error) {
  TracePattern re;
  // A pattern that does not compile fails here, before simulated time has moved.
  if (!re.Compile(pattern, error)) return false;
  // Lines since the last match count as new: "tap X" then "until Y" sees what the tap caused.
  // Each line is looked at once: `next` is the first line this command has not seen yet.
  size_t next = untilCursor_;
  auto scan = [&] {
    auto& lines = engine_->trace().lines();
    for (; next < lines.size(); ++next)
      if (re.Matches(lines[next])) {
        untilCursor_ = next + 1;
        return true;
      }
    return false;
  };
  double end = engine_->time() + limit;
  // Lines already in the trace are tried before a frame runs, so a match that is already there
  // costs no simulated time, and a limit of 0 still finds it.
  if (scan()) return true;
  while (engine_->time() < end && !quit()) {
    Frame();
    if (scan()) return true;
  }
  if (scan()) return true;
  error = "until " + pattern + ": no match" + (quit() ? " before the app quit" : " within " + std::to_string(limit) + " s");
  return false;
}

std::string AppRunner::Show() const {
  std::ostringstream out;
  std::function<void(eng::GameObject&, int)> walk = [&](eng::GameObject& g, int depth) {
    // Returning here leaves out the whole subtree, so children of an inactive or dying object are
    // not listed either.
    if (g.isDestroying() || !g.activeInHierarchy()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << g.name << (eng::IsTappable(g) ? " [tap]" : "");
    // A component adds its state in braces only when ShowState gives one; those being destroyed
    // are passed over.
    for (auto& c : g.components())
      if (!c->life().destroying)
        if (std::string state = c->ShowState(); !state.empty()) out << " {" << state << "}";
    out << "\n";
    for (auto* c : g.liveChildren()) walk(*c, depth + 1);
  };
  for (eng::Scene* s : engine_->loadedScenes()) {
    out << "# " << s->name() << "\n";
    for (eng::GameObject* r : s->liveRoots()) walk(*r, 0);
  }
  // Immediate-mode controls are not objects of a scene, so the walk above misses them; they are
  // listed apart, with the label that the `gui` command takes.
  if (auto* gui = engine_->systemIfAny<eng::GuiSystem>(); gui && !gui->drawn().empty()) {
    out << "# gui\n";
    char rect[96];
    for (const eng::GuiControl& c : gui->drawn()) {
      std::snprintf(rect, sizeof rect, " at (%g, %g) %g x %g", static_cast<double>(c.rect.x),
                    static_cast<double>(c.rect.y), static_cast<double>(c.rect.width),
                    static_cast<double>(c.rect.height));
      out << "\"" << c.label << "\" [tap]" << rect;
      // The component that drew the control may be gone by now; the "by" part is then left out.
      if (eng::Component* owner = c.owner.get()) out << " by " << owner->gameObject().path();
      out << "\n";
    }
  }
  return out.str();
}

// One row per command: what `help` lists and what Execute dispatches on.
const std::vector<AppRunner::Command>& AppRunner::Commands() {
  // Some rows share a handler, which tells them apart by words[0]: tap and press, net and focus,
  // grant, deny and deny-always. Such a handler treats a name it does not test for as its last
  // case, so a new row pointing at one needs a test there too.
  static const std::vector<Command> commands = {
      {"wait", "SECONDS", "run simulated time", &AppRunner::CmdWait},
      {"frames", "N", "run N frames", &AppRunner::CmdFrames},
      {"tap", "PATH", "press and release at the centre of an object", &AppRunner::CmdTap},
      {"press", "PATH", "press at the centre of an object and hold", &AppRunner::CmdTap},
      {"gui", "LABEL", "press and release on the immediate-mode button so labelled", &AppRunner::CmdGui},
      {"drag", "X Y", "move the pointer to screen coordinates", &AppRunner::CmdDrag},
      {"release", "", "let the held pointer go", &AppRunner::CmdRelease},
      {"touch", "ID down|move|up X Y ...",
       "fingers 0 to 9 (0 is the pointer) down, moved, lifted at X Y, or ID cancel; a line in one frame",
       &AppRunner::CmdTouch},
      {"wheel", "NOTCHES", "turn the mouse wheel (positive: away from the user)", &AppRunner::CmdWheel},
      {"key", "back", "the device's back key", &AppRunner::CmdKey},
      {"popup", "BUTTON|dismiss", "answer the popup on show", &AppRunner::CmdPopup},
      {"net", "on|off", "network reachability", &AppRunner::CmdSwitch},
      {"focus", "on|off", "the app's focus", &AppRunner::CmdSwitch},
      {"grant", "NAME", "grant the pending permission request (on the settings page: the permission)",
       &AppRunner::CmdPermission},
      {"deny", "NAME", "deny the pending permission request (on the settings page: the permission)",
       &AppRunner::CmdPermission},
      {"deny-always", "NAME", "deny the pending permission request for good", &AppRunner::CmdPermission},
      {"until", "PATTERN [SECONDS]", "run until a new trace line matches (RE2 or POSIX extended syntax)",
       &AppRunner::CmdUntil},
      {"goto", "SCENE", "the app's own scene change through the loading scene", &AppRunner::CmdGoto},
      {"show", "", "the active objects, [tap] marking what can be tapped", &AppRunner::CmdShow},
      {"quit", "", "close the app and end the run", &AppRunner::CmdQuit},
      {"help", "", "list the commands", &AppRunner::CmdHelp},
  };
  return commands;
}

bool AppRunner::Execute(const std::string& rawLine, std::string& error) {
  // Comments and blank lines succeed without running a frame, which is how a scenario's options
  // line passes through as a command. Here only a # in the first column counts.
  if (rawLine.find('#') == 0) return true;
  CommandLine c(rawLine);
  if (c.words.empty()) return true;
  // The first word must equal a row's name exactly, case included.
  for (const Command& command : Commands())
    if (c.words[0] == command.name) return (this->*command.run)(c, error);
  error = "unknown command: " + c.words[0];
  return false;
}

bool AppRunner::CmdWait(const CommandLine& c, std::string& error) {
  double s = 0;
  // `need` comes first so that words[1] is read only when it is there; the other handlers keep the
  // same order.
  if (!c.need(1, error) || !ParseSeconds(c.words[1], "wait", s, error)) return false;
  return RunFor(s);
}

bool AppRunner::CmdFrames(const CommandLine& c, std::string& error) {
  int n = 0;
  if (!c.need(1, error) || !ParseFrameCount(c.words[1], n, error)) return false;
  // An app that quits midway ends the loop early, and the command still succeeds.
  for (int i = 0; i < n && !quit(); ++i) Frame();
  return true;
}

bool AppRunner::CmdTap(const CommandLine& c, std::string& error) {
  // A dialog is refused before the object is looked up, so the error names what really blocks the
  // touch.
  if (!c.need(1, error) || !NoDialogInTheWay(c.words[0], engine_->services(), error)) return false;
  eng::GameObject* g = FindObject(*engine_, c.words[1], error);
  if (!g) return false;
  auto& input = engine_->system<eng::InputSystem>();
  eng::Vec2 at = eng::ScreenCenterOf(*g);
  // A tap is a press and a release, so it is given two frames; `press` leaves the pointer down for
  // a later `drag` or `release` and runs one.
  if (c.words[0] == "tap") {
    input.Tap(at);
    Frame();
    Frame();
  } else {
    input.PressAt(at);
    Frame();
  }
  return true;
}

bool AppRunner::CmdGui(const CommandLine& c, std::string& error) {
  if (!NoDialogInTheWay(c.words[0], engine_->services(), error)) return false;
  std::string label = c.rest(1);
  auto* gui = engine_->systemIfAny<eng::GuiSystem>();
  // The loop does not stop at a match, so among controls with the same label the one drawn last is
  // pressed.
  std::optional<eng::Rect> found;
  if (gui)
    for (const eng::GuiControl& control : gui->drawn())
      if (Trimmed(control.label) == label) found = control.rect;
  if (label.empty() || !found) {
    error = label.empty() ? "gui: expected a label" : "gui: no button " + label + " was drawn";
    return false;
  }
  // The rectangle is in the GUI's own coordinates and is turned into a screen point, which is what
  // the input system takes.
  engine_->system<eng::InputSystem>().Tap(eng::GuiSystem::ScreenCenter(*found));
  Frame();
  Frame();
  return true;
}

bool AppRunner::CmdDrag(const CommandLine& c, std::string& error) {
  float x = 0, y = 0;
  if (!c.need(2, error) || !ParseCoordinate(c.words[1], x) || !ParseCoordinate(c.words[2], y)) {
    // A coordinate that does not parse leaves `error` empty, so a reason is filled in here, while
    // one given by `need` is kept. This relies on `error` coming in empty, as RunScript passes it.
    if (error.empty()) error = "drag: expected X Y";
    return false;
  }
  engine_->system<eng::InputSystem>().MoveTo({x, y});
  Frame();
  return true;
}

bool AppRunner::CmdRelease(const CommandLine&, std::string&) {
  engine_->system<eng::InputSystem>().Release();
  Frame();
  return true;
}

// Works in three stages: the line is parsed into events and checked against the fingers that are
// down, the events are queued, and frames run until the queue is empty.
bool AppRunner::CmdTouch(const CommandLine& c, std::string& error) {
  struct Event {
    int finger;
    std::string action;
    eng::Vec2 at;
  };
  if (!NoDialogInTheWay(c.words[0], engine_->services(), error)) return false;
  auto& input = engine_->system<eng::InputSystem>();
  // The whole line is checked before anything is queued, so a bad line changes nothing.
  std::vector<Event> events;
  // Starts from the fingers already queued down and follows the line event by event, so "touch 1
  // down 10 10 1 up 20 20" passes, while "touch 1 up 20 20" alone fails unless finger 1 is held.
  std::set<int> down;
  for (int f = 0; f < eng::InputSystem::kMaxFingers; ++f)
    if (input.FingerQueuedDown(f)) down.insert(f);
  size_t i = 1;
  while (i < c.words.size()) {
    double id = 0;
    // The comparison with the whole number refuses fractions: 1.5 lies in the range but differs
    // from 1.
    if (!ParseNumber(c.words[i], 0, eng::InputSystem::kMaxFingers - 1, id) || id != static_cast<int>(id)) {
      error = "touch: expected a finger from 0 to 9, not " + c.words[i];
      return false;
    }
    // A finger with nothing after it gets an empty action, which the next check refuses.
    Event e{static_cast<int>(id), i + 1 < c.words.size() ? c.words[i + 1] : "", {}};
    i += 2;
    if (e.action != "down" && e.action != "move" && e.action != "up" && e.action != "cancel") {
      error = "touch: expected down, move, up or cancel after finger " + std::to_string(e.finger);
      return false;
    }
    if (e.action != "cancel") {
      // `i` now stands on X, so a word at i + 1 must exist for Y. A cancel has no coordinates and
      // skips this, leaving `i` on the next finger.
      if (i + 1 >= c.words.size() || !ParseCoordinate(c.words[i], e.at.x) ||
          !ParseCoordinate(c.words[i + 1], e.at.y)) {
        error = "touch: expected X Y after " + std::to_string(e.finger) + " " + e.action;
        return false;
      }
      i += 2;
    }
    bool isDown = down.count(e.finger) != 0;
    // "down" needs the finger to be up; move, up and cancel need it to be down.
    if (e.action == "down" ? isDown : !isDown) {
      error = "touch: finger " + std::to_string(e.finger) + (isDown ? " is already down" : " is not down");
      return false;
    }
    if (e.action == "down")
      down.insert(e.finger);
    else if (e.action != "move")
      down.erase(e.finger);
    events.push_back(e);
  }
  if (events.empty()) {
    error = "touch: expected ID down|move|up X Y or ID cancel";
    return false;
  }
  for (const Event& e : events) {
    if (e.action == "down") input.TouchDown(e.finger, e.at);
    if (e.action == "move") input.TouchMove(e.finger, e.at);
    if (e.action == "up") input.TouchUp(e.finger, &e.at);
    if (e.action == "cancel") input.TouchCancel(e.finger);
  }
  // At least one frame runs, then more while events are still queued; a quit ends the wait.
  do Frame();
  while (input.pending() && !quit());
  return true;
}

bool AppRunner::CmdWheel(const CommandLine& c, std::string& error) {
  float notches = 0;
  if (!c.need(1, error) || !ParseCoordinate(c.words[1], notches)) {
    if (error.empty()) error = "wheel: expected a number of notches";
    return false;
  }
  engine_->system<eng::InputSystem>().Scroll(notches);
  Frame();
  return true;
}

bool AppRunner::CmdKey(const CommandLine& c, std::string& error) {
  if (!c.need(1, error)) return false;
  if (c.words[1] != "back") {
    error = "key: only 'back' is known";
    return false;
  }
  // The back key reaches the app as Escape, the key DataManager::Update watches to open its quit
  // popup.
  engine_->system<eng::InputSystem>().KeyDown(eng::KeyCode::Escape);
  Frame();
  return true;
}

bool AppRunner::CmdPopup(const CommandLine& c, std::string& error) {
  if (c.words.size() < 2) {
    error = "popup: expected a button or dismiss";
    return false;
  }
  auto& services = engine_->services();
  std::string button = c.rest(1);
  // "dismiss" is taken as the command's own word before buttons are considered, so a button with
  // exactly that label cannot be chosen by it.
  bool ok = button == "dismiss" ? services.DismissPopup() : services.AnswerPopup(button);
  if (!ok) {
    // A popup still on show means the label was wrong; none means there was nothing to answer.
    error = services.currentPopup() ? "popup: no button " + button : "popup: no popup is open";
    return false;
  }
  Frame();
  return true;
}

bool AppRunner::CmdSwitch(const CommandLine& c, std::string& error) {
  const std::string& cmd = c.words[0];
  if (!c.need(1, error) || (c.words[1] != "on" && c.words[1] != "off")) {
    if (error.empty()) error = cmd + ": expected on or off";
    return false;
  }
  auto& services = engine_->services();
  bool on = c.words[1] == "on";
  // Reachability changes at once, while the focus change is queued for the engine to run. The
  // closure copies `on`, a local of this call.
  if (cmd == "net")
    services.SetReachability(on ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                : eng::NetworkReachability::NotReachable);
  else
    services.queued.push_back([&services, on] { services.SetFocus(on); });
  Frame();
  return true;
}

bool AppRunner::CmdPermission(const CommandLine& c, std::string& error) {
  if (!c.need(1, error)) return false;
  const std::string& cmd = c.words[0];
  // Anything but "grant" and "deny" falls to the last outcome, which is how deny-always gets here.
  eng::PermissionOutcome outcome = cmd == "grant"  ? eng::PermissionOutcome::Granted
                                   : cmd == "deny" ? eng::PermissionOutcome::Denied
                                                   : eng::PermissionOutcome::DeniedAndDontAskAgain;
  if (!engine_->services().permissions().Answer(PermissionName(c.words[1]), outcome, error)) {
    error = cmd + ": " + error;
    return false;
  }
  Frame();
  return true;
}

bool AppRunner::CmdUntil(const CommandLine& c, std::string& error) {
  std::string pattern;
  double limit = 0;
  // Frames run only if the line parses; `untilLimit` is handed over as the limit for a line that
  // gives no seconds.
  return ParseUntil(c, options_.untilLimit, pattern, limit, error) && RunUntil(pattern, limit, error);
}

bool AppRunner::CmdGoto(const CommandLine& c, std::string& error) {
  // The scene change the app's menus make: the app-state object names the target and goes
  // through the loading scene.
  if (!c.need(1, error)) return false;
  // Checked here because GoToLoad is handed only the loading scene and would not notice an unknown
  // target.
  if (engine_->BuildIndexOf(c.words[1]) < 0) {
    error = "goto: the build holds no scene " + c.words[1];
    return false;
  }
  if (!DataManager::current) {
    error = "goto: the app-state object is not there yet";
    return false;
  }
  std::string scene = c.words[1];
  // The closure owns a copy of the name and looks `current` up again when it runs, since both this
  // call and the object seen above may be gone by then. With projectFolder "qv_b_eng" the scene
  // loaded is "qv_b_eng_Loading".
  engine_->services().queued.push_back([scene] {
    DataManager& dm = *DataManager::current;
    dm.nextSceneName = scene;
    dm.GoToLoad(dm.projectFolder + "_Loading");
  });
  Frame();
  return true;
}

bool AppRunner::CmdShow(const CommandLine&, std::string&) {
  // Flushed so that a program driving the runner through a pipe gets the answer before it sends
  // the next command.
  out_ << Show() << std::flush;
  return true;
}

std::string AppRunner::CommandHelp() {
  std::ostringstream out;
  for (const Command& c : Commands()) {
    std::string head = std::string(c.name) + (*c.usage ? " " : "") + c.usage;
    // Help texts start in column 28: "wait SECONDS" has 12 characters and gets 14 spaces after the
    // indent of two. A head of 26 or more, such as that of `touch`, puts its help on the next
    // line.
    out << "  " << head << (head.size() < 26 ? std::string(26 - head.size(), ' ') : "\n" + std::string(28, ' '))
        << c.help << "\n";
  }
  out << "PATH is an object's path from its scene root or any end of it, whole names only (Buttons/Btn_01,\n"
         "Btn_01), naming one active object. Simulated time moves only while a command runs.\n";
  return out.str();
}

bool AppRunner::CmdHelp(const CommandLine&, std::string&) {
  out_ << CommandHelp() << std::flush;
  return true;
}

bool AppRunner::CmdQuit(const CommandLine&, std::string&) {
  Close();
  return true;
}

// May be called twice, by the `quit` command and again when RunScript ends; the test keeps Quit
// from running again, also when the app has quit by itself.
void AppRunner::Close() {
  // As a user closing the app: the app quits, and its store reaches disk.
  if (engine_ && !engine_->services().quitRequested) engine_->services().Quit();
  ended_ = true;
}

int AppRunner::RunScript(std::istream& in, bool interactive, const std::string& pending) {
  std::string line = pending;
  // The pending line is used once: havePending falls to false in the loop's step, which `continue`
  // passes through as well.
  for (bool havePending = !pending.empty(); !quit(); havePending = false) {
    if (!havePending && interactive) out_ << "> " << std::flush;
    if (!havePending && !std::getline(in, line)) break;
    std::string error;
    // An interactive session reports the error and reads on; a script stops at its first failing
    // command. Its error goes to standard error, apart from what is written to `out_`.
    if (!Execute(line, error)) {
      if (interactive) {
        out_ << "error: " << error << "\n";
        continue;
      }
      std::cerr << "qv_b_eng: " << error << "\n";
      return 1;
    }
  }
  Close();
  return 0;
}
