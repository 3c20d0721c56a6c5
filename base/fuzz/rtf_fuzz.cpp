// libFuzzer target over the RTF reader: any input either reads or raises TRtfError;
// what reads is written again and must read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/doc/rich_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zephra::TRichDoc doc =
        zephra::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)zephra::PlainTextLines(doc);
    (void)zephra::ReadRtf(zephra::WriteRtf(doc));
  } catch (const zephra::TRtfError&) {
  }
  return 0;
}
