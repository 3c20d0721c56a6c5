#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// INI files: sections of key=value lines. Section and key names compare without
// the case of A to Z and are trimmed; comment lines (";" or "#") and the order of
// everything are kept when the file is written back. Files are read with or without
// byte-order mark (UTF-8, UTF-16) and written as UTF-8.
//
// Values round-trip unchanged: a value holding a line break, a blank at either end or
// starting with a double quote is written in double quotes, with "%", carriage return
// and line feed inside as %25, %0D and %0A (IniValueText); every other value is written
// as it is. On reading, the text after "=" is trimmed; a text in double quotes that is
// exactly what IniValueText writes for a value reads as that value, any other text in
// double quotes (a quoted Windows path or name of another writer) as the text between
// the quotes, backslashes and all (IniValueOfText).
//
// Looking up a section or key takes constant time, so reading a file and all its keys
// is linear in its size; runs of comment and blank lines are kept as one piece, and
// the memory a file takes is a small multiple of its size.
namespace zephra {

// The text a value is written as / the value a written text stands for.
std::string IniValueText(std::string_view value);
std::string IniValueOfText(std::string_view text);

// A file that cannot be written.
class IniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TIniFile {
 public:
  // Without a file name the object lives in memory only.
  TIniFile() = default;
  // Reads the file when it exists (a regular file of at most kMaxTextFileSize bytes;
  // anything else reads as empty and is never written over). With writeThrough every
  // change is written at once (throws IniFileError when that fails); otherwise only
  // UpdateFile writes.
  explicit TIniFile(std::string fileName, bool writeThrough = true);

  const std::string& FileName() const { return fileName_; }

  // Replaces the content by an INI text (UTF-8) / gives the content as text.
  void SetText(std::string_view text);
  std::string Text() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // "," and "." both read as decimal mark.
  double ReadFloat(std::string_view section, std::string_view key, double def) const;
  // A whole number, true when not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long long value);
  // "." as decimal mark whatever the format settings.
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // Writes the content to the file in one piece (WriteFileReplacing: a temporary file
  // created exclusively beside it, flushed and renamed; a file the user made
  // read-only is refused); throws IniFileError.
  void UpdateFile() const;
  // For files that hold secrets (a proxy password): written readable by the owner
  // only (mode 0600), also when the file existed with a wider mode.
  void SetOwnerOnly(bool value) { ownerOnly_ = value; }

 private:
  struct Line {
    std::string key;    // empty for a comment or blank line
    std::string value;  // the raw line for a comment
  };
  using KeyIndex = std::unordered_map<std::string, std::size_t>;
  struct Section {
    std::string name;
    std::vector<Line> lines;
    // The first line of each key (by its folded name): its index in lines. Made with
    // the section's first key, so that a section without keys costs little; only the
    // first section of a name (the one found) has one.
    std::unique_ptr<KeyIndex> keys;
    bool indexed = false;

    Section() = default;
    Section(std::string sectionName, bool isIndexed)
        : name(std::move(sectionName)), indexed(isIndexed) {}
    Section(const Section& other);
    Section& operator=(const Section& other);
    Section(Section&&) noexcept = default;
    Section& operator=(Section&&) noexcept = default;
    ~Section() = default;

    const std::size_t* FindKey(const std::string& folded) const;
    void IndexKey(std::string folded, std::size_t index);
    void IndexKeys();
    void AddLine(Line line);
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  const Line* FindLine(std::string_view section, std::string_view key) const;
  void Changed();
  void AddSection(std::string name);
  void IndexSections();

  std::string fileName_;
  bool writeThrough_ = false;
  bool ownerOnly_ = false;
  bool unreadable_ = false;  // the file stands there and was not read
  // The first one (empty name) holds lines before any section; it exists from the start.
  std::vector<Section> sections_ = FirstSection();
  static std::vector<Section> FirstSection();
  // The first section of each name (by its folded name), from index 1.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
};

// Guarded access to an INI file object (which may be null): section and key must
// not be blank after trimming; nothing is reported, nothing raises.
bool IniValueExists(const TIniFile* ini, std::string_view section, std::string_view key);
void IniDeleteValue(TIniFile* ini, std::string_view section, std::string_view key);
void IniWriteStr(TIniFile* ini, std::string_view section, std::string_view key,
                 std::string_view value);
void IniWriteInt(TIniFile* ini, std::string_view section, std::string_view key, long long value);
// The "." text of the value, so the file always holds "." as decimal mark.
void IniWriteFloat(TIniFile* ini, std::string_view section, std::string_view key, double value);

}  // namespace zephra
