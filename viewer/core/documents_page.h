#pragma once

// The fan view's documentation page without widgets: which sub-page buttons show and
// where, the page the view lands on, the documents of the download area, and the
// documents the project export fetches.

#include <array>
#include <string>
#include <vector>

#include "base/doc/document_panels.h"
#include "base/progress.h"

namespace zephra {

class TZephra;
class TVariante;

// Sub-pages of the documentation page (their index in its page control).
enum TDocPage : int { dpDescription = 0, dpTender = 1, dpManual = 2, dpScheme = 3, dpWiring = 4 };
inline constexpr int kDocButtonWidth = 145;

// What the page buttons show.
struct TDocButtonsInput {
  bool Description = false;   // the engine has a description
  bool Tender = false;        // the variant has a tender-text key
  bool Scheme = false;        // the engine has a construction scheme
  bool Wiring = false;        // the wiring diagram could be loaded
  int Shown = dpDescription;  // the sub-page shown now
  bool PageCurrent = false;   // the documentation page is the view's current page
};
struct TDocButtons {
  std::array<bool, 5> Visible{};
  std::array<int, 5> Left{};  // of the visible ones
  int Shown = dpDescription;  // the sub-page shown (and its button pressed)
};
TDocButtons DocumentationButtons(const TDocButtonsInput& input);

// The documents of the download area, top to bottom.
std::vector<TDocumentEntry> FanDocuments(const TZephra& engine, const TVariante* variant);

// ProjDownload: the product information (3), operating manual (4) or construction
// scheme (5) of the fan fetched for the project export; false without such a document
// or when the fetch failed.
bool ProjDownload(const TZephra& engine, int kind, std::string& fileName,
                  IProgress* progress = nullptr);

// LoadCategoryPicture: the picture file of the view (the "300er" folder) and of the
// main window (the "80er" folder), each empty when the file is not there.
struct TCategoryPictures {
  std::string View, Main;
};
TCategoryPictures CategoryPictures(const std::string& fileName);

}  // namespace zephra
