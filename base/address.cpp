/*
 * Builds the one-line texts of an address by adding its parts in a fixed order. Each separator is
 * passed along with the part behind it, so a blank part drops its separator too.
 */
#include "base/address.h"

#include "base/text/text_routines.h"

namespace zephra {

namespace {

// Blank, bullet (U+2022), blank.
const std::string kSep = " \xE2\x80\xA2 ";

// Appends prefix + part when the part is not blank.
void AddPart(std::string& line, const std::string& prefix, const std::string& part) {
  if (!IsBlankText(part)) line += prefix + part;
}

}  // namespace

bool TAddress::HasContactPerson() const {
  return !IsBlankText(MyName) || !IsBlankText(MyPhone) || !IsBlankText(MyEMail);
}

std::string TAddress::QuickAddressLine() const {
  std::string line;
  AddPart(line, "", Firma);
  AddPart(line, kSep, Strasse);
  AddPart(line, " ", HausNummer);
  AddPart(line, kSep, LandCode);
  // With a country code the postcode follows a dash, as in "D - 12345"; without one it takes the
  // separator the code would have had.
  AddPart(line, IsBlankText(LandCode) ? kSep : " - ", PLZ);
  AddPart(line, " ", Stadt);
  return line;
}

std::string TAddress::AddressLine(const std::string& telStr, const std::string& eMailStr) const {
  std::string line = QuickAddressLine() + "\r";
  AddPart(line, " " + telStr + ": ", Telefon);
  AddPart(line, kSep + eMailStr + ": ", EMail);
  AddPart(line, kSep, Web);
  return line;
}

std::string TAddress::CallUs(const std::string& title) const {
  return IsBlankText(Telefon) ? "" : title + " " + Telefon;
}

}  // namespace zephra
