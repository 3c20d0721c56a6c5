/*
 * Registers fallback families for font names used by the windows, then sets the application font.
 */
#include "base/ui/fonts.h"

#include <QApplication>
#include <QFont>

namespace zephra::ui {

void InstallFontSubstitutions() {
  const QStringList sans = {"Liberation Sans", "DejaVu Sans"};
  for (const char* name : {"Segoe UI", "Arial", "Tahoma", "MS Sans Serif"})
    QFont::insertSubstitutions(name, sans);
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Sans"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans"});
  // The application font names this family directly, so it needs its own fallback entry for
  // systems without it.
  QFont::insertSubstitutions("Liberation Sans", {"DejaVu Sans"});
  QFont font("Liberation Sans", 9);
  QApplication::setFont(font);
}

}  // namespace zephra::ui
