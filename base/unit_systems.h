#pragma once

// The program's unit systems for airflow and pressure (the program-wide SelUnit): 0 m³/h
// and Pa, 1 cfm and inWG, 2 l/s and Pa. Values held in one of them are carried into
// another with these factors; an unknown system reads as 0.

namespace zephra {

// m³/h per airflow unit and Pa per pressure unit of the unit system.
double M3hPerAirflowUnit(int unitSystem);
double PaPerPressureUnit(int unitSystem);

// A value of the unit system from in the unit system to; unchanged between equal factors
// (Pa to Pa), unrounded (rounding is for display).
double ConvertAirflow(double value, int from, int to);
double ConvertPressure(double value, int from, int to);

}  // namespace zephra
