#pragma once

// Fan views, a catalogue browser and a tab model for the shell's tests: the views log
// the calls the shell makes and keep the request it sets; the browser selects only
// the types it was told to know.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/browser.h"
#include "app/core/view_tabs.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "viewer/core/fan_view_request.h"

namespace zephra::test {

class FakeView : public IFanView {
 public:
  TFanViewRequest& Request() override { return request; }
  TProjectItem* MyPI() const override { return pi; }
  void SetMyPI(TProjectItem* item) override { pi = item; }
  const TFanListItem* SelFan() const override { return fan.vTyp.empty() ? nullptr : &fan; }
  TFGData FGDaten() const override { return grid; }
  void LoadFan(const TFanListItem& entry) override {
    fan.Assign(entry);
    Log("LoadFan " + entry.vTyp);
  }
  void Show() override { Log("Show"); }
  void SetUnit() override { Log("SetUnit"); }
  void SetOPPoint() override { Log("SetOPPoint"); }
  void SetLang() override { Log("SetLang"); }
  void SetCurrencyUnit() override { Log("SetCurrencyUnit"); }
  void ResizePanels() override { Log("ResizePanels"); }
  void SetShortButtons() override { Log("SetShortButtons"); }
  bool SelectVariant(const TVariantChoice& choice) override {
    selected = choice;
    Log("SelectVariant");
    return true;
  }
  void LoadDataFromProject() override { Log("LoadDataFromProject"); }
  void SaveProjectOPData() override { Log("SaveProjectOPData"); }
  void EditAddOPs() override { Log("EditAddOPs"); }
  void SetAngebotAnzahl(int count) override { Log("SetAngebotAnzahl " + std::to_string(count)); }
  void SetDiscountText(const std::string& text) override { Log("SetDiscountText " + text); }
  void UpdateArticle(const TAccessorie&, TArticleChange what) override {
    Log("UpdateArticle " + std::to_string(what));
  }
  bool ShowsFirstPage() const override { return firstPage; }
  void CalcOP() override { Log("CalcOP"); }
  bool Export2PA() override {
    Log("Export2PA");
    return exportWrites;
  }
  void SetResetTime() override { Log("ResetTime"); }
  void FanCountClick() override { Log("FanCountClick"); }
  void ToggleIgnorePics() override { Log("ToggleIgnorePics"); }
  void Connect(TFanViewHost hooks) override { host = std::move(hooks); }

  int Count(const std::string& call) const;
  void Log(const std::string& call) { calls.push_back(call); }

  TFanViewRequest request;
  TProjectItem* pi = nullptr;
  TFanListItem fan;  // SelFan when its vTyp is set
  TFGData grid;
  TVariantChoice selected;
  TFanViewHost host;  // the main window's hooks
  bool firstPage = true;
  bool exportWrites = true;
  std::vector<std::string> calls;
};

class FakeBrowser : public IBrowser {
 public:
  void SelectInBrowser(const TFindFanWith& with) override;
  bool HasSelectedFan() const override { return !selectedType.empty(); }
  // The view shows the selected type: its SelFan gets the type's name.
  void SetSelectedFan(IFanView& view) override;
  void ClearFanSelection() override { selectedType.clear(); }
  void SetAutoSelect(bool on) override { autoSelect.push_back(on); }
  std::string CategoryPicture(const std::string& file) override {
    if (!file.empty()) picture = file;
    return picture;
  }

  std::set<std::string> known;  // types the trees hold
  std::string selectedType;
  std::vector<TFindFanWith> selections;
  std::vector<bool> autoSelect;
  std::string picture;  // the quick information's category picture
  int loads = 0;
};

// A tab model on fake views with a clock the test moves (milliseconds).
struct TabsFixture {
  TabsFixture();
  FakeView& View(int page) const { return static_cast<FakeView&>(*tabs.GetATSViewer(page)); }
  std::vector<std::string> Captions() const;

  std::int64_t now = 10000;
  int made = 0;
  FakeBrowser browser;
  mutable TViewTabs tabs;
};

}  // namespace zephra::test
