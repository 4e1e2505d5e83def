/*
 * Keeps key, value and comment triples in order and converts them from and to INI text. File bytes
 * are decoded to UTF-8, then Parse splits them into trimmed lines and hands each pair to Set. A
 * full key is the open group's prefix plus the name, such as "VerSion/Ver"; BeginGroup and
 * EndGroup move that prefix and must be paired. mKeysList owns the pairs and their order, while
 * mKeysMap finds them by full key through iterators into that list, so both must change together.
 * The typed getters and setters only convert the stored text.
 */
#include "content/IniFile.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "content/TextAsset.h"
#include "platform/core/engine.h"
#include "platform/services/files.h"
#include "platform/services/services.h"

namespace {

// ---- white space: what a text trim removes (the Unicode white space characters) ----

// Byte length of the white space character at the start of s, or 0.
size_t WhiteAtFront(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  auto starts = [&](std::string_view seq) { return s.substr(0, seq.size()) == seq; };
  if (starts("\xC2\x85") || starts("\xC2\xA0")) return 2;  // U+0085, U+00A0
  // The tests below read a third byte.
  if (s.size() < 3) return 0;
  if (starts("\xE1\x9A\x80") || starts("\xE2\x80\xA8") || starts("\xE2\x80\xA9") || starts("\xE2\x80\xAF") ||
      starts("\xE2\x81\x9F") || starts("\xE3\x80\x80"))
    return 3;  // U+1680, U+2028, U+2029, U+202F, U+205F, U+3000
  if (starts("\xE2\x80") && static_cast<unsigned char>(s[2]) >= 0x80 &&
      static_cast<unsigned char>(s[2]) <= 0x8A)
    return 3;  // U+2000 to U+200A
  return 0;
}

// Byte length of the white space character at the end of s, or 0.
size_t WhiteAtBack(std::string_view s) {
  // Tries each possible length and accepts it only if the white space character fills it exactly.
  // For a text ending in E3 80 80, lengths 1 and 2 start on a continuation byte and fail, and
  // length 3 matches.
  for (size_t len = 1; len <= 3 && len <= s.size(); ++len)
    if (WhiteAtFront(s.substr(s.size() - len)) == len) return len;
  return 0;
}

std::string Trim(std::string_view s) {
  while (size_t n = WhiteAtFront(s)) s.remove_prefix(n);
  while (size_t n = WhiteAtBack(s)) s.remove_suffix(n);
  return std::string(s);
}

// Lines end at "\n", "\r" or "\r\n"; a last line without an end counts.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The views point into the given text, which must outlive them. "a\r\nb" gives "a" and "b";
  // "a\n" gives only "a".
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the "\n" of a "\r\n" pair, which would otherwise add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// ---- decoding a file's bytes to UTF-8 text ----

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogate code points have no UTF-8 form, so they are replaced, as are values above U+10FFFF
  // in the last branch.
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // The lead byte carries the top bits and each following byte six more: U+00E9 gives C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    AppendUtf8(out, kReplacement);
  }
}

// Well-formed UTF-8 is kept; every ill-formed sequence (its longest valid start) becomes U+FFFD.
std::string SanitizeUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Stays 0 for a byte that can't start a sequence (0x80 to 0xC1, 0xF5 and up); that single byte
    // is then replaced.
    size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      // The narrowed second-byte ranges shut out overlong forms (after E0 and F0), surrogates
      // (after ED) and values above U+10FFFF (after F4).
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    size_t j = i + 1;
    size_t got = 0;
    while (need && got < need && j < in.size()) {
      unsigned char d = static_cast<unsigned char>(in[j]);
      bool ok = got == 0 ? (d >= lo && d <= hi) : (d >= 0x80 && d <= 0xBF);
      // The offending byte isn't consumed, so it is looked at again as a possible start: E2 82 41
      // gives one U+FFFD and then "A".
      if (!ok) break;
      ++got;
      ++j;
    }
    if (need && got == need) {
      out.append(in.substr(i, j - i));
    } else {
      AppendUtf8(out, kReplacement);
    }
    i = j;
  }
  return out;
}

std::string DecodeUtf16(std::string_view in, bool bigEndian) {
  std::string out;
  // Reads two bytes at the offset; the caller makes sure that both exist.
  auto unit = [&](size_t at) -> char32_t {
    auto b0 = static_cast<unsigned char>(in[at]), b1 = static_cast<unsigned char>(in[at + 1]);
    return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  size_t i = 0;
  for (; i + 1 < in.size(); i += 2) {
    char32_t u = unit(i);
    // A high surrogate is joined with the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = U+1F600. The bound keeps the second unit inside the input.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < in.size()) {
      char32_t v = unit(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        // Together with the loop's own step this passes all four bytes of the pair.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
  }
  // An odd byte left at the end becomes one U+FFFD.
  if (i < in.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string DecodeUtf32(std::string_view in, bool bigEndian) {
  std::string out;
  size_t i = 0;
  for (; i + 3 < in.size(); i += 4) {
    char32_t cp = 0;
    for (int k = 0; k < 4; ++k) {
      // Picks the bytes from most to least significant in either order, so the shift below serves
      // both.
      auto b = static_cast<unsigned char>(in[i + (bigEndian ? k : 3 - k)]);
      cp = (cp << 8) | b;
    }
    AppendUtf8(out, cp);
  }
  // One to three bytes left over become a single U+FFFD.
  if (i < in.size()) AppendUtf8(out, kReplacement);
  return out;
}

// UTF-8 unless a byte-order mark names UTF-16 or UTF-32; the mark itself is dropped.
std::string DecodeText(std::string_view bytes) {
  // The marks are compared as sv literals because some hold zero bytes, at which a plain C string
  // would end.
  auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return SanitizeUtf8(bytes.substr(3));
  // Must come before the UTF-16 test: FF FE also begins this mark, and UTF-32 text would be read
  // as UTF-16.
  if (starts("\xFF\xFE\x00\x00"sv)) return DecodeUtf32(bytes.substr(4), false);
  if (starts("\x00\x00\xFE\xFF"sv)) return DecodeUtf32(bytes.substr(4), true);
  if (starts("\xFF\xFE"sv)) return DecodeUtf16(bytes.substr(2), false);
  if (starts("\xFE\xFF"sv)) return DecodeUtf16(bytes.substr(2), true);
  return SanitizeUtf8(bytes);
}

// ---- numbers: decimal, independent of any locale ----

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // Succeeds only if the whole text is one number that fits T. For an int, "12px", "1.5" and an
  // overflowing value all fail, and out then keeps its old value.
  const char* first = text.data();
  const char* last = first + text.size();
  // A leading "+" is allowed, as the written form never has one but people do.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  if (first == last) return false;
  T value{};
  std::from_chars_result r;
  if constexpr (std::is_integral_v<T>)
    r = std::from_chars(first, last, value, 10);
  else
    r = std::from_chars(first, last, value, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != last) return false;
  out = value;
  return true;
}

template <class T>
std::string FormatNumber(T value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// Returns -1 for a character that is not a hex digit, which the byte array getter tests for.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds ASCII letters only, so the result doesn't depend on a locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Parse splits a line at its first "=", so a key holding one could not be read back. A "/" is
// allowed and reaches into a group: "VerSion/Ver" at the root is the same key as "Ver" inside
// "VerSion".
bool ValidKey(const std::string& key) {
  if (key.find('=') == std::string::npos) return true;
  eng::Debug::LogError("Invalid key name: " + key);
  return false;
}

}  // namespace

// ---- KeyPair ----

size_t IniFile::KeyPair::GetHashCode() const { return std::hash<std::string>()(key); }

std::string IniFile::KeyPair::ToString() const {
  return "[KeyPair: key=" + key + ", value=" + value + ", comment=" + comment + "]";
}

// ---- construction ----

IniFile::IniFile() { Init(); }

// The result of Load is dropped: after a missing or unreadable file the object is simply empty.
IniFile::IniFile(const std::string& file) {
  Init();
  Load(file);
}

IniFile::IniFile(const TextAsset& asset) {
  Init();
  Load(asset);
}

// The map can't be copied along, since its iterators would point into the other object's list; it
// is rebuilt from the copied one.
IniFile::IniFile(const IniFile& other)
    : mKeysList(other.mKeysList), mUsedGroupsList(other.mUsedGroupsList), mCurrentGroup(other.mCurrentGroup) {
  RebuildMap();
}

IniFile& IniFile::operator=(const IniFile& other) {
  if (this == &other) return *this;
  mKeysList = other.mKeysList;
  mUsedGroupsList = other.mUsedGroupsList;
  mCurrentGroup = other.mCurrentGroup;
  // Needed after the list is assigned, because the old iterators no longer match its pairs.
  RebuildMap();
  return *this;
}

void IniFile::Init() {
  mKeysMap.clear();
  mKeysList.clear();
  mUsedGroupsList.clear();
  mCurrentGroup.clear();
}

void IniFile::RebuildMap() {
  mKeysMap.clear();
  for (auto it = mKeysList.begin(); it != mKeysList.end(); ++it) mKeysMap[it->key] = it;
}

// ---- loading ----

bool IniFile::Load(const std::string& fileName) {
  // The name is used as given, extension included, whereas Save appends ".txt" itself.
  std::string path = eng::Application::persistentDataPath() + "/" + fileName;
  std::string bytes, error;
  eng::FileRead read = eng::File::ReadAllBytes(path, kMaxFileBytes, bytes, &error);
  // A missing file counts as success and leaves the current pairs in place.
  if (read == eng::FileRead::Missing) return true;
  if (read != eng::FileRead::Ok) {
    // Read in full before parsing, so a failed read leaves the object as it was.
    eng::Debug::Log("Impossible to open file: " + fileName + ".txt");
    eng::Debug::LogWarning(error);
    return false;
  }
  Parse(DecodeText(bytes));
  return true;
}

// The asset's text goes to Parse as it is; only the file overload runs DecodeText.
void IniFile::Load(const TextAsset& asset) { Parse(asset.text); }

void IniFile::Load(std::istream& reader) {
  Parse(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()));
}

void IniFile::Parse(const std::string& text) {
  // Replaces everything held so far and also drops groups still open, so a load should not happen
  // between BeginGroup and EndGroup.
  Clear();
  // Holds the latest comment line until a pair takes it. Blank lines and group headers don't clear
  // it, and of several comment lines in a row the last one wins.
  std::string comment;
  for (std::string_view raw : SplitLines(text)) {
    std::string line = Trim(raw);
    if (line.starts_with("[")) {
      if (line.ends_with("]")) {
        std::string group = line.substr(1, line.size() - 2);
        // A header sets the whole prefix and doesn't nest under the one before. "[]" leads back to
        // the root, which is how Save marks root pairs that follow a group.
        mCurrentGroup = group.empty() ? "" : group + "/";
      } else {
        // The bad header is skipped, so the following pairs stay in the previous group.
        eng::Debug::LogError("Trailing ']' character not found in line: " + line);
      }
    } else if (line.starts_with(";") || line.starts_with("#")) {
      comment = Trim(std::string_view(line).substr(1));
    } else {
      size_t eq = line.find('=');
      // Lines without "=" or with nothing before it are ignored.
      if (eq == std::string::npos || eq == 0) continue;
      std::string key = Trim(std::string_view(line).substr(0, eq));
      // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
      std::string value = Trim(std::string_view(line).substr(eq + 1));
      // Quotes are taken off after trimming, so white space inside them survives. The size test
      // keeps a lone quote mark from counting as both ends.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      // Set adds the current group's prefix: "Ver=3" under "[VerSion]" is stored as "VerSion/Ver".
      // A repeated key keeps its first position but takes the last value and comment.
      Set(key, value, comment);
      comment.clear();
    }
  }
  // Lookups after a load start at the root, not in the file's last group.
  mCurrentGroup.clear();
}

// ---- writing ----

void IniFile::Save(const std::string& fileName) const {
  std::string path = eng::Application::persistentDataPath() + "/" + fileName + ".txt";
  std::string text = ToString();
  std::string why;
  // A failed write is only logged; the caller isn't told.
  if (eng::File::WriteAllBytes(path, std::vector<uint8_t>(text.begin(), text.end()), &why)) return;
  eng::Debug::Log("Impossible to save file: " + fileName + ".txt");
  eng::Debug::LogWarning(why);
}

void IniFile::Save(std::ostream& writer) const {
  std::string lastGroup;
  bool first = true;
  auto line = [&](const std::string& text) {
    writer << text << '\n';
    first = false;
  };
  for (const KeyPair& pair : mKeysList) {
    // The last slash divides group from name, so "a/b/c" is written as "c" under "[a/b]".
    size_t slash = pair.key.rfind('/');
    std::string group = slash == std::string::npos ? "" : pair.key.substr(0, slash);
    std::string name = slash == std::string::npos ? pair.key : pair.key.substr(slash + 1);
    // A header is written when the group differs from the previous pair's. Pairs keep list order,
    // so a group whose pairs are not adjacent gets more than one header, and Parse merges them
    // again.
    if (group != lastGroup) {
      // No blank line goes before a header that opens the text.
      if (!first) line("");
      line("[" + group + "]");
      line("");
      lastGroup = group;
    }
    if (!pair.comment.empty()) line("; " + pair.comment);
    // Parse trims values, so outer spaces or tabs would be lost without the quotes.
    bool quote = !pair.value.empty() && (pair.value.front() == ' ' || pair.value.front() == '\t' ||
                                         pair.value.back() == ' ' || pair.value.back() == '\t');
    line(quote ? name + " = \"" + pair.value + "\"" : name + " = " + pair.value);
  }
}

std::string IniFile::ToString() const {
  std::ostringstream out;
  Save(out);
  return out.str();
}

// ---- groups ----

void IniFile::BeginGroup(const std::string& group) {
  // Saves the whole previous prefix, so EndGroup restores it without having to take the name
  // apart. Opening "a" and then "b" gives the prefix "a/b/".
  mUsedGroupsList.push_back(mCurrentGroup);
  mCurrentGroup += group + "/";
}

void IniFile::EndGroup() {
  // An EndGroup too many is logged and leaves the current group unchanged.
  if (mUsedGroupsList.empty()) {
    eng::Debug::LogError("Failed to close group. There is no more openned group");
    return;
  }
  mCurrentGroup = mUsedGroupsList.back();
  mUsedGroupsList.pop_back();
}

// ---- reading values ----

std::string IniFile::Get(const std::string& key, const std::string& defaultValue) const {
  if (!ValidKey(key)) return defaultValue;
  // The lookup is relative to the open group, so the same key gives different pairs in different
  // groups.
  auto it = mKeysMap.find(mCurrentGroup + key);
  return it == mKeysMap.end() ? defaultValue : it->second->value;
}

int IniFile::Get(const std::string& key, int defaultValue) const {
  int v = 0;
  // Text that isn't wholly an int in range gives the default, just as in the float and double
  // versions below.
  return ParseNumber(Get(key), v) ? v : defaultValue;
}

float IniFile::Get(const std::string& key, float defaultValue) const {
  float v = 0;
  return ParseNumber(Get(key), v) ? v : defaultValue;
}

double IniFile::Get(const std::string& key, double defaultValue) const {
  double v = 0;
  return ParseNumber(Get(key), v) ? v : defaultValue;
}

bool IniFile::Get(const std::string& key, bool defaultValue) const {
  // Accepts just the two words, in any case; "1" or "yes" gives the default.
  std::string text = Get(key);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return defaultValue;
}

IniFile::ByteArray IniFile::Get(const std::string& key, const ByteArray& defaultValue) const {
  std::string text = Get(key);
  // Two hex digits make a byte, so an odd length can't be valid. An empty array is stored as empty
  // text and therefore reads back as the default.
  if (text.empty() || text.size() % 2 != 0) return defaultValue;
  ByteArray bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    // One bad digit discards all bytes read so far: the result is the complete array or the
    // default. "0aFF" gives 10 and 255.
    if (hi < 0 || lo < 0) return defaultValue;
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

bool IniFile::ContainsKey(const std::string& key) const { return mKeysMap.count(mCurrentGroup + key) != 0; }

// Names come in list order without the open group's prefix. Nested groups are included: inside
// "a", the key "a/b/c" is listed as "b/c".
std::vector<std::string> IniFile::keys() const {
  std::vector<std::string> out;
  for (const KeyPair& p : mKeysList)
    if (p.key.starts_with(mCurrentGroup)) out.push_back(p.key.substr(mCurrentGroup.size()));
  return out;
}

// Returns copies with shortened keys; changing them doesn't touch the stored pairs.
std::vector<IniFile::KeyPair> IniFile::values() const {
  std::vector<KeyPair> out;
  for (const KeyPair& p : mKeysList)
    if (p.key.starts_with(mCurrentGroup))
      out.push_back({p.key.substr(mCurrentGroup.size()), p.value, p.comment});
  return out;
}

// Counts the pairs of the open group and of groups nested in it by walking the list, so it costs
// time with every call. BookInfoFile::ReadBundleNames takes its number of bundles from here.
size_t IniFile::count() const {
  if (mCurrentGroup.empty()) return mKeysList.size();
  size_t n = 0;
  for (const KeyPair& p : mKeysList)
    if (p.key.starts_with(mCurrentGroup)) ++n;
  return n;
}

// ---- setting values ----

void IniFile::Set(const std::string& key, const std::string& value, const std::string& comment) {
  if (!ValidKey(key)) return;
  std::string full = mCurrentGroup + key;
  auto it = mKeysMap.find(full);
  if (it != mKeysMap.end()) {
    // An existing pair keeps its place in the list, which is also its place in the saved text. Its
    // comment is replaced as well, even by an empty one.
    it->second->value = value;
    it->second->comment = comment;
    return;
  }
  // The pair enters the list first, as the map stores an iterator to it.
  mKeysList.push_back({full, value, comment});
  mKeysMap.emplace(full, std::prev(mKeysList.end()));
}

void IniFile::Set(const std::string& key, int value, const std::string& comment) {
  Set(key, FormatNumber(value), comment);
}

void IniFile::Set(const std::string& key, float value, const std::string& comment) {
  Set(key, FormatNumber(value), comment);
}

void IniFile::Set(const std::string& key, double value, const std::string& comment) {
  Set(key, FormatNumber(value), comment);
}

void IniFile::Set(const std::string& key, bool value, const std::string& comment) {
  // The explicit std::string matters: a bare literal would convert to bool before std::string, and
  // this overload would call itself without end.
  Set(key, std::string(value ? "True" : "False"), comment);
}

void IniFile::Set(const std::string& key, const ByteArray& value, const std::string& comment) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(value.size() * 2);
  // Writes the high half of each byte first, as the getter expects: 10 and 255 give "0AFF".
  for (uint8_t b : value) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  Set(key, text, comment);
}

// ---- editing ----

void IniFile::Clear() { Init(); }

bool IniFile::Remove(const std::string& key) {
  auto it = mKeysMap.find(mCurrentGroup + key);
  // A key that doesn't exist counts as removed.
  if (it == mKeysMap.end()) return true;
  // Removed by identity: an equal pair elsewhere in the list is another pair.
  mKeysList.erase(it->second);
  // Comes after the list erase, which still needs the iterator held in this map entry.
  mKeysMap.erase(it);
  return true;
}

// Both names are relative to the open group. The pair keeps its position, value and comment, and
// any pair already holding the new name is dropped: with a=1 and b=2, renaming "a" to "b" leaves
// b=1.
bool IniFile::RenameKey(const std::string& key, const std::string& newKey) {
  if (key == newKey) return true;
  if (newKey.find('=') != std::string::npos) {
    eng::Debug::LogError("Invalid key name: " + newKey);
    return false;
  }
  auto it = mKeysMap.find(mCurrentGroup + key);
  if (it == mKeysMap.end()) {
    eng::Debug::LogError("Failed to rename key. There is no key with name: " + key);
    return false;
  }
  PairList::iterator pair = it->second;
  // The order matters from here on. The renamed pair enters the map only after Remove has cleared
  // the new name; entered earlier, it would be the one Remove deletes.
  mKeysMap.erase(it);
  pair->key = mCurrentGroup + newKey;
  Remove(newKey);
  mKeysMap[pair->key] = pair;
  return true;
}

bool IniFile::Equals(const IniFile& other) const {
  if (this == &other) return true;
  // Equal sizes plus every pair found in the other map mean the same set of pairs, since keys are
  // unique. List order and the open group play no part.
  if (mKeysMap.size() != other.mKeysMap.size()) return false;
  for (const KeyPair& p : mKeysList) {
    auto it = other.mKeysMap.find(p.key);
    if (it == other.mKeysMap.end() || !(*it->second == p)) return false;
  }
  return true;
}

size_t IniFile::GetHashCode() const {
  // A sum doesn't depend on order, which fits Equals. Only keys are hashed, so objects that differ
  // just in values share a hash.
  size_t sum = 0;
  for (const KeyPair& p : mKeysList) sum += p.GetHashCode();
  return sum;
}
