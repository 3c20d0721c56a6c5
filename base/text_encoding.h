#pragma once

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

// The UTF-8 text of a file's bytes: a UTF-8, UTF-16LE or UTF-16BE byte-order mark
// decides the encoding (and is dropped); without one the bytes are UTF-8, or
// Windows-1252 when they are no valid UTF-8 (files written by older versions).
std::string DecodeText(std::string_view bytes);

// UTF-16LE bytes with byte-order mark of a UTF-8 text.
std::string EncodeUtf16LeWithBom(std::string_view utf8);

}  // namespace zephra
