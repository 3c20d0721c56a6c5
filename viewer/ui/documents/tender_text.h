#pragma once

// The specification (tender) text of a fan view: the template of the selected variant
// (block "TexteA" of the specification-text database, in its operating-point form while
// the point is fixed) with its conditional data blocks and data placeholders filled,
// followed by the texts of the ordered fan article and of the accessories. Built into
// the view's preview on screen and into a print preview for the data sheet and the
// exports (PDF, DOCX or Windows-1252 text).

#include <string>

#include "base/doc/product_info.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/tender_data.h"

namespace zephra {
class TDBConnection;
}

namespace zephra::ui {
class TRichEditor;
}

namespace zephra::viewer {

class TPIPreview;

// The template of a key: the "TexteA" block with its pictures ("PicContainer"). False,
// with the block's key empty, without connection or key or when the table has no row.
bool LoadTenderBlock(TBlock& Block, TDBConnection* Conn, const std::string& Key);

// What the data placeholders of the view are filled from: its variant, the rounded main
// operating point, the engine's sound and unit settings, the user's address.
TTenderSource TenderSourceOf(TFanViewer& Viewer, int LangID);

// The conditional data blocks "$B$ND" ... "$E$" of the editor's text replaced by their
// blocks of table "TextBausteine" (Globals().TextBlockConn) in LangID, or their lines
// removed (see NDBlockKept); a step block repeated once per air-curtain step with its
// placeholders numbered. Nothing is kept without a variant.
void FillNDBlocks(ui::TRichEditor& Editor, const TVariante* Variant, int LangID);
// The data placeholders "$B_TD$" ... "$E_TD$" replaced by their values; a step
// placeholder without value takes its line with it.
void FillTenderData(ui::TRichEditor& Editor, const TTenderSource& Source);

// Builds the whole text into the preview's editor: the template of Template (loaded
// into the preview as its block, so it must live as long as the preview prints), both
// passes, then the fan article's and the accessories' texts (quantity above 0 and a
// text key). Raises what a step raises (unreadable RTF, database errors); the preview
// keeps what was built up to there. The editor is read-only afterwards in any case.
void BuildTenderText(TPIPreview& Preview, TFanViewer& Viewer, TBlock& Template, int LangID,
                     TNZType Kind);

// The view's specification text built for print in the preview's language and printed
// into it as its block (not shown); false, with nothing printed, without a template or
// when the build fails.
bool PrintTenderText(TPIPreview& Preview, TFanViewer& Viewer);

// The kinds of ExportTender.
enum TTenderFileKind : int { tfPdf = 0, tfDoc = 1, tfTxt = 2 };

struct TTenderExport {
  bool Written = false;
  std::string File;   // the file written (".pdf" or ".docx" added to PDF and DOCX names)
  std::string Error;  // why nothing was written
};

// Writes the view's specification text, built for print (version line, project
// position and address of the print preview), into FileName: kind tfPdf as PDF; tfDoc
// as DOCX while Globals().MaxLenTenderText is not positive, else as text wrapped at that
// length; tfTxt as text in Windows-1252, wrapped the same way when the length is
// positive. Nothing is written without a selected variant with a template, or when
// the build fails.
TTenderExport ExportTender(TFanViewer& Viewer, int Kind, const std::string& FileName);

// The view's specification preview: the template loaded on every variant selection,
// the text built anew (for the screen, in the program language) whenever the variant,
// the point, the language, the units or the offer change. A failed build keeps what
// was built.
class TTenderPreviewPart : public IFanViewPart {
 public:
  explicit TTenderPreviewPart(TPIPreview& preview) : preview_(preview) {}

  const TBlock& TenderBlock() const { return tenderBlock_; }
  void Rebuild(TFanViewer& viewer);

  void FanLoaded(TFanViewer& viewer) override { Rebuild(viewer); }
  void VariantSelected(TFanViewer& viewer) override;
  void PointCalculated(TFanViewer& viewer) override { Rebuild(viewer); }
  void LanguageChanged(TFanViewer& viewer) override { Rebuild(viewer); }
  void UnitsChanged(TFanViewer& viewer) override { Rebuild(viewer); }
  void OfferChanged(TFanViewer& viewer, TOfferChange) override { Rebuild(viewer); }

 private:
  TPIPreview& preview_;
  TBlock tenderBlock_;
};

}  // namespace zephra::viewer
