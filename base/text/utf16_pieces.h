#pragma once

#include <functional>
#include <string_view>

namespace zephra {

// Hands the bytes of EncodeUtf16LeWithBom to `sink` a few kilobytes at a time, from a
// buffer on the stack, so that a large text is never held a second time in UTF-16.
void EncodeUtf16LeWithBomInPieces(std::string_view utf8,
                                  const std::function<void(std::string_view)>& sink);

}  // namespace zephra
