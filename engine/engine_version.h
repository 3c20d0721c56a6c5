#pragma once

#include <string>

namespace zephra {

// The engine's version and its date (the selection library's own in library mode).
std::string EngineVersion();
std::string EngineVersionDate();

}  // namespace zephra
