// The box of a quarter-turned line across its reading direction: held to
// its first word's baseline where glyphs drawn at an angle drift across
// it, the line's own box otherwise.

#include <gtest/gtest.h>

#include <memory>

#include "layout/model/frame_rotation.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"

namespace {

std::unique_ptr<CTextLine> LineOf(const CPdfiumRect& rect, float baseline, bool vertical = false) {
  auto line = std::make_unique<CTextLine>();
  line->rect = rect;
  auto word = std::make_unique<CTextWord>();
  word->rect = rect;
  word->baseline = baseline;
  word->vertical = vertical;
  line->words.push_back(std::move(word));
  return line;
}

TEST(QuarterTurnedLineBox, DriftingGlyphsKeepTheFirstGlyphsBox) {
  // rl-rotation's line at 45 degrees, split into words read up the page:
  // "an" (12-point Helvetica, 8.62 above and 2.48 below its baseline at x
  // 314.14) drifts 4.7 points to the right; "angle 90" reads straight up.
  struct Case {
    const char* name;
    CPdfiumRect rect;
    float baseline;
    int32_t rotation;
    bool vertical;
    float left, right;
  };
  const Case cases[] = {
      {"drift, reading up", CPdfiumRect::FromLRBT(305.53f, 321.34f, 414.14f, 423.58f), 314.14f, 90, false, 305.53f,
       314.14f + 0.3f * 8.61f},
      {"drift, reading down", CPdfiumRect::FromLRBT(290.0f, 305.0f, 300.0f, 330.0f), 296.38f, 270, false,
       296.38f - 0.3f * 8.62f, 305.0f},
      {"straight, reading up", CPdfiumRect::FromLRBT(291.38f, 302.48f, 420.0f, 466.0f), 300.0f, 90, false, 291.38f,
       302.48f},
      {"straight, reading down", CPdfiumRect::FromLRBT(297.52f, 308.62f, 327.0f, 380.0f), 300.0f, 270, false, 297.52f,
       308.62f},
      {"upright", CPdfiumRect::FromLRBT(72.0f, 183.0f, 797.0f, 808.0f), 75.0f, 0, false, 72.0f, 183.0f},
      {"upside down", CPdfiumRect::FromLRBT(250.0f, 280.0f, 439.0f, 450.0f), 252.0f, 180, false, 250.0f, 280.0f},
      {"vertical font", CPdfiumRect::FromLRBT(305.53f, 321.34f, 414.14f, 423.58f), 314.14f, 90, true, 305.53f,
       321.34f},
      {"baseline outside", CPdfiumRect::FromLRBT(305.53f, 321.34f, 414.14f, 423.58f), 330.0f, 90, false, 305.53f,
       321.34f},
      {"turned the other way by a full turn", CPdfiumRect::FromLRBT(305.53f, 321.34f, 414.14f, 423.58f), 314.14f, -270,
       false, 305.53f, 314.14f + 0.3f * 8.61f},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CTextLine> line = LineOf(c.rect, c.baseline, c.vertical);
    const CPdfiumRect box = QuarterTurnedLineBox(*line, c.rotation);
    EXPECT_NEAR(box.left, c.left, 0.01) << c.name;
    EXPECT_NEAR(box.right, c.right, 0.01) << c.name;
    EXPECT_EQ(box.bottom, c.rect.bottom) << c.name;
    EXPECT_EQ(box.top, c.rect.top) << c.name;
  }
}

TEST(QuarterTurnedLineBox, ALineWithoutWordsKeepsItsBox) {
  CTextLine line;
  line.rect = CPdfiumRect::FromLRBT(10.0f, 40.0f, 0.0f, 30.0f);
  line.words.push_back(nullptr);
  const CPdfiumRect box = QuarterTurnedLineBox(line, 90);
  EXPECT_EQ(box.left, 10.0f);
  EXPECT_EQ(box.right, 40.0f);
}

}  // namespace
