// Collection schemas: the seven fields of a new portfolio, fields and sort
// orders of stored collections, views, and PDF date texts in several time
// zones.

#include "pdf/portfolio/portfolio_schema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "pdf/portfolio/portfolio.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/portfolio/portfolio_fixture.h"

namespace {

// Ownership of the parsed dictionary passes to the returned pointer; text that does not parse
// gives null. Callers keep the pointer alive as long as the schema they build from it.
std::unique_ptr<CPdfiumDictionary> Collection(const std::string& text) {
  auto object = model_test::ParseObject(nullptr, text);
  return std::unique_ptr<CPdfiumDictionary>(object ? object.release()->AsDictionary() : nullptr);
}

TEST(PortfolioSchema, NewPortfolioHasSevenFieldsSortedByTheOrderColumn) {
  CEngineDocument engine;
  engine.CreateNew();
  CPortfolio portfolio(&engine);
  ASSERT_TRUE(portfolio.Create());
  ASSERT_TRUE(portfolio.IsLoaded());
  const CPortfolioSchema& schema = *portfolio.GetSchema();
  EXPECT_EQ(schema.GetFieldCount(), 7);
  EXPECT_EQ(schema.GetVisibleFieldCount(), 7);
  // The index is the field's order number, so both arrays run in column order: order 2 is Size
  // with subtype 5.
  const char* keys[] = {"FileName", "Description", "Size", "CompressedSize", "ModDate", "CreationDate",
                        "zentraVolix:Order"};
  const int32_t subtypes[] = {1, 2, 5, 6, 3, 4, 9};
  for (int32_t o = 0; o < 7; ++o) {
    EXPECT_EQ(schema.GetFieldKey(o), keys[o]);
    EXPECT_EQ(schema.GetFieldSubtype(o), subtypes[o]);
    EXPECT_FALSE(schema.IsFieldEditable(o));
  }
  EXPECT_EQ(schema.GetFieldName(3).ToStdWString(), L"Compressed Size");
  // Sort fields are given as order numbers from 0, so 6 is the seventh column.
  EXPECT_EQ(schema.GetSortField(), 6);
  EXPECT_FALSE(schema.IsSortDescending());
  EXPECT_EQ(schema.GetView(), 1);
  // The argument works as a bit mask of subtypes: 512 is 1 << 9 and picks subtype 9 alone.
  EXPECT_EQ(schema.GetFieldKeysOfSubtypes(512), (std::vector<CPdfiumByteString>{"zentraVolix:Order"}));
}

TEST(PortfolioSchema, StoredFieldsAndSortOrders) {
  auto collection = Collection(
      "<< /Schema << /a << /Subtype /S /N (First) /O 0 >> /b << /Subtype /N /O 1 /V false /E true >>"
      " /dup << /Subtype /D /O 1 >> /c << /Subtype /Weird /O 5 /V true >> /d 7 >>"
      " /Sort << /S /missing /A [false] >> /View /D >>");
  const CPortfolioSchema schema(collection.get());
  // The count is the highest order plus one, so O 5 gives 6 although orders 2 to 4 are gaps. The
  // entry d is no dictionary and adds nothing. Only a and c are visible, as b has V false.
  EXPECT_EQ(schema.GetFieldCount(), 6);
  EXPECT_EQ(schema.GetVisibleFieldCount(), 2);
  EXPECT_EQ(schema.GetFieldKey(1), "b");  // the first field of order 1 stays
  EXPECT_FALSE(schema.IsFieldVisible(1));
  EXPECT_TRUE(schema.IsFieldEditable(1));
  EXPECT_EQ(schema.GetFieldSubtype(1), 9);
  EXPECT_EQ(schema.GetFieldType(1), 1);
  // An unknown subtype reads as 0, but the field keeps its place and stays visible.
  EXPECT_EQ(schema.GetFieldSubtype(5), 0);
  EXPECT_EQ(schema.GetFieldType(5), 0);
  EXPECT_TRUE(schema.IsFieldVisible(5));
  EXPECT_FALSE(schema.IsFieldVisible(3));
  // S names no field and there is no F field.
  EXPECT_EQ(schema.GetSortField(), -1);
  // The direction is read even though the sort field was not found, here from the first element of
  // the A array.
  EXPECT_TRUE(schema.IsSortDescending());
  EXPECT_EQ(schema.GetView(), 0);

  // An unknown S falls back to the F field, order 2. Of an array S the first name counts, so [/s
  // /n] gives 4. Without Sort there is no sort field, even if an F field exists.
  const struct {
    const char* collection;
    int32_t sortField;
    bool descending;
    int32_t view;
  } cases[] = {
      {"<< /Schema << /n << /Subtype /F /O 2 >> /s << /Subtype /S /O 4 >> >> /Sort << /S /nope >> >>", 2, false, 1},
      {"<< /Schema << /n << /Subtype /F /O 2 >> /s << /Subtype /S /O 4 >> >> /Sort << /S [/s /n] /A true >> >>",
       4, false, 1},
      {"<< /Schema << /n << /Subtype /F /O 2 >> >> /Sort << /S /n /A false >> /View /H >>", 2, true, 2},
      {"<< /Schema << /n << /Subtype /F /O 2 >> >> /View /T >>", -1, false, 1},
  };
  for (const auto& c : cases) {
    auto dict = Collection(c.collection);
    const CPortfolioSchema parsed(dict.get());
    EXPECT_EQ(parsed.GetSortField(), c.sortField) << c.collection;
    EXPECT_EQ(parsed.IsSortDescending(), c.descending) << c.collection;
    EXPECT_EQ(parsed.GetView(), c.view) << c.collection;
  }
  const CPortfolioSchema none(nullptr);
  EXPECT_EQ(none.GetFieldCount(), 0);
  EXPECT_EQ(none.GetSortField(), -1);
  EXPECT_EQ(none.GetView(), 1);
}

// Runs `body` with the TZ variable set to `zone`, then puts it back.
template <typename F>
void InZone(const char* zone, F&& body) {
  const char* old = getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old only
  // tells whether TZ was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", zone, 1);
  tzset();
  body();
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    // An unset TZ is not the same as an empty one, so the variable is removed here.
    unsetenv("TZ");
  }
  tzset();
}

TEST(PortfolioSchema, PdfDatesCarryTheOffsetFromUtc) {
  // 2024-03-05 06:30:05 UTC.
  const time_t t = 1709620205;
  InZone("UTC0", [&] { EXPECT_EQ(FormatPdfDate(t), "D:20240305063005Z00'00'"); });
  // In TZ strings the sign is reversed: CST-8 lies 8 hours ahead of UTC, so 06:30:05 prints as
  // 14:30:05 with +08'00'.
  InZone("CST-8", [&] { EXPECT_EQ(FormatPdfDate(t), "D:20240305143005+08'00'"); });
  InZone("NST3:30", [&] { EXPECT_EQ(FormatPdfDate(t), "D:20240305030005-03'30'"); });
  // The clock moves, so only the length is checked: 2 for "D:", 14 digits, 1 sign and 6 for the
  // offset make 23.
  EXPECT_EQ(FormatCurrentPdfDate().GetLength(), 23u);
}

}  // namespace
