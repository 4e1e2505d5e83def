#pragma once
// The app-state object: lives for the whole run in the kept scene and holds what scenes hand
// to each other, the saved per-book state, the exit popup and the transition cover.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "content/WWWHelper.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/routine/routine.h"
#include "platform/services/services.h"

class DataManager : public eng::Component {
 public:
  enum class VideoType { Title = 1, Song = 2, Chant = 3, None = 4 };
  enum class wwwAction { verCheck = 1, bookList = 2 };
  enum class Platform { Android, iPhone };

  // ---- shared for the whole run ----
  static eng::Ref<DataManager> current;
  static bool isBack;
  static bool isDupge;
  static int bookPageNum;
  static bool isFirstSub1, isFirstSub2, isFirstSub3;
  static int sub1_Index, sub2_Index, sub3_Index;
  static std::string APP_NAME;
  static int partNum;

  // ---- instance ----
  std::string projectFolder;
  std::string nextSceneName;
  std::string backSceneName;
  std::string videoUrl;
  std::string introVideoUrl = "qv_b_eng_intro.mp4";
  bool isChantPlayList = false;
  bool isSongPlayList = false;
  std::vector<std::string> chantPlayList;
  std::vector<std::string> songPlayList;
  VideoType currentVideoType = VideoType::None;
  bool isMute = false;
  bool isInit = false;
  eng::Ref<eng::GameObject> BackPopup;
  eng::Ref<eng::GameObject> DupgePopup;
  int dialog = 0;  // the update popup on show, 0 when none
  eng::Ref<WWWHelper> helper;
  std::string postUrl;
  std::string marketURL;
  std::map<Platform, int> AppVer{{Platform::Android, AppSettings::androidAppVersion}, {Platform::iPhone, 4}};
  std::map<Platform, int> AppID;
  std::map<Platform, std::string> MarketURL;
  std::string AppInfoURL;
  std::string AppServiceURL;
  std::vector<std::string> subPath = std::vector<std::string>(10);
  std::vector<int> bookUseList = std::vector<int>(10, 0);
  std::vector<int> bookVersionList = std::vector<int>(10, 0);
  std::vector<int> bookDownLoadList = std::vector<int>(10, 0);

  DataManager();

  // Every lookup of the platform tables takes the Android entry.
  static Platform CURRENT_PLATFORM() { return Platform::Android; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Saved state.
  void SaveIsMute_PP(bool muteBool);
  bool LoadIsMute_PP();
  void InitSave_PP();
  bool LoadInitSave_PP();

  void SetBackPopupVisible(bool _bool);
  void SetDupgePopupVisible(bool _bool);
  std::string GetCurrentSceneName() const { return nextSceneName; }

  static bool IsUGUIHit(eng::Vec2 _scrPos);
  static int IntParseFast(const std::string& value);
  static int roundFn(double a);

  // Web request relay.
  void ServerGetURL(const std::string& _url, int id, HttpAction action, HttpParameters parameters);
  void ServerPost(int id, const TextTable& items, HttpAction action, HttpParameters parameters);
  void ServerPostURL(const std::string& _url, int id, const TextTable& items, HttpAction action,
                     HttpParameters parameters);
  void OnHttpRequest(int id, eng::WebRequest& www, const HttpAction& action, const HttpParameters& parameters);

  // Start-up road.
  void versionCheck();
  void OnVersionCheckRequest(int id, eng::WebRequest& www, const HttpParameters& parameters);
  void BookListCheck();
  void OnBookListCheckRequest(int id, eng::WebRequest& www, const HttpParameters& parameters);
  void OnMessageClose_BookListCheck();
  void StartNextScene();
  void OnMessageClose_VersionCheck();
  void OnMessageCloseGotoMarket();
  void ErrorCall(int enumID);

  // Scene changes.
  // False when the scene change could not start (the build lacks the scene, or its content
  // cannot be read): the step that reported it ended.
  bool GoToLoad(const std::string& Scene);
  eng::Routine Load(std::string Scene);

 private:
  void ShowUpdatePopup();
  void SaveArray(const std::string& key, const std::vector<int>& values);
  std::vector<int> LoadArray(const std::string& key, const std::vector<int>& fallback);
  int httpSubscription_ = 0;
  bool bookListRequested_ = false;
  bool loadStarted_ = false;
};

// The exit popup's buttons.
class BackPopup_Controll : public eng::Component {
 public:
  void YesBtnFn();
  void NoBtnFn();
};
