#pragma once

// Helpers of the report tests: small templates, rows, and the poppler and qpdf tools
// that read the PDFs back.

#include <string>
#include <vector>

#include "base/ui/report/report.h"

namespace zephra::report::test {

// The standard output of a command line of the test (fixed texts and temporary paths).
std::string CommandOutput(const std::string& commandLine);
// pdftotext -layout of the file (all pages, or first..last).
std::string PdfText(const std::string& file, int first = 0, int last = 0);
// The lines of a text without blanks at their ends, empty lines left out.
std::vector<std::string> TextLines(const std::string& text);
// How often `part` occurs in `text`.
int Occurrences(const std::string& text, const std::string& part);
// A report template of one page around `bands` (band elements).
std::string PageXml(const std::string& bands, const std::string& pageName = "Page1");
// The texts of the prepared memo and rich items of every page, page by page.
std::vector<std::string> ItemTexts(const TPreparedReport& prepared);

// A dataset of a fixed number of rows whose field "N" is the row number; it counts
// every field read.
class TCountingRows : public TUserDataset {
 public:
  explicit TCountingRows(int rows);
  int Reads = 0;
};

}  // namespace zephra::report::test
