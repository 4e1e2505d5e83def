#pragma once
// Names of a book's content: its number in two digits, the check that a bundle name read from
// the server's info file names a file directly inside the book's folder, and the addresses of
// the content on the service host.
#include <string>

struct BookFolder {
  // 1 gives "01", 10 gives "10".
  static std::string Number(int bookNumber);
  // False, with the reason, for a name that is empty, "." or "..", absolute (a leading "/" or
  // "\", a drive such as "C:"), or that holds a path separator, "..", or a zero byte.
  static bool IsSafeBundleName(const std::string& name, std::string* why = nullptr);

  // Whether a content path from the book list can follow the service host's address without
  // changing the host: empty, or a single "/" first, and no "\" or control character. So no
  // "@host:port/...", no scheme, no "//".
  static bool IsPlainPath(const std::string& path, std::string* why = nullptr);
  // The address of a book's content folder on the service host: host + path, where an empty
  // path is the host's root "/". Empty when the path is not plain.
  static std::string ContentAddress(const std::string& host, const std::string& path);
  // A file name as one part of an address: every byte but A-Z, a-z, 0-9, "-", ".", "_" and "~"
  // percent-encoded, so "?", "#", "%" and spaces stay in the name.
  static std::string EscapeName(const std::string& name);
  // Logs the book's folder (a full path) and creates it when it is missing, saying so.
  static void Prepare(const std::string& fullPath);
  // Before the book's folder is read or written again: an update cut short in its move-in is
  // finished, one cut short before it is cleared, and what killed writes left is deleted.
  static void Tidy(const std::string& fullPath);
};
