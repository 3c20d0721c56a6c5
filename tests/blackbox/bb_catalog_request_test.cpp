// The catalogue request in both forms: defaults, the series rule, the silent
// failures, the request file found without case.
#include <gtest/gtest.h>

#include "blackbox/bb_library_fixture.h"
#include "blackbox/call_state.h"
#include "blackbox/catalog_request.h"

namespace zephra::test {
namespace {

// Runs the two request readers directly on a call state, without a loaded library. A reader takes
// the request from the state's request path, returns the result type as the request spells it and
// leaves the conditions in SearchFilter; an empty return means that there is nothing to answer.
// Errors go to the response path, which stays out.txt for both forms, so a test can tell a silent
// failure from a reported one by whether that file exists.
class BBCatalogRequest : public ::testing::Test {
 protected:
  BBCatalogRequest() {
    state_.LibraryFolder = folder_.Folder();
    state_.SetRequestPath(folder_.PathOf("In.txt"));
    state_.SetResponsePath(folder_.PathOf("out.txt"));
  }
  std::string ReadText(const std::string& request) {
    folder_.WriteFile("In.txt", request);
    return ReadCatalogRequestText(state_);
  }
  std::string ReadXML(const std::string& request) {
    // The new request path stays in state_, so a test that has called this helper cannot go on
    // with ReadText, which writes In.txt but does not set the path back.
    state_.SetRequestPath(folder_.PathOf("in.xml"));
    folder_.WriteFile("in.xml", request);
    return ReadCatalogRequestXML(state_);
  }

  // Declared first, so it is constructed before the folder and the state and destroyed after them.
  TLibraryRunMode mode_;
  TTempFolder folder_;
  TCallState state_;
};

TEST_F(BBCatalogRequest, EmptyTextRequestAsksForTheSeriesOfCurrentFans) {
  EXPECT_EQ(ReadText("[SearchFilter]\r\n"), "Series");
  const TSearchFilter& f = state_.SearchFilter;
  // These are the values for absent keys: only current fans, and -1 for a number that sets no
  // condition.
  EXPECT_EQ(f.Archiv, "0");
  EXPECT_EQ(f.MotorID, -1);
  EXPECT_EQ(f.ERP_Status, -1);
  EXPECT_EQ(f.Freq, "");
  EXPECT_FALSE(folder_.Exists("out.txt"));
}

TEST_F(BBCatalogRequest, SeriesConditionIsDroppedOnlyForExactlySeries) {
  const std::string keys = "Series=AX;RV\r\nSerieID=12\r\nMainCategory=3\r\n";
  EXPECT_EQ(ReadText("[SearchFilter]\r\nResultType=Series\r\n" + keys), "Series");
  EXPECT_EQ(state_.SearchFilter.Serie, "");
  EXPECT_EQ(state_.SearchFilter.SerieID, "");
  EXPECT_EQ(state_.SearchFilter.MainCat, "3");
  // Section and key names are found in lower case too, but the value series is not the exact
  // Series, so the same keys now keep their series conditions. MainCategory is kept even in the
  // first request.
  EXPECT_EQ(ReadText("[searchfilter]\r\nresulttype=series\r\n" + keys), "series");
  EXPECT_EQ(state_.SearchFilter.Serie, "AX;RV");
  EXPECT_EQ(state_.SearchFilter.SerieID, "12");
}

TEST_F(BBCatalogRequest, TextKeysFillTheFilter) {
  // The lines end in a bare line feed here, and are read like those with CR LF.
  EXPECT_EQ(ReadText("[SearchFilter]\nResultType=Fans\nFrequency=50Hz\nPhase=3\nMotortype=EC\n"
                     "ERP_State=2\nEX=0\nARCHIV=\nMotorID=$10\nFanLimit=5\nVoltLimit=400\n"),
            "Fans");
  const TSearchFilter& f = state_.SearchFilter;
  EXPECT_EQ(f.Freq, "50Hz");
  EXPECT_EQ(f.Phase, "3");
  EXPECT_EQ(f.Motortype, "EC");
  EXPECT_EQ(f.ERP_Status, 2);
  EXPECT_EQ(f.ExFan, "0");
  // A key that is present but empty gives an empty string, not the default 0 of an absent one.
  EXPECT_EQ(f.Archiv, "");
  // The dollar sign marks a hexadecimal number, so $10 is read as 16.
  EXPECT_EQ(f.MotorID, 16);
  EXPECT_EQ(f.FanLimit, "5");
  EXPECT_EQ(f.VoltLimit, "400");
}

// Names differ by case: a file whose name differs from the request's only by case is
// another file, neither read nor touched.
TEST_F(BBCatalogRequest, RequestFileIsExactlyTheOneNamed) {
  folder_.WriteFile("IN.TXT", "[SearchFilter]\nResultType=Fans\n");
  EXPECT_EQ(ReadCatalogRequestText(state_), "");
  EXPECT_NE(folder_.ReadFile("out.txt").find("Type=Missing File"), std::string::npos);
  EXPECT_EQ(folder_.ReadFile("IN.TXT"), "[SearchFilter]\nResultType=Fans\n");
}

TEST_F(BBCatalogRequest, MissingTextRequestWritesTheError) {
  EXPECT_EQ(ReadCatalogRequestText(state_), "");
  // The raw bytes equal the plain lines, so this error is written without a byte order mark.
  EXPECT_EQ(folder_.ReadFile("out.txt"),
            JoinCrLf({"[Error]", "Type=Missing File",
                      "Solution=Please check your Input - Filename, it have to be *.txt"}));
  // The request lines are set even though there was no file to read them from.
  EXPECT_TRUE(state_.RequestLines.has_value());
}

TEST_F(BBCatalogRequest, XMLRequestDefaultsAndSilentFailures) {
  EXPECT_EQ(ReadXML("<Inputs><SearchFilter><MotorID></MotorID></SearchFilter></Inputs>"), "Series");
  // Unlike the text form, an absent Archiv stays empty here instead of becoming 0.
  EXPECT_EQ(state_.SearchFilter.Archiv, "");
  EXPECT_EQ(state_.SearchFilter.ERP_Status, -1);
  EXPECT_EQ(state_.SearchFilter.MotorID, 0);  // present but empty
  // No SearchFilter, or another root: nothing read, nothing written.
  EXPECT_EQ(ReadXML("<Inputs/>"), "");
  EXPECT_EQ(ReadXML("<Other><SearchFilter/></Other>"), "");
  // This check must come before the malformed request below, which does write out.txt.
  EXPECT_FALSE(folder_.Exists("out.txt"));
  // Not well-formed: the XML error, in the text response path.
  EXPECT_EQ(ReadXML("<Inputs><SearchFilter>"), "");
  EXPECT_NE(folder_.ReadFile("out.txt").find("<Type>Missing \"Inputs\" - Node</Type>"),
            std::string::npos);
}

}  // namespace
}  // namespace zephra::test
