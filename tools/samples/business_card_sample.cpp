// A client's business card as the project editor saves it (".zbc").

#include <filesystem>
#include <iostream>

#include "project/model/business_card.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

std::string WriteBusinessCardSample(const std::string& folder) {
  const std::string file = (std::filesystem::absolute(folder) / "Erika Mustermann.zbc").string();
  const TBusinessCard card{"Muster & Söhne GmbH", "Hauptstraße", "5", "12345", "Berlin",
                           "Erika Mustermann"};
  if (WriteBusinessCard(file, card)) return file;
  std::cerr << "business card: cannot write " << file << "\n";
  return {};
}

}  // namespace zephra::samples
