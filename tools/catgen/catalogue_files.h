#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "base/db/database_password.h"

namespace zephra::catgen {

// Folders and archives of the data folder that hold the catalogue's pictures and models:
// Data/Drawing (dimension drawings), Data/WD (wiring diagrams), Data/CS_Files
// (construction schemes), Data/IFCFiles (the variants' IFC models), and the picture
// archives res/resp.dat (pics/80er, pics/300er, pics/ACC), res/respi.dat (PI_Pics) and
// res/ressp.dat (SlidePics).
using ::zephra::kDefaultArchivePassword;

// Writes a picture (or model) for every file name the generated databases in `dir` refer to.
void WritePictureFiles(const std::filesystem::path& dir, const std::string& archivePassword);

// A ZIP archive of the given entries (path inside the archive -> bytes), with classic
// ZIP encryption when the password is not empty.
void WriteZipArchive(const std::filesystem::path& file,
                     const std::map<std::string, std::string>& entries,
                     const std::string& password);

}  // namespace zephra::catgen
