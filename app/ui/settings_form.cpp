/*
 * Builds the settings pages by hand from the model's values and returns them to it on two ways.
 * Values that drive a hint or a rule go to the model while they are typed; the rest waits for
 * TakeAll, which runs on "Ok" and before a proxy check. Captions are not written where a control
 * is made: each registers a setter in texts_, and Translate runs through that list and then sizes
 * the pages. "Ok" closes the dialog only after the figure rules, the model's refusal and the
 * currency question have let it through.
 */
#include "app/ui/settings_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/ui/command_gate.h"
#include "base/ui/drawing.h"
#include "base/ui/figure_edit.h"
#include "base/ui/input_refusal.h"

namespace zephra {

namespace {

// Both directions go through UTF-8, so units such as "m³/h" survive the way between the model and
// the controls.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The place in this array is the page number: the constructor adds page i under name i and later
// fetches the pages by their sp constants, so names, captions and constants must keep one order.
constexpr std::array<const char*, kSettingsPageCount> kPageNames = {
    "TS0_Units",   "TS1_View",  "TS2_Contact", "TS3_Language",
    "TS4_Exports", "TS5_Price", "TS6_Proxy"};
constexpr std::array<const char*, kSettingsPageCount> kPageCaptions = {
    "Units", "View", "Contact", "Language", "Exports", "Offer data", "Proxy"};

struct TViewControl {
  const char* Name;
  const char* Caption;
};
// The place in this array is also the index into model_.View and view_. Moving an entry would tie
// its caption to another switch, and a missing entry would leave null texts for Check.
constexpr std::array<TViewControl, kViewSwitchCount> kViewControls = {{
    {"CB_OPCurve", "Show Operating Curve"},
    {"CB_SpeedCurve", "Show Speed Curve"},
    {"CB_CurveStatEff", "Curve Static Efficiency"},
    {"CB_CurvePower", "Curve Power"},
    {"CB_CurveNoise", "Curve Sound Power"},
    {"CB_CurveSpeed", "Curve Speed"},
    {"CB_CurveCurrent", "Curve Current"},
    {"CB_PartialOPs", "Operating Points / Partial load"},
    {"CB_ShowArchiv", "Show archived Fans"},
    {"CB_ShowErP", "Show ErP fields (Lot6)"},
    {"CB_ShowAllErP", "all, even without permit"},
    {"CB_EtaFields", "Show eta fields"},
}};

// One row of the contact page. The member pointer lets the same loop fill the edit and read it
// back, so a new contact field needs an entry here and no code of its own.
struct TContactControl {
  const char* Name;
  const char* Caption;
  std::string TAddress::*Field;
};
// BuildContact fills contact_ in this order, and the later loops pair contact_[i] with entry i.
// The button below the rows is placed for nine of them, so another row needs its position moved
// too.
const std::array<TContactControl, 9> kContactControls = {{
    {"Edit_Company", "Company:", &TAddress::Firma},
    {"Edit_Street", "Street:", &TAddress::Strasse},
    {"Edit_House", "No.:", &TAddress::HausNummer},
    {"Edit_Country", "Country:", &TAddress::LandCode},
    {"Edit_PostCode", "Post code:", &TAddress::PLZ},
    {"Edit_City", "City:", &TAddress::Stadt},
    {"Edit_Phone", "Phone:", &TAddress::Telefon},
    {"Edit_EMail", "E-Mail:", &TAddress::EMail},
    {"Edit_Web", "Web:", &TAddress::Web},
}};

}  // namespace

// The order of the steps matters. The empty pages come first, then the Build methods, which set
// the control pointers that the figure rules and ShowRules use. Translate follows once the last
// caption is in texts_, as a caption registered later would stay blank. The choice of the opening
// page comes last.
TFormSettings::TFormSettings(TSettingsModel& model, QWidget* parent)
    : QDialog(parent), model_(model), pages_(new QStackedWidget(this)) {
  setObjectName("FormSettings");
  resize(760, 470);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout();
  auto* buttons = new QVBoxLayout();
  for (int i = 0; i < kSettingsPageCount; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString("GB_Page%1").arg(i));
    button->setCheckable(true);
    // Return confirms the dialog, on a page button too: the space bar turns the page
    button->setAutoDefault(false);
    button->setProperty("Tag", i);
    // A checkable button toggles itself when clicked. GB_Click sets the checked state of all page
    // buttons again, so a click on the open page's button leaves it down.
    connect(button, &QPushButton::clicked, this, [this, i] { GB_Click(i); });
    // The setter holds a bare pointer, which is sound because the button is a child of the dialog
    // and lives as long as texts_ is used.
    texts_.push_back({[button](const QString& t) { button->setText(t); }, kPageCaptions[i]});
    buttons->addWidget(button);
    pageButtons_[i] = button;
    auto* page = new QWidget(pages_);
    page->setObjectName(kPageNames[i]);
    pages_->addWidget(page);
  }
  buttons->addStretch();
  body->addLayout(buttons);
  body->addWidget(pages_, 1);
  outer->addLayout(body, 1);
  BuildUnits(pages_->widget(spUnits));
  BuildView(pages_->widget(spView));
  BuildContact(pages_->widget(spContact));
  BuildLanguage(pages_->widget(spLanguage));
  BuildExports(pages_->widget(spExports));
  BuildPrice(pages_->widget(spPrice));
  BuildProxy(pages_->widget(spProxy));
  // every key reaches the number edits; each is read as typed when it is left
  for (QLineEdit* e : {editDensity_, editLpAxm_, editMinusTol_, editPlusTol_, editDiscount_,
                       editTenderLimit_, editUserDPI_, proxyPort_}) {
    // The object name tells the model which figure is being judged, so renaming an edit means
    // changing the name in the model as well. The name is copied into the rule.
    ui::InstallFigureRule(*e, {[name = S(e->objectName())](const std::string& text) {
      return TSettingsModel::TextRefusal(name, text);
    }});
  }

  auto* bottom = new QHBoxLayout();
  bottom->addStretch();
  auto* ok = new QPushButton(this);
  ok->setObjectName("GB_Continue");
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("GB_Cancel");
  texts_.push_back({[ok](const QString& t) { ok->setText(t); }, "Ok"});
  texts_.push_back({[cancel](const QString& t) { cancel->setText(t); }, "Cancel"});
  connect(ok, &QPushButton::clicked, this, &TFormSettings::GB_ContinueClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  ui::MarkGivingUpTyping(*cancel);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  outer->addLayout(bottom);
  texts_.push_back({[this](const QString& t) { setWindowTitle(t); }, "Settings"});
  Translate();
  Setlanguage(model_.NewLang());
  ShowRules();
  GB_Click(model_.ActivePage);
}

// Can be called again after a change of language: texts_ keeps the source texts, not the
// translated ones. The pages are measured last because the labels and boxes have just taken new
// sizes.
void TFormSettings::Translate() {
  for (const auto& [set, text] : texts_) set(Q(TranslateText(text)));
  densityHint2_->setText(Q(TSettingsModel::DensityHintText()));
  densityHint2_->adjustSize();
  FitPagesToTheirContent();
}

void TFormSettings::FitPagesToTheirContent() {
  // A page placed by hand asks for the room of every widget on it, shown or not (the
  // hints come and go), with the margin of its left and top on the right and below: the
  // window shrinks no further than its fullest page in the language of its texts.
  for (int i = 0; i < pages_->count(); ++i) {
    QWidget* page = pages_->widget(i);
    // Starts as a null rectangle, which united() ignores; the first widget therefore sets the left
    // and top margin instead of the page's corner.
    QRect content;
    // Direct children only: the geometry of a deeper widget, such as one inside a combo box, is
    // relative to its own parent and would falsify the sum.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      content = content.united(w->geometry());
    // QRect::right() and bottom() lie one pixel inside the edge, hence the + 1. On the contact
    // page the captions begin at 20 and the edits end at 140 + 300 = 440, so the width is 460; the
    // button ends at 308 + 28 = 336 and the first edit starts at 20, so the height is 356.
    page->setMinimumSize(content.isNull() ? QSize()
                                          : QSize(content.right() + 1 + content.left(),
                                                  content.bottom() + 1 + content.top()));
  }
}

// The label stays empty until Translate runs its setter. It fits itself to each new text because
// no layout does so on these pages. Callers use the result to name the label or to hide it later.
QLabel* TFormSettings::Caption(QWidget* parent, const std::string& text, int x, int y) {
  auto* label = new QLabel(parent);
  label->move(x, y);
  texts_.push_back({[label](const QString& t) {
                      label->setText(t);
                      label->adjustSize();
                    },
                    text});
  return label;
}

// The state is set before the caller can connect anything, so filling the box from the model
// triggers no handler.
QCheckBox* TFormSettings::Check(QWidget* parent, const char* name, const std::string& text, int x,
                                int y, bool checked) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  box->move(x, y);
  box->setChecked(checked);
  texts_.push_back({[box](const QString& t) {
                      box->setText(t);
                      box->adjustSize();
                    },
                    text});
  return box;
}

// The name is more than a label for tests or styles: the figure rules pass it to the model, and
// "Ok" finds a refused edit by it.
QLineEdit* TFormSettings::Edit(QWidget* parent, const char* name, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 24);
  return edit;
}

// Signals are connected after the first setText. Their handlers call ShowRules, which touches
// controls of pages that are not built yet, so filling the edits must not set them off.
void TFormSettings::BuildUnits(QWidget* page) {
  Caption(page, "useable Air Density:", 20, 20);
  editDensity_ = Edit(page, "EditDensity", 170, 16, 80);
  editDensity_->setText(Q(model_.DensityText()));
  Caption(page, "kg/m³", 256, 20);
  densityHint1_ = Caption(page, "useable Air Density:", 320, 10);
  // numbers, no words: in the process number format rather than translated
  densityHint2_ = new QLabel(page);
  densityHint2_->setObjectName("LabelDensityRange");
  densityHint2_->move(320, 28);
  // textChanged, not textEdited: the text a refusal gives back is the settings' again
  connect(editDensity_, &QLineEdit::textChanged, this, [this](const QString& t) {
    model_.SetDensityText(S(t));
    ShowRules();
  });

  // Radio buttons with the same parent exclude each other unless they are grouped. The units and
  // the noise weighting share this page, so without a group for each, choosing a weighting would
  // clear the unit.
  auto* unitGroup = new QButtonGroup(page);
  const std::array<std::pair<const char*, const char*>, 3> units = {
      {{"RBUnit_Metric", "m³/h Pa"}, {"RBUnit_CFM", "cfm inWG"}, {"RBUnit_lsPA", "l/s Pa"}}};
  for (int i = 0; i < 3; ++i) {
    auto* radio = units_[i] = new QRadioButton(page);
    units_[i]->setObjectName(units[i].first);
    units_[i]->move(20 + i * 130, 60);
    // the units as the program writes them everywhere, through the translation
    texts_.push_back({[radio](const QString& t) { radio->setText(t); }, units[i].second});
    // The place in the array is the model's value: UnitSystem 1 checks "cfm inWG". A value outside
    // 0 to 2 checks none, and TakeAll then leaves it as it is until one is chosen.
    units_[i]->setChecked(model_.UnitSystem == i);
    unitGroup->addButton(units_[i], i);
  }

  Caption(page, "Distance LpA:", 20, 104);
  editLpAxm_ = Edit(page, "EditLpAxm", 170, 100, 80);
  editLpAxm_->setText(Q(model_.LpAxmText));
  Caption(page, "m", 256, 104);

  useTolerance_ = Check(page, "CB_UseTolerance", "use tolerance", 20, 144, model_.UseTolerance);
  // both tolerances in per cent, each box with its unit
  editMinusTol_ = Edit(page, "Edit_minusTol", 170, 140, 50);
  editMinusTol_->setText(Q(model_.MinusTolText()));
  Caption(page, "%", 224, 144)->setObjectName("Label_minusTolUnit");
  editPlusTol_ = Edit(page, "Edit_plusTol", 244, 140, 50);
  editPlusTol_->setText(Q(model_.PlusTolText));
  Caption(page, "%", 298, 144)->setObjectName("Label_plusTolUnit");
  toleranceHint_ = Caption(page, "max. 100 %", 322, 144);
  // The minus tolerance goes to the model at each change because its hint depends on it. The plus
  // tolerance has no such handler and is read by TakeAll.
  connect(editMinusTol_, &QLineEdit::textChanged, this, [this](const QString& t) {
    model_.SetMinusTolText(S(t));
    ShowRules();
  });

  auto* noiseGroup = new QButtonGroup(page);
  const std::array<std::pair<const char*, const char*>, 2> noise = {
      {{"RB_LwA_noneweighted", "none weighted"}, {"RB_LwA_Aweighted", "A - weighted"}}};
  for (int i = 0; i < 2; ++i) {
    noise_[i] = new QRadioButton(page);
    noise_[i]->setObjectName(noise[i].first);
    noise_[i]->move(20 + i * 160, 184);
    noise_[i]->setChecked(model_.NoiseSystem == i);
    texts_.push_back({[b = noise_[i]](const QString& t) { b->setText(t); }, noise[i].second});
    noiseGroup->addButton(noise_[i], i);
  }

  currency_ = new QComboBox(page);
  currency_->setObjectName("CB_Currency");
  currency_->setGeometry(20, 224, 280, 24);
  // The entries keep the order of model_.Currencies, since the model's CurrencyIndex is a position
  // in this list. They must be in the box before the index is set.
  for (const std::string& entry : model_.Currencies) currency_->addItem(Q(entry));
  currency_->setCurrentIndex(model_.CurrencyIndex);
}

void TFormSettings::BuildView(QWidget* page) {
  for (int i = 0; i < kViewSwitchCount; ++i) {
    // Eight switches to a column: entry 9 stands in column 9 / 8 = 1 and row 9 % 8 = 1, that is at
    // x 300 and y 50.
    view_[i] = Check(page, kViewControls[i].Name, kViewControls[i].Caption, 20 + (i / 8) * 280,
                     20 + (i % 8) * 30, model_.View[i]);
  }
}

// Typing here does not reach the model at once; TakeAll or the button below the rows collects the
// edits.
void TFormSettings::BuildContact(QWidget* page) {
  for (std::size_t i = 0; i < kContactControls.size(); ++i) {
    const int y = 20 + static_cast<int>(i) * 32;
    Caption(page, kContactControls[i].Caption, 20, y + 4);
    QLineEdit* edit = Edit(page, kContactControls[i].Name, 140, y, 300);
    edit->setText(Q(model_.Contact.*kContactControls[i].Field));
    contact_.push_back(edit);
  }
  auto* standard = new QPushButton(page);
  standard->setObjectName("SetKlvStdContact");
  standard->setAutoDefault(false);
  standard->setGeometry(140, 20 + 9 * 32, 200, 28);
  texts_.push_back({[standard](const QString& t) { standard->setText(t); }, "Set Kelvara Contact"});
  // The typed texts go into the model first. Otherwise a field that SetKlvStdContact leaves alone
  // would be shown again with its old value and the typing would be lost.
  connect(standard, &QPushButton::clicked, this, [this] {
    for (std::size_t i = 0; i < contact_.size(); ++i)
      model_.Contact.*kContactControls[i].Field = S(contact_[i]->text());
    model_.SetKlvStdContact();
    for (std::size_t i = 0; i < contact_.size(); ++i)
      contact_[i]->setText(Q(model_.Contact.*kContactControls[i].Field));
  });
}

// The language captions come from the model and are not put into texts_, so they stay the same in
// each language.
void TFormSettings::BuildLanguage(QWidget* page) {
  auto* group = new QButtonGroup(page);
  for (const TLanguageButton& b : model_.Languages()) {
    auto* radio = new QRadioButton(Q(b.Caption), page);
    radio->setObjectName(Q(b.Name));
    radio->setProperty("Tag", b.LangID);
    radio->move(b.X, b.Y);
    radio->adjustSize();
    group->addButton(radio);
    languages_.push_back(radio);
    // The choice goes to the model on the click itself, and TakeAll has no step for it.
    // Setlanguage checks a button without a click and so does not count as a choice.
    connect(radio, &QRadioButton::clicked, this,
            [this, id = b.LangID] { model_.ChooseLanguage(id); });
  }
}

void TFormSettings::BuildExports(QWidget* page) {
  cutTender_ =
      Check(page, "CB_CutTenderText", "Tender Text line limitation", 20, 20, model_.CutTenderText);
  Caption(page, "Line Limit:", 40, 54);
  editTenderLimit_ = Edit(page, "Edit_TenderLimit", 170, 50, 60);
  editTenderLimit_->setText(Q(model_.TenderLimitText));
  // an empty limit is shown as 0 when left (a refused text is the figure rule's)
  connect(editTenderLimit_, &QLineEdit::editingFinished, this, [this] {
    if (!editTenderLimit_->text().trimmed().isEmpty()) return;
    // TenderLimitExit works on the model's own field, so the empty text is handed over first and
    // the result is read back into the edit.
    model_.TenderLimitText = S(editTenderLimit_->text());
    model_.TenderLimitExit();
    editTenderLimit_->setText(Q(model_.TenderLimitText));
  });
  userDPI_ = Check(page, "CB_UserDPI", "use my printscaling", 20, 100, model_.UserDPI);
  Caption(page, "Printscaling:", 40, 134);
  editUserDPI_ = Edit(page, "Edit_UserDPI", 170, 130, 60);
  editUserDPI_->setText(Q(model_.UserDPIText));
}

// The name, phone and e-mail here belong to the same model_.Contact as the contact page but are
// not in kContactControls. The contact button therefore neither collects nor refreshes them, and
// TakeAll reads them one by one.
void TFormSettings::BuildPrice(QWidget* page) {
  Caption(page, "Discount:", 20, 24);
  editDiscount_ = Edit(page, "Edit_GlobalDiscount", 140, 20, 80);
  editDiscount_->setText(Q(model_.DiscountText()));
  Caption(page, "%", 226, 24);
  // This is the only way the discount reaches the model; TakeAll does not read the edit.
  connect(editDiscount_, &QLineEdit::textChanged, this,
          [this](const QString& t) { model_.SetDiscountText(S(t)); });
  Caption(page, "Name:", 20, 74);
  editPoC_ = Edit(page, "Edit_PoC", 140, 70, 300);
  editPoC_->setText(Q(model_.Contact.MyName));
  Caption(page, "Phone:", 20, 106);
  editPoCPhone_ = Edit(page, "Edit_PoCPhone", 140, 102, 300);
  editPoCPhone_->setText(Q(model_.Contact.MyPhone));
  Caption(page, "E-Mail:", 20, 138);
  editPoCEmail_ = Edit(page, "Edit_PoCEmail", 140, 134, 300);
  editPoCEmail_->setText(Q(model_.Contact.MyEMail));
}

void TFormSettings::BuildProxy(QWidget* page) {
  enableProxy_ = Check(page, "CB_EnableProxy", "Enable Proxy", 20, 20, model_.EnableProxy);
  Caption(page, "Server:", 20, 58);
  proxyServer_ = Edit(page, "Edit_ProxyServer", 140, 54, 220);
  proxyServer_->setText(Q(model_.ProxyServer));
  Caption(page, "Port:", 370, 58);
  proxyPort_ = Edit(page, "Edit_ProxyPort", 410, 54, 60);
  proxyPort_->setText(Q(model_.ProxyPort));
  Caption(page, "Username:", 20, 92);
  proxyUser_ = Edit(page, "Edit_ProxyUsername", 140, 88, 220);
  proxyUser_->setText(Q(model_.ProxyUsername));
  Caption(page, "Password:", 20, 126);
  proxyPassword_ = Edit(page, "Edit_ProxyPassword", 140, 122, 220);
  proxyPassword_->setEchoMode(QLineEdit::Password);
  proxyPassword_->setText(Q(model_.PasswordText()));
  // textEdited, unlike textChanged, is silent on setText. The text written by "show characters"
  // would otherwise come back to the model as a typed password.
  connect(proxyPassword_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.SetPasswordText(S(t)); });
  showPW_ = Check(page, "CB_ShowPW", "show characters", 370, 125, false);
  // The model is told before PasswordText is asked again, so the text shown belongs to the new
  // state of the box.
  connect(showPW_, &QCheckBox::clicked, this, [this](bool on) {
    model_.SetShowPassword(on);
    proxyPassword_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    proxyPassword_->setText(Q(model_.PasswordText()));
  });
  // Either edit hands over both texts, so ShowRules decides on the "Check Proxy" button with the
  // server and port as they stand now.
  for (QLineEdit* edit : {proxyServer_, proxyPort_}) {
    connect(edit, &QLineEdit::textChanged, this, [this] {
      model_.ProxyServer = S(proxyServer_->text());
      model_.ProxyPort = S(proxyPort_->text());
      ShowRules();
    });
  }
  checkProxy_ = new QPushButton(page);
  checkProxy_->setObjectName("GB_CheckProxy");
  checkProxy_->setAutoDefault(false);
  checkProxy_->setGeometry(140, 170, 160, 28);
  texts_.push_back({[this](const QString& t) { checkProxy_->setText(t); }, "Check Proxy"});
  connect(checkProxy_, &QPushButton::clicked, this, &TFormSettings::GB_CheckProxyClick);
  imagePReady_ = new QLabel(page);
  imagePReady_->setObjectName("ImagePReady");
  imagePReady_->setGeometry(140, 210, 64, 64);
  // Left out of texts_: the label is empty until a check has run and then shows the text the check
  // returned.
  labelPReady_ = new QLabel(page);
  labelPReady_->setObjectName("LabelPReady");
  labelPReady_->setGeometry(214, 210, 300, 80);
  labelPReady_->setWordWrap(true);
}

// Changes visibility only, no values. FitPagesToTheirContent counts hidden widgets too, so a hint
// that appears does not alter the room a page asks for.
void TFormSettings::ShowRules() {
  densityHint1_->setVisible(model_.DensityHintVisible());
  densityHint2_->setVisible(model_.DensityHintVisible());
  toleranceHint_->setVisible(model_.ToleranceHintVisible());
  checkProxy_->setVisible(model_.CheckProxyVisible());
}

// A page number out of range, for instance from the model's ActivePage, opens the first page.
// setChecked emits no clicked signal, so marking the buttons does not lead back here.
void TFormSettings::GB_Click(int page) {
  if (page < 0 || page >= kSettingsPageCount) page = 0;
  pages_->setCurrentIndex(page);
  for (int i = 0; i < kSettingsPageCount; ++i) {
    QPushButton* b = pageButtons_[i];
    b->setChecked(i == page);
    // SetGB_Optical: the button that is down is plain and wider
    QFont font = b->font();
    font.setFamily(i == page ? "Segoe UI" : "Segoe UI Semibold");
    font.setBold(i != page);
    b->setFont(font);
    b->setFixedWidth(i == page ? 125 : 110);
  }
}

// An ID without a button leaves the present choice as it is. The model is not told.
void TFormSettings::Setlanguage(int langID) {
  for (QRadioButton* radio : languages_) {
    if (radio->property("Tag").toInt() == langID) radio->setChecked(true);
  }
}

// Leaves out the density, the minus tolerance, the discount, the password and the language, whose
// own handlers have already given them to the model. A new control needs either such a handler or
// a line here.
void TFormSettings::TakeAll() {
  model_.LpAxmText = S(editLpAxm_->text());
  model_.UseTolerance = useTolerance_->isChecked();
  model_.PlusTolText = S(editPlusTol_->text());
  for (int i = 0; i < 3; ++i) {
    if (units_[i]->isChecked()) model_.UnitSystem = i;
  }
  for (int i = 0; i < 2; ++i) {
    if (noise_[i]->isChecked()) model_.NoiseSystem = i;
  }
  // The box gives -1 when it has no entries, so the index is not certain to name a currency.
  model_.CurrencyIndex = currency_->currentIndex();
  for (int i = 0; i < kViewSwitchCount; ++i) model_.View[i] = view_[i]->isChecked();
  for (std::size_t i = 0; i < contact_.size(); ++i)
    model_.Contact.*kContactControls[i].Field = S(contact_[i]->text());
  model_.Contact.MyName = S(editPoC_->text());
  model_.Contact.MyPhone = S(editPoCPhone_->text());
  model_.Contact.MyEMail = S(editPoCEmail_->text());
  model_.CutTenderText = cutTender_->isChecked();
  model_.TenderLimitText = S(editTenderLimit_->text());
  model_.UserDPI = userDPI_->isChecked();
  model_.UserDPIText = S(editUserDPI_->text());
  model_.EnableProxy = enableProxy_->isChecked();
  model_.ProxyServer = S(proxyServer_->text());
  model_.ProxyPort = S(proxyPort_->text());
  model_.ProxyUsername = S(proxyUser_->text());
  // The constructor opens the page named here, so the model carries the last page to the next
  // dialog made from it.
  model_.ActivePage = pages_->currentIndex();
}

// Each check that fails returns with the dialog open and m_OK still false. The model already holds
// the controls' values by then, which does no harm, since the next "Ok" collects them again.
void TFormSettings::GB_ContinueClick() {
  if (ui::FigureRefusalPending(*this)) return;  // its message is on the way
  TakeAll();
  const TSettingsModel::TRefusal refusal = model_.Refusal();
  if (!refusal.Text.empty()) {
    // the page of the refused edit comes to the front
    QLineEdit* refused = findChild<QLineEdit*>(Q(refusal.Edit));
    // The stack knows only its pages, so the page is found as the one that contains the edit. It
    // is turned before RefuseInput gets the edit, which would otherwise lie on a hidden page.
    for (int page = 0; page < pages_->count(); ++page)
      if (pages_->widget(page)->isAncestorOf(refused)) GB_Click(page);
    ui::RefuseInput(refusal.Text, refused);
    return;
  }
  const int currency = model_.ChosenCurrencyID();
  // A negative ID means there is nothing to ask. Without a ConfirmCurrency handler the new
  // currency is accepted unasked.
  if (currency >= 0 && ConfirmCurrency && !ConfirmCurrency(currency)) {
    // "No" or Escape on the question cancels it only: the options stay open
    model_.KeepCurrency();
    // The box must follow the model back, or the next "Ok" would take the declined currency from
    // it again.
    currency_->setCurrentIndex(model_.CurrencyIndex);
    return;
  }
  // Callers test m_OK rather than the dialog's result, so it has to be set before accept() ends
  // the modal display.
  m_OK = true;
  accept();
}

// Collects the controls first so that the check uses the user name and the "Enable Proxy" state as
// they are on the screen, not as they were when the dialog opened.
void TFormSettings::GB_CheckProxyClick() {
  TakeAll();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  imagePReady_->clear();
  // The model picks the picture and calls back to have it loaded into the label; the callback's
  // result tells it whether that worked.
  const TProxyCheck check = model_.CheckProxy(
      [this](const std::string& file) { return ui::LoadPngFitted(Q(file), *imagePReady_); });
  if (!check.PictureShown) imagePReady_->clear();
  labelPReady_->setText(Q(check.Label));
  QApplication::restoreOverrideCursor();
}

}  // namespace zephra
