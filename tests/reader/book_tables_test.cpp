// The tables of books 01 to 10: every key that a page of a book asks for, and every caption it
// shows, resolves in that book's tables; the sizes, the given texts and the page-class maps.
#include <gtest/gtest.h>

#include <set>

#include "reader/BookTables.h"

namespace {

// Turns the page numbers used in this file, which start at 1, into the index from 0 that
// PageSoundKey takes: page 3 is passed as 2.
std::string Key(int page, const std::string& suffix) { return PageSoundKey(page - 1, suffix); }

// One row covers a group of pages in one book that ask for the same keys. A page may be listed in
// more than one row; its keys are then checked row by row.
struct PageKeys {
  int book;
  std::vector<int> pages;  // page numbers that ask for these keys
  // Sound keys, then caption keys, each with "NN" standing for the page number.
  std::vector<std::string> sounds;
  // Looked up in the caption table, apart from the sounds. The two lists need not match: book 4's
  // page 5 plays na03 and na04 without a caption, and book 7's page 6 shows pica01 without listing
  // it as a sound.
  std::vector<std::string> captions;
};

// Fills in the page number. For page 3, "pNN_na01" is cut after the NN and "_na01" goes to Key,
// which supplies the whole prefix, so the leading p of the pattern is dropped too. Keys without
// NN, such as "kiss" or "p01_fx04", name one fixed row and come back unchanged.
std::string Expand(const std::string& key, int page) {
  auto at = key.find("NN");
  return at == std::string::npos ? key : Key(page, key.substr(at + 2));
}

// What each page's component plays and shows, as its book's pages are written.
const std::vector<PageKeys> kPages = {
    {1,
     {1, 2, 3, 4},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_fx", "popupWord"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {1,
     {5},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_fx", "popupWord", "end"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {2, {1, 6}, {"pNN_na01", "pNN_na02", "pNN_na03"}, {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {2, {2, 3, 4, 7, 8, 9}, {"pNN_na01", "kiss", "pNN_funy"}, {"pNN_na01"}},
    {2, {5}, {"pNN_na01", "kiss", "pNN_funy", "changeSunMoon"}, {"pNN_na01"}},
    {2, {10}, {"pNN_na01", "kiss", "pNN_funy", "snoze"}, {"pNN_na01"}},
    {3, {1, 3, 5, 7}, {"pNN_tag", "pNN_na01", "pNN_na02"}, {"pNN_na01", "pNN_na02"}},
    {3, {2, 4, 6, 8}, {"pNN_na03", "pNN_na04", "collect", "fail", "band", "touch"}, {"pNN_na03", "pNN_na04"}},
    {3, {9}, {"pNN_na01", "pNN_na02"}, {"pNN_na01", "pNN_na02"}},
    {3, {10}, {"pNN_na03", "collect", "fail", "end", "touch"}, {"pNN_na03"}},
    {4,
     {1, 2, 3, 4},
     {"pNN_cry", "pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "effect"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05"}},
    {4,
     {5},
     {"pNN_cry", "pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "pNN_na06", "pNN_na07",
      "effect"},
     {"pNN_na01", "pNN_na02", "pNN_na05", "pNN_na06", "pNN_na07"}},
    {4,
     {6},
     {"pNN_na01", "pNN_na02", "pNN_na03", "p01_na02", "p02_na02", "p03_na02", "p04_na02", "p05_na02"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {5,
     {1},
     {"p01_first", "pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "tada_Effect", "getGift",
      "robot", "crap"},
     {"p01_first", "pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05"}},
    {5,
     {2, 3},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "tada_Effect", "getGift", "crap"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05"}},
    {5,
     {4},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "tada_Effect", "getGift", "bicycle", "crap",
      "bgm"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05"}},
    {5, {5}, {"birthdaySong", "pNN_na01", "fireWork", "childFun", "end"}, {"pNN_na01"}},
    {6,
     {1, 3, 4},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03", "pNN_go", "shapeTouch",
      "nameWrite"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03"}},
    {6,
     {2},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03", "pNN_go", "shapeTouch",
      "nameWrite", "touch"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03"}},
    {6,
     {5},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03", "pNN_go", "shapeTouch",
      "nameWrite", "end"},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_word01", "pNN_word02", "pNN_word03"}},
    {7, {1, 3, 5, 7, 9}, {"pNN_na01", "pNN_na02"}, {"pNN_na01", "pNN_na02"}},
    {7, {2}, {"pNN_pica01", "pNN_num01", "pNN_baby", "eggBreak", "child_Call"}, {"pNN_pica01", "pNN_num01"}},
    {7,
     {4},
     {"pNN_pica01", "pNN_pica02", "pNN_num01", "pNN_num02", "pNN_baby", "eggBreak", "child_Call"},
     {"pNN_pica01", "pNN_pica02", "pNN_num01", "pNN_num02"}},
    {7,
     {6},
     {"pNN_pica03", "pNN_num03", "pNN_baby", "eggBreak", "child_Call"},
     {"pNN_pica01", "pNN_pica02", "pNN_pica03", "pNN_num01", "pNN_num02", "pNN_num03"}},
    {7,
     {8},
     {"pNN_pica04", "pNN_num04", "pNN_baby", "eggBreak", "child_Call"},
     {"pNN_pica04", "pNN_num04"}},
    {7,
     {10},
     {"pNN_pica05", "pNN_num05", "pNN_baby", "eggBreak", "child_Call", "end"},
     {"pNN_pica05", "pNN_num05"}},
    {7,
     {11},
     {"pNN_na01", "pNN_na02", "pNN_num01", "pNN_num10", "pNN_pica01", "pNN_pica02", "pNN_pica03", "eggBreak",
      "dock_cry", "penguin_cry"},
     {"pNN_na01", "pNN_na02", "pNN_num01", "pNN_num10", "pNN_pica01", "pNN_pica03"}},
    {9, {1, 3, 5}, {"pNN_fx", "pNN_na01", "pNN_na02", "collect"}, {"pNN_na01", "pNN_na02"}},
    {9, {2, 4, 6}, {"pNN_fx", "pNN_na03", "pNN_na04", "collect"}, {"pNN_na03", "pNN_na04"}},
    {9, {7}, {"pNN_na01", "collect"}, {"pNN_na01"}},
    {9,
     {8},
     {"pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05", "collect", "end", "fun"},
     {"pNN_na02", "pNN_na03", "pNN_na04", "pNN_na05"}},
    {8,
     {1, 2, 3, 4},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_fx01", "pNN_fx02", "pNN_fx03", "pNN_fx04", "touch"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {8, {5}, {"pNN_na01", "p01_fx04", "p02_fx04", "p03_fx04", "p04_fx04", "touch"}, {"pNN_na01"}},
    {10, {1}, {"pNN_na01", "pNN_na02", "p06_animal"}, {"pNN_na01", "pNN_na02"}},
    {10,
     {2, 3, 4, 5},
     {"pNN_na01", "pNN_na02", "pNN_na03", "pNN_animal", "touch"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {10,
     {6},
     {"pNN_na01", "pNN_na02", "pNN_na03", "p06_animal", "touch"},
     {"pNN_na01", "pNN_na02", "pNN_na03"}},
    {10,
     {7},
     {"pNN_na01", "pNN_na02", "kick", "p07_smile01", "p07_smile02", "p07_smile03", "p07_smile04",
      "p07_smile05", "p07_smile06", "touch"},
     {"pNN_na01", "pNN_na02"}},
};

// Works in two directions: first every listed key must be found in its book's tables, then every
// page the tables declare must appear in the list. Without the second part, a page added to a book
// but not to kPages would go unchecked.
TEST(BookTablesTest, EveryKeyAPageAsksForResolvesInItsBooksTables) {
  // Holds pairs of book and page number. Being a set, it takes a page that is listed twice without
  // trouble.
  std::set<std::pair<int, int>> covered;
  for (const PageKeys& p : kPages) {
    const BookTables& t = BookTablesOf(p.book);
    for (int page : p.pages) {
      // Recorded before the keys are checked, so a page with a missing key is reported for that
      // key and not also as unlisted.
      covered.insert({p.book, page});
      for (const std::string& k : p.sounds) {
        std::string key = Expand(k, page);
        // Uses count rather than at(), which would throw on the first missing key; this way one
        // run names every key that is absent, with its book and page.
        EXPECT_TRUE(t.soundNames.count(key))
            << "book " << p.book << " page " << page << ": sound key " << key;
      }
      // Captions are checked against their own table, because a key can have a sound row and no
      // caption text.
      for (const std::string& k : p.captions) {
        std::string key = Expand(k, page);
        EXPECT_TRUE(t.captions.count(key)) << "book " << p.book << " page " << page << ": caption " << key;
      }
    }
  }
  // Every page of every book is listed above.
  for (int book = 1; book <= 10; ++book)
    for (int page = 1; page <= BookTablesOf(book).pages; ++page)
      EXPECT_TRUE(covered.count({book, page})) << "book " << book << " page " << page;
}

// Pins the size of each table, so a row that is added or lost shows up even when no page in kPages
// asks for it. Whoever changes a book's tables has to change its numbers here as well.
TEST(BookTablesTest, SizesBookKeysAndCaptionsOfNarrationLines) {
  // The field rows counts the sound table and captions the caption table; pages is the number of
  // pages in the book.
  struct Size {
    int book, pages, rows, captions;
    const char* music;
  };
  // Book 1 shows how the numbers add up: 5 pages with na01 to na04 and fx make 25 rows, popupWord
  // makes 26, and the five book keys below make 31. Its captions are na01 to na03 on 5 pages,
  // which is 15. Book 8 has 35 rows, one of them p05_fx, which no row of kPages lists.
  for (Size s : {Size{1, 5, 31, 15, "bgm_01"}, Size{2, 10, 30, 14, "bgm_02"}, Size{3, 10, 29, 19, "bgm_03"},
                 Size{4, 6, 41, 30, "bgm_04"}, Size{5, 5, 35, 22, "bgm_05"}, Size{6, 5, 42, 30, "bgm_06"},
                 Size{7, 11, 69, 55, "bgm_07"}, Size{8, 5, 35, 13, "bgm_08"}, Size{9, 8, 29, 17, "bgm_09"},
                 Size{10, 7, 36, 19, "bgm_10"}}) {
    SCOPED_TRACE("book " + std::to_string(s.book));
    const BookTables& t = BookTablesOf(s.book);
    EXPECT_EQ(t.book, s.book);
    EXPECT_EQ(t.pages, s.pages);
    EXPECT_EQ(t.soundNames.size(), static_cast<size_t>(s.rows));
    EXPECT_EQ(t.captions.size(), static_cast<size_t>(s.captions));
    EXPECT_EQ(t.music, s.music);
    // Five keys that each book must carry. Four name the same clip in every book, while bgm points
    // to the book's own music, so it has to agree with the music field checked above.
    const KeyTable bookKeys = {{"collect", "CollectSnd"},
                               {"fail", "FailSnd"},
                               {"touch", "BtnSnd"},
                               {"end", "End"},
                               {"bgm", s.music}};
    // A missing key makes at() throw, which ends the test at that book; a wrong clip is only
    // reported and the loop goes on.
    for (auto& [key, clip] : bookKeys) EXPECT_EQ(t.soundNames.at(key), clip) << key;
    // Each caption key must also be a sound key, but not the other way round: book 1's p01_na04
    // has a clip and no caption.
    for (auto& [key, text] : t.captions) {
      EXPECT_TRUE(t.soundNames.count(key)) << "caption " << key << " names no line";
      // Empty text is what the caption holds once it is hidden, so a table entry must never be
      // empty.
      EXPECT_FALSE(text.empty()) << key;
    }
  }
  // Books run from 1 to 10; 0 and 11 are the nearest numbers outside, and both must throw rather
  // than yield some other book's tables.
  EXPECT_THROW(BookTablesOf(0), std::out_of_range);
  EXPECT_THROW(BookTablesOf(11), std::out_of_range);
}

// Spot checks on single rows. The test for resolving keys only proves that a key exists; this one
// proves that it leads to the right clip.
TEST(BookTablesTest, RowsAsTheBooksAreWritten) {
  struct Row {
    int book;
    const char* key;
    const char* clip;
  };
  // Clip names cannot be worked out from the keys. In book 1 the clip number runs one ahead of the
  // page, so p05_na04 is "6_4", but in book 7 p09_na02 is "6_2". Several keys may share a clip, as
  // p05_funy and p07_funy do in book 2. Spellings differ too: the key dock_cry leads to the clip
  // duck_cry, and both must stay as they are.
  for (Row r : {Row{1, "p01_na01", "2_1"},
                Row{1, "p01_na04", "2_4"},
                Row{1, "p05_na01", "6_1"},
                Row{1, "p05_na04", "6_4"},
                Row{1, "p03_fx", "p03_fx"},
                Row{1, "popupWord", "PopupWord"},
                Row{2, "p01_na03", "B02_06"},
                Row{2, "p06_na02", "B02_63-2"},
                Row{2, "p10_na01", "7-2"},
                Row{2, "p07_funy", "B02_33_01"},
                Row{2, "p05_funy", "B02_33_01"},
                Row{2, "p10_funy", "B02_20_01"},
                Row{2, "changeSunMoon", "ChangeSunMoon"},
                Row{3, "p03_tag", "p02_tag"},
                Row{3, "p07_tag", "p04_tag"},
                Row{3, "p08_na04", "5_4"},
                Row{3, "p10_na03", "7_3"},
                Row{3, "band", "band"},
                Row{4, "p01_na01", "2_1"},
                Row{4, "p04_na05", "5_5"},
                Row{4, "p02_cry", "p02_cry"},
                Row{4, "p05_na04", "6_2_3"},
                Row{4, "p06_na01", "7_2_m"},
                Row{4, "effect", "PopupWord"},
                Row{5, "p01_first", "2_1"},
                Row{5, "p03_na04", "4_4_2"},
                Row{5, "crap", "Crap_Shot"},
                Row{5, "tada_Effect", "Tada_Effect"},
                Row{6, "p01_na03", "2_4"},
                Row{6, "p02_na03", "3_5"},
                Row{6, "p03_na03", "4_5"},
                Row{6, "p04_na03", "5_4"},
                Row{6, "p04_word02", "5_3_ru"},
                Row{6, "p05_word01", "6_3_tv"},
                Row{6, "p01_go", "p01_go"},
                Row{7, "p01_na01", "2_1"},
                Row{7, "p09_na02", "6_2"},
                Row{7, "p02_pica01", "2_3"},
                Row{7, "p02_num01", "2_4"},
                Row{7, "p04_pica02", "3_3_2"},
                Row{7, "p10_num05", "6_4_5"},
                Row{7, "p06_baby", "Child_Chickin"},
                Row{7, "p11_num10", "7_3_10"},
                Row{7, "p11_pica01", "5_3_1"},
                Row{7, "p11_pica02", "5_3_3"},
                Row{7, "p11_pica03", "6_3_5"},
                Row{7, "dock_cry", "duck_cry"},
                Row{8, "p01_na02", "2_2_1"},
                Row{8, "p01_fx04", "04"},
                Row{8, "p03_fx01", "09"},
                Row{8, "p04_fx04", "16"},
                Row{8, "p05_fx", "17"},
                Row{9, "p01_fx", "Rain_Fx"},
                Row{9, "p02_fx", "Rain_Fx"},
                Row{9, "p04_na04", "3_6"},
                Row{9, "p08_na05", "5_7"},
                Row{9, "fun", "fun"},
                Row{10, "p02_animal", "Fox"},
                Row{10, "p06_animal", "BallPass"},
                Row{10, "p06_na03", "7_4"},
                Row{10, "p07_smile06", "Moly_Smile"},
                Row{10, "kick", "Kick"}}) {
    // The message carries book and key because the same key, such as p01_na01, occurs in several
    // books with different clips.
    EXPECT_EQ(BookTablesOf(r.book).soundNames.at(r.key), r.clip) << "book " << r.book << " " << r.key;
  }
}

// A sample of texts with at least two from each book, compared character by character, including
// punctuation and spaces.
TEST(BookTablesTest, TheGivenCaptionTexts) {
  struct Text {
    int book;
    const char* key;
    const char* text;
  };
  for (Text c : {Text{1, "p01_na01", "Eat breakfast."}, Text{1, "p01_na03", "My favorite fork."},
                 Text{2, "p01_na03", "Ahhhhh. I\u2019m awake!"}, Text{2, "p06_na01", "Ahhhhh. I'm sleepy."},
                 Text{3, "p01_na01", "Ouch! My hand!"}, Text{3, "p02_na04", "Thank you!"},
                 Text{4, "p01_na02", "Woof! Woof!"}, Text{4, "p06_na03", "Sweet dreams!"},
                 Text{5, "p01_na01", "Ta-da!"}, Text{5, "p01_na05", "Happy birthday!"},
                 Text{6, "p01_na01", "What shape is it?"}, Text{6, "p01_word01", "wheel"},
                 Text{6, "p02_word01", "cone hat"}, Text{7, "p01_na01", "How many eggs, Mr. Penguin?"},
                 Text{7, "p02_pica01", "Peekaboo!"}, Text{8, "p01_na01", "Come with me in my car."},
                 Text{8, "p02_na01", "Come with me in my plane."}, Text{9, "p01_na01", "How's the weather?"},
                 Text{9, "p08_na02", "Come and play!"}, Text{10, "p02_na01", "Where is my ball?"},
                 Text{10, "p07_na01", "Let's play together!"}}) {
    EXPECT_EQ(BookTablesOf(c.book).captions.at(c.key), c.text) << "book " << c.book << " " << c.key;
  }
}

// Compares the class name of every page, in full, with a map written out by hand, so a page sent
// to a neighbour's class is caught.
TEST(BookTablesTest, PageClassMapsSendEveryPageToItsClass) {
  // Builds the full class name with the book number padded to two digits: book 3 with "p02" ends
  // in "book03_p02", book 10 with "p07" in "book10_p07".
  auto book = [](int n, const std::string& cls) {
    return std::string(n < 10 ? "qv_b_eng_sub1_book0" : "qv_b_eng_sub1_book") + std::to_string(n) + "_" + cls;
  };
  // One line per book, in order from book 1, and within it one entry per page. Pages share
  // classes, so an entry is often not the page's own number: in book 1 pages 1 to 4 use p01, and
  // in book 7 the eleventh page uses p06.
  const std::vector<std::vector<std::string>> maps = {
      {"p01", "p01", "p01", "p01", "p05"},
      {"p01", "p02", "p02", "p02", "p05", "p06", "p02", "p02", "p02", "p10"},
      {"p01", "p02", "p01", "p02", "p01", "p02", "p01", "p02", "p09", "p10"},
      {"p01", "p01", "p01", "p01", "p05", "p06"},
      {"p01", "p01", "p01", "p01", "p05"},
      {"p01", "p02", "p01", "p01", "p01"},
      {"p01", "p02", "p01", "p02", "p01", "p02", "p01", "p02", "p01", "p02", "p06"},
      {"p01", "p01", "p01", "p01", "p05"},
      {"p01", "p02", "p01", "p02", "p01", "p02", "p07", "p08"},
      {"p01", "p02", "p02", "p02", "p02", "p02", "p07"},
  };
  for (int n = 1; n <= 10; ++n) {
    const BookTables& t = BookTablesOf(n);
    // Has to be an ASSERT: the loop below indexes the map by the table's page count, and a shorter
    // map would be read past its end.
    ASSERT_EQ(maps[n - 1].size(), static_cast<size_t>(t.pages));
    // pageClass takes an index from 0, unlike the page numbers in kPages, so i = 4 in book 1 is
    // page 5 and expects p05.
    for (int i = 0; i < t.pages; ++i)
      EXPECT_EQ(t.pageClass(i), book(n, maps[n - 1][i])) << "book " << n << " index " << i;
  }
}

}  // namespace
