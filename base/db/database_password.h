#pragma once

#include <string>

namespace zephra {

// The password with which the program describes its local databases (catalogue,
// translations, history, text databases). It is a setting: this is its default,
// and start-up or a configuration may replace it. The embedded files are not
// encrypted, so the value is only passed on with the connection parameters.
inline constexpr char kDefaultDatabasePassword[] = "qalimb47";

// The password of the picture archives ("res/*.dat", classic zip encryption) as the
// maker delivers them; a setting with this default like the database password.
inline constexpr char kDefaultArchivePassword[] = "Lumtax";

const std::string& DatabasePassword();
void SetDatabasePassword(const std::string& value);

}  // namespace zephra
