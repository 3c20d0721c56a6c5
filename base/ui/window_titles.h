#pragma once

// Dialog titles read whole: a title bar shortens a title longer than the room its window
// leaves beside the window manager's icon and buttons ("Export… ionen").

class QWidget;

namespace zephra::ui {

// The width a window needs for its title in its title bar: the title in the bold
// application or title font, with room for a window manager's wider title font and for
// the icon and the buttons of the title bar.
int TitleBarWidth(const QWidget& window);

// Installs, once, the filter that widens every dialog shown to the width its title needs.
void FitDialogsToTheirTitles();

}  // namespace zephra::ui
