#pragma once
// The real file system for app code, as the engine's file classes offer it.
//
// Reads go anywhere, each one capped by size and made only of regular files, opened so that
// nothing blocks. Changes (create, write, delete) are made only below the persistent data
// folder; anything else is refused, logged and reported as a failure. Below that folder every
// step of a path is taken without following a symbolic link: a link on the way (a folder that
// is a link, or a link where a file is to be read or written) is refused with a logged error,
// so nothing outside is ever read or changed through one. A delete of a link removes the link
// itself. Every change made goes to the trace (`file.write` / `file.delete` with the path
// below the persistent folder); files staged for a set are traced when they are moved in.
// Nothing here throws: a failure returns false, with the reason in `error` when one is given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Whether a finished write is written to the trace (the preference store has a line of its own).
enum class FileTrace { Traced, Quiet };

struct Directory {
  static bool Exists(const std::string& path);
  // Creates the folder and any missing parents (each one traced); true when it exists afterwards.
  static bool CreateDirectory(const std::string& path, std::string* error = nullptr);
  // Full paths, sorted. Files: regular files and symbolic links of any kind, never followed.
  // Directories: real sub-folders only. A missing folder gives none.
  static std::vector<std::string> GetFiles(const std::string& path);
  static std::vector<std::string> GetDirectories(const std::string& path);
  // Deletes an empty folder (or a symbolic link standing where one was expected).
  static bool Delete(const std::string& path, std::string* error = nullptr);
  // Deletes the temporary files that writes left in the folder when they never finished (the
  // process was killed halfway), each one traced; only the instance that holds the data folder
  // (Services::holdsDataFolder) does, as no write of its own is running then. With `ofFile`,
  // only that file's leftovers, of the names earlier versions gave them too. The number deleted.
  static int DeleteTemporaryFiles(const std::string& path, const std::string& ofFile = "");
};

// How a read of a whole file ended.
enum class FileRead {
  Ok,
  Missing,    // nothing there
  NotAFile,   // a folder, a symbolic link (below the persistent folder), a pipe, a device
  TooLarge,   // longer than the cap
  Failed,     // the system refused it
};

struct File {
  // A regular file (through symbolic links); a folder is not a file.
  static bool Exists(const std::string& path);
  // Writes the bytes through a FileWriter: the target is either the old file or the whole new one.
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr, FileTrace trace = FileTrace::Traced);
  // Deletes a file or a symbolic link (never its target). A missing file is not an error.
  static bool Delete(const std::string& path, std::string* error = nullptr);
  // Reads a whole regular file of at most maxBytes into `out` (emptied first): its kind and size
  // are checked before a byte is read, and no more than maxBytes are ever read, so memory is
  // bounded by the cap, never by the file. Anything but Ok leaves `out` empty.
  static FileRead ReadAllBytes(const std::string& path, uint64_t maxBytes, std::string& out,
                               std::string* error = nullptr);
  // Whether a file name is one that a FileWriter gives its temporary file: ".<name>..tmp-<pid>-<n>".
  // The ".." keeps it apart from every name the service may list for a book.
  static bool IsTemporaryName(const std::string& name);
};

// Files that take their places together, the last one last. Each is first written under its
// staged name beside its place (see StagedName); Commit moves them in. Until a Commit has
// begun the old files stay as they were; a Commit cut short (the app killed halfway) is
// finished by the next Recover, so the folder holds either the old set or the new one, never a
// mix. Staged files are not traced; each move-in is, as a write of the file moved in.
struct StagedFiles {
  // ".<name>..staged": like temporary names, never a name the service may list.
  static std::string StagedName(const std::string& name);
  static bool IsStagedName(const std::string& name);
  // Moves the staged files of `names` (in the folder) in, in order, the last one last. False,
  // with the reason, when one is not staged or cannot take its place; before the first move
  // nothing has changed.
  static bool Commit(const std::string& folder, const std::vector<std::string>& names,
                     std::string* error = nullptr);
  // Finishes a Commit that was cut short, else deletes the staged files of a set that never got
  // to its Commit. Only the instance that holds the data folder does. Whether anything was done.
  static bool Recover(const std::string& folder);
  // Deletes the staged files of a set not committed (when the holder gives it up).
  static void Drop(const std::string& folder);

  // For tests: runs before each move of a Commit or a Recover, with the name to be moved in; a
  // test stops the app there, as a kill would, by throwing.
  static inline void (*beforeMoveForTesting)(const std::string& name) = nullptr;
};

// One instance of the app on a data folder: an exclusive lock on the file ".lock" in it, which
// the system releases when the process ends, however it ends (a kill included).
class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates the folder when it is missing. False, with the reason, when another instance holds
  // it or it cannot be locked.
  bool Acquire(const std::string& folder, std::string* error = nullptr);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A file written in parts. The bytes go to a temporary file beside the target, made for this
// writer alone (created exclusively, under a name no other write uses), through one buffer;
// Commit flushes it to disk and only then renames it over the target. A writer dropped before
// its Commit deletes its temporary file, so the target is either the old file or the whole new
// one, and a failed write leaves nothing behind.
class FileWriter {
 public:
  FileWriter();
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Makes the temporary file; false (with the reason) when the target cannot be written.
  bool Open(const std::string& path, FileTrace trace = FileTrace::Traced);
  // False once a write has failed; nothing more is written then.
  bool Write(const void* data, size_t size);
  // Puts the file in place (traced unless Quiet); false when it cannot be.
  bool Commit();
  // Deletes the temporary file; the target stays as it was.
  void Discard();
  bool isOpen() const;
  // Bytes handed to Write so far.
  uint64_t size() const { return size_; }
  // Why the last step failed.
  const std::string& error() const { return error_; }

  // The buffer that collects writes before they go to the file, which grows by whole buffers.
  static constexpr size_t kBufferSize = 128 * 1024;

 private:
  bool Flush();
  struct Target;
  std::unique_ptr<Target> target_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t buffered_ = 0;
  uint64_t size_ = 0;
  std::string error_;
};

}  // namespace eng
