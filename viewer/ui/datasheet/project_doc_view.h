#pragma once

// The off-screen fan view of the project print and ZIP export: a fan view without
// window on its own engine, loaded from a copy of each position (the project is not
// touched), writing the data sheet silently and fetching the fan's documents and the
// accessories' sheets through the document cache.

#include <memory>
#include <string>

#include "project/model/project_print.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

class TFanViewer;

namespace viewer {

class TDataSheet;
class TEngineDataSheetView;
class TScriptedDataSheetPort;

class TProjectDocView : public IProjectDocView {
 public:
  // The engine as a new fan view's: the connection, units, density and currency.
  explicit TProjectDocView(const TFanViewEngineSettings& Engine);
  ~TProjectDocView() override;
  TProjectDocView(const TProjectDocView&) = delete;
  TProjectDocView& operator=(const TProjectDocView&) = delete;

  void SetProject(const TProject& Project) override;
  bool LoadPosition(const TProjectItem& PI) override;
  bool WriteDataSheet(const std::string& File) override;
  // The tender text is not written yet (false).
  bool WriteTender(int Kind, const std::string& File) override;
  std::string FetchDocument(int Kind) override;
  std::string FetchAccessorySheet(const TAccessorie& Acc) override;

 private:
  std::unique_ptr<TFanViewer> fViewer;
  std::unique_ptr<TProjectItem> fPosition;  // the copy the view links
  std::shared_ptr<const TFanListItem> fFan;
  std::unique_ptr<TEngineDataSheetView> fSheetView;
  std::unique_ptr<TScriptedDataSheetPort> fPort;
  std::unique_ptr<TDataSheet> fSheet;
  std::string fProjectName, fProjectNo;
};

// The engine settings of the program's fan views for the off-screen view: the main
// connection given, the program's units, density and currency.
TFanViewEngineSettings ProjectViewEngine(TFanViewEngineSettings Connection);

}  // namespace viewer
}  // namespace zephra
