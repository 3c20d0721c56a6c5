#pragma once

// The sample files of the samples tool: one writer per file kind. Each writes its file
// into folder and gives its path, or an empty text (with the reason on stderr).

#include <string>

namespace zephra::samples {

std::string WriteLCCSample(const std::string& folder);
// A tender text as RTF, DOCX and plain text; the DOCX file's path.
std::string WriteRichTextSample(const std::string& folder);

}  // namespace zephra::samples
