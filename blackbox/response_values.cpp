#include "blackbox/response_values.h"

#include "base/text/numbers.h"
#include "blackbox/number_helpers.h"
#include "engine/sound_levels.h"

namespace zephra {

// Adding 0 turns a negative zero into 0, so no "-0" is ever written.
std::string NumberText(double value) { return LibraryNumberText(value + 0.0); }

std::string Number4Text(double value) { return NumberText(RoundSig4(value)); }

std::string WholeText(double value) { return NumberText(RoundDecimals(0, 0, value)); }

std::string SoundLevelText(double value) { return NumberText(ShownSoundLevel(value)); }

std::string PriceText(double value) { return FormatPrice(value, false); }

std::string FlagText(bool value) { return value ? "-1" : "0"; }

}  // namespace zephra
