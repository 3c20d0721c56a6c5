/*
 * Cuts a text into tokens without copying it: a token is a kind and two offsets, and the viewed
 * text has to outlive the tokenizer. Next skips blanks, chooses the kind from the first one or two
 * characters, runs to the token's end and keeps that as the start of the following call.
 * NextSignificant repeats this past comments.
 */
#include "project/model/step_tokens.h"

namespace zephra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c); }

}  // namespace

bool IsStepBlank(char Character) {
  return Character == ' ' || Character == '\t' || Character == '\n' || Character == '\r' ||
         Character == '\f' || Character == '\v';
}

// At the end of the text Token keeps its former contents, and further calls go on returning false.
bool TStepTokenizer::Next(TStepToken& Token) {
  const std::string_view t = fText;
  std::size_t i = fPos;
  while (i < t.size() && IsStepBlank(t[i])) ++i;
  if (i >= t.size()) {
    fPos = i;
    return false;
  }
  Token.Begin = i;
  const char c = t[i];
  auto digits = [&t](std::size_t p) {
    while (p < t.size() && IsDigit(t[p])) ++p;
    return p;
  };
  if (c == '\'' || c == '"') {
    // A string ends at the next apostrophe that is not doubled; a binary holds no quote.
    Token.Kind = c == '\'' ? TStepTokenKind::String : TStepTokenKind::Binary;
    // In 'it''s' the apostrophe at offset 3 is followed by another, so both are skipped; the one
    // at offset 6 closes the string and End becomes 7.
    for (++i;; ++i) {
      if (i >= t.size()) {
        Token.Kind = TStepTokenKind::OpenString;
        break;
      }
      if (t[i] != c) continue;
      if (c == '\'' && i + 1 < t.size() && t[i + 1] == '\'') {
        ++i;
        continue;
      }
      ++i;
      break;
    }
  } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
    const std::size_t close = t.find("*/", i + 2);
    Token.Kind =
        close == std::string_view::npos ? TStepTokenKind::OpenComment : TStepTokenKind::Comment;
    i = close == std::string_view::npos ? t.size() : close + 2;
  } else if (c == '#' && i + 1 < t.size() && IsWordChar(t[i + 1])) {
    Token.Kind = TStepTokenKind::InstanceName;
    for (++i; i < t.size() && IsWordChar(t[i]);) ++i;
  } else if (IsLetter(c) || (c == '!' && i + 1 < t.size() && IsLetter(t[i + 1]))) {
    // The hyphen belongs to the keywords that open and close the exchange structure.
    Token.Kind = TStepTokenKind::Keyword;
    for (++i; i < t.size() && (IsWordChar(t[i]) || t[i] == '-');) ++i;
  } else if (c == '.' && i + 1 < t.size() && IsLetter(t[i + 1])) {
    // Only a closing point makes an enumeration: .T. is one token, while .T without it gives the
    // punctuation "." and then the keyword T.
    std::size_t e = i + 1;
    while (e < t.size() && IsWordChar(t[e])) ++e;
    Token.Kind =
        e < t.size() && t[e] == '.' ? TStepTokenKind::Enumeration : TStepTokenKind::Punctuation;
    i = Token.Kind == TStepTokenKind::Enumeration ? e + 1 : i + 1;
  } else if (IsDigit(c) || ((c == '+' || c == '-') && i + 1 < t.size() && IsDigit(t[i + 1]))) {
    Token.Kind = TStepTokenKind::Number;
    i = digits(i + 1);
    if (i < t.size() && t[i] == '.') i = digits(i + 1);
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
      // The exponent is taken only when a digit follows: -1.5E-3 is one number, but 1.5E gives the
      // number 1.5 and then the keyword E.
      std::size_t e = i + 1;
      if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
      if (e < t.size() && IsDigit(t[e])) i = digits(e);
    }
  } else {
    Token.Kind = TStepTokenKind::Punctuation;
    ++i;
  }
  Token.End = fPos = i;
  return true;
}

bool TStepTokenizer::NextSignificant(TStepToken& Token) {
  while (Next(Token))
    if (Token.Kind != TStepTokenKind::Comment) return true;
  return false;
}

}  // namespace zephra
