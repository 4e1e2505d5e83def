// The early book 01 downloader against a loopback service that can misbehave.
#include <gtest/gtest.h>

#include "app/AppSettings.h"
#include "behaviours/DownloadManager.h"
#include "content/content_fixture.h"
#include "support/network_dropper.h"

using testing_support::ContentTest;
using testing_support::FaultService;
using testing_support::NetworkDropper;

namespace {

const std::string kRoot = "/early/book01/";
const std::string kComplete = "모든 에셋번들 다운로드 완료";
const std::string kBundleFailed = "다운로드에 실패하였습니다.네트워크 에러";

// Fixture for the downloader. A test first sets the service's answers with Info and Serve, then
// calls Start, since loading the scene is all that sets the download going. Results are read from
// the debug log, the service's request list and the files written.
class DownloadManagerTest : public ContentTest {
 protected:
  void SetUp() override {
    // The host has to point at the loopback service before Start loads the component.
    AppSettings::serviceHost = service_.url();
    engine().trace().SetLogEnabled(true);
  }
  void Info(const std::vector<std::string>& names, int version = 3) {
    service_.Set(kRoot + "AssetBundleInfo.txt", {200, ContentTest::Info(version, names)});
  }
  // The name is used as it appears in the request path, so a name with special characters must be
  // passed already encoded.
  void Serve(const std::string& name, FaultService::Answer answer) {
    service_.Set(kRoot + name, std::move(answer));
  }
  void Start() { LoadSceneText(R"([{"name": "D", "components": [{"type": "DownloadManager"}]}])"); }
  // The debug-log lines, without "log ".
  std::vector<std::string> Logs(size_t from = 0) const {
    std::vector<std::string> out;
    // Drops the first four characters, which are "log ".
    for (auto& e : EventsOf({"log"}, from)) out.push_back(e.substr(4));
    return out;
  }
  // Compares whole lines, not parts of them. The trace holds escaped text, so the wanted text is
  // escaped the same way; without that, a message with a line break would not match.
  bool Logged(const std::string& text) const {
    auto logs = Logs();
    return std::find(logs.begin(), logs.end(), eng::Trace::Escape(text)) != logs.end();
  }
  std::string Url(const std::string& name) const { return service_.url() + kRoot + name; }
};

TEST_F(DownloadManagerTest, EveryListedBundleIsWrittenThroughTheFilesLayer) {
  Info({"a.bundle", "b.bundle"});
  Serve("a.bundle", {200, "AAAA"});
  Serve("b.bundle", {200, "BB"});
  Start();
  ASSERT_TRUE(RunUntil("log " + kComplete, 5));
  // The order is part of the check: the info file first, then the bundles as listed.
  EXPECT_EQ(service_.requests(), (std::vector<std::string>{kRoot + "AssetBundleInfo.txt", kRoot + "a.bundle",
                                                           kRoot + "b.bundle"}));
  EXPECT_EQ(ReadFile(BookFolder(1) + "/a.bundle"), "AAAA");
  EXPECT_EQ(ReadFile(BookFolder(1) + "/b.bundle"), "BB");
  // Temporary file and rename: nothing is left beside the files, and each write is traced.
  EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/a.bundle",
                                                         "Data/01/b.bundle"}));
  // Creating a folder is traced as a write too, so Data and Data/01 come before the files in them.
  EXPECT_EQ(EventsOf({"file.write"}),
            (std::vector<std::string>{"file.write Data", "file.write Data/01",
                                      "file.write Data/01/AssetBundleInfo.txt", "file.write Data/01/a.bundle",
                                      "file.write Data/01/b.bundle"}));
  // The exact log in order. "3 : 2" is the version, 3 by default in Info, and the number of
  // bundles listed.
  const std::vector<std::string> wanted = {dir_.path() + "/Data/01",
                                           "에셋 다운로드 폴더 생성됨  : " + dir_.path() + "/Data/01",
                                           service_.url() + kRoot + " AssetBundleInfo.txt",
                                           "다운로드 경로 : " + Url("AssetBundleInfo.txt"),
                                           "AssetBundleInfo.txt 다운로드 성공",
                                           "3 : 2",
                                           "Bundle URL " + Url("a.bundle"),
                                           "에셋번들 다운로드 성공 : 1번째",
                                           "Bundle URL " + Url("b.bundle"),
                                           "에셋번들 다운로드 성공 : 2번째",
                                           kComplete};
  EXPECT_EQ(Logs(), wanted);
  // Book 01 is not marked as downloaded anywhere.
  EXPECT_FALSE(services().PrefHas("bookDownLoad"));
}

TEST_F(DownloadManagerTest, BundleNamesAreEncodedInTheAddressAsTheBookDownloadDoes) {
  // Each pair is the listed name and its form in the address. A bare # or ? would end the path
  // early, and a bare % would read as the start of an escape. The last name is one character of
  // three UTF-8 bytes, each escaped by itself.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"x#frag", "x%23frag"}, {"q?.bundle", "q%3F.bundle"}, {"50%.bundle", "50%25.bundle"},
      {"a b.bundle", "a%20b.bundle"}, {"\xEC\xB1\x85.bundle", "%EC%B1%85.bundle"}};
  std::vector<std::string> listed, asked = {kRoot + "AssetBundleInfo.txt"};
  for (const auto& [name, inAddress] : names) {
    listed.push_back(name);
    asked.push_back(kRoot + inAddress);
    // The body carries the plain name, so a file saved under another bundle's name would show up
    // below.
    Serve(inAddress, {200, "body of " + name});
  }
  Info(listed);
  Start();
  ASSERT_TRUE(RunUntil("log " + kComplete, 5));
  EXPECT_EQ(service_.requests(), asked);
  // Only the address is encoded; on disk the file keeps the name from the list.
  for (const auto& [name, inAddress] : names) EXPECT_EQ(ReadFile(BookFolder(1) + "/" + name), "body of " + name);
}

TEST_F(DownloadManagerTest, AnInfoFileOfNoBundlesCompletesAtOnce) {
  // With version -1 and no names the log is expected to read "0 : 0", not "-1 : 0".
  Info({}, -1);
  Start();
  ASSERT_TRUE(RunUntil("log 0 : 0", 5));
  auto logs = Logs();
  ASSERT_GE(logs.size(), 2u);
  // No further step is made after RunUntil returns, so completion must already be logged by then,
  // with the info file as the sole request.
  EXPECT_EQ(logs.back(), kComplete);
  EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(DownloadManagerTest, AFailedBundleStopsTheDownload) {
  struct Case {
    const char* name;
    FaultService::Answer answer;
  };
  // One answer is a complete response with an error status, the other a good status whose
  // connection breaks partway through the body. Both must end the same way.
  const Case cases[] = {
      {"not found", {404, "missing"}},
      {"reset in the middle", {200, std::string(4000, 'x'), FaultService::Fault::ResetMidBody}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Logging is switched on again after each Restart, because the checks below read log lines.
    engine().trace().SetLogEnabled(true);
    service_.Reset();
    Info({"a.bundle", "b.bundle", "c.bundle"});
    Serve("a.bundle", {200, "AAAA"});
    Serve("b.bundle", c.answer);
    Serve("c.bundle", {200, "CC"});
    Start();
    ASSERT_TRUE(RunUntil("log " + kBundleFailed, 5));
    // Extra frames after the failure give a wrongly continued download time to ask for c.bundle.
    Step(5);
    EXPECT_EQ(service_.count(kRoot + "c.bundle"), 0);
    EXPECT_TRUE(HasEvent("^log 다운로드 오류 : "));
    EXPECT_FALSE(Logged(kComplete));
    // The bundle finished before the failure stays, and nothing of b.bundle is left, not even the
    // part received before the reset.
    EXPECT_EQ(PersistentFiles(),
              (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/a.bundle"}));
  }
}

TEST_F(DownloadManagerTest, ServerNamesThatLeaveTheBooksFolderAreRefused) {
  // The names cover a parent path, an absolute path, a subfolder, the parent folder itself, a
  // drive prefix and a backslash.
  for (const char* name :
       {"../escaped.bundle", "/tmp/abs.bundle", "sub/dir.bundle", "..", "C:evil", "back\\slash"}) {
    SCOPED_TRACE(name);
    Restart();
    engine().trace().SetLogEnabled(true);
    service_.Reset();
    // The bad name stands between two good ones: a.bundle must still be saved, and c.bundle must
    // not be asked for.
    Info({"a.bundle", name, "c.bundle"});
    Serve("a.bundle", {200, "AAAA"});
    Serve("c.bundle", {200, "CC"});
    Start();
    ASSERT_TRUE(RunUntil("log " + kBundleFailed, 5));
    EXPECT_TRUE(HasEvent("^log 다운로드 오류 : unsafe bundle name"));
    EXPECT_EQ(service_.requests().size(), 2u);  // the info file and a.bundle
    EXPECT_EQ(PersistentFiles(),
              (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/a.bundle"}));
  }
}

TEST_F(DownloadManagerTest, WithoutNetworkNothingIsRequested) {
  // Set before Start, so the component finds no network from its first frame.
  services().SetReachability(eng::NetworkReachability::NotReachable);
  Info({"a.bundle"});
  Start();
  Step(5);
  EXPECT_TRUE(Logged("다운로드에 실패하였습니다.\n잠시 후 다시 시도하여 주십시요."));
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(DownloadManagerTest, TheInfoFileFailingEndsItWithNothingWritten) {
  service_.Set(kRoot + "AssetBundleInfo.txt", {500, "oops"});
  Start();
  ASSERT_TRUE(RunUntil("log 다운로드 오류 : ", 5));
  Step(3);
  EXPECT_TRUE(PersistentFiles().empty());
  EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(DownloadManagerTest, TheNetworkGoingWhileABundleDownloadsEndsIt) {
  Info({"a.bundle", "b.bundle"});
  // The service stops partway through this body and keeps the connection open, so the network can
  // be dropped while the bundle is surely unfinished.
  Serve("a.bundle", {200, std::string(4000, 'a'), FaultService::Fault::HoldMidBody});
  Serve("b.bundle", {200, "BB"});
  Start();
  auto dropper = eng::NewGameObject("Dropper")->AddComponent<NetworkDropper>();
  // Waits until the service is really holding the answer. Arming the dropper earlier could end the
  // download before a.bundle was under way.
  ASSERT_TRUE(StepUntil([&] { return service_.held() == 1; }));
  Step();
  dropper->armed = true;
  ASSERT_TRUE(RunUntil("log 다운로드에 실패하였습니다. 네트워크 미접속.", 2));
  // The rest of the body is let go only after the failure is logged. Arriving late, it must
  // neither be saved as a.bundle nor lead on to b.bundle.
  service_.ReleaseOne();
  Step(3);
  EXPECT_EQ(service_.count(kRoot + "b.bundle"), 0);
  EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt"}));
}

}  // namespace
