// Font programs over FreeType: names, style, metrics and glyphs against
// what fontTools reads in the same files; collections through a reader;
// damaged programs; outlines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using fonttest::PinnedFontBytes;

int Thousandths(double units, int unitsPerEm) { return static_cast<int>(std::floor(units * 1000.0 / unitsPerEm + 0.5)); }

TEST(FontFileTest, TrueTypeFactsAgreeWithFontTools) {
  std::vector<uint8_t> bytes = PinnedFontBytes(fonttest::kDejaVuSans);
  auto file = CPdfiumFontFile::LoadFromMemory(bytes.data(), bytes.size());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetPostScriptName(), "DejaVuSans");
  EXPECT_EQ(file->GetFamilyName(), "DejaVu Sans");
  EXPECT_EQ(file->GetFaceName(), "DejaVu Sans Book");
  EXPECT_TRUE(file->IsSfnt());
  EXPECT_EQ(file->GetFormat(), PdfiumFontFormat::kTrueType);
  EXPECT_FALSE(file->IsBold());
  EXPECT_FALSE(file->IsItalic());
  EXPECT_FALSE(file->IsSubstitute());
  EXPECT_EQ(file->GetSubstFont(), nullptr);

  // DejaVu's Ǻ reaches above its ascender and Arabic U+06B8 below its
  // descender; boxes stop there.
  const std::vector<uint32_t> codePoints = {0x41, 0x67, 0x20AC, 0x20, 0x4E00, 0x1FA, 0x6B8};
  fonttest::FontToolsFacts facts = fonttest::ReadFontToolsFacts(fonttest::kDejaVuSans, 0, codePoints);
  ASSERT_EQ(facts.unitsPerEm, 2048);
  EXPECT_EQ(file->GetAscent(), Thousandths(1901, 2048));  // hhea, as fontTools reads it
  EXPECT_EQ(file->GetDescent(), Thousandths(-483, 2048));
  EXPECT_EQ(file->GetUnitsPerEm(), 2048);
  for (size_t i = 0; i < codePoints.size(); ++i) {
    const fonttest::FontToolsGlyph& expected = facts.glyphs[i];
    uint32_t glyph = file->GlyphFromCharMap(PdfiumCharMap::kUnicode, codePoints[i]);
    EXPECT_EQ(glyph, expected.glyph) << std::hex << codePoints[i];
    if (!glyph) continue;
    EXPECT_EQ(file->GetGlyphWidth(glyph), Thousandths(expected.advance, 2048)) << std::hex << codePoints[i];
    std::optional<CPdfiumIntRect> box = file->GetGlyphBBox(glyph);
    ASSERT_TRUE(box.has_value());
    if (expected.hasBox) {
      EXPECT_NEAR(box->left, expected.xMin * 1000 / 2048, 1) << std::hex << codePoints[i];
      EXPECT_NEAR(box->bottom, std::max(expected.yMin, -483.0) * 1000 / 2048, 1);
      EXPECT_NEAR(box->right, expected.xMax * 1000 / 2048, 1);
      EXPECT_NEAR(box->top, std::min(expected.yMax, 1901.0) * 1000 / 2048, 1);
    } else {
      EXPECT_EQ(box->Width(), 0);
    }
    EXPECT_EQ(file->UnicodeFromGlyph(glyph), codePoints[i]);
  }
  // Out-of-range glyphs give nothing rather than failing.
  EXPECT_EQ(file->GetGlyphWidth(1u << 20), 0);
  EXPECT_FALSE(file->GetGlyphBBox(1u << 20).has_value());
  EXPECT_TRUE(file->LoadGlyphOutline(1u << 20)->IsEmpty());
}

TEST(FontFileTest, Type1AndCffProgramsReadByName) {
  for (const char* path : {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", fonttest::kNimbusSansOtf}) {
    std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
    ASSERT_FALSE(bytes.empty()) << path;
    auto file = CPdfiumFontFile::LoadFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(file->GetPostScriptName(), "NimbusSans-Regular");
    EXPECT_TRUE(file->HasGlyphNames());
    uint32_t a = file->GlyphFromName("A");
    EXPECT_NE(a, 0u) << path;
    EXPECT_EQ(file->GetGlyphName(a), "A");
    EXPECT_EQ(file->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'A'), a);
    // Helvetica's A is 667 units wide in the standard metrics.
    EXPECT_EQ(file->GetGlyphWidth(a), 667) << path;
    EXPECT_EQ(file->GlyphFromName("no-such-glyph"), 0u);
  }
  auto type1 = CPdfiumFontFile::LoadFromPath("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
  ASSERT_NE(type1, nullptr);
  EXPECT_EQ(type1->GetFormat(), PdfiumFontFormat::kType1);
  EXPECT_EQ(type1->GlyphFromCharMap(PdfiumCharMap::kAdobeStandard, 'A'), type1->GlyphFromName("A"));
  auto cff = CPdfiumFontFile::LoadFromPath(fonttest::kNimbusSansOtf);
  ASSERT_NE(cff, nullptr);
  EXPECT_TRUE(cff->IsCff());
  EXPECT_TRUE(cff->IsSfnt());
  EXPECT_FALSE(cff->IsCidKeyed());
}

TEST(FontFileTest, CollectionFacesThroughAReader) {
  std::vector<uint8_t> bytes = PinnedFontBytes("/usr/share/fonts/truetype/arphic/uming.ttc");
  CPdfiumMemoryFileRead reader(bytes);
  int count = -1;
  auto third = CPdfiumFontFile::LoadFromReader(&reader, 2, &count);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(third->GetPostScriptName(), "UMingTW");
  EXPECT_NE(third->GlyphFromCharMap(PdfiumCharMap::kUnicode, 0x4E2D), 0u);

  count = -1;
  EXPECT_EQ(CPdfiumFontFile::LoadFromReader(&reader, 9, &count), nullptr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(CPdfiumFontFile::LoadFromReader(&reader, -1, nullptr), nullptr);

  CPdfiumMemoryFileRead junk(fonttest::Bytes("not a font at all, only some text"));
  count = -1;
  EXPECT_EQ(CPdfiumFontFile::LoadFromReader(&junk, 0, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(FontFileTest, DamagedProgramsFailOrGiveNotdef) {
  std::vector<uint8_t> bytes = PinnedFontBytes(fonttest::kDejaVuSans);
  EXPECT_EQ(CPdfiumFontFile::LoadFromMemory(static_cast<const uint8_t*>(nullptr), 0), nullptr);
  EXPECT_EQ(CPdfiumFontFile::LoadFromMemory(bytes.data(), 12), nullptr);
  for (size_t size : {size_t{2000}, size_t{60000}, bytes.size() / 2}) {
    auto file = CPdfiumFontFile::LoadFromMemory(bytes.data(), size);
    if (!file) continue;
    // Whatever opens must answer without reading past the data.
    for (uint32_t glyph = 0; glyph < file->GetGlyphCount(); glyph += 97) {
      file->GetGlyphWidth(glyph);
      file->GetGlyphBBox(glyph);
      file->LoadGlyphOutline(glyph);
    }
  }
  std::vector<uint8_t> flipped = bytes;
  for (size_t i = 12; i < flipped.size(); i += 1021) flipped[i] ^= 0x5A;
  if (auto file = CPdfiumFontFile::LoadFromMemory(flipped.data(), flipped.size())) {
    for (uint32_t glyph = 0; glyph < file->GetGlyphCount(); glyph += 13) file->LoadGlyphOutline(glyph);
  }
}

TEST(FontFileTest, OutlinesAreEmUnitPointListsAndScale) {
  std::vector<uint8_t> bytes = PinnedFontBytes(fonttest::kDejaVuSans);
  auto file = CPdfiumFontFile::LoadFromMemory(bytes.data(), bytes.size());
  ASSERT_NE(file, nullptr);
  uint32_t o = file->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'O');
  const CPdfiumGlyphOutline* outline = file->LoadGlyphOutline(o);
  ASSERT_FALSE(outline->IsEmpty());
  EXPECT_EQ(file->LoadGlyphOutline(o), outline) << "outlines are kept";
  const std::vector<PdfiumGlyphPoint>& points = outline->GetPoints();
  EXPECT_EQ(points.front().flags, PdfiumGlyphPoint::kMoveTo);
  // 'O' has two closed contours.
  int figures = 0;
  int closed = 0;
  float maxX = 0;
  for (const PdfiumGlyphPoint& point : points) {
    if ((point.flags & PdfiumGlyphPoint::kTypeMask) == PdfiumGlyphPoint::kMoveTo) ++figures;
    if (point.flags & PdfiumGlyphPoint::kCloseFigure) ++closed;
    maxX = std::max(maxX, point.x);
  }
  EXPECT_EQ(figures, 2);
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(points.back().flags & PdfiumGlyphPoint::kCloseFigure);
  std::optional<CPdfiumIntRect> box = file->GetGlyphBBox(o);
  EXPECT_NEAR(maxX * 1000, box->right, 2);

  const CPdfiumGlyphOutline* wide = file->LoadGlyphOutline(o, 1.5f);
  ASSERT_EQ(wide->GetPoints().size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(wide->GetPoints()[i].x, points[i].x * 1.5f);
    EXPECT_FLOAT_EQ(wide->GetPoints()[i].y, points[i].y);
  }
  EXPECT_TRUE(file->LoadGlyphOutline(file->GlyphFromCharMap(PdfiumCharMap::kUnicode, ' '))->IsEmpty());
}

TEST(FontFileTest, SharedFacesKeepTheirBytesAndSimulateStyle) {
  std::unique_ptr<CPdfiumFontFile> shared;
  {
    std::vector<uint8_t> bytes = PinnedFontBytes(fonttest::kDejaVuSans);
    auto original = CPdfiumFontFile::LoadFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(original, nullptr);
    CPdfiumSubstFont subst;
    subst.family = "Stand-in";
    subst.weight = CPdfiumSubstFont::kSimulatedBoldWeight;
    subst.italicAngle = CPdfiumSubstFont::kSimulatedItalicAngle;
    shared = original->Share(&subst);
    ASSERT_NE(shared, nullptr);
    // A face of its own over the same bytes: a face serves one thread.
    EXPECT_NE(shared->GetFace(), original->GetFace());
    EXPECT_EQ(shared->GetGlyphCount(), original->GetGlyphCount());
  }
  // The original and its bytes are gone; the shared file still reads.
  ASSERT_TRUE(shared->IsSubstitute());
  EXPECT_EQ(shared->GetPostScriptName(), "DejaVuSans");
  uint32_t l = shared->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'l');
  const CPdfiumGlyphOutline* outline = shared->LoadGlyphOutline(l);
  ASSERT_FALSE(outline->IsEmpty());
  // The slanted stem of 'l' leans right: its top is further right than its
  // bottom.
  float bottomX = 1e9f, topX = -1e9f;
  float minY = 1e9f, maxY = -1e9f;
  for (const PdfiumGlyphPoint& point : outline->GetPoints()) {
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  for (const PdfiumGlyphPoint& point : outline->GetPoints()) {
    if (point.y == minY) bottomX = std::min(bottomX, point.x);
    if (point.y == maxY) topX = std::max(topX, point.x);
  }
  EXPECT_GT(topX - bottomX, 0.1f);
}

TEST(FontFileTest, ASubstituteOfALargeMappedFileGetsAFaceOfItsOwn) {
  // A font file too large to copy per document (DejaVu Sans with 65 MiB
  // after its tables, which FreeType never reads): each substitute still
  // needs a FreeType face of its own, since a face serves one thread.
  std::vector<uint8_t> bytes = PinnedFontBytes(fonttest::kDejaVuSans);
  bytes.resize(bytes.size() + (size_t{65} << 20));
  const std::string path = vantrel::testing::ScratchDir() + "/large.ttf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
  bytes = {};
  std::unique_ptr<CPdfiumFontFile> first, second;
  uint32_t glyph = 0;
  std::vector<PdfiumGlyphPoint> points;
  {
    auto installed = CPdfiumFontFile::LoadFromPath(path.c_str());
    ASSERT_NE(installed, nullptr);
    glyph = installed->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'g');
    points = installed->LoadGlyphOutline(glyph)->GetPoints();
    first = CPdfiumFontFile::CreateForFace(installed->GetFace(), nullptr);
    second = installed->Share(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetFace(), installed->GetFace());
    EXPECT_NE(second->GetFace(), installed->GetFace());
    EXPECT_NE(first->GetFace(), second->GetFace());
  }
  // The file that opened the face is gone; its bytes stay mapped for the
  // faces that read them in place.
  std::thread other([&] { EXPECT_EQ(second->LoadGlyphOutline(glyph)->GetPoints(), points); });
  EXPECT_EQ(first->LoadGlyphOutline(glyph)->GetPoints(), points);
  other.join();
  EXPECT_EQ(first->GetPostScriptName(), "DejaVuSans");
}

}  // namespace
