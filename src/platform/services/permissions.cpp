/*
 * Keeps the known state of each permission and the requests waiting for an answer. A request
 * either settles from the known state or joins the pending list, and an answer takes its requests
 * off that list. Outcomes and focus changes are not applied on the spot but pushed on the queue of
 * Services, in the order the app is to see them. The static facades at the end act on the current
 * engine's instance.
 */
#include "platform/services/permissions.h"

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace eng {

PermissionSystem::PermissionSystem(Engine& engine) : engine_(engine) {}

bool PermissionSystem::IsGranted(const std::string& name) const {
  auto it = state_.find(name);
  return it == state_.end() ? grantedByDefault : it->second == State::Granted;
}

// Also replaces a denial for good with a plain one, so the next request brings up the dialog
// again.
void PermissionSystem::SetGranted(const std::string& name, bool granted) {
  state_[name] = granted ? State::Granted : State::Denied;
}

void PermissionSystem::Request(const std::vector<std::string>& names, PermissionCallbacks callbacks) {
  for (const std::string& name : names) {
    engine_.trace().Write("permission.request", name);
    auto it = state_.find(name);
    const bool forGood = it != state_.end() && it->second == State::DeniedForGood;
    // IsGranted is false for a permission denied for good, so that case needs its own test to skip
    // the dialog.
    if (forGood || IsGranted(name)) {
      // No dialog: the system answers from what it knows.
      PermissionOutcome outcome =
          forGood ? PermissionOutcome::DeniedAndDontAskAgain : PermissionOutcome::Granted;
      // The outcome is fixed now and delivered later, so the caller is never called back from
      // inside its own request. Settle also records the state, so a permission granted only by
      // default is stored as granted from then on.
      Later([this, name, outcome, callbacks] { Settle(name, outcome, {callbacks}); });
      continue;
    }
    // Only the first waiting request takes the focus; later ones queue behind the same loss of
    // focus.
    if (pending_.empty()) QueueFocus(false);  // the dialog comes up over the app
    pending_.push_back({name, callbacks});
  }
}

void PermissionSystem::OpenSettingsPage(const std::string& packageName) {
  engine_.trace().Write("app.start", "android.settings.APPLICATION_DETAILS_SETTINGS package:" + packageName);
  settingsOpen_ = true;
  QueueFocus(false);
}

bool PermissionSystem::Answer(const std::string& name, PermissionOutcome outcome, std::string& error) {
  std::vector<PermissionCallbacks> answered;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->name == name) {
      // Callbacks are collected in the order of the requests; a permission asked for twice has
      // both called by one answer.
      answered.push_back(std::move(it->callbacks));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  if (answered.empty()) {
    if (!settingsOpen_) {
      error = "no request for " + name + " is pending";
      return false;
    }
    if (outcome == PermissionOutcome::DeniedAndDontAskAgain) {
      error = "the settings page grants or denies a permission, never for good";
      return false;
    }
    const bool granted = outcome == PermissionOutcome::Granted;
    // A change on the settings page has no request behind it, so no callback runs, and the page
    // stays open until focus returns.
    Later([this, name, granted] { SetGranted(name, granted); });
    return true;
  }
  // Read after the removal above: focus comes back only when no other permission is waiting. It is
  // queued after Settle, so the callbacks run before the app regains focus.
  const bool lastDialog = pending_.empty();
  Later([this, name, outcome, answered] { Settle(name, outcome, answered); });
  if (lastDialog) QueueFocus(true);
  return true;
}

std::vector<std::string> PermissionSystem::Pending() const {
  std::vector<std::string> names;
  for (const auto& p : pending_) names.push_back(p.name);
  return names;
}

void PermissionSystem::OnFocus(bool focused) {
  if (focused) settingsOpen_ = false;
}

void PermissionSystem::Settle(const std::string& name, PermissionOutcome outcome,
                              std::vector<PermissionCallbacks> callbacks) {
  // Stored before the callbacks run, so one that asks IsGranted sees the new state.
  state_[name] = outcome == PermissionOutcome::Granted  ? State::Granted
                 : outcome == PermissionOutcome::Denied ? State::Denied
                                                        : State::DeniedForGood;
  for (const PermissionCallbacks& c : callbacks) {
    const auto& fn = outcome == PermissionOutcome::Granted  ? c.granted
                     : outcome == PermissionOutcome::Denied ? c.denied
                                                            : c.deniedAndDontAskAgain;
    if (fn) engine_.Guard("permission " + name, [&] { fn(name); });
  }
}

void PermissionSystem::Later(std::function<void()> fn) { engine_.services().queued.push_back(std::move(fn)); }

void PermissionSystem::QueueFocus(bool focus) {
  // Focus is compared when the entry runs, not when it is queued. If the settings page opens while
  // a dialog is up, two losses are queued, and the second finds focus already gone and tells no
  // listener.
  Later([this, focus] {
    Services& s = engine_.services();
    if (s.focused != focus) s.SetFocus(focus);
  });
}

// ---- facades ----

namespace {
PermissionSystem& P() { return Engine::Current().services().permissions(); }

void RequireAndroid() {
  if (Engine::Current().services().platform != RuntimePlatform::Android)
    throw StepError("no Android activity on this platform");
}
}  // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& name) { return P().IsGranted(name); }
// Passes no callbacks; the app learns the outcome by asking again later.
void Permission::RequestUserPermission(const std::string& name) { P().Request({name}); }

bool PermissionPlugin::IsPermissionGranted(const std::string& name) { return P().IsGranted(name); }
void PermissionPlugin::RequestPermission(const std::vector<std::string>& names,
                                         PermissionCallbacks callbacks) {
  P().Request(names, std::move(callbacks));
}

std::string AndroidActivity::PackageName() {
  RequireAndroid();
  return Engine::Current().services().applicationIdentifier;
}

void AndroidActivity::StartApplicationDetailsSettings(const std::string& packageName) {
  // Comes first, so on another platform no trace line is written and no focus is lost.
  RequireAndroid();
  P().OpenSettingsPage(packageName);
}

}  // namespace eng
