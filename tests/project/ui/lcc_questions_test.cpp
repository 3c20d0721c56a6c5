// The questions on life-cycle costs beside a project, as the program shows them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "base/ui/qt_prompts.h"
#include "project/model/project_editor.h"
#include "project/model/project_file.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/translation_misses_fixture.h"

namespace zephra::ui {
namespace {

// In English every button speaks English and no caption misses its translation: each is
// translated once (a caption translated again is an English text looked up as a key), and
// each has its entry.
TEST(LCCQuestions, ButtonsSpeakTheProgramLanguageWithoutAMiss) {
  const test::SampleTranslations english;
  const struct {
    const char* Name;
    TQuestion (*Make)();
    std::vector<std::string> Captions;
  } questions[] = {{"save", LinkLCCQuestion, {"save as well", "ignore", "Cancel"}},
                   {"open", [] { return LoadLCCQuestion(true); }, {"Yes", "Cancel"}},
                   {"new project", ClearLinkedLCCQuestion, {"delete as well", "unlink", "Cancel"}}};
  for (const auto& q : questions) {
    SCOPED_TRACE(q.Name);
    const test::TNoTranslationMisses guard;
    const std::unique_ptr<QMessageBox> box = MakeQuestionBox(q.Make());
    std::vector<std::string> shown;
    for (const QAbstractButton* button : box->buttons())
      shown.push_back(button->text().remove('&').toStdString());
    EXPECT_EQ(shown, q.Captions);
  }
}

}  // namespace
}  // namespace zephra::ui
