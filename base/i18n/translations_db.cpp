// The database side of the translations: the language list of table Releases,
// loading and saving translation tables, and the text of a row in a language.
#include <algorithm>

#include "base/db/reconnecting_query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/i18n/translations.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

constexpr const char* kDateMask = "YYYY-MM-DD HH:NN";

// The name is compared without regard to the case of A to Z. SetConnected opens nothing for a name
// outside this list, so a further provider has to be added here too.
bool KnownProvider(const std::string& provider) {
  for (const char* name : {kProviderServer, kProviderJet, kProviderAce12, kProviderAce16}) {
    if (SameTextAZ(provider, name)) return true;
  }
  return false;
}

// The change date as stored: "YYYY.MM.DD HH:NN".
std::string DateText(TDateTime value) { return DateTimeToStrLayout(7, ".", 1, value, ":", 0, " "); }

// A result of 0 means no date. LoadRow stores it as the entry's ChangeDate, and SaveLanguage
// clears the date column for it instead of writing a zero date.
TDateTime DateOf(const std::string& text) {
  if (text.empty()) return 0;
  try {
    return StrToDateTimeMask(text, kDateMask);
  } catch (const DateTimeError&) {
    return 0;  // an impossible date in the table counts as none
  }
}

// The name goes in as a quoted identifier, because SQL takes no parameter in place of a table
// name. Callers append WHERE or ORDER BY with a leading space.
std::string SelectAll(const std::string& table) { return "SELECT * FROM " + QuoteDBIdent(table); }

}  // namespace

// --- TQmLoLItem -------------------------------------------------------------------

void TQmLoLItem::ReadFromDB(const TDBQuery& query) {
  IDPos = FieldAsInteger(&query, "IDPos", 0);
  LangID = static_cast<std::uint16_t>(FieldAsInteger(&query, "LangID", 0));
  // Derived from LangID, so it has to follow that assignment and neither WriteToDB stores it. A
  // LangID of 1031 gives "$T_Lang1031".
  TransCode = "$T_Lang" + std::to_string(LangID);
  Released = FieldAsBoolean(&query, "Released", false);
  LangName = FieldAsString(&query, "LangName", "");
  ShortCut = FieldAsString(&query, "ShortCut", "");
}

void TQmLoLItem::WriteToDB(TDBQuery& query) const {
  SetFieldValueInt(&query, "IDPos", IDPos);
  SetFieldValueInt(&query, "LangID", LangID);
  SetFieldValueBool(&query, "Released", Released);
  SetFieldValueStr(&query, "LangName", LangName);
  SetFieldValueStr(&query, "ShortCut", ShortCut);
}

void TQmLoLItem::WriteToDB(TQmADOQuery& query) const {
  query.Value("IDPos", static_cast<std::int32_t>(IDPos), true);
  query.Value("LangID", static_cast<std::int32_t>(LangID), true);
  query.Value("Released", Released);
  query.Value("LangName", LangName);
  query.Value("ShortCut", ShortCut);
}

// --- TQmLangDatabase --------------------------------------------------------------

TQmLangDatabase::TQmLangDatabase(const std::string& table, TDBConnection* connection)
    : Table(table), connection_(connection) {
  // Without a connection from the caller the object creates and owns one, and connection_ points
  // to it. A connection passed in is only borrowed and has to stay alive while this object uses
  // it.
  if (connection_ == nullptr) {
    own_ = std::make_unique<TDBConnection>();
    own_->SetLoginPrompt(false);
    connection_ = own_.get();
  }
}

TQmLangDatabase::~TQmLangDatabase() = default;

bool TQmLangDatabase::Connected() const { return connection_->Connected(); }

// Opening can end without a connection and without an exception: an unknown provider or an empty
// Source or Catalog simply returns. Callers therefore test Connected() or FindTable() afterwards.
void TQmLangDatabase::SetConnected(bool value) {
  if (value == Connected()) return;
  if (!value) {
    connection_->Disconnect();
    return;
  }
  if (!KnownProvider(Provider) || Source.empty() || Catalog.empty()) return;
  OpenDBConnection(connection_, TDBConn{Provider, Source, Catalog, "", Mode, UserName, Password});
}

// Returns the state before the call, not whether opening succeeded. The caller keeps the value for
// RestoreConnection, so that a connection which was already open stays open.
bool TQmLangDatabase::OpenForUse() {
  const bool wasConnected = Connected();
  SetConnected(true);
  return wasConnected;
}

// Closes only what the matching OpenForUse opened. This lets calls nest: FindTable inside
// LoadLanguages finds the connection open and leaves it open for the query that follows.
void TQmLangDatabase::RestoreConnection(bool wasConnected) {
  if (!wasConnected) SetConnected(false);
}

// An empty tableName means the object's own Table. Without a connection the result is false, so
// false alone does not prove that the table is absent.
bool TQmLangDatabase::FindTable(const std::string& tableName) {
  const std::string name = tableName.empty() ? Table : tableName;
  const bool wasConnected = OpenForUse();
  bool found = false;
  if (Connected() && !name.empty()) {
    const std::vector<std::string> tables = connection_->TableNames(false);
    found = std::any_of(tables.begin(), tables.end(),
                        [&name](const std::string& t) { return SameTextAZ(t, name); });
  }
  RestoreConnection(wasConnected);
  return found;
}

// --- TQmListOfLanguages -----------------------------------------------------------

TQmListOfLanguages::TQmListOfLanguages(TDBConnection* connection)
    : TQmLangDatabase("Releases", connection) {}

bool TQmListOfLanguages::LoadFromDB() {
  const bool wasConnected = OpenForUse();
  if (!Connected() || Table.empty() || !FindTable()) return false;
  TQmADOQuery query;
  query.SetConnection(Connection());
  query.SetSQL(SelectAll(Table) + " ORDER BY IDPos");
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) AddItem()->ReadFromDB(query);
  query.Close();
  RestoreConnection(wasConnected);
  return true;
}

// Saves the whole list in one transaction: an item updates the row with its LangID or appends one
// when there is none. Rows whose language is not in the list stay untouched. On an exception the
// work is rolled back and the exception goes on to the caller.
void TQmListOfLanguages::SaveToDB() {
  const bool wasConnected = OpenForUse();
  if (!Connected()) return;
  TDBConnection& conn = *Connection();
  conn.BeginTrans();
  try {
    TQmADOQuery query;
    query.SetConnection(&conn);
    for (int i = 0; i < Count(); ++i) {
      const TQmLoLItem& item = *getItem(i);
      query.SetSQL(SelectAll(Table) + " WHERE LangID=:id");
      query.SetParam("id", static_cast<std::int64_t>(item.LangID));
      query.Open();
      if (query.Eof()) {
        query.Append();
      } else {
        query.Edit();
      }
      item.WriteToDB(query);
      query.Post();
    }
    conn.CommitTrans();
  } catch (...) {
    conn.RollbackTrans();
    RestoreConnection(wasConnected);
    throw;
  }
  RestoreConnection(wasConnected);
}

// The result is flat, with two entries per row: the first row fills positions 0 and 1, the second
// 2 and 3. A reader has to step through it in pairs.
std::vector<std::string> TQmListOfLanguages::TypeNames() {
  std::vector<std::string> names;
  const bool wasConnected = OpenForUse();
  if (!Connected() || !FindTable("Typdaten")) return names;
  try {
    TQmADOQuery query;
    query.SetConnection(Connection());
    query.SetSQL("SELECT vTyp, vTypAnzeige FROM Typdaten");
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      names.push_back(query.AsString("vTyp", ""));
      names.push_back(query.AsString("vTypAnzeige", ""));
    }
    query.Close();
  } catch (const EDBError&) {
    names.clear();  // a catalogue without these columns exempts no names
  }
  RestoreConnection(wasConnected);
  return names;
}

// --- TQmLanguage: loading ---------------------------------------------------------

TQmLanguage::TQmLanguage() : TQmLangDatabase("Translations") {}

// A list set on this object wins over the application's list. The result can still be null;
// LoadRow and SaveLanguage do not test for that and rely on LoadLanguages and SaveTranslations
// having done so.
TQmListOfLanguages* TQmLanguage::LoL() const {
  return lol_ != nullptr ? lol_ : Globals().AppLangList;
}

std::string TQmLanguage::GermanColumn() const { return LoL() ? LoL()->ShortCutOf(1031) : ""; }

// A trial connect. The connection is closed afterwards even if it was open before, so this must
// not be called between OpenForUse and RestoreConnection.
bool TQmLanguage::CheckMyConnection() {
  SetConnected(true);
  const bool connected = Connected();
  SetConnected(false);
  return connected;
}

// Adds an entry to each listed language for the row, even where its text is empty. This keeps the
// lists in step: index 7 is the same table row in each language, which DeleteTranslation needs
// when it removes one index everywhere.
void TQmLanguage::LoadRow(const TQmADOQuery& query, const std::string& germanColumn) {
  const std::string key = query.AsString(IDField, "");
  const std::string german = query.AsString(germanColumn, "");
  const TQmListOfLanguages& list = *LoL();
  for (int i = 0; i < list.Count(); ++i) {
    const TQmLoLItem& language = *list.getItem(i);
    TQmLangItem* item = Find(language.LangID);
    if (item == nullptr) item = LangList().AddItem(language.LangID, IDField);
    TQmTranslate* entry = item->Translations.AddItem();
    entry->TransID = key;
    entry->De_Txt = german;
    // The shortcut of a language is its column name: with "EN" the text comes from EN and the date
    // from EN_Date.
    entry->Text = query.AsString(language.ShortCut, "");
    entry->ChangeDate = DateOf(query.AsString(language.ShortCut + "_Date", ""));
    // Freshly loaded text equals the table. If it counted as changed, the next save would write it
    // back for nothing.
    entry->Changed = false;
  }
}

bool TQmLanguage::LoadLanguages() {
  if (LoL() == nullptr) return false;
  const bool wasConnected = OpenForUse();
  if (!Connected() || Table.empty() || !FindTable()) return false;
  const std::string germanColumn = GermanColumn();
  TQmADOQuery query;
  query.SetConnection(Connection());
  query.SetSQL(SelectAll(Table) + " ORDER BY " + QuoteDBIdent(IDField));
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) LoadRow(query, germanColumn);
  query.Close();
  LinkLanguages();
  RestoreConnection(wasConnected);
  return true;
}

// --- TQmLanguage: write side ------------------------------------------------------

int TQmLanguage::NewTranslation(std::uint16_t language, const std::string& transID,
                                const std::string& value) {
  if (Table.empty()) return -1;
  SetConnected(true);
  // FindTable is also false without a connection, so this covers a failed connect as well.
  if (!FindTable()) return -1;
  const TQmLangItem* first = LangList().getItem(0);
  // Taken before the entries are added, so it is the index of the new one: 12 existing entries
  // give 12. The first language stands for the others, as their lists run in step.
  const int position = first ? first->Translations.Count() : 0;
  TQmADOQuery query;
  query.SetConnection(Connection());
  // The condition matches no row, so the query brings only the table's columns, which is enough to
  // append a record without reading data.
  query.SetSQL(SelectAll(Table) + " WHERE 1=0");
  query.Open();
  query.Append();
  if (!transID.empty()) query.Value(IDField, transID);
  const std::string column = LoL() ? LoL()->ShortCutOf(language) : "";
  for (int i = 0; i < LangList().Count(); ++i) {
    TQmLangItem& item = *LangList().getItem(i);
    // Languages other than the requested one get an entry too, so that the indices stay equal
    // across the lists.
    TQmTranslate* entry = item.Translations.AddItem();
    entry->TransID = transID;
    if (transID.empty()) entry->De_Txt = value;
    if (item.LangID != language) continue;
    entry->SetTranslation(value);
    if (column.empty()) continue;
    query.Value(column, entry->Text);
    query.Value(column + "_Date", DateText(entry->ChangeDate));
  }
  query.Post();
  return position;
}

void TQmLanguage::DeleteTranslation(int index) {
  if (index < 0 || Table.empty()) return;
  SetConnected(true);
  TQmLangItem* german = Find(1031);
  if (!FindTable() || german == nullptr || german->Translations.getItem(index) == nullptr) return;
  // Key and text are copied before the loop, because Remove takes the entry out of the German list
  // as well and the DELETE still needs them.
  const std::string key = german->Translations.getItem(index)->TransID;
  const std::string text = german->Translations.getItem(index)->De_Txt;
  for (int i = 0; i < LangList().Count(); ++i) LangList().getItem(i)->Translations.Remove(index);
  TDBParams params;
  // Value and column are chosen by the same test and have to stay paired: the key with IDField, or
  // the German text with the German column.
  params.Set("value", key.empty() ? text : key);
  const std::string column = key.empty() ? GermanColumn() : IDField;
  Connection()->Execute(
      "DELETE FROM " + QuoteDBIdent(Table) + " WHERE " + QuoteDBIdent(column) + "=:value", params);
}

namespace {

// The first entry whose key equals id exactly; -1 when none.
int IndexOfKey(const TQmTranslations& translations, const std::string& id) {
  for (int i = 0; i < translations.Count(); ++i) {
    if (translations.getItem(i)->TransID == id) return i;
  }
  return -1;
}

}  // namespace

// Changes the loaded entries only. Nothing goes to the table and Changed is not set, so a rename
// alone does not make SaveTranslations write the entry.
void TQmLanguage::SetTransID(const std::string& oldID, const std::string& transID) {
  for (int i = 0; i < LangList().Count(); ++i) {
    TQmTranslations& translations = LangList().getItem(i)->Translations;
    const int index = IndexOfKey(translations, oldID);
    if (index >= 0) translations.Entry(index)->TransID = transID;
  }
}

void TQmLanguage::DeleteID(const std::string& value) {
  for (int i = 0; i < LangList().Count(); ++i) {
    TQmTranslations& translations = LangList().getItem(i)->Translations;
    const int index = IndexOfKey(translations, value);
    if (index >= 0) translations.Remove(index);
  }
}

// An onlyLanguage of 0 means all loaded languages. The connection is left open, since
// SaveTranslations goes on working with it.
void TQmLanguage::CheckLangColumns(std::uint16_t onlyLanguage) {
  SetConnected(true);
  if (!Connected() || LoL() == nullptr) return;
  const std::vector<std::string> columns = Connection()->ColumnNames(Table);
  auto addMissing = [&](const std::string& column) {
    const bool present = std::any_of(columns.begin(), columns.end(),
                                     [&](const std::string& c) { return SameTextAZ(c, column); });
    if (!present) AddTextColumn(Connection(), Table, column);
  };
  for (int i = 0; i < LangList().Count(); ++i) {
    const TQmLangItem& item = *LangList().getItem(i);
    if (onlyLanguage != 0 && item.LangID != onlyLanguage) continue;
    const std::string column = LoL()->ShortCutOf(item.LangID);
    if (column.empty()) continue;
    addMissing(column);
    addMissing(column + "_Date");
  }
}

void TQmLanguage::SaveLanguage(TQmADOQuery& query, const TQmLangItem& item,
                               const std::string& germanColumn) {
  // The query is the one SaveTranslations opened over the whole table; Locate moves its cursor
  // from entry to entry. The language columns must exist by now.
  const std::string column = LoL()->ShortCutOf(item.LangID);
  if (item.LangID == 0 || column.empty()) return;
  for (int i = 0; i < item.Translations.Count(); ++i) {
    const TQmTranslate& entry = *item.Translations.getItem(i);
    if (!entry.Changed) continue;
    const bool byKey = !entry.TransID.empty();
    const std::string& locateField = byKey ? IDField : germanColumn;
    const std::string& locateValue = byKey ? entry.TransID : entry.De_Txt;
    if (query.Locate(locateField, locateValue)) {
      query.Edit();
    } else {
      query.Append();
      // A new row has to carry the value it was searched by, or the next save would not find it
      // and would append another.
      query.Value(locateField, locateValue);
    }
    // An empty text means no translation: both columns are cleared, so no date is left behind
    // without a text.
    if (entry.Text.empty()) {
      query.Clear(column);
      query.Clear(column + "_Date");
    } else {
      query.Value(column, entry.Text);
      if (entry.ChangeDate == 0) {
        query.Clear(column + "_Date");
      } else {
        query.Value(column + "_Date", DateText(entry.ChangeDate));
      }
    }
    query.Post();
  }
}

void TQmLanguage::SaveTranslations(std::uint16_t onlyLanguage) {
  if (LoL() == nullptr) return;
  const bool wasConnected = OpenForUse();
  if (!Connected()) return;
  // Has to run before the query opens, so that its SELECT * includes the added columns. It also
  // precedes the transaction, so a rollback does not take them back.
  CheckLangColumns(onlyLanguage);
  TDBConnection& conn = *Connection();
  conn.BeginTrans();
  try {
    TQmADOQuery query;
    query.SetConnection(&conn);
    query.SetSQL(SelectAll(Table) + " ORDER BY " + QuoteDBIdent(IDField));
    query.Open();
    const std::string germanColumn = GermanColumn();
    for (int i = 0; i < LangList().Count(); ++i) {
      const TQmLangItem& item = *LangList().getItem(i);
      if (onlyLanguage == 0 || item.LangID == onlyLanguage) SaveLanguage(query, item, germanColumn);
    }
    conn.CommitTrans();
  } catch (...) {
    conn.RollbackTrans();
    RestoreConnection(wasConnected);
    throw;
  }
  // The marks are reset only after the commit. After a rollback they stay set, and the next save
  // tries the same entries again.
  for (int i = 0; i < LangList().Count(); ++i) {
    TQmLangItem& item = *LangList().getItem(i);
    if (onlyLanguage != 0 && item.LangID != onlyLanguage) continue;
    for (int k = 0; k < item.Translations.Count(); ++k) {
      if (item.Translations.getItem(k)->Changed) item.Translations.Entry(k)->Changed = false;
    }
  }
  RestoreConnection(wasConnected);
}

// --- The text of a row ------------------------------------------------------------

std::string GetLangText(TDBConnection* conn, const std::string& table, const std::string& keyField,
                        const std::string& keyValue, int langID) {
  if (conn == nullptr || table.empty() || keyField.empty() || keyValue.empty() || langID == 0) {
    return {};
  }
  if (Globals().AppLangList == nullptr) return {};
  const std::string column = GetLangColumn(langID);
  if (column.empty()) return {};
  try {
    TQmADOQuery query;
    query.SetConnection(conn);
    // The miss check below reads the German column from the same row, so the query must not be
    // narrowed to the requested column.
    query.SetSQL(SelectAll(table) + " WHERE " + QuoteDBIdent(keyField) + "=:key");
    query.SetParam("key", keyValue);
    query.Open();
    const bool found = query.Active() && !query.Eof();
    std::string text = found ? query.AsString(column, "") : std::string();
    if (TranslationMissesOn()) {
      const std::string german = found ? query.AsString(GetLangColumn(1031), "") : std::string();
      if (IsTranslationMiss(keyValue, text, german, langID)) {
        NoteTranslationMiss(table + ":" + keyValue, langID);
      }
    }
    // An empty text is returned as it is, whether the row is absent or merely untranslated; the
    // caller cannot tell the two apart.
    return text;
  } catch (const EDBError&) {
    NoteTranslationMiss(table + ":" + keyValue, langID);
    return {};
  }
}

}  // namespace zephra
