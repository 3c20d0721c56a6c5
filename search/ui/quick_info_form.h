#pragma once

// The quick-information column that the direct search and the cross reference share:
// the category picture, the "archived" label, the short text and a scrolling box of
// document buttons.

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace zephra::ui {

class TRichEditor;
class TRichTextView;

struct TQuickInfoColumn {
  QLabel* Image = nullptr;        // "ImageCategory", 160 x 120
  QLabel* Archived = nullptr;     // "LabelArchiv"
  TRichTextView* Text = nullptr;  // "RVE_KB"
};

// Adds picture, label and short text to the column, all children of parent.
TQuickInfoColumn AddQuickInfoColumn(QVBoxLayout& column, TRichEditor& editor, QWidget* parent);

// Back to no fan: the "no category" picture (when the picture folder has one), the
// label hidden, no short text, no documents and their box hidden.
void ClearQuickInfo(QLabel& image, QLabel& archived, TRichEditor& editor, QWidget& docHost,
                    QScrollArea& documents);

// A hidden scrolling box named name whose inner widget (the buttons' parent) is host.
QScrollArea* DocumentBox(const char* name, QWidget*& host, QWidget* parent);

}  // namespace zephra::ui
