/*
 * Reads, lists and changes files through POSIX calls and std::filesystem. A change takes one
 * route: Normal and Allowed judge the path as text, a Walk then opens the folders one by one from
 * the persistent folder, and the last step acts on a single name inside the open folder. The
 * current Engine's services supply the shared state, namely the persistent path, the trace and
 * whether this instance holds the data folder, so without an engine those changes are refused.
 * FileWriter replaces one file by a rename, and StagedFiles uses marker names in the folder to
 * replace several. FolderLock stands outside this route and needs no engine.
 */
#include "platform/services/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Works on the text alone and resolves no links: "/d/a/b/../c/" becomes "/d/a/c/" and then
// "/d/a/c". Folding ".." here lets BelowPersistent compare paths part by part, and dropping the
// trailing slash means the last part is a real name for ToParent to leave over.
fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  p = p.lexically_normal();
  // "a/b/" and "a/b" name the same folder.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the reason.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Reads errno, so it must run before any other call that may change it, such as the close and
// unlink in Discard.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string PersistentRoot() {
  Engine* e = Engine::CurrentOrNull();
  if (!e || e->services().persistentDataPath.empty()) return "";
  return Normal(e->services().persistentDataPath).string();
}

// The path below the persistent folder ("." for the folder itself), or empty when it lies
// outside (or when there is no persistent folder).
std::string BelowPersistent(const fs::path& normal) {
  // Compares whole parts, not characters. With the root "/data/app", "/data/app/saves/x" gives
  // "saves/x" and "/data/app" gives ".", while "/data/app2" gives "../app2" and so counts as
  // outside.
  std::string root = PersistentRoot();
  if (root.empty()) return "";
  fs::path rel = normal.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return "";
  return rel.generic_string();
}

// Changes are allowed only below the persistent folder; a refusal is logged.
bool Allowed(const fs::path& normal, bool folderItself, std::string* error) {
  std::string rel = BelowPersistent(normal);
  // `folderItself` is set where the persistent folder is a valid target (creating it or walking to
  // it) and clear for deletes and file writes, which need a name below it.
  if (!rel.empty() && (folderItself || rel != ".")) return true;
  std::string why = "refused: " + normal.string() + " is not below the persistent data folder";
  if (Engine* e = Engine::CurrentOrNull()) e->trace().Log("warning: " + why);
  return Fail(error, why);
}

// A change that would pass through a symbolic link: logged as an error and refused.
bool RefuseLink(std::string* error, const std::string& rel) {
  std::string why = "refused: " + rel + " below the persistent data folder is a symbolic link";
  if (Engine* e = Engine::CurrentOrNull()) e->trace().Log("error: " + why);
  return Fail(error, why);
}

// The two marks tell how far a set has come: "..staged" is written but undecided, "..commit" means
// the set must be finished. Recover relies on nothing but these names, so they have to survive a
// restart unchanged.
constexpr const char* kStagedEnd = "..staged";
constexpr const char* kCommitEnd = "..commit";

// ".<name><end>" with a non-empty name.
bool HasMarkedForm(const std::string& name, const std::string& end) {
  // The extra 1 stands for the leading dot. With "..staged" (8 characters), ".a..staged" has 10
  // and passes, while "..staged" alone has 8 and fails because no name is left between the marks.
  return name.size() > end.size() + 1 && name[0] == '.' && name.ends_with(end);
}

// Undoes StagedName or CommitName: ".a.txt..staged" has 14 characters, so 14 - 1 - 8 = 5 are taken
// from position 1, giving "a.txt". The name must have passed HasMarkedForm with the same end, or
// the length would wrap below zero.
std::string MarkedTarget(const std::string& name, const std::string& end) {
  return name.substr(1, name.size() - 1 - end.size());
}

std::string CommitName(const std::string& name) { return "." + name + kCommitEnd; }

// A staged file is not in place yet: its move-in is what the trace shows.
bool Untraced(const std::string& rel) {
  std::string name = fs::path(rel).filename().string();
  return StagedFiles::IsStagedName(name) || HasMarkedForm(name, kCommitEnd);
}

// `rel` is relative to the persistent folder. Engine::Current is used without a check because a
// Walk, and so a writer too, can only be started while an engine is current.
void NoteWrite(const std::string& rel) {
  if (rel.empty() || rel == "." || Untraced(rel)) return;
  Services& s = Engine::Current().services();
  s.NoteFileWrite(s.persistentDataPath + "/" + rel);
}

void NoteDelete(const std::string& rel) {
  if (rel.empty() || rel == "." || Untraced(rel)) return;
  Services& s = Engine::Current().services();
  s.NoteFileDelete(s.persistentDataPath + "/" + rel);
}

// Leftovers are removed only where no write of another instance can be running.
bool HoldsDataFolder() {
  Engine* e = Engine::CurrentOrNull();
  return e && e->services().holdsDataFolder();
}

// Sole owner of a descriptor, with -1 for none. Moving empties the source, so each descriptor is
// closed once, and the early returns in this code need no close of their own.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes the old descriptor before taking the new one. Handing it the descriptor it already
  // holds would close that and keep a dead number.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// O_NOFOLLOW guards only the last part of a path; links in earlier parts would still be followed.
// That is why Down and ReadAllBytes open one name at a time with these flags instead of a whole
// path.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder below the persistent folder, reached one step at a time from the persistent folder
// itself, never through a link; `parts` are the names still below it.
struct Walk {
  Fd dir;
  std::string rel;  // the path of `dir` below the persistent folder ("" for the folder itself)
  std::vector<std::string> parts;
};

// Opens the persistent folder and splits the rest into steps: for "saves/slot1" `parts` becomes
// {"saves", "slot1"}, and for the folder itself it stays empty. Down then moves names from `parts`
// to `rel` as it goes.
bool Start(const fs::path& normal, Walk& walk, std::string* error) {
  std::string root = PersistentRoot();
  std::string rel = BelowPersistent(normal);
  if (root.empty() || rel.empty())
    return Fail(error, normal.string() + " is not below the persistent data folder");
  walk.parts.clear();
  if (rel != ".")
    for (const auto& part : fs::path(rel)) walk.parts.push_back(part.string());
  walk.rel.clear();
  // The persistent folder itself is the app's setting and may be reached through links.
  walk.dir.reset(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Makes one level only: when the parent is missing as well, mkdir fails and the walk ends with
  // its error. The second open is needed because mkdir gives no descriptor.
  if (walk.dir.get() < 0 && errno == ENOENT && ::mkdir(root.c_str(), 0755) == 0)
    walk.dir.reset(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (walk.dir.get() < 0) return Fail(error, Errno("cannot open " + root));
  return true;
}

std::string Join(const std::string& rel, const std::string& name) {
  return rel.empty() ? name : rel + "/" + name;
}

std::string Full(const std::string& rel) {
  return Engine::Current().services().persistentDataPath + (rel.empty() ? "" : "/" + rel);
}

// Goes down one folder; creates it first (traced) when it is missing and `create` is set.
bool Down(Walk& walk, bool create, std::string* error) {
  const std::string name = walk.parts.front();
  const std::string rel = Join(walk.rel, name);
  // Two rounds are enough: the first finds the folder missing and creates it, the second opens it.
  // EEXIST from mkdirat means someone else created the name in between, so the second round opens
  // that one, with the same check for links.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::openat(walk.dir.get(), name.c_str(), kFolderFlags);
    if (fd >= 0) {
      // The new descriptor was opened relative to the old one, so the old one may be closed only
      // now. `dir`, `rel` and `parts` change together and only on success; after a failure the
      // walk still describes the last folder reached.
      walk.dir.reset(fd);
      walk.rel = rel;
      walk.parts.erase(walk.parts.begin());
      return true;
    }
    struct stat st {};
    // The failed open does not tell clearly what is in the way, so the entry itself is looked at
    // to choose the message. When this look-up fails too, errno is its own, and only ENOENT leads
    // on to creating the folder.
    if (::fstatat(walk.dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(st.st_mode)) return RefuseLink(error, rel);
      if (!S_ISDIR(st.st_mode)) return Fail(error, Full(rel) + " exists and is not a folder");
      return Fail(error, Errno("cannot open " + Full(rel)));
    }
    if (errno != ENOENT) return Fail(error, Errno("cannot reach " + Full(rel)));
    if (!create) return Fail(error, "no folder " + Full(rel));
    if (::mkdirat(walk.dir.get(), name.c_str(), 0755) == 0)
      NoteWrite(rel);
    else if (errno != EEXIST)
      return Fail(error, Errno("cannot create " + Full(rel)));
  }
  return Fail(error, "cannot create " + Full(rel));
}

// Walks down to the folder that holds the path's last part, which it leaves in `parts`.
bool ToParent(const fs::path& normal, Walk& walk, std::string* error) {
  if (!Start(normal, walk, error)) return false;
  if (walk.parts.empty()) return Fail(error, normal.string() + " is the persistent data folder");
  // Stops with one part left: for "saves/slot1/a.dat" the walk ends with `rel` "saves/slot1" and
  // `parts` {"a.dat"}. Callers then take parts.front() as the name to act on. Missing folders on
  // the way are an error and are not created.
  while (walk.parts.size() > 1)
    if (!Down(walk, false, error)) return false;
  return true;
}

// Walks down to an existing folder below the persistent folder (or the folder itself).
bool ToFolder(const std::string& path, Walk& walk, std::string* error) {
  fs::path target = Normal(path);
  if (!Allowed(target, true, error) || !Start(target, walk, error)) return false;
  while (!walk.parts.empty())
    if (!Down(walk, false, error)) return false;
  return true;
}

// The kind of an entry of an open folder, links not followed; 0 when it is missing.
mode_t KindAt(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return st.st_mode & S_IFMT;
}

std::string KindName(mode_t kind) {
  switch (kind) {
    case S_IFDIR: return "a folder";
    case S_IFLNK: return "a symbolic link";
    case S_IFIFO: return "a named pipe";
    case S_IFSOCK: return "a socket";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    default: return "no regular file";
  }
}

// The names in an open folder, sorted.
std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  // closedir closes the descriptor it was given, so a duplicate is handed over and the caller's
  // stays open. Both share one read position, though: a second listing through the same descriptor
  // would start where the first ended, so list a walk's folder once.
  int listing = ::dup(folder);
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return names;
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// The process id keeps running instances apart and the counter keeps writes within one process
// apart, across threads as well since it is atomic. IsTemporaryName must accept what is built
// here, or leftovers would never be found.
std::string TemporaryName(const std::string& name) {
  static std::atomic<uint64_t> counter{0};
  return "." + name + "..tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool AllDigits(const std::string& s) {
  // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The names earlier versions gave a file's temporary files: ".<name>.tmp", ".<name>.tmp<n>" and
// ".<name>.tmp-<pid>-<n>". They may also be names the service lists, so they are taken for
// leftovers only of a file named by the caller.
bool IsEarlierTemporaryName(const std::string& name, const std::string& of) {
  const std::string start = "." + of + ".tmp";
  if (of.empty() || !name.starts_with(start)) return false;
  std::string rest = name.substr(start.size());
  if (rest.empty() || AllDigits(rest)) return true;
  if (rest[0] != '-') return false;
  // The search starts after the first dash. For ".a.tmp-12-3" the rest is "-12-3", the second dash
  // is at 3, and "12" and "3" are both digits, so the name matches.
  size_t dash = rest.find('-', 1);
  return dash != std::string::npos && AllDigits(rest.substr(1, dash - 1)) && AllDigits(rest.substr(dash + 1));
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is set for the caller's message. Treating 0 as a
      // failure also keeps the loop from spinning without progress.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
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
  if (!Allowed(target, true, error)) return false;
  Walk walk;
  if (!Start(target, walk, error)) return false;
  while (!walk.parts.empty())
    if (!Down(walk, true, error)) return false;
  return true;
}

std::vector<std::string> Directory::GetFiles(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // symlink_status looks at the entry itself, so a link to a folder is listed here and not by
    // GetDirectories. An entry whose status cannot be read is skipped, while an error of the
    // iterator ends the listing with what was found so far.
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
  // A missing path counts as deleted. The test comes before Allowed, so this holds outside the
  // persistent folder too and logs no refusal.
  if (!fs::exists(st)) return true;
  if (!fs::is_directory(st) && !fs::is_symlink(st)) return Fail(error, target.string() + " is not a folder");
  if (!Allowed(target, false, error)) return false;
  Walk walk;
  if (!ToParent(target, walk, error)) return false;
  const std::string name = walk.parts.front();
  // The first look went by path and may be out of date or have passed through links. This one is
  // made in the folder the walk opened, and it decides how the entry is removed.
  mode_t kind = KindAt(walk.dir.get(), name);
  if (kind == 0) return true;
  if (kind != S_IFDIR && kind != S_IFLNK) return Fail(error, target.string() + " is not a folder");
  // AT_REMOVEDIR removes only an empty folder, so one with contents fails here and stays as it is.
  // A link needs a plain unlink, which takes the link and not its target.
  if (::unlinkat(walk.dir.get(), name.c_str(), kind == S_IFDIR ? AT_REMOVEDIR : 0) != 0)
    return Fail(error, Errno("cannot delete " + target.string()));
  NoteDelete(Join(walk.rel, name));
  return true;
}

int Directory::DeleteTemporaryFiles(const std::string& path, const std::string& ofFile) {
  std::error_code ec;
  // The folder must exist before the walk starts, because Start would otherwise create a missing
  // persistent folder merely to search it.
  if (!HoldsDataFolder() || !fs::is_directory(Normal(path), ec)) return 0;
  Walk walk;
  if (!ToFolder(path, walk, nullptr)) return 0;
  std::vector<std::string> stale;
  for (const std::string& name : NamesIn(walk.dir.get())) {
    bool leftover = ofFile.empty() ? File::IsTemporaryName(name)
                                   : (File::IsTemporaryName(name) && name.starts_with("." + ofFile + "..tmp-")) ||
                                         IsEarlierTemporaryName(name, ofFile);
    if (leftover) stale.push_back(name);
  }
  int deleted = 0;
  for (const std::string& name : stale) {
    mode_t kind = KindAt(walk.dir.get(), name);
    // A folder that happens to bear such a name is left alone, and so is an entry that has
    // vanished since the listing. Neither counts in the result.
    if (kind == 0 || kind == S_IFDIR) continue;
    if (::unlinkat(walk.dir.get(), name.c_str(), 0) != 0) continue;
    NoteDelete(Join(walk.rel, name));
    ++deleted;
  }
  return deleted;
}

// ---- File ----

bool File::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

bool File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                         FileTrace trace) {
  FileWriter writer;
  // Empty input works: Write has nothing to do and Commit puts an empty file in place. When a step
  // fails, the rest are skipped and the writer's destructor clears up whatever is still open.
  if (writer.Open(path, trace) && writer.Write(bytes.data(), bytes.size()) && writer.Commit()) return true;
  return Fail(error, writer.error());
}

bool File::Delete(const std::string& path, std::string* error) {
  fs::path target = Normal(path);
  std::error_code ec;
  fs::file_status st = fs::symlink_status(target, ec);
  if (!fs::exists(st)) return true;
  if (fs::is_directory(st)) return Fail(error, target.string() + " is a folder");
  if (!Allowed(target, false, error)) return false;
  Walk walk;
  if (!ToParent(target, walk, error)) return false;
  const std::string name = walk.parts.front();
  mode_t kind = KindAt(walk.dir.get(), name);
  if (kind == 0) return true;
  if (kind == S_IFDIR) return Fail(error, target.string() + " is a folder");
  if (::unlinkat(walk.dir.get(), name.c_str(), 0) != 0)
    return Fail(error, Errno("cannot delete " + target.string()));
  NoteDelete(Join(walk.rel, name));
  return true;
}

bool File::IsTemporaryName(const std::string& name) {
  size_t at = name.rfind("..tmp-");
  // `at` is where the end mark begins, so at least 2 means a dot and one more character before it.
  // For ".a.txt..tmp-12-0" it is 6, and the rest "12-0" splits into two runs of digits. Searching
  // from the right finds the real mark even if the file's own name contains one.
  if (name.empty() || name[0] != '.' || at == std::string::npos || at < 2) return false;
  std::string rest = name.substr(at + 6);
  size_t dash = rest.find('-');
  return dash != std::string::npos && AllDigits(rest.substr(0, dash)) && AllDigits(rest.substr(dash + 1));
}

FileRead File::ReadAllBytes(const std::string& path, uint64_t maxBytes, std::string& out, std::string* error) {
  out.clear();
  const fs::path normal = Normal(path);
  const std::string shown = normal.string();
  auto fail = [&](FileRead result, const std::string& why) {
    if (error) *error = why;
    out.clear();
    return result;
  };
  auto refuse = [&](mode_t kind) { return fail(FileRead::NotAFile, shown + ": " + KindName(kind)); };
  // The kind is checked before the open, but the entry can be swapped in between. O_NONBLOCK then
  // keeps a pipe from stalling the open, O_NOCTTY keeps a terminal from becoming the controlling
  // one, and the fstat below checks what was really opened.
  constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Fd file;
  const std::string rel = BelowPersistent(normal);
  // Paths outside, the persistent folder itself and every path read without an engine take the
  // other branch, where links are followed and the kind is taken from the target.
  if (!rel.empty() && rel != ".") {
    // No link anywhere on the way, the file's own name included; the kind is known before the
    // file is opened, so a pipe or a device is never opened at all.
    const std::string root = PersistentRoot();
    // Opened without Start, since a read must not create the persistent folder; when it is missing
    // the result is Missing.
    Fd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
      return fail(errno == ENOENT ? FileRead::Missing : FileRead::Failed, Errno("cannot open " + root));
    std::vector<std::string> parts;
    for (const auto& part : fs::path(rel)) parts.push_back(part.string());
    std::string walked;
    for (size_t i = 0; i < parts.size(); ++i) {
      walked = Join(walked, parts[i]);
      mode_t kind = KindAt(dir.get(), parts[i]);
      if (kind == 0) return fail(FileRead::Missing, shown + ": no such file");
      // Only the last part may be a regular file, and all before it must be folders. For
      // "saves/a.dat", "saves" replaces `dir` and "a.dat" is then opened inside it.
      if (i + 1 == parts.size()) {
        if (kind != S_IFREG) return refuse(kind);
        file.reset(::openat(dir.get(), parts[i].c_str(), kReadFlags));
      } else {
        if (kind != S_IFDIR) return fail(FileRead::NotAFile, shown + ": on the way, " + walked + " is " + KindName(kind));
        int fd = ::openat(dir.get(), parts[i].c_str(), kFolderFlags);
        if (fd < 0) return fail(FileRead::Failed, Errno("cannot open " + shown));
        dir.reset(fd);
      }
    }
  } else {
    struct stat st {};
    if (::stat(shown.c_str(), &st) != 0)
      return fail(errno == ENOENT ? FileRead::Missing : FileRead::Failed, Errno("cannot read " + shown));
    if (!S_ISREG(st.st_mode)) return refuse(st.st_mode & S_IFMT);
    file.reset(::open(shown.c_str(), kReadFlags & ~O_NOFOLLOW));
  }
  if (file.get() < 0) {
    // The open gives ELOOP when a link took the file's place after its kind was checked, because
    // of O_NOFOLLOW.
    if (errno == ELOOP) return refuse(S_IFLNK);
    return fail(errno == ENOENT ? FileRead::Missing : FileRead::Failed, Errno("cannot open " + shown));
  }
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return fail(FileRead::Failed, Errno("cannot read " + shown));
  if (!S_ISREG(st.st_mode)) return refuse(st.st_mode & S_IFMT);  // replaced meanwhile
  auto tooLarge = [&] {
    return fail(FileRead::TooLarge, shown + ": larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  // The reported size is only a hint for the reservation. The loop reads to the real end, so a
  // file that shrank or grew within the cap is still returned whole.
  out.reserve(static_cast<size_t>(st.st_size));
  // Never more than the cap and one byte: a file that grew meanwhile is too large all the same.
  char buf[64 * 1024];
  while (true) {
    // The one extra byte tells "exactly at the cap" from "over it". With maxBytes 10 and 10 bytes
    // read, room is 1: a read of 0 means the file ended and is Ok, a read of 1 makes 11 and gives
    // TooLarge.
    uint64_t room = maxBytes + 1 - out.size();
    ssize_t n = ::read(file.get(), buf, static_cast<size_t>(std::min<uint64_t>(sizeof buf, room)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(FileRead::Failed, Errno("cannot read " + shown));
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > maxBytes) return tooLarge();
  }
  return FileRead::Ok;
}

// ---- StagedFiles ----

std::string StagedFiles::StagedName(const std::string& name) { return "." + name + kStagedEnd; }

bool StagedFiles::IsStagedName(const std::string& name) { return HasMarkedForm(name, kStagedEnd); }

namespace {

// Renames `from` to `to` in the folder, traced as a write of `to`.
bool MoveIn(Walk& walk, const std::string& from, const std::string& to, std::string* error) {
  // Runs before the rename, so a throwing hook leaves the folder as a kill just before this move
  // would.
  if (StagedFiles::beforeMoveForTesting) StagedFiles::beforeMoveForTesting(to);
  if (::renameat(walk.dir.get(), from.c_str(), walk.dir.get(), to.c_str()) != 0)
    return Fail(error, Errno("cannot move " + Full(Join(walk.rel, to)) + " in"));
  NoteWrite(Join(walk.rel, to));
  return true;
}

}  // namespace

// For {"a", "b"} the renames are ".b..staged" to ".b..commit", ".a..staged" to "a", and
// ".b..commit" to "b". The commit mark thus exists from the first move until the last, and the
// rename that removes it also completes the set. Moving "b" straight in first would leave no sign
// that "a" is still owed.
bool StagedFiles::Commit(const std::string& folder, const std::vector<std::string>& names, std::string* error) {
  if (names.empty()) return true;
  Walk walk;
  if (!ToFolder(folder, walk, error)) return false;
  const std::string last = names.back();
  std::vector<std::string> first;
  // Repeated names are dropped, since a second move would find its staged file gone. A name equal
  // to the last keeps only the last place: {"a", "b", "a"} moves "b" and then "a".
  for (const std::string& name : names)
    if (name != last && std::find(first.begin(), first.end(), name) == first.end()) first.push_back(name);
  std::vector<std::string> all = first;
  all.push_back(last);
  // Everything is checked before the first rename, so an unstaged name or a folder in the way is
  // reported while the old set is still untouched.
  for (const std::string& name : all) {
    if (KindAt(walk.dir.get(), StagedName(name)) != S_IFREG)
      return Fail(error, "nothing staged for " + Full(Join(walk.rel, name)));
    if (KindAt(walk.dir.get(), name) == S_IFDIR) return Fail(error, Full(Join(walk.rel, name)) + " is a folder");
  }
  // From this rename on the set is decided: whatever stops it, Recover moves the rest in.
  if (!MoveIn(walk, StagedName(last), CommitName(last), error)) return false;
  for (const std::string& name : first)
    if (!MoveIn(walk, StagedName(name), name, error)) return false;
  return MoveIn(walk, CommitName(last), last, error);
}

bool StagedFiles::Recover(const std::string& folder) {
  std::error_code ec;
  if (!HoldsDataFolder() || !fs::is_directory(Normal(folder), ec)) return false;
  Walk walk;
  if (!ToFolder(folder, walk, nullptr)) return false;
  std::vector<std::string> staged, committing;
  for (const std::string& name : NamesIn(walk.dir.get())) {
    // Only regular files take part; a link or a folder with a marked name is neither moved nor
    // deleted.
    if (KindAt(walk.dir.get(), name) != S_IFREG) continue;
    if (IsStagedName(name)) staged.push_back(name);
    if (HasMarkedForm(name, kCommitEnd)) committing.push_back(name);
  }
  // Without a commit mark the set was never decided, so its staged files go and the old files
  // stand. They were not traced when written, and their removal is not traced either.
  if (committing.empty()) {
    for (const std::string& name : staged) ::unlinkat(walk.dir.get(), name.c_str(), 0);
    return !staged.empty();
  }
  std::string why;
  // Staged files go in before the marked one, as in Commit. If the app is killed again on the way,
  // the mark is still there and the next Recover carries on; the other order would let it take the
  // remaining staged files for an abandoned set and delete them.
  for (const std::string& name : staged)
    if (!MoveIn(walk, name, MarkedTarget(name, kStagedEnd), &why)) Debug::LogError(why);
  for (const std::string& name : committing)
    if (!MoveIn(walk, name, MarkedTarget(name, kCommitEnd), &why)) Debug::LogError(why);
  return true;
}

// Leaves "..commit" files alone, as those belong to a set already decided, which Recover has to
// finish.
void StagedFiles::Drop(const std::string& folder) {
  std::error_code ec;
  if (!HoldsDataFolder() || !fs::is_directory(Normal(folder), ec)) return;
  Walk walk;
  if (!ToFolder(folder, walk, nullptr)) return;
  for (const std::string& name : NamesIn(walk.dir.get()))
    if (IsStagedName(name) && KindAt(walk.dir.get(), name) == S_IFREG) ::unlinkat(walk.dir.get(), name.c_str(), 0);
}

// ---- FolderLock ----

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Acquire(const std::string& folder, std::string* error) {
  // One object holds one lock: once held, a further call succeeds without looking at `folder`.
  if (held()) return true;
  std::error_code ec;
  // The error is not examined, because opening the lock file next fails as well when the folder is
  // not there, and that failure is reported.
  fs::create_directories(folder, ec);
  const std::string file = folder + "/" + kFileName;
  // The lock lasts as long as the open file, so O_CLOEXEC matters: a program started by the app
  // would otherwise inherit the descriptor and keep the folder locked after the app has ended.
  Fd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Fail(error, Errno("cannot lock the data folder " + folder + " (" + file + ")"));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return Fail(error, "cannot lock the data folder " + folder + ": " + file + " is not a regular file");
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return Fail(error, Errno("cannot lock the data folder " + folder));
    // The holder wrote its process id there.
    char pid[32] = {};
    // The text is only for the message. "1234\n" is trimmed to "1234"; when the holder has not
    // written its id yet the result is empty, AllDigits fails and the process is left out.
    ssize_t n = ::pread(fd.get(), pid, sizeof pid - 1, 0);
    std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "";
    while (!holder.empty() && !std::isdigit(static_cast<unsigned char>(holder.back()))) holder.pop_back();
    return Fail(error, "the data folder " + folder + " is in use by another instance of the app" +
                           (AllDigits(holder) ? " (process " + holder + ")" : ""));
  }
  // The holder's process id, for the message of a second instance; the lock holds without it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating first matters when the new id is shorter: "678\n" written over "12345\n" would
  // leave "678\n5\n", which no longer reads as a number.
  bool noted = ::ftruncate(fd.get(), 0) == 0 && ::pwrite(fd.get(), pid.data(), pid.size(), 0) > 0;
  (void)noted;
  // Ownership passes to the object only at this point. On every earlier return the local Fd closes
  // the file, which also gives up a lock just taken.
  fd_ = fd.release();
  return true;
}

// ---- FileWriter ----

struct FileWriter::Target {
  // Kept open from Open to the end of the write, so the temporary file and the target are named in
  // the same folder even if its path is changed meanwhile.
  Fd dir;
  std::string name;
  std::string temp;
  std::string rel;   // the target below the persistent folder
  std::string path;  // the target as given, for messages
  Fd file;
  FileTrace trace = FileTrace::Traced;
};

// Defaulted here and not in the class, because the unique_ptr member needs the complete Target to
// delete it.
FileWriter::FileWriter() = default;

FileWriter::~FileWriter() { Discard(); }

bool FileWriter::isOpen() const { return target_ && target_->file.get() >= 0; }

bool FileWriter::Open(const std::string& path, FileTrace trace) {
  // Reopening abandons an unfinished file and clears the old error and count, so one writer can
  // serve several files in turn.
  Discard();
  error_.clear();
  size_ = 0;
  fs::path normal = Normal(path);
  if (!Allowed(normal, false, &error_)) return false;
  auto target = std::make_unique<Target>();
  Walk walk;
  if (!ToParent(normal, walk, &error_)) return false;
  target->name = walk.parts.front();
  target->rel = Join(walk.rel, target->name);
  target->path = normal.string();
  target->trace = trace;
  // Only links and folders are refused. Anything else of that name, an old file or a pipe, is
  // never opened; the rename in Commit replaces it.
  mode_t kind = KindAt(walk.dir.get(), target->name);
  if (kind == S_IFLNK) return RefuseLink(&error_, target->rel);
  if (kind == S_IFDIR) return Fail(&error_, target->path + " is a folder");
  // A name of its own each time: nothing left by an earlier write is ever reused or followed.
  for (int attempt = 0; attempt < 16; ++attempt) {
    target->temp = TemporaryName(target->name);
    int fd = ::openat(walk.dir.get(), target->temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      target->file.reset(fd);
      break;
    }
    // EEXIST means a leftover already has this name, for example from an earlier process with the
    // same id, and the next counter value is tried. Any other error would only repeat.
    if (errno != EEXIST) return Fail(&error_, Errno("cannot create " + target->path));
  }
  if (target->file.get() < 0)
    return Fail(&error_, "cannot create " + target->path + ": no free temporary name");
  target->dir = std::move(walk.dir);
  // Set last, so a failed Open leaves the writer closed and isOpen false, with the reason in
  // `error_`.
  target_ = std::move(target);
  return true;
}

bool FileWriter::Flush() {
  if (buffered_ == 0) return true;
  // The count is cleared before writing. Afterwards the buffer is free for reuse, and its memory
  // is kept for the next round.
  size_t n = std::exchange(buffered_, 0);
  if (WriteAll(target_->file.get(), buffer_.get(), n)) return true;
  error_ = Errno("cannot write " + target_->path);
  Discard();
  return false;
}

bool FileWriter::Write(const void* data, size_t size) {
  if (!isOpen()) {
    // An earlier failure has closed the writer, and its reason is kept here so that error() still
    // names the first cause.
    if (error_.empty()) error_ = "nothing open to write";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Counted before the bytes are written, so the total includes a Write that then fails.
  size_ += size;
  // The file takes whole buffers only, at multiples of the buffer's size (the last one aside):
  // file systems take large aligned writes far faster than many pieces of whatever size came.
  while (size > 0) {
    size_t n;
    if (buffered_ == 0 && size >= kBufferSize) {
      // Whole buffers are written straight from the caller's memory, without a copy. With nothing
      // buffered and 300000 bytes, 262144 (two buffers) are written here and the other 37856 are
      // kept in the buffer.
      n = size - size % kBufferSize;
      if (!WriteAll(target_->file.get(), bytes, n)) {
        error_ = Errno("cannot write " + target_->path);
        Discard();
        return false;
      }
    } else {
      if (!buffer_) buffer_ = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
      // Tops up a partly filled buffer first, which keeps the file at a multiple of the buffer's
      // size. With 100 bytes waiting and 200000 arriving, 130972 fill the buffer, it is flushed,
      // and the other 69028 start a new one.
      n = std::min(size, kBufferSize - buffered_);
      std::memcpy(buffer_.get() + buffered_, bytes, n);
      buffered_ += n;
      if (buffered_ == kBufferSize && !Flush()) return false;
    }
    bytes += n;
    size -= n;
  }
  return true;
}

bool FileWriter::Commit() {
  if (!isOpen()) {
    if (error_.empty()) error_ = "nothing open to write";
    return false;
  }
  if (!Flush()) return false;
  // The data must reach the disk before the rename. In the other order a power cut could leave the
  // target's name on a file whose contents were never stored.
  if (::fsync(target_->file.get()) != 0) {
    error_ = Errno("cannot flush " + target_->path);
    Discard();
    return false;
  }
  // The descriptor is released first, so the Discard after a failed close does not close the same
  // number again.
  if (::close(target_->file.release()) != 0) {
    error_ = Errno("cannot close " + target_->path);
    Discard();
    return false;
  }
  if (::renameat(target_->dir.get(), target_->temp.c_str(), target_->dir.get(), target_->name.c_str()) != 0) {
    error_ = Errno("cannot replace " + target_->path);
    Discard();
    return false;
  }
  // Taking the target out of the writer ends the write. Discard and the destructor then find
  // nothing, and do not try to unlink a temporary name that has become the real file.
  std::unique_ptr<Target> done = std::move(target_);
  if (done->trace == FileTrace::Traced) NoteWrite(done->rel);
  return true;
}

// May be called at any time and more than once: after a Commit or an earlier Discard there is no
// target and only the buffer count is reset. `error_` and `size_` are left alone, so a failed step
// can still be explained afterwards.
void FileWriter::Discard() {
  buffered_ = 0;
  if (!target_) return;
  target_->file.reset();
  ::unlinkat(target_->dir.get(), target_->temp.c_str(), 0);
  target_.reset();
}

}  // namespace eng
