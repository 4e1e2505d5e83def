// The shelf's snapping and delete mode: taps, drags and flings that end on a wagon, the wagon
// nearest the centre, the trash button, and deleting a book's content and saved flags.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/AssetBundle_Manager.h"
#include "menus/Sub1_Menu_ScrollRectSnap.h"
#include "menus/shelf_fixture.h"
#include "platform/services/json.h"
#include "platform/tween/tween.h"

namespace fs = std::filesystem;

namespace {

using State = BookItemState;
using testing_support::ShelfTest;

// Adds to the shelf fixture what the delete tests need: a shelf resting on a downloaded book,
// files in book folders, and a look at the preferences on disk.
class ShelfSnapTest : public ShelfTest {
 protected:
  bool Raised(int book) { return Item(book).bookFront_RT->localPosition.y > 81; }
  // The view below the train's wagons, where a press lands on the scroll view itself.
  static constexpr float kViewY = 250;

  // Book 7 (and book 6) downloaded, the shelf reopened at book 7 and settled.
  void OpenAtBookSeven() {
    Open open;
    open.returning = true;
    open.sub1Index = 6;
    // Books 6 and 7 are neighbours with different versions (2 and 3), so clearing the wrong entry,
    // or one too many, shows in the lists.
    open.downloaded[5] = open.downloaded[6] = 1;
    open.version[5] = 2;
    open.version[6] = 3;
    OpenShelf(open);
    // Half a second outlasts the 0.3 s snap, so book 7 is centred and raised on return.
    RunFor(0.5);
  }
  // Missing parent folders are created first, and an existing file is overwritten.
  void Write(const std::string& path, const std::string& text = "x") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }
  // The saved list as the preference file on disk holds it.
  std::string SavedOnDisk(const std::string& key) {
    // Reads the file rather than the running app's values, as a restarted app would. Parsing does
    // not throw: a missing or broken file, or a missing key, gives an empty string. The list is
    // itself stored as JSON text inside a string, hence results such as "[0,1]".
    std::ifstream in(services().prefsFile());
    eng::Json doc = eng::Json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains(key) ? doc[key].get<std::string>() : "";
  }
};

// Every release snaps to the nearest wagon, but only one after real movement plays Select. A slip
// of one unit still counts as a tap. All three cases end where they began, on book 1, so the sound
// is the only difference.
TEST_F(ShelfSnapTest, ATapSnapsAndRaisesWithoutSelectAMovedReleaseSelects) {
  struct Case {
    const char* what;
    std::vector<float> moves;  // pointer x while held, from 640
    bool select;
  } cases[] = {{"tap", {}, false}, {"a unit's slip", {641}, false}, {"a drag back", {620, 600, 600}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenShelf();
    SlideIn();
    // Wagons are 550 units apart, so this is book 1's place. Setting it directly leaves
    // currentIndex at 0, and the snap is what later makes it 1.
    Train().localPosition.x = -550;  // at rest on book 1, nothing centred yet
    Step();
    size_t mark = Mark();
    Press(640, kViewY);
    for (float x : c.moves) MoveTo(x, kViewY);
    Release();
    RunFor(0.08);  // the snap waits 0.1 s after the release
    EXPECT_FALSE(HasEvent("^log Comp$", mark));
    // Covers the rest of the 0.1 s wait and the 0.3 s snap.
    RunFor(0.5);
    EXPECT_TRUE(HasEvent("^log Comp$", mark));
    EXPECT_FLOAT_EQ(TrainX(), -550);
    EXPECT_EQ(Snap().currentIndex, 1);
    EXPECT_TRUE(Raised(1));
    EXPECT_TRUE(Snap().naviToggleList[0]->isOn());
    EXPECT_EQ(HasEvent("^sound.play Select ", mark), c.select);
    if (c.select) {
      // The snap that the waiting routine starts lasts its 0.3 s to the frame.
      auto timeOf = [&](const std::string& kind) {
        // A trace line begins with its time, so the text before the first blank is the number. The
        // first match counts. A missing event gives -1; with both missing the difference is 0 and
        // the check below fails.
        for (auto& l : engine().trace().since(mark))
          if (l.find(kind) != std::string::npos) return std::stod(l.substr(0, l.find(' ')));
        return -1.0;
      };
      // One millisecond of tolerance is much less than a frame, so a snap that runs one frame long
      // or short is noticed.
      EXPECT_NEAR(timeOf(" sound.play Select ") - timeOf(" log Comp"), 0.3, 1e-3);
    }
  }
}

TEST_F(ShelfSnapTest, AFlingSnapsOnlyOnceAFrameMovesLessThanTwoUnits) {
  OpenShelf();
  SlideIn();
  Press(640, kViewY);
  // The pointer is still travelling 60 pixels a frame when it is lifted, which leaves the scroll
  // view a velocity to glide with.
  for (float x : {620.f, 560.f, 500.f, 440.f}) MoveTo(x, kViewY);
  Release();
  // Without a velocity there would be no glide and the frames below would prove nothing.
  ASSERT_NE(Scroll().velocity().x, 0);

  // Frame by frame: the glide goes on until one frame's movement (from the floored position
  // before) is below 2 units; that frame stops it, and the snap starts 0.1 s later.
  float before = std::floor(TrainX());
  // -1 means that the event has not happened yet.
  int restFrame = -1, compFrame = -1, frames = 0;
  for (int f = 0; f < 600 && compFrame < 0; ++f) {
    size_t mark = Mark();
    Step();
    const float now = TrainX();
    // Flooring shifts the measured distance: from -900.4 the stored value is -901, so arriving at
    // -902.5 measures 1.5 and counts as rest, although the train moved 2.1. A train standing
    // exactly on the stored value does not count.
    if (restFrame < 0 && now != before && std::fabs(before - now) < 2) {
      restFrame = f;
      EXPECT_EQ(Scroll().velocity().x, 0);
    }
    if (HasEvent("^log Comp$", mark)) compFrame = f;
    if (now != before) before = std::floor(now);
    ++frames;
  }
  // Also fails when no rest was seen at all, since restFrame is then still -1.
  ASSERT_GT(restFrame, 10);  // it did glide
  // Six frames are the 0.1 s between coming to rest and the start of the snap.
  EXPECT_EQ(compFrame - restFrame, 6);
  RunFor(0.4);
  // Where the glide ends is not fixed here; what must hold is that the train stands exactly on the
  // wagon it reports.
  const int k = Snap().currentIndex;
  EXPECT_GE(k, 2);
  EXPECT_FLOAT_EQ(TrainX(), -550.f * static_cast<float>(k));
  EXPECT_TRUE(Raised(k));
}

TEST_F(ShelfSnapTest, TheNearestWagonWinsAndATieGoesToTheLowerIndex) {
  OpenShelf();
  SlideIn();
  Scroll().SetEnabled(false);
  // The border between neighbours lies half of 550 away: -275 is as far from wagon 0 as from wagon
  // 1 and gives 0, while -276 gives 1. Likewise -1925 is 3.5 wagons along and gives 3. Index 10,
  // at -5500, is the last wagon.
  struct Case {
    float trainX;
    int index;
  } cases[] = {{0, 0}, {-274, 0}, {-275, 0}, {-276, 1}, {-1925, 3}, {-1924, 3}, {-1926, 4}, {-5500, 10}};
  for (const Case& c : cases) {
    Train().localPosition.x = c.trainX;
    EXPECT_EQ(Snap().CenterOnItem(), c.index) << c.trainX;
  }
}

// Index 0 is the locomotive, which has no book. Centring it lowers book 1, hides the trash button
// and sounds Drag instead of Select.
TEST_F(ShelfSnapTest, CentringTheLocomotiveHidesTheTrashAndRaisesNothing) {
  Open open;
  open.returning = true;
  open.downloaded[0] = 1;
  OpenShelf(open);
  RunFor(0.5);
  ASSERT_TRUE(Trash().activeSelf());
  ASSERT_TRUE(Raised(1));
  // The locomotive shares the first navigation toggle with book 1. Switching it off here makes its
  // later on state the work of this snap, not a leftover of book 1.
  Snap().naviToggleList[0]->SetIsOn(false);

  size_t mark = Mark();
  Press(640, kViewY);
  // Pulls the train 580 pixels to the right, past the halfway point between book 1 and the
  // locomotive.
  for (float x : {660.f, 700.f, 900.f, 1100.f, 1220.f}) MoveTo(x, kViewY);
  for (int i = 0; i < 30; ++i) MoveTo(1220, kViewY);  // held still: no glide
  Release();
  RunFor(0.6);
  EXPECT_EQ(Snap().currentIndex, 0);
  EXPECT_FLOAT_EQ(TrainX(), 0);
  EXPECT_FALSE(Trash().activeSelf());
  EXPECT_FALSE(Raised(1));
  EXPECT_TRUE(Snap().naviToggleList[0]->isOn());
  EXPECT_TRUE(HasEvent("^sound.play Drag 1.00 once$", mark));
  EXPECT_FALSE(HasEvent("^sound.play Select ", mark));
}

// Centring a book in state NoDownLoad neither shows nor hides the trash button, so book 1's stays
// visible.
TEST_F(ShelfSnapTest, CentringABookNotDownloadedLeavesTheTrashAsItWas) {
  Open open;
  open.returning = true;
  open.downloaded[0] = 1;  // book 1 showed the trash button
  OpenShelf(open);
  RunFor(0.5);
  // Two wagons of 550 units: book 2. CompleteFn is called directly, so no pointer input is
  // involved.
  Train().localPosition.x = -1100;
  Snap().CompleteFn(false);
  RunFor(0.4);
  EXPECT_EQ(Snap().currentIndex, 2);
  EXPECT_TRUE(Raised(2));
  EXPECT_TRUE(Trash().activeSelf());
}

// The button can be visible while currentIndex is still 0, because one downloaded book is enough
// to show it at the opening. There is then no centred book to act on.
TEST_F(ShelfSnapTest, TheTrashButtonBeforeAnySnapDoesNothing) {
  Open open;
  open.downloaded[0] = 1;
  OpenShelf(open);
  SlideIn();
  ASSERT_TRUE(Trash().activeSelf());
  size_t mark = Mark();
  TapAt(Trash());
  RunFor(0.5);
  // The whole list of events is compared: not even the click sounds, unlike the refusals on a
  // centred book.
  EXPECT_EQ(Events(mark), std::vector<std::string>{"log isX_ButtonActive : False"});
  EXPECT_FALSE(Snap().isX_ButtonActive);
  EXPECT_TRUE(Scroll().enabled());
  EXPECT_FALSE(Item(1).x_Button->activeSelf());
}

TEST_F(ShelfSnapTest, DeleteModeStartsOnlyOnADownloadedBookAndEndsOnIt) {
  for (State s : {State::NoDownLoad, State::Disable, State::DownLoad}) {
    SCOPED_TRACE(static_cast<int>(s));
    OpenAtBookSeven();
    // Only the item's state changes; the saved flag still says downloaded. So the state shown on
    // the shelf is what decides whether delete mode may start.
    Item(7).SetBookState(s);
    size_t mark = Mark();
    Snap().Trash_ButtonFn();
    // Time passes so that a wobble or a button starting late would be seen too.
    RunFor(0.5);
    EXPECT_FALSE(Snap().isX_ButtonActive);
    EXPECT_TRUE(Scroll().enabled());
    EXPECT_FALSE(Item(7).x_Button->activeSelf());
    // Refused, with the click all the same.
    EXPECT_EQ(EventsOf({"sound.play"}, mark), (std::vector<std::string>{"sound.play BtnSnd 1.00 once"}));
  }

  OpenAtBookSeven();
  size_t mark = Mark();
  Snap().Trash_ButtonFn();
  EXPECT_TRUE(Snap().isX_ButtonActive);
  EXPECT_FALSE(Scroll().enabled());
  EXPECT_TRUE(Item(7).x_Button->activeSelf());
  EXPECT_TRUE(HasEvent("^sound.play BtnSnd ", mark));
  // A snap that comes late centres book 6; the trash button still ends the wobble of book 7.
  Train().localPosition.x = -3300;
  // The scroll view is off in delete mode, but CompleteFn still moves the centre. The train was
  // put at 6 * 550 = 3300 units, so currentIndex becomes 6 while delete mode stays with book 7.
  Snap().CompleteFn(true);
  RunFor(0.4);
  ASSERT_EQ(Snap().currentIndex, 6);
  Snap().Trash_ButtonFn();
  EXPECT_FALSE(Snap().isX_ButtonActive);
  EXPECT_TRUE(Scroll().enabled());
  EXPECT_FALSE(Item(7).x_Button->activeSelf());
  // A tween left running would keep book 7 wobbling after the mode has ended.
  EXPECT_FALSE(eng::Tween::isTweening(*Item(7).book_Front));
}

// Goes through the real buttons, from the trash tap to the tap on the book's own delete button,
// and then checks disk, lists, trace and item in turn.
TEST_F(ShelfSnapTest, DeletingBookSevenRemovesOnlyItsFolderAndClearsOnlyItsEntries) {
  OpenAtBookSeven();
  const std::string seven = BookFolder(7);
  Write(seven + "/AssetBundleInfo.txt");
  Write(seven + "/qv_b_eng_sub1_book07.bundle");
  Write(seven + "/readonly.txt");
  // Write permission is taken from the file itself, which must not keep it from being deleted.
  fs::permissions(seven + "/readonly.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Write(seven + "/nested/deeper/page.bin");
  Write(BookFolder(6) + "/qv_b_eng_sub1_book06.bundle");
  Write(BookFolder(7) + "7/other.txt");  // a folder whose name merely begins the same

  TapAt(Trash());
  ASSERT_TRUE(Snap().isX_ButtonActive);
  RunFor(0.5);
  // Marked after delete mode has begun, so the trash button's click is not among the events
  // compared below.
  size_t mark = Mark();
  TapAt(*Item(7).x_Button);

  EXPECT_FALSE(fs::exists(seven));
  EXPECT_TRUE(fs::exists(BookFolder(6) + "/qv_b_eng_sub1_book06.bundle"));
  EXPECT_TRUE(fs::exists(BookFolder(7) + "7/other.txt"));
  // Entry 6 is book 7. Book 6 keeps its flag here and its version 2 in the next list.
  EXPECT_EQ(dm().bookDownLoadList, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(dm().bookVersionList, (std::vector<int>{0, 0, 0, 0, 0, 2, 0, 0, 0, 0}));
  // Saved, and written to disk: a restart finds book 7 not downloaded.
  EXPECT_EQ(SavedOnDisk("bookDownLoad"), "[0,0,0,0,0,1,0,0,0,0]");
  EXPECT_EQ(SavedOnDisk("bookVersion"), "[0,0,0,0,0,2,0,0,0,0]");
  // The flags reach the disk before the folder goes: a kill in between finds the book not
  // downloaded, never downloaded without its files.
  auto events = EventsOf({"file.delete", "prefs.save", "sound.play"}, mark);
  // The exact order matters: one save covers both lists, a folder's files go before its
  // subfolders, nested folders go from the inside out, the book folder goes last, and the sound
  // follows.
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "prefs.save", "file.delete Data/07/AssetBundleInfo.txt",
                "file.delete Data/07/qv_b_eng_sub1_book07.bundle", "file.delete Data/07/readonly.txt",
                "file.delete Data/07/nested/deeper/page.bin", "file.delete Data/07/nested/deeper",
                "file.delete Data/07/nested", "file.delete Data/07", "sound.play sub1_recycle 1.00 once"}));
  EXPECT_EQ(Item(7).GetBookState(), State::NoDownLoad);
  EXPECT_TRUE(Item(7).downIcon->gameObject().activeSelf());
  EXPECT_FALSE(Item(7).x_Button->activeSelf());
  EXPECT_FALSE(Snap().isX_ButtonActive);
  EXPECT_TRUE(Scroll().enabled());
  EXPECT_FALSE(Trash().activeSelf());
  // The wobble turns the front, so ending the mode must also set it upright again.
  EXPECT_EQ(Item(7).book_Front->transform().localRotation, eng::Quat::identity());
}

// Delete_Book needs delete mode and a book number from 1 to 10. Otherwise it sounds but leaves
// files, lists and state alone.
TEST_F(ShelfSnapTest, ADeleteButtonOutsideDeleteModeOnlyPlaysRecycle) {
  OpenAtBookSeven();
  Write(BookFolder(7) + "/qv_b_eng_sub1_book07.bundle");
  const std::vector<int> saved = dm().bookDownLoadList;
  struct Case {
    const char* what;
    bool deleteMode;
    int bookNumber;  // the number the delete-mode book's name gave
  } cases[] = {{"no delete mode", false, 7}, {"a number past ten", true, 11}, {"no number", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.deleteMode) Snap().Trash_ButtonFn();
    // Changed after delete mode has started, so the mode itself begins normally on book 7 and only
    // the deletion meets the odd number.
    Item(7).currentIndex = c.bookNumber;
    RunFor(0.5);
    size_t mark = Mark();
    Snap().Delete_Book();
    EXPECT_EQ(EventsOf({"file.delete", "prefs.save", "sound.play"}, mark),
              std::vector<std::string>{"sound.play sub1_recycle 1.00 once"});
    EXPECT_TRUE(fs::exists(BookFolder(7) + "/qv_b_eng_sub1_book07.bundle"));
    EXPECT_EQ(dm().bookDownLoadList, saved);
    EXPECT_EQ(Item(7).GetBookState(), State::Play);
    // The number is put back first, and the second call to the trash function then ends delete
    // mode, so the next case starts from the same state.
    Item(7).currentIndex = 7;
    if (c.deleteMode) Snap().Trash_ButtonFn();
  }
}

TEST_F(ShelfSnapTest, TrashAndDeleteOnlySoundWhileAContentCheckRuns) {
  // On a phone without network a check holds its popups until they are answered.
  Open open;
  open.platform = eng::RuntimePlatform::Android;
  open.online = false;
  open.returning = true;
  open.sub1Index = 6;
  open.downloaded[6] = 1;
  open.version[6] = 3;
  OpenShelf(open);
  // Answered first, so that the popups met later belong to the content check alone.
  ASSERT_TRUE(services().AnswerPopup("확인"));  // the shelf's own warning
  RunFor(0.5);
  Write(BookFolder(7) + "/qv_b_eng_sub1_book07.bundle");
  auto& check = *Obj("AssetBundle_Manager").GetComponent<AssetBundle_Manager>();
  // The ASSERT in a lambda leaves only the lambda. The calls are therefore wrapped in
  // ASSERT_NO_FATAL_FAILURE, which stops the test itself.
  auto startCheck = [&] {
    Item(1).DownLoadBtnClick();  // a book never downloaded: its failed check opens nothing
    RunFor(0.45);
    ASSERT_TRUE(check.IsChecking());
  };
  auto endCheck = [&] {
    // Answering one popup can bring up the next, so the loop runs a frame after each answer and
    // goes on until none is left.
    while (services().currentPopup()) {
      ASSERT_TRUE(services().AnswerPopup("확인"));
      Step();
    }
    ASSERT_FALSE(check.IsChecking());
  };

  ASSERT_NO_FATAL_FAILURE(startCheck());
  size_t mark = Mark();
  Snap().Trash_ButtonFn();
  RunFor(0.5);
  EXPECT_FALSE(Snap().isX_ButtonActive);
  EXPECT_FALSE(Item(7).x_Button->activeSelf());
  // Refused, with the click all the same.
  EXPECT_EQ(EventsOf({"sound.play"}, mark), (std::vector<std::string>{"sound.play BtnSnd 1.00 once"}));
  ASSERT_NO_FATAL_FAILURE(endCheck());
  Snap().Trash_ButtonFn();
  ASSERT_TRUE(Snap().isX_ButtonActive) << "the trash button answers again once the check is over";

  // Delete mode on, and a check starts: the delete button keeps the book.
  ASSERT_NO_FATAL_FAILURE(startCheck());
  mark = Mark();
  Snap().Delete_Book();
  EXPECT_TRUE(fs::exists(BookFolder(7) + "/qv_b_eng_sub1_book07.bundle"));
  EXPECT_EQ(dm().bookDownLoadList[6], 1);
  EXPECT_EQ(Item(7).GetBookState(), State::Play);
  EXPECT_EQ(EventsOf({"file.delete", "prefs.save", "sound.play"}, mark),
            (std::vector<std::string>{"sound.play sub1_recycle 1.00 once"}));
  ASSERT_NO_FATAL_FAILURE(endCheck());
  // Delete mode outlived the check, so the same call that was refused above now deletes the book.
  Snap().Delete_Book();
  EXPECT_FALSE(fs::exists(BookFolder(7)));
  EXPECT_EQ(Item(7).GetBookState(), State::NoDownLoad);
}

// The book is fixed when delete mode starts. Here the centre has moved on to book 6 by the time of
// the deletion, and book 6 must keep its files, flag and state.
TEST_F(ShelfSnapTest, DeletingActsOnTheBookDeleteModeStartedOn) {
  OpenAtBookSeven();
  Write(BookFolder(6) + "/qv_b_eng_sub1_book06.bundle");
  Write(BookFolder(7) + "/qv_b_eng_sub1_book07.bundle");
  Snap().Trash_ButtonFn();
  Train().localPosition.x = -3300;  // a late snap centres book 6
  Snap().CompleteFn(true);
  RunFor(0.4);
  ASSERT_EQ(Snap().currentIndex, 6);
  Snap().Delete_Book();
  EXPECT_FALSE(fs::exists(BookFolder(7)));
  EXPECT_TRUE(fs::exists(BookFolder(6) + "/qv_b_eng_sub1_book06.bundle"));
  EXPECT_EQ(dm().bookDownLoadList, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Item(7).GetBookState(), State::NoDownLoad);
  EXPECT_EQ(Item(6).GetBookState(), State::Play);
}

// Makes a file undeletable for this process: a read-only folder around it, or, for a user whom
// permissions do not stop, the file system's immutable flag. Undone on destruction.
class Undeletable {
 public:
  explicit Undeletable(const std::string& file)
      : file_(file), folder_(fs::path(file).parent_path().string()) {
    // Removing a file needs write permission on its folder, not on the file. Read and execute
    // stay, so the file can still be seen and its existence checked.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // The mode bits do not bind every user, root for one, so the effect is tested rather than
    // assumed.
    if (::access(folder_.c_str(), W_OK) != 0) {
      ok_ = true;
      return;
    }
    // The locked folder did not help, so it is opened again, and folderLocked_ tells the
    // destructor to undo the flag instead.
    fs::permissions(folder_, fs::perms::owner_all);
    folderLocked_ = false;
    int fd = ::open(file_.c_str(), O_RDONLY);
    int flags = 0;
    // The current flags are read first so that only the immutable bit is added. If the file system
    // lacks such flags or the process may not set them, ok_ stays false and the test is skipped.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  // Must run before the test's folder is removed, or the leftover file could not be deleted then
  // either.
  ~Undeletable() {
    if (folderLocked_) {
      fs::permissions(folder_, fs::perms::owner_all);
      return;
    }
    int fd = ::open(file_.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool ok() const { return ok_; }

 private:
  std::string file_, folder_;
  // True from the start, so the early return in the constructor leaves it right.
  bool folderLocked_ = true;
  bool ok_ = false;
};

// The refused file lies between a plain file and a later folder. Deletion must go on past it, and
// the flags are cleared although part of the book remains on disk.
TEST_F(ShelfSnapTest, AFileTheSystemRefusesIsLoggedAndTheRestIsDeletedAndTheFlagsCleared) {
  OpenAtBookSeven();
  const std::string seven = BookFolder(7);
  Write(seven + "/a.bundle");
  Write(seven + "/locked/kept.txt");
  Write(seven + "/z/after.txt");
  // Made after the last Write, since a locked folder accepts no new files. Leaving the test undoes
  // the lock.
  Undeletable lock(seven + "/locked/kept.txt");
  if (!lock.ok()) GTEST_SKIP() << "no way to make a file undeletable here";

  Snap().Trash_ButtonFn();
  size_t mark = Mark();
  Snap().Delete_Book();
  EXPECT_TRUE(HasEvent("^log warning: DeleteDirectory: cannot delete .*/Data/07/locked/kept.txt", mark));
  EXPECT_TRUE(HasEvent("^log warning: DeleteDirectory: cannot delete .*/Data/07", mark));
  EXPECT_FALSE(fs::exists(seven + "/a.bundle"));
  EXPECT_FALSE(fs::exists(seven + "/z"));  // the folders after it went too
  EXPECT_TRUE(fs::exists(seven + "/locked/kept.txt"));
  EXPECT_EQ(dm().bookDownLoadList[6], 0);
  EXPECT_EQ(SavedOnDisk("bookDownLoad"), "[0,0,0,0,0,1,0,0,0,0]");
  EXPECT_EQ(Item(7).GetBookState(), State::NoDownLoad);
  EXPECT_TRUE(HasEvent("^sound.play sub1_recycle ", mark));
}

// Deleting a link must remove the link alone. The target holds a file outside the app's data, and
// that file must survive both a link inside the folder and a folder that is itself a link.
TEST_F(ShelfSnapTest, LinksInABookFolderAreRemovedNeverFollowed) {
  testing_support::TempDir outside;
  const std::string keep = outside.path() + "/keep.txt";
  Write(keep);
  struct Case {
    const char* what;
    std::function<void(const std::string& seven)> make;
  } cases[] = {{"links inside",
                [&](const std::string& seven) {
                  Write(seven + "/a.bundle");
                  fs::create_directory_symlink(outside.path(), seven + "/folder_link");
                  fs::create_symlink(keep, seven + "/file_link");
                }},
               {"the folder itself a link", [&](const std::string& seven) {
                  fs::create_directories(fs::path(seven).parent_path());
                  fs::create_directory_symlink(outside.path(), seven);
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAtBookSeven();
    c.make(BookFolder(7));
    Snap().Trash_ButtonFn();
    Snap().Delete_Book();
    // symlink_status looks at the link and not its target, so a link left behind would still count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(BookFolder(7))));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_EQ(Item(7).GetBookState(), State::NoDownLoad);
  }
}

}  // namespace
