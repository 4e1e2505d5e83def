#pragma once
// Other apps on the device, headless: the installed packages (Android) and URL schemes (iOS)
// as a driver sets them, and app starts, written to the trace (`app.start <package id>`).
#include <functional>
#include <set>
#include <string>

namespace eng {

class Engine;

class AppsSystem {
 public:
  explicit AppsSystem(Engine& engine);

  std::set<std::string> installedPackages;
  std::set<std::string> installedSchemes;
  // Installed, but their start fails (no way in from outside).
  std::set<std::string> unlaunchable;

  bool IsPackageInstalled(const std::string& packageId) const {
    return installedPackages.count(packageId) != 0;
  }
  bool IsSchemeInstalled(const std::string& scheme) const { return installedSchemes.count(scheme) != 0; }
  // Starts an installed app; false when it cannot be started.
  bool Start(const std::string& packageId);

 private:
  Engine& engine_;
};

// ---- facade for app code: the Android app functions ----

struct AndroidApps {
  static bool IsAppInstalled(const std::string& packageId);
  // Starts the app, then quits this one when asked; onFail runs when the start fails.
  static void StartApp(const std::string& packageId, bool quitThisApp, const std::function<void()>& onFail);
};

}  // namespace eng
