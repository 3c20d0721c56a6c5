/*
 * Lists, filters, edits and stores the motors of the catalogue. Filter texts become a bound SQL
 * condition, Search reads the hits into rows_, and the selection refers to those rows by index.
 * For editing, copies of the selected motors go into a TIECEditor, which merges them into one set
 * of boxes and writes the choices back into each record; TakeBack returns the records and Save
 * stores those marked DataChanged. One column table serves both reading and writing, and one query
 * object serves every database operation, so each closes it when done.
 */
#include "calc/model/iec_motors.h"

#include <algorithm>
#include <variant>

#include "base/db/reconnecting_query.h"
#include "base/db/sqlite_connection.h"
#include "base/i18n/translations.h"
#include "base/text/list_compare.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

using TMember = TMotorField;

// A MOTOR column: the name the list query reads, the catalogue's other spelling, the
// name written, and the field.
struct TMotorColumn {
  // Qualified where the joined tables of the search share a column name, such as Herst_Kennung;
  // writing goes to MOTOR alone and uses the plain name.
  const char* Read;
  // Null if the column has a single spelling.
  const char* Alternative;
  // Null for a column that is read but not stored, as with Preis and Ex_Motor; WriteMotor skips
  // it.
  const char* Write;
  TMember Field;
};

const std::vector<TMotorColumn>& MotorColumns() {
  static const std::vector<TMotorColumn> columns = {
      {"DB_ID", nullptr, "DB_ID", &TMotorDaten::DBID},
      {"Baugroesse", nullptr, "Baugroesse", &TMotorDaten::Baugroesse},
      {"Polzahl", nullptr, "Polzahl", &TMotorDaten::Polzahl},
      {"Spannung", nullptr, "Spannung", &TMotorDaten::U},
      {"ArtNr", nullptr, "ArtNr", &TMotorDaten::ArtNr},
      {"LeistungsAusl", "LeistungAusl", "LeistungsAusl", &TMotorDaten::PAusl},
      {"Wirkungsgrad", nullptr, "Wirkungsgrad", &TMotorDaten::eta},
      {"Bauform", nullptr, "Bauform", &TMotorDaten::Bauform},
      {"MOTOR.Hersteller", nullptr, "Hersteller", &TMotorDaten::Hersteller},
      {"MOTOR.Herst_Kennung", nullptr, "Herst_Kennung", &TMotorDaten::ID},
      {"MOTOR.Frequenz", nullptr, "Frequenz", &TMotorDaten::f},
      {"ISO-Klasse", "ISOKlasse", "ISO-Klasse", &TMotorDaten::ISOKlasse},
      {"Schutzart", nullptr, "Schutzart", &TMotorDaten::IP},
      {"NennDrehzahl", nullptr, "NennDrehzahl", &TMotorDaten::NNenn},
      {"NennLeistung", nullptr, "NennLeistung", &TMotorDaten::PNenn},
      {"NennStrom", nullptr, "NennStrom", &TMotorDaten::INenn},
      {"Drehzahl1", nullptr, "Drehzahl1", &TMotorDaten::N},
      {"Drehzahl2", nullptr, "Drehzahl2", &TMotorDaten::N2},
      {"Drehzahl3", nullptr, "Drehzahl3", &TMotorDaten::N3},
      {"Leistung1", nullptr, "Leistung1", &TMotorDaten::P},
      {"Leistung2", nullptr, "Leistung2", &TMotorDaten::P2},
      {"Leistung3", nullptr, "Leistung3", &TMotorDaten::P3},
      {"Strom1", nullptr, "Strom1", &TMotorDaten::I},
      {"Strom2", nullptr, "Strom2", &TMotorDaten::I2},
      {"Strom3", nullptr, "Strom3", &TMotorDaten::I3},
      {"Gewicht", nullptr, "Gewicht", &TMotorDaten::Gewicht},
      {"Wellendurchmesser", nullptr, "Wellendurchmesser", &TMotorDaten::DWelle},
      {"Motorschutz", nullptr, "Motorschutz", &TMotorDaten::MotSchutz},
      {"ETA-RT", "ETA_RT", "ETA-RT", &TMotorDaten::etaRT},
      {"Effizienzklasse", nullptr, "Effizienzklasse", &TMotorDaten::EffKlasse},
      {"HtDef", nullptr, "HtDef", &TMotorDaten::HtID},
      {"CalcEta", nullptr, "CalcEta", &TMotorDaten::CalcEta},
      {"Preis", nullptr, nullptr, &TMotorDaten::HK_Preis},
      {"Ex_Motor", nullptr, nullptr, &TMotorDaten::ExMot},
  };
  return columns;
}

// The editor's boxes: control, caption and field.
struct TEditorBox {
  // The Kind in here only describes the box to callers. The conversion back to the record follows
  // the type of Member.
  TIECEditorField Field;
  TMember Member;
};

// The position in this table is the link between a box and its field: OfferAll and GetMotor pair
// Boxes[i] with entry i, so a new box needs only a row here.
const std::vector<TEditorBox>& EditorBoxes() {
  using K = TIECValueKind;
  static const std::vector<TEditorBox> boxes = {
      {{"CB01_ArticleNo", "Artikel - Nr.:", K::Text}, &TMotorDaten::ArtNr},
      {{"CB02_MotorID", "Motor-ID:", K::Integer}, &TMotorDaten::ID},
      {{"CB03_Size", "Baugröße:", K::Text}, &TMotorDaten::Baugroesse},
      {{"CB04_Poles", "Polzahl:", K::Text}, &TMotorDaten::Polzahl},
      {{"CB05_Design", "Bauform:", K::Text}, &TMotorDaten::Bauform},
      {{"CB06_NomPower", "Nennleistung:", K::Number}, &TMotorDaten::PNenn},
      {{"CB07_Power1", "Leistung 1:", K::Number}, &TMotorDaten::P},
      {{"CB08_Power2", "Leistung 2:", K::Number}, &TMotorDaten::P2},
      {{"CB09_Power3", "Leistung 3:", K::Number}, &TMotorDaten::P3},
      {{"CB10_NomSpeed", "Nenndrehzahl:", K::Number}, &TMotorDaten::NNenn},
      {{"CB11_Speed1", "Drehzahl 1:", K::Number}, &TMotorDaten::N},
      {{"CB12_Speed2", "Drehzahl 2:", K::Number}, &TMotorDaten::N2},
      {{"CB13_Speed3", "Drehzahl 3:", K::Number}, &TMotorDaten::N3},
      {{"CB14_NomCurrent", "Nennstrom:", K::Number}, &TMotorDaten::INenn},
      {{"CB15_Current1", "Strom 1:", K::Number}, &TMotorDaten::I},
      {{"CB16_Current2", "Strom 2:", K::Number}, &TMotorDaten::I2},
      {{"CB17_Current3", "Strom 3:", K::Number}, &TMotorDaten::I3},
      {{"CB18_Voltage", "Spannung:", K::Text}, &TMotorDaten::U},
      {{"CB19_Frequency", "Frequenz:", K::Number}, &TMotorDaten::f},
      {{"CB20_ISOClass", "ISO - Klasse:", K::Text}, &TMotorDaten::ISOKlasse},
      {{"CB21_EffClass", "Effizienzklasse:", K::Text}, &TMotorDaten::EffKlasse},
      {{"CB22_IP", "Schutzart:", K::Text}, &TMotorDaten::IP},
      {{"CB23_Protection", "Motorschutz:", K::Text}, &TMotorDaten::MotSchutz},
      {{"CB24_Eta", "Wirkungsgrad:", K::Number}, &TMotorDaten::eta},
      {{"CB25_DShaft", "Wellendurchmesser:", K::Number}, &TMotorDaten::DWelle},
      {{"CB26_Weight", "Gewicht:", K::Number}, &TMotorDaten::Gewicht},
      {{"CB27_Eta_RT", "Wirkungsgrad für Riementrieb:", K::Number}, &TMotorDaten::etaRT},
      {{"CB28_Workload", "Leistungs - Auslastung:", K::Number}, &TMotorDaten::PAusl},
      {{"CB29_HtDef", "HtDef:", K::Text}, &TMotorDaten::HtID},
  };
  return boxes;
}

// The variant holds a typed pointer to a member; visiting it lets the field's own type choose the
// query getter at compile time.
void ReadMember(const TQmADOQuery& q, const std::string& name, TMotorDaten& m,
                const TMember& member) {
  std::visit(
      [&](auto field) {
        using T = std::decay_t<decltype(m.*field)>;
        // The last branch takes whatever is not text, double or bool, which today is int alone. A
        // further type in TMotorField would land there too.
        if constexpr (std::is_same_v<T, std::string>)
          m.*field = q.AsString(name);
        else if constexpr (std::is_same_v<T, double>)
          m.*field = q.AsDouble(name);
        else if constexpr (std::is_same_v<T, bool>)
          m.*field = q.AsBoolean(name);
        else
          m.*field = q.AsInteger(name);
      },
      member);
}

// Counterpart of ReadMember: values go to the query in the field's own type, not as the texts of
// MotorFieldText.
void WriteMember(TQmADOQuery& q, const std::string& name, const TMotorDaten& m,
                 const TMember& member) {
  std::visit(
      [&](auto field) {
        using T = std::decay_t<decltype(m.*field)>;
        if constexpr (std::is_same_v<T, std::string>)
          q.Value(name, m.*field);
        else if constexpr (std::is_same_v<T, double>)
          q.Value(name, m.*field, true);
        else if constexpr (std::is_same_v<T, bool>)
          q.Value(name, m.*field);
        else
          q.Value(name, static_cast<std::int32_t>(m.*field), true);
      },
      member);
}

// The filter columns and how a value is bound: text, or number for frequency and id.
struct TFilterColumn {
  // May name another table than Distinct. For the motor id both give the same value, because it is
  // the key the two tables are joined on.
  const char* Condition;  // column of the search condition
  const char* Distinct;   // column of the drop-down's DISTINCT
  // False also means that the text is bound through NumberValue, compared with "=", and ignored
  // for the filter's own drop-down.
  bool Wildcards;         // "*" becomes "%" and LIKE applies
};

// Indexed by TIECFilterField, so the rows must keep the order of that enum.
const TFilterColumn kFilterColumns[iffCount] = {
    {"Baugroesse", "Baugroesse", true},
    {"Polzahl", "Polzahl", true},
    {"Spannung", "Spannung", true},
    {"Motor_Kennungen.Frequenz", "Motor.Frequenz", false},
    {"ArtNr", "ArtNr", true},
    {"Motor.Hersteller", "Motor.Hersteller", true},
    {"Motor_Kennungen.Herst_Kennung", "Motor.Herst_Kennung", false},
    {"Effizienzklasse", "Effizienzklasse", true},
};

// Text that is no number is bound unchanged as text. With integer set, "12" becomes the integer
// 12, while "12.5" remains a floating-point value.
TDBValue NumberValue(const std::string& text, bool integer) {
  double value = 0;
  if (!TryStrToFloat(TrimBlanks(text), value)) return TDBValue(text);
  if (integer && value == static_cast<double>(static_cast<std::int64_t>(value)))
    return TDBValue(static_cast<std::int64_t>(value));
  return TDBValue(value);
}

}  // namespace

// Besides showing the value, the text decides whether motors agree in a field: TIECEditor::Offer
// treats equal texts as one entry.
std::string MotorFieldText(const TMotorDaten& m, const TMotorField& member) {
  return std::visit(
      [&](auto field) -> std::string {
        using T = std::decay_t<decltype(m.*field)>;
        if constexpr (std::is_same_v<T, std::string>)
          return m.*field;
        else if constexpr (std::is_same_v<T, double>)
          return FloatToStr(m.*field);
        else if constexpr (std::is_same_v<T, bool>)
          return m.*field ? "1" : "0";
        else
          return std::to_string(m.*field);
      },
      member);
}

// An empty or unreadable text does not keep the old number but sets it to 0; for a flag, any
// integer other than 0 means true.
void SetMotorFieldText(TMotorDaten& m, const TMotorField& member, const std::string& text) {
  std::visit(
      [&](auto field) {
        using T = std::decay_t<decltype(m.*field)>;
        if constexpr (std::is_same_v<T, std::string>)
          m.*field = text;
        else if constexpr (std::is_same_v<T, double>)
          m.*field = ParseFloatDef(text, 0);
        else if constexpr (std::is_same_v<T, bool>)
          m.*field = ParseIntDef(text, 0) != 0;
        else
          m.*field = ParseIntDef(text, 0);
      },
      member);
}

TIECMode IECModeOf(const std::string& SourceApp) {
  if (SourceApp == "Zephra10") return TIECMode::Selection;
  if (SourceApp == "Zephra10DV") return TIECMode::Maintenance;
  return TIECMode::Designed;
}

// The order must match IECRowTexts for the same mode, since Sort uses one index for both. The
// index means different things per mode: 7 is the power in the selection layout and the motor id
// in maintenance.
std::vector<TIECColumn> IECColumns(TIECMode Mode) {
  if (Mode != TIECMode::Maintenance) {
    return {{"Baugröße", 100, lstText},        {"Polzahl", 70, lstText},
            {"Spannung", 100, lstText},        {"Frequenz", 80, lstFloat},
            {"Artikel-Nr.", 120, lstText},     {"Hersteller", 120, lstText},
            {"Effizienzklasse", 120, lstText}, {"Leistung", 70, lstFloat},
            {"Bauform", 70, lstText}};
  }
  return {
      {"Baugröße", 50, lstText},        {"Polzahl", 40, lstText},       {"Spannung", 50, lstText},
      {"Frequenz", 70, lstFloat},       {"Artikel-Nr.", 120, lstText},  {"Hersteller", 80, lstText},
      {"Effizienzklasse", 85, lstText}, {"Motor-ID", 55, lstInteger},   {"Leistung", 50, lstFloat},
      {"Bauform", 50, lstText},         {"Wirkungsgrad", 60, lstFloat}, {"Strom", 100, lstFloat},
      {"Drehzahl", 95, lstFloat}};
}

// Power, current and speed shown here are the nominal values, not those of the three numbered
// steps.
std::vector<std::string> IECRowTexts(const TMotorDaten& m, TIECMode Mode) {
  if (Mode != TIECMode::Maintenance) {
    return {m.Baugroesse, m.Polzahl,           m.U,      FloatToStr(m.f), m.ArtNr, m.Hersteller,
            m.EffKlasse,  FloatToStr(m.PNenn), m.Bauform};
  }
  return {m.Baugroesse,
          m.Polzahl,
          m.U,
          FloatToStr(m.f),
          m.ArtNr,
          m.Hersteller,
          m.EffKlasse,
          std::to_string(m.ID),
          FloatToStr(m.PNenn),
          m.Bauform,
          FloatToStr(m.eta),
          FloatToStr(m.INenn),
          FloatToStr(m.NNenn)};
}

// Size "90*", frequency "50" and power unit 0 give " WHERE Baugroesse LIKE :f0 AND
// Motor_Kennungen.Frequenz=:f3 AND PowerUnit=0", with "90%" bound to f0 and the number 50 to f3.
TSqlCondition IECCondition(const TIECFilter& Filter, TIECFilterField DroppedDown) {
  TSqlCondition condition;
  std::vector<std::string> parts;
  for (int i = 0; i < iffCount; ++i) {
    const TFilterColumn& column = kFilterColumns[i];
    std::string text = Filter.Texts[i];
    // Has to happen before the drop-down test below, which looks for "%".
    if (column.Wildcards) text = ReplaceText(text, "*", "%");
    // An exact text of its own would shrink the drop-down to the value already chosen; a pattern
    // still leaves several to pick from.
    if (i == DroppedDown && (!column.Wildcards || text.find('%') == std::string::npos)) continue;
    if (text.empty()) continue;
    // Built from the filter's index, so names stay unique whichever filters are empty.
    const std::string name = "f" + std::to_string(i);
    if (!column.Wildcards) {
      parts.push_back(std::string(column.Condition) + "=:" + name);
      condition.Binds.push_back({name, NumberValue(text, i == iffMotorID)});
    } else {
      const bool like = text.find('%') != std::string::npos;
      parts.push_back(std::string(column.Condition) + (like ? " LIKE :" : "=:") + name);
      condition.Binds.push_back({name, TDBValue(text)});
    }
  }
  // Joined as plain text instead of bound, which works because just the numbers 0 and 1 get this
  // far. An open unit adds no condition.
  if (Filter.PowerUnit == 0 || Filter.PowerUnit == 1)
    parts.push_back("PowerUnit=" + std::to_string(Filter.PowerUnit));
  if (Filter.Ex == TCheckState::Checked) parts.push_back("EX_Motor=1");
  if (Filter.Ex == TCheckState::Unchecked) parts.push_back("EX_Motor=0");
  // Parts are collected first so that the first one present gets WHERE. The leading blank matters:
  // callers append this directly to the last word of their join.
  for (std::size_t i = 0; i < parts.size(); ++i)
    condition.Sql += (i == 0 ? " WHERE " : " AND ") + parts[i];
  return condition;
}

TMotorDaten ReadIECMotor(const TQmADOQuery& Query) {
  TMotorDaten m;
  m.Clear();
  for (const TMotorColumn& column : MotorColumns()) {
    // The alternative spelling is used only if the query lacks the main one: a table with
    // ISOKlasse but no ISO-Klasse is read through the former.
    const std::string name =
        (column.Alternative && !Query.FieldExists(column.Read)) ? column.Alternative : column.Read;
    ReadMember(Query, name, m, column.Field);
  }
  // Read apart from the column table, so WriteMotor does not store it.
  m.PwrSystem = static_cast<TPowerSystem>(Query.AsInteger("PowerUnit"));
  // Save passes over the motor until an edit sets this.
  m.DataChanged = false;
  return m;
}

// ---- list ----

TIECHandle::TIECHandle(const std::string& SourceApp)
    : mode_(IECModeOf(SourceApp)), myApp_(SourceApp) {}

void TIECHandle::SetFrequency(double Value) {
  // A value of 0 only unlocks the box; a text set by an earlier call stays in the filter.
  frequencyEditable_ = Value == 0;
  if (Value <= 0) return;
  const std::string text = FloatToStr(Value);
  // Imposing the same frequency twice adds its text once.
  if (std::find(frequencyChoices_.begin(), frequencyChoices_.end(), text) ==
      frequencyChoices_.end())
    frequencyChoices_.push_back(text);
  Filter.Texts[iffFrequency] = text;
}

void TIECHandle::SetEXMotor(TCheckState Value) {
  Filter.Ex = Value;
  exEditable_ = Value == TCheckState::Grayed;
}

void TIECHandle::SetPowerUnit(int Value) {
  powerUnitEditable_ = Value == -1;
  Filter.PowerUnit = (Value == 0 || Value == 1) ? Value : -1;
}

std::vector<std::string> TIECHandle::Choices(TIECFilterField Field) {
  std::vector<std::string> choices;
  // The range test also guards the access to kFilterColumns below. The caller sees the same empty
  // list as for a query without hits.
  if (!ADO_Motor || Field <= iffNone || Field >= iffCount) return choices;
  // Naming the field keeps the other filters in force, so the list offers values that still lead
  // to hits.
  const TSqlCondition condition = IECCondition(Filter, Field);
  ADO_Motor->Close();
  ADO_Motor->SetSQL(std::string("SELECT DISTINCT ") + kFilterColumns[Field].Distinct +
                    " AS CBData FROM Motor_Kennungen INNER JOIN MOTOR ON "
                    "Motor_Kennungen.Herst_Kennung = MOTOR.Herst_Kennung" +
                    condition.Sql);
  for (const auto& [name, value] : condition.Binds) ADO_Motor->SetParam(name, value);
  ADO_Motor->Open();
  for (ADO_Motor->First(); !ADO_Motor->Eof(); ADO_Motor->Next()) {
    const TDBValue& value = ADO_Motor->FieldValue(0);
    std::string text;
    // Formatted as in SetFrequency, so an imposed frequency and the same one from the table read
    // alike.
    if (value.Kind() == TDBValueKind::vkFloat)
      text = FloatToStr(value.Float());
    else
      DBValueToText(value, text);
    choices.push_back(text);
  }
  ADO_Motor->Close();
  // Picking the empty entry switches the filter off, because IECCondition skips empty texts.
  if (!choices.empty()) choices.insert(choices.begin(), std::string());
  return choices;
}

// Replaces the whole list, so edits not yet saved are gone afterwards. Selection and SelMotor are
// cleared first because they refer to the old rows; without a query the list simply ends up empty.
void TIECHandle::Search() {
  rows_.clear();
  selection_.clear();
  SelMotor.Clear();
  if (ADO_Motor) {
    const TSqlCondition condition = IECCondition(Filter);
    ADO_Motor->Close();
    // The inner join drops motors that have no Motor_Kennungen row, while the left join keeps
    // those without an article.
    ADO_Motor->SetSQL(
        "SELECT Motor_Kennungen.*, Motor.*, Artikel.* FROM (MOTOR INNER JOIN Motor_Kennungen ON "
        "MOTOR.Herst_Kennung = Motor_Kennungen.Herst_Kennung) LEFT JOIN Artikel ON MOTOR.ArtNr = "
        "Artikel.Artikelnummer" +
        condition.Sql);
    for (const auto& [name, value] : condition.Binds) ADO_Motor->SetParam(name, value);
    ADO_Motor->Open();
    for (ADO_Motor->First(); !ADO_Motor->Eof(); ADO_Motor->Next())
      rows_.push_back(ReadIECMotor(*ADO_Motor));
    ADO_Motor->Close();
  }
  // Applies the column and direction last clicked to the new rows.
  Sort();
  editing_ = false;
}

// The list starts out sorted by column 0 ascending, so a first click on that column already
// reverses it.
void TIECHandle::ColumnClick(int Column) {
  if (Column == columnToSort_)
    descending_ = !descending_;
  else {
    columnToSort_ = Column;
    descending_ = false;
  }
  Sort();
}

void TIECHandle::Sort() {
  const std::vector<TIECColumn> columns = IECColumns(mode_);
  if (columnToSort_ < 0 || columnToSort_ >= static_cast<int>(columns.size())) return;
  const int type = columns[columnToSort_].SortType;
  // Stable, so motors equal in this column keep their previous order, and sorting by one column
  // after another refines the list.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const TMotorDaten& a, const TMotorDaten& b) {
    // The direction goes into the comparison instead of reversing the result, which keeps equal
    // rows in place when descending too.
    return CompareListItems(IECRowTexts(a, mode_)[columnToSort_],
                            IECRowTexts(b, mode_)[columnToSort_], type, descending_) < 0;
  });
  // The selection holds row numbers, which mean other motors after the reordering.
  selection_.clear();
}

void TIECHandle::SetSelection(std::vector<int> Rows) {
  // Row numbers outside the list are dropped silently, so later accesses through selection_ need
  // no check of their own.
  Rows.erase(std::remove_if(Rows.begin(), Rows.end(), [&](int r) { return r < 0 || r >= Count(); }),
             Rows.end());
  // Outside maintenance one motor can be picked, and the first valid one wins.
  if (mode_ != TIECMode::Maintenance && Rows.size() > 1) Rows.erase(Rows.begin() + 1, Rows.end());
  selection_ = std::move(Rows);
  if (selection_.empty())
    SelMotor.Clear();
  else
    SelMotor = rows_[selection_.front()];
}

void TIECHandle::Add() {
  TMotorDaten motor;
  motor.Clear();
  // The mark of a motor not yet in the table; WriteMotor replaces it with a real id.
  motor.DBID = -1;
  motor.DataChanged = true;
  // Appended without sorting, so the row numbers in the selection stay valid.
  rows_.push_back(motor);
  editing_ = true;
}

int TIECHandle::Copy() {
  if (selection_.empty()) return -1;
  TMotorDaten motor = rows_[selection_.front()];
  // Without this, saving the copy would overwrite the motor it was made from.
  motor.DBID = -1;
  motor.DataChanged = true;
  rows_.push_back(motor);
  SetSelection({Count() - 1});
  return Count() - 1;
}

std::vector<TMotorDaten> TIECHandle::SelectedMotors() const {
  std::vector<TMotorDaten> motors;
  for (int row : selection_) motors.push_back(rows_[row]);
  return motors;
}

// Record i goes to the row at selection position i, the order in which SelectedMotors hands them
// out. The selection must therefore stay the same between the two calls; surplus records or rows
// are ignored.
void TIECHandle::TakeBack(const std::vector<TMotorDaten>& Records) {
  for (std::size_t i = 0; i < Records.size() && i < selection_.size(); ++i)
    rows_[selection_[i]] = Records[i];
  editing_ = true;
}

void TIECHandle::Delete() {
  if (!ADO_Motor) return;
  std::vector<int> rows = selection_;
  // These deletions run outside the transaction of Save, so Discard cannot bring the motors back.
  for (int row : rows) {
    ADO_Motor->Close();
    ADO_Motor->SetSQL("DELETE FROM MOTOR WHERE DB_ID=:id");
    ADO_Motor->SetParam("id", rows_[row].DBID);
    ADO_Motor->ExecSQL();
  }
  // Erases from the highest row down, since each erasure shifts the rows behind it: for rows 1 and
  // 3, removing 1 first would turn 3 into 2.
  std::sort(rows.rbegin(), rows.rend());
  for (int row : rows) rows_.erase(rows_.begin() + row);
  SetSelection({});
}

// Needs ADO_Motor to be set, which Save checks. The motor is taken by reference so that a new id
// reaches the caller's record.
void TIECHandle::WriteMotor(TMotorDaten& Motor) {
  TQmADOQuery& q = *ADO_Motor;
  if (Motor.DBID == -1) {
    q.Close();
    q.SetSQL("SELECT MAX(DB_ID) FROM MOTOR");
    q.Open();
    // Each new motor is posted before the next one asks, so with 120 as the highest id two new
    // motors get 121 and 122.
    Motor.DBID = 1 + q.AsInteger(0, 0);
    q.Close();
  }
  q.SetSQL("SELECT * FROM MOTOR WHERE DB_ID=:id");
  q.SetParam("id", Motor.DBID);
  q.Open();
  // A fresh id finds no row and is appended. The same happens to a known motor whose row has
  // meanwhile disappeared: it is stored again under its old id.
  if (q.Eof())
    q.Append();
  else
    q.Edit();
  for (const TMotorColumn& column : MotorColumns()) {
    if (!column.Write) continue;
    const std::string name =
        (column.Alternative && !q.FieldExists(column.Write)) ? column.Alternative : column.Write;
    WriteMember(q, name, Motor, column.Field);
  }
  q.Post();
  q.Close();
}

void TIECHandle::Save() {
  if (!ADO_Motor) return;
  TDBConnection* connection = ADO_Motor->Connection();
  // Work happens on a copy because writing assigns ids and clears marks. After a failure rows_
  // still has its -1 ids and DataChanged marks, so Save can be tried again.
  std::vector<TMotorDaten> written = rows_;
  if (connection) connection->BeginTrans();
  try {
    for (TMotorDaten& motor : written) {
      if (!motor.DataChanged) continue;
      WriteMotor(motor);
      motor.DataChanged = false;
    }
    if (connection) connection->CommitTrans();
  } catch (...) {
    // The failure may have struck while the query was open on a record.
    ADO_Motor->Close();
    // A failed commit can have ended the transaction already, hence the test before rolling back.
    if (connection && connection->InTransaction()) connection->RollbackTrans();
    throw;
  }
  // Reached only after the commit, so the list takes over ids that are really stored.
  rows_ = std::move(written);
  editing_ = false;
}

// Does not reload anything: the list stays empty until the next Search.
void TIECHandle::Discard() {
  rows_.clear();
  SetSelection({});
  editing_ = false;
}

// ---- editor ----

void TChoiceBox::Pick(int Index) {
  // An index outside the entries leaves the box as it was.
  if (Index < 0 || Index >= static_cast<int>(Items.size())) return;
  ItemIndex = Index;
  Text = Items[Index];
}

void TChoiceBox::Type(const std::string& Value) {
  Text = Value;
  // Typed text counts as a choice of its own even if it equals an entry, so GetMotor writes it
  // back.
  ItemIndex = -1;
}

const std::vector<TIECEditorField>& IECEditorFields() {
  static const std::vector<TIECEditorField> fields = [] {
    std::vector<TIECEditorField> out;
    for (const TEditorBox& box : EditorBoxes()) out.push_back(box.Field);
    return out;
  }();
  return fields;
}

// Boxes must keep this size, because its length bounds the loops that index the editor table.
TIECEditor::TIECEditor() : Boxes(EditorBoxes().size()) {}

// Offering "90" gives one entry, shown as such. "100" turns the list into kSeveral, "90", "100"
// and shows kSeveral; another "90" changes nothing.
void TIECEditor::Offer(TChoiceBox& Box, const std::string& Value) {
  if (std::find(Box.Items.begin(), Box.Items.end(), Value) != Box.Items.end()) return;
  Box.Items.push_back(Value);
  // The test of the front entry keeps a third different value from inserting kSeveral again.
  if (Box.Items.size() > 1 && Box.Items.front() != kSeveral)
    Box.Items.insert(Box.Items.begin(), kSeveral);
  // Entry 0 must be the one shown after loading, since GetMotor reads it as "leave the field
  // alone".
  Box.Pick(0);
}

void TIECEditor::OfferAll(const TMotorDaten& Motor) {
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    Offer(Boxes[i], MotorFieldText(Motor, EditorBoxes()[i].Member));
}

// Starts a new round of editing and must come before any SetAddMotor; otherwise entries of the
// previous motors would remain in the boxes.
void TIECEditor::SetMotor(const TMotorDaten& Motor) {
  for (TChoiceBox& box : Boxes) box = TChoiceBox();
  Manufacturer.clear();
  CalcEta = TCheckState::Unchecked;
  OfferAll(Motor);
  CalcEta = Motor.CalcEta ? TCheckState::Checked : TCheckState::Unchecked;
  Manufacturer = Motor.Hersteller;
}

void TIECEditor::SetAddMotor(const TMotorDaten& Motor) {
  OfferAll(Motor);
  const TCheckState state = Motor.CalcEta ? TCheckState::Checked : TCheckState::Unchecked;
  // Once the motors disagree the state stays Grayed, as a single motor's state is never Grayed and
  // so differs from it each time.
  if (state != CalcEta) CalcEta = TCheckState::Grayed;
  Manufacturer = Manufacturer.empty() ? Motor.Hersteller : std::string(kSeveral);
}

// Meant to be called once per edited record. With sizes 90 and 100 loaded, an untouched box leaves
// each motor its own size, whereas picking "100" writes 100 to every record passed in.
void TIECEditor::GetMotor(TMotorDaten& Motor) const {
  bool changed = false;
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TChoiceBox& box = Boxes[i];
    if (box.ItemIndex == 0) continue;
    SetMotorFieldText(Motor, EditorBoxes()[i].Member, box.Text);
    changed = true;
  }
  if (CalcEta != TCheckState::Grayed) {
    const bool value = CalcEta == TCheckState::Checked;
    changed = changed || value != Motor.CalcEta;
    Motor.CalcEta = value;
  }
  if (!Manufacturer.empty() && Manufacturer != kSeveral) {
    changed = changed || Manufacturer != Motor.Hersteller;
    Motor.Hersteller = Manufacturer;
  }
  // Motors from Add and Copy arrive already marked and must keep the mark, or Save would skip them
  // when nothing was edited.
  Motor.DataChanged = Motor.DataChanged || changed;
}

}  // namespace zephra
