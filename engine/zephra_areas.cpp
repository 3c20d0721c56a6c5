// Defined operating areas of the loaded fan type, converted to display units, all fans,
// the pressure factor and the operating density.

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/def_areas.h"
#include "engine/zephra.h"

namespace zephra {

// Rebuilds the list of operating areas from a join that yields one row per corner point, with the
// area's own fields repeated on each row. Points are stored in display units for all fans and at
// the operating density, so a change to any of these makes the list stale until it is loaded
// again. CheckDefAreas then tests against that list.
void TZephra::LoadDefinedArea() {
  DefinedAreas->ClearData();
  // The list is already cleared here, so a type without a key keeps no areas of the one before.
  if (fDefAreaKey.empty()) return;
  TQmADOQuery& q = *ADOTemp;
  q.SetSQL(
      "SELECT Def_Bereiche.*, Def_BereichePkte.* FROM Def_Bereiche INNER JOIN Def_BereichePkte "
      "ON (Def_Bereiche.FieldNo = Def_BereichePkte.FNo) AND (Def_Bereiche.Kennung = "
      "Def_BereichePkte.FKennung) WHERE Kennung=:key ORDER BY FieldNo, FieldLvl, PointID");
  q.SetParam("key", fDefAreaKey);
  q.Open();
  TDefArea* area = nullptr;
  for (q.First(); !q.Eof(); q.Next()) {
    const int fieldNo = q.AsInteger("FieldNo", 0);
    // Relies on the sort by FieldNo: an area's rows are adjacent, and a new number starts the next
    // area.
    if (!area || fieldNo != area->FieldNo) {
      area = &DefinedAreas->AddItem();
      area->FieldNo = fieldNo;
      area->Variante = q.AsString("Variante", "");
      area->Level = q.AsInteger("FieldLvl", 0);
      area->Definition = q.AsString("FieldDef", "");
      area->FieldColor = q.AsInteger("FieldColor", 0);
      area->FieldTyp = q.AsString("FieldTyp", "");
      area->FieldDensity = q.AsDouble("FieldDensity", 0);
      area->FieldLabel = q.AsString("FieldLabel", "");
      area->LabelVol = VolFromM3h(q.AsDouble("LabelVol", 0) * fVolFactor);
      area->LabelDP = PresFromPa(q.AsDouble("Labeldp", 0) * fPresFactor);
      const int labelSize = q.AsInteger("LabelSize", 0);
      area->LabelSize = labelSize == 0 ? 8 : labelSize;
      area->LabelColor = q.AsInteger("LabelColor", 0);
      area->LabelStyle = q.AsInteger("LabelStyle", 0);
    }
    const double vol = VolFromM3h(q.AsDouble("Airflow", 0) * fVolFactor);
    // With an operating density of 0.6 and a FieldDensity of 1.2, 300 becomes 150; a FieldDensity
    // of 0 leaves the pressure as it is.
    const double dp =
        DensityCorrect(PresFromPa(q.AsDouble("Pressure", 0) * fPresFactor), area->FieldDensity);
    area->Points.push_back({vol, dp});
  }
  q.Close();
}

// Expects vol and dp in display units, as the points are held; nothing is converted here.
bool TZephra::CheckDefAreas(double vol, double dp, bool OnlyBP) {
  return DefinedAreas->CheckOP(vol, dp, OnlyBP);
}

}  // namespace zephra
