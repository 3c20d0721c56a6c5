/*
 * Loads an IFC model from a STEP exchange file, lets property sets be added to its elements and
 * writes it back with the new entities at the end of the data section. Loading checks the
 * structure, indexes the entities by their offsets in the text and fills the owner history and the
 * elements from that index. Existing entities are never rebuilt: the text is kept and new lines
 * are inserted. New objects draw their ids from one counter, which starts at the highest id of the
 * model. A set is turned into lines once, so its values must be added before the text is first
 * requested.
 */
#include "project/model/ifc_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>

#include "base/io/file_routines.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"
#include "project/model/step_tokens.h"

namespace zephra {

namespace {

// Indexed directly by IfcValue, so the order must match the enumeration. A missing entry would
// shift the names behind it and leave a null pointer at the end.
constexpr std::array<const char*, kIfcValueCount> kValueTypeNames = {
    "IFCABSORBEDDOSEMEASURE",
    "IFCACCELERATIONMEASURE",
    "IFCANGULARVELOCITYMEASURE",
    "IFCAREADENSITYMEASURE",
    "IFCCOMPOUNDPLANEANGLEMEASURE",
    "IFCCURVATUREMEASURE",
    "IFCDOSEEQUIVALENTMEASURE",
    "IFCDYNAMICVISCOSITYMEASURE",
    "IFCELECTRICCAPACITANCEMEASURE",
    "IFCELECTRICCHARGEMEASURE",
    "IFCELECTRICCONDUCTANCEMEASURE",
    "IFCELECTRICRESISTANCEMEASURE",
    "IFCELECTRICVOLTAGEMEASURE",
    "IFCENERGYMEASURE",
    "IFCFORCEMEASURE",
    "IFCFREQUENCYMEASURE",
    "IFCHEATFLUXDENSITYMEASURE",
    "IFCHEATINGVALUEMEASURE",
    "IFCILLUMINANCEMEASURE",
    "IFCINDUCTANCEMEASURE",
    "IFCINTEGERCOUNTRATEMEASURE",
    "IFCIONCONCENTRATIONMEASURE",
    "IFCISOTHERMALMOISTURECAPACITYMEASURE",
    "IFCKINEMATICVISCOSITYMEASURE",
    "IFCLINEARFORCEMEASURE",
    "IFCLINEARMOMENTMEASURE",
    "IFCLINEARSTIFFNESSMEASURE",
    "IFCLINEARVELOCITYMEASURE",
    "IFCLUMINOUSFLUXMEASURE",
    "IFCLUMINOUSINTENSITYDISTRIBUTIONMEASURE",
    "IFCMAGNETICFLUXDENSITYMEASURE",
    "IFCMAGNETICFLUXMEASURE",
    "IFCMASSDENSITYMEASURE",
    "IFCMASSFLOWRATEMEASURE",
    "IFCMASSPERLENGTHMEASURE",
    "IFCMODULUSOFELASTICITYMEASURE",
    "IFCMODULUSOFLINEARSUBGRADEREACTIONMEASURE",
    "IFCMODULUSOFROTATIONALSUBGRADEREACTIONMEASURE",
    "IFCMODULUSOFSUBGRADEREACTIONMEASURE",
    "IFCMOISTUREDIFFUSIVITYMEASURE",
    "IFCMOLECULARWEIGHTMEASURE",
    "IFCMOMENTOFINERTIAMEASURE",
    "IFCMONETARYMEASURE",
    "IFCPHMEASURE",
    "IFCPLANARFORCEMEASURE",
    "IFCPOWERMEASURE",
    "IFCPRESSUREMEASURE",
    "IFCRADIOACTIVITYMEASURE",
    "IFCROTATIONALFREQUENCYMEASURE",
    "IFCROTATIONALMASSMEASURE",
    "IFCROTATIONALSTIFFNESSMEASURE",
    "IFCSECTIONMODULUSMEASURE",
    "IFCSECTIONALAREAINTEGRALMEASURE",
    "IFCSHEARMODULUSMEASURE",
    "IFCSOUNDPOWERLEVELMEASURE",
    "IFCSOUNDPOWERMEASURE",
    "IFCSOUNDPRESSURELEVELMEASURE",
    "IFCSOUNDPRESSUREMEASURE",
    "IFCSPECIFICHEATCAPACITYMEASURE",
    "IFCTEMPERATUREGRADIENTMEASURE",
    "IFCTEMPERATURERATEOFCHANGEMEASURE",
    "IFCTHERMALADMITTANCEMEASURE",
    "IFCTHERMALCONDUCTIVITYMEASURE",
    "IFCTHERMALEXPANSIONCOEFFICIENTMEASURE",
    "IFCTHERMALRESISTANCEMEASURE",
    "IFCTHERMALTRANSMITTANCEMEASURE",
    "IFCTORQUEMEASURE",
    "IFCVAPORPERMEABILITYMEASURE",
    "IFCVOLUMETRICFLOWRATEMEASURE",
    "IFCWARPINGCONSTANTMEASURE",
    "IFCWARPINGMOMENTMEASURE",
    "IFCAMOUNTOFSUBSTANCEMEASURE",
    "IFCAREAMEASURE",
    "IFCCOMPLEXNUMBER",
    "IFCCONTEXTDEPENDENTMEASURE",
    "IFCCOUNTMEASURE",
    "IFCDESCRIPTIVEMEASURE",
    "IFCELECTRICCURRENTMEASURE",
    "IFCLENGTHMEASURE",
    "IFCLUMINOUSINTENSITYMEASURE",
    "IFCMASSMEASURE",
    "IFCNONNEGATIVELENGTHMEASURE",
    "IFCNORMALISEDRATIOMEASURE",
    "IFCNUMERICMEASURE",
    "IFCPARAMETERVALUE",
    "IFCPLANEANGLEMEASURE",
    "IFCPOSITIVELENGTHMEASURE",
    "IFCPOSITIVEPLANEANGLEMEASURE",
    "IFCPOSITIVERATIOMEASURE",
    "IFCRATIOMEASURE",
    "IFCSOLIDANGLEMEASURE",
    "IFCTHERMODYNAMICTEMPERATUREMEASURE",
    "IFCTIMEMEASURE",
    "IFCVOLUMEMEASURE",
    "IFCBOOLEAN",
    "IFCDATE",
    "IFCDATETIME",
    "IFCDURATION",
    "IFCIDENTIFIER",
    "IFCINTEGER",
    "IFCLABEL",
    "IFCLOGICAL",
    "IFCPOSITIVEINTEGER",
    "IFCREAL",
    "IFCTEXT",
    "IFCTIME",
    "IFCTIMESTAMP",
};

std::string Upper(std::string_view Text) { return UpperCaseAZ(Text); }

std::string Trimmed(std::string_view Text) { return std::string(TrimBlanks(Text)); }

// The text of a token.
std::string_view TokenText(std::string_view Text, const TStepToken& Token) {
  return Text.substr(Token.Begin, Token.End - Token.Begin);
}

// One statement of the exchange structure: its first two tokens, up to after its ";".
struct TStatement {
  TStepToken First, Second;
  // Offset just behind the ";", so First.Begin to End spans the whole statement.
  std::size_t End = 0;
};

// Reads the next statement; false at the end of the text (Error ileNone) and when the
// text ends inside it or its parentheses do not pair (Error says which).
bool NextStatement(std::string_view Text, TStepTokenizer& Tokens, TStatement& Statement,
                   IfcLoadError& Error) {
  // Returning here without touching Error is how the caller tells a regular end from a broken
  // statement.
  TStepToken token;
  if (!Tokens.NextSignificant(token)) return false;
  Statement = TStatement();
  Statement.First = token;
  int depth = 0;
  // The first token goes through the same checks as the rest; count serves only to catch the
  // second one.
  for (int count = 0;; ++count) {
    if (token.Kind == TStepTokenKind::OpenString || token.Kind == TStepTokenKind::OpenComment) {
      Error = token.Kind == TStepTokenKind::OpenString ? IfcLoadError::ileOpenString
                                                       : IfcLoadError::ileOpenComment;
      return false;
    }
    if (count == 1) Statement.Second = token;
    if (token.Is(Text, '(')) {
      ++depth;
    } else if (token.Is(Text, ')')) {
      // A ")" with nothing open leaves the loop and is reported as a parenthesis error.
      if (depth-- == 0) break;
    } else if (token.Is(Text, ';')) {
      // A ";" inside open parentheses means that one was never closed.
      if (depth != 0) break;
      Statement.End = token.End;
      return true;
    }
    if (!Tokens.NextSignificant(token)) {
      // The text ran out before the closing ";".
      Error = IfcLoadError::ileOpenStatement;
      return false;
    }
  }
  Error = IfcLoadError::ileParentheses;
  return false;
}

// The schema a FILE_SCHEMA statement names: IFC4 (IFC4X3 too) before IFC2X3.
IFCShema SchemaOf(std::string_view Statement) {
  // Both flags are collected over the whole statement, so IFC4 wins whatever the order of the
  // names. "FILE_SCHEMA(('IFC4X3'));" yields the name IFC4X3, which starts with IFC4.
  bool ifc4 = false, ifc2x3 = false;
  TStepTokenizer tokens(Statement);
  for (TStepToken token; tokens.NextSignificant(token);) {
    if (token.Kind != TStepTokenKind::String) continue;
    const std::string name =
        Upper(Trimmed(Statement.substr(token.Begin + 1, token.End - token.Begin - 2)));
    ifc4 = ifc4 || name.rfind("IFC4", 0) == 0;
    ifc2x3 = ifc2x3 || name.rfind("IFC2X3", 0) == 0;
  }
  return ifc4 ? IFCShema::IFC4 : ifc2x3 ? IFCShema::IFC2x3 : IFCShema::IFCUnknown;
}

// False for empty text, which rejects a bare "#" as an entity name.
bool AllDigits(std::string_view Text) {
  return !Text.empty() &&
         std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a text of digits modulo 2^64. An id beyond 64 bits is one with every
// id of that number: the same huge id twice, or a huge id and the one it wraps onto in
// a reader that keeps 64 bits ("#18446744073709551617" and "#1").
std::uint64_t IdModulo64Bits(std::string_view Digits) {
  // Unsigned arithmetic wraps by definition, and that wrap is the modulo. Digits must hold digits
  // only.
  std::uint64_t number = 0;
  for (const char c : Digits) number = number * 10 + static_cast<std::uint64_t>(c - '0');
  return number;
}

// The apostrophes or double quotes around a text removed.
std::string Unquoted(const std::string& Text) {
  // Only the opening quote is tested; the last character goes with it. Text without an opening
  // quote, such as "$", is returned whole.
  if (Text.size() >= 2 && (Text[0] == '\'' || Text[0] == '"'))
    return Text.substr(1, Text.size() - 2);
  return Text;
}

// Number counts from 1, as attributes are counted in the schema. A missing parameter reads as
// empty, so short entities load with empty fields instead of failing.
std::string Param(const std::vector<std::string>& Params, std::size_t Number) {
  return Number >= 1 && Number <= Params.size() ? Params[Number - 1] : std::string();
}

// The whole text must be a number: "$", "12x" and values too large for long long all give 0.
long long NumberOr0(const std::string& Text) {
  long long v = 0;
  const auto r = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  return r.ec == std::errc() && r.ptr == Text.data() + Text.size() ? v : 0;
}

// The types whose value is written as a quoted string.
bool IsTextType(IfcValue Type) {
  switch (Type) {
    case IS_IfcDate:
    case IS_IfcDateTime:
    case IS_IfcDuration:
    case IS_IfcIdentifier:
    case IS_IfcLabel:
    case IS_IfcText:
    case IS_IfcTime:
    case IM_IfcDescriptiveMeasure:
      return true;
    default:
      return false;
  }
}

// The types whose value is written without a decimal point; ValueText refuses fractions for them.
bool IsIntegerType(IfcValue Type) {
  return Type == IS_IfcInteger || Type == IS_IfcPositiveInteger || Type == IS_IfcTimeStamp;
}

// A number in STEP's real form: always with a decimal point ("5.", "1.5E-05").
std::string StepReal(double Value) {
  // to_chars gives the shortest form that reads back to the same double and ignores the locale. 5
  // becomes "5" and then "5."; 1e+20 is split into "1" and "E+20" and comes out as "1.E20". Value
  // must be finite, which NumberOf ensures for ValueText.
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), Value);
  std::string t(buf.data(), r.ptr);
  for (char& c : t)
    if (c == 'e') c = 'E';
  const auto e = t.find('E');
  std::string mantissa = t.substr(0, e);
  std::string exponent = e == std::string::npos ? std::string() : t.substr(e);
  if (mantissa.find('.') == std::string::npos) mantissa += '.';
  if (!exponent.empty() && exponent[1] == '+') exponent.erase(1, 1);
  return mantissa + exponent;
}

// An unset value gives empty text. A double has no forced decimal point here, so 1.0 reads "1",
// which LogicalOf relies on to take it as true.
std::string TextOf(const TIfcNominalValue& Value) {
  if (const auto* s = std::get_if<std::string>(&Value)) return *s;
  if (const auto* i = std::get_if<long long>(&Value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&Value)) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), *d);
    return std::string(buf.data(), r.ptr);
  }
  if (const auto* b = std::get_if<bool>(&Value)) return *b ? "True" : "False";
  return {};
}

// A number of a value, decimal comma taken as point; false when it holds none.
bool NumberOf(const TIfcNominalValue& Value, double& Number) {
  // The comma operator stores the number first and then returns the verdict.
  if (const auto* i = std::get_if<long long>(&Value)) return Number = static_cast<double>(*i), true;
  if (const auto* d = std::get_if<double>(&Value)) return Number = *d, std::isfinite(*d);
  if (const auto* b = std::get_if<bool>(&Value)) return Number = *b ? 1 : 0, true;
  // Text such as "+1,5" is read as 1.5. With a thousands separator, "1,234.5" turns into "1.234.5"
  // and is refused, because the parser stops at the second point.
  std::string t = Trimmed(TextOf(Value));
  std::replace(t.begin(), t.end(), ',', '.');
  // from_chars does not accept a leading plus sign.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), Number);
  // from_chars also reads "inf" and "nan", hence the last test; STEP has no form for them.
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(Number);
}

// .T., .F. or .U. of a value; Logical allows unknown.
std::string LogicalOf(const TIfcNominalValue& Value, bool Logical) {
  if (const auto* b = std::get_if<bool>(&Value)) return *b ? ".T." : ".F.";
  const std::string t = Upper(Trimmed(TextOf(Value)));
  if (t == "TRUE" || t == "T" || t == ".T." || t == "1" || t == "YES") return ".T.";
  if (t == "FALSE" || t == "F" || t == ".F." || t == "0" || t == "NO") return ".F.";
  // Only a logical can be unknown; for a boolean, unrecognised text becomes the unset value "$".
  return Logical ? ".U." : "$";
}

// "$" is STEP's sign for an attribute without a value.
std::string OrDollar(const std::string& Text) { return Text.empty() ? "$" : IfcQuote(Text); }

// Also "$" when the model holds no owner history and the object is therefore empty.
std::string OwnerHistoryID(const TIfcOwnerHistory* History) {
  return History && !History->FID.empty() ? History->FID : "$";
}

}  // namespace

// A value outside the enumeration falls back to a label instead of reading past the table.
std::string IfcValueTypeName(IfcValue Value) {
  return Value >= 0 && Value < kIfcValueCount ? kValueTypeNames[Value] : "IFCLABEL";
}

// Skips the first character without looking at it, so callers pass the id with its "#". "#12"
// gives 12; "#12a" and a number beyond the range of TIfcIDNumber give -1.
TIfcIDNumber IfcIDToInt(std::string_view ID) {
  if (ID.size() < 2) return -1;
  TIfcIDNumber v = 0;
  const auto r = std::from_chars(ID.data() + 1, ID.data() + ID.size(), v);
  return r.ec == std::errc() && r.ptr == ID.data() + ID.size() ? v : -1;
}

std::string IntToIfcID(TIfcIDNumber ID) { return "#" + std::to_string(ID); }

IfcGloballyUniqueID NewIfcGlobalID() {
  static constexpr char kChars[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  // One generator for each thread, seeded at its first use, so ids can be drawn without a lock.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  const std::uint64_t hi = engine(), lo = engine();
  // 22 characters: the first holds 2 bits, the others 6 bits each (2 + 21 * 6 = 128).
  std::string id(22, '0');
  // Numbers the 128 bits from the top: 0 to 63 come from hi, 64 to 127 from lo. Bit 64 is thus the
  // highest bit of lo.
  auto bit = [&](int n) { return n < 64 ? (hi >> (63 - n)) & 1 : (lo >> (127 - n)) & 1; };
  int pos = 0;
  for (int c = 0; c < 22; ++c) {
    const int width = c == 0 ? 2 : 6;
    unsigned v = 0;
    for (int b = 0; b < width; ++b) v = (v << 1) | static_cast<unsigned>(bit(pos++));
    id[static_cast<std::size_t>(c)] = kChars[v];
  }
  return id;
}

// "#5= IFCWALL(...);" gives "IFCWALL". A complex instance such as "#5=(A()B());" has a parenthesis
// after the "=" and gives empty text.
std::string IfcKeyword(std::string_view Entity) {
  TStepTokenizer tokens(Entity);
  TStepToken token;
  while (tokens.NextSignificant(token) && !token.Is(Entity, '=')) {
  }
  return tokens.NextSignificant(token) && token.Kind == TStepTokenKind::Keyword
             ? Upper(TokenText(Entity, token))
             : std::string();
}

// Splits at the commas of the outermost list only: "#1=X('a,b',(#2,#3),$);" gives "'a,b'",
// "(#2,#3)" and "$". A string is a single token, so its commas do not count. Parameters keep their
// quotes and parentheses, and an empty list gives one empty parameter.
std::vector<std::string> IfcParameters(std::string_view Entity) {
  std::vector<std::string> params;
  // The list opens at the first "(".
  TStepTokenizer tokens(Entity);
  TStepToken token;
  while (tokens.NextSignificant(token) && !token.Is(Entity, '(')) {
  }
  if (!token.Is(Entity, '(')) return params;
  int depth = 0;
  std::size_t start = token.End;
  while (tokens.NextSignificant(token)) {
    if (token.Is(Entity, '(')) ++depth;
    // The depth is lowered only when the token is a ")"; one met at depth 0 closes the list
    // itself.
    const bool close = token.Is(Entity, ')') && depth-- == 0;
    if (close || (token.Is(Entity, ',') && depth == 0)) {
      // Reached for the closing parenthesis too, which ends the last parameter.
      params.push_back(Trimmed(Entity.substr(start, token.Begin - start)));
      start = token.End;
    }
    if (close) break;
  }
  return params;
}

std::string IfcQuote(std::string_view Text) {
  std::string out = "'";
  for (std::size_t i = 0; i < Text.size();) {
    const std::uint32_t cp = NextCodePoint(Text, i);
    if (cp == '\'')
      out += "''";
    else if (cp == '\\')
      out += "\\\\";
    else if (cp >= 0x20 && cp < 0x7F)
      out += static_cast<char>(cp);
    else {
      std::string utf8;
      AppendUtf8(utf8, cp);
      // A code point that cannot be converted is written as U+FFFD, the replacement character.
      const std::string be = ConvertEncoding(utf8, "UTF-8", "UTF-16BE").value_or("\xFF\xFD");
      out += "\\X2\\";
      static constexpr char kHex[] = "0123456789ABCDEF";
      for (unsigned char b : be) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      out += "\\X0\\";
    }
  }
  return out + "'";
}

// ---- Data ------------------------------------------------------------------------

IfcLoadError TIfcData::Read(std::string Text, IFCShema& Schema) {
  // Record offsets are stored in 32 bits, so raising the size limit past this bound would cut them
  // off.
  static_assert(kMaxDocumentFileSize * 3 / 2 < std::numeric_limits<std::uint32_t>::max(),
                "offsets of the largest model (UTF-16 read as UTF-8) fit 32 bits");
  // Line ends become "\n" (CR LF, LF and CR end a line), and the last line gets one.
  std::size_t w = 0;
  // Works in place, since the write position never passes the read position. Of a CR LF pair the
  // CR is skipped and the LF copied.
  for (std::size_t r = 0; r < Text.size(); ++r) {
    const char c = Text[r];
    if (c == '\r' && r + 1 < Text.size() && Text[r + 1] == '\n') continue;
    Text[w++] = c == '\r' ? '\n' : c;
  }
  Text.resize(w);
  if (!Text.empty() && Text.back() != '\n') Text += '\n';
  fText = std::move(Text);
  // The view is taken after the text has reached its final place; a view made before the move
  // could point to freed memory.
  const std::string_view text = fText;
  Schema = IFCShema::IFCUnknown;

  TStepToken first;
  // Uses a tokenizer of its own, so the loop below starts at the beginning again and sees this
  // first statement too.
  if (!TStepTokenizer(text).NextSignificant(first) || first.Kind != TStepTokenKind::Keyword ||
      Upper(TokenText(text, first)) != "ISO-10303-21")
    return IfcLoadError::ileNoExchange;
  TStepTokenizer tokens(text);
  // Opening lasts for the first statement only, Outside is the space between sections, and the
  // statements of Other are passed over up to its ENDSEC.
  enum { Opening, Outside, Header, Data, Other } section = Opening;
  bool data = false, ended = false;
  IfcLoadError error = IfcLoadError::ileNone;
  TStatement s;
  // NextStatement returns false both at the end and on a fault; error is examined after the loop
  // to tell them apart.
  while (!ended && NextStatement(text, tokens, s, error)) {
    // Empty for an entity name, so "#1=..." between the sections matches no keyword and is
    // refused.
    const std::string word =
        s.First.Kind == TStepTokenKind::Keyword ? Upper(TokenText(text, s.First)) : std::string();
    if (section == Opening || section == Outside) {
      if (section == Opening)
        section = Outside;
      else if (word == "END-ISO-10303-21")
        ended = true;
      else if (word == "HEADER")
        section = Header;
      else if (word == "DATA")
        section = Data, data = true;
      else if (word == "ANCHOR" || word == "REFERENCE" || word == "SIGNATURE")
        section = Other;
      else
        return IfcLoadError::ileNoExchange;
    } else if (word == "ENDSEC") {
      // With several data sections the last one counts, so new entities go before its ENDSEC.
      if (section == Data) fInsert = s.First.Begin;
      section = Outside;
    } else if (section == Header && word == "FILE_SCHEMA") {
      Schema = SchemaOf(text.substr(s.First.Begin, s.End - s.First.Begin));
    } else if (section == Data) {
      // An entity: "#" digits "=" ... ";".
      const std::string_view name = TokenText(text, s.First);
      // The order of the tests matters: only an instance name is known to start with "#", which
      // substr(1) cuts off.
      if (s.First.Kind != TStepTokenKind::InstanceName || !AllDigits(name.substr(1)) ||
          !s.Second.Is(text, '='))
        return IfcLoadError::ileNotAnEntity;
      const TIfcIDNumber id = IfcIDToInt(name);
      // Only digits follow the "#" here, so a negative result means the number is out of range.
      // The record is kept with ID -1, and its number modulo 2^64 is noted for the duplicate
      // checks.
      if (id < 0) fHuge.push_back(IdModulo64Bits(name.substr(1)));
      fRecords.push_back(
          {id, static_cast<std::uint32_t>(s.First.Begin), static_cast<std::uint32_t>(s.End)});
      // Starting point for new ids; the -1 of a huge id never raises it.
      fHighest = std::max(fHighest, id);
    }
  }
  if (error != IfcLoadError::ileNone) return error;
  // The text ended cleanly but without its closing statement, as a truncated file may.
  if (!ended) return IfcLoadError::ileNoEnd;
  // Only blanks and comments may follow the end: another reader might take an entity
  // there, with an id that a new one gets.
  if (TStepToken after; tokens.NextSignificant(after))
    return after.Kind == TStepTokenKind::OpenComment ? IfcLoadError::ileOpenComment
                                                     : IfcLoadError::ileNoExchange;
  if (!data) return IfcLoadError::ileNoData;

  // Record numbers ordered by id, while fRecords itself stays in file order. Entity searches this
  // index by halving, so it must be sorted before the first lookup.
  fByID.reserve(fRecords.size());
  for (std::size_t r = 0; r < fRecords.size(); ++r)
    if (fRecords[r].ID >= 0) fByID.push_back(static_cast<std::uint32_t>(r));
  std::sort(fByID.begin(), fByID.end(),
            [this](std::uint32_t a, std::uint32_t b) { return fRecords[a].ID < fRecords[b].ID; });
  // Equal ids are neighbours after sorting, so one pass over pairs finds them.
  const auto twice = std::adjacent_find(fByID.begin(), fByID.end(), [this](auto a, auto b) {
    return fRecords[a].ID == fRecords[b].ID;
  });
  if (twice != fByID.end()) return IfcLoadError::ileDuplicateID;
  // The order is also needed later by WrapsOnto, which searches by halving.
  std::sort(fHuge.begin(), fHuge.end());
  if (std::adjacent_find(fHuge.begin(), fHuge.end()) != fHuge.end())
    return IfcLoadError::ileDuplicateID;
  // Catches a huge id that wraps onto an ordinary one: with "#18446744073709551617" and "#1" in
  // one model, number is 1 and Entity finds "#1". Numbers above the range of TIfcIDNumber cannot
  // match and are skipped.
  for (const std::uint64_t number : fHuge)
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<TIfcIDNumber>::max()) &&
        !Entity("#" + std::to_string(number)).empty())
      return IfcLoadError::ileDuplicateID;
  // Reported last, so a structural fault takes precedence over an unknown schema.
  return Schema == IFCShema::IFCUnknown ? IfcLoadError::ileUnknownSchema : IfcLoadError::ileNone;
}

bool TIfcData::WrapsOnto(TIfcIDNumber ID) const {
  // The sign is tested first because -1 would be cast to the largest 64-bit number.
  return ID >= 0 && std::binary_search(fHuge.begin(), fHuge.end(), static_cast<std::uint64_t>(ID));
}

std::string TIfcData::Written(const std::vector<std::string>& Added) const {
  // The new entities take lines of their own: before the line of the closing "ENDSEC"
  // when nothing else stands before it there, else right before it.
  std::size_t split = fInsert, from = fInsert;
  while (from > 0 && (fText[from - 1] == ' ' || fText[from - 1] == '\t')) --from;
  // Only blanks precede ENDSEC on its line, so the cut goes before them and the indentation stays
  // with ENDSEC.
  if (from == 0 || fText[from - 1] == '\n') split = from;
  std::string out;
  // Room for the text, for one extra line break and for the added lines; the count below adds one
  // byte for each "\n" that grows to CR LF. This only avoids reallocation.
  std::size_t size = fText.size() + 2;
  for (const std::string& line : Added) size += line.size() + 2;
  out.reserve(size + static_cast<std::size_t>(std::count(fText.begin(), fText.end(), '\n')));
  // Copies a stretch of the text and turns each "\n" back into CR LF; a last piece without a line
  // end is copied as it is.
  auto put = [this, &out](std::size_t Begin, std::size_t End) {
    for (std::size_t e; Begin < End && (e = fText.find('\n', Begin)) < End; Begin = e + 1)
      out.append(fText, Begin, e - Begin).append("\r\n");
    if (Begin < End) out.append(fText, Begin, End - Begin);
  };
  put(0, split);
  // Needed when ENDSEC shares its line with other text, as in "#9=X(); ENDSEC;": the first new
  // entity would otherwise be appended to that line.
  if (!Added.empty() && !out.empty() && out.back() != '\n') out += "\r\n";
  for (const std::string& line : Added) out.append(line).append("\r\n");
  put(split, fText.size());
  return out;
}

// Gives a statement on one line, without its comments, so that parameters cut from it are clean
// values.
std::string TIfcData::Joined(std::size_t Begin, std::size_t End) const {
  std::string joined;
  joined.reserve(End - Begin);
  auto copy = [this, &joined](std::size_t From, std::size_t To) {
    // Line ends are removed inside strings as well, so a string broken over two lines is joined
    // without a blank.
    for (std::size_t i = From; i < To; ++i)
      if (fText[i] != '\n') joined += fText[i];
  };
  // The view starts at the beginning of the text and ends at End, so token offsets are offsets
  // into fText and can be copied from directly.
  TStepTokenizer tokens(std::string_view(fText.data(), End), Begin);
  std::size_t from = Begin;
  for (TStepToken token; tokens.Next(token);)
    if (token.Kind == TStepTokenKind::Comment) {
      copy(from, token.Begin);
      from = token.End;
    }
  // The rest behind the last comment, or the whole statement when it has none.
  copy(from, End);
  return joined;
}

std::string TIfcData::RecordText(std::size_t Index) const {
  return Joined(fRecords[Index].Begin, fRecords[Index].End);
}

std::string TIfcData::RecordID(std::size_t Index) const {
  // Read placed Begin exactly on the entity name, so the first token is the id, spelled as in the
  // file.
  TStepTokenizer tokens(fText, fRecords[Index].Begin);
  TStepToken name;
  tokens.Next(name);
  return std::string(TokenText(fText, name));
}

std::string TIfcData::RecordKeyword(std::size_t Index) const {
  const Record& r = fRecords[Index];
  // Works on the raw text without joining it first, as this runs for each record when elements are
  // searched; comments are skipped by the tokenizer.
  return IfcKeyword(std::string_view(fText).substr(r.Begin, r.End - r.Begin));
}

// Gives empty text for "$", an unknown id or one out of range. Callers pass that on to
// IfcParameters, which then finds no parameters.
std::string TIfcData::Entity(std::string_view ID) const {
  const TIfcIDNumber id = IfcIDToInt(ID);
  if (id < 0) return {};
  const auto it =
      std::lower_bound(fByID.begin(), fByID.end(), id,
                       [this](std::uint32_t r, TIfcIDNumber v) { return fRecords[r].ID < v; });
  // lower_bound stops at the first id not below the wanted one, so it still has to be compared.
  return it == fByID.end() || fRecords[*it].ID != id ? std::string() : RecordText(*it);
}

// ---- Owner history ---------------------------------------------------------------

void TIfcOrganization::LoadData(const std::string& ID) {
  *this = TIfcOrganization();
  // Keeps the reference only. It counts as written because the entity already stands in the model.
  if (!ID.empty() && ID != "$") FID = ID, FLState = ILS_WRITTEN;
}

void TIfcApplication::LoadData(const std::string& ID) {
  *this = TIfcApplication();
  // Handled like the organization: reference kept, content not read.
  if (!ID.empty() && ID != "$") FID = ID, FLState = ILS_WRITTEN;
}

void TIfcPerson::LoadData(const TIfcData& Data, const std::string& ID) {
  *this = TIfcPerson();
  // "$" marks an unset reference; the object then stays empty and unwritten.
  if (ID.empty() || ID == "$") return;
  FID = ID;
  FLState = ILS_WRITTEN;
  // If the reference leads nowhere, the list is empty and the fields below become empty text.
  const auto p = IfcParameters(Data.Entity(ID));
  FIdentification = Param(p, 1);
  FFamilyName = Param(p, 2);
  FGivenName = Param(p, 3);
  auto list = [](const std::string& Text) {
    std::vector<std::string> items;
    // An unset list is "$" and gives no items.
    if (Text.size() < 2 || Text[0] != '(') return items;
    for (std::string& s : IfcParameters("=" + Text)) items.push_back(std::move(s));
    return items;
  };
  FMiddleNames = list(Param(p, 4));
  FPrefixTitles = list(Param(p, 5));
  FSuffixTitles = list(Param(p, 6));
  FRoles.LoadData(Param(p, 7));
  FAddresses.LoadData(Param(p, 8));
}

void TIfcPersonAndOrganization::LoadData(const TIfcData& Data, const std::string& ID) {
  *this = TIfcPersonAndOrganization();
  if (ID.empty() || ID == "$") return;
  FID = ID;
  FLState = ILS_WRITTEN;
  const auto p = IfcParameters(Data.Entity(ID));
  // Follows the reference to a further entity, while the organization keeps just its id.
  FPerson.LoadData(Data, Param(p, 1));
  FOrganization.LoadData(Param(p, 2));
  FRoles.LoadData(Param(p, 3));
}

// Takes the first owner history in file order and returns; later ones are ignored. Without one the
// object stays cleared, and new entities refer to "$" instead.
void TIfcOwnerHistory::LoadData(const TIfcData& Data) {
  ClearData();
  for (std::size_t r = 0; r < Data.RecordCount(); ++r) {
    if (Data.RecordKeyword(r) != "IFCOWNERHISTORY") continue;
    const std::string text = Data.RecordText(r);
    FID = Data.RecordID(r);
    FLState = ILS_WRITTEN;
    const auto p = IfcParameters(text);
    FOwningUser.LoadData(Data, Param(p, 1));
    FOwningApplication.LoadData(Param(p, 2));
    const std::string state = Upper(Param(p, 3));
    FState = ISE_UNKNOWN;
    // The order matters because the text is searched for each key: ".READWRITELOCKED." also
    // contains READWRITE and LOCKED, so the longer names must come first.
    const std::pair<const char*, IfcStateEnum> states[] = {{"READWRITELOCKED", ISE_READWRITELOCKED},
                                                           {"READONLYLOCKED", ISE_READONLYLOCKED},
                                                           {"READWRITE", ISE_READWRITE},
                                                           {"READONLY", ISE_READONLY},
                                                           {"LOCKED", ISE_LOCKED}};
    for (const auto& [key, value] : states)
      if (state.find(key) != std::string::npos) {
        FState = value;
        break;
      }
    const std::string action = Upper(Param(p, 4));
    FChangeAction = CAE_NOTDEFINED;
    const std::pair<const char*, IfcChangeActionEnum> actions[] = {{"NOCHANGE", CAE_NOCHANGE},
                                                                   {"MODIFIED", CAE_MODIFIED},
                                                                   {"ADDED", CAE_ADDED},
                                                                   {"DELETED", CAE_DELETED}};
    for (const auto& [key, value] : actions)
      if (action.find(key) != std::string::npos) {
        FChangeAction = value;
        break;
      }
    // With no change recorded, the fields about the last modification stay cleared.
    if (FChangeAction != CAE_NOCHANGE) {
      FLastModifiedDate = NumberOr0(Param(p, 5));
      FLastModifyingUser.LoadData(Data, Param(p, 6));
      FLastModifyingApplication.LoadData(Param(p, 7));
    }
    FCreationDate = NumberOr0(Param(p, 8));
    return;
  }
}

// ---- Elements --------------------------------------------------------------------

void TIfcElement::ClearData() {
  FID.clear();
  FLState = ILS_UNWRITTEN;
  FGlobalID.clear();
  FName.clear();
  FDescription.clear();
  FObjectType.clear();
  FTag.clear();
}

void TIfcElement::LoadData(const TIfcData& Data, const std::string& ID) {
  ClearData();
  if (ID.empty() || ID == "$") return;
  FID = ID;
  FLState = ILS_WRITTEN;
  const auto p = IfcParameters(Data.Entity(ID));
  // The only field freed of its quotes. It is cut to 22 characters, the length of an IFC global
  // id.
  FGlobalID = Unquoted(Param(p, 1)).substr(0, 22);
  // Name, description, type and tag stay in STEP form with their apostrophes. Searches by name
  // compare this form, so they need "'Fan 1'" and not "Fan 1".
  FName = Param(p, 3);
  FDescription = Param(p, 4);
  FObjectType = Param(p, 5);
  // Parameters 6 and 7, placement and shape, are not read.
  FTag = Param(p, 8);
}

void TIfcBuildingElementProxy::ClearData() {
  TIfcElement::ClearData();
  FPredefinedType = BEP_NOTDEFINED;
}

void TIfcBuildingElementProxy::LoadData(const TIfcData& Data, const std::string& ID) {
  TIfcElement::LoadData(Data, ID);
  // Without an id the base class has cleared the element, and there is no entity to read from.
  if (FID.empty()) return;
  const auto p = IfcParameters(Data.Entity(ID));
  // Takes the last parameter because both schemas put the kind there, under different attribute
  // names.
  const std::string last = p.empty() ? std::string() : Upper(p.back());
  const std::pair<const char*, IfcBuildingElementProxyTypeEnum> kinds[] = {
      {"COMPLEX", BEP_COMPLEX},
      {"ELEMENT", BEP_ELEMENT},
      {"PARTIAL", BEP_PARTIAL},
      {"PROVISIONFORVOID", BEP_PROVISIONFORVOID},
      {"USERDEFINED", BEP_USERDEFINED}};
  // The value has dots around it, as in ".ELEMENT.", hence the search instead of a comparison.
  // Without a match the type stays BEP_NOTDEFINED.
  for (const auto& [key, value] : kinds)
    if (last.find(key) != std::string::npos) {
      FPredefinedType = value;
      return;
    }
}

// Accepts the -1 of the IndexOf methods and returns null for it, so Find needs no check of its
// own. The list keeps ownership.
TIfcElement* TIfcElements::GetItem(int Index) const {
  return Index >= 0 && Index < Count() ? fItems[static_cast<std::size_t>(Index)].get() : nullptr;
}

// Builds the list anew, in file order, and so ends the life of elements handed out before.
// OwnerHistory is only pointed to and must outlive the elements.
void TIfcElements::LoadData(const TIfcData& Data, const TIfcOwnerHistory* OwnerHistory) {
  fItems.clear();
  for (std::size_t r = 0; r < Data.RecordCount(); ++r) {
    const std::string keyword = Data.RecordKeyword(r);
    std::unique_ptr<TIfcElement> e;
    // IFC2x3 describes a fan by the general class, IFC4 has one of its own; both become the same
    // type here.
    if (keyword == "IFCFLOWMOVINGDEVICE" || keyword == "IFCFAN")
      e = std::make_unique<TIfcFlowMovingDevice>();
    else if (keyword == "IFCBUILDINGELEMENTPROXY")
      e = std::make_unique<TIfcBuildingElementProxy>();
    else
      continue;
    e->LoadData(Data, Data.RecordID(r));
    e->FOwnerHistory = OwnerHistory;
    fItems.push_back(std::move(e));
  }
}

void TIfcElements::SaveData() {
  for (auto& e : fItems) e->SaveData();
}

// The first match in file order wins when names repeat; case and apostrophes count. -1 when there
// is none.
int TIfcElements::IndexOfName(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[static_cast<std::size_t>(i)]->FName == Name) return i;
  return -1;
}

int TIfcElements::IndexOfTAG(const std::string& Tag) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[static_cast<std::size_t>(i)]->FTag == Tag) return i;
  return -1;
}

// Compares the spelling, not the number: "#012" is not found as "#12".
int TIfcElements::IndexOfID(const std::string& ID) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[static_cast<std::size_t>(i)]->FID == ID) return i;
  return -1;
}

TIfcElement* TIfcElements::Find(const std::string& Name) const {
  return GetItem(IndexOfName(Name));
}
TIfcElement* TIfcElements::FindByID(const std::string& ID) const { return GetItem(IndexOfID(ID)); }

void TIfcElements::GetElements(std::vector<std::string>& List) const {
  // Appends to List without clearing it; an entry looks like "#12='Fan 1' CLASS:" followed by the
  // class name.
  for (const auto& e : fItems) List.push_back(e->FID + "=" + e->FName + " CLASS:" + e->ClassName());
}

std::string TIfcElements::GetGUID(int Index) const {
  const TIfcElement* e = GetItem(Index);
  return e ? e->FGlobalID : std::string();
}

std::string TIfcElements::GetGUID(const std::string& Name) const {
  return GetGUID(IndexOfName(Name));
}

std::string TIfcElements::ClassNameOfItem(int Index) const {
  const TIfcElement* e = GetItem(Index);
  return e ? e->ClassName() : std::string();
}

// ---- Property sets ---------------------------------------------------------------

std::string TIfcProperty::SaveData() {
  FLState = ILS_WRITTEN;
  return FID + "= IFCPROPERTY(" + OrDollar(FName) + "," + OrDollar(FDescription) + ");";
}

// Writes the value with its type, for example IFCLABEL('Fan') or, for the text "1,5",
// IFCLENGTHMEASURE(1.5). A value that does not fit its type becomes "$", so the property is still
// written, only without a value.
std::string TIFCPropertySingleValue::ValueText() const {
  if (std::holds_alternative<std::monostate>(FNominalValue)) return "$";
  const std::string type = IfcValueTypeName(FValueType);
  if (IsTextType(FValueType)) return type + "(" + IfcQuote(TextOf(FNominalValue)) + ")";
  if (FValueType == IS_IfcBoolean || FValueType == IS_IfcLogical) {
    const std::string v = LogicalOf(FNominalValue, FValueType == IS_IfcLogical);
    return v == "$" ? v : type + "(" + v + ")";
  }
  double number = 0;
  if (!NumberOf(FNominalValue, number)) return "$";
  if (IsIntegerType(FValueType)) {
    // A fraction such as 2.5 is refused rather than rounded. Below 9.0e15 a double still holds
    // each whole number exactly, and the cast to long long cannot overflow.
    if (number != std::floor(number) || std::fabs(number) > 9.0e15) return "$";
    return type + "(" + std::to_string(static_cast<long long>(number)) + ")";
  }
  return type + "(" + StepReal(number) + ")";
}

std::string TIFCPropertySingleValue::SaveData() {
  FLState = ILS_WRITTEN;
  // The closing "$" is the unit, which stays unset.
  return FID + "= IFCPROPERTYSINGLEVALUE(" + OrDollar(FName) + "," + OrDollar(FDescription) + "," +
         ValueText() + ",$);";
}

std::string TIfcRelDefinesByProperties::SaveData(const TIfcOwnerHistory* OwnerHistory) const {
  // The global id is put between plain apostrophes, since the alphabet of NewIfcGlobalID contains
  // nothing that needs escaping. FRelatedObjects gets parentheses because the attribute is a list,
  // even for one element.
  return FID + "= IFCRELDEFINESBYPROPERTIES('" + FGlobalID + "'," + OwnerHistoryID(OwnerHistory) +
         "," + OrDollar(FName) + "," + OrDollar(FDescription) + ",(" + FRelatedObjects + ")," +
         FRelatingPropertyDefinition + ");";
}

std::string TIfcPropertySet::ReadIDs() const {
  if (FProperties.empty()) return "$";
  std::string ids;
  for (const auto& p : FProperties) ids += (ids.empty() ? "" : ",") + p->FID;
  // The ids without parentheses, as in "#7,#8"; the caller adds them.
  return ids;
}

std::vector<std::string> TIfcPropertySet::SaveData() {
  std::vector<std::string> lines;
  // A written set gives no lines again, which prevents duplicate ids on a second save. An empty
  // set is not marked as written, so it can still follow once it has a value.
  if (FLState == ILS_WRITTEN || FProperties.empty()) return lines;
  lines.push_back(FID + "= IFCPROPERTYSET('" + FGlobalID + "'," + OwnerHistoryID(FOwnerHistory) +
                  "," + OrDollar(FName) + "," + OrDollar(FDescription) + ",(" + ReadIDs() + "));");
  // The relation refers to the set and the element by id. Without this line the set would stand in
  // the model unattached.
  lines.push_back(FRelDefinesByProperties.SaveData(FOwnerHistory));
  FRelDefinesByProperties.FLState = ILS_WRITTEN;
  for (auto& p : FProperties) lines.push_back(p->SaveData());
  FLState = ILS_WRITTEN;
  return lines;
}

// ---- File ------------------------------------------------------------------------

void TIFCFile::Clear() {
  // Also ends the life of the sets and elements, so pointers obtained from them earlier must not
  // be used afterwards.
  fFileName.clear();
  fState = IFCState::isUnloaded;
  fShema = IFCShema::IFCUnknown;
  fLoadError = IfcLoadError::ileNone;
  fEncoding = TEncoding::Bytes;
  fBom.clear();
  fData = TIfcData();
  fOwnerHistory.ClearData();
  fElements.ClearData();
  fPropertySets.clear();
  fAdded.clear();
  fLastID = 0;
  fOutOfIDs = false;
}

std::string TIFCFile::NewID() {
  // Above every id of the model, and none that an id beyond 64 bits wraps onto: the
  // written model would hold that id twice for a reader keeping 64 bits, and for ours.
  do {
    // Tested before the increment, because going past the maximum would be signed overflow.
    // fOutOfIDs stays set until Clear and makes SaveToFile refuse.
    if (fLastID == std::numeric_limits<TIfcIDNumber>::max()) {
      fOutOfIDs = true;
      return {};
    }
    ++fLastID;
  } while (fData.WrapsOnto(fLastID));
  return IntToIfcID(fLastID);
}

void TIFCFile::SetFileName(const std::string& FileName) {
  Clear();
  // A regular file of a bounded size only: a FIFO would block the reader for ever.
  std::string bytes;
  if (FileName.empty() || !ReadFileUpTo(FileName, kMaxDocumentFileSize, bytes)) {
    fLoadError = IfcLoadError::ileNoFile;
    return;
  }
  // The text stays bytes; UTF-16 is decoded and written back as such.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    // The mark is set aside because the text must begin with its first keyword; Text puts it back
    // in front.
    fBom = bytes.substr(0, 3);
    bytes.erase(0, 3);
  } else if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
    // Noted before the next line replaces the bytes, mark included, by UTF-8.
    fEncoding = bytes[0] == '\xFF' ? TEncoding::Utf16LE : TEncoding::Utf16BE;
    bytes = DecodeText(bytes);
  }
  const IfcLoadError error = fData.Read(std::move(bytes), fShema);
  if (error != IfcLoadError::ileNone) {
    // Drops what was read up to the fault. The error is set afterwards because Clear resets it.
    Clear();
    fLoadError = error;
    return;
  }
  // New ids start one above this, so they cannot meet an existing one.
  fLastID = fData.HighestID();
  fOwnerHistory.LoadData(fData);
  fElements.LoadData(fData, &fOwnerHistory);
  // Set last; until then Text returns nothing.
  fState = IFCState::isLoaded;
  fFileName = FileName;
}

// Uses the first element of that name, which must be given with its apostrophes as stored. Empty
// when there is none.
std::string TIFCFile::AddPropertySet(const std::string& ElementName, const std::string& SetName) {
  const TIfcElement* e = fElements.Find(ElementName);
  return e ? AddProSetByID(e->FID, SetName) : std::string();
}

// Creates a set together with the relation that ties it to the element, and returns the set's id
// for AddSingleValueToProperty. Empty when the element is unknown or the ids have run out.
std::string TIFCFile::AddProSetByID(const std::string& ElementID, const std::string& SetName) {
  const TIfcElement* e = fElements.FindByID(ElementID);
  if (!e) return {};
  auto set = std::make_unique<TIfcPropertySet>();
  set->FID = NewID();
  if (set->FID.empty()) return {};
  set->FGlobalID = NewIfcGlobalID();
  // Points to the member of this file object, which stays in place for as long as the sets do.
  set->FOwnerHistory = &fOwnerHistory;
  set->FName = SetName;
  TIfcRelDefinesByProperties& rel = set->FRelDefinesByProperties;
  rel.FID = NewID();
  // The set is not stored yet, so giving up here leaves no half-linked set behind.
  if (rel.FID.empty()) return {};
  rel.FGlobalID = NewIfcGlobalID();
  rel.FRelatedObjects = e->FID;
  rel.FRelatingPropertyDefinition = set->FID;
  fPropertySets.push_back(std::move(set));
  return fPropertySets.back()->FID;
}

// Finds only sets created by AddProSetByID, not those already in the loaded model. The caller
// fills in name, type and value through the pointer, which the set owns; it stays valid while
// further values are added. Null for an unknown set or when the ids have run out.
TIFCPropertySingleValue* TIFCFile::AddSingleValueToProperty(const std::string& SetID) {
  for (auto& set : fPropertySets) {
    if (set->FID != SetID) continue;
    auto value = std::make_unique<TIFCPropertySingleValue>();
    value->FID = NewID();
    if (value->FID.empty()) return nullptr;
    set->FProperties.push_back(std::move(value));
    return set->FProperties.back().get();
  }
  return nullptr;
}

std::string TIFCFile::Text() {
  if (fState != IFCState::isLoaded) return {};
  fElements.SaveData();
  // Sets written by an earlier call return no lines; theirs are already in fAdded, so repeated
  // calls give the same text.
  for (auto& set : fPropertySets)
    for (std::string& line : set->SaveData()) fAdded.push_back(std::move(line));
  std::string text = fData.Written(fAdded);
  switch (fEncoding) {
    case TEncoding::Utf16LE:
      return EncodeUtf16LeWithBom(text);
    case TEncoding::Utf16BE: {
      const auto be = ConvertEncoding(text, "UTF-8", "UTF-16BE");
      // A failed conversion gives empty text, which SaveToFile treats as a failure.
      return be ? "\xFE\xFF" + *be : std::string();
    }
    case TEncoding::Bytes:
      break;
  }
  return fBom + text;
}

bool TIFCFile::SaveToFile(const std::string& FileName) {
  fFileName = FileName;
  // After the ids ran out, a requested set or value is absent from the model, so the incomplete
  // result is not written.
  if (FileName.empty() || fOutOfIDs) return false;
  const std::string text = Text();
  // Empty text means that no model is loaded or its encoding failed; an existing file is then left
  // as it is.
  return !text.empty() && WriteFileReplacing(FileName, text);
}

}  // namespace zephra
