#pragma once

// Values every report of the main window prints in its footer.

#include <string>

namespace zephra {

// "Today" (the date), "Version" (program and catalogue version) and "AddressLine"
// (the user's own address) in the language (0: the program language); empty for any
// other name.
std::string ShellReportValue(const std::string& name, int language);

}  // namespace zephra
