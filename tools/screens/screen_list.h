#pragma once

// The entries of the screenshot tool: every GUI area registers its windows in the
// states worth a picture (tools/screens/<area>_screens.cpp with
// AddXxxScreens(TScreenList&), see screens.h); the tool zephra-screens opens each entry
// offscreen and saves it as <name>.png.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/prompts.h"

class QWidget;
class QImage;

namespace zephra {

class TZephra;

namespace ui {

// What a factory gets: the data folder of the build's sample catalogue, the language,
// an engine set up on that catalogue (made on first use), prompts that fail on any
// prompt and progress that reports nowhere.
class TScreenContext {
 public:
  TScreenContext(std::string dataFolder, int langID);
  ~TScreenContext();
  TScreenContext(const TScreenContext&) = delete;
  TScreenContext& operator=(const TScreenContext&) = delete;

  const std::string& DataFolder() const { return dataFolder_; }
  int LangID() const { return langID_; }
  // An engine on the sample catalogue with euro prices, an open search filter and
  // motor selection on; its currency and motor lists live as long as the context.
  TZephra& Engine();

  ScriptedPrompts Prompts;
  SilentProgress Progress;

 private:
  struct TEngineSet;
  std::string dataFolder_;
  int langID_;
  std::unique_ptr<TEngineSet> engine_;
};

// Keeps an object alive as long as the widget (or other object) it is given to; the
// factories hand their models and connections to the window they make.
template <typename T>
class TKept : public QObject {
 public:
  TKept(QObject* owner, std::unique_ptr<T> object) : QObject(owner), object_(std::move(object)) {}
  T& Get() { return *object_; }

 private:
  std::unique_ptr<T> object_;
};

template <typename T>
T& Keep(QObject* owner, std::unique_ptr<T> object) {
  return (new TKept<T>(owner, std::move(object)))->Get();
}

using TScreenFactory = std::function<std::unique_ptr<QWidget>(TScreenContext&)>;

// A window's own way of switching the language at run time, given to it as a child (the
// main window's: its core switches its views, searches and editors). A window without
// one hears of the switch as every window of the program does (LanguageNotifier).
class TLanguageSwitch : public QObject {
 public:
  TLanguageSwitch(QObject* window, std::function<void(int)> apply)
      : QObject(window), Apply(std::move(apply)) {}
  std::function<void(int)> Apply;
};

struct TScreenEntry {
  std::string Name;   // unique, kebab case: window and state ("viewer-fan-curves")
  std::string State;  // one line: the state shown
  TScreenFactory Factory;
};

class TScreenList {
 public:
  // Throws std::invalid_argument for a name that is not kebab case or already taken.
  void Add(std::string name, std::string state, TScreenFactory factory);
  const std::vector<TScreenEntry>& Entries() const { return entries_; }
  const TScreenEntry* Find(const std::string& name) const;

 private:
  std::vector<TScreenEntry> entries_;
};

// The window of `factory` shown at its least size, the size a user can shrink it to (the
// least size set or laid out), in place of its own: its fields and figures are to show
// whole there as well. TakeScreenShot shrinks it after showing it (and after a switch of
// the language) and names the size in each finding of the layout check.
TScreenFactory AtLeastSize(TScreenFactory factory);

// The outcome of one entry; Error is empty when the picture was taken.
struct TScreenShot {
  std::string Name;
  std::string Error;
};

struct TLayoutViolation;
struct TRefusalName;

// Builds the entry's widget on a fresh context, shows it offscreen, a dialog or main
// window at the size the smallest screen gives it (PlaceOnTheScreen, layout_check.h),
// and grabs it. Fails
// when the factory throws, a prompt (message included) appears, or the picture has no
// size or a single colour. The picture is written to `file` unless that is empty. With
// `layout` the shown window's layout check (layout_check.h) is added to it. With
// `switched` the window is made and shown in the other language and then switched to
// langID at run time (SwitchLanguage) before it is grabbed and checked; a dialog without
// a TLanguageSwitch of its own is made in langID (the program makes it anew). With `gate`
// the command check (gate_check.h) of the window after its picture and layout check; the
// refusals it brings about are no prompts of the entry. With `refusals` each figure edit's
// label beside the name its refusal gives it (RefusalNames), likewise no prompts.
TScreenShot TakeScreenShot(const TScreenEntry& entry, const std::string& dataFolder, int langID,
                           const std::string& file, QImage* picture = nullptr,
                           std::vector<TLayoutViolation>* layout = nullptr, bool switched = false,
                           std::vector<TLayoutViolation>* gate = nullptr,
                           std::vector<TRefusalName>* refusals = nullptr);

// The program's language switch at run time, for a shown window: the language of the
// formats, globals, translator and Qt's own texts, then the window's TLanguageSwitch or
// the announcement to every window; the events it causes are processed.
void SwitchLanguage(QWidget& window, int langID);
// The window's own language switch; nullptr when it has none.
TLanguageSwitch* OwnSwitch(const QWidget& window);

// True when every pixel of the picture has the same colour (or it has none).
bool IsFlatPicture(const QImage& picture);

}  // namespace ui
}  // namespace zephra
