#include "base/ui/qt_prompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/qm_language.h"
#include "base/ui/qm_edit.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon IconOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::mkWarning: return QMessageBox::Warning;
    case TMessageKind::mkError: return QMessageBox::Critical;
    case TMessageKind::mkInformation: break;
  }
  return QMessageBox::Information;
}

// "Datei.pdf" stays, "Datei" becomes "Datei.pdf".
std::string WithDefaultExt(const std::string& path, const std::string& ext) {
  if (path.empty() || ext.empty() || !QFileInfo(Q(path)).suffix().isEmpty()) return path;
  return path + "." + ext;
}

QString StartPath(const TFileRequest& r) {
  if (r.Folder.empty()) return Q(r.FileName);
  return QDir(Q(r.Folder)).filePath(Q(r.FileName));
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    if (!name.contains('(')) name += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << name;
  }
  if (out.isEmpty() && !filter.empty()) out << Q(filter);
  return out.join(";;");
}

std::unique_ptr<QMessageBox> MakeQuestionBox(const TQuestion& question, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(IconOf(question.Kind), Q(question.Caption),
                                           Q(question.Text), QMessageBox::NoButton, parent);
  for (const TPromptButton& b : question.Buttons) {
    QPushButton* button = box->addButton(Q(TranslateText(b.Caption)), QMessageBox::ActionRole);
    button->setProperty("result", b.Result);
    if (b.Result == question.DefaultResult) box->setDefaultButton(button);
  }
  return box;
}

std::unique_ptr<QDialog> MakeInputDialog(const TInputRequest& request, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(Q(request.Caption));
  auto* layout = new QVBoxLayout(dialog.get());
  auto* prompt = new QLabel(Q(request.Prompt), dialog.get());
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* edit = new TQmEdit(dialog.get());
  edit->setObjectName("Edit_Input");
  edit->setText(Q(request.Text));
  edit->setVisible(request.ShowInput);
  if (request.KeyPressType == TInputKind::kpInt) InstallKeyFilter(*edit, TKeyFilterKind::kfInt);
  if (request.KeyPressType == TInputKind::kpDbl) InstallKeyFilter(*edit, TKeyFilterKind::kfFloat);
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(dialog.get());
  const auto caption = [](const std::string& own, const char* preset) {
    return Q(own.empty() ? TranslateText(preset) : own);
  };
  QDialog* d = dialog.get();
  QPushButton* ok = buttons->addButton(caption(request.OkCaption, "OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(caption(request.CancelCaption, "Abbrechen"), QDialogButtonBox::RejectRole);
  QObject::connect(ok, &QPushButton::clicked, d, [d] { d->done(prOK); });
  QObject::connect(cancel, &QPushButton::clicked, d, [d] { d->done(prCancel); });
  if (request.ShowLater) {
    QPushButton* later = buttons->addButton(Q(TranslateText("Später festlegen")),
                                            QDialogButtonBox::ActionRole);
    QObject::connect(later, &QPushButton::clicked, d, [d] { d->done(prLater); });
  }
  ok->setDefault(true);
  layout->addWidget(buttons);
  return dialog;
}

QString InputDialogText(const QDialog& dialog) {
  const auto* edit = dialog.findChild<TQmEdit*>("Edit_Input");
  return edit ? edit->text() : QString();
}

void TQtPrompts::ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text) {
  QMessageBox box(IconOf(kind), Q(caption), Q(text), QMessageBox::Ok, parent_);
  box.exec();
}

int TQtPrompts::Ask(const TQuestion& question) {
  std::unique_ptr<QMessageBox> box = MakeQuestionBox(question, parent_);
  box->exec();
  const QAbstractButton* clicked = box->clickedButton();
  return clicked ? clicked->property("result").toInt() : prCancel;
}

std::string TQtPrompts::OpenFile(const TFileRequest& request) {
  const QString path = QFileDialog::getOpenFileName(parent_, Q(request.Title), StartPath(request),
                                                    QtFileFilter(request.Filter));
  return WithDefaultExt(path.toStdString(), request.DefaultExt);
}

std::string TQtPrompts::SaveFile(const TFileRequest& request) {
  const QString path = QFileDialog::getSaveFileName(parent_, Q(request.Title), StartPath(request),
                                                    QtFileFilter(request.Filter));
  return WithDefaultExt(path.toStdString(), request.DefaultExt);
}

std::string TQtPrompts::ChooseFolder(const std::string& title, const std::string& folder) {
  return QFileDialog::getExistingDirectory(parent_, Q(title), Q(folder)).toStdString();
}

TInputAnswer TQtPrompts::Input(const TInputRequest& request) {
  std::unique_ptr<QDialog> dialog = MakeInputDialog(request, parent_);
  const int result = dialog->exec();
  return {result == 0 ? prCancel : result, InputDialogText(*dialog).toStdString()};
}

bool TQtPrompts::OpenDocument(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) return false;
  const QString target = Q(fileOrUrl);
  const QFileInfo info(target);
  if (info.exists()) return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
  const QUrl url(target, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty() || url.scheme().size() == 1) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace zephra::ui
