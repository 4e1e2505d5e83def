#include "content/AssetBundle_Manager.h"

#include <cstdio>

#include "app/AppSettings.h"
#include "app/DataManager.h"
#include "content/BookFolder.h"
#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/bundle.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/datetime.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/services/services.h"
#include "platform/services/web.h"

using eng::Debug;

namespace {
const auto kRegistered = eng::Register<AssetBundle_Manager>("AssetBundle_Manager");

constexpr const char* kInfoFile = "AssetBundleInfo.txt";
constexpr const char* kDownloadRoutine = "AssetBundle_Download";
constexpr const char* kBundleFailed = "다운로드에 실패하였습니다.네트워크 에러";

bool OnPhone() {
  auto p = eng::Application::platform();
  return p == eng::RuntimePlatform::Android || p == eng::RuntimePlatform::IPhonePlayer;
}

// A float as the debug log writes it.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// Month, day, year, hour, minute, second and millisecond, without leading zeros.
std::string TimeStamp() {
  eng::DateTime t = eng::DateTime::Now();
  std::string s;
  for (int v : {t.month, t.day, t.year, t.hour, t.minute, t.second, t.millisecond}) s += std::to_string(v);
  return s;
}

eng::WebSystem& Web() { return eng::Engine::Current().services().web(); }

void SetItemState(const eng::Ref<BookItemBase>& item, BookItemState state) {
  if (BookItemBase* i = item.get()) i->SetBookState(state);
}

// Frees a request when the routine holding it ends, however it ends (a stop included).
struct Release {
  std::shared_ptr<eng::WebRequest> www;
  ~Release() {
    if (www) www->Dispose();
  }
};
}  // namespace

void AssetBundle_Manager::Awake() {
  if (!DataManager::current) {
    if (auto holder = eng::GameObject::FindWithTag("DATACONTROLL"))
      dataControll = holder->GetComponent<Data_Controll>();
  }
  if (auto holder = eng::GameObject::FindWithTag("ScrollView"))
    scrollRect = eng::Ref<eng::Component>(eng::FindComponentByTypeName(*holder, "ScrollRect"));
}

bool AssetBundle_Manager::NetworkChecking() const {
  auto r = eng::Application::internetReachability();
  return r == eng::NetworkReachability::ReachableViaLocalAreaNetwork ||
         r == eng::NetworkReachability::ReachableViaCarrierDataNetwork;
}

void AssetBundle_Manager::SetScrollEnabled(bool on) {
  if (auto* s = scrollRect.get()) s->SetEnabled(on);
}

void AssetBundle_Manager::UnlockButton() {
  checking_ = false;
  dimBtn->gameObject().SetActive(true);
  dimBtn->interactable = true;
}

// An early book button checks without a shelf item: there is no item state and no trash button.
void AssetBundle_Manager::SetTrashVisible(bool on) {
  if (bookState_Controller) bookState_Controller->GetTrashButton()->SetActive(on);
}

void AssetBundle_Manager::AssetBundle_Content_Checking(int _bookNum, eng::Ref<eng::Button> _dimBtn,
                                                       eng::Ref<eng::Slider> _downLoadSlider,
                                                       eng::Ref<BookItemBase> _bookState_Controller) {
  // The book index picks entries of ten-book arrays; a bad one must not lock the shelf.
  if (_bookNum < 0 || _bookNum > 9) {
    Debug::LogError("AssetBundle_Content_Checking: no book at index " + std::to_string(_bookNum));
    return;
  }
  if (checking_) {
    Debug::LogWarning("AssetBundle_Content_Checking: a check is running; book index " +
                      std::to_string(_bookNum) + " ignored");
    return;
  }
  selectBookNum = _bookNum;
  dimBtn = _dimBtn;
  downLoadSlider = _downLoadSlider;
  bookState_Controller = _bookState_Controller;
  oldBookState = bookState_Controller ? bookState_Controller->currentBookState : BookItemState{0};

  // Read before anything is locked, so a short substitute array ends the check cleanly.
  int savedVersion = 0;
  std::string bookPath;
  if (DataManager::current) {
    savedVersion = DataManager::current->bookVersionList.at(static_cast<size_t>(selectBookNum));
    bookPath = DataManager::current->subPath.at(static_cast<size_t>(selectBookNum));
  } else {
    savedVersion = dataControll->bookVersion.at(static_cast<size_t>(selectBookNum));
    bookPath = dataControll->bundleWebPath.at(static_cast<size_t>(selectBookNum));
  }

  checking_ = true;
  dimBtn->interactable = false;
  SetScrollEnabled(false);

  assetBundleRootPath = "/Data/" + BookFolder::Number(selectBookNum + 1);
  assetBundleFullPath = eng::Application::persistentDataPath() + assetBundleRootPath;
  localVersion = savedVersion;
  // Whatever the path, the address stays on the service's own host.
  downloadFullURL = BookFolder::ContentAddress(AppSettings::serviceHost, bookPath);

  FolderCheck();

  if (NetworkChecking()) {
    std::string why;
    if (!BookFolder::IsPlainPath(bookPath, &why)) {
      Debug::LogError("AssetBundle_Content_Checking: content path \"" + bookPath + "\" refused: " + why);
      ErrorCall("AssetBundleInfo.txt 다운로드에 실패하였습니다.", true);
      return;
    }
    StartCoroutine(InfoDownload());
    return;
  }
  ErrorCall("네트워크에 연결되어 있지 않습니다.\n잠시 후 다시 시도하여 주십시요.", true);
  if (OnPhone()) {
    dialog = eng::NativePopup::Show(DataManager::APP_NAME, "네트워크에 연결되어 있지 않습니다.", {"확인"},
                                    {[] {}}, [] {});
  }
}

void AssetBundle_Manager::FolderCheck() {
  bool existed = eng::Directory::Exists(assetBundleFullPath);
  BookFolder::Prepare(assetBundleFullPath);
  // No write of this book runs now: what a killed one left is finished or cleared.
  if (existed) BookFolder::Tidy(assetBundleFullPath);
}

eng::Routine AssetBundle_Manager::InfoDownload() {
  Debug::Log(downloadFullURL + " " + kInfoFile);
  std::string address = downloadFullURL + kInfoFile + "?requestTime=" + TimeStamp();
  Debug::Log("다운로드 경로 : " + address);
  Release www{Web().Get(address)};
  co_await www.www;

  if (!www.www->error().empty()) {
    ErrorCall("다운로드 오류 : " + www.www->error(), true);
    co_return;
  }
  if (!www.www->isDone()) {
    ErrorCall("AssetBundleInfo.txt 다운로드에 실패하였습니다.", true);
    co_return;
  }
  Debug::Log("AssetBundleInfo.txt 다운로드 성공");
  std::string why;
  // Staged beside the saved copy, which stays in place until the new set is complete.
  const std::string stagedInfo = eng::StagedFiles::StagedName(kInfoFile);
  if (!eng::File::WriteAllBytes(assetBundleFullPath + "/" + stagedInfo, www.www->bytes(), &why)) {
    // Reading on would compare against the copy left from before.
    Debug::LogError(why);
    ErrorCall("AssetBundleInfo.txt 다운로드에 실패하였습니다.", true);
    co_return;
  }
  co_await eng::NextFrame();

  std::string infoPath = assetBundleRootPath + "/" + kInfoFile;
  Debug::Log(infoPath);
  IniFile ini;
  bool readable = ini.Load(assetBundleRootPath + "/" + stagedInfo);
  co_await eng::NextFrame();

  const std::optional<int> version = readable ? BookInfoFile::ReadVersion(ini) : std::nullopt;
  newVersion = version.value_or(0);
  assetBundleNames = BookInfoFile::ReadBundleNames(ini);
  Debug::Log("Info Ver: " + std::to_string(newVersion) +
             ", Bundle Length: " + std::to_string(assetBundleNames.size()));
  localVersion = DataManager::current
                     ? DataManager::current->bookVersionList.at(static_cast<size_t>(selectBookNum))
                     : dataControll->bookVersion.at(static_cast<size_t>(selectBookNum));
  Debug::Log(std::to_string(selectBookNum));
  Debug::Log("Info Ver: " + std::to_string(newVersion) + ", Local Ver " + std::to_string(localVersion));

  if (!version) {
    // Read as 0 it would pass for a book never downloaded, or for the saved one.
    Debug::LogError("AssetBundleInfo.txt holds no usable version");
    ErrorCall("AssetBundleInfo.txt 다운로드에 실패하였습니다.", true);
    co_return;
  }
  if (newVersion == localVersion) {
    Debug::Log("버젼이 같음 => Contents CallBack");
    // The same version: the new info file takes the place of the saved one at once.
    if (!eng::StagedFiles::Commit(assetBundleFullPath, {kInfoFile}, &why)) Debug::LogError(why);
    UnlockButton();
    SetScrollEnabled(true);
    SetItemState(bookState_Controller, BookItemState::Play);
    ContentsCall();
  } else if (localVersion == 0) {
    Debug::Log("처음 받음!!");
    StartAssetBundleDownLoad();
  } else if (OnPhone()) {
    eng::Ref<AssetBundle_Manager> self(this);
    auto start = [self] { self->StartAssetBundleDownLoad(); };
    dialog =
        eng::NativePopup::Show(DataManager::APP_NAME, "새로운 버젼이 있습니다.", {"확인"}, {start}, start);
  } else {
    Debug::Log("PC : 새로운 버젼이 있습니다.");
    StartAssetBundleDownLoad();
  }
  www.www->Dispose();
}

void AssetBundle_Manager::StartAssetBundleDownLoad() {
  // Before the routine: with nothing to download it reaches its end at once, which these
  // steps must not undo.
  if (downLoadSlider) downLoadSlider->gameObject().SetActive(true);
  SetItemState(bookState_Controller, BookItemState::DownLoad);
  SetTrashVisible(false);
  StartCoroutine(kDownloadRoutine, AssetBundle_Download());
}

eng::Routine AssetBundle_Manager::DownloadFailed(std::string fault) {
  Debug::Log("다운로드 오류 : " + fault);
  co_await eng::NextFrame();
  ErrorCall(kBundleFailed, true);
}

eng::Routine AssetBundle_Manager::AssetBundle_Download() {
  const std::vector<std::string> names = assetBundleNames;
  const float n = static_cast<float>(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string why;
    // The name becomes a path below the book's folder and a part of the address.
    if (!BookFolder::IsSafeBundleName(name, &why)) {
      co_await DownloadFailed("unsafe bundle name \"" + name + "\": " + why);
      co_return;
    }
    // The name stays the file's name; in the address it is one encoded part.
    std::string address = downloadFullURL + BookFolder::EscapeName(name);
    Debug::Log("Bundle URL " + address);
    // The body goes to a temporary file as it arrives, then is staged beside its place; a
    // bundle too large to be opened is refused already here.
    Release www{Web().GetToFile(address, assetBundleFullPath + "/" + eng::StagedFiles::StagedName(name),
                                eng::AssetBundle::kMaxFileBytes)};
    const float done = static_cast<float>(i) / n;
    while (!www.www->isDone()) {
      if (!NetworkChecking()) {
        co_await eng::NextFrame();
        StopCoroutine(kDownloadRoutine);
        ErrorCall("다운로드에 실패하였습니다. 네트워크 미접속.", true);
        co_return;
      }
      if (downLoadSlider) {
        float part = (1.f / n) * www.www->downloadProgress();
        Debug::Log(Num(done) + ", " + Num(part));
        downLoadSlider->SetValue(done + part);
      }
      co_await eng::EndOfFrame();
    }
    if (!www.www->error().empty()) {
      co_await DownloadFailed(www.www->error());
      co_return;
    }
    if (!www.www->SaveDownload(&why)) {
      co_await DownloadFailed(why);
      co_return;
    }
    Debug::Log("에셋번들 다운로드 성공 : " + std::to_string(i + 1) + "번째");
    if (downLoadSlider) downLoadSlider->SetValue(static_cast<float>(i + 1) / n);
    co_await eng::NextFrame();
    www.www->Dispose();
  }

  // The whole new set takes the old one's place, the info file last; only then the flags.
  std::vector<std::string> set = names;
  set.push_back(kInfoFile);
  std::string why;
  if (!eng::StagedFiles::Commit(assetBundleFullPath, set, &why)) {
    co_await DownloadFailed(why);
    co_return;
  }
  Debug::Log("모든 에셋번들 다운로드 완료");
  const size_t book = static_cast<size_t>(selectBookNum);
  if (DataManager::current) {
    DataManager& dm = *DataManager::current;
    dm.bookVersionList.at(book) = newVersion;
    dm.bookDownLoadList.at(book) = 1;
    eng::SaveHelper::SaveIntArray("bookVersion", dm.bookVersionList);
    eng::SaveHelper::SaveIntArray("bookDownLoad", dm.bookDownLoadList);
    // As after a delete: an app killed later must not lose the download.
    eng::PlayerPrefs::Save();
  } else {
    dataControll->bookVersion.at(book) = newVersion;
    dataControll->bookDownLoad.at(book) = true;
  }
  localVersion = newVersion;
  if (downLoadSlider) downLoadSlider->gameObject().SetActive(false);
  UnlockButton();
  SetScrollEnabled(true);
  SetItemState(bookState_Controller, BookItemState::Play);
  SetTrashVisible(true);
  co_await eng::NextFrame();
}

void AssetBundle_Manager::ErrorCall(const std::string& msg, bool isPopup) {
  StopCoroutine(kDownloadRoutine);
  // What this check staged is given up: the saved copy stays as it was.
  eng::StagedFiles::Drop(assetBundleFullPath);
  Debug::Log("Error :" + msg);
  if (!OnPhone()) {
    ErrorCall_ContentsCall();
    return;
  }
  if (!isPopup) return;
  eng::Ref<AssetBundle_Manager> self(this);
  auto restore = [self] { self->ErrorCall_ContentsCall(); };
  dialog = eng::NativePopup::Show(DataManager::APP_NAME, msg, {"확인"}, {restore}, restore);
}

void AssetBundle_Manager::ErrorCall_ContentsCall() {
  SetItemState(bookState_Controller, oldBookState);
  UnlockButton();
  SetScrollEnabled(true);
  if (localVersion != 0) ContentsCall();
}

void AssetBundle_Manager::ContentsCall() {
  SetScrollEnabled(true);
  Debug::Log("Contents 진입");
  DataManager::partNum = selectBookNum + 1;
  DataManager& dm = *DataManager::current;
  dm.nextSceneName = dm.projectFolder + "_sub1_book" + BookFolder::Number(DataManager::partNum);
  checking_ = true;  // the shelf is being left
  if (dm.GoToLoad(dm.projectFolder + "_Contaner")) return;
  // The scene change could not start: the shelf stays, and must not stay locked under the cover.
  Debug::LogError("ContentsCall: the container scene cannot be loaded");
  checking_ = false;
  dm.SetDupgePopupVisible(false);
}
