/*
 * Plans answers to user prompts in advance and checks that prompts take them in order, that
 * prompts are recorded, and that a prompt without a fitting answer throws UnplannedPrompt.
 */
#include "base/prompts.h"

#include <gtest/gtest.h>

namespace zephra {
namespace {

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryPrompt) {
  ScriptedPrompts p;
  p.AnswerAsk(prNo);
  p.AnswerSaveFile("/tmp/a.pdf");
  p.AnswerInput(prLater, "12");
  p.ShowMessage(TMessageKind::mkError, "Fehler", "kaputt");
  EXPECT_EQ(p.Ask(TQuestion::YesNo("Frage", "Speichern?")), prNo);
  EXPECT_EQ(p.SaveFile(TFileRequest{"Speichern", "PDF - Datei (*.pdf)|*.pdf", "pdf", "a", ""}),
            "/tmp/a.pdf");
  TInputRequest request;
  request.Caption = "Position eintragen";
  request.Prompt = "Position:";
  TInputAnswer in = p.Input(request);
  EXPECT_EQ(in.Result, prLater);
  EXPECT_EQ(in.Text, "12");
  EXPECT_TRUE(p.AllAnswered());
  // The message needs no planned answer but is recorded as well: one message, one question, one
  // save request and one input make four.
  ASSERT_EQ(p.Records().size(), 4u);
  ASSERT_EQ(p.Messages().size(), 1u);
  EXPECT_EQ(p.Messages()[0].Text, "kaputt");
}

TEST(ScriptedPrompts, UnplannedOrOtherPromptThrows) {
  ScriptedPrompts p;
  EXPECT_THROW(p.Ask(TQuestion::OkCancel("c", "t")), UnplannedPrompt);
  p.AnswerOpenFile("x");
  EXPECT_THROW(p.ChooseFolder("Ordner", "/"), UnplannedPrompt);
  // The refused folder prompt has not used up the planned "x".
  EXPECT_EQ(p.OpenFile(TFileRequest{}), "x");
  EXPECT_THROW(p.OpenDocument("http://example.invalid/"), UnplannedPrompt);
}

}  // namespace
}  // namespace zephra
