/*
 * Builds a prompt dialog of fixed width and checks its entry at each change of the text. A button
 * ends the dialog with its own result code through done(), and Answer turns that code and the
 * entry into the caller's answer. EntryChanged sets the state of OK from Check, and the Enter key
 * respects that state because it goes through the same button.
 */
#include "base/ui/str_input_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/input_check.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The fixed places below rest on this width: the entry's 394 px leave 3 px on either side, and
// three buttons of 100 px at 25, 150 and 275 leave gaps of 25 px.
constexpr int kClientWidth = 400;

QPushButton* Button(const char* name, int left, int result, QWidget* parent, QDialog* dialog) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setGeometry(left, 2, 100, 25);
  // Keeps QDialog from pressing a button on Enter by itself; eventFilter handles that key in the
  // entry.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, dialog,
                   [dialog, result] { dialog->done(result); });
  return button;
}

}  // namespace

TFormInput::TFormInput(QWidget* parent) : QDialog(parent) {
  setObjectName("FormInput");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  QFont font("Segoe UI");
  font.setPixelSize(12);
  setFont(font);
  setFixedWidth(kClientWidth);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 3, 0, 10);
  layout->setSpacing(0);
  Label_Prompt = new QLabel(this);
  Label_Prompt->setObjectName("Label_Prompt");
  Label_Prompt->setWordWrap(true);
  Label_Prompt->setContentsMargins(3, 0, 3, 3);
  layout->addWidget(Label_Prompt);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedHeight(35);
  Edit_Input = new QLineEdit(Panel2);
  Edit_Input->setObjectName("Edit_Input");
  Edit_Input->setGeometry(3, 5, 394, 23);
  Edit_Input->installEventFilter(this);
  layout->addWidget(Panel2);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(30);
  GB_OK = Button("GB_OK", 25, prOK, Panel1, this);
  GB_OK->setEnabled(false);
  GB_Later = Button("GB_Later", 150, prLater, Panel1, this);
  GB_Later->hide();
  GB_Cancel = Button("GB_Cancel", 275, prCancel, Panel1, this);
  layout->addWidget(Panel1);

  connect(Edit_Input, &QLineEdit::textChanged, this, [this] { EntryChanged(); });
  Translate();
}

TFormInput::TFormInput(const TInputRequest& request, QWidget* parent) : TFormInput(parent) {
  setWindowTitle(Q(request.Caption));
  Label_Prompt->setText(Q(request.Prompt));
  Edit_Input->setText(Q(request.Text));
  // Edit_Input lies in this panel, so hiding it removes the whole row from the layout.
  Panel2->setVisible(request.ShowInput);
  // setText above may have checked the entry against the still empty Check, and an empty text
  // signals no change at all; hence the EntryChanged call at the end.
  Check = request;
  GB_Later->setVisible(request.ShowLater);
  // Replaces the translated caption that the delegated constructor has set; an empty one keeps it.
  if (!request.OkCaption.empty()) GB_OK->setText(Q(request.OkCaption));
  if (!request.CancelCaption.empty()) GB_Cancel->setText(Q(request.CancelCaption));
  EntryChanged();
}

void TFormInput::Translate() {
  GB_OK->setText(Q(TranslateText("OK")));
  GB_Later->setText(Q(TranslateText("Set later")));
  GB_Cancel->setText(Q(TranslateText("Cancel")));
}

// Closing with Esc yields QDialog's own code 0, which becomes prCancel like any other unknown
// code. The entry is passed on whatever the result.
TInputAnswer TFormInput::Answer(int result) const {
  return {result == prOK || result == prLater ? result : prCancel,
          InputAnswerText(Check, Edit_Input->text().toStdString())};
}

void TFormInput::showEvent(QShowEvent* event) {
  // Check is public and may have been set since construction, so the entry is checked anew; the
  // next line must follow, as this call can disable OK.
  EntryChanged();
  if (!Check.CheckInput) GB_OK->setEnabled(true);
  // as high as its rows need at its width (the prompt wraps by the width, which may have
  // grown to the title's); a size hint's height is that of a narrower window
  resize(width(), layout()->totalHeightForWidth(width()));
  QDialog::showEvent(event);
}

void TFormInput::EntryChanged() {
  const bool valid = InputValid(Check, Edit_Input->text().toStdString());
  GB_OK->setEnabled(valid);
  QPalette pal = Edit_Input->palette();
  pal.setColor(QPalette::Text, valid ? Qt::black : Qt::red);
  Edit_Input->setPalette(pal);
}

bool TFormInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit_Input && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (GB_OK->isEnabled()) GB_OK->click();
      // Enter is consumed even while OK is disabled, so it never reaches the dialog's own key
      // handling.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zephra::ui
