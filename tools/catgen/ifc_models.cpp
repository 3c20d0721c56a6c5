/*
 * Builds the text of a small IFC4 exchange file in STEP format around one fan element. IfcModel
 * derives the display name, the tag and both GlobalIds from the file name alone, so a name gives
 * the same text on every run. The fan's entity number feeds the model text, its GlobalId and
 * IfcFanElementId, which keeps the id handed to callers in step with the file.
 */
#include "tools/catgen/ifc_models.h"

#include <cstdint>
#include <filesystem>

namespace zephra::catgen {

namespace {

// Must stay clear of #1 to #8, which IfcModel writes as literals.
constexpr int kFanEntity = 9;

// A STEP string: quotes doubled.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// A GlobalId (22 characters of IFC's base 64, 128 bits) made from the model's name and
// the entity, the same on every run and different for each entity.
std::string GlobalId(const std::string& model, int entity) {
  static constexpr char kChars[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  std::uint64_t h = 1469598103934665603ull;
  // The entity number is part of the hashed text ("WAX_250#9"), which separates the ids within a
  // model.
  for (unsigned char c : model + "#" + std::to_string(entity)) h = (h ^ c) * 1099511628211ull;
  auto mix = [](std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  // One 64-bit hash is stretched to 128 bits by mixing it twice, the second time with an offset.
  const std::uint64_t hi = mix(h), lo = mix(h + 0x9E3779B97F4A7C15ull);
  auto bit = [&](int n) { return n < 64 ? (hi >> (63 - n)) & 1 : (lo >> (127 - n)) & 1; };
  std::string id;
  for (int c = 0, pos = 0; c < 22; ++c) {
    unsigned v = 0;
    // 2 bits for the first character and 6 for the other 21 make 128.
    for (int b = 0; b < (c == 0 ? 2 : 6); ++b) v = (v << 1) | static_cast<unsigned>(bit(pos++));
    id += kChars[v];
  }
  return id;
}

}  // namespace

std::string IfcFanElementId() { return "#" + std::to_string(kFanEntity); }

std::string IfcModel(const std::string& fileName) {
  const std::string stem = std::filesystem::path(fileName).stem().string();
  std::string name = stem;
  for (char& c : name)
    if (c == '_') c = ' ';
  const std::string model = Quoted(name);
  std::string text =
      "ISO-10303-21;\r\n"
      "HEADER;\r\n"
      "FILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');\r\n"
      "FILE_NAME(" +
      Quoted(fileName) +
      ",'2024-01-01T00:00:00',(''),('Kelvara GmbH'),'','zephra-catgen','');\r\n"
      "FILE_SCHEMA(('IFC4'));\r\n"
      "ENDSEC;\r\n"
      "DATA;\r\n"
      "#1=IFCPERSON($,$,$,$,$,$,$,$);\r\n"
      "#2=IFCORGANIZATION($,'Kelvara GmbH',$,$,$);\r\n"
      "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\r\n"
      "#4=IFCAPPLICATION(#2,'1.0','zephra-catgen','zephra-catgen');\r\n"
      "#5=IFCOWNERHISTORY(#3,#4,.READWRITE.,.NOCHANGE.,$,$,$,1704067200);\r\n"
      "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\r\n"
      "#7=IFCUNITASSIGNMENT((#6));\r\n"
      "#8=IFCPROJECT(" +
      Quoted(GlobalId(stem, 8)) + ",#5," + model + ",$,$,$,$,$,#7);\r\n" + IfcFanElementId() +
      "=IFCFAN(" + Quoted(GlobalId(stem, kFanEntity)) + ",#5," + model + ",$,$,$,$," +
      Quoted(stem) +
      ",.NOTDEFINED.);\r\n"
      "ENDSEC;\r\n"
      "END-ISO-10303-21;\r\n";
  return text;
}

}  // namespace zephra::catgen
