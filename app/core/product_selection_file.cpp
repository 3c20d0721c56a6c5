/*
 * Keeps the advanced selection as a two-level tree of main categories and series, apart from the
 * catalogue until it is applied. LoadData builds the nodes with the catalogue's current marks,
 * SaveToFile and LoadFromFile carry the marks to and from an XML file, and ApplyToCatalogue writes
 * them into the items' Selected flags. Loading a file only changes nodes that exist, so LoadData
 * has to come first. The nodes hold bare pointers to catalogue items, which must outlive the tree.
 */
#include "app/core/product_selection_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/messages.h"
#include "base/text/xml_nodes.h"
#include "engine/fan_list.h"

namespace zephra {

namespace {

constexpr char kRoot[] = "Zephra10";
void ShowFileError(IMessages* messages, const std::string& text, const std::string& fileName) {
  // Without a messages object the failure is silent, and the caller has only the return value.
  if (messages != nullptr)
    messages->ShowMessage(TMessageKind::mkError, "", TranslateText(text) + ": " + fileName);
}

std::string LowerExtension(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The elements word + n (1 <= n <= count, decimal without leading zero) below `parent`,
// by ascending n, the first of each name: one walk over the children, so neither a
// file's Count nor its number of elements can make the load slow.
std::vector<pugi::xml_node> PresentItems(pugi::xml_node parent, const std::string& word,
                                         int count) {
  std::vector<std::pair<int, pugi::xml_node>> items;
  for (pugi::xml_node child : parent.children()) {
    const long long n = XMLItemNumber(child.name(), word);
    if (n >= 1 && n <= count) items.emplace_back(static_cast<int>(n), child);
  }
  // A stable sort keeps equal numbers in document order, so the loop below keeps the first. With
  // count 2, the children MCat2, MCat1, MCat3 and a second MCat1 give the first MCat1, then MCat2.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<pugi::xml_node> nodes;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (i == 0 || items[i].first != items[i - 1].first) nodes.push_back(items[i].second);
  return nodes;
}

}  // namespace

std::string ProductSelectionFileName(const std::string& chosen) {
  // An extension that differs only in case is left as typed; any other is replaced, so "list.txt"
  // loses its ".txt".
  if (LowerExtension(chosen) == kProductSelectionExt) return chosen;
  return std::filesystem::path(chosen).replace_extension(kProductSelectionExt).string();
}

void TProductSelectionTree::LoadData(const TListOfFans& fans) {
  roots_.clear();
  for (const auto& main : fans) {
    if (main->Categorie <= 0) continue;
    TProductSelectionNode root;
    root.Categorie = main->Categorie;
    root.Text = TranslateText(main->CatText);
    root.Checked = main->Selected;
    root.Data = main.get();
    // The middle level gets no node of its own. Its number is kept as ParentCat, so that series
    // with the same Categorie below different parents can be told apart.
    for (const auto& sub : main->SubItems) {
      for (const auto& series : sub->SubItems) {
        if (series->Categorie <= 0) continue;
        TProductSelectionNode node;
        node.Categorie = series->Categorie;
        node.ParentCat = sub->Categorie;
        node.Text = series->SeriesName;
        node.Checked = series->Selected;
        node.Data = series.get();
        root.Children.push_back(std::move(node));
      }
    }
    roots_.push_back(std::move(root));
  }
}

// The pointer leads into roots_ and is invalid once LoadData has rebuilt the tree.
TProductSelectionNode* TProductSelectionTree::FindNode(int categorie) {
  for (TProductSelectionNode& root : roots_) {
    if (root.Categorie == categorie) return &root;
  }
  return nullptr;
}

TProductSelectionNode* TProductSelectionTree::FindNode(TProductSelectionNode& parent, int pCat,
                                                       int cat) {
  for (TProductSelectionNode& child : parent.Children) {
    // Both numbers must match, as Categorie alone need not be unique below one main category.
    if (child.Categorie == cat && child.ParentCat == pCat) return &child;
  }
  return nullptr;
}

void TProductSelectionTree::SelectAll() {
  for (TProductSelectionNode& root : roots_) {
    root.Checked = true;
    for (TProductSelectionNode& child : root.Children) child.Checked = true;
  }
}

void TProductSelectionTree::ApplyToCatalogue() const {
  for (const TProductSelectionNode& root : roots_) {
    bool anySeries = false;
    for (const TProductSelectionNode& child : root.Children) {
      // The flag is set directly: SetSelected, as the tiles use it, would carry the value on to
      // everything below the item.
      if (child.Data != nullptr) child.Data->Selected = child.Checked;
      anySeries = anySeries || child.Checked;
    }
    // A checked main category without any checked series ends up deselected. The reverse is not
    // evened out: a checked series below an unchecked main category keeps its own flag.
    if (root.Data != nullptr) root.Data->Selected = root.Checked && anySeries;
  }
}

bool TProductSelectionTree::SaveToFile(const std::string& fileName, IMessages* messages) const {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  pugi::xml_node root = doc.append_child(kRoot);
  XMLAddChildStr(root, "File-Version", "100");
  XMLAddChildStr(root, "Version", "1.0");
  // Count is written as 0 first to hold its place before the items, and gets its number once the
  // loop has counted them.
  pugi::xml_node mainCount = XMLAddChildInt(root, "Count", 0);
  int mains = 0;
  for (const TProductSelectionNode& node : roots_) {
    // Numbering starts at 1, the lowest number PresentItems accepts when the file is loaded.
    pugi::xml_node mcat = XMLAddChildKind(root, "MCat" + std::to_string(++mains));
    XMLAddChildInt(mcat, "Categorie", node.Categorie);
    XMLAddChildBool(mcat, "Selected", node.Checked);
    pugi::xml_node seriesCount = XMLAddChildInt(mcat, "Count", 0);
    int series = 0;
    for (const TProductSelectionNode& child : node.Children) {
      pugi::xml_node scat = XMLAddChildKind(mcat, "SCat" + std::to_string(++series));
      XMLAddChildInt(scat, "ParentCat", child.ParentCat);
      XMLAddChildInt(scat, "Categorie", child.Categorie);
      XMLAddChildBool(scat, "Selected", child.Checked);
    }
    seriesCount.text().set(series);
  }
  mainCount.text().set(mains);
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  // The document is first built as text in memory, so writing begins only when the content is
  // complete.
  if (WriteFileReplacing(fileName, text.str())) return true;
  ShowFileError(messages, "Datei konnte nicht gespeichert werden", fileName);
  return false;
}

bool TProductSelectionTree::LoadFromFile(const std::string& fileName, IMessages* messages) {
  if (LowerExtension(fileName) != kProductSelectionExt) {
    if (messages != nullptr) {
      messages->ShowMessage(TMessageKind::mkInformation, "",
                            TranslateText("Dateiformat unbekannt."));
    }
    return false;
  }
  std::string bytes;
  pugi::xml_document doc;
  // An unreadable file and malformed XML both end here, before any node has been changed.
  if (!ReadFileUpTo(fileName, kMaxTextFileSize, bytes) ||
      !doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
    ShowFileError(messages, "Datei kann nicht gelesen werden", fileName);
    return false;
  }
  pugi::xml_node root = doc.child(kRoot);
  // Well-formed XML with another root element gives false without a message and leaves the tree as
  // it was.
  if (!root) return false;
  const int mainCount = XMLChildAsInt(root, "Count", 0);
  for (pugi::xml_node mcat : PresentItems(root, "MCat", mainCount)) {
    // A missing Categorie reads as 0, which matches no node, since LoadData takes only main
    // categories above 0.
    TProductSelectionNode* node = FindNode(XMLChildAsInt(mcat, "Categorie", 0));
    // A main category the tree does not have is skipped together with its series. Nodes the file
    // does not mention keep their present marks.
    if (node == nullptr) continue;
    // An entry without "Selected" unchecks its node.
    node->Checked = XMLChildAsBool(mcat, "Selected", false);
    const int seriesCount = XMLChildAsInt(mcat, "Count", 0);
    for (pugi::xml_node scat : PresentItems(mcat, "SCat", seriesCount)) {
      TProductSelectionNode* child =
          FindNode(*node, XMLChildAsInt(scat, "ParentCat", 0), XMLChildAsInt(scat, "Categorie", 0));
      if (child != nullptr) child->Checked = XMLChildAsBool(scat, "Selected", false);
    }
  }
  return true;
}

}  // namespace zephra
