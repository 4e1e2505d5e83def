#pragma once
// The real file system for app code, as the engine's file classes offer it.
//
// Reads go anywhere. Changes (create, write, delete) are made only below the persistent data
// folder; anything else is refused, logged and reported as a failure. Below that folder every
// step of a change's path is taken without following a symbolic link: a link on the way (a
// folder that is a link, or a link where a file is to be written) is refused with a logged
// error, so nothing outside is ever changed through one. A delete of a link removes the link
// itself. Every change made goes to the trace (`file.write` / `file.delete` with the path
// below the persistent folder). Nothing here throws: a failure returns false, with the reason
// in `error` when one is given.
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
  // process was killed halfway), each one traced. The number deleted.
  static int DeleteTemporaryFiles(const std::string& path);
};

struct File {
  // A regular file (through symbolic links); a folder is not a file.
  static bool Exists(const std::string& path);
  // Writes the bytes through a FileWriter: the target is either the old file or the whole new one.
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr, FileTrace trace = FileTrace::Traced);
  // Deletes a file or a symbolic link (never its target). A missing file is not an error.
  static bool Delete(const std::string& path, std::string* error = nullptr);
  // Whether a file name is one that a FileWriter gives its temporary file.
  static bool IsTemporaryName(const std::string& name);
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
