/*
 * Checks that the speed legends are put together from a number and a unit translated into the
 * current language. Each run builds a language object with German and English texts under the same
 * keys, selects one of them and makes it the program-wide language while the legends are read. The
 * program-wide pointer is put back at the end, since the language object lives only as long as the
 * test.
 */
#include "engine/curve_legends.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "tests/support/languages_fixture.h"

namespace zephra {
namespace {

struct TLegendCase {
  const char* name;
  int langID;
  const char* speed;
  const char* maxSpeed;
};

class CurveLegendsTest : public ::testing::TestWithParam<TLegendCase> {};

// The engine's composed legends carry the unit of the current language.
TEST_P(CurveLegendsTest, UnitInTheCurrentLanguage) {
  const TLegendCase& c = GetParam();
  test::GermanEnglishLanguages list;
  TQmLanguage language;
  // Both languages are filled in every run, so only the selected ID decides which text comes out.
  for (auto [id, speed, maxSpeed] :
       {std::tuple<int, const char*, const char*>{1031, "U/min", "max. U/min"},
        {1033, "rpm", "max. rpm"}}) {
    TQmLangItem* item = language.LangList().AddItem(static_cast<std::uint16_t>(id));
    for (auto [key, text] :
         {std::pair<const char*, const char*>{"U/min", speed}, {"max. U/min", maxSpeed}}) {
      TQmTranslate* t = item->Translations.AddItem();
      t->TransID = key;
      t->De_Txt = key;
      t->Text = text;
    }
  }
  language.SetLangID(static_cast<std::uint16_t>(c.langID));
  TQmLanguage* saved = Globals().AppLanguage;
  // The pointer refers to a local object and must be restored before the function returns. The
  // checks in between are EXPECTs, so a mismatch still reaches that line.
  Globals().AppLanguage = &language;
  EXPECT_EQ(SpeedLegend(2960), c.speed);
  EXPECT_EQ(MaxSpeedLegend(), c.maxSpeed);
  Globals().AppLanguage = saved;
}

INSTANTIATE_TEST_SUITE_P(Languages, CurveLegendsTest,
                         ::testing::Values(TLegendCase{"English", 1033, "2960 rpm", "max. rpm"},
                                           TLegendCase{"German", 1031, "2960 U/min", "max. U/min"}),
                         [](const ::testing::TestParamInfo<TLegendCase>& info) {
                           // The name becomes the suffix of the test name, so it must be unique
                           // and hold only letters, digits or underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zephra
