/*
 * Finds the request file, refuses a missing or oversized one with an error response, and loads the
 * rest as text or XML. A command calls the check first and loads only when it returned true; after
 * false the response is already written and the command only has to stop. Check and loader share
 * the path kept in the call state, so both work on the same file.
 */
#include "blackbox/request_checks.h"

#include <filesystem>
#include <system_error>

#include "blackbox/call_state.h"
#include "blackbox/library_files.h"
#include "blackbox/response_files.h"

namespace zephra {

namespace {

// Exactly the file named ("In.txt" and "in.txt" are two files).
std::string RequestPathOr(TCallState& state, const char* defaultName) {
  // The default is stored in the state, so later calls get the same path. The name is appended
  // directly, so LibraryFolder must end with its separator.
  if (state.RequestPath.empty()) state.RequestPath = state.LibraryFolder + defaultName;
  return state.RequestPath;
}

// A request that exists but is larger than any request is answered with the input error.
bool RefuseLargeRequest(TCallState& state, const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The error code is tested first, because file_size returns the largest possible value on
  // failure. A file whose size cannot be read passes here, and the limit given to ReadFileBytes
  // still applies.
  if (ec || size <= kMaxRequestSize) return false;
  WriteErrorResponse(
      state, "InputError",
      "Request (a file of at most " + std::to_string(kMaxRequestSize) + " bytes) is needed");
  return true;
}

}  // namespace

bool CheckRequestText(TCallState& state) {
  if (!state.RequestLines) state.RequestLines.emplace();
  const std::string path = RequestPathOr(state, "in.txt");
  if (RegularFileExists(path)) return !RefuseLargeRequest(state, path);
  WriteErrorText(state, "Missing File", "Please check your Input - Filename, it have to be *.txt");
  return false;
}

bool CheckRequestXML(TCallState& state) {
  const std::string path = RequestPathOr(state, "in.xml");
  if (RegularFileExists(path)) return !RefuseLargeRequest(state, path);
  WriteErrorXML(state, "Missing File", "Please check your Input - Filename, it have to be *.xml");
  return false;
}

TRequestText LoadRequestText(TCallState& state) {
  TRequestText request =
      TRequestText::FromBytes(ReadFileBytes(RequestPathOr(state, "in.txt"), kMaxRequestSize));
  state.RequestLines = request.Text();
  return request;
}

std::optional<pugi::xml_node> LoadRequestXML(TCallState& state, pugi::xml_document& doc) {
  pugi::xml_parse_result result;
  try {
    const std::string bytes = ReadFileBytes(RequestPathOr(state, "in.xml"), kMaxRequestSize);
    result = doc.load_buffer(bytes.data(), bytes.size());
  } catch (const std::exception&) {
    // Turns a failed read into a parse failure, so both end in the one error branch below.
    // LoadRequestText has no such catch and lets the exception through.
    result.status = pugi::status_io_error;
  }
  if (!result) {
    // pugixml can keep the part parsed before the error, so the caller's document is emptied.
    doc.reset();
    WriteErrorXML(state, "Missing \"Inputs\" - Node", "Insert MainNode \"Inputs\" to your XML");
    return std::nullopt;
  }
  return doc.child("Inputs");
}

}  // namespace zephra
