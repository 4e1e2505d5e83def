// The INI reader on any bytes: the book info file's reads, every typed read of every key, and
// writing the result out and reading it back.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto engine = fuzz::DemoEngine();  // the reader reports to the debug log of the run
  std::istringstream in(fuzz::Text(data, size));
  IniFile ini;
  ini.Load(in);
  BookInfoFile::ReadVersion(ini);
  BookInfoFile::ReadBundleNames(ini);
  for (const std::string& key : ini.keys()) {
    ini.Get(key, 0);
    ini.Get(key, 0.f);
    ini.Get(key, 0.0);
    ini.Get(key, false);
    ini.Get(key, IniFile::ByteArray{});
  }
  IniFile again;
  again.Parse(ini.ToString());
  return 0;
}
