#pragma once

// The direct search without widgets: finds fans, accessories and wiring diagrams by
// article number or name while the user types (one search after the last keystroke
// of a debounce interval), lists copies of the hits with typed sort values, builds
// the quick information and its documents, and hands chosen hits over: fans to open
// in views, an accessory (with its position) to the project.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/doc/document_panels.h"
#include "base/prompts.h"
#include "engine/direct_find.h"
#include "engine/engine_settings.h"
#include "search/core/hand_over.h"

namespace zephra {

class TZephra;

enum class TDirectMode { dimAll, dimAcc };

// Search types: the tags of the three type panels.
enum TDirectType : int { stFans = 0, stAccessories = 1, stWiringDiagrams = 2 };

// Which input was edited last (DST4).
enum TDirectInput : int { diNone = 0, diName = 1, diArtNr = 2 };

// How the dialog was left (mResult).
enum TDirectResult : int { drClosed = 0, drSelect = 1, drAddToProject = 2 };

// The debounce timer: started again by every keystroke, fires once after the
// interval (the form's QTimer; tests fire it by hand).
class IDebounceTimer {
 public:
  virtual ~IDebounceTimer() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
};

// Writes an accessory's tender text ("TexteA" of its AText, text blocks and
// placeholders filled) to a file: as DOCX, or as Windows-1252 text wrapped at
// lineWidth (0: unwrapped). False when there is no text: then no file is written.
class ITenderTextWriter {
 public:
  virtual ~ITenderTextWriter() = default;
  virtual bool WriteTenderText(const TDFResult& hit, const std::string& fileName, bool docx,
                               int lineWidth) = 0;
};

// Column of the result list: caption (German, translated when shown), width, sort tag
// (0 text, 1 whole number, 2 number, 4 price).
struct TDirectColumn {
  std::string Caption;
  int Width = 0;
  int SortTag = 0;
};

// One row: its own copy of the hit, the cell texts and the typed sort values.
struct TDirectRow {
  std::unique_ptr<TDFResult> Hit;
  std::vector<std::string> Texts;  // caption, then the sub-items
  std::vector<double> Numbers;     // per column: the value of sort tags 1, 2 and 4
  bool OnRequest = false;          // price on request: last in both directions
};

// What the quick information of the selected rows shows.
struct TDirectQuickInfo {
  std::string ShortDes;     // key of the short text ("TexteKB"); empty: no text
  std::string Picture;      // picture file
  bool FitPicture = false;  // scaled to fit (accessories, wiring diagrams)
  bool Archived = false;    // "Archived" shown
  bool SelectVisible = false;
  bool AddVisible = false;
  std::vector<TDocumentEntry> Documents;
};

// An accessory for the project: a copy of the hit; in mode dimAll its Bezeichnung is
// the position the user entered (empty after "Set later").
struct TAccessoryHandOver {
  TDFResult Hit;
};

class TDirectSearchCore {
 public:
  static constexpr int kInterval = 500;  // ms after the last keystroke
  int Interval = kInterval;

  TDirectSearchCore(TZephra& engine, IPrompts& prompts, IDebounceTimer& timer);
  ~TDirectSearchCore();

  // Services of the creator: the tender-text writer (none: tender texts do nothing).
  void SetTenderTextWriter(ITenderTextWriter* writer) { tenderWriter_ = writer; }

  TDirectMode Mode() const { return mode_; }
  // A different mode resets the form.
  void SetMode(TDirectMode mode);
  // Empties the list and starts on fan search (dimAll) or accessory search (dimAcc).
  void ResetForm();
  // On every show: mResult 0, units and density of the program.
  void Show();

  // Click on a type panel: the type's labels, hints and columns, the list emptied; the
  // timer starts when an input holds a text.
  void SearchTypeClick(int type);
  int SearchTyp() const { return searchTyp_; }
  int DST4() const { return dst4_; }
  // The inputs changed (their real texts, never the grey hints).
  void EditArtNrChange(const std::string& text);
  void EditNameChange(const std::string& text);
  const std::string& ArtNrText() const { return artNr_; }
  const std::string& NameText() const { return name_; }
  // The timer fired: it stops and the search of the type and the last input runs.
  void TimerFired();
  // Esc, a type click or a keystroke.
  bool BreakSearch = false;

  // Labels and grey hints of the current type (translated).
  std::string ArtNrLabel() const;
  std::string NameLabel() const;
  std::string ArtNrHint() const;
  std::string NameHint() const;
  std::vector<TDirectColumn> Columns() const;
  bool MultiSelect() const { return mode_ == TDirectMode::dimAll && searchTyp_ == stFans; }

  const std::vector<TDirectRow>& Rows() const { return rows_; }
  const std::string& LabelQuery() const { return labelQuery_; }
  bool ListLoaded() const { return listLoaded_; }
  // After a currency change: the list counts as not loaded (the next show resets it).
  void MarkNotLoaded() { listLoaded_ = false; }
  // Column click: the column sorted last toggles its direction, another starts
  // ascending.
  void ColumnClick(int column);
  int SortDir() const { return sortDir_; }

  TDirectQuickInfo QuickInfo(const std::vector<int>& selected) const;

  // "Select Product": the frequency and motor type of the first selected hit into
  // SearchFilter (dimAll), the fan records of the selection, mResult 1. True: close.
  bool SelectProduct(const std::vector<int>& selected);
  // "Add to Project": asks for the position; false after Cancel (the dialog stays).
  bool AddToProject(int selected);
  // "Close".
  void Close();
  // Double click on a row; true when the dialog closes.
  bool DoubleClick(const std::vector<int>& selected);
  // A released document button of the quick information of row `selected`.
  void DocumentReleased(const TDocumentEntry& entry, int kind, bool rightButton, int selected);
  // The list as CSV (captions, then the rows) after the save dialog.
  void ExportCsv();

  int mResult = drClosed;
  TSearchFilter SearchFilter;  // Freq and Motortype of the fan chosen last
  int OpendFans = 0;           // fan views open, set by the main window
  // The hand-over of the last "Select Product" (fans, count 1, no operating point)
  // and "Add to Project".
  const TFanHandOver& ChosenFans() const { return chosenFans_; }
  const TAccessoryHandOver* ChosenAccessory() const { return chosenAccessory_.get(); }

 private:
  void StartTimerForInputs();
  void Search();
  void RunFinder(const std::string& text);
  void AddRow(const TDFResult& hit);
  void ClearList();
  void SortRows();
  void SaveTenderText(const TDFResult& hit, int kind);
  const TDFResult* HitAt(int row) const;

  TZephra& engine_;
  IPrompts& prompts_;
  IDebounceTimer& timer_;
  ITenderTextWriter* tenderWriter_ = nullptr;
  TDirectMode mode_ = TDirectMode::dimAll;
  int searchTyp_ = stAccessories;
  int dst4_ = diNone;
  std::string artNr_, name_;
  std::vector<TDirectRow> rows_;
  std::string labelQuery_;
  bool listLoaded_ = false;
  int columnToSort_ = -1, lastSorted_ = -1;
  int sortDir_ = 0;
  TFanHandOver chosenFans_{TChoiceSource::Direct, {}};
  std::unique_ptr<TAccessoryHandOver> chosenAccessory_;
};

}  // namespace zephra
