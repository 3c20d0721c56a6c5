#pragma once

// The program's unit systems for airflow and pressure (the program-wide SelUnit): 0 m³/h
// and Pa, 1 cfm and inWG, 2 l/s and Pa. Values held in one of them are carried into
// another with these factors; an unknown system reads as 0.

#include <optional>
#include <string>

namespace zephra {

// m³/h per airflow unit and Pa per pressure unit of the unit system.
double M3hPerAirflowUnit(int unitSystem);
double PaPerPressureUnit(int unitSystem);

// A value of the unit system from in the unit system to; unchanged between equal factors
// (Pa to Pa), unrounded (rounding is for display).
double ConvertAirflow(double value, int from, int to);
double ConvertPressure(double value, int from, int to);
// A length of the opening of a fan grid in mm (0) or inch (1), in the other.
double ConvertOpening(double value, int from, int to);

// The figure of one edit that shows an airflow or a pressure in the units of the unit
// system, through the switches of the unit system. The figure is kept as typed (or set) in
// the unit system it was typed in; its texts in the other unit systems are converted from
// there, so that switching on and back gives the figure as typed, never one drifted by the
// rounding of the texts between. The window says how the figure is converted and how its
// texts are written: as typed, and converted into other units (rounded as it shows them).
// Texts are read as typed figures in the program's number format (ReadTypedFigure).
class TUnitFigure {
 public:
  using TConvert = double (*)(double value, int from, int to);
  using TWrite = std::string (*)(double value);

  TUnitFigure(TConvert convert, TWrite typedText, TWrite convertedText)
      : convert_(convert), typedText_(typedText), convertedText_(convertedText) {}

  // Takes the edit's text, typed in unit: a text still showing the figure (perhaps
  // regrouped) leaves it as it is, another one becomes the figure. False for a text that
  // is no figure; the figure is then as before.
  bool Take(const std::string& text, int unit);
  // Forgets the figure: the next text taken is the figure, whatever it shows.
  void Forget() { shown_.reset(); }
  // The figure in unit, read from the edit's text (in unit): unrounded while the text
  // still shows the figure; none for a text that is no figure.
  std::optional<double> Read(const std::string& text, int unit) const;
  // The text of the figure in unit, now shown.
  std::string Text(int unit);
  // The edit's text after the unit system switched from one to another: the text (in
  // from) taken and the figure written in to. A text that is no figure stays, and counts
  // as typed in to from then on.
  std::string Switch(const std::string& text, int from, int to);

 private:
  TConvert convert_;
  TWrite typedText_, convertedText_;
  double typed_ = 0;
  int typedIn_ = 0;
  // The value of the text last shown for the figure.
  std::optional<double> shown_;
};

// The figure of an edit through the switches of its unit: written as typed in the
// program's number format, and in another unit with four significant digits.
TUnitFigure UnitFigure(TUnitFigure::TConvert convert);

}  // namespace zephra
