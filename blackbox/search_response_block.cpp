/*
 * Writes one checked fan as a result block, either as key lines of a text response or as an XML
 * element tree. One set of writer functions fixes which values appear and in what order, and
 * passes them through an abstract sink; the sink alone decides how a name and a value look. Groups
 * are opened and closed in pairs around their values, and a sink keeps the open groups on a stack.
 * The text form collects its lines in a stack buffer, so its caller has to flush the sink after
 * the last value, before the text is read or extended.
 */
#include "blackbox/search_response_block.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "base/i18n/catalogue_title.h"
#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "blackbox/number_helpers.h"
#include "engine/checked_fans.h"
#include "engine/operating_point.h"

namespace zephra {

namespace {

// Where the values of a block go: key lines of a text response or elements of an
// XML response. A group is a container element in XML and a key prefix in text.
class TBlockSink {
 public:
  virtual ~TBlockSink() = default;
  // Lets a writer branch where the two forms differ in content or order, such as KFactor, the LWA
  // totals and the place of the ErP data.
  virtual bool IsXML() const = 0;
  virtual void Text(std::string_view name, const std::string& value) = 0;
  virtual void Int(std::string_view name, long long value) = 0;
  virtual void Number(std::string_view name, double value) = 0;
  virtual void Flag(std::string_view name, bool value) = 0;
  // XML uses only the element name, text only the prefix. Each Open needs its Close, or the values
  // that follow land in the wrong group.
  virtual void Open(std::string_view element, std::string_view prefix) = 0;
  virtual void Close() = 0;
  // Rounds before the sink sees the value, so text and XML show the same digits: 1234.56 goes out
  // as 1235 in both.
  void Number4(std::string_view name, double value) { Number(name, RoundSig4(value)); }
};

// Key lines of the response text, numbers included, put together in a buffer on the
// stack that goes to the text a few thousand characters at a time (Flush at the end).
class TTextSink final : public TBlockSink {
 public:
  explicit TTextSink(std::string& text) : text_(text) {}
  bool IsXML() const override { return false; }
  void Text(std::string_view name, const std::string& value) override {
    if (value.size() > kValueSize) {  // a long text goes to the text itself
      // The buffered lines belong before this one, so they have to reach the text first.
      Flush();
      text_.append(prefixes_.back()).append(name) += '=';
      text_.append(value).append("\r\n");
      return;
    }
    Line(name, [&value](char* out) { return Put(out, value); });
  }
  void Int(std::string_view name, long long value) override {
    // to_chars writes no terminator; the pointer it returns is the end from which Line goes on.
    Line(name, [value](char* out) { return std::to_chars(out, out + kValueSize, value).ptr; });
  }
  void Number(std::string_view name, double value) override {
    Line(name, [value](char* out) { return WriteLibraryNumber(out, value); });
  }
  void Flag(std::string_view name, bool value) override {
    Line(name, [value](char* out) { return Put(out, value ? "-1" : "0"); });
  }
  // The prefix replaces the outer one and is not joined to it, so a nested group has to pass its
  // whole prefix, as "ND_ERP_" does inside "ND_".
  void Open(std::string_view, std::string_view prefix) override { prefixes_.push_back(prefix); }
  void Close() override { prefixes_.pop_back(); }
  // Moves the buffered lines to the text and starts the buffer again; with an empty buffer it adds
  // nothing. No destructor does this, so lines still buffered when the sink goes away would be
  // lost.
  void Flush() {
    text_.append(buffer_, end_);
    end_ = buffer_;
  }

 private:
  static constexpr std::size_t kKeySize = 48;  // the writers' prefixes and names are shorter
  static constexpr std::size_t kValueSize = kFloatTextSize;
  // The longest line built in the buffer: key, "=", value, CR and LF.
  static constexpr std::size_t kLineSize = kKeySize + 1 + kValueSize + 2;

  // Copies without a bounds check. Text limits the value's length and Line the key's before they
  // call it.
  static char* Put(char* out, std::string_view text) {
    for (const char c : text) *out++ = c;
    return out;
  }

  // "<prefix><name>=<value>" and CR LF; write puts the value's text at its argument
  // (room for kValueSize characters) and returns the end.
  template <typename TWriteValue>
  void Line(std::string_view name, const TWriteValue& write) {
    const std::string_view prefix = prefixes_.back();
    if (prefix.size() + name.size() > kKeySize) {  // a longer key is built in the text
      // Keeps the order of the lines, as the key is appended to the text directly.
      Flush();
      text_.append(prefix).append(name) += '=';
      char value[kValueSize];
      text_.append(value, write(value));
      text_ += "\r\n";
      return;
    }
    // Room for a whole longest line is secured before the first character, so nothing after this
    // has to check the space and a line is never split between two flushes.
    if (static_cast<std::size_t>(std::end(buffer_) - end_) < kLineSize) Flush();
    char* end = Put(Put(end_, prefix), name);
    *end++ = '=';
    end = write(end);
    *end++ = '\r';
    *end++ = '\n';
    // Moved only once the line is complete, so Flush hands over whole lines.
    end_ = end;
  }

  // Must outlive the sink. Whatever others append while lines are still buffered would come out
  // ahead of those lines.
  std::string& text_;
  // The empty first entry serves keys outside any group and keeps back() valid. The views own no
  // characters, so a prefix must live as long as its group is open.
  std::vector<std::string_view> prefixes_{""};  // the writers' literals
  char buffer_[4096];
  // The end of the used part of buffer_; what lies beyond it is uninitialised. It points into this
  // very object, so a copied sink would write into the buffer of the original.
  char* end_ = buffer_;
};

// Numbers and flags in the library's XML forms (locale decimal mark, "-1" and "0").
class TXMLSink final : public TBlockSink {
 public:
  // The result element is the bottom of the stack and takes the values outside any group. Nodes
  // are only handles, so the document has to outlive the sink.
  explicit TXMLSink(pugi::xml_node node) : nodes_{node} {}
  bool IsXML() const override { return true; }
  void Text(std::string_view name, const std::string& value) override {
    XMLAddChildStr(nodes_.back(), name, value);
  }
  void Int(std::string_view name, long long value) override {
    XMLAddChildInt(nodes_.back(), name, value);
  }
  void Number(std::string_view name, double value) override {
    XMLAddChildFloat(nodes_.back(), name, value);
  }
  void Flag(std::string_view name, bool value) override {
    XMLAddChildBool(nodes_.back(), name, value);
  }
  // The new element goes below the innermost open one, so XML groups really nest, unlike the text
  // prefixes.
  void Open(std::string_view element, std::string_view) override {
    nodes_.push_back(XMLAddChildKind(nodes_.back(), element));
  }
  void Close() override { nodes_.pop_back(); }

 private:
  std::vector<pugi::xml_node> nodes_;
};

// Runs before any group is open, so its text keys have no prefix. Counts and sizes come from the
// context, which the search loop fills for each candidate; the fan's own data come from the
// checked fan.
void WriteGeneral(TBlockSink& s, const TCheckedFan& f, const TSearchBlockContext& x) {
  s.Int("ResType", f.Result);
  s.Text("ArtNo", f.ArtNr);
  s.Text("Series", f.Series);
  s.Text("Type", f.FanType);
  s.Text("FanName", f.Caption);
  s.Text("FanTitle", CatalogueTitle(f.FanTitle, f.LangID));
  s.Int("Fancount", x.FanCount);
  s.Int("HorizontalFanCount", x.HoriCount);
  s.Int("VerticalFanCount", x.VertCount);
  s.Text("Frequency", f.Frequency);
  s.Text("Motortype", f.Motortyp);
  s.Text("Phase", f.Phase);
  s.Text("Voltage", f.Voltage);
  s.Int("ERP_State", f.ERPState);
  s.Flag("ExFan", f.ExFan);
  // XML has it in both kinds of search, text only in the open-count search.
  if (s.IsXML() || x.OpenCount) s.Number("KFactor", f.NominalData.KFactor);
  s.Number("Price", f.FanPrice);
  // The price of all fans together: 3 fans at 250 give 750.
  s.Number("GroupPrice", x.FanCount * f.FanPrice);
  // Without a price above 0 both keys are missing, not written as 0.
  if (f.RTPrice > 0) {
    s.Number("RTPrice", f.RTPrice);
    s.Number("RTGroupPrice", x.FanCount * f.RTPrice);
  }
  // Present only when the request's archive filter is something other than "0".
  if (x.WithArchived) s.Flag("Archived", f.Archived);
  s.Int("ImpellerSize", x.ImpellerSize);
  s.Number("RequiredHeight", x.RequiredHeight);
  s.Number("RequiredWidth", x.RequiredWidth);
  s.Number("RequiredLength", x.RequiredLength);
  s.Number("MechHeight", x.MechHeight);
  s.Number("MechWidth", x.MechWidth);
  s.Number("MechLength", x.MechLength);
  if (!s.IsXML()) s.Text("LwA_Main", x.MainLWA);
}

// The values of one operating point; the single-fan point has no additions and no
// control value.
void WritePointValues(TBlockSink& s, const TOperatingPoint& op, bool single) {
  s.Number("Airflow", op.Vol);
  s.Number("dp", op.dp);
  s.Number("dp_dyn", op.dp_dyn);
  if (!single) {
    s.Number("dp_Install", op.dp_Install);
    s.Number("dp_Additional", op.dp_add);
  }
  s.Number("Power", op.P);
  s.Number("ShaftPower", op.PShaft);
  s.Number("Current", op.I);
  s.Number("Speed", op.N);
  s.Number("stat_ETA", op.eta_stat);
  s.Number("tot_ETA", op.eta_tot);
  s.Number("MOT_ETA", op.eta_Mot);
  s.Number("BD_ETA", op.eta_BD);
  s.Number("FU_ETA", op.eta_FU);
  s.Number("LWA", op.Lw);
  // Only the text form carries these three totals, for the single-fan point too.
  if (!s.IsXML()) {
    s.Number("LWA_IN", op.OctavesIN.Total);
    s.Number("LWA_OUT", op.OctavesOUT.Total);
    s.Number("LWA_CAS", op.OctavesCAS.Total);
  }
  s.Number("LF", op.LoadFactor);
  if (!single) s.Number("Param", op.Control);
}

// The checked fan has to hold OPDaten at all times, and SOPDaten as well when GetSingle is set,
// because both are dereferenced untested.
void WriteOperatingPoint(TBlockSink& s, const TCheckedFan& f, const TSearchBlockContext& x) {
  s.Open("OperatingPoint", "OP");
  WritePointValues(s, *f.OPDaten, false);
  if (x.GetSingle) {
    // In XML this element lies inside OperatingPoint; in text the key is "SD_Airflow", not
    // "OPSD_Airflow".
    s.Open("SingleData", "SD_");
    WritePointValues(s, *f.SOPDaten, true);
    s.Close();
  }
  s.Close();
}

// Airflow, both pressures and the velocity are rounded to 4 significant digits, while the other
// numbers go to the sink unrounded.
void WriteErP(TBlockSink& s, const TERP& e) {
  s.Open("ERPData", "ND_ERP_");
  s.Int("Type", e.Typ);
  s.Number4("Airflow", e.AirFlow);
  s.Int("Grade_N", e.Grade_N);
  s.Number("OverallEff", e.eta);
  s.Number("PowerInput", e.InputPower);
  s.Number4("PresInc", e.PressureStat);
  s.Number4("PresTot", e.PressureTot);
  s.Number("Speed", e.rpm);
  s.Int("State", e.State);
  s.Number("Lot11", e.Lot11);
  s.Text("Lot11_PDF", e.Lot11PDF);
  s.Number4("Velocity", e.Velocity);
  s.Close();
}

// Leaves the key out for an empty value, where a plain Text call would still write the key with
// nothing after it.
void TextIfAny(TBlockSink& s, std::string_view name, const std::string& value) {
  if (!value.empty()) s.Text(name, value);
}

// Only an exact 0 drops the key; a negative value is written.
void NumberIfNotZero(TBlockSink& s, std::string_view name, double value) {
  if (value != 0) s.Number(name, value);
}

// The section is passed in because it belongs to the checked fan, not to its nominal data.
void WriteNominalHead(TBlockSink& s, const TNominalData& n, double section) {
  s.Text("Voltage", n.U);
  s.Text("Frequency", n.f);
  TextIfAny(s, "Voltage2", n.U2);
  TextIfAny(s, "Frequency2", n.f2);
  s.Number("Section", section);
  s.Number("Current1", n.I1);
  s.Number("Current2", n.I2);
  s.Number("Power1", n.P1);
  s.Number("Power2", n.P2);
  s.Number("Speed1", n.N1);
  s.Number("Spedd2", n.N2);  // spelled so
  s.Number("FMT1", n.FMT1);
  s.Number("FMT2", n.FMT2);
  // Exactly -1000 means that there is no minimum temperature. Zero and other negative values, such
  // as -20, are real and are written.
  if (n.minT1 != -1000) s.Number("MinT1", n.minT1);
  if (n.minT2 != -1000) s.Number("MinT2", n.minT2);
  TextIfAny(s, "VoltAtI", n.VoltAtI1);
  TextIfAny(s, "VoltAtI2", n.VoltAtI2);
  NumberIfNotZero(s, "Capacitor", n.C);
  NumberIfNotZero(s, "Capacitor2", n.C2);
  // Unlike the values tested against 0 alone, a negative pressure is left out here too.
  if (n.dpst1 > 0) s.Number("MinPressure1", n.dpst1);
  if (n.dpst2 > 0) s.Number("MinPressure2", n.dpst2);
  NumberIfNotZero(s, "DeltaCurr", n.dI);
  NumberIfNotZero(s, "StartUpCurr", n.IA_Fact);
  s.Text("ProtMode", n.IP);
  s.Text("Comments", n.Comments);
}

// Kept apart from the head so that WriteNominal can put the ErP values on either side of it.
void WriteNominalTail(TBlockSink& s, const TNominalData& n) {
  s.Number("MaxT", n.maxT);
  s.Number("MaxTDRate", n.maxTdRate);
  s.Number("Density", n.Density);
  TextIfAny(s, "EFFCLASS", n.EffClass);
}

void WriteNominal(TBlockSink& s, const TCheckedFan& f) {
  const TNominalData& n = f.NominalData;
  s.Open("NominalData", "ND_");
  WriteNominalHead(s, n, f.Section);
  // Text has the ErP lines between head and tail, XML has the element after the tail. Both calls
  // stand inside the open group, so in XML ERPData is a child of NominalData.
  if (!s.IsXML()) WriteErP(s, n.ERP);
  WriteNominalTail(s, n);
  if (s.IsXML()) WriteErP(s, n.ERP);
  s.Close();
}

// The power unit is read from the engine once before the search loop starts, so every block of a
// response names the same one.
void WriteMotorValues(TBlockSink& s, const TMotorDaten& m, const TSearchBlockContext& x) {
  s.Text("Size", m.Baugroesse);
  s.Text("ArtNo", m.ArtNr);
  s.Text("Poles", m.Polzahl);
  s.Text("U", m.U);
  s.Number4("f", m.f);
  s.Number4("PWorkload", m.PAusl);
  s.Int("PowerUnit", x.PowerSystem);
  s.Number4("Eta", m.eta);
  s.Text("Design", m.Bauform);
  s.Text("Manufacturer", m.Hersteller);
  s.Text("ISOClass", m.ISOKlasse);
  s.Text("IP", m.IP);
  // The first pair fixes the type of the list, which lets the others be plain braces; the order of
  // the entries is the order in the response.
  for (const auto& [name, value] : {std::pair{"PNom", m.PNenn},
                                    {"P", m.P},
                                    {"P2", m.P2},
                                    {"P3", m.P3},
                                    {"INom", m.INenn},
                                    {"I", m.I},
                                    {"I2", m.I2},
                                    {"I3", m.I3},
                                    {"NNom", m.NNenn},
                                    {"N", m.N},
                                    {"N2", m.N2},
                                    {"N3", m.N3}})
    s.Number4(name, value);
  // Halves go to the even neighbour (the default rounding of nearbyint).
  s.Int("maxN", static_cast<long long>(std::nearbyint(m.maxN)));
  s.Number4("SF", m.SF);
  s.Number4("Weight", m.Gewicht);
  s.Number4("DShaft", m.DWelle);
  s.Text("MProt", m.MotSchutz);
  s.Number4("EtaBD", m.etaRT);
  s.Text("EffClass", m.EffKlasse);
}

void WriteMotor(TBlockSink& s, const TMotorDaten& m, const TSearchBlockContext& x) {
  s.Open("MotorData", "Mot");
  WriteMotorValues(s, m, x);
  // Both prices are rounded before the test, so the test sees the values that are written. The
  // sale price is worked out by the motor from the request's discount, not from the rounded list
  // price.
  const double list = RoundSig4(m.HK_Preis);
  const double sale = RoundSig4(m.SalePrice(x.Discount));
  // One price above 0 is enough to write all four values, so the other price may appear as 0.
  if (list > 0 || sale > 0) {
    s.Number("HKPrice", list);
    s.Number("VKPrice", sale);
    s.Number4("maxDiscount", m.max_Rabatt);
    s.Flag("CanDiscount", m.Rabattfaehig);
  }
  s.Close();
}

void WriteBlock(TBlockSink& s, const TCheckedFan& f, const TSearchBlockContext& x) {
  WriteGeneral(s, f, x);
  WriteOperatingPoint(s, f, x);
  WriteNominal(s, f);
  // An empty motor size means that the fan has no motor data to show, and the whole group is
  // missing.
  if (!f.MotData.Baugroesse.empty()) WriteMotor(s, f.MotData, x);
}

}  // namespace

void AppendResultBlockText(std::string& text, int number, const TCheckedFan& fan,
                           const TSearchBlockContext& context) {
  // The section line goes straight into the text, which is in order only because the sink, and
  // with it the buffer, starts afterwards.
  text += "[Result";
  // Ample for a 32-bit int, which takes at most 11 characters with its sign.
  char digits[16];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  text += "]\r\n";
  TTextSink sink(text);
  WriteBlock(sink, fan, context);
  // The last lines of the block are still in the sink's buffer, which ends with this function.
  sink.Flush();
}

// Needs no flush, since the XML sink adds each value to the document at once. The number becomes
// part of the element name, as in "Result1".
pugi::xml_node AddResultXML(pugi::xml_node results, int number, const TCheckedFan& fan,
                            const TSearchBlockContext& context) {
  const pugi::xml_node result = XMLAddChildKind(results, "Result" + std::to_string(number));
  TXMLSink sink(result);
  WriteBlock(sink, fan, context);
  return result;
}

}  // namespace zephra
