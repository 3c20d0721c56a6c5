#pragma once

// The program-wide language switch on the widget side: the signal every window listens
// to (each then runs its Translate()), and the language files "*.lng" that replace
// captions by object name after Translate().
//
// A language file is an INI text: section "Translation" with "TargetLangID" (the
// language it is for), then one section per window (its object name) whose keys are
// "<object name>.<property>" (Caption, Text, Title, Hint) and whose values are the texts.

#include <QObject>
#include <QString>
#include <string>

class QWidget;

namespace zephra::ui {

class TLanguageNotifier : public QObject {
  Q_OBJECT

 signals:
  void LanguageChanged(int langID);
};

// The one notifier of the program.
TLanguageNotifier& LanguageNotifier();

// Qt's own texts (file choosers, message box buttons, the key names of shortcuts) in the
// program language: the translation "qtbase_<language>" of the folder (Qt's translations
// by default) replaces the one installed before; English and a language whose file is
// missing leave Qt's English texts. Whether a translation is installed now.
bool SetQtLanguage(int langID, const QString& folder = {});

// A label's or button's text as the translation of its key; the key stays on the
// control (property "caption") for RetranslateCaptions.
void SetCaptionKey(QWidget& control, const char* key);
template <class Control>
Control* Captioned(Control* control, const char* key) {
  SetCaptionKey(*control, key);
  return control;
}
// Every label and button below root that carries a key: its text translated again (after
// a switch of the program's language).
void RetranslateCaptions(QWidget& root);

// Applies every "*.lng" file of the folder meant for langID to the window: its section
// (the window's object name) sets the properties of the window and its children by
// object name. Unknown objects and properties are skipped; returns the texts set.
int ApplyLanguageFiles(QWidget& window, int langID, const std::string& folder);

}  // namespace zephra::ui
