/*
 * Turns an accessory list into a response in one of two forms, key=value text sections or XML
 * elements. ArticleValues builds one table of name pairs and value texts per article, and both
 * writers loop over it, so a value added there appears in both forms at the same position. The
 * list's discount reaches the table through the writers, and the call state supplies the
 * translator for the article names and goes along to the save call.
 */
#include "blackbox/accessory_response.h"

#include <string>
#include <utility>
#include <vector>

#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/response_files.h"
#include "blackbox/response_values.h"
#include "engine/accessories.h"

namespace zephra {

namespace {

// The name in the library's language; the article's own name when the key has no
// translation (the translator has no fallback languages).
std::string ArticleName(const TCallState& state, const TAccessorie& a) {
  // Without a translator the key itself stands in for the translation, so the comparison below
  // holds and Bezeichnung is returned. A translation that equals its key counts as missing too.
  const std::string name = state.Translator ? state.Translator->T(a.LangID) : a.LangID;
  return name == a.LangID ? a.Bezeichnung : name;
}

// The values of one article, in the order of both forms: the text key, the XML name
// and the value text.
std::vector<std::pair<std::pair<const char*, const char*>, std::string>> ArticleValues(
    const TCallState& state, const TAccessorie& a, double discount) {
  // The first name of a pair goes to the text form, the second to XML. ArtType is written as its
  // integer value, so renumbering its values would change the response.
  return {{{"REFERENCE", "Reference"}, a.ArtNo},
          {{"CARTNO", "CArtNo"}, a.KdArtNo},
          {{"LID", "LID"}, a.LangID},
          {{"ARTICLENAME", "ArticleName"}, ArticleName(state, a)},
          {{"SHORTCUT", "ShortCut"}, a.ShortCut},
          {{"ARTICLETYPE", "ArticleType"}, a.AccType},
          {{"ARTTYPE", "ArtType"}, std::to_string(static_cast<int>(a.ArtType))},
          {{"COUNT", "Count"}, std::to_string(a.Std_Count)},
          {{"MINCOUNT", "MinCount"}, std::to_string(a.Min_Count)},
          {{"DUTY", "Duty"}, FlagText(a.MustHave)},
          {{"INCLUDED", "Included"}, FlagText(a.AccIncluded)},
          {{"PRICE", "Price"}, NumberText(a.Price)},
          {{"SALES_PRICE", "Sales_Price"}, NumberText(a.SalePrice(discount))},
          {{"CAN_DISCOUNT", "Can_Discount"}, FlagText(a.Rabattfaehig)},
          {{"MAX_DISCOUNT", "max_Discount"}, NumberText(a.max_Rabatt)},
          {{"WIDTH", "Width"}, NumberText(a.Width)},
          {{"HEIGHT", "Height"}, NumberText(a.Height)},
          {{"DEPTH", "Depth"}, NumberText(a.Depth)},
          {{"WEIGHT", "Weight"}, NumberText(a.Weight)}};
}

}  // namespace

void WriteAccessoriesText(TCallState& state, const TAccessorieList& list) {
  std::vector<std::string> lines{"[Accessories]", "COUNT=" + std::to_string(list.Count())};
  // Sections are numbered from 1 while the list is indexed from 0: two articles give COUNT=2,
  // [Accessorie1] and [Accessorie2]. An empty list leaves only the header with COUNT=0.
  for (int i = 0; i < list.Count(); ++i) {
    lines.push_back("[Accessorie" + std::to_string(i + 1) + "]");
    for (const auto& [names, value] : ArticleValues(state, *list.GetItem(i), list.Discount))
      lines.push_back(std::string(names.first) + "=" + value);
  }
  SaveResponseText(state, lines, TTextEncoding::teData);
}

void WriteAccessoriesXML(TCallState& state, const TAccessorieList& list) {
  // The document owns the nodes, and root and node are only handles into it, so it has to live
  // until the save.
  pugi::xml_document doc = NewResponseXML();
  const pugi::xml_node root = XMLAddChildKind(ResponseRoot(doc), "Accessories");
  XMLAddChildInt(root, "Count", list.Count());
  for (int i = 0; i < list.Count(); ++i) {
    const pugi::xml_node node = XMLAddChildKind(root, "Accessorie" + std::to_string(i + 1));
    for (const auto& [names, value] : ArticleValues(state, *list.GetItem(i), list.Discount))
      XMLAddChildStr(node, names.second, value);
  }
  SaveResponseXML(state, doc);
}

}  // namespace zephra
