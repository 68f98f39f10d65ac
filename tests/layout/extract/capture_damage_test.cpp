// Damaged and hostile pages through capture: seeded byte flips and cuts of
// corpus files, the corpus's damaged files, millions of tiny glyphs and
// path points, and glyphs without advance. Each gives a result in bounded
// time and memory; VANTREL_MUTANTS raises the mutant counts for the
// sanitizer runs.

#include <gtest/gtest.h>

#include <string>

#include "layout/extract/text_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_document.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using namespace capturetest;

// Captures up to `pages` pages in both frame modes, grids analysed.
void CaptureAll(CapturedDocument& doc, int pages) {
  const int count = std::min(doc.PageCount(), pages);
  for (int p = 0; p < count; ++p) {
    for (int mode : {0, 2}) {
      Options options;
      options.frameMode = mode;
      options.analyseGrids = true;
      CLayoutPage* layout = doc.Capture(p, options);
      if (!layout) continue;
      for (const TextBox& word : CapturedWords(*layout)) EXPECT_FALSE(word.text.empty());
    }
  }
}

TEST(Mutation, DamagedFilesCaptureToAResult) {
  vantrel::testing::ForEachCorpusMutant(24, 6, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    auto doc = CapturedDocument::FromBytes(std::string(m.bytes.begin(), m.bytes.end()), "user");
    if (!doc->IsOpen()) return;
    CaptureAll(*doc, 2);
  });
}

TEST(Damage, TheCorpusDamagedFilesCaptureToAResult) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    auto doc = CapturedDocument::FromCorpus(name);
    if (doc->IsOpen()) CaptureAll(*doc, 4);
  }
}

TEST(HostileInput, TwoMillionTinyGlyphsKeepFiftyThousand) {
  std::string content = "BT /F1 0.5 Tf 10 10 Td ";
  const std::string row = "(" + std::string(1000, 'a') + ") Tj 0 0.3 Td\n";
  for (int line = 0; line < 2098; ++line) content += row;
  content += "ET";
  auto doc = CaptureContent(content);
  ASSERT_TRUE(doc->IsOpen());
  size_t kept = 0;
  for (const TextBox& word : CapturedWords(*doc->GetLayout())) kept += word.text.size();
  EXPECT_LE(kept, 50000u);
  EXPECT_GE(doc->GetCapture()->textPage->GetTinyGlyphCount(), 1 << 21);
}

TEST(HostileInput, FourMillionPathPointsBecomeOnePicture) {
  std::string content;
  content.reserve(9 << 20);
  for (int i = 0; i < 800000; ++i) content += "0 0 1 1 re\n";
  content += "f";
  Options options;
  options.analyseGrids = true;
  auto doc = CaptureContent(content, options);
  ASSERT_TRUE(doc->IsOpen());
  EXPECT_TRUE(doc->GetLayout()->pathElements.empty());
  ASSERT_EQ(doc->GetLayout()->pictureElements.size(), 1u);
}

TEST(HostileInput, AClipOfHugeCurvesUnderAThousandPathsKeepsEveryPath) {
  // A clip around the page whose sides are 1000 curves bulging 50000
  // units out, each cut into the most pieces, and a thousand small
  // rectangles under it: every one flattens the clip again, until the
  // page's curve budget is spent and the clip's curves are chords.
  std::string content = "-100000 -100000 m ";
  const int perSide = 250;
  const float side = 200000.0f / perSide;
  auto curve = [&content](float x1, float y1, float x2, float y2, float x3, float y3) {
    content += std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) +
               " " + std::to_string(x3) + " " + std::to_string(y3) + " c ";
  };
  for (int i = 0; i < perSide; ++i) {
    const float x = -100000.0f + i * side;
    curve(x, -150000, x + side, -150000, x + side, -100000);
  }
  for (int i = 0; i < perSide; ++i) {
    const float y = -100000.0f + i * side;
    curve(150000, y, 150000, y + side, 100000, y + side);
  }
  for (int i = 0; i < perSide; ++i) {
    const float x = 100000.0f - i * side;
    curve(x, 150000, x - side, 150000, x - side, 100000);
  }
  for (int i = 0; i < perSide; ++i) {
    const float y = 100000.0f - i * side;
    curve(-150000, y, -150000, y - side, -100000, y - side);
  }
  content += "h W n 0 0 1 rg\n";
  for (int i = 0; i < 1000; ++i)
    content += std::to_string(20 + (i % 40) * 14) + " " + std::to_string(20 + (i / 40) * 28) + " 10 10 re f\n";
  auto doc = CaptureContent(content);
  ASSERT_TRUE(doc->IsOpen());
  EXPECT_EQ(doc->GetLayout()->pathElements.size() + doc->GetLayout()->pictureElements.size(), 1000u);
}

TEST(HostileInput, GlyphsWithoutAdvanceAndOnOnePoint) {
  // Widths of 0, text turned by 30 degrees, ten thousand glyphs on one
  // spot, in both frame modes.
  std::string zeros;
  for (int i = 32; i <= 126; ++i) zeros += "0 ";
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Widths [" +
      zeros + "] >> >> >>";
  std::string content = "BT /F1 12 Tf 0.866 0.5 -0.5 0.866 200 300 Tm ";
  for (int i = 0; i < 10000; ++i) content += "(xy) Tj ";
  content += "ET";
  for (int mode : {0, 2}) {
    Options options;
    options.frameMode = mode;
    auto doc = CaptureContent(content, options, resources);
    ASSERT_TRUE(doc->IsOpen());
    EXPECT_LE(CapturedWords(*doc->GetLayout()).size(), 2u) << mode;
  }
}

}  // namespace
