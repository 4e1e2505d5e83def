/*
 * Fetches a list of bundles and then the bundles, as a chain of coroutines that log each outcome.
 * Awake fixes the target folder and Start the root address, and both must be set before
 * InfoDownload runs. InfoDownload writes the info file to disk, reads it back to fill version and
 * assetBundleNames, and only then starts AssetBundle_Download. That routine takes the names one
 * after another, and the first failure ends the whole run.
 */
#include "behaviours/DownloadManager.h"

#include "app/AppSettings.h"
#include "content/BookFolder.h"
#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/files.h"
#include "platform/services/services.h"

using eng::Debug;

namespace {
const auto kRegistered = eng::Register<DownloadManager>("DownloadManager");

constexpr const char* kDownloadRoutine = "AssetBundle_Download";
constexpr const char* kFolder = "/Data/01";

std::shared_ptr<eng::WebRequest> Get(const std::string& url) {
  return eng::Engine::Current().services().web().Get(url);
}
}  // namespace

void DownloadManager::Awake() {
  assetBundleFullPath = eng::Application::persistentDataPath() + kFolder;
  BookFolder::Prepare(assetBundleFullPath);
}

bool DownloadManager::NetworkChecking() const {
  return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

void DownloadManager::Start() {
  if (!NetworkChecking()) {
    Debug::Log("다운로드에 실패하였습니다.\n잠시 후 다시 시도하여 주십시요.");
    return;
  }
  // Built only once the network check has passed; both routines append a file name straight to it.
  downloadRootURL = AppSettings::serviceHost + AppSettings::earlyBookPath;
  StartCoroutine(InfoDownload());
}

eng::Routine DownloadManager::InfoDownload() {
  const std::string url = downloadRootURL + BookInfoFile::kFileName;
  Debug::Log(downloadRootURL + " " + BookInfoFile::kFileName);
  Debug::Log("다운로드 경로 : " + url);
  std::shared_ptr<eng::WebRequest> www = Get(url);
  co_await www;
  if (!www->error().empty()) {
    Debug::Log("다운로드 오류 : " + www->error());
    co_return;
  }
  if (!www->isDone()) {
    Debug::Log("AssetBundleInfo.txt 다운로드에 실패하였습니다.");
    co_return;
  }
  Debug::Log("AssetBundleInfo.txt 다운로드 성공");
  std::string why;
  if (!eng::File::WriteAllBytes(assetBundleFullPath + "/" + BookInfoFile::kFileName, www->bytes(), &why)) {
    // Reading on would list the bundles of an older copy.
    Debug::Log("다운로드 오류 : " + why);
    co_return;
  }
  www->Dispose();
  co_await eng::NextFrame();
  // The info file is parsed from the copy just written. The leading slash of kFolder is dropped
  // here, so the path is "Data/01/" plus the file name, while the write above used the full path.
  IniFile ini(std::string(kFolder).substr(1) + "/" + BookInfoFile::kFileName);
  co_await eng::NextFrame();
  // A missing version counts as 0 and does not stop the download; here the number is only stored
  // and logged.
  version = BookInfoFile::ReadVersion(ini).value_or(0);
  assetBundleNames = BookInfoFile::ReadBundleNames(ini);
  Debug::Log(std::to_string(version) + " : " + std::to_string(assetBundleNames.size()));
  StartCoroutine(kDownloadRoutine, AssetBundle_Download());
}

// Both texts are taken by value, so they live in the coroutine's own frame and stay valid over the
// wait between the two lines.
eng::Routine DownloadManager::Fail(std::string fault, std::string failure) {
  Debug::Log("다운로드 오류 : " + fault);
  co_await eng::NextFrame();
  Debug::Log(failure);
}

eng::Routine DownloadManager::AssetBundle_Download() {
  static const std::string kFailed = "다운로드에 실패하였습니다.네트워크 에러";
  // Works on a copy: the routine is suspended many times, and a change to the public list
  // meanwhile must not move the names under the loop.
  const std::vector<std::string> names = assetBundleNames;
  downloadCount = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string why;
    // The server's name becomes a path in the book's folder: the book download's rule holds.
    if (!BookFolder::IsSafeBundleName(name, &why)) {
      co_await Fail("unsafe bundle name \"" + name + "\": " + why, kFailed);
      co_return;
    }
    // The name stays the file's name; in the address it is one encoded part.
    const std::string url = downloadRootURL + BookFolder::EscapeName(name);
    Debug::Log("Bundle URL " + url);
    std::shared_ptr<eng::WebRequest> www = Get(url);
    // Polls once a frame instead of awaiting the request, so that a connection lost halfway ends
    // the wait. Bundles written before that stay in the folder, and downloadCount keeps their
    // number.
    while (!www->isDone()) {
      if (!NetworkChecking()) {
        www->Dispose();
        co_await eng::NextFrame();
        Debug::Log("다운로드에 실패하였습니다. 네트워크 미접속.");
        co_return;
      }
      co_await eng::EndOfFrame();
    }
    if (!www->error().empty()) {
      co_await Fail(www->error(), kFailed);
      co_return;
    }
    if (!eng::File::WriteAllBytes(assetBundleFullPath + "/" + name, www->bytes(), &why)) {
      co_await Fail(why, kFailed);
      co_return;
    }
    www->Dispose();
    Debug::Log("에셋번들 다운로드 성공 : " + std::to_string(i + 1) + "번째");
    ++downloadCount;
    co_await eng::NextFrame();
  }
  // Each failure has returned by now, so the counts match; an empty list gives 0 == 0 and reports
  // completion at once.
  if (downloadCount == static_cast<int>(names.size())) Debug::Log("모든 에셋번들 다운로드 완료");
}
