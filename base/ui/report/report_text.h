#pragma once

// Text layout of the report layer: every memo and rich text is laid out once in report
// units on a 96-dpi device with design metrics and no hinting; the preview, the
// printer and the PDF draw that layout with a scaled painter, so lines break the same
// everywhere.

#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>
#include <vector>

#include "base/ui/report/report.h"

class QPainter;
class QTextDocument;

namespace zephra::report {

// Inner gaps of a memo between its frame and its text.
inline constexpr double kMemoGapX = 2;
inline constexpr double kMemoGapY = 1;

// The memo's text laid out at its width (less the gaps); HTML when the memo allows it.
std::unique_ptr<QTextDocument> MemoDocument(const TMemo& memo, const QString& text);
// RTF laid out at the width; raises TRtfError for bad RTF.
std::unique_ptr<QTextDocument> RichDocument(std::string_view rtf, double width);
// The height of a laid-out document.
double DocumentHeight(const QTextDocument& document);

struct TLineSpan {
  double Top = 0, Bottom = 0;
  QString Text;
};
// Every laid-out line (tables' cells included) in document coordinates, top to bottom.
std::vector<TLineSpan> LineSpans(const QTextDocument& document);
// The texts of the lines whose middle lies in [top, bottom).
QStringList LinesBetween(const std::vector<TLineSpan>& lines, double top, double bottom);
// The lowest place at or below `limit` (and above `from`) that cuts no line; `from`
// when there is none.
double BreakBefore(const std::vector<TLineSpan>& lines, double from, double limit);

// Draws the document's lines between top and bottom at the painter's origin (the slice's
// top at 0), in `color` where the text has none of its own.
void DrawDocument(QPainter& painter, const QTextDocument& document, double top, double bottom,
                  const QColor& color);

bool HasPageTokens(const QString& text);
QString ResolvePageTokens(QString text, int page, int total);

}  // namespace zephra::report
