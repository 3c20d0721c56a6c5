/*
 * Makes the files that accompany the catalogue databases: drawings, wiring diagrams and models as
 * loose files, icons and slides packed in zip archives. WritePictureFiles drives the work and
 * reads the file names to produce out of the databases in the same folder, so those have to be
 * filled before it runs. Pictures are drawn by code, with colours and details picked by a hash of
 * the name, so a name gets the same choices on every run. Archive contents are gathered in maps
 * from entry path to bytes before WriteZipArchive packs them.
 */
#include "tools/catgen/catalogue_files.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <set>
#include <vector>

#include "tools/catgen/ifc_models.h"
#include "tools/catgen/pictures.h"
#include "tools/catgen/sqlite_db.h"

namespace zephra::catgen {

namespace {

namespace fs = std::filesystem;

// 32-bit FNV-1a, wrapping on overflow. Unlike std::hash its result is the same with every standard
// library, which keeps the pictures repeatable.
std::uint32_t Hash(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

std::uint32_t ColorFor(const std::string& name) {
  const std::uint32_t colors[] = {0x1F5FA8, 0x2E8B57, 0xB8860B, 0x8B3A62,
                                  0x4682B4, 0x6B8E23, 0xA0522D};
  // The divisor has to stay equal to the number of colours in the array.
  return colors[Hash(name) % 7];
}

std::string Icon(const std::string& name, int size) {
  Canvas c(size, size, 0xFFFFFF);
  c.Rect(0, 0, size - 1, size - 1, 0xC0C0C0);
  // The fourth argument runs from 3 to 8. As 6 and 7 have no common factor, it combines with the
  // seven colours to 42 different looks.
  c.FanSymbol(size / 2, size / 2, size * 2 / 5, 3 + static_cast<int>(Hash(name) % 6),
              ColorFor(name));
  return c.Png();
}

// The pictures of the fan-grid drawing: an open fan position, a blind plate, the
// external-ventilation symbol, and the control cabinet of the grid's accessories.
std::map<std::string, std::string> GridPictures() {
  Canvas open(373, 450, 0xE8E8E8);
  open.Rect(0, 0, 372, 449, 0x808080);
  open.FillCircle(186, 225, 170, 0x3C3C3C);
  open.FanSymbol(186, 225, 160, 7, 0xB0B0B0);
  Canvas closed(373, 450, 0xB4B4B4);
  closed.Rect(0, 0, 372, 449, 0x707070);
  for (int y = 40; y < 450; y += 60) closed.Line(20, y, 352, y, 0x9A9A9A);
  // The four dots sit 12 pixels in from each edge of the frame: 372 - 12 = 360 and 449 - 12 = 437.
  for (int x : {12, 360})
    for (int y : {12, 437}) closed.FillCircle(x, y, 5, 0x606060);
  Canvas vent(80, 80, 0xFFFFFF);
  vent.Circle(40, 40, 34, 0x1F5FA8);
  vent.FanSymbol(40, 40, 28, 5, 0x1F5FA8);
  Canvas cabinet(120, 200, 0xD8D8D8);
  cabinet.Rect(0, 0, 119, 199, 0x505050);
  cabinet.Line(60, 4, 60, 195, 0x505050);
  cabinet.FillRect(50, 90, 54, 110, 0x303030);
  cabinet.FillRect(66, 90, 70, 110, 0x303030);
  return {{"pics/OpenFan.png", open.Png()},
          {"pics/CloseFan.png", closed.Png()},
          {"pics/ExtVent.png", vent.Png()},
          {"pics/Schaltschrank.png", cabinet.Png()}};
}

// A button picture of the download panels: a page with a folded corner and a band in
// the colour of its type; pressed, the page is shaded.
std::string DocumentIcon(const std::string& type, bool pressed) {
  Canvas c(32, 32, pressed ? 0xD8D8D8 : 0xFFFFFF);
  c.Rect(6, 2, 25, 29, 0x606060);
  c.Line(19, 2, 25, 8, 0x606060);
  c.FillRect(8, 18, 23, 25, ColorFor(type));
  // Three lines at y = 8, 11 and 14, which end above the band starting at 18.
  for (int y = 8; y < 16; y += 3) c.Line(9, y, 18, y, 0x909090);
  return c.Png();
}

// The start picture of the splash window (496 x 350), a JPEG file as its name says.
std::string SplashPicture() {
  Canvas c(496, 350, 0x1C3F6E);
  c.FillRect(0, 290, 495, 349, 0xF2F2F2);
  c.FanSymbol(370, 140, 110, 7, 0x4BCDEE);
  c.Circle(370, 140, 118, 0xFFFFFF);
  c.FillRect(40, 110, 220, 118, 0xFFFFFF);
  c.FillRect(40, 130, 180, 134, 0x4BCDEE);
  return c.Jpeg();
}

// A dimension drawing: front and side view with dimension lines (their values are the
// drawing's overlays), on grained paper.
std::string Drawing(const std::string& name) {
  Canvas c(420, 300, 0xFFFFFF);
  const std::uint32_t ink = 0x202020;
  c.Rect(10, 10, 409, 289, ink);
  c.Rect(40, 60, 190, 230, ink);
  c.Circle(115, 145, 60, ink);
  c.FanSymbol(115, 145, 55, 7, 0x505050);
  c.Rect(240, 60, 380, 230, ink);
  c.Line(240, 100, 380, 100, ink);
  // The dimension lines repeat the coordinates of the views they measure: 40 to 190 is the width
  // of the front view, drawn 20 below its lower edge, with end ticks of 5 either way. Moving a
  // view means moving its lines too.
  c.Line(40, 250, 190, 250, 0x0000C0);
  c.Line(40, 245, 40, 255, 0x0000C0);
  c.Line(190, 245, 190, 255, 0x0000C0);
  c.Line(210, 60, 210, 230, 0x0000C0);
  c.Line(205, 60, 215, 60, 0x0000C0);
  c.Line(205, 230, 215, 230, 0x0000C0);
  c.Line(240, 250, 380, 250, 0x0000C0);
  c.Line(240, 245, 240, 255, 0x0000C0);
  c.Line(380, 245, 380, 255, 0x0000C0);
  // The hash of the name is all that differs between two drawings; the outline is the same for
  // every name.
  c.Grain(Hash(name), 6);
  return c.Png();
}

std::string WiringDiagram(const std::string& name) {
  Canvas c(360, 240, 0xFFFFFF);
  const std::uint32_t ink = 0x101010;
  for (int i = 0; i < 5; ++i) {
    c.Rect(30 + 60 * i, 30, 60 + 60 * i, 60, ink);
    c.Line(45 + 60 * i, 60, 45 + 60 * i, 150, ink);
  }
  c.Circle(180, 190, 35, ink);
  c.Line(45, 150, 315, 150, ink);
  // Joins the common line at y = 150 to the top of the circle, 190 - 35 = 155.
  c.Line(180, 150, 180, 155, ink);
  c.Grain(Hash(name), 6);
  return c.Png();
}

std::vector<std::string> Names(SqliteDb& db, const std::string& sql) {
  std::vector<std::string> out;
  // Empty names are dropped because callers append the name to a folder; an empty one would name
  // the folder itself.
  for (auto& s : db.Strings(sql))
    if (!s.empty()) out.push_back(s);
  return out;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw CatalogueWriteError("cannot write " + file.string());
}

void WriteDataFolderFiles(SqliteDb& db, const fs::path& dir) {
  std::set<std::string> drawings;
  for (const auto& d :
       Names(db, "SELECT DISTINCT DrawingFile FROM Varianten WHERE DrawingFile LIKE '%.png'")) {
    const size_t p = d.find("PREFIX");
    if (p == std::string::npos) drawings.insert(d);
    // A name holding the six-letter placeholder stands for four files, one per position:
    // "A_PREFIX.png" gives "A_LG90.png", "A_LG0.png", "A_LG180.png" and "A_LG270.png". Names
    // without it were taken unchanged above. The set keeps a drawing that several rows or both
    // tables mention from being written twice.
    for (const char* pos : {"LG90", "LG0", "LG180", "LG270"})
      if (p != std::string::npos) drawings.insert(std::string(d).replace(p, 6, pos));
  }
  for (const auto& d : Names(db, "SELECT DISTINCT Picture FROM DrawingData")) drawings.insert(d);
  for (const auto& d : drawings) WriteFile(dir / "Data" / "Drawing" / d, Drawing(d));
  // the variants' diagrams and the wiring-diagram articles' documents
  for (const auto& w : Names(db,
                             "SELECT Schaltbild FROM Varianten UNION "
                             "SELECT Filename FROM AccAdd_Files WHERE Folder = 'WD'")) {
    WriteFile(dir / "Data" / "WD" / w, WiringDiagram(w));
  }
  for (const auto& model : Names(db, "SELECT DISTINCT IFCFile FROM Varianten"))
    WriteFile(dir / "Data" / "IFCFiles" / model, IfcModel(model));
  for (const auto& cs : Names(db, "SELECT DISTINCT Aufbauschema FROM Typdaten")) {
    for (const char* lang : {"DE_", "EN_"}) {
      // "LNG_x.png" becomes "DE_x.png" and "EN_x.png", each drawn from its own name. A name
      // without the marker is the same in both rounds, so the second write just repeats the first.
      const std::string name = cs.rfind("LNG_", 0) == 0 ? lang + cs.substr(4) : cs;
      WriteFile(dir / "Data" / "CS_Files" / name, Drawing(name));
    }
  }
}

std::map<std::string, std::string> ProgramPictures(SqliteDb& db) {
  std::map<std::string, std::string> entries;
  // The category pictures: of the catalogue's categories, of the variants (the program
  // takes a variant's own picture before its series') and "Cat_Zub.png" of the project's
  // accessory positions, each in the small and the large folder.
  std::vector<std::string> categories = Names(db,
                                              "SELECT DISTINCT PicName FROM Kategorien UNION "
                                              "SELECT DISTINCT CatPicture FROM Varianten");
  // It may already come from the query; the map assignments below then store the same entry again.
  categories.push_back("Cat_Zub.png");
  for (const auto& p : categories) {
    entries["pics/80er/" + p] = Icon(p, 80);
    entries["pics/300er/" + p] = Icon(p, 300);
  }
  for (const auto& p : Names(db, "SELECT DISTINCT Pic_Kennung FROM ZubDoku"))
    entries["pics/ACC/" + p] = Icon(p, 120);
  for (const auto& p : Names(db, "SELECT DISTINCT LogoFile FROM Typdaten"))
    entries["pics/" + p] = Icon(p, 64);
  Canvas none(80, 80, 0xFFFFFF);
  none.Rect(0, 0, 79, 79, 0xC0C0C0);
  none.Line(10, 10, 69, 69, 0xC0C0C0);
  none.Line(69, 10, 10, 69, 0xC0C0C0);
  entries["pics/No_Cat.bmp"] = none.Bmp();
  // merge keeps entries that already exist, so a logo with the same path as a grid picture would
  // take precedence.
  entries.merge(GridPictures());
  // The air-curtain page's option pictures.
  for (const char* name :
       {"Btn_Types",        "Btn_OnlyAir",      "Btn_HeatE",        "Btn_HeatPWW",
        "Btn_Motors",       "Btn_AC",           "Btn_EC",           "Btn_Situations",
        "Btn_Guenstig",     "Btn_Standard",     "Btn_Mittelschwer", "Btn_Unguenstig",
        "Btn_Application",  "Btn_Applications", "Btn_StandardApp",  "Btn_DesignApp",
        "Btn_IndustrieApp", "Btn_Horizontal",   "Btn_Vertical",     "Btn_Hori_Measure",
        "Btn_Vert_Measure"})
    entries[std::string("pics/ACC/TLS/") + name + ".png"] = Icon(name, 70);
  return entries;
}

}  // namespace

// Packs the entries in the sorted order of the map, replacing nothing in their names: the map key
// is the full path inside the archive. An empty password gives an unencrypted archive. Any failure
// ends in CatalogueWriteError.
void WriteZipArchive(const fs::path& file, const std::map<std::string, std::string>& entries,
                     const std::string& password) {
  fs::create_directories(file.parent_path());
  archive* a = archive_write_new();
  auto fail = [&](const char* what) {
    // The error text belongs to the archive object, so it is copied into the message before the
    // object is freed.
    std::string msg = std::string(what) + " " + file.string() + ": " +
                      (archive_error_string(a) ? archive_error_string(a) : "");
    archive_write_free(a);
    throw CatalogueWriteError(msg);
  };
  if (archive_write_set_format_zip(a) != ARCHIVE_OK) fail("cannot create");
  // The option is addressed to the zip format, so the format has to be set first, and both option
  // and passphrase have to be in place before the archive is opened.
  if (!password.empty() && (archive_write_set_options(a, "zip:encryption=zipcrypt") != ARCHIVE_OK ||
                            archive_write_set_passphrase(a, password.c_str()) != ARCHIVE_OK)) {
    fail("cannot encrypt");
  }
  if (archive_write_open_filename(a, file.c_str()) != ARCHIVE_OK) fail("cannot open");
  for (const auto& [name, bytes] : entries) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    // The size has to be known before the header is written, since libarchive accepts no more data
    // for an entry than its header announces.
    archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    // One fixed time for every entry keeps the clock of the run out of the archive.
    archive_entry_set_mtime(e, 1704067200, 0);
    // Data is written only after a good header, and a short write counts as a failure as well.
    const bool ok =
        archive_write_header(a, e) == ARCHIVE_OK &&
        archive_write_data(a, bytes.data(), bytes.size()) == static_cast<la_ssize_t>(bytes.size());
    // Freed before the result is looked at, because fail throws and would otherwise leak the
    // entry.
    archive_entry_free(e);
    if (!ok) fail("cannot add to");
  }
  // Closing writes the zip's central directory, so an error can still appear here; it is checked
  // before the object is freed.
  if (archive_write_close(a) != ARCHIVE_OK) fail("cannot close");
  archive_write_free(a);
}

void WritePictureFiles(const fs::path& dir, const std::string& archivePassword) {
  std::map<std::string, std::string> piPictures, slides;
  {
    SqliteDb desc(dir / "TxtDesc.db", false), tender(dir / "TxtTender.db", false);
    for (auto* db : {&desc, &tender}) {
      // A picture named in both databases lands on the same key with the same icon, so it is
      // packed once.
      for (const auto& p : Names(*db, "SELECT DISTINCT PicFile FROM PicContainer"))
        piPictures["PI_Pics/" + p] = Icon(p, 160);
    }
  }
  // The fan view skips slides whose name holds "EN" in German and "DE" otherwise: one
  // picture for every language, one German and one English.
  const char* slideNames[] = {"fan_1.png", "fan_2_de.png", "fan_3_en.png"};
  // The icon is drawn from "slide1" to "slide3", not from the file name, so renaming a slide
  // leaves its picture as it is.
  for (int i = 1; i <= 3; ++i)
    slides[std::string("SlidePics/") + slideNames[i - 1]] = Icon("slide" + std::to_string(i), 240);
  SqliteDb db(dir / "ZephraDB.db", false);
  // Both this call and ProgramPictures query the main database, which therefore stays open across
  // them.
  WriteDataFolderFiles(db, dir);
  WriteZipArchive(dir / "res" / "resp.dat", ProgramPictures(db), archivePassword);
  WriteZipArchive(dir / "res" / "respi.dat", piPictures, archivePassword);
  WriteZipArchive(dir / "res" / "ressp.dat", slides, archivePassword);
  for (const char* type :
       {"ftpdf", "ftdoc", "fttxt", "ftdxf", "ftstp", "ftjpg", "ftpng", "ftifc"}) {
    WriteFile(dir / "res" / (std::string(type) + ".png"), DocumentIcon(type, false));
    WriteFile(dir / "res" / (std::string(type) + "_down.png"), DocumentIcon(type, true));
  }
  // The splash window's archive in the program folder.
  WriteZipArchive(dir / "res.dat", {{"Start_Zephra10.jpg", SplashPicture()}}, archivePassword);
}

}  // namespace zephra::catgen
