// An update of a downloaded book cut short at each of its steps (the app killed there), then the
// book opened in a later run without network: it is always a whole set, the old one until the
// new one is complete and decided, the new one from then on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "content/content_fixture.h"
#include "platform/services/files.h"
#include "platform/services/json.h"

using testing_support::ContentTest;
using testing_support::FaultService;
using State = BookItemState;

namespace {

const std::string kOwn = "qv_b_eng_sub1_book01.bundle";
const std::string kExtra = "extra.bundle";

// Stops the app at the given move of a set's move-in, as a kill there would.
struct KillAtMove {
  static inline int left = -1;
  static void Before(const std::string&) {
    if (left >= 0 && left-- == 0) throw std::runtime_error("killed");
  }
};

class BookUpdateTest : public ContentTest {
 protected:
  BookUpdateTest() { eng::StagedFiles::beforeMoveForTesting = &KillAtMove::Before; }
  ~BookUpdateTest() override {
    eng::StagedFiles::beforeMoveForTesting = nullptr;
    KillAtMove::left = -1;
  }

  // The demo book's bundle; version 2's differs by a line end at its end.
  static std::string BookBundle(int version) {
    std::string demo =
        ReadFile(std::string(QV_SOURCE_DIR) + "/assets/service/books/qv_b_eng_sub1_book01/" + kOwn);
    return version == 1 ? demo : demo + "\n";
  }
  static std::string Extra() { return "the extra of version 2"; }

  // Version 1 on the device, saved to disk; version 2, of two bundles, on the service.
  void InstallVersionOneAndOfferTwo(FaultService::Fault ownFault, FaultService::Fault extraFault) {
    WriteFile(BookFolder(1) + "/AssetBundleInfo.txt", Info(1, {kOwn}));
    WriteFile(BookFolder(1) + "/" + kOwn, BookBundle(1));
    dm().bookDownLoadList[0] = 1;
    dm().bookVersionList[0] = 1;
    eng::SaveHelper::SaveIntArray("bookDownLoad", dm().bookDownLoadList);
    eng::SaveHelper::SaveIntArray("bookVersion", dm().bookVersionList);
    eng::PlayerPrefs::Save();
    service_.Set("/books/b1/AssetBundleInfo.txt", {200, Info(2, {kOwn, kExtra})});
    service_.Set("/books/b1/" + kOwn, {200, BookBundle(2), ownFault});
    service_.Set("/books/b1/" + kExtra, {200, Extra(), extraFault});
  }

  void ExpectWholeVersion(int version) {
    if (version == 1) {
      EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/" + kOwn}));
      EXPECT_EQ(ReadFile(BookFolder(1) + "/AssetBundleInfo.txt"), Info(1, {kOwn}));
    } else {
      EXPECT_EQ(PersistentFiles(), (std::vector<std::string>{"Data/01/AssetBundleInfo.txt", "Data/01/" + kExtra,
                                                             "Data/01/" + kOwn}));
      EXPECT_EQ(ReadFile(BookFolder(1) + "/AssetBundleInfo.txt"), Info(2, {kOwn, kExtra}));
      EXPECT_EQ(ReadFile(BookFolder(1) + "/" + kExtra), Extra());
    }
    EXPECT_EQ(ReadFile(BookFolder(1) + "/" + kOwn), BookBundle(version));
  }
};

TEST_F(BookUpdateTest, AnUpdateCutShortAnywhereLeavesAWholeBookThatOpens) {
  using Fault = FaultService::Fault;
  struct Case {
    const char* name;
    Fault ownFault, extraFault;
    int killAtMove;  // -1: killed between frames, once `until` holds
    std::function<bool()> until;
    int onDisk;  // the whole version found afterwards
    int flagged;
  };
  auto holding = [this] { return service_.held() == 1; };
  // Set just before the flags are saved, in the same step.
  auto done = [this] { return dm().bookVersionList[0] == 2; };
  const Case cases[] = {
      {"while the first bundle downloads", Fault::HoldMidBody, Fault::None, -1, holding, 1, 1},
      {"while the second bundle downloads", Fault::None, Fault::HoldMidBody, -1, holding, 1, 1},
      {"before the first move", Fault::None, Fault::None, 0, nullptr, 1, 1},
      {"once the set is decided", Fault::None, Fault::None, 1, nullptr, 2, 1},
      {"after the book bundle moved in", Fault::None, Fault::None, 2, nullptr, 2, 1},
      {"before the info file moved in", Fault::None, Fault::None, 3, nullptr, 2, 1},
      {"after the flags were saved", Fault::None, Fault::None, -1, done, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    InstallVersionOneAndOfferTwo(c.ownFault, c.extraFault);
    OpenShelf(State::Play);
    KillAtMove::left = c.killAtMove;
    Check(0);
    if (c.until)
      ASSERT_TRUE(StepUntil(c.until));
    else
      ASSERT_TRUE(RunUntil("^[0-9.]+ error .*killed", 5));
    // Killed: no frame more, and nothing saved on the way out.
    engine_.reset();
    if (c.ownFault == Fault::HoldMidBody || c.extraFault == Fault::HoldMidBody) service_.ReleaseOne();

    LaunchDemo(service_.url(), eng::RuntimePlatform::Other, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro", 5));
    EXPECT_EQ(dm().bookDownLoadList[0], 1);
    EXPECT_EQ(dm().bookVersionList[0], c.flagged);
    size_t mark = Mark();
    OpenBook(1);
    ASSERT_TRUE(RunUntil("log 덥개: False", 5));
    ASSERT_NE(PlacedBook(), nullptr);
    EXPECT_EQ(PlacedBook()->name, "qv_b_eng_sub1_book01");
    EXPECT_FALSE(HasEvent("^log Error :책을 열 수 없습니다", mark));
    ExpectWholeVersion(c.onDisk);
  }
}

}  // namespace
