#pragma once
// The phone's runtime permissions, headless: whether each permission is granted, requests that a
// driver (test or runner) answers as the system's dialog would, and the app's settings page.
//
// Every request is written to the trace (`permission.request <name>`). A permission that is
// granted, or that was denied for good, is answered by the system itself without a dialog; any
// other request waits for the driver. One answer settles every pending request of that
// permission, as the system shows one dialog per permission. The dialog and the settings page
// take the app's focus; outcomes and focus changes arrive between frames (the input step).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Engine;

enum class PermissionOutcome { Granted, Denied, DeniedAndDontAskAgain };

// What a request calls back with the permission's name; a missing callback is skipped.
struct PermissionCallbacks {
  std::function<void(const std::string&)> granted;
  std::function<void(const std::string&)> denied;
  std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class PermissionSystem {
 public:
  explicit PermissionSystem(Engine& engine);

  // ---- the device's state ----
  // A permission no one has set is granted when this holds.
  bool grantedByDefault = true;
  bool IsGranted(const std::string& name) const;
  void SetGranted(const std::string& name, bool granted);

  // ---- app side ----
  void Request(const std::vector<std::string>& names, PermissionCallbacks callbacks = {});
  // The app's own settings page: an `app.start` line; the page takes the focus until the
  // app gets it back.
  void OpenSettingsPage(const std::string& packageName);
  bool settingsPageOpen() const { return settingsOpen_; }

  // ---- driver side ----
  // Answers the pending requests of the permission. With none pending while the settings
  // page is open, a grant or a denial changes the setting there instead. False with a reason
  // otherwise.
  bool Answer(const std::string& name, PermissionOutcome outcome, std::string& error);
  std::vector<std::string> Pending() const;

  // Services tells it of every focus change: the settings page closes when the app is back.
  void OnFocus(bool focused);

 private:
  enum class State { Granted, Denied, DeniedForGood };
  struct Waiting {
    std::string name;
    PermissionCallbacks callbacks;
  };
  void Settle(const std::string& name, PermissionOutcome outcome, std::vector<PermissionCallbacks> callbacks);
  void Later(std::function<void()> fn);
  void QueueFocus(bool focus);

  Engine& engine_;
  std::map<std::string, State> state_;
  std::vector<Waiting> pending_;
  bool settingsOpen_ = false;
};

// ---- facades for app code ----

// The engine's own Android permission calls.
struct Permission {
  static bool HasUserAuthorizedPermission(const std::string& name);
  static void RequestUserPermission(const std::string& name);
};

// The permission plugin: a request for several permissions with three outcomes.
struct PermissionPlugin {
  static bool IsPermissionGranted(const std::string& name);
  static void RequestPermission(const std::vector<std::string>& names, PermissionCallbacks callbacks);
};

// The Android activity the app runs in. Only an Android device has one: elsewhere every call
// fails (throws), as calling into Android classes does.
struct AndroidActivity {
  static std::string PackageName();
  // The system settings page of the package's details.
  static void StartApplicationDetailsSettings(const std::string& packageName);
};

}  // namespace eng
