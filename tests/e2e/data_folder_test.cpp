// The runner on a data folder that a kill, a second instance, damage or an odd service answer
// has been at: a book that read before still reads, the folder serves one app at a time, and
// what cannot be used is set aside or refused with the app's own failure roads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "local_service.h"
#include "platform/assets/bundle.h"
#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

// posix_spawn takes the child's environment as an argument, so this process's own is declared here
// to be handed on.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Ends in a slash: the tests append DownIcon for a book not yet downloaded and PlayIcon for one
// that is.
const std::string kItem = "Canvas/ScrollView/ContentAnchor/Train/Book_01/Book_Front/Button/";
const std::string kOwn = "qv_b_eng_sub1_book01.bundle";
// Ends in a newline, so that a test can append its own commands directly behind it.
const std::string kToTheShelf =
    "until \"scene qv_b_eng_Intro\" 30\n"
    "goto qv_b_eng_sub1_Menu\n"
    "until \"scene qv_b_eng_sub1_Menu\" 10\n"
    "until \"Complete Move scrollView\" 5\n";

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next step reads it. A file already there is replaced.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The runner as a process of its own, its commands from a pipe: between two commands it holds
// still, so it can be killed at a known step.
class RunnerProcess {
 public:
  // Joins the child's stdin and stdout to two pipes. On a failed pipe or spawn pid_ stays or
  // becomes -1, which started() reports. The arguments are taken by value because argv needs
  // writable strings that live until the spawn.
  explicit RunnerProcess(std::vector<std::string> args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added, so the ends are copied to 0 and 1
    // before the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // stderr is dropped, so printed() holds what the runner writes to stdout.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child must not keep in[1]: holding the write end of its own stdin, it would never see
    // the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    // argv[0] by convention. It goes in before the pointers are taken, since an insertion moves
    // the strings.
    args.insert(args.begin(), QV_RUNNER_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number rather than -1 and may leave pid_ unset on failure,
    // hence the explicit -1 that started() and Kill() test for.
    if (::posix_spawn(&pid_, QV_RUNNER_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // This side keeps the two ends it uses. With its copy of out[1] closed, a read returns 0 once
    // the child has ended, which is how ReadUntil stops.
    in_ = in[1];
    out_ = out[0];
  }
  // Kills first, so that a test left early by a failed assertion leaves no runner behind holding
  // the data folder.
  ~RunnerProcess() {
    Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // A pipe may take fewer bytes than offered, so the rest is sent in further turns. A failed write
  // ends quietly; the caller notices it by the text missing in ReadUntil.
  void Send(const std::string& commands) {
    for (size_t at = 0; at < commands.size();) {
      ssize_t n = ::write(in_, commands.data() + at, commands.size() - at);
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  }
  // Reads what it prints until the text shows (true) or it ends (false).
  bool ReadUntil(const std::string& text) {
    char buffer[4096];
    // Searches everything printed since the start, so a text split over two reads is found, and
    // one that showed before an earlier call returned matches at once without reading.
    while (printed_.find(text) == std::string::npos) {
      ssize_t n = ::read(out_, buffer, sizeof buffer);
      // Zero means the child closed its end, a negative value an error. Until one of these or new
      // text comes, the read blocks: there is no time limit here.
      if (n <= 0) return false;
      printed_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  const std::string& printed() const { return printed_; }
  // As the system kills an app: at once, with no chance to save or clean up.
  void Kill() {
    // Makes a second call, such as the destructor's after a test's own, do nothing. Without it
    // kill() would get -1, which signals every process this one may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Waits until the process is really gone, so the system has closed its files before the test
    // starts another app on the same folder.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string printed_;
};

// Two temporary folders, one for the app's data and one for a copy of the service. A test calls
// Serve() first if it needs the service, then plays scripts on the same data folder, as successive
// starts of the app. The members are public because the checks of the service cases reach them
// through a DataFolderRoadTest&.
class DataFolderRoadTest : public ::testing::Test {
 public:
  // Serves a copy of the demo service, changed as given.
  void Serve(const std::function<void(const std::string& folder)>& change = {}) {
    // A copy, so that a test can damage the service's files without touching those of the source
    // tree.
    fs::copy(std::string(QV_SOURCE_DIR) + "/assets/service", service_.path(), fs::copy_options::recursive);
    // Changed before the server starts, so its first answer already shows the change.
    if (change) change(service_.path());
    server_ = std::make_unique<LocalService>(service_.path());
    std::string error;
    url_ = server_->Start(error);
    // A failed assertion leaves just this method, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_FALSE(url_.empty()) << error;
  }
  std::string Book01(const std::string& name) const { return service_.path() + "/books/qv_b_eng_sub1_book01/" + name; }
  // url_ is empty until Serve() has run; tests without a service set offline on top. The log is on
  // because many expectations look for its lines.
  RunnerOptions Options() const {
    RunnerOptions options = testing_support::DemoOptions(data_.path());
    options.serviceUrl = url_;
    options.log = true;
    return options;
  }
  testing_support::ScenarioRun Play(const std::string& script, RunnerOptions options) {
    auto run = testing_support::PlayScript(options, script);
    // Kept for Has(), which therefore speaks of the latest run alone.
    trace_ = run.trace;
    return run;
  }
  testing_support::ScenarioRun Play(const std::string& script) { return Play(script, Options()); }
  // Book 01 downloaded at the service's version, and the app closed.
  void Download() {
    auto run = Play(kToTheShelf + "tap " + kItem + "DownIcon\n" +
                    "until \"file.write Data/01/" + kOwn + "\" 30\nframes 1\n");
    ASSERT_EQ(run.code, 0) << run.trace;
  }
  // Book 01 opened from the shelf without network: its saved copy.
  testing_support::ScenarioRun OpenOffline() {
    // The shelf is reached with the network still on. The tap without it brings two popups, each
    // needing its confirmation before the container scene opens.
    return Play(kToTheShelf + "net off\ntap " + kItem + "PlayIcon\nuntil \" popup \" 2\npopup 확인\npopup 확인\n" +
                "until \"scene qv_b_eng_Contaner\" 30\nwait 0.5\n");
  }
  std::string Saved(const std::string& key) const {
    // Parsing without exceptions gives a discarded value for broken or missing text, and that is
    // no object. So a missing file, a missing key and a value that is not text all come back as
    // "".
    auto doc = nlohmann::json::parse(testing_support::ReadFileBytes(data_.path() + "/prefs.json"), nullptr, false);
    return doc.is_object() && doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : "";
  }
  // Sorted, as a directory is read in no fixed order. Names compare by byte, so ".extra.tmp" comes
  // before "AssetBundleInfo.txt". Since the whole folder is listed, comparing with an exact list
  // also shows that no temporary file was left.
  std::vector<std::string> BookFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(data_.path() + "/Data/01")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool Has(const std::string& text) const { return trace_.find(text) != std::string::npos; }

  // server_ is declared after service_ and so destroyed before it: the server ends before the
  // folder it serves.
  testing_support::TempDir data_, service_;
  std::unique_ptr<LocalService> server_;
  std::string url_;
  std::string trace_;
};

// An update from version 1 to a version 2 of two bundles is killed after the first bundle has
// arrived. The book must then open offline from the files of version 1, byte for byte, with the
// saved version still 1.
TEST_F(DataFolderRoadTest, AnUpdateKilledHalfwayLeavesTheBookThatReadBefore) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  ASSERT_NO_FATAL_FAILURE(Download());
  const std::string info = testing_support::ReadFileBytes(data_.path() + "/Data/01/AssetBundleInfo.txt");
  const std::string bundle = testing_support::ReadFileBytes(data_.path() + "/Data/01/" + kOwn);
  // Version 2, of two bundles.
  WriteAll(Book01("AssetBundleInfo.txt"), "[VerSion]\nVer = 2\n[AssetBundleInfo]\nBundle0 = " + kOwn +
                                              "\nBundle1 = extra.bundle\n");
  // One byte longer than the saved bundle, so the comparison at the end can tell the new file from
  // the old.
  WriteAll(Book01(kOwn), bundle + "\n");
  WriteAll(Book01("extra.bundle"), "extra");

  RunnerProcess app({"--data", data_.path(), "--service", url_, "--log", "--script", "-"});
  ASSERT_TRUE(app.started());
  // The bar stands in brackets because it would otherwise separate two alternatives of the
  // pattern. The last command waits for the first bundle, and with no further command in the pipe
  // the app goes no further.
  app.Send(kToTheShelf + "tap " + kItem + "PlayIcon\nuntil \"popup 핌보 영어[|]새로운 버젼이 있습니다\" 5\n" +
           "popup 확인\nuntil \"에셋번들 다운로드 성공 : 1번째\" 30\n");
  ASSERT_TRUE(app.ReadUntil("log 에셋번들 다운로드 성공 : 1번째\n")) << app.printed();
  app.Kill();

  // Without network nothing can be fetched to repair the book, so the result rests on what the
  // kill left on disk.
  auto run = OpenOffline();
  ASSERT_EQ(run.code, 0) << run.trace;
  EXPECT_TRUE(Has(" scene qv_b_eng_Contaner\n"));
  EXPECT_FALSE(Has("책을 열 수 없습니다")) << trace_;
  EXPECT_TRUE(Has(" log 덥개: False\n")) << trace_;
  // Neither extra.bundle nor a half-written file may remain beside the two old ones.
  EXPECT_EQ(BookFiles(), (std::vector<std::string>{"AssetBundleInfo.txt", kOwn}));
  EXPECT_EQ(testing_support::ReadFileBytes(data_.path() + "/Data/01/AssetBundleInfo.txt"), info);
  EXPECT_EQ(testing_support::ReadFileBytes(data_.path() + "/Data/01/" + kOwn), bundle);
  EXPECT_EQ(Saved("bookVersion"), "[1,0,0,0,0,0,0,0,0,0]");
}

TEST_F(DataFolderRoadTest, ASecondAppOnTheFolderIsRefusedUntilTheFirstEndsEvenByAKill) {
  RunnerProcess first({"--data", data_.path(), "--offline", "--script", "-"});
  ASSERT_TRUE(first.started());
  first.Send("frames 1\n");
  // A scene line shows that the app is past its start and therefore holds the folder.
  ASSERT_TRUE(first.ReadUntil(" scene ")) << first.printed();
  const std::string refusal = "the data folder " + data_.path() + " is in use by another instance of the app (process " +
                              std::to_string(first.pid()) + "); close it, or give this one another folder with --data";

  // popen gives back stdout alone, so stderr is joined to it to catch the refusal wherever it is
  // printed.
  const std::string command = std::string(QV_RUNNER_BINARY) + " --offline --data '" + data_.path() +
                              "' --script /dev/null 2>&1 </dev/null";
  FILE* second = ::popen(command.c_str(), "r");
  ASSERT_NE(second, nullptr);
  std::string said;
  char buffer[1024];
  // Read to the end before pclose, which would otherwise close the pipe while the process may
  // still be writing.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, second)) > 0;) said.append(buffer, n);
  int status = ::pclose(second);
  // pclose returns a wait status, not the exit code, so it has to be taken apart first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(said, "qv_b_eng: " + refusal + "\n");

  // The same refusal once more, from a runner inside the test's own process.
  RunnerOptions options = testing_support::DemoOptions(data_.path());
  options.offline = true;
  {
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    EXPECT_FALSE(runner.Start(error));
    EXPECT_EQ(error, refusal);
  }
  // The first app gets no chance to release the folder itself, yet the next start must succeed.
  first.Kill();
  std::ostringstream out;
  AppRunner runner(options, out);
  std::string error;
  EXPECT_TRUE(runner.Start(error)) << error;
}

// Each case puts something unusable in place of the preference file and starts the app offline.
// The report must name the reason, the old entry must be kept as .damaged, and a new regular file
// must take the saves.
TEST_F(DataFolderRoadTest, ADamagedStoreIsSetAsideAndSavingWorksAgain) {
  const std::string store = data_.path() + "/prefs.json";
  // Outside the data folder, so that a link can lead out of it and the clearing between cases does
  // not reach the target.
  testing_support::TempDir outside;
  const std::string elsewhere = outside.path() + "/store.json";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reported;
  };
  const Case cases[] = {
      {"a link to a store elsewhere", [&] { fs::create_symlink(elsewhere, store); },
       "is damaged (" + store + ": a symbolic link); kept as " + store + ".damaged; starting empty"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", store); },
       "is damaged (" + store + ": a symbolic link); kept as " + store + ".damaged; starting empty"},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); },
       "is damaged (" + store + ": a named pipe); kept as " + store + ".damaged; starting empty"},
      {"128 MB",
       [&] {
         WriteAll(store, "{}");
         // Extended as a hole: 128 << 20 is 134217728 bytes, far over the limit of 1048576,
         // without writing them to disk.
         fs::resize_file(store, uint64_t{128} << 20);  // sparse
       },
       "is damaged (" + store + ": larger than 1048576 bytes); kept as " + store + ".damaged; starting empty"},
      {"values of the wrong type",
       [&] { WriteAll(store, R"({"IsInit": 1, "IsPermissionSave": "True", "bookDownLoad": "[1,0,0,0,0,0,0,0,0,0]",
                              "bookVersion": "[1,0,0,0,0,0,0,0,0,0]"})"); },
       "holds values that are not text (IsInit); they are left out, a copy kept as " + store +
           ".damaged; the other values are kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the last case's store and its .damaged copy, which could otherwise satisfy this
    // case's checks.
    for (auto& e : fs::directory_iterator(data_.path())) fs::remove_all(e.path());
    // All ten flags are set here, so an app that followed the link would show ten ones where an
    // empty start gives ten zeros.
    WriteAll(elsewhere, R"({"IsInit": "True", "bookDownLoad": "[1,1,1,1,1,1,1,1,1,1]"})");
    WriteAll(data_.path() + "/.prefs.json..tmp-99-1", "left by a killed save");
    c.make();
    RunnerOptions options = Options();
    options.offline = true;
    auto run = Play("until \"scene qv_b_eng_Intro\" 30\n", options);
    ASSERT_EQ(run.code, 0) << run.trace;
    EXPECT_TRUE(Has(" error PlayerPrefs: the preference file " + store + " " + c.reported + "\n")) << trace_;
    EXPECT_TRUE(Has(" file.delete .prefs.json..tmp-99-1\n")) << trace_;
    // symlink_status looks at the entry itself and not at what a link points to. The link must
    // have been moved aside as a link, and the new store must be a file of its own.
    EXPECT_TRUE(fs::exists(fs::symlink_status(store + ".damaged")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store)));
    // Written anew in each case, also where the old value was the number 1 and was left out.
    EXPECT_EQ(Saved("IsInit"), "True");
    // Wrong types cost just the values concerned: the flags there were text and survive. In the
    // other cases nothing is taken over.
    EXPECT_EQ(Saved("bookDownLoad"), std::string(c.name) == "values of the wrong type" ? "[1,0,0,0,0,0,0,0,0,0]"
                                                                                      : "[0,0,0,0,0,0,0,0,0,0]");
    // The target of the link was not written through.
    EXPECT_EQ(testing_support::ReadFileBytes(elsewhere), R"({"IsInit": "True", "bookDownLoad": "[1,1,1,1,1,1,1,1,1,1]"})");
  }
}

TEST_F(DataFolderRoadTest, ABundleTooLargeToOpenTakesTheRoadOfADamagedCopy) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  ASSERT_NO_FATAL_FAILURE(Download());
  // One byte over the limit, the smallest size that must be refused. It is set after the download,
  // so the saved copy is what fails.
  fs::resize_file(data_.path() + "/Data/01/" + kOwn, eng::AssetBundle::kMaxFileBytes + 1);
  auto run = Play(kToTheShelf + "net off\ntap " + kItem + "PlayIcon\nuntil \" popup \" 2\npopup 확인\npopup 확인\n" +
                  "until \"scene qv_b_eng_Contaner\" 30\nuntil \"popup 핌보 영어[|]책을 열 수 없습니다\" 5\n" +
                  "popup 확인\nuntil \"scene qv_b_eng_sub1_Menu\" 10\n");
  ASSERT_EQ(run.code, 0) << run.trace;
  EXPECT_TRUE(Has(": larger than " + std::to_string(eng::AssetBundle::kMaxFileBytes) + " bytes\n")) << trace_;
  // The download had set book 01 to 1; the failed opening takes it back to 0.
  EXPECT_EQ(Saved("bookDownLoad"), "[0,0,0,0,0,0,0,0,0,0]");
}

// Each case changes the service copy, taps book 01's download button on a fresh data folder, plays
// its own script and checks the trace and the saved values.
TEST_F(DataFolderRoadTest, ServiceAnswersThatCannotBeUsedAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const std::string& service)> change;
    std::string script;  // after the tap on book 01's download button
    std::function<void(DataFolderRoadTest&)> expect;
  };
  const Case cases[] = {
      {"an info file without a usable version",
       [](const std::string& s) {
         WriteAll(s + "/books/qv_b_eng_sub1_book01/AssetBundleInfo.txt", "[VerSion]\nVer = abc\n[AssetBundleInfo]\n");
       },
       "until \" popup \" 5\npopup 확인\nframes 2\n",
       [](DataFolderRoadTest& t) {
         EXPECT_TRUE(t.Has(" popup 핌보 영어|AssetBundleInfo.txt 다운로드에 실패하였습니다.|확인\n")) << t.trace_;
         // The bundle's name never ends a line of the trace, so it was neither requested nor
         // written.
         EXPECT_FALSE(t.Has("qv_b_eng_sub1_book01.bundle\n"));
         EXPECT_EQ(t.Saved("bookDownLoad"), "[0,0,0,0,0,0,0,0,0,0]");
       }},
      {"a version without bundles",
       [](const std::string& s) {
         // A usable version with an empty list is accepted: there is nothing to fetch, and the
         // book counts as downloaded.
         WriteAll(s + "/books/qv_b_eng_sub1_book01/AssetBundleInfo.txt", "[VerSion]\nVer = 1\n[AssetBundleInfo]\n");
       },
       "until \"모든 에셋번들 다운로드 완료\" 5\nframes 2\nshow\n",
       [](DataFolderRoadTest& t) {
         EXPECT_TRUE(t.Has("PlayIcon [tap]")) << t.trace_;
         EXPECT_TRUE(t.Has("\n  Trash_Button [tap]\n")) << t.trace_;
         EXPECT_EQ(t.Saved("bookDownLoad"), "[1,0,0,0,0,0,0,0,0,0]");
       }},
      {"a bundle too large to be opened",
       [](const std::string& s) { fs::resize_file(s + "/books/qv_b_eng_sub1_book01/" + kOwn, eng::AssetBundle::kMaxFileBytes + 1); },
       "until \" popup \" 10\npopup 확인\nframes 2\n",
       [](DataFolderRoadTest& t) {
         EXPECT_TRUE(t.Has(" log 다운로드 오류 : Answer too large: more than 16777216 bytes\n")) << t.trace_;
         EXPECT_TRUE(t.Has(" popup 핌보 영어|다운로드에 실패하였습니다.네트워크 에러|확인\n")) << t.trace_;
         // The folder itself must exist, as listing a missing one would throw; it has to be empty,
         // without even the info file.
         EXPECT_TRUE(t.BookFiles().empty());
       }},
      {"a listed name of the form of an old temporary file",
       [](const std::string& s) {
         WriteAll(s + "/books/qv_b_eng_sub1_book01/AssetBundleInfo.txt",
                  "[VerSion]\nVer = 1\n[AssetBundleInfo]\nBundle0 = " + kOwn + "\nBundle1 = .extra.tmp\n");
         WriteAll(s + "/books/qv_b_eng_sub1_book01/.extra.tmp", "extra");
       },
       "until \"file.write Data/01/AssetBundleInfo.txt\" 30\nframes 2\ntap " + kItem +
           "PlayIcon\nuntil \"scene qv_b_eng_Contaner\" 30\nwait 0.5\n",
       [](DataFolderRoadTest& t) {
         EXPECT_FALSE(t.Has("책을 열 수 없습니다")) << t.trace_;
         // The dotted file is on the list, so it belongs to the book and must still be there after
         // the opening.
         EXPECT_EQ(t.BookFiles(), (std::vector<std::string>{".extra.tmp", "AssetBundleInfo.txt", kOwn}));
       }},
      {"a book list whose path for book 02 is refused",
       [](const std::string& s) {
         std::string list = testing_support::ReadFileBytes(s + "/service/list.aspx");
         // Matched as exact text, line break and indentation included; the assertion below stops
         // the case if the list is laid out differently.
         const std::string entry = "\"Path\": \"/books/qv_b_eng_sub1_book02/\",\n  \"use\": true";
         size_t at = list.find(entry);
         ASSERT_NE(at, std::string::npos);
         list.replace(at, entry.size(), "\"Path\": \"//elsewhere.invalid/books/\",\n  \"use\": false");
         WriteAll(s + "/service/list.aspx", list);
       },
       "frames 2\nshow\n",
       [](DataFolderRoadTest& t) {
         // Entries count from 0, so entry 1 is book 02.
         EXPECT_TRUE(t.Has(" log [Error] book list entry 1: its path is not used: the path begins with \"//\"\n"))
             << t.trace_;
         // Book 02 disabled, as the list says: no download button.
         size_t at = t.trace_.find("\n        Book_02\n");
         ASSERT_NE(at, std::string::npos) << t.trace_;
         // Cut out from Book_02's line up to Book_03's, because other books of the shelf may show
         // a download button too.
         std::string item = t.trace_.substr(at, t.trace_.find("\n        Book_03\n") - at);
         EXPECT_EQ(item.find("DownIcon"), std::string::npos) << item;
         EXPECT_NE(item.find("Dupge"), std::string::npos) << item;
         EXPECT_EQ(t.Saved("bookUse"), "[1,0,1,1,1,1,1,1,1,1]");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A saved flag from the case before would give book 01 the play button, and the tap on
    // DownIcon would find nothing.
    for (auto& e : fs::directory_iterator(data_.path())) fs::remove_all(e.path());
    // The copy in Serve() refuses to overwrite, so the service folder must be empty again.
    for (auto& e : fs::directory_iterator(service_.path())) fs::remove_all(e.path());
    server_.reset();
    // Catches a failed assertion inside the change as well, such as a list entry that was not
    // found.
    ASSERT_NO_FATAL_FAILURE(Serve(c.change));
    auto run = Play(kToTheShelf + "tap " + kItem + "DownIcon\n" + c.script);
    ASSERT_EQ(run.code, 0) << run.trace;
    c.expect(*this);
  }
}

}  // namespace
