/*
 * Converts between calendar dates, clock times, texts and day numbers. TryEncodeDate and
 * TryEncodeTime hold the range checks, and the throwing encoders and the text readers go through
 * them. Decoding splits a value at its integer part, and the layout writers build their text from
 * the decoded parts. The readers differ on failure: the layout reader falls back to 1 January
 * 1900, the mask reader throws, and the text forms of VarToDateTimeDef return the caller's
 * default.
 */
#include "base/text/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/text/format_settings.h"
#include "base/text/numbers.h"

namespace zephra {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr double kMsecPerDay = 86400000.0;

// Text of `length` characters from the 1-based `start` (shorter at the end).
std::string_view Copy(std::string_view text, std::size_t start, std::size_t length) {
  // Start 0, used by the layouts for a part they lack, ends here as an empty text instead of
  // wrapping around in start - 1.
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

std::string FourDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", value);
  return buf;
}

TDateTime DefaultDate() { return EncodeDate(1900, 1, 1); }

struct LayoutPos {
  std::size_t dayStart, dayLen, monthStart, monthLen, yearStart, yearLen;
};

// Start and length of day, month and year per layout (length 0: not in the text).
constexpr LayoutPos kLayouts[9] = {{1, 2, 4, 2, 7, 4}, {1, 2, 4, 2, 7, 2}, {4, 2, 1, 2, 7, 4},
                                   {4, 2, 1, 2, 7, 2}, {1, 2, 4, 2, 0, 0}, {0, 0, 1, 2, 4, 4},
                                   {0, 0, 1, 2, 4, 2}, {9, 2, 6, 2, 1, 4}, {7, 2, 4, 2, 1, 2}};

// Numbers of a text separated by any of the given characters.
std::vector<int> Numbers(std::string_view text, std::string_view separators) {
  // A piece that is no number becomes -1, which both encoders refuse. Empty pieces count too:
  // "12:" gives two entries, so a dangling separator makes the whole text unreadable rather than
  // being ignored.
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    numbers.push_back(ParseIntDef(text.substr(start, end - start), -1));
    start = end + 1;
  }
  return numbers;
}

bool TryTimeText(std::string_view text, TDateTime& time) {
  const std::vector<int> n = Numbers(text, ":");
  if (n.size() < 2 || n.size() > 3) return false;
  return TryEncodeTime(n[0], n[1], n.size() == 3 ? n[2] : 0, 0, time);
}

bool TryDateText(std::string_view text, TDateTime& date) {
  // The ISO form is recognised by its dashes before the user's settings are asked, so "2024-03-05"
  // reads as 5 March under any date order. The length test must come first, as it guards the two
  // index accesses.
  const bool iso = text.size() >= 10 && text[4] == '-' && text[7] == '-';
  const TFormatSettings& fs = FormatSettings();
  const std::vector<int> n =
      Numbers(text, iso ? std::string_view("-") : std::string_view(&fs.DateSeparator, 1));
  if (n.size() != 3) return false;
  if (iso || fs.DateOrder == TDateOrder::doYMD) return TryEncodeDate(n[0], n[1], n[2], date);
  if (fs.DateOrder == TDateOrder::doMDY) return TryEncodeDate(n[2], n[0], n[1], date);
  return TryEncodeDate(n[2], n[1], n[0], date);
}

}  // namespace

bool TryEncodeDate(int y, int m, int d, TDateTime& result) {
  // The year is checked before the chrono types are built, which hold a limited range. ok() then
  // refuses days the month lacks, such as 30 February. On failure result keeps its old value.
  // 1900-01-01 encodes as 2.
  if (y < 1 || y > 9999) return false;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (m < 1 || m > 12 || d < 1 || !ymd.ok()) return false;
  result = static_cast<double>((sys_days{ymd} - kEpoch).count());
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999)
    return false;
  // The result lies from 0 up to, but not including, 1: 18:00 is 64800000 of 86400000
  // milliseconds, so 0.75.
  result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsecPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result))
    throw DateTimeError("Invalid date: " + std::to_string(year) + "-" + std::to_string(month) +
                        "-" + std::to_string(day));
  return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, msec, result))
    throw DateTimeError("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second));
  return result;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  // The fraction counts away from zero on both sides of day 0, so for negative dates the time is
  // subtracted: day -1 at 06:00 is -1.25, which the decoders split back into day -1 and 0.25.
  return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int& y, int& m, int& d) {
  // Truncation goes toward zero, not down: -1.25 belongs to day -1, where rounding down would give
  // day -2.
  const year_month_day ymd{kEpoch + days{static_cast<long>(std::trunc(value))}};
  y = static_cast<int>(ymd.year());
  m = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
  const double fraction = std::fabs(value - std::trunc(value));
  long ms = std::lround(fraction * kMsecPerDay);
  // A fraction just below 1 can round up to a full day. It is held at 23:59:59.999, because
  // DecodeDate would still report the old day and an hour of 24 must not come out.
  if (ms >= 86400000L) ms = 86399999L;
  hour = static_cast<int>(ms / 3600000L);
  minute = static_cast<int>(ms / 60000L % 60);
  second = static_cast<int>(ms / 1000L % 60);
  msec = static_cast<int>(ms % 1000L);
}

TDateTime UnixToLocalDateTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  // tm counts years from 1900 and months from 0. Its seconds may reach 60 for a leap second, which
  // EncodeTime would refuse with an exception, hence the cap at 59.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
}

TDateTime Now() {
  const auto now = system_clock::now();
  // time_t carries whole seconds, so the milliseconds are taken separately and added as a fraction
  // of a day.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return UnixToLocalDateTime(system_clock::to_time_t(now)) + static_cast<double>(ms) / kMsecPerDay;
}

TDateTime Today() { return std::trunc(Now()); }

TDateTime StrToDateLayout(std::string_view text, std::uint8_t layout) {
  if (layout >= std::size(kLayouts)) return DefaultDate();
  const LayoutPos& p = kLayouts[layout];
  int y = ParseIntDef(Copy(text, p.yearStart, p.yearLen), 1900);
  int m = ParseIntDef(Copy(text, p.monthStart, p.monthLen), 1);
  int d = ParseIntDef(Copy(text, p.dayStart, p.dayLen), 1);
  // Month and day are repaired one by one, but not against each other: in layout 0 "32.04.2024"
  // becomes 1 April 2024, while "31.04.2024" passes these tests, fails in TryEncodeDate and gives
  // 1 January 1900.
  if (m < 1 || m > 12) m = 1;
  if (d < 1 || d > 31) d = 1;
  if (y == 0) y = 1900;
  TDateTime result = 0;
  return TryEncodeDate(y, m, d, result) ? result : DefaultDate();
}

std::string DateToStrLayout(std::uint8_t layout, std::string_view sep, TDateTime value) {
  int y = 0, m = 0, d = 0;
  DecodeDate(value, y, m, d);
  const std::string dd = TwoDigits(d), mm = TwoDigits(m), yyyy = FourDigits(y);
  const std::string yy = yyyy.substr(2, 2);
  const std::string s(sep);
  switch (layout) {
    case 0:
      return dd + s + mm + s + yyyy;
    case 1:
      return dd + s + mm + s + yy;
    case 2:
      return mm + s + dd + s + yyyy;
    case 3:
      return mm + s + dd + s + yy;
    case 4:
      return dd + s + mm;
    case 5:
      return mm + s + yyyy;
    case 6:
      return mm + s + yy;
    case 7:
      return yyyy + s + mm + s + dd;
    case 8:
      return yy + s + mm + s + dd;
    default:
      return "";
  }
}

std::string TimeToStrLayout(std::uint8_t layout, std::string_view sep, TDateTime value) {
  int h = 0, n = 0, sec = 0, ms = 0;
  DecodeTime(value, h, n, sec, ms);
  const std::string s(sep);
  switch (layout) {
    case 0:
      return TwoDigits(h) + s + TwoDigits(n) + s + TwoDigits(sec);
    case 1:
      return TwoDigits(h) + s + TwoDigits(n);
    case 2:
      return TwoDigits(n) + s + TwoDigits(sec);
    default:
      return "";
  }
}

std::string DateTimeToStrLayout(std::uint8_t dateLayout, std::string_view dateSep,
                                std::uint8_t timeLayout, TDateTime value, std::string_view timeSep,
                                std::uint8_t order, std::string_view joiner) {
  const std::string date = DateToStrLayout(dateLayout, dateSep, value);
  const std::string time = TimeToStrLayout(timeLayout, timeSep, value);
  const std::string j(joiner);
  return order == 0 ? date + j + time : time + j + date;
}

TDateTime StrToDateTimeMask(std::string_view text, std::string_view mask) {
  std::string parts[6];  // year, month, day, hour, minute, second
  static constexpr std::string_view kLetters = "YMDHNS";
  // Each mask letter collects the text character at the same position: "05.03.2024" under
  // "DD.MM.YYYY" fills day "05", month "03" and year "2024". Text beyond the mask is ignored; a
  // shorter text fills no part at all.
  if (text.size() >= mask.size()) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
      const char upper = (mask[i] >= 'a' && mask[i] <= 'z') ? mask[i] - 32 : mask[i];
      const auto k = kLetters.find(upper);
      if (k != std::string_view::npos) parts[k] += text[i];
    }
  }
  static const char* kDefaults[6] = {"1900", "01", "01", "00", "00", "00"};
  int v[6];
  // Parts absent from the mask take their defaults, so a mask of date letters alone gives
  // midnight. An unreadable part becomes 0: EncodeDate rejects that for year, month or day, but as
  // a time part it counts as zero.
  for (int k = 0; k < 6; ++k) v[k] = ParseIntDef(parts[k].empty() ? kDefaults[k] : parts[k], 0);
  return ComposeDateTime(EncodeDate(v[0], v[1], v[2]), EncodeTime(v[3], v[4], v[5], 0));
}

// A number is a value in any case, so the default is unused here.
TDateTime VarToDateTimeDef(double value, TDateTime /*def*/) { return value; }

TDateTime VarToDateTimeDef(std::string_view text, TDateTime def) {
  // 19 characters are just "YYYY-MM-DD hh:nn:ss", so fractions of a second or a zone after them
  // are cut off before parsing.
  text = text.substr(0, 19);
  const auto space = text.find_first_of(" T");
  TDateTime date = 0, time = 0;
  if (!TryDateText(text.substr(0, space), date)) return def;
  // Once a space or T is found, a readable time must follow; a bad time discards the good date as
  // well.
  if (space != std::string_view::npos && !TryTimeText(text.substr(space + 1), time)) return def;
  return ComposeDateTime(date, time);
}

TDateTime VarToDateTimeDef(const char* text, TDateTime def) {
  // The explicit string_view selects the parsing overload; passing the pointer on would call this
  // function again.
  return text ? VarToDateTimeDef(std::string_view(text), def) : def;
}

TDateTime VarToDateTimeDef(const std::optional<std::string>& text, TDateTime def) {
  return text ? VarToDateTimeDef(std::string_view(*text), def) : def;
}

}  // namespace zephra
