// Settings documents that another producer stored in real files (the
// pdf.js test files issue15262, issue1453, issue18694 and issue12810),
// taken out of the files with qpdf into stored/, read with the readers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/watermark/settings/watermark_settings_xml.h"
#include "tests/support/test_paths.h"

namespace {

std::string StoredDocument(const char* file, const std::string& root) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(
      vantrel::testing::SourcePath(std::string("tests/pdf/watermark/settings/stored/") + file));
  const std::string text(bytes.begin(), bytes.end());
  return text.find("<" + root) == std::string::npos ? std::string() : text;
}

TEST(RealSettingsXml, BackgroundsOfAnotherProducerRead) {
  struct Case {
    const char* file;
    float g;
    float b;
    int32_t unit;
  };
  const Case cases[] = {{"issue15262.xml", 0.75f, 1.0f, 1},
                        {"issue1453.xml", 0.0f, 0.0f, 1},
                        {"issue18694.xml", 0.0f, 0.0f, 0}};
  for (const Case& c : cases) {
    const std::string text = StoredDocument(c.file, "BackgroundSettings");
    ASSERT_FALSE(text.empty()) << c.file;
    CElementSettings settings(0);
    ASSERT_TRUE(ReadWatermarkSettingsXml(text, &settings, true)) << c.file;
    EXPECT_EQ(settings.scale, -1.0f) << c.file;
    EXPECT_EQ(settings.color.g, c.g) << c.file;
    EXPECT_EQ(settings.color.b, c.b) << c.file;
    EXPECT_EQ(settings.unit, c.unit) << c.file;
    EXPECT_FALSE(settings.onTop);
    EXPECT_TRUE(settings.appearance.onprint && settings.appearance.onscreen);
    EXPECT_FALSE(settings.isText);
    // Not a watermark document.
    CElementSettings watermark(0);
    EXPECT_FALSE(ReadWatermarkSettingsXml(text, &watermark, false)) << c.file;
  }
}

TEST(RealSettingsXml, UnclosedElementOfAnotherProducerIsAParseError) {
  // This producer left PageRange open, so its document is not well-formed.
  const std::string text = StoredDocument("issue12810.xml", "WatermarkSettings");
  ASSERT_FALSE(text.empty());
  CElementSettings settings(0);
  EXPECT_FALSE(ReadWatermarkSettingsXml(text, &settings, false));
  EXPECT_TRUE(settings.Equals(CElementSettings(0)));
  EXPECT_TRUE(settings.font.text.empty());
  // Closed, the same document reads with its values.
  std::string closed = text;
  closed.insert(closed.find("></WatermarkSettings>"), "/");
  ASSERT_TRUE(ReadWatermarkSettingsXml(closed, &settings, false));
  EXPECT_TRUE(settings.isText);
  EXPECT_EQ(settings.font.name, L"Arial");
  EXPECT_EQ(settings.font.size, 10.0f);
  EXPECT_EQ(settings.font.text, L"PDFM PDF EDITOR");
  EXPECT_EQ(settings.scale, -1.0f);
  EXPECT_EQ(settings.rotation, 50);
  EXPECT_EQ(settings.opacity, 0.25f);
  EXPECT_TRUE(settings.onTop);
  EXPECT_EQ(settings.pageRange.start, 0);
}

}  // namespace
