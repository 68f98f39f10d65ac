/*
 * Turns the summary fields of a document into a property-set stream, and UTC dates into the file
 * times those fields hold. The code page property is written even when every field is empty.
 */
#include "writers/office97/tools/summary_information.h"

#include "writers/office97/tools/property_set_writer.h"

namespace office97_tools {

namespace {

constexpr int16_t kCodePageUtf8 = -535;  // 65001 as the stored 16-bit value
constexpr size_t kStreamBytes = 4096;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDaysBefore1970 = 134774;

// Counts days from 1970-01-01, negative before it. The year is taken to start in March, so a leap
// day comes last and shifts no other month. 1970-01-01 becomes year 1969 of that count, era 4, day
// 135080 of the era: 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

uint64_t FileTimeFromUtc(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60) {
    return 0;
  }
  const int64_t days = DaysFromCivil(year, month, day) + kDaysBefore1970;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  // File times step by 100 nanoseconds, so 1970-01-01 00:00:00 gives 134774 * 86400 * 10000000 =
  // 116444736000000000.
  return static_cast<uint64_t>(seconds) * 10000000u;
}

std::vector<uint8_t> SummaryInformationStream(const SummaryFields& fields) {
  std::vector<Property> properties{Int16Property(1, kCodePageUtf8)};
  const std::pair<uint32_t, const std::string*> texts[] = {
      {2, &fields.title}, {3, &fields.subject}, {4, &fields.author}, {5, &fields.keywords}};
  for (const auto& [id, text] : texts) {
    if (!text->empty()) properties.push_back(StringProperty(id, *text));
  }
  if (fields.created != 0) properties.push_back(FileTimeProperty(12, fields.created));
  if (fields.modified != 0) properties.push_back(FileTimeProperty(13, fields.modified));
  return PropertySetStream(SummaryInformationId(), properties, kStreamBytes);
}

}  // namespace office97_tools
