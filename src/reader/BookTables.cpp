#include "reader/BookTables.h"

#include <cstdio>
#include <stdexcept>

std::string PageSoundKey(int pageIndex, const std::string& suffix) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "p%02d", pageIndex + 1);
  return buf + suffix;
}

namespace {

// Every book's table ends with these.
void AddBookKeys(KeyTable& t, const std::string& music) {
  t["collect"] = "CollectSnd";
  t["fail"] = "FailSnd";
  t["touch"] = "BtnSnd";
  t["bgm"] = music;
  t["end"] = "End";
}

// ---- book 01: a child's day ----

std::string Book01Page(int index) {
  return index + 1 > 4 ? "qv_b_eng_sub1_book01_p05" : "qv_b_eng_sub1_book01_p01";
}

BookTables MakeBook01() {
  BookTables b{1, 5, "bgm_01", {}, {}, Book01Page};
  for (int page = 0; page < 5; ++page) {
    for (int line = 1; line <= 4; ++line)
      b.soundNames[PageSoundKey(page, "_na0" + std::to_string(line))] =
          std::to_string(page + 2) + "_" + std::to_string(line);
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
  if (index == 5) return "qv_b_eng_sub1_book02_p06";
  if (index == 4) return "qv_b_eng_sub1_book02_p05";
  if (index == 0) return "qv_b_eng_sub1_book02_p01";
  if (index == 9) return "qv_b_eng_sub1_book02_p10";
  return "qv_b_eng_sub1_book02_p02";
}

BookTables MakeBook02() {
  BookTables b{2, 10, "bgm_02", {}, {}, Book02Page};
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
  int a = index + 1;
  if (a > 8) return a % 2 == 1 ? "qv_b_eng_sub1_book03_p09" : "qv_b_eng_sub1_book03_p10";
  return a % 2 == 1 ? "qv_b_eng_sub1_book03_p01" : "qv_b_eng_sub1_book03_p02";
}

BookTables MakeBook03() {
  BookTables b{3, 10, "bgm_03", {}, {}, Book03Page};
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
  int a = index + 1;
  if (a == 5) return "qv_b_eng_sub1_book04_p05";
  if (a == 6) return "qv_b_eng_sub1_book04_p06";
  return "qv_b_eng_sub1_book04_p01";
}

BookTables MakeBook04() {
  BookTables b{4, 6, "bgm_04", {}, {}, Book04Page};
  for (int page = 0; page < 4; ++page) {
    for (int line = 1; line <= 5; ++line)
      b.soundNames[PageSoundKey(page, "_na0" + std::to_string(line))] =
          std::to_string(page + 2) + "_" + std::to_string(line);
    b.soundNames[PageSoundKey(page, "_cry")] = PageSoundKey(page, "_cry");
  }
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
  const char* names[] = {"It's a dog.", "It's a monkey.", "It's a duck.", "It's a frog."};
  for (int page = 0; page < 4; ++page) {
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
  return index + 1 > 4 ? "qv_b_eng_sub1_book05_p05" : "qv_b_eng_sub1_book05_p01";
}

BookTables MakeBook05() {
  BookTables b{5, 5, "bgm_05", {}, {}, Book05Page};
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
  b.captions = {{"p01_first", "Today is my birthday!"}, {"p05_na01", "Let's have a party!"}};
  const char* gifts[] = {"It's a robot!", "It's a ball!", "It's a book!", "It's a bicycle!"};
  for (int page = 0; page < 4; ++page) {
    b.captions[PageSoundKey(page, "_na01")] = "Ta-da!";
    b.captions[PageSoundKey(page, "_na02")] = "A present for you!";
    b.captions[PageSoundKey(page, "_na03")] = "Thank you!";
    b.captions[PageSoundKey(page, "_na04")] = gifts[page];
    b.captions[PageSoundKey(page, "_na05")] = "Happy birthday!";
  }
  return b;
}

}  // namespace

const BookTables& BookTablesOf(int book) {
  static const BookTables books[] = {MakeBook01(), MakeBook02(), MakeBook03(), MakeBook04(), MakeBook05()};
  if (book < 1 || book > 5) throw std::out_of_range("no tables for book " + std::to_string(book));
  return books[book - 1];
}
