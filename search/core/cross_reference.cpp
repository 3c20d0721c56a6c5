/*
 * Turns the filter texts into one bound WHERE clause that serves both the competitor list and the
 * drop-down lists, and keeps three levels of state that depend on each other. SearchComp refills
 * the competitor rows and thereby empties the own types. SelectCompetitor parses the chosen row's
 * type list and loads the details of each entry, and SelectProduct copies one of them into Result
 * for HandOver. Row numbers given to the selecting methods are valid only until the level above is
 * filled again. Box changes search at once, while changes of the name wait for the timer.
 */
#include "search/core/cross_reference.h"

#include "base/db/reconnecting_query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/text/convert.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/variant_text_key.h"

namespace zephra {

namespace {

// The table's column of each box.
const char* const kBoxColumns[] = {"FanType", "Manufacturer", "FanSerie", "BladeSize",
                                   "NomVoltage"};

// Keeps conditions and bound values in step: the value is stored first, so the new size of Params
// is its number and the first one becomes ":p1". OpenQuery binds by the same counting. A condition
// without a value must go straight into conditions, as a call of Add would use up a number.
struct TClauseBuilder {
  TCRClause clause;
  std::vector<std::string> conditions;
  void Add(const std::string& column, const std::string& op, TDBValue value) {
    clause.Params.push_back(std::move(value));
    conditions.push_back(column + op + ":p" + std::to_string(clause.Params.size()));
  }
};

}  // namespace

// Builds the conditions in a fixed order and joins them with AND. A blade diameter "500" and a
// name "AB*" give " WHERE BladeSize=:p1 AND FanName LIKE :p2 AND Archiv=0" with the values 500 and
// "AB%". Texts reach the SQL only as bound values; the column names and operators are constants of
// this function.
TCRClause FilterClause(const TCRFilter& filter, TCRBox listed) {
  TClauseBuilder b;
  if (!filter.TypeOfFan.empty() && listed != cbTypeOfFan) b.Add("FanType", "=", filter.TypeOfFan);
  if (!filter.Competitor.empty() && listed != cbCompetitor)
    b.Add("Manufacturer", "=", filter.Competitor);
  if (!filter.Serie.empty() && listed != cbSerie) b.Add("FanSerie", "=", TildeToX(filter.Serie));
  if (!filter.BladeDiameter.empty() && listed != cbBladeDiameter)
    b.Add("BladeSize", "=", ParseFloatDef(filter.BladeDiameter, 0));
  if (!filter.Voltage.empty() && listed != cbVoltage)
    b.Add("NomVoltage", "=", TildeToX(filter.Voltage));
  // A "%" typed by the user works as a wildcard too, because the choice between "=" and LIKE looks
  // at the text after the replacement.
  const std::string name = ReplaceText(filter.Name, "*", "%");
  if (!name.empty() && name != "%")
    b.Add("FanName", name.find('%') == std::string::npos ? "=" : " LIKE ", name);
  // This condition needs no value and is there for every filter, so the list is never empty and "
  // WHERE " is always followed by something.
  b.conditions.push_back("Archiv=0");
  b.clause.Where = " WHERE ";
  for (std::size_t i = 0; i < b.conditions.size(); ++i)
    b.clause.Where += (i > 0 ? " AND " : "") + b.conditions[i];
  return b.clause;
}

std::string CRValueText(TCRBox box, const std::string& value) {
  const bool catalogueWord = box == cbTypeOfFan || box == cbCompetitor;
  return catalogueWord && !value.empty() ? TranslateText(value) : value;
}

// "A|B|50|C|12;D|E" gives one entry with MotorID 12; the second has only two parts. Parts after
// the fifth are ignored, and one bad entry does not cost the others.
std::vector<TZP10Entry> ParseZP10Types(const std::string& text) {
  std::vector<TZP10Entry> entries;
  if (text.empty()) return entries;
  for (const std::string& entry : SplitStrict(text, ';')) {
    const std::vector<std::string> parts = SplitStrict(entry, '|');
    if (parts.size() < 5) continue;
    TZP10Entry e{parts[0], parts[1], parts[2], parts[3], 0};
    try {
      e.MotorID = StrToInt(parts[4]);
    } catch (const ConvertError&) {
      continue;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

TCrossReferenceCore::TCrossReferenceCore(TDBConnection& connection, IPrompts& prompts,
                                         IDebounceTimer& timer)
    : connection_(connection), prompts_(prompts), timer_(timer) {}

// The parameters are numbered from 1 while the vector counts from 0, so params[0] is bound to
// ":p1". The SQL text has to be set before its parameters.
void TCrossReferenceCore::OpenQuery(TQmADOQuery& query, const std::string& sql,
                                    const std::vector<TDBValue>& params) const {
  query.SetConnection(&connection_);
  query.SetSQL(sql);
  for (std::size_t i = 0; i < params.size(); ++i)
    query.SetParam("p" + std::to_string(i + 1), params[i]);
  query.Open();
}

// Returns a reference into Filter, so BoxChanged writes through it. cbNone ends at the name, but
// BoxList and BoxChanged both return before they could ask for it.
std::string& TCrossReferenceCore::BoxText(TCRBox box) {
  switch (box) {
    case cbTypeOfFan:
      return Filter.TypeOfFan;
    case cbCompetitor:
      return Filter.Competitor;
    case cbSerie:
      return Filter.Serie;
    case cbBladeDiameter:
      return Filter.BladeDiameter;
    case cbVoltage:
      return Filter.Voltage;
    case cbNone:
      break;
  }
  return Filter.Name;
}

// The box's own filter is left out of the clause; otherwise the list would hold just the value
// already chosen and the user could not switch to another. Database errors are not caught here and
// reach the caller.
std::vector<std::string> TCrossReferenceCore::BoxList(TCRBox box, int& selected) {
  selected = 0;
  std::vector<std::string> values{""};
  // Must come before the column is looked up: kBoxColumns has five names, and cbNone would index
  // the place after the last.
  if (box == cbNone) return values;
  const std::string column = kBoxColumns[box];
  const TCRClause clause = FilterClause(Filter, box);
  TQmADOQuery q;
  OpenQuery(
      q,
      "SELECT DISTINCT " + column + " FROM CrossReference" + clause.Where + " ORDER By " + column,
      clause.Params);
  for (; !q.Eof(); q.Next()) {
    if (q.FieldValue(0).IsNull()) continue;
    // Blade sizes become text here because the comparison below is between texts. With the values
    // "", "400" and "450" and the box text "450", selected becomes 2.
    values.push_back(box == cbBladeDiameter ? FloatToStr(q.AsDouble(0)) : q.AsString(0));
    if (values.back() == BoxText(box)) selected = static_cast<int>(values.size()) - 1;
  }
  return values;
}

void TCrossReferenceCore::BoxChanged(TCRBox box, const std::string& text) {
  if (box == cbNone) return;
  BoxText(box) = text;
  SearchComp();
}

// Stopping and starting again restarts the wait with every change, so a name typed quickly causes
// one search after the last key and not one for each letter.
void TCrossReferenceCore::NameChanged(const std::string& text) {
  Filter.Name = text;
  timer_.Stop();
  timer_.Start(kInterval);
}

void TCrossReferenceCore::TimerFired() {
  // Stopped before the search, so that one change of the name leads to one search.
  timer_.Stop();
  SearchComp();
}

// Both lists are emptied before the query runs. If it cannot be opened, the user gets the message
// and sees no rows of an earlier filter.
void TCrossReferenceCore::SearchComp() {
  competitors_.clear();
  // The own types and documents belong to a row of the old list and must go with it.
  SelectCompetitor(-1);
  const TCRClause clause = FilterClause(Filter);
  TQmADOQuery q;
  try {
    OpenQuery(
        q, "SELECT * FROM CrossReference" + clause.Where + " ORDER BY FanType,Manufacturer,FanName",
        clause.Params);
  } catch (const std::exception& e) {
    prompts_.ShowMessage(TMessageKind::mkError, "", e.what());
    return;
  }
  for (; !q.Eof(); q.Next()) {
    TCRData d;
    d.ID = q.AsInteger("ID");
    d.FanType = q.AsString("FanType");
    d.Manufacturer = q.AsString("Manufacturer");
    d.FanSerie = q.AsString("FanSerie");
    d.FanName = q.AsString("FanName");
    d.PDF_File = q.AsString("PDF_File");
    d.Frequency = q.AsString("Frequency");
    d.MotorType = q.AsString("MotorType");
    d.Motor = q.AsString("Motor");
    d.NomVoltage = q.AsString("NomVoltage");
    d.BladeSize = q.AsDouble("BladeSize");
    d.Temperature = q.AsDouble("Temperature");
    d.NoZP10Types = q.AsBoolean("NoZP10Types");
    d.ZP10Types = q.AsString("ZP10Types");
    d.EditDate = q.AsString("EditDate");
    competitors_.push_back(std::move(d));
  }
}

// The texts stand in the order of the filter boxes, with the name last. A row outside the list
// throws std::out_of_range, unlike in SelectCompetitor, which treats it as no selection.
std::vector<std::string> TCrossReferenceCore::CompetitorTexts(int row) const {
  const TCRData& d = competitors_.at(row);
  return {CRValueText(cbTypeOfFan, d.FanType),
          CRValueText(cbCompetitor, d.Manufacturer),
          d.FanSerie,
          FloatToStr(d.BladeSize),
          d.NomVoltage,
          d.FanName};
}

void TCrossReferenceCore::SelectCompetitor(int row) {
  ownTypes_.clear();
  competitorDocs_.clear();
  noOwnTypes_ = false;
  if (row < 0 || row >= static_cast<int>(competitors_.size())) return;
  const TCRData& d = competitors_[row];
  noOwnTypes_ = d.NoZP10Types;
  if (!d.PDF_File.empty())
    competitorDocs_.push_back(
        OneButtonEntry("Informationen", d.PDF_File, "ftpdf", "", dkCrossReference));
  // The flag wins over the type list: even a filled ZP10Types is not read then. The competitor's
  // document was added before and stays available.
  if (noOwnTypes_) return;
  // The entry's values are set before LoadDetails because that method uses them as the keys of its
  // queries.
  for (const TZP10Entry& e : ParseZP10Types(d.ZP10Types)) {
    TZP10Data own;
    own.vTyp = e.vTyp;
    own.Variante.Bezeichnung = e.Bezeichnung;
    own.Frequency = e.Frequency;
    own.MotorType = e.MotorType;
    own.Variante.MotorID = e.MotorID;
    LoadDetails(own);
    ownTypes_.push_back(std::move(own));
  }
}

// Fills the own type in two passes: the row of Typdaten first, then that of Varianten, which
// replaces the fields both have. Any exception ends the loading quietly; what was read up to then
// stays, and SelectCompetitor still lists the type.
void TCrossReferenceCore::LoadDetails(TZP10Data& own) const {
  // Shared by both tables, which name these columns alike; a column added here must exist in both,
  // or the loading ends at it.
  const auto variantFields = [](const TQmADOQuery& q, TZP10Variant& v) {
    v.ArtNr = q.AsString("Artikel_Nr");
    v.LangID = VariantTextKey(q.AsString("LangID"));
    v.Motor.Baugroesse = q.AsString("MotBG");
    v.Motor.PNenn = q.AsDouble("MotPow");
    v.Motor.Polzahl = q.AsString("MotPol");
    v.Motor.Bauform = q.AsString("MotBF");
    v.Motor.f = q.AsDouble("MotFreq");
    v.MotInArtNo = q.AsBoolean("MotInArtNo");
    v.Motor.maxN = q.AsDouble("maxN");
    v.AccBasic = q.AsString("AccID_Basic");
    v.AccAdd = q.AsString("AccID_Add");
  };
  try {
    TQmADOQuery q;
    OpenQuery(
        q,
        "SELECT * FROM Typdaten WHERE vTyp=:p1 AND Frequenz=:p2 AND Motortyp=:p3 AND MotorID=:p4",
        {own.vTyp, own.Frequency, own.MotorType, own.Variante.MotorID});
    if (!q.Eof()) {
      own.Archiv = q.AsBoolean("archiviert");
      own.Phase = q.AsString("Phase");
      own.ExFan = q.AsBoolean("EX_Ventilator");
      own.MCat = q.AsInteger("MainKategorie");
      own.SCat = q.AsInteger("SubKategorie");
      own.Serie = q.AsInteger("Serie_ID");
      own.ShortDesc = q.AsString("KurzBeschreibung");
      own.PDFFile = q.AsString("PDFFile");
      own.BA = q.AsString("Betriebsanleitung");
      own.KE = q.AsString("KE_PDF");
      own.ZusatzDL = q.AsString("ZusatzDL");
      own.ZusatzDL2 = q.AsString("ZusatzDL2");
      variantFields(q, own.Variante);
    }
    // The two marks come from the Typdaten row, so without that row there are no additional files
    // to look for.
    if (!own.ZusatzDL.empty() || !own.ZusatzDL2.empty()) {
      TQmADOQuery files;
      OpenQuery(
          files,
          "SELECT * FROM Add_Files WHERE Kennung=:p1 OR Kennung=:p2 ORDER BY Kennung,Show_Pos",
          {own.ZusatzDL, own.ZusatzDL2});
      for (; !files.Eof(); files.Next()) {
        TAddFile file;
        file.FileName = files.AsString("Filename");
        if (file.FileName.empty()) continue;
        file.Pos = files.AsInteger("Show_Pos");
        file.Kennung = files.AsString("Kennung");
        file.LangID = files.AsString("LangID");
        file.Title = TranslateText(file.LangID);
        file.FileType = files.AsString("FileType");
        file.Folder = files.AsString("Folder");
        own.AddFiles.push_back(std::move(file));
      }
    }
    // Found by the variant's title in addition to type and frequency, with the motor id compared
    // to MotHst. It runs last so that the variant's own article number, texts and motor data win;
    // without a row those of Typdaten remain.
    TQmADOQuery v;
    OpenQuery(v,
              "SELECT * FROM Varianten WHERE vTyp=:p1 AND Frequenz=:p2 AND Bezeichnung=:p3 AND "
              "MotHst=:p4",
              {own.vTyp, own.Frequency, own.Variante.Bezeichnung, own.Variante.MotorID});
    if (!v.Eof()) variantFields(v, own.Variante);
  } catch (const std::exception&) {
    // A missing row or column keeps the values of the entry.
  }
}

std::vector<std::string> TCrossReferenceCore::OwnTypeTexts(int row) const {
  const TZP10Data& own = ownTypes_.at(row);
  return {own.Variante.ArtNr, CatalogueTitle(own.Variante.Bezeichnung, own.Variante.LangID),
          TranslateText(own.Variante.LangID)};
}

// A row outside the list gives the empty information with its default values. Without a loaded
// catalogue, or without a picture at the series node, Picture stays empty and the rest is still
// filled.
TCRQuickInfo TCrossReferenceCore::QuickInfo(int ownRow) const {
  TCRQuickInfo info;
  if (ownRow < 0 || ownRow >= static_cast<int>(ownTypes_.size())) return info;
  const TZP10Data& own = ownTypes_[ownRow];
  info.ShortDesc = own.ShortDesc;
  info.DocumentTop = own.ShortDesc.empty() ? 275 : 355;
  const TListOfFans* tree = EngineGlobals().ListOfFans.get();
  const TCatListItem* serie = tree ? tree->FindSerie(own.MCat, own.SCat, own.Serie) : nullptr;
  if (serie && !serie->PicFile.empty()) info.Picture = Globals().Pics80Dir + serie->PicFile;
  info.Archived = own.Archiv;
  if (!own.PDFFile.empty())
    info.Documents.push_back(
        OneButtonEntry("Produktinformationen", own.PDFFile, "ftpdf", "", dkProductInfo));
  // by the title's key: the panel shows it in the language of the moment
  for (const TAddFile& file : own.AddFiles)
    info.Documents.push_back(
        OneButtonEntry(file.LangID, file.FileName, file.FileType, file.Folder, dkAddFile));
  return info;
}

// Result holds a copy, so it outlives a later search that empties ownTypes_. A row outside the
// list takes back an earlier choice.
void TCrossReferenceCore::SelectProduct(int ownRow) {
  if (ownRow >= 0 && ownRow < static_cast<int>(ownTypes_.size()))
    Result = ownTypes_[ownRow];
  else
    Result.reset();
}

TFanHandOver TCrossReferenceCore::HandOver() const {
  TFanHandOver handOver{TChoiceSource::CrossReference, {}};
  if (Result) handOver.Fans.push_back(CrossReferenceRecord(*Result));
  return handOver;
}

void TCrossReferenceCore::DocumentReleased(const TDocumentEntry& entry, int kind,
                                           bool rightButton) {
  ReleaseDocumentButton(entry, kind, rightButton, prompts_);
}

}  // namespace zephra
