#pragma once

// The about box, the terms-of-use window and the notification box of the shell.

#include <QDialog>
#include <string>

#include "base/ui/rich_text.h"

class QLabel;
class QPushButton;

namespace zephra {
class IPrompts;
class TDBConnection;
}  // namespace zephra

// "About Zephra 10": program, database and engine versions, their dates (shown by the
// hidden "ShowDate"), and the link to the terms of use.
class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  // notiDatabase: the notification texts that hold the terms of use (may be null).
  explicit TFormAbout(zephra::TDBConnection* notiDatabase, QWidget* parent = nullptr);
  // The engine's version and date beside "Zephra Kernel:" (the opener calls it).
  void ShowEngineVersion();
  // Toggles the dates.
  void ShowDate();
  // Opens the terms of use in the program language (modal).
  void OpenTerms();

  QLabel* LabelVersion = nullptr;
  QLabel* LabelDB_version = nullptr;
  QLabel* LabelDLLVersion = nullptr;
  QLabel* LabelDLLDate = nullptr;
  QLabel* LabelProgDate = nullptr;
  QLabel* LabelDBDate = nullptr;
  QLabel* LabelTerms = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  zephra::TDBConnection* notiDatabase_;
};

// The terms of use: the text "Nutzung" of the notification texts as a text-block
// template, read-only.
class TFormNutzungHinweise : public QDialog {
  Q_OBJECT

 public:
  explicit TFormNutzungHinweise(zephra::TDBConnection* notiDatabase, QWidget* parent = nullptr);
  void LoadText(int languageID);
  zephra::ui::TRichEditor& Editor() { return editor_; }

 private:
  zephra::TDBConnection* notiDatabase_;
  zephra::ui::TRichEditor editor_;
};

// "Notification": the notice in rich text and, when it names one, its PDF.
class TFormNotiInfo : public QDialog {
  Q_OBJECT

 public:
  // appDir: the data folder that receives "Data/PDF_Noti"; prompts open the PDF.
  TFormNotiInfo(std::string appDir, zephra::IPrompts& prompts, QWidget* parent = nullptr);
  // Clears the box and inserts NotiText (RTF, or plain text when it is none).
  void FillRVE();
  // Fetches the PDF and opens it; false when there is none afterwards.
  bool OpenPdf();

  std::string NotiText;
  std::string PDF_File;
  QPushButton* ASB_PDF = nullptr;
  QWidget* Shape2 = nullptr;
  zephra::ui::TRichEditor& Editor() { return editor_; }

 private:
  std::string appDir_;
  zephra::IPrompts& prompts_;
  zephra::ui::TRichEditor editor_;
};
