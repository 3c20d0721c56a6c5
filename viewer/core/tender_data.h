#pragma once

// Rules of the specification text without an editor: which conditional data block of
// the template stays, and the value text of each data placeholder.

#include <string>

#include "base/address.h"
#include "engine/zephra_types.h"

namespace zephra {

class TVariante;
class TOperatingPoint;

// What the placeholders of one fan view are filled from. Pointers are not owned and
// may be null: no variant selected, no operating point calculated.
struct TTenderSource {
  const TVariante* Variant = nullptr;
  const TOperatingPoint* MainOP = nullptr;  // the rounded main operating point
  double MainFMT = 0;                       // medium temperature of the engine's main point
  TNoisePowerSystem NoiseUnit = nps_AW;     // the engine's sound unit
  std::string Mounting;                     // Mounting of the engine's main octave spectrum
  std::string MainLWA;                      // the engine's main sound side
  std::string AirflowUnitStr = "m\u00b3/h", PressureUnitStr = "Pa";
  std::string SoundSymbolStr = "LwA", SoundUnitStr = "dB(A)";
  TAddress Address;  // the user's contact address
  int LangID = 0;    // language of the unit words
  // The point's control value sets the fan's speed: false for a belt-driven fan (its
  // pulleys set the speed, the motor runs on its supply) and for a fan without a
  // controlled motor, whose control line then leaves the text.
  bool ControlShown = true;
};

// Whether the "$B$ND...$E$" block Marker stays in the text: only with a variant and
// when the data it shows exist. A step block ("$B$ND_TLS_Stufen...") stays when the
// variant has air-curtain steps. "$B$ND_FMT$E$" stays when FMT1 or FMT2 is above 0,
// the sense of every other block. Markers not known are removed.
bool NDBlockKept(const std::string& Marker, const TVariante* Variant);

// The value of one data placeholder; an empty Text removes the placeholder, LineGoes
// removes its whole line (air-curtain step placeholders without a value, the control
// title and value of a fan whose speed no control value sets).
struct TTenderValue {
  std::string Text;
  bool LineGoes = false;
  bool operator==(const TTenderValue&) const = default;
};

// Name is the text between "$B_TD$" and "$E_TD$". Numbers in their shortest decimal
// form with the user's decimal mark, unit words translated into LangID. Unknown names
// give an empty value.
TTenderValue TenderPlaceholderValue(const std::string& Name, const TTenderSource& Source);

// A pair of two values: both present "a / b", one present that one, none empty.
// Numbers are present when above 0, texts when not empty.
std::string TenderPair(const std::string& First, const std::string& Second);
std::string TenderPair(double First, double Second);

}  // namespace zephra
