#pragma once

// The fan viewer's entries of the screenshot tool, and the sample product information
// they, the tests and the samples tool show.

#include <memory>
#include <string>

#include "base/db_connection.h"
#include "base/product_info.h"
#include "viewer/fan_view_request.h"

namespace zephra {
namespace ui {
class TScreenList;
}

namespace viewer {

class TPIPreview;

// The first product information of the sample catalogue (texts from "TxtDesc.db" of the
// data folder) with its pictures unpacked from "res/respi.dat" into PicsDir (in a fresh
// temporary folder, removed with the object). Throws std::runtime_error when the catalogue has none.
class TSampleProductInfo {
 public:
  explicit TSampleProductInfo(const std::string& dataFolder);
  ~TSampleProductInfo();
  TSampleProductInfo(const TSampleProductInfo&) = delete;
  TSampleProductInfo& operator=(const TSampleProductInfo&) = delete;

  TProductInfo PI;
  std::string PicsDir;  // with "/" at the end

 private:
  std::string root_;
  TDBConnection conn_;
};

// The sample's settings of a preview: language, picture folder, page title, program
// version and the sample company's address.
void SetUpSamplePreview(TPIPreview& preview, const std::string& picsDir, std::uint16_t language);

// The catalogue of a data folder as the program's: its currency list (euro current),
// motor list and catalogue tree into the engine globals (the screenshot tool and the
// tests open fan views on them).
void LoadSampleCatalogue(const std::string& dataFolder);
// The entry of a type in the engine globals' tree, the first with the motor id (any
// when negative); nullptr when there is none.
const TFanListItem* FindSampleFan(const std::string& vTyp, int motorID = -1);
// The engine settings of a new view on the data folder's catalogue (euro prices).
TFanViewEngineSettings SampleViewEngine(const std::string& dataFolder);

void AddViewerScreens(ui::TScreenList& list);

}  // namespace viewer
}  // namespace zephra
