#include "base/text/range_refusal.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

// The field's label as every refusal names it: translated, with a colon after it.
std::string FieldLabel(const std::string& label) {
  std::string text(TrimBlanks(TranslateText(label)));
  if (!text.empty() && text.back() != ':') text += ':';
  return text;
}

}  // namespace

std::string RangeRefusalText(const char* pattern, const std::string& label,
                             const std::string& shown, double min, double max) {
  const std::string_view typed = TrimBlanks(shown);
  std::string text = TranslateText(pattern);
  for (const auto& [mark, part] : {std::pair<const char*, std::string>{"%1", FieldLabel(label)},
                                   {"%2", std::string(typed)},
                                   {"%3", FloatToStrThousands(min)},
                                   {"%4", FloatToStrThousands(max)}})
    text = ReplaceText(text, mark, part);
  // an empty field leaves no gap of two blanks where its text would stand
  return typed.empty() ? ReplaceText(text, "  ", " ") : text;
}

bool InRange(const TValueRange& range, double value) {
  if (!std::isfinite(value)) return false;
  const bool above = range.MinIncluded ? value >= range.Min : value > range.Min;
  const bool below = range.Max == 0 || value <= range.Max;
  return above && below && (!range.Whole || value == std::floor(value));
}

std::string RangeRefusalText(const TValueRange& range, const std::string& shown) {
  // nothing typed names no figure: the field needs one, whatever its range
  if (IsBlankText(shown))
    return RangeRefusalText("%1 eine Zahl wird benötigt.", range.Label, shown, range.Min,
                            range.Max);
  const std::optional<double> value = ReadTypedFigure(shown);
  if (!value) return NoNumberRefusalText(range, shown);
  // a fraction is no whole number, whether within the limits or not: what was typed is
  // refused for what it is before its size
  if (range.Whole && std::isfinite(*value) && *value != std::floor(*value))
    return RangeRefusalText("%1 %2 ist keine ganze Zahl.", range.Label, shown, range.Min,
                            range.Max);
  const char* pattern = range.Max == 0 ? "%1 %2 muss größer als 0 sein."
                        : range.MinIncluded
                            ? "%1 %2 liegt außerhalb des zulässigen Bereichs (%3 bis %4)."
                            : "%1 %2 liegt außerhalb des zulässigen Bereichs (über %3 bis %4).";
  return RangeRefusalText(pattern, range.Label, shown, range.Min, range.Max);
}

std::string TypedFigureRefusal(const TValueRange& range, const std::string& typed) {
  const std::optional<double> value = ReadTypedFigure(typed);
  return value && InRange(range, *value) ? std::string() : RangeRefusalText(range, typed);
}

std::string NoNumberRefusalText(const TValueRange& range, const std::string& shown) {
  return RangeRefusalText("%1 %2 ist keine Zahl.", range.Label, shown, range.Min, range.Max);
}

}  // namespace zephra
