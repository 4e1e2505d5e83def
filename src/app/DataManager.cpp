/*
 * Keeps one app-state object alive across scene changes: it holds the saved book lists and the
 * mute flag, relays web requests and starts scene loads. Awake makes the first instance `current`,
 * destroys the object of a later one and reads the saved lists; Start then runs the version check,
 * or goes on to the book list when there is no network. Web replies arrive through one
 * subscription and are passed to the action given with the request. The statics outlast scenes and
 * are reset by a hook when a new engine run begins.
 */
#include "app/DataManager.h"

#include <cfenv>
#include <cmath>

#include "app/AppSettings.h"
#include "platform/assets/registry.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/json.h"
#include "platform/ui/raycast.h"

using eng::Debug;

// Keep these defaults in step with the OnNewRun hook below: a static that is changed during play
// but not reset there would carry its value into the next run.
eng::Ref<DataManager> DataManager::current;
bool DataManager::isBack = false;
bool DataManager::isDupge = false;
int DataManager::bookPageNum = 0;
bool DataManager::isFirstSub1 = false;
bool DataManager::isFirstSub2 = false;
bool DataManager::isFirstSub3 = false;
int DataManager::sub1_Index = 0;
int DataManager::sub2_Index = 0;
int DataManager::sub3_Index = 0;
std::string DataManager::APP_NAME = "핌보 영어";
int DataManager::partNum = 1;

namespace {
const auto kDataManager = eng::Register<DataManager>("DataManager");
const auto kBackPopup = eng::Register<BackPopup_Controll>("BackPopup_Controll")
                            .Method("YesBtnFn", &BackPopup_Controll::YesBtnFn)
                            .Method("NoBtnFn", &BackPopup_Controll::NoBtnFn);

// Statics live for a run; a new engine is a new run.
const bool kReset = (eng::Engine::OnNewRun([] {
                       DataManager::current = nullptr;
                       DataManager::isBack = false;
                       DataManager::isDupge = false;
                       DataManager::bookPageNum = 0;
                       DataManager::isFirstSub1 = DataManager::isFirstSub2 = DataManager::isFirstSub3 = false;
                       DataManager::sub1_Index = DataManager::sub2_Index = DataManager::sub3_Index = 0;
                       DataManager::APP_NAME = "핌보 영어";
                       DataManager::partNum = 1;
                     }),
                     true);

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Accepts "true" and "false" in any case, so the "True" written by the save methods reads back.
// Other text returns false and leaves `out` untouched.
bool ReadFlag(const std::string& text, bool& out) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes outside ASCII can be.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") {
    out = true;
    return true;
  }
  if (lower == "false") {
    out = false;
    return true;
  }
  return false;
}
}  // namespace

DataManager::DataManager() {
  // Numbers are padded to two digits, so the lists run from chant01 and song01 to chant10 and
  // song10, with book n at index n - 1.
  for (int i = 1; i <= 10; ++i) {
    chantPlayList.push_back("qv_b_eng_chant" + TwoDigits(i) + "_1M.mp4");
    songPlayList.push_back("qv_b_eng_mg_song" + TwoDigits(i) + "_1M.mp4");
  }
  AppID = {{Platform::Android, AppSettings::androidAppId}, {Platform::iPhone, AppSettings::iphoneAppId}};
  MarketURL = {{Platform::Android, "market://details?id=" + AppSettings::androidPackageId},
               {Platform::iPhone, AppSettings::iphoneStorePage}};
  // Both addresses end in "appid=" and are complete only once an id is appended.
  AppInfoURL = AppSettings::serviceHost + "/service/version.aspx?appid=";
  AppServiceURL = AppSettings::serviceHost + "/service/list.aspx?appid=";
}

void DataManager::Awake() {
  projectFolder = "qv_b_eng";
  marketURL = MarketURL[CURRENT_PLATFORM()];
  // The two popups are found by child name, so renaming these children in the content breaks the
  // link.
  for (auto* child : gameObject().liveChildren()) {
    if (child->name == "BackCanvas") BackPopup = eng::Ref<eng::GameObject>(child);
    if (child->name == "DupgeCanvas") DupgePopup = eng::Ref<eng::GameObject>(child);
  }
  Debug::Log("sss" + BackPopup->name);
  helper = eng::Ref<WWWHelper>(&WWWHelper::Instance());
  // Destroy does not leave the method: a second instance skips the subscription but still runs the
  // loading below, and Start then turns it away.
  if (current && current.get() != this) {
    eng::Destroy(&gameObject());
  } else {
    eng::DontDestroyOnLoad(gameObject());
    current = eng::Ref<DataManager>(this);
    eng::Ref<DataManager> self(this);
    httpSubscription_ = helper->SubscribeOnHttpRequest(
        [self](int id, eng::WebRequest& www, const HttpAction& action, const HttpParameters& parameters) {
          self->OnHttpRequest(id, www, action, parameters);
        });
  }
  // Without "IsInit" (a first run, or a store whose flag was damaged and set aside) the
  // defaults are written from the arrays: those the store still holds are kept, so a damaged
  // flag never forgets the books that are on the device.
  const bool init = LoadInitSave_PP();
  bookUseList = LoadArray("bookUse", bookUseList);
  bookVersionList = LoadArray("bookVersion", bookVersionList);
  bookDownLoadList = LoadArray("bookDownLoad", bookDownLoadList);
  if (!init) {
    InitSave_PP();
    Debug::Log("INIT Save_PP");
  }
  eng::Screen::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
}

void DataManager::Start() {
  // A second instance destroyed itself in Awake; only the live one runs the road.
  if (current.get() != this) return;
  if (eng::Application::internetReachability() != eng::NetworkReachability::NotReachable)
    versionCheck();
  else
    OnMessageClose_BookListCheck();
}

void DataManager::Update() {
  // While the popup is up isBack is true, so a further press of the back key does nothing until
  // the popup is closed.
  if (!isBack && eng::Input::GetKeyDown(eng::KeyCode::Escape)) SetBackPopupVisible(true);
  // Set every frame, so changing isMute is enough to mute or unmute.
  eng::AudioListener::volume = isMute ? 0.f : 1.f;
  // Repeated each frame because objects added later would otherwise come after this one in sibling
  // order.
  transform().SetAsLastSibling();
}

// ---- saved state ----

void DataManager::SaveArray(const std::string& key, const std::vector<int>& values) {
  eng::SaveHelper::SaveIntArray(key, values);
}

std::vector<int> DataManager::LoadArray(const std::string& key, const std::vector<int>& fallback) {
  // The arrays hold exactly ten books; a damaged entry must not change their size.
  std::vector<int> v = eng::SaveHelper::LoadIntArray(key, fallback);
  // A list of the wrong size is dropped whole: with nine saved values all ten come from the
  // fallback, and the damage is reported under its key.
  if (v.size() != 10) {
    eng::PlayerPrefs::ReportDamaged(key, std::to_string(v.size()) + " values, not ten");
    return fallback;
  }
  return v;
}

void DataManager::SaveIsMute_PP(bool muteBool) {
  isMute = muteBool;
  eng::PlayerPrefs::SetString("IsMute", muteBool ? "True" : "False");
}

bool DataManager::LoadIsMute_PP() {
  std::string v = eng::PlayerPrefs::GetString("IsMute", "");
  if (v.empty()) return isMute;
  bool flag = false;
  // An unreadable value leaves isMute as it was, just as a missing one does.
  if (ReadFlag(v, flag)) isMute = flag;
  return isMute;
}

void DataManager::InitSave_PP() {
  Debug::Log("InitSave_PP");
  // Awake has already loaded the lists when it calls this, so what is written back includes
  // entries that survived in the store.
  SaveArray("bookUse", bookUseList);
  SaveArray("bookVersion", bookVersionList);
  SaveArray("bookDownLoad", bookDownLoadList);
  eng::PlayerPrefs::SetString("IsInit", "True");
  SaveIsMute_PP(false);
  eng::PlayerPrefs::Save();
  isInit = true;
  eng::PlayerPrefs::SetString("IsPermissionSave", "True");
}

bool DataManager::LoadInitSave_PP() {
  std::string v = eng::PlayerPrefs::GetString("IsInit", "");
  // A missing or unreadable flag returns isInit as it stood; while that is false, Awake writes the
  // store anew.
  if (v.empty()) return isInit;
  bool flag = false;
  if (ReadFlag(v, flag)) isInit = flag;
  return isInit;
}

// Open and close the popup through here: Update tests isBack, so the flag and the visible state
// must change together.
void DataManager::SetBackPopupVisible(bool _bool) {
  isBack = _bool;
  BackPopup->SetActive(_bool);
}

void DataManager::SetDupgePopupVisible(bool _bool) {
  isDupge = _bool;
  DupgePopup->SetActive(_bool);
  Debug::Log(std::string("덥개: ") + (_bool ? "True" : "False"));
}

bool DataManager::IsUGUIHit(eng::Vec2 _scrPos) { return eng::UIRaycastHits(_scrPos); }

int DataManager::IntParseFast(const std::string& value) {
  // Wraps like the 32-bit arithmetic it stands for instead of overflowing.
  uint32_t result = 0;
  // Expects digits only: "123" builds up as 1, 12, 123, and an empty string gives 0. Other
  // characters are not refused but counted by their distance from '0', so "-5" comes out as -25.
  for (char c : value) result = result * 10u + static_cast<uint32_t>(static_cast<int>(c) - '0');
  return static_cast<int>(result);
}

int DataManager::roundFn(double a) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The mode stays set for the
  // thread after the call.
  std::fesetround(FE_TONEAREST);
  // Rounding to five decimals first lifts values a hair under a half: 3.499999 becomes 3.5 and
  // then 4, where rounding once would give 3.
  double fived = std::nearbyint(a * 100000.0) / 100000.0;
  return static_cast<int>(std::nearbyint(fived));
}

// ---- web relay ----

void DataManager::ServerGetURL(const std::string& _url, int id, HttpAction action, HttpParameters parameters) {
  helper->get(id, _url, std::move(action), std::move(parameters));
}

void DataManager::ServerPost(int id, const TextTable& items, HttpAction action, HttpParameters parameters) {
  helper->post(id, postUrl, items, std::move(action), std::move(parameters));
}

void DataManager::ServerPostURL(const std::string& _url, int id, const TextTable& items, HttpAction action,
                                HttpParameters parameters) {
  helper->post(id, _url, items, std::move(action), std::move(parameters));
}

void DataManager::OnHttpRequest(int id, eng::WebRequest& www, const HttpAction& action,
                                const HttpParameters& parameters) {
  // A request may be sent without an action; its reply is then dropped here.
  if (action) action(id, www, parameters);
}

// ---- scene changes ----

bool DataManager::GoToLoad(const std::string& Scene) {
  Debug::Log("Load Scene: " + Scene);
  SetDupgePopupVisible(true);
  // Cleared before the coroutine starts, because Load sets it during the StartCoroutine call. For
  // an unknown scene Load throws before reaching that point, so the flag stays false.
  loadStarted_ = false;
  StartCoroutine("Load", Load(Scene));
  // Load finds the scene before its first wait.
  return loadStarted_;
}

// The name is taken by value because the coroutine goes on after GoToLoad has returned and must
// own its string.
eng::Routine DataManager::Load(std::string Scene) {
  eng::GC::Collect();
  Debug::Log("about to " + Scene + " load!");
  auto async = eng::SceneManager::LoadSceneAsync(Scene);
  if (!async) throw eng::MissingObject("the build holds no scene '" + Scene + "'");
  loadStarted_ = true;
  // Activation is held back until the loop below sees enough progress, so the scene does not
  // switch while it is still loading.
  async->allowSceneActivation = false;
  while (true) {
    // 0.9 counts as loaded while activation is held; below that the routine logs the progress and
    // waits a frame.
    if (async->progress() < 0.9f) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f", async->progress());
      Debug::Log(std::string("loading ") + buf);
      co_await eng::NextFrame();
    } else {
      async->allowSceneActivation = true;
      Debug::Log(Scene + " loaded!!");
      co_return;
    }
  }
}

void BackPopup_Controll::YesBtnFn() { eng::Application::Quit(); }

// Going through the setter also clears isBack, so the back key can open the popup again.
void BackPopup_Controll::NoBtnFn() { DataManager::current->SetBackPopupVisible(false); }
