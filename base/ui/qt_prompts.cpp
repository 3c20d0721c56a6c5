#include "base/ui/qt_prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "base/i18n/translations.h"
#include "base/ui/mnemonics.h"
#include "base/ui/str_input_form.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon IconOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::mkWarning:
      return QMessageBox::Warning;
    case TMessageKind::mkError:
      return QMessageBox::Critical;
    case TMessageKind::mkInformation:
      break;
  }
  return QMessageBox::Information;
}

// The progress rings (stay-on-top tool windows) step aside while a message or question
// is shown, so that they never cover it, and come back afterwards.
class TRingsAside {
 public:
  TRingsAside() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "FormSearchScreen" && window->isVisible()) {
        window->hide();
        hidden_.push_back(window);
      }
  }
  ~TRingsAside() {
    for (const QPointer<QWidget>& window : hidden_)
      if (window) window->show();
  }
  TRingsAside(const TRingsAside&) = delete;
  TRingsAside& operator=(const TRingsAside&) = delete;

 private:
  std::vector<QPointer<QWidget>> hidden_;
};

QString& LastChosenFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString FileChooserStartPath(const TFileRequest& request) {
  QString folder = Q(request.Folder);
  if (folder.isEmpty()) folder = LastChosenFolder();
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(Q(request.FileName));
}

void RememberChosenFile(const QString& path) {
  if (!path.isEmpty()) LastChosenFolder() = QFileInfo(path).absolutePath();
}

namespace {

// An extension as written in a filter or a request ("*.csv", ".csv", "csv") without its
// pattern marks; empty where it stands for any extension ("*.*", "*") or is none.
QString PlainExtension(QString ext) {
  ext = ext.trimmed();
  while (ext.startsWith('*') || ext.startsWith('.')) ext.remove(0, 1);
  if (ext.contains('*') || ext.contains('?') || ext.contains('/') || ext.contains(' ')) return {};
  return ext;
}

// The first pattern of a file kind in Qt's form ("CSV - Datei (*.csv *.txt)" gives
// "*.csv").
QString FirstPattern(const QString& kind) {
  const int open = kind.lastIndexOf('('), close = kind.lastIndexOf(')');
  if (open < 0 || close < open) return {};
  return kind.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts).value(0);
}

}  // namespace

std::string WithChosenExtension(const std::string& path, const QString& chosenKind,
                                const std::string& defaultExt) {
  if (path.empty() || !QFileInfo(Q(path)).suffix().isEmpty()) return path;
  QString ext = PlainExtension(FirstPattern(chosenKind));
  if (ext.isEmpty()) ext = PlainExtension(Q(defaultExt));
  return ext.isEmpty() ? path : path + "." + ext.toStdString();
}

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // the file kind's name in the program language, its patterns after it
    QString name = parts[i].trimmed();
    if (const int open = name.lastIndexOf(" ("); open > 0 && name.endsWith(')'))
      name.truncate(open);
    out << Q(TranslateText(name.trimmed().toStdString())) + " (" +
               QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  if (out.isEmpty() && !filter.empty()) out << Q(filter);
  return out.join(";;");
}

namespace {

int EscapeAnswer(const TQuestion& question) {
  return question.EscapeResult != prNone ? question.EscapeResult : prCancel;
}

// An answered box leaves the screen before anything else goes on: hidden, deleted, and
// the repaints of the windows it covered done (no input is taken meanwhile), so that a
// box asked straight after it (the questions of a file being opened) never opens with
// the picture of this one still showing behind it.
void CloseAnswered(std::unique_ptr<QMessageBox> box) {
  box->hide();
  box.reset();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

std::unique_ptr<QMessageBox> MakeQuestionBox(const TQuestion& question, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(IconOf(question.Kind), Q(question.Caption),
                                           Q(question.Text), QMessageBox::NoButton, parent);
  for (const TPromptButton& b : question.Buttons) {
    QPushButton* button = box->addButton(Q(b.Caption), QMessageBox::ActionRole);
    button->setProperty("result", b.Result);
    if (b.Result == question.DefaultResult) box->setDefaultButton(button);
    // Escape and the box's own close button give the answer that changes nothing.
    if (b.Result == EscapeAnswer(question)) box->setEscapeButton(button);
  }
  // Alt and a letter press a button, in every language
  AddMnemonics(box->buttons());
  return box;
}

void TQtPrompts::ShowMessage(TMessageKind kind, const std::string& caption,
                             const std::string& text) {
  const TRingsAside aside;
  auto box =
      std::make_unique<QMessageBox>(IconOf(kind), Q(caption), Q(text), QMessageBox::Ok, parent_);
  AddMnemonics(box->buttons());
  box->exec();
  CloseAnswered(std::move(box));
}

int TQtPrompts::Ask(const TQuestion& question) {
  const TRingsAside aside;
  std::unique_ptr<QMessageBox> box = MakeQuestionBox(question, parent_);
  box->exec();
  const QAbstractButton* clicked = box->clickedButton();
  const int answer = clicked ? clicked->property("result").toInt() : EscapeAnswer(question);
  CloseAnswered(std::move(box));
  return answer;
}

std::string TQtPrompts::OpenFile(const TFileRequest& request) {
  QString kind;
  const QString path =
      QFileDialog::getOpenFileName(parent_, Q(request.Title), FileChooserStartPath(request),
                                   QtFileFilter(request.Filter), &kind);
  RememberChosenFile(path);
  // a file that is there is opened as named, with or without an extension
  if (QFileInfo(path).isFile()) return path.toStdString();
  return WithChosenExtension(path.toStdString(), kind, request.DefaultExt);
}

std::string TQtPrompts::SaveFile(const TFileRequest& request) {
  QString kind;
  const QString path =
      QFileDialog::getSaveFileName(parent_, Q(request.Title), FileChooserStartPath(request),
                                   QtFileFilter(request.Filter), &kind);
  RememberChosenFile(path);
  return WithChosenExtension(path.toStdString(), kind, request.DefaultExt);
}

std::string TQtPrompts::ChooseFolder(const std::string& title, const std::string& folder) {
  return QFileDialog::getExistingDirectory(parent_, Q(title), Q(folder)).toStdString();
}

TInputAnswer TQtPrompts::Input(const TInputRequest& request) {
  TFormInput dialog(request, parent_);
  return dialog.Answer(dialog.exec());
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
