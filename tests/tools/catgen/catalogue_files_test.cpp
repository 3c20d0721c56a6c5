// Pictures, drawings and picture archives of the generated default catalogue.
#include "tools/catgen/catalogue_files.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <set>

#include "tests/support/files_fixture.h"
#include "tests/tools/catgen/catalogue_db_fixture.h"
#include "tools/catgen/pictures.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

// Entry names of a ZIP archive; the data of every entry is read, so a wrong password
// shows as a failure.
bool ReadArchive(const fs::path& file, const std::string& password, std::set<std::string>& names) {
  archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  if (!password.empty()) archive_read_add_passphrase(a, password.c_str());
  bool ok = archive_read_open_filename(a, file.c_str(), 16384) == ARCHIVE_OK;
  archive_entry* e = nullptr;
  while (ok && archive_read_next_header(a, &e) == ARCHIVE_OK) {
    names.insert(archive_entry_pathname(e));
    char buf[4096];
    la_ssize_t n;
    while ((n = archive_read_data(a, buf, sizeof buf)) > 0) {
    }
    ok = n == 0;
  }
  archive_read_free(a);
  return ok;
}

TEST(CatalogueFiles, EveryDrawingAndWiringDiagramIsThereAndNoStub) {
  CatalogueDb db(DataDir() / "ZephraDB.db");
  const char* sql =
      "SELECT 'Drawing', replace(DrawingFile, 'PREFIX', 'LG90') FROM Varianten WHERE DrawingFile "
      "LIKE '%.png' "
      "UNION SELECT 'Drawing', Picture FROM DrawingData UNION SELECT 'WD', Schaltbild FROM "
      "Varianten "
      "UNION SELECT 'CS_Files', replace(Aufbauschema, 'LNG_', 'EN_') FROM Typdaten";
  const auto rows = db.Query(sql);
  ASSERT_GT(rows.size(), 20u);
  for (const auto& r : rows) {
    const fs::path file = DataDir() / "Data" / r[0].text / r[1].text;
    ASSERT_TRUE(fs::exists(file)) << file;
    // the program fetches a cached drawing of 5000 bytes or less again
    EXPECT_GT(fs::file_size(file), 5000u) << file;
  }
}

// A document's type names its file's kind ("ftpng" a ".png" file), which picks the save
// dialog's filter; a document the data folder holds has the content of that kind.
TEST(CatalogueFiles, DocumentsAreTypedAsTheirFiles) {
  CatalogueDb db(DataDir() / "ZephraDB.db");
  const std::map<std::string, std::string> signatures{
      {"png", std::string("\x89PNG\r\n\x1a\n", 8)}, {"jpg", "\xFF\xD8\xFF"}, {"pdf", "%PDF"}};
  const auto rows = db.Query(
      "SELECT FileType, Filename, Folder FROM Add_Files UNION SELECT FileType, Filename, Folder "
      "FROM AccAdd_Files");
  ASSERT_FALSE(rows.empty());
  int held = 0;
  for (const auto& r : rows) {
    const std::string ext = fs::path(r[1].text).extension().string().substr(1);
    EXPECT_EQ(r[0].text, "ft" + ext) << r[1].text;
    const fs::path file = DataDir() / "Data" / r[2].text / r[1].text;
    if (!fs::exists(file) || !signatures.count(ext)) continue;
    ++held;
    const std::string& magic = signatures.at(ext);
    EXPECT_EQ(ReadFileText(file).substr(0, magic.size()), magic) << file;
  }
  EXPECT_GE(held, 5) << "the wiring diagrams of the folder WD";
}

// The fan view's IFC export attaches its property sets to the element IFC_ID names in
// the variant's model: every model is there and holds the fan under that id.
TEST(CatalogueFiles, EveryVariantsIfcModelHoldsItsFanElement) {
  CatalogueDb db(DataDir() / "ZephraDB.db");
  const auto rows = db.Query("SELECT DISTINCT IFCFile, IFC_ID FROM Varianten");
  ASSERT_GT(rows.size(), 20u);
  for (const auto& r : rows) {
    const fs::path file = DataDir() / "Data" / "IFCFiles" / r[0].text;
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string model = ReadFileText(file);
    EXPECT_EQ(model.rfind("ISO-10303-21;", 0), 0u) << file;
    EXPECT_NE(model.find("\n" + r[1].text + "=IFCFAN("), std::string::npos)
        << r[0].text << " holds no fan " << r[1].text;
  }
}

TEST(CatalogueFiles, PictureArchivesHoldEveryNamedPictureBehindThePassword) {
  std::set<std::string> names;
  ASSERT_TRUE(ReadArchive(DataDir() / "res" / "resp.dat", catgen::kDefaultArchivePassword, names));
  CatalogueDb db(DataDir() / "ZephraDB.db");
  // the category pictures of the categories and of the variants, where the program looks
  // for them (the small and the large folder), and the project's accessory picture
  for (const auto& r : db.Query("SELECT DISTINCT PicName FROM Kategorien UNION SELECT DISTINCT "
                                "CatPicture FROM Varianten WHERE CatPicture <> ''")) {
    EXPECT_TRUE(names.count("pics/80er/" + r[0].text)) << r[0].text;
    EXPECT_TRUE(names.count("pics/300er/" + r[0].text)) << r[0].text;
  }
  EXPECT_TRUE(names.count("pics/80er/Cat_Zub.png"));
  EXPECT_TRUE(names.count("pics/300er/Cat_Zub.png"));
  for (const auto& r : db.Query("SELECT DISTINCT Pic_Kennung FROM ZubDoku")) {
    EXPECT_TRUE(names.count("pics/ACC/" + r[0].text)) << r[0].text;
  }
  // the fan-grid drawing's pictures
  for (const char* grid : {"OpenFan.png", "CloseFan.png", "ExtVent.png", "Schaltschrank.png"})
    EXPECT_TRUE(names.count(std::string("pics/") + grid)) << grid;
  std::set<std::string> pi;
  ASSERT_TRUE(ReadArchive(DataDir() / "res" / "respi.dat", catgen::kDefaultArchivePassword, pi));
  CatalogueDb desc(DataDir() / "TxtDesc.db");
  for (const auto& r : desc.Query("SELECT DISTINCT PicFile FROM PicContainer")) {
    EXPECT_TRUE(pi.count("PI_Pics/" + r[0].text)) << r[0].text;
  }
  std::set<std::string> ignored;
  EXPECT_FALSE(ReadArchive(DataDir() / "res" / "resp.dat", "wrong", ignored));
}

TEST(CatalogueFiles, CanvasWritesAValidPng) {
  catgen::Canvas c(7, 3, 0x102030);
  c.Pixel(6, 2, 0xFF0000);
  const std::string png = c.Png();
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<unsigned char>(png[19]), 7u);  // width
  EXPECT_EQ(static_cast<unsigned char>(png[23]), 3u);  // height
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const auto len = static_cast<uLong>((static_cast<unsigned char>(png[idat - 2]) << 8) |
                                      static_cast<unsigned char>(png[idat - 1]));
  std::string raw(3 * (1 + 7 * 3), '\0');
  uLongf rawLen = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLen,
                       reinterpret_cast<const Bytef*>(png.data() + idat + 4), len),
            Z_OK);
  EXPECT_EQ(rawLen, raw.size());
  EXPECT_EQ(static_cast<unsigned char>(raw[1]), 0x10u);         // first pixel, red
  EXPECT_EQ(static_cast<unsigned char>(raw.end()[-3]), 0xFFu);  // last pixel, red
}

}  // namespace
}  // namespace zephra::test
