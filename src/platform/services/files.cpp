#include "platform/services/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  p = p.lexically_normal();
  // "a/b/" and "a/b" name the same folder.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The path below the persistent folder ("." for the folder itself), or empty when it lies
// outside (or when there is no persistent folder).
std::string BelowPersistent(const fs::path& normal) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || e->services().persistentDataPath.empty()) return "";
  fs::path rel = normal.lexically_relative(Normal(e->services().persistentDataPath));
  if (rel.empty() || *rel.begin() == "..") return "";
  return rel.generic_string();
}

// Changes are allowed only below the persistent folder; a refusal is logged.
bool Allowed(const fs::path& normal, bool folderItself, std::string* error) {
  std::string rel = BelowPersistent(normal);
  if (!rel.empty() && (folderItself || rel != ".")) return true;
  std::string why = "refused: " + normal.string() + " is not below the persistent data folder";
  if (Engine* e = Engine::CurrentOrNull()) e->trace().Log("warning: " + why);
  return Fail(error, why);
}

void NoteWrite(const fs::path& normal) {
  std::string rel = BelowPersistent(normal);
  if (rel.empty() || rel == ".") return;
  Services& s = Engine::Current().services();
  s.NoteFileWrite(s.persistentDataPath + "/" + rel);
}

void NoteDelete(const fs::path& normal) {
  std::string rel = BelowPersistent(normal);
  if (rel.empty() || rel == ".") return;
  Services& s = Engine::Current().services();
  s.NoteFileDelete(s.persistentDataPath + "/" + rel);
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes all bytes to a new file and flushes them to disk; false with the reason.
bool WriteNewFile(const fs::path& file, const std::vector<uint8_t>& bytes, std::string& why, bool& exists) {
  exists = false;
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    exists = errno == EEXIST;
    why = Errno("cannot create " + file.string());
    return false;
  }
  auto fail = [&](const std::string& what) {
    why = Errno(what + file.string());
    ::close(fd);
    ::unlink(file.c_str());
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write ");
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush ");
  if (::close(fd) != 0) {
    why = Errno("cannot close " + file.string());
    ::unlink(file.c_str());
    return false;
  }
  return true;
}

}  // namespace

// ---- Directory ----

bool Directory::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

bool Directory::CreateDirectory(const std::string& path, std::string* error) {
  fs::path target = Normal(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return true;
  if (!Allowed(target, true, error)) return false;
  // The missing folders from the outermost in, each one created and traced.
  std::vector<fs::path> missing;
  for (fs::path p = target; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.root_path()) break;
  }
  std::reverse(missing.begin(), missing.end());
  for (const fs::path& p : missing) {
    if (!Allowed(p, true, error)) return false;
    if (!fs::create_directory(p, ec) && !fs::is_directory(p)) {
      return Fail(error, "cannot create " + p.string() + (ec ? ": " + ec.message() : std::string()));
    }
    NoteWrite(p);
  }
  if (!fs::is_directory(target, ec)) return Fail(error, target.string() + " exists and is not a folder");
  return true;
}

std::vector<std::string> Directory::GetFiles(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    fs::file_status st = it->symlink_status(sec);
    if (!sec && !fs::is_directory(st)) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Directory::GetDirectories(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    fs::file_status st = it->symlink_status(sec);
    if (!sec && fs::is_directory(st)) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Directory::Delete(const std::string& path, std::string* error) {
  fs::path target = Normal(path);
  std::error_code ec;
  fs::file_status st = fs::symlink_status(target, ec);
  if (!fs::exists(st)) return true;
  if (!fs::is_directory(st) && !fs::is_symlink(st)) return Fail(error, target.string() + " is not a folder");
  if (!Allowed(target, false, error)) return false;
  if (!fs::remove(target, ec)) return Fail(error, "cannot delete " + target.string() + ": " + ec.message());
  NoteDelete(target);
  return true;
}

// ---- File ----

bool File::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

bool File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  fs::path target = Normal(path);
  if (!Allowed(target, false, error)) return false;
  std::error_code ec;
  if (!fs::is_directory(target.parent_path(), ec))
    return Fail(error, "no folder " + target.parent_path().string());
  if (fs::is_directory(fs::symlink_status(target, ec))) return Fail(error, target.string() + " is a folder");
  // A fresh name each time, so no other file is ever overwritten on the way.
  fs::path temp;
  std::string why;
  bool written = false;
  for (int n = 0; n < 100 && !written; ++n) {
    temp = target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(n));
    bool exists = false;
    written = WriteNewFile(temp, bytes, why, exists);
    if (!written && !exists) return Fail(error, why);
  }
  if (!written) return Fail(error, why);
  fs::rename(temp, target, ec);
  if (ec) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace " + target.string() + ": " + ec.message());
  }
  NoteWrite(target);
  return true;
}

bool File::Delete(const std::string& path, std::string* error) {
  fs::path target = Normal(path);
  std::error_code ec;
  fs::file_status st = fs::symlink_status(target, ec);
  if (!fs::exists(st)) return true;
  if (fs::is_directory(st)) return Fail(error, target.string() + " is a folder");
  if (!Allowed(target, false, error)) return false;
  if (!fs::remove(target, ec)) return Fail(error, "cannot delete " + target.string() + ": " + ec.message());
  NoteDelete(target);
  return true;
}

}  // namespace eng
