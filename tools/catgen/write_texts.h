#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/catgen/catalogue_context.h"

namespace zephra::catgen {

// Translations table of ZephraDB: the registered texts plus the user-interface keys.
void WriteTranslations(SqliteDb& db, const std::vector<Language>& langs,
                       const std::map<std::string, TextEntry>& texts, TDateTime date);
// LangStr.db: user-interface translations (one key overlapping ZephraDB's).
void WriteLangStr(SqliteDb& db, const std::vector<Language>& langs, TDateTime date);
// A block-layout text table with RTF texts in de and en.
void WriteBlockTexts(SqliteDb& db, const std::string& tableName, const std::vector<Language>& langs,
                     const std::map<std::string, TextEntry>& texts, const std::string& textType,
                     TDateTime date);
void WriteHistory(SqliteDb& db, TDateTime date);
// ProductInfos and PicContainer (TxtDesc.db), the older PicContainer (TxtTender.db).
void WriteProductInfoTables(const std::filesystem::path& outDir,
                            const std::map<std::string, std::map<std::string, TextEntry>>& rich);
// TxtBS.db: the text blocks named by markers.
void WriteTextBlocks(const std::filesystem::path& file,
                     const std::map<std::string, std::map<std::string, TextEntry>>& rich,
                     TDateTime date);

}  // namespace zephra::catgen
