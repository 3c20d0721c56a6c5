/*
 * Stores a list of additional documents as numbered XML items and reads them back through the same
 * child names, so a name changed in one method must change in the other.
 */
#include "engine/add_files.h"

#include <pugixml.hpp>

#include "base/text/xml_nodes.h"
#include "engine/zephra_records_xml.h"

namespace zephra {

void TAddFileList::AddToXML(pugi::xml_node TargetNode) const {
  if (Empty() || !TargetNode) return;
  pugi::xml_node list = XMLAddList(TargetNode, "Items", Count());
  int number = 0;
  for (const auto& file : *this) {
    const TAddFile& f = *file;
    // The element number counts list positions from 1 and is independent of Pos, which is stored
    // as a child and may have gaps or repeats.
    pugi::xml_node item = XMLAddListItem(list, "Item", ++number);
    XMLAddChildInt(item, "Position", f.Pos);
    XMLAddChildStr(item, "Ident", f.Kennung);
    XMLAddChildStr(item, "LangID", f.LangID);
    XMLAddChildStr(item, "Title", f.Title);
    // The directory belongs to the separate Folder child, so a reader needs both values.
    XMLAddChildStr(item, "FileName", XMLFileName(f.FileName));
    XMLAddChildStr(item, "FileType", f.FileType);
    XMLAddChildStr(item, "Folder", f.Folder);
  }
}

void TAddFileList::LoadFromXML(pugi::xml_node SourceNode) {
  pugi::xml_node list = XMLFindChild(SourceNode, "Items");
  if (!list) return;
  XMLForEachListItem(list, "Item", [&](pugi::xml_node item) {
    TAddFile* f = &AddItem();
    // A missing child falls back to the field's own default instead of rejecting the item.
    f->Pos = XMLChildAsInt(item, "Position", 0);
    f->Kennung = XMLChildAsStr(item, "Ident", "");
    f->LangID = XMLChildAsStr(item, "LangID", "");
    f->Title = XMLChildAsStr(item, "Title", "");
    f->FileName = XMLChildAsStr(item, "FileName", "");
    f->FileType = XMLChildAsStr(item, "FileType", "");
    f->Folder = XMLChildAsStr(item, "Folder", "");
  });
}

}  // namespace zephra
