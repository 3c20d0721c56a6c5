// The search and fan-data requests in both forms: the record, the filter and the
// engine settings they give.
#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "blackbox/bb_library_fixture.h"
#include "blackbox/call_state.h"
#include "blackbox/request_section.h"
#include "blackbox/search_request.h"

namespace zephra::test {
namespace {

// Holds the call state that the readers fill: Read puts a request into the temporary folder and
// runs one reader, and the tests then look at state_.Request, state_.SearchFilter and the engine.
// A refused request leaves its message in the response file, which the tests read back from the
// same folder.
class BBSearchRequest : public ::testing::Test {
 protected:
  BBSearchRequest() {
    state_.LibraryFolder = folder_.Folder();
    state_.SetResponsePath(folder_.PathOf("out.txt"));
    state_.Engine = std::make_unique<TZephra>();
  }
  // The path and the file must both be in place before the reader runs, since it gets nothing but
  // the call state. state_ is not renewed between calls in one test, so a field that a request
  // leaves out can still hold the value of the request before.
  bool Read(bool (*reader)(TCallState&), const std::string& name, const std::string& request) {
    state_.SetRequestPath(folder_.PathOf(name));
    folder_.WriteFile(name, request);
    return reader(state_);
  }

  // Members are built in this order and destroyed in reverse, so the run mode and the number
  // format exist before the call state and outlive it, as does the folder its paths point into.
  TLibraryRunMode mode_;
  ScopedFormatSettings dot_{EnglishFormatSettings()};
  TTempFolder folder_;
  TCallState state_;
};

TEST(BBToleranceWindow, MinusOnlyWindow) {
  // -1 marks a side without tolerance, whose limits stay at the nominal point. 5 % down gives a
  // flow of 1000 * 0.95 = 950 and a pressure of 200 * 0.95^2 = 180.5.
  const TToleranz t = ToleranceWindow(5, -1, 1000, 200);
  EXPECT_TRUE(t.used);
  EXPECT_DOUBLE_EQ(t.minAF, 950);
  EXPECT_DOUBLE_EQ(t.mindp, 180.5);
  EXPECT_DOUBLE_EQ(t.maxAF, 1000);
  EXPECT_DOUBLE_EQ(t.maxdp, 200);
  // Without a flow the pressure limits are those of the flows just above it: on the
  // system parabola, at the square of the flow's factor.
  const TToleranz p = ToleranceWindow(-1, 10, 0, 200);
  EXPECT_DOUBLE_EQ(p.maxdp, 242);
  EXPECT_DOUBLE_EQ(p.mindp, 200);
  EXPECT_FALSE(ToleranceWindow(-1, -1, 1000, 200).used);
}

// An empty main category is skipped, while an absent one ends the walk: number 2 is empty and
// gives no key, number 3 still gives 5.2.0, and number 5 is not reached because there is no
// MainCategory4. Empty or absent sub-category and series become 0.
TEST(BBCategoryKeys, TextKeysStopAtTheFirstMissingMainCategory) {
  const TRequestText request = TRequestText::FromBytes(
      "[MultiCategory]\nMainCategory1=3\nSubCategory1=\nSerieID1=12\nMainCategory2=\n"
      "SubCategory2=4\nMainCategory3=5\nSubCategory3=2\nMainCategory5=9\n");
  // The section is asked for in lower case and still finds [MultiCategory].
  EXPECT_EQ(CategoryKeysText(TRequestSection(request, "multicategory")),
            (std::vector<std::string>{"3.0.12", "5.2.0"}));
}

// The element names A, B and C play no part. B has no main category and gives no key, while a
// missing sub-category or series becomes 0, as in 3.0.12 and 9.1.0.
TEST(BBCategoryKeys, XMLKeysTakeEveryChildWhateverItsName) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string("<M><A><MainCategory>3</MainCategory><SerieID>12</SerieID></A>"
                      "<B><SubCategory>1</SubCategory></B>"
                      "<C><MainCategory>9</MainCategory><SubCategory>1</SubCategory></C></M>"));
  TLibraryRunMode mode;
  EXPECT_EQ(CategoryKeysXML(doc.child("M")), (std::vector<std::string>{"3.0.12", "9.1.0"}));
}

// The request mixes decimal marks on purpose: PresFactor and Discount take a comma, Density a
// point. A volume factor of 0 becomes 1, so it cannot wipe out the flow, and any GetSingleData
// other than 0 should count as set, here 2.
TEST_F(BBSearchRequest, TextSearchFillsRecordFilterAndEngine) {
  ASSERT_TRUE(Read(ReadSearchRequestText, "in.txt",
                   "[SearchFilter]\nFrequency=50Hz\nEX=0\nSeries=AX\n[Fan]\nCount=0\nVolFactor=0\n"
                   "PresFactor=1,2\nDensity=1.2\nUnitSystem=1\n[OperatingPoint]\nAirflow=1000\n"
                   "Pressure=200\nminusTol=5\nGetSingleData=2\n[PriceCalc]\nDiscount=12,5\n"
                   "[Motor]\nSize=100L\nPower=1,5\n[Geometry]\nInstallPressureDrop=1\n"));
  const TSearchFanRec& rec = state_.Request;
  EXPECT_EQ(rec.FanCount, -1);  // open count
  EXPECT_DOUBLE_EQ(rec.VolFact, 1);
  EXPECT_DOUBLE_EQ(rec.PresFact, 1.2);
  EXPECT_DOUBLE_EQ(rec.Vol, 1000);
  EXPECT_TRUE(rec.GetSingle);
  EXPECT_FALSE(rec.WithMLose);  // no Unit: the installation loss is not read
  // The filter has no Archiv and no motor key in the text, so these two show the defaults of the
  // text form, "0" and -1. The XML form below gives 0 for the motor.
  const TSearchFilter& f = state_.SearchFilter;
  EXPECT_EQ(f.Freq, "50Hz");
  EXPECT_EQ(f.Archiv, "0");
  EXPECT_EQ(f.Serie, "AX");
  EXPECT_EQ(f.MotorID, -1);
  const TZephra& engine = *state_.Engine;
  EXPECT_EQ(engine.UnitSystem(), usImperial);
  EXPECT_DOUBLE_EQ(engine.Density(), 1.2);
  EXPECT_DOUBLE_EQ(engine.Discount(), 12.5);
  EXPECT_EQ(engine.MotSize(), "100L");
  EXPECT_DOUBLE_EQ(engine.MotPower(), 0);  // a float: "," is no decimal mark here
  EXPECT_TRUE(engine.Tolerances().used);
  EXPECT_DOUBLE_EQ(engine.Tolerances().mindp, 180.5);
  EXPECT_EQ(engine.GeoSystem(), gsmm);
  EXPECT_DOUBLE_EQ(engine.FreeWidth(), -1);
}

TEST_F(BBSearchRequest, XMLSearchNeedsSearchFilterAndDefaultsMissingParts) {
  state_.SetResponsePath(folder_.PathOf("out.xml"));
  // A SearchFilter is present here, but under a root other than Inputs, so it is not found.
  EXPECT_FALSE(Read(ReadSearchRequestXML, "in.xml", "<Other><SearchFilter/></Other>"));
  EXPECT_NE(folder_.ReadFile("out.xml").find("<Solutions>SearchFilter is missing</Solutions>"),
            std::string::npos);
  // An element that is present but empty overrides the default: Archiv becomes "" and Density 0.
  // In the width the blank is dropped and the comma read as decimal mark, giving 1200.5; the
  // missing height gives 0.
  ASSERT_TRUE(Read(ReadSearchRequestXML, "in.xml",
                   "<Inputs><SearchFilter><Archiv></Archiv></SearchFilter>"
                   "<Fan><Density></Density><IgnoreBD>true</IgnoreBD><Count>3</Count></Fan>"
                   "<Geometry><Unit>0</Unit><Width>1 200,5</Width><InstallPressureDrop>1"
                   "</InstallPressureDrop></Geometry></Inputs>"));
  EXPECT_EQ(state_.SearchFilter.Archiv, "");
  EXPECT_EQ(state_.SearchFilter.MotorID, 0);
  EXPECT_EQ(state_.Request.FanCount, 3);
  EXPECT_TRUE(state_.Request.WithMLose);
  const TZephra& engine = *state_.Engine;
  EXPECT_DOUBLE_EQ(engine.Density(), 0);  // present but empty
  EXPECT_FALSE(engine.IgnoreEtaRT());     // "true" is no number
  EXPECT_DOUBLE_EQ(engine.FreeWidth(), 1200.5);
  EXPECT_DOUBLE_EQ(engine.FreeHeight(), 0);
  EXPECT_FALSE(engine.Tolerances().used);
  EXPECT_DOUBLE_EQ(engine.Tolerances().minus, -1);
  EXPECT_EQ(engine.MotorID(), 14);
}

// The two forms treat a fan count of 0 differently: the text form makes it 1, the XML form -1. A
// PointCount of 20 is stored as 19, which is also the value when XML leaves it out.
TEST_F(BBSearchRequest, FanDataCountsAndPointCountInBothForms) {
  ASSERT_TRUE(Read(ReadFanDataRequestText, "in.txt",
                   "[Fan]\nFanType=AX 450\nCount=0\nPointCount=20\nIgnoreBD=0\n"
                   "[OperatingPoint]\nSpeed=1450\nBDSpeed=900\n[Motor]\nPower=\n"));
  EXPECT_EQ(state_.Request.FanType, "AX 450");
  EXPECT_EQ(state_.Request.FanCount, 1);
  EXPECT_EQ(state_.Request.PointCount, 19);
  EXPECT_DOUBLE_EQ(state_.Request.Speed, 1450);
  EXPECT_DOUBLE_EQ(state_.Engine->BDSpeed(), 900);
  EXPECT_EQ(state_.Engine->MotBauform(), "B3");
  EXPECT_DOUBLE_EQ(state_.Engine->MotPower(), 0);  // present but empty
  EXPECT_EQ(state_.Engine->MotorID(), 14);

  // The response path changes before the XML reader runs, because the refusal is written there.
  state_.SetResponsePath(folder_.PathOf("out.xml"));
  EXPECT_FALSE(Read(ReadFanDataRequestXML, "in.xml", "<Inputs><SearchFilter/></Inputs>"));
  EXPECT_NE(folder_.ReadFile("out.xml").find("Fan is missing"), std::string::npos);
  ASSERT_TRUE(Read(ReadFanDataRequestXML, "in.xml",
                   "<Inputs><SearchFilter/><Fan><Count>0</Count><IgnoreBD>1</IgnoreBD></Fan>"
                   "<OperatingPoint><BDSpeed>900</BDSpeed></OperatingPoint></Inputs>"));
  EXPECT_EQ(state_.Request.FanCount, -1);
  EXPECT_EQ(state_.Request.PointCount, 19);
  EXPECT_DOUBLE_EQ(state_.Engine->BDSpeed(), 0);  // ignored belt drive
  EXPECT_EQ(state_.Engine->MotorID(), -1);        // no Motor element
  // Without OperatingPoint the speed target of the previous request stays.
  state_.Request.Speed = 700;
  ASSERT_TRUE(Read(ReadFanDataRequestXML, "in.xml", "<Inputs><SearchFilter/><Fan/></Inputs>"));
  EXPECT_DOUBLE_EQ(state_.Request.Speed, 700);
}

}  // namespace
}  // namespace zephra::test
