/*
 * Reads and writes the contact details of a business card, as an INI file or from vCard text, and
 * offers both through file dialogs. vCard text passes through three stages: folded lines are
 * joined, each logical line is split into name, parameters and value, and the values that are
 * needed are decoded and cut into components. A contact is gathered between BEGIN and END and
 * handed over at END. The dialog functions sit on top of the file functions and treat an empty
 * file name as a cancel.
 */
#include "project/model/business_card.h"

#include <filesystem>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "base/prompts.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// Shared by the writer and the reader, so a change here makes existing cards read back empty.
constexpr const char* kSection = "Address";

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Expects a character that IsHex accepts. Setting bit 0x20 folds the case: 'C' (0x43) becomes 'c'
// (0x63), which gives 12.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Yields raw bytes in the charset of the property, so "=C3=BC" becomes the two bytes C3 BC. An "="
// without two hex digits after it is copied as it stands.
std::string DecodeQuotedPrintable(const std::string& Value) {
  std::string out;
  for (std::size_t i = 0; i < Value.size(); ++i) {
    if (Value[i] == '=' && i + 2 < Value.size() && IsHex(Value[i + 1]) && IsHex(Value[i + 2])) {
      out += static_cast<char>(HexValue(Value[i + 1]) * 16 + HexValue(Value[i + 2]));
      // Skips the two digits; the loop's own increment skips the "=".
      i += 2;
    } else {
      out += Value[i];
    }
  }
  return out;
}

// A property line split into its upper-cased name (group dropped), its parameters and
// its value.
struct TProperty {
  std::string Name;
  std::vector<std::string> Params;  // upper-cased
  // Still encoded and escaped; Components does the decoding.
  std::string Value;
};

// Returns false for a line without a usable colon and then leaves Property alone.
// "item1.adr;type=work:;;Weg 1" gives Name "ADR", Params {"TYPE=WORK"} and Value ";;Weg 1".
bool ParseProperty(const std::string& Line, TProperty& Property) {
  // The value starts after the first colon outside a quoted parameter value.
  bool quoted = false;
  std::size_t colon = std::string::npos;
  for (std::size_t i = 0; i < Line.size(); ++i) {
    if (Line[i] == '"')
      quoted = !quoted;
    else if (Line[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string::npos) return false;
  std::vector<std::string> parts = SplitStrict(Line.substr(0, colon), ';');
  std::string name = UpperCaseAZ(parts.front());
  // Cuts at the last dot, so only the text behind the group prefix is compared later.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  Property.Name = name;
  Property.Params.assign(parts.begin() + 1, parts.end());
  for (std::string& p : Property.Params) p = UpperCaseAZ(p);
  Property.Value = Line.substr(colon + 1);
  return true;
}

// The encoding may stand bare, as version 2.1 allows, or as "ENCODING=...". Wanted must be upper
// case because the parameters are.
bool HasParam(const TProperty& Property, const std::string& Wanted) {
  for (const std::string& p : Property.Params)
    if (p == Wanted || p == "ENCODING=" + Wanted) return true;
  return false;
}

// The name comes back in upper case, since the parameters were folded; empty when no charset is
// given.
std::string Charset(const TProperty& Property) {
  for (const std::string& p : Property.Params)
    if (p.rfind("CHARSET=", 0) == 0) return p.substr(8);
  return {};
}

// The value's components (split at ";" not escaped), unescaped and as UTF-8.
std::vector<std::string> Components(const TProperty& Property) {
  std::string value = Property.Value;
  const bool qp = HasParam(Property, "QUOTED-PRINTABLE");
  // Must come before the charset conversion, because the encoded bytes are in the declared
  // charset.
  if (qp) value = DecodeQuotedPrintable(value);
  if (qp || !Charset(Property).empty()) {
    const std::string charset = Charset(Property);
    if (!charset.empty() && charset != "UTF-8") {
      // When the conversion fails, the value keeps its bytes.
      if (auto converted = ConvertEncoding(value, charset.c_str(), "UTF-8")) value = *converted;
    } else if (!IsValidUtf8(value)) {
      // Reached without a charset or with UTF-8 declared, when the bytes are not valid UTF-8 after
      // all.
      value = DecodeText(value);
    }
  }
  // Starts with one empty component, so the result is never empty and callers may take front()
  // even of an empty value.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Unescaping happens while splitting, so "a\;b" stays the single component "a;b". A lone
    // backslash at the very end is kept.
    if (c == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      out.back() += (next == 'n' || next == 'N') ? '\n' : next;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The logical lines: folded lines (a line starting with a blank or a tab) joined, and
// quoted-printable values continued after a soft line break ("=" at the end).
std::vector<std::string> UnfoldLines(const std::string& Text) {
  std::vector<std::string> lines;
  bool softBreak = false;
  for (std::string line : SplitTextLines(Text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before folding: after a soft break, a leading blank belongs to the value and must
    // stay.
    if (softBreak && !lines.empty()) {
      lines.back().pop_back();  // the "="
      lines.back() += line;
    } else if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
      // Drops just the one folding character; a second blank is part of the text.
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
    const std::string& last = lines.empty() ? line : lines.back();
    // Looks for the encoding only before the first colon, so a plain value that happens to end in
    // "=" does not swallow the next line. The joined line is tested again, which lets a value run
    // over several soft breaks.
    softBreak =
        !last.empty() && last.back() == '=' &&
        UpperCaseAZ(last.substr(0, last.find(':'))).find("QUOTED-PRINTABLE") != std::string::npos;
  }
  return lines;
}

// Lets short addresses through: a component that is not there reads as empty.
std::string At(const std::vector<std::string>& Parts, std::size_t Index) {
  return Index < Parts.size() ? Parts[Index] : std::string();
}

}  // namespace

// A contact counts only once its END is met, so a card cut off at the end of the text is dropped.
// A second BEGIN discards what was gathered so far. For repeated FN or ORG lines the last one
// wins, for ADR the first.
std::vector<TVCardContact> ReadVCards(const std::string& Text) {
  std::vector<TVCardContact> contacts;
  bool inCard = false;
  TVCardContact current;
  for (const std::string& line : UnfoldLines(Text)) {
    TProperty property;
    if (!ParseProperty(line, property)) continue;
    const std::string value = UpperCaseAZ(std::string(TrimBlanks(property.Value)));
    if (property.Name == "BEGIN" && value == "VCARD") {
      inCard = true;
      current = TVCardContact();
    } else if (property.Name == "END" && value == "VCARD") {
      if (inCard) contacts.push_back(current);
      inCard = false;
    } else if (!inCard) {
      continue;
    } else if (property.Name == "FN") {
      current.FullName = Components(property).front();
    } else if (property.Name == "ORG") {
      current.Company = Components(property).front();
    } else if (property.Name == "ADR" && !current.HasAddress) {
      // Post-office box; extended address; street; city; region; post code; country.
      const std::vector<std::string> parts = Components(property);
      // Set even when the components are empty, so a later ADR does not replace this one.
      current.HasAddress = true;
      current.Street = At(parts, 2);
      current.City = At(parts, 3);
      current.PostCode = At(parts, 5);
    }
  }
  return contacts;
}

bool WriteBusinessCard(const std::string& FileName, const TBusinessCard& Card) {
  try {
    TIniFile ini(FileName, false);
    // Starts from empty text, so that only the six keys below are written.
    ini.SetText("");
    ini.WriteString(kSection, "Company", Card.Company);
    ini.WriteString(kSection, "Street", Card.Street);
    ini.WriteString(kSection, "House", Card.House);
    ini.WriteString(kSection, "PostCode", Card.PostCode);
    ini.WriteString(kSection, "City", Card.City);
    ini.WriteString(kSection, "PoC", Card.PoC);
    ini.UpdateFile();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ReadBusinessCard(const std::string& FileName, TBusinessCard& Card) {
  if (UpperCaseAZ(std::filesystem::path(FileName).extension().string()) == ".VCF") {
    const std::vector<TVCardContact> contacts = ReadVCards(ReadTextFile(FileName));
    if (contacts.empty()) return false;
    const TVCardContact& c = contacts.front();
    Card.Company = c.Company;
    Card.PoC = c.FullName;
    // Without an address the caller's street, house number, post code and city stay as they were,
    // while company and person are replaced even by empty values.
    if (c.HasAddress) {
      Card.Street = c.Street;
      Card.House.clear();
      Card.PostCode = c.PostCode;
      Card.City = c.City;
    }
    return true;
  }
  const TIniFile ini(FileName, false);
  Card.Company = ini.ReadString(kSection, "Company", "");
  Card.Street = ini.ReadString(kSection, "Street", "");
  Card.House = ini.ReadString(kSection, "House", "");
  Card.PostCode = ini.ReadString(kSection, "PostCode", "");
  Card.City = ini.ReadString(kSection, "City", "");
  Card.PoC = ini.ReadString(kSection, "PoC", "");
  return true;
}

// An empty answer from the dialog is a cancel and gives no message; only a failed write does.
bool SaveBusinessCardAs(IPrompts& Prompts, const TBusinessCard& Card) {
  std::string name = Card.PoC + ".zbc";
  MakeValidFileName(name, false);
  TFileRequest request;
  request.Filter = "Buisness Card|*.zbc";
  request.DefaultExt = "zbc";
  request.FileName = name;
  const std::string file = Prompts.SaveFile(request);
  if (file.empty()) return false;
  if (WriteBusinessCard(file, Card)) return true;
  Prompts.ShowMessage(TMessageKind::mkError, "Info",
                      TranslateText("Kann Datei nicht schreiben") + ": " + file);
  return false;
}

bool OpenBusinessCard(IPrompts& Prompts, TBusinessCard& Card) {
  TFileRequest request;
  request.Filter = "Zephra Buisness Card|*.zbc|vCalendar File|*.vcf";
  const std::string file = Prompts.OpenFile(request);
  // A cancel, so Card stays untouched and no message appears.
  if (file.empty()) return false;
  if (ReadBusinessCard(file, Card)) return true;
  Prompts.ShowMessage(TMessageKind::mkInformation, {},
                      TranslateText("Fehler beim laden der Visitenkarte"));
  return false;
}

}  // namespace zephra
