#pragma once
// An early downloader of book 01: it always fetches the info file "AssetBundleInfo.txt" from a
// fixed folder on the service host (AppSettings::earlyBookPath), then every bundle it lists, into
// the book's folder. It reports only in the debug log and saves nothing in the preferences.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/routine/routine.h"
#include "platform/services/web.h"

class DownloadManager final : public eng::Component {
 public:
  std::string assetBundleFullPath;  // the persistent data folder + "/Data/01"
  std::string downloadRootURL;      // ends in "/"
  std::vector<std::string> assetBundleNames;
  int version = 0;
  int downloadCount = 0;

  void Awake() override;
  void Start() override;
  bool NetworkChecking() const;

 private:
  eng::Routine InfoDownload();
  eng::Routine AssetBundle_Download();
  // Ends the download: the fault is logged, then one frame later the failure.
  eng::Routine Fail(std::string fault, std::string failure);
};
