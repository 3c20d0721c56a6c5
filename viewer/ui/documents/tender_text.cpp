/*
 * Fills a specification template for the selected variant and delivers it to the screen, a print
 * preview or a file. All three go through BuildTenderText, which loads the template, resolves
 * conditional blocks, removes operating-point markers, fills data placeholders and appends the
 * article texts. Conditional blocks come before the data because their inserted text can bring
 * placeholders of its own. The passes work through the editor's selection: a successful search
 * selects a marker, and the next edit replaces it or removes its line. Callers make sure a
 * template exists and turn exceptions into their own kind of failure.
 */
#include "viewer/ui/documents/tender_text.h"

#include <QTextCursor>
#include <algorithm>
#include <exception>

#include "base/doc/rich_doc.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/text/text_routines.h"
#include "base/ui/report/report.h"
#include "base/ui/rich_text.h"
#include "engine/accessories.h"
#include "engine/accessory_placeholders.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "viewer/core/print_options.h"
#include "viewer/ui/datasheet/print_events.h"
#include "viewer/ui/documents/pi_preview.h"

namespace zephra::viewer {

namespace {

constexpr const char* kStepMarker = "$B$ND_TLS_Stufen";

// Removes the paragraph holding the selection.
void DeleteLine(ui::TRichEditor& editor) {
  // The whole paragraph goes, including any other text beside the marker.
  editor.DeleteParagraphs(editor.CaretBlock(), editor.CaretBlock());
}

std::string TextBlock(const std::string& marker, int langID) {
  return GetLangText(Globals().TextBlockConn, "TextBausteine", "Kennung", marker, langID);
}

// Every step name of the block (any case) followed by "_" and the step's number.
std::string NumberStepNames(const std::string& text, int step) {
  static const char* const kNames[] = {"TLS_Step",       "TLS_Volstrom", "TLS_Schalldruck",
                                       "TLS_Leistungen", "TLS_DataSet1", "TLS_DataSet2",
                                       "TLS_DataSet3"};
  const std::string suffix = "_" + std::to_string(step);
  std::string result = text;
  for (const char* name : kNames) {
    const std::string upperName = UpperCaseAZ(name);
    const std::string replacement = name + suffix;
    std::string upper = UpperCaseAZ(result);
    // The upper-case copy is changed along with the result so that a position found in one is
    // valid in the other. The search resumes behind the replacement, because that contains the
    // name again and would otherwise match forever. For step 2, "tls_step" becomes "TLS_Step_2".
    for (std::size_t at = upper.find(upperName); at != std::string::npos;
         at = upper.find(upperName, at + replacement.size())) {
      result.replace(at, upperName.size(), replacement);
      upper.replace(at, upperName.size(), UpperCaseAZ(replacement));
    }
  }
  return result;
}

// The selected step marker replaced by its block once per step; without steps or
// block text the marker's line goes.
void FillSteps(ui::TRichEditor& editor, const std::string& marker, const TVariante& variant,
               int langID) {
  const auto& steps = variant.TLSDaten.TSteps;
  // The trailing paragraph is cut off so that only the breaks inserted below separate the steps.
  const std::string block =
      steps.empty() ? std::string() : RemoveTrailingPar(TextBlock(marker, langID));
  if (block.empty()) {
    DeleteLine(editor);
    return;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A break goes between steps only: three steps get two breaks. The first insert therefore
    // still meets the selected marker and replaces it.
    if (i > 0) editor.Selection().insertBlock();
    editor.InsertRtf(NumberStepNames(block, static_cast<int>(i) + 1));
  }
}

// An article's specification text with its blocks and placeholders filled, after a
// line break at the end of the editor. Articles whose key has no text add nothing.
void AppendArticle(ui::TRichEditor& editor, const TAccessorie& article, int langID) {
  const std::string rtf =
      GetLangText(Globals().TextTenderConn, "TexteA", "Kennung", article.AText, langID);
  if (rtf.empty()) return;
  // The article is filled in an editor of its own, so its values cannot land in placeholders of
  // the text already built.
  ui::TRichEditor text;
  ui::FillTextBlocks(rtf, text, langID);
  ui::FillPlaceholders(text, AccessoryPlaceholderValues(article));
  // This is the editor's own cursor, not a copy, so moving it decides where InsertRtf puts the
  // text.
  QTextCursor& caret = editor.Selection();
  caret.movePosition(QTextCursor::End);
  caret.insertBlock();
  editor.InsertRtf(text.SaveRtf());
}

// AppendArticle starts with a break of its own, so calling this before it leaves an empty
// paragraph as a gap.
void AppendLineBreak(ui::TRichEditor& editor) {
  editor.Selection().movePosition(QTextCursor::End);
  editor.Selection().insertBlock();
}

// The operating-point form of a template keeps its "$B$BP_" markers for the caller,
// but no data belong to them here: their lines go like those of unknown data blocks.
void RemoveOPMarkers(ui::TRichEditor& editor) {
  // The markers are listed before any deletion, and each is searched from the start because
  // deletions shift the text. One that already went with another marker's line is simply not
  // found.
  for (const std::string& marker : ui::EditorMarkers(editor, "$B$BP_", "$E$")) {
    editor.SelectStart();
    if (editor.SearchText(marker)) DeleteLine(editor);
  }
  editor.SelectStart();
}

std::string TenderVersionText(const TFanViewer& viewer) {
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  TVersionParts p;
  p.AppVersion = TQmAppInfo().GetAppVersion();
  p.DBVersion = Globals().DataVersion;
  p.DiscountRate = viewer.RabattSatz();
  p.Price = o.Price;
  p.Discount = o.Discount;
  p.Changed = viewer.Changed();
  p.Language = Globals().PrintLanguage;
  return SheetVersionText(p);
}

}  // namespace

bool LoadTenderBlock(TBlock& Block, TDBConnection* Conn, const std::string& Key) {
  // Clearing first keeps the texts of an earlier key from surviving a load that finds nothing.
  Block.ClearData();
  Block.DBTable = "TexteA";
  Block.SetPicTable("PicContainer");
  if (Conn != nullptr && !Key.empty()) Block.LoadFromDB(Conn, Key);
  // An empty key is the sign for "no template" that the return value and Rebuild both test.
  if (Block.Texte.Count() == 0) Block.Kennung.clear();
  return !Block.Kennung.empty();
}

TTenderSource TenderSourceOf(TFanViewer& Viewer, int LangID) {
  TZephra& z = Viewer.Engine();
  const TGlobals& g = Globals();
  TTenderSource s;
  s.Variant = Viewer.SelVar();
  // Without a variant MainOP stays null, and the control line below is then judged with 0. The
  // pointer refers to the engine's data, so the source is for immediate use.
  if (s.Variant != nullptr) s.MainOP = &z.rMainOP();
  s.MainFMT = z.MainOP().FMT;
  s.NoiseUnit = z.NoiseSystem();
  s.Mounting = z.MainOct().Mounting;
  s.MainLWA = z.MainLWA();
  s.AirflowUnitStr = g.CurAirflowUnit;
  s.PressureUnitStr = g.CurPressureUnit;
  s.SoundSymbolStr = g.CurSoundPowerText;
  s.SoundUnitStr = g.CurSoundUnit;
  s.Address = g.MyAddress;
  s.LangID = LangID;
  // the control line as the data sheet's point table prints it
  if (const TFanListItem* fan = Viewer.Fan())
    s.ControlShown = ControlPrinted(MotorKindOf(fan->Motortype, fan->MotorID, fan->BeltDrive),
                                    s.MainOP != nullptr ? s.MainOP->Control : 0);
  return s;
}

void FillNDBlocks(ui::TRichEditor& Editor, const TVariante* Variant, int LangID) {
  for (const std::string& marker : ui::EditorMarkers(Editor, "$B$ND", "$E$")) {
    Editor.SelectStart();
    if (Variant == nullptr || !Editor.SearchText(marker)) continue;
    // Only the beginning is compared, so a step marker may carry further text before its end tag.
    // It must be tested before the general case, which would insert the block just once.
    if (marker.rfind(kStepMarker, 0) == 0) {
      FillSteps(Editor, marker, *Variant, LangID);
      continue;
    }
    // The database is asked only for blocks that are kept. A dropped block and one without text
    // end alike: the line is removed.
    const std::string block =
        NDBlockKept(marker, Variant) ? RemoveTrailingPar(TextBlock(marker, LangID)) : std::string();
    if (block.empty()) {
      DeleteLine(Editor);
    } else {
      Editor.InsertRtf(block);
    }
  }
  Editor.SelectStart();
}

void FillTenderData(ui::TRichEditor& Editor, const TTenderSource& Source) {
  for (const std::string& marker : ui::EditorMarkers(Editor, "$B_TD$", "$E_TD$")) {
    Editor.SelectStart();
    const TTenderValue value =
        TenderPlaceholderValue(RemoveTags(marker, "$B_TD$", "$E_TD$"), Source);
    if (!Editor.SearchText(marker)) continue;
    if (value.LineGoes) {
      // Three outcomes: the whole line goes, only the marker goes and the rest of its line stays,
      // or the value takes the marker's place.
      DeleteLine(Editor);
    } else if (value.Text.empty()) {
      Editor.DeleteSelection();
    } else {
      Editor.InsertText(value.Text);
    }
  }
  Editor.SelectStart();
}

void BuildTenderText(TPIPreview& Preview, TFanViewer& Viewer, TBlock& Template, int LangID,
                     TNZType Kind) {
  ui::TRichEditor& editor = Preview.RichEditor();
  // Ends the update and restores read-only when the inner scope is left, also by an exception. The
  // scope closes before KeepTextClearOfPictures, which needs the finished layout.
  struct TReadOnlyAgain {
    ui::TRichEditor& e;
    ~TReadOnlyAgain() {
      e.EndUpdate();
      e.SetReadOnly(true);
    }
  };
  Preview.Language = static_cast<std::uint16_t>(LangID);
  // The preview shows a template it cannot read as an empty text: read it here first,
  // so that the failure reaches the caller.
  const std::string rtf = Template.Texte.GetTranslation(static_cast<std::uint16_t>(LangID));
  if (!rtf.empty()) ReadRtf(rtf);
  Preview.LoadBlock(Viewer.Arretiert(), &Template, static_cast<int>(Kind));
  {
    editor.SetReadOnly(false);
    editor.BeginUpdate();
    TReadOnlyAgain guard{editor};
    const TVariante* variant = Viewer.SelVar();
    FillNDBlocks(editor, variant, LangID);
    RemoveOPMarkers(editor);
    FillTenderData(editor, TenderSourceOf(Viewer, LangID));
    if (variant != nullptr) {
      const TAccessorie* fan = Viewer.Offer().SelFanArticle();
      // An article counts only with a quantity above 0 and a text key; the fan's text comes before
      // the accessories, which keep their list order.
      if (fan != nullptr && fan->Anzahl > 0 && !fan->AText.empty()) {
        AppendLineBreak(editor);
        AppendArticle(editor, *fan, LangID);
      }
      if (variant->Accessories().Count() > 0) AppendLineBreak(editor);
      for (int i = 0; i < variant->Accessories().Count(); ++i) {
        const TAccessorie& acc = *variant->Accessories().GetItem(i);
        if (acc.Anzahl > 0 && !acc.AText.empty()) AppendArticle(editor, acc, LangID);
      }
    }
  }
  // the filled text, laid out once its edit ended, below the template's pictures
  Preview.KeepTextClearOfPictures();
  editor.SelectStart();
  // The callback is set by a form showing the preview; a preview used only for export has none.
  if (editor.OnScrollToTop) editor.OnScrollToTop();
}

bool PrintTenderText(TPIPreview& Preview, TFanViewer& Viewer) {
  const TVariante* variant = Viewer.SelVar();
  TBlock block;
  if (variant == nullptr || !LoadTenderBlock(block, Globals().TextTenderConn, variant->AText))
    return false;
  try {
    BuildTenderText(Preview, Viewer, block, Preview.Language, TNZType::ntPrint);
  } catch (const std::exception&) {
    return false;
  }
  // Printing must come before the next load, which takes the block out of the preview.
  Preview.PrintBlock(false);
  Preview.LoadBlock(nullptr, TNZType::ntPrint);  // the block goes with this call
  return true;
}

TTenderExport ExportTender(TFanViewer& Viewer, int Kind, const std::string& FileName) {
  TTenderExport result;
  // The name is reported with its ending, "offer" as "offer.pdf", while "offer.PDF" stays as it
  // is. ExportBlock completes the name itself, so it gets the original.
  result.File = Kind == tfPdf ? PdfFileName(FileName) : FileName;
  const TVariante* variant = Viewer.SelVar();
  // Declared before the preview, so it is destroyed after it; the preview refers to this block
  // while exporting.
  TBlock block;
  if (variant == nullptr || !LoadTenderBlock(block, Globals().TextTenderConn, variant->AText)) {
    result.Error = "no specification text for this fan";
    return result;
  }
  if (Kind < tfPdf || Kind > tfTxt) {
    result.Error = "unknown file kind " + std::to_string(Kind);
    return result;
  }
  report::TNoReportViewer none;
  // A separate preview keeps the export from changing the text shown on screen.
  TPIPreview preview(none);
  preview.VersionInfo = TenderVersionText(Viewer);
  preview.ProjectPos = Viewer.MyPI() != nullptr ? Viewer.MyPI()->GetPosition() : std::string();
  preview.Address = Globals().MyAddress;
  preview.ImageDir = Globals().PIPicsDir;  // the text's pictures, as the view shows them
  try {
    BuildTenderText(preview, Viewer, block, Globals().ProgramLanguage, TNZType::ntPrint);
  } catch (const std::exception& e) {
    result.Error = std::string("the specification text could not be built: ") + e.what();
    return result;
  }
  const int maxLen = Globals().MaxLenTenderText;
  ui::TRichEditor& editor = preview.RichEditor();
  if (Kind == tfPdf) {
    result.Written = preview.ExportBlock(FileName);
  } else if (Kind == tfDoc && maxLen <= 0) {
    result.Written = ui::SaveDocx(editor.Document(), FileName);
  } else {
    result.Written = ui::SaveRichViewAsText(editor, FileName, std::max(0, maxLen));
  }
  if (!result.Written) result.Error = "cannot write " + result.File;
  return result;
}

void TTenderPreviewPart::VariantSelected(TFanViewer& viewer) {
  const TVariante* variant = viewer.SelVar();
  // Without a variant the empty key clears the block, so no template of the previous variant
  // remains. The database is read only here; the other events rebuild from the stored block.
  LoadTenderBlock(tenderBlock_, Globals().TextTenderConn,
                  variant != nullptr ? variant->AText : std::string());
  Rebuild(viewer);
}

void TTenderPreviewPart::Rebuild(TFanViewer& viewer) {
  if (tenderBlock_.Kennung.empty() || viewer.SelVar() == nullptr) {
    // The null block takes the old text out of the preview when there is no template or no
    // variant.
    preview_.LoadBlock(nullptr, TNZType::ntProg);
    return;
  }
  try {
    BuildTenderText(preview_, viewer, tenderBlock_, Globals().ProgramLanguage, TNZType::ntProg);
  } catch (const std::exception&) {
    // the preview keeps what was built
  }
}

}  // namespace zephra::viewer
