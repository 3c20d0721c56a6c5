#include "blackbox/search_response.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/progress.h"
#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/response_files.h"
#include "blackbox/search_request.h"
#include "blackbox/search_response_block.h"
#include "engine/fan_list.h"
#include "engine/fan_search.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

using TBlockWriter =
    std::function<void(int number, const TCheckedFan&, const TSearchBlockContext&)>;

// The candidate's counts and sizes that every block of it shows.
void SetCandidate(TSearchBlockContext& context, const TFanListItem& c) {
  context.HoriCount = c.maxHoriCount;
  context.VertCount = c.maxVertCount;
  context.ImpellerSize = c.ImpellerSize;
  context.RequiredHeight = c.minHeight;
  context.RequiredWidth = c.minWidth;
  context.RequiredLength = c.AirSpaceLength;
  context.MechHeight = c.mechanicalHeight;
  context.MechWidth = c.mechanicalWidth;
  context.MechLength = c.mechanicalLength;
}

// Runs the shared loop over the engine's candidates and hands every accepted variant,
// numbered from 1, to the writer; returns the number of results.
// The pressure the check adds to the target of a candidate: the installation loss of
// its fan grid and the share of the dynamic pressure.
double AddedPressure(const TZephra& engine, const TFanListItem& candidate,
                     const TFanSearchRequest& request) {
  if (request.Vol <= 0) return 0;
  double added = 0;
  if (request.WithMLose && candidate.FactK4dpI > 0)
    added += engine.CalcAddPressure(request.Vol, candidate.FactK4dpI);
  if (request.dpdyn_Fact != 0) added += engine.CalcAddPressure(request.Vol, request.dpdyn_Fact);
  return added;
}

// A tolerance window follows the target that the check aims at: when pressure is added
// to the request's pressure, the window is built anew around the raised target before
// each check (the request's window would drop a point reached exactly there). The
// request's window is put back afterwards.
class TRaisedToleranceWindow {
 public:
  TRaisedToleranceWindow(TZephra& engine, TFanSearchRequest& request)
      : engine_(engine), asked_(engine.Tolerances()) {
    if (!asked_.used || (!request.WithMLose && request.dpdyn_Fact == 0)) return;
    request.BeforeCheck = [this, &request](TZephra& checker, const TFanListItem& candidate) {
      const double dp = request.dp + AddedPressure(checker, candidate, request);
      checker.SetTolerances(ToleranceWindow(asked_.minus, asked_.plus, request.Vol, dp));
    };
  }
  ~TRaisedToleranceWindow() { engine_.SetTolerances(asked_); }
  TRaisedToleranceWindow(const TRaisedToleranceWindow&) = delete;
  TRaisedToleranceWindow& operator=(const TRaisedToleranceWindow&) = delete;

 private:
  TZephra& engine_;
  const TToleranz asked_;
};

// The loop's request for the library's search: the open count sizes fan grids, tries
// every fan count and adds the installation loss when the request asks for it.
TFanSearchRequest LoopRequest(const TSearchFanRec& rec, bool openCount) {
  TFanSearchRequest request;
  request.Vol = rec.Vol;
  request.dp = rec.dp;
  request.CheckSize = openCount;
  request.TryFanCounts = openCount;
  request.dpdyn_Fact = rec.dpdynFact;
  request.WithMLose = openCount && rec.WithMLose;
  return request;
}

int WalkCandidates(TCallState& state, bool openCount, const TBlockWriter& write) {
  TZephra& engine = *state.Engine;
  const TSearchFanRec& rec = state.Request;
  TFanSearchRequest request = LoopRequest(rec, openCount);
  const TRaisedToleranceWindow window(engine, request);
  TSearchBlockContext context;
  context.PowerSystem = engine.PowerSystem();
  context.Discount = engine.Discount();
  context.GetSingle = rec.GetSingle;
  context.WithArchived = state.SearchFilter.Archiv != "0";
  context.OpenCount = openCount;
  int number = 0;
  SilentProgress silent;
  IProgress& progress = state.SearchProgress ? *state.SearchProgress : silent;
  CheckCandidates(
      engine, request, progress,
      [&](const TZephra& checker, const TFanListItem& candidate, const TCheckedFan& fan) {
        context.FanCount = checker.FanCount();
        context.MainLWA = checker.MainLWA();
        SetCandidate(context, candidate);
        write(++number, fan, context);
      });
  return number;
}

void WriteText(TCallState& state, bool openCount) {
  // The blocks go straight after room for the head, whose count is known only at the
  // end; the head then takes the last characters of that room. The text keeps its
  // memory for the next search.
  constexpr std::size_t kHeadRoom = 32;
  std::string& text = state.SearchText;
  text.assign(kHeadRoom, ' ');
  const int count = WalkCandidates(
      state, openCount,
      [&text](int number, const TCheckedFan& fan, const TSearchBlockContext& context) {
        AppendResultBlockText(text, number, fan, context);
      });
  const std::string head = "[General]\r\nCount=" + std::to_string(count) + "\r\n";
  const std::size_t start = kHeadRoom - head.size();
  text.replace(start, head.size(), head);
  SaveResponseText(state, std::string_view(text).substr(start), TTextEncoding::teData);
}

void WriteXML(TCallState& state, bool openCount) {
  pugi::xml_document doc = NewResponseXML();
  const pugi::xml_node results = XMLAddChildKind(ResponseRoot(doc), "Results");
  XMLAddChildInt(results, "Count", 0);
  const int count = WalkCandidates(
      state, openCount,
      [results](int number, const TCheckedFan& fan, const TSearchBlockContext& context) {
        AddResultXML(results, number, fan, context);
      });
  XMLSetChildInt(results, "Count", count);
  SaveResponseXML(state, doc);
}

}  // namespace

void WriteSearchResultsText(TCallState& state) { WriteText(state, false); }
void WriteSearchResultsTextOpenCount(TCallState& state) { WriteText(state, true); }
void WriteSearchResultsXML(TCallState& state) { WriteXML(state, false); }
void WriteSearchResultsXMLOpenCount(TCallState& state) { WriteXML(state, true); }

}  // namespace zephra
