// Output intents, the built-in ICC objects, optional content, embedded
// files and the catalog clean-up, on small fixtures.

#include <gtest/gtest.h>
#include <lcms2.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_embedded_files_pass.h"
#include "pdf/security/pdfa/pdfa_optional_content_pass.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

namespace {

// A loaded fixture: catalog extras and further objects after the page.
struct Loaded {
  CEngineDocument document;
  // Belongs to `document` and stays null when loading fails, so each test asserts it first.
  CPdfiumDictionary* catalog = nullptr;
  Loaded(const std::string& catalogExtra, const std::vector<std::string>& more = {}) {
    std::vector<std::string> bodies = pdfa_test::PageBodies(1, catalogExtra);
    // The further bodies start at object 4, which is the number the catalog text of the tests
    // refers to.
    bodies.insert(bodies.end(), more.begin(), more.end());
    const std::string path = pdfa_test::WriteScratch("fixture.pdf", pdfa_test::BuildPdf(bodies));
    if (document.LoadFromPath(path.c_str(), nullptr, 0) == 0) catalog = document.GetPdfDocument()->GetRoot();
  }
};

std::vector<std::string> IntentSubtypes(const CPdfiumDictionary* catalog) {
  std::vector<std::string> out;
  const CPdfiumArray* intents = catalog->GetArrayFor("OutputIntents");
  // A catalog without the array gives an empty list, which then shows up as a mismatch instead of
  // a crash.
  for (size_t i = 0; intents && i < intents->GetCount(); ++i) {
    out.push_back(intents->GetDictAt(i)->GetNameFor("S").ToStdString());
  }
  return out;
}

TEST(PdfAOutputIntent, CasesOfExistingIntents) {
  // An intent of another subtype, here GTS_PDFX, is dropped. An existing GTS_PDFA1 is kept, and
  // whichever of the two expected subtypes is lacking is added, so the rows end with the same pair
  // in the same order.
  const struct {
    const char* catalog;
    std::vector<std::string> more;
    std::vector<std::string> subtypes;
  } cases[] = {
      {"", {}, {"GTS_PDFA1", "ISO_PDFE1"}},
      {"/OutputIntents [4 0 R]", {"<< /Type /OutputIntent /S /GTS_PDFX /Info (x) >>"}, {"GTS_PDFA1", "ISO_PDFE1"}},
      {"/OutputIntents [4 0 R 5 0 R]",
       {"<< /Type /OutputIntent /S /GTS_PDFA1 /Info (kept) >>", "<< /Type /OutputIntent /S /GTS_PDFX >>"},
       {"GTS_PDFA1", "ISO_PDFE1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.catalog);
    Loaded fixture(c.catalog, c.more);
    ASSERT_TRUE(fixture.catalog);
    CPdfAConverter converter(&fixture.document);
    ASSERT_TRUE(converter.CleanCatalog(fixture.catalog));
    EXPECT_EQ(IntentSubtypes(fixture.catalog), c.subtypes);
    const CPdfiumArray* intents = fixture.catalog->GetArrayFor("OutputIntents");
    // The row with an intent to preserve is recognised by its Info text. The emptiness test has to
    // come first because of more[0].
    if (!c.more.empty() && c.more[0].find("(kept)") != std::string::npos) {
      EXPECT_EQ(intents->GetDictAt(0)->GetStringFor("Info").ToStdString(), "kept");
      // The kept intent is left as it was found: it had no profile and is not given one.
      EXPECT_FALSE(intents->GetDictAt(0)->KeyExist("DestOutputProfile"));
    } else {
      // Both new intents share one profile stream.
      ASSERT_TRUE(intents->GetDictAt(0)->GetStreamFor("DestOutputProfile"));
      // This compares pointers, so two equal copies of the profile would fail.
      EXPECT_EQ(intents->GetDictAt(0)->GetStreamFor("DestOutputProfile"),
                intents->GetDictAt(1)->GetStreamFor("DestOutputProfile"));
      EXPECT_EQ(intents->GetDictAt(1)->GetStringFor("OutputConditionIdentifier").ToStdString(), "Custom");
    }
  }
}

TEST(PdfAOutputIntent, NewIntentsArrayIsIndirect) {
  Loaded fixture("");
  ASSERT_TRUE(fixture.catalog);
  CPdfAConverter converter(&fixture.document);
  ASSERT_TRUE(converter.SetOutputIntent(fixture.catalog));
  // GetObjectFor returns the entry without following it, which is what makes the reference visible
  // to the check below.
  const CPdfiumObject* stored = fixture.catalog->GetObjectFor("OutputIntents");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->AsReference());
}

// lcms2's view of a profile stream: class and colour space.
struct ProfileKind {
  cmsProfileClassSignature cls;
  cmsColorSpaceSignature space;
  cmsColorSpaceSignature pcs;
};

bool OpenProfile(const CPdfiumStream* stream, ProfileKind* kind) {
  std::vector<uint8_t> data;
  // A null stream is reported as a failure, so a getter that returned nothing fails the test
  // instead of crashing here.
  if (!stream || !stream->GetDecodedData(1 << 20, &data)) return false;
  cmsHPROFILE profile = cmsOpenProfileFromMem(data.data(), static_cast<cmsUInt32Number>(data.size()));
  if (!profile) return false;
  *kind = {cmsGetDeviceClass(profile), cmsGetColorSpace(profile), cmsGetPCS(profile)};
  // The three signatures are read before this point because the handle is invalid afterwards. Each
  // profile that was opened must be closed, or lcms2 leaks it.
  cmsCloseProfile(profile);
  return true;
}

TEST(PdfAProfiles, BuiltInProfilesOpenInLcms2WithTheirClassAndSpace) {
  Loaded fixture("");
  ASSERT_TRUE(fixture.catalog);
  CPdfAConverter converter(&fixture.document);
  // `n` is the component count written to the stream dictionary. It has to agree with the colour
  // space of the profile: 3 for RGB, 4 for CMYK and 1 for gray.
  const struct {
    const char* what;
    CPdfiumStream* stream;
    ProfileKind expected;
    int n;
    const char* alternate;
  } cases[] = {
      {"rgb", converter.GetRgbOutputProfile(), {cmsSigDisplayClass, cmsSigRgbData, cmsSigXYZData}, 3, "DeviceRGB"},
      {"cmyk", converter.GetCmykProfile(), {cmsSigOutputClass, cmsSigCmykData, cmsSigLabData}, 4, "DeviceCMYK"},
      {"gray", converter.GetGrayProfile(), {cmsSigInputClass, cmsSigGrayData, cmsSigXYZData}, 1, "DeviceGray"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileKind kind{};
    // Asserted, not just expected, because the checks below use c.stream without testing it for
    // null.
    ASSERT_TRUE(OpenProfile(c.stream, &kind));
    EXPECT_EQ(kind.cls, c.expected.cls);
    EXPECT_EQ(kind.space, c.expected.space);
    EXPECT_EQ(kind.pcs, c.expected.pcs);
    EXPECT_EQ(c.stream->GetDict()->GetIntegerFor("N"), c.n);
    EXPECT_EQ(c.stream->GetDict()->GetNameFor("Alternate").ToStdString(), c.alternate);
    // The profile data is stored without compression.
    EXPECT_FALSE(c.stream->GetDict()->KeyExist("Filter"));
    // PDF requires streams to be indirect objects; it also lets several entries share one profile.
    EXPECT_FALSE(c.stream->IsDirect());
  }
  EXPECT_FALSE(converter.GetGrayProfile()->GetDict()->KeyExist("Range"));
  // The colour spaces are [/ICCBased profile], made once per conversion.
  CPdfiumArray* gray = converter.GetGrayColorSpace();
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->GetNameAt(0).ToStdString(), "ICCBased");
  EXPECT_EQ(gray->GetStreamAt(1), converter.GetGrayProfile());
  // A second call must return the same array, so users of the colour space share one object.
  EXPECT_EQ(converter.GetGrayColorSpace(), gray);
  EXPECT_EQ(converter.GetCmykColorSpace()->GetStreamAt(1), converter.GetCmykProfile());
}

TEST(PdfAOptionalContent, OrderAndConfigurationCases) {
  const std::string groups = "/OCGs [4 0 R 5 0 R 6 0 R]";
  const std::vector<std::string> three = {"<< /Type /OCG /Name (a) >>", "<< /Type /OCG /Name (b) >>",
                                          "<< /Type /OCG /Name (c) >>"};
  // An Order that lists one of the three groups is rebuilt with all of them, and a missing D is
  // created. The nested Order, which names all three, is left alone. Without OCGs the whole
  // OCProperties entry is removed, so `kept` is false and `order` is not looked at.
  const struct {
    const char* what;
    std::string properties;
    bool kept;
    size_t order;
  } cases[] = {
      {"order of one", "<< " + groups + " /D << /Order [4 0 R] /AS [] >> >>", true, 3},
      {"no D", "<< " + groups + " >>", true, 3},
      {"order of three with nesting", "<< " + groups + " /D << /Order [4 0 R [5 0 R] 6 0 R] >> >>", true, 3},
      {"no OCGs", "<< /D << /Order [] >> >>", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded fixture("/OCProperties " + c.properties, three);
    ASSERT_TRUE(fixture.catalog);
    CPdfAConverter converter(&fixture.document);
    ASSERT_TRUE(CPdfAOptionalContentPass(&converter).Run());
    const CPdfiumDictionary* properties = fixture.catalog->GetDictFor("OCProperties");
    ASSERT_EQ(properties != nullptr, c.kept);
    if (!properties) continue;
    const CPdfiumDictionary* config = properties->GetDictFor("D");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->KeyExist("AS"));
    // None of the rows supplies a Name, so the pass has added it.
    EXPECT_TRUE(config->KeyExist("Name"));
    const CPdfiumArray* order = config->GetArrayFor("Order");
    ASSERT_TRUE(order);
    ASSERT_EQ(order->GetCount(), c.order);
    if (std::string(c.what) == "order of three with nesting") {
      // The inner array is still at index 1, so the author's nesting was not flattened by a
      // rebuild.
      EXPECT_TRUE(order->GetArrayAt(1));
    } else {
      // A rebuilt Order follows the sequence of OCGs and refers to the same group dictionaries,
      // not to copies.
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(order->GetDictAt(i), properties->GetArrayFor("OCGs")->GetDictAt(i));
    }
  }
}

TEST(PdfAEmbeddedFiles, PartThreeKeepsFilesAndOthersEmptyThem) {
  // The tree's values are objects 4 and 5, and both specifications share the stream in object 6.
  // The first has no AFRelationship and the second has one, so part 3 can be checked for both
  // situations.
  const std::string names = "/Names << /EmbeddedFiles << /Names [(a.txt) 4 0 R (b.txt) 5 0 R] >> >>";
  const std::vector<std::string> specs = {
      "<< /Type /Filespec /F (a.txt) /EF << /F 6 0 R >> >>",
      "<< /Type /Filespec /F (b.txt) /AFRelationship /Source /EF << /F 6 0 R >> >>",
      "<< /Length 1 >>\nstream\nx\nendstream"};
  for (int part : {1, 2, 3}) {
    SCOPED_TRACE(part);
    Loaded fixture(names, specs);
    ASSERT_TRUE(fixture.catalog);
    CPdfAConverter converter(&fixture.document);
    // The part must be known before the pass runs, since it decides between keeping the files and
    // emptying them.
    converter.SetIdentification(part, 'B');
    ASSERT_TRUE(CPdfAEmbeddedFilesPass(&converter).Run());
    CPdfiumDocument* pdf = fixture.document.GetPdfDocument();
    const CPdfiumDictionary* a = pdf->GetOrParseIndirectObject(4)->GetDict();
    const CPdfiumDictionary* b = pdf->GetOrParseIndirectObject(5)->GetDict();
    const CPdfiumDictionary* tree = fixture.catalog->GetDictFor("Names")->GetDictFor("EmbeddedFiles");
    ASSERT_TRUE(tree);
    if (part == 3) {
      EXPECT_EQ(a->GetNameFor("AFRelationship").ToStdString(), "Unspecified");
      // A relationship that is already present is not overwritten; Unspecified just fills a gap.
      EXPECT_EQ(b->GetNameFor("AFRelationship").ToStdString(), "Source");
      EXPECT_TRUE(a->KeyExist("EF"));
      EXPECT_TRUE(tree->KeyExist("Names"));
    } else {
      EXPECT_TRUE(a->IsEmpty());
      EXPECT_TRUE(b->IsEmpty());
      // As with the specifications, the tree dictionary loses its contents while its key stays in
      // Names, as the assertion before the branch shows.
      EXPECT_TRUE(tree->IsEmpty());
    }
  }
}

TEST(PdfAEmbeddedFiles, AMissingValueFailsThePass) {
  // The tree names object 99, for which the fixture has no body. Part 3 is used below, so the
  // failure comes up where files would be kept.
  Loaded fixture("/Names << /EmbeddedFiles << /Names [(a.txt) 99 0 R] >> >>");
  ASSERT_TRUE(fixture.catalog);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(3, 'B');
  EXPECT_FALSE(CPdfAEmbeddedFilesPass(&converter).Run());
}

TEST(PdfACatalog, CleanUpRemovesActionsRequirementsAndEmptiesPerms) {
  // Object 4 is a script that both AA and Perms refer to. The two are treated differently: AA is
  // removed with its key, while Perms remains as an empty dictionary.
  Loaded fixture(
      "/AA << /WC 4 0 R >> /Requirements [] /Perms << /DocMDP 4 0 R >> "
      "/Names << /AlternatePresentations << >> /Dests << >> >>",
      {"<< /S /JavaScript /JS (x) >>"});
  ASSERT_TRUE(fixture.catalog);
  CPdfAConverter converter(&fixture.document);
  ASSERT_TRUE(converter.CleanCatalog(fixture.catalog));
  EXPECT_FALSE(fixture.catalog->KeyExist("AA"));
  EXPECT_FALSE(fixture.catalog->KeyExist("Requirements"));
  ASSERT_TRUE(fixture.catalog->GetDictFor("Perms"));
  EXPECT_TRUE(fixture.catalog->GetDictFor("Perms")->IsEmpty());
  EXPECT_FALSE(fixture.catalog->GetDictFor("Names")->KeyExist("AlternatePresentations"));
  EXPECT_TRUE(fixture.catalog->GetDictFor("Names")->KeyExist("Dests"));
  // A null catalog is refused with false, not taken as nothing to do.
  EXPECT_FALSE(converter.CleanCatalog(nullptr));
}

TEST(PdfAColorants, FirstArrayPerNameIsKeptAsACopy) {
  Loaded fixture("");
  ASSERT_TRUE(fixture.catalog);
  CPdfAConverter converter(&fixture.document);
  // Local arrays serve as sources so that the pointer comparison below can tell a stored copy from
  // the caller's own object.
  CPdfiumArray first;
  first.AppendNew<CPdfiumName>(CPdfiumByteString("Separation"));
  CPdfiumArray second;
  second.AppendNew<CPdfiumName>(CPdfiumByteString("Other"));
  converter.StoreColorant(CPdfiumByteString("Spot"), &first);
  // The second array under the same name is ignored, so the lookup still finds "Separation" and
  // not "Other".
  converter.StoreColorant(CPdfiumByteString("Spot"), &second);
  converter.StoreColorant(CPdfiumByteString(""), &first);
  CPdfiumArray* stored = converter.FindColorant(CPdfiumByteString("Spot"));
  ASSERT_TRUE(stored);
  EXPECT_NE(stored, &first);
  EXPECT_EQ(stored->GetNameAt(0).ToStdString(), "Separation");
  EXPECT_EQ(converter.FindColorant(CPdfiumByteString("")), nullptr);
  // A name that was never stored gives null rather than a new entry.
  EXPECT_EQ(converter.FindColorant(CPdfiumByteString("None")), nullptr);
  // Clearing drops the stored arrays, so `stored` is not used after this call and the name is
  // looked up afresh.
  converter.ClearState();
  EXPECT_EQ(converter.FindColorant(CPdfiumByteString("Spot")), nullptr);
}

}  // namespace
