/*
 * Flattens positions into a sequence of records and writes that sequence as XML. Add2pAExport
 * collects the records through AddQuotationPosition, BuildQuotationXml turns them into elements in
 * the same order, and SaveQuotationXml puts the finished text into a file. An article record does
 * not name its position, so only its place after the text record ties the two together.
 */
#include "project/model/quotation_xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "base/io/file_routines.h"
#include "base/text/xml_nodes.h"
#include "project/model/project.h"
#include "project/model/project_csv.h"

namespace zephra {

void AddQuotationPosition(TQuotation& Quotation, const std::string& Text,
                          const TAccessorie* FanArticle, const TAccessorieList& Accessories) {
  Quotation.Records.push_back({true, Text, false, {}, 0});
  // An alternative fan makes all accessories of its position alternative too; without a fan
  // article only the accessory's own mark counts.
  const bool fanAlternative = FanArticle != nullptr && FanArticle->Alternative;
  if (FanArticle != nullptr)
    Quotation.Records.push_back(
        {false, {}, FanArticle->Alternative, FanArticle->ArtNo, FanArticle->Anzahl});
  for (const auto& acc : Accessories) {
    if (acc->Anzahl == 0 || acc->AccIncluded) continue;
    Quotation.Records.push_back(
        {false, {}, fanAlternative || acc->Alternative, acc->ArtNo, acc->Anzahl});
  }
}

TQuotation Add2pAExport(const TProject& Project) {
  TQuotation q;
  q.RequestName = Project.ProjectNo + "_" + Project.ProjectName;
  for (const auto& pi : Project.Items) {
    if (!pi->FSelected) continue;
    const TAccessorie& fan = pi->PIFan();
    // A fan with quantity 0 is passed as null: the position's text and accessories still go out,
    // but the fan's alternative mark no longer reaches them.
    AddQuotationPosition(q, pi->GetPosition(), fan.Anzahl > 0 ? &fan : nullptr,
                         pi->ArtNoItem->Accessories());
  }
  return q;
}

void BuildQuotationXml(pugi::xml_document& Doc, const TQuotation& Quotation) {
  pugi::xml_node decl = Doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = Doc.append_child("Angebot_Import");
  XMLAddChildStr(root, "Kopf_Anfrage", Quotation.RequestName);
  for (const TQuotationRecord& r : Quotation.Records) {
    pugi::xml_node rec = XMLAddChild(root, "Positionsdaten");
    if (r.IsText) {
      XMLAddChildStr(rec, "Satzart", "T");
      XMLAddChildStr(rec, "Text", r.Text);
      continue;
    }
    XMLAddChildStr(rec, "Satzart", "A");
    XMLAddChildStr(rec, "Alternativposition", r.Alternative ? "yes" : "no");
    XMLAddChildStr(rec, "Teil", r.ArtNo);
    XMLAddChildInt(rec, "Menge", r.Menge);
    // Written empty for each article, so article records have the same set of elements.
    for (const char* name : {"Zusatzbezeichnung1", "Zusatzbezeichnung2", "Zusatzbezeichnung3",
                             "Zusatzbezeichnung4", "Text"})
      XMLAddChild(rec, name);
  }
}

void SaveQuotationXml(const std::string& FileName, const TQuotation& Quotation) {
  pugi::xml_document doc;
  BuildQuotationXml(doc, Quotation);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  if (!WriteFileReplacing(FileName, out.str())) throw TExportError(FileName);
}

}  // namespace zephra
