#pragma once

// The sample product information that the screenshot tool, the tests and the samples
// tool show (the sample catalogue's lists and view settings are the support library's:
// tests/support/sample_catalogue.h, tests/support/fan_view_fixture.h).

#include <cstdint>
#include <string>

#include "base/db/sqlite_connection.h"
#include "base/doc/product_info.h"

namespace zephra::viewer {

class TPIPreview;

// The first product information of the sample catalogue (texts from "TxtDesc.db" of the
// data folder) with its pictures unpacked from "res/respi.dat" into PicsDir (in a fresh
// temporary folder, removed with the object). Throws std::runtime_error when the catalogue has
// none.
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

}  // namespace zephra::viewer
