#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "content/IniFile.h"
#include "content/TextAsset.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

using Pairs = std::vector<std::string>;

// Every pair as "full key|value|comment", in list order.
Pairs Dump(const IniFile& ini) {
  Pairs out;
  for (auto& p : ini.values()) out.push_back(p.key + "|" + p.value + "|" + p.comment);
  return out;
}

class IniFileTest : public EngineTest {
 protected:
  IniFileTest() { engine().trace().SetLogEnabled(true); }
  std::vector<std::string> Logs(size_t from = 0) const { return EventsOf({"log"}, from); }
};

// ---- the parser ----

struct ParseCase {
  const char* name;
  std::string text;
  Pairs pairs;
  std::vector<std::string> logs;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class IniParseTest : public IniFileTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(IniParseTest, ReadsPairsInOrder) {
  const ParseCase& c = GetParam();
  IniFile ini;
  ini.Parse(c.text);
  EXPECT_EQ(Dump(ini), c.pairs);
  EXPECT_EQ(Logs(), c.logs);
  EXPECT_EQ(ini.currentGroup(), "");
}

const ParseCase kParseCases[] = {
    {"TopLevelKeysKeepTheirOwnNames", "a = 1\nb=2\n", {"a|1|", "b|2|"}, {}},
    {"GroupPrefixesItsKeys", "x=0\n[G]\nk = v\n", {"x|0|", "G/k|v|"}, {}},
    {"NestedGroupHeader", "[A/B]\nk = v", {"A/B/k|v|"}, {}},
    {"EmptyHeaderReturnsToTopLevel", "[G]\na=1\n[]\nb=2", {"G/a|1|", "b|2|"}, {}},
    {"GroupNameKeepsInnerSpaces", "[ VerSion ]\nVer = 3", {" VerSion /Ver|3|"}, {}},
    {"WhiteSpaceAroundLineKeyAndValueIsDropped",
     " \t key \t =  value with inner  spaces \t ",
     {"key|value with inner  spaces|"},
     {}},
    {"UnicodeWhiteSpaceIsTrimmedToo", "\xC2\xA0k = v\xE3\x80\x80", {"k|v|"}, {}},
    {"FurtherEqualsStayInTheValue", "url = a=b==c=", {"url|a=b==c=|"}, {}},
    {"EmptyValue", "k =", {"k||"}, {}},
    {"BlankLinesLeadingEqualsAndBareWordsArePassedOver", "\n   \n= x\n  =y\njust text\nk=v\n", {"k|v|"}, {}},
    {"QuotedValueLosesItsQuotes", "k = \"  spaced \"", {"k|  spaced |"}, {}},
    {"TwoQuotesReadAsEmpty", "k = \"\"", {"k||"}, {}},
    {"OneQuoteStays", "k = \"", {"k|\"|"}, {}},
    {"QuoteOnOneSideOnlyStays", "k = \"abc", {"k|\"abc|"}, {}},
    {"LaterCommentReplacesEarlier", "; first\n#   second  \nk = v", {"k|v|second"}, {}},
    {"CommentGoesToTheNextKeyOnly", "; c\na=1\nb=2", {"a|1|c", "b|2|"}, {}},
    {"CommentBeforeGroupBelongsToItsFirstKey", "; c\n[G]\n\nk=v", {"G/k|v|c"}, {}},
    {"CommentAfterLastKeyIsDropped", "k=v\n; trailing", {"k|v|"}, {}},
    {"DuplicateKeepsFirstPlaceLastValueAndComment",
     "; one\na=1\nb=2\n; three\na=3",
     {"a|3|three", "b|2|"},
     {}},
    {"DuplicateWithoutCommentClearsTheComment", "; one\na=1\na=2", {"a|2|"}, {}},
    {"SameKeyInTwoGroupsIsTwoPairs", "[A]\nk=1\n[B]\nk=2", {"A/k|1|", "B/k|2|"}, {}},
    {"UnclosedHeaderIsLoggedAndTheGroupStays",
     "[G]\na=1\n[H\nb=2",
     {"G/a|1|", "G/b|2|"},
     {"log error: Trailing ']' character not found in line: [H"}},
    {"CrLfAndCrLineEnds", "a=1\r\nb=2\rc=3\r\n", {"a|1|", "b|2|", "c|3|"}, {}},
    {"EmptyText", "", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, ParseReplacesWhatWasThereAndResetsTheGroupStack) {
  IniFile ini;
  ini.Set("old", "1");
  ini.BeginGroup("Open");
  ini.Parse("[G]\nk=v");
  EXPECT_EQ(Dump(ini), (Pairs{"G/k|v|"}));
  EXPECT_EQ(ini.currentGroup(), "");
  size_t mark = Mark();
  ini.EndGroup();  // the stack was emptied too
  EXPECT_EQ(Logs(mark),
            (std::vector<std::string>{"log error: Failed to close group. There is no more openned group"}));
}

TEST_F(IniFileTest, LoadsFromATextAssetAndAReader) {
  TextAsset asset;
  asset.text = "[G]\nk = from asset";
  EXPECT_EQ(IniFile(asset).Get("G/k"), "from asset");

  std::istringstream reader("k = from reader\n");
  IniFile ini;
  ini.Load(reader);
  EXPECT_EQ(ini.Get("k"), "from reader");
}

// ---- groups and lookups ----

TEST_F(IniFileTest, GroupsNestAndScopeEveryLookupAndSetter) {
  IniFile ini;
  ini.Set("top", "t");
  ini.BeginGroup("A");
  ini.Set("a", "1");
  ini.BeginGroup("B");
  EXPECT_EQ(ini.currentGroup(), "A/B/");
  ini.Set("b", "2", "note");
  EXPECT_EQ(ini.Get("b"), "2");
  EXPECT_FALSE(ini.ContainsKey("a"));
  ini.EndGroup();
  EXPECT_EQ(ini.currentGroup(), "A/");
  EXPECT_TRUE(ini.ContainsKey("a"));
  EXPECT_EQ(ini.Get("B/b"), "2");
  // Inside a group: its keys with the path cut off; nested ones keep their inner path.
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"a", "B/b"}));
  EXPECT_EQ(Dump(ini), (Pairs{"a|1|", "B/b|2|note"}));
  EXPECT_EQ(ini.count(), 2u);
  ini.EndGroup();
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"top", "A/a", "A/B/b"}));
  EXPECT_EQ(ini.count(), 3u);

  size_t mark = Mark();
  ini.EndGroup();
  EXPECT_EQ(ini.currentGroup(), "");
  EXPECT_EQ(Logs(mark),
            (std::vector<std::string>{"log error: Failed to close group. There is no more openned group"}));
}

TEST_F(IniFileTest, MissingKeysAndInvalidKeyNamesGiveTheDefault) {
  IniFile ini;
  ini.Parse("k = v");
  EXPECT_EQ(ini.Get("missing", "dflt"), "dflt");
  EXPECT_EQ(ini.Get("missing"), "");
  EXPECT_EQ(ini.GetString("missing", "d2"), "d2");
  EXPECT_EQ(ini.Get("K", "case matters"), "case matters");
  EXPECT_EQ(ini.GetInt("missing", 7), 7);
  size_t mark = Mark();
  EXPECT_EQ(ini.Get("k=v", "dflt"), "dflt");
  EXPECT_EQ(ini.GetInt("a=b", 9), 9);
  EXPECT_EQ(Logs(mark), (std::vector<std::string>{"log error: Invalid key name: k=v",
                                                  "log error: Invalid key name: a=b"}));
}

// ---- typed getters ----

struct TypedCase {
  std::string text;
  enum Kind { Int, Float, Double, Bool, Bytes } kind;
  std::string expected;  // the value read, formatted; "default" when the default came back
};
void PrintTo(const TypedCase& c, std::ostream* os) {
  const char* kinds[] = {"int", "float", "double", "bool", "bytes"};
  *os << kinds[c.kind] << " from " << ::testing::PrintToString(c.text) << " reads " << c.expected;
}

std::string ReadTyped(const IniFile& ini, TypedCase::Kind kind) {
  switch (kind) {
    case TypedCase::Int: {
      int v = ini.GetInt("k", -999);
      return v == -999 ? "default" : std::to_string(v);
    }
    case TypedCase::Float: {
      float v = ini.GetFloat("k", -999.f);
      if (v == -999.f) return "default";
      std::ostringstream os;
      os << v;
      return os.str();
    }
    case TypedCase::Double: {
      double v = ini.GetDouble("k", -999.0);
      if (v == -999.0) return "default";
      std::ostringstream os;
      os << v;
      return os.str();
    }
    case TypedCase::Bool: {
      // Two reads with opposite defaults tell a real value from the default.
      bool a = ini.GetBool("k", false), b = ini.GetBool("k", true);
      return a != b ? "default" : (a ? "true" : "false");
    }
    case TypedCase::Bytes: {
      IniFile::ByteArray def{0xEE};
      IniFile::ByteArray v = ini.GetByteArray("k", def);
      if (v == def) return "default";
      std::string out;
      for (uint8_t b : v) out += std::to_string(b) + ",";
      return out;
    }
  }
  return "";
}

class IniTypedGetTest : public IniFileTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(IniTypedGetTest, ConvertsOrGivesTheDefault) {
  const TypedCase& c = GetParam();
  IniFile ini;
  ini.Set("k", c.text);
  EXPECT_EQ(ReadTyped(ini, c.kind), c.expected) << "text '" << c.text << "'";
  IniFile empty;  // a missing key reads as "", which converts to nothing
  EXPECT_EQ(ReadTyped(empty, c.kind), "default");
}

const TypedCase kTypedCases[] = {
    {"42", TypedCase::Int, "42"},
    {"-7", TypedCase::Int, "-7"},
    {"+5", TypedCase::Int, "5"},
    {"2147483647", TypedCase::Int, "2147483647"},
    {"2147483648", TypedCase::Int, "default"},
    {"4.5", TypedCase::Int, "default"},
    {"12abc", TypedCase::Int, "default"},
    {"0x10", TypedCase::Int, "default"},
    {"+-5", TypedCase::Int, "default"},
    {" 5", TypedCase::Int, "default"},
    {"", TypedCase::Int, "default"},
    {"1.5", TypedCase::Float, "1.5"},
    {"-2e3", TypedCase::Float, "-2000"},
    {"1,5", TypedCase::Float, "default"},
    {"abc", TypedCase::Float, "default"},
    {"1e60", TypedCase::Float, "default"},
    {"0.25", TypedCase::Double, "0.25"},
    {"1e300", TypedCase::Double, "1e+300"},
    {"1e400", TypedCase::Double, "default"},
    {"3.", TypedCase::Double, "3"},
    {"1.5x", TypedCase::Double, "default"},
    {"True", TypedCase::Bool, "true"},
    {"true", TypedCase::Bool, "true"},
    {"TRUE", TypedCase::Bool, "true"},
    {"False", TypedCase::Bool, "false"},
    {"fALSE", TypedCase::Bool, "false"},
    {"1", TypedCase::Bool, "default"},
    {"yes", TypedCase::Bool, "default"},
    {"True ", TypedCase::Bool, "default"},
    {"00FFa0", TypedCase::Bytes, "0,255,160,"},
    {"7f", TypedCase::Bytes, "127,"},
    {"ABC", TypedCase::Bytes, "default"},
    {"GG", TypedCase::Bytes, "default"},
    {"0 ", TypedCase::Bytes, "default"},
    {"", TypedCase::Bytes, "default"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniTypedGetTest, ::testing::ValuesIn(kTypedCases));

// ---- setters ----

TEST_F(IniFileTest, TypedSettersWriteTheirTextForm) {
  IniFile ini;
  ini.Set("i", 42);
  ini.SetInt("neg", -3, "c");
  ini.Set("f", 0.1f);
  ini.SetDouble("d", 0.1);
  ini.Set("t", true);
  ini.SetBool("fa", false);
  ini.Set("bytes", IniFile::ByteArray{0x0A, 0xFF, 0x00});
  ini.Set("none", IniFile::ByteArray{});
  ini.Set("s", "text");
  ini.SetString("s2", std::string("more"), "c2");
  ini.Set("ll", 5000000000LL);
  ini.Set("ch", 'x');
  EXPECT_EQ(Dump(ini),
            (Pairs{"i|42|", "neg|-3|c", "f|0.1|", "d|0.1|", "t|True|", "fa|False|", "bytes|0AFF00|", "none||",
                   "s|text|", "s2|more|c2", "ll|5000000000|", "ch|x|"}));
}

TEST_F(IniFileTest, NumbersReadBackExactly) {
  const float floats[] = {0.1f,      1e-7f,      3.4028235e38f,
                          -123.456f, 16777217.f, std::numeric_limits<float>::infinity()};
  const double doubles[] = {0.1, 1.0 / 3.0, 1e-300, -9007199254740993.0, std::numeric_limits<double>::max()};
  IniFile ini;
  for (float f : floats) {
    ini.Set("f", f);
    EXPECT_EQ(ini.GetFloat("f", 0.f), f) << ini.Get("f");
  }
  for (double d : doubles) {
    ini.Set("d", d);
    EXPECT_EQ(ini.GetDouble("d", 0.0), d) << ini.Get("d");
  }
  ini.Set("nan", std::nan(""));
  EXPECT_TRUE(std::isnan(ini.GetDouble("nan", 0.0)));
  ini.Set("b", IniFile::ByteArray{1, 2, 254});
  EXPECT_EQ(ini.GetByteArray("b", {}), (IniFile::ByteArray{1, 2, 254}));
}

TEST_F(IniFileTest, SetReplacesInPlaceAndRejectsKeysWithEquals) {
  IniFile ini;
  ini.Set("a", "1", "ca");
  ini.Set("b", "2");
  ini.Set("a", "3");
  EXPECT_EQ(Dump(ini), (Pairs{"a|3|", "b|2|"}));
  size_t mark = Mark();
  ini.Set("x=y", "v");
  ini.Set("z=", 5);
  EXPECT_EQ(Dump(ini), (Pairs{"a|3|", "b|2|"}));
  EXPECT_EQ(Logs(mark), (std::vector<std::string>{"log error: Invalid key name: x=y",
                                                  "log error: Invalid key name: z="}));
}

// ---- editing ----

TEST_F(IniFileTest, RemoveWorksInTheCurrentGroup) {
  IniFile ini;
  ini.Parse("k=top\n[G]\nk=1\nj=2");
  EXPECT_TRUE(ini.Remove("missing"));
  ini.BeginGroup("G");
  EXPECT_TRUE(ini.Remove("k"));
  EXPECT_FALSE(ini.ContainsKey("k"));
  ini.EndGroup();
  EXPECT_EQ(Dump(ini), (Pairs{"k|top|", "G/j|2|"}));
  ini.Set("G/k", "new");  // a removed key comes back at the end
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"k", "G/j", "G/k"}));
}

TEST_F(IniFileTest, RenameKeyKeepsThePlaceAndReplacesAnyPairOfTheNewName) {
  IniFile ini;
  ini.Parse("a=1\nb=2\nc=3");
  EXPECT_TRUE(ini.RenameKey("a", "a"));
  EXPECT_TRUE(ini.RenameKey("b", "x"));
  EXPECT_EQ(Dump(ini), (Pairs{"a|1|", "x|2|", "c|3|"}));
  EXPECT_TRUE(ini.RenameKey("a", "c"));
  EXPECT_EQ(Dump(ini), (Pairs{"c|1|", "x|2|"}));
  EXPECT_EQ(ini.Get("c"), "1");

  size_t mark = Mark();
  EXPECT_FALSE(ini.RenameKey("c", "bad=name"));
  EXPECT_FALSE(ini.RenameKey("nope", "y"));
  EXPECT_EQ(Logs(mark),
            (std::vector<std::string>{"log error: Invalid key name: bad=name",
                                      "log error: Failed to rename key. There is no key with name: nope"}));
  EXPECT_EQ(Dump(ini), (Pairs{"c|1|", "x|2|"}));

  ini.BeginGroup("G");
  ini.Set("k", "v");
  EXPECT_TRUE(ini.RenameKey("k", "m"));
  ini.EndGroup();
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"c", "x", "G/m"}));
}

TEST_F(IniFileTest, RenameOntoAnEqualPairLeavesExactlyOnePair) {
  // The renamed pair and the one it replaces are equal once renamed; removing the replaced one
  // must not take the renamed one out of the list instead.
  IniFile ini;
  ini.Parse("; same\na = v\n; same\nb = v\nz = 0");
  EXPECT_TRUE(ini.RenameKey("a", "b"));
  EXPECT_EQ(Dump(ini), (Pairs{"b|v|same", "z|0|"}));
  EXPECT_EQ(ini.count(), 2u);
  EXPECT_TRUE(ini.Remove("b"));
  EXPECT_EQ(Dump(ini), (Pairs{"z|0|"}));
  EXPECT_EQ(ini.ToString(), "z = 0\n");
}

TEST_F(IniFileTest, ClearEmptiesPairsAndGroups) {
  IniFile ini;
  ini.Parse("[G]\nk=v");
  ini.BeginGroup("G");
  ini.Clear();
  EXPECT_EQ(ini.count(), 0u);
  EXPECT_EQ(ini.currentGroup(), "");
  ini.Set("k", "1");
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"k"}));
}

// ---- equality, hashing, copies ----

TEST_F(IniFileTest, EqualityComparesPairsByFullKeyNotOrder) {
  IniFile a, b, c;
  a.Parse("x=1\n[G]\n; n\ny=2");
  b.Parse("[G]\n; n\ny=2\n[]\nx=1");
  c.Parse("x=1\n[G]\ny=2");  // no comment
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == c);
  IniFile d;
  d.Parse("x=1");
  EXPECT_FALSE(a == d);
  EXPECT_FALSE(d == a);
  EXPECT_EQ(IniFile::KeyPair({"G/y", "2", "n"}).ToString(), "[KeyPair: key=G/y, value=2, comment=n]");
}

TEST_F(IniFileTest, ACopyIsIndependent) {
  IniFile a;
  a.Parse("x=1\ny=2");
  IniFile b = a;
  b.Set("x", "changed");
  b.Remove("y");
  EXPECT_EQ(Dump(a), (Pairs{"x|1|", "y|2|"}));
  EXPECT_EQ(Dump(b), (Pairs{"x|changed|"}));
  a = b;
  a.Set("x", "again");
  EXPECT_EQ(b.Get("x"), "changed");
}

// ---- the writer ----

TEST_F(IniFileTest, WriterLaysOutGroupsCommentsAndQuotes) {
  IniFile ini;
  ini.Set("top", "1");
  ini.BeginGroup("VerSion");
  ini.Set("Ver", 3, "content version");
  ini.BeginGroup("Inner");
  ini.Set("k", " padded");
  ini.EndGroup();
  ini.EndGroup();
  ini.Set("back", "tab\t");
  EXPECT_EQ(ini.ToString(),
            "top = 1\n"
            "\n[VerSion]\n\n"
            "; content version\n"
            "Ver = 3\n"
            "\n[VerSion/Inner]\n\n"
            "k = \" padded\"\n"
            "\n[]\n\n"
            "back = \"tab\t\"\n");
  std::ostringstream out;
  ini.Save(out);
  EXPECT_EQ(out.str(), ini.ToString());
}

TEST_F(IniFileTest, FirstGroupHeaderHasNoBlankLineBeforeIt) {
  IniFile ini;
  ini.Parse("[G]\nk=v");
  EXPECT_EQ(ini.ToString(), "[G]\n\nk = v\n");
}

TEST_F(IniFileTest, WrittenTextReadsBackToTheSamePairs) {
  IniFile ini;
  ini.Set("lead", " space");
  ini.Set("trail", "tab\t");
  ini.Set("inner", "a  b");
  ini.Set("equals", "a=b=c");
  ini.Set("empty", "");
  ini.Set("quoteInside", "say \"hi\" now");
  ini.Set("spacedQuotes", " \"x\" ");
  ini.BeginGroup("A");
  ini.Set("k", "1", "a comment; with # marks");
  ini.BeginGroup("B");
  ini.Set("k", "2");
  ini.EndGroup();
  ini.EndGroup();
  ini.Set("afterGroups", "top", "last");
  ini.BeginGroup(" spaced group ");
  ini.Set("k", "3");
  ini.EndGroup();

  IniFile back;
  back.Parse(ini.ToString());
  EXPECT_EQ(Dump(back), Dump(ini));
  EXPECT_TRUE(back == ini);
}

TEST_F(IniFileTest, TheWriterQuotesOnlyForASpaceOrATabAtAnEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {" lead", "k = \" lead\""},          {"trail ", "k = \"trail \""},
      {"\ttab", "k = \"\ttab\""},          {"tab\t", "k = \"tab\t\""},
      {"nbsp\xC2\xA0", "k = nbsp\xC2\xA0"}, {"\xE3\x80\x80ideographic", "k = \xE3\x80\x80ideographic"},
      {"return\r", "k = return\r"},        {"in side", "k = in side"},
  };
  for (const auto& [value, line] : cases) {
    IniFile ini;
    ini.Set("k", value);
    EXPECT_EQ(ini.ToString(), line + "\n") << value;
  }
}

TEST_F(IniFileTest, WriterRoundTripDropsOnlyCommentEdgesAndOuterQuotes) {
  IniFile ini;
  ini.Set("q", "\"quoted\"", "  padded comment ");
  IniFile back;
  back.Parse(ini.ToString());
  EXPECT_EQ(Dump(back), (Pairs{"q|quoted|padded comment"}));
}

}  // namespace
