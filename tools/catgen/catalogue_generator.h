#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/catgen/catalogue_data.h"
#include "tools/catgen/catalogue_plan.h"

namespace zephra::catgen {

// File names of the databases the generator writes into the data folder.
const std::vector<std::string>& CatalogueFileNames();

struct GeneratorOptions {
  CatalogueOptions plan;
  std::filesystem::path outDir = ".";
  TDateTime date = zephra::Today();  // date of the newest catalogue version
  bool pictures = true;              // also write the pictures, drawings and picture archives
  std::string archivePassword = "Lumtax";
};

struct GeneratorReport {
  int types = 0;
  int series = 0;
};

// Writes all databases (replacing existing files). Throws CatalogueWriteError.
GeneratorReport GenerateCatalogue(const GeneratorOptions& options);

}  // namespace zephra::catgen
