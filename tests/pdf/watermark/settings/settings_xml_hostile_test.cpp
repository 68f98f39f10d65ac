// Damaged, deep and oversized settings documents end with a clean answer
// in bounded time and memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/watermark/settings/header_footer_settings_xml.h"
#include "pdf/watermark/settings/settings_limits.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"
#include "tests/support/mutation.h"

namespace {

// The sample takes in several kinds of part, Bates values and a custom key that needs encoding.
// The carriage return, blanks and ampersand in the text put character references into the
// document, which gives the mutations more syntax to damage.
std::string SampleHeaderFooter() {
  CHeaderFooterSettings settings;
  settings.hasBates = true;
  settings.bates = MakeBatesNumbering(6, 100, L"", L"ABC", false, true, false);
  settings.positions[7] = new CPagePart({MakeFieldItem(1, L"PageIndex", "0"),
                                         MakeFieldItem(0, L" of ", ""),
                                         MakeFieldItem(1, L"PageTotalNum", "0")});
  settings.positions[0] = new CTextPart(L"Draft A\rB & C");
  settings.positions[2] = new CNumberPart(1, 2);
  settings.customData = {{"a b", "1"}};
  std::string text;
  EXPECT_TRUE(WriteHeaderFooterSettingsXml(settings, &text));
  return text;
}

std::string SampleWatermark() {
  CElementSettings settings(0);
  settings.isText = true;
  settings.font.text = L"CONFIDENTIAL";
  settings.font.underline = true;
  // An alpha other than 1 makes the writer print the border colour, so that element is part of the
  // sample too.
  settings.borderColor.a = 0;
  settings.pageRange.pages = {1, 2, 3};
  std::string text;
  EXPECT_TRUE(WriteWatermarkSettingsXml(settings, &text, false));
  return text;
}

// Each text goes to all three readers, although its root can suit at most one, so the refusal
// paths run as well. Results are ignored on purpose: a damaged document may still read, and the
// test is that every call returns. Fresh records keep one reader's values away from the next.
void ReadAll(const std::string& text) {
  CElementSettings watermark(0);
  ReadWatermarkSettingsXml(text, &watermark, false);
  CElementSettings background(0);
  ReadWatermarkSettingsXml(text, &background, true);
  CHeaderFooterSettings headerFooter;
  ReadHeaderFooterSettingsXml(text, &headerFooter);
}

TEST(HostileSettingsXml, TruncatedAndMutatedDocumentsEndCleanly) {
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(200, 50, &flips, &truncations);
  for (const std::string& sample : {SampleHeaderFooter(), SampleWatermark()}) {
    const std::vector<uint8_t> bytes(sample.begin(), sample.end());
    for (const vantrel::testing::Mutant& mutant :
         vantrel::testing::MakeMutants(bytes, 60, flips, truncations)) {
      SCOPED_TRACE(mutant.description);
      ReadAll(std::string(mutant.bytes.begin(), mutant.bytes.end()));
    }
    // Cutting at every seventh byte, from the empty text upwards, ends documents inside tags,
    // attribute values and references.
    for (size_t cut = 0; cut < sample.size(); cut += 7) ReadAll(sample.substr(0, cut));
  }
}

TEST(HostileSettingsXml, DeepNestingFailsBeforeParsing) {
  std::string deep = "<HeaderFooterSettings><Header><Left>";
  // These elements are never closed, so the input is both too deep and unterminated.
  for (int i = 0; i < 200000; ++i) deep += "<b>";
  CHeaderFooterSettings settings;
  EXPECT_FALSE(ReadHeaderFooterSettingsXml(deep, &settings));
  std::string closed = "<WatermarkSettings>";
  // This document is well-formed, so depth is the reason it must fail. The attribute value
  // contains "/>", and a depth count that ignored quotes would take each element for a
  // self-closing one and miss the nesting.
  for (int i = 0; i < 100000; ++i) closed += "<a x='/>'>";
  for (int i = 0; i < 100000; ++i) closed += "</a>";
  closed += "</WatermarkSettings>";
  CElementSettings watermark(0);
  EXPECT_FALSE(ReadWatermarkSettingsXml(closed, &watermark, false));
  // Nesting within the limit still reads.
  std::string shallow = "<WatermarkSettings>";
  // With the root counted, the nesting reaches one level below the limit. Scale follows after all
  // of it is closed, which shows that reading went on to the end.
  for (int i = 0; i < kMaxSettingsXmlDepth - 2; ++i) shallow += "<a>";
  for (int i = 0; i < kMaxSettingsXmlDepth - 2; ++i) shallow += "</a>";
  shallow += "<Scale value='2'/></WatermarkSettings>";
  EXPECT_TRUE(ReadWatermarkSettingsXml(shallow, &watermark, false));
  EXPECT_EQ(watermark.scale, 2.0f);
}

TEST(HostileSettingsXml, HugeValuesAreBounded) {
  // A large attribute within the limit reads; past the limit the document
  // fails without being parsed.
  const std::string big(size_t{1} << 20, 'A');
  CElementSettings settings(0);
  ASSERT_TRUE(ReadWatermarkSettingsXml(
      "<WatermarkSettings><Font name='" + big + "'/><CustomData k='" + big +
          "'/></WatermarkSettings>",
      &settings, false));
  EXPECT_EQ(settings.font.name.size(), big.size());
  // The attribute value alone is as long as the limit, so the markup around it pushes the document
  // over.
  const std::string huge = "<WatermarkSettings><Font name='" +
                           std::string(kMaxSettingsXmlBytes, 'A') + "'/></WatermarkSettings>";
  CElementSettings untouched(0);
  EXPECT_FALSE(ReadWatermarkSettingsXml(huge, &untouched, false));
  // A page list of many entries and a number far out of range.
  std::string pages = "<WatermarkSettings><PageRange start='99999999999999' pages='";
  // Each number from 0 to 999 occurs a hundred times and the set keeps one of each. The trailing
  // comma leaves an empty piece that reads as 0, which is already there, so the count is exactly
  // 1000.
  for (int i = 0; i < 100000; ++i) pages += std::to_string(i % 1000) + ",";
  pages += "'/></WatermarkSettings>";
  ASSERT_TRUE(ReadWatermarkSettingsXml(pages, &settings, false));
  EXPECT_EQ(settings.pageRange.pages.size(), 1000u);
  ASSERT_TRUE(ReadWatermarkSettingsXml(
      "<WatermarkSettings><Scale value='1e300'/><Opacity value='-1e300'/></WatermarkSettings>",
      &settings, false));
  // 1e300 is beyond the range of float. The bounds accept infinity as well as the largest finite
  // value.
  EXPECT_GT(settings.scale, 3e38f);
  EXPECT_LT(settings.opacity, -3e38f);
  CHeaderFooterSettings offsets;
  // The writer prints the offset less one. From the lowest 32-bit value that gives -2147483649, so
  // the subtraction must be done in a wider type.
  offsets.pageItems = {MakeFieldItem(1, L"Offset", "-2147483648")};
  std::string written;
  ASSERT_TRUE(WriteHeaderFooterSettingsXml(offsets, &written));
  EXPECT_NE(written.find("<Page offset=\"-2147483649\"/>"), std::string::npos) << written;
}

TEST(HostileSettingsXml, BrokenUtf8AndNulBytesReadAsEmptyTexts) {
  CHeaderFooterSettings settings;
  // The byte C3 opens a two-byte sequence that "(" cannot complete, and FF and FE never occur in
  // UTF-8. The NUL is added as a single char because a string literal converted to std::string
  // would end at it.
  const std::string text = std::string("<HeaderFooterSettings><Font name='\xC3('>\xFF\xFE</Font>") +
                           "<Header><Left>a" + '\0' + "b</Left></Header></HeaderFooterSettings>";
  // The NUL ends the parser's copy, so the document is unterminated.
  EXPECT_FALSE(ReadHeaderFooterSettingsXml(text, &settings));
  CHeaderFooterSettings broken;
  // Without the NUL the same broken bytes do not fail the document: the damaged name and text come
  // back empty.
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(
      "<HeaderFooterSettings><Font name='\xC3('>\xFF\xFE</Font></HeaderFooterSettings>", &broken));
  EXPECT_TRUE(broken.font.name.empty());
  EXPECT_TRUE(broken.font.text.empty());
}

}  // namespace
