/*
 * Converts whole texts between encodings with iconv. DecodeText picks the source encoding from the
 * byte-order mark or, without one, from IsValidUtf8, and leaves the work to ConvertEncoding, which
 * opens and closes its own converter in each call.
 */
#include "base/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zephra {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::string> ConvertEncoding(std::string_view text, const char* fromCode,
                                           const char* toCode) {
  // iconv_open takes the target encoding first.
  iconv_t cd = iconv_open(toCode, fromCode);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::vector<char> buffer(4096);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  bool ok = true;
  while (inLeft > 0) {
    char* dst = buffer.data();
    std::size_t dstLeft = buffer.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    // E2BIG only means that the buffer is full: iconv has moved in and inLeft on, and the next
    // round continues there. Other errors discard the output gathered so far.
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    // 0xC0 and 0xC1 could only start an overlong form of an ASCII character.
    if (extra < 0 || (extra == 1 && c < 0xC2)) return false;
    // i + extra is the index of the last byte of the sequence, so a lone 0xC3 at the end fails
    // here.
    if (extra > 0 && i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}

std::string DecodeText(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Bom)) return std::string(bytes.substr(kUtf8Bom.size()));
  if (StartsWith(bytes, kUtf16LeBom))
    return ConvertEncoding(bytes.substr(2), "UTF-16LE", "UTF-8").value_or("");
  if (StartsWith(bytes, kUtf16BeBom))
    return ConvertEncoding(bytes.substr(2), "UTF-16BE", "UTF-8").value_or("");
  // Tested before Windows-1252, which would also accept most UTF-8 bytes. A lone 0xE4 fails the
  // test and becomes the two bytes C3 A4.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return ConvertEncoding(bytes, "WINDOWS-1252", "UTF-8").value_or(std::string(bytes));
}

std::string EncodeUtf16LeWithBom(std::string_view utf8) {
  // Naming the byte order makes iconv write no mark of its own.
  return std::string(kUtf16LeBom) + ConvertEncoding(utf8, "UTF-8", "UTF-16LE").value_or("");
}

}  // namespace zephra
