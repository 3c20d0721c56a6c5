#pragma once

#include <string>

namespace zephra {

// A postal address with the contact person, used for client addresses and for the
// user's own company. The one-line texts use only parts that are not blank.
struct TAddress {
  std::string Firma;       // company
  std::string Strasse;     // street
  std::string HausNummer;  // house number
  std::string LandCode;    // country code
  std::string PLZ;         // postcode
  std::string Stadt;       // city
  std::string Telefon;
  std::string EMail;
  std::string Web;
  std::string MyName;
  std::string MyInitials;
  std::string MyPhone;
  std::string MyEMail;

  void Assign(const TAddress& source) { *this = source; }
  // "Acme GmbH • Hauptstraße 5 • D - 12345 Berlin"
  std::string QuickAddressLine() const;
  // The quick line, a carriage return, then phone, e-mail and web.
  std::string AddressLine(const std::string& telStr, const std::string& eMailStr) const;
  // A contact person to name: a name, phone or e-mail that is not blank.
  bool HasContactPerson() const;
  // title + " " + phone; empty without phone.
  std::string CallUs(const std::string& title) const;
};

}  // namespace zephra
