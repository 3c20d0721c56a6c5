// The XML form of the fan-data response: the element "Fan" below the response root
// with the type, its articles, the operating point, the curves and the areas.
#include <string>
#include <vector>

#include "base/text/xml_nodes.h"
#include "blackbox/call_state.h"
#include "blackbox/fan_data_fields.h"
#include "blackbox/fan_data_nodes.h"
#include "blackbox/fan_data_response.h"
#include "blackbox/response_files.h"
#include "blackbox/response_values.h"
#include "engine/def_areas.h"
#include "engine/kv_curve.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Uses the XML name of each field where the text form uses its Text name. Both forms draw on the
// same field lists, so a change to a list reaches both responses.
void AddFields(pugi::xml_node node, const TFields& fields) {
  for (const TField& f : fields) XMLAddChildStr(node, f.XML, f.Value);
}

// A spectrum that was not loaded gives no element at all, not an empty one. ofOP picks the layout:
// whole numbers with "Total" for an operating point, unrounded levels with "Delta" for the sound
// data of the fan.
void AddOctaves(pugi::xml_node parent, const char* name, const TOctaves& octaves, bool ofOP) {
  if (!octaves.Loaded) return;
  const pugi::xml_node node = XMLAddChildKind(parent, name);
  ofOP ? AddOPOctavesNode(node, octaves) : AddSoundOctavesNode(node, octaves);
}

// Builds the response as a tree, with one method per part that appends below the "Fan" element.
// The nodes passed around are light handles into the document, so copying them copies no content,
// but they are valid only while the document in Write exists.
class TFanDataXML {
 public:
  TFanDataXML(TCallState& state, TProcessOPResult result)
      : state_(state), engine_(*state.Engine), result_(result) {}

  // The order of the calls fixes the order of the children. The document is saved only after every
  // part has been added, and the engine's variant and curve selection changes along the way.
  void Write() {
    pugi::xml_document doc = NewResponseXML();
    const pugi::xml_node fan = XMLAddChildKind(ResponseRoot(doc), "Fan");
    Fan(fan);
    Articles(fan);
    OperatingPoint(fan);
    Curves(fan);
    DefAreas(fan);
    SaveResponseXML(state_, doc);
  }

 private:
  void Fan(pugi::xml_node fan) {
    AddFields(fan, FanHeadFields(engine_));
    const TSoundData sd = engine_.SoundData();
    AddOctaves(fan, "Octaves_IN", sd.OctIN, false);
    AddOctaves(fan, "Octaves_OUT", sd.OctOUT, false);
    AddOctaves(fan, "Octaves_CAS", sd.OctCAS, false);
    AddFields(fan, FanTailFields(engine_, state_.SearchFilter.Archiv));
    // Nominal and motor data stand directly below "Fan" only when there is one data set; selecting
    // variant 0 first makes both reads refer to it. Otherwise this method leaves the selection
    // alone.
    if (!HasOneDataSet(engine_)) return;
    engine_.SetVarIndex(0);
    AddNominalDataNode(fan, engine_, engine_.NennDaten());
    const TMotorDaten motor = engine_.MotorDaten();
    if (!motor.Baugroesse.empty()) AddMotorDataNode(fan, engine_, motor);
  }

  void Articles(pugi::xml_node fan) {
    const int count = engine_.Varianten().Count();
    if (count == 0) return;
    const pugi::xml_node list = XMLAddChildKind(fan, "Articles");
    XMLAddChildStr(list, "Count", std::to_string(count));
    // Counts the articles really written, so the names have no gaps. With three variants of which
    // the second gives null, "Count" is 3 while the elements are Article1 and Article2; the text
    // form would name them 1 and 3.
    int written = 0;
    for (int i = 0; i < count; ++i) {
      engine_.SetVarIndex(i);
      const TVariante* var = engine_.SelVar();
      if (!var) continue;
      const pugi::xml_node article = XMLAddChildKind(list, "Article" + std::to_string(++written));
      const TMotorDaten motor = engine_.MotorDaten();
      AddFields(article, ArticleFields(engine_, *var, motor));
      // Without a motor size the article keeps its own fields but gets neither nominal nor motor
      // data.
      if (motor.Baugroesse.empty()) continue;
      AddNominalDataNode(article, engine_, engine_.NennDaten());
      AddMotorDataNode(article, engine_, motor);
    }
  }

  void OperatingPoint(pugi::xml_node fan) {
    const pugi::xml_node node = XMLAddChildKind(fan, "OperatingPoint");
    XMLAddChildStr(node, "Result", std::to_string(result_));
    // This return also covers "SingleData", which is nested in this element; the text form, where
    // it is a section of its own, has to test the result a second time.
    if (result_ == popNotReached) return;
    const TOperatingPoint& op = engine_.MainOP();
    AddFields(node, OperatingPointFields(engine_, op, op, true));
    const pugi::xml_node curve = XMLAddChildKind(node, "Curve");
    // Selects no curve of the list walked in Curves, whose indexes start at 0. Index and point
    // count have to be set before the points are listed.
    engine_.SetCurveIndex(-1);
    engine_.SetCurvePoints(state_.Request.PointCount);
    AddCurvePoints(curve, ListCurvePoints(engine_, false));
    AddOctaves(node, "Octaves_IN", op.OctavesIN, true);
    AddOctaves(node, "Octaves_OUT", op.OctavesOUT, true);
    AddOctaves(node, "Octaves_CAS", op.OctavesCAS, true);
    if (state_.Request.FanCount <= 1) return;
    const pugi::xml_node single = XMLAddChildKind(node, "SingleData");
    // The single fan's values are put beside the main operating point op, with the last flag
    // false; above, op fills both places and the flag is true.
    AddFields(single, OperatingPointFields(engine_, engine_.SingleOP(), op, false));
  }

  // "Points" comes first and holds the number of points that follow it.
  static void AddCurvePoints(pugi::xml_node parent, const std::vector<TCurvePointValues>& points) {
    XMLAddChildStr(parent, "Points", std::to_string(points.size()));
    for (std::size_t n = 0; n < points.size(); ++n)
      AddFields(XMLAddChildKind(parent, "Point" + std::to_string(n + 1)),
                CurvePointFields(points[n]));
  }

  void Curves(pugi::xml_node fan) {
    const pugi::xml_node curves = XMLAddChildKind(fan, "Curves");
    AddFields(curves, CurvesHeadFields(engine_));
    // Set again because OperatingPoint may have returned before setting it, and the lists below
    // depend on it.
    engine_.SetCurvePoints(state_.Request.PointCount);
    for (int c = 0; c < engine_.CurveCount(); ++c) {
      engine_.SetCurveIndex(c);
      const pugi::xml_node node =
          XMLAddChildKind(curves, "Curve" + std::to_string(engine_.CurveIndex() + 1));
      AddFields(node, CurveFields(engine_));
      AddCurvePoints(node, ListCurvePoints(engine_, true));
      NoisePoints(node);
      const TKvCurve* curve = engine_.CurCurve();
      // The element exists only for a curve with an intersection, so its absence tells a reader
      // that there is none.
      if (curve && curve->HasIntersection)
        AddFields(XMLAddChildKind(node, "OP_Intersection"),
                  IntersectionFields(curve->IntersectionData));
    }
  }

  // Works on the curve made current by the loop in Curves. The element is added even when there is
  // no current curve, then without any "Point" children.
  void NoisePoints(pugi::xml_node parent) {
    const pugi::xml_node node = XMLAddChildKind(parent, "NoisePoints");
    const TKvCurve* curve = engine_.CurCurve();
    const int points = curve ? curve->NoiseData.Count() : 0;
    XMLAddChildStr(node, "Count", std::to_string(points - 1));
    for (int j = 0; j < points; ++j)
      AddFields(XMLAddChildKind(node, "Point" + std::to_string(j + 1)),
                NoisePointFields(engine_, j));
  }

  void DefAreas(pugi::xml_node fan) {
    const TDefAreas& areas = *engine_.DefinedAreas;
    if (areas.Count() == 0) return;
    const pugi::xml_node list = XMLAddChildKind(fan, "DefAreas");
    XMLAddChildStr(list, "Count", std::to_string(areas.Count()));
    for (int a = 0; a < areas.Count(); ++a) {
      const TDefArea& area = *areas.GetItem(a);
      // Named by the area's field number, not by its position: the first area can be "Area7". Two
      // areas with the same number would give two elements of the same name.
      const pugi::xml_node node = XMLAddChildKind(list, "Area" + std::to_string(area.FieldNo));
      AddFields(node, DefAreaFields(area));
      // Unlike the area names, the points are numbered by position from 1, so with a count of 4
      // the elements run from Point1 to Point4.
      XMLAddChildStr(node, "Points", std::to_string(area.Points.size()));
      for (std::size_t j = 0; j < area.Points.size(); ++j) {
        const pugi::xml_node point = XMLAddChildKind(node, "Point" + std::to_string(j + 1));
        XMLAddChildStr(point, "PX", NumberText(area.Points[j].vol));
        XMLAddChildStr(point, "PY", NumberText(area.Points[j].dp));
      }
    }
  }

  TCallState& state_;
  TZephra& engine_;
  TProcessOPResult result_;
};

}  // namespace

void WriteFanDataXML(TCallState& state, TProcessOPResult result) {
  // state.Engine must be set before this call, since the constructor dereferences it without a
  // test.
  TFanDataXML(state, result).Write();
}

}  // namespace zephra
