#pragma once

#include <string>

#include "base/progress.h"

namespace zephra {

// Documents of the maker's document server (drawings, manuals, accessory PDFs ...),
// kept in a cache folder below the data folder.
//
// Returns the local path of baseURL + fileName, downloading it into AppDir + subDir
// (created when missing; "\" separators allowed) the first time it is asked for; a
// document already in the cache is returned without any request. "LNG_" in the name
// (first occurrence, any case) becomes "DE_" for the program language 1031, else
// "EN_". A name "..._Vers<V>.<ext>" is version V of a document: once it has arrived,
// the cached versions 1 to V-1 are deleted. The cached file is named by the last part
// of the name only, so no name from the server or the database leaves the cache
// folder. Mode 0 reports a failed download as a message, mode 1 also shows progress
// through `progress` (which may stop it; a stop is not reported), mode 2 is silent. Empty when the
// document is not available. A version part that is no integer throws ConvertError, or with
// vrLenient makes the name unversioned ("Guide_Version.pdf" is fetched as it is).
enum class TVersionRule { vrStrict, vrLenient };
std::string GetDocumentFile(const std::string& baseURL, const std::string& fileName,
                            const std::string& subDir, const std::string& ext, int mode,
                            IProgress* progress = nullptr,
                            TVersionRule versionRule = TVersionRule::vrStrict);

// The name a document has in its cache folder: the last part of the name, whatever
// separators ("/" or "\\") it holds; empty for "." and "..".
std::string DocumentCacheName(const std::string& name);

// The name of a document in the program language: "LNG_" (first occurrence, any case)
// becomes "DE_" for 1031, else "EN_".
std::string DocumentLanguageName(const std::string& fileName);

// Removes from folder the cached versions 1 to V-1 of a name "..._Vers<V>.<ext>"
// (nothing for a name without a version or with one that is no integer).
void RemoveOlderDocumentVersions(const std::string& folder, const std::string& cacheName,
                                 const std::string& ext);

enum class TTessvikStart { tsNotInstalled, tsAlreadyRunning, tsStarted, tsFailed };

// True while the external air-handling-unit configurator (Globals().TessvikPath) runs:
// the one this program started by that path is still running (in the session it was
// started in, whatever the program file a launcher handed over to), or a process of a
// program file of that name runs (a configurator started elsewhere).
bool TessvikRuns();

// Starts the external air-handling-unit configurator (Globals().TessvikPath) with the
// hand-over file TempDir + "SBData.in" as its argument, unless it runs already
// (TessvikRuns). The program is started by path with an argument list, never
// through a shell, and is not waited for.
TTessvikStart StartTessvik();

}  // namespace zephra
