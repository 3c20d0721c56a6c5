/*
 * Converts between the TRichDoc model and Qt text documents, and fills text templates on top of
 * that. Loading parses RTF into the model, which Inserter writes at a cursor; saving walks the
 * document's frames back into the model for RTF, DOCX or plain text. TRichEditor wraps a document
 * and one cursor, and the template routines work by selecting a marker through that cursor and
 * replacing the selection. They collect the markers first and return to the start before each
 * search, because searching runs forward from the cursor.
 */
#include "base/ui/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <atomic>
#include <map>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra::ui {

namespace {

// Properties of an image that keep the picture's own bytes, kind and size.
constexpr int kPicData = QTextFormat::UserProperty + 1;
constexpr int kPicKind = QTextFormat::UserProperty + 2;
// Width and height are kept in twips, not pixels, so that saving gives back the exact size.
constexpr int kPicWidth = QTextFormat::UserProperty + 3;
constexpr int kPicHeight = QTextFormat::UserProperty + 4;
// A twip is 1/1440 inch, and 1440 / 96 = 15.
constexpr double kTwipsPerPixel = 15.0;  // 96 pixels an inch
constexpr int kMaxFramePixels = 512;     // the drawn frame of a metafile is scaled up

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) { return s.toStdString(); }

// Sizes are in half points, so 21 becomes 10.5 pt. Colours are set only when the run has them;
// otherwise the property stays absent, which CharFormatOf reads back as no colour.
QTextCharFormat CharFormat(const TRichCharFormat& f) {
  QTextCharFormat cf;
  cf.setFontFamilies(QStringList{Q(f.Font)});
  cf.setFontPointSize(f.SizeHalfPt / 2.0);
  cf.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  cf.setFontItalic(f.Italic);
  cf.setFontUnderline(f.Underline);
  cf.setFontStrikeOut(f.Strike);
  cf.setVerticalAlignment(f.Script == TRichScript::rsSub     ? QTextCharFormat::AlignSubScript
                          : f.Script == TRichScript::rsSuper ? QTextCharFormat::AlignSuperScript
                                                             : QTextCharFormat::AlignNormal);
  if (f.Color) cf.setForeground(QColor::fromRgb(static_cast<QRgb>(*f.Color)));
  if (f.Highlight) cf.setBackground(QColor::fromRgb(static_cast<QRgb>(*f.Highlight)));
  return cf;
}

// The reverse of CharFormat. Size and colours are taken only when the property is present, so text
// without them keeps the defaults of TRicharFormat's fields.
TRichCharFormat CharFormatOf(const QTextCharFormat& cf) {
  TRichCharFormat f;
  const QStringList families = cf.fontFamilies().toStringList();
  if (!families.isEmpty()) f.Font = S(families.front());
  if (cf.hasProperty(QTextFormat::FontPointSize))
    f.SizeHalfPt = static_cast<int>(std::lround(cf.fontPointSize() * 2));
  // Weights between normal and bold, such as demi-bold, are saved as not bold.
  f.Bold = cf.fontWeight() >= QFont::Bold;
  f.Italic = cf.fontItalic();
  f.Underline = cf.fontUnderline();
  f.Strike = cf.fontStrikeOut();
  if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) f.Script = TRichScript::rsSub;
  if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) f.Script = TRichScript::rsSuper;
  // The mask drops Qt's alpha byte: 0xFF102030 is stored as 0x102030.
  if (cf.hasProperty(QTextFormat::ForegroundBrush))
    f.Color = static_cast<TColor>(cf.foreground().color().rgb() & 0xFFFFFF);
  if (cf.hasProperty(QTextFormat::BackgroundBrush))
    f.Highlight = static_cast<TColor>(cf.background().color().rgb() & 0xFFFFFF);
  return f;
}

// Covers alignment, indents and spacing; list membership is a matter of the document and is set by
// Inserter::Paragraph.
QTextBlockFormat BlockFormat(const TRichParaFormat& p) {
  QTextBlockFormat bf;
  // Indexed by the enum value, so the order has to follow TRichAlign.
  static const Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignJustify};
  bf.setAlignment(align[static_cast<int>(p.Align)]);
  bf.setLeftMargin(p.LeftIndentTw / kTwipsPerPixel);
  bf.setRightMargin(p.RightIndentTw / kTwipsPerPixel);
  bf.setTextIndent(p.FirstIndentTw / kTwipsPerPixel);
  bf.setTopMargin(p.SpaceBeforeTw / kTwipsPerPixel);
  bf.setBottomMargin(p.SpaceAfterTw / kTwipsPerPixel);
  return bf;
}

int Twips(double pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

QTextListFormat::Style ListStyle(TRichListKind kind) {
  switch (kind) {
    case TRichListKind::lkDecimal:
      return QTextListFormat::ListDecimal;
    case TRichListKind::lkLowerAlpha:
      return QTextListFormat::ListLowerAlpha;
    case TRichListKind::lkUpperAlpha:
      return QTextListFormat::ListUpperAlpha;
    case TRichListKind::lkLowerRoman:
      return QTextListFormat::ListLowerRoman;
    case TRichListKind::lkUpperRoman:
      return QTextListFormat::ListUpperRoman;
    default:
      return QTextListFormat::ListDisc;
  }
}

// Bullet shapes the model has no kind for, such as circles and squares, are saved as plain
// bullets.
TRichListKind ListKindOf(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListDecimal:
      return TRichListKind::lkDecimal;
    case QTextListFormat::ListLowerAlpha:
      return TRichListKind::lkLowerAlpha;
    case QTextListFormat::ListUpperAlpha:
      return TRichListKind::lkUpperAlpha;
    case QTextListFormat::ListLowerRoman:
      return TRichListKind::lkLowerRoman;
    case QTextListFormat::ListUpperRoman:
      return TRichListKind::lkUpperRoman;
    default:
      return TRichListKind::lkBullet;
  }
}

TRichParaFormat ParaFormatOf(const QTextBlock& block) {
  const QTextBlockFormat bf = block.blockFormat();
  TRichParaFormat p;
  const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) p.Align = TRichAlign::raCenter;
  if (a & Qt::AlignRight) p.Align = TRichAlign::raRight;
  if ((a & Qt::AlignJustify) == Qt::AlignJustify) p.Align = TRichAlign::raJustify;
  p.LeftIndentTw = Twips(bf.leftMargin());
  p.RightIndentTw = Twips(bf.rightMargin());
  p.FirstIndentTw = Twips(bf.textIndent());
  p.SpaceBeforeTw = Twips(bf.topMargin());
  p.SpaceAfterTw = Twips(bf.bottomMargin());
  if (const QTextList* list = block.textList()) {
    p.List = ListKindOf(list->format().style());
    // Qt counts list indents from 1 and the model counts levels from 0, so indent 3 is level 2.
    // The clamp keeps levels within 0 to 8.
    p.ListLevel = std::clamp(list->format().indent() - 1, 0, 8);
  }
  return p;
}

// The shown image of a picture: the bitmap itself, or an empty frame of its size.
QImage PictureImage(const TRichPicture& pic, int w, int h) {
  // A DIB has no file header, so BmpFileOfDib turns it into a BMP file that Qt can load. Metafiles
  // are not decoded, and a bitmap that fails to load also leaves the image null; both then get the
  // frame.
  QImage image;
  const QByteArray bytes = pic.Kind == TRichPictureKind::pkDib
                               ? QByteArray::fromStdString(BmpFileOfDib(pic.Data))
                               : QByteArray::fromStdString(pic.Data);
  if (pic.Kind != TRichPictureKind::pkWmf && pic.Kind != TRichPictureKind::pkEmf)
    image.loadFromData(bytes);
  if (image.isNull()) {
    // Limits the memory of the frame only. A picture of 2000 x 300 pixels gets a 512 x 300 frame,
    // which the image format's width and height stretch to full size.
    image = QImage(std::clamp(w, 2, kMaxFramePixels), std::clamp(h, 2, kMaxFramePixels),
                   QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    // One less than the size, since drawRect puts the right and bottom lines at x + width and y +
    // height.
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
  }
  return image;
}

// Stores the picture twice: as an image resource for display, and as its original bytes in the
// format's properties, from which ParagraphOf rebuilds it. The run must have a picture.
void InsertPicture(QTextCursor& cursor, const TRichRun& run) {
  // Gives each picture its own resource name. A repeated name in one document would replace the
  // image of an earlier picture.
  static std::atomic<unsigned> counter{0};
  const TRichPicture& pic = *run.Picture;
  // Tiny pictures stay visible: 7 twips would be 0 pixels and become 1.
  const int w = std::max(1, static_cast<int>(pic.WidthTw / kTwipsPerPixel));
  const int h = std::max(1, static_cast<int>(pic.HeightTw / kTwipsPerPixel));
  const QString name = QStringLiteral("zephra-pic:%1").arg(++counter);
  cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), PictureImage(pic, w, h));
  QTextImageFormat f;
  // Merged before the image's own values are set, so the picture carries the run's character
  // format as well.
  f.merge(CharFormat(run.Format));
  f.setName(name);
  f.setWidth(w);
  f.setHeight(h);
  f.setProperty(kPicData, QByteArray::fromStdString(pic.Data));
  f.setProperty(kPicKind, static_cast<int>(pic.Kind));
  f.setProperty(kPicWidth, pic.WidthTw);
  f.setProperty(kPicHeight, pic.HeightTw);
  cursor.insertImage(f);
}

// Writes model blocks at a cursor it shares with the caller, which therefore ends up behind the
// inserted content. While join_ is set, the next paragraph takes over the block the cursor is in
// instead of opening a new one. It starts out set because a document or table cell already has one
// block, and starting another would leave an empty paragraph in front. The last* fields remember
// the open list, so that neighbouring items share it.
class Inserter {
 public:
  explicit Inserter(QTextCursor& cursor) : c_(cursor) {}

  void Blocks(const std::vector<TRichBlock>& blocks) {
    for (const TRichBlock& block : blocks) {
      if (const auto* p = std::get_if<TRichParagraph>(&block)) {
        Paragraph(*p);
      } else {
        Table(std::get<TRichTable>(block));
      }
    }
  }

 private:
  // Sets the block up first, then inserts the runs, and settles the list last, when the cursor is
  // in the finished block.
  void Paragraph(const TRichParagraph& p) {
    const QTextBlockFormat bf = BlockFormat(p.Format);
    if (join_) {
      c_.mergeBlockFormat(bf);
      join_ = false;
    } else {
      c_.insertBlock(bf);
    }
    for (const TRichRun& run : p.Runs) {
      if (run.Picture) {
        InsertPicture(c_, run);
        continue;
      }
      QString text = Q(run.Text);
      // insertText would start a new paragraph at \n; a line separator keeps the break inside this
      // one. ParagraphOf turns it back.
      text.replace(QChar('\n'), QChar::LineSeparator);
      c_.insertText(text, CharFormat(run.Format));
    }
    if (p.Format.List == TRichListKind::lkNone) {
      // A block that was joined may already belong to a list of the document, so a plain paragraph
      // has to be taken out of it.
      if (QTextList* list = c_.block().textList()) list->remove(c_.block());
      lastList_ = nullptr;
      return;
    }
    // Items of the same kind and level in a row share one QTextList, which makes their numbers run
    // on. Another kind or level, or a plain paragraph or table in between, starts a new list.
    if (lastList_ && lastKind_ == p.Format.List && lastLevel_ == p.Format.ListLevel) {
      lastList_->add(c_.block());
    } else {
      QTextListFormat lf;
      lf.setStyle(ListStyle(p.Format.List));
      lf.setIndent(p.Format.ListLevel + 1);
      lastList_ = c_.createList(lf);
      lastKind_ = p.Format.List;
      lastLevel_ = p.Format.ListLevel;
    }
  }

  // The longest row sets the number of columns; shorter rows leave their last cells empty. A table
  // without rows or columns is skipped, with the joining state as it was.
  void Table(const TRichTable& t) {
    if (t.Rows.empty()) return;
    std::size_t columns = 0;
    for (const auto& row : t.Rows) columns = std::max(columns, row.size());
    if (columns == 0) return;
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    QList<QTextLength> widths;
    for (std::size_t c = 0; c < columns; ++c) {
      // Only the first row's widths count, as Qt sets widths by column: 1500 twips give 100
      // pixels. A width of 0, or a column the first row lacks, is left for Qt to size.
      const int w = c < t.Rows[0].size() ? t.Rows[0][c].WidthTw : 0;
      widths.append(w > 0 ? QTextLength(QTextLength::FixedLength, w / kTwipsPerPixel)
                          : QTextLength(QTextLength::VariableLength, 0));
    }
    tf.setColumnWidthConstraints(widths);
    // the table goes in at the cursor: what follows it in the block comes after it
    join_ = false;
    QTextTable* table =
        c_.insertTable(static_cast<int>(t.Rows.size()), static_cast<int>(columns), tf);
    lastList_ = nullptr;
    for (std::size_t r = 0; r < t.Rows.size(); ++r) {
      for (std::size_t c = 0; c < t.Rows[r].size(); ++c) {
        QTextCursor cell =
            table->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
        // Each cell gets its own cursor and Inserter, so its first paragraph fills the cell's
        // existing block and its lists stay apart from those outside.
        Inserter inner(cell);
        inner.Blocks(std::vector<TRichBlock>(t.Rows[r][c].Paragraphs.begin(),
                                             t.Rows[r][c].Paragraphs.end()));
      }
    }
    // Qt keeps a block behind every table. The cursor steps from the last cell into that block,
    // and join_ lets the next paragraph use it, so no blank paragraph appears after the table.
    c_ = table->lastCursorPosition();
    c_.movePosition(QTextCursor::NextBlock);
    join_ = true;
  }

  QTextCursor& c_;
  bool join_ = true;
  QTextList* lastList_ = nullptr;
  TRichListKind lastKind_ = TRichListKind::lkNone;
  int lastLevel_ = 0;
};

// The reverse of Inserter::Paragraph: each fragment, a stretch of text in one format, yields text
// or pictures in that format.
TRichParagraph ParagraphOf(const QTextBlock& block) {
  TRichParagraph p;
  p.Format = ParaFormatOf(block);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment frag = it.fragment();
    if (!frag.isValid()) continue;
    const QTextCharFormat cf = frag.charFormat();
    if (cf.isImageFormat()) {
      const QTextImageFormat img = cf.toImageFormat();
      // An image that InsertPicture did not insert has no original bytes to save, so it is left
      // out.
      if (!img.hasProperty(kPicData)) continue;
      TRichPicture pic{static_cast<TRichPictureKind>(img.intProperty(kPicKind)),
                       img.property(kPicData).toByteArray().toStdString(),
                       img.intProperty(kPicWidth), img.intProperty(kPicHeight)};
      // one image fragment per picture character
      for (int i = 0; i < frag.length(); ++i) p.Runs.push_back({CharFormatOf(cf), "", pic});
      continue;
    }
    QString text = frag.text();
    text.replace(QChar::LineSeparator, QChar('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    AppendRichText(p, CharFormatOf(cf), S(text));
  }
  return p;
}

// Walks the frames in document order. Frames that are not tables have no counterpart in the model,
// so their content is added to the same block list by recursion.
void CollectFrame(const QTextFrame* frame, std::vector<TRichBlock>& blocks) {
  for (auto it = frame->begin(); !it.atEnd(); ++it) {
    if (QTextFrame* child = it.currentFrame()) {
      const auto* table = qobject_cast<const QTextTable*>(child);
      if (!table) {
        CollectFrame(child, blocks);
        continue;
      }
      TRichTable t;
      const auto widths = table->format().columnWidthConstraints();
      for (int r = 0; r < table->rows(); ++r) {
        std::vector<TRichCell> row;
        for (int c = 0; c < table->columns(); ++c) {
          TRichCell cell;
          // Only fixed widths can be given in twips; other columns keep the cell's default width.
          if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
            cell.WidthTw = Twips(widths[c].rawValue());
          const QTextTableCell qc = table->cellAt(r, c);
          // Runs over block positions up to the cell's end, so a table nested in a cell comes out
          // as plain paragraphs of that cell.
          for (QTextBlock b = qc.firstCursorPosition().block();
               b.isValid() && b.position() <= qc.lastCursorPosition().position(); b = b.next())
            cell.Paragraphs.push_back(ParagraphOf(b));
          if (cell.Paragraphs.empty()) cell.Paragraphs.emplace_back();
          row.push_back(std::move(cell));
        }
        t.Rows.push_back(std::move(row));
      }
      blocks.emplace_back(std::move(t));
    } else if (it.currentBlock().isValid()) {
      blocks.emplace_back(ParagraphOf(it.currentBlock()));
    }
  }
}

}  // namespace

// Replaces the selection. The edit block makes deletion and insertion one undo step, and the first
// paragraph joins the cursor's block, giving it its format.
void InsertRichDoc(QTextCursor& cursor, const TRichDoc& doc) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  Inserter(cursor).Blocks(doc.Blocks);
  cursor.endEditBlock();
}

TRichDoc RichDocOf(const QTextDocument& document) {
  TRichDoc doc;
  CollectFrame(document.rootFrame(), doc.Blocks);
  return doc;
}

void LoadRtf(QTextDocument& document, std::string_view rtf) {
  // Parsed before the document is cleared, so RTF that makes ReadRtf throw leaves the old content
  // in place.
  const TRichDoc doc = ReadRtf(rtf);
  document.clear();
  QTextCursor cursor(&document);
  InsertRichDoc(cursor, doc);
}

void InsertRtf(QTextCursor& cursor, std::string_view rtf) { InsertRichDoc(cursor, ReadRtf(rtf)); }

std::string SaveRtf(const QTextDocument& document) { return WriteRtf(RichDocOf(document)); }

bool SaveDocx(const QTextDocument& document, const std::string& fileName) {
  return WriteDocx(RichDocOf(document), fileName);
}

// --- TRichEditor ---

TRichEditor::TRichEditor()
    : own_(std::make_unique<QTextDocument>()), document_(own_.get()), cursor_(document_) {}

// Works on a document owned elsewhere, which has to outlive the editor.
TRichEditor::TRichEditor(QTextDocument* document) : document_(document), cursor_(document_) {}

// Updates nest: only the outermost pair opens and closes the edit block. An EndUpdate without a
// BeginUpdate does nothing.
void TRichEditor::BeginUpdate() {
  if (updates_++ == 0) cursor_.beginEditBlock();
}

void TRichEditor::EndUpdate() {
  if (updates_ > 0 && --updates_ == 0) cursor_.endEditBlock();
}

// The new cursor drops the old position and selection.
void TRichEditor::Clear() {
  document_->clear();
  cursor_ = QTextCursor(document_);
}

void TRichEditor::LoadRtf(std::string_view rtf) {
  // Parsing comes first here too, so a failure keeps the present text. The caret ends at the
  // start, ready for SearchText.
  const TRichDoc doc = ReadRtf(rtf);
  Clear();
  InsertRichDoc(cursor_, doc);
  SelectStart();
}

std::string TRichEditor::SaveRtf() const { return ui::SaveRtf(*document_); }

void TRichEditor::SelectAll() { cursor_.select(QTextCursor::Document); }

// Qt marks paragraph and line ends in a selection with special Unicode separators; both become \n
// for the marker search.
std::string TRichEditor::SelectedText() const {
  QString text = cursor_.selectedText();
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar::LineSeparator, QChar('\n'));
  return S(text);
}

void TRichEditor::SelectStart() {
  cursor_.clearSelection();
  cursor_.movePosition(QTextCursor::Start);
}

// Looks forward from the cursor and selects the match, ignoring case. Qt searches within single
// paragraphs, so text that spans two is not found. On failure cursor_ is kept, since a null cursor
// would make later edits do nothing.
bool TRichEditor::SearchText(const std::string& text) {
  const QTextCursor found = document_->find(Q(text), cursor_);
  if (found.isNull()) return false;
  cursor_ = found;
  return true;
}

void TRichEditor::InsertRtf(std::string_view rtf) { InsertRichDoc(cursor_, ReadRtf(rtf)); }

// Replaces the selection. Line breaks stay within the paragraph, so a value of several lines adds
// no paragraphs and block numbers hold.
void TRichEditor::InsertText(const std::string& text) {
  QString t = Q(text);
  t.replace(QChar('\n'), QChar::LineSeparator);
  cursor_.insertText(t);
}

void TRichEditor::DeleteSelection() { cursor_.removeSelectedText(); }

// Includes both first and last, and replaces the whole block format instead of merging into it.
void TRichEditor::SetParagraphStyle(int first, int last, const QTextBlockFormat& format) {
  for (int i = first; i <= last; ++i) {
    QTextCursor c(document_->findBlockByNumber(i));
    c.setBlockFormat(format);
  }
}

// Removes whole paragraphs, both ends included, together with one paragraph separator so that no
// empty line stays. Normally that is the separator after the last one.
void TRichEditor::DeleteParagraphs(int first, int last) {
  const QTextBlock from = document_->findBlockByNumber(first);
  const QTextBlock to = document_->findBlockByNumber(last);
  if (!from.isValid() || !to.isValid()) return;
  QTextCursor c(document_);
  if (to.next().isValid()) {
    c.setPosition(from.position());
    c.setPosition(to.next().position(), QTextCursor::KeepAnchor);
  } else if (from.previous().isValid()) {
    // At the document's end the separator in front goes instead. With "ab" and "cd", deleting the
    // second selects from 3 - 1 = 2 to 3 + 3 - 1 = 5, as length() counts the separator.
    c.setPosition(from.position() - 1);
    c.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
  } else {
    // All paragraphs go; a document keeps at least one block, so this only empties it.
    c.setPosition(from.position());
    c.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
  }
  c.removeSelectedText();
  // characterCount includes the final separator, so the last valid position is one less.
  cursor_.setPosition(std::min(c.position(), document_->characterCount() - 1));
}

// Removes the whole fragment at the selection's start, not just the selected text: neighbouring
// text in the same format and paragraph goes with it. If no fragment holds the position, nothing
// changes.
void TRichEditor::DeleteItemAtSelection() {
  const int pos = cursor_.selectionStart();
  const QTextBlock block = document_->findBlock(pos);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment frag = it.fragment();
    if (!frag.contains(pos)) continue;
    QTextCursor c(document_);
    c.setPosition(frag.position());
    c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    cursor_ = c;
    return;
  }
}

// --- the template routines ---

std::vector<std::string> EditorMarkers(TRichEditor& Editor, const char* Start, const char* End) {
  // Returns the markers as texts, not positions, because each replacement shifts whatever follows.
  // The caret is left at the start.
  Editor.SelectAll();
  std::vector<std::string> markers;
  CollectMarkers(Editor.SelectedText(), Start, End, markers);
  Editor.SelectStart();
  return markers;
}

namespace {

// Replaces the selected marker by its block of TextBausteine; a failure leaves it.
void ReplaceByBlock(TRichEditor& editor, const std::string& marker, int langID) {
  // Noted before the insertion moves the caret. Afterwards item and CaretBlock() enclose the
  // inserted paragraphs, which all take the format of the marker's paragraph.
  const int item = editor.CaretBlock();
  const QTextBlockFormat style = editor.Selection().blockFormat();
  try {
    const std::string rtf = RemoveTrailingPar(
        GetLangText(Globals().TextBlockConn, "TextBausteine", "Kennung", marker, langID));
    if (rtf.empty()) {
      editor.DeleteSelection();
    } else {
      // The RTF is parsed before the selection is removed, so a block that cannot be read leaves
      // the marker untouched.
      editor.InsertRtf(rtf);
    }
    editor.SetParagraphStyle(item, editor.CaretBlock(), style);
  } catch (const std::exception&) {
    // the marker stays; the other markers are still filled
  }
}

// Which markers FillBlocks treats specially: None fills all but the $B$NZ_ ones, while the other
// two also set some aside or remove them.
enum class OPMode { None, WithOP, WithoutOP };

// Loads the template and replaces its markers one by one. The marker list is taken once, so
// markers that arrive inside an inserted block are not filled in this pass.
void FillBlocks(OPMode mode, const std::string& RTF, TRichEditor& editor, int langID) {
  editor.LoadRtf(RTF);
  if (langID < 0) langID = 1031;
  for (const std::string& m : EditorMarkers(editor, "$B$", "$E$")) {
    editor.SelectStart();
    // Prefix test. These markers stay in the text in every mode; ApplyNZMarkers can resolve them
    // later.
    if (m.rfind("$B$NZ_", 0) == 0) continue;
    if (mode != OPMode::None) {
      // With OP, $B$BP_ markers stay in the text; without OP they are filled like ordinary ones.
      // $B$ND_ markers stay in both cases.
      if (mode == OPMode::WithOP && m.rfind("$B$BP_", 0) == 0) continue;
      if (m.rfind("$B$ND_", 0) == 0) continue;
      // 21 is the length of the compared prefix. Without OP such a marker is deleted and no block
      // is looked up for it.
      if (mode == OPMode::WithoutOP && UpperCaseAZ(m.substr(0, 21)) == "$B$BETRIEBSPUNKTDATEN") {
        if (editor.SearchText(m)) editor.DeleteSelection();
        continue;
      }
    }
    if (!editor.SearchText(m)) continue;
    ReplaceByBlock(editor, m, langID);
  }
  editor.SelectStart();
}

// Runs fill on a writable, emptied editor as one update. Success and failure both have to end the
// update and make the editor read-only again; an exception is passed on after that.
template <typename Fill>
void LoadTemplate(TRichEditor& editor, bool scrollToTop, Fill fill) {
  editor.SetReadOnly(false);
  editor.BeginUpdate();
  try {
    editor.Clear();
    fill();
    // The callback is optional; TRichTextView sets it to move its scroll bar to the top.
    if (scrollToTop && editor.OnScrollToTop) editor.OnScrollToTop();
  } catch (...) {
    editor.EndUpdate();
    editor.SetReadOnly(true);
    throw;
  }
  editor.EndUpdate();
  editor.SetReadOnly(true);
}

}  // namespace

void FillTextBlocks(const std::string& RTF, TRichEditor& Editor, int LangID) {
  FillBlocks(OPMode::None, RTF, Editor, LangID);
}

void FillTextBlocksOP(bool WithOP, const std::string& RTF, TRichEditor& Editor, int LangID) {
  FillBlocks(WithOP ? OPMode::WithOP : OPMode::WithoutOP, RTF, Editor, LangID);
}

void LoadBlockTemplate(TRichEditor& Editor, const std::string& RTF, int LangID, bool ScrollToTop) {
  LoadTemplate(Editor, ScrollToTop, [&] { FillTextBlocks(RTF, Editor, LangID); });
}

void LoadBlockTemplateOP(bool WithOP, TRichEditor& Editor, const std::string& RTF, int LangID,
                         bool ScrollToTop) {
  LoadTemplate(Editor, ScrollToTop, [&] { FillTextBlocksOP(WithOP, RTF, Editor, LangID); });
}

// Replaces line-break markers by the number of empty paragraphs that LineBreakCount gives for
// NZType. A negative count means the marker is left alone.
void ApplyNZMarkers(TRichEditor& Editor, TNZType NZType) {
  Editor.SetReadOnly(false);
  Editor.BeginUpdate();
  try {
    for (const std::string& m : EditorMarkers(Editor, "$B$", "$E$")) {
      Editor.SelectStart();
      const int n = LineBreakCount(m, NZType);
      if (n < 0 || !Editor.SearchText(m)) continue;
      Editor.DeleteSelection();
      // For a marker alone in its paragraph and n = 2: deleting it leaves one empty paragraph, two
      // insertions make three, and removing the caret's leaves two. With n = 0 the marker's own
      // paragraph disappears. Text behind the marker would go with the removed paragraph.
      for (int i = 0; i < n; ++i) Editor.Selection().insertBlock();
      Editor.DeleteParagraphs(Editor.CaretBlock(), Editor.CaretBlock());
    }
  } catch (...) {
    Editor.EndUpdate();
    Editor.SetReadOnly(true);
    throw;
  }
  Editor.SelectStart();
  Editor.EndUpdate();
  Editor.SetReadOnly(true);
}

bool SaveRichViewAsText(TRichEditor& Editor, const std::string& FileName, int LineWidth) {
  std::vector<std::string> lines = PlainTextLines(RichDocOf(Editor.Document()));
  // A width of 0 or less keeps each paragraph line at full length.
  if (LineWidth > 0) {
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) WrapLine(LineWidth, line, wrapped);
    lines = std::move(wrapped);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  Editor.SelectStart();
  return WriteFileReplacing(FileName, EncodeWindows1252(text));
}

// Asks Values for each placeholder's text. An empty answer removes the whole item, not only the
// placeholder, so no stray formatted text remains around it.
void FillPlaceholders(TRichEditor& Editor, const TPlaceholderValues& Values) {
  Editor.SetReadOnly(false);
  for (const std::string& m : EditorMarkers(Editor, kAccPlaceholderStart, kAccPlaceholderEnd)) {
    Editor.SelectStart();
    const std::string value = Values(m);
    if (!Editor.SearchText(m)) continue;
    if (value.empty()) {
      Editor.DeleteItemAtSelection();
    } else {
      Editor.InsertText(value);
    }
  }
  Editor.SelectStart();
  Editor.SetReadOnly(true);
}

// Builds the text in an editor of its own, off screen, and writes it as DOCX or wrapped plain
// text; LineWidth matters only for the latter. False also means no connection, no key or no text
// found.
bool SaveTenderText(TDBConnection* Texts, const std::string& TextKey,
                    const TPlaceholderValues& Values, const std::string& FileName, bool Docx,
                    int LineWidth) {
  if (Texts == nullptr || TextKey.empty()) return false;
  const int lang = Globals().ProgramLanguage;
  const std::string rtf = GetLangText(Texts, "TexteA", "Kennung", TextKey, lang);
  if (rtf.empty()) return false;
  TRichEditor editor;
  // Blocks come before placeholders, so placeholders inside inserted blocks are filled as well.
  FillTextBlocks(rtf, editor, lang);
  FillPlaceholders(editor, Values);
  editor.SetReadOnly(true);
  return Docx ? SaveDocx(editor.Document(), FileName)
              : SaveRichViewAsText(editor, FileName, LineWidth);
}

// --- TRichTextView ---

TRichTextView::TRichTextView(TRichEditor& editor, QWidget* parent)
    : QTextBrowser(parent), editor_(editor) {
  setReadOnly(true);
  // A clicked link is then only signalled; following it would replace the shown document.
  setOpenLinks(false);
  // Shares the editor's document, so edits show at once; the editor has to outlive the view. The
  // callback below holds this view, and a second view on the same editor would take it over.
  setDocument(&editor.Document());
  editor.OnScrollToTop = [this] { verticalScrollBar()->setValue(0); };
}

}  // namespace zephra::ui
