#pragma once

namespace zephra {

// The program and the selection library share one code base; where the library
// behaves differently (default provider, Boolean texts, decimal mark, translation
// fallbacks, speed targets of the fan-law point, ...), the code asks this setting.
// The library switches it on in InitBB; everything else runs as the program.
enum class TRunMode { rmProgram, rmLibrary };

TRunMode GetRunMode();
void SetRunMode(TRunMode mode);
inline bool IsLibraryMode() { return GetRunMode() == TRunMode::rmLibrary; }

}  // namespace zephra
