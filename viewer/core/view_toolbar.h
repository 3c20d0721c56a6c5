#pragma once

// The strip at the top of the fan view as state: the page buttons (curves, technical
// data, drawing, documentation, offer list), the sub-page buttons of the documentation
// and drawing pages and the short icon buttons. Which short buttons show is decided by
// the view (TFanViewer::SetShortButtons); this class keeps the buttons, their looks
// and places.

#include <string>
#include <vector>

namespace zephra {

// Pages of the view's page control (the tag of each page button).
enum TFanViewPage { fpLineFields = 0, fpTecData = 1, fpDrawing = 2, fpTender = 3, fpOffer = 4 };

struct TToolButton {
  std::string Name;     // the control's object name ("GB_LineField")
  std::string Caption;  // page buttons: caption; short buttons: hint (untranslated)
  int Tag = 0;
  bool Visible = true;
  bool Enabled = true;
  bool Down = false;
  int Left = 0;
  int ImageIndex = 0;
  std::string FontName = "Segoe UI Semibold";
  int Height = 25;
};

// Looks by pressed state: pressed "Segoe UI", height 30; released "Segoe UI Semibold",
// 25 for the page buttons and 29 for the sub-page buttons.
inline constexpr const char* kButtonFontDown = "Segoe UI";
inline constexpr const char* kButtonFontUp = "Segoe UI Semibold";
inline constexpr int kPageButtonWidth = 130;
inline constexpr int kPageButtonStep = 134;
inline constexpr int kShortButtonFirstLeft = 732;
inline constexpr int kShortButtonStep = 32;

class TFanViewToolbar {
 public:
  TFanViewToolbar();

  std::vector<TToolButton> PageButtons;     // GB_LineField .. GB_Acc, tags 0..4
  std::vector<TToolButton> DocButtons;      // GB_Beschreibung .. GB_Schaltbild
  std::vector<TToolButton> DrawingButtons;  // GB_FGDrawing (1), GB_FGFanDrawing (2)
  std::vector<TToolButton> ShortButtons;    // GB_StarDelta .. GB_Ozt, in placing order

  int ActivePage = fpLineFields;
  int ActiveDocPage = 0;
  int ActiveDrawingPage = 1;

  // The button of any group by name; throws std::out_of_range for an unknown name.
  TToolButton& Button(const std::string& name);
  const TToolButton& Button(const std::string& name) const;
  bool PageVisible(int page) const { return PageButtons.at(page).Visible; }

  // The visible page buttons side by side from 0, 134 pixels apart.
  void PlacePageButtons();
  // Presses the page's button, releases the others and makes the page active.
  void ShowPage(int page);
  // A documentation or drawing sub-page button clicked (by its tag).
  void DocClick(int tag);
  void DrawingClick(int tag);
  // The visible short buttons from 732, 32 pixels apart; hidden ones keep their place.
  void PlaceShortButtons();
  void SetPageButtonFonts() { SetFonts(PageButtons, 25); }
  void SetDocButtonFonts() { SetFonts(DocButtons, 29); }
  void SetDrawingButtonFonts() { SetFonts(DrawingButtons, 29); }

 private:
  static void SetFonts(std::vector<TToolButton>& buttons, int releasedHeight);
};

}  // namespace zephra
