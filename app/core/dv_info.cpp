/*
 * Collects a fan's catalogue data in two steps: the Typdaten row for its type, frequency and motor
 * names the data sets, and the Nenndaten name found there is the key of a second query for
 * StammkartenNr and NennID.
 */
#include "app/core/dv_info.h"

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "engine/fan_list.h"

namespace zephra {

std::optional<TDVInfo> ReadDVInfo(TQmADOCom& catalogue, const TFanListItem* fan) {
  if (fan == nullptr) return std::nullopt;
  TDVInfo info;
  info.CurFan = fan->vTypAnzeige;
  info.vTyp = fan->vTyp;
  info.Frequenz = fan->Frequency;
  info.Motor = std::to_string(fan->MotorID);
  // Without a connection the result still carries the fan's own four values; the catalogue fields
  // stay empty.
  if (!catalogue.StartConn()) return info;
  TQmADOQuery* q = catalogue.NewQuery();
  try {
    q->SetSQL("SELECT * FROM Typdaten WHERE vtyp=:vtyp AND Frequenz=:freq AND MotorID=:mot");
    q->SetParam("vtyp", fan->vTyp);
    q->SetParam("freq", fan->Frequency);
    q->SetParam("mot", fan->MotorID);
    q->Open();
    q->First();
    if (!q->Eof()) {
      info.Kennlinienfeld = q->AsString("LineField");
      info.Nenndaten = q->AsString("NomData");
      info.Schalldaten = q->AsString("NoiseData");
      info.Eingrenzungen = q->AsString("DefinedArea");
    }
    q->Close();
    if (!info.Nenndaten.empty()) {
      q->SetSQL("SELECT * FROM Nenndaten WHERE Kennung=:key");
      q->SetParam("key", info.Nenndaten);
      q->Open();
      q->First();
      if (!q->Eof()) {
        info.StammkartenNr = q->AsString("Stammkarte");
        info.NennID = q->AsString("Nenn_ID");
      }
      q->Close();
    }
  } catch (...) {
    // Both exits must release the query: a throw from a statement above would skip the KillQuery
    // below.
    catalogue.KillQuery(q);
    throw;
  }
  catalogue.KillQuery(q);
  return info;
}

}  // namespace zephra
