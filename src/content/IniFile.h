#pragma once
// IniFile: INI text as named groups of key and value pairs with optional comments.
//
// A full key is the group path followed by the key's own name; a group path is "" or a group
// name followed by "/" (nested groups: "outer/inner/"). Every lookup and every setter works on
// the current group path + the given key. Keys and values compare exactly; a key may not hold "=".
// Files live below the persistent data folder.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

class TextAsset;

class IniFile {
 public:
  struct KeyPair {
    std::string key;  // the full key
    std::string value;
    std::string comment;  // "" when there is none

    bool operator==(const KeyPair& other) const = default;
    bool Equals(const KeyPair& other) const { return *this == other; }
    size_t GetHashCode() const;
    std::string ToString() const;
  };
  using ByteArray = std::vector<uint8_t>;

  IniFile();
  // Empty, then Load(file).
  explicit IniFile(const std::string& file);
  explicit IniFile(const TextAsset& asset);
  IniFile(const IniFile& other);
  IniFile& operator=(const IniFile& other);
  IniFile(IniFile&& other) = default;
  IniFile& operator=(IniFile&& other) = default;

  // ---- loading ----
  // The persistent data folder + "/" + fileName (no extension added), read as UTF-8 or as the
  // encoding its byte-order mark names. No file there: the object keeps what it had, and true.
  // A file that cannot be read (past kMaxFileBytes, a symbolic link, not a regular file, an
  // input/output error) is logged and leaves the object as it was: false.
  bool Load(const std::string& fileName);
  void Load(const TextAsset& asset);
  void Load(std::istream& reader);
  void Parse(const std::string& text);
  // The longest file Load reads: a book's info file comes as one of the service's answers.
  static constexpr uint64_t kMaxFileBytes = 1024 * 1024;

  // ---- writing ----
  // The persistent data folder + "/" + fileName + ".txt"; written to a temporary file first,
  // so a failed save leaves the old file as it was.
  void Save(const std::string& fileName) const;
  void Save(std::ostream& writer) const;
  std::string ToString() const;

  // ---- groups ----
  void BeginGroup(const std::string& group);
  void EndGroup();
  const std::string& currentGroup() const { return mCurrentGroup; }

  // ---- reading values ----
  std::string Get(const std::string& key, const std::string& defaultValue) const;
  std::string Get(const std::string& key, const char* defaultValue) const {
    return Get(key, std::string(defaultValue));
  }
  std::string Get(const std::string& key) const { return Get(key, std::string()); }
  int Get(const std::string& key, int defaultValue) const;
  float Get(const std::string& key, float defaultValue) const;
  double Get(const std::string& key, double defaultValue) const;
  bool Get(const std::string& key, bool defaultValue) const;
  ByteArray Get(const std::string& key, const ByteArray& defaultValue) const;

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const {
    return Get(key, defaultValue);
  }
  int GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
  float GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
  double GetDouble(const std::string& key, double defaultValue) const { return Get(key, defaultValue); }
  bool GetBool(const std::string& key, bool defaultValue) const { return Get(key, defaultValue); }
  ByteArray GetByteArray(const std::string& key, const ByteArray& defaultValue) const {
    return Get(key, defaultValue);
  }

  bool ContainsKey(const std::string& key) const;
  // Top level: every full key in list order. Inside a group: the keys below the current group
  // path with that path cut off (nested groups keep their inner path).
  std::vector<std::string> keys() const;
  std::vector<KeyPair> values() const;
  size_t count() const;

  // ---- setting values ----
  void Set(const std::string& key, const std::string& value, const std::string& comment = "");
  void Set(const std::string& key, const char* value, const std::string& comment = "") {
    Set(key, std::string(value), comment);
  }
  void Set(const std::string& key, int value, const std::string& comment = "");
  void Set(const std::string& key, float value, const std::string& comment = "");
  void Set(const std::string& key, double value, const std::string& comment = "");
  void Set(const std::string& key, bool value, const std::string& comment = "");
  void Set(const std::string& key, const ByteArray& value, const std::string& comment = "");
  // Any other value: its text form.
  template <class T>
  requires requires(std::ostream& os, const T& v) { os << v; }
  void Set(const std::string& key, const T& value, const std::string& comment = "") {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << value;
    Set(key, os.str(), comment);
  }

  void SetString(const std::string& key, const std::string& value, const std::string& comment = "") {
    Set(key, value, comment);
  }
  void SetInt(const std::string& key, int value, const std::string& comment = "") {
    Set(key, value, comment);
  }
  void SetFloat(const std::string& key, float value, const std::string& comment = "") {
    Set(key, value, comment);
  }
  void SetDouble(const std::string& key, double value, const std::string& comment = "") {
    Set(key, value, comment);
  }
  void SetBool(const std::string& key, bool value, const std::string& comment = "") {
    Set(key, value, comment);
  }
  void SetByteArray(const std::string& key, const ByteArray& value, const std::string& comment = "") {
    Set(key, value, comment);
  }

  // ---- editing ----
  void Clear();
  bool Remove(const std::string& key);
  bool RenameKey(const std::string& key, const std::string& newKey);

  // Same full keys, each with an equal pair.
  bool Equals(const IniFile& other) const;
  bool operator==(const IniFile& other) const { return Equals(other); }
  // Sum (wrapping) of the pairs' hash codes.
  size_t GetHashCode() const;

 private:
  using PairList = std::list<KeyPair>;

  void Init();
  void RebuildMap();

  // Full key to its pair in mKeysList.
  std::unordered_map<std::string, PairList::iterator> mKeysMap;
  // The pairs in the order in which their keys were first set.
  PairList mKeysList;
  std::vector<std::string> mUsedGroupsList;
  std::string mCurrentGroup;
};
