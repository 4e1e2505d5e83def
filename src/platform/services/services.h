#pragma once
// The phone's services, headless: application, preferences, popups, web. Each is reachable
// through a static facade named as app code expects (Application, PlayerPrefs, ...) acting on
// the current engine, and through Services for tests and the runner that drive them.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class FolderLock;
class WebSystem;
class PermissionSystem;
class AppsSystem;

enum class RuntimePlatform { Android, IPhonePlayer, Other };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, LandscapeLeft };

// A native popup as shown to the user; a driver (test or runner) answers it.
struct PopupRecord {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::vector<std::function<void()>> actions;  // one per button
  std::function<void()> onDismiss;
  bool answered = false;
};

class Services {
 public:
  explicit Services(Engine& engine);
  ~Services();

  // ---- application ----
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string applicationIdentifier;  // the app's own package id
  // The app's name and version as its build gives them, before the first request: every web
  // request names them in its User-Agent ("name/version").
  std::string productName;
  std::string version;
  std::string persistentDataPath;
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 320;  // 0 when the device does not know it
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  // The screen as the device reports it held that way: in landscape the longer side is the
  // width, in portrait the height.
  void SetScreen(int width, int height, ScreenOrientation held);
  int sleepTimeout = -2;  // system setting; -1 never sleeps
  bool focused = true;
  bool quitRequested = false;
  void SetReachability(NetworkReachability r);
  NetworkReachability reachability() const { return reachability_; }
  void OpenURL(const std::string& url);
  void Quit();
  // Focus changes reach components through these listeners (the app's focus handlers).
  int AddFocusListener(std::function<void(bool)> listener);
  void RemoveFocusListener(int id);
  void SetFocus(bool focus);

  // ---- preferences ----
  void PrefSet(const std::string& key, const std::string& value);
  bool PrefHas(const std::string& key) const;
  std::string PrefGet(const std::string& key, const std::string& def = "") const;
  void PrefDelete(const std::string& key);
  void PrefDeleteAll();
  void PrefSave();  // writes the store to disk: temporary file, then rename
  // Reads the store of the persistent folder; done at the first use of the store, after the
  // leftovers of saves that never finished are removed. A damaged file (not a JSON object, past
  // kMaxPrefsBytes, a symbolic link, not a regular file) is reported, renamed to
  // "prefs.json.damaged" (".damaged.2" and on when taken) without being followed or opened
  // further, and leaves the store empty. Values of a wrong type (not text) are reported and
  // left out, a copy of the file kept aside under the same names; the others are kept.
  void PrefLoad();
  // A saved value that its reader cannot use: reported (once per key), with a copy of the file
  // as it was read kept aside as for a damaged store.
  void PrefReportDamaged(const std::string& key, const std::string& why);
  std::string prefsFile() const;
  static constexpr uint64_t kMaxPrefsBytes = 1024 * 1024;

  // ---- popups ----
  // Shows a popup and returns its id; the record's actions run when the driver answers (in
  // the input step).
  int ShowPopup(PopupRecord popup);
  const PopupRecord* popup(int id) const;
  // The last popup shown that has no answer yet.
  PopupRecord* currentPopup();
  const PopupRecord* currentPopup() const;
  // Driver side: queues an answer, delivered at the next frame's input step. False when no
  // popup is open or the button is not on it.
  bool AnswerPopup(const std::string& button);
  bool DismissPopup();

  // ---- dialogs over the app ----
  // A native popup or the system's permission dialog, while it waits for its answer, is over the
  // app: it takes every touch, press, drag and wheel turn, and the back key (input.h). The
  // permission dialog, the system's own, is over any popup of the app.
  struct Dialog {
    std::string permission;              // the one the system's dialog asks for
    const PopupRecord* popup = nullptr;  // else the popup on show
    explicit operator bool() const { return popup || !permission.empty(); }
  };
  Dialog dialog() const;
  // The device's back key on the dialog, answered in this input step as the key arrives: a
  // popup is dismissed, the permission dialog denies its permission.
  void BackKeyOnDialog();

  // ---- permissions, other apps ----
  PermissionSystem& permissions();
  AppsSystem& apps();

  // ---- web ----
  WebSystem& web();
  void PollNetwork();

  // ---- files ----
  // Whether this instance holds the persistent folder (taken when the services are made):
  // another one on the same folder is refused, and only the holder removes leftovers.
  bool holdsDataFolder() const;
  // Why the folder is not held.
  const std::string& dataFolderError() const { return dataFolderError_; }
  // Trace lines for the app's own file changes below the persistent folder.
  void NoteFileWrite(const std::string& fullPath);
  void NoteFileDelete(const std::string& fullPath);
  std::string RelativeToPersistent(const std::string& fullPath) const;

  // Frame step 1: popup answers and other queued driver input.
  void DeliverQueued();
  std::deque<std::function<void()>> queued;

 private:
  Engine& engine_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::map<std::string, std::string>& prefs() const;
  void ReadPrefs() const;
  // Keeps the file as read aside; the name used, or empty when there is nothing to keep.
  std::string KeepPrefsAside() const;
  std::string FreeDamagedName() const;
  mutable std::map<std::string, std::string> prefs_;
  mutable bool prefsLoaded_ = false;
  mutable std::string prefsAsRead_;    // the bytes read, until a copy is kept aside
  mutable std::string prefsAside_;     // where the copy went
  mutable std::vector<std::string> prefsReported_;
  std::unique_ptr<FolderLock> dataFolderLock_;
  std::string dataFolderError_;
  std::vector<std::unique_ptr<PopupRecord>> popups_;
  std::unique_ptr<WebSystem> web_;
  std::unique_ptr<PermissionSystem> permissions_;
  std::unique_ptr<AppsSystem> apps_;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
  int nextFocusListener_ = 1;
};

// ---- facades for app code ----

struct Application {
  static RuntimePlatform platform();
  static std::string identifier();
  static std::string persistentDataPath();
  static NetworkReachability internetReachability();
  static bool isFocused();
  static void OpenURL(const std::string& url);
  static void Quit();
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();
  static void SetSleepTimeout(int value);
  static int sleepTimeout();
};
namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct PlayerPrefs {
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int def = 0);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // See Services::PrefReportDamaged.
  static void ReportDamaged(const std::string& key, const std::string& why);
};

// Native popups for app code: a title, a message, named buttons with actions, a dismiss action.
struct NativePopup {
  static int Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  std::vector<std::function<void()>> actions, std::function<void()> onDismiss);
};

struct Debug {
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
};

}  // namespace eng
