/*
 * Checks and builds the text pieces of a book's content address and file names, and readies the
 * book's folder on disk. No state is kept between calls. ContentAddress runs IsPlainPath itself,
 * but EscapeName only encodes and refuses nothing, so a caller has to ask IsSafeBundleName
 * separately.
 */
#include "content/BookFolder.h"

#include <cctype>

#include "platform/services/files.h"
#include "platform/services/services.h"

// Only 0 to 9 get the leading zero; 123 stays "123" and a negative number keeps its sign without
// padding.
std::string BookFolder::Number(int bookNumber) {
  return (bookNumber >= 0 && bookNumber < 10 ? "0" : "") + std::to_string(bookNumber);
}

bool BookFolder::IsSafeBundleName(const std::string& name, std::string* why) {
  auto unsafe = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // Tested first because the separator test below reads name[0].
  if (name.empty()) return unsafe("the name is empty");
  if (name == ".") return unsafe("the name is the folder itself");
  // Comes before the separator test so that "C:\x" is reported as absolute. The cast is needed
  // because isalpha is undefined for negative char values.
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return unsafe("the name is an absolute path");
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return unsafe(name[0] == '/' || name[0] == '\\' ? "the name is an absolute path"
                                                    : "the name holds a path separator");
  // Refuses the two dots anywhere, so "a..b" is turned down too.
  if (name.find("..") != std::string::npos) return unsafe("the name holds \"..\"");
  if (name.find('\0') != std::string::npos) return unsafe("the name holds a zero byte");
  return true;
}

bool BookFolder::IsPlainPath(const std::string& path, std::string* why) {
  auto unsafe = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (path.empty()) return true;
  if (path[0] != '/') return unsafe("the path does not begin with \"/\"");
  if (path.size() > 1 && path[1] == '/') return unsafe("the path begins with \"//\"");
  for (char c : path) {
    if (c == '\\') return unsafe("the path holds a backslash");
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 paths
    // would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return unsafe("the path holds a control character");
  }
  return true;
}

// The path brings the slash, so the host is expected without a trailing one.
std::string BookFolder::ContentAddress(const std::string& host, const std::string& path) {
  if (!IsPlainPath(path)) return "";
  return host + (path.empty() ? "/" : path);
}

// Works byte by byte: "a b" gives "a%20b", and a two-byte UTF-8 character gives two escapes.
std::string BookFolder::EscapeName(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// A failed creation is only logged; the caller gets no result.
void BookFolder::Prepare(const std::string& fullPath) {
  eng::Debug::Log(fullPath);
  if (eng::Directory::Exists(fullPath)) return;
  std::string why;
  if (eng::Directory::CreateDirectory(fullPath, &why))
    eng::Debug::Log("에셋 다운로드 폴더 생성됨  : " + fullPath);
  else
    eng::Debug::LogError(why);
}

// Recovery goes first, so an interrupted update is settled before leftovers are deleted.
void BookFolder::Tidy(const std::string& fullPath) {
  eng::StagedFiles::Recover(fullPath);
  eng::Directory::DeleteTemporaryFiles(fullPath);
}
