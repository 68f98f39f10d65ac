// Settings records from content objects and back: margins and their
// units, start numbers, alignment codes, sources and page sets; and the
// records of real files' stored settings turned into contents and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/background_element.h"
#include "hostapi/watermark/content_settings.h"
#include "hostapi/watermark/header_footer_element.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/watermark/options/content_margins.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "hostapi/watermark/options/watermark_image_source.h"
#include "hostapi/watermark/options/watermark_settings.h"
#include "hostapi/watermark/options/watermark_text_source.h"
#include "hostapi/watermark/settings_margins.h"
#include "hostapi/watermark/watermark_element.h"
#include "tests/hostapi/watermark/element_test_support.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/test_paths.h"

namespace {

// Gives each test a fresh one-page document with a header/footer element and a watermark element
// on it. The tests send a content object through MakeSettings to get a record, check the record's
// fields, and mostly send it back through MakeContent to see what a host would read.
class ContentSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = pageobj_test::LoadBytes(pageobj_test::OnePage("BT ET"));
    header_ = PdfRef<CHeaderFooterElement>(CHeaderFooterElement::Create(doc_.document.Get()));
    watermark_ = PdfRef<CWatermarkElement>(CWatermarkElement::Create(doc_.document.Get()));
  }

  // The downcast holds because the header/footer element makes header/footer records. The caller
  // owns the result and must end it with Destroy; a null result stays null through the cast, so
  // tests check it before use.
  CHeaderFooterSettings* HeaderRecord(IPdfHeaderFooterContent* content) {
    return static_cast<CHeaderFooterSettings*>(header_->MakeSettings(content));
  }

  // The text is the same for every source, so two sources differ just in font size and underline
  // width. No font name is set.
  PdfRef<CWatermarkTextSource> TextSource(float size, uint32_t underline) {
    PdfRef<CWatermarkTextSource> source(new CWatermarkTextSource);
    source->SetFontSize(size);
    source->SetUnderlineWidth(underline);
    source->SetText(element_test::Literal(L"Report").Get());
    return source;
  }

  // Members are destroyed in reverse order, so both elements let go of the document before doc_
  // does.
  pageobj_test::Loaded doc_;
  PdfRef<CHeaderFooterElement> header_;
  PdfRef<CWatermarkElement> watermark_;
};

TEST_F(ContentSettings, MarginsAreKeptInPointsAndReportedInTheirUnit) {
  struct Case {
    uint32_t unit;
    float value;
    float points;
  };
  // Each row gives unit, value and expected points. Half of unit 1 is 36 points and two of unit 5
  // are 24, while units 6 and 0 pass through unchanged. Units 3 and 4 have separate factors:
  // 28.3498 points for one of unit 3 but 28.3466 for ten of unit 4, a difference the float
  // comparison below would notice, so one cannot be derived from the other.
  const Case cases[] = {{1, 1.0f, 72.0f}, {1, 0.5f, 36.0f}, {3, 10.0f, 10.0f * 28.3498f}, {4, 10.0f, 28.3466f},
                        {5, 2.0f, 24.0f}, {6, 10.0f, 10.0f}, {0, 3.0f, 3.0f}};
  for (const Case& c : cases) {
    PdfRef<CHeaderFooterContent> content(new CHeaderFooterContent);
    PdfRef<CContentMargins> margins(new CContentMargins(c.unit, c.value, c.value, c.value, c.value));
    ASSERT_TRUE(content->SetMargins(margins.Get()));
    CHeaderFooterSettings* record = HeaderRecord(content.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->marginLeft, c.points) << c.unit;
    EXPECT_FLOAT_EQ(record->marginTop, c.points) << c.unit;
    // The record holds points but remembers the unit, which is what lets MakeContent divide back
    // to the value the host gave.
    EXPECT_EQ(record->marginUnit, static_cast<int32_t>(c.unit));
    PdfRef<IPdfArtifactContent> back(header_->MakeContent(record));
    ASSERT_TRUE(back);
    PdfRef<IPdfMargins> written(static_cast<IPdfHeaderFooterContent*>(back.Get())->GetMargins());
    ASSERT_TRUE(written);
    // A tolerance is used because the value was multiplied into points and divided out again,
    // which need not give the identical float.
    EXPECT_NEAR(written->GetLeft(), c.value, 1e-4) << c.unit;
    EXPECT_NEAR(written->GetBottom(), c.value, 1e-4) << c.unit;
    EXPECT_EQ(written->GetUnit(), c.unit);
    record->Destroy();
  }
  // The first argument is the right margin, in points, and the unit comes last, whereas
  // CContentMargins above takes the unit first. 28.3498 points read in unit 3 give 1.
  PdfRef<CSettingsMargins> metric(new CSettingsMargins(28.3498f, 0, 0, 0, 3));
  EXPECT_FLOAT_EQ(metric->GetRight(), 1.0f);
}

TEST_F(ContentSettings, StartNumberTravelsAsThePageOffsetItem) {
  PdfRef<CHeaderFooterContent> content(new CHeaderFooterContent);
  content->SetStartNumber(5);
  CHeaderFooterSettings* record = HeaderRecord(content.Get());
  ASSERT_NE(record, nullptr);
  // The whole list is compared, so the start number must be the one and only item, with its value
  // held as text.
  EXPECT_EQ(record->pageItems, (CFieldItemList{MakeFieldItem(1, L"Offset", "5")}));
  PdfRef<IPdfArtifactContent> back(header_->MakeContent(record));
  EXPECT_EQ(static_cast<IPdfHeaderFooterContent*>(back.Get())->GetStartNumber(), 5u);
  // With the item gone the same record reports 0, which shows that the number is kept nowhere else
  // in the record.
  record->pageItems.clear();
  PdfRef<IPdfArtifactContent> none(header_->MakeContent(record));
  EXPECT_EQ(static_cast<IPdfHeaderFooterContent*>(none.Get())->GetStartNumber(), 0u);
  record->Destroy();
}

// A record has one font for all nine positions. Header left asks for size 10 and footer right for
// 14; the record keeps 14, and the header source made from it then reports 14 too.
TEST_F(ContentSettings, PositionsShareTheLastFontSizeAndTheUnderline) {
  PdfRef<CHeaderFooterContent> content(new CHeaderFooterContent);
  content->SetHeaderLeft(TextSource(10.0f, 3).Get());
  content->SetFooterRight(TextSource(14.0f, 0).Get());
  CHeaderFooterSettings* record = HeaderRecord(content.Get());
  ASSERT_NE(record, nullptr);
  EXPECT_FLOAT_EQ(record->font.size, 14.0f);
  // Without font objects the underline and style stay as they were.
  EXPECT_FALSE(record->font.underline);
  // The index is the position number less one: 0 is header left, 8 is footer right and 6 is footer
  // left, which was never set and stays null.
  ASSERT_NE(record->positions[0], nullptr);
  ASSERT_NE(record->positions[8], nullptr);
  EXPECT_EQ(record->positions[6], nullptr);
  // The record knows underlining just as on or off. Switched on here, it comes back as width 1,
  // not as the 3 given to the header source.
  record->font.underline = true;
  PdfRef<IPdfArtifactContent> back(header_->MakeContent(record));
  auto* written = static_cast<IPdfHeaderFooterContent*>(back.Get());
  PdfRef<IPdfWatermarkSource> left(written->GetHeaderLeft());
  PdfRef<IPdfWatermarkSource> right(written->GetFooterRight());
  PdfRef<IPdfWatermarkSource> waister(written->GetWaisterLeft());
  ASSERT_TRUE(left && right);
  // A position without an entry in the record yields no source at all, not an empty one.
  EXPECT_FALSE(waister);
  EXPECT_FLOAT_EQ(static_cast<IPdfWatermarkTextSource*>(left.Get())->GetFontSize(), 14.0f);
  EXPECT_EQ(static_cast<IPdfWatermarkTextSource*>(left.Get())->GetUnderlineWidth(), 1u);
  record->Destroy();
}

TEST_F(ContentSettings, AlignmentCodesAndSourceKinds) {
  struct Case {
    uint32_t vertical;
    uint32_t horizontal;
    int32_t vertAlign;
    int32_t horizAlign;
    uint32_t verticalBack;
    uint32_t horizontalBack;
  };
  // Vertical codes 3 and 4 become 0 and 2 in the record, while horizontal codes 0 and 2 keep their
  // numbers. Code 1 stays 1 on both axes, and an unknown code such as 7 also becomes 1. That last
  // case does not round trip: 7 goes in and 1 comes back.
  const Case cases[] = {{4, 2, 2, 2, 4, 2}, {3, 0, 0, 0, 3, 0}, {7, 7, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    PdfRef<CWatermarkSettings> content(new CWatermarkSettings);
    content->SetAlignment(2, c.vertical, c.horizontal, 3.0f, 4.0f);
    // An image source with no image loaded is enough here, since the record is checked just for
    // the kind of source: not text, but backed by an object.
    PdfRef<CWatermarkImageSource> image(new CWatermarkImageSource);
    content->SetSource(image.Get());
    CElementSettings* record = watermark_->MakeSettings(content.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->vertAlign, c.vertAlign) << c.vertical;
    EXPECT_EQ(record->horizAlign, c.horizAlign) << c.horizontal;
    EXPECT_FALSE(record->isText);
    EXPECT_TRUE(record->hasSourceObject);
    PdfRef<IPdfArtifactContent> back(watermark_->MakeContent(record));
    uint32_t unit = 0, vertical = 0, horizontal = 0;
    float v = 0, h = 0;
    static_cast<IPdfWatermarkSettings*>(back.Get())->GetAlignment(&unit, &vertical, &horizontal, &v, &h);
    EXPECT_EQ(vertical, c.verticalBack);
    EXPECT_EQ(horizontal, c.horizontalBack);
    EXPECT_EQ(unit, 2u);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_FLOAT_EQ(h, 4.0f);
    // A record without pages gives an empty page set, not none.
    PdfRef<IPdfList> pages(back->GetPages());
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->IsEmpty());
    record->Destroy();
  }
}

TEST_F(ContentSettings, WatermarkSwitchesPagesAndCustomDataRoundTrip) {
  PdfRef<CWatermarkSettings> content(new CWatermarkSettings);
  content->SetOnTop(false);
  content->SetTiled(true);
  content->SetTileXStep(12);
  content->SetTileYStep(7);
  content->SetFixedPrint(true);
  content->SetPageRange(1, 5, true, false);
  // The pages are given out of order as 4, 1. The record keeps them in a std::set, so they are
  // sorted and a repeated page would count once.
  content->SetPages(element_test::Integers({4, 1}).Get());
  // A space in the key and an ampersand in the value show that the record holds both strings as
  // given, with no escaping applied.
  PdfRef<IPdfByteString> key(NewByteStringFromCString("a b"));
  PdfRef<IPdfByteString> value(NewByteStringFromCString("x&y"));
  content->SetCustomData(key.Get(), value.Get());
  CElementSettings* record = watermark_->MakeSettings(content.Get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->pageRange.pages, (std::set<int32_t>{1, 4}));
  EXPECT_EQ(record->customData.at("a b"), "x&y");
  EXPECT_TRUE(record->tiled);
  EXPECT_EQ(record->xStep, 12);
  PdfRef<IPdfArtifactContent> back(watermark_->MakeContent(record));
  // Compares the rebuilt content with the original as a whole, so the switches and steps that are
  // not checked one by one on the record are left to IsEqual.
  EXPECT_TRUE(back->IsEqual(content.Get()));
  PdfRef<IPdfByteString> read(back->GetCustomData(key.Get()));
  // Built from pointer and length, so the comparison does not rest on a terminating zero.
  EXPECT_EQ(std::string(read->GetString(), read->GetLength()), "x&y");
  record->Destroy();
}

// The backgrounds another producer stored in real files: a stamp whose
// form draws a filled path is found on its page with a path source; stamps
// whose forms draw nothing give no source and are passed over. Every
// stored record survives a content round trip.
TEST(RealFileElements, BackgroundsOfAnotherProducerAreFoundAndRoundTrip) {
  struct Case {
    const char* name;
    bool found;
  };
  for (const Case& c : {Case{"issue18694", true}, Case{"issue15262", false}, Case{"issue1453", false}}) {
    const char* name = c.name;
    pageobj_test::Loaded doc = pageobj_test::LoadCorpus(std::string("pdfjs/") + name + ".pdf");
    PdfRef<CBackgroundElement> element(CBackgroundElement::Create(doc.document.Get()));
    ASSERT_TRUE(element->Load(nullptr));
    // Load succeeds even when it finds nothing, so the count is what tells the cases apart. It is
    // asserted because element 0 is read next.
    ASSERT_EQ(element->GetContents().size(), c.found ? 1u : 0u) << name;
    if (c.found) {
      // A plain pointer into the element's own list, valid while the element keeps its contents.
      // The source, colour and page list fetched from it below are held in references instead.
      auto* content = static_cast<IPdfBackgroundContent*>(element->GetContents()[0]);
      // The placement code treats a scale of -1 as "fit to the page": 306 x 100 on a 612 x 792
      // page is doubled.
      EXPECT_FLOAT_EQ(content->GetScale(), -1.0f) << name;
      PdfRef<IPdfWatermarkSource> source(content->GetSource());
      ASSERT_TRUE(source) << name;
      // The source type is what justifies the cast to a path source in the next step.
      EXPECT_EQ(source->GetSourceType(), static_cast<uint32_t>(kPdfPathSource));
      PdfRef<IPdfColor> color(static_cast<IPdfWatermarkPathSource*>(source.Get())->GetColor());
      float rgb[3] = {0, 0, 0};
      ASSERT_TRUE(ReadRgbColor(color.Get(), rgb));
      EXPECT_FLOAT_EQ(rgb[0], 1.0f);
      EXPECT_FLOAT_EQ(rgb[1], 0.0f);
      PdfRef<IPdfList> pages(content->GetPages());
      ASSERT_TRUE(pages);
      EXPECT_EQ(pages->GetCount(), 1u);
    }

    // The settings come from a separate XML file and not from the loaded PDF, so the round trip
    // also runs for the two documents in which Load found no background.
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(
        vantrel::testing::SourcePath(std::string("tests/pdf/watermark/settings/stored/") + name + ".xml"));
    CElementSettings* stored = element->ParseSettings(std::string(bytes.begin(), bytes.end()));
    ASSERT_NE(stored, nullptr) << name;
    PdfRef<IPdfArtifactContent> made(element->MakeContent(stored));
    ASSERT_TRUE(made);
    // A second record, built from the content alone. Comparing it with the parsed one shows that
    // the content object carries everything Equals looks at. Both records belong to the test and
    // each needs its own Destroy.
    CElementSettings* back = element->MakeSettings(made.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Equals(*stored)) << name;
    back->Destroy();
    stored->Destroy();
    // The watermark and header/footer elements find nothing of theirs.
    PdfRef<CWatermarkElement> watermark(CWatermarkElement::Create(doc.document.Get()));
    EXPECT_TRUE(watermark->Load(nullptr));
    EXPECT_TRUE(watermark->GetContents().empty()) << name;
    PdfRef<CHeaderFooterElement> header(CHeaderFooterElement::Create(doc.document.Get()));
    EXPECT_TRUE(header->Load(nullptr));
    EXPECT_TRUE(header->GetContents().empty()) << name;
  }
}

// The stored settings of another producer left an element open: the stamp
// carrying them is passed over.
TEST(RealFileElements, MalformedStoredWatermarkIsPassedOver) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(
      vantrel::testing::SourcePath("tests/pdf/watermark/settings/stored/issue12810.xml"));
  element_test::Stamp stamp;
  // The broken XML is put into an otherwise ordinary stamp as its settings stream, so the settings
  // are the reason it is passed over.
  stamp.settings = element_test::PlainStream(std::string(bytes.begin(), bytes.end()));
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(element_test::StampedDocument(2, {0, 1}, stamp));
  PdfRef<CWatermarkElement> element(CWatermarkElement::Create(doc.document.Get()));
  // Unreadable settings are not a load error: Load still returns true and the stamp is simply
  // absent from the contents.
  EXPECT_TRUE(element->Load(nullptr));
  EXPECT_TRUE(element->GetContents().empty());
}

}  // namespace
