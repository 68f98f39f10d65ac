// Drawing features on hand-made pages against pdftoppm: shadings of all
// seven types, tiling patterns, soft masks, transparency groups, blend
// modes, text render modes with clips, images with soft masks and stencils.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using parser_test::Stream;

// Packs byte values into a binary string.
std::string Bin(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct FeatureCase {
  const char* name;
  std::string resources;               // the page's Resources dictionary
  std::string content;                 // the page's content
  std::vector<std::string> objects;    // objects 5, 6, ... the resources refer to
  double inkFloor = 0.95;              // lower only with the reason at the case
};

// Objects: 1 catalog, 2 pages, 3 page, 4 content, then the case's own.
std::string BuildCase(const FeatureCase& c) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + c.resources + " /Contents 4 0 R >>",
      Stream("", c.content),
  };
  for (const std::string& o : c.objects) bodies.push_back(o);
  return parser_test::BuildPdf(bodies).bytes;
}

const std::string kAxial =
    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 20 180 180] /Extend [true true] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";

std::vector<FeatureCase> Cases() {
  // 6 bytes a vertex: flag, x, y, r, g, b with coordinates over [0 200].
  const std::string decode = "/Decode [0 255 0 255 0 1 0 1 0 1]";
  return {
      {"axial shading", "<< /Shading << /S0 " + kAxial + " >> >>", "/S0 sh", {}},
      {"radial shading",
       "<< /Shading << /S0 << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 10 100 100 90] "
       "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> /Extend [false true] >> >> >>",
       "/S0 sh",
       {}},
      // Red from x, green from y, blue 0.5.
      {"function shading",
       "<< /Shading << /S0 5 0 R >> >>",
       "/S0 sh",
       {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [200 0 0 200 0 0] /Function 6 0 R >>",
        Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{ 0.5 }")}},
      {"free-form triangles",
       "<< /Shading << /S0 5 0 R >> >>",
       "/S0 sh",
       {Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 " +
                   decode,
               Bin({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255, 1, 190, 190, 255, 255, 0}))}},
      {"lattice triangles",
       "<< /Shading << /S0 5 0 R >> >>",
       "/S0 sh",
       {Stream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /VerticesPerRow 2 "
               "/Decode [0 255 0 255 0 1 0 1 0 1]",
               Bin({10, 10, 255, 0, 0, 190, 10, 0, 255, 0, 10, 190, 0, 0, 255, 190, 190, 255, 255, 255}))}},
      {"coons patch",
       "<< /Shading << /S0 5 0 R >> >>",
       "/S0 sh",
       {Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 " +
                   decode,
               Bin({0, 20, 20, 20, 80, 40, 140, 20, 180, 80, 200, 120, 160, 180, 180, 180, 120, 140, 60, 180, 20,
                    120, 40, 60, 20, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}))}},
      {"tensor patch",
       "<< /Shading << /S0 5 0 R >> >>",
       "/S0 sh",
       {Stream("/ShadingType 7 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 " +
                   decode,
               Bin({0, 20, 20, 20, 80, 20, 140, 20, 180, 80, 180, 140, 180, 180, 180, 180, 140, 180, 80, 180, 20,
                    140, 20, 80, 20, 60, 60, 60, 120, 120, 120, 120, 60, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}))}},
      {"shading pattern fill",
       "<< /Pattern << /P0 << /PatternType 2 /Shading " + kAxial + " >> >> >>",
       "/Pattern cs /P0 scn 30 30 m 170 30 l 100 170 l f",
       {}},
      {"coloured tiling",
       "<< /Pattern << /P0 5 0 R >> >>",
       "/Pattern cs /P0 scn 10 10 180 180 re f",
       {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>",
               "1 0 0 rg 0 0 10 10 re f 0 0 1 rg 10 10 10 10 re f")}},
      {"uncoloured tiling, turned and scaled",
       "<< /Pattern << /P0 5 0 R >> /ColorSpace << /C0 [/Pattern /DeviceRGB] >> >>",
       "/C0 cs 0 0.6 0 /P0 scn 10 10 180 180 re f",
       {Stream("/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 16 16] /XStep 16 /YStep 16 "
               "/Matrix [0 1.5 -1.5 0 0 0] /Resources << >>",
               "0 0 8 16 re f")}},
      {"luminosity soft mask",
       "<< /ExtGState << /G0 << /SMask << /S /Luminosity /G 5 0 R >> >> >> >>",
       "/G0 gs 1 0 0 rg 0 0 200 200 re f",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceRGB >> "
               "/Resources << /Shading << /S0 " + kAxial + " >> >>",
               "/S0 sh")}},
      // The transfer function inverts the mask: red shows where the shading is dark.
      {"luminosity soft mask through a transfer function",
       "<< /ExtGState << /G0 << /SMask << /S /Luminosity /G 5 0 R "
       "/TR << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> >> >> >> >>",
       "/G0 gs 1 0 0 rg 0 0 200 200 re f",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceRGB >> "
               "/Resources << /Shading << /S0 " + kAxial + " >> >>",
               "/S0 sh")}},
      {"alpha soft mask",
       "<< /ExtGState << /G0 << /SMask << /S /Alpha /G 5 0 R >> >> >> >>",
       "/G0 gs 0 0 1 rg 20 20 160 160 re f",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >> "
               "/Resources << /ExtGState << /A << /ca 0.4 >> >> >>",
               "0 g 0 0 100 200 re f /A gs 100 0 100 200 re f")}},
      {"transparency group",
       "<< /XObject << /F0 5 0 R >> /ExtGState << /G0 << /ca 0.5 >> >> >>",
       "1 0 0 rg 0 0 200 100 re f /G0 gs /F0 Do",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >>",
               "0 0 1 rg 50 50 100 100 re f 0 1 0 rg 80 80 100 100 re f")}},
      {"transparency group whose content sets its own state",
       "<< /XObject << /F0 5 0 R >> /ExtGState << /G0 << /ca 0.5 /BM /Multiply >> >> >>",
       "0.8 0.8 0 rg 0 0 200 100 re f /G0 gs /F0 Do",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >> "
               "/Resources << /ExtGState << /L << /FL 2 /LW 3 >> >> >>",
               "/L gs 0 0 1 rg 50 50 100 100 re f 0 1 0 rg 80 80 100 100 re f")}},
      {"blend modes",
       "<< /ExtGState << /M << /BM /Multiply >> /S << /BM /Screen >> /D << /BM /Difference >> >> >>",
       "1 1 0 rg 0 0 200 200 re f /M gs 0 1 1 rg 20 20 60 160 re f /S gs 0.5 0 0.5 rg 80 20 40 160 re f "
       "/D gs 0.2 0.4 0.8 rg 130 20 50 160 re f",
       {}},
      {"text render modes",
       "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >> >> >>",
       "BT /F1 60 Tf 1 0 0 rg 0 0 1 RG 2 w 10 130 Td 1 Tr (Ab) Tj 0 -60 Td 2 Tr (Cd) Tj 0 -60 Td 6 Tr (Ef) Tj ET "
       "0 g 0 0 200 200 re f",
       {}},
      // Times-Bold is not embedded: the system font source stands in with
      // Liberation Serif Bold, pdftoppm and mutool with Nimbus Roman Bold,
      // whose heavier glyphs hold more of the shading.
      {"text clip with shading",
       "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >> >> /Shading << /S0 " + kAxial +
           " >> >>",
       "BT /F1 90 Tf 7 Tr 10 60 Td (Wh) Tj ET /S0 sh",
       {},
       0.90},
      {"images with soft mask and stencil",
       "<< /XObject << /I0 5 0 R /I1 7 0 R >> >>",
       "q 180 0 0 90 10 100 cm /I0 Do Q q 0 0.5 0 rg 180 0 0 80 10 10 cm /I1 Do Q",
       {Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
               "/SMask 6 0 R",
               Bin({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
               Bin({255, 60})),
        Stream("/Type /XObject /Subtype /Image /Width 8 /Height 4 /ImageMask true", Bin({0x0F, 0xF0, 0x3C, 0xC3}))}},
      // The graphics state's soft mask lets through the left half: the
      // rectangle shows there only, while the image, which has an SMask of
      // its own, is masked by that alone.
      {"image soft mask in place of the graphics state's",
       "<< /ExtGState << /GS1 5 0 R >> /XObject << /I0 7 0 R >> >>",
       "/GS1 gs 1 0 0 rg 10 110 180 80 re f q 180 0 0 80 10 10 cm /I0 Do Q",
       {"<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G 6 0 R /BC [0 0 0] >> >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceRGB >>",
               "1 g 0 0 100 200 re f"),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
               "/SMask 8 0 R",
               Bin({0, 0, 200, 0, 120, 0, 150, 60, 0, 90, 0, 90})),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
               Bin({255, 0, 0, 255}))}},
      // As a producer wrote it: a form whose graphics state masks with an
      // empty group on the default backdrop, nothing at all, and draws an
      // image with its own SMask, which alone decides what shows.
      {"image soft mask under an empty state mask in a form",
       "<< /XObject << /F0 5 0 R >> >>",
       "/F0 Do",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceCMYK >> "
               "/Resources << /ExtGState << /GS1 6 0 R >> /XObject << /I0 8 0 R >> >>",
               "/GS1 gs 180 0 0 180 10 10 cm /I0 Do"),
        "<< /Type /ExtGState /BM /Normal /SMask << /Type /Mask /S /Luminosity /G 7 0 R >> >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceCMYK >>",
               "q Q"),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
               "/SMask 9 0 R",
               Bin({0, 0, 200, 0, 120, 0, 150, 60, 0, 90, 0, 90})),
        Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
               Bin({255, 128, 0, 255}))}},
      // A clip set for one object must not hide the objects after it.
      {"image clipped into a corner, then content elsewhere",
       "<< /XObject << /I0 5 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
       "q 0 0 30 30 re W n 60 0 0 60 -10 -10 cm /I0 Do Q "
       "0 0 1 rg 110 110 60 50 re f 0.5 w 0 G 20 60 m 180 60 l S "
       "BT /F1 14 Tf 0 g 30 175 Td (Logo text) Tj ET q 70 0 0 30 110 20 cm /I0 Do Q",
       {Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
               Bin({200, 0, 0, 0, 120, 0, 0, 0, 160, 90, 90, 0}))}},
      // A zero-width stroke over filled glyphs leaves them solid: small text
      // drawn with a white hairline over it came out hollow or blank.
      {"fill and stroke text with a zero-width stroke",
       "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
       "BT /F1 9 Tf 0 g 1 G 0 w 2 Tr 10 180 Td 11 TL (Hairline strokes over filled glyphs) Tj T* "
       "(must leave small text solid, as) Tj T* (pdftoppm and mutool draw it.) Tj ET "
       "BT /F1 40 Tf 0 g 1 G 0 w 2 Tr 10 90 Td (Solid) Tj 0 -50 Td 1 0 0 rg 0 0 1 RG (Red) Tj ET",
       {}},
      // Each glyph of the outer Type 3 font shows two squares of the inner
      // one; the inner font was destroyed after the caches it gave its
      // references back to.
      {"Type 3 glyphs drawn with another Type 3 font",
       "<< /Font << /TA 5 0 R >> >>",
       "BT /TA 60 Tf 20 60 Td (aa) Tj ET",
       {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/FirstChar 97 /LastChar 97 /Widths [1000] /Encoding << /Type /Encoding /Differences [97 /a] >> "
        "/CharProcs << /a 6 0 R >> /Resources << /Font << /TB 7 0 R >> >> >>",
        Stream("", "1000 0 0 0 1000 1000 d1 BT /TB 500 Tf 0 0 Td (bb) Tj ET"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/FirstChar 98 /LastChar 98 /Widths [1000] /Encoding << /Type /Encoding /Differences [98 /b] >> "
        "/CharProcs << /b 8 0 R >> >>",
        Stream("", "1000 0 0 0 900 900 d1 0 0 900 900 re f")}},
      // Steps far wider than the page: the one tile in view keeps its
      // detail rather than being drawn from a cell squeezed to the size
      // limit.
      {"tiling pattern with steps wider than a cell",
       "<< /Pattern << /P0 5 0 R >> >>",
       "/Pattern cs /P0 scn 10 10 180 180 re f",
       {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 200 200] /XStep 90000 /YStep 90000 "
               "/Resources << >>",
               "1 0 0 rg 20 20 160 160 re f 0 0 1 rg 40 40 m 160 40 l 100 160 l f 0 g 2 w 20 100 m 180 100 l S")}},
      // Form A drawn twice; it draws B twice and C once, B draws C: every
      // one of the twelve drawings shows.
      {"forms nested three deep, each drawn several times",
       "<< /XObject << /A 5 0 R >> >>",
       "/A Do 1 0 0 1 0 100 cm /A Do",
       {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100] /Resources << /XObject << /B 6 0 R /C 7 0 R >> >>",
               "1 0 0 rg 5 5 20 20 re f /B Do 1 0 0 1 60 0 cm /B Do 1 0 0 1 60 40 cm /C Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 100] /Resources << /XObject << /C 7 0 R >> >>",
               "0 0 1 rg 30 5 20 20 re f 0.5 0 0 0.5 30 50 cm /C Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "0 0.6 0 rg 0 0 30 30 re f")}},
      {"dashes, caps and joins",
       "<< >>",
       "8 w 1 J 1 j 20 20 m 100 180 l 180 20 l S 2 J 0 j [12 6] 0 d 20 100 m 180 100 l S "
       "0 J 2 j [] 0 d 0 0 1 RG 20 40 m 60 160 l 100 40 l S",
       {}},
  };
}

// Test names, not the bytes, in messages.
void PrintTo(const FeatureCase& c, std::ostream* out) { *out << c.name; }

class FeatureRender : public ::testing::TestWithParam<FeatureCase> {};


TEST_P(FeatureRender, MatchesPdftoppm) {
  const FeatureCase& c = GetParam();
  const std::string bytes = BuildCase(c);
  std::string file = c.name;
  for (char& ch : file)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  const std::string path = vantrel::testing::ScratchDir() + "/" + file + ".pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
  auto opened = rendertest::OpenBytes(bytes);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  const rendertest::RgbImage theirs = rendertest::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(theirs.width, 200);
  auto bitmap = rendertest::RenderPage(&page, 200, 200);
  const rendertest::RgbImage ours = rendertest::FromBitmap(*bitmap);
  rendertest::ExpectMatchesReference(ours, theirs, c.name, c.inkFloor);
}

INSTANTIATE_TEST_SUITE_P(Features, FeatureRender, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
