#include "content/BookFolder.h"

#include <cctype>

#include "platform/services/files.h"
#include "platform/services/services.h"

std::string BookFolder::Number(int bookNumber) {
  return (bookNumber >= 0 && bookNumber < 10 ? "0" : "") + std::to_string(bookNumber);
}

bool BookFolder::IsSafeBundleName(const std::string& name, std::string* why) {
  auto unsafe = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return unsafe("the name is empty");
  if (name == ".") return unsafe("the name is the folder itself");
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return unsafe("the name is an absolute path");
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return unsafe(name[0] == '/' || name[0] == '\\' ? "the name is an absolute path"
                                                    : "the name holds a path separator");
  if (name.find("..") != std::string::npos) return unsafe("the name holds \"..\"");
  if (name.find('\0') != std::string::npos) return unsafe("the name holds a zero byte");
  return true;
}

void BookFolder::Prepare(const std::string& fullPath) {
  eng::Debug::Log(fullPath);
  if (eng::Directory::Exists(fullPath)) return;
  std::string why;
  if (eng::Directory::CreateDirectory(fullPath, &why))
    eng::Debug::Log("에셋 다운로드 폴더 생성됨  : " + fullPath);
  else
    eng::Debug::LogError(why);
}
