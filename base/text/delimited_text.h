#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lists of entries kept as one line of delimited text (e.g. blank-separated
// KEY=value entries stored with an accessory, the rows of CSV exports). An entry that
// contains the delimiter, the quote character or a line break is enclosed in quotes,
// inner quotes doubled, so the list stays one line; splitting is strict: only the
// delimiter separates entries.
namespace zephra {

std::string DelimitedText(const std::vector<std::string>& entries, char delimiter = ' ',
                          char quote = '"');
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter = ' ',
                                            char quote = '"');
// The tolerant form of the same list: blanks and control characters separate entries
// too (runs of them around a delimiter count once), quotes group an entry, and a
// delimiter between two others still gives an empty entry.
std::vector<std::string> SplitDelimitedTextLoose(std::string_view text, char delimiter,
                                                 char quote = '"');

// Value of the first "name=value" entry whose name matches (ASCII case ignored);
// empty when there is none.
std::string ValueOfName(const std::vector<std::string>& entries, std::string_view name);
// Whether an entry of that name exists (ASCII case ignored).
bool HasNameEntry(const std::vector<std::string>& entries, std::string_view name);
// Replaces the value of the first entry of that name, or appends "name=value".
void SetValueOfName(std::vector<std::string>& entries, std::string_view name,
                    std::string_view value);
// Removes every entry of that name.
void RemoveName(std::vector<std::string>& entries, std::string_view name);

}  // namespace zephra
