#pragma once

// The partial-load windows: the modal list editor TFormOPs with one TFormPartialOP row
// per point of the engine's list, and the fan view's read-only list TFormPOPViewer with
// its TFormPOPItem rows.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "calc/model/pop_editor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace zephra::ui {

class TQmEdit;
class TQmLabel;

// Posted to the list editor (WM_REPOSITEMS, WM_ITEMCHANGED).
inline constexpr int kRepositionItemsEvent = 1024 + 120;  // QEvent::User + 120
inline constexpr int kItemChangedEvent = 1024 + 121;

// One row of the list editor: a point of the engine's list, edited by load or by
// airflow and pressure. Typing settles for the debounce timer (1000 ms, single shot;
// a test may hand in its own) before the point is computed; leaving an edit or Enter
// computes at once.
class TFormPartialOP : public QWidget {
  Q_OBJECT
 public:
  TFormPartialOP(TZephra& engine, TOperatingPoint& point, QWidget* list, QWidget* parent,
                 QTimer* timer = nullptr);

  TPartialOP& Row() { return row_; }
  int OPIndex() const { return row_.OPIndex(); }
  // SetInputs, FillData: the core's state into the controls.
  void SetInputs();
  void FillData();
  // TimerEditPointTimer: the debounce ran out.
  void TimerEditPointTimer();
  QTimer* TimerEditPoint() const { return timer_; }

  TQmEdit* EditCaption;
  TQmEdit* EditLoad;
  QLabel* LabelLoad;
  TQmEdit* EditAirflow;
  TQmEdit* EditPressure;
  QLabel* LabelAirflow;
  QLabel* LabelPressure;
  QLabel* LabelEta;
  QLabel* LabelPower;
  QPushButton* GB_DelPoint;
  QPushButton* GB_ChangePointSet;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditChange(TPOPEdit edit, TQmEdit* control);
  void ApplyNow();
  void ShowTexts();
  void GB_DelPointClick();

  TPartialOP row_;
  QTimer* timer_;
  QPointer<QWidget> list_;
};

// "Operating Points / Patrial load": the modal list editor on the fan view's engine.
class TFormOPs : public QDialog {
  Q_OBJECT
 public:
  explicit TFormOPs(TOPsEditor& editor, QWidget* parent = nullptr);

  void Translate();
  void FillData(bool SetLastFocus);
  void PosPoints();
  std::vector<TFormPartialOP*> Rows() const;

  TQmEdit* EditCaption;
  QLabel* Label_Load;
  QLabel* Label_AF;
  QLabel* Label_Pres;
  QLabel* Label_EtaFan;
  QLabel* Label_Power;
  QScrollArea* ScrollBoxOPList;
  QPushButton* GB_AddOP;
  QPushButton* GB_DelAll;
  QPushButton* GB_Continue;
  QCheckBox* CB_ShowInLinefield;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TOPsEditor& editor_;
  QWidget* titlePanel_;
  QLabel* title_;
  std::vector<QLabel*> columnLabels_;
  QWidget* rowsBox_;
};

// The fan view's read-only list of the partial-load points.
class TFormPOPItem : public QWidget {
  Q_OBJECT
 public:
  TFormPOPItem(const TPointTexts& texts, int index, QWidget* parent);
  QLabel* Label_Caption;
  QLabel* Label_AF;
  QLabel* Label_Pres;
  QLabel* Label_EtaFan;
  QLabel* Label_Power;
};

class TFormPOPViewer : public QWidget {
  Q_OBJECT
 public:
  explicit TFormPOPViewer(TZephra& engine, QWidget* parent = nullptr);

  void Translate();
  void FillSurface();

  TQmLabel* QmLabel1;
  QLabel* LabelCaption;
  QLabel* LabelAirflow;
  QLabel* LabelPressure;
  QLabel* LabelEta;
  QLabel* LabelPower;
  QWidget* PanelMainFanData;
  QScrollArea* ScrollBoxFans;

 private:
  TZephra& engine_;
  TFormPOPItem* main_ = nullptr;
  QWidget* rowsBox_;
};

}  // namespace zephra::ui
