#pragma once

// TFormInputTessvikData ("Klimora VELSTRA Data for Tessvik"): construction, supply and
// exhaust operating points with their check on the fan view's engine, heat-exchanger
// design points, heater and cooler of a TInputTessvikData. Closing it in any way puts
// the engine's main operating point back.

#include <QDialog>
#include <array>

#include "calc/model/tessvik_data.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zephra::ui {

class TQmEdit;

class TFormInputTessvikData : public QDialog {
  Q_OBJECT
 public:
  explicit TFormInputTessvikData(TInputTessvikData& data, QWidget* parent = nullptr);

  void Translate();
  // The core's state into the controls.
  void ShowState();

  TQmEdit* QmE_TypeOfSBC;
  QLabel* ImageSBPic;
  QComboBox* CB_Installation;
  QComboBox* CB_Side;
  TQmEdit* QmE_SupAir;
  TQmEdit* QmE_SupPres;
  TQmEdit* QmE_ExhAir;
  TQmEdit* QmE_Exhpres;
  QPushButton* GB_CheckOP;
  QWidget* Panel2;
  TQmEdit* QmE_RP_SupAir;
  TQmEdit* QmE_RP_SupPres;
  TQmEdit* QmE_RP_ExhAir;
  TQmEdit* QmE_RP_ExhPres;
  QLabel* Label_SupNotAllow;
  QLabel* Label_ExhNotAllow;
  QComboBox* CB_ExchangerType;
  std::array<TQmEdit*, 8> ExchangerEdits;  // QmE_OP1_ExtTemp ... QmE_OP2_ExhHum
  QComboBox* CB_Heater;
  QWidget* PanelHeater;
  TQmEdit* QmE_HeatIn;
  TQmEdit* QmE_HeatOut;
  QComboBox* CB_Cooler;
  QWidget* PanelCooler;
  TQmEdit* QmE_CoolIn;
  TQmEdit* QmE_CoolOut;
  QWidget* Panel_AnyFail;
  QLabel* Image_AnyFail;
  QPushButton* GB_Cancel;
  QPushButton* GB_OK;

 protected:
  void done(int result) override;

 private:
  void DataChange(TTessvikEdit edit);
  void TakeEdits();
  void GB_CheckOPClick();

  TInputTessvikData& data_;
  bool filling_ = false;
  std::vector<QLabel*> labels_;  // captions, set by Translate
  std::vector<QGroupBox*> groups_;
  QLabel* actualHeading_;
  std::array<QLabel*, 2> actualColumns_;
  std::array<QLabel*, 4> unitLabels_;
};

}  // namespace zephra::ui
