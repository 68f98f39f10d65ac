// The resource repairs after a page's walk: graphics states, images,
// PostScript XObjects, DefaultCMYK, property lists and soft-mask groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"

namespace {

using pdfa_test::Stream;

// A converted one-page document: content object 4, resources `resources`,
// further objects from 5.
struct Converted {
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  bool converted = false;
  // Converts during construction and leaves the outcome in `converted`. Each test asserts that
  // flag before it looks at any object, because the accessors below dereference what they find.
  Converted(const std::string& content, const std::string& resources, const std::vector<std::string>& more = {}) {
    pdf = pdfa_test::ConvertOnePage(
        document, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources " + resources + " >>",
        content, more, "resources.pdf", converted);
  }
  CPdfiumDictionary* Dict(uint32_t number) { return pdf->GetOrParseIndirectObject(number)->GetDict(); }
  // Looked up through the page on each call, so it shows the dictionary the page uses after the
  // conversion, even if that is no longer the one passed in.
  CPdfiumDictionary* Resources() { return pdf->GetPageDictionary(0)->GetDictFor("Resources"); }
};

// Each row converts its own document with the state as object 5, applied by "/G0 gs", and then
// reads one key back. An unknown blend mode turns into Normal, but an array that also offers
// Multiply stays an array. TR is removed while TR2 is set to Default. The last two rows use one
// state to check two keys.
TEST(PdfAResources, GraphicsStateCases) {
  const struct {
    const char* state;
    const char* key;
    const char* expected;  // the entry's text afterwards, "-" when gone
  } cases[] = {
      {"<< /BM /Multiply >>", "BM", "Multiply"},
      {"<< /BM /Foo >>", "BM", "Normal"},
      {"<< /BM [/Foo /Multiply] >>", "BM", "[array]"},
      {"<< /OPM 1 >>", "OPM", "0"},
      {"<< /OPM 0 >>", "OPM", "0"},
      {"<< /TR2 /Identity >>", "TR2", "Default"},
      {"<< /TR /Identity >>", "TR", "-"},
      {"<< /HT /Default /HalftoneName (x) >>", "HT", "-"},
      {"<< /HT /Default /HalftoneName (x) >>", "HalftoneName", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.key);
    Converted page("/G0 gs", "<< /ExtGState << /G0 5 0 R >> >>", {c.state});
    ASSERT_TRUE(page.converted);
    const CPdfiumObject* value = page.Dict(5)->GetDirectObjectFor(c.key);
    // The "-" remains only when the key is absent. Numbers are turned into text here so that a
    // single string comparison serves names, numbers and missing entries.
    std::string text = "-";
    if (value && value->IsArray()) {
      text = "[array]";
    } else if (value && value->IsNumber()) {
      text = std::to_string(page.Dict(5)->GetIntegerFor(c.key));
    } else if (value) {
      text = value->GetString().ToStdString();
    }
    EXPECT_EQ(text, c.expected);
  }
}

// Object 5 is drawn by the content and object 6 merely appears in the resources. The two differ
// only in Intent, so the shared checks show that repair does not depend on an image being drawn.
TEST(PdfAResources, ImagesAreRepairedWhetherDrawnOrOnlyListed) {
  const std::string image = "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace "
                            "/DeviceRGB /Interpolate true /Alternates [] /OPI << >> ";
  Converted page("q 10 0 0 10 0 0 cm /Im0 Do Q", "<< /XObject << /Im0 5 0 R /Im1 6 0 R >> >>",
                 {Stream(image + "/Intent /Foo", "abc"), Stream(image + "/Intent /Perceptual", "abc")});
  ASSERT_TRUE(page.converted);
  for (uint32_t number : {5u, 6u}) {
    SCOPED_TRACE(number);
    const CPdfiumDictionary* dict = page.pdf->GetOrParseIndirectObject(number)->AsStream()->GetDict();
    // The fallback is true, so this passes only when Interpolate is present and false; a deleted
    // entry would fail.
    EXPECT_FALSE(dict->GetBooleanFor("Interpolate", true));
    EXPECT_FALSE(dict->KeyExist("Alternates"));
    EXPECT_FALSE(dict->KeyExist("OPI"));
  }
  // An unknown rendering intent is removed rather than replaced, while the valid Perceptual on the
  // other image is left as it was.
  EXPECT_FALSE(page.pdf->GetOrParseIndirectObject(5)->AsStream()->GetDict()->KeyExist("Intent"));
  EXPECT_EQ(page.pdf->GetOrParseIndirectObject(6)->AsStream()->GetDict()->GetNameFor("Intent").ToStdString(),
            "Perceptual");
}

// The content is empty, so both XObjects are reached through the resource dictionary alone. The
// PostScript one loses its entry there; the form is read back as object 6 and must have lost four
// keys.
TEST(PdfAResources, PostScriptXObjectsGoAndFormsLoseTheirPostScriptEntries) {
  Converted page("", "<< /XObject << /P0 5 0 R /F0 6 0 R >> >>",
                 {Stream("/Type /XObject /Subtype /PS", "showpage"),
                  Stream("/Type /XObject /Subtype /Form /Subtype2 /PS /BBox [0 0 1 1] /Ref << >> /OPI << >> /PS 5 0 R",
                         "")});
  ASSERT_TRUE(page.converted);
  const CPdfiumDictionary* xobjects = page.Resources()->GetDictFor("XObject");
  EXPECT_FALSE(xobjects->KeyExist("P0"));
  const CPdfiumDictionary* form = page.pdf->GetOrParseIndirectObject(6)->AsStream()->GetDict();
  for (const char* key : {"Subtype2", "Ref", "OPI", "PS"}) EXPECT_FALSE(form->KeyExist(key)) << key;
}

TEST(PdfAResources, CmykPageGetsDefaultCmykInAnIndirectColorSpaceDictionary) {
  // A page that draws nothing keeps its content; its resources get an
  // indirect, empty ColorSpace dictionary.
  Converted empty("", "<< >>");
  ASSERT_TRUE(empty.converted);
  // GetObjectFor returns the entry itself without following it, which is how the check can tell a
  // reference from a direct dictionary. GetDictFor below resolves it.
  const CPdfiumObject* stored = empty.Resources()->GetObjectFor("ColorSpace");
  ASSERT_TRUE(stored && stored->AsReference());
  EXPECT_TRUE(empty.Resources()->GetDictFor("ColorSpace")->IsEmpty());
  // The k operator sets a DeviceCMYK fill, which is what calls for a DefaultCMYK space. It must be
  // an ICCBased array whose profile stream declares 4 components.
  Converted cmyk("0 0 0 1 k 0 0 10 10 re f", "<< >>");
  ASSERT_TRUE(cmyk.converted);
  ASSERT_TRUE(cmyk.Resources()->GetDictFor("ColorSpace"));
  const CPdfiumArray* space = cmyk.Resources()->GetDictFor("ColorSpace")->GetArrayFor("DefaultCMYK");
  ASSERT_TRUE(space);
  EXPECT_EQ(space->GetNameAt(0).ToStdString(), "ICCBased");
  EXPECT_EQ(space->GetStreamAt(1)->GetDict()->GetIntegerFor("N"), 4);
  // The counterpart: a page that paints only in RGB still gets a ColorSpace dictionary, but no
  // DefaultCMYK in it.
  Converted rgb("1 0 0 rg 0 0 10 10 re f", "<< >>");
  ASSERT_TRUE(rgb.converted);
  ASSERT_TRUE(rgb.Resources()->GetDictFor("ColorSpace"));
  EXPECT_FALSE(rgb.Resources()->GetDictFor("ColorSpace")->KeyExist("DefaultCMYK"));
}

// The property list is object 5 and its metadata 6; graphics state 7 names form 8 as its soft-mask
// group. No Do operator draws that form, so it can be reached only through the SMask entry.
TEST(PdfAResources, PropertyListsLoseMetadataAndSoftMaskGroupsAreWalked) {
  Converted page("/OC /P0 BDC EMC /G0 gs 0 0 10 10 re f", "<< /Properties << /P0 5 0 R >> /ExtGState << /G0 7 0 R >> >>",
                 {"<< /Type /OCG /Name (x) /Metadata 6 0 R >>", Stream("/Type /Metadata /Subtype /XML", "<x/>"),
                  "<< /SMask << /S /Luminosity /G 8 0 R >> >>",
                  Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Group << /S /Transparency >>",
                         "0.5 g 0 0 10 10 re f")});
  ASSERT_TRUE(page.converted);
  EXPECT_FALSE(page.Dict(5)->KeyExist("Metadata"));
  std::vector<uint8_t> data;
  ASSERT_TRUE(page.pdf->GetOrParseIndirectObject(8)->AsStream()->GetDecodedData(1 << 20, &data));
  const std::string group(data.begin(), data.end());
  // The group's "0.5 g" must have become a colour set with sc, which shows that the content of the
  // mask was rewritten and not just its dictionary.
  EXPECT_NE(group.find("0.5 sc"), std::string::npos) << group;
}

// Objects 5, 6 and 7 are the form, the pattern and the font. The form has no Resources of its own,
// so its /CS0 and /P0 are found in those of the page.
TEST(PdfAResources, UnembeddedFontGoesFromAPatternWhoseResourcesAFormsContentMadeIndirect) {
  // The form draws with the page's tiling pattern; the pattern's direct
  // resources list the font without program that the page's text uses.
  // Writing the form's content again moves those resources into objects of
  // their own after the pattern's cell was walked; the font still goes.
  Converted page("/X1 Do BT /F1 20 Tf 10 10 Td (Hi) Tj ET",
                 "<< /ColorSpace << /CS0 [/Pattern] >> /Pattern << /P0 6 0 R >> /XObject << /X1 5 0 R >>"
                 " /Font << /F1 7 0 R >> >>",
                 {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "/CS0 cs /P0 scn 0 0 50 50 re f"),
                  Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10"
                         " /Resources << /Font << /F1 7 0 R >> >>",
                         "0 0 5 5 re f"),
                  "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>"});
  ASSERT_TRUE(page.converted);
  const CPdfiumDictionary* resources = page.Dict(6)->GetDictFor("Resources");
  ASSERT_NE(resources, nullptr);
  const CPdfiumDictionary* fonts = resources->GetDictFor("Font");
  // Either result will do: the Font dictionary is gone altogether, or it remains without F1.
  EXPECT_TRUE(!fonts || !fonts->KeyExist("F1"));
  const std::string saved = pdfa_test::SaveFull(page.document, "pattern-resources.pdf");
  ASSERT_FALSE(saved.empty());
  // Looks at the saved file with the external pdffonts tool, so a reference to the font left
  // anywhere the tool searches would show up, not just one in the pattern.
  const std::string listing = vantrel::testing::RunToolUncached({"pdffonts", saved}).output;
  EXPECT_EQ(listing.find("Times-Roman"), std::string::npos) << listing;
}

}  // namespace
