// The runner walks book 01 on the demo content: downloaded from its own service on the stand-in
// shelf, opened in the container scene, then opened again offline from the saved copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(BookDownloadRunnerTest, DownloadsBookOneOpensItAndOpensItAgainOffline) {
  testing_support::TempDir data;
  RunnerOptions options = testing_support::ScenarioOptions("book01.txt", data.path());
  options.log = true;  // the test reads the debug log
  std::ostringstream out;
  AppRunner runner(options, out);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  std::istringstream script(testing_support::ScenarioText("book01.txt"));
  ASSERT_EQ(runner.RunScript(script, false), 0) << out.str();
  const std::string trace = out.str();
  const std::string book = runner.serviceUrl() + "/books/qv_b_eng_sub1_book01/";

  // The download: the info file with its time stamp, the bundle with the bar's progress, the
  // files written, the saved version and flag.
  EXPECT_TRUE(std::regex_search(
      trace, std::regex(" http GET " + book + "AssetBundleInfo\\.txt\\?requestTime=[0-9]+\n")));
  EXPECT_EQ(Count(trace, " http GET " + book + "qv_b_eng_sub1_book01.bundle\n"), 1u);
  EXPECT_NE(trace.find(" log 처음 받음!!\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(trace, std::regex(" log 0, [0-9.]+\n")));
  EXPECT_NE(trace.find(" log 에셋번들 다운로드 성공 : 1번째\n"), std::string::npos);
  for (const char* line :
       {" file.write Data\n", " file.write Data/01\n", " file.write Data/01/AssetBundleInfo.txt\n",
        " file.write Data/01/qv_b_eng_sub1_book01.bundle\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  auto& services = runner.engine().services();
  EXPECT_EQ(services.PrefGet("bookVersion"), "[1,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(services.PrefGet("bookDownLoad"), "[1,0,0,0,0,0,0,0,0,0]");
  std::vector<std::string> saved;
  for (auto& e : fs::directory_iterator(data.path() + "/Data/01"))
    saved.push_back(e.path().filename().string());
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{"AssetBundleInfo.txt", "qv_b_eng_sub1_book01.bundle"}));

  // Opened twice: the container scene with the book object in place and the cover off (the
  // cover's canvas is not among the active objects).
  EXPECT_EQ(Count(trace, " scene qv_b_eng_Contaner\n"), 2u);
  const std::regex placed(
      "# qv_b_eng_Contaner\n[^#]*Scene_Controll\n  qv_b_eng_sub1_book01\n[^#]*"
      "# DontDestroyOnLoad\nWWWHelper\nDataManager\n(?! )");
  EXPECT_EQ(std::distance(std::sregex_iterator(trace.begin(), trace.end(), placed), std::sregex_iterator()),
            2)
      << trace;

  // The second opening, offline: two popups, no request, the saved copy.
  size_t offline = trace.find(
      "popup 핌보 영어|네트워크에 연결되어 있지 않습니다.\\n잠시 후 다시 시도하여 주십시요.|확인\n");
  ASSERT_NE(offline, std::string::npos);
  const std::string after = trace.substr(offline);
  EXPECT_NE(after.find("popup 핌보 영어|네트워크에 연결되어 있지 않습니다.|확인\n"), std::string::npos);
  EXPECT_EQ(after.find(" http "), std::string::npos);
  EXPECT_NE(after.find(" log Contents 진입\n"), std::string::npos);
  EXPECT_NE(after.find(" log 덥개: False\n"), std::string::npos);
}

TEST(BookDownloadRunnerTest, GotoNeedsASceneOfTheBuild) {
  testing_support::TempDir data;
  RunnerOptions options = testing_support::DemoOptions(data.path());
  std::ostringstream out;
  AppRunner runner(options, out);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  EXPECT_FALSE(runner.Execute("goto qv_b_eng_Nowhere", error));
  EXPECT_NE(error.find("no scene qv_b_eng_Nowhere"), std::string::npos) << error;
}

}  // namespace
