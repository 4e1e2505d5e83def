#pragma once
// The data of one picture book that parameterises its controller: how many pages its tables
// are written for, its music, its page-class map and the two tables the controller builds when
// it is constructed (sound key to clip name, caption key to caption text).
#include <map>
#include <string>

using KeyTable = std::map<std::string, std::string>;

struct BookTables {
  int book = 0;  // 1 to 10
  int pages = 0;
  std::string music;  // the clip of "bgm"
  KeyTable soundNames;
  KeyTable captions;
  // The page component class that serves the page at this 0-based index.
  std::string (*pageClass)(int index) = nullptr;
};

// The tables of book 1 to 10; throws std::out_of_range for any other number.
const BookTables& BookTablesOf(int book);

// "p" + the page number in two digits + suffix: PageSoundKey(0, "_na01") is "p01_na01".
std::string PageSoundKey(int pageIndex, const std::string& suffix);
