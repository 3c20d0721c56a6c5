#include "tools/screens/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ui/column_fit.h"
#include "base/ui/drawing.h"
#include "base/ui/picture_label.h"
#include "base/ui/qm_edit.h"
#include "base/ui/screen_area.h"
#include "base/ui/window_titles.h"

namespace zephra::ui {

namespace {

// Text drawn one or two pixels past its room still reads; rounding of the metrics.
constexpr double kTolerance = 1.5;
constexpr int kMinPlotWidth = 300, kMinPlotHeight = 200;
// The least gap between two tiles, and between a tile and the frame of its panel.
constexpr int kTileGap = 3;
// The least room between the texts of two labels side by side.
constexpr double kTextGap = 2;
// Room below a dialog's last row of buttons beyond its margin that still reads as the
// margin (a button a pixel or two smaller than its row).
constexpr int kButtonRowSlack = 4;
// Rows of a list or table looked at (the first ones show the columns' widths).
constexpr int kRowsChecked = 60;
// Room a panel may scroll down past its lowest widget: a margin below it.
constexpr int kScrollSlack = 24;

// Whether a picture is a crossed box, the mark of a picture that is missing: both of its
// diagonals drawn across a plain ground that the points between them show.
bool IsCrossedBox(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  if (w < 16 || h < 16) return false;
  const auto at = [&](double x, double y) {
    return image.pixel(std::clamp(static_cast<int>(x), 0, w - 1),
                       std::clamp(static_cast<int>(y), 0, h - 1));
  };
  // the ground: the middles of the four triangles between the diagonals
  const QRgb ground = at(w * 0.5, h * 0.2);
  for (const auto& [x, y] : {std::pair{0.2, 0.5}, {0.8, 0.5}, {0.5, 0.8}})
    if (at(w * x, h * y) != ground) return false;
  // a diagonal's point: some pixel within one of it differs from the ground
  const auto inked = [&](double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (at(x + dx, y + dy) != ground) return true;
    return false;
  };
  for (double t = 0.15; t <= 0.85; t += 0.05)
    if (!inked(w * t, h * t) || !inked(w * (1 - t), h * t)) return false;
  return true;
}

class TChecker {
 public:
  explicit TChecker(QWidget& window) : window_(window) {}

  std::vector<TLayoutViolation> Run() {
    CheckWindowSize();
    CheckTitle();
    CheckSpaceBelowButtons();
    Visit(&window_);
    return violations_;
  }

 private:
  void Report(const QWidget* widget, const std::string& problem) {
    violations_.push_back({Path(widget), problem});
  }

  std::string Path(const QWidget* widget) const {
    QStringList parts;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
      QString name = w->objectName();
      if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
      parts.prepend(name);
      if (w == &window_) break;
    }
    return parts.join('/').toStdString();
  }

  bool Shown(const QWidget* widget) const {
    return (widget == &window_ || widget->isVisibleTo(&window_)) && widget->width() > 0 &&
           widget->height() > 0;
  }

  static bool Elides(const QWidget* widget) { return widget->property(kElidesProperty).toBool(); }

  static std::string Sizes(double need, double room) {
    return std::to_string(static_cast<int>(std::ceil(need))) + " px of text in " +
           std::to_string(static_cast<int>(room)) + " px";
  }
  static std::string Rect(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + ", " + std::to_string(r.y());
  }
  static std::string Quote(const QString& text) {
    QString shown = text.simplified();
    if (shown.size() > 40) shown = shown.left(40) + "...";
    return "\"" + shown.toStdString() + "\"";
  }

  static double TextWidth(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const QString& line : text.split('\n'))
      width = std::max(width, metrics.horizontalAdvance(line));
    return width;
  }
  static QString WithoutMnemonic(QString text) {
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
  }

  // The least size a widget's layout or its own setting gives it, across or down.
  static int Least(const QWidget& w, bool across) {
    const QSize least = w.minimumSizeHint().expandedTo(w.minimumSize());
    return across ? least.width() : least.height();
  }

  void CheckWindowSize() {
    if (!qobject_cast<QDialog*>(&window_) && !qobject_cast<QMainWindow*>(&window_)) return;
    // A window may be shown smaller than its content needs (a size set by hand, a window
    // manager that has not yet grown it), or larger (grown to what its content asks):
    // the least size its layout asks for counts as well. The culprit is followed down
    // the widgets that need nearly all of the size that is too large.
    const QSize least = window_.minimumSizeHint().expandedTo(window_.minimumSize());
    const QSize room = ScreenRoom(window_);
    const bool tooWide = window_.width() > room.width() || least.width() > room.width();
    const bool tooHigh = window_.height() > room.height() || least.height() > room.height();
    if (!tooWide && !tooHigh) return;
    const bool across = tooWide;
    const QWidget* culprit = &window_;
    for (bool deeper = true; deeper;) {
      deeper = false;
      const QWidget* largest = nullptr;
      for (const QWidget* child : culprit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && (child->isVisibleTo(&window_) || InStack(*child)) &&
            (largest == nullptr || Least(*child, across) > Least(*largest, across)))
          largest = child;
      if (largest != nullptr && 2 * Least(*largest, across) > Least(*culprit, across))
        culprit = largest, deeper = true;
    }
    const auto size = [](QSize s) {
      return std::to_string(s.width()) + " x " + std::to_string(s.height());
    };
    Report(culprit, "window of " + size(window_.size()) + " needs at least " + size(least) + " (" +
                        Path(culprit) + " " + std::to_string(Least(*culprit, across)) +
                        (across ? " wide" : " high") + "): more than " + size(room) +
                        ", the room 1280 x 720 with the desktop's panel leaves inside the "
                        "window's frame");
  }

  // A dialog's title in its title bar, which shortens a title wider than the room beside
  // the window manager's icon and buttons.
  void CheckTitle() {
    if (!qobject_cast<QDialog*>(&window_) || !window_.isWindow()) return;
    const int need = TitleBarWidth(window_);
    if (window_.width() < need)
      Report(&window_, "title " + Quote(window_.windowTitle()) + " needs a window " +
                           std::to_string(need) + " px wide, it is " +
                           std::to_string(window_.width()) + " px");
  }

  // A dialog ends with its row of buttons and the margin below it: room below that row
  // is an empty strip (a height set by hand or kept from an earlier text, a stretch below
  // the buttons). A dialog whose lowest widget is no button (a list, a picture) is left
  // to its own design.
  void CheckSpaceBelowButtons() {
    if (!qobject_cast<QDialog*>(&window_) || !window_.isWindow()) return;
    const QWidget* lowest = nullptr;
    int bottom = 0;
    LowestContent(window_, lowest, bottom);
    if (qobject_cast<const QPushButton*>(lowest) == nullptr) return;
    // the margin of its layout; a dialog placed by hand keeps the margin of its left side
    int margin = window_.style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &window_);
    if (const QLayout* layout = window_.layout()) {
      margin = layout->contentsMargins().bottom();
    } else {
      int left = window_.width();
      for (QObject* child : window_.children())
        if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow() && Shown(w))
          left = std::min(left, w->x());
      if (left < window_.width()) margin = std::max(margin, left);
    }
    const int below = window_.height() - bottom;
    if (below > margin + kButtonRowSlack)
      Report(lowest, "an empty strip of " + std::to_string(below - margin) +
                         " px below the last row of buttons (" + std::to_string(below) +
                         " px below it, margin " + std::to_string(margin) + " px)");
  }

  // The lowest widget that shows content of its own (not a plain panel around others),
  // a button first among those ending on the same line; bottom in window coordinates.
  void LowestContent(const QWidget& parent, const QWidget*& lowest, int& bottom) const {
    for (QObject* child : parent.children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w == nullptr || w->isWindow() || !Shown(w) || w->property(kPopupProperty).toBool() ||
          w->objectName().startsWith("qt_"))
        continue;
      const int before = bottom;
      if (!OwnParts(*w) && Background(*w)) LowestContent(*w, lowest, bottom);
      if (bottom != before || (Background(*w) && !OwnParts(*w) && HasShownChild(*w))) continue;
      const int b = w->mapTo(&window_, QPoint(0, w->height())).y();
      if (b > bottom || (b == bottom && qobject_cast<const QPushButton*>(w) != nullptr))
        lowest = w, bottom = b;
    }
  }

  bool HasShownChild(const QWidget& parent) const {
    for (QObject* child : parent.children())
      if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow() && Shown(w))
        return true;
    return false;
  }

  // A page of a stacked widget asks for its room while hidden as well.
  static bool InStack(const QWidget& widget) {
    return widget.parentWidget() != nullptr && widget.parentWidget()->inherits("QStackedWidget");
  }

  void Visit(QWidget* widget) {
    if (!Shown(widget)) return;
    if (!Elides(widget)) {
      if (auto* label = qobject_cast<QLabel*>(widget)) CheckLabel(*label);
      if (auto* label = qobject_cast<QLabel*>(widget)) CheckPicture(*label);
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) CheckButton(*button);
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) CheckEdit(*edit);
      if (auto* tabs = qobject_cast<QTabBar*>(widget)) CheckTabs(*tabs);
      if (auto* header = qobject_cast<QHeaderView*>(widget)) CheckHeader(*header);
      if (auto* view = qobject_cast<QAbstractItemView*>(widget);
          view != nullptr && qobject_cast<QHeaderView*>(widget) == nullptr) {
        CheckCells(*view);
        CheckItemViewWidth(*view);
      }
      if (auto* chart = qobject_cast<QChartView*>(widget)) CheckChart(*chart);
      if (auto* area = qobject_cast<QScrollArea*>(widget)) CheckScrollArea(*area);
    }
    CheckSiblings(*widget);
    for (QObject* child : widget->children())
      if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) Visit(w);
  }

  // The width a label's text takes, rich or plain (0 for none).
  static double LabelTextWidth(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty()) return 0;
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return TextWidth(label.font(), label.buddy() ? WithoutMnemonic(text) : text);
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(text);
    return document.idealWidth();
  }

  // Where a one-line label's text lies across its parent, by its alignment.
  static std::pair<double, double> TextSpan(const QLabel& label) {
    const double width = LabelTextWidth(label);
    const QRect room = label.geometry();
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (align & Qt::AlignRight) return {room.right() + 1 - width, room.right() + 1.0};
    if (align & Qt::AlignHCenter) {
      const double centre = room.left() + room.width() / 2.0;
      return {centre - width / 2, centre + width / 2};
    }
    return {static_cast<double>(room.left()), room.left() + width};
  }

  // Two labels side by side whose texts meet read as one text ("Std./TagTage/Jahr"):
  // each sized to its text, they overlap by too little for an overlap.
  void CheckTextsApart(const QWidget& first, const QWidget& second) {
    const auto* a = qobject_cast<const QLabel*>(&first);
    const auto* b = qobject_cast<const QLabel*>(&second);
    if (a == nullptr || b == nullptr || a->wordWrap() || b->wordWrap() || a->text().isEmpty() ||
        b->text().isEmpty() || Elides(a) || Elides(b))
      return;
    const QRect ra = a->geometry(), rb = b->geometry();
    const int common = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (common < std::min(ra.height(), rb.height()) / 2) return;  // not on one line
    auto [aLeft, aRight] = TextSpan(*a);
    auto [bLeft, bRight] = TextSpan(*b);
    const double gap = std::max(bLeft - aRight, aLeft - bRight);
    if (gap < kTextGap)
      Report(b, "text " + Quote(b->text()) + " runs into the text " + Quote(a->text()) + " of " +
                    Path(a) + ": " + std::to_string(static_cast<int>(std::floor(gap))) +
                    " px apart");
  }

  void CheckLabel(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty()) return;
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label.indent() > 0) room.adjust(label.indent(), 0, 0, 0);
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label.wordWrap()) {
      if (!rich) CheckWrappedLabel(label, text, room);
      return;
    }
    double width = 0, height = 0;
    bool oneLine = true;
    if (rich) {
      QTextDocument document;
      document.setDefaultFont(label.font());
      document.setDocumentMargin(0);
      document.setHtml(text);
      width = document.idealWidth();
      oneLine = false;  // rich texts set their own line heights
    } else {
      const QString shown = label.buddy() ? WithoutMnemonic(text) : text;
      width = TextWidth(label.font(), shown);
      oneLine = !shown.contains('\n');
      height = QFontMetricsF(label.font()).height();
    }
    if (width > room.width() + kTolerance)
      Report(&label, "label " + Quote(text) + " cut: " + Sizes(width, room.width()));
    else if (oneLine && height > room.height() + kTolerance)
      Report(&label, "label " + Quote(text) + " cut in height: " + Sizes(height, room.height()));
  }

  // A picture that failed to load: a file the label could not read (marked by
  // base/ui/picture_label.h), or a crossed box shown in its place; a picture larger than
  // the room inside the label's frame, which cuts its edges off (a label that scales its
  // picture to its room is left out).
  void CheckPicture(const QLabel& label) {
    const QString failed = label.property(kFailedPictureProperty).toString();
    if (!failed.isEmpty())
      Report(&label, "picture " + Quote(QFileInfo(failed).fileName()) + " failed to load");
    const QPixmap pixmap = label.pixmap();
    if (!pixmap.isNull() && IsCrossedBox(pixmap.toImage()))
      Report(&label, "a crossed box where a picture belongs (" + std::to_string(pixmap.width()) +
                         " x " + std::to_string(pixmap.height()) + ")");
    const QSize picture = pixmap.deviceIndependentSize().toSize();
    const QRect room = label.contentsRect();
    if (!pixmap.isNull() && !label.hasScaledContents() &&
        (picture.width() > room.width() + 1 || picture.height() > room.height() + 1))
      Report(&label, "a picture of " + std::to_string(picture.width()) + " x " +
                         std::to_string(picture.height()) + " cut to its room of " +
                         std::to_string(room.width()) + " x " + std::to_string(room.height()));
  }

  // A wrapped text is cut by a word wider than its label or by more lines than it has
  // room for.
  void CheckWrappedLabel(const QLabel& label, const QString& text, const QRect& room) {
    const QFontMetricsF metrics(label.font());
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      const double width = metrics.horizontalAdvance(word);
      if (width > room.width() + kTolerance) {
        Report(&label,
               "word " + Quote(word) + " of a wrapped label cut: " + Sizes(width, room.width()));
        return;
      }
    }
    const QRectF lines =
        metrics.boundingRect(QRectF(room), Qt::TextWordWrap | label.alignment(), text);
    if (lines.height() > room.height() + kTolerance)
      Report(&label, "wrapped label " + Quote(text) + " cut in height: " +
                         std::to_string(static_cast<int>(std::ceil(lines.height()))) +
                         " px of lines in " + std::to_string(room.height()) + " px");
  }

  void CheckButton(const QAbstractButton& button) {
    const QString text = WithoutMnemonic(button.text());
    if (text.isEmpty()) return;
    if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
      if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
      const QSize need = tool->sizeHint();
      if (need.width() > tool->width() + kTolerance)
        Report(&button, "button " + Quote(text) + " cut: needs " + std::to_string(need.width()) +
                            " px, has " + std::to_string(tool->width()));
      return;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    double need = TextWidth(button.font(), text);
    if (!button.icon().isNull()) need += button.iconSize().width() + 4;
    if (need > room.width() + kTolerance) {
      Report(&button, "button " + Quote(text) + " cut: " + Sizes(need, room.width()));
      return;
    }
    // A push button's text keeps the style's margin off its frame: a text running into
    // the frame reads as cut (a page button narrowed to "Technische Daten" exactly).
    if (qobject_cast<const QPushButton*>(&button) != nullptr) {
      const double framed = need + ButtonTextMargins(button);
      if (framed > button.width() + kTolerance)
        Report(&button, "button " + Quote(text) + " touches its frame: " +
                            Sizes(framed, button.width()) + " with the margins");
    }
  }

  // A field's text wider than the room inside its frame and margins shows cut: a figure
  // loses its last digits ("11.120,5"), an address its end; a number edit is measured by
  // the text it paints with its unit.
  void CheckEdit(const QLineEdit& edit) {
    const auto* numbers = qobject_cast<const TQmEdit*>(&edit);
    const QString text = numbers ? numbers->PaintedText() : edit.displayText();
    if (text.isEmpty() || edit.echoMode() != QLineEdit::Normal) return;
    // the frame as the field draws it (QLineEdit::initStyleOption)
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect room = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins());
    // the field keeps 2 px beside its text on either side
    constexpr int kEditTextMargin = 2;
    const double need = TextWidth(edit.font(), text) + 2 * kEditTextMargin;
    if (need > room.width() + kTolerance)
      Report(&edit, "field " + Quote(text) + " cut: " + Sizes(need, room.width()));
  }

  void CheckTabs(const QTabBar& tabs) {
    const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
    // A bar whose tabs do not fit scrolls them behind its scroll buttons: a tab lying
    // partly outside what the bar shows is cut at its edge.
    QRect shown = tabs.rect();
    for (const QToolButton* scroll : tabs.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (scroll->isVisibleTo(&window_) && scroll->x() > shown.width() / 2)
        shown.setRight(std::min(shown.right(), scroll->x() - 1));
    for (int i = 0; i < tabs.count(); ++i) {
      if (!tabs.isTabVisible(i) || tabs.tabText(i).isEmpty()) continue;
      const QRect tab = tabs.tabRect(i);
      if (tab.intersects(shown) &&
          (tab.left() < shown.left() - kTolerance || tab.right() > shown.right() + kTolerance))
        Report(&tabs, "tab " + Quote(tabs.tabText(i)) +
                          " cut at the edge of its bar: " + Rect(tab) + " in " +
                          std::to_string(shown.width()) + " px (the tabs do not fit the bar)");
      double need = TextWidth(tabs.font(), WithoutMnemonic(tabs.tabText(i))) + space;
      if (!tabs.tabIcon(i).isNull()) need += tabs.iconSize().width() + 4;
      for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
        if (const QWidget* extra = tabs.tabButton(i, side)) need += extra->width();
      const int room = tabs.tabRect(i).width();
      if (need > room + kTolerance)
        Report(&tabs, "tab " + Quote(tabs.tabText(i)) + " cut: " + Sizes(need, room));
    }
  }

  void CheckHeader(const QHeaderView& header) {
    if (header.orientation() != Qt::Horizontal || header.model() == nullptr) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int i = 0; i < header.count(); ++i) {
      if (header.isSectionHidden(i) || header.sectionSize(i) <= 0) continue;
      const QString text = header.model()->headerData(i, Qt::Horizontal).toString();
      if (text.isEmpty()) continue;
      double need = TextWidth(header.font(), text) + 2 * margin;
      if (header.isSortIndicatorShown() && header.sortIndicatorSection() == i)
        need += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header);
      if (need > header.sectionSize(i) + kTolerance)
        Report(&header,
               "column header " + Quote(text) + " cut: " + Sizes(need, header.sectionSize(i)));
    }
  }

  void CheckCells(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    const int margin =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const int rows = std::min(model->rowCount(), kRowsChecked);
    for (int column = 0; column < model->columnCount(); ++column) {
      if ((tree && tree->isColumnHidden(column)) || (table && table->isColumnHidden(column)))
        continue;
      for (int row = 0; row < rows; ++row) {
        if (tree && (tree->isRowHidden(row, {}) || tree->isFirstColumnSpanned(row, {}))) continue;
        if (table && (table->isRowHidden(row) || table->rowSpan(row, column) > 1 ||
                      table->columnSpan(row, column) > 1))
          continue;
        const QModelIndex index = model->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const QRect rect = view.visualRect(index);
        if (rect.width() <= 0) continue;
        const QVariant font = index.data(Qt::FontRole);
        double need = TextWidth(font.isValid() ? font.value<QFont>() : view.font(), text) + margin;
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (decoration.isValid() && !decoration.isNull()) need += view.iconSize().width() + 4;
        if (index.data(Qt::CheckStateRole).isValid())
          need += view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + 4;
        if (need > rect.width() + kTolerance) {
          Report(&view, "cell " + Quote(text) + " (row " + std::to_string(row + 1) + ", column " +
                            std::to_string(column + 1) + ") cut: " + Sizes(need, rect.width()));
          break;  // one report per column
        }
      }
    }
  }

  void CheckChart(const QChartView& view) {
    QChart* chart = view.chart();
    if (chart == nullptr || view.scene() == nullptr) return;
    for (QGraphicsItem* item : view.scene()->items()) {
      auto* text = dynamic_cast<QGraphicsTextItem*>(item);
      if (text == nullptr || !text->isVisible()) continue;
      const QString shown = text->toPlainText();
      if (shown.endsWith("...") || shown.contains(QChar(0x2026)))
        Report(&view, "chart label " + Quote(shown) + " shortened by the chart");
    }
    // the axis title the chart paints itself beside the plot
    const QVariantList title = chart->property(kAxisTitleProperty).toList();
    if (title.size() == 3 && !chart->property(kElidesProperty).toBool()) {
      const QString text = title[0].toString();
      const double need = QFontMetricsF(title[1].value<QFont>()).horizontalAdvance(text);
      const double room = title[2].toDouble();
      if (need > room + kTolerance)
        Report(&view, "axis title " + Quote(text) + " cut: " + Sizes(need, room));
    }
    if (title.size() == 5) {
      const QRectF box = title[3].toRectF(), frame = title[4].toRectF();
      if (!frame.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(box))
        Report(&view, "axis title " + Quote(title[0].toString()) +
                          " runs past the chart's frame: " + Rect(box.toAlignedRect()) + " in " +
                          Rect(frame.toAlignedRect()));
    }
    if (view.objectName() == "ChartPres") {
      const QRectF plot = chart->plotArea();
      if (plot.width() < kMinPlotWidth || plot.height() < kMinPlotHeight)
        Report(&view, "plot area " + std::to_string(static_cast<int>(plot.width())) + " x " +
                          std::to_string(static_cast<int>(plot.height())) +
                          " smaller than 300 x 200");
    }
  }

  // A panel that scrolls sideways at the window's size hides the right part of its rows
  // (values, units); panels may scroll down, not across, and no further than their lowest
  // widget with a margin: not into an empty strip below it.
  void CheckScrollArea(const QScrollArea& area) {
    const QScrollBar* bar = area.horizontalScrollBar();
    if (bar != nullptr && bar->isVisibleTo(&window_) && bar->maximum() > 0) {
      const int room = area.viewport()->width();
      Report(&area, "scrolls sideways: " + std::to_string(room + bar->maximum()) +
                        " px of content in " + std::to_string(room) + " px");
    }
    const QWidget* content = area.widget();
    const QScrollBar* down = area.verticalScrollBar();
    if (content == nullptr || down == nullptr || !down->isVisibleTo(&window_) ||
        down->maximum() <= 0)
      return;
    int lowest = 0;
    for (QObject* child : content->children())
      if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow() && Shown(w))
        lowest = std::max(lowest, w->geometry().bottom() + 1);
    // (a content without widgets, a picture, is what it shows)
    const int blank = content->height() - std::max(lowest, area.viewport()->height());
    if (lowest > 0 && blank > kScrollSlack)
      Report(&area, "scrolls down " + std::to_string(blank) + " px past its lowest widget (" +
                        std::to_string(content->height()) + " px of content, the lowest widget " +
                        "ending at " + std::to_string(lowest) + " px)");
  }

  // A list, table or tree whose columns run past its viewport hides its last column (or
  // shows it only after scrolling sideways); its columns have to fit its width.
  void CheckItemViewWidth(const QAbstractItemView& view) {
    if (view.property(kScrollsAcrossProperty).toBool() &&
        view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
      return;
    const int room = view.viewport()->width();
    const QHeaderView* header = nullptr;
    if (auto* tree = qobject_cast<const QTreeView*>(&view)) header = tree->header();
    if (auto* table = qobject_cast<const QTableView*>(&view)) header = table->horizontalHeader();
    if (header != nullptr) {
      int last = -1;
      for (int i = header->count() - 1; i >= 0 && last < 0; --i) {
        const int logical = header->logicalIndex(i);
        if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0) last = logical;
      }
      if (last >= 0) {
        const int right = header->sectionPosition(last) + header->sectionSize(last);
        if (right > room + kTolerance) {
          const QVariant caption = view.model()->headerData(last, Qt::Horizontal);
          Report(&view, "last column " + Quote(caption.toString()) +
                            " runs past the view: " + std::to_string(right) + " px of columns in " +
                            std::to_string(room) + " px");
        }
        return;
      }
    }
    const QScrollBar* bar = view.horizontalScrollBar();
    if (bar != nullptr && bar->isVisibleTo(&window_) && bar->maximum() > 0)
      Report(&view, "scrolls sideways: " + std::to_string(room + bar->maximum()) +
                        " px of content in " + std::to_string(room) + " px");
  }

  // Widgets that lay out parts of their own (scroll bars, viewports, editors).
  static bool OwnParts(const QWidget& widget) {
    return qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QAbstractButton*>(&widget);
  }

  static bool Background(const QWidget& widget) {
    const QString type = QString::fromLatin1(widget.metaObject()->className());
    return type == "QWidget" || type == "QFrame";
  }

  void CheckSiblings(const QWidget& parent) {
    if (OwnParts(parent)) return;
    std::vector<const QWidget*> shown;
    for (QObject* child : parent.children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w == nullptr || w->isWindow() || !Shown(w) || w->property(kPopupProperty).toBool() ||
          w->objectName().startsWith("qt_"))
        continue;
      shown.push_back(w);
    }
    // The content of a scroll area is larger than its viewport on purpose.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent.parentWidget());
    const bool scrolled = area != nullptr && area->viewport() == &parent;
    for (const QWidget* w : shown) {
      const QRect inside = parent.rect().adjusted(-2, -2, 2, 2);
      if (!scrolled && !inside.contains(w->geometry()))
        Report(w, "runs past the edge of " + Path(&parent) + ": " + Rect(w->geometry()) + " in " +
                      std::to_string(parent.width()) + " x " + std::to_string(parent.height()));
    }
    // Tiles (pictures with texts on a framed panel) keep a gap to each other and to the
    // frame of their panel: tiles that touch read as one.
    const auto isTile = [](const QWidget* w) { return w->inherits("zephra::ui::Tile"); };
    if (qobject_cast<const QFrame*>(&parent) != nullptr &&
        static_cast<const QFrame&>(parent).frameShape() != QFrame::NoFrame)
      for (const QWidget* w : shown) {
        const QRect inner = parent.rect().adjusted(kTileGap, kTileGap, -kTileGap, -kTileGap);
        if (isTile(w) && !scrolled && !inner.contains(w->geometry()))
          Report(w, "tile touches the frame of " + Path(&parent) + ": " + Rect(w->geometry()) +
                        " in " + std::to_string(parent.width()) + " x " +
                        std::to_string(parent.height()));
      }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const QRect a = shown[i]->geometry(), b = shown[j]->geometry();
        if (isTile(shown[i]) && isTile(shown[j]) &&
            a.adjusted(-kTileGap, -kTileGap, kTileGap, kTileGap).intersects(b)) {
          Report(shown[j],
                 "tile touches its sibling " + Path(shown[i]) + ": " + Rect(b) + " and " + Rect(a));
          continue;
        }
        // a plain frame or panel behind others is their background, not an overlap
        if ((Background(*shown[i]) && a.contains(b)) || (Background(*shown[j]) && b.contains(a)))
          continue;
        // a tile keeps its gap to a button or text beside it as well: touching, they read
        // as one
        if ((isTile(shown[i]) || isTile(shown[j])) &&
            a.adjusted(-kTileGap, -kTileGap, kTileGap, kTileGap).intersects(b)) {
          Report(shown[j],
                 "touches the tile " + Path(shown[i]) + ": " + Rect(b) + " and " + Rect(a));
          continue;
        }
        CheckTextsApart(*shown[i], *shown[j]);
        const QRect common = a.intersected(b);
        if (common.width() > 2 && common.height() > 2)
          Report(shown[j], "overlaps its sibling " + Path(shown[i]) + " by " +
                               std::to_string(common.width()) + " x " +
                               std::to_string(common.height()));
      }
    }
  }

  QWidget& window_;
  std::vector<TLayoutViolation> violations_;
};

}  // namespace

namespace {

// The frame the window manager draws around window: none around a frameless one.
QMargins FrameAround(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::FramelessWindowHint) ? QMargins() : kWindowFrame;
}

}  // namespace

QSize ScreenRoom(const QWidget& window) {
  return kScreenRoom.marginsRemoved(FrameAround(window)).size();
}

void PlaceOnTheScreen(QWidget& window) {
  if (!qobject_cast<QDialog*>(&window) && !qobject_cast<QMainWindow*>(&window)) return;
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  const QRect placed = KeptInsideArea(window.geometry(), least, FrameAround(window), kScreenRoom);
  if (placed != window.geometry()) window.setGeometry(placed);
}

std::vector<TLayoutViolation> CheckLayout(QWidget& window) { return TChecker(window).Run(); }

}  // namespace zephra::ui
