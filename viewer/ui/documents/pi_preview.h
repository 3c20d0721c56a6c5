#pragma once

// The product-information preview: one product information (title, contents and its
// used blocks) or one text block in a rich-text editor with its pictures and block
// separators, and the report that prints and exports it (title page, contents page,
// block pages). The widget (pi_preview_form.h) shows the editor and paints the pictures.

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <string>
#include <vector>

#include "base/address.h"
#include "base/doc/product_info.h"
#include "base/ui/report/report.h"
#include "base/ui/rich_text.h"

namespace zephra::viewer {

class TPIPreview {
 public:
  // Shows prepared reports when asked (the program's preview window).
  explicit TPIPreview(report::IReportViewer& viewer);
  TPIPreview(const TPIPreview&) = delete;
  TPIPreview& operator=(const TPIPreview&) = delete;

  // Fields the callers set before showing or printing.
  bool ModalReport = true;
  bool IgnorePics = false;
  bool IgnoreTitlePage = false;
  bool IgnoreContentPage = false;
  std::uint16_t Language = 1031;
  std::string ImageDir;  // folder of the picture files; "TEMPPIC": TempImage
  TAddress Address;
  int FirstPageIndex = 0;  // pages printed before these (appended to another report)
  std::string VersionInfo;
  std::string PageTitle;
  std::string ProjectPos;
  QImage TempImage;

  // State of the last load and print.
  QPoint OffSet;  // where the block being inserted starts in the editor
  bool OnlyBlockPrint = false;
  bool BlockPrinted = false;

  TProductInfo* myPI() const { return FmyPI; }
  TBlock* myBlock() const { return FmyBlock; }
  const TPics& Pics() const { return FPics; }
  TShapeList& Shapes() { return FShapes; }
  ui::TRichEditor& RichEditor() { return RichEditor_; }
  report::TReport& frxPIReport() { return frxPIReport_; }
  // The editor's width in pixels: where the separators end and the text wraps.
  void SetEditorWidth(int width);
  int EditorWidth() const { return editorWidth_; }

  // Shows every used block of the product information; null empties the editor.
  void LoadPI(TProductInfo* myPI, TNZType NLType);
  void LoadBlock(TBlock* myBlock, TNZType NLType);
  // A block with operating-point placeholders: with withOP they stay.
  void LoadBlock(bool withOP, TBlock* myBlock, int NLType);
  void Clear();
  // Moves every paragraph that a picture would cover (a line of text crossing the
  // picture) down below that picture, and with it the text after it; empty lines may
  // stay beside a picture. The loads do this themselves; who changes the text after a
  // load calls it again.
  void KeepTextClearOfPictures();
  // The lines of text that a shown picture covers, as "paragraph text @ top"; none after
  // KeepTextClearOfPictures.
  std::vector<std::string> LinesUnderPictures();
  // The editor's content as RTF.
  std::string DataString() const;

  void PrintPI(bool ShowReport);
  void PrintBlock(bool ShowReport);
  // Writes the PDF (".pdf" added unless the name ends in ".pdf" in any case); false
  // when there is nothing to export or the file could not be written.
  bool ExportPI(const std::string& FileName);
  bool ExportBlock(const std::string& FileName);

  // The file of a picture: ImageDir + its name with the first "LNG_" (any case)
  // replaced by the language's short cut and "_".
  std::string PictureFile(const TPic& pic) const;
  // The report's variables.
  report::TReportValue Variable(const std::string& name, const report::TPrintContext& context);

 private:
  enum class TLoadKind { PI, Block, BlockOP };
  void BeginLoad();
  void EndLoad();
  void LoadOneBlock(const TBlock& block, TNZType NLType, TLoadKind kind, bool withOP);
  double LastLineTop();
  void BeforePrint(report::TReportObject& object, const report::TPrintContext& context);
  void AddPictures(const TBlock& block, const report::TReportObject& rich, report::TBand& band);
  void SetUpPrint(bool onlyBlock);
  void Show(bool ShowReport);
  bool Export(const std::string& FileName);
  const TBlock* PrintedBlock() const;

  report::IReportViewer& viewer_;
  TProductInfo* FmyPI = nullptr;
  TBlock* FmyBlock = nullptr;
  TPics FPics;
  TShapeList FShapes;
  ui::TRichEditor RichEditor_;
  ui::TRichEditor RVE_Temp;
  report::TReport frxPIReport_;
  report::TUserDataset UDS_Bloecke;
  int editorWidth_ = 650;
};

// "LNG_" (any case, the first one) in a picture name replaced by the short cut and "_".
std::string ReplaceLangMarker(const std::string& name, const std::string& shortCut);
// The name with ".pdf" appended unless its extension is ".pdf" in any case.
std::string PdfFileName(const std::string& name);

}  // namespace zephra::viewer
