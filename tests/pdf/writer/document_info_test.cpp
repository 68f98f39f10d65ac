// The information dictionary of a written file and the PDF date text,
// under fixed time zones.

#include "pdf/writer/document_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "pdf/writer/dict_keys.h"

namespace {

// Sets TZ for one test and puts the old value back afterwards.
class ScopedTimeZone {
 public:
  // The old value is copied into a std::string before setenv runs, because the pointer from getenv
  // may no longer hold it afterwards. tzset makes the C library's local time functions take up the
  // new zone.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      had_ = true;
      old_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  // had_ tells a TZ that was unset from one that was set to empty text, so an unset variable is
  // removed again instead of being left as "".
  ~ScopedTimeZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

// timegm reads the fields as universal time, so the result does not depend on the TZ in force. The
// tm fields count years from 1900 and months from 0: June 2024 is stored as 124 and 5.
time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  struct tm fields = {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return timegm(&fields);
}

std::string Text(const CWriterObject& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

struct DateCase {
  const char* zone;  // POSIX TZ: the sign is the offset *to* universal time
  time_t moment;
  const char* expected;
};

TEST(DocumentInfo, DateTextCarriesLocalTimeAndOffset) {
  // The offsets run opposite to the POSIX sign: "<-0330>3:30" turns 12:00 into 08:30 with -03'30.
  // Other rows cross a year end in both directions, land on a leap day, and show that year 999 is
  // written with three digits, without padding.
  const DateCase cases[] = {
      {"<+02>-2", Utc(2024, 6, 15, 12, 0, 0), "D:20240615140000+02'00"},
      {"<-05>5", Utc(2024, 6, 15, 12, 0, 0), "D:20240615070000-05'00"},
      {"<-0330>3:30", Utc(2024, 6, 15, 12, 0, 0), "D:20240615083000-03'30"},
      {"<+01>-1", Utc(2023, 12, 31, 23, 30, 0), "D:20240101003000+01'00"},
      {"<-01>1", Utc(2024, 1, 1, 0, 15, 9), "D:20231231231509-01'00"},
      {"<+0545>-5:45", Utc(2024, 3, 1, 0, 0, 0), "D:20240301054500+05'45"},
      {"UTC0", Utc(2024, 2, 29, 8, 5, 7), "D:20240229080507+00'00"},
      {"UTC0", Utc(999, 5, 4, 3, 2, 1), "D:9990504030201+00'00"},
  };
  for (const DateCase& c : cases) {
    // Lives for one pass of the loop, so each case starts again from the original TZ.
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(Text(MakeDateText(c.moment)), c.expected) << c.zone;
  }
}

TEST(DocumentInfo, DateTextFollowsDaylightSavingOfTheMoment) {
  // Central European rules: +1 in winter, +2 in summer.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // Both moments share one TZ value, so the differing offsets can come only from the date being
  // formatted, not from a fixed offset of the zone.
  EXPECT_EQ(Text(MakeDateText(Utc(2024, 1, 10, 12, 0, 0))), "D:20240110130000+01'00");
  EXPECT_EQ(Text(MakeDateText(Utc(2024, 7, 10, 12, 0, 0))), "D:20240710140000+02'00");
}

TEST(DocumentInfo, NewInfoDictionaryHoldsEqualCreationAndModificationDates) {
  // The call takes no time argument, so the checks cover the shape of the text and the equality of
  // the two dates, not a particular moment.
  CWriterObject info = NewInfoDictionary();
  EXPECT_EQ(info.GetDictCount(), 2u);
  const CWriterObject created = info_keys::CreationDate(info).Get();
  const CWriterObject modified = info_keys::ModDate(info).Get();
  ASSERT_TRUE(created.HasObject());
  ASSERT_TRUE(modified.HasObject());
  EXPECT_EQ(Text(created), Text(modified));
  EXPECT_EQ(Text(created).rfind("D:", 0), 0u);
  EXPECT_EQ(Text(created).size(), std::string("D:20240101000000+00'00").size());
  // Two entries, not one value seen twice.
  EXPECT_NE(created.GetObject(), modified.GetObject());
}

}  // namespace
