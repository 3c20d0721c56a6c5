#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n/translations.h"
#include "base/shadows.h"
#include "base/text/date_time.h"

// Product information: documents made of translated rich-text blocks with pictures,
// stored in the text databases (documents in "ProductInfos", blocks in "TexteB" or
// "TexteA", pictures in "PicContainer"), and the small text routines of the block
// templates. Keys are always bound and table names quoted; every save is one
// transaction, rolled back and raised again when any statement fails.
namespace zephra {

class TDBConnection;
class TDBQuery;

enum class TTextType : std::uint8_t { ttNone, ttTender, ttDesc, ttSDesc, ttNoti };
// The code in column TextType: "", "AText", "BText", "KBText", "HText".
std::string TextTypeCode(TTextType type);
// The type of a code (exact case); ttNone for an empty or unknown code.
TTextType TextTypeOfCode(std::string_view code);

// Which line-break markers count: both, those for print, those for the screen.
enum class TNZType : std::uint8_t { ntBoth, ntPrint, ntProg };

// A list with a cursor over owned items: First/Last/Next/Previous move the cursor,
// Next stops at Count (nullptr, cursor stays), Previous at -1. With RaiseOnEmptyLast,
// Last on an empty list raises std::out_of_range (the list's index error).
template <class T, bool RaiseOnEmptyLast = false>
class TPICursorList {
 public:
  int Index = -1;

  int Count() const { return static_cast<int>(items_.size()); }
  T* GetItem(int i) const { return Valid(i) ? items_[static_cast<std::size_t>(i)].get() : nullptr; }
  void SetItem(int i, std::unique_ptr<T> item) {
    if (Valid(i)) items_[static_cast<std::size_t>(i)] = std::move(item);
  }
  T* AddItem() {
    items_.push_back(std::make_unique<T>());
    return items_.back().get();
  }
  T* First() {
    Index = -1;
    if (items_.empty()) return nullptr;
    Index = 0;
    return items_.front().get();
  }
  T* Last() {
    Index = -1;
    if (items_.empty()) {
      if constexpr (RaiseOnEmptyLast) throw std::out_of_range("list index out of bounds (-1)");
      return nullptr;
    }
    Index = Count() - 1;
    return items_.back().get();
  }
  T* Next() {
    if (Index >= Count()) return nullptr;
    ++Index;
    return CurItem();
  }
  T* Previous() {
    if (Index < 0) return nullptr;
    --Index;
    return CurItem();
  }
  T* CurItem() const { return GetItem(Index); }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
  }
  void Insert(int i, std::unique_ptr<T> item) {
    if (i >= 0 && i <= Count()) items_.insert(items_.begin() + i, std::move(item));
  }
  void Remove(int i) {
    if (Valid(i)) items_.erase(items_.begin() + i);
  }
  void ClearData() { items_.clear(); }

 protected:
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  std::vector<std::unique_ptr<T>> items_;
};

// One text of one language.
class TPITranslate {
 public:
  const std::string& Translation() const { return Text; }
  // Sets the text, the change date to now and Changed.
  void SetTranslation(const std::string& Value);
  void Assign(const TPITranslate* Source);

  std::uint16_t Language = 0;
  TDateTime ChangeDate = 0;
  bool Changed = false;

 private:
  std::string Text;
};

// The texts of one block, one entry per language (a second load appends again).
class TPITranslations : public TQmCursorList<TPITranslate> {
 public:
  TPITranslate* AddItem();
  std::string GetTranslation(std::uint16_t LangID) const;
  bool LanguageExists(std::uint16_t LangID) const;
  void SetTranslation(const std::string& Str, std::uint16_t LangID);
  void Assign(const TPITranslations* Source);
  const std::string& TranslationID() const { return FTransID; }

  void LoadFromDB(TDBConnection* Conn, const std::string& Table, const std::string& IDField,
                  const std::string& ID);
  void LoadFromDB(const TDBQuery* Query, const std::string& Prefix);
  void SaveToDB(TDBConnection* Conn, const std::string& Table, const std::string& IDField,
                const std::string& ID);
  // Appends a row when the query is at its end, else edits the current one; posts.
  void SaveToDB(TDBQuery* Query, const std::string& Prefix);
  // One entry per language of the program's language list, in list order.
  void ReadFromQuery(const TDBQuery* Query, const std::string& Prefix);
  // The changed entries (all with ForceWrite) into the row being edited, dated now.
  void WriteToQuery(TDBQuery* Query, const std::string& Prefix, bool ForceWrite) const;

 private:
  std::string FTransID;
};

// The integers before and after the first "/" (0 for an unreadable part); a text
// without "/" gives 0 and the number of the whole text.
void ParseIntPair(std::string_view Text, int (&Pair)[2]);

// The value for "no colour" of a shadow colour.
inline constexpr int kShadowColorNone = 536870911;

// One picture of a block.
class TPic {
 public:
  void ClearData();
  // Copies file name, size, position and the shadow fields (not the ratio).
  void Assign(const TPic* Source);

  int Height() const { return FHeight; }
  int Width() const { return FWidth; }
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  bool UseRatio() const { return FUseRatio; }
  double Ratio() const { return FRatio; }
  // With UseRatio, setting one side sets the other (rounded half to even).
  void SetHeight(int Value);
  void SetWidth(int Value);
  void SetLeft(int Value) { FLeft = Value; }
  void SetTop(int Value) { FTop = Value; }
  // On a change: stores it and takes the ratio height / width; a width of 0 keeps the
  // ratio it had.
  void SetUseRatio(bool Value);

  std::string Filename;
  TShadows Shadows;
  TShadowType ShadowType = TShadowType::stVergroessern;
  int ShadowSize = 0;
  int ShadowOffset = 0;
  int ShadowLengthOffset = 0;
  int ShadowColor = kShadowColorNone;

 private:
  int FHeight = 0, FWidth = 0, FLeft = 0, FTop = 0;
  double FRatio = 1.0;
  bool FUseRatio = false;
};

// The pictures of one block, stored in table PicTable under the block's key.
class TPics : public TPICursorList<TPic> {
 public:
  std::string PicTable;

  void Assign(const TPics* Source);
  void LoadFromDB(TDBConnection* Conn, const std::string& PicKennung);
  // Replaces the key's rows by the list (PicLvl 1, 2, ...) in one transaction.
  void SaveToDB(TDBConnection* Conn, const std::string& PicKennung);
  void RemoveFromDB(TDBConnection* Conn, const std::string& PicKennung);
};

// A drawn shape (the preview keeps its picture shadows and separators as shapes).
struct TShape {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int BrushColor = kShadowColorNone;  // fill, or none
  int PenColor = kShadowColorNone;    // outline, or none
};
using TShapeList = TPICursorList<TShape, true>;

// One text block.
class TBlock {
 public:
  TBlock();
  virtual ~TBlock() = default;
  virtual void ClearData();
  // Copies key, description, flag, type, texts and pictures; Version becomes 1.
  void Assign(const TBlock* Source);

  const std::string& PicTable() const { return FPicTable; }
  void SetPicTable(const std::string& Value);

  void LoadFromDB(TDBConnection* Conn, const std::string& BlockKennung);
  void SaveToDB(TDBConnection* Conn, bool ForceWrite);
  void RemoveFromDB(TDBConnection* Conn);

  std::string Kennung;
  std::string Beschreibung;
  bool dontTranslate = false;
  int Version = 0;
  TTextType TxtType = TTextType::ttNone;
  TPITranslations Texte;
  TPics Pics;
  std::string DBTable;

 private:
  friend class TBlocks;
  void ReadRow(TDBConnection* Conn, const TDBQuery& Row, bool WithType);
  void SaveRow(TDBConnection* Conn, bool ForceWrite);
  std::string FPicTable;
};

// The used blocks of a document.
class TBlocks : public TPICursorList<TBlock> {
 public:
  TBlock* AddItem();
  void Assign(const TBlocks* Value);
  TBlock* FindItem(const std::string& Kennung) const;
  // Appends the blocks of the blank-separated keys (keys without a row are skipped).
  void LoadFromDB(TDBConnection* Conn, const std::string& BlockList);
  // Saves every block; their keys joined by blanks (empty without connection or table).
  std::string SaveToDB(TDBConnection* Conn, bool ForceWrite);
  std::string GetBlockList() const;
  void RemoveFromDB(TDBConnection* Conn);

  const std::string& DBTable() const { return FDBTable; }
  void SetDBTable(const std::string& Value);
  const std::string& PicTable() const { return FPicTable; }
  void SetPicTable(const std::string& Value);
  bool dontTranslate() const { return FdontTranslate; }
  void SetdontTranslate(bool Value);

 private:
  friend class TProductInfo;
  std::string SaveRows(TDBConnection* Conn, bool ForceWrite);
  std::string FDBTable, FPicTable;
  bool FdontTranslate = false;
};

// One product-information document.
class TProductInfo {
 public:
  TProductInfo() = default;
  virtual ~TProductInfo() = default;
  virtual void ClearData();
  void Assign(const TProductInfo* Source);

  bool LoadFromDB(TDBConnection* Conn, const std::string& PIKennung);
  bool SaveToDB(TDBConnection* Conn, bool OnlyPI, bool ForceWrite);
  void RemoveFromDB(TDBConnection* Conn);

  const std::string& BlockTable() const { return FBlockTable; }
  void SetBlockTable(const std::string& Value);
  const std::string& PicTable() const { return FPicTable; }
  void SetPicTable(const std::string& Value);
  bool dontTranslate() const { return FdontTranslate; }
  void SetdontTranslate(bool Value);

  std::string Kennung;
  std::string Beschreibung;
  int Version = 0;
  std::string PITable;
  TBlocks UsedBlocks;
  TBlock TitleBlock;
  TBlock ContentBlock;

 private:
  std::string FBlockTable, FPicTable;
  bool FdontTranslate = false;
};

// The product information of that key from a description database (tables
// "ProductInfos", "TexteB" and "PicContainer"); kept when that key is loaded already.
// False without a connection or key, or when the database has no such document.
bool LoadProductInfo(TProductInfo& info, TDBConnection* conn, const std::string& key);

// One formula symbol with its texts in several languages.
struct TSymbol {
  int PosID = 0;
  std::string Symbol;
  std::string Description;
  std::string SymbolUnit;
  TPITranslations myLang;

  TSymbol() = default;
  TSymbol(const TSymbol& Source) { *this = Source; }
  TSymbol& operator=(const TSymbol& Source);
};

// --- Text routines of the block templates ---

// The tags of a value placeholder ("$B_AD$" name "$E_AD$") in a template text.
inline constexpr const char* kAccPlaceholderStart = "$B_AD$";
inline constexpr const char* kAccPlaceholderEnd = "$E_AD$";
// The value of a whole placeholder (tags included); empty when it has none.
using TPlaceholderValues = std::function<std::string(const std::string& Marker)>;

// Appends every marker StartTag ... EndTag of Text (tags included, found with case)
// in text order. The end tag is sought after the start tag; a start tag without an
// end tag after it ends the collection.
void CollectMarkers(std::string_view Text, std::string_view StartTag, std::string_view EndTag,
                    std::vector<std::string>& List);
// Text without its first StartTag and then its first EndTag (found without case).
std::string RemoveTags(std::string_view Text, std::string_view StartTag, std::string_view EndTag);
// Removes the closing paragraph mark of an RTF block: the last control word "\par"
// (no letter after it) within the last ten characters, the last character excluded.
std::string RemoveTrailingPar(std::string_view RTF);
// Appends Line to List cut to Width (at the last blank, dropped, or hyphen, kept;
// else Width - 1 characters). Widths below 2 cut one character per piece.
void WrapLine(int Width, std::string Line, std::vector<std::string>& List);

// A line-break marker "$B$NZ_" mode "_" n "$E$": the number of empty paragraphs it
// becomes for NZType (0 when the mode does not count; an unreadable n counts 0).
// -1 when Marker is no line-break marker.
int LineBreakCount(std::string_view Marker, TNZType NZType);

}  // namespace zephra
