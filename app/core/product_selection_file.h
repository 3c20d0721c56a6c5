#pragma once

// The advanced product selection without its window: a check tree of the main
// categories with their series, and its product-selection file (".zsel", XML).

#include <string>
#include <vector>

namespace zephra {

class IMessages;
class TCatListItem;
class TListOfFans;

inline constexpr char kProductSelectionExt[] = ".zsel";

// One node of the check tree: a main category (root) or a series below it.
struct TProductSelectionNode {
  int Categorie = 0;  // main-category or series number
  int ParentCat = 0;  // the series' sub-category number; 0 for a root
  std::string Text;   // CatText of a root, SeriesName of a series
  bool Checked = false;
  TCatListItem* Data = nullptr;  // the catalogue node, borrowed
  std::vector<TProductSelectionNode> Children;
};

class TProductSelectionTree {
 public:
  // One root per main category numbered above 0, in catalogue order, with one child
  // per series numbered above 0 of any of its sub categories; checks from Selected.
  void LoadData(const TListOfFans& fans);

  std::vector<TProductSelectionNode>& Roots() { return roots_; }
  const std::vector<TProductSelectionNode>& Roots() const { return roots_; }
  // The root of main category `categorie`; null when none.
  TProductSelectionNode* FindNode(int categorie);
  // The child of `parent` with series number `cat` and sub-category number `pCat`.
  static TProductSelectionNode* FindNode(TProductSelectionNode& parent, int pCat, int cat);

  void SelectAll();
  // "OK": every series gets its check state; a main category is selected only when
  // its own node and at least one of its series are checked.
  void ApplyToCatalogue() const;

  // Writes the file (the name as given, see ProductSelectionFileName) in one piece: an
  // existing file is replaced only by the complete new one. False, with a message
  // naming the file when `messages` is given, when it cannot be written (also when the
  // user made it read-only).
  bool SaveToFile(const std::string& fileName, IMessages* messages = nullptr) const;
  // Reads the checks of a file. A name whose extension is not ".zsel" shows
  // "Dateiformat unbekannt." and changes nothing; a file that cannot be read or holds
  // no XML (a folder, a file of many megabytes) shows a message naming it and changes
  // nothing; a document with another root changes nothing; nodes the file does not
  // name keep their state. False when nothing was read.
  bool LoadFromFile(const std::string& fileName, IMessages* messages);

 private:
  std::vector<TProductSelectionNode> roots_;
};

// The name a chosen file is saved under: its extension, compared in lower case,
// replaced by (or extended with) ".zsel".
std::string ProductSelectionFileName(const std::string& chosen);

}  // namespace zephra
