#pragma once

// The bill of materials of the project print without the report layer: the datasets of
// the positions ("Fans") and of the current position's accessories ("FanAcc") with their
// cursors and row colours, the template's variables, the column layout of the options
// and what happens to a template object before it prints, by its name.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "project/model/project.h"

namespace zephra {

// Font colours of the rows (0xRRGGBB).
inline constexpr unsigned kBOMBlack = 0x000000;
inline constexpr unsigned kBOMAlternative = 0x888888;
inline constexpr unsigned kBOMIncluded = 0xB0B0B0;

enum TBOMDataset { bdFans, bdFanAcc };
// The datasets' names in the template: "Fans", "FanAcc".
const char* BOMDatasetName(TBOMDataset Dataset);

// One width or left edge of the column layout, in centimetres.
struct TColumnEdit {
  std::string Name;
  bool Width = false;  // else the left edge
  double Cm = 0;
};
// SetColumnLayout: the widths and left edges of the title, quantity and unit-price
// columns for the options (nothing for the unit price without prices).
std::vector<TColumnEdit> BOMColumnLayout(const TExportOptions& Options);

// What a before-print rule does to an object: each set field is applied.
struct TBOMObjectEdit {
  std::optional<bool> Visible;
  std::optional<double> Height;  // report units, 96 per inch
  std::optional<bool> Stretch;
  std::optional<unsigned> FontColor;
  std::optional<unsigned> FrameColor;
  std::optional<std::string> Picture;  // a picture file
};

class TBOMData {
 public:
  TBOMData(const TProject& Project, const TExportOptions& Options);

  // Before each preparation: the contact blocks print again, the running total is 0.
  void Reset();

  void First(TBOMDataset Dataset);
  void Next(TBOMDataset Dataset);
  bool Eof(TBOMDataset Dataset);
  // A field of the dataset's current row ("Position", "Preis" ...); empty without one.
  std::string Field(TBOMDataset Dataset, const std::string& Name) const;
  // A template variable; "SubTotal" ends the contact blocks. Empty for unknown names.
  std::string Value(const std::string& Name);
  // The rule for the object of that name before it prints (nothing set: untouched).
  TBOMObjectEdit BeforePrint(const std::string& Name) const;
  // Every object name the rules and the layout use, for checking the template.
  static std::vector<std::string> ObjectNames();

  // The current position (null past the last).
  const TProjectItem* Current() const;
  const TExportOptions& Options() const { return fOptions; }

  // The running total: the selected positions before the current one, alternatives left
  // out. It follows from the cursor alone, so walking the positions again (the layout
  // counts a table's rows before it prints them) cannot count a position twice.
  double CurPrice() const;
  bool LastFan = false;
  bool LastAcc = false;
  bool PrintContacts = true;
  unsigned FanColor = kBOMBlack;

 private:
  int NextSelected(int From) const;
  const TAccessorie* CurrentAcc() const;
  int NextAcc(int From) const;
  bool OnRequest(const TProjectItem& PI) const;
  std::string FanField(const std::string& Name) const;
  std::string AccField(const std::string& Name) const;

  const TProject& fProject;
  TExportOptions fOptions;
  int fItemIndex = 0;
  int fAccIndex = 0;
};

}  // namespace zephra
