#pragma once

#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/doc/product_info.h"
#include "base/doc/rich_doc.h"

// Rich text on screen: the core's TRichDoc in a QTextDocument and back, the editor
// operations the block templates need, and the routines that fill them.
namespace zephra::ui {

// The document's content at the cursor (the cursor's selection is replaced); the
// first paragraph joins the cursor's paragraph.
void InsertRichDoc(QTextCursor& cursor, const TRichDoc& doc);
// The QTextDocument's content as a rich-text document.
TRichDoc RichDocOf(const QTextDocument& document);

// RTF into a document (cleared first) or at a cursor; raise TRtfError for bad RTF.
void LoadRtf(QTextDocument& document, std::string_view rtf);
void InsertRtf(QTextCursor& cursor, std::string_view rtf);
std::string SaveRtf(const QTextDocument& document);
bool SaveDocx(const QTextDocument& document, const std::string& fileName);

// The rich-text editor of the block templates on a QTextDocument (its own, or one
// lent by a view). An item is a run of one character format, a paragraph style is a
// block format. The selection is a QTextCursor of the document.
class TRichEditor {
 public:
  TRichEditor();
  explicit TRichEditor(QTextDocument* document);

  QTextDocument& Document() { return *document_; }
  const QTextDocument& Document() const { return *document_; }
  QTextCursor& Selection() { return cursor_; }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  // Update bracket: changes are joined into one undo step.
  void BeginUpdate();
  void EndUpdate();
  void Clear();
  void LoadRtf(std::string_view rtf);
  std::string SaveRtf() const;
  void SelectAll();
  std::string SelectedText() const;
  // Selection at the start of the document (before item 0).
  void SelectStart();
  // Searches text downwards from the selection, without case, within one paragraph
  // (across formats); selects it and returns true when found.
  bool SearchText(const std::string& text);
  void InsertRtf(std::string_view rtf);
  void InsertText(const std::string& text);
  void DeleteSelection();
  // The block (paragraph) holding the caret, and its format.
  int CaretBlock() const { return cursor_.blockNumber(); }
  // Gives every paragraph from first to last the block format.
  void SetParagraphStyle(int first, int last, const QTextBlockFormat& format);
  // Deletes the paragraphs first .. last with their paragraph marks.
  void DeleteParagraphs(int first, int last);
  // Deletes the item (run of one format) that holds the selection's start.
  void DeleteItemAtSelection();
  // Called by LoadBlockTemplate when asked to scroll to the top (the view's job).
  std::function<void()> OnScrollToTop;

 private:
  std::unique_ptr<QTextDocument> own_;
  QTextDocument* document_;
  QTextCursor cursor_;
  bool readOnly_ = true;
  int updates_ = 0;
};

// Every marker Start ... End of the editor's text in text order (CollectMarkers); the
// selection ends at the start of the document.
std::vector<std::string> EditorMarkers(TRichEditor& Editor, const char* Start, const char* End);

// Loads RTF into the editor and replaces its text-block markers "$B$...$E$" by the
// blocks of table TextBausteine of Globals().TextBlockConn in language LangID
// (below 0: 1031); line-break
// markers stay. A block that cannot be read or inserted leaves its marker.
void FillTextBlocks(const std::string& RTF, TRichEditor& Editor, int LangID);
// The same for operating-point documents: "$B$ND_" markers stay; with an operating
// point the "$B$BP_" markers stay, without one the "$B$Betriebspunktdaten" marker
// goes.
void FillTextBlocksOP(bool WithOP, const std::string& RTF, TRichEditor& Editor, int LangID);
void LoadBlockTemplate(TRichEditor& Editor, const std::string& RTF, int LangID, bool ScrollToTop);
void LoadBlockTemplateOP(bool WithOP, TRichEditor& Editor, const std::string& RTF, int LangID,
                         bool ScrollToTop);
// Turns the line-break markers into empty paragraphs by NZType.
void ApplyNZMarkers(TRichEditor& Editor, TNZType NZType);
// Saves the editor's plain text in Windows-1252, lines wrapped to LineWidth (0 or
// less: unwrapped); false when the file cannot be written.
bool SaveRichViewAsText(TRichEditor& Editor, const std::string& FileName, int LineWidth);
// Fills every placeholder "$B_AD$" name "$E_AD$" of the editor's text with its value
// (Values gets the whole placeholder); a placeholder without value takes the run
// holding it with it.
void FillPlaceholders(TRichEditor& Editor, const TPlaceholderValues& Values);
// Writes the tender text of a text key (block "TexteA" in the program language, text
// blocks filled, placeholders filled from Values) to FileName: as DOCX, or as
// Windows-1252 text wrapped at LineWidth (0: unwrapped). False, with no file written,
// without connection, key or text.
bool SaveTenderText(TDBConnection* Texts, const std::string& TextKey,
                    const TPlaceholderValues& Values, const std::string& FileName, bool Docx,
                    int LineWidth);

// A read-only view of a rich-text editor's document.
class TRichTextView : public QTextBrowser {
 public:
  explicit TRichTextView(TRichEditor& editor, QWidget* parent = nullptr);
  TRichEditor& Editor() { return editor_; }

 private:
  TRichEditor& editor_;
};

}  // namespace zephra::ui
