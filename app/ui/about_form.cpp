/*
 * Builds three dialogs: the about box, the terms of use it opens, and the notification box. The
 * about box reads program and database versions each time it is shown, while the engine's texts
 * arrive only through ShowEngineVersion. A click on its terms label goes through the event filter
 * to a modal terms window, which gets the same notification database. The terms and notification
 * windows each fill an editor of their own behind a rich-text view and insert the raw text when
 * the RTF cannot be read. NotiText and PDF_File must be set before FillRVE.
 */
#include "app/ui/about_form.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/noti_info.h"
#include "base/doc/rich_doc.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/prompts.h"
#include "engine/engine_version.h"

using zephra::TranslateText;

namespace {

QString T(const char* text) { return QString::fromStdString(TranslateText(text)); }

// Puts the caption in column 0 and the value in column 1; the about box uses column 2 for the
// date. The value reads "---" until someone sets it, and the parent owns both labels.
QLabel* AddRow(QGridLayout* grid, QWidget* parent, int row, const char* caption, const char* name) {
  grid->addWidget(new QLabel(T(caption), parent), row, 0);
  auto* value = new QLabel("---", parent);
  value->setObjectName(name);
  grid->addWidget(value, row, 1);
  return value;
}

// As the default button it also answers the Enter key; accept() then ends the dialog with the
// accepted result.
QPushButton* CloseButton(QDialog* dialog, const char* caption, const char* name) {
  auto* button = new QPushButton(T(caption), dialog);
  button->setObjectName(name);
  button->setDefault(true);
  QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
  return button;
}

}  // namespace

// --- TFormAbout ------------------------------------------------------------------

TFormAbout::TFormAbout(zephra::TDBConnection* notiDatabase, QWidget* parent)
    : QDialog(parent), notiDatabase_(notiDatabase) {
  setObjectName("FormAbout");
  setWindowTitle(T("About Zephra 10"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  LabelVersion = AddRow(grid, this, 0, "Program Version:", "LabelVersion");
  LabelProgDate = new QLabel("---", this);
  LabelProgDate->setObjectName("LabelProgDate");
  grid->addWidget(LabelProgDate, 0, 2);
  LabelDB_version = AddRow(grid, this, 1, "Database Version:", "LabelDB_version");
  LabelDBDate = new QLabel("---", this);
  LabelDBDate->setObjectName("LabelDBDate");
  grid->addWidget(LabelDBDate, 1, 2);
  LabelDLLVersion = AddRow(grid, this, 2, "Zephra Kernel:", "LabelDLLVersion");
  LabelDLLDate = new QLabel("---", this);
  LabelDLLDate->setObjectName("LabelDLLDate");
  grid->addWidget(LabelDLLDate, 2, 2);
  layout->addLayout(grid);
  LabelTerms = new QLabel(T("Terms of use and legal information"), this);
  LabelTerms->setObjectName("LabelTerms");
  // A QLabel has no clicked signal, so hovering and clicking are picked up in eventFilter.
  LabelTerms->installEventFilter(this);
  layout->addWidget(LabelTerms);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton(this, "OK", "GB_OK"));
  layout->addLayout(buttons);
  // Hidden explicitly, so the dates stay out of sight when the dialog is shown and the first
  // ShowDate call turns them on.
  LabelProgDate->hide();
  LabelDBDate->hide();
  LabelDLLDate->hide();
  auto* showDate = new QAction("ShowDate", this);
  showDate->setObjectName("ShowDate");
  connect(showDate, &QAction::triggered, this, [this] { ShowDate(); });
  addAction(showDate);
}

// The texts are set before the base class handles the event, and again on every show, so a
// database version changed in between is picked up. The engine row is not touched here.
void TFormAbout::showEvent(QShowEvent* event) {
  LabelVersion->setText(QString::fromStdString(zephra::TQmAppInfo().GetAppVersion()));
  LabelDB_version->setText(QString::fromStdString(zephra::Globals().DataVersion));
  QDialog::showEvent(event);
}

// Until this is called the row keeps its "---". The date may be set while its label is hidden;
// ShowDate only changes visibility.
void TFormAbout::ShowEngineVersion() {
  LabelDLLVersion->setText(QString::fromStdString(zephra::EngineVersion()));
  LabelDLLDate->setText(QString::fromStdString(zephra::EngineVersionDate()));
}

void TFormAbout::ShowDate() {
  // One label decides for all three, which keeps them in step. isHidden() reports the explicit
  // hide, whereas isVisible() would also be false while the dialog itself is not on screen.
  const bool show = LabelProgDate->isHidden();
  LabelProgDate->setVisible(show);
  LabelDBDate->setVisible(show);
  LabelDLLDate->setVisible(show);
}

// Enter and Leave only restyle the label and still reach the base class; a mouse release opens the
// terms and is consumed.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelTerms) {
    // A copy of the current font, so that switching the underline leaves family and size alone.
    QFont font = LabelTerms->font();
    switch (event->type()) {
      case QEvent::Enter:
        font.setUnderline(true);
        LabelTerms->setFont(font);
        LabelTerms->setCursor(Qt::PointingHandCursor);
        break;
      case QEvent::Leave:
        font.setUnderline(false);
        LabelTerms->setFont(font);
        LabelTerms->unsetCursor();
        break;
      case QEvent::MouseButtonRelease:
        OpenTerms();
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The window lives on the stack, which works because exec() returns only after it is closed. The
// text is loaded first so that it is there when the window appears.
void TFormAbout::OpenTerms() {
  TFormNutzungHinweise terms(notiDatabase_, this);
  terms.LoadText(zephra::Globals().ProgramLanguage);
  terms.exec();
}

// --- TFormNutzungHinweise --------------------------------------------------------

TFormNutzungHinweise::TFormNutzungHinweise(zephra::TDBConnection* notiDatabase, QWidget* parent)
    : QDialog(parent), notiDatabase_(notiDatabase) {
  setObjectName("FormNutzungHinweise");
  setWindowTitle(T("Terms of use and legal information"));
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);
  auto* view = new zephra::ui::TRichTextView(editor_, this);
  view->setObjectName("RichViewEdit_Terms");
  layout->addWidget(view);
}

void TFormNutzungHinweise::LoadText(int languageID) {
  const std::string rtf =
      zephra::GetLangText(notiDatabase_, "TexteH", "Kennung", "Nutzung", languageID);
  // The editor is left read-only at the end of each load, so it has to be opened for writing
  // before the next one.
  editor_.SetReadOnly(false);
  try {
    zephra::ui::LoadBlockTemplate(editor_, rtf, languageID, true);
  } catch (const zephra::TRtfError&) {
    // The failed load may have inserted part of the text already; clearing first keeps that from
    // standing in front of the raw text.
    editor_.Clear();
    editor_.InsertText(rtf);
  }
  editor_.SetReadOnly(true);
}

// --- TFormNotiInfo ---------------------------------------------------------------

TFormNotiInfo::TFormNotiInfo(std::string appDir, zephra::IPrompts& prompts, QWidget* parent)
    : QDialog(parent), appDir_(std::move(appDir)), prompts_(prompts) {
  setObjectName("FormNotiInfo");
  setWindowTitle(T("Notification"));
  resize(520, 360);
  auto* layout = new QVBoxLayout(this);
  auto* view = new zephra::ui::TRichTextView(editor_, this);
  view->setObjectName("RVE1");
  layout->addWidget(view);
  auto* buttons = new QHBoxLayout;
  Shape2 = new QWidget(this);
  Shape2->setObjectName("Shape2");
  Shape2->setFixedSize(2, 24);
  Shape2->setStyleSheet("background: #c0c0c0");
  ASB_PDF = new QPushButton("PDF", this);
  ASB_PDF->setObjectName("ASB_PDF");
  ASB_PDF->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  connect(ASB_PDF, &QPushButton::clicked, this, [this] { OpenPdf(); });
  buttons->addWidget(ASB_PDF);
  buttons->addWidget(Shape2);
  buttons->addStretch();
  buttons->addWidget(CloseButton(this, "Close", "GB_Close"));
  layout->addLayout(buttons);
}

void TFormNotiInfo::FillRVE() {
  editor_.Clear();
  if (!NotiText.empty()) {
    // rfind with position 0 can match only at the start, so this is a prefix test: "{\rtf1 ..." is
    // taken as RTF, while the same text after a leading space is inserted as plain text.
    if (NotiText.rfind("{\\rtf", 0) == 0) {
      try {
        editor_.InsertRtf(NotiText);
      } catch (const zephra::TRtfError&) {
        editor_.InsertText(NotiText);
      }
    } else {
      editor_.InsertText(NotiText);
    }
  }
  const bool pdf = !PDF_File.empty();
  // The button and the divider beside it appear together, and only when the notice names a PDF.
  ASB_PDF->setVisible(pdf);
  Shape2->setVisible(pdf);
}

// Works in two steps: fetch a local copy below appDir_, then hand its path to the prompts. An
// empty PDF_File or an empty path from the fetch ends it with false; otherwise the result is that
// of the prompts.
bool TFormNotiInfo::OpenPdf() {
  if (PDF_File.empty()) return false;
  const std::string local = zephra::FetchNotiPdf(PDF_File, appDir_);
  if (local.empty()) return false;
  return prompts_.OpenDocument(local);
}
