/*
 * Chooses the response file and writes text, XML and error responses to it. The error writers go
 * through the same save functions as ordinary responses, so path and encoding are settled in one
 * place. The first save without a given name stores the default in the call state, and later saves
 * of either form then go to that file. RemoveEarlierResponse relies on the name still being empty,
 * so it belongs before the first save.
 */
#include "blackbox/response_files.h"

#include <sstream>
#include <stdexcept>

#include "base/text/text_encoding.h"
#include "base/text/utf16_pieces.h"
#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/library_files.h"

namespace zephra {

namespace {

// Exactly the file named: "out.txt" and "OUT.TXT" are two files, and the other one is
// never touched.
std::string ResponsePathOr(TCallState& state, const char* defaultName) {
  // Stored on first use: once out.txt is set here, XMLResponsePath returns out.txt as well.
  if (state.ResponsePath.empty()) state.ResponsePath = state.LibraryFolder + defaultName;
  return state.ResponsePath;
}

}  // namespace

std::string TextResponsePath(TCallState& state) { return ResponsePathOr(state, "out.txt"); }

std::string XMLResponsePath(TCallState& state) { return ResponsePathOr(state, "out.xml"); }

void SaveResponseText(TCallState& state, const std::vector<std::string>& lines,
                      TTextEncoding encoding) {
  std::size_t size = 0;
  // The 2 is for CR LF, so the text is built without growing its buffer.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  SaveResponseText(state, text, encoding);
}

void SaveResponseText(TCallState& state, std::string_view text, TTextEncoding encoding) {
  const std::string path = TextResponsePath(state);
  if (encoding == TTextEncoding::teAnsi) {
    // Windows-1252 text is encoded whole in memory, then written in one go.
    WriteFileBytes(path, EncodeWindows1252(text));
    return;
  }
  // UTF-16 is written as it is encoded, a few kilobytes at a time.
  WriteFilePieces(path, [text](const auto& sink) { EncodeUtf16LeWithBomInPieces(text, sink); });
}

bool RemoveEarlierResponse(TCallState& state) {
  if (!state.ResponsePath.empty()) return RemoveOrEmptyFile(state.ResponsePath);
  // Without a name the answer goes to out.txt, or out.xml for the error of an XML request.
  bool removed = true;
  // The removal stands left of && so that out.xml is still tried when out.txt could not be
  // removed; one failure makes the result false.
  for (const char* name : {"out.txt", "out.xml"})
    removed = RemoveOrEmptyFile(state.LibraryFolder + name) && removed;
  return removed;
}

pugi::xml_document NewResponseXML() {
  pugi::xml_document doc;
  // ResponseRoot finds the root by this same name, so the two must change together.
  XMLAddChildStr(XMLAddChild(doc, "ZephraBB"), "File-Version", "100");
  return doc;
}

pugi::xml_node ResponseRoot(pugi::xml_document& doc) { return doc.child("ZephraBB"); }

void SaveResponseXML(TCallState& state, const pugi::xml_document& doc) {
  // pugixml writes the declaration <?xml version="1.0"?> without an encoding.
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  WriteFileBytes(XMLResponsePath(state), out.str());
}

void WriteErrorText(TCallState& state, const std::string& type, const std::string& solution,
                    const std::string& file) {
  std::vector<std::string> lines{"[Error]", "Type=" + type};
  // The File entry is left out when no file is given, so readers cannot count on it.
  if (!file.empty()) lines.push_back("File=" + file);
  lines.push_back("Solution=" + solution);
  SaveResponseText(state, lines, TTextEncoding::teAnsi);
}

void WriteErrorXML(TCallState& state, const std::string& type, const std::string& solution,
                   const std::string& file) {
  pugi::xml_document doc = NewResponseXML();
  pugi::xml_node error = XMLAddChildKind(ResponseRoot(doc), "Error");
  XMLAddChildStr(error, "Type", type);
  if (!file.empty()) XMLAddChildStr(error, "File", file);
  // The element is "Solutions" here, while the text form has the key "Solution"; a reader needs
  // the name that fits the form.
  XMLAddChildStr(error, "Solutions", solution);
  SaveResponseXML(state, doc);
}

void WriteErrorResponse(TCallState& state, const std::string& type, const std::string& solution,
                        const std::string& file) {
  // Follows the form of the response, not that of the request. The checks for a missing request
  // file call the text or XML writer directly instead.
  if (state.ResponseIsXML)
    WriteErrorXML(state, type, solution, file);
  else
    WriteErrorText(state, type, solution, file);
}

}  // namespace zephra
