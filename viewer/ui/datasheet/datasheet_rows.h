#pragma once

// The data sheet's tables: the nine datasets its bands run over (operating-point and ErP
// rows, article list, extra and octave charts, intersection table, air-curtain steps,
// octave tables of the fan and of its second data set) with their cursors, the chart
// queues and the colour of the current article row.

#include <deque>
#include <string>
#include <vector>

#include "base/ui/report/report.h"
#include "viewer/core/datasheet_source.h"

namespace zephra::viewer {

enum class TPrintValueOP {
  pvOP_None,
  pvOP_qv,
  pvOP_pfs,
  pvOP_pfd,
  pvOP_efs,
  pvOP_ef,
  pvOP_edfs,
  pvOP_edf,
  pvOP_I,
  pvOP_n,
  pvOP_Pe,
  pvOP_Ped,
  pvOP_Po,
  pvOP_Pa,
  pvOP_Lw,
  pvOP_ctVolt,
  pvOP_ctFU,
  pvOP_ctVC,
  pvOP_ctFreq,
  pvOP_v,
  pvOP_vAB,
  pvOP_SFP,
  pvOP_FEI,
  pvOP_maxFU,
  pvOP_FMT,
  pvOP_pDuese
};

enum class TPrintValueErP {
  pvErP_None,
  pvErP_qv,
  pvErP_pfs,
  pvErP_pf,
  pvErP_efs,
  pvErP_ef,
  pvErP_Pe,
  pvErP_Ped,
  pvErP_n,
  pvErP_GradeN,
  pvErP_v,
  pvErP_Lot11,
  pvErP_TLot11,
  pvErP_TLot6,
  pvErP_TFEI,
  pvErP_FEI,
  pvErP_TNCC,
  pvErP_EtaNCC
};

// Colours of article rows (BGR, as the template's font colours are set).
inline constexpr int kRowAlternative = 0x888888;
inline constexpr int kRowIncluded = 0xB0B0B0;

class TDataSheetRows {
 public:
  explicit TDataSheetRows(const TDataSheetSource& source);
  TDataSheetRows(const TDataSheetRows&) = delete;
  TDataSheetRows& operator=(const TDataSheetRows&) = delete;

  // Registers the nine datasets under their report names.
  void AddTo(report::TReport& report);

  // Row sources the before-print handling fills.
  std::vector<TPrintValueOP> OP_PrintValues;
  std::vector<TPrintValueErP> ErP_PrintValues;
  // The chart queues: the first name is the band being printed.
  std::deque<std::string> ChartList, OctaveList;
  int PrintColor = 0;  // font colour of the current article row (BGR)

  report::TUserDataset UDS_OPoints, UDS_ErPData, Accessories, Charts, OctaveBands, IntersectionData,
      TLSSteps, Oktaven, Oktaven_Combi;

  // Field values of the current row (also for tests).
  report::TReportValue OPValue(TPrintValueOP member, const std::string& field) const;
  report::TReportValue ErPValue(TPrintValueErP member, const std::string& field) const;
  int CurBoMItem() const { return curBoMItem_; }
  // The row counters of the datasets (the print events read them).
  int OPVIndex() const { return opvIndex_; }
  int EPVIndex() const { return epvIndex_; }
  int InterIndex() const { return interIndex_; }
  int TLSIndex() const { return tlsIndex_; }
  int CurOctBand() const { return curOctBand_; }
  int CurOctCombi() const { return curOctCombi_; }

 private:
  const TAccessorie* Article(int index) const;
  int AccessoryCount() const;
  void SkipArticles(bool skipIncluded);
  report::TReportValue ArticleValue(const std::string& field) const;
  report::TReportValue ChartValue(const std::string& field) const;
  report::TReportValue OctaveValue(const std::vector<TOctaveRow>& rows, int row, bool combi,
                                   const std::string& field) const;
  report::TReportValue IntersectionValue(const std::string& field) const;
  report::TReportValue TLSValue(const std::string& field) const;

  const TDataSheetSource& s_;
  int opvIndex_ = 0, epvIndex_ = 0, curBoMItem_ = 0, interIndex_ = 0, tlsIndex_ = 0;
  int curOctBand_ = -1, curOctCombi_ = -1;
};

}  // namespace zephra::viewer
