// The life-cycle-cost editor's window and panels offscreen: typing a model, deleting
// fans and points, heights, sorting, the fan choice, "Edit Points", the payback panel
// and the printed report.

#include "calc/ui/lcc_editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <tuple>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/progress.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"
#include "base/ui/screen_area.h"
#include "calc/model/lcc_file.h"
#include "calc/ui/lcc_panels_form.h"
#include "calc/ui/lcc_report_print.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"
#include "project/ui/project_dialogs_form.h"
#include "tests/support/files_fixture.h"
#include "tests/support/lcc_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra::ui {
namespace {

using zephra::lcc_fixture::AddFan;
using zephra::lcc_fixture::SetRates;

// Runs the queued signals and the deletions they cause, to their end.
void Settle() { test::SettleEvents(); }

void Type(QLineEdit* edit, const QString& text) {
  edit->clear();
  QTest::keyClicks(edit, text);
}

// Runs check in English and in German, the program language and its number formats set.
void InBothLanguages(const std::function<void()>& check) {
  for (const int language : {1033, 1031}) {
    SCOPED_TRACE(language);
    Globals().AppLanguage->SetLangID(language);
    ScopedFormatSettings format(language == 1031 ? GermanFormatSettings()
                                                 : EnglishFormatSettings());
    check();
  }
}

class LccEditorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRates(model, 0.25, 400, 10);
    editor.FillDataFromLCC();
  }
  void TearDown() override { ResetGlobals(); }

  // The files of a test (and the program's temporary files) in folder.
  static void UseTempFolder(const test::TempFolder& folder) {
    Globals().ProjectTempDir = folder.Dir() + "tmp/";
    std::filesystem::create_directories(Globals().ProjectTempDir);
  }
  TFormLCCGroup* Group(int i) const { return editor.Groups().at(i).data(); }
  TFormLCCGroup* AddGroup() {
    editor.GB_AddGroup->click();
    Settle();
    return editor.Groups().back().data();
  }
  TFormLCCGroupItem* AddFanRow(TFormLCCGroup* group) {
    group->GB_AddGroupItem->click();
    Settle();
    return group->Items().back().data();
  }

  TProject project;
  TLCC model{&project};
  ScriptedPrompts prompts;
  TFormLCCEditor editor{model, prompts};
};

TEST_F(LccEditorFormTest, TypedModelAndDeletionsUpdateTotalsAndComparisons) {
  for (int g = 0; g < 2; ++g) {
    TFormLCCGroup* group = AddGroup();
    Type(group->Edit_Pos, g == 0 ? "Alt" : "Neu");
    for (int f = 0; f < 2; ++f) {
      TFormLCCGroupItem* row = AddFanRow(group);
      Type(row->EditPower, "2");
      Type(row->EditHours, "10");
      Type(row->EditDays, "100");
      Type(row->QmEdit_Investment, g == 0 ? "0" : "1000");
      for (int p = 0; p < 2; ++p) {
        row->GB_AddOP->click();
        Settle();
        TFormLCCGI_OPoint* point = row->Points().back().data();
        Type(point->EditLoad, "50");
        Type(point->EditHours, "10");
        Type(point->EditDays, "100");
      }
      Settle();
    }
  }
  ASSERT_EQ(model.Items.Count(), 2);
  TLCC_Group& alt = *model.Items.GetItem(0);
  EXPECT_EQ(alt.Position(), "Alt");
  ASSERT_EQ(alt.Items.Count(), 2);
  ASSERT_EQ(alt.Items.GetItem(0)->myOPs.Count(), 2);
  // 2 kW × 1000 h plus two 0.25 kW points × 1000 h, per fan.
  EXPECT_DOUBLE_EQ(alt.Items.GetItem(0)->SumEnergyConsum, 2500);
  EXPECT_DOUBLE_EQ(alt.AnnualCosts(), 2 * 2500 * 0.25);
  EXPECT_EQ(Group(0)->Label_AnnualCosts->text().toStdString(),
            DisplayPrice(1250, GetCurrencySymbol()));
  EXPECT_TRUE(editor.Model().Dirty());

  editor.GB_AddCalculation->click();
  Settle();
  TFormRoI* roi = editor.Calculations().back().data();
  TRoI& calc = *roi->MyCalc();
  calc.CurGroups = {1};
  calc.NewGroups = {2};
  roi->FillData();
  EXPECT_EQ(roi->ALV_CurFans->topLevelItemCount(), 1);
  EXPECT_EQ(roi->LS_CurGroups->count(), 11);
  const QString before = roi->Label_SumCurCosts->text();

  // Deleting a point and a fan of the current group shows at once.
  TFormLCCGroupItem* first = Group(0)->Items().at(0).data();
  first->Points().at(0)->GB_DelOP->click();
  Settle();
  EXPECT_EQ(alt.Items.GetItem(0)->myOPs.Count(), 1);
  EXPECT_DOUBLE_EQ(alt.Items.GetItem(0)->SumEnergyConsum, 2250);
  EXPECT_DOUBLE_EQ(alt.AnnualCosts(), (2250 + 2500) * 0.25);
  EXPECT_NE(roi->Label_SumCurCosts->text(), before);
  Group(0)->Items().at(1)->GB_DelFan->click();
  Settle();
  EXPECT_EQ(alt.Items.Count(), 1);
  EXPECT_EQ(Group(0)->Items().size(), 1u);
  EXPECT_DOUBLE_EQ(alt.AnnualCosts(), 2250 * 0.25);
  EXPECT_EQ(roi->ALV_CurFans->topLevelItem(0)->text(3).toStdString(),
            DisplayPrice(alt.LifeTimeCost(), GetCurrencySymbol()));

  // Deleting a group takes it out of the comparison.
  Group(1)->GB_DelGroup->click();
  Settle();
  EXPECT_EQ(model.Items.Count(), 1);
  EXPECT_TRUE(calc.NewGroups.empty());
  EXPECT_EQ(roi->ALV_NewFans->topLevelItemCount(), 0);
  EXPECT_EQ(roi->Label_ReturnOfInvest->text(), "-");
}

TEST_F(LccEditorFormTest, HeightsAndGroupSort) {
  TFormLCCGroup* group = AddGroup();
  TFormLCCGroupItem* row = AddFanRow(group);
  for (int p = 0; p < 3; ++p) row->GB_AddOP->click();
  Settle();
  EXPECT_EQ(row->height(), 273);
  AddFanRow(group);
  // 100 + 273 + 210 inside the frame, scrolled beyond 330
  EXPECT_EQ(group->contentsRect().height(), 330);

  AddGroup();
  Type(Group(1)->Edit_Pos, "Zweite");
  Settle();
  EXPECT_TRUE(editor.Panel5->isVisibleTo(&editor));
  editor.Model().SortListDialog = [](TSortListModel& dialog) {
    std::swap(dialog.Rows[0], dialog.Rows[1]);
    return true;
  };
  editor.ASB_SortGroups->click();
  Settle();
  EXPECT_EQ(model.Items.GetItem(0)->Position(), "Zweite");
  EXPECT_LT(Group(1)->y(), Group(0)->y());  // the panel of the second group moved up
  TLCCReportData data(model);
  data.First(dsGroups);
  EXPECT_EQ(std::get<std::string>(data.Field(dsGroups, "Groupname")), "Zweite");
  // The file keeps the order.
  test::TempFolder folder;
  Globals().ProjectTempDir = folder.Dir() + "tmp/";
  std::filesystem::create_directories(Globals().ProjectTempDir);
  ASSERT_TRUE(SaveLCCFile(model, folder.Dir() + "s.zplf", prompts));
  TLCC back;
  SilentProgress progress;
  ASSERT_TRUE(LoadLCCFile(back, folder.Dir() + "s.zplf", prompts, progress, nullptr).Loaded);
  EXPECT_EQ(back.Items.GetItem(0)->Position(), "Zweite");
}

// Whether the whole of w shows where it lies, unscrolled: inside every parent up to
// the group (its scroll box's viewport included), inside the group's frame.
bool WholeInGroup(const QWidget& w, const TFormLCCGroup& group) {
  for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
    const QRect at(w.mapTo(p, QPoint()), w.size());
    if (!(p == &group ? group.contentsRect() : p->rect()).contains(at)) return false;
    if (p == &group) return true;
  }
  return false;
}

// As a user builds it, with a second group below: the first group's "Fan" takes a fixed
// project position with two further points (its row too tall for the group, whose fan
// rows then scroll), then external fans, one with a point of its own. The first group's
// frame stays whole, its fan rows' scroll box inside it, and the "Fan" button shows whole
// without scrolling, inside the frame, above the next group's.
TEST_F(LccEditorFormTest, GroupButtonsInsideTheirOwnFrame) {
  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "P1";
  pos.fArretiert = true;
  pos.OPList->AddItem();
  pos.OPList->AddItem();
  editor.Model().SortListDialog = [](TSortListModel& dialog) {
    dialog.Select(static_cast<int>(dialog.Rows.size()) - 1);
    return true;
  };
  TFormLCCGroup* first = AddGroup();
  TFormLCCGroup* second = AddGroup();
  editor.show();
  for (int fans = 0; fans <= 3; ++fans) {
    SCOPED_TRACE(::testing::Message() << fans << " fans");
    if (fans > 0) {
      TFormLCCGroupItem* row = AddFanRow(first);
      ASSERT_EQ(row->MyFan()->IsActivePI(), fans == 1);
      if (fans == 2) {
        row->GB_AddOP->click();
        Settle();
      }
    }
    const QRect inside = first->contentsRect();
    for (const QWidget* child : first->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisibleTo(first)) continue;
      EXPECT_TRUE(inside.contains(child->geometry()))
          << child->objectName().toStdString() << " covers the group's frame";
    }
    QPushButton* fan = first->GB_AddGroupItem;
    EXPECT_TRUE(fan->isVisibleTo(first));
    EXPECT_TRUE(WholeInGroup(*fan, *first)) << "cut";
    const QWidget* box = first->parentWidget();
    EXPECT_FALSE(QRect(fan->mapTo(box, QPoint()), fan->size())
                     .intersects(QRect(second->mapTo(box, QPoint()), second->size())))
        << "under the next group";
  }
}

// In German, with a belt-driven fan (every column shown): the point table's headers stand
// apart, none running into its neighbour, and the input power carries its unit in the
// fan's row and in every point row alike.
TEST_F(LccEditorFormTest, PointTableHeadersApartAndPowerUnitInEveryRow) {
  test::SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  row->CB_FanVariant->setCurrentIndex(2);
  emit row->CB_FanVariant->activated(2);
  for (int p = 0; p < 2; ++p) row->GB_AddOP->click();
  Settle();
  std::vector<const QLabel*> headers;
  for (const QLabel* label : row->findChildren<QLabel*>(QRegularExpression("^Header")))
    if (label->isVisibleTo(row) && !label->text().isEmpty()) headers.push_back(label);
  ASSERT_GE(headers.size(), 10u);
  std::sort(headers.begin(), headers.end(),
            [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
  for (std::size_t i = 1; i < headers.size(); ++i)
    EXPECT_GT(headers[i]->x(), headers[i - 1]->geometry().right() + 1)
        << headers[i - 1]->text().toStdString() << " runs into "
        << headers[i]->text().toStdString();
  const std::vector<QPointer<TFormLCCGI_OPoint>> points = row->Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(row->EditPower->Suffix(), " kW");
  for (const auto& point : points) EXPECT_EQ(point->EditPower->Suffix(), " kW");
}

// A fan entered by hand with an input power of 2 kW, a shaft power of 1 kW and drive
// efficiencies (motor 80 %, belt drive 90 %), 1000 hours a year, and a half-load point
// of 50 %: choosing another kind in the row's selector shows that kind's figures at once
// in the fan's row, its point and the group's totals; a kind whose figures are missing
// (no motor efficiency) shows its energy as unknown, never the former kind's.
TEST_F(LccEditorFormTest, FanKindChangeShowsTheNewKindsFigures) {
  const struct {
    const char* Name;
    TPowerVariant Kind;
    double EtaMot;
    double Power;  // input power in kW after the change, 0: unknown
  } cases[] = {
      {"standard motor", pvStdMotor, 80, 1.0 / 0.8},
      {"belt drive", pvBeltDrive, 80, 1.0 / (0.8 * 0.9)},
      {"standard motor without its efficiency", pvStdMotor, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormLCCGroup* group = AddGroup();
    TFormLCCGroupItem* row = AddFanRow(group);
    TLCC_Fan& fan = *row->MyFan();
    fan.mainOP.Power = 2;
    fan.mainOP.ShaftPower = 1;
    fan.mainOP.Eta_Mot = c.EtaMot;
    fan.mainOP.Eta_BD = 90;
    fan.mainOP.HoursPerDay = 10;
    fan.mainOP.DaysPerYear = 100;
    TLCC_OP& half = fan.AddOP();
    half.Load = 50;
    half.HoursPerDay = 10;
    half.DaysPerYear = 100;
    RecalcFan(fan);
    group->MyGroup()->CalcGroup();
    row->FillData();
    Settle();
    ASSERT_DOUBLE_EQ(fan.SumEnergyConsum, 2000 + 250);

    row->CB_FanVariant->setCurrentIndex(c.Kind);
    emit row->CB_FanVariant->activated(c.Kind);
    Settle();
    EXPECT_NEAR(fan.mainOP.Power, c.Power, 1e-9);
    ASSERT_EQ(fan.myOPs.Count(), 1);
    EXPECT_NEAR(fan.myOPs.GetItem(0)->Power, c.Power / 8, 1e-9);
    const bool known = c.Power > 0;
    EXPECT_EQ(fan.EnergyKnown(), known);
    const double energy = known ? std::round(c.Power * 1000) + std::round(c.Power / 8 * 1000) : 0;
    EXPECT_DOUBLE_EQ(fan.SumEnergyConsum, energy);
    EXPECT_EQ(row->QmEditSumEnergyConsum->text().toStdString(),
              LCCKnownText(known, FloatToStrThousands(energy)));
    EXPECT_DOUBLE_EQ(group->MyGroup()->AnnualCosts(), energy * 0.25);
    EXPECT_EQ(group->Label_AnnualCosts->text().toStdString(),
              LCCKnownText(known, DisplayPrice(energy * 0.25, GetCurrencySymbol())));
  }
}

// ---- Two copies of the program on one life-cycle-cost file ---------------------------

enum TLccChangedAnswer { laOverwrite, laSaveAs, laSaveAsCancelled, laCancel };

struct TLccChangedCase {
  const char* Name;
  TLccChangedAnswer Answer;
  bool OwnWritten;    // the window's work is in the file it saved to
  bool OtherKept;     // the other copy's work is still in the shared file
  bool StillChanged;  // the window still holds unsaved work
};

class LccChangedOnDisk : public LccEditorFormTest,
                         public ::testing::WithParamInterface<TLccChangedCase> {
 protected:
  // The names of the groups in file.
  std::vector<std::string> GroupsIn(const std::string& file) {
    TLCC read;
    SilentProgress progress;
    std::vector<std::string> names;
    if (!LoadLCCFile(read, file, prompts, progress, nullptr).Loaded) return names;
    for (const auto& group : read.Items) names.push_back(group->Position());
    return names;
  }
  bool Holds(const std::string& file, const std::string& group) {
    const std::vector<std::string> names = GroupsIn(file);
    return std::find(names.begin(), names.end(), group) != names.end();
  }
};

// The window saves its file; another copy of the program opens it, adds its group and
// saves; the window renames its group and saves: it asks before the other copy's work
// is replaced, and each answer does what it says, Cancel nothing at all. Its own saves
// after that ask nothing.
TEST_P(LccChangedOnDisk, SaveAsksBeforeReplacingTheOtherCopysWork) {
  const TLccChangedCase& c = GetParam();
  test::TempFolder folder;
  UseTempFolder(folder);
  const std::string file = folder.Dir() + "shared.zplf";
  const std::string elsewhere = folder.Dir() + "mine.zplf";
  TFormLCCGroup* group = AddGroup();
  Type(group->Edit_Pos, "FIRST");
  AddFanRow(group);
  prompts.AnswerSaveFile(file);
  editor.GB_SaveAs->click();
  Settle();
  ASSERT_EQ(editor.Model().FileName(), file);
  ASSERT_TRUE(Holds(file, "FIRST"));

  {
    TLCC otherModel;
    ScriptedPrompts otherPrompts;
    TLCCEditorModel other(otherModel, otherPrompts);
    ASSERT_TRUE(other.LoadFile(file));
    otherModel.Items.AddItem().SetPosition("OTHER");
    other.MarkChanged();
    ASSERT_TRUE(other.SaveClick());
    EXPECT_TRUE(otherPrompts.Records().empty()) << "nobody else had written the file";
  }
  ASSERT_TRUE(Holds(file, "OTHER"));

  Type(group->Edit_Pos, "OWN");
  Settle();
  ASSERT_TRUE(editor.Model().Dirty());
  switch (c.Answer) {
    case laOverwrite:
      prompts.AnswerAsk(prOK);
      break;
    case laSaveAs:
      prompts.AnswerAsk(prLater);
      prompts.AnswerSaveFile(elsewhere);
      break;
    case laSaveAsCancelled:
      prompts.AnswerAsk(prLater);
      prompts.AnswerSaveFile("");
      break;
    case laCancel:
      prompts.AnswerAsk(prCancel);
      break;
  }
  const std::size_t before = prompts.Records().size();
  editor.GB_Save->click();
  Settle();
  EXPECT_TRUE(prompts.AllAnswered());
  ASSERT_GT(prompts.Records().size(), before);
  const auto& question = prompts.Records()[before];
  EXPECT_EQ(question.Kind, ScriptedPrompts::TKind::Ask);
  EXPECT_NE(question.Text.find(file), std::string::npos) << "the question names the file";
  const std::string saved = c.Answer == laSaveAs ? elsewhere : file;
  EXPECT_EQ(Holds(saved, "OWN"), c.OwnWritten);
  EXPECT_EQ(Holds(file, "OTHER"), c.OtherKept);
  EXPECT_EQ(editor.Model().Dirty(), c.StillChanged);
  EXPECT_EQ(editor.Model().FileName(), saved);
  EXPECT_EQ(std::filesystem::exists(elsewhere), c.Answer == laSaveAs);

  if (c.OwnWritten) {
    const std::size_t asked = prompts.Records().size();
    Type(group->Edit_Pos, "OWN AGAIN");
    Settle();
    editor.GB_Save->click();
    Settle();
    EXPECT_EQ(prompts.Records().size(), asked) << "the window's own save asks nothing";
    EXPECT_TRUE(Holds(saved, "OWN AGAIN"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LccChangedOnDisk,
    ::testing::Values(TLccChangedCase{"Overwrite", laOverwrite, true, false, false},
                      TLccChangedCase{"SaveAs", laSaveAs, true, true, false},
                      TLccChangedCase{"SaveAsCancelled", laSaveAsCancelled, false, true, true},
                      TLccChangedCase{"Cancel", laCancel, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A geometry kept from an opening before that lies off the screen (the window dragged
// away, a screen gone): each opening shows the window inside the free area of the
// screen, the whole of it where it fits (a window larger keeps its top left corner
// there). The program's filter keeps every window so.
TEST_F(LccEditorFormTest, OpensInsideTheScreen) {
  const std::unique_ptr<QObject> keeper(KeepWindowsInsideTheirScreens());
  const QRect area = editor.screen()->availableGeometry();
  editor.resize(editor.minimumSizeHint().expandedTo(area.size() / 2));
  for (const QPoint kept : {QPoint(area.right() + 400, area.bottom() + 300), QPoint(-3000, -2000),
                            QPoint(area.right() - 100, area.top() + 10)}) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{kept.x(), kept.y()}));
    editor.move(kept);
    editor.show();
    Settle();
    const QRect frame = editor.frameGeometry();
    EXPECT_TRUE(area.contains(frame.topLeft()));
    EXPECT_TRUE(frame.right() <= area.right() || frame.width() > area.width());
    EXPECT_TRUE(frame.bottom() <= area.bottom() || frame.height() > area.height());
    editor.hide();
  }
}

// The window opens at 1240 x 760 where the screen has room. On a 1366 x 768 laptop screen
// with the desktop's panel at the bottom it opens lower, its frame inside the free room
// (about 700 px below the title bar), with every command, field and page inside the
// window (the pages scroll).
TEST_F(LccEditorFormTest, OpensLowerOnALaptopScreen) {
  const QRect laptop(0, 0, 1366, 736);
  editor.move(60, 20);  // as its owner places it
  KeepInsideArea(editor, laptop);
  const QRect framed = editor.geometry().marginsAdded(WindowFrame(editor));
  EXPECT_TRUE(laptop.contains(framed)) << framed.y() << " + " << framed.height();
  EXPECT_GE(editor.width(), 1240);
  editor.show();
  Settle();
  for (const QWidget* w : editor.findChildren<QWidget*>()) {
    const bool control = qobject_cast<const QAbstractButton*>(w) != nullptr ||
                         qobject_cast<const QLineEdit*>(w) != nullptr ||
                         qobject_cast<const QScrollArea*>(w) != nullptr;
    bool scrolled = false;  // in a page, which scrolls
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &editor; p = p->parentWidget())
      scrolled = scrolled || qobject_cast<const QScrollArea*>(p) != nullptr;
    if (!control || scrolled || !w->isVisible()) continue;
    const QRect place(w->mapTo(&editor, QPoint(0, 0)), w->size());
    EXPECT_TRUE(editor.rect().contains(place)) << w->objectName().toStdString();
  }
  editor.hide();
}

// A designation longer than the type field shows its beginning, in a row filled from the
// model and after the user typed into it, with the whole text in the field's tooltip.
TEST_F(LccEditorFormTest, LongTypeShowsItsBeginning) {
  const QString type = "BOXE 160-EC with repair switch, inspection cover and 400 V terminal box";
  AddFan(model.Items.AddItem(), {1.0, 10, 100, 0, 0, 0}).Type = type.toStdString();
  editor.FillDataFromLCC();
  Settle();
  QLineEdit* edit = Group(0)->Items().front()->Edit_Type;
  ASSERT_GT(QFontMetrics(edit->font()).horizontalAdvance(type), edit->width());
  EXPECT_EQ(edit->text(), type);
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(edit->toolTip(), type);

  const QString typed = type + " (replaced 2026)";
  edit->setFocus();
  Type(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(model.Items.GetItem(0)->Items.GetItem(0)->Type, typed.toStdString());
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(edit->toolTip(), typed);
}

// A ".zplf" with a fan of each variant opened in either language: every selector of a
// fan row stands apart from its caption, the caption whole, and the selectors clear of
// the next caption and of the button beside them.
TEST_F(LccEditorFormTest, SelectorCaptionsApartAfterOpeningAFile) {
  test::SampleTranslations translations;
  const test::TempFolder folder;
  UseTempFolder(folder);
  TLCC saved;
  TLCC_Group& group = saved.Items.AddItem();
  for (const TPowerVariant variant : {pvInputPower, pvStdMotor, pvBeltDrive})
    AddFan(group, {1.0, 10, 100, 0, 0, 0}).Variante = variant;
  const std::string file = folder.Dir() + "varianten.zplf";
  ASSERT_TRUE(SaveLCCFile(saved, file, prompts));
  editor.show();
  for (const int language : {1033, 1031}) {
    SCOPED_TRACE(language);
    Globals().AppLanguage->SetLangID(language);
    emit LanguageNotifier().LanguageChanged(language);
    prompts.AnswerOpenFile(file);
    editor.GB_Open->click();
    Settle();
    ASSERT_EQ(editor.Groups().size(), 1u);
    for (const auto& row : editor.Groups().front()->Items()) {
      SCOPED_TRACE(row->CB_FanVariant->currentText().toStdString());
      const auto at = [&row](const QWidget* w) {
        return QRect(w->mapTo(row, QPoint()), w->size());
      };
      std::vector<std::pair<const QLabel*, const QWidget*>> pairs;
      for (const QLabel* label : row->findChildren<QLabel*>())
        if (label->buddy() != nullptr && label->buddy()->isVisibleTo(row))
          pairs.emplace_back(label, label->buddy());
      std::sort(pairs.begin(), pairs.end(),
                [&](const auto& a, const auto& b) { return at(a.first).x() < at(b.first).x(); });
      ASSERT_GE(pairs.size(), row->MyFan()->Variante == pvInputPower ? 1u : 3u);
      int right = -1;
      for (const auto& [label, selector] : pairs) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width()) << "caption cut";
        EXPECT_GT(at(label).left(), right) << "covered by the selector before";
        EXPECT_GT(at(selector).left(), at(label).right()) << "covers its caption";
        right = at(selector).right();
      }
      for (const QWidget* button : {row->GB_EditPoints, row->GB_AddOP})
        if (button->isVisibleTo(row)) {
          EXPECT_LT(right, at(button).left());
        }
    }
  }
}

// In both languages a point row's buttons show their whole captions and keep the layout
// margin to the right edge of their fan row.
TEST_F(LccEditorFormTest, PointRowButtonsWholeAndInsideTheFanRow) {
  test::SampleTranslations translations;
  for (const int language : {1033, 1031}) {
    SCOPED_TRACE(language);
    Globals().AppLanguage->SetLangID(language);
    TFormLCCGroupItem* row = AddFanRow(AddGroup());
    row->GB_AddOP->click();
    Settle();
    ASSERT_EQ(row->Points().size(), 1u);
    const TFormLCCGI_OPoint* point = row->Points().front().data();
    const int margin = row->style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    const int inside = row->contentsRect().right() - margin;
    int left = point->LabelEnergyCons->geometry().right();
    for (const QAbstractButton* button :
         std::initializer_list<const QAbstractButton*>{point->GB_DelOP, point->GB_ChangePointSet}) {
      SCOPED_TRACE(button->text().toStdString());
      ASSERT_TRUE(button->isVisibleTo(row));
      EXPECT_GE(button->width(), button->sizeHint().width()) << "caption cut";
      const QRect at(button->mapTo(row, QPoint()), button->size());
      EXPECT_GT(at.left(), left) << "runs into its left neighbour";
      EXPECT_LE(at.right(), inside) << "no margin to the fan row's edge";
      left = at.right();
    }
  }
}

TEST_F(LccEditorFormTest, FanChoiceAndEditPoints) {
  TFormLCCGroup* group = AddGroup();
  // No fixed position: an external fan without a dialog.
  int dialogs = 0;
  editor.Model().SortListDialog = [&](TSortListModel& dialog) {
    ++dialogs;
    dialog.Select(static_cast<int>(dialog.Rows.size()) - 1);
    return true;
  };
  AddFanRow(group);
  EXPECT_EQ(dialogs, 0);

  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "RLT 1";
  pos.fArretiert = true;
  TFormLCCGroupItem* linked = AddFanRow(group);
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(linked->MyFan()->IsActivePI());
  EXPECT_TRUE(linked->GB_EditPoints->isVisibleTo(linked));
  EXPECT_FALSE(linked->GB_AddOP->isVisibleTo(linked));
  EXPECT_FALSE(linked->EditAirflow->isEnabled());
  AddFanRow(group);  // the position is taken: no dialog
  EXPECT_EQ(dialogs, 1);

  // A changed position: "Abbrechen" does nothing, "Ventilator öffnen" signals and closes.
  pos.FLCCDirty = true;
  bool open = false;
  editor.Model().AskFanChanged = [&] { return open; };
  std::vector<quint64> opened;
  QObject::connect(&editor, &TFormLCCEditor::openProjectFan,
                   [&](quint64 id) { opened.push_back(id); });
  bool closed = false;
  QObject::connect(&editor, &QDialog::finished, [&] { closed = true; });
  editor.show();
  linked->GB_EditPoints->click();
  Settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(closed);
  open = true;
  linked->GB_EditPoints->click();
  Settle();
  EXPECT_EQ(opened, std::vector<quint64>{pos.ID()});
  EXPECT_TRUE(closed);
}

TEST_F(LccEditorFormTest, PaybackPanel) {
  AddFan(model.Items.AddItem(), {3.0, 16, 300, 400, 0, 0});
  AddFan(model.Items.AddItem(), {2.0, 16, 300, 200, 700, 5000});
  model.RoI_Items.AddItem();
  editor.FillDataFromLCC();
  editor.ShowPage(1);
  TFormRoI* roi = editor.Calculations().at(0).data();
  EXPECT_EQ(roi->Label_ReturnOfInvest->text(), "-");
  EXPECT_EQ(roi->LS_CurGroups->count(), 0);
  EXPECT_EQ(roi->LS_NewGroups->count(), 0);
  // Each fill gives the chart new values, never new axes: axes taken off a chart not yet
  // laid out stayed drawn as a small second chart in the plot's corner.
  const QList<QAbstractAxis*> axes = roi->ChartLCC->chart()->axes();
  const qsizetype drawn = roi->ChartLCC->scene()->items().size();

  std::vector<std::size_t> offered;
  roi->PickGroup = [&](TSortListModel& dialog, bool) {
    offered.push_back(dialog.Rows.size());
    dialog.Select(0);
    return true;
  };
  roi->GB_AddCurFans->click();
  roi->GB_AddNewFans->click();
  EXPECT_EQ(offered, (std::vector<std::size_t>{2, 1}));
  EXPECT_EQ(roi->Label_ReturnOfInvest->text(), "4.07 Jahre");
  {
    // the payback in years, in the program's language and number format
    test::SampleTranslations translations;
    for (const bool german : {false, true}) {
      Globals().AppLanguage->SetLangID(german ? 1031 : 1033);
      ScopedFormatSettings format(german ? GermanFormatSettings() : EnglishFormatSettings());
      roi->FillData();
      EXPECT_EQ(roi->Label_ReturnOfInvest->text(), german ? "4,07 Jahre" : "4.07 years");
    }
  }
  EXPECT_EQ(roi->LS_CurGroups->count(), 11);
  EXPECT_EQ(roi->LS_NewGroups->at(10), QPointF(10, 5700 + 26000));
  EXPECT_EQ(roi->ChartLCC->chart()->axes(), axes);
  EXPECT_EQ(roi->ChartLCC->chart()->series().size(), 2);
  EXPECT_EQ(roi->ChartLCC->scene()->items().size(), drawn);

  // A renamed group shows at once.
  editor.FillData();
  TFormLCCGroup* group = editor.Groups().at(0).data();
  Type(group->Edit_Pos, "Halle alt");
  Settle();
  EXPECT_EQ(roi->ALV_CurFans->topLevelItem(0)->text(1), "Halle alt");
  // Deleting a group from the list hides it.
  roi->ALV_NewFans->topLevelItem(0)->setSelected(true);
  EXPECT_TRUE(roi->GB_DelNewFans->isVisibleTo(roi));
  roi->GB_DelNewFans->click();
  EXPECT_EQ(roi->ALV_NewFans->topLevelItemCount(), 0);
  EXPECT_EQ(roi->Label_ReturnOfInvest->text(), "-");
}

// The editor's two choosers, the fan chooser ("Fan" of a group, with a fixed project
// position to choose) and the group chooser ("Add" of a comparison), both the sort list
// in pick mode: each shows its own title and caption in the program's language, as it
// opens and still once a row is picked (the dialog shows its caption again on each
// change of the selection), also after a fan was chosen and the language switched.
struct TChooserCase {
  const char* Name;
  bool FanFirst;      // a fan chosen in English before
  bool German;        // the language switched to German before the chooser opens
  bool GroupChooser;  // the chooser opened: the group chooser, or the fan chooser
  const char* Title;
};

std::ostream& operator<<(std::ostream& out, const TChooserCase& c) { return out << c.Name; }

class LccChooserTitles : public LccEditorFormTest,
                         public ::testing::WithParamInterface<TChooserCase> {
 protected:
  // Opens the chooser through click, reads its title and caption as it opens and once
  // its last row is picked, then takes that row.
  std::vector<std::string> Titles(QPushButton* click) {
    std::vector<std::string> seen;
    const auto read = [&seen](const TFormSortList& dialog) {
      seen.push_back(dialog.windowTitle().toStdString());
      seen.push_back(dialog.LabelCaption->text().toStdString());
    };
    QTimer::singleShot(0, &editor, [&] {
      auto* dialog = editor.findChild<TFormSortList*>();
      if (!dialog) return;
      read(*dialog);
      dialog->ALV_List->setCurrentRow(dialog->ALV_List->count() - 1);
      read(*dialog);
      dialog->GB_Continue->click();
    });
    click->click();
    Settle();
    return seen;
  }
};

TEST_P(LccChooserTitles, EachChooserKeepsItsTitle) {
  const TChooserCase& c = GetParam();
  test::SampleTranslations translations;
  TProjectItem& pos = project.Items.AddItem();
  pos.FPosition = "RLT 1";
  pos.fArretiert = true;
  AddGroup();
  AddGroup();
  if (c.FanFirst) {
    const std::string english = "Select fan";
    EXPECT_EQ(Titles(Group(0)->GB_AddGroupItem), std::vector<std::string>(4, english));
  }
  if (c.German) {
    Globals().AppLanguage->SetLangID(1031);
    emit LanguageNotifier().LanguageChanged(1031);
    Settle();
  }
  // the panels as the switch left them
  QPushButton* open = Group(0)->GB_AddGroupItem;
  if (c.GroupChooser) {
    editor.GB_AddCalculation->click();
    Settle();
    open = editor.Calculations().back()->GB_AddCurFans;
  }
  EXPECT_EQ(Titles(open), std::vector<std::string>(4, c.Title))
      << "title and caption, as it opens and with a row picked";
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, LccChooserTitles,
    ::testing::Values(TChooserCase{"FanEnglish", false, false, false, "Select fan"},
                      TChooserCase{"FanGerman", false, true, false, "Ventilator wählen"},
                      TChooserCase{"GroupEnglish", false, false, true, "Select fan group"},
                      TChooserCase{"GroupGerman", false, true, true, "Ventilatorgruppe wählen"},
                      TChooserCase{"GroupAfterFanAndSwitch", true, true, true,
                                   "Ventilatorgruppe wählen"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stops an axis that would draw more labels than a chart can hold: records the state
// that asked for them and takes fixed ticks, so that the drawing stays small and the test
// fails instead of the window freezing.
class TTickGuard : public QObject {
 public:
  static constexpr double kMostTicks = 40;
  explicit TTickGuard(QChart& chart) {
    for (QAbstractAxis* a : chart.axes()) {
      auto* axis = qobject_cast<QValueAxis*>(a);
      if (!axis) continue;
      const auto check = [this, axis] { Check(*axis); };
      connect(axis, &QValueAxis::minChanged, this, check);
      connect(axis, &QValueAxis::maxChanged, this, check);
      connect(axis, &QValueAxis::tickIntervalChanged, this, check);
      connect(axis, &QValueAxis::tickTypeChanged, this, check);
    }
  }
  std::vector<std::string> Excess;

 private:
  void Check(QValueAxis& axis) {
    if (axis.tickType() != QValueAxis::TicksDynamic) return;
    const double ticks = (axis.max() - axis.min()) / axis.tickInterval();
    if (ticks <= kMostTicks) return;
    Excess.push_back(axis.titleText().toStdString() + ": " + std::to_string(axis.min()) + " to " +
                     std::to_string(axis.max()) + " in steps of " +
                     std::to_string(axis.tickInterval()));
    axis.setTickType(QValueAxis::TicksFixed);
  }
};

// The payback chart of the shown window takes every table of groups and costs a user can
// enter, each on a chart filled for the first time: its axes hold the lines with a
// bounded number of labels all the way.
TEST(LccPaybackChart, BoundedAxesForEveryTableOfGroups) {
  using Fans = std::vector<lcc_fixture::TFanSpec>;
  const struct {
    const char* Name;
    int LifeTime;
    Fans Cur, New;
    const char* Payback;
  } cases[] = {
      {"one group", 10, {{2, 12, 300, 0, 0, 0}}, {}, "-"},
      {"equal costs", 10, {{2, 12, 300, 100, 0, 500}}, {{2, 12, 300, 100, 0, 500}}, "-"},
      {"no payback", 15, {{2, 12, 300, 0, 0, 0}}, {{3, 12, 300, 0, 0, 900}}, "-"},
      {"huge", 100, {{9e5, 24, 366, 1e9, 1e9, 1e12}}, {{1e5, 24, 366, 0, 0, 1e12}}, nullptr},
      {"tiny", 1, {{0.001, 0.1, 1, 0, 0, 0}}, {{0.0005, 0.1, 1, 0, 0, 0.01}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TProject project;
    TLCC model(&project);
    SetRates(model, 0.25, 400, c.LifeTime);
    for (const Fans* fans : {&c.Cur, &c.New}) {
      if (fans->empty()) continue;
      TLCC_Group& group = model.Items.AddItem();
      for (const auto& fan : *fans) AddFan(group, fan);
    }
    model.RoI_Items.AddItem();
    ScriptedPrompts prompts;
    TFormLCCEditor editor(model, prompts);
    editor.FillDataFromLCC();
    editor.show();
    editor.ShowPage(1);
    Settle();
    TFormRoI* roi = editor.Calculations().at(0).data();
    TTickGuard guard(*roi->ChartLCC->chart());
    roi->PickGroup = [](TSortListModel& dialog, bool) {
      dialog.Select(0);
      return true;
    };
    roi->GB_AddCurFans->click();
    if (!c.New.empty()) roi->GB_AddNewFans->click();
    Settle();
    EXPECT_TRUE(guard.Excess.empty()) << guard.Excess.front();
    if (c.Payback) {
      EXPECT_EQ(roi->Label_ReturnOfInvest->text().toStdString(), c.Payback);
    }
    for (QAbstractAxis* a : roi->ChartLCC->chart()->axes()) {
      auto* axis = qobject_cast<QValueAxis*>(a);
      ASSERT_NE(axis, nullptr);
      EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
      EXPECT_LE((axis->max() - axis->min()) / axis->tickInterval(), 10.5)
          << axis->titleText().toStdString();
    }
    // every point of both lines within the axes
    const auto* x = qobject_cast<QValueAxis*>(roi->ChartLCC->chart()->axes(Qt::Horizontal).at(0));
    const auto* y = qobject_cast<QValueAxis*>(roi->ChartLCC->chart()->axes(Qt::Vertical).at(0));
    for (const QLineSeries* line : {roi->LS_CurGroups, roi->LS_NewGroups}) {
      for (const QPointF& p : line->points()) {
        EXPECT_LE(p.x(), x->max());
        EXPECT_LE(p.y(), y->max());
      }
    }
    EXPECT_EQ(roi->LS_CurGroups->count(), c.LifeTime + 1);
    EXPECT_EQ(x->max(), c.LifeTime);
  }
}

TEST_F(LccEditorFormTest, OpenAndClearRebuildThePanels) {
  test::TempFolder folder;
  Globals().ProjectTempDir = folder.Dir() + "tmp/";
  std::filesystem::create_directories(Globals().ProjectTempDir);
  TLCC saved;
  AddFan(saved.Items.AddItem(), {1.0, 10, 100, 0, 0, 0});
  saved.RoI_Items.AddItem().CurGroups = {1};
  const std::string file = folder.Dir() + "a.zplf";
  ASSERT_TRUE(SaveLCCFile(saved, file, prompts));

  AddGroup();
  AddGroup();
  // Unsaved: "Open" and cancel in the question keeps model and panels.
  prompts.AnswerOpenFile(file);
  prompts.AnswerAsk(prCancel);
  editor.GB_Open->click();
  Settle();
  EXPECT_EQ(model.Items.Count(), 2);
  EXPECT_EQ(editor.Groups().size(), 2u);
  // "Verwerfen": the file's group and comparison, each with its panel.
  prompts.AnswerOpenFile(file);
  prompts.AnswerAsk(prLater);
  editor.GB_Open->click();
  Settle();
  ASSERT_EQ(model.Items.Count(), 1);
  ASSERT_EQ(editor.Groups().size(), 1u);
  EXPECT_EQ(editor.Groups()[0]->MyGroup(), model.Items.GetItem(0));
  EXPECT_EQ(editor.Calculations().size(), 1u);
  EXPECT_FALSE(editor.Model().Dirty());
  // Clear: no panel is left.
  editor.GB_Clear->click();
  Settle();
  EXPECT_EQ(model.Items.Count(), 0);
  EXPECT_TRUE(editor.Groups().empty());
  EXPECT_TRUE(editor.Calculations().empty());
  EXPECT_TRUE(prompts.AllAnswered());
}

// A value its point cannot take is refused with a message when the typing ends, and the
// value from before stays; a minus reaches the edit to be refused, not dropped.
TEST_F(LccEditorFormTest, OutOfRangeInputRefusedAndOldValueKept) {
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  TLCC_OP& main = model.Items.GetItem(0)->Items.GetItem(0)->mainOP;
  for (const auto& [edit, text] : {std::pair{row->EditHours, "8"}, {row->EditPressure, "300"}}) {
    Type(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  const struct {
    TQmEdit* Edit;
    const char* Typed;
    double Kept;
    double TLCC_OP::*Value;
  } cases[] = {{row->EditHours, "30", 8, &TLCC_OP::HoursPerDay},
               {row->EditPressure, "-50", 300, &TLCC_OP::Pressure},
               {row->EditPower, "99999999999999999999999", 0, &TLCC_OP::Power},
               {row->EditAirflow, "2E7", 0, &TLCC_OP::Airflow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    prompts.Clear();
    Type(c.Edit, c.Typed);
    EXPECT_EQ(c.Edit->text().toStdString(), c.Typed);
    EXPECT_DOUBLE_EQ(main.*c.Value, c.Kept);
    QTest::keyClick(c.Edit, Qt::Key_Return);
    Settle();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].Text.find(c.Typed), std::string::npos);
    EXPECT_EQ(c.Edit->text().toStdString(), FloatToStr(c.Kept));
  }
  // days as a point row takes them
  row->GB_AddOP->click();
  Settle();
  TFormLCCGI_OPoint* point = row->Points().back().data();
  prompts.Clear();
  Type(point->EditDays, "400");
  QTest::keyClick(point->EditDays, Qt::Key_Return);
  EXPECT_EQ(point->MyPoint()->DaysPerYear, 0);
  EXPECT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(point->EditDays->text(), "0");
}

// A figure a fan row cannot take is refused when its edit is left, whichever way: Tab,
// Return or a click into the hours. The message comes at once (not at the next click),
// the focus is back in the refused edit with the value from before, and what is typed
// afterwards (a power, then the hours) is taken.
TEST_F(LccEditorFormTest, RefusedWhenTheFieldIsLeftAndWhatIsTypedAfterKept) {
  editor.show();
  QApplication::setActiveWindow(&editor);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  const TLCC_OP& main = row->MyFan()->mainOP;
  const struct {
    const char* Name;
    std::function<void(TQmEdit*)> Leave;
  } ways[] = {{"Tab", [](TQmEdit* e) { QTest::keyClick(e, Qt::Key_Tab); }},
              {"Return", [](TQmEdit* e) { QTest::keyClick(e, Qt::Key_Return); }},
              {"click into the hours",
               [row](TQmEdit*) { QTest::mouseClick(row->EditHours, Qt::LeftButton); }}};
  const struct {
    TQmEdit* Edit;
    const char* Typed;
    double TLCC_OP::*Value;
  } refused[] = {{row->EditPower, "1E23", &TLCC_OP::Power},
                 {row->EditPower, "999999999999999999999999", &TLCC_OP::Power},
                 {row->EditAirflow, "2E7", &TLCC_OP::Airflow}};
  double hours = 1;
  for (const auto& way : ways) {
    for (const auto& c : refused) {
      SCOPED_TRACE(std::string(way.Name) + " " + c.Typed);
      const double kept = main.*c.Value;
      prompts.Clear();
      c.Edit->setFocus();
      c.Edit->selectAll();
      QTest::keyClicks(c.Edit, c.Typed);
      EXPECT_EQ(c.Edit->text().toStdString(), c.Typed);
      way.Leave(c.Edit);
      // the refusal comes once the focus has moved, and brings it back
      test::WaitUntil([&] { return !prompts.Messages().empty() && c.Edit->hasFocus(); });
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_NE(prompts.Messages()[0].Text.find(c.Typed), std::string::npos);
      EXPECT_TRUE(c.Edit->hasFocus());
      EXPECT_EQ(c.Edit->text().toStdString(), FloatToStr(kept));
      EXPECT_EQ(c.Edit->selectedText(), c.Edit->text());
      EXPECT_DOUBLE_EQ(main.*c.Value, kept);
      // typed after the refusal: into the refused edit, then into the hours
      QTest::keyClicks(c.Edit, "3");
      QTest::keyClick(c.Edit, Qt::Key_Tab);
      row->EditHours->setFocus();
      row->EditHours->selectAll();
      hours = hours == 8 ? 9 : 8;
      QTest::keyClicks(row->EditHours, QString::number(hours));
      QTest::keyClick(row->EditHours, Qt::Key_Tab);
      test::WaitUntil([&] { return main.*c.Value == 3 && main.HoursPerDay == hours; });
      Settle();
      EXPECT_EQ(prompts.Messages().size(), 1u);
      EXPECT_DOUBLE_EQ(main.*c.Value, 3);
      EXPECT_DOUBLE_EQ(main.HoursPerDay, hours);
    }
  }
}

// A cost setting the model cannot take (an absurd rate, a negative lifetime, an empty CO2
// rate) is refused with a message when the typing ends, and the setting from before stays
// in the model, the totals and the edit; on the way a value in range is taken.
TEST_F(LccEditorFormTest, CostSettingsOutOfRangeRefusedAndOldValueKept) {
  const struct {
    QLineEdit* Edit;
    const char* Typed;
    double Kept;
    double (TLCC::*Value)() const;
  } cases[] = {{editor.Edit_LCC_ER, "1E23", 0.25, &TLCC::ElectricityRate},
               {editor.Edit_LCC_LT, "-5", 10, nullptr},
               {editor.Edit_LCC_Co2, "", 400, &TLCC::CO2Rate}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Edit->objectName().toStdString() + " " + c.Typed);
    prompts.Clear();
    if (*c.Typed != '\0') {
      Type(c.Edit, c.Typed);
    } else {
      c.Edit->selectAll();
      QTest::keyClick(c.Edit, Qt::Key_Backspace);
    }
    const auto value = [&] { return c.Value ? (model.*c.Value)() : model.LifeTime(); };
    EXPECT_DOUBLE_EQ(value(), c.Kept);
    QTest::keyClick(c.Edit, Qt::Key_Return);
    Settle();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].Text.find(std::string(c.Typed) + " "), std::string::npos)
        << prompts.Messages()[0].Text;
    EXPECT_EQ(c.Edit->text().toStdString(), FloatToStr(c.Kept));
    EXPECT_DOUBLE_EQ(value(), c.Kept);
  }
  prompts.Clear();
  Type(editor.Edit_LCC_LT, "15");
  QTest::keyClick(editor.Edit_LCC_LT, Qt::Key_Return);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(model.LifeTime(), 15);
}

// A whole-number edit of the window (the lifetime) and of a fan row (the days per year)
// reads its text as every figure edit does, in the program's number format: a whole figure
// written with a decimal part is that figure (never 0), grouping makes thousands that are
// refused as out of range, and a fraction is refused; a refused text keeps the value from
// before.
struct TWholeFigureCase {
  const char* Name;
  bool German;
  const char* Typed;
  int Taken;  // 0: refused
};

void PrintTo(const TWholeFigureCase& c, std::ostream* os) {
  *os << c.Name << " \"" << c.Typed << "\"";
}

class LccWholeFigureEdits : public LccEditorFormTest,
                            public ::testing::WithParamInterface<TWholeFigureCase> {
 protected:
  ScopedFormatSettings format{GetParam().German ? GermanFormatSettings() : EnglishFormatSettings()};
};

TEST_P(LccWholeFigureEdits, WholeFigureTakenOtherTextRefused) {
  const TWholeFigureCase& c = GetParam();
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  Type(row->EditDays, "200");
  QTest::keyClick(row->EditDays, Qt::Key_Return);
  const TLCC_OP& main = row->MyFan()->mainOP;
  const struct {
    QLineEdit* Edit;
    int Kept;
    std::function<int()> Value;
  } edits[] = {{editor.Edit_LCC_LT, 10, [this] { return model.LifeTime(); }},
               {row->EditDays, 200, [&main] { return main.DaysPerYear; }}};
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Edit->objectName().toStdString());
    prompts.Clear();
    Type(e.Edit, c.Typed);
    QTest::keyClick(e.Edit, Qt::Key_Return);
    Settle();
    const int expected = c.Taken ? c.Taken : e.Kept;
    EXPECT_EQ(e.Value(), expected);
    EXPECT_EQ(e.Edit->text().toStdString(), FloatToStr(expected));
    if (c.Taken) {
      EXPECT_TRUE(prompts.Messages().empty());
    } else {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_NE(prompts.Messages()[0].Text.find(std::string(c.Typed) + " "), std::string::npos)
          << prompts.Messages()[0].Text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothNumberFormats, LccWholeFigureEdits,
    ::testing::Values(TWholeFigureCase{"EnglishPointZero", false, "2.0", 2},
                      TWholeFigureCase{"EnglishTwelvePointZero", false, "12.0", 12},
                      TWholeFigureCase{"EnglishThreeDecimalZeros", false, "2.000", 2},
                      TWholeFigureCase{"EnglishFraction", false, "2.5", 0},
                      TWholeFigureCase{"EnglishThousands", false, "2,000", 0},
                      TWholeFigureCase{"GermanThreeDecimalZeros", true, "2,000", 2},
                      TWholeFigureCase{"GermanThousands", true, "2.000", 0},
                      TWholeFigureCase{"GermanCommaZero", true, "12,0", 12},
                      TWholeFigureCase{"GermanFraction", true, "2,5", 0}),
    [](const ::testing::TestParamInfo<TWholeFigureCase>& info) { return info.param.Name; });

// Values too long for their fields show rounded for the width, never cut.
TEST_F(LccEditorFormTest, LongValuesRoundedForTheirFields) {
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  for (const auto& [edit, typed] :
       {std::pair{row->EditPower, "7.777777"}, {row->EditAirflow, "9999999.99"}}) {
    SCOPED_TRACE(typed);
    Type(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_NE(edit->text().toStdString(), typed);
    const QFontMetrics metrics(edit->font());
    EXPECT_LE(metrics.horizontalAdvance(edit->ShownText()), edit->width() - 4)
        << edit->ShownText().toStdString();
  }
  EXPECT_DOUBLE_EQ(model.Items.GetItem(0)->Items.GetItem(0)->mainOP.Airflow, 9999999.99);
}

// A fan's costs show in their fields as every window and printout writes a price (two
// decimals, thousands grouped: "1,000.00", not "1000"), typed or read from the model, in
// both languages; the text shown reads back as the same figure when typed again.
TEST_F(LccEditorFormTest, FanCostsShowAsPriceTexts) {
  test::SampleTranslations translations;
  InBothLanguages([&] {
    const bool german = Globals().AppLanguage->LangID() == 1031;
    TFormLCCGroupItem* row = AddFanRow(AddGroup());
    const auto enter = [](QLineEdit* edit, const QString& text) {
      Type(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
      Settle();
    };
    enter(row->QmEdit_Investment, "1000");
    enter(row->QmEdit_Installation, german ? "1234,5" : "1234.5");
    enter(row->QmEdit_Maintenance, "80");
    ASSERT_TRUE(prompts.Messages().empty());
    TLCC_Fan& fan = *row->MyFan();
    EXPECT_DOUBLE_EQ(fan.Investment, 1000);
    EXPECT_DOUBLE_EQ(fan.InstallCost, 1234.5);
    EXPECT_DOUBLE_EQ(fan.MaintenanceCosts, 80);
    EXPECT_EQ(row->QmEdit_Investment->text().toStdString(), german ? "1.000,00" : "1,000.00");
    EXPECT_EQ(row->QmEdit_Installation->text().toStdString(), german ? "1.234,50" : "1,234.50");
    EXPECT_EQ(row->QmEdit_Maintenance->text().toStdString(), german ? "80,00" : "80.00");
    // the shown text typed again is the same figure
    enter(row->QmEdit_Investment, row->QmEdit_Investment->text());
    EXPECT_DOUBLE_EQ(fan.Investment, 1000);
    // a fan read from the model
    fan.Investment = 2500.5;
    editor.FillDataFromLCC();
    Settle();
    TFormLCCGroupItem* shown =
        Group(static_cast<int>(editor.Groups().size()) - 1)->Items().back().data();
    EXPECT_EQ(shown->QmEdit_Investment->text().toStdString(), DisplayPrice(2500.5));
    EXPECT_EQ(shown->QmEdit_Investment->text().toStdString(), german ? "2.500,50" : "2,500.50");
  });
}

struct TLargeFanCase {
  const char* Name;
  bool German;
  const char *Rate, *Power, *Days, *Costs;
};

void PrintTo(const TLargeFanCase& c, std::ostream* os) { *os << c.Name; }

class LccLargeFanResults : public LccEditorFormTest,
                           public ::testing::WithParamInterface<TLargeFanCase> {};

// A large fan's energy and costs, typed into the window at its least size, show whole in
// their fields: as written where they fit, else money in whole units or a figure without
// its thousands marks, never cut at the front ("18.978.100,00" for 218.978.100,00).
TEST_P(LccLargeFanResults, ResultsWholeInTheirFields) {
  const TLargeFanCase& c = GetParam();
  test::SampleTranslations translations;
  Globals().AppLanguage->SetLangID(c.German ? 1031 : 1033);
  ScopedFormatSettings format(c.German ? GermanFormatSettings() : EnglishFormatSettings());
  editor.show();
  editor.resize(0, 0);
  const auto enter = [](QLineEdit* edit, const char* text) {
    Type(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
  };
  enter(editor.Edit_LCC_ER, c.Rate);
  TFormLCCGroupItem* row = AddFanRow(AddGroup());
  enter(row->EditPower, c.Power);
  enter(row->EditHours, "24");
  enter(row->EditDays, c.Days);
  for (TQmEdit* e : {row->QmEdit_Maintenance, row->QmEdit_Installation, row->QmEdit_Investment})
    enter(e, c.Costs);
  ASSERT_TRUE(prompts.Messages().empty());
  const TLCC_Fan& fan = *row->MyFan();
  const struct {
    TQmEdit* Edit;
    double Value;
    bool Money;
  } results[] = {{row->QmEditSumEnergyConsum, fan.SumEnergyConsum, false},
                 {row->QmEditEnergyCosts, fan.SumEnergyCosts, true},
                 {row->QmEditAnnualCosts, fan.AnnualCost, true},
                 {row->QmEditLifeTimeCost, fan.LifeTimeCost, true}};
  for (const auto& r : results) {
    SCOPED_TRACE(r.Edit->objectName().toStdString());
    const QString shown = r.Edit->ShownText();
    const int frame = r.Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, r.Edit);
    EXPECT_LE(QFontMetrics(r.Edit->font()).horizontalAdvance(shown),
              r.Edit->width() - 2 * frame - 4)
        << shown.toStdString();
    const std::string figure = r.Edit->text().toStdString();
    const std::vector<std::string> whole =
        r.Money ? std::vector{DisplayPrice(r.Value), FloatToStrThousands(std::round(r.Value))}
                : std::vector{FloatToStrThousands(r.Value), FloatToStr(r.Value)};
    EXPECT_NE(std::find(whole.begin(), whole.end(), figure), whole.end()) << figure;
  }
  Globals().AppLanguage->SetLangID(1033);
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, LccLargeFanResults,
    ::testing::Values(TLargeFanCase{"GermanUsersFan", true, "2,5", "9999", "365", "999999"},
                      TLargeFanCase{"EnglishUsersFan", false, "2.5", "9999", "365", "999999"},
                      TLargeFanCase{"GermanLargest", true, "100", "10000", "366", "1000000000"},
                      TLargeFanCase{"EnglishLargest", false, "100", "10000", "366", "1000000000"}),
    [](const ::testing::TestParamInfo<TLargeFanCase>& info) { return info.param.Name; });

// A small fan's power shows in every row with the three digits its energy is computed
// from (0.0157 kW, not 0.016 kW beside the energy of 0.0157 kW), in both languages.
TEST_F(LccEditorFormTest, SmallPowersShowTheDigitsOfTheirEnergy) {
  test::SampleTranslations translations;
  InBothLanguages([&] {
    TFormLCCGroupItem* row = AddFanRow(AddGroup());
    Type(row->EditHours, "12");
    QTest::keyClick(row->EditHours, Qt::Key_Return);
    Type(row->EditDays, "300");
    QTest::keyClick(row->EditDays, Qt::Key_Return);
    Type(row->EditPower, FloatToStr(0.0157).c_str());
    QTest::keyClick(row->EditPower, Qt::Key_Return);
    for (const char* load : {"80", "60"}) {
      row->GB_AddOP->click();
      Settle();
      Type(row->Points().back()->EditLoad, load);
      Type(row->Points().back()->EditHours, "2");
      QTest::keyClick(row->Points().back()->EditHours, Qt::Key_Return);
    }
    Settle();
    const TLCC_Fan& fan = *row->MyFan();
    ASSERT_EQ(row->Points().size(), 2u);
    std::vector<std::pair<TQmEdit*, double>> shown = {{row->EditPower, fan.mainOP.Power}};
    for (int i = 0; i < 2; ++i)
      shown.emplace_back(row->Points()[i]->EditPower, fan.myOPs.GetItem(i)->Power);
    for (const auto& [edit, power] : shown) {
      EXPECT_EQ(edit->text().toStdString(), FloatToStr(RoundSignificant(3, 0, power)));
      EXPECT_EQ(edit->ShownText().toStdString(), FloatToStr(RoundSignificant(3, 0, power)) + " kW");
    }
  });
}

// A fan row of a catalogue article shows its type in the program language, also when
// the row was written in the other one and read from a file; a type the user wrote and
// a row without the article's text key show as stored.
TEST_F(LccEditorFormTest, FanRowTypeFollowsTheProgramLanguage) {
  test::SampleTranslations translations;
  const test::TempFolder folder;
  UseTempFolder(folder);
  TProject source;
  TLCC saved(&source);
  TLCC_Group& group = saved.Items.AddItem();
  const struct {
    const char* key;
    const char* stored;
    const char* shown;
  } rows[] = {
      {"$T_ART_1000102", "BOXE 160-EC mit Reparaturschalter", "BOXE 160-EC with repair switch"},
      {"$T_ART_1000102", "Mein Ventilator", "Mein Ventilator"},
      {"", "Handeingabe mit Reparaturschalter", "Handeingabe mit Reparaturschalter"}};
  for (const auto& row : rows) {
    TProjectItem& pos = source.Items.AddItem();
    pos.PIFan().ArtNo = "1000102";
    pos.ArtNoItem->LangID = row.key;
    pos.ArtNoItem->Bezeichnung = "BOXE 160-EC mit Reparaturschalter";
    TLCC_Fan& fan = group.Items.AddItem();
    fan.SetProjectItem(&pos);
    fan.Type = row.stored;
  }
  const std::string file = folder.Dir() + "typen.zplf";
  ASSERT_TRUE(SaveLCCFile(saved, file, prompts));
  prompts.AnswerOpenFile(file);
  editor.GB_Open->click();
  Settle();
  ASSERT_EQ(editor.Groups().size(), 1u);
  const auto& items = editor.Groups().front()->Items();
  ASSERT_EQ(items.size(), std::size(rows));
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i]->Edit_Type->text().toStdString(), rows[i].shown) << "row " << i + 1;
  EXPECT_TRUE(prompts.AllAnswered());
}

// The report's PDF carries the groups, totals and comparison results, with the
// payback page never shown; the options decide the address blocks.
// A group's captions follow a switch of the program's language, as the window's own do.
// Groups, their fan rows and the choices of a row follow a switch of the language, as a
// row added afterwards does; the group name's caption stays whole and apart from its
// field, and CO2 is written alike over the window, in either language.
TEST_F(LccEditorFormTest, GroupCaptionsFollowTheProgramLanguage) {
  test::SampleTranslations translations;
  AddFanRow(AddGroup());
  const auto shows = [this](const char* text) {
    for (const QLabel* label : editor.findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  };
  const auto variants = [this] {
    const QComboBox* box = editor.Groups().front()->Items().front()->CB_FanVariant;
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items.join('|').toStdString();
  };
  // the group name's caption whole and clear of its field, as the layout spacing apart
  const auto nameApart = [this] {
    const TFormLCCGroup& group = *editor.Groups().front();
    for (const QLabel* label : group.findChildren<QLabel*>()) {
      if (label->buddy() != group.Edit_Pos) continue;
      SCOPED_TRACE(label->text().toStdString());
      const double text = QFontMetricsF(label->font()).horizontalAdvance(label->text());
      EXPECT_LE(text, label->contentsRect().width()) << "caption cut";
      EXPECT_GE(group.Edit_Pos->x() - (label->x() + text),
                group.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing))
          << "caption touches its field";
      return;
    }
    ADD_FAILURE() << "no caption for the group name";
  };
  // CO2 written one way over the window, the cost settings as the groups
  const auto co2Alike = [this] {
    int shown = 0;
    for (const QLabel* label : editor.findChildren<QLabel*>()) {
      const QString text = label->text();
      if (!text.contains("CO", Qt::CaseSensitive)) continue;
      ++shown;
      EXPECT_FALSE(text.contains("<sub>") || text.contains(QChar(0x2082))) << text.toStdString();
    }
    EXPECT_GE(shown, 3) << "the cost setting and the group's two sums";
  };
  EXPECT_TRUE(shows("Cost per year:"));
  EXPECT_TRUE(shows("Type:"));
  nameApart();
  co2Alike();
  const std::string english = variants();
  Globals().AppLanguage->SetLangID(1031);
  emit LanguageNotifier().LanguageChanged(1031);
  Settle();
  nameApart();
  co2Alike();
  EXPECT_TRUE(shows("Kosten pro Jahr:"));
  EXPECT_FALSE(shows("Cost per year:"));
  EXPECT_TRUE(shows("Typ:"));
  EXPECT_FALSE(shows("Type:")) << "the fan row keeps the old language";
  EXPECT_NE(variants(), english);
  EXPECT_NE(variants().find("Riementrieb"), std::string::npos) << variants();
}

TEST(LccReportPdf, GroupsTotalsAndResults) {
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  Globals().MyAddress.MyName = "Eigene Person";
  TLCCReport report(model);
  TExportOptions options;
  report.Prepare(options);
  // the cost pages only, with neither address block
  for (const report::TPreparedPage& page : report.Report().Prepared().Pages) {
    EXPECT_TRUE(page.Find("Pic_LCC").empty());
    EXPECT_TRUE(page.Find("MemoPocNameLCC").empty());
    EXPECT_TRUE(page.Find("MemoYourNameLCC").empty());
  }

  options.ClientContact = options.MyContact = options.ArticleList = true;
  test::TempFolder folder;
  const std::string file = folder.Dir() + "lcc.pdf";
  ASSERT_TRUE(report.ExportPdf(options, file));
  const std::string text = report::test::PdfText(file);
  for (const TLCC_Group* g : {model.Items.GetItem(0), model.Items.GetItem(1)}) {
    EXPECT_NE(text.find(g->Position()), std::string::npos) << g->Position();
    EXPECT_NE(text.find(DisplayPrice(g->LifeTimeCost(), GetCurrencySymbol())), std::string::npos);
  }
  EXPECT_NE(text.find("Tausch"), std::string::npos);
  EXPECT_NE(text.find("Eigene Person"), std::string::npos);
  EXPECT_GT(report.Report().Prepared().PageCount(), 1);
  // the own contact sits in the client block, the separate band is hidden
  EXPECT_FALSE(report.Report().FindObject("ChildYourContact")->Visible);
  ResetGlobals();
}

// In either print language the fan's line (position, type and article number) prints
// whole, a long designation too, and every money figure of a fan carries the currency.
TEST(LccReportPdf, FanLineWholeAndMoneyWithItsCurrency) {
  test::SampleTranslations translations;
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  TLCC_Fan& fan = *model.Items.GetItem(1)->Items.GetItem(0);
  fan.Type = "BOXE 160-EC with repair switch 400 V";
  fan.ArtNo = "1000102";
  TCurrency euro;
  euro.Symbol = "€";
  EngineGlobals().CurrentCurrency = &euro;
  TLCCReport report(model);
  const QString currency = QString::fromStdString(GetCurrencySymbol());
  for (const int language : {1033, 1031}) {
    SCOPED_TRACE(language);
    Globals().PrintLanguage = language;
    report.Prepare(TExportOptions{});
    int fans = 0;
    for (const report::TPreparedPage& page : report.Report().Prepared().Pages) {
      for (const char* name :
           {"Label_Position", "Position", "Label_Type", "Type", "Label_ArtNo", "PartNo"})
        for (const report::TPreparedItem* item : page.Find(name))
          EXPECT_FALSE(item->Clipped) << name << ": " << item->Text.toStdString();
      for (const char* name : {"Installation", "Investment", "Maintenance", "EnergyCosts", "LCC"})
        for (const report::TPreparedItem* item : page.Find(name)) {
          EXPECT_TRUE(item->Text.contains(currency)) << name << ": " << item->Text.toStdString();
          EXPECT_FALSE(item->Clipped) << name << ": " << item->Text.toStdString();
        }
      fans += static_cast<int>(page.Find("LCC").size());
    }
    int modelFans = 0;
    for (const auto& group : model.Items) modelFans += group->Items.Count();
    EXPECT_EQ(fans, modelFans);
  }
  EngineGlobals().CurrentCurrency = nullptr;
  ResetGlobals();
}

// A fan without installation, investment or maintenance costs prints them as money, each
// apart from its currency in the file's text as every other figure of the report.
TEST(LccReportPdf, NoCostsPrintedAsMoneyApartFromTheCurrency) {
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  TLCC_Fan& fan = *model.Items.GetItem(1)->Items.GetItem(0);
  fan.InstallCost = fan.Investment = fan.MaintenanceCosts = 0;
  RecalcFan(fan);
  model.Items.GetItem(1)->CalcGroup();
  TCurrency dollar;
  dollar.Symbol = "$";
  EngineGlobals().CurrentCurrency = &dollar;
  TLCCReport report(model);
  test::TempFolder folder;
  const std::string file = folder.Dir() + "lcc.pdf";
  ASSERT_TRUE(report.ExportPdf(TExportOptions{}, file));
  const std::string text = report::test::PdfText(file);
  EXPECT_EQ(text.find("0$"), std::string::npos) << text;
  EXPECT_NE(text.find("0.00 $/"), std::string::npos) << "maintenance per year";
  EXPECT_NE(text.find("500.00 $"), std::string::npos) << "another fan's installation";
  EngineGlobals().CurrentCurrency = nullptr;
  ResetGlobals();
}

// A fan entered by hand (0.835 kW, 10 h a day, 200 days) in a new group of the model: its
// main point at the airflow and pressure of `main`, further points (0.41234 kW) at each
// of `further`; the group calculated.
void AddHandFan(TLCC& model, std::pair<double, double> main,
                const std::vector<std::pair<double, double>>& further) {
  TLCC_Group& group = model.Items.AddItem();
  TLCC_Fan& fan = AddFan(group, {0.835, 10, 200});
  fan.mainOP.Airflow = main.first;
  fan.mainOP.Pressure = main.second;
  for (const auto& [airflow, pressure] : further) {
    TLCC_OP& point = fan.myOPs.AddItem();
    point.PointSet = TPointSet::psPoint;
    point.Airflow = airflow;
    point.Pressure = pressure;
    point.Power = 0.41234;
  }
  group.CalcGroup();
}

// The texts the prepared report prints in the objects of that name, page by page.
std::vector<std::string> Printed(TLCCReport& report, const char* name) {
  std::vector<std::string> texts;
  for (const report::TPreparedPage& page : report.Report().Prepared().Pages)
    for (const report::TPreparedItem* item : page.Find(name))
      texts.push_back(item->Text.toStdString());
  return texts;
}

// Each figure of a point prints as the rounded copy gives it, in the precision of its
// unit, never cut to fixed decimals: an inWG pressure keeps its decimals ("1.21",
// "0.741", not "1"), a small pressure in Pa keeps its two digits, a fan entered by hand
// rounds as a project position does, and an input power keeps three digits.
TEST(LccReportPdf, PointFiguresInThePrecisionOfTheirUnits) {
  ScopedFormatSettings format(EnglishFormatSettings());
  const struct {
    const char* Name;
    std::uint8_t Unit;
    double Airflow, Pressure, FurtherPressure;
    std::vector<std::string> Airflows, Pressures;
  } cases[] = {
      {"cfm and inWG", 1, 1180, 1.21, 0.741, {"1,180", "590"}, {"1.21", "0.741"}},
      {"m3/h and Pa", 0, 12345.6, 350.4, 7.43, {"12,346", "6,173"}, {"350", "7.5"}},
      {"l/s and Pa", 2, 555.55, 1234.6, 24.444, {"556", "278"}, {"1,235", "24.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Globals().SelUnit = c.Unit;
    TLCC model;
    AddHandFan(model, {c.Airflow, c.Pressure}, {{c.Airflow / 2, c.FurtherPressure}});
    TLCCReport report(model);
    report.Prepare(TExportOptions{});
    EXPECT_EQ(Printed(report, "MemoOPAirflow"), c.Airflows);
    EXPECT_EQ(Printed(report, "MemoOPPressure"), c.Pressures);
    EXPECT_EQ(Printed(report, "MemoOPPower"), (std::vector<std::string>{"0.835", "0.412"}));
  }
  ResetGlobals();
}

// The editor shows each point's airflow and pressure as the report prints them, whole in
// their fields: inWG pressures with their three digits ("0.772", not "0.8"), also in the
// editor opened anew, for a fan entered by hand and in both languages.
TEST(LccEditorFigures, PointFiguresAsTheReportPrintsThem) {
  test::SampleTranslations translations;
  InBothLanguages([] {
    SetSelUnit(1);  // cfm and inWG
    TProject project;
    TLCC model(&project);
    AddHandFan(model, {987.62, 1.2049}, {{871.23, 0.77151}, {871.23, 0.56932}});
    TLCCReport report(model);
    report.Prepare(TExportOptions{});
    const std::vector<std::string> pressures = Printed(report, "MemoOPPressure");
    ASSERT_EQ(pressures,
              (std::vector<std::string>{FloatToStr(1.21), FloatToStr(0.772), FloatToStr(0.57)}));
    const std::vector<std::string> airflows = Printed(report, "MemoOPAirflow");
    for (int opened = 0; opened < 2; ++opened) {
      SCOPED_TRACE(opened == 0 ? "opened" : "opened anew");
      ScriptedPrompts prompts;
      TFormLCCEditor editor(model, prompts);
      editor.FillDataFromLCC();
      editor.show();
      Settle();
      TFormLCCGroupItem* row = editor.Groups().at(0)->Items().at(0).data();
      ASSERT_EQ(row->Points().size(), 2u);
      std::vector<TQmEdit*> edits = {row->EditPressure};
      std::vector<TQmEdit*> airflowEdits = {row->EditAirflow};
      for (const auto& point : row->Points()) {
        edits.push_back(point->EditPressure);
        airflowEdits.push_back(point->EditAirflow);
      }
      for (std::size_t i = 0; i < edits.size(); ++i) {
        EXPECT_EQ(edits[i]->ShownText().toStdString(), pressures[i] + " inWG") << i;
        EXPECT_EQ(airflowEdits[i]->ShownText().toStdString(), airflows[i] + " cfm") << i;
      }
    }
  });
  ResetGlobals();
}

// The print options open as a window of their own, OK before Cancel like the project's.
TEST(LccPrintOptions, TitledWithOkBeforeCancel) {
  TFormLCC_PrintOptions dialog(TExportOptions{});
  dialog.show();
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(dialog.windowTitle().isEmpty());
  EXPECT_LT(dialog.GB_OK->mapToGlobal(QPoint()).x(), dialog.GB_Cancel->mapToGlobal(QPoint()).x());
  QTest::mouseClick(dialog.GB_OK, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), 1);
}

// The logo's line under the maker's name follows the print language, as every other
// text of the report does.
TEST(LccReportPdf, LogoFollowsThePrintLanguage) {
  test::SampleTranslations translations;
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  TLCCReport report(model);
  test::TempFolder folder;
  for (const auto& [language, word, other] :
       {std::tuple{1033, "Fans", "Ventilatoren"}, {1031, "Ventilatoren", "Fans"}}) {
    SCOPED_TRACE(language);
    Globals().PrintLanguage = language;
    const std::string file = folder.Dir() + std::to_string(language) + ".pdf";
    ASSERT_TRUE(report.ExportPdf(TExportOptions{}, file));
    const std::string text = report::test::PdfText(file);
    EXPECT_NE(text.find(word), std::string::npos) << text;
    EXPECT_EQ(text.find(other), std::string::npos) << text;
  }
  ResetGlobals();
}

// The project lines print only with a value: an empty "Project no.:" is left out.
TEST(LccReportPdf, ProjectLinesOnlyWithAValue) {
  TLCC model;
  lcc_fixture::BuildSampleModel(model);
  TLCCReport report(model);
  const auto shown = [&report](const char* name) {
    return !report.Report().Prepared().Pages.at(0).Find(name).empty();
  };
  for (const auto& [name, no] : {std::pair{"Walk one", ""}, {"", "P-7"}, {"Walk one", "P-7"}}) {
    SCOPED_TRACE(std::string(name) + "/" + no);
    model.ProjectName = name;
    model.ProjectNo = no;
    report.Prepare(TExportOptions{});
    EXPECT_EQ(shown("Label_ProjectName"), !model.ProjectName.empty());
    EXPECT_EQ(shown("ProjectName"), !model.ProjectName.empty());
    EXPECT_EQ(shown("Label_ProjectNo"), !model.ProjectNo.empty());
    EXPECT_EQ(shown("ProjectNo"), !model.ProjectNo.empty());
  }
}

// A figure the edit refuses, typed and at once a command clicked on the screen (the press
// reaches the window first, as on a display): the edit's message, the text from before back
// in the edit with the focus, and the command does not run, neither on the press nor on the
// release. The editor has no Cancel: its close keeps a refused figure from being lost.
class LccCommandGateTest : public LccEditorFormTest {
 public:
  using LccEditorFormTest::editor;

 protected:
  void SetUp() override {
    LccEditorFormTest::SetUp();
    editor.resize(1400, 900);
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    group = AddGroup();
    row = AddFanRow(group);
    row->GB_AddOP->click();
    Settle();
    point = row->Points().back().data();
    // a print that runs opens its options: closed at once and counted
    QObject::connect(&closer, &QTimer::timeout, [this] {
      for (auto* options : editor.findChildren<TFormLCC_PrintOptions*>()) {
        if (!options->isVisible()) continue;
        ++printed;
        options->done(2);
      }
    });
    closer.start(10);
  }

  // What every command changes: the page, the groups, fans and points, the files asked
  // for, the print options opened, the window shown.
  using TState = std::tuple<int, int, size_t, size_t, size_t, int, bool>;
  TState State() const {
    const size_t asked = prompts.Records().size() - prompts.Messages().size();
    return {editor.APC_LCC->currentIndex(),
            model.Items.Count(),
            group->Items().size(),
            row->Points().size(),
            asked,
            printed,
            editor.isVisible()};
  }

  // A click on the widget where the window shows it, through the window.
  void ClickOnScreen(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(widget);
    const QPoint at = widget->mapTo(&editor, widget->rect().center());
    ASSERT_EQ(editor.childAt(at), widget) << "the widget under the mouse";
    ASSERT_TRUE(widget->isEnabled());
    QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, {}, at);
  }

 public:
  TFormLCCGroup* group = nullptr;
  TFormLCCGroupItem* row = nullptr;
  TFormLCCGI_OPoint* point = nullptr;

 private:
  QTimer closer;
  int printed = 0;
};

struct TLccGateCase {
  const char* Name;
  QLineEdit* (*Edit)(LccCommandGateTest&);
  const char* Typed;
  // The command clicked on the screen; none: the window closed.
  QWidget* (*Command)(LccCommandGateTest&);
  int Page;  // the page shown when the figure is typed
};

void PrintTo(const TLccGateCase& c, std::ostream* os) { *os << c.Name; }

class LccCommandGate : public LccCommandGateTest,
                       public ::testing::WithParamInterface<TLccGateCase> {};

TEST_P(LccCommandGate, RefusedFigureStopsTheCommand) {
  const TLccGateCase& c = GetParam();
  editor.ShowPage(c.Page);
  QLineEdit* edit = c.Edit(*this);
  const QString before = edit->text();
  prompts.Clear();
  prompts.AnswerSaveFile("");  // a save that runs asks for a file and gives up
  edit->setFocus();
  Type(edit, c.Typed);
  const TState state = State();
  if (c.Command != nullptr)
    ClickOnScreen(c.Command(*this));
  else
    editor.close();
  Settle();
  EXPECT_EQ(State(), state) << "the command ran";
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find(std::string(c.Typed) + " "), std::string::npos)
      << prompts.Messages()[0].Text;
  EXPECT_EQ(edit->text(), before);
  EXPECT_TRUE(edit->hasFocus());
}

QLineEdit* ElectricityRate(LccCommandGateTest& t) { return t.editor.Edit_LCC_ER; }
QLineEdit* Lifetime(LccCommandGateTest& t) { return t.editor.Edit_LCC_LT; }
QLineEdit* FanPower(LccCommandGateTest& t) { return t.row->EditPower; }
QLineEdit* PointLoad(LccCommandGateTest& t) { return t.point->EditLoad; }

INSTANTIATE_TEST_SUITE_P(
    Commands, LccCommandGate,
    ::testing::Values(
        TLccGateCase{"RateThenGroup", ElectricityRate, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.editor.GB_AddGroup; }, 0},
        TLccGateCase{"LifetimeThenFan", Lifetime, "1E3",
                     [](LccCommandGateTest& t) -> QWidget* { return t.group->GB_AddGroupItem; }, 0},
        TLccGateCase{"RateThenPaybackPage", ElectricityRate, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.editor.GB_RoIs; }, 0},
        TLccGateCase{"LifetimeThenOverviewPage", Lifetime, "1E3",
                     [](LccCommandGateTest& t) -> QWidget* { return t.editor.GB_Overview; }, 1},
        TLccGateCase{"FanPowerThenPoint", FanPower, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.row->GB_AddOP; }, 0},
        TLccGateCase{"PointLoadThenFan", PointLoad, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.group->GB_AddGroupItem; }, 0},
        TLccGateCase{"FanPowerThenPrint", FanPower, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.editor.GB_Print; }, 0},
        TLccGateCase{"RateThenSave", ElectricityRate, "abc",
                     [](LccCommandGateTest& t) -> QWidget* { return t.editor.GB_Save; }, 0},
        TLccGateCase{"PointLoadThenClose", PointLoad, "abc", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
