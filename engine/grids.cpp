/*
 * Loads fan-grid definitions from a database table into an owned list, finds one by arrangement
 * and fan count, and splits its layout text into rows of integer codes when asked.
 */
#include "engine/grids.h"

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

std::vector<std::vector<int>> TGridDef::PositionCodes() const {
  std::vector<std::vector<int>> rows;
  for (const std::string& row : SplitStrict(GridData, ';')) {
    std::vector<int> codes;
    for (const std::string& code : SplitStrict(row, ',')) codes.push_back(ParseIntDef(code, 0));
    rows.push_back(std::move(codes));
  }
  return rows;
}

void TGrids::LoadFromDB(TQmADOCom& Com) {
  TQmADOQuery* q = Com.NewQuery();
  q->SetSQL("SELECT * FROM GridPos ORDER BY GridID,FanCount");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    // The list is not emptied first, so a second load appends the rows again; FindGrid would still
    // return the earlier one.
    TGridDef& def = AddItem();
    def.GridID = q->AsString("GridID");
    def.FanCount = q->AsInteger("FanCount");
    def.GridData = q->AsString("GridData");
  }
  q->Close();
  Com.KillQuery(q);
}

const TGridDef* TGrids::FindGrid(int Cols, int Rows, int FanCount) const {
  // The match is on exact text: 4 columns and 2 rows look for "4x2".
  const std::string id = std::to_string(Cols) + "x" + std::to_string(Rows);
  for (const auto& def : *this)
    if (def->GridID == id && def->FanCount == FanCount) return def.get();
  return nullptr;
}

}  // namespace zephra
