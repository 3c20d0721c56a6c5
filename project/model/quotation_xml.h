#pragma once

// The quotation request for the outside ERP system: root "Angebot_Import" with the
// request name and one record per position text and per article. Written for the
// project and, with its own request name, for a single fan by the fan view.

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace zephra {

class TAccessorie;
class TAccessorieList;
class TProject;

// A text record (Satzart "T") or an article record (Satzart "A").
struct TQuotationRecord {
  bool IsText = false;
  std::string Text;          // text record: the position text
  bool Alternative = false;  // article record
  std::string ArtNo;
  int Menge = 0;
};

struct TQuotation {
  std::string RequestName;  // "Kopf_Anfrage"
  std::vector<TQuotationRecord> Records;
};

// The records of one position: its text, the fan article when given, and the
// accessories with a quantity other than 0 that are not included in the fan article
// (alternative when the fan or the accessory is one).
void AddQuotationPosition(TQuotation& Quotation, const std::string& Text,
                          const TAccessorie* FanArticle, const TAccessorieList& Accessories);

// The records of the project: for every selected position its text, its fan article
// with a quantity above 0, and its accessories with a quantity other than 0 that are not
// included in the fan article (alternative when the fan or the accessory is one). The
// request name is project number + "_" + project name.
TQuotation Add2pAExport(const TProject& Project);

// Builds the document (declaration UTF-8 and root) into an empty document.
void BuildQuotationXml(pugi::xml_document& Doc, const TQuotation& Quotation);
// Writes it indented, under a temporary name first; throws TExportError on failure.
void SaveQuotationXml(const std::string& FileName, const TQuotation& Quotation);

}  // namespace zephra
