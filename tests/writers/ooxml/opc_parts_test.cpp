// Package parts: relationship ids and relative targets, content types, the
// document-property parts, the theme's hyperlink colour, part saves that
// report what went wrong, and parts saved again and again that write only
// when they changed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <rapidxml/rapidxml.hpp>
#include <string>

#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/opc_app_properties_part.h"
#include "writers/ooxml/opc_content_types_part.h"
#include "writers/ooxml/opc_core_properties_part.h"
#include "writers/ooxml/opc_package_part.h"
#include "writers/ooxml/opc_package_relationships.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/ooxml/opc_theme_part.h"

namespace {

using vantrel::testing::AllByteValues;
using vantrel::testing::CheckWellFormed;
using vantrel::testing::PrintToString;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// Widens byte by byte, so it only suits ASCII text such as the scratch paths used here; it does
// not decode UTF-8.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The printed children of a part's root element, one per line.
std::string RootBody(const std::shared_ptr<CXmlNode>& root) {
  std::string text;
  // Only the children are printed, so the expected strings can leave out the root tag and its
  // namespace declarations. Each printed child ends in a newline, which those strings must
  // include.
  for (auto* c = root->GetNode()->first_node(); c; c = c->next_sibling()) {
    text += PrintToString(c);
  }
  return text;
}

// Dates the file at `path` back to 2001, and reads the seconds of its
// modification time, to tell a save that wrote it from one that did not.
void Age(const std::string& path) {
  // The two entries are the access and the modification time, both set to 1000000000 seconds,
  // which falls in September 2001. A failed assertion here leaves only this helper, and the
  // calling test goes on.
  struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
}

time_t ModifiedSeconds(const std::string& path) {
  struct stat st {};
  // ASSERT_EQ cannot be used in a function that returns a value. If stat fails, the zeroed
  // structure makes the result 0, which matches no time the tests look for.
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mtim.tv_sec;
}

// Each row gives the folder and name of the owning part, an absolute target and the relative form
// expected in the file. From /xl/worksheets/ to /xl/drawings/drawing1.xml the shared prefix is
// /xl/, so one step up gives ../drawings/drawing1.xml. The last row differs only in case: /Word/
// and /word/ count as different folders, so the path climbs out and back in.
TEST(OpcRelationships, TargetsAreRelativeToTheOwningPart) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* name;
    const char* target;
    const char* relative;
  } cases[] = {
      {L"/", L"", "/docProps/core.xml", "docProps/core.xml"},
      {L"/word/", L"document.xml", "/word/media/image1.jpg", "media/image1.jpg"},
      {L"/word/", L"document.xml", "/word/styles.xml", "styles.xml"},
      {L"/xl/worksheets/", L"sheet1.xml", "/xl/drawings/drawing1.xml", "../drawings/drawing1.xml"},
      {L"/ppt/slides/", L"slide1.xml", "/docProps/thumb.jpeg", "../../docProps/thumb.jpeg"},
      {L"/Word/", L"document.xml", "/word/x.xml", "../word/x.xml"},
  };
  for (const Case& c : cases) {
    COpcRelationships rels(c.folder, c.name);
    // A new object is made for each row, so the id is 1 every time.
    EXPECT_EQ(rels.AddRelationship("t", c.target), 1u);
    XmlNodeRecord* entry = rels.GetRoot()->FindChild("Relationship");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(CXmlNode(rels.GetDocument(), entry).GetAttribute("Target"), c.relative) << c.target;
  }
  COpcRelationships sheet(L"/xl/worksheets/", L"sheet1.xml");
  // The relationships file sits in a _rels folder beside its part and adds .rels to the part's
  // name. The package itself has an empty name, which leaves just .rels in the check below.
  EXPECT_EQ(sheet.GetFullPath(), L"/xl/worksheets/_rels/sheet1.xml.rels");
  COpcPackageRelationships package;
  EXPECT_EQ(package.GetFullPath(), L"/_rels/.rels");
}

// Images, hyperlinks and themes draw on one counter, and the returned number n is the one written
// as rIdn. Callers put that number in their own markup, so the order of the calls decides what
// each reference means.
TEST(OpcRelationships, IdsCountAcrossKindsAndRestartAfterClear) {
  COpcRelationships rels(L"/word/", L"document.xml");
  EXPECT_EQ(rels.AddImage(L"/word/media/image1.jpg"), 1u);
  // An external address is kept as it is, not made relative, and its ampersand is escaped in the
  // output. Adding the same address again gives a second entry with its own id, so a caller
  // wanting one shared id has to remember it.
  EXPECT_EQ(rels.WriteRelationship(L"https://example.com/?a=1&b=2"), 2u);
  EXPECT_EQ(rels.WriteRelationship(L"https://example.com/?a=1&b=2"), 3u);
  EXPECT_EQ(rels.AddTheme(L"/word/theme/theme1.xml"), 4u);
  EXPECT_EQ(RootBody(rels.GetRoot()),
            std::string("<Relationship Id=\"rId1\" Type=\"") + ooxml::rel::kImage +
                "\" Target=\"media/image1.jpg\"/>\n"
                "<Relationship Id=\"rId2\" Type=\"" +
                ooxml::rel::kHyperlink +
                "\" Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\"/>\n"
                "<Relationship Id=\"rId3\" Type=\"" +
                ooxml::rel::kHyperlink +
                "\" Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\"/>\n"
                "<Relationship Id=\"rId4\" Type=\"" +
                ooxml::rel::kTheme + "\" Target=\"theme/theme1.xml\"/>\n");
  // Clearing drops the entries and restarts the counter as well, so ids handed out earlier no
  // longer hold and the next entry is rId1 again.
  rels.Clear();
  EXPECT_FALSE(rels.GetRoot()->HasChildren());
  EXPECT_EQ(rels.AddDrawing(L"/word/d.xml"), 1u);
}

TEST(OpcContentTypes, DefaultsFirstAndNoDeduplication) {
  COpcContentTypesPart types;
  types.AddOverride("/a.xml", "application/xml");
  types.AddThemeOverride(L"/ppt/theme/theme1.xml");
  types.AddThemeOverride(L"/ppt/theme/theme1.xml");
  types.AddDefault("jpg", "image/jpeg");
  types.AddDrsShapeOverride(L"/drs/shapexml.xml");
  types.AddDrsDownRevOverride(L"/drs/downrev.xml");
  std::string body = RootBody(types.GetRoot());
  // A result of 0 means the body begins with this text. The rels and xml defaults are there from
  // the start, and the jpg default, added after the first overrides, does not move up to join
  // them.
  EXPECT_EQ(body.find("<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-"
                      "package.relationships+xml\"/>\n<Default Extension=\"xml\" "
                      "ContentType=\"application/xml\"/>\n<Override"),
            0u);
  // The repeated theme override is kept, so the count is one plain, two theme and two drs
  // overrides.
  EXPECT_EQ(types.GetRoot()->GetChildren("Override").size(), 5u);
  EXPECT_NE(body.find("PartName=\"/drs/downrev.xml\" ContentType=\"application/vnd.ms-office."
                      "DrsDownRev+xml\""),
            std::string::npos);
  types.RemoveOverrides();
  // Only overrides go; the two built-in defaults and the jpg one stay.
  EXPECT_EQ(types.GetRoot()->GetChildren("Override").size(), 0u);
  EXPECT_EQ(types.GetRoot()->GetChildren("Default").size(), 3u);
}

TEST(OpcCoreProperties, LastValueStandsLast) {
  COpcCorePropertiesPart core;
  core.SetTitle(L"first");
  core.SetCreator(L"me");
  // Setting a property again removes the old element and appends the new one, which is why the
  // title ends up after the creator in the expected text.
  core.SetTitle(L"second");
  core.SetRevision(-1);
  core.SetCreated(L"2017-09-30T08:42:00Z");
  EXPECT_EQ(
      RootBody(core.GetRoot()),
      "<dc:creator>me</dc:creator>\n<dc:title>second</dc:title>\n"
      "<cp:revision>-1</cp:revision>\n"
      "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2017-09-30T08:42:00Z</dcterms:created>\n");
}

TEST(OpcAppProperties, VectorsAndValues) {
  COpcAppPropertiesPart app;
  // An empty list still writes the element, with a vector of size 0.
  app.SetHeadingPairs({});
  EXPECT_EQ(RootBody(app.GetRoot()),
            "<HeadingPairs>\n\t<vt:vector baseType=\"variant\" size=\"0\"/>\n</HeadingPairs>\n");
  app.SetTotalTime(0);
  // Replaces the empty pairs set above and moves them behind TotalTime. Each pair becomes two
  // variants, a string and a number, so two pairs give size 4.
  app.SetHeadingPairs({{L"Slides", 3}, {L"Title", 1}});
  app.SetTitlesOfParts({L"One", L"Two"});
  app.SetScaleCrop(false);
  // The explicit length keeps the leading zero byte, and the split literal stops the hex escape
  // from taking the letter a as another digit. The bytes 00 FF 61 become AP9h in base64.
  app.SetDigSig(
      std::string("\x00\xFF"
                  "a",
                  3));
  app.SetAppVersion("16.0000");
  EXPECT_EQ(RootBody(app.GetRoot()),
            "<TotalTime>0</TotalTime>\n"
            "<HeadingPairs>\n\t<vt:vector baseType=\"variant\" size=\"4\">\n"
            "\t\t<vt:variant>\n\t\t\t<vt:lpstr>Slides</vt:lpstr>\n\t\t</vt:variant>\n"
            "\t\t<vt:variant>\n\t\t\t<vt:i4>3</vt:i4>\n\t\t</vt:variant>\n"
            "\t\t<vt:variant>\n\t\t\t<vt:lpstr>Title</vt:lpstr>\n\t\t</vt:variant>\n"
            "\t\t<vt:variant>\n\t\t\t<vt:i4>1</vt:i4>\n\t\t</vt:variant>\n"
            "\t</vt:vector>\n</HeadingPairs>\n"
            "<TitlesOfParts>\n\t<vt:vector baseType=\"lpstr\" size=\"2\">\n"
            "\t\t<vt:lpstr>One</vt:lpstr>\n\t\t<vt:lpstr>Two</vt:lpstr>\n"
            "\t</vt:vector>\n</TitlesOfParts>\n"
            "<ScaleCrop>false</ScaleCrop>\n"
            "<DigSig>\n\t<vt:blob>AP9h</vt:blob>\n</DigSig>\n"
            "<AppVersion>16.0000</AppVersion>\n");
}

TEST(OpcProperties, HostileTextsKeepThePartsWellFormed) {
  std::wstring wide;
  // Covers the control characters, zero included, through U+013F. The lines after it add
  // noncharacters, lone surrogates and a value beyond the Unicode range, none of which may break
  // the XML.
  for (int c = 0; c < 0x140; ++c) wide.push_back(static_cast<wchar_t>(c));
  wide += L"\xFFFE\xFFFF\xD800\xDFFF";
  wide.push_back(static_cast<wchar_t>(0x7FFFFFFF));
  std::string dir = ScratchDir();
  COpcCorePropertiesPart core;
  core.SetTitle(wide);
  // Nothing in this text is allowed in XML, so the setter has to cope with having no character
  // left to keep.
  core.SetCreator(L"\x01\x02");
  COpcAppPropertiesPart app;
  app.SetTitlesOfParts({wide, L"\xDC00"});
  app.SetCompany(wide);
  app.SetAppVersion(AllByteValues());
  for (COpcPart* part : std::initializer_list<COpcPart*>{&core, &app}) {
    ASSERT_TRUE(part->Save(Wide(dir)));
    std::string text =
        ReadText(dir + "/docProps/" + std::string(part == &core ? "core" : "app") + ".xml");
    auto result = CheckWellFormed(text);
    EXPECT_EQ(result.exitCode, 0) << result.messages;
  }
  // The title keeps every character XML allows.
  XmlNodeRecord* node = core.GetRoot()->FindChild("dc:title");
  // The length is passed along because rapidxml values need not end in a zero byte.
  std::string title(node->value(), node->value_size());
  EXPECT_NE(title.find("ABC"), std::string::npos);
  // U+013F is the last character the loop adds, and C4 BF is its UTF-8 form. Finding it shows that
  // the text was encoded as UTF-8 and not cut short at the zero character or a control character.
  EXPECT_NE(title.find("\xC4\xBF"), std::string::npos);  // U+013F
}

// A theme with the colour scheme elements a DrawingML theme has.
std::shared_ptr<CXmlNode> MakeSchemeTheme(CXmlDocument* doc) {
  // Builds the chain of elements that HyperlinkColor walks down again. The starting colour 0563C1
  // differs from those the tests set, so a change shows.
  auto theme = MakeEmptyThemeRoot(doc);
  CXmlNode elements(doc, theme->AddChild("a:themeElements"));
  CXmlNode scheme(doc, elements.AddChild("a:clrScheme"));
  CXmlNode hlink(doc, scheme.AddChild("a:hlink"));
  CXmlNode(doc, hlink.AddChild("a:srgbClr")).SetAttributeString("val", "0563C1");
  return theme;
}

// Expects the whole chain of elements to be present, so call it only for parts built with
// MakeSchemeTheme.
std::string HyperlinkColor(COpcThemePart& part) {
  CXmlDocument* doc = part.GetDocument();
  CXmlNode elements(doc, part.GetTheme()->FindChild("a:themeElements"));
  CXmlNode scheme(doc, elements.FindChild("a:clrScheme"));
  CXmlNode hlink(doc, scheme.FindChild("a:hlink"));
  return CXmlNode(doc, hlink.FindChild("a:srgbClr")).GetAttribute("val");
}

// Black is ignored once another colour has been set, while a later colour other than black still
// replaces the earlier one.
TEST(OpcThemePart, FirstColourWinsOverLaterBlack) {
  COpcThemePart redThenBlack(L"/ppt/theme/", L"theme1.xml", MakeSchemeTheme);
  redThenBlack.SetHyperlinkColor(255, 0, 0);
  redThenBlack.SetHyperlinkColor(0, 0, 0);
  EXPECT_EQ(HyperlinkColor(redThenBlack), "FF0000");
  // Each channel is written as two uppercase hex digits, so 0x0F keeps its leading zero.
  redThenBlack.SetHyperlinkColor(0x12, 0xAB, 0x0F);
  EXPECT_EQ(HyperlinkColor(redThenBlack), "12AB0F");

  COpcThemePart black(L"/ppt/theme/", L"theme1.xml", MakeSchemeTheme);
  // Black as the first colour set does replace the theme's own 0563C1. What counts is the earlier
  // calls, not the colour already in the theme.
  black.SetHyperlinkColor(0, 0, 0);
  EXPECT_EQ(HyperlinkColor(black), "000000");

  COpcThemePart plain(L"/ppt/theme/", L"theme1.xml");
  plain.SetHyperlinkColor(255, 0, 0);  // no colour scheme: nothing to change
  EXPECT_EQ(PrintToString(plain.GetDocument()->GetNode()),
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                        "<a:theme xmlns:a=\"") +
                ooxml::ns::kA + "\"/>\n\n");
}

TEST(OpcPartSave, FailuresAreReported) {
  std::string dir = ScratchDir();
  ASSERT_EQ(mkdir((dir + "/docProps").c_str(), 0700), 0);
  COpcCorePropertiesPart core;
  COpcAppPropertiesPart app;
  // A folder where the file should be, and a link to a full device.
  ASSERT_EQ(mkdir((dir + "/docProps/core.xml").c_str(), 0700), 0);
  // Writes to /dev/full fail for lack of space, so a save that followed the link could not succeed
  // either.
  ASSERT_EQ(symlink("/dev/full", (dir + "/docProps/app.xml").c_str()), 0);
  EXPECT_FALSE(core.Save(Wide(dir)));
  EXPECT_FALSE(app.Save(Wide(dir)));
  // The full path form refuses the link as well.
  EXPECT_FALSE(app.COpcXmlPart::Save(Wide(dir + "/docProps/app.xml")));
  // A folder that is a link is not entered.
  std::string outside = ScratchDir() + "/outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  std::string linked = ScratchDir() + "/linked";
  ASSERT_EQ(mkdir(linked.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.c_str(), (linked + "/docProps").c_str()), 0);
  EXPECT_FALSE(core.Save(Wide(linked)));
  struct stat st {};
  // A false result alone would not show that the linked folder stayed untouched, so the test also
  // looks for the file there.
  EXPECT_NE(stat((outside + "/core.xml").c_str(), &st), 0);
  // The full-path form writes a plain file.
  EXPECT_TRUE(core.COpcXmlPart::Save(Wide(outside + "/plain.xml")));
  EXPECT_EQ(CheckWellFormed(ReadText(outside + "/plain.xml")).exitCode, 0);
}

TEST(OpcPartSave, APartSavedAgainWritesOnlyWhenItChangedAndLeavesNoOldBytes) {
  std::string dir = ScratchDir();
  std::string path = dir + "/word/_rels/document.xml.rels";
  COpcRelationships rels(L"/word/", L"document.xml");
  rels.SetSkipUnchangedSaves(true);
  // The same relationships saved the usual way, for the bytes to expect.
  auto expected = [&](const std::string& folder) {
    // Targets are stored relative to /word/, so the prefix makes them absolute again before they
    // are added: media/image0.jpeg becomes /word/media/image0.jpeg. This holds only for targets
    // below /word/, and ids match because both objects count from 1 in the same order.
    COpcRelationships plain(L"/word/", L"document.xml");
    for (auto* r = rels.GetRoot()->GetNode()->first_node(); r; r = r->next_sibling()) {
      plain.AddRelationship(r->first_attribute("Type")->value(),
                            std::string("/word/") + r->first_attribute("Target")->value());
    }
    EXPECT_TRUE(plain.Save(Wide(folder)));
    return ReadText(folder + "/word/_rels/document.xml.rels");
  };
  // Six entries make the first print longer than the one-entry print saved later, so that leftover
  // bytes would show.
  for (int i = 0; i < 6; ++i) rels.AddImage(L"/word/media/image" + std::to_wstring(i) + L".jpeg");
  ASSERT_TRUE(rels.Save(Wide(dir)));
  EXPECT_EQ(ReadText(path), expected(ScratchDir()));

  // Unchanged: not written again.
  Age(path);
  // A skipped save still reports success; only the file's old date shows that nothing was written.
  ASSERT_TRUE(rels.Save(Wide(dir)));
  EXPECT_EQ(ModifiedSeconds(path), 1000000000);
  // Shorter: written over and cut, nothing of the longer print left.
  rels.Clear();
  rels.AddImage(L"/word/media/a.png");
  ASSERT_TRUE(rels.Save(Wide(dir)));
  // The file still carried the 2001 date from Age, so any write moves it.
  EXPECT_NE(ModifiedSeconds(path), 1000000000);
  EXPECT_EQ(ReadText(path), expected(ScratchDir()));
  // A file cut behind the part's back is written whole again.
  ASSERT_EQ(truncate(path.c_str(), 10), 0);
  // The relationships have not changed since the last save, so the skip cannot rest on the part's
  // own text alone; the state of the file on disk has to count too.
  ASSERT_TRUE(rels.Save(Wide(dir)));
  EXPECT_EQ(ReadText(path), expected(ScratchDir()));
  EXPECT_EQ(CheckWellFormed(ReadText(path)).exitCode, 0);
  // A link in the file's place is refused, changed or not.
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
  EXPECT_FALSE(rels.Save(Wide(dir)));
  // The second call makes sure that a refused save is not remembered as a done one.
  EXPECT_FALSE(rels.Save(Wide(dir)));
}

TEST(OpcPartSave, TextPrintedElsewhereIsWrittenAgainOnlyOnceItChanged) {
  const std::string path = ScratchDir() + "/slide.xml";
  // This part has no folder or name of its own, so Save takes the full path of the file.
  COpcXmlPart part;
  part.SetSkipUnchangedSaves(true);
  auto text = [](const std::string& value) { return std::vector<char>(value.begin(), value.end()); };
  part.SetPrinted(text("<p:sld>one</p:sld>"));
  ASSERT_TRUE(part.Save(Wide(path)));
  EXPECT_EQ(ReadText(path), "<p:sld>one</p:sld>");
  Age(path);
  ASSERT_TRUE(part.Save(Wide(path)));
  EXPECT_EQ(ModifiedSeconds(path), 1000000000);
  // Other text of the same length is written.
  part.SetPrinted(text("<p:sld>two</p:sld>"));
  // Both texts are 18 bytes long, so comparing lengths would miss the change.
  ASSERT_TRUE(part.Save(Wide(path)));
  EXPECT_EQ(ReadText(path), "<p:sld>two</p:sld>");
  // Without printed text the document's own print is written.
  part.SetPrinted({});
  // An empty buffer means no printed text, not an empty file.
  ASSERT_TRUE(part.Save(Wide(path)));
  EXPECT_EQ(ReadText(path), PrintToString(part.GetDocument()->GetNode()));
}

TEST(OpcPackagePart, RelationshipsSaveAfterThePartAndFailuresPassOn) {
  std::string dir = ScratchDir();
  ASSERT_EQ(mkdir((dir + "/word").c_str(), 0700), 0);
  auto rels = std::make_shared<COpcRelationships>(L"/word/", L"document.xml");
  COpcPackagePart part(L"/word/", L"document.xml", rels);
  // A file where the _rels folder belongs: the relationships cannot be
  // written, and the part's save says so.
  ASSERT_TRUE(WriteFileBytes(dir + "/word/_rels", "x", 1));
  EXPECT_FALSE(part.Save(Wide(dir)));
  ASSERT_EQ(unlink((dir + "/word/_rels").c_str()), 0);
  // The same objects save properly once the obstacle is gone, so a failure leaves no lasting error
  // behind.
  EXPECT_TRUE(part.Save(Wide(dir)));
  EXPECT_EQ(CheckWellFormed(ReadText(dir + "/word/_rels/document.xml.rels")).exitCode, 0);
  // A part that fails leaves its relationships unsaved.
  std::string other = ScratchDir();
  // With a plain file named word, the part's folder cannot be made, so the part itself fails
  // first.
  ASSERT_TRUE(WriteFileBytes(other + "/word", "x", 1));
  EXPECT_FALSE(part.Save(Wide(other)));
  struct stat st {};
  EXPECT_NE(stat((other + "/word/_rels/document.xml.rels").c_str(), &st), 0);

  // Turning stream mode on turns the second option on too, but turning that option off leaves
  // stream mode as it was.
  part.SetStreamMode(true);
  EXPECT_TRUE(part.GetOption2());
  part.SetOption2(false);
  EXPECT_TRUE(part.GetStreamMode());
  EXPECT_FALSE(part.GetOption2());
  // Null relationships are allowed, and then the part's own save decides the result. The part lies
  // at the root, so the file named word does not get in its way.
  COpcPackagePart bare(L"/", L"x.xml", nullptr);
  EXPECT_TRUE(bare.Save(Wide(other)));
}

}  // namespace
