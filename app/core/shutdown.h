#pragma once

// The close of the program without its windows: asking the editors, cleaning the
// temporary folder, saving the settings, freeing the program-wide objects and the
// restart after a requested web update.

#include <functional>
#include <string>
#include <vector>

namespace zephra {

struct TShellEnvironment;
class TStartup;

class TShutdown {
 public:
  // Closes what `startup` made.
  TShutdown(TShellEnvironment& env, TStartup& startup);

  // Whether the project editor and the life-cycle-cost editor let the program close
  // (asking about unsaved data); none set: yes.
  std::function<bool()> ProjectCanClose;
  std::function<bool()> LCCCanClose;
  // Objects that borrow items of the catalogue lists (search dialogs, views); freed
  // before the lists.
  std::vector<std::function<void()>> FreeBorrowers;

  // Without closeDirect the editors are asked in turn, the project editor first; the
  // first that refuses (the user cancelled its question) stops the close there, and the
  // other is not asked. True when the close may go on.
  bool CanClose(bool closeDirect);
  // The temporary folder is cleaned when no other instance runs; without closeDirect
  // the registry, UpdateID 0 and the settings are written and the text databases
  // closed.
  void Close(bool closeDirect);
  // Frees the program-wide objects and starts the program again when this run asked
  // for a web update and its marker is still there. True when it restarted.
  bool Destroy();

  // The menu command "Web-Update": creates the marker "DoUpdate" and deletes
  // "version.info", so the next start runs an update pass. True when the window is to
  // close now; otherwise the message "automatischer Neustart fehlgeschlagen, bitte
  // Zephra10 neustarten." was shown.
  bool RequestWebUpdate();

 private:
  TShellEnvironment& env_;
  TStartup& startup_;
  bool markerCreated_ = false;
};

}  // namespace zephra
