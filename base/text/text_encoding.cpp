#include "base/text/text_encoding.h"

#include <iconv.h>

#include "base/io/file_routines.h"
#include "base/text/utf16_pieces.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zephra {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// What a lossy conversion writes for input that the source encoding does not
// define (or the target cannot hold), and how many input bytes that covers.
struct TSubstitute {
  std::size_t skip = 1;
  std::string bytes;
};
using SubstituteFn = TSubstitute (*)(std::string_view rest);

// Converts through iconv; every defect of the input goes through the substitute.
std::string ConvertLossy(std::string_view text, const char* fromCode, const char* toCode,
                         SubstituteFn substitute) {
  iconv_t cd = iconv_open(toCode, fromCode);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("no conversion from ") + fromCode + " to " + toCode);
  std::string out;
  std::vector<char> buffer(4096);
  std::size_t pos = 0;
  while (pos < text.size()) {
    char* in = const_cast<char*>(text.data() + pos);
    std::size_t inLeft = text.size() - pos;
    char* dst = buffer.data();
    std::size_t dstLeft = buffer.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    const int error = errno;
    out.append(buffer.data(), buffer.size() - dstLeft);
    pos = text.size() - inLeft;
    if (rc != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    const TSubstitute sub = substitute(text.substr(pos));
    out += sub.bytes;
    pos += std::min(std::max<std::size_t>(sub.skip, 1), text.size() - pos);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

// Length of the UTF-8 sequence that starts at the text (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  return length <= text.size() && IsValidUtf8(text.substr(0, length)) ? length : 1;
}

std::string DecodeUtf16(std::string_view bytes, const char* fromCode) {
  return ConvertLossy(bytes, fromCode, "UTF-8", [](std::string_view) {
    return TSubstitute{2, "\xEF\xBF\xBD"};
  });
}

}  // namespace

std::optional<std::string> ConvertEncoding(std::string_view text, const char* fromCode,
                                           const char* toCode) {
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
    if (extra < 0 || (extra == 1 && c < 0xC2)) return false;
    if (extra > 0 && i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}

std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const std::size_t n = Utf8SequenceLength(text.substr(i));
  const auto b = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]));
  };
  std::uint32_t cp;
  if (n == 1) {
    cp = b(0) < 0x80 ? b(0) : 0xFFFD;
  } else if (n == 2) {
    cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  } else if (n == 3) {
    cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  } else {
    cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
  i += n;
  return cp;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t n = 0; n < count && end < text.size(); ++n) NextCodePoint(text, end);
  return std::string(text.substr(0, end));
}

std::string DecodeText(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Bom)) return std::string(bytes.substr(kUtf8Bom.size()));
  if (StartsWith(bytes, kUtf16LeBom)) return DecodeUtf16(bytes.substr(2), "UTF-16LE");
  if (StartsWith(bytes, kUtf16BeBom)) return DecodeUtf16(bytes.substr(2), "UTF-16BE");
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return ConvertLossy(bytes, "WINDOWS-1252", "UTF-8", [](std::string_view rest) {
    const auto b = static_cast<unsigned char>(rest[0]);
    return TSubstitute{1,
                       {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))}};
  });
}

std::string ReadTextFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileUpTo(fileName, kMaxTextFileSize, bytes)) return {};
  return DecodeText(bytes);
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (the byte ranges of the
// Unicode standard: no overlong form, no surrogate, nothing beyond U+10FFFF); 0 when
// the bytes there form none.
std::size_t WellFormedLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto in = [&](std::size_t k, unsigned char low, unsigned char high) {
    return i + k < text.size() && at(k) >= low && at(k) <= high;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return in(1, low, high) && in(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return in(1, low, high) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// The four bytes of x, low first, each in the low byte of a 16-bit unit.
std::uint64_t SpreadBytes(std::uint32_t x) {
  std::uint64_t v = x;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFu;
  return (v | (v << 8)) & 0x00FF00FF00FF00FFu;
}

}  // namespace

namespace {

// Writes the UTF-16LE units of well-formed UTF-8 to p, at most two bytes per input byte;
// the end of what it wrote, or nothing when the text is not well formed.
char* EncodeWellFormedUtf16Le(std::string_view utf8, char* p) {
  const auto unit = [&p](std::uint32_t u) {
    *p++ = static_cast<char>(u & 0xFF);
    *p++ = static_cast<char>(u >> 8);
  };
  const char* const in = utf8.data();
  for (std::size_t i = 0; i < utf8.size();) {
#if defined(__SSE2__)
    // Sixteen ASCII characters at a time, each byte widened to a 16-bit unit.
    if (i + 16 <= utf8.size()) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      if (_mm_movemask_epi8(sixteen) == 0) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi8(sixteen, zero));
        p += 32;
        i += 16;
        continue;
      }
    }
#endif
    // Eight ASCII characters at a time: each byte spread to a 16-bit unit.
    if (i + 8 <= utf8.size()) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, in + i, 8);
      if ((eight & 0x8080808080808080u) == 0) {
        if constexpr (std::endian::native == std::endian::little) {
          const std::uint64_t units[2] = {SpreadBytes(static_cast<std::uint32_t>(eight)),
                                          SpreadBytes(static_cast<std::uint32_t>(eight >> 32))};
          std::memcpy(p, units, 16);
        } else {
          for (int k = 0; k < 8; ++k) {
            p[2 * k] = in[i + k];
            p[2 * k + 1] = 0;
          }
        }
        p += 16;
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      *p++ = 0;
      ++i;
      continue;
    }
    const std::size_t n = WellFormedLength(utf8, i);
    if (n == 0) return nullptr;
    const auto b = [&](std::size_t k) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    };
    std::uint32_t cp;
    if (n == 2)
      cp = ((c & 0x1Fu) << 6) | b(1);
    else if (n == 3)
      cp = ((c & 0x0Fu) << 12) | (b(1) << 6) | b(2);
    else
      cp = ((c & 0x07u) << 18) | (b(1) << 12) | (b(2) << 6) | b(3);
    i += n;
    if (cp < 0x10000) {
      unit(cp);
    } else {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return p;
}

// UTF-16LE of text that is not well formed: the converter substitutes what it cannot read.
std::string ConvertToUtf16LeLossy(std::string_view utf8) {
  return ConvertLossy(utf8, "UTF-8", "UTF-16LE", [](std::string_view rest) {
    return TSubstitute{Utf8SequenceLength(rest), "\xFD\xFF"};
  });
}

}  // namespace

std::string EncodeUtf16LeWithBom(std::string_view utf8) {
  // One pass into a buffer sized once: two bytes per character, four for one beyond the
  // basic plane (from four UTF-8 bytes), never more than twice the UTF-8 bytes.
  std::string out(kUtf16LeBom.size() + 2 * utf8.size(), '\0');
  std::copy(kUtf16LeBom.begin(), kUtf16LeBom.end(), out.begin());
  char* const end = EncodeWellFormedUtf16Le(utf8, out.data() + kUtf16LeBom.size());
  if (end == nullptr) return std::string(kUtf16LeBom) + ConvertToUtf16LeLossy(utf8);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

void EncodeUtf16LeWithBomInPieces(std::string_view utf8,
                                  const std::function<void(std::string_view)>& sink) {
  constexpr std::size_t kPiece = 4096;
  char units[2 * kPiece];
  sink(kUtf16LeBom);
  std::size_t begin = 0;
  while (begin < utf8.size()) {
    std::size_t end = std::min(utf8.size(), begin + kPiece);
    // A piece never ends inside a character: back off over up to three continuation bytes.
    for (int k = 0; k < 3 && end < utf8.size() && end > begin + 1 &&
                    (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80;
         ++k)
      --end;
    const std::string_view piece = utf8.substr(begin, end - begin);
    char* const last = EncodeWellFormedUtf16Le(piece, units);
    if (last == nullptr) {
      // All before this piece was well formed and ended on a character, so the rest
      // converts on its own to the same bytes as the whole text would.
      sink(ConvertToUtf16LeLossy(utf8.substr(begin)));
      return;
    }
    sink(std::string_view(units, static_cast<std::size_t>(last - units)));
    begin = end;
  }
}

std::string EncodeWindows1252(std::string_view utf8) {
  return ConvertLossy(utf8, "UTF-8", "WINDOWS-1252", [](std::string_view rest) {
    return TSubstitute{Utf8SequenceLength(rest), "?"};
  });
}

}  // namespace zephra
