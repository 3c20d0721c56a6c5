/*
 * Lays out memo and RTF text as Qt documents measured on one fixed image device, then cuts and
 * paints them in horizontal slices. MemoDocument or RichDocument builds the document, LineSpans
 * lists its lines, BreakBefore picks a height that splits no line, and DrawDocument paints from
 * one cut to the next. All heights are in document coordinates, so a result of one function can go
 * straight into another.
 */
#include "base/ui/report/report_text.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "base/ui/rich_text.h"

namespace zephra::report {

namespace {

// The layout device: 96 dpi whatever the screen.
QPaintDevice& LayoutDevice() {
  // Static because a document's layout keeps just a pointer to its device. At 96 units an inch, 96
  // / 0.0254 = 3779.5 dots a metre, rounded to 3780.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dpm = static_cast<int>(kUnitsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
  }();
  return device;
}

void Prepare(QTextDocument& document, const QFont& font, double width) {
  document.setUseDesignMetrics(true);
  document.documentLayout()->setPaintDevice(&LayoutDevice());
  document.setDocumentMargin(0);
  QFont f = font;
  f.setHintingPreference(QFont::PreferNoHinting);
  document.setDefaultFont(f);
  // Qt takes a negative width as no width at all: a memo 3 wide less two gaps of 2 gives -1, hence
  // the floor of 1.
  document.setTextWidth(std::max(1.0, width));
}

}  // namespace

std::unique_ptr<QTextDocument> MemoDocument(const TMemo& memo, const QString& text) {
  auto document = std::make_unique<QTextDocument>();
  Prepare(*document, memo.Font, memo.Rect.width() - 2 * kMemoGapX);
  QTextOption option = document->defaultTextOption();
  option.setAlignment(memo.Align);
  option.setWrapMode(memo.WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                   : QTextOption::NoWrap);
  document->setDefaultTextOption(option);
  QString lines = text;
  // Pairs go first, or each \r\n would become two line breaks.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // HTML folds newlines into spaces, so they have to become <br> to survive.
  if (memo.AllowHtml)
    document->setHtml(lines.replace(QLatin1Char('\n'), QLatin1String("<br>")));
  else
    document->setPlainText(lines);
  // Paragraph alignment: HTML paragraphs take the memo's too.
  QTextCursor cursor(document.get());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(memo.Align);
  cursor.mergeBlockFormat(format);
  return document;
}

std::unique_ptr<QTextDocument> RichDocument(std::string_view rtf, double width) {
  auto document = std::make_unique<QTextDocument>();
  Prepare(*document, QFont(QStringLiteral("Arial"), 10), width);
  ui::LoadRtf(*document, rtf);
  return document;
}

double DocumentHeight(const QTextDocument& document) {
  return document.documentLayout()->documentSize().height();
}

std::vector<TLineSpan> LineSpans(const QTextDocument& document) {
  std::vector<TLineSpan> lines;
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* text = block.layout();
    if (!text) continue;
    const QRectF box = layout->blockBoundingRect(block);
    const QString blockText = block.text();
    for (int i = 0; i < text->lineCount(); ++i) {
      const QTextLine line = text->lineAt(i);
      const double top = box.top() + line.y();
      lines.push_back(
          {top, top + line.height(), blockText.mid(line.textStart(), line.textLength())});
    }
  }
  // Blocks come cell by cell, so a left cell's second line precedes the right cell's first.
  // Sorting by top restores reading order; stability keeps lines of equal top in document order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TLineSpan& a, const TLineSpan& b) { return a.Top < b.Top; });
  return lines;
}

QStringList LinesBetween(const std::vector<TLineSpan>& lines, double top, double bottom) {
  QStringList texts;
  for (const TLineSpan& line : lines) {
    const double middle = (line.Top + line.Bottom) / 2;
    // Half open, so a line belongs to one of two adjoining slices: with middle 17 it is in [17,
    // 40) but not in [0, 17).
    if (middle >= top && middle < bottom) texts << line.Text;
  }
  return texts;
}

double BreakBefore(const std::vector<TLineSpan>& lines, double from, double limit) {
  double best = from;
  for (const TLineSpan& candidate : lines) {
    const double at = candidate.Bottom;
    if (at <= from || at > limit || at <= best) continue;
    const bool cuts = std::any_of(lines.begin(), lines.end(), [&](const TLineSpan& l) {
      return l.Top < at - 0.01 && l.Bottom > at + 0.01;
    });
    if (!cuts) best = at;
  }
  return best;
}

void DrawDocument(QPainter& painter, const QTextDocument& document, double top, double bottom,
                  const QColor& color) {
  // The saved state brings back the caller's origin and clip afterwards; IntersectClip keeps the
  // painting inside a clip already set.
  painter.save();
  painter.translate(0, -top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, color);
  // Lines touching the slice's edges belong to the neighbouring slice.
  context.clip = QRectF(-1e4, top + 0.05, 2e4, std::max(0.0, bottom - top - 0.1));
  painter.setClipRect(QRectF(-1e4, top, 2e4, bottom - top), Qt::IntersectClip);
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

// Matches case exactly; the two tokens must stay the same as in ResolvePageTokens.
bool HasPageTokens(const QString& text) {
  return text.contains(QLatin1String("[Page#]")) || text.contains(QLatin1String("[TotalPages#]"));
}

QString ResolvePageTokens(QString text, int page, int total) {
  return text.replace(QLatin1String("[Page#]"), QString::number(page))
      .replace(QLatin1String("[TotalPages#]"), QString::number(total));
}

}  // namespace zephra::report
