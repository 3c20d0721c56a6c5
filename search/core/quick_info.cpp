#include "search/core/quick_info.h"

#include <filesystem>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "engine/erp_state.h"

namespace zephra {

TBadge BadgeOf(const RCheckedFan& Fan) {
  if (Fan.ExFan) return TBadge::Ex;
  if (ErPStateCompliant(Fan.ERPState)) return TBadge::ErPReady;
  if (Fan.ERPState == 0) return TBadge::NotAffected;
  return TBadge::None;
}

TQuickInfo QuickInfoOf(const TSearchRow& Row, double TargetVol, TQuickInfoRule Rule,
                       const std::string& Pics80Dir) {
  TQuickInfo info;
  const RCheckedFan& f = Row.CFan;
  const std::string picture = !f.CatPic.empty() ? f.CatPic : Row.HasEntry ? Row.PicFile : "";
  std::error_code error;
  if (!picture.empty() && std::filesystem::is_regular_file(Pics80Dir + picture, error))
    info.Picture = Pics80Dir + picture;
  info.ShortDes = f.ShortDes;
  const bool details = Rule == TQuickInfoRule::Always ||
                       (Rule == TQuickInfoRule::WithShortDescription && !f.ShortDes.empty());
  info.ShowBadge = details;
  if (details) info.Badge = BadgeOf(f);
  info.ShowOP = details && f.Result != popReached;
  if (info.ShowOP) {
    info.OPAirflow = FloatToStr(f.OP_Airflow);
    info.OPPressure = FloatToStr(f.OP_Pressure);
    if (TargetVol > 0)
      info.Deviation = FormatDecimals(1, 0, false, 100 / TargetVol * f.OP_Airflow - 100) + " %";
  }
  return info;
}

std::string ShortDescriptionText(TDBConnection* Texts, const std::string& ShortDes) {
  if (Texts == nullptr || ShortDes.empty()) return {};
  return GetLangText(Texts, "TexteKB", "Kennung", ShortDes, Globals().ProgramLanguage);
}

std::string ResultListCsv(const std::vector<std::string>& Captions,
                          const std::vector<std::vector<std::string>>& Rows) {
  std::string text = DelimitedText(Captions, ',') + "\r\n";
  for (const std::vector<std::string>& row : Rows) text += DelimitedText(row, ',') + "\r\n";
  return EncodeUtf16LeWithBom(text);
}

}  // namespace zephra
