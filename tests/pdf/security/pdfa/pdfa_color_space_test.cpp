// The colour-space conversion: DeviceCMYK to the ICCBased CMYK space,
// unusable ICC profiles replaced, Indexed bases, Separation consistency,
// NChannel colorants, inline images and hostile chains.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_profiles.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"

namespace {

// Builds small PDFs, converts them to PDF/A level 2B in memory and inspects the colour spaces that
// result. A Converted does the whole cycle in its constructor: it writes the file, loads it and
// runs the converter, so a test starts by checking the outcome and then reads objects by number or
// through the first page's resources. IsIccBased is the shared test for a replaced space. Where
// the result must also be drawable, the document is saved and run through Ghostscript.
std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// The size is passed explicitly because a profile is binary: a zero byte in it would otherwise end
// the string early.
std::string ValidRgbProfile() {
  return std::string(reinterpret_cast<const char*>(kPdfARgbProfile), kPdfARgbProfileSize);
}

// A converted document of `pages` pages sharing one content stream (object
// 3 + pages) and the resources `resources`; further objects follow it.
struct Converted {
  // Holds the loaded file. `pdf` is obtained from it, so both are used only while the fixture
  // lives.
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  bool converted = false;
  std::string path;
  // Objects 1 and 2 come from PageBodies, the pages follow from 3, then the content, then `more`.
  // With one page the content is object 4 and `more` starts at 5; with two pages they are 5 and 6.
  // The object numbers written inside `resources` and `more` must follow this count.
  Converted(const std::string& content, const std::string& resources, const std::vector<std::string>& more = {},
            int pages = 1) {
    std::vector<std::string> bodies = pdfa_test::PageBodies(pages);
    for (int i = 0; i < pages; ++i) {
      bodies[2 + i] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                      std::to_string(3 + pages) + " 0 R /Resources " + resources + " >>";
    }
    bodies.push_back(Stream("", content));
    bodies.insert(bodies.end(), more.begin(), more.end());
    path = pdfa_test::WriteScratch("colorspace.pdf", pdfa_test::BuildPdf(bodies));
    // On a failed load `pdf` stays null and `converted` false, so a test must assert one of them
    // before it calls the accessors, which dereference `pdf`.
    if (document.LoadFromPath(path.c_str(), nullptr, 0) != 0) return;
    pdf = document.GetPdfDocument();
    CPdfAConverter converter(&document);
    converter.SetIdentification(2, 'B');
    converted = converter.Convert(nullptr);
  }
  CPdfiumObject* Object(uint32_t number) { return pdf->GetOrParseIndirectObject(number); }
  // Reads the first page's own Resources, not inherited ones, and follows each step without a null
  // check. Call it only after a successful conversion.
  CPdfiumDictionary* Spaces() {
    return pdf->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("ColorSpace");
  }
  std::string Content() {
    std::vector<uint8_t> bytes;
    pdf->GetPageDictionary(0)->GetStreamFor("Contents")->GetDecodedData(1 << 20, &bytes);
    return std::string(bytes.begin(), bytes.end());
  }
};

// True when `array` is an ICCBased space of `components` components.
bool IsIccBased(const CPdfiumArray* array, int components) {
  return array && array->GetNameAt(0) == "ICCBased" && array->GetStreamAt(1) &&
         array->GetStreamAt(1)->GetDict()->GetIntegerFor("N") == components;
}

TEST(PdfAColorSpace, DeviceCmykResourceBecomesTheIccBasedCmykSpaceAndRgbStays) {
  Converted c("/CS0 cs 0 0 0 1 sc 0 0 9 9 re f", "<< /ColorSpace << /CS0 /DeviceCMYK /CS1 /DeviceRGB >> >>");
  ASSERT_TRUE(c.converted);
  CPdfiumDictionary* spaces = c.Spaces();
  const CPdfiumObject* cs0 = spaces->GetObjectFor("CS0");
  // The entry has to be a reference, because an indirect space can be shared by several keys.
  ASSERT_TRUE(cs0 && cs0->AsReference());
  EXPECT_TRUE(IsIccBased(spaces->GetArrayFor("CS0"), 4));
  EXPECT_EQ(spaces->GetNameFor("CS1").ToStdString(), "DeviceRGB");
  // The replacement counts as CMYK use: DefaultCMYK is the same space, and
  // the CMYK profile's own alternate stays DeviceCMYK.
  EXPECT_EQ(spaces->GetArrayFor("DefaultCMYK"), spaces->GetArrayFor("CS0"));
  // Rewriting this Alternate as well would make the space refer back to itself.
  EXPECT_EQ(spaces->GetArrayFor("CS0")->GetStreamAt(1)->GetDict()->GetNameFor("Alternate").ToStdString(),
            "DeviceCMYK");
}

TEST(PdfAColorSpace, IndexedBaseIsReplacedInPlace) {
  // The highest index 1 means two palette entries of four bytes each, hence the eight bytes of the
  // lookup string.
  Converted c("", "<< /ColorSpace << /CS0 5 0 R >> >>", {"[/Indexed /DeviceCMYK 1 <00000000FFFFFFFF>]"});
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* indexed = c.Spaces()->GetArrayFor("CS0");
  ASSERT_TRUE(indexed);
  // The number is still 5, so whatever else refers to this array sees the new base too.
  EXPECT_EQ(indexed->GetObjNum(), 5u);
  EXPECT_EQ(indexed->GetNameAt(0).ToStdString(), "Indexed");
  EXPECT_TRUE(IsIccBased(indexed->GetArrayAt(1), 4));
}

TEST(PdfAColorSpace, IccBasedCases) {
  // Each row is one profile stream, object 5, behind the same ICCBased resource. `profileDict`
  // supplies N and Alternate, `profile` the stream's data.
  const struct {
    const char* name;
    std::string profileDict;
    std::string profile;
    const char* expected;  // the resource's name afterwards, or "ICC<N>" when an ICCBased space stays
  } cases[] = {
      {"garbage, Alternate DeviceGray", "/N 1 /Alternate /DeviceGray", "not a profile", "DeviceGray"},
      {"garbage, no Alternate, N 3", "/N 3", "not a profile", "DeviceRGB"},
      // A space of one or four components keeps its operand count.
      {"garbage, no Alternate, N 1", "/N 1", "garbage", "DeviceGray"},
      {"garbage, no Alternate, N 4", "/N 4", "garbage", "ICC4"},
      {"empty profile, Alternate DeviceRGB", "/N 3 /Alternate /DeviceRGB", "", "DeviceRGB"},
      {"valid profile", "/N 3", ValidRgbProfile(), "ICC3"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Converted c("", "<< /ColorSpace << /CS0 [/ICCBased 5 0 R] >> >>", {Stream(test.profileDict, test.profile)});
    ASSERT_TRUE(c.converted);
    const std::string expected = test.expected;
    // The prefix picks the kind of check. For "ICC4" the character at index 3 gives 4 components,
    // so N has to be a single digit; other values are compared as a plain device name.
    if (expected.rfind("ICC", 0) == 0) {
      EXPECT_TRUE(IsIccBased(c.Spaces()->GetArrayFor("CS0"), expected[3] - '0'));
    } else {
      EXPECT_EQ(c.Spaces()->GetNameFor("CS0").ToStdString(), expected);
    }
  }
}

TEST(PdfAColorSpace, ValidProfileKeepsTheSpaceAndItsCmykAlternateBecomesIccBased) {
  Converted c("", "<< /ColorSpace << /CS0 [/ICCBased 5 0 R] >> >>",
              {Stream("/N 3 /Alternate /DeviceCMYK", ValidRgbProfile())});
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* space = c.Spaces()->GetArrayFor("CS0");
  ASSERT_TRUE(space && space->GetStreamAt(1));
  // A usable profile stays the same object; a replacement would have another number.
  EXPECT_EQ(space->GetStreamAt(1)->GetObjNum(), 5u);
  EXPECT_TRUE(IsIccBased(space->GetStreamAt(1)->GetDict()->GetArrayFor("Alternate"), 4));
}

TEST(PdfAColorSpace, SeparationsOfOneColorantShareTheFirstAlternateAndTint) {
  // Both spaces name Spot1 but disagree: object 5 goes to DeviceRGB through function 7, object 6
  // to DeviceGray through function 8.
  Converted c("", "<< /ColorSpace << /A 5 0 R /B 6 0 R >> >>",
              {"[/Separation /Spot1 /DeviceRGB 7 0 R]", "[/Separation /Spot1 /DeviceGray 8 0 R]",
               "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>",
               "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"});
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* second = c.Object(6)->AsArray();
  ASSERT_TRUE(second);
  // Alternate and tint function have to change together. Function 8 yields one value, while
  // DeviceRGB needs the three that function 7 yields.
  EXPECT_EQ(second->GetNameAt(2).ToStdString(), "DeviceRGB");
  // A reference to object 7 shows that the function is shared and not copied.
  ASSERT_TRUE(second->GetObjectAt(3)->AsReference());
  EXPECT_EQ(second->GetDictAt(3)->GetObjNum(), 7u);
  // The file still renders.
  const std::string out = pdfa_test::SaveFull(c.document, "separation.pdf");
  // -dPDFSTOPONERROR makes Ghostscript stop at an error instead of carrying on, and -q silences
  // its normal messages. That is why the output has to be empty as well as the exit code zero.
  const auto gs = vantrel::testing::RunToolUncached(
      {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", out});
  EXPECT_EQ(gs.exitCode, 0);
  EXPECT_EQ(gs.output, "");
}

TEST(PdfAColorSpace, NChannelGainsColorantsThatTheResourcesDescribe) {
  // Object 5 uses two colorants, but only Spot1 has a Separation in the resources, object 6.
  Converted c("", "<< /ColorSpace << /N 5 0 R /S 6 0 R >> >>",
              {"[/DeviceN [/Cyan /Spot1] /DeviceCMYK 7 0 R << /Subtype /NChannel >>]",
               "[/Separation /Spot1 /DeviceRGB 8 0 R]",
               "<< /FunctionType 2 /Domain [0 1 0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>",
               "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>"});
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* deviceN = c.Object(5)->AsArray();
  ASSERT_TRUE(deviceN);
  EXPECT_TRUE(IsIccBased(deviceN->GetArrayAt(2), 4));
  const CPdfiumDictionary* colorants = deviceN->GetDictAt(4)->GetDictFor("Colorants");
  ASSERT_TRUE(colorants);
  // No Separation describes Cyan, so no entry is made up for it.
  EXPECT_FALSE(colorants->KeyExist("Cyan"));
  ASSERT_TRUE(colorants->GetArrayFor("Spot1"));
  // The entry leads to the existing object 6, not to a second description of the same colorant.
  EXPECT_EQ(colorants->GetArrayFor("Spot1")->GetObjNum(), 6u);
  // A DeviceN with a CMYK alternate is CMYK use.
  EXPECT_TRUE(c.Spaces()->KeyExist("DefaultCMYK"));
}

TEST(PdfAColorSpace, InlineCmykImageIsRewrittenWithTheResourceName) {
  // One pixel of four 8-bit components takes exactly the four bytes after ID. The page starts with
  // empty resources, so the ColorSpace dictionary read below has to come from the conversion.
  Converted c("q 10 0 0 10 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /CMYK ID \x01\x02\x03\x04\nEI Q", "<< >>");
  ASSERT_TRUE(c.converted);
  const std::string content = c.Content();
  EXPECT_EQ(content.find("/CMYK"), std::string::npos) << content;
  EXPECT_EQ(content.find("DeviceCMYK"), std::string::npos) << content;
  // The inline image names the ICCBased CMYK space by a resource key.
  CPdfiumDictionary* spaces = c.Spaces();
  ASSERT_TRUE(spaces);
  bool named = false;
  // The key is chosen by the converter, so the test tries each four-component ICCBased entry and
  // looks for its name after /CS in the content.
  for (size_t i = 0; i < spaces->GetCount(); ++i) {
    if (!IsIccBased(spaces->GetArrayFor(spaces->GetKeyAt(i).AsView()), 4)) continue;
    if (content.find("/CS /" + spaces->GetKeyAt(i).ToStdString()) != std::string::npos) named = true;
  }
  EXPECT_TRUE(named) << content;
  const std::string out = pdfa_test::SaveFull(c.document, "inline.pdf");
  const auto gs = vantrel::testing::RunToolUncached(
      {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", out});
  EXPECT_EQ(gs.exitCode, 0);
  EXPECT_EQ(gs.output, "");
}

TEST(PdfAColorSpace, ArraySharedByTwoPagesIsConvertedOnce) {
  // Two pages: the content is object 5, the shared space object 6.
  Converted c("", "<< /ColorSpace << /CS0 6 0 R >> >>", {"[/Indexed /DeviceCMYK 0 <00000000>]"}, 2);
  ASSERT_TRUE(c.converted);
  const CPdfiumArray* indexed = c.Object(6)->AsArray();
  ASSERT_TRUE(indexed);
  // Both pages lead to object 6. However often it is reached, its base must end up as one plain
  // ICCBased space.
  EXPECT_TRUE(IsIccBased(indexed->GetArrayAt(1), 4));
}

TEST(PdfAColorSpaceHostile, DeepAndLoopingChainsEndWithoutCrash) {
  // Indexed over Indexed 200 times, direct; an Indexed whose base is
  // itself; a Separation whose alternate is itself; an ICCBased whose
  // Alternate is the same ICCBased space.
  std::string deep = "/DeviceCMYK";
  // Wraps from the inside out: after two rounds the text is [/Indexed [/Indexed /DeviceCMYK 0
  // <00>] 0 <00>].
  for (int i = 0; i < 200; ++i) deep = "[/Indexed " + deep + " 0 <00>]";
  // These become objects 5 to 10: the deep chain, the Indexed loop, the Separation loop, the
  // ICCBased space, a tint function and the profile. The profile is junk on purpose, since an
  // unusable one sends the converter to its Alternate, here object 8 again.
  const std::vector<std::string> more = {deep, "[/Indexed 6 0 R 0 <00>]", "[/Separation /S 7 0 R 9 0 R]",
                                         "[/ICCBased 10 0 R]", "<< /FunctionType 2 /Domain [0 1] /N 1 >>",
                                         Stream("/N 3 /Alternate 8 0 R", "junk")};
  // The file's objects are the same each time; only the one CS0 points to changes, so each chain
  // is entered from the page on its own.
  for (const char* key : {"5", "6", "7", "8"}) {
    SCOPED_TRACE(key);
    Converted c("", std::string("<< /ColorSpace << /CS0 ") + key + " 0 R >> >>", more);
    // Proves only that the file was loaded, so that the converter really ran on the chain.
    ASSERT_TRUE(c.pdf);
    // Either outcome is fine; the conversion ends.
    (void)c.converted;
  }
}

}  // namespace
