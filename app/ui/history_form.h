#pragma once

#include <QDialog>
#include <QFrame>
#include <string>

#include "app/core/history.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace zephra {

class IPrompts;

// One entry of the change history: date, icon, description and, where given, the
// button that fetches and opens the detail PDF.
class TFormHElement : public QFrame {
  Q_OBJECT

 public:
  TFormHElement(const THistoryEntry& entry, IPrompts& prompts, QWidget* parent = nullptr);

  const std::string& PDF_File() const { return pdfFile_; }
  QTextEdit* RVE1() const { return rve1_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  IPrompts& prompts_;
  std::string pdfFile_;
  QTextEdit* rve1_;
  QFrame* separator_;
};

// The change history since a date: one entry panel per change, newest first.
class TFormHistorie : public QDialog {
  Q_OBJECT

 public:
  TFormHistorie(THistoryModel& model, IPrompts& prompts, QWidget* parent = nullptr);

  // Sets the date picker and fills the panels.
  void SetFromDate(TDateTime from);
  // Refills the panels for the picker's date; "Keine History gefunden." on failure.
  void Fill();
  int PanelCount() const;
  void Translate();

 private:
  THistoryModel& model_;
  IPrompts& prompts_;
  QDateEdit* upToDateFrom_;
  QLabel *labelShow_, *labelFrom_;
  QPushButton* close_;
  QScrollArea* scrollBox1_;
  QWidget* entries_;
  QVBoxLayout* entryLayout_;
};

}  // namespace zephra
