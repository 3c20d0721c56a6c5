#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blackbox/search_fan_rec.h"
#include "calc/model/belt_drive.h"
#include "engine/zephra_records.h"

namespace zephra {

// The library's state between two calls: one per loaded library, from loading to
// unloading. Paths are the bytes of file names; LibraryFolder ends in "/".
struct TCallState {
  std::string LibraryFolder;
  bool Initialised = false;
  std::string Provider;
  std::string RequestPath;
  std::string ResponsePath;
  bool RequestIsXML = false;
  bool ResponseIsXML = false;
  // Filled by the readers of catalogue, search and fan-data requests.
  TSearchFilter SearchFilter;
  TSearchFanRec Request;
  // Inputs and solutions of the belt-drive command; created by InitBB.
  std::unique_ptr<TBeltDrive> BeltDrive;
  // Lines of the last text request; created by the first check of a text request.
  std::optional<std::vector<std::string>> RequestLines;

  void SetRequestPath(const std::string& path);
  void SetResponsePath(const std::string& path);
};

}  // namespace zephra
