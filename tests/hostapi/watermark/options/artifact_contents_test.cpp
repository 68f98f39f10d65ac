// The content objects a host makes with the creator: their initial values,
// the chosen pages and custom data, copies and comparisons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "hostapi/watermark/options/content_margins.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/public_strings.h"

namespace {

using vantrel::testing::TakeBytes;
using vantrel::testing::TakeWide;

using namespace options_test;

// Copies the chosen pages into a vector. A content without a list and one with an empty list both
// give an empty vector, so tests that must tell them apart also look at GetPages itself.
std::vector<int64_t> Pages(IPdfArtifactContent* content) {
  PdfRef<IPdfList> pages(content->GetPages());
  std::vector<int64_t> values;
  if (!pages) return values;
  PdfRef<IPdfListIterator> cursor(pages->GetEnumerator());
  while (cursor->MoveNext()) values.push_back(static_cast<int64_t>(cursor->GetCurrent()));
  return values;
}

// A source that carries nothing but a font name, which is enough to make two sources compare equal
// or different.
PdfRef<IPdfWatermarkTextSource> Named(Creator& creator, const wchar_t* name) {
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  PdfRef<HostWide> fontName(new HostWide(name));
  source->SetFontName(fontName.Get());
  return source;
}

// Checks the values that all four kinds of content share. A failed ASSERT leaves only this helper,
// not the test that called it.
void ExpectCommonDefaults(IPdfArtifactContent* content, uint32_t type) {
  EXPECT_EQ(content->GetContentType(), type);
  // The variables start at values other than the expected ones, so a call that returns true
  // without writing them is caught.
  int64_t first = 0;
  int64_t end = 0;
  bool even = false;
  bool odd = false;
  ASSERT_TRUE(content->GetPageRange(&first, &end, &even, &odd));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(end, -1);
  EXPECT_TRUE(even);
  EXPECT_TRUE(odd);
  // The temporary PdfRef turns the returned pointer into a condition and releases the reference if
  // there is one.
  EXPECT_FALSE(PdfRef<IPdfList>(content->GetPages()));
}

// Checks the values shared by backgrounds and watermarks, the two kinds that are placed by
// alignment and hold a single source.
void ExpectPlacementDefaults(IPdfWatermarkContentBase* content) {
  EXPECT_EQ(content->GetOpacity(), 1.0f);
  EXPECT_EQ(content->GetScale(), 1.0f);
  EXPECT_EQ(content->GetRotation(), 0u);
  uint32_t unit = 0, vertical = 0, horizontal = 0;
  // Both offsets start at 1 because 0 is the expected answer; otherwise an unwritten offset would
  // pass.
  float verticalOffset = 1, horizontalOffset = 1;
  content->GetAlignment(&unit, &vertical, &horizontal, &verticalOffset, &horizontalOffset);
  EXPECT_EQ(unit, 6u);
  EXPECT_EQ(vertical, 1u);
  EXPECT_EQ(horizontal, 1u);
  EXPECT_EQ(verticalOffset, 0.0f);
  EXPECT_EQ(horizontalOffset, 0.0f);
  EXPECT_TRUE(content->GetOnScreen());
  EXPECT_TRUE(content->GetOnPrint());
  EXPECT_FALSE(PdfRef<IPdfWatermarkSource>(content->GetSource()));
}

// Checks the values shared by header-footer and Bates contents, which hold nine separate positions
// instead of one source.
void ExpectLayoutDefaults(IPdfHeaderFooterContentBase* content) {
  EXPECT_FALSE(PdfRef<IPdfMargins>(content->GetMargins()));
  EXPECT_EQ(content->GetOpacity(), 1.0f);
  EXPECT_EQ(content->GetRotation(), 0u);
  EXPECT_FALSE(content->GetExtraFlag());
  EXPECT_FALSE(content->GetFixedPrint());
  EXPECT_EQ(content->GetStartNumber(), 0u);
  // The positions are compared as raw pointers: each is expected to be null, and a null pointer
  // carries no reference to release.
  for (IPdfWatermarkSource* position :
       {content->GetHeaderLeft(), content->GetHeaderCenter(), content->GetHeaderRight(), content->GetFooterLeft(),
        content->GetFooterCenter(), content->GetFooterRight(), content->GetWaisterLeft(),
        content->GetWaisterCenter(), content->GetWaisterRight()}) {
    EXPECT_EQ(position, nullptr);
  }
}

// Each kind is made by its own creator call and must report its own type code: 2, 0, 3 and 4 in
// the order used here. The shared helpers run first, then the values only that kind has.
TEST(ArtifactContents, NewContentsHoldTheirInitialValues) {
  Creator creator;
  PdfRef<IPdfBackgroundContent> background(creator->CreateBackgroundContent());
  ExpectCommonDefaults(background.Get(), 2);
  ExpectPlacementDefaults(background.Get());

  PdfRef<IPdfWatermarkSettings> watermark(creator->CreateWatermarkSettings());
  ExpectCommonDefaults(watermark.Get(), 0);
  ExpectPlacementDefaults(watermark.Get());
  EXPECT_FALSE(watermark->GetOnTop());
  EXPECT_FALSE(watermark->GetFixedPrint());
  EXPECT_FALSE(watermark->GetTiled());
  // The steps have a value even while tiling is off.
  EXPECT_EQ(watermark->GetTileXStep(), 100u);
  EXPECT_EQ(watermark->GetTileYStep(), 100u);

  PdfRef<IPdfHeaderFooterContent> headerFooter(creator->CreateHeaderFooterContent());
  ExpectCommonDefaults(headerFooter.Get(), 3);
  ExpectLayoutDefaults(headerFooter.Get());

  PdfRef<IPdfBatesContent> bates(creator->CreateBatesContent());
  ExpectCommonDefaults(bates.Get(), 4);
  ExpectLayoutDefaults(bates.Get());
  EXPECT_EQ(bates->GetDigitCount(), 0u);
  EXPECT_FALSE(bates->GetEveryPage());
  EXPECT_FALSE(bates->GetIncrement());
  EXPECT_FALSE(bates->GetDecrement());
  EXPECT_EQ(TakeWide(bates->GetPrefix()), L"");
  EXPECT_EQ(TakeWide(bates->GetSuffix()), L"");
}

TEST(ArtifactContents, PageRangesPagesAndCustomData) {
  Creator creator;
  PdfRef<IPdfWatermarkSettings> content(creator->CreateWatermarkSettings());
  ASSERT_TRUE(content->SetPageRange(2, 7, true, false));
  int64_t first = 0, end = 0;
  // Preset to the opposite of the expected pair, so both an unwritten argument and a swapped pair
  // would fail.
  bool even = false, odd = true;
  content->GetPageRange(&first, &end, &even, &odd);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(end, 7);
  EXPECT_TRUE(even);  // the third out-argument
  EXPECT_FALSE(odd);

  ASSERT_TRUE(content->SetPages(Integers({5, 2, 5, 9}).Get()));
  // The repeated 5 is dropped and the rest come back in ascending order, so the content keeps a
  // set of its own and not the host's list.
  EXPECT_EQ(Pages(content.Get()), (std::vector<int64_t>{2, 5, 9}));
  // This list counts one item but returns null for its cursor, so the 4 can never be read. The
  // call still succeeds and replaces the earlier pages.
  PdfRef<HostList> mute(new HostList({4}, false, false));
  ASSERT_TRUE(content->SetPages(mute.Get()));
  EXPECT_EQ(Pages(content.Get()), std::vector<int64_t>{}) << "an empty set, not the old one";
  // Pages gives the same result for null and for empty; this line proves that an empty list is
  // present. Passing null below is what takes the list away.
  EXPECT_TRUE(PdfRef<IPdfList>(content->GetPages()));
  ASSERT_TRUE(content->SetPages(nullptr));
  EXPECT_FALSE(PdfRef<IPdfList>(content->GetPages()));

  PdfRef<HostBytes> key(new HostBytes("Owner", kPdfLengthToNul));
  // Has to be asked before GetCustomData, since the read on the next line creates the entry.
  EXPECT_FALSE(content->HasCustomData(key.Get()));
  EXPECT_EQ(TakeBytes(content->GetCustomData(key.Get())), "");
  EXPECT_TRUE(content->HasCustomData(key.Get())) << "reading a missing key adds it";
  // The zero in the middle shows that the value is stored by its length of 3; reading up to the
  // first zero would keep only "a".
  const char value[] = "a\0b";
  PdfRef<HostBytes> counted(new HostBytes(value, 3));
  ASSERT_TRUE(content->SetCustomData(key.Get(), counted.Get()));
  EXPECT_EQ(TakeBytes(content->GetCustomData(key.Get())), std::string(value, 3));
  ASSERT_TRUE(content->SetCustomData(nullptr, counted.Get()));
  PdfRef<HostBytes> empty(new HostBytes("", 0));
  EXPECT_TRUE(content->HasCustomData(empty.Get())) << "a null key is the empty key";
}

TEST(ArtifactContents, ClonesShareThePagesAndMarginsAndCopyTheSources) {
  Creator creator;
  PdfRef<IPdfWatermarkSettings> watermark(creator->CreateWatermarkSettings());
  watermark->SetPages(Integers({1, 3}).Get());
  PdfRef<IPdfWatermarkTextSource> source = Named(creator, L"Helvetica");
  watermark->SetSource(source.Get());
  watermark->SetTiled(true);
  watermark->SetTileXStep(40);
  PdfRef<HostBytes> key(new HostBytes("k", 1));
  watermark->SetCustomData(key.Get(), key.Get());
  // Clone returns a more general pointer; the cast holds because the clone is of the same kind as
  // the object it was made from.
  PdfRef<IPdfWatermarkSettings> clone(static_cast<IPdfWatermarkSettings*>(watermark->Clone()));
  ASSERT_TRUE(clone);
  EXPECT_TRUE(watermark->IsEqual(clone.Get()));
  // The custom data stays behind, and the two still compare equal because IsEqual does not look at
  // it.
  EXPECT_FALSE(clone->HasCustomData(key.Get()));
  // Compares addresses: both contents hand out the very same list object, not two lists with equal
  // items.
  EXPECT_EQ(PdfRef<IPdfList>(clone->GetPages()).Get(), PdfRef<IPdfList>(watermark->GetPages()).Get());
  PdfRef<IPdfWatermarkSource> cloned(clone->GetSource());
  // The source is treated the other way: a different object with equal values, so changing the
  // clone's source should not reach the first one.
  EXPECT_NE(cloned.Get(), static_cast<IPdfWatermarkSource*>(source.Get()));
  EXPECT_TRUE(source->IsEqual(cloned.Get()));
  EXPECT_TRUE(clone->GetTiled());
  EXPECT_EQ(clone->GetTileXStep(), 40u);

  PdfRef<IPdfBatesContent> bates(creator->CreateBatesContent());
  PdfRef<CContentMargins> margins(new CContentMargins(4, 10, 10, 20, 20));
  ASSERT_TRUE(bates->SetMargins(margins.Get()));
  // Fetched once and held, because later checks compare its address: the clone must share this
  // object, and a refused SetMargins must leave it in place.
  PdfRef<IPdfMargins> kept(bates->GetMargins());
  EXPECT_NE(kept.Get(), static_cast<IPdfMargins*>(margins.Get())) << "the values are copied";
  EXPECT_EQ(kept->GetUnit(), 4u);
  EXPECT_EQ(kept->GetTop(), 20.0f);
  bates->SetFooterRight(source.Get());
  PdfRef<HostWide> prefix(new HostWide(L"ABC-"));
  bates->SetPrefix(prefix.Get());
  bates->SetDigitCount(6);
  PdfRef<IPdfBatesContent> batesClone(static_cast<IPdfBatesContent*>(bates->Clone()));
  EXPECT_TRUE(bates->IsEqual(batesClone.Get()));
  EXPECT_EQ(PdfRef<IPdfMargins>(batesClone->GetMargins()).Get(), kept.Get());
  PdfRef<IPdfWatermarkSource> footer(batesClone->GetFooterRight());
  ASSERT_TRUE(footer);
  EXPECT_NE(footer.Get(), static_cast<IPdfWatermarkSource*>(source.Get()));
  // A position that was never filled stays null in the clone.
  EXPECT_FALSE(PdfRef<IPdfWatermarkSource>(batesClone->GetHeaderLeft()));
  EXPECT_EQ(TakeWide(batesClone->GetPrefix()), L"ABC-");

  // Null does not clear the margins. The call fails, sets the last error and keeps the earlier
  // object, unlike SetPages, where null removes the list.
  EXPECT_FALSE(bates->SetMargins(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  EXPECT_EQ(PdfRef<IPdfMargins>(bates->GetMargins()).Get(), kept.Get());
  EXPECT_FALSE(bates->SetSuffix(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  // Drops the sources from the positions; the footer source set above is the one used to show it.
  ASSERT_TRUE(bates->ClearPositions());
  EXPECT_FALSE(PdfRef<IPdfWatermarkSource>(bates->GetFooterRight()));
}

TEST(ArtifactContents, Comparison) {
  Creator creator;
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*change)(IPdfWatermarkSettings*);
    bool equal;
  };
  // Each case changes one thing on the second of two otherwise equal watermarks. Differences of
  // 0.005 in opacity or offset count as equal, while 0.02 does not. Pages and custom data are
  // ignored. The alignment and page range cases repeat the initial values for the other arguments,
  // so only the named one differs.
  const Case watermarkCases[] = {
      {"opacity 0.005 apart", [](IPdfWatermarkSettings* c) { c->SetOpacity(0.505f); }, true},
      {"opacity 0.02 apart", [](IPdfWatermarkSettings* c) { c->SetOpacity(0.52f); }, false},
      {"only the pages", [](IPdfWatermarkSettings* c) { c->SetPages(Integers({4}).Get()); }, true},
      {"only custom data",
       [](IPdfWatermarkSettings* c) {
         PdfRef<HostBytes> key(new HostBytes("x", 1));
         c->SetCustomData(key.Get(), key.Get());
       },
       true},
      {"the odd switch", [](IPdfWatermarkSettings* c) { c->SetPageRange(-1, -1, true, false); }, false},
      {"a vertical code", [](IPdfWatermarkSettings* c) { c->SetAlignment(6, 3, 1, 0, 0); }, false},
      {"an offset below 0.01", [](IPdfWatermarkSettings* c) { c->SetAlignment(6, 1, 1, 0.005f, 0); }, true},
      {"on top", [](IPdfWatermarkSettings* c) { c->SetOnTop(true); }, false},
      {"a tile step", [](IPdfWatermarkSettings* c) { c->SetTileYStep(50); }, false},
  };
  for (const Case& c : watermarkCases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfWatermarkSettings> a(creator->CreateWatermarkSettings());
    PdfRef<IPdfWatermarkSettings> b(creator->CreateWatermarkSettings());
    // Both start at 0.5 so that the opacity cases measure a known distance: 0.505 is 0.005 away
    // and 0.52 is 0.02 away.
    a->SetOpacity(0.5f);
    b->SetOpacity(0.5f);
    c.change(b.Get());
    EXPECT_EQ(a->IsEqual(b.Get()), c.equal);
  }

  // Sources: both absent, or the first one's IsEqual.
  PdfRef<IPdfBackgroundContent> a(creator->CreateBackgroundContent());
  PdfRef<IPdfBackgroundContent> b(creator->CreateBackgroundContent());
  a->SetSource(Named(creator, L"Helvetica").Get());
  // A source on one side only makes the contents differ. Further down, two separate source objects
  // with the same font name count as equal, so values are compared and not addresses.
  EXPECT_FALSE(a->IsEqual(b.Get()));
  b->SetSource(Named(creator, L"Helvetica").Get());
  EXPECT_TRUE(a->IsEqual(b.Get()));
  b->SetSource(Named(creator, L"Times").Get());
  EXPECT_FALSE(a->IsEqual(b.Get()));

  // Another type is never equal, whatever the shared values.
  PdfRef<IPdfHeaderFooterContent> headerFooter(creator->CreateHeaderFooterContent());
  PdfRef<IPdfWatermarkSettings> watermark(creator->CreateWatermarkSettings());
  PdfRef<IPdfBackgroundContent> background(creator->CreateBackgroundContent());
  EXPECT_FALSE(background->IsEqual(headerFooter.Get()));
  // These two share their placement values and both have no source, so only the type can separate
  // them; it is tried in both directions.
  EXPECT_FALSE(watermark->IsEqual(background.Get()));
  EXPECT_FALSE(background->IsEqual(watermark.Get()));
  EXPECT_FALSE(background->IsEqual(nullptr));

  PdfRef<IPdfBatesContent> x(creator->CreateBatesContent());
  PdfRef<IPdfBatesContent> y(creator->CreateBatesContent());
  EXPECT_TRUE(x->IsEqual(y.Get()));
  y->SetDecrement(true);
  EXPECT_FALSE(x->IsEqual(y.Get()));
  // Set back so that from here on only the margins can decide the result.
  y->SetDecrement(false);
  PdfRef<CContentMargins> margins(new CContentMargins(2, 36, 36, 36, 36));
  x->SetMargins(margins.Get());
  EXPECT_FALSE(x->IsEqual(y.Get())) << "margins on one side only";
  // 36.005 against 36 is within the tolerance, although the two objects are different.
  PdfRef<CContentMargins> close(new CContentMargins(2, 36.005f, 36, 36, 36));
  y->SetMargins(close.Get());
  EXPECT_TRUE(x->IsEqual(y.Get()));
  // The four lengths match again, but units 1 and 2 differ, and no conversion between units makes
  // up for that.
  PdfRef<CContentMargins> otherUnit(new CContentMargins(1, 36, 36, 36, 36));
  y->SetMargins(otherUnit.Get());
  EXPECT_FALSE(x->IsEqual(y.Get()));

  // IsEqual leaves the last error as it was.
  SetPdfLastError(0x1234);
  // The two are unequal at this point, so the check covers a comparison that ends in false.
  x->IsEqual(y.Get());
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
}

}  // namespace
