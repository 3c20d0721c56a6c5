#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text encodings of the files the system reads and writes. Inside, every text is UTF-8.
namespace zephra {

// Converts between two iconv encodings ("UTF-8", "UTF-16LE", "WINDOWS-1252" ...);
// nothing when a character cannot be converted or an encoding is unknown.
std::optional<std::string> ConvertEncoding(std::string_view text, const char* fromCode,
                                           const char* toCode);

bool IsValidUtf8(std::string_view text);

// The code point of the UTF-8 sequence at text[i], moving i past it; a byte that
// starts no valid sequence gives U+FFFD and moves i by one.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);
// Appends a code point as UTF-8; surrogates and values beyond U+10FFFF give U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// The first `count` characters (code points) of a UTF-8 text, never a split sequence.
std::string FirstCharacters(std::string_view text, std::size_t count);

// The UTF-8 text of a file's bytes: a UTF-8, UTF-16LE or UTF-16BE byte-order mark
// decides the encoding (and is dropped); without one the bytes are UTF-8, or
// Windows-1252 when they are no valid UTF-8 (files written by older versions).
// Nothing is dropped: a defect of UTF-16 (a lone surrogate, an odd last byte)
// becomes U+FFFD, and the five bytes that Windows-1252 leaves undefined keep their
// Latin-1 code point, as Windows reads them.
std::string DecodeText(std::string_view bytes);

// The decoded text of a regular file of at most kMaxTextFileSize bytes (ReadFileUpTo);
// empty when it cannot be read.
std::string ReadTextFile(const std::string& fileName);

// UTF-16LE bytes with byte-order mark of a UTF-8 text (invalid UTF-8 bytes become
// U+FFFD).
std::string EncodeUtf16LeWithBom(std::string_view utf8);

// Windows-1252 ("ANSI") bytes of a UTF-8 text; a character that Windows-1252
// cannot hold, and an invalid UTF-8 byte, becomes "?", as Windows writes it.
std::string EncodeWindows1252(std::string_view utf8);

}  // namespace zephra
