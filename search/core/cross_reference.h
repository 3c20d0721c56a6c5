#pragma once

// The cross reference without widgets: filters the competitor fans of table
// CrossReference (every filter text a bound value), lists the own types offered for
// the chosen one with their details and documents, and hands the chosen own type to
// the main window.

#include <optional>
#include <string>
#include <vector>

#include "base/db/value.h"
#include "base/doc/document_panels.h"
#include "base/prompts.h"
#include "engine/add_files.h"
#include "engine/engine_settings.h"
#include "engine/zephra_records.h"
#include "search/core/direct_search.h"
#include "search/core/hand_over.h"

namespace zephra {

class TDBConnection;
class TQmADOQuery;

// The filter boxes of step 1, in the order of the list columns.
enum TCRBox : int { cbTypeOfFan, cbCompetitor, cbSerie, cbBladeDiameter, cbVoltage, cbNone };

// The texts of the filter boxes and of the name edit ("*" as wildcard).
struct TCRFilter {
  std::string TypeOfFan, Competitor, Serie, BladeDiameter, Voltage, Name;
};

// A WHERE clause with its bound values (":p1", ":p2", ... in order).
struct TCRClause {
  std::string Where;
  std::vector<TDBValue> Params;
};

// The clause of the competitor list, or of the list of box `listed` (which never
// filters on its own column): equality for the boxes ("1~"/"3~" of voltage and series
// as "1x"/"3x", the blade size as a number), for the name equality or LIKE ("*" as
// "%"; nothing for "*" alone), always "Archiv=0".
TCRClause FilterClause(const TCRFilter& filter, TCRBox listed = cbNone);

// A box value as the user reads it: the type of fan and the competitor are catalogue
// words in the language of the program; the other columns are names and numbers.
std::string CRValueText(TCRBox box, const std::string& value);

// One competitor row.
struct TCRData {
  int ID = 0;
  std::string FanType, Manufacturer, FanSerie, FanName, PDF_File, Frequency, MotorType, Motor,
      NomVoltage;
  double BladeSize = 0, Temperature = 0;
  bool NoZP10Types = false;
  std::string ZP10Types, EditDate;
};

// One entry of ZP10Types: type|variant title|frequency|motor type|motor id.
struct TZP10Entry {
  std::string vTyp, Bezeichnung, Frequency, MotorType;
  int MotorID = 0;
};
// The entries separated by ";"; an entry without five parts or with a motor id that is
// no whole number is passed over.
std::vector<TZP10Entry> ParseZP10Types(const std::string& text);

// The article variant of an own type: what the cross reference reads of it.
struct TZP10Variant {
  std::string ArtNr, Bezeichnung, LangID;
  int MotorID = 0;
  TMotorDaten Motor;  // Baugroesse, PNenn, Polzahl, Bauform, f, maxN
  bool MotInArtNo = false;
  std::string AccBasic, AccAdd;
};

// One own type offered for a competitor fan, with its details.
struct TZP10Data {
  std::string vTyp, Frequency, Phase, MotorType;
  bool Archiv = false, ExFan = false;
  int MCat = 0, SCat = 0, Serie = 0;
  std::string ShortDesc, PDFFile, BA, KE, ZusatzDL, ZusatzDL2;
  std::vector<TAddFile> AddFiles;
  TZP10Variant Variante;
};

// Quick information of an own type.
struct TCRQuickInfo {
  std::string ShortDesc;  // key of the knowledge text; empty: text hidden
  int DocumentTop = 275;  // 355 with a knowledge text
  std::string Picture;
  bool Archived = false;
  std::vector<TDocumentEntry> Documents;
};

class TCrossReferenceCore {
 public:
  static constexpr int kInterval = 500;

  // The main database's connection (the main window's).
  TCrossReferenceCore(TDBConnection& connection, IPrompts& prompts, IDebounceTimer& timer);

  TCRFilter Filter;

  // The list of a box on drop-down: an empty entry, then the values matching the other
  // filters; `selected` gets the index of the box's text after the empty entry (0 when
  // not found). The box's text stays in Filter.
  std::vector<std::string> BoxList(TCRBox box, int& selected);
  // A box changed: the filter takes the text and the competitor list is searched.
  void BoxChanged(TCRBox box, const std::string& text);
  // The name edit changed: searched once the timer fires.
  void NameChanged(const std::string& text);
  void TimerFired();

  // Refills the competitor list with the current filters; the own types are emptied.
  void SearchComp();
  const std::vector<TCRData>& Competitors() const { return competitors_; }
  std::vector<std::string> CompetitorTexts(int row) const;

  // Selects a competitor row (-1: none): its document and its own types.
  void SelectCompetitor(int row);
  bool ShowNoZP10Types() const { return noOwnTypes_; }
  const std::vector<TDocumentEntry>& CompetitorDocuments() const { return competitorDocs_; }
  const std::vector<TZP10Data>& OwnTypes() const { return ownTypes_; }
  std::vector<std::string> OwnTypeTexts(int row) const;
  TCRQuickInfo QuickInfo(int ownRow) const;

  // "Select Product": the chosen own type as a value; "Close": none.
  void SelectProduct(int ownRow);
  void Close() { Result.reset(); }
  std::optional<TZP10Data> Result;
  // The chosen own type for the main window (no fan without a result).
  TFanHandOver HandOver() const;

  void DocumentReleased(const TDocumentEntry& entry, int kind, bool rightButton);

 private:
  void OpenQuery(TQmADOQuery& query, const std::string& sql,
                 const std::vector<TDBValue>& params) const;
  void LoadDetails(TZP10Data& own) const;
  std::string& BoxText(TCRBox box);

  TDBConnection& connection_;
  IPrompts& prompts_;
  IDebounceTimer& timer_;
  std::vector<TCRData> competitors_;
  std::vector<TZP10Data> ownTypes_;
  std::vector<TDocumentEntry> competitorDocs_;
  bool noOwnTypes_ = false;
};

}  // namespace zephra
