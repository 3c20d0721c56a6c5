#include "blackbox/request_checks.h"

#include "blackbox/call_state.h"
#include "blackbox/library_files.h"
#include "blackbox/response_files.h"

namespace zephra {

namespace {

std::string RequestPathOr(TCallState& state, const char* defaultName) {
  if (state.RequestPath.empty()) state.RequestPath = state.LibraryFolder + defaultName;
  return FindFileNoCase(state.RequestPath);
}

}  // namespace

bool CheckRequestText(TCallState& state) {
  if (!state.RequestLines) state.RequestLines.emplace();
  if (FileExistsNoCase(RequestPathOr(state, "in.txt"))) return true;
  WriteErrorText(state, "Missing File", "Please check your Input - Filename, it have to be *.txt");
  return false;
}

bool CheckRequestXML(TCallState& state) {
  if (FileExistsNoCase(RequestPathOr(state, "in.xml"))) return true;
  WriteErrorXML(state, "Missing File", "Please check your Input - Filename, it have to be *.xml");
  return false;
}

TRequestText LoadRequestText(TCallState& state) {
  TRequestText request = TRequestText::FromBytes(ReadFileBytes(RequestPathOr(state, "in.txt")));
  state.RequestLines = request.Text();
  return request;
}

std::optional<pugi::xml_node> LoadRequestXML(TCallState& state, pugi::xml_document& doc) {
  pugi::xml_parse_result result;
  try {
    const std::string bytes = ReadFileBytes(RequestPathOr(state, "in.xml"));
    result = doc.load_buffer(bytes.data(), bytes.size());
  } catch (const std::exception&) {
    result.status = pugi::status_io_error;
  }
  if (!result) {
    doc.reset();
    WriteErrorXML(state, "Missing \"Inputs\" - Node", "Insert MainNode \"Inputs\" to your XML");
    return std::nullopt;
  }
  return doc.child("Inputs");
}

}  // namespace zephra
