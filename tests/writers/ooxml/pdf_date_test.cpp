// PDF dates as the core properties store them: W3CDTF in UTC, nothing for
// a text that is not a date.

#include "writers/ooxml/pdf_date.h"

#include <gtest/gtest.h>

namespace {

TEST(PdfDate, DatesBecomeUtcW3cdtf) {
  struct Case {
    const char* pdf;
    const char* w3cdtf;  // null: not a date
  } cases[] = {
      {"D:20170930164200+08'00'", "2017-09-30T08:42:00Z"},
      {"D:20170930084200Z", "2017-09-30T08:42:00Z"},
      {"D:20170930084200Z00'00'", "2017-09-30T08:42:00Z"},
      {"D:19991231235959-05'30'", "2000-01-01T05:29:59Z"},
      {"D:20240301003000+01'00", "2024-02-29T23:30:00Z"},
      {"D:2020", "2020-01-01T00:00:00Z"},
      {"20200615", "2020-06-15T00:00:00Z"},
      {"D:20200615123456", "2020-06-15T12:34:56Z"},
      {"D:20210229", nullptr},
      {"D:2020131", nullptr},
      {"D:20201301", nullptr},
      {"D:20200101246000", nullptr},
      {"D:20200101+25'00'", nullptr},
      {"D:20200101 junk", nullptr},
      {"D:00010101000000+01'00'", nullptr},
      {"", nullptr},
      {"D:", nullptr},
      {"garbage", nullptr},
  };
  for (const Case& c : cases) {
    auto date = PdfDateToW3cdtf(c.pdf);
    if (!c.w3cdtf) {
      EXPECT_FALSE(date) << c.pdf;
    } else {
      ASSERT_TRUE(date) << c.pdf;
      EXPECT_EQ(std::string(date->begin(), date->end()), c.w3cdtf) << c.pdf;
    }
  }
}

}  // namespace
