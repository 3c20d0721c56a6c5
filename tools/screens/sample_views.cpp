// The sample catalogue and product information of the fan views in the screenshot
// tool, the tests and the samples tool.
#include "tools/screens/sample_views.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "base/db/connection_params.h"
#include "base/db/database_password.h"
#include "base/db/field_readers.h"
#include "base/db/query.h"
#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "viewer/ui/documents/pi_preview.h"

namespace zephra::viewer {

TSampleProductInfo::TSampleProductInfo(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  static int made = 0;
  root_ = (fs::temp_directory_path() /
           ("zephra-pi-" + std::to_string(::getpid()) + "-" + std::to_string(++made)))
              .string();
  const std::string unpack = root_ + "/";
  if (UnzipAll(dataFolder + "res/respi.dat", unpack, kDefaultArchivePassword) < 2)
    throw std::runtime_error("no product-information pictures in " + dataFolder + "res/respi.dat");
  // the archive keeps them in "PI_Pics/"
  PicsDir = unpack + "PI_Pics/";
  conn_.SetParams(TDBConn{kProviderJet, dataFolder, "TxtDesc.mdb", "", TDBmode::dbmRead, "", ""});
  conn_.Connect();
  TDBQuery q(&conn_);
  q.SetSQL("SELECT Kennung FROM ProductInfos ORDER BY Kennung");
  q.Open();
  if (q.Eof()) throw std::runtime_error("no product information in the sample catalogue");
  const std::string key = db_read::AsText(db_read::Readable(&q, "Kennung", true), "");
  if (!LoadProductInfo(PI, &conn_, key))
    throw std::runtime_error("product information " + key + " cannot be read");
}

TSampleProductInfo::~TSampleProductInfo() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void SetUpSamplePreview(TPIPreview& preview, const std::string& picsDir, std::uint16_t language) {
  preview.Language = language;
  preview.ImageDir = picsDir;
  preview.PageTitle = "Produktinformation";
  preview.VersionInfo = "Zephra 10";
  preview.Address = Globals().MyAddress;
}

// The catalogue's lists and the view settings are the tests' (tests/support).
}  // namespace zephra::viewer
