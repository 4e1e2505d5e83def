/*
 * Runs the app from its splash scene against scripted service answers and checks what the start-up
 * leaves behind: requests, trace events, saved preferences and the app-state object's lists. A
 * typical test sets the answers, calls Launch, runs until the intro or a quit and then compares.
 * The answers have to be in place before Launch, because the start-up asks for them on its own.
 * Other tests cover the number helpers, the back key, the mute flag and a service that stays
 * silent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>

#include "app/app_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "platform/services/json.h"
#include "platform/services/web.h"
#include "support/fault_service.h"
#include "support/web_support.h"

using testing_support::AppTest;

namespace {

// The standard version answer carries 17, which counts as no update, so the book list is asked for
// next. Its ten entries with "use" true become ten ones, both in the list and in the saved text.
TEST_F(AppTest, NoUpdateFetchesTheBookListOnceAndGoesToTheIntro) {
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  EXPECT_EQ(service_.requests(), (std::vector<std::string>{"/service/version.aspx?appid=1017",
                                                           "/service/list.aspx?appid=1017"}));
  EXPECT_EQ(dm().bookUseList, std::vector<int>(10, 1));
  EXPECT_EQ(dm().subPath[0], "/books/b1/");
  EXPECT_EQ(eng::PlayerPrefs::GetString("bookUse"), "[1,1,1,1,1,1,1,1,1,1]");
  // The four backslashes become two in the pattern and match one in the trace: a line break inside
  // a logged text is traced as a backslash followed by n.
  EXPECT_TRUE(HasEvent("^log bookUse : 1111111111\\\\nbookVersion : 0000000000\\\\nbookDownLoad : 0000000000\\\\n$"));
}

// One version answer that must not lead to an update. The body is a borrowed pointer, so its text
// has to outlive the cases; the huge answer is therefore a constant at namespace scope.
struct VersionCase {
  const char* name;
  int status;
  const char* body;
};
// GoogleTest finds this by the argument's type and shows the case's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionFailures : public AppTest, public ::testing::WithParamInterface<VersionCase> {};

// A newer version, in an answer longer than any the app holds in memory.
const std::string kHugeAnswer =
    R"({"Version": 18, "pad": ")" + std::string(eng::kMaxBodyBytes, 'x') + R"("})";

// Whatever is wrong with the version answer, the start-up treats it as no update: it goes on to
// the book list once and opens neither a popup nor a page.
TEST_P(VersionFailures, RequestTheBookListExactlyOnce) {
  service_.Set("/service/version.aspx", {GetParam().status, GetParam().body});
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  EXPECT_EQ(service_.count("/service/list.aspx"), 1);
  EXPECT_EQ(EventsOf({"popup", "url", "quit"}).size(), 0u);
}

// The fraction 18.5 is above 17 but does not count as a newer version. The tooLarge case carries
// 18, which would mean an update if it were read; its padding alone already has the full permitted
// body size, so the whole answer exceeds it.
INSTANTIATE_TEST_SUITE_P(Cases, VersionFailures,
                         ::testing::Values(VersionCase{"same", 200, R"({"Version": 17})"},
                                           VersionCase{"older", 200, R"({"Version": 3, "upDataURL": "x"})"},
                                           VersionCase{"fraction", 200, R"({"Version": 18.5})"},
                                           VersionCase{"text", 200, R"({"Version": "abc"})"},
                                           VersionCase{"noVersion", 200, R"({"upDataURL": "x"})"},
                                           VersionCase{"notJson", 200, "<html>oops</html>"},
                                           VersionCase{"empty", 200, ""},
                                           VersionCase{"serverError", 500, "boom"},
                                           VersionCase{"array", 200, "[1,2]"},
                                           VersionCase{"tooLarge", 200, kHugeAnswer.c_str()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Version 18 is one above the 17 of the standard answer. The start-up stops at the popup, so
// neither the list request nor the intro may appear, even after the answer. As the given address
// is empty, the market page of the app's own package is opened.
TEST_F(AppTest, NewerVersionOnAndroidAsksAndNeverReachesTheBookList) {
  service_.Set("/service/version.aspx", {200, R"({"Version": 18, "upDataURL": ""})"});
  Launch();
  ASSERT_TRUE(RunUntil("^[0-9.]+ popup "));
  // A popup is traced as its title, its text and its buttons, parted by bars.
  EXPECT_EQ(EventsOf({"popup"}),
            (std::vector<std::string>{"popup 핌보 영어|새로운 업데이트가 있습니다.\\n 마켓으로 이동 합니다.|종료,확인"}));
  ASSERT_TRUE(services().AnswerPopup("확인"));
  Step(2);
  EXPECT_EQ(EventsOf({"url", "quit"}),
            (std::vector<std::string>{"url market://details?id=" + AppSettings::androidPackageId, "quit"}));
  EXPECT_EQ(service_.count("/service/list.aspx"), 0);
  EXPECT_FALSE(HasEvent("scene qv_b_eng_Intro"));
}

// The service gives a store address here, yet neither the quit button nor closing the popup may
// open it. Each Launch begins a new trace, so the second round sees just its own quit.
TEST_F(AppTest, UpdatePopupAnswersThatOnlyQuit) {
  for (std::string answer : {"종료", "dismiss"}) {
    service_.Set("/service/version.aspx", {200, R"({"Version": 18, "upDataURL": "https://store.invalid/x"})"});
    Launch();
    ASSERT_TRUE(RunUntil("^[0-9.]+ popup "));
    ASSERT_TRUE(answer == "dismiss" ? services().DismissPopup() : services().AnswerPopup(answer));
    Step(2);
    EXPECT_EQ(EventsOf({"url", "quit"}), (std::vector<std::string>{"quit"})) << answer;
  }
}

// Off Android there is no question to answer: the given address is opened and the app quits.
TEST_F(AppTest, NewerVersionElsewhereOpensTheGivenStorePageAtOnce) {
  service_.Set("/service/version.aspx", {200, R"({"Version": 18, "upDataURL": "https://store.invalid/x"})"});
  Launch(eng::RuntimePlatform::Other);
  ASSERT_TRUE(RunUntil("quit"));
  EXPECT_EQ(EventsOf({"popup", "url", "quit"}), (std::vector<std::string>{"url https://store.invalid/x", "quit"}));
}

// Three entries for ten books. The values true, "FALSE" and "yes" read as 1, 0 and 1; books 4 to
// 10 keep the zeros and empty paths of a first run, and the saved text still holds ten numbers.
TEST_F(AppTest, ShortBookListKeepsTheOtherBooksAndSavesAllTen) {
  service_.Set("/service/list.aspx",
               {200, R"([{"Path": "/a/", "use": true}, {"Path": "/b/", "use": "FALSE"}, {"Path": "/c/", "use": "yes"}])"});
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  EXPECT_EQ(dm().bookUseList, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dm().subPath[2], "/c/");
  EXPECT_EQ(dm().subPath[3], "");
  EXPECT_EQ(eng::PlayerPrefs::GetString("bookUse"), "[1,0,1,0,0,0,0,0,0,0]");
}

// A failed request does not stop the start-up. This is a first run, so the saved lists it falls
// back on are the ten zeros written as defaults.
TEST_F(AppTest, FailedBookListGoesOnWithTheSavedLists) {
  service_.Set("/service/list.aspx", {404, "gone"});
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // The bracket groups in the pattern stand for the literal brackets around the word Error.
  EXPECT_TRUE(HasEvent("^log [[]Error[]] HTTP/1.1 404"));
  EXPECT_EQ(dm().bookUseList, std::vector<int>(10, 0));
}

// Without a network the service must not be asked at all, which the empty request list shows.
TEST_F(AppTest, OfflineStartGoesStraightToTheIntro) {
  Launch(eng::RuntimePlatform::Android, false);
  Step(2);
  EXPECT_TRUE(HasEvent("^scene qv_b_eng_Intro$"));
  EXPECT_TRUE(service_.requests().empty());
}

// The file is read right after Launch, with no Step between, because the defaults are already
// written while the splash scene loads. The second run then has to take over the changed values
// without saving again.
TEST_F(AppTest, FirstRunWritesDefaultsThenLaterRunsReadThem) {
  Launch(eng::RuntimePlatform::Android, false);
  // The flush happened before "IsPermissionSave" was set.
  auto saved = eng::Json::parse(std::ifstream(services().prefsFile()));
  EXPECT_EQ(saved, (eng::Json{{"bookUse", "[0,0,0,0,0,0,0,0,0,0]"},
                              {"bookVersion", "[0,0,0,0,0,0,0,0,0,0]"},
                              {"bookDownLoad", "[0,0,0,0,0,0,0,0,0,0]"},
                              {"IsInit", "True"},
                              {"IsMute", "False"}}));
  // Read from the store in memory, where the key is present although the file compared above does
  // not hold it.
  EXPECT_EQ(eng::PlayerPrefs::GetString("IsPermissionSave"), "True");
  eng::PlayerPrefs::SetString("bookVersion", "[3,0,0,0,0,0,0,0,0,2]");
  eng::PlayerPrefs::SetString("IsMute", "True");
  eng::PlayerPrefs::Save();
  // Counted in the first run and used only in the failure message of the last check.
  size_t saves = EventsOf({"prefs.save"}).size();
  Launch(eng::RuntimePlatform::Android, false);
  EXPECT_EQ(dm().bookVersionList, (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_FALSE(dm().isMute);  // the mute flag is read by the sound toggles, not at creation
  EXPECT_EQ(EventsOf({"prefs.save"}).size(), 0u) << saves;
}

// Two kinds of damage: an array of the wrong length and a text that is no array. Both lists must
// still have ten entries afterwards, since the rest of the app indexes them by book, and both
// errors name the same copy of the file.
TEST_F(AppTest, DamagedSavedArrayKeepsTenBooksAndIsReported) {
  Launch(eng::RuntimePlatform::Android, false);
  eng::PlayerPrefs::SetString("bookUse", "[1,1]");
  eng::PlayerPrefs::SetString("bookDownLoad", "not json");
  eng::PlayerPrefs::Save();
  Launch(eng::RuntimePlatform::Android, false);
  EXPECT_EQ(dm().bookUseList.size(), 10u);
  EXPECT_EQ(dm().bookDownLoadList, std::vector<int>(10, 0));
  const std::string aside = services().prefsFile() + ".damaged";
  EXPECT_EQ(EventsOf({"error"}),
            (std::vector<std::string>{
                "error PlayerPrefs: the saved value of \"bookUse\" is damaged (2 values, not ten); a copy of the "
                "preference file is kept as " + aside,
                "error PlayerPrefs: the saved value of \"bookDownLoad\" is damaged (not a JSON array); a copy of "
                "the preference file is kept as " + aside}));
  // Reading from a file that is absent or empty gives EOF at once, so this shows that the copy
  // exists and has content.
  EXPECT_NE(std::ifstream(aside).peek(), EOF);
}

// Without a readable "IsInit" the store resembles that of a first run, but writing the defaults
// over it would lose the downloaded books. The start-up has to restore the flag and leave the
// three lists alone.
TEST_F(AppTest, AStoreThatLostItsInitFlagKeepsTheBooksItHolds) {
  Launch(eng::RuntimePlatform::Android, false);
  eng::PlayerPrefs::SetString("bookUse", "[1,1,1,1,1,1,1,1,1,1]");
  eng::PlayerPrefs::SetString("bookVersion", "[2,0,0,0,0,0,0,0,0,1]");
  eng::PlayerPrefs::SetString("bookDownLoad", "[1,0,0,0,0,0,0,0,0,1]");
  eng::PlayerPrefs::Save();
  // "IsInit" with a value that is no text: left out when the store is read.
  engine_.reset();
  // The engine is gone at this point, so the path is built from the test's own directory.
  auto stored = eng::Json::parse(std::ifstream(dir_.path() + "/prefs.json"));
  // A JSON true, not the text "True" that the app writes.
  stored["IsInit"] = true;
  // The temporary stream is closed at the end of this statement, so the text is complete on disk
  // before Launch reads it.
  std::ofstream(dir_.path() + "/prefs.json") << stored.dump();
  Launch(eng::RuntimePlatform::Android, false);
  EXPECT_TRUE(HasEvent("^error PlayerPrefs: the preference file .* holds values that are not text [(]IsInit[)]"));
  EXPECT_EQ(dm().bookDownLoadList, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(dm().bookVersionList, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // The file itself is checked as well as the lists in memory: the flag is back as text and the
  // book values are unchanged.
  auto saved = eng::Json::parse(std::ifstream(services().prefsFile()));
  EXPECT_EQ(saved.value("IsInit", ""), "True");
  EXPECT_EQ(saved.value("bookDownLoad", ""), "[1,0,0,0,0,0,0,0,0,1]");
  EXPECT_EQ(saved.value("bookVersion", ""), "[2,0,0,0,0,0,0,0,0,1]");
}

// The app-state object outlives its scene, so loading the splash again creates a second one. That
// one has to go without replacing the first or leaving a second subscriber, which would have each
// response handled twice.
TEST_F(AppTest, SecondSplashInstanceRemovesItselfAndResponsesAreHandledOnce) {
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  eng::Ref<DataManager> first = DataManager::current;
  eng::SceneManager::LoadScene("qv_b_eng_Splash");
  Step(2);
  EXPECT_EQ(DataManager::current.get(), first.get());
  EXPECT_EQ(eng::FindObjectOfType<DataManager>().get(), first.get());
  EXPECT_EQ(WWWHelper::current->subscriberCount(), 1u);
  // The surviving instance does not run the road again.
  EXPECT_EQ(service_.count("/service/version.aspx"), 1);
}

// The launch is offline so that the start-up sends nothing and the request below is the only one.
// The network is switched on afterwards, and the scene changes while the request is under way.
TEST_F(AppTest, RequestsFinishAcrossSceneChanges) {
  Launch(eng::RuntimePlatform::Android, false);
  Step(2);
  services().SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  int calls = 0;
  // The id 7 and the parameter 42 must come back to the handler unchanged. It counts through a
  // reference to a local variable, so the request has to finish before the test returns.
  dm().ServerGetURL(service_.url() + "/service/version.aspx?appid=1", 7,
                    [&calls](int id, eng::WebRequest& www, const HttpParameters& p) {
                      EXPECT_EQ(id, 7);
                      EXPECT_EQ(std::any_cast<int>(p.at(0)), 42);
                      EXPECT_NE(www.text().find("Version"), std::string::npos);
                      ++calls;
                    },
                    {42});
  eng::SceneManager::LoadScene("qv_b_eng_Intro");
  ASSERT_TRUE(RunUntil("http.done"));
  // One more frame after the trace reports the request as done gives the handler its turn.
  Step();
  EXPECT_EQ(calls, 1);
}

struct ParseCase {
  const char* text;
  int value;
};
// Prints the text quoted and escaped, so that the empty case stays visible in a message.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text)) << " reads " << c.value;
}
class IntParseFastCases : public ::testing::TestWithParam<ParseCase> {};
TEST_P(IntParseFastCases, Digits) { EXPECT_EQ(DataManager::IntParseFast(GetParam().text), GetParam().value); }
// Each character adds its code minus that of '0' to ten times the value so far. For "1a" that is 1
// * 10 + (97 - 48) = 59. An empty text leaves the starting value 0.
INSTANTIATE_TEST_SUITE_P(Cases, IntParseFastCases,
                         ::testing::Values(ParseCase{"07", 7}, ParseCase{"10", 10}, ParseCase{"", 0},
                                           ParseCase{"1a", 59}));  // no check of the characters

struct RoundCase {
  double in;
  int out;
};
// The default six significant digits would show 3.499999 as 3.5; ten keep the cases apart.
void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << std::setprecision(10) << c.in << " rounds to " << c.out;
}
class RoundFnCases : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundFnCases, HalfToEvenAfterFiveDecimals) { EXPECT_EQ(DataManager::roundFn(GetParam().in), GetParam().out); }
// The input is first rounded to five decimals, then to a whole number with halves going to the
// even neighbour. So 3.499999 becomes 3.50000 and then 4, while 3.49999 keeps its five decimals
// and gives 3. For the same reason 2.5 gives 2 and 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(Cases, RoundFnCases,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-2.5, -2}, RoundCase{3.499999, 4}, RoundCase{3.49999, 3},
                                           RoundCase{-0.4, 0}));

}  // namespace

namespace {

// Twelve entries, p0 to p11, for ten books: index 9 must hold the tenth entry, and the list must
// not grow for the last two.
TEST_F(AppTest, LongBookListIgnoresTheEntriesPastTen) {
  std::string list = "[";
  for (int i = 0; i < 12; ++i) list += std::string(i ? "," : "") + R"({"Path": "/p)" + std::to_string(i) + R"(/", "use": true})";
  service_.Set("/service/list.aspx", {200, list + "]"});
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  EXPECT_EQ(dm().subPath.size(), 10u);
  EXPECT_EQ(dm().subPath[9], "/p9/");
}

// Saved lists of a run before: every book enabled.
void SaveAllBooksEnabled() {
  // Writes through the running engine's preference store, so it needs a Launch before it; the
  // Launch after it reads the value.
  eng::PlayerPrefs::SetString("bookUse", "[1,1,1,1,1,1,1,1,1,1]");
  eng::PlayerPrefs::Save();
}

// Valid JSON that is not an array: an object shaped like one entry, an object with a numbered
// entry, and a plain number. The saved lists hold ones while the objects say false, so a zero
// would reveal that an entry had been taken.
TEST_F(AppTest, BookListOfAnotherShapeTakesTheFailureRoad) {
  for (std::string answer :
       {R"({"Path": "x", "use": false})", R"({"0": {"Path": "/a/", "use": false}})", "7"}) {
    SCOPED_TRACE(answer);
    Launch(eng::RuntimePlatform::Android, false);
    SaveAllBooksEnabled();
    service_.Set("/service/list.aspx", {200, answer});
    Launch();
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    EXPECT_TRUE(HasEvent("^log [[]Error[]] the book list is not a JSON array$"));
    EXPECT_EQ(dm().bookUseList, std::vector<int>(10, 1));
    EXPECT_EQ(dm().subPath, std::vector<std::string>(10));
    EXPECT_EQ(eng::PlayerPrefs::GetString("bookUse"), "[1,1,1,1,1,1,1,1,1,1]");
  }
}

// The list has ten entries: a good one, seven with refused paths, a bare number and one with an
// empty path. A refused path costs the book just the path; its "use" still counts. All books start
// enabled, so the zeros show which entries were read.
TEST_F(AppTest, BookListPathsThatWouldLeaveTheServiceHostAreRefusedAndTheirUseIsRead) {
  // These are pasted into JSON text, so they carry JSON escapes: four backslashes here are two in
  // the JSON and one in the path. Joined to a host, the first would turn that host into user
  // information before another host's name. The sixth is refused although it names no host: it
  // lacks the leading slash.
  const std::vector<std::string> unsafe = {"@evil.invalid:80/books/",
                                           "https://evil.invalid/books/",
                                           "//evil.invalid/books/",
                                           "/books\\\\evil/",
                                           "javascript:alert(1)",
                                           "books/b6/",
                                           "/books/\\n/"};  // a backslash, a line break
  std::string list = R"([{"Path": "/books/b1/", "use": false})";
  for (const auto& path : unsafe) list += R"(, {"Path": ")" + path + R"(", "use": false})";
  list += R"(, 5, {"Path": "", "use": false}])";
  Launch(eng::RuntimePlatform::Android, false);
  SaveAllBooksEnabled();
  service_.Set("/service/list.aspx", {200, list});
  Launch();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // Books 2 to 8 keep their paths (none) but take their "use"; book 9, an entry that is no
  // object, keeps what it had; 1 and 10 (an empty path: the host's root) are taken whole.
  EXPECT_EQ(dm().bookUseList, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(dm().subPath, (std::vector<std::string>{"/books/b1/", "", "", "", "", "", "", "", "", ""}));
  // The log counts entries from zero, so entries 1 to 7 are books 2 to 8, and entry 8 is book 9.
  for (int i = 1; i <= 7; ++i)
    EXPECT_TRUE(HasEvent("^log [[]Error[]] book list entry " + std::to_string(i) + ": its path is not used: ")) << i;
  EXPECT_TRUE(HasEvent("^log [[]Error[]] book list entry 8 passed over: the entry is not an object$"));
  // The empty path of the last entry is accepted and therefore logs nothing.
  EXPECT_FALSE(HasEvent("^log [[]Error[]] book list entry 9 "));
}

// An address is opened as given when it starts with https, http or market, in capitals or not, and
// has no control characters. Otherwise the app's own store page takes its place. A leading space
// or a missing scheme is enough to be refused.
TEST_F(AppTest, AnUpdateAddressOfAnotherKindOpensTheStorePageInstead) {
  const std::string store = "market://details?id=" + AppSettings::androidPackageId;
  struct Case {
    std::string given;
    std::string opened;
  };
  const Case cases[] = {
      {"javascript:alert(1)", store},
      {"file:///etc/passwd", store},
      {"intent://details#Intent;end", store},
      {"data:text/html,hi", store},
      {" https://store.invalid/x", store},
      {"store.invalid/x", store},
      // Control characters, written as JSON escapes: they could make the address say more.
      {"https://store.invalid/x\\u001b[2J", store},
      {"https://store.invalid/\\u0000x", store},
      {"https://store.invalid/x\\nhttps://other.invalid", store},
      {"https://store.invalid/x", "https://store.invalid/x"},
      {"http://store.invalid/x", "http://store.invalid/x"},
      {"MARKET://details?id=other", "MARKET://details?id=other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // The address goes into the JSON as it stands, so the escapes in the table are decoded by the
    // app's parser and not before.
    service_.Set("/service/version.aspx", {200, R"({"Version": 18, "upDataURL": ")" + c.given + R"("})"});
    Launch(eng::RuntimePlatform::Other);
    ASSERT_TRUE(RunUntil("quit"));
    EXPECT_EQ(EventsOf({"url", "quit"}), (std::vector<std::string>{"url " + c.opened, "quit"}));
  }
}

// An unreadable answer leaves one error line and the start-up still reaches the intro, whether the
// version or the list was affected.
TEST_F(AppTest, AnAnswerThatCannotBeReadIsLogged) {
  struct Case {
    std::string path;
    std::string body;
    std::string line;
  };
  // Compressed bytes that arrive without saying so are as unreadable as a web page.
  const Case cases[] = {
      {"/service/version.aspx", "<html>oops</html>", "[Error] the version answer is not JSON"},
      {"/service/version.aspx", testing_support::Gzip(R"({"Version": 17})"), "[Error] the version answer is not JSON"},
      {"/service/list.aspx", "<html>oops</html>", "[Error] the book list is not JSON"},
      {"/service/list.aspx", testing_support::Gzip(TenBooks()), "[Error] the book list is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.line);
    // The service object is shared by the rounds, so both good answers are restored before one of
    // them is replaced.
    service_.Set("/service/version.aspx", {200, R"({"Version": 17})"});
    service_.Set("/service/list.aspx", {200, TenBooks()});
    service_.Set(c.path, {200, c.body});
    Launch();
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    std::vector<std::string> errors;
    // Ordinary log lines are left out; the comparison then proves that this error was logged and
    // no other.
    for (auto& e : EventsOf({"log"}))
      if (e.rfind("log [Error] ", 0) == 0) errors.push_back(e);
    EXPECT_EQ(errors, std::vector<std::string>{"log " + c.line});
  }
}

// A service that takes the connection and never answers.
class SilentServiceTest : public testing_support::DemoRunTest {
 protected:
  // Takes the place of the ordinary test service, which is why this fixture builds on DemoRunTest
  // and calls LaunchDemo itself.
  testing_support::FaultService service_;
};

// Both requests run into the stall time-out, one after the other, so the run takes at least two of
// those periods; the limit of four leaves room for the rest. Version 18 would bring up the update
// popup if it ever arrived, so the absence of a popup shows that the answer was not used.
TEST_F(SilentServiceTest, TheStartUpReachesTheIntroAfterTheTimeOuts) {
  using Fault = testing_support::FaultService::Fault;
  service_.Set("/service/version.aspx", {200, R"({"Version": 18})", Fault::Silent});
  service_.Set("/service/list.aspx", {200, "[]", Fault::Silent});
  waitForNetwork_ = false;
  LaunchDemo(service_.url(), eng::RuntimePlatform::Android, true);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro", 4 * eng::kStallTimeoutSeconds));
  const std::string version = service_.url() + "/service/version.aspx?appid=1017";
  const std::string list = service_.url() + "/service/list.aspx?appid=1017";
  EXPECT_EQ(
      EventsOf({"http", "http.done", "scene"}),
      (std::vector<std::string>{"scene qv_b_eng_Splash", "http GET " + version,
                                "http.done " + version + " error " + eng::kStalled, "http GET " + list,
                                "http.done " + list + " error " + eng::kStalled, "scene qv_b_eng_Intro"}));
  EXPECT_GE(engine().time(), 2 * eng::kStallTimeoutSeconds);
  EXPECT_TRUE(EventsOf({"popup", "quit"}).empty());
}

// Walks through the popup's states twice, with and without the cover: the key opens it, a second
// press changes nothing, No closes it, the key opens it again and Yes quits. Each round launches
// afresh, so exactly one quit is expected.
TEST_F(AppTest, BackKeyOpensTheExitPopupOnlyWhileItIsClosed) {
  // The transition cover may stay on (a book that cannot be opened): the popup is above it.
  for (bool cover : {false, true}) {
    SCOPED_TRACE(cover ? "under the cover" : "no cover");
    Launch(eng::RuntimePlatform::Android, false);
    Step(2);
    dm().SetDupgePopupVisible(cover);
    auto& input = engine().system<eng::InputSystem>();
    input.KeyDown(eng::KeyCode::Escape);
    Step();
    EXPECT_TRUE(DataManager::isBack);
    EXPECT_TRUE(dm().BackPopup->activeSelf());
    input.KeyDown(eng::KeyCode::Escape);
    Step();
    EXPECT_TRUE(DataManager::isBack);  // nothing while open
    // The tap goes to a screen position, not to the button directly, so with the cover on it works
    // only if the popup receives input first.
    input.Tap(eng::ScreenCenterOf(Obj("NoBtn")));
    Step(2);
    EXPECT_FALSE(DataManager::isBack);
    EXPECT_FALSE(dm().BackPopup->activeSelf());
    input.KeyDown(eng::KeyCode::Escape);
    Step();
    EXPECT_TRUE(DataManager::isBack);
    input.Tap(eng::ScreenCenterOf(Obj("YesBtn")));
    Step(2);
    EXPECT_EQ(EventsOf({"quit"}).size(), 1u);
  }
}

// The volume follows isMute at the next frame, so setting the field is enough.
TEST_F(AppTest, MuteFlagSilencesTheListenerEachFrameAndTheAppStateObjectStaysLast) {
  Launch(eng::RuntimePlatform::Android, false);
  Step(2);
  dm().isMute = true;
  Step();
  EXPECT_EQ(eng::AudioListener::volume, 0.f);
  dm().isMute = false;
  Step();
  EXPECT_EQ(eng::AudioListener::volume, 1.f);
  // A root kept across scenes and created later lands behind the app-state object, which has to
  // move itself to the end again within one frame. The expected index is the number of roots minus
  // one.
  eng::GameObject* late = eng::NewGameObject("Late");
  eng::DontDestroyOnLoad(*late);
  Step();
  EXPECT_EQ(dm().transform().GetSiblingIndex(), static_cast<int>(engine().keptScene().liveRoots().size()) - 1);
}

}  // namespace
