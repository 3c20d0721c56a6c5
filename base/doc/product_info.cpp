/*
 * Loads, saves, copies and deletes product records: a row holding the keys of a title block, a
 * content block and a list of further blocks, each with texts per language and pictures.
 * TProductInfo hands table names and the dontTranslate flag down to its blocks, and database calls
 * follow the same tree, ending in TPITranslations for language columns and TPics for picture rows.
 * Table names and keys must be set first, or the calls return without touching the database.
 * Saving or deleting a product opens a transaction in which its parts open their own. The free
 * functions at the end handle markers, RTF and line wrapping.
 */
#include "base/doc/product_info.h"

#include <cmath>

#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// Mask for reading the "_Date" columns. NowStamp writes those columns, so its layout and this mask
// have to agree, or ReadFromQuery drops the stamps.
constexpr const char* kDateMask = "yyyy-mm-dd hh:nn";

// Runs work inside one transaction of the connection: committed when it returns,
// rolled back and raised again when it throws.
template <typename Work>
void InTransaction(TDBConnection* conn, Work work) {
  // Stands outside the try, so a BeginTrans that throws is not followed by a rollback. Calls nest:
  // TProductInfo::SaveToDB runs block saves inside its work, and those come through here again on
  // the same connection.
  conn->BeginTrans();
  try {
    work();
    conn->CommitTrans();
  } catch (...) {
    conn->RollbackTrans();
    // Raising again lets an enclosing InTransaction roll back its own level as well.
    throw;
  }
}

// " WHERE Kennung=:kennung" with the key bound (and the type when given).
void SelectByKey(TDBQuery& q, const std::string& select, const std::string& table,
                 const std::string& key, TTextType type = TTextType::ttNone) {
  // The select argument is the start of a statement, up to and including FROM, so the same code
  // serves SELECT and DELETE. The table name cannot be a bound parameter and is quoted instead.
  std::string sql = select + QuoteDBIdent(table) + " WHERE Kennung=:kennung";
  // With ttNone the condition is left out, so the key alone decides and rows with different
  // TextType values match.
  if (type != TTextType::ttNone) sql += " AND TextType=:texttype";
  q.SetSQL(sql);
  q.SetParam("kennung", key);
  if (type != TTextType::ttNone) q.SetParam("texttype", TextTypeCode(type));
}

// Meant for statements without a result set; here it runs the deletes. The return value is that of
// ExecSQL.
int ExecuteByKey(TDBConnection* conn, const std::string& statement, const std::string& table,
                 const std::string& key, TTextType type = TTextType::ttNone) {
  TDBQuery q(conn);
  SelectByKey(q, statement, table, key, type);
  return q.ExecSQL();
}

std::string NowStamp() { return DateTimeToStrLayout(7, "-", 1, Now(), ":", 0, " "); }

// Round half to even, as the picture sizes are taken.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// These strings are stored in the TextType column, so changing one makes existing rows unreadable
// to TextTypeOfCode. Types without a code give an empty string.
std::string TextTypeCode(TTextType type) {
  switch (type) {
    case TTextType::ttTender:
      return "AText";
    case TTextType::ttDesc:
      return "BText";
    case TTextType::ttSDesc:
      return "KBText";
    case TTextType::ttNoti:
      return "HText";
    default:
      return "";
  }
}

// Searches by way of TextTypeCode, which keeps the strings in one place; a new type has to be
// added to that switch and to this list. The comparison is case-sensitive, and an empty or unknown
// code gives ttNone.
TTextType TextTypeOfCode(std::string_view code) {
  for (TTextType t :
       {TTextType::ttTender, TTextType::ttDesc, TTextType::ttSDesc, TTextType::ttNoti})
    if (code == TextTypeCode(t)) return t;
  return TTextType::ttNone;
}

// --- TPITranslate / TPITranslations ---

void TPITranslate::SetTranslation(const std::string& Value) {
  // Setting a text marks it as changed even when the value is the same, and WriteToQuery relies on
  // that mark to decide what to store.
  Text = Value;
  ChangeDate = Now();
  Changed = true;
}

// The Changed flag and ChangeDate are copied too, so a copy of an unsaved edit is still written
// when the copy is saved.
void TPITranslate::Assign(const TPITranslate* Source) {
  if (Source) *this = *Source;
}

TPITranslate* TPITranslations::AddItem() { return getItem(Add(std::make_unique<TPITranslate>())); }

// Entries with an empty text are passed over, so a later entry of the same language can still
// supply one. An empty result means either no entry or no text.
std::string TPITranslations::GetTranslation(std::uint16_t LangID) const {
  for (int i = 0; i < Count(); ++i) {
    const TPITranslate* t = getItem(i);
    if (t->Language == LangID && !t->Translation().empty()) return t->Translation();
  }
  return "";
}

bool TPITranslations::LanguageExists(std::uint16_t LangID) const {
  for (int i = 0; i < Count(); ++i)
    if (getItem(i)->Language == LangID) return true;
  return false;
}

// Changes the first entry of the language and adds one only if there is none, so this method never
// creates a second entry for a language.
void TPITranslations::SetTranslation(const std::string& Str, std::uint16_t LangID) {
  for (int i = 0; i < Count(); ++i) {
    if (getItem(i)->Language == LangID) {
      getItem(i)->SetTranslation(Str);
      return;
    }
  }
  TPITranslate* t = AddItem();
  t->Language = LangID;
  t->SetTranslation(Str);
}

void TPITranslations::Assign(const TPITranslations* Source) {
  if (!Source) return;
  Clear();
  for (int i = 0; i < Source->Count(); ++i) AddItem()->Assign(Source->getItem(i));
}

// Entries are appended to those already in the list, so clear it before loading again. Only the
// first matching row is read.
void TPITranslations::LoadFromDB(TDBConnection* Conn, const std::string& Table,
                                 const std::string& IDField, const std::string& ID) {
  if (!Conn || Table.empty() || IDField.empty() || ID.empty()) return;
  TDBQuery q(Conn);
  q.SetSQL("SELECT * FROM " + QuoteDBIdent(Table) + " WHERE " + QuoteDBIdent(IDField) + "=:id");
  q.SetParam("id", ID);
  q.Open();
  if (!q.Eof()) ReadFromQuery(&q, "");
  q.Close();
}

void TPITranslations::LoadFromDB(const TDBQuery* Query, const std::string& Prefix) {
  if (Query && !Query->Eof()) ReadFromQuery(Query, Prefix);
}

// Updates the row with this ID or appends one. Only texts marked as changed are written; the other
// language columns keep their stored values.
void TPITranslations::SaveToDB(TDBConnection* Conn, const std::string& Table,
                               const std::string& IDField, const std::string& ID) {
  if (!Conn || Table.empty() || IDField.empty() || ID.empty()) return;
  FTransID = ID;
  InTransaction(Conn, [&] {
    TDBQuery q(Conn);
    q.SetSQL("SELECT * FROM " + QuoteDBIdent(Table) + " WHERE " + QuoteDBIdent(IDField) + "=:id");
    q.SetParam("id", ID);
    q.Open();
    if (q.Eof()) {
      q.Append();
      // A new row needs its key, since WriteToQuery fills nothing but language columns.
      SetFieldValueStr(&q, IDField, ID);
    } else {
      q.Edit();
    }
    WriteToQuery(&q, "", false);
    q.Post();
    q.Close();
  });
}

// The position of the query decides: at the end a row is appended, otherwise the current row is
// edited. An appended row gets no key here, so this suits queries whose key is handled elsewhere.
void TPITranslations::SaveToDB(TDBQuery* Query, const std::string& Prefix) {
  if (!Query) return;
  if (Query->Eof()) {
    Query->Append();
  } else {
    Query->Edit();
  }
  WriteToQuery(Query, Prefix, false);
  Query->Post();
}

// Adds one entry for each application language, also where the column is empty, so the list
// mirrors the language list rather than the stored texts.
void TPITranslations::ReadFromQuery(const TDBQuery* Query, const std::string& Prefix) {
  const TQmListOfLanguages* langs = Globals().AppLangList;
  if (!Query || Query->Eof() || !langs) return;
  for (int i = 0; i < langs->Count(); ++i) {
    const std::uint16_t id = langs->getItem(i)->LangID;
    const std::string column = Prefix + GetLangColumnOf(id, langs);
    TPITranslate* t = AddItem();
    t->Language = id;
    // SetTranslation stamps the current time and sets Changed, so the stored date and the cleared
    // flag must come after it. Otherwise each loaded text would be written back on the next save.
    t->SetTranslation(FieldAsString(Query, column, ""));
    const std::string date = FieldAsString(Query, column + "_Date", "");
    t->ChangeDate = 0;
    if (!date.empty()) {
      try {
        t->ChangeDate = StrToDateTimeMask(date, kDateMask);
      } catch (const std::exception&) {
        t->ChangeDate = 0;  // an unreadable stamp counts as none
      }
    }
    t->Changed = false;
  }
}

// The query must already be in append or edit mode, and the caller posts it. ForceWrite also
// writes unchanged texts, as is needed when loaded texts are saved under a new key.
void TPITranslations::WriteToQuery(TDBQuery* Query, const std::string& Prefix,
                                   bool ForceWrite) const {
  const TQmListOfLanguages* langs = Globals().AppLangList;
  if (!Query) return;
  // Taken once, so the texts written by one call share the same stamp. It is the time of saving,
  // not the ChangeDate of the entry.
  const std::string stamp = NowStamp();
  for (int i = 0; i < Count(); ++i) {
    const TPITranslate* t = getItem(i);
    if (!t->Changed && !ForceWrite) continue;
    const std::string column = Prefix + GetLangColumnOf(t->Language, langs);
    if (column == Prefix) continue;  // a language without column
    SetFieldValueStr(Query, column, t->Translation());
    SetFieldValueStr(Query, column + "_Date", stamp);
  }
}

// --- TPic / TPics ---

void ParseIntPair(std::string_view Text, int (&Pair)[2]) {
  // "12/34" gives 12 and 34, while "34" without a slash gives 0 and 34: a single number belongs to
  // the second place.
  const std::size_t slash = Text.find('/');
  if (slash == std::string_view::npos) {
    Pair[0] = 0;
    Pair[1] = ParseIntDef(Text, 0);
    return;
  }
  Pair[0] = ParseIntDef(Text.substr(0, slash), 0);
  Pair[1] = ParseIntDef(Text.substr(slash + 1), 0);
}

void TPic::ClearData() { *this = TPic{}; }

// Copies the fields directly, because SetHeight and SetWidth could recompute the other side.
// FUseRatio and FRatio of the target stay as they are.
void TPic::Assign(const TPic* Source) {
  if (!Source) return;
  Filename = Source->Filename;
  FHeight = Source->FHeight;
  FWidth = Source->FWidth;
  FTop = Source->FTop;
  FLeft = Source->FLeft;
  Shadows = Source->Shadows;
  ShadowType = Source->ShadowType;
  ShadowSize = Source->ShadowSize;
  ShadowOffset = Source->ShadowOffset;
  ShadowLengthOffset = Source->ShadowLengthOffset;
  ShadowColor = Source->ShadowColor;
}

void TPic::SetHeight(int Value) {
  FHeight = Value;
  // FRatio is height divided by width. For a picture 400 wide and 300 high it is 0.75, so a height
  // of 150 gives a width of 200. A ratio of 0 leaves the width alone instead of dividing by it.
  if (FUseRatio && FRatio != 0) FWidth = RoundEven(FHeight / FRatio);
}

void TPic::SetWidth(int Value) {
  FWidth = Value;
  // With a ratio of 0.5, a width of 5 gives 2.5 and a height of 2, while a width of 7 gives 3.5
  // and a height of 4.
  if (FUseRatio) FHeight = RoundEven(FWidth * FRatio);
}

void TPic::SetUseRatio(bool Value) {
  if (Value == FUseRatio) return;
  FUseRatio = Value;
  // The ratio is taken from the size at the moment of switching. A width of 0 keeps the earlier
  // ratio.
  if (FWidth != 0) FRatio = static_cast<double>(FHeight) / FWidth;
}

void TPics::Assign(const TPics* Source) {
  if (!Source) return;
  ClearData();
  for (int i = 0; i < Source->Count(); ++i) AddItem()->Assign(Source->GetItem(i));
}

namespace {

// The names are a storage format that ShadowsOfText reads back; top and left give "spTop spLeft "
// with a trailing blank.
std::string ShadowsText(TShadows s) {
  std::string out;
  if (s.Has(TShadowPos::spTop)) out += "spTop ";
  if (s.Has(TShadowPos::spBottom)) out += "spBottom ";
  if (s.Has(TShadowPos::spLeft)) out += "spLeft ";
  if (s.Has(TShadowPos::spRight)) out += "spRight ";
  return out;
}

// Looks for each name anywhere in the text, so order and separators do not matter. This works as
// long as no name is contained in another.
TShadows ShadowsOfText(const std::string& text) {
  TShadows s;
  if (text.find("spTop") != std::string::npos) s.Include(TShadowPos::spTop);
  if (text.find("spBottom") != std::string::npos) s.Include(TShadowPos::spBottom);
  if (text.find("spLeft") != std::string::npos) s.Include(TShadowPos::spLeft);
  if (text.find("spRight") != std::string::npos) s.Include(TShadowPos::spRight);
  return s;
}

}  // namespace

// The list is emptied before the arguments are checked, so a call with an empty key leaves no
// pictures behind.
void TPics::LoadFromDB(TDBConnection* Conn, const std::string& PicKennung) {
  ClearData();
  if (PicKennung.empty() || PicTable.empty() || !Conn) return;
  TDBQuery q(Conn);
  std::string sql =
      "SELECT * FROM " + QuoteDBIdent(PicTable) + " WHERE Kennung=:kennung ORDER BY PicLvl";
  q.SetSQL(sql);
  q.SetParam("kennung", PicKennung);
  q.Open();
  // Tables without a PicTop column hold the position as a pair in PicPos_de, left before top.
  // Checked once, since the columns are the same for each row.
  const bool hasTop = q.FindField("PicTop") >= 0;
  for (q.First(); !q.Eof(); q.Next()) {
    TPic* p = AddItem();
    p->Filename = FieldAsString(&q, "PicFile", "");
    p->SetHeight(FieldAsInteger(&q, "PicHeight", 0));
    p->SetWidth(FieldAsInteger(&q, "PicWidth", 0));
    p->ShadowSize = FieldAsInteger(&q, "ShdwSize", 0);
    p->ShadowOffset = FieldAsInteger(&q, "ShdwOffset", 0);
    p->ShadowLengthOffset = FieldAsInteger(&q, "ShdwLengthOffset", 0);
    p->ShadowColor = FieldAsInteger(&q, "ShdwColor", 0);
    p->Shadows = ShadowsOfText(FieldAsString(&q, "Shadows", ""));
    const int type = FieldAsInteger(&q, "ShdwType", 0);
    // Numbers outside 0 to 4 must not be cast to the enum, so they fall back to stVergroessern.
    p->ShadowType =
        type >= 0 && type <= 4 ? static_cast<TShadowType>(type) : TShadowType::stVergroessern;
    if (hasTop) {
      p->SetTop(FieldAsInteger(&q, "PicTop", 0));
      p->SetLeft(FieldAsInteger(&q, "PicLeft", 0));
    } else {
      int pair[2];
      ParseIntPair(FieldAsString(&q, "PicPos_de", ""), pair);
      p->SetLeft(pair[0]);
      p->SetTop(pair[1]);
    }
  }
  q.Close();
}

// Replaces the stored set: the old rows are deleted and the list is written anew, so pictures
// removed from the list vanish from the table. Delete and inserts share a transaction, so a
// failure brings the old rows back.
void TPics::SaveToDB(TDBConnection* Conn, const std::string& PicKennung) {
  if (!Conn || PicKennung.empty() || PicTable.empty()) return;
  const int cursor = Index;
  InTransaction(Conn, [&] {
    ExecuteByKey(Conn, "DELETE FROM ", PicTable, PicKennung);
    TDBQuery q(Conn);
    // The rows of this key have just been deleted; the query is opened to append to the table.
    SelectByKey(q, "SELECT * FROM ", PicTable, PicKennung);
    q.Open();
    for (int i = 0; i < Count(); ++i) {
      const TPic* p = GetItem(i);
      q.Append();
      // LoadFromDB sorts by PicLvl, so numbering from 1 in list order is what preserves the
      // sequence.
      SetFieldValueInt(&q, "PicLvl", i + 1);
      SetFieldValueStr(&q, "Kennung", PicKennung);
      SetFieldValueStr(&q, "PicFile", p->Filename);
      SetFieldValueInt(&q, "PicHeight", p->Height());
      SetFieldValueInt(&q, "PicWidth", p->Width());
      if (p->Shadows.Empty()) {
        SetFieldNull(&q, "Shadows");
      } else {
        SetFieldValueStr(&q, "Shadows", ShadowsText(p->Shadows));
      }
      SetFieldValueInt(&q, "ShdwSize", p->ShadowSize);
      SetFieldValueInt(&q, "ShdwOffset", p->ShadowOffset);
      SetFieldValueInt(&q, "ShdwLengthOffset", p->ShadowLengthOffset);
      SetFieldValueInt(&q, "ShdwColor", p->ShadowColor);
      // The enum is stored as its number, so the values of TShadowType must not be reordered.
      SetFieldValueInt(&q, "ShdwType", static_cast<int>(p->ShadowType));
      SetFieldValueInt(&q, "PicTop", p->Top());
      SetFieldValueInt(&q, "PicLeft", p->Left());
      q.Post();
    }
    q.Close();
  });
  Index = cursor;
}

void TPics::RemoveFromDB(TDBConnection* Conn, const std::string& PicKennung) {
  if (!Conn || PicKennung.empty() || PicTable.empty()) return;
  ExecuteByKey(Conn, "DELETE FROM ", PicTable, PicKennung);
  ClearData();
}

// --- TBlock ---

TBlock::TBlock() { Pics.PicTable = FPicTable; }

void TBlock::ClearData() {
  // The table names are kept, so a cleared block can be loaded or filled again without being set
  // up anew.
  Kennung.clear();
  Beschreibung.clear();
  dontTranslate = false;
  Version = 1;
  TxtType = TTextType::ttNone;
  Texte.Clear();
  Pics.ClearData();
}

// A null Source empties the block, unlike TPics::Assign, which then leaves its target alone. The
// table names are not taken over, and Version is 1 from ClearData.
void TBlock::Assign(const TBlock* Source) {
  ClearData();
  if (!Source) return;
  Kennung = Source->Kennung;
  Beschreibung = Source->Beschreibung;
  dontTranslate = Source->dontTranslate;
  TxtType = Source->TxtType;
  Texte.Assign(&Source->Texte);
  Pics.Assign(&Source->Pics);
}

void TBlock::SetPicTable(const std::string& Value) {
  if (Value == FPicTable) return;
  FPicTable = Value;
  Pics.PicTable = Value;
}

// Kennung must be set beforehand, since the pictures are looked up by it. Without WithType,
// TxtType stays as it was; for blocks loaded through TBlocks the row is therefore later found by
// key alone.
void TBlock::ReadRow(TDBConnection* Conn, const TDBQuery& Row, bool WithType) {
  Beschreibung = FieldAsString(&Row, "Beschreibung", "");
  dontTranslate = FieldAsBoolean(&Row, "dontTranslate", false);
  Version = FieldAsInteger(&Row, "Version", 0);
  if (WithType) TxtType = TextTypeOfCode(FieldAsString(&Row, "TextType", ""));
  Texte.ReadFromQuery(&Row, "");
  Pics.LoadFromDB(Conn, Kennung);
}

void TBlock::LoadFromDB(TDBConnection* Conn, const std::string& BlockKennung) {
  ClearData();
  if (BlockKennung.empty() || DBTable.empty() || !Conn) return;
  // Set before the query runs, so the block keeps its key even when no row exists, and a later
  // SaveToDB appends one.
  Kennung = BlockKennung;
  TDBQuery q(Conn);
  SelectByKey(q, "SELECT * FROM ", DBTable, Kennung);
  q.Open();
  if (!q.Eof()) ReadRow(Conn, q, true);
  q.Close();
}

// Updates or appends the row for Kennung and TxtType. It opens no transaction for the row itself,
// so it must be called from inside one, as SaveToDB and TBlocks::SaveRows do.
void TBlock::SaveRow(TDBConnection* Conn, bool ForceWrite) {
  TDBQuery q(Conn);
  SelectByKey(q, "SELECT * FROM ", DBTable, Kennung, TxtType);
  q.Open();
  if (q.Eof()) {
    q.Append();
    SetFieldValueStr(&q, "Kennung", Kennung);
  } else {
    q.Edit();
  }
  SetFieldValueStr(&q, "Beschreibung", Beschreibung);
  SetFieldValueBool(&q, "dontTranslate", dontTranslate);
  SetFieldValueInt(&q, "Version", Version);
  SetFieldValueStr(&q, "TextType", TextTypeCode(TxtType));
  Texte.WriteToQuery(&q, "", ForceWrite);
  // The pictures are replaced between Edit or Append and Post of the block row, in an inner
  // transaction on the same connection. They are keyed by Kennung alone; the text type plays no
  // part.
  Pics.SaveToDB(Conn, Kennung);
  q.Post();
  q.Close();
}

void TBlock::SaveToDB(TDBConnection* Conn, bool ForceWrite) {
  if (!Conn || Kennung.empty() || DBTable.empty()) return;
  InTransaction(Conn, [&] { SaveRow(Conn, ForceWrite); });
}

void TBlock::RemoveFromDB(TDBConnection* Conn) {
  if (!Conn || Kennung.empty() || DBTable.empty()) return;
  InTransaction(Conn, [&] {
    ExecuteByKey(Conn, "DELETE FROM ", DBTable, Kennung, TxtType);
    Pics.RemoveFromDB(Conn, Kennung);
  });
  // Comes after the transaction because the deletes need Kennung and TxtType. If they throw, the
  // block keeps its data.
  ClearData();
}

// --- TBlocks ---

TBlock* TBlocks::AddItem() {
  // New blocks take the tables of the list. Assign depends on this, as TBlock::Assign copies no
  // table names: copied blocks belong to the tables of the target list.
  TBlock* b = TPICursorList<TBlock>::AddItem();
  b->DBTable = FDBTable;
  b->SetPicTable(FPicTable);
  return b;
}

void TBlocks::Assign(const TBlocks* Value) {
  ClearData();
  if (!Value) return;
  for (int i = 0; i < Value->Count(); ++i) AddItem()->Assign(Value->GetItem(i));
}

TBlock* TBlocks::FindItem(const std::string& Kennung) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Kennung == Kennung) return GetItem(i);
  return nullptr;
}

// BlockList holds keys separated by blanks, so a key cannot contain one. Blocks are appended in
// list order, and keys without a row are skipped.
void TBlocks::LoadFromDB(TDBConnection* Conn, const std::string& BlockList) {
  if (BlockList.empty() || FDBTable.empty() || !Conn) return;
  // Written directly, not through SetdontTranslate, so that the call at the end sees a known
  // starting value and no block is touched.
  FdontTranslate = false;
  bool allUntranslated = true;
  for (const std::string& key : SplitStrict(BlockList, ' ')) {
    TDBQuery q(Conn);
    SelectByKey(q, "SELECT * FROM ", FDBTable, key);
    q.Open();
    if (!q.Eof()) {
      TBlock* b = AddItem();
      b->Kennung = FieldAsString(&q, "Kennung", key);
      b->ReadRow(Conn, q, false);
      allUntranslated = allUntranslated && b->dontTranslate;
    }
    q.Close();
  }
  // The flag is true only if each block found has it. With flags true and false the result is
  // false, which equals the value set above, so the setter returns at once and the blocks keep
  // their own flags.
  SetdontTranslate(allUntranslated);
}

std::string TBlocks::SaveRows(TDBConnection* Conn, bool ForceWrite) {
  for (int i = 0; i < Count(); ++i) GetItem(i)->SaveRow(Conn, ForceWrite);
  return GetBlockList();
}

// Returns the keys of the saved blocks, which TProductInfo::SaveToDB stores in its UsedBlocks
// column; without a connection or table the result is empty.
std::string TBlocks::SaveToDB(TDBConnection* Conn, bool ForceWrite) {
  if (!Conn || FDBTable.empty()) return "";
  std::string keys;
  InTransaction(Conn, [&] { keys = SaveRows(Conn, ForceWrite); });
  return keys;
}

// Blocks "A1" and "B2" give "A1 B2", the form that LoadFromDB splits again.
std::string TBlocks::GetBlockList() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) out += (i == 0 ? "" : " ") + GetItem(i)->Kennung;
  return out;
}

void TBlocks::RemoveFromDB(TDBConnection* Conn) {
  if (!Conn || FDBTable.empty()) return;
  InTransaction(Conn, [&] {
    for (int i = 0; i < Count(); ++i) GetItem(i)->RemoveFromDB(Conn);
  });
  // Each block has already cleared itself in the loop but stays in the list, so the count holds
  // steady until the emptied blocks are dropped here.
  ClearData();
}

// Passes the name on to existing blocks, while AddItem covers new ones.
void TBlocks::SetDBTable(const std::string& Value) {
  if (Value == FDBTable) return;
  FDBTable = Value;
  for (auto& b : items_) b->DBTable = Value;
}

void TBlocks::SetPicTable(const std::string& Value) {
  if (Value == FPicTable) return;
  FPicTable = Value;
  for (auto& b : items_) b->SetPicTable(Value);
}

// Overwrites the flags of the single blocks, but only when the value differs from that of the
// list.
void TBlocks::SetdontTranslate(bool Value) {
  if (Value == FdontTranslate) return;
  FdontTranslate = Value;
  for (auto& b : items_) b->dontTranslate = Value;
}

// --- TProductInfo ---

void TProductInfo::ClearData() {
  Kennung.clear();
  Beschreibung.clear();
  Version = 1;
  UsedBlocks.ClearData();
  TitleBlock.ClearData();
  ContentBlock.ClearData();
}

// The order matters: tables come first, so that the blocks added by UsedBlocks.Assign receive
// them. The flag is handed down before the blocks are copied, so each block ends with the flag of
// its source block.
void TProductInfo::Assign(const TProductInfo* Source) {
  ClearData();
  if (!Source) return;
  SetBlockTable(Source->FBlockTable);
  SetPicTable(Source->FPicTable);
  SetdontTranslate(Source->FdontTranslate);
  Kennung = Source->Kennung;
  Beschreibung = Source->Beschreibung;
  Version = Source->Version;
  PITable = Source->PITable;
  TitleBlock.Assign(&Source->TitleBlock);
  ContentBlock.Assign(&Source->ContentBlock);
  UsedBlocks.Assign(&Source->UsedBlocks);
}

void TProductInfo::SetBlockTable(const std::string& Value) {
  if (Value == FBlockTable) return;
  FBlockTable = Value;
  TitleBlock.DBTable = Value;
  ContentBlock.DBTable = Value;
  UsedBlocks.SetDBTable(Value);
}

void TProductInfo::SetPicTable(const std::string& Value) {
  if (Value == FPicTable) return;
  FPicTable = Value;
  TitleBlock.SetPicTable(Value);
  ContentBlock.SetPicTable(Value);
  UsedBlocks.SetPicTable(Value);
}

void TProductInfo::SetdontTranslate(bool Value) {
  if (Value == FdontTranslate) return;
  FdontTranslate = Value;
  TitleBlock.dontTranslate = Value;
  ContentBlock.dontTranslate = Value;
  UsedBlocks.SetdontTranslate(Value);
}

bool LoadProductInfo(TProductInfo& info, TDBConnection* conn, const std::string& key) {
  if (!conn || key.empty()) return false;
  // A product already held under this key is not read again, so edits in memory survive and
  // changes in the database are not seen.
  if (info.Kennung == key) return true;
  info.PITable = "ProductInfos";
  info.SetBlockTable("TexteB");
  info.SetPicTable("PicContainer");
  // LoadFromDB also returns true when no row was found. It clears Kennung first and sets it only
  // for a found row, so the comparison tells whether the product exists.
  return info.LoadFromDB(conn, key) && info.Kennung == key;
}

// False means that a precondition failed, and true only that the query ran. The old data is
// cleared in either case.
bool TProductInfo::LoadFromDB(TDBConnection* Conn, const std::string& PIKennung) {
  ClearData();
  if (!Conn || FBlockTable.empty() || FPicTable.empty() || PIKennung.empty() || PITable.empty())
    return false;
  FdontTranslate = false;
  TDBQuery q(Conn);
  SelectByKey(q, "SELECT * FROM ", PITable, PIKennung);
  q.Open();
  if (!q.Eof()) {
    Kennung = PIKennung;
    Beschreibung = FieldAsString(&q, "Beschreibung", "");
    Version = FieldAsInteger(&q, "Version", 0);
    for (TBlock* b : {&TitleBlock, &ContentBlock}) {
      b->DBTable = FBlockTable;
      b->SetPicTable(FPicTable);
    }
    UsedBlocks.SetDBTable(FBlockTable);
    UsedBlocks.SetPicTable(FPicTable);
    TitleBlock.LoadFromDB(Conn, FieldAsString(&q, "TitleBlock", ""));
    ContentBlock.LoadFromDB(Conn, FieldAsString(&q, "ContentBlock", ""));
    UsedBlocks.LoadFromDB(Conn, FieldAsString(&q, "UsedBlocks", ""));
    // The product counts as not to be translated only if all three parts do. Otherwise the value
    // equals the false set above and the parts keep their own flags.
    SetdontTranslate(TitleBlock.dontTranslate && ContentBlock.dontTranslate &&
                     UsedBlocks.dontTranslate());
  }
  q.Close();
  return true;
}

// With OnlyPI the product row and its block keys are written, but the blocks are not. False means
// a missing connection, key or table name; database errors are thrown after the rollback.
bool TProductInfo::SaveToDB(TDBConnection* Conn, bool OnlyPI, bool ForceWrite) {
  if (!Conn || Kennung.empty() || FBlockTable.empty() || FPicTable.empty() || PITable.empty())
    return false;
  InTransaction(Conn, [&] {
    TDBQuery q(Conn);
    SelectByKey(q, "SELECT * FROM ", PITable, Kennung);
    q.Open();
    if (q.Eof()) {
      q.Append();
      SetFieldValueStr(&q, "Kennung", Kennung);
    } else {
      q.Edit();
    }
    SetFieldValueStr(&q, "Beschreibung", Beschreibung);
    SetFieldValueInt(&q, "Version", Version);
    if (!OnlyPI) TitleBlock.SaveToDB(Conn, ForceWrite);
    // A title block without a key is not saved and leaves an empty string here, which on loading
    // gives a cleared block again.
    SetFieldValueStr(&q, "TitleBlock", TitleBlock.Kennung);
    if (!OnlyPI) ContentBlock.SaveToDB(Conn, ForceWrite);
    SetFieldValueStr(&q, "ContentBlock", ContentBlock.Kennung);
    // Saving the further blocks also yields their key list, so both branches store the same kind
    // of text.
    SetFieldValueStr(&q, "UsedBlocks",
                     OnlyPI ? UsedBlocks.GetBlockList() : UsedBlocks.SaveToDB(Conn, ForceWrite));
    q.Post();
    q.Close();
  });
  return true;
}

// Deletes the blocks and their pictures along with the product row, by key and without looking
// whether another product lists them.
void TProductInfo::RemoveFromDB(TDBConnection* Conn) {
  if (!Conn || FBlockTable.empty() || FPicTable.empty() || PITable.empty() || Kennung.empty())
    return;
  InTransaction(Conn, [&] {
    ExecuteByKey(Conn, "DELETE FROM ", PITable, Kennung);
    TitleBlock.RemoveFromDB(Conn);
    ContentBlock.RemoveFromDB(Conn);
    UsedBlocks.RemoveFromDB(Conn);
  });
  ClearData();
}

TSymbol& TSymbol::operator=(const TSymbol& Source) {
  // Needed because myLang.Assign clears its target before copying, so assigning a symbol to itself
  // would lose its texts.
  if (this == &Source) return *this;
  PosID = Source.PosID;
  Symbol = Source.Symbol;
  Description = Source.Description;
  SymbolUnit = Source.SymbolUnit;
  myLang.Assign(&Source.myLang);
  return *this;
}

// --- Text routines ---

void CollectMarkers(std::string_view Text, std::string_view StartTag, std::string_view EndTag,
                    std::vector<std::string>& List) {
  // Appends each marker with its tags to List, in text order and with repeats. With "<" and ">",
  // the text "a<b>c<d>" adds "<b>" and "<d>". An empty tag collects nothing, and a start without
  // an end stops the search.
  if (StartTag.empty()) return;
  while (true) {
    const std::size_t s = Text.find(StartTag);
    if (s == std::string_view::npos) return;
    // The search begins behind the start tag, so both tags may be equal: with "%" for both,
    // "%a%b%c%" gives "%a%" and "%c%".
    const std::size_t e = Text.find(EndTag, s + StartTag.size());
    if (e == std::string_view::npos || EndTag.empty()) return;
    List.emplace_back(Text.substr(s, e + EndTag.size() - s));
    Text = Text.substr(e + EndTag.size());
  }
}

namespace {

std::string RemoveFirstNoCase(std::string text, std::string_view tag) {
  if (tag.empty()) return text;
  // The position found in the upper-cased copy is used on the original, which requires that
  // UpperCaseAZ keeps the byte length.
  const std::size_t at = UpperCaseAZ(text).find(UpperCaseAZ(tag));
  if (at != std::string::npos) text.erase(at, tag.size());
  return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string RemoveTags(std::string_view Text, std::string_view StartTag, std::string_view EndTag) {
  // Removes the first occurrence of each tag, ignoring case and independently of the other, so one
  // is removed even if its partner is missing.
  return RemoveFirstNoCase(RemoveFirstNoCase(std::string(Text), StartTag), EndTag);
}

std::string RemoveTrailingPar(std::string_view RTF) {
  const std::size_t n = RTF.size();
  // Guarantees that n - 10 is at least 1, so the unsigned counter below cannot pass 0 and wrap.
  if (n <= 10) return std::string(RTF);
  // 1-based positions n-4 down to n-10; the group never takes the last character
  for (std::size_t pos = n - 4; pos >= n - 10; --pos) {
    const std::size_t i = pos - 1;
    if (RTF.compare(i, 4, "\\par") != 0) continue;
    if (i + 4 < n && IsAsciiLetter(RTF[i + 4])) continue;  // "\pard" and the like
    // Only the hit nearest the end is cut out: "{\rtf1 ab\par}" has 14 characters, matches at
    // position 10 and becomes "{\rtf1 ab}".
    return std::string(RTF.substr(0, i)) + std::string(RTF.substr(i + 4));
  }
  return std::string(RTF);
}

void WrapLine(int Width, std::string Line, std::vector<std::string>& List) {
  // positions count characters: cp[i] is the byte offset of the i-th character
  std::vector<std::size_t> cp;
  for (std::size_t i = 0; i < Line.size();) {
    cp.push_back(i);
    NextCodePoint(Line, i);
  }
  // The extra entry marks the end of the text, so a piece may reach up to the last character.
  cp.push_back(Line.size());
  std::size_t first = 0;  // the first character of the rest
  const auto chars = [&] { return cp.size() - 1 - first; };
  const auto piece = [&](std::size_t from, std::size_t to) {
    return Line.substr(cp[from], cp[to] - cp[from]);
  };
  // The hard break below takes w - 1 characters, which for a width of 1 would be none, and the
  // loop would not end.
  if (Width < 2) {  // one character per piece
    for (std::size_t i = 0; i + 1 < cp.size(); ++i) List.push_back(piece(i, i + 1));
    if (Line.empty()) List.emplace_back();
    return;
  }
  const auto w = static_cast<std::size_t>(Width);
  while (chars() > w) {
    std::size_t b = 0;  // 1-based position of the last blank or hyphen in the first w
    for (std::size_t i = w; i >= 1 && b == 0; --i) {
      const char c = Line[cp[first + i - 1]];
      if (c == ' ' || c == '-') b = i;
    }
    if (b == 0) {
      // Without a blank or hyphen the piece is one character shorter than the width: "abcdefgh" at
      // width 5 gives "abcd" and "efgh".
      List.push_back(piece(first, first + w - 1));
      first += w - 1;
    } else {
      // A blank at the break is dropped and a hyphen stays: "ab cdef" at width 5 gives "ab" and
      // "cdef", while "ab cd-ef" at width 6 gives "ab cd-" and "ef".
      const bool blank = Line[cp[first + b - 1]] == ' ';
      List.push_back(piece(first, first + (blank ? b - 1 : b)));
      first += b;
    }
  }
  List.push_back(piece(first, cp.size() - 1));
}

// Gives -1 for text that is no such marker, and 0 for a marker that does not apply to NZType or
// has no readable number. "$B$NZ_PRINT_3$E$" leaves "PRINT_3", which gives 3 for ntPrint and 0 for
// ntProg.
int LineBreakCount(std::string_view Marker, TNZType NZType) {
  if (Marker.substr(0, 6) != "$B$NZ_") return -1;
  const std::string rest = RemoveTags(Marker, "$B$NZ_", "$E$");
  const std::size_t us = rest.find('_');
  // A marker without a second underscore, such as "$B$NZ_2$E$", has an empty mode, so it gives 0
  // for ntPrint and ntProg and 2 otherwise.
  const std::string mode = us == std::string::npos ? std::string() : rest.substr(0, us);
  int n = ParseIntDef(
      us == std::string::npos ? std::string_view(rest) : std::string_view(rest).substr(us + 1), 0);
  if (NZType == TNZType::ntPrint && UpperCaseAZ(mode) != "PRINT") n = 0;
  if (NZType == TNZType::ntProg && UpperCaseAZ(mode) != "PROG") n = 0;
  return n;
}

}  // namespace zephra
