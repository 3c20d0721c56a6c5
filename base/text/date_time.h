#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Dates and times as day numbers: whole days since 1899-12-30, the time of day as
// the fraction (the form the catalogue stores numeric dates in).
namespace zephra {

using TDateTime = double;

// An impossible date or time handed to an encoder that reports errors.
class DateTimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// Throw DateTimeError for an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// Date plus time of day (also for days before 1899-12-30).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// Local time of a moment; the current local date-time; today at 00:00.
TDateTime UnixToLocalDateTime(std::time_t moment);
TDateTime Now();
TDateTime Today();

// Date text by layout number (0 DD.MM.YYYY, 1 DD.MM.YY, 2 MM.DD.YYYY, 3 MM.DD.YY,
// 4 DD.MM, 5 MM.YYYY, 6 MM.YY, 7 YYYY.MM.DD, 8 YY.MM.DD); the characters between the
// parts are not examined. Parts out of range fall back; an impossible date or an
// unknown layout gives 1 January 1900.
TDateTime StrToDateLayout(std::string_view text, std::uint8_t layout);
// The same layouts written with sep between the parts; empty for an unknown layout.
std::string DateToStrLayout(std::uint8_t layout, std::string_view sep, TDateTime value);
// 0 hh:nn:ss, 1 hh:nn, 2 nn:ss with sep; empty for an unknown layout.
std::string TimeToStrLayout(std::uint8_t layout, std::string_view sep, TDateTime value);
// Date and time texts joined by joiner: date first for order 0, time first otherwise.
std::string DateTimeToStrLayout(std::uint8_t dateLayout, std::string_view dateSep,
                                std::uint8_t timeLayout, TDateTime value, std::string_view timeSep,
                                std::uint8_t order, std::string_view joiner);
// Text read through a letter mask (Y, M, D, H, N, S in any case; other letters skip
// their position), e.g. "YYYY-MM-DD HH:NN". Throws DateTimeError for an impossible
// date or time; a text shorter than the mask gives 1 January 1900.
TDateTime StrToDateTimeMask(std::string_view text, std::string_view mask);

// A database or variant value as date-time: a number is the day number itself; a
// text (cut to 19 characters) is read as ISO "YYYY-MM-DD[ hh:nn[:ss]]" or as the
// user's short date with optional time; default for a null or unreadable value.
TDateTime VarToDateTimeDef(double value, TDateTime def);
TDateTime VarToDateTimeDef(std::string_view text, TDateTime def);
TDateTime VarToDateTimeDef(const char* text, TDateTime def);
TDateTime VarToDateTimeDef(const std::optional<std::string>& text, TDateTime def);

}  // namespace zephra
