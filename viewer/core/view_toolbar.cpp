/*
 * Builds the buttons of the fan view's strip and keeps their looks in step with which one is
 * pressed. The constructor fills the four groups, presses the first page, documentation and
 * drawing buttons, then sets fonts and places. Later clicks go through ShowPage, DocClick and
 * DrawingClick, which press by tag, refresh the fonts from Down and record the active tag. Code
 * that changes Visible later has to call the matching Place method itself.
 */
#include "viewer/core/view_toolbar.h"

#include <stdexcept>

namespace zephra {

namespace {

TToolButton MakeButton(const char* name, const char* caption, int tag) {
  TToolButton button;
  button.Name = name;
  button.Caption = caption;
  button.Tag = tag;
  return button;
}

}  // namespace

TFanViewToolbar::TFanViewToolbar() {
  PageButtons = {MakeButton("GB_LineField", "Diagram", fpLineFields),
                 MakeButton("GB_TecData", "Technical Data", fpTecData),
                 MakeButton("GB_Drawing", "Drawing", fpDrawing),
                 MakeButton("GB_Doku", "Documentation", fpTender),
                 MakeButton("GB_Acc", "Articlelist", fpOffer)};
  DocButtons = {MakeButton("GB_Beschreibung", "Description", 0),
                MakeButton("GB_Ausschreibung", "Tender Specifications", 1),
                MakeButton("GB_Betrieb", "Operating Manual", 2),
                MakeButton("GB_Aufbau", "Construction Scheme", 3),
                MakeButton("GB_Schaltbild", "Wiring Diagram", 4)};
  DrawingButtons = {MakeButton("GB_FGDrawing", "Retrofit Solutions", 1),
                    MakeButton("GB_FGFanDrawing", "Fan Unit", 2)};
  ShortButtons = {MakeButton("GB_StarDelta", "", 0),
                  MakeButton("GB_LockedMotor", "", 0),
                  MakeButton("GB_Print", "Print", 0),
                  MakeButton("GB_FanCount", "Number of Fans", 0),
                  MakeButton("GB_AddOPs", "Add Operating Points", 0),
                  MakeButton("GB_Add2Project", "Add to Project", 0),
                  MakeButton("GB_SaveInProject", "Overwrite in Project", 0),
                  MakeButton("GB_Notification", "Notification", 0),
                  MakeButton("GB_CSVExport", "Export", 0),
                  MakeButton("GB_Ozt", "Transfer to TessvikReloaded", 0)};
  // The form starts the locked-motor button hidden and nothing shows it.
  Button("GB_LockedMotor").Visible = false;
  Button("GB_LockedMotor").ImageIndex = 4;
  // Short buttons do not pass through SetFonts, so their height is set here and does not follow
  // Down.
  for (TToolButton& button : ShortButtons) button.Height = 30;
  // The buttons pressed here carry the tags 0, 0 and 1, the initial values of ActivePage,
  // ActiveDocPage and ActiveDrawingPage. Pressing comes before the font calls, which read Down.
  PageButtons.front().Down = true;
  DocButtons.front().Down = true;
  DrawingButtons.front().Down = true;
  SetPageButtonFonts();
  SetDocButtonFonts();
  SetDrawingButtonFonts();
  PlacePageButtons();
  PlaceShortButtons();
}

TToolButton& TFanViewToolbar::Button(const std::string& name) {
  for (auto* group : {&PageButtons, &DocButtons, &DrawingButtons, &ShortButtons})
    for (TToolButton& button : *group)
      if (button.Name == name) return button;
  throw std::out_of_range("no toolbar button " + name);
}

const TToolButton& TFanViewToolbar::Button(const std::string& name) const {
  // The cast only shares the search; the non-const overload changes nothing itself.
  return const_cast<TFanViewToolbar*>(this)->Button(name);
}

void TFanViewToolbar::PlacePageButtons() {
  int left = 0;
  for (std::size_t i = 0; i < PageButtons.size(); ++i) {
    // A hidden button takes no room but still gets a place, that of the next button. With only the
    // second one hidden the lefts are 0, 134, 134, 268 and 402.
    if (i > 0 && PageButtons[i - 1].Visible) left += kPageButtonStep;
    PageButtons[i].Left = left;
  }
}

void TFanViewToolbar::ShowPage(int page) {
  // A tag that no page button carries releases them all, and ActivePage still takes it.
  for (TToolButton& button : PageButtons) button.Down = button.Tag == page;
  SetPageButtonFonts();
  ActivePage = page;
}

void TFanViewToolbar::DocClick(int tag) {
  ActiveDocPage = tag;
  for (TToolButton& button : DocButtons) button.Down = button.Tag == tag;
  SetDocButtonFonts();
}

void TFanViewToolbar::DrawingClick(int tag) {
  ActiveDrawingPage = tag;
  for (TToolButton& button : DrawingButtons) button.Down = button.Tag == tag;
  SetDrawingButtonFonts();
}

void TFanViewToolbar::PlaceShortButtons() {
  int left = kShortButtonFirstLeft;
  for (TToolButton& button : ShortButtons) {
    // A hidden button is skipped and its Left stays as it was. At construction GB_StarDelta gets
    // 732 and GB_Print 764, because GB_LockedMotor between them is hidden.
    if (!button.Visible) continue;
    button.Left = left;
    left += kShortButtonStep;
  }
}

void TFanViewToolbar::SetFonts(std::vector<TToolButton>& buttons, int releasedHeight) {
  for (TToolButton& button : buttons) {
    button.FontName = button.Down ? kButtonFontDown : kButtonFontUp;
    button.Height = button.Down ? 30 : releasedHeight;
  }
}

}  // namespace zephra
