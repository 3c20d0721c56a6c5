/*
 * Fills a rich text editor with the text blocks of a product information or with one block, places
 * their pictures, and prints or exports the same content as a report. Loading runs each block
 * through the scratch editor RVE_Temp, appends the result to RichEditor_ and moves text down from
 * under pictures. Printing pulls its rows through the UDS_Bloecke callbacks, which in a full print
 * load block after block into that same editor and hand its RTF to the report. FmyPI, FmyBlock and
 * OnlyBlockPrint decide what is printed. A report has to be prepared before it can be shown or
 * exported.
 */
#include "viewer/ui/documents/pi_preview.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <vector>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/ui/report/report_output.h"
#include "base/ui/report/report_text.h"

namespace zephra::viewer {

using report::TBand;
using report::TPrintContext;
using report::TReportObject;
using report::TReportValue;

namespace {

// No list and the plain character format at the caret.
void ResetCaretFormat(QTextCursor& cursor) {
  if (QTextList* list = cursor.currentList()) list->remove(cursor.block());
  // Read after the removal on purpose: a block leaving a list takes the list's indent into its
  // own, and a format read earlier would still tie it to the list.
  QTextBlockFormat block = cursor.blockFormat();
  block.setIndent(0);
  cursor.setBlockFormat(block);
  cursor.setCharFormat(QTextCharFormat());
}

// Ignores case for the letters a to z only; other bytes must match exactly.
bool SameTextAZ(char a, char b) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return up(a) == up(b);
}

}  // namespace

// Replaces the first marker only, in either case: "pump_lng_1.png" with "DE" gives
// "pump_DE_1.png". A name without the marker comes back unchanged.
std::string ReplaceLangMarker(const std::string& name, const std::string& shortCut) {
  static const std::string marker = "LNG_";
  const auto at = std::search(name.begin(), name.end(), marker.begin(), marker.end(), SameTextAZ);
  if (at == name.end()) return name;
  const auto pos = static_cast<std::size_t>(at - name.begin());
  return name.substr(0, pos) + shortCut + "_" + name.substr(pos + marker.size());
}

std::string PdfFileName(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  std::string ext;
  // A dot counts only after the last slash: "v1.2/sheet" has no extension and becomes
  // "v1.2/sheet.pdf".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  // Other extensions stay and get the new one added, so "a.txt" becomes "a.txt.pdf", while "a.Pdf"
  // is kept as it is.
  return ext == ".PDF" ? name : name + ".pdf";
}

TPIPreview::TPIPreview(report::IReportViewer& viewer) : viewer_(viewer) {
  frxPIReport_.LoadFromFile(QStringLiteral(":/viewer/reports/pi_preview.xml"));
  report::SetPreviewButtons(frxPIReport_, 0);
  frxPIReport_.AddDataset("UDS_Bloecke", UDS_Bloecke);
  // The callbacks set here capture this, so the object must stay at its address for as long as the
  // report or the dataset can call them.
  frxPIReport_.OnGetValue = [this](const std::string& name, const TPrintContext& context) {
    return Variable(name, context);
  };
  frxPIReport_.OnBeforePrint = [this](TReportObject& object, const TPrintContext& context) {
    BeforePrint(object, context);
  };
  // In a full print the dataset has no position of its own but moves the current item of
  // UsedBlocks. PrintedBlock reads the same item, which keeps pictures and text on the same block.
  UDS_Bloecke.OnFirst = [this] {
    BlockPrinted = false;
    if (!OnlyBlockPrint && FmyPI) FmyPI->UsedBlocks.First();
  };
  UDS_Bloecke.OnNext = [this] {
    if (!OnlyBlockPrint && FmyPI) FmyPI->UsedBlocks.Next();
  };
  UDS_Bloecke.OnEof = [this] {
    // A single block print is one row: the end is reached once its text has been fetched, or at
    // once without a block.
    if (OnlyBlockPrint) return BlockPrinted || !FmyBlock;
    return !FmyPI || !FmyPI->UsedBlocks.CurItem();
  };
  UDS_Bloecke.OnValue = [this](const std::string& field) -> TReportValue {
    if (field != "Text") return {};
    if (!OnlyBlockPrint) {
      // Loading replaces the editor's content, its pictures and FmyBlock, so after a full print
      // these hold the last block fetched, in its print form.
      if (TBlock* block = FmyPI ? FmyPI->UsedBlocks.CurItem() : nullptr)
        LoadBlock(block, TNZType::ntPrint);
    } else {
      // The block's text is already in the editor from LoadBlock; fetching it is what ends the
      // dataset.
      BlockPrinted = true;
    }
    return DataString();
  };
  SetEditorWidth(editorWidth_);
}

void TPIPreview::SetEditorWidth(int width) {
  // At least 1, since a text width of zero or less would not give the documents a usable wrapping
  // width.
  editorWidth_ = std::max(1, width);
  RichEditor_.Document().setTextWidth(editorWidth_);
  RVE_Temp.Document().setTextWidth(editorWidth_);
}

// --- loading ---

void TPIPreview::BeginLoad() {
  // Lifted for the time of loading; EndLoad sets it again, so each BeginLoad needs its EndLoad.
  RichEditor_.SetReadOnly(false);
  RichEditor_.Clear();
  RichEditor_.Document().setTextWidth(editorWidth_);
}

void TPIPreview::EndLoad() {
  RichEditor_.SelectStart();
  if (RichEditor_.OnScrollToTop) RichEditor_.OnScrollToTop();
  RichEditor_.SetReadOnly(true);
}

// The document always ends in the paragraph the next block goes into, so this is where that block
// will start; 0 for a document without lines.
double TPIPreview::LastLineTop() {
  const auto lines = report::LineSpans(RichEditor_.Document());
  return lines.empty() ? 0 : lines.back().Top;
}

// Appends one block at the end of the editor. OffSet has to be taken before the insertion, while
// the last line is still the place where this block begins.
void TPIPreview::LoadOneBlock(const TBlock& block, TNZType NLType, TLoadKind kind, bool withOP) {
  OffSet = QPoint(0, static_cast<int>(LastLineTop() + 0.5));
  std::string data;
  try {
    RVE_Temp.Clear();
    const std::string text = block.Texte.GetTranslation(Language);
    if (kind == TLoadKind::BlockOP)
      ui::LoadBlockTemplateOP(withOP, RVE_Temp, text, Language, false);
    else
      ui::LoadBlockTemplate(RVE_Temp, text, Language, false);
    // Done in the scratch editor, so the markers of this block alone are treated and the text
    // already loaded is left as it is.
    ui::ApplyNZMarkers(RVE_Temp, NLType);
    data = RVE_Temp.SaveRtf();
  } catch (const std::exception&) {
    data.clear();  // a text that cannot be read shows nothing; its pictures still do
  }
  QTextCursor& caret = RichEditor_.Selection();
  caret.movePosition(QTextCursor::End);
  // In a product information the block before may have ended inside a list or in a special font;
  // without the reset this block would take that over.
  if (kind == TLoadKind::PI) ResetCaretFormat(caret);
  if (!data.empty()) RichEditor_.InsertRtf(data);
  // the block ends with its paragraph: the next one starts on a line of its own
  if (!RichEditor_.Selection().block().text().isEmpty()) RichEditor_.Selection().insertBlock();
  if (kind != TLoadKind::PI) ResetCaretFormat(RichEditor_.Selection());
  if (IgnorePics) return;
  for (int i = 0; i < block.Pics.Count(); ++i) {
    TPic* copy = FPics.AddItem();
    // Picture positions count from the top of their block. The copy is shifted to document
    // coordinates: Top 10 in a block starting at 240 becomes 250. The shift is made on the copy,
    // because printing needs the block's own values.
    copy->Assign(block.Pics.GetItem(i));
    copy->SetTop(copy->Top() + OffSet.y());
  }
  KeepTextClearOfPictures();
}

void TPIPreview::LoadPI(TProductInfo* myPI, TNZType NLType) {
  BeginLoad();
  FmyPI = myPI;
  FPics.ClearData();
  FShapes.ClearData();
  if (myPI) {
    const int count = myPI->UsedBlocks.Count();
    for (int i = 0; i < count; ++i) {
      LoadOneBlock(*myPI->UsedBlocks.GetItem(i), NLType, TLoadKind::PI, false);
      // Lines stand between blocks only: three blocks get two.
      if (i == count - 1) continue;
      TShape* line = FShapes.AddItem();
      line->Left = 0;
      line->Top = static_cast<int>(LastLineTop() + 0.5);
      line->Width = editorWidth_;
      line->Height = 2;
      line->PenColor = 0xC0C0C0;  // silver
    }
  }
  EndLoad();
}

void TPIPreview::LoadBlock(TBlock* myBlock, TNZType NLType) {
  FmyBlock = myBlock;
  BeginLoad();
  FPics.ClearData();
  FShapes.ClearData();
  if (myBlock) LoadOneBlock(*myBlock, NLType, TLoadKind::Block, false);
  EndLoad();
}

// NLType is cast without a check, so callers must pass the number of a TNZType value.
void TPIPreview::LoadBlock(bool withOP, TBlock* myBlock, int NLType) {
  FmyBlock = myBlock;
  BeginLoad();
  FPics.ClearData();
  FShapes.ClearData();
  if (myBlock) LoadOneBlock(*myBlock, static_cast<TNZType>(NLType), TLoadKind::BlockOP, withOP);
  EndLoad();
}

namespace {

struct TTextLine {
  QTextBlock Block;
  QRectF Rect;  // in the document, as wide as its text
};

// Every line holding text, top down, the document laid out first.
std::vector<TTextLine> TextLines(QTextDocument& document) {
  std::vector<TTextLine> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    document.documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    for (int l = 0; l < layout->lineCount(); ++l) {
      const QTextLine line = layout->lineAt(l);
      // Empty lines are left out, so a picture over blank space moves nothing.
      if (line.naturalTextWidth() > 0)
        lines.push_back({block, QRectF(layout->position() + QPointF(line.x(), line.y()),
                                       QSizeF(line.naturalTextWidth(), line.height()))});
    }
  }
  return lines;
}

QRect PictureRect(const TPic& pic) {
  return QRect(pic.Left(), pic.Top(), pic.Width(), pic.Height());
}

}  // namespace

// Gives the paragraph's whole text and the line's top for each hit; a line under two pictures
// appears twice.
std::vector<std::string> TPIPreview::LinesUnderPictures() {
  std::vector<std::string> covered;
  for (const TTextLine& line : TextLines(RichEditor_.Document()))
    for (int i = 0; i < FPics.Count(); ++i)
      if (line.Rect.intersects(PictureRect(*FPics.GetItem(i))))
        covered.push_back(line.Block.text().toStdString() + " @ " +
                          std::to_string(static_cast<int>(line.Rect.top())));
  return covered;
}

void TPIPreview::KeepTextClearOfPictures() {
  constexpr int kGap = 4;  // pixels between a picture and the text below it
  std::vector<QRect> pictures;
  for (int i = 0; i < FPics.Count(); ++i)
    if (FPics.GetItem(i)->Width() > 0 && FPics.GetItem(i)->Height() > 0)
      pictures.push_back(PictureRect(*FPics.GetItem(i)));
  // Top down, because text pushed clear of one picture can land on the next one below, which is
  // then checked against the new layout.
  std::sort(pictures.begin(), pictures.end(),
            [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  QTextDocument& document = RichEditor_.Document();
  for (const QRect& picture : pictures) {
    QTextBlock block;
    for (const TTextLine& line : TextLines(document))
      if (line.Rect.intersects(picture)) {
        // The first line hit is enough: moving its paragraph takes all later text along.
        block = line.Block;
        break;
      }
    if (!block.isValid()) continue;
    // The document's first paragraph keeps no space above it: an empty one goes first.
    if (!block.previous().isValid()) {
      QTextCursor(block).insertBlock();
      block = block.next();
      document.documentLayout()->blockBoundingRect(block);
    }
    QTextBlockFormat format = block.blockFormat();
    // Lifts the whole paragraph below the picture, even if only a later line was hit. A picture at
    // top 100, 50 high, has bottom() 149; with the gap the text must start at 154, so a paragraph
    // at 120 gets 34 more margin.
    format.setTopMargin(format.topMargin() + picture.bottom() + 1 + kGap -
                        block.layout()->position().y());
    QTextCursor(block).setBlockFormat(format);  // the text after it moves down with it
  }
}

void TPIPreview::Clear() {
  RichEditor_.Clear();
  FPics.ClearData();
  FShapes.ClearData();
}

std::string TPIPreview::DataString() const { return RichEditor_.SaveRtf(); }

std::string TPIPreview::PictureFile(const TPic& pic) const {
  // Joined without a separator, so ImageDir or the file name has to bring it.
  return ImageDir + ReplaceLangMarker(pic.Filename, GetLangShortCut(Language));
}

// --- printing ---

const TBlock* TPIPreview::PrintedBlock() const {
  if (OnlyBlockPrint) return FmyBlock;
  return FmyPI ? FmyPI->UsedBlocks.CurItem() : nullptr;
}

void TPIPreview::AddPictures(const TBlock& block, const TReportObject& rich, TBand& band) {
  for (int i = 0; i < block.Pics.Count(); ++i) {
    const TPic& pic = *block.Pics.GetItem(i);
    const std::string file = PictureFile(pic);
    // A picture whose file is missing or unreadable is skipped and the rest still print.
    if (!PathExists(file)) continue;
    auto picture = std::make_unique<report::TPicture>();
    picture->Name = "Pic_" + block.Kennung + "_" + std::to_string(i + 1);
    // Uses the block's own positions, relative to the printed text object, and not the shifted
    // copies in FPics.
    picture->Rect = QRectF(rich.Rect.left() + pic.Left(), rich.Rect.top() + pic.Top(), pic.Width(),
                           pic.Height());
    picture->KeepAspect = false;
    if (!picture->LoadFromFile(QString::fromStdString(file))) continue;
    band.AddTransient(std::move(picture));
  }
}

void TPIPreview::BeforePrint(TReportObject& object, const TPrintContext& context) {
  const std::string& name = object.Name;
  // FirstPageIndex is the number of pages before this report. Above 0 the sheet is a later part of
  // a larger document and shows logo and page title; at 0 it shows the contact texts instead.
  if (name == "Pic_ZP10Logo" || name == "MemoPageTitle") object.Visible = FirstPageIndex > 0;
  if (name == "MemoCallUs" || name == "MemoQuestions") object.Visible = FirstPageIndex == 0;
  if (IgnorePics || !context.Band) return;
  const TBlock* block = nullptr;
  if (name == "BlockRich") block = PrintedBlock();
  if (!OnlyBlockPrint && FmyPI) {
    if (name == "TitleRich") block = &FmyPI->TitleBlock;
    if (name == "ContentRich") block = &FmyPI->ContentBlock;
  }
  if (block) AddPictures(*block, object, *context.Band);
}

TReportValue TPIPreview::Variable(const std::string& name, const TPrintContext& context) {
  auto T = [this](const std::string& text) { return TranslateTextTo(text, Language); };
  if (name == "lng") return GetLangShortCut(Language);
  if (name == "SheetTitle") return T("Produktinformation");
  // The bold tag opened here stays open for the page number that follows; "from" closes it and
  // opens the next.
  if (name == "Seite") return T("Seite") + "<b>";
  if (name == "from") return "</b>" + T("von") + "<b>";
  if (name == "AddressLine") return Address.AddressLine(T("Tel"), T("EMail"));
  if (name == "Version") {
    const int version =
        OnlyBlockPrint ? (FmyBlock ? FmyBlock->Version : 0) : (FmyPI ? FmyPI->Version : 0);
    return T("Version") + " " + std::to_string(version);
  }
  if (name == "Inhalt") return T("Inhalt");
  if (name == "AnyQuestions") return T("Sie haben weitere Fragen?");
  if (name == "PageTitle") return T(PageTitle);
  if (name == "CallUs") return Address.CallUs(T("Rufen Sie uns an unter"));
  if (name == "ProgVersion") return VersionInfo;
  if (name == "Today") return TranslateTextTo("$CN_TODAY", Language);
  // PageIndex counts from 0: with 4 pages before, the first page prints 5.
  if (name == "CurPage") return static_cast<double>(FirstPageIndex + context.PageIndex + 1);
  if (name == "Title_ProjectPosition") return TranslateText("Position") + ":";
  if (name == "ProjectPosition") return ProjectPos;
  if (!OnlyBlockPrint && FmyPI) {
    if (name == "TitleText") return FmyPI->TitleBlock.Texte.GetTranslation(Language);
    if (name == "ContentText") return FmyPI->ContentBlock.Texte.GetTranslation(Language);
  }
  return {};
}

// Has to run before Prepare, which builds the pages from these settings. Title and content pages
// appear only in a full print that starts at page 0, and only if their block has a Kennung and
// they are not switched off.
void TPIPreview::SetUpPrint(bool onlyBlock) {
  OnlyBlockPrint = onlyBlock;
  report::TReport& r = frxPIReport_;
  r.Language = Language;
  if (auto* band = r.Find<TBand>("ProjectData")) band->Visible = !ProjectPos.empty();
  const bool firstPages = !onlyBlock && FirstPageIndex == 0 && FmyPI;
  if (auto* page = r.FindPage("PageTitle"))
    page->Visible = firstPages && !FmyPI->TitleBlock.Kennung.empty() && !IgnoreTitlePage;
  if (auto* page = r.FindPage("PageContent"))
    page->Visible = firstPages && !FmyPI->ContentBlock.Kennung.empty() && !IgnoreContentPage;
  for (const char* memo : {"MemoProgVersion", "MemoToday"})
    if (TReportObject* object = r.FindObject(memo)) object->Visible = FirstPageIndex > 0;
}

void TPIPreview::Show(bool ShowReport) {
  // Prepared even when nothing is shown, since Export writes the prepared pages.
  frxPIReport_.Prepare();
  if (ShowReport) viewer_.ShowReport(frxPIReport_, ModalReport);
}

void TPIPreview::PrintPI(bool ShowReport) {
  if (!FmyPI) return;
  SetUpPrint(false);
  Show(ShowReport);
}

void TPIPreview::PrintBlock(bool ShowReport) {
  if (!FmyBlock) return;
  SetUpPrint(true);
  Show(ShowReport);
}

// Writes whatever was prepared last, so ExportPI and ExportBlock first print without showing.
bool TPIPreview::Export(const std::string& FileName) {
  report::TPdfSettings settings;
  settings.ImageDpi = 150;
  return report::ExportPdf(frxPIReport_.Prepared(), PdfFileName(FileName), settings);
}

bool TPIPreview::ExportPI(const std::string& FileName) {
  if (!FmyPI) return false;
  PrintPI(false);
  return Export(FileName);
}

bool TPIPreview::ExportBlock(const std::string& FileName) {
  if (!FmyBlock) return false;
  PrintBlock(false);
  return Export(FileName);
}

}  // namespace zephra::viewer
