// Values of the accessory placeholders by the table of the seven own names and the
// AddBlocks entries.
#include "engine/accessory_placeholders.h"

#include <gtest/gtest.h>

#include "base/text/numbers.h"
#include "engine/accessories.h"
#include "engine/direct_find.h"

namespace zephra {
namespace {

// The seven own names take their values from fields of the article, other names from its
// AddBlocks. A size or weight of 0 gives an empty text, as does an unknown name.
TEST(AccessoryPlaceholders, OwnValuesAndAddBlocksEntries) {
  TAccessorie acc;
  acc.Bezeichnung = "Schutzgitter 355";
  acc.ShortCut = "SG";
  acc.ArtNo = "A-1";
  acc.Height = 400;
  acc.Width = 12.5;
  acc.Depth = 0;
  acc.Weight = 0;
  // Entries are separated by commas; the quotes around a whole entry keep the comma inside "a, b"
  // from splitting it.
  acc.AddBlocks = "LEN=355,MAT=Stahl,\"Note=a, b\",EMPTY=";
  const TPlaceholderSource src = PlaceholderSourceOf(acc);
  // Kept in a variable because the table stores only its c_str(), which must stay valid until the
  // loop ends.
  const std::string width = FloatToStrPositive(12.5);
  struct Case {
    const char* marker;
    const char* value;
  } cases[] = {
      {"$B_AD$Typ$E_AD$", "Schutzgitter 355"},
      {"$B_AD$KurzTyp$E_AD$", "SG"},
      {"$B_AD$ArtNummer$E_AD$", "A-1"},
      {"$B_AD$Hoehe$E_AD$", "400"},
      {"$B_AD$Breite$E_AD$", width.c_str()},
      {"$B_AD$Tiefe$E_AD$", ""},
      {"$B_AD$Gewicht$E_AD$", ""},  // weight 0 and no entry: empty, the run goes
      {"$B_AD$LEN$E_AD$", "355"},   // a name beyond the seven
      {"$B_AD$Note$E_AD$", "a, b"},
      {"$B_AD$EMPTY$E_AD$", ""},
      {"$B_AD$Unknown$E_AD$", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccessoryPlaceholderValue(src, c.marker), c.value) << c.marker;

  // An AddBlocks entry wins over the field of the same name: the text 12,5 kg replaces the weight
  // 7, and the empty Typ hides the Bezeichnung.
  acc.AddBlocks = "\"Gewicht=12,5 kg\",Typ=";
  acc.Weight = 7;
  const TPlaceholderSource quoted = PlaceholderSourceOf(acc);
  EXPECT_EQ(AccessoryPlaceholderValue(quoted, "$B_AD$Gewicht$E_AD$"), "12,5 kg");
  EXPECT_EQ(AccessoryPlaceholderValue(quoted, "$B_AD$Typ$E_AD$"), "");  // present but empty
}

// The overload for a search result feeds the same markers from other fields: vTyp for Typ and
// ArtNr for ArtNummer.
TEST(AccessoryPlaceholders, DirectFindResultGivesItsOwnFields) {
  TDFResult res;
  res.vTyp = "DV 400";
  res.ArtNr = "123";
  res.Gewicht = 18.25;
  res.AddBlocks = "LEN=1200";
  const TPlaceholderSource src = PlaceholderSourceOf(res);
  EXPECT_EQ(AccessoryPlaceholderValue(src, "$B_AD$Typ$E_AD$"), "DV 400");
  EXPECT_EQ(AccessoryPlaceholderValue(src, "$B_AD$ArtNummer$E_AD$"), "123");
  EXPECT_EQ(AccessoryPlaceholderValue(src, "$B_AD$Gewicht$E_AD$"), FloatToStrPositive(18.25));
  EXPECT_EQ(AccessoryPlaceholderValue(src, "$B_AD$LEN$E_AD$"), "1200");
}

}  // namespace
}  // namespace zephra
