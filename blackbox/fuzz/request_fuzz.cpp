// libFuzzer target over the readers of the library's request files, without the
// catalogue: the first byte picks text or XML, the rest is the request file. The
// catalogue request, the request checks and the numbered MultiCategory keys run on it.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "base/fuzz/fuzz_input.h"
#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/catalog_request.h"
#include "blackbox/request_checks.h"
#include "blackbox/request_section.h"
#include "blackbox/request_text.h"
#include "blackbox/search_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool xml = (data[0] & 1) != 0;
  zephra::TCallState state;
  state.LibraryFolder = zephra::FuzzInputFile("", nullptr, 0);
  const std::string request =
      zephra::FuzzInputFile(xml ? "req.xml" : "req.txt", data + 1, size - 1);
  state.SetRequestPath(request);
  state.SetResponsePath(state.LibraryFolder + (xml ? "resp.xml" : "resp.txt"));
  if (xml) {
    pugi::xml_document doc;
    if (const auto inputs = zephra::LoadRequestXML(state, doc))
      (void)zephra::CategoryKeysXML(
          zephra::XMLFindChild(zephra::XMLFindChild(*inputs, "SearchFilter"), "MultiCategory"));
    (void)zephra::ReadCatalogRequestXML(state);
  } else {
    if (zephra::CheckRequestText(state)) (void)zephra::LoadRequestText(state);
    (void)zephra::ReadCatalogRequestText(state);
    const auto text = zephra::TRequestText::FromBytes(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    (void)text.ReadFloat("Input", "Vol", 0);
    (void)text.ReadInteger("Input", "Count", 0);
    (void)zephra::CategoryKeysText(zephra::TRequestSection(text, "MultiCategory"));
  }
  return 0;
}
