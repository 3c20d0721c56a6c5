#include "project/model/quotation_xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "base/file_routines.h"
#include "base/xml_nodes.h"
#include "project/model/project.h"
#include "project/model/project_csv.h"

namespace zephra {

TQuotation Add2pAExport(const TProject& Project) {
  TQuotation q;
  q.RequestName = Project.ProjectNo + "_" + Project.ProjectName;
  for (const auto& pi : Project.Items) {
    if (!pi->FSelected) continue;
    q.Records.push_back({true, pi->GetPosition(), false, {}, 0});
    bool fanAlternative = false;
    const TAccessorie& fan = pi->PIFan();
    if (fan.Anzahl > 0) {
      q.Records.push_back({false, {}, fan.Alternative, fan.ArtNo, fan.Anzahl});
      fanAlternative = fan.Alternative;
    }
    for (const auto& acc : pi->ArtNoItem->Accessories()) {
      if (acc->Anzahl == 0 || acc->AccIncluded) continue;
      q.Records.push_back(
          {false, {}, fanAlternative || acc->Alternative, acc->ArtNo, acc->Anzahl});
    }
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
