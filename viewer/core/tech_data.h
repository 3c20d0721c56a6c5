#pragma once

// The technical data of the fan view as a value: what the technical-data page and the
// side panel beside the pressure chart show. Labels are named by their controls'
// object names ("LabelND_Voltage1"); rich-text labels render the texts, which may hold
// <sub>, <sup> and centred paragraphs.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zephra {

class TFanListItem;
class TVariante;
class TZephra;
struct TTLSData;
struct TNominalData;

// The page of APC_TecData shown.
enum TTechPage { tpNone, tpStd, tpTLS };

// The panels of the normal page, top to bottom, with their design heights.
inline constexpr int kNomDataTop = 4;
inline constexpr int kNomDataHeight = 112;
inline constexpr int kErPDataHeight = 74;
inline constexpr int kMotorDataHeight = 74;
inline constexpr int kCommentsHeight = 110;
inline constexpr int kOctavesHeight = 230;
inline constexpr int kPanelGap = 3;
// Value labels of the two-line nominal columns: one line, or both lines.
inline constexpr int kValueLineHeight = 20;
inline constexpr int kValueBothLines = 42;
// Base columns of the air-curtain row (caption and five values) and heating columns.
inline constexpr int kTLSBaseColumns = 6;

// The voltage the fan's data refer to, as the side panel's density line and the data
// sheet both show it: "Data @ " + the nominal data's reference voltage (`VoltAtI1`) + " V",
// "Data @" in the language of `translate`; empty when the nominal data name none.
std::string DataAtVoltage(const TNominalData& nd,
                          const std::function<std::string(const std::string&)>& translate);

// The motor protection of a catalogue code as the technical data and the data sheet show
// it: "KL" the PTC thermistor ("Kaltleiter"), "TK" the thermal contact ("Thermokontakt"),
// in the language of `translate`; any other code as stored.
std::string MotorProtection(const std::string& code,
                            const std::function<std::string(const std::string&)>& translate);

// What a motor (or a variant) does not state shows as "-" wherever its data are shown:
// the technical data, the data sheet, the variant list.
inline const char* NotStated() { return "-"; }
// A text of the motor as stated, or NotStated() when it is empty.
std::string StatedText(const std::string& text);

// Text as a centred HTML paragraph: <P align="center">Text</P>.
std::string CenterHTML(const std::string& text);

// The names of the nominal columns with two value lines, and with one.
const std::vector<std::string>& TwoLineNominalColumns();
const std::vector<std::string>& OneLineNominalColumns();
const std::vector<std::string>& ErPColumns();
const std::vector<std::string>& MotorColumns();

struct TTechData {
  TTechPage Page = tpNone;
  // Texts by label name: titles (centred paragraphs) and values.
  std::map<std::string, std::string> Text;
  // Heights of the first value labels of the two-line nominal columns.
  std::map<std::string, int> Height;
  // Visibility of panels and labels by name (missing: visible).
  std::map<std::string, bool> Visible;
  // Tops of the stacked panels of the normal page.
  std::map<std::string, int> Top;
  std::string Comments;  // MemoComments
  // The ErP panel's caption, a text key the window translates: a grid's nominal data add
  // up its fans, its ErP record is one fan's, and the caption says so.
  std::string ErPCaption = "ErP - Data:";
  // Air curtain: the one row of ALV_TLSData (caption first) and its column count, the
  // step rows and the heating rows (caption first). The steps' headers, one a column:
  // the level as the catalogue gives it headed by its own distance, then, where the
  // distance typed differs, the level there headed by that distance.
  std::vector<std::string> TLSRow;
  int TLSColumns = kTLSBaseColumns;
  std::vector<std::vector<std::string>> StepRows, HeatRows;
  std::vector<std::string> StepHeads;
  int HeatCoilWidth = 108;

  std::string Get(const std::string& name) const;
  bool Shown(const std::string& name) const;
};

// What ShowTechData reads: the fan shown and the selected variant (either may be null)
// and the view's engine.
struct TTechInput {
  const TFanListItem* Fan = nullptr;
  const TVariante* Variant = nullptr;
  const TZephra* Engine = nullptr;
};

// Rebuilds Data for the input (ShowTechData). The motor value labels keep their texts
// while the motor panel is hidden; heating columns of an earlier air curtain go.
void BuildTechData(const TTechInput& input, TTechData& data);
// The step and heating lists of an air curtain (ShowAirCurtainSteps).
void FillAirCurtainSteps(const TTLSData& tls, TTechData& data);
// Stacks the visible panels under the nominal data, 3 pixels apart.
void StackTechPanels(TTechData& data);

// The side panel beside the pressure chart: titles, values and units by label name
// (LTitle_V, LValue_V, LUnit_V ...), the link to the second data set and the density
// line.
struct TSidePanel {
  std::map<std::string, std::string> Text;
  int LWFontSize = 10;
  int LinkTag = 0;  // LFiller_3: 1 while the fan has a second data set
  bool LinkHandCursor = false;

  std::string Get(const std::string& name) const;
};

// SetCurveCaptions: titles and units by motor kind, control type and unit system;
// every value empty.
void BuildCurveCaptions(const TTechInput& input, TSidePanel& panel);

}  // namespace zephra
