// The generator's output on small pages, string by string: shared text
// blocks, text under a CTM, rendering intents, marked content, clips,
// kerning, forms, and the resource names it makes.

#include <gtest/gtest.h>

#include <string>

#include "pdf/model/content/content_resources.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/pdf/model/content/content_test_support.h"

namespace {

using contenttest::Generated;
using model_test::OnePagePdf;

// The font is given directly, and the generator still writes it under its key F1, with no copy
// registered under a new name.
const char* kFont = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

TEST(PageContentGenerator, WritesEachCaseAsExpected) {
  // Blanks and empty lines are part of the expected text. Positions are absolute: 20 20 Td after
  // 10 10 Td comes out as a Tm at 30 30. Paths get their matrix written even when it is the
  // identity. An rg colour returns as cs and scn. The empty string between two kerning numbers
  // vanishes, but both numbers stay, because together they move the next glyph by 300 thousandths.
  const struct {
    const char* name;
    std::string content;
    std::string resources;
    std::string expected;
  } cases[] = {
      {"two texts share one q and one BT", "BT /F1 12 Tf 10 10 Td (a) Tj 20 20 Td (b) Tj ET", kFont,
       "q\nBT\n/F1 12 Tf 1 0 0 1 10 10 Tm\n(a)Tj\n1 0 0 1 30 30 Tm\n(b)Tj\nET\n\nQ"},
      {"text under a CTM stands alone", "2 0 0 2 0 0 cm BT /F1 12 Tf 5 5 Td (a) Tj ET", kFont,
       "q\nq\n2 0 0 2 0 0 cm\nBT\n/F1 12 Tf 1 0 0 1 5 5 Tm\n(a)Tj\nET\n Q\n\nQ"},
      {"rendering intent", "/AbsoluteColorimetric ri 0 0 1 1 re f", "<< >>",
       "/AbsoluteColorimetric ri\n1 0 0 1 0 0 cm \n0 0 1 1 re\n f\n"},
      {"marked content identifier", "/Span <</MCID 5>> BDC 0 0 1 1 re f EMC", "<< >>",
       "/Span <</MCID 5>> BDC 1 0 0 1 0 0 cm \n0 0 1 1 re\n f\n\nEMC"},
      {"rectangular clip", "0 0 100 100 re W n 1 0 0 rg 10 10 20 20 re f", "<< >>",
       "\nq\n0 0 100 100 re\n W n\n/DeviceRGB cs 1 0 0 scn 1 0 0 1 0 0 cm \n10 10 20 20 re\n f\n\nQ"},
      {"kerning numbers in a row", "BT /F1 10 Tf [(a) 100 () 200 (b)] TJ ET", kFont,
       "q\nBT\n/F1 10 Tf 1 0 0 1 0 0 Tm\n[(a)100 200(b)]TJ\nET\n\nQ"},
      {"path under a matrix", "q 2 0 0 2 0 0 cm 0 0 m 1 1 l S Q", "<< >>",
       "q\n2 0 0 2 0 0 cm \n0 0 m\n1 1 l\n S\n Q\n"},
      {"line state", "3 w 1 J [2 1] 0 d 0 0 m 5 5 l S", "<< >>",
       "1 J 3 w [2 1 ] 0 d 1 0 0 1 0 0 cm \n0 0 m\n5 5 l\n S\n"},
  };
  for (const auto& c : cases) {
    // Each case is parsed from its own file, so resource names made for one cannot affect the
    // next.
    EXPECT_EQ(Generated(OnePagePdf(c.content, c.resources)), c.expected) << c.name;
  }
}

TEST(PageContentGenerator, FormIsDrawnUnderTheCtmOfItsDo) {
  // The form's Matrix scales by 2; the page draws it moved by 100.
  const std::string bytes = OnePagePdf(
      "q 1 0 0 1 100 0 cm /X1 Do Q", "<< /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 0 0] /Length 12 >>\nstream\n"
       "0 0 5 5 re f\nendstream"});
  // The form's Matrix must not be merged into the cm, as the reader applies it when it runs Do.
  // The corner 5 5 goes to 10 10 by Matrix and to 110 10 by the cm; with the scale written here
  // too, the form would come out four times as large.
  EXPECT_EQ(Generated(bytes), "q 1 0 0 1 100 0 cm /X1 Do Q\n");
}

TEST(PageContentGenerator, NamesNewResourcesAfterTheirType) {
  // The form has no resources of its own: its font comes from the page.
  const std::string plain = OnePagePdf(
      "/X1 Do", "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 28 >>\nstream\nBT /F1 9 Tf (a) Tj ET\n\nendstream"});
  // The form has zkor_F1 already, holding another font.
  const std::string taken = OnePagePdf(
      "/X1 Do", "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /zkor_F1 << /Type /Font"
       " /Subtype /Type1 /BaseFont /Courier >> >> >> /Length 28 >>\nstream\nBT /F1 9 Tf (a) Tj ET\n\nendstream"});
  // Both files draw the same text with the page's Helvetica, and only the second form already has
  // zkor_F1. Reusing that name would switch the text to Courier, so the number has to move on to
  // 2.
  const struct {
    const std::string* bytes;
    const char* name;
  } cases[] = {{&plain, "zkor_F1"}, {&taken, "zkor_F2"}};
  for (const auto& c : cases) {
    auto parsed = contenttest::Parse(*c.bytes);
    CPdfiumFormObject* form = parsed->Objects()[0]->AsForm();
    ASSERT_TRUE(form && form->GetForm());
    CPageContentGenerator generator(form->GetForm(), true);
    // Has to run before the checks below: it registers the font, so the later request for the same
    // dictionary can find the name it was given.
    ASSERT_TRUE(generator.GenerateContent());
    // The slash in front and the size behind fix the whole name, so zkor_F1 cannot be matched by a
    // longer one such as zkor_F10.
    EXPECT_NE(generator.GetContent().find(std::string("/") + c.name + " 9 Tf"), std::string::npos)
        << generator.GetContent();
    // The same font again: the same name.
    CPdfiumFont* font = form->GetForm()->GetHeadPosition()->object->textState.GetFont();
    EXPECT_EQ(generator.RealizeResource(font->GetFontDict(), "Font"), c.name);
    // The form's stream holds the content, uncompressed, with its
    // resources attached.
    CPdfiumStream* stream = form->GetForm()->GetStream();
    EXPECT_FALSE(stream->GetDict()->KeyExist("Filter"));
    // The entry is looked for on the form's own stream. In the first file that dictionary did not
    // exist before, and an entry added to the page's resources would not satisfy this.
    EXPECT_TRUE(stream->GetDict()->GetDictFor("Resources")->GetDictFor("Font")->KeyExist(c.name));
  }
}

TEST(PageContentGenerator, AlphaChangeGetsGs0WhenNoEntryFits) {
  // G1 sets a line width besides the alpha, so it is not reused.
  const std::string bytes = OnePagePdf("/G1 gs 0 0 1 1 re f", "<< /ExtGState << /G1 << /ca 0.5 /LW 2 >> >> >>");
  auto parsed = contenttest::Parse(bytes);
  CPageContentGenerator generator(parsed->page.get(), false);
  ASSERT_TRUE(generator.GenerateContent());
  // The line width is written as an operator of its own, "2 w", which leaves only the alpha for
  // GS0.
  EXPECT_EQ(generator.GetContent(), "/GS0 gs 2 w 1 0 0 1 0 0 cm \n0 0 1 1 re\n f\n");
  const CPdfiumDictionary* gs0 =
      parsed->page->GetResources()->GetDictFor("ExtGState")->GetDictFor("GS0");
  ASSERT_TRUE(gs0);
  // One entry means that just the changed value is recorded. The stroke alpha was never set and
  // must not appear, or the entry would alter more than the object asks for.
  EXPECT_EQ(gs0->GetCount(), 1u);
  EXPECT_EQ(gs0->GetNumberFor("ca"), 0.5f);
  // An entry that sets only the alpha is reused under its key.
  EXPECT_EQ(Generated(OnePagePdf("/G1 gs 0 0 1 1 re f", "<< /ExtGState << /G1 << /ca 0.5 >> >> >>")),
            "/G1 gs 1 0 0 1 0 0 cm \n0 0 1 1 re\n f\n");
}

TEST(PageContentGenerator, GraphicsStateOnAPageWithoutResourcesCreatesThem) {
  auto parsed = contenttest::Parse(OnePagePdf("0 0 1 1 re f"));
  // Both links have to go, the page's pointer first and then the dictionary entry, so the pointer
  // never refers to a removed dictionary.
  parsed->page->SetResources(nullptr);
  parsed->page->GetPageDict()->RemoveFor("Resources");
  // The content sets no alpha, so changing the object is what makes a graphics state entry
  // necessary. 0.25 is only a value different from the default of 1.
  parsed->Objects()[0]->generalState.SetFillAlpha(0.25f);
  CPageContentGenerator generator(parsed->page.get(), false);
  ASSERT_TRUE(generator.GenerateContent());
  EXPECT_EQ(generator.GetContent().rfind("/GS0 gs ", 0), 0u) << generator.GetContent();
  // Read from the page dictionary, not from the parsed page, since the dictionary is what gets
  // saved.
  CPdfiumDictionary* resources = parsed->page->GetPageDict()->GetDictFor("Resources");
  ASSERT_TRUE(resources);
  EXPECT_TRUE(resources->GetDictFor("ExtGState")->KeyExist("GS0"));
}

TEST(PageContentGenerator, ContentsArrayBecomesOneNewStream) {
  model_test::PdfParts parts;
  // The operands are in one stream and their operator in the other, so the rectangle exists only
  // if the parts are read as one content.
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents [4 0 R 5 0 R] >>",
                  "<< /Length 8 >>\nstream\n0 0 1 1 \nendstream", "<< /Length 4 >>\nstream\nre f\nendstream"};
  auto parsed = contenttest::Parse(model_test::BuildPdf(parts).bytes);
  CPageContentGenerator generator(parsed->page.get(), false);
  ASSERT_TRUE(generator.GenerateContent());
  CPdfiumObject* contents = parsed->page->GetPageDict()->GetDirectObjectFor("Contents");
  ASSERT_TRUE(contents && contents->IsStream());
  // Objects 1 to 5 are the bodies above, so the result went into a new stream. It is stored
  // although it is longer than the 12 bytes it replaces: the generator, unlike the rewriter, does
  // not weigh sizes.
  EXPECT_GT(contents->GetObjNum(), 5u);
  std::vector<uint8_t> data;
  ASSERT_TRUE(contents->AsStream()->GetDecodedData(1 << 20, &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), generator.GetContent());
}

TEST(PageContentGenerator, ContentsOfAnotherKindIsLeftAlone) {
  model_test::PdfParts parts;
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 42 >>"};
  auto parsed = contenttest::Parse(model_test::BuildPdf(parts).bytes);
  CPageContentGenerator generator(parsed->page.get(), false);
  // A number is neither a stream nor an array of streams, so there is no place to store the
  // content. The call answers false and the entry keeps its value. A null holder is refused the
  // same way.
  EXPECT_FALSE(generator.GenerateContent());
  EXPECT_EQ(parsed->page->GetPageDict()->GetIntegerFor("Contents"), 42);
  EXPECT_FALSE(CPageContentGenerator(nullptr, false).GenerateContent());
}

}  // namespace

// A resource put in a page's resources has its direct streams and (for
// patterns, fonts, shadings and properties) dictionaries made indirect: the
// very objects, so that what was loaded from them (a pattern's cell, a
// font) and what points into them stay good.
TEST(ContentResources, NestedObjectsBecomeIndirectInPlace) {
  const std::string bytes = OnePagePdf(
      "0 0 1 1 re f", "<< >>",
      {"<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10"
       " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"
       " /Extra [1 << /A 1 >>] /Length 12 >>\nstream\n0 0 5 5 re f\nendstream"});
  auto opened = rendertest::OpenBytes(bytes);
  ASSERT_EQ(opened->status, 0);
  CPdfiumDocument* document = opened->document;
  CPdfiumObject* pattern = document->GetOrParseIndirectObject(5);
  ASSERT_TRUE(pattern && pattern->IsStream());
  // These pointers are taken before the call and compared with what the lookups give after it.
  // Equal addresses show that the objects were moved, not copied.
  CPdfiumDictionary* dict = pattern->GetDict();
  CPdfiumDictionary* resources = dict->GetDictFor("Resources");
  CPdfiumDictionary* fonts = resources->GetDictFor("Font");
  CPdfiumDictionary* font = fonts->GetDictFor("F1");
  CPdfiumDictionary* element = dict->GetArrayFor("Extra")->GetDictAt(1);
  PrepareNestedResourceObjects(document, pattern, "Pattern");
  // GetObjectFor gives the entry as it stands, now a reference, while GetDictFor follows it. The
  // two checks together show that the entry changed and still leads to the same dictionary.
  EXPECT_TRUE(dict->GetObjectFor("Resources")->IsReference());
  EXPECT_EQ(dict->GetDictFor("Resources"), resources);
  EXPECT_FALSE(resources->IsDirect());
  EXPECT_TRUE(resources->GetObjectFor("Font")->IsReference());
  EXPECT_EQ(resources->GetDictFor("Font"), fonts);
  EXPECT_EQ(fonts->GetDictFor("F1"), font);
  // The font lies three levels down, under Resources and Font, so the walk must go on into
  // dictionaries it has just made indirect.
  EXPECT_FALSE(font->IsDirect());
  EXPECT_EQ(font->GetNameFor("BaseFont"), "Helvetica");
  // Dictionaries inside arrays are treated alike, at their old index.
  EXPECT_TRUE(dict->GetArrayFor("Extra")->GetObjectAt(1)->IsReference());
  EXPECT_EQ(dict->GetArrayFor("Extra")->GetDictAt(1), element);
  EXPECT_EQ(element->GetIntegerFor("A"), 1);
  // Plain numbers stay direct values, and replacing the element beside this one has not shifted
  // it.
  EXPECT_EQ(dict->GetArrayFor("Extra")->GetIntegerAt(0), 1);
}
