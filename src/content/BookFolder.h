#pragma once
// Names of a book's content: its number in two digits, and the check that a bundle name read
// from the server's info file names a file directly inside the book's folder.
#include <string>

struct BookFolder {
  // 1 gives "01", 10 gives "10".
  static std::string Number(int bookNumber);
  // False, with the reason, for a name that is empty, "." or "..", absolute (a leading "/" or
  // "\", a drive such as "C:"), or that holds a path separator, "..", or a zero byte.
  static bool IsSafeBundleName(const std::string& name, std::string* why = nullptr);
  // Logs the book's folder (a full path) and creates it when it is missing, saying so.
  static void Prepare(const std::string& fullPath);
};
