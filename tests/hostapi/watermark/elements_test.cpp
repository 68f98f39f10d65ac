// The elements over documents with stamps: finding and grouping them,
// reading their stored settings, which element claims which stamp, and
// the scan's page walk.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "hostapi/watermark/background_element.h"
#include "hostapi/watermark/bates_element.h"
#include "hostapi/watermark/header_footer_element.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/options/bates_content.h"
#include "hostapi/watermark/options/content_margins.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/watermark_text_source.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "pdf/watermark/settings/header_footer_settings_xml.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"
#include "hostapi/watermark/watermark_element.h"
#include "tests/hostapi/watermark/element_test_support.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using element_test::Stamp;
using element_test::StampedDocument;

// Writes a text record as the XML that a stamp stores. The tests call it both to fill a stamp and
// to get the record they expect back, so a value changed here must also change where a test checks
// the rotation of 45 or the opacity of 0.5.
std::string TextWatermarkXml() {
  CElementSettings settings(0);
  settings.isText = true;
  settings.font.text = L"CONF";
  settings.font.name = L"Helvetica";
  settings.font.size = 24.0f;
  settings.rotation = 45;
  settings.opacity = 0.5f;
  std::string text;
  EXPECT_TRUE(WriteWatermarkSettingsXml(settings, &text, false));
  return text;
}

// The settings a header or Bates content stores, made as stamping makes
// them: the content turned into a record by its element.
std::string HeaderXml(bool bates) {
  // The elements are created from a document, so a one-page one is loaded just for that; the
  // stamped document under test is a different one, built later from the returned XML.
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(pageobj_test::OnePage("BT ET"));
  PdfRef<CWatermarkTextSource> centre(new CWatermarkTextSource);
  centre->SetFontSize(10.0f);
  PdfRef<CContentMargins> margins(new CContentMargins(2, 36.0f, 36.0f, 36.0f, 36.0f));
  // MakeSettings hands back a raw record that this function must end with Destroy once the XML is
  // written.
  CElementSettings* record = nullptr;
  if (bates) {
    centre->SetText(element_test::Group(kPdfBatesGroup, {element_test::Number(kPdfFieldBatesNumber, 100, 6),
                                                         element_test::Literal(L"ABC")})
                        .Get());
    PdfRef<CBatesContent> content(new CBatesContent);
    content->SetMargins(margins.Get());
    content->SetHeaderCenter(centre.Get());
    // The start number and digit count repeat the 100 and 6 of the number piece above, and the
    // prefix repeats its literal, so the content's own fields and its text tree agree.
    content->SetStartNumber(100);
    content->SetDigitCount(6);
    content->SetIncrement(true);
    PdfRef<IPdfWideString> prefix(NewWideStringFromCString(L"ABC"));
    content->SetPrefix(prefix.Get());
    PdfRef<CBatesElement> element(CBatesElement::Create(doc.document.Get()));
    record = element->MakeSettings(content.Get());
  } else {
    centre->SetText(element_test::Literal(L"Report").Get());
    PdfRef<CHeaderFooterContent> content(new CHeaderFooterContent);
    content->SetMargins(margins.Get());
    content->SetHeaderCenter(centre.Get());
    PdfRef<CHeaderFooterElement> element(CHeaderFooterElement::Create(doc.document.Get()));
    record = element->MakeSettings(content.Get());
  }
  std::string text;
  EXPECT_NE(record, nullptr);
  if (record) {
    // The cast holds for both branches: the Bates element and the header element each make a
    // CHeaderFooterSettings record, and one writer serves both.
    EXPECT_TRUE(WriteHeaderFooterSettingsXml(*static_cast<CHeaderFooterSettings*>(record), &text));
    record->Destroy();
  }
  return text;
}

// Collects the pages into a set, so a comparison does not depend on the order of the list, and a
// page listed twice would not show.
std::set<int64_t> PagesOf(IPdfArtifactContent* content) {
  std::set<int64_t> pages;
  PdfRef<IPdfList> list(content->GetPages());
  ForEachListItem(list.Get(), [&](uint64_t item) { pages.insert(static_cast<int64_t>(item)); });
  return pages;
}

// Creates an element for the document and runs its whole scan. The checks are EXPECT because a
// function that returns a value cannot use ASSERT; after a failed Create the caller gets a null
// reference. Each call makes a new element, so scans of the same document by different elements
// share no content list.
template <class Element>
PdfRef<Element> Loaded(IPdfDocument* document, IPdfProgress* progress = nullptr) {
  PdfRef<Element> element(Element::Create(document));
  EXPECT_TRUE(element);
  if (element) {
    EXPECT_TRUE(element->Load(progress));
  }
  return element;
}

TEST(Elements, EqualStampsOnSeveralPagesAreOneContentWithTheirPages) {
  Stamp stamp;
  stamp.settings = element_test::PlainStream(TextWatermarkXml());
  // Page 1 is left without a stamp, so the page set has a gap and the scan has a page on which it
  // finds nothing.
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(4, {0, 2, 3}, stamp));
  PdfRef<element_test::RecordingProgress> progress(new element_test::RecordingProgress);
  PdfRef<CWatermarkElement> element = Loaded<CWatermarkElement>(doc.document.Get(), progress.Get());
  ASSERT_EQ(element->GetContents().size(), 1u);
  // A borrowed pointer into the element's list. It is used again after the second scan below,
  // which works because that scan keeps this content instead of replacing it.
  IPdfArtifactContent* content = element->GetContents()[0];
  EXPECT_EQ(content->GetContentType(), static_cast<uint32_t>(kPdfWatermarkContent));
  EXPECT_EQ(PagesOf(content), (std::set<int64_t>{0, 2, 3}));
  ASSERT_EQ(progress->ranges.size(), 1u);
  EXPECT_EQ(progress->ranges[0], std::make_pair(0.0f, 1.0f));
  // Every scanned page reports, the page without a stamp too.
  EXPECT_EQ(progress->positions, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
  // The rebuilt source is the text, with the stored settings.
  auto* watermark = static_cast<IPdfWatermarkSettings*>(content);
  PdfRef<IPdfWatermarkSource> source(watermark->GetSource());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->GetSourceType(), static_cast<uint32_t>(kPdfTextSource));
  EXPECT_EQ(watermark->GetRotation(), 45u);
  EXPECT_NEAR(watermark->GetOpacity(), 0.5f, 1e-6);
  // The content turns back into the stored record.
  CElementSettings stored(0);
  ASSERT_TRUE(ReadWatermarkSettingsXml(TextWatermarkXml(), &stored, false));
  CElementSettings* back = element->MakeSettings(content);
  ASSERT_NE(back, nullptr);
  // The rebuilt record carries the pages on which the content was found, while the stored XML was
  // written without any. The pages are cleared so that Equals compares only the settings.
  back->pageRange.pages.clear();
  EXPECT_TRUE(back->Equals(stored));
  back->Destroy();
  // Scanning a page again changes nothing.
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // Page 0 is already in the content's page set, so this scan must find the equal content and add
  // neither a second content nor another page.
  EXPECT_TRUE(element->LoadFromPage(page.Get()));
  EXPECT_EQ(element->GetContents().size(), 1u);
  EXPECT_EQ(PagesOf(content), (std::set<int64_t>{0, 2, 3}));
  // The other elements do not claim the watermark.
  EXPECT_TRUE(Loaded<CBackgroundElement>(doc.document.Get())->GetContents().empty());
  EXPECT_TRUE(Loaded<CHeaderFooterElement>(doc.document.Get())->GetContents().empty());
  EXPECT_TRUE(Loaded<CBatesElement>(doc.document.Get())->GetContents().empty());
}

// The Artifact subtype in the page and the private name in the form's PieceInfo are both looked
// at. A Watermark subtype with the name Background is claimed by neither element, and the name is
// compared with case, so "watermark" does not match either.
TEST(Elements, SubtypeAndPrivateNameMustAgreeForTheWatermarkElement) {
  Stamp stamp;
  stamp.settings = element_test::PlainStream(TextWatermarkXml());
  stamp.privateName = "Background";
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(1, {0}, stamp));
  EXPECT_TRUE(Loaded<CWatermarkElement>(doc.document.Get())->GetContents().empty());
  EXPECT_TRUE(Loaded<CBackgroundElement>(doc.document.Get())->GetContents().empty());
  stamp.privateName = "watermark";
  doc = pageobj_test::LoadBytes(StampedDocument(1, {0}, stamp));
  EXPECT_TRUE(Loaded<CWatermarkElement>(doc.document.Get())->GetContents().empty());
}

// The same stamp is loaded twice, with and without the private tag. Neither has a settings stream,
// so the tag alone decides whether a content comes out.
TEST(Elements, PrivateTagWithoutSettingsGivesDefaultSettings) {
  Stamp stamp;
  stamp.privateTag = true;
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(2, {1}, stamp));
  PdfRef<CWatermarkElement> element = Loaded<CWatermarkElement>(doc.document.Get());
  ASSERT_EQ(element->GetContents().size(), 1u);
  auto* content = static_cast<IPdfWatermarkSettings*>(element->GetContents()[0]);
  EXPECT_EQ(PagesOf(content), (std::set<int64_t>{1}));
  // Default settings are no text, so the form's objects become a form source.
  PdfRef<IPdfWatermarkSource> source(content->GetSource());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->GetSourceType(), static_cast<uint32_t>(kPdfFormSource));
  // Without the private tag and without settings there is nothing to read.
  stamp.privateTag = false;
  doc = pageobj_test::LoadBytes(StampedDocument(2, {1}, stamp));
  EXPECT_TRUE(Loaded<CWatermarkElement>(doc.document.Get())->GetContents().empty());
}

// A default record is no text, so each page's source is built from the form's objects, here a
// filled rectangle and a text. The sources of the three pages must compare equal for the stamps to
// join into one content.
TEST(Elements, FormSourcesSharedByPagesAreOneContent) {
  Stamp stamp;
  CElementSettings settings(0);
  std::string xml;
  ASSERT_TRUE(WriteWatermarkSettingsXml(settings, &xml, false));
  stamp.settings = element_test::PlainStream(xml);
  stamp.formContent = "0 0 1 rg 0 0 100 50 re f BT /F1 24 Tf 0 10 Td (CONF) Tj ET";
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(3, {0, 1, 2}, stamp));
  PdfRef<CWatermarkElement> element = Loaded<CWatermarkElement>(doc.document.Get());
  ASSERT_EQ(element->GetContents().size(), 1u);
  EXPECT_EQ(PagesOf(element->GetContents()[0]), (std::set<int64_t>{0, 1, 2}));
}

// Good text settings are not enough for a content: the form's stream is empty here, so there are
// no objects to build a source from and the stamp is left out.
TEST(Elements, ShadingOnlyFormGivesNoSource) {
  Stamp stamp;
  stamp.settings = element_test::PlainStream(TextWatermarkXml());
  stamp.formContent = "";
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(1, {0}, stamp));
  EXPECT_TRUE(Loaded<CWatermarkElement>(doc.document.Get())->GetContents().empty());
}

// Both halves use the same subtype and private name, Header. What differs is the stored XML, so
// the settings alone decide between the Bates element and the header/footer element, and each half
// checks that the other element stays empty.
TEST(Elements, HeaderWithBatesSettingsBelongsToTheBatesElement) {
  Stamp stamp;
  stamp.subtype = "Header";
  stamp.privateName = "Header";
  stamp.formContent = "BT /F1 10 Tf 0 10 Td (ABC000100) Tj ET";
  stamp.settings = element_test::PlainStream(HeaderXml(true));
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(2, {0, 1}, stamp));
  PdfRef<CBatesElement> bates = Loaded<CBatesElement>(doc.document.Get());
  ASSERT_EQ(bates->GetContents().size(), 1u);
  auto* content = static_cast<IPdfBatesContent*>(bates->GetContents()[0]);
  EXPECT_EQ(content->GetContentType(), static_cast<uint32_t>(kPdfBatesContent));
  EXPECT_EQ(content->GetStartNumber(), 100u);
  EXPECT_EQ(content->GetDigitCount(), 6u);
  PdfRef<IPdfWideString> prefix(content->GetPrefix());
  // The string is built from pointer and length together, so the comparison does not rely on a
  // closing zero.
  EXPECT_EQ(std::wstring(prefix->GetString(), prefix->GetLength()), L"ABC");
  EXPECT_EQ(PagesOf(content), (std::set<int64_t>{0, 1}));
  PdfRef<IPdfWatermarkSource> centre(content->GetHeaderCenter());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->GetSourceType(), static_cast<uint32_t>(kPdfTextSource));
  EXPECT_TRUE(Loaded<CHeaderFooterElement>(doc.document.Get())->GetContents().empty());

  // Only the settings change; the form still draws ABC000100. The header element claims the stamp
  // all the same, so the drawn text plays no part in the choice.
  stamp.settings = element_test::PlainStream(HeaderXml(false));
  doc = pageobj_test::LoadBytes(StampedDocument(1, {0}, stamp));
  PdfRef<CHeaderFooterElement> header = Loaded<CHeaderFooterElement>(doc.document.Get());
  ASSERT_EQ(header->GetContents().size(), 1u);
  auto* plain = static_cast<IPdfHeaderFooterContent*>(header->GetContents()[0]);
  PdfRef<IPdfMargins> margins(plain->GetMargins());
  ASSERT_TRUE(margins);
  // The margin went through XML text as a decimal number, hence a tolerance and not an exact
  // comparison.
  EXPECT_NEAR(margins->GetTop(), 36.0f, 1e-4);
  EXPECT_TRUE(Loaded<CBatesElement>(doc.document.Get())->GetContents().empty());
}

TEST(Elements, EmptyDocumentAndContentListOperations) {
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(pageobj_test::OnePage("BT ET"));
  PdfRef<CWatermarkElement> element = Loaded<CWatermarkElement>(doc.document.Get());
  EXPECT_TRUE(element->GetContents().empty());
  EXPECT_EQ(CWatermarkElement::Create(nullptr), nullptr);
  // The cast to a const reference allows the address of a temporary to be taken. The record lives
  // only until the end of this statement, so the content must not keep a pointer to it.
  PdfRef<IPdfArtifactContent> content(element->MakeContent(&static_cast<const CElementSettings&>(CElementSettings(0))));
  ASSERT_TRUE(content);
  EXPECT_TRUE(element->AcceptsContent(content.Get()));
  PdfRef<CBackgroundElement> background(CBackgroundElement::Create(doc.document.Get()));
  EXPECT_FALSE(background->AcceptsContent(content.Get()));
  // Making a content does not put it into the list, so removing it before AddContent reports
  // false.
  EXPECT_FALSE(element->RemoveContent(content.Get()));
  EXPECT_TRUE(element->AddContent(content.Get()));
  EXPECT_TRUE(element->ContainsContent(content.Get()));
  // The content is already in the list, so this call must leave the size at 1.
  AddContentIfNew(content.Get(), &element->GetContentList());
  EXPECT_EQ(element->GetContentList().size(), 1u);
  EXPECT_TRUE(element->RemoveContent(content.Get()));
  EXPECT_TRUE(element->GetContents().empty());
  // A header/footer record makes no watermark content.
  CHeaderFooterSettings header;
  EXPECT_EQ(element->MakeContent(&header), nullptr);
}

// Stored settings streams that are too large once decoded, cut short or
// nested too deep are refused; the scan goes on.
TEST(HostileElements, SettingsStreamsTooLargeCutOrDeepAreRefused) {
  const std::string xml = TextWatermarkXml();
  // The root and 5000 nested elements are opened and none is closed, so a reader meets the depth
  // long before it could notice the missing end tags.
  std::string deep = "<WatermarkSettings>";
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  // The first stream is valid XML behind 20 MiB of spaces (20 x 1048576 = 20971520 bytes), which
  // Flate packs into very little, so only the decoded size can give it away. The others are XML
  // cut in half, the deep nesting, no data at all, and bytes that are not Flate data under a Flate
  // filter.
  const std::string streams[] = {
      element_test::FlateStream(std::string(20u << 20, ' ') + xml),
      element_test::PlainStream(xml.substr(0, xml.size() / 2)),
      element_test::PlainStream(deep),
      element_test::PlainStream(""),
      "<< /Filter /FlateDecode /Length 8 >>\nstream\nnotflate\nendstream",
  };
  for (const std::string& settings : streams) {
    Stamp stamp;
    stamp.settings = settings;
    pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(2, {0, 1}, stamp));
    // The message shows just the first 60 characters of the stream, enough to tell the cases apart
    // without printing the long ones.
    EXPECT_TRUE(Loaded<CWatermarkElement>(doc.document.Get())->GetContents().empty()) << settings.substr(0, 60);
  }
}

// A stamp whose form draws itself, and a settings stream that is the form
// itself: the scan ends and reads what it can.
TEST(HostileElements, SelfDrawingFormsEndTheScan) {
  // The first form does nothing but draw itself; the second also has a text of its own, which a
  // scan may still read.
  for (const char* content : {"/Fm1 Do", "q /Fm1 Do Q BT /F1 24 Tf (CONF) Tj ET"}) {
    Stamp stamp;
    stamp.settings = element_test::PlainStream(TextWatermarkXml());
    stamp.formContent = content;
    stamp.selfReferencing = true;
    pageobj_test::Loaded doc = pageobj_test::LoadBytes(StampedDocument(2, {0, 1}, stamp));
    PdfRef<CWatermarkElement> element = Loaded<CWatermarkElement>(doc.document.Get());
    // The main check is that Load comes back at all. Zero contents or one are both accepted, but
    // two would mean that the equal stamps of the two pages were not joined.
    EXPECT_LE(element->GetContents().size(), 1u) << content;
  }
}

}  // namespace
