// The runner program as a person starts it: where its commands, its options and its data
// folder come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/fixture.h"
#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

class RunnerProgramTest : public ::testing::Test {
 protected:
  // A script file of these lines.
  std::string Script(const std::string& text) {
    const std::string file = dir_.path() + "/script.txt";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the runner program opens it.
    std::ofstream(file) << text;
    return file;
  }
  // The fresh folder the run said it used, which must be gone.
  static void ExpectFreshFolderGone(const testing_support::ProgramRun& run) {
    std::smatch fresh;
    // The match holds iterators into run.errors, which therefore has to outlive it. As "." stops
    // at a line break, the captured path stays within one line.
    ASSERT_TRUE(std::regex_search(run.errors, fresh,
                                  std::regex("qv_b_eng: data in a fresh folder (.+), removed at the end")))
        << run.errors;
    EXPECT_FALSE(fs::exists(fresh[1].str())) << fresh[1];
  }
  testing_support::TempDir dir_;
};

TEST_F(RunnerProgramTest, PipedCommandsAreAScriptWithItsOptionsLineAndAFolderOfItsOwn) {
  // The book's own scene is there only with --open-book; the failed tap ends the run.
  const std::string input = Script(
      "# options: --open-book 2\nuntil \"scene open_qv_b_eng_sub1_book02\" 1\n"
      "tap Nowhere\nwait 1\n");
  // Both ways to read standard input, no arguments and a script named "-", must behave alike. The
  // first element spells out its type so that the list's element type can be deduced.
  for (std::vector<std::string> arguments : {std::vector<std::string>{}, {"--script", "-"}}) {
    auto run = testing_support::RunRunnerProgram(arguments, input);
    EXPECT_EQ(run.code, 1) << run.errors << run.out;
    EXPECT_NE(run.errors.find("qv_b_eng: options from standard input: --open-book 2\n"), std::string::npos)
        << run.errors;
    // This failure, and not one of the `until` before it, shows that the book's scene was reached
    // and so that the options line took effect.
    EXPECT_NE(run.errors.find("qv_b_eng: no object at Nowhere\n"), std::string::npos) << run.errors;
    EXPECT_EQ(run.out.find(" quit\n"), std::string::npos) << "the run ended at the failed command";
    ExpectFreshFolderGone(run);
  }
}

TEST_F(RunnerProgramTest, AGivenDataFolderIsKeptAndTheCommandLineWins) {
  const std::string data = dir_.path() + "/data";
  auto run = testing_support::RunRunnerProgram(
      {"--data", data, "--open-book", "3", "--script", Script("# options: --open-book 2 --log\nframes 1\n")});
  ASSERT_EQ(run.code, 0) << run.errors << run.out;
  EXPECT_NE(run.out.find(" scene open_qv_b_eng_sub1_book03\n"), std::string::npos) << run.out;
  // The two sources are merged option by option: --open-book 3 replaces the line's 2, while --log,
  // which the command line does not give, is still taken from the line.
  EXPECT_NE(run.errors.find("qv_b_eng: options from " + dir_.path() +
                            "/script.txt: --log (the command line's --open-book instead)\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("fresh folder"), std::string::npos) << run.errors;
  // The store is still there after the program has ended, so a folder named by --data is not
  // removed.
  EXPECT_TRUE(fs::exists(data + "/prefs.json"));
}

TEST_F(RunnerProgramTest, AnOptionsLineItCannotTakeStopsTheRunBeforeItStarts) {
  auto run =
      testing_support::RunRunnerProgram({"--script", Script("# options: --data /tmp/elsewhere\nframes 1\n")});
  // Code 2 stands for options that were refused, distinct from the 1 of a failed command. The
  // empty output below shows that not even the first scene was traced.
  EXPECT_EQ(run.code, 2) << run.errors;
  EXPECT_NE(run.errors.find("script.txt line 1: --data is not for a scenario to set"), std::string::npos)
      << run.errors;
  EXPECT_EQ(run.out, "");
}

}  // namespace
