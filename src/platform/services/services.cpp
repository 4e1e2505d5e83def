/*
 * Holds the state of the simulated device and carries driver input to the app. Popup answers,
 * permission outcomes and focus changes are queued as functions and run in the input step, while
 * preferences live in memory from their first use and reach disk only on a save or on quitting.
 * The permission, app and web systems are made when first asked for. The static facades at the end
 * hold no state and look up the current engine's services at each call.
 */
#include "platform/services/services.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/apps.h"
#include "platform/services/files.h"
#include "platform/services/permissions.h"
#include "platform/services/web.h"

namespace eng {

namespace fs = std::filesystem;

// Construction goes on even when the folder cannot be locked; holdsDataFolder() and
// dataFolderError() tell the caller.
Services::Services(Engine& engine) : engine_(engine), dataFolderLock_(std::make_unique<FolderLock>()) {
  persistentDataPath = engine.settings().persistentPath;
  // One app on one folder, as on a phone: the lock lasts as long as these services.
  if (persistentDataPath.empty())
    dataFolderError_ = "no persistent data folder";
  else
    dataFolderLock_->Acquire(persistentDataPath, &dataFolderError_);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
Services::~Services() = default;

bool Services::holdsDataFolder() const { return dataFolderLock_->held(); }

void Services::SetReachability(NetworkReachability r) {
  reachability_ = r;
  // Forwarded only to a web system that exists; web() passes on the stored value when it makes
  // one.
  if (web_) web_->SetReachable(r != NetworkReachability::NotReachable);
}

// The two sizes may come in either order: 720 and 1280 held in landscape give a width of 1280 and
// a height of 720.
void Services::SetScreen(int width, int height, ScreenOrientation held) {
  bool landscape = held == ScreenOrientation::LandscapeLeft;
  screenWidth = landscape ? std::max(width, height) : std::min(width, height);
  screenHeight = landscape ? std::min(width, height) : std::max(width, height);
  orientation = held;
}

void Services::OpenURL(const std::string& url) { engine_.trace().Write("url", url); }

void Services::Quit() {
  // A second call does nothing, so the store is saved and the quit traced once.
  if (quitRequested) return;
  quitRequested = true;
  // The store reaches disk when the app quits, as it does on the phone.
  if (!persistentDataPath.empty()) PrefSave();
  engine_.trace().Write("quit");
}

void Services::SetFocus(bool focus) {
  focused = focus;
  if (permissions_) permissions_->OnFocus(focus);
  // A copy, because a listener may add or remove listeners while it runs. One removed during this
  // round is still called, and one added first hears the next change.
  auto listeners = focusListeners_;
  for (auto& entry : listeners) {
    auto& listener = entry.second;
    engine_.Guard("OnApplicationFocus", [&] { listener(focus); });
  }
}

int Services::AddFocusListener(std::function<void(bool)> listener) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
  focusListeners_.emplace_back(nextFocusListener_, std::move(listener));
  return nextFocusListener_++;
}

void Services::RemoveFocusListener(int id) {
  std::erase_if(focusListeners_, [id](const auto& l) { return l.first == id; });
}

// ---- preferences ----

// Read at the first use, not with the engine: by then the trace has its sinks, so a damaged
// file is reported where the runner and its reader see it.
std::map<std::string, std::string>& Services::prefs() const {
  if (!prefsLoaded_) ReadPrefs();
  return prefs_;
}

// Changes memory only; PrefSave puts it on disk.
void Services::PrefSet(const std::string& key, const std::string& value) { prefs()[key] = value; }

bool Services::PrefHas(const std::string& key) const { return prefs().count(key) != 0; }

std::string Services::PrefGet(const std::string& key, const std::string& def) const {
  auto it = prefs().find(key);
  return it == prefs().end() ? def : it->second;
}

void Services::PrefDelete(const std::string& key) { prefs().erase(key); }
void Services::PrefDeleteAll() { prefs().clear(); }

std::string Services::prefsFile() const { return persistentDataPath + "/prefs.json"; }

void Services::PrefSave() {
  if (persistentDataPath.empty()) {
    engine_.ReportError("PlayerPrefs.Save", "no persistent data folder");
    return;
  }
  // Made an object explicitly: an empty store must be written as {}, since a default value would
  // be written as null, which ReadPrefs takes for a damaged file.
  nlohmann::json doc = nlohmann::json::object();
  // prefs() loads a store that was not used yet, so a save without earlier access writes back the
  // values on disk instead of wiping them.
  for (auto& [k, v] : prefs()) doc[k] = v;
  std::string text = doc.dump(2);
  std::string why;
  std::error_code ec;
  fs::create_directories(persistentDataPath, ec);
  // Through the files layer: a temporary file of its own, never a link on the way.
  if (!File::WriteAllBytes(prefsFile(), std::vector<uint8_t>(text.begin(), text.end()), &why,
                           FileTrace::Quiet)) {
    engine_.ReportError("PlayerPrefs.Save", why);
    return;
  }
  engine_.trace().Write("prefs.save");
}

// Reads again even when already loaded, so changes that were not saved are dropped.
void Services::PrefLoad() { ReadPrefs(); }

std::string Services::FreeDamagedName() const {
  std::string aside = prefsFile() + ".damaged";
  std::error_code ec;
  // symlink_status does not follow links, so even a link to nowhere counts as a taken name. The
  // names tried are "prefs.json.damaged", then ".damaged.2", ".damaged.3" and on.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = prefsFile() + ".damaged." + std::to_string(n);
  return aside;
}

std::string Services::KeepPrefsAside() const {
  // At most one copy per read of the file: a second call returns the name already used, and with
  // no bytes held the result is empty.
  if (!prefsAside_.empty() || prefsAsRead_.empty()) return prefsAside_;
  std::string aside = FreeDamagedName();
  std::string why;
  if (File::WriteAllBytes(aside, std::vector<uint8_t>(prefsAsRead_.begin(), prefsAsRead_.end()), &why,
                          FileTrace::Quiet)) {
    prefsAside_ = aside;
  } else {
    engine_.ReportError("PlayerPrefs", "no copy of the preference file can be kept aside: " + why);
  }
  // Dropped after a failed write too, so the copy is not tried, nor its failure reported, again
  // for this read.
  prefsAsRead_.clear();
  prefsAsRead_.shrink_to_fit();
  return prefsAside_;
}

void Services::ReadPrefs() const {
  prefs_.clear();
  // Set before anything can go wrong, so a missing or damaged file leaves an empty store and is
  // not read again at every access.
  prefsLoaded_ = true;
  prefsAsRead_.clear();
  prefsAside_.clear();
  prefsReported_.clear();
  if (persistentDataPath.empty()) return;
  // Left by saves that were killed halfway; no save of this instance has started yet.
  Directory::DeleteTemporaryFiles(persistentDataPath, "prefs.json");
  std::string text, why;
  FileRead read = File::ReadAllBytes(prefsFile(), kMaxPrefsBytes, text, &why);
  // No file is the normal state before the first save, so nothing is reported.
  if (read == FileRead::Missing) return;
  nlohmann::json doc;
  bool damaged = read != FileRead::Ok;
  if (!damaged) {
    doc = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, the parser marks text it cannot read as discarded. Valid JSON
    // such as [1] is refused too, since the store needs keys.
    damaged = doc.is_discarded() || !doc.is_object();
    if (damaged) why = "not a JSON object";
  }
  if (damaged) {
    // Kept aside, never overwritten by the defaults that follow: what it held may be recovered.
    // A link is moved itself, never followed; a saved store then takes its place again.
    std::string aside = FreeDamagedName();
    std::error_code ec;
    fs::rename(prefsFile(), aside, ec);
    engine_.ReportError("PlayerPrefs",
                        "the preference file " + prefsFile() + " is damaged (" + why + "); " +
                            (ec ? "it cannot be moved aside (" + ec.message() + ")" : "kept as " + aside) +
                            "; starting empty");
    return;
  }
  // Gathers the names of the values left out: {"a":"1","b":2,"c":true} keeps a and makes this "b,
  // c".
  std::string wrong;
  for (auto& [k, v] : doc.items()) {
    if (v.is_string())
      prefs_[k] = v.get<std::string>();
    else
      wrong += (wrong.empty() ? "" : ", ") + k;
  }
  // Kept for a file in good order too: a reader may find one value damaged only later, when a save
  // has already replaced the file.
  prefsAsRead_ = std::move(text);
  if (wrong.empty()) return;
  std::string aside = KeepPrefsAside();
  engine_.ReportError("PlayerPrefs", "the preference file " + prefsFile() + " holds values that are not text (" +
                                         wrong + "); they are left out" +
                                         (aside.empty() ? "" : ", a copy kept as " + aside) +
                                         "; the other values are kept");
}

void Services::PrefReportDamaged(const std::string& key, const std::string& why) {
  // Loads the store first. A load clears the reported keys and fills the bytes to copy, so one
  // that came later would forget this report.
  prefs();
  // Readers may meet the same bad value many times; the key is reported again only after a new
  // read of the store.
  if (std::find(prefsReported_.begin(), prefsReported_.end(), key) != prefsReported_.end()) return;
  prefsReported_.push_back(key);
  std::string aside = KeepPrefsAside();
  engine_.ReportError("PlayerPrefs", "the saved value of \"" + key + "\" is damaged (" + why + ")" +
                                         (aside.empty() ? "" : "; a copy of the preference file is kept as " + aside));
}

// ---- popups ----

int Services::ShowPopup(PopupRecord popup) {
  std::string buttons;
  for (size_t i = 0; i < popup.buttons.size(); ++i) buttons += (i ? "," : "") + popup.buttons[i];
  engine_.trace().Write("popup", popup.title + "|" + popup.message + "|" + buttons);
  popups_.push_back(std::make_unique<PopupRecord>(std::move(popup)));
  // The id is the position plus one, so 0 is never a popup. Records are not removed, even when
  // answered, which keeps ids and the pointers handed out valid.
  return static_cast<int>(popups_.size());
}

const PopupRecord* Services::popup(int id) const {
  if (id <= 0 || id > static_cast<int>(popups_.size())) return nullptr;
  return popups_[static_cast<size_t>(id - 1)].get();
}

PopupRecord* Services::currentPopup() {
  return const_cast<PopupRecord*>(static_cast<const Services*>(this)->currentPopup());
}

// Searches from the newest back, so answering the top popup brings up the one shown before it.
const PopupRecord* Services::currentPopup() const {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if (!(*it)->answered) return it->get();
  return nullptr;
}

bool Services::AnswerPopup(const std::string& button) {
  PopupRecord* p = currentPopup();
  if (!p) return false;
  for (size_t i = 0; i < p->buttons.size(); ++i) {
    if (p->buttons[i] != button) continue;
    // Marked at once, though the action runs later: another answer in the same frame then goes to
    // the next open popup and cannot press this one twice.
    p->answered = true;
    // There may be fewer actions than buttons; a button without one is still traced as pressed. Of
    // two buttons with the same text, the first is taken.
    std::function<void()> action = i < p->actions.size() ? p->actions[i] : nullptr;
    queued.push_back([this, button, action] {
      engine_.trace().Write("popup.press", button);
      if (action) engine_.Guard("popup " + button, action);
    });
    return true;
  }
  return false;
}

bool Services::DismissPopup() {
  PopupRecord* p = currentPopup();
  if (!p) return false;
  p->answered = true;
  auto action = p->onDismiss;
  queued.push_back([this, action] {
    engine_.trace().Write("popup.dismiss");
    if (action) engine_.Guard("popup dismiss", action);
  });
  return true;
}

Services::Dialog Services::dialog() const {
  Dialog d;
  // Tests the pointer instead of calling permissions(), so that asking for the dialog does not
  // create the system. The oldest pending request is the one on show.
  if (permissions_)
    if (auto pending = permissions_->Pending(); !pending.empty()) d.permission = pending.front();
  if (d.permission.empty()) d.popup = currentPopup();
  return d;
}

void Services::BackKeyOnDialog() {
  Dialog d = dialog();
  if (!d) return;
  // The answer queues its delivery; the key's comes now, and what that delivery queues in turn
  // waits for the next frame as usual.
  const size_t before = queued.size();
  // Not read afterwards: the name comes from the pending list, so Answer finds a request for it.
  std::string error;
  if (!d.permission.empty())
    permissions().Answer(d.permission, PermissionOutcome::Denied, error);
  else
    DismissPopup();
  // Takes only what the answer added. With 3 entries queued before and a denial that adds its
  // outcome and the return of focus, entries 3 and 4 run now and 0 to 2 stay for their own
  // delivery.
  std::vector<std::function<void()>> now(queued.begin() + static_cast<long>(before), queued.end());
  // Removed before the loop runs, because the functions may add to the queue themselves.
  queued.erase(queued.begin() + static_cast<long>(before), queued.end());
  for (auto& fn : now) engine_.Guard("input", fn);
}

void Services::DeliverQueued() {
  // Most frames have nothing queued; moving the queue out would allocate it anew each frame.
  if (queued.empty()) return;
  // Taken out first, so whatever these functions queue waits for the next call; a popup action
  // that requests a permission gets its outcome a frame later at the earliest.
  auto now = std::move(queued);
  // A moved-from deque has no guaranteed content, so it is emptied explicitly.
  queued.clear();
  for (auto& fn : now) engine_.Guard("input", fn);
}

// ---- permissions, other apps ----

PermissionSystem& Services::permissions() {
  if (!permissions_) permissions_ = std::make_unique<PermissionSystem>(engine_);
  return *permissions_;
}

AppsSystem& Services::apps() {
  if (!apps_) apps_ = std::make_unique<AppsSystem>(engine_);
  return *apps_;
}

// ---- web ----

WebSystem& Services::web() {
  if (!web_) {
    // The web's time-outs run on the frame's clock.
    web_ = std::make_unique<WebSystem>(&engine_.trace(), [this] { return engine_.time(); });
    // Catches up with a reachability set before the web system existed.
    web_->SetReachable(reachability_ != NetworkReachability::NotReachable);
    // Built once, here: a name or version set after the first call to web() has no effect. A name
    // without a version goes alone, without the slash.
    if (!productName.empty()) web_->SetUserAgent(version.empty() ? productName : productName + "/" + version);
  }
  return *web_;
}

void Services::PollNetwork() {
  // Without a web system there is nothing to poll, and polling does not make one.
  if (web_) web_->Poll();
}

// ---- files ----

std::string Services::RelativeToPersistent(const std::string& fullPath) const {
  // With the folder /data/app, the path /data/app/save/a.json becomes save/a.json; a path that
  // does not begin with the folder is returned whole.
  if (!persistentDataPath.empty() && fullPath.rfind(persistentDataPath, 0) == 0) {
    std::string rest = fullPath.substr(persistentDataPath.size());
    while (!rest.empty() && rest[0] == '/') rest = rest.substr(1);
    return rest;
  }
  return fullPath;
}

void Services::NoteFileWrite(const std::string& fullPath) {
  engine_.trace().Write("file.write", RelativeToPersistent(fullPath));
}
void Services::NoteFileDelete(const std::string& fullPath) {
  engine_.trace().Write("file.delete", RelativeToPersistent(fullPath));
}

// ---- facades ----

namespace {
Services& S() { return Engine::Current().services(); }
}  // namespace

RuntimePlatform Application::platform() { return S().platform; }
std::string Application::identifier() { return S().applicationIdentifier; }
std::string Application::persistentDataPath() { return S().persistentDataPath; }
NetworkReachability Application::internetReachability() { return S().reachability(); }
bool Application::isFocused() { return S().focused; }
void Application::OpenURL(const std::string& url) { S().OpenURL(url); }
void Application::Quit() { S().Quit(); }

int Screen::width() { return S().screenWidth; }
int Screen::height() { return S().screenHeight; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }
int Screen::sleepTimeout() { return S().sleepTimeout; }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().PrefSet(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return S().PrefGet(key, def); }
// Stored as text, because ReadPrefs keeps only text values.
void PlayerPrefs::SetInt(const std::string& key, int value) { S().PrefSet(key, std::to_string(value)); }
int PlayerPrefs::GetInt(const std::string& key, int def) {
  std::string v = S().PrefGet(key, "");
  if (v.empty()) return def;
  try {
    size_t used = 0;
    int i = std::stoi(v, &used);
    // The whole text must be the number: "12abc" converts to 12 after 2 of 5 characters and so
    // gives the default, as do an empty text and a value out of range.
    return used == v.size() ? i : def;
  } catch (const std::exception&) {
    return def;
  }
}
bool PlayerPrefs::HasKey(const std::string& key) { return S().PrefHas(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { S().PrefDelete(key); }
void PlayerPrefs::DeleteAll() { S().PrefDeleteAll(); }
void PlayerPrefs::Save() { S().PrefSave(); }
void PlayerPrefs::ReportDamaged(const std::string& key, const std::string& why) { S().PrefReportDamaged(key, why); }

// Buttons and actions are paired by position, so both lists must be in the same order.
int NativePopup::Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::vector<std::function<void()>> actions, std::function<void()> onDismiss) {
  PopupRecord r;
  r.title = title;
  r.message = message;
  r.buttons = std::move(buttons);
  r.actions = std::move(actions);
  r.onDismiss = std::move(onDismiss);
  return S().ShowPopup(std::move(r));
}

void Debug::Log(const std::string& text) { Engine::Current().trace().Log(text); }
// The level is only a prefix in the logged text; LogError does not go through the engine's
// ReportError.
void Debug::LogWarning(const std::string& text) { Engine::Current().trace().Log("warning: " + text); }
void Debug::LogError(const std::string& text) { Engine::Current().trace().Log("error: " + text); }

}  // namespace eng
