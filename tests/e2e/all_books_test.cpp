// All ten books downloaded on one shelf of a fresh data folder and opened, one after another, in
// the container scene (assets/scenarios/all_books.txt).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/fixture.h"
#include "support/scenario.h"

namespace {

TEST(AllBooksTest, EveryBookDownloadsOnOneShelfAndOpensInTheContainerScene) {
  testing_support::TempDir dir;
  RunnerOptions options = testing_support::ScenarioOptions("all_books.txt", dir.path());
  auto run = testing_support::PlayScript(options, testing_support::ScenarioText("all_books.txt"));
  ASSERT_EQ(run.code, 0) << run.trace;
  auto events = testing_support::WithoutTimes(run.trace);
  EXPECT_EQ(testing_support::Matching(events, "^error"), std::vector<std::string>{}) << run.trace;

  std::vector<std::string> road;
  for (int book = 1; book <= 10; ++book) {
    char nn[8];
    std::snprintf(nn, sizeof nn, "%02d", book);
    road.push_back(std::string("file.write Data/") + nn + "/qv_b_eng_sub1_book" + nn + ".bundle");
    road.push_back("scene qv_b_eng_Contaner");
    road.push_back(std::string("log currentPageNum: 0"));
    road.push_back("scene qv_b_eng_sub1_Menu");
  }
  EXPECT_EQ(testing_support::FirstOutOfOrder(events, road), "") << run.trace;
  // Each visit of the container scene showed a caption of the book's first page.
  int visits = 0, spoken = 0;
  bool inBook = false, caption = false;
  for (const std::string& e : events) {
    if (e == "scene qv_b_eng_Contaner") inBook = true, caption = false, ++visits;
    if (inBook && e.rfind("caption ", 0) == 0) caption = true;
    if (inBook && e == "scene qv_b_eng_sub1_Menu") inBook = false, spoken += caption;
  }
  EXPECT_EQ(visits, 10);
  EXPECT_EQ(spoken, 10);

  // Every book is kept as downloaded, with its version, in the store on disk.
  std::ifstream in(dir.path() + "/prefs.json");
  ASSERT_TRUE(in) << "no preference store";
  auto prefs = nlohmann::json::parse(in);
  EXPECT_EQ(nlohmann::json::parse(prefs["bookDownLoad"].get<std::string>()), nlohmann::json(std::vector<int>(10, 1)));
  EXPECT_EQ(nlohmann::json::parse(prefs["bookVersion"].get<std::string>()), nlohmann::json(std::vector<int>(10, 1)));
}

}  // namespace
