/*
 * Builds the widgets of the quick-information column and empties them again; the caller keeps the
 * returned pointers and passes the same widgets back for clearing.
 */
#include "search/ui/quick_info_form.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/picture_label.h"
#include "base/ui/rich_text.h"

namespace zephra::ui {

TQuickInfoColumn AddQuickInfoColumn(QVBoxLayout& column, TRichEditor& editor, QWidget* parent) {
  TQuickInfoColumn c;
  c.Image = new QLabel(parent);
  c.Image->setObjectName("ImageCategory");
  c.Image->setFixedSize(160, 120);
  c.Image->setAlignment(Qt::AlignCenter);
  column.addWidget(c.Image);
  c.Archived = new QLabel(parent);
  c.Archived->setObjectName("LabelArchiv");
  column.addWidget(c.Archived);
  c.Text = new TRichTextView(editor, parent);
  c.Text->setObjectName("RVE_KB");
  // The stretch of 1 gives the text the spare height, while the picture keeps its fixed size.
  column.addWidget(c.Text, 1);
  return c;
}

void ClearQuickInfo(QLabel& image, QLabel& archived, TRichEditor& editor, QWidget& docHost,
                    QScrollArea& documents) {
  ClearPicture(image);
  archived.hide();
  editor.Clear();
  FillDocumentPanels(docHost, {}, {});
  documents.hide();
}

QScrollArea* DocumentBox(const char* name, QWidget*& host, QWidget* parent) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(name);
  box->setWidgetResizable(true);
  // Made without a parent because setWidget passes it to the scroll area, which owns it from then
  // on.
  host = new QWidget;
  box->setWidget(host);
  box->hide();
  return box;
}

}  // namespace zephra::ui
