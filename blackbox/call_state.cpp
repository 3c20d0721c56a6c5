#include "blackbox/call_state.h"

#include "blackbox/library_files.h"

namespace zephra {

TCallState::TCallState() = default;
TCallState::~TCallState() = default;

// The format follows the name's extension exactly: ".XML" is text.
void TCallState::SetRequestPath(const std::string& path) {
  RequestPath = path;
  RequestIsXML = FileExtension(path) == ".xml";
}

void TCallState::SetResponsePath(const std::string& path) {
  ResponsePath = path;
  ResponseIsXML = FileExtension(path) == ".xml";
}

}  // namespace zephra
