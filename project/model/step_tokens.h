#pragma once

// The tokens of an ISO 10303-21 exchange structure, the text form of IFC models:
// keywords, entity instance names, strings, binaries, enumerations, numbers, the
// punctuation between them and comments. Line ends mean nothing in the format: a token
// is found wherever lines break, and a string or comment may run over several lines.

#include <cstddef>
#include <string_view>

namespace zephra {

enum class TStepTokenKind : unsigned char {
  Keyword,       // FILE_SCHEMA, IFCWALL, !USERWORD, and ISO-10303-21, END-ISO-10303-21
  InstanceName,  // #12
  String,        // 'it''s', the apostrophes included
  Binary,        // "0FF", the quotes included
  Enumeration,   // .T.
  Number,        // -1.5E-3
  Comment,       // /* ... */
  Punctuation,   // one character: ( ) , ; = $ * or any other the format does not know
  OpenString,    // a string or binary still open at the end of the text (to the end)
  OpenComment,   // a comment still open at the end of the text (to the end)
};

struct TStepToken {
  TStepTokenKind Kind = TStepTokenKind::Punctuation;
  std::size_t Begin = 0, End = 0;  // offsets in the text: the token is [Begin, End)

  // Whether the token is this punctuation character.
  bool Is(std::string_view Text, char Character) const {
    return Kind == TStepTokenKind::Punctuation && Text[Begin] == Character;
  }
};

// Blanks and line ends, which stand between tokens and mean nothing.
bool IsStepBlank(char Character);

// Reads the tokens of a text from a position one after the other.
class TStepTokenizer {
 public:
  explicit TStepTokenizer(std::string_view Text, std::size_t Pos = 0) : fText(Text), fPos(Pos) {}
  // The next token after blanks and line ends, comments included; false at the end.
  bool Next(TStepToken& Token);
  // The next token that is no comment; false at the end.
  bool NextSignificant(TStepToken& Token);
  std::size_t Pos() const { return fPos; }

 private:
  std::string_view fText;
  std::size_t fPos;
};

}  // namespace zephra
