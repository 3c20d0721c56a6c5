#pragma once

// TForm_DLPanel: the small download panel of one document (height 50): one or two
// picture buttons and the translated title; hidden labels keep the German title,
// file name, icon type and folder of the document. Releasing a button reports its
// kind (tag) and whether the right mouse button was used; the owner fetches the
// document (base/doc/document_panels.h).

#include <QFrame>

#include "base/doc/document_panels.h"

class QLabel;
class QToolButton;

namespace zephra::ui {

class TForm_DLPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TForm_DLPanel(QWidget* parent = nullptr);

  // Fills the panel from the entry: button pictures Globals().ResDir + type + ".png"
  // (pressed: "_down.png"), tags, the labels.
  void Fill(const TDocumentEntry& entry);
  const TDocumentEntry& Entry() const { return entry_; }

  QToolButton* ASB_Download1;
  QToolButton* ASB_Download2;
  QLabel* Label_DL_Title;
  QLabel* Label_Title_de;
  QLabel* Label_Filename;
  QLabel* Label_FileTyp;
  QLabel* Label_Folder;

  // Acts as if the first button had been released with the left mouse button.
  void ReleaseFirst() { emit Released(entry_.Kind, false); }

 signals:
  void Released(int kind, bool rightButton);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceTitle();
  TDocumentEntry entry_;
};

// Stacks panels from the top of `host` (each full width, left 0) for the entries and
// connects each release to `released`; the host's old panels are freed first. The
// host is shown when it holds a panel.
void FillDocumentPanels(QWidget& host, const std::vector<TDocumentEntry>& entries,
                        const std::function<void(const TDocumentEntry&, int, bool)>& released);

}  // namespace zephra::ui
