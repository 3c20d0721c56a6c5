/*
 * Runs command line tools and catches what they print, so that tests can read PDFs back as text,
 * and supplies small templates and rows for reports. PdfText goes through CommandOutput, and its
 * result can be passed on to TextLines or Occurrences.
 */
#include "tests/support/report_fixture.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace zephra::report::test {

std::string CommandOutput(const std::string& commandLine) {
  std::string out;
  // The exit status is not reported, so a tool that fails or is not installed shows up only as
  // empty or partial output.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((commandLine + " 2>/dev/null").c_str(), "r"),
                                             pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    out.append(buffer.data(), n);
  return out;
}

std::string PdfText(const std::string& file, int first, int last) {
  std::string range;
  // Pages 2 to 3 give " -f 2 -l 3"; a first page of 0 leaves the range out.
  if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
  return CommandOutput("pdftotext -layout" + range + " '" + file + "' -");
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // pdftotext puts a form feed between pages, which would otherwise stick to the first line of
    // the next page.
    const auto begin = line.find_first_not_of(" \t\f\r");
    if (begin == std::string::npos) continue;
    const auto end = line.find_last_not_of(" \t\f\r");
    lines.push_back(line.substr(begin, end - begin + 1));
  }
  return lines;
}

// Matches do not overlap: "aa" occurs once in "aaa". `part` must not be empty, since the search
// moves on by its length.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size()))
    ++n;
  return n;
}

std::string PageXml(const std::string& bands, const std::string& pageName) {
  return "<Report name=\"Test\">\n<Page name=\"" + pageName + "\">\n" + bands +
         "\n</Page>\n</Report>\n";
}

std::vector<std::string> ItemTexts(const TPreparedReport& prepared) {
  std::vector<std::string> texts;
  for (const TPreparedPage& page : prepared.Pages)
    for (const TPreparedItem& item : page.Items)
      if (item.Kind == TKind::Memo) texts.push_back(item.Text.toStdString());
  return texts;
}

TCountingRows::TCountingRows(int rows) {
  RowCount = rows;
  // The handler captures this object, so a copy would go on counting in the original. Reads of
  // unknown fields count too and give an empty value.
  OnValue = [this](const std::string& field) -> TReportValue {
    ++Reads;
    if (field == "N") return static_cast<double>(RecNo());
    return {};
  };
}

}  // namespace zephra::report::test
