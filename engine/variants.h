#pragma once

// Article variants of a loaded fan type: each variant is one orderable article with its
// motor, its rating data for the fans in parallel, its fan and accessory articles, its
// air-curtain data and drawing items, and its ErP evaluation.
//
// The implementation is split by concern:
//   variants.cpp         the variant and the list as records: clear, copy, prices, sums,
//                        project-file form
//   zephra_variants.cpp  loading from the catalogue (variants, motors, articles, drawing
//                        and air-curtain data) and re-pricing
//   zephra_erp.cpp       the ErP evaluation of a variant

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/accessories.h"
#include "engine/kv_curve.h"
#include "engine/owning_list.h"
#include "engine/zephra_records.h"

namespace pugi {
class xml_node;
}

namespace zephra {

class TZephra;
class TVarianten;
class TQmADOCom;
class TQmADOQuery;
class TArticleIndex;
struct TArticleRow;

// What a variant's nominal ErP evaluation reads that may change while a search checks
// its type (zephra_erp.cpp).
using TNominalErPInputs = std::array<double, 26>;

class TVariante {
 public:
  // A member of Parent on its engine's data-access object.
  explicit TVariante(TVarianten* Parent);
  // A stand-alone variant (project positions, custom motors) on ADOCom.
  explicit TVariante(TQmADOCom* ADOCom);
  ~TVariante();
  TVariante(const TVariante&) = delete;
  TVariante& operator=(const TVariante&) = delete;

  // Back to an unloaded, empty variant; FanWeightDB, the folders and EditBy of the
  // drawing data stay.
  void Clear();
  // Clear, then copies the catalogue data, the motor, both rating records, both article
  // lists, the ErP curve and the air-curtain data. FanWeight, drawing data, folders,
  // CustomMotor and the loaded mark are not copied.
  void Assign(const TVariante& Source);
  // Rating data and weight for FanCount fans from the data of one fan.
  void CalcFanCountData();
  // ErP evaluation (zephra_erp.cpp): the nominal one on the variant's own curve built from
  // the type's dimensionless data (IEC motors only), and the one on a given curve.
  // Within one candidate's check (TZephra::CheckingCandidate) the nominal evaluation is
  // done again only when a value it reads or its result changed since the last one.
  void CalcNominalErP(TZephra& MyZephra);
  void CalcErPData(const TKvCurve& CalcCurve, TZephra& MyZephra);

  // Sums of the fan and accessory articles (recomputed unless marked current); the sale
  // sum at the variant's discount, or at the discount given (a project position's): the
  // sum of the rows, each at its own sale price.
  double SumListPrice() const;
  double SumPrice() const;
  double SumPrice(double AtDiscount) const;
  // The variant's own price less Discount, rounded to two decimals (no cap).
  double SalePrice(double Discount) const;
  // A fan or accessory article is priced on request (see TAccessorieList::AnyOnRequest).
  bool AnyOnRequest(bool IncAlternatives) const;
  // The article's price is the user's, carried into another currency where the catalogue
  // has none: an article the user prices (TAccessorie::PricedByUser), and with a
  // user-defined motor the motor's article and the fan article typed for it.
  bool PricedByUser(const TAccessorie& A) const;
  // The motor's and the variant's own price in a new currency: the catalogue's (its rows,
  // null where it does not list the article); where it does not, a user-defined motor's
  // prices, which the user gave, converted at Rate.
  void RepriceOwn(const TArticleRow* MotorRow, const TArticleRow* FanRow, double Rate);
  // Any accessory article is a custom or special accessory.
  bool HaveCustomArticle() const;
  // Number of accessory articles with a quantity above 0.
  int AccessorieCount() const;
  // The first fan article with a quantity above 0; nullptr when none.
  TAccessorie* SelFan() const;
  // The quantity of the fans carried into the accessories ordered once per fan: every
  // accessory with a quantity above 0 of such a kind (OrderedPerFan) or (with Included)
  // included in the fan article takes it, except the motor article of a variant that carries its
  // motor in the article number (MotInArtNo). True when a quantity changed.
  bool FollowFanQuantity(int Quantity, bool Included);
  // The drawing (wiring diagram) in its folder, by the last part of the file name only
  // ("../x.png" stays in the folder); empty without a file.
  std::string DrawingFileName() const;
  std::string WDFileName() const;
  // The fan list becomes one standard fan article made of the variant itself.
  void SetSpecialFans();
  // The article of the variant's own motor (kind atMot, the motor's part number) counted
  // beside the fan article, never included in it, and discounted only as the motor's
  // data allow: the price of a motor the user gives is his own and is not.
  void CountOwnMotorArticle();
  // The discount of the variant's sale prices, one for both article lists: stored,
  // handed to both lists (their project-file form) and the sums marked for
  // recomputation.
  double Discount() const { return fDiscount; }
  void SetDiscount(double Value);
  // The sums are computed again on next use (after prices or quantities changed).
  void MarkNotCalculated() { fCalculated = false; }

  void AddToXML(pugi::xml_node TargetNode) const;
  void LoadFromXML(pugi::xml_node SourceNode);

  TAccessorieList& Accessories() const { return *fAccessories; }
  TAccessorieList& Fans() const { return *fFans; }
  TVarianten* Parent() const { return fParent; }

  TQmADOCom* VarADO = nullptr;  // not owned
  bool unloaded = true;         // articles and drawing data not loaded yet
  int Position = -1;
  int FanCount = 1;
  std::string ArtNr;
  std::string KdArtNr;
  double Preis = 0;  // price in the current currency; negative: on request
  std::string LangID;
  std::string Bezeichnung;
  std::string DrawingFile, StepFile, DXFFile, IFCFile;
  std::string IFC_ID;
  std::string CatPicture;
  std::string SchaltBild;  // wiring diagram
  std::string AText;       // tender text
  int FestSpgTyp = 0;      // fixed-voltage type
  bool ApproWeight = false;
  double FanWeight = 0;    // weight of all FanCount fans with their motors
  double FanWeightDB = 0;  // weight of one fan as stored
  std::string AccBasic, AccAdd;
  std::string VentID;
  bool MotInArtNo = false;
  double Laenge = 0, Breite = 0, Hoehe = 0;  // mm, or inch for the inch geometry
  std::string TLSType;
  TTLSData TLSDaten;
  TDrawDatas DrawDatas;
  TMotorDaten fMotordaten;
  TNominalData fNenndaten;  // for FanCount fans
  TNominalData fND_DB;      // of one fan as loaded
  TKvCurve ErPCurve;
  std::string DrawingPath, WDPath;
  bool CustomMotor = false;

 private:
  void RefreshSums() const;
  void FillNominalErPCurve(TZephra& z, double n, double polySpeed, double splineSpeed,
                           bool clampPressure);
  void EvaluateErP(const TKvCurve& CalcCurve, TZephra& z);

  // The last nominal evaluation in a candidate's check: the check, what it read that may
  // change while the type stays loaded, and the ErP record it left.
  struct TNominalErPRun {
    std::uint64_t Check = 0;
    TNominalErPInputs Inputs{};
    std::array<std::uint64_t, 2> Revisions{};
    TERP Result;
  };
  std::optional<TNominalErPRun> fNominalErPRun;

  TVarianten* fParent = nullptr;
  std::unique_ptr<TAccessorieList> fAccessories;
  std::unique_ptr<TAccessorieList> fFans;
  double fDiscount = 0;
  mutable double fSumPrice = 0;
  mutable double fSumListPrice = 0;
  mutable bool fCalculated = false;

  friend class TVarianten;
};

class TVarianten : public OwningList<TVariante> {
 public:
  // The variants of Parent's loaded type; the queries run on Parent's connection.
  explicit TVarianten(TZephra* Parent);
  ~TVarianten();

  TZephra* Parent() const { return fParent; }

  // A new member with the list's folders, appended; the cursor moves to it.
  TVariante& AddItem();
  void Insert(int Index, std::unique_ptr<TVariante> Item);
  // Copies the discount and appends a copy of every source variant; existing ones stay.
  void Assign(const TVarianten& Source);

  // Rebuilds the list from table Varianten for the engine's loaded type and settings.
  void LoadFromDB();
  // Motor data of the variant from the current variant row (with MOTOR joined), or from
  // a given motor record.
  void LoadMotorDaten(TVariante& VarItem);
  void LoadMotorDaten(TVariante& VarItem, const TMotorDaten& myMot);
  void LoadAccessorie(TVariante& VarItem);
  void LoadFans(TVariante& VarItem);
  void LoadDrawingDatas(TVariante& VarItem);
  void LoadLinkedData(TVariante& VarItem, int LinkedID);
  // The first variant carrying a user-defined motor; nullptr when none.
  TVariante* GetCMVariante() const;
  // Completes a variant with a user-defined motor from the list's first variant of the
  // same frame size, frequency and Ex mark (its fan, the fan articles and the accessory
  // lists, the own motor's article in place of the catalogue motor's); true when one was
  // found.
  bool LoadCMVar(TVariante& CMVar);
  // Every variant's articles, motor and own price in the engine's current currency; the
  // prices of a user-defined motor the catalogue does not give converted at Rate.
  void ReloadPrices(double Rate);
  // Every variant's fan count, with its rating data.
  void SetFanCount(int Value);
  double Discount() const { return fDiscount; }
  // Stores the discount and hands it to every variant; nothing for the current value.
  void SetDiscount(double Value);
  const std::string& DrawingPath() const { return fDrawingPath; }
  void SetDrawingPath(const std::string& Value);
  const std::string& WDPath() const { return fWDPath; }
  void SetWDPath(const std::string& Value);
  // Every variant's air-curtain listening distance with the step levels at it.
  void SetTLSDistance(double Value);

  void AddToXML(pugi::xml_node TargetNode) const;
  void LoadFromXML(pugi::xml_node SourceNode);

  // The look-up of table Artikel that the variants and their article lists share.
  const std::shared_ptr<TArticleIndex>& Articles() const { return fArticles; }
  // Variants added from now on use Source's look-up.
  void ShareArticles(const TVarianten& Source) { fArticles = Source.fArticles; }

 private:
  struct TLoadContext;
  void PrepareVariantQuery(TLoadContext& Ctx);
  void BeltDriveLimits(TLoadContext& Ctx);
  bool SkipBeltDriveRow(const TLoadContext& Ctx) const;
  void AddRowVariants(TLoadContext& Ctx);
  void FillFromRow(TVariante& V, const TLoadContext& Ctx);
  void ReadMotorRow(TMotorDaten& M);
  void CompleteMotor(TVariante& VarItem);
  void MotorIntoNominalData(TVariante& VarItem) const;
  static void MarkAsMotor(TAccessorie& Motor, const TVariante& VarItem);
  bool IsIECType() const;
  void ReloadVariantPrices(TVariante& V, double Rate);

  TZephra* fParent = nullptr;
  double fDiscount = 0;
  std::unique_ptr<TQmADOQuery> VarQuery;
  std::unique_ptr<TQmADOQuery> ADOTemp;
  std::string fDrawingPath;
  std::string fWDPath;
  std::shared_ptr<TArticleIndex> fArticles;
};

// Same article and motor (frame size, rated power compared exactly, poles, mounting);
// unless AllowEmptyArtNo, V1's article number must not be empty; unless IgnoreFanCount,
// the fan counts must be equal. Texts compare exactly.
bool SameVariant(const TVariante& V1, const TVariante& V2, bool IgnoreFanCount,
                 bool AllowEmptyArtNo);
// SameVariant without the article number: the same motor and, unless IgnoreFanCount, the
// same fan count.
bool SameMotorAndFanCount(const TVariante& V1, const TVariante& V2, bool IgnoreFanCount);
// The rating data of FanCount fans from those of one fan (TVariante::CalcFanCountData):
// the currents, the powers and the K factor times the count, the rest as they are.
TNominalData FanCountNominalData(const TNominalData& OneFan, int FanCount);
// In an open query on the variant table: the row whose "Pos" is the variant's Position
// gives the translated title and the text key; nothing when there is no such row. A title
// or text key the user gave the variant ("Change Data": a title that is no form of the
// catalogue's designation, a key that is not empty) stays.
void UpdateVariantText(TQmADOQuery& Query, TVariante& Variant);

// The efficiency at which an ErP evaluation takes the best-efficiency point: the peak
// efficiency in % to three decimals, less 0.005, to two decimals (72.4167 gives 72.41).
double ErPBestEfficiency(double PeakEfficiency);

// Pole counts for a belt-drive speed at a mains frequency (see zephra_variants.cpp).
int PolesAtOrBelowSpeed(double Speed, double Frequency);
int PolesAboveSpeed(double Speed, double Frequency);
// Air-curtain data and steps of the variant's type (only with TLSType set and loAll).
void LoadTLSData(TQmADOQuery& Query, TLoadOptions Options, TVariante& Variant);
// The columns of table TLS_TechData in the query's current row (Typ and the steps left
// as they are); missing columns give 0, empty texts or false.
void ReadTLSTechData(const TQmADOQuery& Query, TTLSData& Data);

}  // namespace zephra
