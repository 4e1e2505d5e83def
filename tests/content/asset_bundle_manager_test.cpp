// The content check and download against a real loopback server, faults included.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "content/content_fixture.h"
#include "platform/assets/bundle.h"
#include "platform/core/component.h"
#include "platform/services/datetime.h"
#include "support/network_dropper.h"

using testing_support::ContentTest;
using testing_support::FaultService;
using testing_support::NetworkDropper;
using State = BookItemState;
namespace fs = std::filesystem;

namespace {

// Path of the info file on the test service. Requests carry a query after it, so counts compare
// the bare path, while tests that read requests() cut at the '?' or spell the query out.
const std::string kInfoPath = "/books/b1/AssetBundleInfo.txt";
const std::string kNoNetwork = "네트워크에 연결되어 있지 않습니다.\n잠시 후 다시 시도하여 주십시요.";
// The two failure texts differ only slightly, and tests tell the failure roads apart by them: this
// one for a bundle that could not be fetched or accepted, the next for a network found missing
// during the download.
const std::string kBundleFailed = "다운로드에 실패하였습니다.네트워크 에러";
const std::string kNetworkGone = "다운로드에 실패하였습니다. 네트워크 미접속.";

// Builds the stored form of a ten-book list in which just book 1 has a value: Tens(1) gives
// "[1,0,0,0,0,0,0,0,0,0]". It must match the saved preference to the character, so there are no
// spaces.
std::string Tens(int first) {
  std::string s = "[" + std::to_string(first);
  for (int i = 1; i < 10; ++i) s += ",0";
  return s + "]";
}

// Adds shorthand for book 1 to the shared content fixture. A test launches the app, sets the
// service's answers and the saved version, opens the shelf, starts the check and steps the engine
// until a log line marks the end. Results are then read from the trace, the files, the preferences
// and item().states, which starts empty when the shelf opens and so holds just the changes the
// check made.
class AssetBundleManagerTest : public ContentTest {
 protected:
  // A bundle body of its own for each name.
  static std::string Body(const std::string& name) { return std::string(1000, name[0]) + name; }
  // Answers for one bundle of book 1, whole or with the given fault. Since the body starts with
  // 1000 copies of the name's first letter, a fault in the middle of the body leaves a real part
  // to receive, and a mixed-up file shows as a wrong body.
  void Serve(const std::string& name, FaultService::Fault fault = FaultService::Fault::None) {
    service_.Set("/books/b1/" + name, {200, Body(name), fault});
  }
  std::string Saved(const std::string& name) const { return ReadFile(BookFolder(1) + "/" + name); }
  // Looks for the container scene's load line from the mark on. The pattern is anchored at both
  // ends, so another scene whose name merely contains this one does not count.
  bool Opened(size_t from) const { return HasEvent("^log Load Scene: qv_b_eng_Contaner$", from); }
  // A debug-log line, exactly, as the trace writes it.
  bool Logged(const std::string& text, size_t from) const {
    // Compares whole lines instead of using HasEvent, whose argument is a pattern in which dots
    // and brackets have a meaning. The text is escaped first because the trace writes a line break
    // as a backslash and an n, as kNoNetwork needs.
    auto logs = Events(from);
    return std::find(logs.begin(), logs.end(), "log " + eng::Trace::Escape(text)) != logs.end();
  }
  // The button must be both interactable and shown, since a check that ends with only one of the
  // two restored would still leave the book out of reach.
  bool Unlocked() { return downButton().interactable && downButton().gameObject().activeSelf(); }
  // Shows the shelf with book 1 in `shown`, then starts its check; the trace mark from before it.
  size_t OpenShelfAndCheck(State shown) {
    // The shelf comes up before the mark is taken, so its own events never enter the lists a test
    // compares.
    OpenShelf(shown);
    size_t mark = Mark();
    Check(0);
    return mark;
  }
};

TEST_F(AssetBundleManagerTest, UpToDateContentOpensAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  WriteFile(BookFolder(1) + "/AssetBundleInfo.txt", "the saved copy");
  // Lists are indexed from 0, so entry 0 is book 1. Being equal to the served version 3, it makes
  // the content up to date and no bundle is asked for.
  dm().bookVersionList[0] = 3;
  const std::string info = Info(3, {"a.bundle"});
  service_.Set(kInfoPath, {200, info});
  Serve("a.bundle");
  size_t mark = OpenShelfAndCheck(State::Play);
  ASSERT_TRUE(RunUntil("log Contents 진입", 5));
  EXPECT_EQ(service_.count("/books/b1/a.bundle"), 0);
  // A single change: the item gets its old state back and never passes through DownLoad.
  EXPECT_EQ(item().states, (std::vector<State>{State::Play}));
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(DataManager::partNum, 1);
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_sub1_book01");
  EXPECT_TRUE(Opened(mark));
  // The new info file takes the saved one's place, as always.
  EXPECT_EQ(Saved("AssetBundleInfo.txt"), info);
  // One write only. The folders were already made when the test stored the saved copy; a first
  // download also traces the writes of Data and Data/01.
  EXPECT_EQ(EventsOf({"file.write"}, mark), (std::vector<std::string>{"file.write Data/01/AssetBundleInfo.txt"}));
  EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt"}));
}

// Each unusable version is tried with and without an earlier download. The check must end as a
// failure that leaves the saved version, the saved file and the item's state alone, and only the
// earlier download lets the book open.
TEST_F(AssetBundleManagerTest, AnInfoFileWithoutAUsableVersionIsAFailedCheck) {
  const std::string kInfoFailed = "AssetBundleInfo.txt 다운로드에 실패하였습니다.";
  struct Case {
    const char* name;
    std::string info;
  };
  // The third case is one more than the largest 32-bit int, 2147483647. The last would equal the
  // saved 0 of a book never downloaded, so a plain comparison would take that book for up to date.
  const Case cases[] = {
      {"no Ver", Info(-1, {"a.bundle"})},
      {"Ver not a number", "[VerSion]\nVer = abc\n[AssetBundleInfo]\nBundle0 = a.bundle\n"},
      {"Ver past the range of an int", "[VerSion]\nVer = 2147483648\n[AssetBundleInfo]\nBundle0 = a.bundle\n"},
      {"Ver 0, the version of a book never downloaded", Info(0, {"a.bundle"})},
  };
  // Four cases by two saved versions make eight runs, each with its own Launch.
  // ASSERT_NO_FATAL_FAILURE is needed around it because a failed ASSERT inside a helper only
  // leaves the helper, and the test would run on with a half-made app.
  for (const Case& c : cases) {
    for (int saved : {0, 3}) {
      SCOPED_TRACE(std::string(c.name) + (saved ? ", downloaded before" : ", never downloaded"));
      ASSERT_NO_FATAL_FAILURE(Launch());
      dm().bookVersionList[0] = saved;
      if (saved) WriteFile(BookFolder(1) + "/AssetBundleInfo.txt", Info(saved, {"a.bundle"}));
      service_.Set(kInfoPath, {200, c.info});
      Serve("a.bundle");
      State old = saved ? State::Play : State::NoDownLoad;
      size_t mark = OpenShelfAndCheck(old);
      ASSERT_TRUE(RunUntil("log Error :", 5));
      EXPECT_TRUE(Logged("Error :" + kInfoFailed, mark));
      // The bundle is served all the same, so a count of 0 means that the check chose not to ask,
      // not that the request failed.
      EXPECT_EQ(service_.count("/books/b1/a.bundle"), 0);
      EXPECT_EQ(item().states, (std::vector<State>{old}));
      EXPECT_TRUE(Unlocked());
      // A saved copy stays as it was and opens; a book never downloaded opens nothing.
      EXPECT_EQ(Opened(mark), saved != 0);
      EXPECT_EQ(PersistentFiles(), saved ? std::vector<std::string>{"Data/01/AssetBundleInfo.txt"}
                                         : std::vector<std::string>{});
      if (saved) {
        EXPECT_EQ(Saved("AssetBundleInfo.txt"), Info(saved, {"a.bundle"}));
      }
      EXPECT_EQ(dm().bookVersionList[0], saved);
    }
  }
}

// The content check itself succeeds here and the failure comes after it, when the scene is loaded.
// The lock, the cover flag and the button must be released on that road too, or the shelf would
// stay dead.
TEST_F(AssetBundleManagerTest, AContainerSceneThatCannotLoadReleasesTheLockAndTheCover) {
  struct Case {
    const char* name;
    std::function<void(std::vector<eng::BuildEntry>&)> spoil;
  };
  const Case cases[] = {
      {"not in the build",
       [](auto& list) {
         std::erase_if(list, [](const eng::BuildEntry& b) { return b.name == "qv_b_eng_Contaner"; });
       }},
      {"its content unreadable",
       [](auto& list) {
         for (auto& b : list)
           if (b.name == "qv_b_eng_Contaner") b.file = "missing.json";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    // A copy is changed and then handed back whole, so the engine never sees a half-edited list.
    auto list = engine().buildList();
    c.spoil(list);
    engine().SetBuildList(list);
    dm().bookVersionList[0] = 3;
    service_.Set(kInfoPath, {200, Info(3, {"a.bundle"})});
    size_t mark = OpenShelfAndCheck(State::Play);
    ASSERT_TRUE(RunUntil("log Contents 진입", 5));
    EXPECT_TRUE(HasEvent("^error DataManager.Load: ", mark));
    // Three separate signs of release are tested: the manager's own check flag, the static flag on
    // DataManager and the button the user presses.
    EXPECT_FALSE(manager().IsChecking());
    EXPECT_FALSE(DataManager::isDupge);
    EXPECT_TRUE(Unlocked());
    // The shelf answers again: the next press checks the book anew.
    Check(0);
    ASSERT_TRUE(RunUntil("log Contents 진입", 5));
    // Two requests for the info file, one for each press. A second press swallowed by a lock left
    // behind would leave the count at 1.
    EXPECT_EQ(service_.count(kInfoPath), 2);
  }
}

TEST_F(AssetBundleManagerTest, InfoAddressCarriesTheLocalTimeStamp) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const eng::DateTime before = eng::DateTime::StartOfRun();
  // 09:07:03.045 on the 5th of March 2024 at this very moment.
  auto ms = static_cast<int64_t>(std::llround(engine().time() * 1000));
  // The current time is the start of the run plus the engine's elapsed time. Moving the start back
  // by the elapsed milliseconds makes "now" exactly the chosen moment, however long the launch
  // took.
  eng::DateTime::SetStartOfRun(eng::DateTime{2024, 3, 5, 9, 7, 3, 45}.AddMilliseconds(-ms));
  // Version 1 without bundles is newer than the saved 0 but needs no further request, so the info
  // request is the only one in the list.
  service_.Set(kInfoPath, {200, Info(1, {})});
  OpenShelf();
  Check(0);
  // The start of the run is static and would reach into later tests. It is put back before the
  // first assertion that could leave the test early; the address has already been built by then.
  eng::DateTime::SetStartOfRun(before);
  ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
  // The stamp is month, day, year, hour, minute, second and millisecond written one after another
  // without leading zeros: 3, 5, 2024, 9, 7, 3, 45 gives 35202497345.
  EXPECT_EQ(service_.requests(), (std::vector<std::string>{kInfoPath + "?requestTime=35202497345"}));
}

TEST_F(AssetBundleManagerTest, FirstDownloadOfThreeBundlesFillsTheBarAndLeavesTheBookClosed) {
  ASSERT_NO_FATAL_FAILURE(Launch(eng::RuntimePlatform::Android));
  const std::vector<std::string> names = {"a.bundle", "b.bundle", "c.bundle"};
  service_.Set(kInfoPath, {200, Info(2, names)});
  // Each bundle stops in the middle of its body until it is released, which gives the test a
  // steady point at which to read the bar.
  for (auto& n : names) Serve(n, FaultService::Fault::HoldMidBody);
  OpenShelf();
  std::vector<float> values;
  // Records every value the bar announces, so that the whole course can be tested afterwards and
  // not only the points where the test stops.
  bar().onValueChanged.AddListener([&values](const eng::Json& v) { values.push_back(v.get<float>()); });
  size_t mark = Mark();
  Check(0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[static_cast<size_t>(i)]);
    // Half of this bundle is in: the bar stands halfway through its third.
    float halfway = static_cast<float>(i) / 3.f + (1.f / 3.f) * 0.5f;
    // Both conditions are needed: the service holds exactly one transfer, and the bar has taken in
    // the received half. For the second bundle that is 1/3 + 1/6 = 0.5. The comparison leaves a
    // margin for float rounding.
    ASSERT_TRUE(
        StepUntil([&] { return service_.held() == 1 && std::fabs(bar().value() - halfway) < 1e-5f; }));
    EXPECT_TRUE(bar().gameObject().activeSelf());
    EXPECT_FALSE(downButton().interactable);
    EXPECT_FALSE(trash().activeSelf());
    EXPECT_EQ(item().currentBookState, State::DownLoad);
    // Lets the held bundle finish. The next one is then requested and held in turn, which shows
    // that the bundles are fetched one after another.
    service_.ReleaseOne();
  }
  ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
  Step(2);

  // One request for the info file and one for each of the three bundles; nothing is asked for
  // twice.
  EXPECT_EQ(service_.requests().size(), 4u);
  for (auto& n : names) EXPECT_EQ(Saved(n), Body(n)) << n;
  // Staged as they arrive, then moved in together, the info file last.
  EXPECT_EQ(EventsOf({"file.write"}, mark),
            (std::vector<std::string>{"file.write Data", "file.write Data/01", "file.write Data/01/a.bundle",
                                      "file.write Data/01/b.bundle", "file.write Data/01/c.bundle",
                                      "file.write Data/01/AssetBundleInfo.txt"}));
  // The flags change only once the set is in.
  auto tail = EventsOf({"file.write", "prefs.save"}, mark);
  // The last two events, in this order, carry the rule that the version is saved after the files.
  // An app stopped between them has the new files with the old version and checks again, whereas
  // the other order would claim files that are not there.
  EXPECT_EQ(std::vector<std::string>(tail.end() - 2, tail.end()),
            (std::vector<std::string>{"file.write Data/01/AssetBundleInfo.txt", "prefs.save"}));
  // Through 0 to 1/3 during the first, 1/3 after it, and so on up to 1, never back.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i - 1], values[i]);
  // The middle and the end of each third. The final 1 is left to the test of the last value, which
  // also shows that nothing follows it.
  for (float expected : {1.f / 6.f, 1.f / 3.f, 0.5f, 2.f / 3.f, 5.f / 6.f})
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [&](float v) {
      return std::fabs(v - expected) < 1e-5f;
    })) << expected;
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 1.f);

  EXPECT_EQ(dm().bookVersionList[0], 2);
  EXPECT_EQ(dm().bookDownLoadList[0], 1);
  EXPECT_EQ(services().PrefGet("bookVersion"), "[2,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(services().PrefGet("bookDownLoad"), Tens(1));
  // Already on disk: an app killed now finds the book downloaded at its next start.
  EXPECT_TRUE(HasEvent("^prefs.save$", mark));
  // The trace line alone tells that a save was asked for; reading the file back shows that both
  // lists really are in it.
  auto onDisk = nlohmann::json::parse(ReadFile(dir_.path() + "/prefs.json"));
  EXPECT_EQ(onDisk.value("bookVersion", ""), "[2,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(onDisk.value("bookDownLoad", ""), Tens(1));
  EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::Play}));
  EXPECT_TRUE(trash().activeSelf());
  EXPECT_FALSE(bar().gameObject().activeSelf());
  EXPECT_TRUE(Unlocked());
  // A finished download only makes the book playable. Opening it takes another press, unlike a
  // check that finds the content up to date.
  EXPECT_FALSE(Opened(mark));
  EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/a.bundle",
                                                         "Data/01/b.bundle", "Data/01/c.bundle"}));
}

// On phones a popup comes first and the download waits for it, but dismissing it starts the
// download just as confirming does. The other platform only logs the news and goes on.
TEST_F(AssetBundleManagerTest, NewerVersionAsksOnPhonesAndDownloadsAtOnceElsewhere) {
  struct Case {
    const char* name;
    eng::RuntimePlatform platform;
    const char* answer;  // null: no popup expected
  };
  const Case cases[] = {
      {"Android, confirmed", eng::RuntimePlatform::Android, "확인"},
      {"Android, dismissed", eng::RuntimePlatform::Android, "dismiss"},
      {"iPhone, confirmed", eng::RuntimePlatform::IPhonePlayer, "확인"},
      {"other platform", eng::RuntimePlatform::Other, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch(c.platform));
    dm().bookVersionList[0] = 2;
    dm().bookDownLoadList[0] = 1;
    service_.Set(kInfoPath, {200, Info(3, {"a.bundle"})});
    Serve("a.bundle");
    size_t mark = OpenShelfAndCheck(State::Play);
    if (c.answer) {
      // RunUntil matches the whole trace line, which begins with the time, hence the digits in the
      // pattern. HasEvent and EventsOf work on the event without its time.
      ASSERT_TRUE(RunUntil("^[0-9.]+ popup ", 5));
      EXPECT_EQ(EventsOf({"popup"}, mark),
                (std::vector<std::string>{"popup 핌보 영어|새로운 버젼이 있습니다.|확인"}));
      // Ten frames with the popup open and still no bundle request: the download really waits for
      // the answer.
      Step(10);
      EXPECT_EQ(service_.count("/books/b1/a.bundle"), 0);
      // Closing a popup without a button is a call of its own, so "dismiss" in the table is a
      // marker and not a button text.
      ASSERT_TRUE(std::string(c.answer) == "dismiss" ? services().DismissPopup()
                                                     : services().AnswerPopup(c.answer));
    } else {
      EXPECT_TRUE(RunUntil("log PC : 새로운 버젼이 있습니다.", 5));
    }
    ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
    // Exactly one download, so the popup's answer does not start it a second time.
    EXPECT_EQ(service_.count("/books/b1/a.bundle"), 1);
    EXPECT_EQ(dm().bookVersionList[0], 3);
    EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::Play}));
    if (!c.answer) {
      EXPECT_TRUE(EventsOf({"popup"}, mark).empty());
    }
  }
}

// With an empty bundle list no transfer ever ends, so nothing but the check itself can finish the
// book. It must still pass through DownLoad to Play, save the version and hide the bar, for an
// update as for a first download.
TEST_F(AssetBundleManagerTest, AVersionWithoutBundlesEndsPlayableAtOnce) {
  for (int saved : {0, 2}) {
    SCOPED_TRACE(saved ? "an update" : "a first download");
    ASSERT_NO_FATAL_FAILURE(Launch());
    dm().bookVersionList[0] = saved;
    dm().bookDownLoadList[0] = saved ? 1 : 0;
    service_.Set(kInfoPath, {200, Info(3, {})});
    size_t mark = OpenShelfAndCheck(saved ? State::Play : State::NoDownLoad);
    ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
    Step(2);
    EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::Play}));
    EXPECT_FALSE(bar().gameObject().activeSelf());
    EXPECT_TRUE(trash().activeSelf());
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(services().PrefGet("bookVersion"), "[3,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(services().PrefGet("bookDownLoad"), Tens(1));
    EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt"}));
    EXPECT_FALSE(Opened(mark));
  }
}

// Without a network no request is made at all. The item returns to its old state, and a book with
// a saved version opens from its copy; on a phone both wait until the user has answered the
// popups.
TEST_F(AssetBundleManagerTest, NoNetworkRestoresTheItemAndOpensASavedCopy) {
  struct Case {
    const char* name;
    eng::RuntimePlatform platform;
    int saved;
    bool opens;
  };
  const Case cases[] = {
      {"phone, downloaded before", eng::RuntimePlatform::Android, 3, true},
      {"other platform, downloaded before", eng::RuntimePlatform::Other, 3, true},
      {"other platform, never downloaded", eng::RuntimePlatform::Other, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch(c.platform));
    dm().bookVersionList[0] = c.saved;
    State old = c.saved ? State::Play : State::NoDownLoad;
    OpenShelf(old);
    // Cut only after the launch and the shelf, so that the loss meets the check and not the start
    // of the app.
    services().SetReachability(eng::NetworkReachability::NotReachable);
    size_t mark = Mark();
    Check(0);
    Step(3);
    EXPECT_TRUE(Logged("Error :" + kNoNetwork, mark));
    if (c.platform == eng::RuntimePlatform::Android) {
      // The doubled backslash is the trace's escaped form of the line break in kNoNetwork. The
      // popups are listed in the order they were shown, so the last one lies on top and is
      // answered first.
      EXPECT_EQ(
          EventsOf({"popup"}, mark),
          (std::vector<std::string>{
              "popup 핌보 영어|네트워크에 연결되어 있지 않습니다.\\n잠시 후 다시 시도하여 주십시요.|확인",
              "popup 핌보 영어|네트워크에 연결되어 있지 않습니다.|확인"}));
      EXPECT_TRUE(item().states.empty());
      // The second popup, on top, only closes.
      ASSERT_TRUE(services().AnswerPopup("확인"));
      Step(3);
      EXPECT_TRUE(item().states.empty());
      EXPECT_FALSE(Opened(mark));
      // Answering the first popup, now on top, is what restores the item and opens the saved copy;
      // until then the list of states was empty.
      ASSERT_TRUE(services().AnswerPopup("확인"));
      Step(2);
    } else {
      EXPECT_TRUE(EventsOf({"popup"}, mark).empty());
    }
    EXPECT_EQ(item().states, (std::vector<State>{old}));
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Opened(mark), c.opens);
    EXPECT_TRUE(EventsOf({"http"}, mark).empty());
  }
}

// A failed info request must neither replace the saved info file nor change the version. The reset
// case sends part of a newer version 4, so a partly written file would show up in the comparison
// with version 3.
TEST_F(AssetBundleManagerTest, InfoFileFailureKeepsTheSavedInfoAndRestoresTheItem) {
  struct Case {
    const char* name;
    FaultService::Answer answer;
    std::string message;  // a prefix of the logged error
  };
  const Case cases[] = {
      {"not found", {404, "gone"}, "다운로드 오류 : HTTP/1.1 404 Not Found"},
      {"reset in the middle",
       {200, Info(4, {"a.bundle", "b.bundle"}), FaultService::Fault::ResetMidBody},
       "다운로드 오류 : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    dm().bookVersionList[0] = 3;
    WriteFile(BookFolder(1) + "/AssetBundleInfo.txt", Info(3, {"a.bundle"}));
    service_.Set(kInfoPath, c.answer);
    size_t mark = OpenShelfAndCheck(State::Play);
    ASSERT_TRUE(RunUntil("log Error :", 5));
    // The message serves as a pattern without an end anchor, so the reset case fixes only the
    // common start and leaves the wording of the network error open.
    EXPECT_TRUE(HasEvent("^log Error :" + c.message, mark));
    EXPECT_EQ(Saved("AssetBundleInfo.txt"), Info(3, {"a.bundle"}));
    EXPECT_EQ(item().states, (std::vector<State>{State::Play}));
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(Opened(mark));
  }
}

// A download succeeds or fails as a whole: the first bundle arrives complete, yet the failure of
// the second drops it, and neither file nor version is left behind.
TEST_F(AssetBundleManagerTest, SecondOfThreeBundlesFailingStopsTheDownload) {
  ASSERT_NO_FATAL_FAILURE(Launch(eng::RuntimePlatform::Android));
  service_.Set(kInfoPath, {200, Info(2, {"a.bundle", "b.bundle", "c.bundle"})});
  Serve("a.bundle");
  service_.Set("/books/b1/b.bundle", {500, "broken"});
  Serve("c.bundle");
  size_t mark = OpenShelfAndCheck(State::NoDownLoad);
  ASSERT_TRUE(RunUntil("^[0-9.]+ popup ", 10));
  EXPECT_EQ(EventsOf({"popup"}, mark),
            (std::vector<std::string>{"popup 핌보 영어|" + kBundleFailed + "|확인"}));
  EXPECT_TRUE(HasEvent("^log 다운로드 오류 : HTTP/1.1 500 Internal Server Error$", mark));
  // While the popup is open the item still shows the download. It goes back to NoDownLoad only
  // after the answer.
  EXPECT_EQ(item().currentBookState, State::DownLoad);
  ASSERT_TRUE(services().AnswerPopup("확인"));
  Step(5);

  // What was staged is given up; the third bundle is never asked for.
  EXPECT_EQ(service_.count("/books/b1/c.bundle"), 0);
  EXPECT_EQ(PersistentFiles(), std::vector<std::string>{});
  EXPECT_EQ(dm().bookVersionList[0], 0);
  EXPECT_EQ(services().PrefGet("bookVersion"), Tens(0));
  EXPECT_EQ(services().PrefGet("bookDownLoad"), Tens(0));
  EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::NoDownLoad}));
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(trash().activeSelf());
  EXPECT_FALSE(Opened(mark));
}

TEST_F(AssetBundleManagerTest, ABundleTooLargeToBeOpenedIsRefusedWhileItDownloads) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  service_.Set(kInfoPath, {200, Info(2, {"a.bundle", "big.bundle"})});
  Serve("a.bundle");
  // One byte above the limit, the smallest body that must be refused.
  service_.Set("/books/b1/big.bundle", {200, std::string(eng::AssetBundle::kMaxFileBytes + 1, 'x')});
  size_t mark = OpenShelfAndCheck(State::NoDownLoad);
  ASSERT_TRUE(RunUntil("log Error :", 10));
  EXPECT_TRUE(Logged("다운로드 오류 : " + std::string(eng::kTooLarge) + ": more than " +
                         std::to_string(eng::AssetBundle::kMaxFileBytes) + " bytes",
                     mark));
  EXPECT_TRUE(Logged("Error :" + kBundleFailed, mark));
  // The first bundle had arrived whole and was within the limit, but it goes with the rest of the
  // set.
  EXPECT_EQ(PersistentFiles(), std::vector<std::string>{});
  EXPECT_EQ(dm().bookVersionList[0], 0);
  EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::NoDownLoad}));
}

TEST_F(AssetBundleManagerTest, NetworkGoingAwayMidBundleEndsTheDownload) {
  struct Case {
    const char* name;
    bool withinTheFrame;
  };
  // Wherever in the frame the network goes, an open transfer waits for it (as on a phone), so
  // the check's own reachability test sees the loss first: the network road.
  const Case cases[] = {{"gone after the frame's network poll", true}, {"gone between frames", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    service_.Set(kInfoPath, {200, Info(2, {"a.bundle", "b.bundle"})});
    Serve("a.bundle", FaultService::Fault::HoldMidBody);
    Serve("b.bundle");
    OpenShelf(State::NoDownLoad);
    auto dropper = eng::NewGameObject("Dropper")->AddComponent<NetworkDropper>();
    size_t mark = Mark();
    Check(0);
    // Half of the first of two bundles puts the bar at 1/2 * 1/2 = 0.25, so a value above 0.2
    // shows that the transfer is well under way when the network goes.
    ASSERT_TRUE(StepUntil([&] { return service_.held() == 1 && bar().value() > 0.2f; }));
    if (c.withinTheFrame)
      dropper->armed = true;
    else
      services().SetReachability(eng::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunUntil("log Error :", 5));
    EXPECT_TRUE(Logged("Error :" + kNetworkGone, mark));
    // The rest of the body is let go only after the failure. Late data must not revive the
    // download, store a file or ask for the second bundle.
    service_.ReleaseOne();
    Step(3);
    EXPECT_EQ(service_.count("/books/b1/b.bundle"), 0);
    EXPECT_EQ(PersistentFiles(), std::vector<std::string>{});
    EXPECT_EQ(dm().bookVersionList[0], 0);
    EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::NoDownLoad}));
    EXPECT_TRUE(Unlocked());
  }
}

// New files are kept apart until the set is complete. Here the new first bundle has arrived whole
// when the second breaks off, and the device must still hold the old text of both, the old info
// file and version 1.
TEST_F(AssetBundleManagerTest, AFailedUpdateLeavesTheSavedVersionWhole) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Version 1 is on the device; version 2 fails in the middle of its second bundle.
  dm().bookVersionList[0] = 1;
  dm().bookDownLoadList[0] = 1;
  WriteFile(BookFolder(1) + "/AssetBundleInfo.txt", Info(1, {"a.bundle", "b.bundle"}));
  WriteFile(BookFolder(1) + "/a.bundle", "old a");
  WriteFile(BookFolder(1) + "/b.bundle", "old b");
  service_.Set(kInfoPath, {200, Info(2, {"a.bundle", "b.bundle"})});
  Serve("a.bundle");
  Serve("b.bundle", FaultService::Fault::ResetMidBody);
  size_t mark = OpenShelfAndCheck(State::Play);
  ASSERT_TRUE(RunUntil("log Error :", 10));
  EXPECT_TRUE(Logged("Error :" + kBundleFailed, mark));
  EXPECT_EQ(Saved("AssetBundleInfo.txt"), Info(1, {"a.bundle", "b.bundle"}));
  EXPECT_EQ(Saved("a.bundle"), "old a");
  EXPECT_EQ(Saved("b.bundle"), "old b");
  // The exact list also shows that no staged or temporary file stays behind.
  EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/a.bundle",
                                                         "Data/01/b.bundle"}));
  EXPECT_EQ(dm().bookVersionList[0], 1);
  EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::Play}));
  // A saved copy exists, so the failure opens it.
  EXPECT_TRUE(Opened(mark));
}

TEST_F(AssetBundleManagerTest, UnsafeBundleNamesFailWithoutRequestingOrWritingOutsideTheFolder) {
  // An empty name, steps up to a parent folder, absolute paths, a subfolder, a backslash, a drive
  // letter and the two special folder names. Each would name something other than a plain file
  // directly in the book's folder.
  const std::string names[] = {"",
                               "../escape.bundle",
                               "../../../../tmp/escape.bundle",
                               "/tmp/abs.bundle",
                               "sub/x.bundle",
                               "..\\x.bundle",
                               "C:x.bundle",
                               "..",
                               "."};
  for (const std::string& name : names) {
    SCOPED_TRACE("name '" + name + "'");
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The good bundle stands first, so the download is already running when the bad name is
    // reached and there is something staged to give up.
    service_.Set(kInfoPath, {200, Info(2, {"good.bundle", name})});
    Serve("good.bundle");
    size_t mark = OpenShelfAndCheck(State::NoDownLoad);
    ASSERT_TRUE(RunUntil("log Error :", 5));
    EXPECT_TRUE(HasEvent("^log 다운로드 오류 : unsafe bundle name", mark));
    EXPECT_TRUE(Logged("Error :" + kBundleFailed, mark));
    std::vector<std::string> asked;
    // The info request carries a time stamp that differs from run to run, so everything from the
    // '?' on is cut before comparing.
    for (auto& r : service_.requests()) asked.push_back(r.substr(0, r.find('?')));
    EXPECT_EQ(asked, (std::vector<std::string>{kInfoPath, "/books/b1/good.bundle"}));
    EXPECT_EQ(PersistentFiles(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists("/tmp/escape.bundle"));
    EXPECT_FALSE(fs::exists("/tmp/abs.bundle"));
    EXPECT_EQ(dm().bookVersionList[0], 0);
    EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::NoDownLoad}));
    EXPECT_TRUE(Unlocked());
  }
}

TEST_F(AssetBundleManagerTest, WithoutTheAppStateObjectTheSubstituteDataIsUsed) {
  // A shelf scene started on its own: no app-state object, the scene's substitute book data.
  AppSettings::serviceHost = service_.url();
  engine().trace().SetLogEnabled(true);
  service_.Set("/books/sub/AssetBundleInfo.txt", {200, Info(5, {"a.bundle"})});
  service_.Set("/books/sub/a.bundle", {200, Body("a.bundle")});
  OpenShelf(State::NoDownLoad,
            R"({"name": "Data", "tag": "DATACONTROLL", "components": [{"type": "Data_Controll",
      "fields": {"bookDownLoad": [false, false, false, false, false, false, false, false, false, false],
                 "bookVersion": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
                 "bundleWebPath": ["", "", "/books/sub/", "", "", "", "", "", "", ""]}}]})");
  ASSERT_EQ(DataManager::current, nullptr);
  size_t mark = Mark();
  // Index 2 is book 3: it picks the third entry of each list in the substitute data, and the file
  // goes to that book's folder.
  Check(2);
  ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
  EXPECT_EQ(ReadFile(BookFolder(3) + "/a.bundle"), Body("a.bundle"));
  auto& data = *eng::GameObject::Find("Data")->GetComponent<Data_Controll>();
  EXPECT_EQ(data.bookVersion[2], 5);
  EXPECT_TRUE(data.bookDownLoad[2]);
  // The result lives in the substitute object only; without the app-state object nothing is
  // written to the preferences.
  EXPECT_FALSE(services().PrefHas("bookVersion"));
  EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::Play}));
  EXPECT_TRUE(EventsOf({"error"}, mark).empty());
}

TEST_F(AssetBundleManagerTest, WhatKilledDownloadsLeftIsClearedWhenTheBookIsCheckedAgain) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Writes killed halfway, and an update killed before its files were moved in.
  for (int n = 0; n < 99; ++n) WriteFile(BookFolder(1) + "/.a.bundle..tmp-4242-" + std::to_string(n), "half");
  WriteFile(BookFolder(1) + "/.AssetBundleInfo.txt..tmp-4242-99", "half");
  WriteFile(BookFolder(1) + "/.a.bundle..staged", "whole, of an update never finished");
  // Names earlier versions gave their temporary files may be names the service lists.
  const std::vector<std::string> listed = {"a.bundle", ".extra.tmp", ".b.bundle.tmp-1-2"};
  // The listed names resemble the leftovers but have a single dot before "tmp", where the
  // leftovers have two. Clearing must tell them apart, or it would delete real content.
  service_.Set(kInfoPath, {200, Info(2, listed)});
  for (auto& name : listed) Serve(name);
  size_t mark = OpenShelfAndCheck(State::NoDownLoad);
  ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
  auto deletes = EventsOf({"file.delete"}, mark);
  // 101 leftovers were set up: 99 + 1 temporary files and one staged file. 100 of them go with a
  // delete line of their own, and the file list below shows that the remaining one is gone too.
  EXPECT_EQ(deletes.size(), 100u);
  for (auto& line : deletes) EXPECT_TRUE(line.starts_with("file.delete Data/01/.")) << line;
  const std::vector<std::string> book = {"Data/01/.b.bundle.tmp-1-2", "Data/01/.extra.tmp",
                                         "Data/01/AssetBundleInfo.txt", "Data/01/a.bundle"};
  EXPECT_EQ(PersistentFiles(), book);
  for (auto& name : listed) EXPECT_EQ(Saved(name), Body(name)) << name;

  // The next check keeps every listed file.
  OpenShelf(State::Play);
  // A new mark, so that the deletes of the first check are not counted against the second.
  mark = Mark();
  Check(0);
  ASSERT_TRUE(RunUntil("log Contents 진입", 5));
  EXPECT_TRUE(EventsOf({"file.delete"}, mark).empty());
  EXPECT_EQ(PersistentFiles(), book);
}

TEST_F(AssetBundleManagerTest, BundleNamesAreEncodedInTheAddressAndKeptAsFileNames) {
  struct Case {
    std::string name;
    std::string inAddress;
  };
  // Unencoded, '#' would begin a fragment and '?' a query, and '%' would be read as the start of
  // an escape. Bytes outside ASCII are encoded one by one, so a three-byte character becomes three
  // escapes. The last case has only characters that stay as they are.
  const Case cases[] = {
      {"x#frag", "x%23frag"},
      {"q?.bundle", "q%3F.bundle"},
      {"50%.bundle", "50%25.bundle"},
      {"a b.bundle", "a%20b.bundle"},
      {"\xEC\xB1\x85.bundle", "%EC%B1%85.bundle"},
      {"plain-name_1.bundle~", "plain-name_1.bundle~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    service_.Set(kInfoPath, {200, Info(2, {c.name})});
    // The service is keyed by the encoded path while the body is made from the plain name, so the
    // test sees both forms: the encoded one in the request, the plain one on disk.
    service_.Set("/books/b1/" + c.inAddress, {200, Body(c.name)});
    OpenShelf(State::NoDownLoad);
    Check(0);
    ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
    EXPECT_EQ(service_.requests().back(), "/books/b1/" + c.inAddress);
    EXPECT_EQ(Saved(c.name), Body(c.name));
    std::vector<std::string> files = {"Data/01/AssetBundleInfo.txt", "Data/01/" + c.name};
    // PersistentFiles() lists in sorted order and the bundle may fall on either side of the info
    // file: "50%.bundle" comes before "AssetBundleInfo.txt", "x#frag" after it.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(PersistentFiles(), files);
  }
}

TEST_F(AssetBundleManagerTest, TheContentAddressAlwaysStaysOnTheServiceHost) {
  const std::string kInfoFailed = "AssetBundleInfo.txt 다운로드에 실패하였습니다.";
  struct Case {
    std::string path;
    std::string asked;  // the info file's path on the service; "" when nothing is asked
  };
  // The path is appended to the service host. After an '@' the host would be read as user
  // information and the text behind it as the host; two slashes or a scheme can also name another
  // host, and some readers take a backslash for a slash. Such paths must end the check before any
  // request.
  const Case cases[] = {
      {"", "/AssetBundleInfo.txt"},  // no path (a start without network): the host's root
      {"/books/b1/", kInfoPath},           {"@evil.invalid:80/books/", ""}, {"//evil.invalid/books/", ""},
      {"https://evil.invalid/books/", ""}, {"/books\\..\\evil/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NO_FATAL_FAILURE(Launch());
    dm().subPath[0] = c.path;
    // Equal to the served version, so an accepted path ends with the info request and exactly one
    // request is expected.
    dm().bookVersionList[0] = 1;
    service_.Set(c.asked.empty() ? kInfoPath : c.asked, {200, Info(1, {})});
    size_t mark = OpenShelfAndCheck(State::NoDownLoad);
    if (c.asked.empty()) {
      // The refusal involves no network, so two frames are enough to see its result.
      Step(2);
      EXPECT_TRUE(Logged("Error :" + kInfoFailed, mark));
      EXPECT_TRUE(HasEvent("^log error: AssetBundle_Content_Checking: content path", mark));
      EXPECT_TRUE(EventsOf({"http"}, mark).empty());
      EXPECT_EQ(item().states, (std::vector<State>{State::NoDownLoad}));
      EXPECT_TRUE(Unlocked());
    } else {
      ASSERT_TRUE(RunUntil("log Contents 진입", 5));
      ASSERT_EQ(service_.requests().size(), 1u);
      EXPECT_EQ(service_.requests()[0].substr(0, service_.requests()[0].find('?')), c.asked);
    }
  }
}

TEST_F(AssetBundleManagerTest, ABundleThatStallsTakesTheFailureRoadAfterTheTimeOut) {
  for (auto fault : {FaultService::Fault::Silent, FaultService::Fault::HoldMidBody}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Set again on each pass because the end of the loop body clears it. While it is true the run
    // waits for real transfers, which the test needs to bring the bundle to the point where it
    // stalls.
    waitForNetwork_ = true;
    ASSERT_NO_FATAL_FAILURE(Launch());
    service_.Set(kInfoPath, {200, Info(2, {"a.bundle"})});
    Serve("a.bundle", fault);
    size_t mark = OpenShelfAndCheck(State::NoDownLoad);
    // A silent answer never moves the bar, so the arrival of the request is the only sign; a held
    // one must also have delivered part of its body. The time-out thus has to work both before the
    // first byte and between bytes.
    ASSERT_TRUE(StepUntil([&] {
      return fault == FaultService::Fault::Silent ? service_.count("/books/b1/a.bundle") == 1
                                                  : service_.held() == 1 && bar().value() > 0.f;
    }));
    // From here on nothing comes: the time-out is reached without waiting for it.
    waitForNetwork_ = false;
    const double started = engine().time();
    ASSERT_TRUE(RunUntil("log Error :", 2 * eng::kStallTimeoutSeconds));
    // Guards against a failure for some other, earlier reason. Half a second is allowed because
    // the last data may have come shortly before the clock was read.
    EXPECT_GE(engine().time() - started, eng::kStallTimeoutSeconds - 0.5);
    EXPECT_TRUE(Logged("다운로드 오류 : " + std::string(eng::kStalled), mark));
    EXPECT_TRUE(Logged("Error :" + kBundleFailed, mark));
    EXPECT_EQ(PersistentFiles(), std::vector<std::string>{});
    EXPECT_EQ(item().states, (std::vector<State>{State::DownLoad, State::NoDownLoad}));
    EXPECT_TRUE(Unlocked());
    // Only the held transfer has something to release; the silent one never gets that far.
    if (fault == FaultService::Fault::HoldMidBody) service_.ReleaseOne();
  }
}

TEST_F(AssetBundleManagerTest, ADataOrBookFolderThatIsALinkIsNeverWrittenThrough) {
  for (std::string link : {"Data", "Data/01"}) {
    SCOPED_TRACE(link);
    ASSERT_NO_FATAL_FAILURE(Launch());
    testing_support::TempDir outside;
    // When Data itself is the link, the book folder is made at its target, so a write through the
    // link would find everything it needs and could not fail merely for want of a folder.
    if (link == "Data") fs::create_directory(outside.path() + "/01");
    // For "Data/01" this makes Data a real folder with only the book folder as a link; for "Data"
    // the parent is the persistent folder itself.
    fs::create_directories(fs::path(dir_.path() + "/" + link).parent_path());
    fs::create_directory_symlink(outside.path(), dir_.path() + "/" + link);
    service_.Set(kInfoPath, {200, Info(2, {"a.bundle"})});
    Serve("a.bundle");
    size_t mark = OpenShelfAndCheck(State::NoDownLoad);
    ASSERT_TRUE(RunUntil("log Error :", 5));
    EXPECT_TRUE(Logged("Error :AssetBundleInfo.txt 다운로드에 실패하였습니다.", mark));
    EXPECT_TRUE(HasEvent(
        "^log error: refused: " + link + " below the persistent data folder is a symbolic link$", mark));
    EXPECT_EQ(service_.count("/books/b1/a.bundle"), 0);
    size_t inside = 0;
    // Only files count, since the 01 folder was put there by the test.
    for (auto& e : fs::recursive_directory_iterator(outside.path())) inside += e.is_directory() ? 0 : 1;
    EXPECT_EQ(inside, 0u);
    // Deletes are tested along with writes, because the clearing of leftovers works in the same
    // folder and must not follow the link either.
    EXPECT_TRUE(EventsOf({"file.write", "file.delete"}, mark).empty());
    EXPECT_EQ(item().states, (std::vector<State>{State::NoDownLoad}));
    EXPECT_TRUE(Unlocked());
  }
}

}  // namespace
