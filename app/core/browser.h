#pragma once

#include <string>

// What the shell asks of the catalogue browser (the series and fan-type trees and the
// fan list of the main window's selection panel). The browser window implements it.

namespace zephra {

struct TFindFanWith;
class IFanView;

class IBrowser {
 public:
  virtual ~IBrowser() = default;

  // Sets the quick filters and geometry of the record and selects its series and fan
  // type in the trees.
  virtual void SelectInBrowser(const TFindFanWith& with) = 0;
  // A fan node of the fan list is selected.
  virtual bool HasSelectedFan() const = 0;
  // Loads the selected fan node into the view.
  virtual void SetSelectedFan(IFanView& view) = 0;
  // Clears the selection of the fan list.
  virtual void ClearFanSelection() = 0;
  // The selection is being set by code (the browser's own handlers then stay quiet).
  virtual void SetAutoSelect(bool on) = 0;
  // The fan-grid edits height and width read as numbers (0 when not a number).
  virtual double FreeHeight() const { return 0; }
  virtual double FreeWidth() const { return 0; }
  // The category picture of the quick information: set to the file unless it is
  // empty; answers the file shown (empty: none).
  virtual std::string CategoryPicture(const std::string& file) {
    (void)file;
    return {};
  }
};

}  // namespace zephra
