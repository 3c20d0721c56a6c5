/*
 * Implements the resetting, copying and small calculations behind the plain records. Clearing
 * mostly assigns a fresh record, so member defaults decide the result and only differing values
 * are set afterwards. Copying is plain assignment except where part of the target must survive, as
 * with the search filter's grade. The list copies append to the target instead of replacing it.
 */
#include "engine/zephra_records.h"

#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

void TSearchFilter::Clear() { *this = TSearchFilter{}; }

void TSearchFilter::Assign(const TSearchFilter& source) {
  const double keep = minNGrade;
  *this = source;
  minNGrade = keep;
}

void TToleranz::Clear() {
  *this = TToleranz{};
  // The member defaults are 0, which would mean a given tolerance of 0 percent, so -1 has to be
  // set after the reset.
  minus = -1;
  plus = -1;
}

TToleranz ToleranceWindow(double minus, double plus, double vol, double dp) {
  TToleranz t;
  t.used = minus >= 0 || plus >= 0;
  t.minus = minus;
  t.plus = plus;
  const auto limits = [&](double percent, double sign, double& af, double& p) {
    const double f = (100 + sign * percent) / 100;
    // For a target flow of 1000 at pressure 200 and 10 percent each way, the flow runs from 900 to
    // 1100 and the pressure from 200 × 0.81 = 162 to 200 × 1.21 = 242.
    af = percent >= 0 ? vol * f : vol;
    p = percent >= 0 ? dp * f * f : dp;
  };
  limits(minus, -1, t.minAF, t.mindp);
  limits(plus, +1, t.maxAF, t.maxdp);
  return t;
}

double TMotorDaten::SalePrice(double Discount) const {
  if (HK_Preis <= 0) return HK_Preis;
  if (Discount > 0 && Rabattfaehig) {
    // With a price of 200, a discount of 15 and max_Rabatt 10, only 10 percent comes off, giving
    // 180.
    const double applied = Discount < max_Rabatt ? Discount : max_Rabatt;
    return RoundTwoDecimals(HK_Preis * (100 - applied) / 100);
  }
  return HK_Preis;
}

void TMotorDaten::Clear() { *this = TMotorDaten{}; }

void TNominalData::Clear() { *this = TNominalData{}; }

void TDrawDatas::Clear(bool) {
  DrawingID.clear();
  Picture.clear();
  EditBy.clear();
  List.clear();
}

void TDrawDatas::Assign(const TDrawDatas& source) {
  // Clear would empty the source as well if both were the same record.
  if (&source == this) return;
  Clear(true);
  DrawingID = source.DrawingID;
  Picture = source.Picture;
  EditBy = source.EditBy;
  List = source.List;
}

void TDrawDatas::Assign(const TDrawDatas* source) {
  if (source) Assign(*source);
}

void CopySearchFilter(const TSearchFilter& Source, TSearchFilter& Dest) { Dest.Assign(Source); }

void ClearFGData(TFGData& Data) {
  Data = TFGData{};
  Data.ExtVentilation = true;
  Data.RailSystem = rasBoth;
  Data.GeoSystem = gsmm;
}

void CopyFGData(const TFGData& Source, TFGData& Dest) { Dest = Source; }

void SaveFGOriginals(TFGData& Data) {
  Data.FreeWOriginal = Data.FreeWidth;
  Data.FreeHOriginal = Data.FreeHeight;
  Data.FreeLOriginal = Data.FreeLength;
}

void RestoreFGOriginals(TFGData& Data) {
  Data.FreeWidth = Data.FreeWOriginal;
  Data.FreeHeight = Data.FreeHOriginal;
  Data.FreeLength = Data.FreeLOriginal;
}

void ClearMotorDaten(TMotorDaten& Data) { Data.Clear(); }

void CopyMotorDaten(const TMotorDaten& Source, TMotorDaten& Dest) { Dest = Source; }

void CopyMotorDatenInto(const TMotorDaten& Source, TMotorDaten* Dest) {
  if (Dest) *Dest = Source;
}

void SetMotorMaxFreq(TMotorDaten& Data) {
  Data.maxF = Data.f;
  // NNenn is the divisor, so 0 must be kept out. With f 50, maxN 1740 and NNenn 1450 the result is
  // 60.
  if (Data.maxN != 0 && Data.NNenn != 0 && Data.f != 0)
    Data.maxF = RoundDecimals(0, 0, Data.f * Data.maxN / Data.NNenn);
}

void ClearNominalData(TNominalData& Data) { Data.Clear(); }

void CopyNominalData(const TNominalData& Source, TNominalData& Dest) { Dest = Source; }

void CopyTLSData(const TTLSData& Source, TTLSData& Dest) {
  if (&Source == &Dest) return;
  // Plain assignment would replace the steps, so Dest's own are set aside and put back before the
  // append: 2 held and 3 copied make 5.
  std::vector<TTLSStep> steps = std::move(Dest.TSteps);
  Dest = Source;
  Dest.TSteps = std::move(steps);
  CopyTLSSteps(Source.TSteps, Dest.TSteps);
}

void CopyTLSSteps(const std::vector<TTLSStep>& Source, std::vector<TTLSStep>& Dest) {
  // Inserting a vector's own range into itself is undefined behaviour, so a list copied onto
  // itself stays unchanged.
  if (&Source == &Dest) return;
  Dest.insert(Dest.end(), Source.begin(), Source.end());
}

void CopyNCCValueList(const std::vector<TNCCValue>& Source, std::vector<TNCCValue>& Dest) {
  if (&Source == &Dest) return;
  Dest.insert(Dest.end(), Source.begin(), Source.end());
}

namespace {

std::vector<std::string> SplitCommaList(const std::string& list) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : list) {
    if (c == ',' || c == ' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

void MergeIntoCategoryList(std::string& List, const std::string& Value) {
  std::vector<std::string> entries = SplitCommaList(List);
  bool found = false;
  for (const auto& e : entries) found = found || SameTextAZ(e, Value);
  if (!found && !Value.empty()) entries.push_back(Value);
  std::string joined;
  // The list is rebuilt even when nothing is added, so "50, 60" comes back as "50,60".
  for (size_t i = 0; i < entries.size(); ++i) joined += (i ? "," : "") + entries[i];
  List = joined;
}

}  // namespace zephra
