#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/db/connection_params.h"
#include "base/text/date_time.h"

namespace zephra {

class TDBConnection;
class TDBQuery;
class TQmADOQuery;

// The owning lists of the translations keep the cursor rule of the language lists:
// First moves to 0, Next advances and gives nullptr with the cursor -1 behind the
// last item, Last moves to the end, Previous steps back and gives nullptr with the
// cursor -1 before the first item.
template <class T>
class TQmCursorList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // The plain list operations; an index outside the list gives nullptr or nothing.
  T* getItem(int index) const { return Valid(index) ? items_[index].get() : nullptr; }
  void setItem(int index, std::unique_ptr<T> item) {
    if (Valid(index)) items_[index] = std::move(item);
  }
  // Appends and moves the cursor to the new position.
  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    index_ = Count() - 1;
    return index_;
  }
  void Remove(int index) {
    if (Valid(index)) items_.erase(items_.begin() + index);
  }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i) {
      if (items_[i].get() == item) return i;
    }
    return -1;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    if (index >= 0 && index <= Count()) items_.insert(items_.begin() + index, std::move(item));
  }
  void Clear() {
    items_.clear();
    index_ = -1;
  }
  T* First() { return MoveTo(Count() > 0 ? 0 : -1); }
  T* Last() { return MoveTo(Count() - 1); }
  T* Next() { return MoveTo(index_ + 1 < Count() ? index_ + 1 : -1); }
  T* Previous() { return MoveTo(index_ > 0 ? index_ - 1 : -1); }
  int Cursor() const { return index_; }

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  T* MoveTo(int index) {
    index_ = Valid(index) ? index : -1;
    return index_ < 0 ? nullptr : items_[index_].get();
  }

  std::vector<std::unique_ptr<T>> items_;
  int index_ = -1;
};

// --- Languages of a database (table Releases) -------------------------------------

struct TQmLoLItem {
  int IDPos = 0;
  std::uint16_t LangID = 0;
  std::string TransCode;  // "$T_Lang" + LangID: the key of the language's own name
  bool Released = false;
  std::string LangName;
  std::string ShortCut;  // the language's column in translation and text tables

  // Reads the current row (a row that is not the end of the data) with defaults.
  void ReadFromDB(const TDBQuery& query);
  // Writes the fields into the row being edited: as they are for a plain query; the
  // system's query writes zero integers and an empty name or short cut as NULL.
  void WriteToDB(TDBQuery& query) const;
  void WriteToDB(TQmADOQuery& query) const;
};

// The parameters of the database that a language list or a translator reads, and
// its connection: one handed over (not owned) or one of its own.
class TQmLangDatabase {
 public:
  explicit TQmLangDatabase(const std::string& table, TDBConnection* connection = nullptr);
  virtual ~TQmLangDatabase();
  TQmLangDatabase(const TQmLangDatabase&) = delete;
  TQmLangDatabase& operator=(const TQmLangDatabase&) = delete;

  std::string Provider = kProviderJet;
  std::string Source;   // folder of the database file, with "/" (DBPath, DataSource)
  std::string Catalog;  // file name (DBFile, InitialCatalog)
  std::string Table;
  TDBmode Mode = TDBmode::dbmReadWrite;
  std::string UserName;
  std::string Password;

  TDBConnection* Connection() const { return connection_; }
  bool Connected() const;
  // Opening needs a known provider (SQLOLEDB or an Access name) and both source and
  // catalogue; otherwise nothing happens. Setting the state it has does nothing.
  void SetConnected(bool value);
  // Whether the table (Table when empty) exists, names compared without case; the
  // connection is closed again when it was closed.
  bool FindTable(const std::string& tableName = "");

 protected:
  // Opens when closed; the state before, to restore with RestoreConnection.
  bool OpenForUse();
  void RestoreConnection(bool wasConnected);

 private:
  std::unique_ptr<TDBConnection> own_;
  TDBConnection* connection_;
};

class TQmListOfLanguages : public TQmCursorList<TQmLoLItem>, public TQmLangDatabase {
 public:
  // With the given connection (not owned), or one of its own when null; table "Releases".
  explicit TQmListOfLanguages(TDBConnection* connection = nullptr);

  TQmLoLItem* AddItem();

  // Appends the rows of the table, ordered by IDPos (a second load appends again);
  // false without a connection, or when the database or table is missing.
  bool LoadFromDB();
  // Writes every entry to its row (by LangID), appending missing rows.
  void SaveToDB();

  // The LCIDs of the released languages (Languages) or of all (AllLanguages) in list
  // order, joined by ";".
  std::string Languages() const;
  std::string AllLanguages() const;

  TQmLoLItem* Find(int langID) const;
  int PosOf(int langID) const;       // IDPos, -1 when not listed
  bool ReleaseOf(int langID) const;  // false when not listed
  std::string LangNameOf(int langID) const;
  std::string ShortCutOf(int langID) const;
  // The first entry whose ShortCut equals the text, exactly, else with A-Z folded; 0 when none.
  int LangIDofSC(const std::string& shortCut) const;
  // The fan-type keys and display names (vTyp, vTypAnzeige of Typdaten) of the
  // database: texts that stay as they are in every language. Empty without the table.
  std::vector<std::string> TypeNames();
};

// One entry of a print-language box: its caption key ("$T_Lang" + LCID) and LCID.
struct TPrintLanguage {
  std::string Caption;
  int LangID = 0;
};
// The released languages of the list in list order (none without a list); `selected`
// gets the index of `langID`, -1 when it is not listed.
std::vector<TPrintLanguage> PrintLanguages(const TQmListOfLanguages* list, int langID,
                                           int& selected);

// --- Translations in memory -------------------------------------------------------

// One translation of one text in one language.
struct TQmTranslate {
  std::string Text;     // the translation
  std::string TransID;  // the key ("$T_..."), may be empty
  std::string De_Txt;   // the German source text
  TDateTime ChangeDate = 0;
  bool Changed = false;

  const std::string& Translation() const { return Text; }
  // Stores the text, dates it now and marks it to be saved.
  void SetTranslation(const std::string& text);
  void Assign(const TQmTranslate& source) { *this = source; }
};

class TQmLangItem;

// The translations of one language. A lookup goes through a hash index of the keys
// and of the German texts (A-Z folded), built when first needed after a change; it
// finds the first entry in list order, as a scan would. Every way to change an entry
// marks the index stale, so the entries are reached read-only or through Entry.
class TQmTranslations : private TQmCursorList<TQmTranslate> {
  using Base = TQmCursorList<TQmTranslate>;

 public:
  explicit TQmTranslations(TQmLangItem* parent = nullptr) : parent_(parent) {}
  TQmLangItem* Parent() const { return parent_; }

  using Base::Count;
  using Base::Cursor;
  const TQmTranslate* getItem(int index) const { return Base::getItem(index); }
  TQmTranslate* Entry(int index);
  void setItem(int index, std::unique_ptr<TQmTranslate> item);
  int Add(std::unique_ptr<TQmTranslate> item);
  TQmTranslate* AddItem();
  void Remove(int index);
  int IndexOf(const TQmTranslate* item) const { return Base::IndexOf(item); }
  void Insert(int index, std::unique_ptr<TQmTranslate> item);
  void Clear();
  TQmTranslate* First() { return Touched(Base::First()); }
  TQmTranslate* Last() { return Touched(Base::Last()); }
  TQmTranslate* Next() { return Touched(Base::Next()); }
  TQmTranslate* Previous() { return Touched(Base::Previous()); }

  // The text of the first entry whose key, else whose German text, equals str (A-Z
  // folded); empty when none or str is empty. An entry with an empty text is found.
  std::string GetTranslation(const std::string& str) const;
  // The entry found the same way; nullptr when none.
  const TQmTranslate* Find(const std::string& str) const;
  // Sets the translation of the entry found the same way; false when none.
  bool SetTranslation(const std::string& id, const std::string& value);
  void Assign(const TQmTranslations& source);

 private:
  TQmTranslate* Touched(TQmTranslate* item) {
    indexStale_ = true;
    return item;
  }
  int Lookup(const std::string& str) const;
  void BuildIndex() const;

  TQmLangItem* parent_;
  mutable bool indexStale_ = true;
  mutable std::unordered_map<std::string, int> byKey_;
  mutable std::unordered_map<std::string, int> byGerman_;
};

class TQmLangList;

// One loaded language.
class TQmLangItem {
 public:
  explicit TQmLangItem(TQmLangList* parent = nullptr, std::uint16_t langID = 0,
                       const std::string& idField = "ID")
      : parent_(parent), LangID(langID), IDField(idField), Translations(this) {}
  TQmLangList* Parent() const { return parent_; }
  void Assign(const TQmLangItem* source);

 private:
  TQmLangList* parent_;

 public:
  std::uint16_t LangID;
  std::string IDField;  // the key column
  TQmTranslations Translations;
};

class TQmLangList : public TQmCursorList<TQmLangItem> {
 public:
  TQmLangItem* AddItem(std::uint16_t langID = 0, const std::string& idField = "ID");
};

// --- The translator ----------------------------------------------------------------

// The loaded languages, the current language and two fallback languages. Loaded
// translations are parallel: every row of a translation table gives one entry in every
// loaded language, at the same position.
class TQmLanguage : public TQmLangDatabase {
 public:
  TQmLanguage();
  TQmLanguage(const TQmLanguage&) = delete;
  TQmLanguage& operator=(const TQmLanguage&) = delete;

  std::string IDField = "ID";  // the key column
  // The language list; the program-wide one when none is set.
  TQmListOfLanguages* LoL() const;
  void SetLoL(TQmListOfLanguages* list) { lol_ = list; }

  // Connects, notes the state, disconnects; the noted state.
  bool CheckMyConnection();
  // Loads the table's rows into every language of the list (released or not),
  // appending to what is loaded; then links current and fallback languages again.
  // False without a list, or when the database or table is missing.
  bool LoadLanguages();

  // Write side (the program itself does not use it).
  // Appends a row with the key (when given) and Value in Language's column, and an
  // entry in every loaded language; the new entry's position, or -1.
  int NewTranslation(std::uint16_t language, const std::string& transID, const std::string& value);
  // Removes the entry at index from every language and its row (by key, else by
  // the German text).
  void DeleteTranslation(int index);
  // In memory only: the first entry of each language whose key equals oldID exactly.
  void SetTransID(const std::string& oldID, const std::string& transID);
  void DeleteID(const std::string& value);
  // Adds missing language and date columns of the language (0: every loaded one).
  void CheckLangColumns(std::uint16_t onlyLanguage);
  // Writes the changed entries of the language (0: every loaded one).
  void SaveTranslations(std::uint16_t onlyLanguage);

  // Empties the loaded languages; current and fallback languages 0.
  void ClearData();

  std::uint16_t LangID() const { return langID_; }
  std::uint16_t FallBack1() const { return fallBack1_; }
  std::uint16_t FallBack2() const { return fallBack2_; }
  // Store the LCID and link its loaded language (none when it is not loaded).
  void SetLangID(std::uint16_t value);
  void SetFallBack1(std::uint16_t value);
  void SetFallBack2(std::uint16_t value);

  // Value in the language langID (when not 0; a language not loaded gives nothing) or
  // the current language, then in the fallback languages; Value itself when all
  // give an empty text.
  std::string T(const std::string& value, int langID = 0) const;
  // The same in langID only (0: none), then the fallbacks.
  std::string TranslateIn(const std::string& value, int langID) const;

  TQmLangItem* Find(int langID) const;
  TQmLangList& LangList() { return langList_; }
  const TQmLangList& LangList() const { return langList_; }

 protected:
  // Links the current and fallback languages to their loaded items again.
  void LinkLanguages();

 private:
  // Value in `first`, then the fallbacks; a miss in `first` is noted for langID.
  std::string Resolve(const std::string& value, const TQmLangItem* first, int langID) const;
  std::string GermanColumn() const;
  void LoadRow(const TQmADOQuery& query, const std::string& germanColumn);
  void SaveLanguage(TQmADOQuery& query, const TQmLangItem& item, const std::string& germanColumn);

  TQmListOfLanguages* lol_ = nullptr;

  TQmLangList langList_;
  std::uint16_t langID_ = 0, fallBack1_ = 0, fallBack2_ = 0;
  TQmLangItem* curLangItem_ = nullptr;
  TQmLangItem* fb1Item_ = nullptr;
  TQmLangItem* fb2Item_ = nullptr;
};

// The languages of a catalogue folder: its language list, and a translator loaded
// with the main database's texts, then those of "LangStr.mdb" (fallbacks English,
// then German). While the object lives they are the program-wide list and translator;
// the ones before come back when it goes.
class TCatalogueLanguages {
 public:
  struct TSource {
    std::string Provider = kProviderJet;
    std::string Source;   // folder with "/"
    std::string Catalog;  // the main database
    std::string Password;
  };
  explicit TCatalogueLanguages(const TSource& source);
  ~TCatalogueLanguages();
  TCatalogueLanguages(const TCatalogueLanguages&) = delete;
  TCatalogueLanguages& operator=(const TCatalogueLanguages&) = delete;

  TQmListOfLanguages& List() { return languages_; }
  TQmLanguage& Translator() { return translator_; }

 private:
  TQmListOfLanguages languages_;
  TQmLanguage translator_;
  // the program-wide ones before, back when this object goes
  TQmListOfLanguages* previousList_;
  TQmLanguage* previousLanguage_;
};

// --- Global routines ---------------------------------------------------------------
// They use the program-wide language list and translator (Globals().AppLangList and
// AppLanguage); without them a text comes back unchanged.

// Str in the current language; "$CN_" constants are expanded. Never throws.
std::string TranslateText(const std::string& str);
// Str in the given language; "$CN_" constants are expanded, also without a translator.
std::string TranslateTextTo(const std::string& str, int langID);
// "$CN_TODAY" (TODAY in any case) gives today's date: month/day/year for 1033,
// day.month.year for every other language; any other text comes back unchanged.
// The program-wide date separator is not changed.
std::string ExpandConstText(const std::string& str, int langID);

// The ShortCut of the language in the program-wide list: the name of its column in
// translation and text tables; empty without a list or for a language not listed.
std::string GetLangColumn(int langID);
// GetLangColumn + "_Date"; empty without a list.
std::string GetLangDateColumn(int langID);
std::string GetLangShortCut(int langID);
std::string GetLangColumnOf(int langID, const TQmListOfLanguages* list);
// The language's column of the row of table whose keyField equals keyValue (bound,
// never pasted into the statement); empty when a parameter is empty or 0, without the
// program-wide list, when no row comes back or the statement fails.
std::string GetLangText(TDBConnection* conn, const std::string& table, const std::string& keyField,
                        const std::string& keyValue, int langID);

}  // namespace zephra
