#pragma once

// Additional documents of a fan type, an accessory article or a direct-find hit.

#include <string>

#include "engine/owned_list.h"

namespace pugi {
class xml_node;
}

namespace zephra {

class TAddFile {
 public:
  int Pos = 0;          // display position
  std::string Kennung;  // key of the document group
  std::string LangID;   // text key or language of the document
  std::string Title;
  std::string FileName;
  std::string FileType;
  std::string Folder;

  void Assign(const TAddFile& Source) { *this = Source; }
};

class TAddFileList : public TOwnedList<TAddFile> {
 public:
  // Writes an element "Items" with Count and Item1.. (file names without folder); an
  // empty list writes nothing.
  void AddToXML(pugi::xml_node TargetNode) const;
  // Appends the files of the element "Items" (missing items skipped); the list is not
  // emptied first.
  void LoadFromXML(pugi::xml_node SourceNode);
};

}  // namespace zephra
