#pragma once

// The sample files of the samples tool: one writer per file kind. Each writes its file
// into folder and gives its path, or an empty text (with the reason on stderr).

#include <string>

namespace zephra::samples {

std::string WriteLCCSample(const std::string& folder);
// A tender text as RTF, DOCX and plain text; the DOCX file's path.
std::string WriteRichTextSample(const std::string& folder);
// The sample project's CSV, its article summary and quotation XML; the CSV's path.
std::string WriteProjectExportSamples(const std::string& folder);
// An IFC model of a sample fan with the data sets the fan view adds.
std::string WriteIfcSample(const std::string& folder);
// A client's business card (".zbc").
std::string WriteBusinessCardSample(const std::string& folder);
// The sample project (fan, fan grid, air curtain, accessories) as a project file.
std::string WriteProjectSample(const std::string& folder);
#ifdef ZEPHRA_SAMPLES_GUI
// The product information of a sample fan as PDF and two reports appended into one
// PDF; the first file's path. Needs a QApplication.
std::string WritePIReportSamples(const std::string& folder);
// The printed shortcut list. Needs a QApplication.
std::string WriteShortCutSample(const std::string& folder);
// The life-cycle-cost report of the sample ".zplf" model. Needs a QApplication.
std::string WriteLCCReportSample(const std::string& folder);
// The compact and detailed data sheets, in English and German, of a sample fan of every
// kind (AC, EC, IEC with motor, belt drive, fan grid, air curtain), some also in l/s or
// cfm; the first file's path.
std::string WriteDataSheetSamples(const std::string& folder);
// The comparison print, the catalogue print and the symbols list; the comparison
// print's path. Needs a QApplication.
std::string WriteCompareSamples(const std::string& folder);
// The fan view's quotation request, IFC model and curve points of WAX 250-4E; the
// quotation's path.
std::string WriteFanViewExportSamples(const std::string& folder);
// The sample project's printout (PDF) and ZIP export; the printout's path.
std::string WriteProjectPrintSamples(const std::string& folder);
// The specification text of a sample fan as PDF.
std::string WriteTenderTextSample(const std::string& folder);
#endif

}  // namespace zephra::samples
