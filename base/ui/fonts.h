#pragma once

namespace zephra::ui {

// The fonts the windows name ("Segoe UI", "Arial", "Tahoma", "MS Sans Serif",
// "Times New Roman", "Courier New") map to the Liberation fonts, "DejaVu Sans" for
// missing glyphs; the application font becomes Liberation Sans 9 pt. Called by the
// program, the GUI tests and the screenshot tool once a QApplication exists.
void InstallFontSubstitutions();

}  // namespace zephra::ui
