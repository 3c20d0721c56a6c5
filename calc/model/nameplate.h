#pragma once

// Nameplate export: the data of one fan's nameplate, its row of the table "Druckdaten"
// on the nameplate server, the store that writes the rows and the export dialog's
// state and flow (TFormPrintNameplate shows it).

#include <functional>
#include <string>
#include <vector>

#include "base/db/value.h"
#include "engine/operating_point.h"
#include "engine/zephra_records.h"

namespace zephra {

class IPrompts;
class TIniFile;
class TOdbcConnection;
class TQmADOCom;

// The nameplate server: settings file section "Nameplate" with the keys "Connection"
// (an ODBC connection string; empty, the default, means no server), "User" and
// "Password".
struct TNameplateSettings {
  std::string Connection;
  std::string User = "Vo10RI";
  std::string Password = "Tk$58waP93!";
};
TNameplateSettings ReadNameplateSettings(const TIniFile& Ini);
// The label export's connection: provider "SQLOLEDB", catalogue "Vo10_RI", table
// "Druckdaten", read-write, the settings' connection string and login. Not opened.
void SetupNameplateConnection(TQmADOCom& Com, const TNameplateSettings& Settings);

// Sets the connection up and opens it; when the server cannot be reached or refuses
// the login, the user is shown why (the server's own text) and false returned.
bool OpenNameplateServer(TQmADOCom& Com, const TNameplateSettings& Settings, IPrompts& Prompts);

enum TNPDataType { nptNone, nptSingle, nptMulti };

// The nameplate data of one fan, filled by the main window.
struct TNPData {
  int DSID = 0;  // ID of the row in Druckdaten; 0 = no row yet
  std::string OfferNo;
  std::string OrderNo;
  std::string Position;
  std::string Entry1, Entry2;
  std::string FanName;
  std::string ArtNo;
  double FanWeight = 0;   // kg
  std::string MotorType;  // "EC" marks an EC motor
  std::string Voltage;
  int FanCount = 0;  // fans operating in parallel
  bool Arretiert = false;
  double Density = 0;
  TOperatingPoint ROP;
  TNominalData NomData;
};

// Clears the fan's data; with All also the offer and order numbers and the entries.
void ClearNPData(TNPData& Data, bool All);

// One column of a Druckdaten row.
struct TNameplateColumn {
  std::string Name;
  TDBValue Value;
};

// The columns a nameplate writes (ID and Angebot first), as the data gives them:
// empty texts and most zero numbers as NULL, the order number cut to 11 characters,
// position and entries to 30.
std::vector<TNameplateColumn> NameplateRow(const TNPData& Data);
// The temperature-range texts of the two nominal data sets ("-20 .. +40", "60", "").
std::string TemperatureRange1(const TNominalData& Nom);
std::string TemperatureRange2(const TNominalData& Nom);

// The table on the two servers the export is written for ("ID" the primary key).
extern const char kNameplateTablePostgres[];
extern const char kNameplateTableSqlServer[];

// Where nameplates go: the server's table, or a fake in tests and screenshots.
class INameplateStore {
 public:
  virtual ~INameplateStore() = default;
  // The offer numbers present, sorted.
  virtual std::vector<std::string> Offers() = 0;
  // The order number of the offer's first row; empty when there is none.
  virtual std::string OrderNumber(const std::string& Offer) = 0;
  // Writes the whole row: a new row under a fresh ID when Data.DSID is 0, else the
  // row with that ID. Returns the row's ID.
  virtual int WritePlate(const TNPData& Data) = 0;
  // Stores the order number as it stands in every row of the offer; a server whose
  // column cannot hold it refuses it (EOdbcError) and no row changes.
  virtual void SetOrder(const std::string& Offer, const std::string& Order) = 0;
};

// The Druckdaten table of an ODBC server. Every value is bound. A new row is one
// INSERT in a transaction under the largest ID + 1; when another writer took that ID
// first (SQLSTATE class 23) the insert is repeated, at most 20 times.
class TNameplateStore : public INameplateStore {
 public:
  explicit TNameplateStore(TOdbcConnection& Connection) : db_(Connection) {}
  std::vector<std::string> Offers() override;
  std::string OrderNumber(const std::string& Offer) override;
  int WritePlate(const TNPData& Data) override;
  void SetOrder(const std::string& Offer, const std::string& Order) override;

 private:
  int InsertPlate(const std::vector<TNameplateColumn>& Row);
  TOdbcConnection& db_;
};

// The export dialog's state and flow.
class TPrintNameplate {
 public:
  static constexpr int kFullHeight = 234;
  static constexpr int kActionHeight = 44;
  static constexpr int kDataHeight = 78;

  TPrintNameplate(INameplateStore& Store, IPrompts& Prompts);

  TNPData NPData;
  TNPDataType DataType = nptNone;

  // FormShow: the first show picks the mode for order numbers only (nptNone); later
  // shows of a project fan hide the offer and action panels.
  void Show();
  // RB_Click: new plate (true) or order-number mode.
  void SetNewPlate(bool NewPlate);
  bool NewPlate() const { return newPlate_; }
  bool OrderOfferVisible() const { return orderOfferVisible_; }
  bool ActionVisible() const { return actionVisible_; }
  bool DataVisible() const { return newPlate_; }
  int ClientHeight() const;

  // The offer list of order-number mode (read on every drop-down).
  std::vector<std::string> OfferList();
  // An offer chosen in the list: OfferNo, and the order number to show (display only).
  std::string ChooseOffer(const std::string& Offer);

  // OK: prOK after a plate was written, prCancel after order numbers were stored,
  // prNone when the dialog stays (no offer number, or the server refused: its text is
  // shown, for a value too long for its column after saying so, and nothing counts as
  // done).
  int OK();

 private:
  INameplateStore& store_;
  IPrompts& prompts_;
  bool firstShow_ = true;
  bool newPlate_ = true;
  bool orderOfferVisible_ = true;
  bool actionVisible_ = true;
};

// The project's plates: for each fan the record is cleared (offer fields kept), filled
// and shown; stops at the first answer other than a written plate (prOK): Cancel, order
// numbers stored, or a dialog closed otherwise. Returns the number of fans shown.
int ExportProjectPlates(TPrintNameplate& Dialog, int FanCount,
                        const std::function<void(TNPData&, int)>& Fill,
                        const std::function<int()>& ShowModal);

}  // namespace zephra
