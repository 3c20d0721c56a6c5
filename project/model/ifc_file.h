#pragma once

// IFC building models (ISO 10303-21 exchange structure, schema IFC2X3 or IFC4): the
// model is read by its tokens, its device elements and owner history are found, new
// property sets with single values are attached to an element, and the model is written
// back as it was read (line ends CR LF) with the new entities added on lines of their own
// right before the "ENDSEC;" that closes its (last) data section. A model that cannot be
// taken whole is refused, and then nothing of it can be written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zephra {

enum class IFCState { isUnloaded, isLoaded };
enum class IFCShema { IFCUnknown, IFC2x3, IFC4 };
enum IfcListState { ILS_UNWRITTEN, ILS_WRITTEN };
using IfcGloballyUniqueID = std::string;  // 22 characters

// Value types of single-value properties: the defined-type name behind the prefix.
enum IfcValue {
  IDM_IfcAbsorbedDoseMeasure,
  IDM_IfcAccelerationMeasure,
  IDM_IfcAngularVelocityMeasure,
  IDM_IfcAreaDensityMeasure,
  IDM_IfcCompoundPlaneAngleMeasure,
  IDM_IfcCurvatureMeasure,
  IDM_IfcDoseEquivalentMeasure,
  IDM_IfcDynamicViscosityMeasure,
  IDM_IfcElectricCapacitanceMeasure,
  IDM_IfcElectricChargeMeasure,
  IDM_IfcElectricConductanceMeasure,
  IDM_IfcElectricResistanceMeasure,
  IDM_IfcElectricVoltageMeasure,
  IDM_IfcEnergyMeasure,
  IDM_IfcForceMeasure,
  IDM_IfcFrequencyMeasure,
  IDM_IfcHeatFluxDensityMeasure,
  IDM_IfcHeatingValueMeasure,
  IDM_IfcIlluminanceMeasure,
  IDM_IfcInductanceMeasure,
  IDM_IfcIntegerCountRateMeasure,
  IDM_IfcIonConcentrationMeasure,
  IDM_IfcIsothermalMoistureCapacityMeasure,
  IDM_IfcKinematicViscosityMeasure,
  IDM_IfcLinearForceMeasure,
  IDM_IfcLinearMomentMeasure,
  IDM_IfcLinearStiffnessMeasure,
  IDM_IfcLinearVelocityMeasure,
  IDM_IfcLuminousFluxMeasure,
  IDM_IfcLuminousIntensityDistributionMeasure,
  IDM_IfcMagneticFluxDensityMeasure,
  IDM_IfcMagneticFluxMeasure,
  IDM_IfcMassDensityMeasure,
  IDM_IfcMassFlowRateMeasure,
  IDM_IfcMassPerLengthMeasure,
  IDM_IfcModulusOfElasticityMeasure,
  IDM_IfcModulusOfLinearSubgradeReactionMeasure,
  IDM_IfcModulusOfRotationalSubgradeReactionMeasure,
  IDM_IfcModulusOfSubgradeReactionMeasure,
  IDM_IfcMoistureDiffusivityMeasure,
  IDM_IfcMolecularWeightMeasure,
  IDM_IfcMomentOfInertiaMeasure,
  IDM_IfcMonetaryMeasure,
  IDM_IfcPHMeasure,
  IDM_IfcPlanarForceMeasure,
  IDM_IfcPowerMeasure,
  IDM_IfcPressureMeasure,
  IDM_IfcRadioActivityMeasure,
  IDM_IfcRotationalFrequencyMeasure,
  IDM_IfcRotationalMassMeasure,
  IDM_IfcRotationalStiffnessMeasure,
  IDM_IfcSectionModulusMeasure,
  IDM_IfcSectionalAreaIntegralMeasure,
  IDM_IfcShearModulusMeasure,
  IDM_IfcSoundPowerLevelMeasure,
  IDM_IfcSoundPowerMeasure,
  IDM_IfcSoundPressureLevelMeasure,
  IDM_IfcSoundPressureMeasure,
  IDM_IfcSpecificHeatCapacityMeasure,
  IDM_IfcTemperatureGradientMeasure,
  IDM_IfcTemperatureRateOfChangeMeasure,
  IDM_IfcThermalAdmittanceMeasure,
  IDM_IfcThermalConductivityMeasure,
  IDM_IfcThermalExpansionCoefficientMeasure,
  IDM_IfcThermalResistanceMeasure,
  IDM_IfcThermalTransmittanceMeasure,
  IDM_IfcTorqueMeasure,
  IDM_IfcVaporPermeabilityMeasure,
  IDM_IfcVolumetricFlowRateMeasure,
  IDM_IfcWarpingConstantMeasure,
  IDM_IfcWarpingMomentMeasure,
  IDM_IfcAmountOfSubstanceMeasure,
  IM_IfcAreaMeasure,
  IM_IfcComplexNumber,
  IM_IfcContextDependentMeasure,
  IM_IfcCountMeasure,
  IM_IfcDescriptiveMeasure,
  IM_IfcElectricCurrentMeasure,
  IM_IfcLengthMeasure,
  IM_IfcLuminousIntensityMeasure,
  IM_IfcMassMeasure,
  IM_IfcNonNegativeLengthMeasure,
  IM_IfcNormalisedRatioMeasure,
  IM_IfcNumericMeasure,
  IM_IfcParameterValue,
  IM_IfcPlaneAngleMeasure,
  IM_IfcPositiveLengthMeasure,
  IM_IfcPositivePlaneAngleMeasure,
  IM_IfcPositiveRatioMeasure,
  IM_IfcRatioMeasure,
  IM_IfcSolidAngleMeasure,
  IM_IfcThermodynamicTemperatureMeasure,
  IM_IfcTimeMeasure,
  IM_IfcVolumeMeasure,
  IS_IfcBoolean,
  IS_IfcDate,
  IS_IfcDateTime,
  IS_IfcDuration,
  IS_IfcIdentifier,
  IS_IfcInteger,
  IS_IfcLabel,
  IS_IfcLogical,
  IS_IfcPositiveInteger,
  IS_IfcReal,
  IS_IfcText,
  IS_IfcTime,
  IS_IfcTimeStamp,
};
constexpr int kIfcValueCount = IS_IfcTimeStamp + 1;
// The type name as written: the member without its prefix, in capitals ("IFCLABEL").
std::string IfcValueTypeName(IfcValue Value);

enum IfcBuildingElementProxyTypeEnum {
  BEP_COMPLEX,
  BEP_ELEMENT,
  BEP_PARTIAL,
  BEP_PROVISIONFORVOID,
  BEP_USERDEFINED,
  BEP_NOTDEFINED
};
enum IfcRoleEnum {
  RE_SUPPLIER,
  RE_MANUFACTURER,
  RE_CONTRACTOR,
  RE_SUBCONTRACTOR,
  RE_ARCHITECT,
  RE_STRUCTURALENGINEER,
  RE_COSTENGINEER,
  RE_CLIENT,
  RE_BUILDINGOWNER,
  RE_BUILDINGOPERATOR,
  RE_MECHANICALENGINEER,
  RE_ELECTRICALENGINEER,
  RE_PROJECTMANAGER,
  RE_FACILITIESMANAGER,
  RE_CIVILENGINEER,
  RE_COMMISIONINGENGINEER,
  RE_FIELDCONSTRUCTIONMANAGER,
  RE_RESELLER,
  RE_USERDEFINED
};
enum IfcAddressTypeEnum { ATE_OFFICE, ATE_SITE, ATE_HOME, ATE_DISTRIBUTIONPOINT, ATE_USERDEFINED };
enum IfcStateEnum {
  ISE_READWRITE,
  ISE_READONLY,
  ISE_LOCKED,
  ISE_READWRITELOCKED,
  ISE_READONLYLOCKED,
  ISE_UNKNOWN
};
enum IfcChangeActionEnum { CAE_NOCHANGE, CAE_MODIFIED, CAE_ADDED, CAE_DELETED, CAE_NOTDEFINED };

// An entity id as a number ("#12" -> 12); -1 when the text after "#" is no number or
// beyond the range of TIfcIDNumber.
using TIfcIDNumber = std::int64_t;
TIfcIDNumber IfcIDToInt(std::string_view ID);
std::string IntToIfcID(TIfcIDNumber ID);
// A new GlobalId: 128 random bits in the 22 characters of IFC's base-64 alphabet.
IfcGloballyUniqueID NewIfcGlobalID();
// The parameters of an entity text ("#5= IFCX('a,b',(#1,#2),$);" -> "'a,b'", "(#1,#2)",
// "$"): split at commas outside strings and parentheses.
std::vector<std::string> IfcParameters(std::string_view Entity);
// The entity keyword between "=" and "(" in capitals ("IFCFAN").
std::string IfcKeyword(std::string_view Entity);
// A UTF-8 text as a STEP string between apostrophes: "'" doubled, "\" doubled, every
// character outside printable ASCII as \X2\hhhh\X0\ (UTF-16 code units).
std::string IfcQuote(std::string_view Text);

// Why a model file was not taken (TIFCFile::LoadError).
enum class IfcLoadError {
  ileNone,
  ileNoFile,         // no name, no such regular file, or one beyond kMaxDocumentFileSize
  ileNoExchange,     // no "ISO-10303-21;" at its start, or a statement outside the sections
                     // (after "END-ISO-10303-21;" too)
  ileOpenString,     // the file ends inside a string or binary
  ileOpenComment,    // the file ends inside a comment
  ileOpenStatement,  // the file ends inside an entity or another statement (no ";")
  ileParentheses,    // a statement whose parentheses do not pair
  ileNotAnEntity,    // a statement in a data section that is no entity ("#12= ...;")
  ileDuplicateID,    // two entities with one id (ids equal modulo 2^64 are one)
  ileNoData,         // no data section
  ileNoEnd,          // the file ends before "END-ISO-10303-21;"
  ileUnknownSchema,  // the header's FILE_SCHEMA names neither IFC2X3 nor IFC4
};

// The model's exchange structure read by its tokens: the whole text (line ends as
// "\n"), its entities wherever they stand (several on one line, one over several lines,
// comments and strings between them, in one or more data sections), and the place of
// new entities: right before the "ENDSEC;" that closes the last data section. An
// entity's text leaves out line ends and comments.
class TIfcData {
 public:
  // The entity text of an id ("#12"); empty when no entity has it.
  std::string Entity(std::string_view ID) const;
  // The entities in file order.
  std::size_t RecordCount() const { return fRecords.size(); }
  std::string RecordText(std::size_t Index) const;
  // The id as written ("#12").
  std::string RecordID(std::size_t Index) const;
  // The keyword in capitals ("IFCFAN").
  std::string RecordKeyword(std::size_t Index) const;
  // The highest id of all entities; 0 without any.
  TIfcIDNumber HighestID() const { return fHighest; }
  // Whether an id beyond the range of TIfcIDNumber equals `ID` modulo 2^64: a reader
  // keeping 64 bits takes the two for one, so no new entity may have it.
  bool WrapsOnto(TIfcIDNumber ID) const;

 private:
  friend class TIFCFile;
  struct Record {
    TIfcIDNumber ID = -1;              // -1: beyond the range of TIfcIDNumber
    std::uint32_t Begin = 0, End = 0;  // offsets in fText: "#" up to after ";"
  };
  // Takes the text of a model file and reads its structure and the schema its header
  // names; anything but ileNone when the model cannot be taken whole.
  IfcLoadError Read(std::string Text, IFCShema& Schema);
  // The text with the added entities (one a line) in place, every line ended by CR LF.
  std::string Written(const std::vector<std::string>& Added) const;
  // The text between two offsets without line ends and comments.
  std::string Joined(std::size_t Begin, std::size_t End) const;
  std::string fText;
  std::vector<Record> fRecords;
  std::vector<std::uint32_t> fByID;  // record numbers ordered by id
  TIfcIDNumber fHighest = 0;
  std::vector<std::uint64_t> fHuge;  // the ids beyond TIfcIDNumber modulo 2^64, sorted
  std::size_t fInsert = 0;           // offset of the "ENDSEC" closing the last data section
};

// ---- Owner history (read, never written) ------------------------------------------
struct TIfcActorRoleItem {
  IfcRoleEnum Role = RE_USERDEFINED;
  std::string UserDefinedRole = "$";
  std::string Description = "$";
};
struct TIfcAddressItem {
  IfcAddressTypeEnum Purpose = ATE_OFFICE;
  std::string Description;
  std::string UserDefinedpurpose;
};
// The role and address lists, and the organisation and application, keep the id they
// were given and read nothing further.
template <typename Item>
struct TIfcIdList {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  std::vector<Item> Items;
  void LoadData(const std::string& ID) {
    *this = TIfcIdList();
    if (!ID.empty() && ID != "$") FID = ID, FLState = ILS_WRITTEN;
  }
};
using TIfcActorRole = TIfcIdList<TIfcActorRoleItem>;
using TIfcAddress = TIfcIdList<TIfcAddressItem>;
struct TIfcOrganization {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  std::string FIdentification, FName, FDescription;
  TIfcActorRole FRoles;
  TIfcAddress FAddress;
  void LoadData(const std::string& ID);
};
struct TIfcPerson {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  std::string FIdentification, FFamilyName, FGivenName;
  std::vector<std::string> FMiddleNames, FPrefixTitles, FSuffixTitles;
  TIfcActorRole FRoles;
  TIfcAddress FAddresses;
  void LoadData(const TIfcData& Data, const std::string& ID);
};
struct TIfcPersonAndOrganization {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  TIfcPerson FPerson;
  TIfcOrganization FOrganization;
  TIfcActorRole FRoles;
  void LoadData(const TIfcData& Data, const std::string& ID);
};
struct TIfcApplication {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  TIfcOrganization FApplicationDeveloper;
  std::string FVersion, FApplicationFullName, FApplicationIdentifier;
  void LoadData(const std::string& ID);
};
struct TIfcOwnerHistory {
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  TIfcPersonAndOrganization FOwningUser;
  TIfcApplication FOwningApplication;
  IfcStateEnum FState = ISE_UNKNOWN;
  IfcChangeActionEnum FChangeAction = CAE_NOTDEFINED;
  long long FLastModifiedDate = 0;
  TIfcPersonAndOrganization FLastModifyingUser;
  TIfcApplication FLastModifyingApplication;
  long long FCreationDate = 0;
  void ClearData() { *this = TIfcOwnerHistory(); }
  // Reads the model's first IFCOWNERHISTORY entity.
  void LoadData(const TIfcData& Data);
};

// ---- Elements -------------------------------------------------------------------
class TIfcElement {
 public:
  virtual ~TIfcElement() = default;
  virtual void ClearData();
  // Reads the element's entity: GlobalId (parameter 1), name (3), description (4),
  // object type (5) and tag (8), texts as they stand, apostrophes included.
  virtual void LoadData(const TIfcData& Data, const std::string& ID);
  virtual void SaveData() { FLState = ILS_WRITTEN; }
  virtual std::string ClassName() const { return "TIfcElement"; }

  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  IfcGloballyUniqueID FGlobalID;
  const TIfcOwnerHistory* FOwnerHistory = nullptr;
  std::string FName, FDescription, FObjectType, FTag;
};
// A fan: IFC2X3's IFCFLOWMOVINGDEVICE or IFC4's IFCFAN.
class TIfcFlowMovingDevice : public TIfcElement {
 public:
  std::string ClassName() const override { return "TIfcFlowMovingDevice"; }
};
class TIfcBuildingElementProxy : public TIfcElement {
 public:
  void ClearData() override;
  void LoadData(const TIfcData& Data, const std::string& ID) override;
  std::string ClassName() const override { return "TIfcBuildingElementProxy"; }
  IfcBuildingElementProxyTypeEnum FPredefinedType = BEP_NOTDEFINED;
};

class TIfcElements {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }
  TIfcElement* GetItem(int Index) const;
  void ClearData() { fItems.clear(); }
  void LoadData(const TIfcData& Data, const TIfcOwnerHistory* OwnerHistory);
  void SaveData();
  int IndexOfName(const std::string& Name) const;
  int IndexOfTAG(const std::string& Tag) const;
  int IndexOfID(const std::string& ID) const;
  TIfcElement* Find(const std::string& Name) const;
  TIfcElement* FindByID(const std::string& ID) const;
  // One line per element: id + "=" + name + " CLASS:" + class name.
  void GetElements(std::vector<std::string>& List) const;
  std::string GetGUID(int Index) const;
  std::string GetGUID(const std::string& Name) const;
  std::string ClassNameOfItem(int Index) const;

 private:
  std::vector<std::unique_ptr<TIfcElement>> fItems;
};

// ---- Property sets --------------------------------------------------------------
using TIfcNominalValue = std::variant<std::monostate, std::string, long long, double, bool>;

class TIfcProperty {
 public:
  virtual ~TIfcProperty() = default;
  // The entity line ("#n= IFCPROPERTY(...);").
  virtual std::string SaveData();
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  std::string FName;         // empty: $
  std::string FDescription;  // empty: $
};

class TIFCPropertySingleValue : public TIfcProperty {
 public:
  std::string SaveData() override;
  // The value in its type's STEP form ("IFCREAL(1.5)", "IFCLABEL('1,5')",
  // "IFCBOOLEAN(.T.)"); "$" when there is none or a number type holds no number.
  std::string ValueText() const;
  TIfcNominalValue FNominalValue;  // monostate: $
  IfcValue FValueType = IS_IfcLabel;
  TIfcNominalValue FUnit;  // held, never written
};

class TIfcRelDefinesByProperties {
 public:
  std::string SaveData(const TIfcOwnerHistory* OwnerHistory) const;
  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  IfcGloballyUniqueID FGlobalID;
  std::string FName, FDescription;  // empty: $
  std::string FRelatedObjects;      // element ids
  std::string FRelatingPropertyDefinition;
};

class TIfcPropertySet {
 public:
  // The lines of the set, its relation and its properties; none when it was written or
  // has no property.
  std::vector<std::string> SaveData();
  // Ids of the properties joined by ","; "$" without any.
  std::string ReadIDs() const;

  std::string FID;
  IfcListState FLState = ILS_UNWRITTEN;
  IfcGloballyUniqueID FGlobalID;
  const TIfcOwnerHistory* FOwnerHistory = nullptr;
  std::string FName, FDescription;  // empty: $
  std::vector<std::unique_ptr<TIFCPropertySingleValue>> FProperties;
  TIfcRelDefinesByProperties FRelDefinesByProperties;
};

// A model file.
class TIFCFile {
 public:
  // Loads the file; an empty name, a missing file, one without IFC2X3/IFC4 schema and
  // one that cannot be taken whole (LoadError) leave the model empty and unloaded.
  void SetFileName(const std::string& FileName);
  const std::string& FileName() const { return fFileName; }
  IFCState State() const { return fState; }
  IFCShema Shema() const { return fShema; }
  // Why the last load left the model unloaded; ileNone after a load that took it.
  IfcLoadError LoadError() const { return fLoadError; }
  // Writes the model (CR LF line ends, the input's encoding and byte-order mark) in
  // one piece over the regular file named; false when the file cannot be written, when
  // no model is loaded, and when an added entity found no free id (the highest one of
  // the file is the largest TIfcIDNumber): nothing is written then.
  bool SaveToFile(const std::string& FileName);
  bool SaveToFile() { return SaveToFile(fFileName); }
  // The model's bytes as SaveToFile writes them; empty when no model is loaded.
  std::string Text();

  // A new property set on the first element with this name (as stored, apostrophes
  // included) or id; its id, empty when there is no such element or no free id.
  std::string AddPropertySet(const std::string& ElementName, const std::string& SetName);
  std::string AddProSetByID(const std::string& ElementID, const std::string& SetName);
  // A new single value in the added set with this id; nullptr when there is none or
  // no free id.
  TIFCPropertySingleValue* AddSingleValueToProperty(const std::string& SetID);

  const TIfcElements& Elements() const { return fElements; }
  const TIfcOwnerHistory& OwnerHistory() const { return fOwnerHistory; }
  const TIfcData& Data() const { return fData; }
  TIfcIDNumber LastID() const { return fLastID; }

 private:
  enum class TEncoding { Bytes, Utf16LE, Utf16BE };
  void Clear();
  // The next free id; empty (and the model no longer saved) when the ids ran out.
  std::string NewID();

  std::string fFileName;
  IFCState fState = IFCState::isUnloaded;
  IFCShema fShema = IFCShema::IFCUnknown;
  IfcLoadError fLoadError = IfcLoadError::ileNone;
  TEncoding fEncoding = TEncoding::Bytes;
  std::string fBom;
  TIfcData fData;
  TIfcOwnerHistory fOwnerHistory;
  TIfcElements fElements;
  std::vector<std::unique_ptr<TIfcPropertySet>> fPropertySets;
  std::vector<std::string> fAdded;  // new entities, written into the last data section
  TIfcIDNumber fLastID = 0;
  bool fOutOfIDs = false;  // an added entity got no id: the model cannot be written
};

}  // namespace zephra
