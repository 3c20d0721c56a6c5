/*
 * Draws a preview's pictures and separator shapes over its text and hosts that view in a widget or
 * window. Each paint reads the pictures, shapes and image folder from the preview again, so a new
 * load needs no second copy here. The form owns the report viewer, the preview and the view, which
 * refer to one another, so they are built in that order and the view is taken down by hand.
 * TProductInfoPart feeds the preview: a fan load reads the record, a language change shows the
 * same record again.
 */
#include "viewer/ui/documents/pi_preview_form.h"

#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/drawing.h"
#include "base/ui/language_files.h"
#include "base/ui/report/report_preview.h"
#include "engine/zephra.h"

namespace zephra::viewer {

namespace {

inline const QColor kSeparatorColor = QColor(0xC0, 0xC0, 0xC0);  // silver

}  // namespace

TPIRichView::TPIRichView(TPIPreview& preview, QWidget* parent)
    : TRichTextView(preview.RichEditor(), parent), preview_(preview) {
  setObjectName(QStringLiteral("RichEditor"));
  verticalScrollBar()->setSingleStep(5);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setLineWrapColumnOrWidth(preview_.EditorWidth());
}

void TPIRichView::resizeEvent(QResizeEvent* event) {
  TRichTextView::resizeEvent(event);
  // Wrapping follows the preview's fixed width, not the viewport, so the pictures' pixel positions
  // keep matching the text.
  setLineWrapColumnOrWidth(preview_.EditorWidth());
}

void TPIRichView::paintEvent(QPaintEvent* event) {
  // The text is painted first; painting it later would cover the pictures.
  TRichTextView::paintEvent(event);
  QPainter painter(viewport());
  const int scroll = verticalScrollBar()->value();
  const int hscroll = horizontalScrollBar()->value();
  const bool tempPic = preview_.ImageDir == "TEMPPIC";
  const TPics& pics = preview_.Pics();
  for (int i = 0; i < pics.Count(); ++i) {
    const TPic& pic = *pics.GetItem(i);
    // Picture positions are document pixels: with Top 500 and a scroll value of 120 the picture is
    // drawn at 380.
    const QRect rect(pic.Left() - hscroll, pic.Top() - scroll, pic.Width(), pic.Height());
    QImage image;
    if (tempPic) {
      image = preview_.TempImage;
    } else {
      const QString file = QString::fromStdString(preview_.PictureFile(pic));
      if (QFileInfo::exists(file)) image.load(file);
    }
    // A missing or unreadable file leaves the image null, and the picture is skipped together with
    // its shadow.
    if (image.isNull()) continue;
    painter.drawImage(rect, image);
    // QRect::right() is the last pixel inside, so 1 is added for the outer edge: left 10 and width
    // 100 give 109, passed as 110.
    ui::DrawShadow(painter, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1},
                   pic.Shadows, pic.ShadowType, pic.ShadowSize, ui::ColorFromBgr(pic.ShadowColor),
                   pic.ShadowOffset, pic.ShadowLengthOffset);
  }
  painter.setPen(kSeparatorColor);
  painter.setBrush(Qt::NoBrush);
  TShapeList& shapes = preview_.Shapes();
  for (int i = 0; i < shapes.Count(); ++i) {
    const TShape& s = *shapes.GetItem(i);
    const QRect rect(s.Left - hscroll, s.Top - scroll, s.Width, s.Height);
    if (rect.left() + rect.width() <= 0 || rect.top() + rect.height() <= 0 ||
        rect.top() >= viewport()->height() || rect.left() >= viewport()->width())
      continue;
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so it is shrunk first: a
    // width of 650 then covers exactly 650 pixels.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

// The program's report preview: a window with the report's buttons.
class TQtReportViewer : public report::IReportViewer {
 public:
  TQtReportViewer(IPrompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}
  void ShowReport(const report::TReport& report, bool modal) override {
    report::ShowReport(report, modal, prompts_, owner_);
  }

 private:
  IPrompts& prompts_;
  QWidget* owner_;
};

TFormPIPreview::TFormPIPreview(bool ShowInTaskbar, IPrompts& prompts, QWidget* parent)
    : QWidget(parent, ShowInTaskbar ? Qt::Window : Qt::Widget), freeAtClose_(ShowInTaskbar) {
  setObjectName(QStringLiteral("FormPIPreview"));
  viewer_ = std::make_unique<TQtReportViewer>(prompts, this);
  preview_ = std::make_unique<TPIPreview>(*viewer_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new TPIRichView(*preview_, this);
  layout->addWidget(view_);
  // the view's own caret to the start too: a later change of the text (the text moved
  // below a picture) scrolls the view to its caret
  preview_->RichEditor().OnScrollToTop = [this] {
    view_->moveCursor(QTextCursor::Start);
    view_->verticalScrollBar()->setValue(0);
  };
  // Qt deletes the form on close, so with ShowInTaskbar it must be created with new.
  if (freeAtClose_) setAttribute(Qt::WA_DeleteOnClose);
  resize(preview_->EditorWidth() + 40, 600);
  Translate();
  connect(&ui::LanguageNotifier(), &ui::TLanguageNotifier::LanguageChanged, this,
          [this] { Translate(); });
}

TFormPIPreview::~TFormPIPreview() {
  // The callback captures this form and uses view_, so it is cleared before the view is deleted.
  preview_->RichEditor().OnScrollToTop = nullptr;
  // Members are destroyed before QWidget deletes its children, so left to Qt the view would
  // outlive preview_. Deleting it here also takes it off the parent's child list.
  delete view_;  // the view shows the preview's document: it goes first
}

void TFormPIPreview::Translate() {
  setWindowTitle(QString::fromStdString(TranslateText("Vorschau Programmanzeige")));
}

void TProductInfoPart::FanLoaded(TFanViewer& viewer) {
  shown_ = LoadProductInfo(info_, Globals().TextDescConn, viewer.Engine().Beschreibung());
  Show();
}

void TProductInfoPart::LanguageChanged(TFanViewer&) { Show(); }

void TProductInfoPart::Show() {
  preview_.Language = static_cast<std::uint16_t>(Globals().ProgramLanguage);
  preview_.LoadPI(shown_ ? &info_ : nullptr, TNZType::ntProg);
}

}  // namespace zephra::viewer
