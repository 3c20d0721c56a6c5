#pragma once

// Business cards of a client: the program's own ".zbc" (an INI file, section "Address")
// and vCard files ".vcf" (versions 2.1 to 4.0) from address books. The project editor
// and the life-cycle-cost editor fill their client edits from them.

#include <string>
#include <vector>

namespace zephra {

class IPrompts;

// The six client edits of a card.
struct TBusinessCard {
  std::string Company, Street, House, PostCode, City, PoC;
};

// One contact of a vCard file: the parts the editors take.
struct TVCardContact {
  std::string FullName;  // FN
  std::string Company;   // first component of ORG
  bool HasAddress = false;
  // The first ADR: the street component whole, post code and city.
  std::string Street, PostCode, City;
};

// The contacts of a vCard text (folded lines, 2.1's quoted-printable and character
// sets, escapes of 3.0 and 4.0); empty when there is none.
std::vector<TVCardContact> ReadVCards(const std::string& Text);

// Writes the card as ".zbc"; false when the file cannot be written.
bool WriteBusinessCard(const std::string& FileName, const TBusinessCard& Card);

// Reads a card into Card: ".vcf" in any case as vCard (the first contact: company, full
// name as person of contact and, when it has one, its first address with an empty house
// number, since a vCard address has none), any other file as ".zbc" (missing keys
// empty). False, Card unchanged, when a vCard file holds no contact.
bool ReadBusinessCard(const std::string& FileName, TBusinessCard& Card);

// "Save business card" of the editors: the save dialog proposes the person of contact
// + ".zbc" as a valid file name, then the card is written; false when cancelled or not
// written (with a message).
bool SaveBusinessCardAs(IPrompts& Prompts, const TBusinessCard& Card);
// "Open business card": the open dialog for ".zbc" and ".vcf", then the card is read
// into Card; false when cancelled or unreadable (with a message, Card unchanged).
bool OpenBusinessCard(IPrompts& Prompts, TBusinessCard& Card);

}  // namespace zephra
