/*
 * Builds the fixed data of the ten books: which clip a sound key plays, which caption it shows and
 * which page class belongs to a page index. BookTablesOf builds all ten on its first call and
 * hands out const references to them. PageSoundKey forms the page keys both here and in
 * BookPage::PageKey, so a key spelled differently on one side is not found. Page indexes count
 * from 0, while the page numbers in keys and class names count from 1. Many clip names start with
 * the page index plus 2 instead, so the two numberings must not be mixed up.
 */
#include "reader/BookTables.h"

#include <cstdio>
#include <stdexcept>

// Index 0 with "_na01" gives "p01_na01", and index 10 gives "p11_na01". The padding is a minimum
// width, and 16 bytes hold the text of whatever int is printed.
std::string PageSoundKey(int pageIndex, const std::string& suffix) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "p%02d", pageIndex + 1);
  return buf + suffix;
}

namespace {

// Every book's table ends with these.
void AddBookKeys(KeyTable& t, const std::string& music) {
  // Writes with operator[], so a key that is already in the table takes the value given here. In
  // books whose table is assigned from a braced list, this call has to follow the assignment,
  // which would otherwise wipe these five keys. Only "bgm" differs from book to book.
  t["collect"] = "CollectSnd";
  t["fail"] = "FailSnd";
  t["touch"] = "BtnSnd";
  t["bgm"] = music;
  t["end"] = "End";
}

// ---- book 01: a child's day ----

std::string Book01Page(int index) {
  // Indexes 0 to 3 share p01, and index 4 is the first to give more than 4 and take p05.
  return index + 1 > 4 ? "qv_b_eng_sub1_book01_p05" : "qv_b_eng_sub1_book01_p01";
}

// The two empty braces in the initialiser are the tables, which start empty and are filled below;
// 5 is the number of pages, and the loop bound has to agree with it.
BookTables MakeBook01() {
  BookTables b{1, 5, "bgm_01", {}, {}, Book01Page};
  // The clip name takes the page index plus 2 and the line number: "p01_na01" plays "2_1" and
  // "p05_na04" plays "6_4". The "0" in the key is fixed text, which gives two digits only while
  // line stays below 10.
  for (int page = 0; page < 5; ++page) {
    for (int line = 1; line <= 4; ++line)
      b.soundNames[PageSoundKey(page, "_na0" + std::to_string(line))] =
          std::to_string(page + 2) + "_" + std::to_string(line);
    // The effect clip carries its own key as its name, for example "p03_fx".
    b.soundNames[PageSoundKey(page, "_fx")] = PageSoundKey(page, "_fx");
  }
  b.soundNames["popupWord"] = "PopupWord";
  AddBookKeys(b.soundNames, b.music);
  b.captions = {
      {"p01_na01", "Eat breakfast."},
      {"p01_na02", "Which fork do you want?"},
      {"p01_na03", "My favorite fork."},
      {"p02_na01", "Brush your teeth."},
      {"p02_na02", "Which toothbrush do you want?"},
      {"p02_na03", "My favorite toothbrush."},
      {"p03_na01", "Let's play."},
      {"p03_na02", "Which ball do you want?"},
      {"p03_na03", "My favorite ball."},
      {"p04_na01", "Take a bath."},
      {"p04_na02", "Which duck do you want?"},
      {"p04_na03", "My favorite duck."},
      {"p05_na01", "Good night."},
      {"p05_na02", "Which teddy bear do you want?"},
      {"p05_na03", "My favorite teddy bear."},
  };
  return b;
}

// ---- book 02: good morning and good night ----

std::string Book02Page(int index) {
  // Four indexes have a class of their own; the rest, 1 to 3 and 6 to 8, share p02. The tests
  // exclude one another, so their order doesn't matter.
  if (index == 5) return "qv_b_eng_sub1_book02_p06";
  if (index == 4) return "qv_b_eng_sub1_book02_p05";
  if (index == 0) return "qv_b_eng_sub1_book02_p01";
  if (index == 9) return "qv_b_eng_sub1_book02_p10";
  return "qv_b_eng_sub1_book02_p02";
}

BookTables MakeBook02() {
  BookTables b{2, 10, "bgm_02", {}, {}, Book02Page};
  // Written out, because the clip names follow no single formula: pages 2 and 3 share the leading
  // 3, pages 4 and 5 the leading 4. The "_funy" clips of pages 7 to 10 mirror those of pages 5 to
  // 2, so p07 plays the clip of p05 and p10 that of p02.
  b.soundNames = {
      {"p01_na01", "B02_03"},
      {"p01_na02", "B02_04"},
      {"p01_na03", "B02_06"},
      {"p02_na01", "3-1"},
      {"p03_na01", "3-2"},
      {"p04_na01", "4-1"},
      {"p05_na01", "4-2"},
      {"p07_na01", "6-1"},
      {"p08_na01", "6-2"},
      {"p09_na01", "7-1"},
      {"p10_na01", "7-2"},
      {"p06_na01", "B02_62"},
      {"p06_na02", "B02_63-2"},
      {"p06_na03", "B02_64"},
      {"p02_funy", "B02_20_01"},
      {"p03_funy", "B02_21_01"},
      {"p04_funy", "B02_32_01"},
      {"p05_funy", "B02_33_01"},
      {"p07_funy", "B02_33_01"},
      {"p08_funy", "B02_32_01"},
      {"p09_funy", "B02_21_01"},
      {"p10_funy", "B02_20_01"},
      {"kiss", "B02_23"},
      {"snoze", "Snoze"},
      {"changeSunMoon", "ChangeSunMoon"},
  };
  AddBookKeys(b.soundNames, b.music);
  // Each "_na" key of the sound table has its text here. The other keys, such as "kiss" and the
  // "_funy" ones, are sounds without a caption.
  b.captions = {
      {"p01_na01", "The sun is up."},          {"p01_na02", "Wake up, wake up!"},
      {"p01_na03", "Ahhhhh. I\u2019m awake!"}, {"p02_na01", "Good morning, Mommy!"},
      {"p03_na01", "Good morning, Daddy!"},    {"p04_na01", "Good morning, Grandpa!"},
      {"p05_na01", "Good morning, Grandma!"},  {"p06_na01", "Ahhhhh. I'm sleepy."},
      {"p06_na02", "The moon is up."},         {"p06_na03", "It's time for bed."},
      {"p07_na01", "Good night, Grandma!"},    {"p08_na01", "Good night, Grandpa!"},
      {"p09_na01", "Good night, Daddy!"},      {"p10_na01", "Good night, Mommy!"},
  };
  return b;
}

// ---- book 03: hurts and bandages ----

std::string Book03Page(int index) {
  // Pages go in pairs, odd then even. Index 2 gives a = 3 and takes p01, index 3 gives 4 and takes
  // p02; index 8 gives 9, which is past 8 and odd, and takes p09.
  int a = index + 1;
  if (a > 8) return a % 2 == 1 ? "qv_b_eng_sub1_book03_p09" : "qv_b_eng_sub1_book03_p10";
  return a % 2 == 1 ? "qv_b_eng_sub1_book03_p01" : "qv_b_eng_sub1_book03_p02";
}

BookTables MakeBook03() {
  BookTables b{3, 10, "bgm_03", {}, {}, Book03Page};
  // Line numbers run on across a pair of pages: page 1 has na01 and na02, and page 2 goes on with
  // na03, playing "2_3". The tag clips count pairs instead of pages, so "p05_tag" plays "p03_tag".
  // The last pair, pages 9 and 10, has three lines and no tag.
  b.soundNames = {
      {"p01_na01", "2_1"},    {"p01_na02", "2_2"},    {"p01_tag", "p01_tag"}, {"p03_na01", "3_1"},
      {"p03_na02", "3_2"},    {"p03_tag", "p02_tag"}, {"p05_na01", "4_1"},    {"p05_na02", "4_2"},
      {"p05_tag", "p03_tag"}, {"p07_na01", "5_1"},    {"p07_na02", "5_2"},    {"p07_tag", "p04_tag"},
      {"p02_na03", "2_3"},    {"p02_na04", "2_4"},    {"p04_na03", "3_3"},    {"p04_na04", "3_4"},
      {"p06_na03", "4_3"},    {"p06_na04", "4_4"},    {"p08_na03", "5_3"},    {"p08_na04", "5_4"},
      {"p09_na01", "7_1"},    {"p09_na02", "7_2"},    {"p10_na03", "7_3"},    {"band", "band"},
  };
  AddBookKeys(b.soundNames, b.music);
  b.captions = {
      {"p01_na01", "Ouch! My hand!"},     {"p01_na02", "Are you okay?"},
      {"p02_na03", "Here's a Band-Aid."}, {"p02_na04", "Thank you!"},
      {"p03_na01", "Ouch! My arm!"},      {"p03_na02", "Are you okay?"},
      {"p04_na03", "Here's a Band-Aid."}, {"p04_na04", "Thank you!"},
      {"p05_na01", "Ouch! My foot!"},     {"p05_na02", "Are you okay?"},
      {"p06_na03", "Here's a Band-Aid."}, {"p06_na04", "Thank you!"},
      {"p07_na01", "Ouch! My leg!"},      {"p07_na02", "Are you okay?"},
      {"p08_na03", "Here's a Band-Aid."}, {"p08_na04", "Thank you!"},
      {"p09_na01", "Aw! My tummy!"},      {"p09_na02", "Here's a Band-Aid."},
      {"p10_na03", "Thank you!"},
  };
  return b;
}

// ---- book 04: animal sounds ----

std::string Book04Page(int index) {
  // Only pages 5 and 6 have classes of their own; any other index falls through to p01.
  int a = index + 1;
  if (a == 5) return "qv_b_eng_sub1_book04_p05";
  if (a == 6) return "qv_b_eng_sub1_book04_p06";
  return "qv_b_eng_sub1_book04_p01";
}

BookTables MakeBook04() {
  BookTables b{4, 6, "bgm_04", {}, {}, Book04Page};
  // Covers the four pages built alike, with five lines each: "p02_na03" plays "3_3". Pages 5 and 6
  // break the pattern and are added by hand below.
  for (int page = 0; page < 4; ++page) {
    for (int line = 1; line <= 5; ++line)
      b.soundNames[PageSoundKey(page, "_na0" + std::to_string(line))] =
          std::to_string(page + 2) + "_" + std::to_string(line);
    b.soundNames[PageSoundKey(page, "_cry")] = PageSoundKey(page, "_cry");
  }
  // insert adds to what the loop stored, where an assignment would replace it; a key already
  // present would keep its old value. On page 5 the call is split into three clips, na02 to na04,
  // so its later lines have higher numbers than on pages 1 to 4.
  b.soundNames.insert({
      {"p05_na01", "6_1"},
      {"p05_na02", "6_2_1"},
      {"p05_na03", "6_2_2"},
      {"p05_na04", "6_2_3"},
      {"p05_na05", "6_3"},
      {"p05_na06", "6_4"},
      {"p05_na07", "6_5"},
      {"p05_cry", "p05_cry"},
      {"p06_na01", "7_2_m"},
      {"p06_na02", "7_2_d"},
      {"p06_na03", "7_4"},
      {"effect", "PopupWord"},
  });
  AddBookKeys(b.soundNames, b.music);
  // The four animals of pages 1 to 4: their call, and how the caption names them.
  const char* calls[] = {"Woof! Woof!", "Ooh-ooh! Aah-aah!", "Quack! Quack!", "Ribbit! Ribbit!"};
  // Indexed by page together with calls, so the two lists must keep the same order.
  const char* names[] = {"It's a dog.", "It's a monkey.", "It's a duck.", "It's a frog."};
  for (int page = 0; page < 4; ++page) {
    // The call is used three times: alone in na02 and na05, and in na04 with a line break and the
    // question after it. For page index 2, na04 reads "Quack! Quack!" and, on a second line, "Can
    // you say it?".
    std::string call = calls[page];
    b.captions[PageSoundKey(page, "_na01")] = "Listen! Who is it?";
    b.captions[PageSoundKey(page, "_na02")] = call;
    b.captions[PageSoundKey(page, "_na03")] = names[page];
    b.captions[PageSoundKey(page, "_na04")] = call + "\nCan you say it?";
    b.captions[PageSoundKey(page, "_na05")] = call;
  }
  b.captions.insert({
      {"p05_na01", "Listen! Who is it?"},
      {"p05_na02", "Baa! Baa! Baa!"},
      {"p05_na03", "Baa! Baa! Baa!"},
      {"p05_na04", "Baa! Baa! Baa!"},
      {"p05_na05", "It's a sheep."},
      {"p05_na06", "Baa! Baa!\nCan you say it?"},
      {"p05_na07", "Baa! Baa!"},
      {"p06_na01", "Good night, Mommy."},
      {"p06_na02", "Good night, Daddy."},
      {"p06_na03", "Sweet dreams!"},
  });
  return b;
}

// ---- book 05: a birthday ----

std::string Book05Page(int index) {
  // The controller's OnClickFn for this book repeats this split in its own code, so both must
  // change together.
  return index + 1 > 4 ? "qv_b_eng_sub1_book05_p05" : "qv_b_eng_sub1_book05_p01";
}

BookTables MakeBook05() {
  BookTables b{5, 5, "bgm_05", {}, {}, Book05Page};
  // Clip numbers run one ahead of the line numbers at first: "p02_na01" plays "3_2" and na02 plays
  // "3_3". Then na03 and na04 share number 4 as "3_4_1" and "3_4_2", which brings na05 back in
  // step at "3_5". The "2_1" clip goes to "p01_first", a line that only page 1 has.
  b.soundNames = {
      {"p01_first", "2_1"},
      {"p01_na01", "2_2"},
      {"p01_na02", "2_3"},
      {"p01_na03", "2_4_1"},
      {"p01_na04", "2_4_2"},
      {"p01_na05", "2_5"},
      {"p02_na01", "3_2"},
      {"p02_na02", "3_3"},
      {"p02_na03", "3_4_1"},
      {"p02_na04", "3_4_2"},
      {"p02_na05", "3_5"},
      {"p03_na01", "4_2"},
      {"p03_na02", "4_3"},
      {"p03_na03", "4_4_1"},
      {"p03_na04", "4_4_2"},
      {"p03_na05", "4_5"},
      {"p04_na01", "5_2"},
      {"p04_na02", "5_3"},
      {"p04_na03", "5_4_1"},
      {"p04_na04", "5_4_2"},
      {"p04_na05", "5_5"},
      {"p05_na01", "6_1"},
      {"birthdaySong", "BirthdaySong"},
      {"crap", "Crap_Shot"},
      {"childFun", "ChildFun"},
      {"fireWork", "FireWork"},
      {"getGift", "GetGift"},
      {"robot", "Robot"},
      {"bicycle", "Bicycle"},
      {"tada_Effect", "Tada_Effect"},
  };
  AddBookKeys(b.soundNames, b.music);
  // This assignment replaces the whole caption table, so it has to come before the loop that adds
  // the texts of pages 1 to 4.
  b.captions = {{"p01_first", "Today is my birthday!"}, {"p05_na01", "Let's have a party!"}};
  const char* gifts[] = {"It's a robot!", "It's a ball!", "It's a book!", "It's a bicycle!"};
  // Four of the five texts are the same on each page; only na04 changes, and page index 3 shows
  // "It's a bicycle!".
  for (int page = 0; page < 4; ++page) {
    b.captions[PageSoundKey(page, "_na01")] = "Ta-da!";
    b.captions[PageSoundKey(page, "_na02")] = "A present for you!";
    b.captions[PageSoundKey(page, "_na03")] = "Thank you!";
    b.captions[PageSoundKey(page, "_na04")] = gifts[page];
    b.captions[PageSoundKey(page, "_na05")] = "Happy birthday!";
  }
  return b;
}

// ---- book 06: shapes and vehicles ----

std::string Book06Page(int index) { return index == 1 ? "qv_b_eng_sub1_book06_p02" : "qv_b_eng_sub1_book06_p01"; }

BookTables MakeBook06() {
  BookTables b{6, 5, "bgm_06", {}, {}, Book06Page};
  // The letter of each word's clip, and the words they name, page by page.
  const char* letters[5][3] = {{"w", "b", "c"}, {"c", "t", "s"}, {"d", "c", "b"}, {"e", "ru", "le"}, {"tv", "f", "t"}};
  // Same shape as letters: row and column together tie a text to its clip. Row 3, column 2 is
  // "lemon" with "le", so "p04_word03" plays "5_3_le".
  const char* words[5][3] = {{"wheel", "ball", "clock"},
                             {"cone hat", "tie", "scarf"},
                             {"door", "cracker", "box"},
                             {"egg", "rugby ball", "lemon"},
                             {"TV", "flag", "table"}};
  // One entry per page index, as in rides below; a reordering of pages has to move the rows of all
  // four arrays.
  const char* answers[5] = {"It's a circle.", "It's a triangle.", "It's a square.", "It's an oval.",
                            "It's a rectangle."};
  const char* rides[5] = {"Let's go by balloon!", "Let's go by sailboat!", "Let's go by bus!", "Let's go by train!",
                          "Let's go by truck!"};
  for (int page = 0; page < 5; ++page) {
    std::string n = std::to_string(page + 2);
    b.soundNames[PageSoundKey(page, "_na01")] = n + "_1";
    b.soundNames[PageSoundKey(page, "_na02")] = n + "_2";
    // The last line is clip 5 on page indexes 1 and 2 and clip 4 on the others: "p02_na03" plays
    // "3_5", while "p01_na03" plays "2_4".
    b.soundNames[PageSoundKey(page, "_na03")] = n + (page == 1 || page == 2 ? "_5" : "_4");
    for (int w = 0; w < 3; ++w) {
      // The key is built once and used for both tables, so the word's clip and its caption can't
      // drift apart.
      std::string key = PageSoundKey(page, "_word0" + std::to_string(w + 1));
      b.soundNames[key] = n + "_3_" + letters[page][w];
      b.captions[key] = words[page][w];
    }
    b.soundNames[PageSoundKey(page, "_go")] = PageSoundKey(page, "_go");
    b.captions[PageSoundKey(page, "_na01")] = "What shape is it?";
    b.captions[PageSoundKey(page, "_na02")] = answers[page];
    b.captions[PageSoundKey(page, "_na03")] = rides[page];
  }
  AddBookKeys(b.soundNames, b.music);
  b.soundNames["shapeTouch"] = "ShapeTouch";
  b.soundNames["nameWrite"] = "NameWrite";
  return b;
}

// ---- book 07: counting eggs ----

std::string Book07Page(int index) {
  // Index 10 gives 11 and takes p06. Below that, odd page numbers ask the question and even ones
  // hold the eggs, which is the order the loop in MakeBook07 counts on.
  int a = index + 1;
  if (a > 10) return "qv_b_eng_sub1_book07_p06";
  return a % 2 == 1 ? "qv_b_eng_sub1_book07_p01" : "qv_b_eng_sub1_book07_p02";
}

BookTables MakeBook07() {
  BookTables b{7, 11, "bgm_07", {}, {}, Book07Page};
  const char* numbers[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  const char* mothers[] = {"Mr. Penguin", "Mrs. Duck", "Mrs. Hen", "Mr. Crocodile", "Mrs. Turtle"};
  const char* answers[] = {"One egg.", "Two eggs.", "Three eggs.", "Four eggs.", "Five eggs."};
  const char* babies[] = {"Child_Penguin", "Child_Duck", "Child_Chickin", "Child_Croc", "Child_Turtle"};
  // Mother m has m eggs and two pages. For m = 3, question is index 4 (page 5), eggs is index 5
  // (page 6) and clip is "4": "p05_na01" plays "4_1" and "p06_num02" plays "4_4_2".
  for (int m = 1; m <= 5; ++m) {
    int question = 2 * m - 2, eggs = 2 * m - 1;  // page indexes
    std::string clip = std::to_string(m + 1);
    b.soundNames[PageSoundKey(question, "_na01")] = clip + "_1";
    b.soundNames[PageSoundKey(question, "_na02")] = clip + "_2";
    b.captions[PageSoundKey(question, "_na01")] = std::string("How many eggs, ") + mothers[m - 1] + "?";
    b.captions[PageSoundKey(question, "_na02")] = answers[m - 1];
    // k stops at m, so a page gets keys only for the eggs it has. As m is at most 5, the fixed "0"
    // before k always makes two digits.
    for (int k = 1; k <= m; ++k) {
      std::string pica = PageSoundKey(eggs, "_pica0" + std::to_string(k));
      std::string num = PageSoundKey(eggs, "_num0" + std::to_string(k));
      // Page 2's one egg has clips without an egg number.
      b.soundNames[pica] = m == 1 ? "2_3" : clip + "_3_" + std::to_string(k);
      b.soundNames[num] = m == 1 ? "2_4" : clip + "_4_" + std::to_string(k);
      b.captions[pica] = "Peekaboo!";
      b.captions[num] = numbers[k - 1];
    }
    b.soundNames[PageSoundKey(eggs, "_baby")] = babies[m - 1];
  }
  b.soundNames["p11_na01"] = "7_1";
  b.soundNames["p11_na02"] = "7_2";
  b.captions["p11_na01"] = "Let's count!";
  b.captions["p11_na02"] = "How many eggs?";
  // Here the count reaches 10, so the key is padded by format instead of by a fixed "0". The clip
  // name isn't padded: "p11_num03" plays "7_3_3" and "p11_num10" plays "7_3_10".
  for (int k = 1; k <= 10; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "p11_num%02d", k);
    b.soundNames[key] = "7_3_" + std::to_string(k);
    b.captions[key] = numbers[k - 1];
  }
  // Three earlier pages' Peekaboo voices.
  b.soundNames["p11_pica01"] = "5_3_1";
  // Shares its clip with "p08_pica03", which the loop above built for m = 4 and k = 3; the next
  // key shares that of "p10_pica05".
  b.soundNames["p11_pica02"] = "5_3_3";
  b.soundNames["p11_pica03"] = "6_3_5";
  for (const char* key : {"p11_pica01", "p11_pica02", "p11_pica03"}) b.captions[key] = "Peekaboo!";
  // Key and clip name are spelled differently here, and a lookup has to use the spelling of the
  // key.
  b.soundNames["dock_cry"] = "duck_cry";
  b.soundNames["penguin_cry"] = "penguin_cry";
  AddBookKeys(b.soundNames, b.music);
  b.soundNames["eggBreak"] = "EggBreak";
  b.soundNames["child_Call"] = "Child_Call";
  return b;
}

// ---- book 08: rides ----

std::string Book08Page(int index) { return index == 4 ? "qv_b_eng_sub1_book08_p05" : "qv_b_eng_sub1_book08_p01"; }

BookTables MakeBook08() {
  BookTables b{8, 5, "bgm_08", {}, {}, Book08Page};
  const char* rides[] = {"car", "plane", "boat", "train"};
  const char* sounds[] = {"Beep, beep!", "Zoom, zoom!", "Toot, toot!", "Choo, choo!"};
  // Declared outside the page loop because the effect clips are numbered through the whole book:
  // page 1 takes 01 to 04, page 2 takes 05 to 08, and page 4 ends at 16. That leaves 17 for page
  // 5, which is set by hand after the loop.
  int fx = 1;
  for (int page = 0; page < 4; ++page) {
    std::string n = std::to_string(page + 2);
    b.soundNames[PageSoundKey(page, "_na01")] = n + "_1";
    // na02 and na03 are two parts of the second clip number, "2_2_1" and "2_2_2" on page 1.
    b.soundNames[PageSoundKey(page, "_na02")] = n + "_2_1";
    b.soundNames[PageSoundKey(page, "_na03")] = n + "_2_2";
    for (int k = 1; k <= 4; ++k, ++fx)
      b.soundNames[PageSoundKey(page, "_fx0" + std::to_string(k))] = (fx < 10 ? "0" : "") + std::to_string(fx);
    b.captions[PageSoundKey(page, "_na01")] = std::string("Come with me in my ") + rides[page] + ".";
    // na03 and then na02 are said as the vehicle leaves: one text for both.
    b.captions[PageSoundKey(page, "_na02")] = std::string(sounds[page]) + " Let's go!";
    // Reads the text stored just before, so these two statements can't change places.
    b.captions[PageSoundKey(page, "_na03")] = b.captions[PageSoundKey(page, "_na02")];
  }
  b.soundNames["p05_na01"] = "6_1";
  b.soundNames["p05_fx"] = "17";
  b.captions["p05_na01"] = "Bye-bye! See you again!";
  AddBookKeys(b.soundNames, b.music);
  return b;
}

// ---- book 09: weather and clothes ----

std::string Book09Page(int index) {
  // Index 6 gives 7 and takes p07, and a higher one takes p08. Indexes 0 to 5 alternate between
  // p01, which asks about the weather, and p02, which holds the clothes lines.
  int a = index + 1;
  if (a > 6) return a == 7 ? "qv_b_eng_sub1_book09_p07" : "qv_b_eng_sub1_book09_p08";
  return a % 2 == 1 ? "qv_b_eng_sub1_book09_p01" : "qv_b_eng_sub1_book09_p02";
}

BookTables MakeBook09() {
  BookTables b{9, 8, "bgm_09", {}, {}, Book09Page};
  const char* effects[] = {"Rain_Fx", "Memi_Fx", "Wind_Fx"};
  const char* weather[] = {"It's rainy.", "It's hot.", "It's windy."};
  const char* clothes[] = {"Put on your raincoat.", "Put on your hat.", "Put on your jacket."};
  // Each turn fills two pages. For pair = 1, ask is index 2 (page 3), dress is index 3 (page 4)
  // and n is "3": "p03_na02" plays "3_2" and "p04_na03" plays "3_5". Both pages get the same
  // effect clip under their own keys, so the weather sound can be asked for on either.
  for (int pair = 0; pair < 3; ++pair) {
    int ask = 2 * pair, dress = 2 * pair + 1;  // page indexes
    std::string n = std::to_string(pair + 2);
    b.soundNames[PageSoundKey(ask, "_na01")] = n + "_1";
    b.soundNames[PageSoundKey(ask, "_na02")] = n + "_2";
    b.soundNames[PageSoundKey(dress, "_na03")] = n + "_5";
    b.soundNames[PageSoundKey(dress, "_na04")] = n + "_6";
    b.soundNames[PageSoundKey(ask, "_fx")] = effects[pair];
    b.soundNames[PageSoundKey(dress, "_fx")] = effects[pair];
    b.captions[PageSoundKey(ask, "_na01")] = "How's the weather?";
    b.captions[PageSoundKey(ask, "_na02")] = weather[pair];
    b.captions[PageSoundKey(dress, "_na03")] = clothes[pair];
    b.captions[PageSoundKey(dress, "_na04")] = "Now let's go out!";
  }
  // The last two pages share the leading 5 and continue one line count, so page 8 starts at na02.
  // Its clip numbers are the line number plus 2: na02 plays "5_4" and na05 plays "5_7".
  b.soundNames.insert({{"p07_na01", "5_1"}, {"p08_na02", "5_4"}, {"p08_na03", "5_5"}, {"p08_na04", "5_6"},
                       {"p08_na05", "5_7"}});
  b.captions.insert({{"p07_na01", "How's the weather today?"},
                     {"p08_na02", "Come and play!"},
                     {"p08_na03", "It's cold. Put on your coat."},
                     {"p08_na04", "Now I'm warm!"},
                     {"p08_na05", "Let's play in the snow!"}});
  AddBookKeys(b.soundNames, b.music);
  b.soundNames["fun"] = "fun";
  return b;
}

// ---- book 10: where is the ball ----

std::string Book10Page(int index) {
  // Indexes 1 to 5 share p02. The controller's OnClickFn for this book asks for the p07 class,
  // which only index 6 names.
  if (index == 6) return "qv_b_eng_sub1_book10_p07";
  return index != 0 ? "qv_b_eng_sub1_book10_p02" : "qv_b_eng_sub1_book10_p01";
}

BookTables MakeBook10() {
  BookTables b{10, 7, "bgm_10", {}, {}, Book10Page};
  // Both tables are assigned first, since an assignment drops what was there; everything after
  // this adds to them.
  b.soundNames = {{"p01_na01", "2_1"}, {"p01_na02", "2_2"}};
  b.captions = {{"p01_na01", "Let's play ball!"}, {"p01_na02", "Oops!"}};
  const char* animals[] = {"Fox", "Cat", "Mouse", "Snake", "BallPass"};
  const char* found[] = {"It's a fox!", "It's a cat!", "It's a mouse!", "It's a snake!", "Here it is! My ball!"};
  // Starts at 1 because page index 0 has its own lines above, so the arrays are read at page - 1.
  // Page index 1 gives "p02_na01" with "3_1" and the fox; page index 5 gives "p06_animal" with
  // "BallPass" and the found ball. na03 plays clip 4, not 3: "p02_na03" plays "3_4".
  for (int page = 1; page <= 5; ++page) {
    std::string n = std::to_string(page + 2);
    b.soundNames[PageSoundKey(page, "_na01")] = n + "_1";
    b.soundNames[PageSoundKey(page, "_na02")] = n + "_2";
    b.soundNames[PageSoundKey(page, "_na03")] = n + "_4";
    b.soundNames[PageSoundKey(page, "_animal")] = animals[page - 1];
    b.captions[PageSoundKey(page, "_na01")] = "Where is my ball?";
    b.captions[PageSoundKey(page, "_na02")] = "Is it here?";
    b.captions[PageSoundKey(page, "_na03")] = found[page - 1];
  }
  // The six smile clips have no caption, unlike the two lines of this page.
  b.soundNames.insert({{"p07_na01", "8_1"},
                       {"p07_na02", "8_2"},
                       {"p07_smile01", "Buny_Smile"},
                       {"p07_smile02", "Fox_Smile"},
                       {"p07_smile03", "Mouse_Smile"},
                       {"p07_smile04", "Cat_Smile"},
                       {"p07_smile05", "Snake_Smile"},
                       {"p07_smile06", "Moly_Smile"}});
  b.captions.insert({{"p07_na01", "Let's play together!"}, {"p07_na02", "Kick the ball!"}});
  AddBookKeys(b.soundNames, b.music);
  b.soundNames["kick"] = "Kick";
  return b;
}

}  // namespace

// The array is a function-local static: it is built once, on the first call, and lives until the
// program ends. BookController keeps a reference to its entry instead of a copy, so the tables
// must not move or go away while a controller exists.
const BookTables& BookTablesOf(int book) {
  // Position decides the book number: entry 0 has to be book 01, since the lookup below uses book
  // - 1.
  static const BookTables books[] = {MakeBook01(), MakeBook02(), MakeBook03(), MakeBook04(), MakeBook05(),
                                     MakeBook06(), MakeBook07(), MakeBook08(), MakeBook09(), MakeBook10()};
  // Checked before the array is read, because book 0 would read entry -1 and book 11 one past the
  // end. A wrong number throws out of the constructor of the controller that asked.
  if (book < 1 || book > 10) throw std::out_of_range("no tables for book " + std::to_string(book));
  return books[book - 1];
}
