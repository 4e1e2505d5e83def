// The runner's options from the command line and from a scenario's options line.
#include "options.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenarioOptionsLineTest, IsTheFirstLineThatSaysOptions) {
  struct Case {
    const char* line;
    bool is;
    std::vector<std::string> words;
  };
  // The marker must open the line, straight after "#" and optional blanks; the same word later in
  // a comment or without "#" does not count. The second case also shows that a trailing carriage
  // return is dropped from the last word.
  for (const Case& c : {
           Case{"# options: --open-book 3 --log", true, {"--open-book", "3", "--log"}},
           Case{"#options:--log\r", true, {"--log"}},
           Case{"# options:", true, {}},
           Case{"# The start-up road. options: --log", false, {}},
           Case{"options: --log", false, {}},
           Case{"wait 1", false, {}},
       }) {
    std::vector<std::string> words;
    EXPECT_EQ(ScenarioOptionsLine(c.line, words), c.is) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScenarioOptionsTest, TheCommandLineWinsAndEachTakenOneIsSaid) {
  CommandLineOptions command;
  std::string why;
  ASSERT_TRUE(TakeArguments({"--open-book", "4", "--script", "x.txt", "--log"}, command, why)) << why;
  EXPECT_EQ(command.script, "x.txt");
  TakenOptions taken;
  // The given list names what the command line set, so open-book stays 4 although the scenario
  // says 3. "--log" counts as overridden even though both sides agree. Taken entries carry their
  // value, overridden ones only the name.
  ASSERT_TRUE(TakeScenarioOptions({"--open-book", "3", "--granted", "none", "--log", "--screen", "1024x768"},
                                  command.given, command.runner, taken, why))
      << why;
  EXPECT_EQ(command.runner.openBook, 4);
  EXPECT_FALSE(command.runner.allGranted);
  EXPECT_EQ(command.runner.screenWidth, 1024);
  EXPECT_EQ(taken.taken, (std::vector<std::string>{"--granted none", "--screen 1024x768"}));
  EXPECT_EQ(taken.overridden, (std::vector<std::string>{"--open-book", "--log"}));
}

TEST(ScenarioOptionsTest, ALineItCannotTakeFailsWholeWithTheReason) {
  struct Case {
    std::vector<std::string> words;
    const char* why;
  };
  // The first case puts a valid "--log" before the bad word, so the check on options.log below
  // fails if options are applied while the line is still being read.
  for (const Case& c : {
           Case{{"--log", "--nope"}, "unknown option --nope"},
           Case{{"--open-book"}, "--open-book needs N"},
           Case{{"--open-book", "11"}, "--open-book takes a book number from 1 to 10"},
           Case{{"--data", "/home"}, "--data is not for a scenario to set; give it on the command line"},
           Case{{"--script", "other.txt"},
                "--script is not for a scenario to set; give it on the command line"},
           Case{{"--help"}, "--help is not for a scenario to set; give it on the command line"},
           Case{{"log"}, "unknown option log"},
       }) {
    RunnerOptions options;
    TakenOptions taken;
    std::string why;
    EXPECT_FALSE(TakeScenarioOptions(c.words, {}, options, taken, why)) << c.why;
    EXPECT_EQ(why, c.why);
    EXPECT_FALSE(options.log) << "nothing is taken from a bad line";
  }
  // A bad value is found even where the command line gives the option.
  RunnerOptions options;
  // "--screen" is listed as given, so its value would be overridden anyway; it must still parse.
  TakenOptions taken;
  std::string why;
  EXPECT_FALSE(TakeScenarioOptions({"--screen", "big"}, {"--screen"}, options, taken, why));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(why.rfind("--screen takes WIDTHxHEIGHT", 0), 0u) << why;
}

}  // namespace
