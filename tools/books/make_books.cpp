/*
 * Turns the book table and its JSON sources into the files of the demo service. MakeServiceFiles
 * reads and checks the whole table first, then builds each book's bundle and info file and the
 * list in memory; WriteServiceFiles puts such a map on disk. Because nothing is written while
 * building, a bad source leaves the existing files as they were. Errors found here go through
 * Fail, which puts the place before the reason.
 */
#include "books/make_books.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/BookFolder.h"
#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/loader.h"

namespace books {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw std::runtime_error(where + ": " + why);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file.string(), "cannot read the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The search goes on behind the inserted text, so a replacement is never scanned again. `from`
// must not be empty, since an empty text is found at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The defaults decide what a missing key means: number 0 and empty sources are refused by
// ReadBook, while a missing use or version stays false or 0 and is accepted.
struct Book {
  int number = 0;
  bool use = false;
  int version = 0;
  std::vector<std::string> sources;
};

// A known key with a value of the wrong type fails its condition and ends in the last branch, with
// the same error as an unknown key.
Book ReadBook(const Json& entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "a book entry must be an object");
  Book b;
  for (auto& [key, value] : entry.items()) {
    if (key == "number" && value.is_number_integer()) {
      b.number = value.get<int>();
    } else if (key == "use" && value.is_boolean()) {
      b.use = value.get<bool>();
    } else if (key == "version" && value.is_number_integer()) {
      b.version = value.get<int>();
    } else if (key == "sources" && value.is_array()) {
      for (auto& s : value) {
        if (!s.is_string()) Fail(where, "sources must be file names");
        b.sources.push_back(s.get<std::string>());
      }
    } else {
      Fail(where, "unexpected key or value '" + key + "'");
    }
  }
  if (b.number < 1 || b.number > 10) Fail(where, "number must be 1 to 10");
  if (b.version < 0) Fail(where, "version must not be negative");
  if (b.sources.empty()) Fail(where, "a book needs at least one source");
  return b;
}

// One content document from the book's sources, checked as the app will load it.
std::string MakeBundle(const Book& book, const std::string& contentName, const fs::path& booksDir) {
  const std::string number = BookFolder::Number(book.number);
  Json merged = Json::object();
  for (const std::string& source : book.sources) {
    fs::path file = booksDir / source;
    // The number goes into the raw text before parsing, so "{NN}" works in names, keys and values
    // alike: "book{NN}" becomes "book01" for book 1. With exceptions turned off, bad JSON comes
    // back as a discarded value, and the error can name the file.
    Json doc = Json::parse(ReplaceAll(ReadText(file), "{NN}", number), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Fail(file.string(), "not a content document");
    for (auto& [key, value] : doc.items()) {
      // Checked in each source that has it but not merged, as it is no list; a source without a
      // format is accepted.
      if (key == "format") {
        if (value != eng::Prefab::kFormat) Fail(file.string(), "unsupported format");
        continue;
      }
      if (!value.is_array()) Fail(file.string(), "'" + key + "' must be a list");
      // Lists of the same key are joined in the order of the book's sources.
      for (auto& item : value) merged[key].push_back(item);
    }
  }
  // Set after the merge, so these two values hold whatever the sources contained.
  merged["format"] = eng::Prefab::kFormat;
  merged["name"] = contentName;
  std::string where = "book " + number;
  // Throws a ContentError (a runtime_error) naming the book when the document is malformed.
  auto prefab = eng::Prefab::FromJson(merged, where);
  if (!prefab->Part(contentName)) Fail(where, "no object named " + contentName);
  // Json keeps its keys sorted, so the same sources give the same text, which the comparison with
  // the committed files relies on.
  return merged.dump(1) + "\n";
}

std::string MakeInfoFile(int version, const std::vector<std::string>& bundles) {
  IniFile ini;
  ini.BeginGroup("VerSion");
  ini.Set("Ver", version);
  ini.EndGroup();
  ini.BeginGroup("AssetBundleInfo");
  // Keys count from 0, so a single bundle is stored as "Bundle0".
  for (size_t i = 0; i < bundles.size(); ++i) ini.Set("Bundle" + std::to_string(i), bundles[i]);
  ini.EndGroup();
  return ini.ToString();
}

}  // namespace

std::map<std::string, std::string> MakeServiceFiles(const std::string& assetsDir) {
  const fs::path booksDir = fs::path(assetsDir) / "books";
  const fs::path tableFile = booksDir / "books.json";
  Json table = Json::parse(ReadText(tableFile), nullptr, false);
  if (table.is_discarded() || !table.is_object() || !table.contains("books") || !table["books"].is_array())
    Fail(tableFile.string(), "expected {\"books\": [...]}");

  // Ordered by number, so the books may stand in any order in the table; emplace refuses a number
  // that is already there.
  std::map<int, Book> byNumber;
  for (size_t i = 0; i < table["books"].size(); ++i) {
    std::string where = tableFile.string() + ": books[" + std::to_string(i) + "]";
    Book b = ReadBook(table["books"][i], where);
    if (!byNumber.emplace(b.number, b).second)
      Fail(where, "book " + std::to_string(b.number) + " is listed twice");
  }
  // The book list is read by position: entry 0 is book 01.
  int expected = 1;
  // With books 1 and 3, the second step expects 2, meets 3 and fails.
  for (auto& [number, book] : byNumber)
    if (number != expected++) Fail(tableFile.string(), "the books must be numbered from 1 without gaps");

  std::map<std::string, std::string> files;
  // The ordered kind keeps the keys of each entry as they are added below, where Json would sort
  // them.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& [number, book] : byNumber) {
    const std::string contentName = "qv_b_eng_sub1_book" + BookFolder::Number(number);
    const std::string folder = "books/" + contentName + "/";
    const std::string bundle = contentName + ".bundle";
    files[folder + bundle] = MakeBundle(book, contentName, booksDir);
    files[folder + BookInfoFile::kFileName] = MakeInfoFile(book.version, {bundle});
    nlohmann::ordered_json entry;
    entry["Path"] = "/" + folder;
    // A book that is not in use still gets its files and its entry; leaving it out would shift the
    // positions of the books after it.
    entry["use"] = book.use;
    entry["Url"] = "";
    // Book 1 gets "101" and book 10 gets "110", as text.
    entry["ArticleNo"] = std::to_string(100 + number);
    list.push_back(entry);
  }
  files["service/list.aspx"] = list.dump(1) + "\n";
  return files;
}

// Creates folders as needed and replaces files of the same name, but removes no others. A failure
// stops at that file, with the earlier ones already written.
void WriteServiceFiles(const std::string& serviceDir, const std::map<std::string, std::string>& files) {
  for (auto& [path, text] : files) {
    fs::path file = fs::path(serviceDir) / path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) Fail(file.parent_path().string(), ec.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, because a write error may show only when the buffer is emptied,
    // and the destructor would not report it.
    out.flush();
    if (!out) Fail(file.string(), "cannot write the file");
  }
}

}  // namespace books
