#include "writers/ooxml/pdf_date.h"

#include <cstdint>
#include <cstdio>

namespace {

// Reads exactly `count` decimal digits at `pos`; false when they are not
// there.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

// Reads an optional two-digit field; false for a lone digit or a value above
// `max` (below `min`), true with `value` unchanged when no digit follows.
bool ReadOptionalField(std::string_view text, size_t& pos, int min, int max, int& value) {
  if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return true;
  return ReadDigits(text, pos, 2, value) && value >= min && value <= max;
}

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2;
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yearOfEra + era * 400 + (month <= 2);
}

}  // namespace

std::optional<std::wstring> PdfDateToW3cdtf(std::string_view text) {
  size_t pos = 0;
  if (text.substr(0, 2) == "D:") pos = 2;
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || year < 1) return std::nullopt;
  if (!ReadOptionalField(text, pos, 1, 12, month)) return std::nullopt;
  if (!ReadOptionalField(text, pos, 1, 31, day) || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  if (!ReadOptionalField(text, pos, 0, 23, hour) || !ReadOptionalField(text, pos, 0, 59, minute) ||
      !ReadOptionalField(text, pos, 0, 59, second)) {
    return std::nullopt;
  }
  int offsetMinutes = 0;
  if (pos < text.size()) {
    char sign = text[pos++];
    int offsetHours = 0, offsetMins = 0;
    if (sign == '+' || sign == '-' || sign == 'Z') {
      if (!ReadOptionalField(text, pos, 0, 23, offsetHours)) return std::nullopt;
      if (pos < text.size() && text[pos] == '\'') ++pos;
      if (!ReadOptionalField(text, pos, 0, 59, offsetMins)) return std::nullopt;
      if (pos < text.size() && text[pos] == '\'') ++pos;
    } else {
      return std::nullopt;
    }
    offsetMinutes = (offsetHours * 60 + offsetMins) * (sign == '-' ? -1 : 1);
    if (sign == 'Z') offsetMinutes = 0;
  }
  if (pos != text.size()) return std::nullopt;

  int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
                    int64_t{offsetMinutes} * 60;
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t secondOfDay = seconds - days * 86400;
  int64_t utcYear = 0;
  int utcMonth = 0, utcDay = 0;
  CivilFromDays(days, utcYear, utcMonth, utcDay);
  if (utcYear < 1 || utcYear > 9999) return std::nullopt;
  // Room for any int in each field, so that no value can be cut short.
  char buffer[80];
  std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(utcYear),
                utcMonth, utcDay, static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
  return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}
