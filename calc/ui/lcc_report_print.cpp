/*
 * Binds the report layout to the life-cycle-cost model through callbacks. The constructor loads
 * the layout and hooks up datasets, variables and a before-print handler, all of which read from
 * data_ while the report is being laid out. Prepare first sets what is visible and then starts
 * that layout; ExportPdf runs Prepare and writes the prepared pages, so each export follows the
 * options it was given.
 */
#include "calc/ui/lcc_report_print.h"

#include <QAbstractAxis>
#include <QChart>
#include <QString>

#include "base/globals.h"
#include "base/ui/report/report_output.h"
#include "calc/ui/lcc_panels_form.h"

namespace zephra::ui {

namespace {

// A value holding neither text nor a number becomes an empty report value.
report::TReportValue ToReport(const TLCCValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return {};
}

}  // namespace

TLCCReport::TLCCReport(TLCC& model) : model_(model), data_(model) {
  report_.LoadFromFile(QStringLiteral(":/calc/reports/lcc.xml"));
  for (TLCCDataset ds : kLCCDatasets) {
    auto dataset = std::make_unique<report::TUserDataset>();
    // The callbacks take ds by value because the loop variable is gone when the report calls them.
    dataset->OnFirst = [this, ds] { data_.First(ds); };
    dataset->OnNext = [this, ds] { data_.Next(ds); };
    dataset->OnEof = [this, ds] { return data_.Eof(ds); };
    dataset->OnValue = [this, ds](const std::string& field) {
      return ToReport(data_.Field(ds, field));
    };
    report_.AddDataset(LCCDatasetName(ds), *dataset);
    datasets_[ds] = std::move(dataset);
  }
  report_.OnGetValue = [this](const std::string& name, const report::TPrintContext&) {
    return ToReport(data_.Value(name));
  };
  report_.OnBeforePrint = [this](report::TReportObject& object, const report::TPrintContext&) {
    if (auto* picture = dynamic_cast<report::TPicture*>(&object)) {
      if (object.Name != "Pic_LCC") return;
      // Cleared before the check, so that without a current comparison the picture cannot keep a
      // chart drawn earlier.
      picture->Vector.reset();
      if (!data_.CurrentRoI()) return;
      QChart chart;
      chart.setBackgroundBrush(Qt::white);
      FillLCCChart(chart, data_.CurSeries(), data_.NewSeries());
      // the page's own memos name the axes above and below the picture
      for (QAbstractAxis* axis : chart.axes()) axis->setTitleText({});
      picture->Vector = report::ChartToPicture(chart, object.Rect.size());
      return;
    }
    if (auto* memo = dynamic_cast<report::TMemo*>(&object)) {
      // Without a shade for this name the memo keeps its present fill.
      if (const std::optional<unsigned> shade = data_.Shade(object.Name))
        memo->Fill = QColor::fromRgb(*shade);
    }
  };
}

TLCCReport::~TLCCReport() = default;

void TLCCReport::Prepare(const TExportOptions& options) {
  // Each flag is assigned whether true or false, so a second Prepare with other options does not
  // inherit what the first one hid. The comparison count decides together with the options.
  const TLCCPrintPlan plan =
      LCCPrintPlan(options, model_.RoI_Items.Count() > 0, Globals().MyAddress.HasContactPerson());
  report_.FindPage("PageDiagram")->Visible = plan.PageDiagram;
  report_.FindObject("ChildContactData")->Visible = plan.ChildContactData;
  report_.FindObject("ChildYourContact")->Visible = plan.ChildYourContact;
  for (const char* name :
       {"MemoPocLabelYourContactLCC", "MemoPocNameLCC", "MemoPocPhoneLCC", "MemoPocEMailLCC"})
    report_.FindObject(name)->Visible = plan.OwnContactInClient;
  // a project line without its value says nothing: it is left out
  const struct {
    const char* Label;
    const char* Value;
    const std::string& Text;
  } projectLines[] = {{"Label_ProjectName", "ProjectName", model_.ProjectName},
                      {"Label_ProjectNo", "ProjectNo", model_.ProjectNo}};
  for (const auto& line : projectLines)
    report_.FindObject(line.Label)->Visible = report_.FindObject(line.Value)->Visible =
        !line.Text.empty();
  // Must come last: the layout works with the visibility set above.
  report_.Prepare();
}

bool TLCCReport::ExportPdf(const TExportOptions& options, const std::string& file) {
  Prepare(options);
  return report::ExportPdf(report_.Prepared(), file);
}

}  // namespace zephra::ui
