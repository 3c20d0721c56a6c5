/*
 * Turns the data of a fan's nameplate into a row of the table Druckdaten and stores it, either as
 * a new row or over an existing one. The dialog class collects the input, checks for an offer
 * number and then has the store write a plate or only set the order number of an offer. The store
 * reports failures by exceptions, and OK turns these into messages and a result code.
 * ExportProjectPlates runs the dialog once for each fan for as long as plates are being written.
 */
#include "calc/model/nameplate.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "base/db/connection_owner.h"
#include "base/db/odbc_connection.h"
#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"

namespace zephra {

namespace {

// These two lengths match the column widths of Auftrag and of Position, Entry1 and Entry2 in both
// table definitions below; they have to be changed together.
constexpr std::size_t kOrderLength = 11;
constexpr std::size_t kTextLength = 30;
constexpr int kInsertAttempts = 20;

// An empty text is stored as NULL. Angebot does not accept NULL, which is why OK refuses an empty
// offer number beforehand.
TDBValue Text(const std::string& value) { return value.empty() ? TDBValue() : TDBValue(value); }
// Numbers that keep 0, and those that store 0 as NULL.
TDBValue Number(double value) { return TDBValue(value); }
TDBValue NumberOrNull(double value) { return value == 0 ? TDBValue() : TDBValue(value); }
// A flag is stored as its value or as NULL, never as 0, so a query for unset flags has to test for
// NULL.
TDBValue Flag(int value) { return value == 0 ? TDBValue() : TDBValue(value); }

// The count appears only from 2 upwards and the article number only if there is one: 2, "ABC" and
// "123" give "2 x ABC (123)", a single fan without a number just "ABC".
std::string FanText(const TNPData& Data) {
  std::string text;
  if (Data.FanCount > 1) text = std::to_string(Data.FanCount) + " x ";
  text += Data.FanName;
  if (!Data.ArtNo.empty()) text += " (" + Data.ArtNo + ")";
  return text;
}

// A maximum of 0 or less means that there is no range, and a minimum of -1000 means that no
// minimum is given. So -20 and 40 give "-20 .. +40", while -1000 and 40 give "40". The plus sign
// is fixed text, which fits because the maximum is positive here.
std::string RangeText(double minimum, double maximum) {
  if (maximum <= 0) return {};
  if (minimum == -1000) return FloatToStr(maximum);
  return FloatToStr(minimum) + " .. +" + FloatToStr(maximum);
}

// State 2 and the states from 10 upwards get no picture; 1, 3 and 9, for example, do.
bool ErPPicture(const TNominalData& Nom) {
  const int state = Nom.ERP.State;
  return !(state == 2 || state >= 10);
}

}  // namespace

TNameplateSettings ReadNameplateSettings(const TIniFile& Ini) {
  // Each entry falls back on its own default, so a file may set only some of them. The braces
  // below fill the structure by position, so their order has to follow its fields.
  const TNameplateSettings defaults;
  return {Ini.ReadString("Nameplate", "Connection", defaults.Connection),
          Ini.ReadString("Nameplate", "User", defaults.User),
          Ini.ReadString("Nameplate", "Password", defaults.Password)};
}

void SetupNameplateConnection(TQmADOCom& Com, const TNameplateSettings& Settings) {
  Com.SetProvider(kProviderServer);
  Com.SetSource(Settings.Connection);
  Com.SetCatalog("Vo10_RI");
  Com.SetTable("Druckdaten");
  Com.SetMode(TDBmode::dbmReadWrite);
  Com.SetUserName(Settings.User);
  Com.SetPassword(Settings.Password);
}

bool OpenNameplateServer(TQmADOCom& Com, const TNameplateSettings& Settings, IPrompts& Prompts) {
  SetupNameplateConnection(Com, Settings);
  // The settings have to be in place before this call. On failure the reason is shown here, so the
  // caller needs only the result.
  if (Com.StartConn()) return true;
  std::string reason = Com.LastError();
  const std::string provider = Com.Provider() + ": ";
  // Finding the text at position 0 means that the message starts with it. The provider's name is
  // removed only there, and the same words later in the message stay.
  if (reason.rfind(provider, 0) == 0) reason.erase(0, provider.size());
  Prompts.ShowMessage(
      TMessageKind::mkError, "",
      TranslateText("Der Typenschild-Server lässt sich nicht öffnen:") + "\n" + reason);
  return false;
}

// Without All, the offer number, the order number and the two entries survive. ExportProjectPlates
// relies on this to carry the user's input from one fan to the next.
void ClearNPData(TNPData& Data, bool All) {
  Data.ROP.ClearData(true);
  Data.NomData.Clear();
  Data.FanName.clear();
  Data.ArtNo.clear();
  Data.FanCount = 0;
  Data.FanWeight = 0;
  Data.Voltage.clear();
  Data.MotorType.clear();
  Data.Position.clear();
  Data.Arretiert = false;
  Data.Density = 0;
  // With 0 the next WritePlate inserts a new row; a number left over would overwrite the plate of
  // the previous fan.
  Data.DSID = 0;
  if (!All) return;
  Data.OfferNo.clear();
  Data.OrderNo.clear();
  Data.Entry1.clear();
  Data.Entry2.clear();
}

std::string TemperatureRange1(const TNominalData& Nom) { return RangeText(Nom.minT1, Nom.FMT1); }

// Without a minimum of its own the second range borrows the first one's: -25 for minT1, -1000 for
// minT2 and a maximum of 60 give "-25 .. +60". If both are -1000, only the maximum is printed.
std::string TemperatureRange2(const TNominalData& Nom) {
  return RangeText(Nom.minT2 != -1000 ? Nom.minT2 : Nom.minT1, Nom.FMT2);
}

// ID has to stay the first column: WritePlate skips it when it sets values, and InsertPlate puts
// the new number in its place. The order number and the free texts are cut to their column widths,
// but the offer number is passed whole, as it is the key by which SetOrder finds the rows. Values
// of the operating point keep a 0, while nominal values of 0 become NULL.
std::vector<TNameplateColumn> NameplateRow(const TNPData& Data) {
  const TOperatingPoint& op = Data.ROP;
  const TNominalData& nom = Data.NomData;
  return {
      {"ID", Data.DSID == 0 ? TDBValue() : TDBValue(Data.DSID)},
      {"Angebot", Text(Data.OfferNo)},
      {"Auftrag", Text(FirstCharacters(Data.OrderNo, kOrderLength))},
      {"Position", Text(FirstCharacters(Data.Position, kTextLength))},
      {"Entry1", Text(FirstCharacters(Data.Entry1, kTextLength))},
      {"Entry2", Text(FirstCharacters(Data.Entry2, kTextLength))},
      {"Ventilator", Text(FanText(Data))},
      {"Spannung", Text(Data.Voltage)},
      {"qVND", Number(op.Vol)},
      {"pfND", Number(op.dp)},
      {"UcND", Number(op.Control)},
      {"PND", Number(RoundSignificant(3, 0, op.P))},
      {"IND", Number(RoundSignificant(3, 0, op.I))},
      {"nND", Number(RoundSignificant(3, 0, op.N))},
      {"rhoND", Number(Data.Density)},
      {"U1BP", Text(nom.U)},
      {"f1BP", Text(nom.f)},
      {"U2BP", Text(nom.U2)},
      {"f2BP", Text(nom.f2)},
      {"I1BP", NumberOrNull(nom.I1)},
      {"P1BP", NumberOrNull(nom.P1)},
      {"n1BP", NumberOrNull(nom.N1)},
      {"I2BP", NumberOrNull(nom.I2)},
      {"P2BP", NumberOrNull(nom.P2)},
      {"n2BP", NumberOrNull(nom.N2)},
      {"tR1BP", Text(TemperatureRange1(nom))},
      {"tR2BP", Text(TemperatureRange2(nom))},
      {"m", NumberOrNull(Data.FanWeight)},
      {"K10", NumberOrNull(nom.KFactor)},
      {"rhoBP", NumberOrNull(nom.Density)},
      {"ErP_Bild", Flag(ErPPicture(nom) ? 1 : 0)},
      {"EC_Bild", Flag(Data.MotorType == "EC" ? 1 : 0)},
      {"CE_Bild", Flag(1)},
  };
}

// Has to offer each column that NameplateRow names, as the statements are built from those names.
// ID is a plain key without automatic numbering, so InsertPlate assigns it.
const char kNameplateTablePostgres[] =
    "CREATE TABLE Druckdaten (ID integer PRIMARY KEY, Angebot varchar(11) NOT NULL, "
    "Auftrag varchar(11), Position varchar(30), Entry1 varchar(30), Entry2 varchar(30), "
    "Ventilator varchar(255), Spannung varchar(30), qVND double precision, "
    "pfND double precision, UcND double precision, PND double precision, "
    "IND double precision, nND double precision, rhoND double precision, U1BP varchar(30), "
    "f1BP varchar(30), U2BP varchar(30), f2BP varchar(30), I1BP double precision, "
    "P1BP double precision, n1BP double precision, I2BP double precision, "
    "P2BP double precision, n2BP double precision, tR1BP varchar(30), tR2BP varchar(30), "
    "m double precision, K10 double precision, rhoBP double precision, ErP_Bild integer, "
    "EC_Bild integer, CE_Bild integer)";

// The same columns and widths in SQL Server types; a change to one definition belongs in the other
// as well.
const char kNameplateTableSqlServer[] =
    "CREATE TABLE Druckdaten (ID int NOT NULL PRIMARY KEY, Angebot nvarchar(11) NOT NULL, "
    "Auftrag nvarchar(11), Position nvarchar(30), Entry1 nvarchar(30), Entry2 nvarchar(30), "
    "Ventilator nvarchar(255), Spannung nvarchar(30), qVND float, pfND float, UcND float, "
    "PND float, IND float, nND float, rhoND float, U1BP nvarchar(30), f1BP nvarchar(30), "
    "U2BP nvarchar(30), f2BP nvarchar(30), I1BP float, P1BP float, n1BP float, I2BP float, "
    "P2BP float, n2BP float, tR1BP nvarchar(30), tR2BP nvarchar(30), m float, K10 float, "
    "rhoBP float, ErP_Bild int, EC_Bild int, CE_Bild int)";

// ---- store ----

std::vector<std::string> TNameplateStore::Offers() {
  const TOdbcRows rows = db_.Query("SELECT DISTINCT Angebot FROM Druckdaten ORDER BY Angebot");
  std::vector<std::string> offers;
  for (const auto& row : rows.Rows) {
    std::string text;
    // Rows without a value, or with one that cannot be given as text, are left out, so the list
    // has no blank entries from them.
    if (!row.empty() && DBValueToText(row[0], text)) offers.push_back(text);
  }
  return offers;
}

std::string TNameplateStore::OrderNumber(const std::string& Offer) {
  // An offer can have several plates. Sorted by ID, the first row decides, so the result does not
  // depend on the order in which the database returns them. An unknown offer gives an empty text.
  const TOdbcRows rows =
      db_.Query("SELECT Auftrag FROM Druckdaten WHERE Angebot=? ORDER BY ID", {Offer});
  std::string order;
  if (!rows.Rows.empty()) DBValueToText(rows.Rows[0][0], order);
  return order;
}

int TNameplateStore::WritePlate(const TNPData& Data) {
  const std::vector<TNameplateColumn> row = NameplateRow(Data);
  if (Data.DSID == 0) return InsertPlate(row);
  std::string sql = "UPDATE Druckdaten SET ";
  std::vector<TDBValue> values;
  // Starts at 1 because the ID is not changed but searched for. Its value is appended after the
  // loop, since the values have to follow the order of the question marks and the one for the ID
  // comes last.
  for (std::size_t i = 1; i < row.size(); ++i) {
    sql += (i > 1 ? ", " : "") + row[i].Name + "=?";
    values.push_back(row[i].Value);
  }
  sql += " WHERE ID=?";
  values.emplace_back(Data.DSID);
  TOdbcTransaction transaction(db_);
  // An update that hits no row is no error to the database. The exception tells the user that the
  // plate no longer exists, where otherwise the data would be lost without notice.
  if (db_.Execute(sql, values) == 0)
    throw EDBError("The nameplate row " + std::to_string(Data.DSID) + " does not exist");
  transaction.Commit();
  return Data.DSID;
}

int TNameplateStore::InsertPlate(const std::vector<TNameplateColumn>& Row) {
  std::string names, marks;
  for (const TNameplateColumn& column : Row) {
    names += (names.empty() ? "" : ", ") + column.Name;
    marks += marks.empty() ? "?" : ", ?";
  }
  const std::string sql = "INSERT INTO Druckdaten (" + names + ") VALUES (" + marks + ")";
  // Seeded from the system for each call, so that programs writing at the same moment draw
  // different waiting times and do not collide again in step.
  std::minstd_rand random(std::random_device{}());
  // The loop has no end condition: it is left by the return after a commit or by the exception
  // passed on.
  for (int attempt = 1;; ++attempt) {
    try {
      // Opened inside the try block, so it has ended before the wait, and each attempt reads the
      // highest ID afresh.
      TOdbcTransaction transaction(db_);
      const TOdbcRows last = db_.Query("SELECT MAX(ID) FROM Druckdaten");
      // Starts at 0 for a table without rows, where MAX yields NULL; the first plate is then to
      // get ID 1.
      std::int64_t id = 0;
      if (!last.Rows.empty()) DBValueToInt64(last.Rows[0][0], id);
      std::vector<TDBValue> values;
      for (const TNameplateColumn& column : Row) values.push_back(column.Value);
      values[0] = TDBValue(id + 1);
      db_.Execute(sql, values);
      transaction.Commit();
      return static_cast<int>(id + 1);
    } catch (const EOdbcError& error) {
      // Only a violated constraint is worth another attempt, as it can mean that the ID was taken
      // in the meantime. Other errors, and the failure of the twentieth attempt, go to the caller.
      if (!error.IsConstraintViolation() || attempt >= kInsertAttempts) throw;
    }
    // Another writer took the ID: try again a moment later, waiting longer after each
    // lost race (up to about 0.1 s) so that busy writers spread out.
    const unsigned window = 2000u << std::min(attempt, 6);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
  }
}

void TNameplateStore::SetOrder(const std::string& Offer, const std::string& Order) {
  // Changes the order number of all plates of the offer at once, and an empty one is stored as
  // NULL. An offer without rows is not reported, unlike a missing row in WritePlate.
  TOdbcTransaction transaction(db_);
  db_.Execute("UPDATE Druckdaten SET Auftrag=? WHERE Angebot=?", {Text(Order), Offer});
  transaction.Commit();
}

// ---- dialog ----

TPrintNameplate::TPrintNameplate(INameplateStore& Store, IPrompts& Prompts)
    : store_(Store), prompts_(Prompts) {
  ClearNPData(NPData, true);
}

void TPrintNameplate::Show() {
  // DataType has to be set before the first show. With nptNone there is no plate to write, so the
  // dialog only assigns an order number to an offer; OK follows newPlate_ in this.
  if (firstShow_) {
    firstShow_ = false;
    if (DataType == nptNone) {
      newPlate_ = false;
      actionVisible_ = false;
    }
  } else if (DataType == nptMulti) {
    // From the second fan of a series on, offer and order are hidden, because they were entered
    // for the first one and are carried along.
    orderOfferVisible_ = false;
    actionVisible_ = false;
  }
}

void TPrintNameplate::SetNewPlate(bool NewPlate) { newPlate_ = NewPlate; }

// Starts from the full height and takes off each hidden part, so the height follows the visibility
// flags without being stored.
int TPrintNameplate::ClientHeight() const {
  int height = kFullHeight;
  if (!actionVisible_) height -= kActionHeight;
  if (!DataVisible()) height -= kDataHeight;
  return height;
}

std::vector<std::string> TPrintNameplate::OfferList() { return store_.Offers(); }

std::string TPrintNameplate::ChooseOffer(const std::string& Offer) {
  NPData.OfferNo = Offer;
  return Offer.empty() ? std::string() : store_.OrderNumber(Offer);
}

// Returns prOK only after a plate was written. A changed order number gives prCancel, and missing
// input or a failure gives prNone after a message.
int TPrintNameplate::OK() {
  const std::string caption = TranslateText("Data export for nameplate");
  if (NPData.OfferNo.empty()) {
    prompts_.ShowMessage(TMessageKind::mkWarning, caption,
                         TranslateText("Speichern nicht möglich, Angebotsnummer erforderlich !!"));
    return prNone;
  }
  try {
    if (newPlate_) {
      // The new ID is kept, so another OK with the same data updates that row and does not add a
      // second one.
      NPData.DSID = store_.WritePlate(NPData);
      return prOK;
    }
    store_.SetOrder(NPData.OfferNo, NPData.OrderNo);
    return prCancel;
  } catch (const EOdbcError& error) {
    std::string text = error.what();
    // For a value that is too long, the explanation is put before the driver's message, which
    // stays below it as the detail.
    if (error.IsTooLong())
      text = TranslateText(
                 "Ein Wert ist zu lang für die Typenschild-Datenbank. Es wurde nichts "
                 "gespeichert.") +
             "\n" + text;
    prompts_.ShowMessage(TMessageKind::mkError, caption, text);
    return prNone;
  } catch (const EDBError& error) {
    prompts_.ShowMessage(TMessageKind::mkError, caption, error.what());
    return prNone;
  }
}

int ExportProjectPlates(TPrintNameplate& Dialog, int FanCount,
                        const std::function<void(TNPData&, int)>& Fill,
                        const std::function<int()>& ShowModal) {
  int shown = 0;
  for (int i = 0; i < FanCount; ++i) {
    // The order is fixed: clear first, then fill, then show. Values that Fill does not set would
    // otherwise come from the previous fan.
    ClearNPData(Dialog.NPData, false);
    Fill(Dialog.NPData, i);
    // Counted before the dialog returns, so the cancelled one is included: with five fans and a
    // cancel at the third, the result is 3.
    ++shown;
    // Only a written plate goes on to the next fan: Cancel, and a dialog closed any
    // other way, ends the run.
    if (ShowModal() != prOK) break;
  }
  return shown;
}

}  // namespace zephra
