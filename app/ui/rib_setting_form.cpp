/*
 * Lets the user choose which toolbar panels are visible. The dialog works on its own copy of the
 * panels: the constructor sets the checks from it, and Panels builds a new value from the checks,
 * so nothing changes until the caller takes that value over.
 */
#include "app/ui/rib_setting_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/commands.h"
#include "base/i18n/translations.h"

namespace {
QString T(const char* text) { return QString::fromStdString(zephra::TranslateText(text)); }
}  // namespace

TFormRibSetting::TFormRibSetting(const zephra::TToolBarPanels& panels, QWidget* parent)
    : QDialog(parent), panels_(panels) {
  setObjectName("FormRibSetting");
  setWindowTitle(T("Toolbar Options"));
  auto* layout = new QVBoxLayout(this);
  // checks_ is filled in the order of kRibbonChecks; Check and Panels rely on the same index in
  // both.
  for (const zephra::TRibbonCheck& row : zephra::kRibbonChecks) {
    auto* check = new QCheckBox(T(row.Caption), this);
    check->setObjectName(QString("CB_") + row.Key);
    check->setChecked(zephra::PanelVisible(panels_, row.Key));
    layout->addWidget(check);
    checks_.push_back(check);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(T("OK"), this);
  ok->setObjectName("GB_OK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(T("Cancel"), this);
  cancel->setObjectName("GB_Cancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  // Cancel ends with 2, which is not zero, and Esc with QDialog's 0, so a caller has to compare
  // with 1.
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

QCheckBox* TFormRibSetting::Check(const std::string& key) const {
  for (std::size_t i = 0; i < checks_.size(); ++i)
    if (key == zephra::kRibbonChecks[i].Key) return checks_[i];
  // An unknown key gives null.
  return nullptr;
}

zephra::TToolBarPanels TFormRibSetting::Panels() const {
  // Starting from the copy keeps whatever the panels hold beyond the checked entries.
  zephra::TToolBarPanels panels = panels_;
  for (std::size_t i = 0; i < checks_.size(); ++i)
    zephra::PanelVisible(panels, zephra::kRibbonChecks[i].Key) = checks_[i]->isChecked();
  return panels;
}
