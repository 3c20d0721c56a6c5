#pragma once

// TFormCrossReference ("CrossReference"): own fans for another maker's fan. A thin
// window over TCrossReferenceCore: step 1 filters the competitor fans (boxes refilled
// on drop-down, the name searched after the last keystroke), step 2 lists the own
// types of the chosen one with their quick information and documents. An own type of a
// competitor listed for another name than the one typed (its search still to run after
// the last keystroke) is not handed over: the window says so.

#include <QComboBox>
#include <QDialog>
#include <functional>
#include <memory>

#include "base/doc/document_panels.h"
#include "base/ui/rich_text.h"
#include "search/core/cross_reference.h"
#include "search/ui/direct_search_form.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace zephra::ui {

class TListCriteria;

// A filter box whose list is made when it drops down.
class TFilterBox : public QComboBox {
  Q_OBJECT

 public:
  TFilterBox(std::function<void(TFilterBox&)> fill, QWidget* parent = nullptr);
  void showPopup() override;

 private:
  std::function<void(TFilterBox&)> fill_;
};

class TFormCrossReference : public QDialog {
  Q_OBJECT

 public:
  // The main database's connection; prompts and the short descriptions as for the
  // direct search.
  TFormCrossReference(TDBConnection& connection, TDirectSearchServices services,
                      QWidget* parent = nullptr);
  ~TFormCrossReference() override;

  TCrossReferenceCore& Core() { return *core_; }
  // Refills the competitor list with the current filters.
  void SearchComp();
  // Captions, column captions and labels in the program's language.
  void Translate();

  TFilterBox* ACB_TypeOfFan;
  TFilterBox* ACB_Competitor;
  TFilterBox* ACB_Serie;
  TFilterBox* ACB_BladeDiameter;
  TFilterBox* ACB_Voltage;
  QLineEdit* QmEditName;
  QTreeWidget* ALV_CrossRef;
  QTreeWidget* ALV_ZP10;
  QLabel* Label_NoZP10Types;
  QLabel* ImageCategory;
  QLabel* LabelArchiv;
  TRichTextView* RVE_KB;
  QScrollArea* ASB_crPDF;
  QScrollArea* SB_AccAddFiles;
  QPushButton* GB_SelectProduct;
  QPushButton* SB_DirectClose;

 private:
  void ShowCompetitors();
  void CompetitorSelected();
  void OwnTypeSelected();
  // The download panel of the chosen competitor's document.
  void ShowCompetitorDocuments();
  // What a released document button does.
  std::function<void(const TDocumentEntry&, int, bool)> DocumentReleased();
  void ResetQuickInfo(bool withCompetitorDocument);

  TDirectSearchServices services_;
  std::unique_ptr<TQtDebounceTimer> timer_;
  std::unique_ptr<TCrossReferenceCore> core_;
  TRichEditor kbEditor_;
  QWidget* crHost_ = nullptr;
  QWidget* docHost_ = nullptr;
  QFormLayout* filters_ = nullptr;
  // The filters the competitors were found for.
  TListCriteria* criteria_ = nullptr;
};

}  // namespace zephra::ui
