#pragma once

// The bill of materials of the project print (reports/bom.xml) over the report data of
// the model, with the collected documents appended as report pages "PDFPage_0",
// "PDFPage_1" ..., shown in the report preview or written as the ZIP export's article
// list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ui/report/report.h"
#include "project/model/project_bom.h"
#include "project/model/project_print.h"

namespace zephra::ui {

class TBOMReport : public IProjectReport {
 public:
  // Show shows the preview and returns when it is closed; empty shows nothing.
  using TShow = std::function<void(report::TReport&)>;
  TBOMReport(const TProject& Project, const TExportOptions& Options, TShow Show = {});
  ~TBOMReport() override;
  TBOMReport(const TBOMReport&) = delete;
  TBOMReport& operator=(const TBOMReport&) = delete;

  report::TReport& Report() { return fReport; }
  TBOMData& Data() { return fData; }

  // AddPDFPages: the pages "PDFPage_" + 0, 1 ... are replaced by one page per file.
  void AddPDFPages(const std::vector<std::string>& PDFPages);
  // SetColumnLayout, then the report laid out (data reset first).
  void Prepare();

  void ShowPrint(const std::vector<std::string>& PDFPages) override;
  // The article list alone: compressed, fonts embedded, pictures at 150 dpi.
  bool ExportArticleList(const std::string& File) override;

 private:
  void SetColumnLayout();
  void BeforePrint(report::TReportObject& Object);

  TBOMData fData;
  report::TReport fReport;
  TShow fShow;
  std::unique_ptr<report::TUserDataset> fFans, fFanAcc;
};

// Every object name the report's rules use, with its kind (for CheckTemplateNames).
std::vector<std::pair<std::string, report::TKind>> BOMTemplateNames();

}  // namespace zephra::ui
