#pragma once
// The real file system for app code, as the engine's file classes offer it.
//
// Reads go anywhere. Changes (create, write, delete) are made only below the persistent data
// folder; anything else is refused, logged and reported as a failure. Every change made goes to
// the trace (`file.write` / `file.delete` with the path below the persistent folder). Nothing
// here throws: a failure returns false, with the reason in `error` when one is given.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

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
};

struct File {
  // A regular file (through symbolic links); a folder is not a file.
  static bool Exists(const std::string& path);
  // Writes the bytes to a new temporary file beside the target, flushes it to disk and only
  // then renames it over the target, so the target is either the old file or the whole new one.
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr);
  // Deletes a file or a symbolic link (never its target). A missing file is not an error.
  static bool Delete(const std::string& path, std::string* error = nullptr);
};

}  // namespace eng
