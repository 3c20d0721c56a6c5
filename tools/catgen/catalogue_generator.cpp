/*
 * Turns one plan of fan types into the catalogue's set of databases in the output folder. The main
 * catalogue is written first, and its writers collect the rich texts that the text databases are
 * then filled from. Pictures come last, since their file names are taken from the finished
 * databases.
 */
#include "tools/catgen/catalogue_generator.h"

#include "tools/catgen/catalogue_context.h"
#include "tools/catgen/catalogue_files.h"
#include "tools/catgen/write_texts.h"

namespace zephra::catgen {

namespace {

std::filesystem::path DbPath(const GeneratorOptions& o, const char* name) {
  return o.outDir / name;
}

void WriteMainCatalogue(const GeneratorOptions& options, const CataloguePlan& plan,
                        std::map<std::string, std::map<std::string, TextEntry>>& richTexts) {
  SqliteDb db(DbPath(options, "ZephraDB.db"), true);
  auto tables = MainCatalogueTables(CatalogueLanguages(), CatalogueCurrencies());
  for (const auto& t : tables) {
    // Translations has its own definition and is created below, so creating it here as well would
    // clash.
    if (t.name != "Translations") CreateTable(db, t);
  }
  CreateTable(db, TranslationsTable(CatalogueLanguages()));
  db.Begin();
  {
    CatalogueContext ctx(plan, db, tables, options.plan.seed);
    ctx.generationDate = options.date;
    WriteReferenceTables(ctx);
    WriteCatalogueTree(ctx);
    WriteFanTypes(ctx);
    WriteCurves(ctx);
    WriteSoundData(ctx);
    WriteDefinedAreas(ctx);
    WriteMotors(ctx);
    WriteVariants(ctx);
    WriteAccessories(ctx);
    WriteAirCurtainData(ctx);
    WriteBeltDriveTables(ctx);
    WriteRichTexts(ctx);
    // Runs after the writers above because it stores the texts that ctx holds by then.
    WriteTranslations(db, CatalogueLanguages(), ctx.Texts(), options.date);
    // Handed to the caller before ctx ends with this block; the text databases need them later.
    richTexts = ctx.RichTexts();
  }
  db.Commit();
}

// Each pair in tables is a table name, which is also the key into rich, and the text type stored
// with it.
void WriteTextDatabase(const GeneratorOptions& o, const char* file,
                       const std::vector<std::pair<std::string, std::string>>& tables,
                       const std::map<std::string, std::map<std::string, TextEntry>>& rich) {
  SqliteDb db(DbPath(o, file), true);
  db.Begin();
  for (const auto& [table, textType] : tables) {
    auto it = rich.find(table);
    // A table without collected texts is still passed on, with this empty map, instead of being
    // skipped.
    static const std::map<std::string, TextEntry> none;
    WriteBlockTexts(db, table, CatalogueLanguages(), it == rich.end() ? none : it->second, textType,
                    o.date);
  }
  db.Commit();
}

}  // namespace

// GenerateCatalogue spells these names out itself, so a renamed database must be changed in both
// places.
const std::vector<std::string>& CatalogueFileNames() {
  static const std::vector<std::string> names{"ZephraDB.db", "LangStr.db", "History.db",
                                              "TxtSDesc.db", "TxtDesc.db", "TxtTender.db",
                                              "TxtNoti.db",  "TxtBS.db"};
  return names;
}

GeneratorReport GenerateCatalogue(const GeneratorOptions& options) {
  std::filesystem::create_directories(options.outDir);
  const CataloguePlan plan = BuildPlan(options.plan);
  std::map<std::string, std::map<std::string, TextEntry>> rich;
  // Fills rich, so it must precede every call below that takes it.
  WriteMainCatalogue(options, plan, rich);
  {
    SqliteDb db(DbPath(options, "LangStr.db"), true);
    WriteLangStr(db, CatalogueLanguages(), options.date);
  }
  {
    SqliteDb db(DbPath(options, "History.db"), true);
    WriteHistory(db, options.date);
  }
  WriteTextDatabase(options, "TxtSDesc.db", {{"TexteKB", "KBText"}}, rich);
  WriteTextDatabase(options, "TxtNoti.db", {{"TexteH", "HText"}}, rich);
  WriteTextDatabase(options, "TxtTender.db", {{"TexteA", "AText"}}, rich);
  WriteTextDatabase(options, "TxtDesc.db", {{"TexteB", "BText"}}, rich);
  WriteProductInfoTables(options.outDir, rich);
  WriteTextBlocks(options.outDir / "TxtBS.db", rich, options.date);
  if (options.pictures) WritePictureFiles(options.outDir, options.archivePassword);
  // The first figure counts plan rows, not distinct names: further motor series and 60 Hz rows of
  // one type each add one, as does the archived type.
  return {static_cast<int>(plan.types.size()), static_cast<int>(plan.series.size())};
}

}  // namespace zephra::catgen
