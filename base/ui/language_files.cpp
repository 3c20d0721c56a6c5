/*
 * Puts the program's language on its widgets from three sources: Qt's own translation, captions
 * translated from a key, and the texts of "*.lng" files. A caption's key stays on its control, so
 * RetranslateCaptions can work it out again after a switch. A language file's text goes straight
 * to the widget and leaves the key as it was. RetranslateCaptions therefore overwrites such a text
 * on a keyed control, and ApplyLanguageFiles has to run after it.
 */
#include "base/ui/language_files.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/text/text_routines.h"

namespace zephra::ui {

namespace fs = std::filesystem;

TLanguageNotifier& LanguageNotifier() {
  static TLanguageNotifier notifier;
  return notifier;
}

bool SetQtLanguage(int langID, const QString& folder) {
  // Kept from call to call, because QCoreApplication does not take ownership of an installed
  // translator. It is removed from the application before it is deleted, and set to null so that
  // an early return below leaves no dangling pointer for the next call.
  static QTranslator* installed = nullptr;
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  // The program's languages by their Windows ids, as Qt names its translations.
  const char* name = langID == 1031 ? "de" : nullptr;
  if (name == nullptr || QCoreApplication::instance() == nullptr) return false;
  auto translator = std::make_unique<QTranslator>();
  const QString from =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  if (!translator->load(QString("qtbase_") + name, from)) return false;
  // Ownership passes to the static pointer only after a successful load; when loading fails, the
  // unique_ptr deletes the translator.
  installed = translator.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

namespace {

QString KeyText(const QObject& control) {
  return QString::fromStdString(
      TranslateText(control.property("caption").toString().toStdString()));
}

}  // namespace

void SetCaptionKey(QWidget& control, const char* key) {
  // Has to come before the text is set, since KeyText reads the key back from this property.
  control.setProperty("caption", key);
  if (auto* label = qobject_cast<QLabel*>(&control))
    label->setText(KeyText(control));
  else if (auto* button = qobject_cast<QAbstractButton*>(&control))
    button->setText(KeyText(control));
}

void RetranslateCaptions(QWidget& root) {
  for (QLabel* label : root.findChildren<QLabel*>())
    if (label->property("caption").isValid()) label->setText(KeyText(*label));
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
    if (button->property("caption").isValid()) button->setText(KeyText(*button));
}

namespace {

bool SetText(QObject& object, const std::string& property, const QString& text) {
  // Property names compare without regard to case: "Caption" and "CAPTION" are the same.
  const std::string kind = UpperCaseAZ(property);
  if (kind == "HINT") {
    if (auto* widget = qobject_cast<QWidget*>(&object))
      widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(&object))
      action->setToolTip(text);
    else
      return false;
    return true;
  }
  if (kind != "CAPTION" && kind != "TEXT" && kind != "TITLE") return false;
  // The plain widget comes last because labels, buttons, menus and group boxes are widgets too: a
  // menu, itself a popup window, would otherwise get a window title instead of its menu title. A
  // child widget of another kind has no text to set here and counts as not applied.
  if (auto* label = qobject_cast<QLabel*>(&object))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(&object))
    button->setText(text);
  else if (auto* action = qobject_cast<QAction*>(&object))
    action->setText(text);
  else if (auto* menu = qobject_cast<QMenu*>(&object))
    menu->setTitle(text);
  else if (auto* group = qobject_cast<QGroupBox*>(&object))
    group->setTitle(text);
  else if (auto* widget = qobject_cast<QWidget*>(&object); widget != nullptr && widget->isWindow())
    widget->setWindowTitle(text);
  else
    return false;
  return true;
}

}  // namespace

int ApplyLanguageFiles(QWidget& window, int langID, const std::string& folder) {
  // Takes the error of a folder that cannot be opened, so that the loop runs over nothing instead
  // of throwing.
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
  const std::string section = window.objectName().toStdString();
  int applied = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (UpperCaseAZ(entry.path().extension().string()) != ".LNG") continue;
    std::vector<std::pair<std::string, std::string>> texts;
    try {
      const TIniFile file(entry.path().string(), false);
      if (file.ReadInteger("Translation", "TargetLangID", 0) != langID) continue;
      texts = file.ReadSectionValues(section);
    } catch (const std::exception&) {
      continue;  // a file that cannot be read changes nothing
    }
    for (const auto& [key, value] : texts) {
      // Split at the last dot, so the object name may hold dots itself: "Page.Label1.Hint" gives
      // the object "Page.Label1" and the property "Hint".
      const std::size_t dot = key.rfind('.');
      if (dot == std::string::npos) continue;
      const QString name = QString::fromStdString(key.substr(0, dot));
      // The window is compared first because findChild looks only below it.
      QObject* target = name == window.objectName() ? &window : window.findChild<QObject*>(name);
      if (target != nullptr && SetText(*target, key.substr(dot + 1), QString::fromStdString(value)))
        ++applied;
    }
  }
  return applied;
}

}  // namespace zephra::ui
