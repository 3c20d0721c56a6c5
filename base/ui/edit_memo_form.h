#pragma once

// TFormEditMemo ("Edit BoM Comment"): a multi-line text editor with an optional limit
// on the number of lines and on the length of the text. The caller sets the text,
// the limits and the caption, shows it and takes the text back when m_OK is set.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zephra::ui {

class TFormEditMemo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormEditMemo(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QWidget* Panel1;
  QPushButton* GB_Close;
  QPushButton* GB_Cancel;

  bool m_OK = false;  // closed with GB_Close
  int maxLines = 0;   // largest line count; 0: no limit
  int MaxLength = 0;  // largest text length in characters; 0: no limit

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CutToMaxLength();
};

}  // namespace zephra::ui
