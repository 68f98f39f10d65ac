/*
 * Checks how header data is loaded from the stored template, extended with new formats and written
 * back as XML. Most tests on CHwpxHead load the template first and then ask for ids; a new format
 * is appended to its list, while one that builds an equal added element gets the id already given.
 * The built tree is then compared by child order, attributes or printed text, and in one case by
 * reading it back through the node factory. Other tests build single elements without a head, to
 * pin their defaults and the input they refuse. The ids expected throughout follow from the
 * template's entry counts, so a change to the template shifts them.
 */
#include "writers/hwpx_iterator/header/hwpx_head.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/writers/hwpx_iterator/model/node_print.h"
#include "writers/hwpx_iterator/header/border_fill.h"
#include "writers/hwpx_iterator/header/char_properties.h"
#include "writers/hwpx_iterator/header/font_faces.h"
#include "writers/hwpx_iterator/header/numbering.h"
#include "writers/hwpx_iterator/header/styles.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"

namespace hwpx_iterator {
namespace {

using node_print::Print;

std::string PrintXml(const TiXmlNode* node) { return node_print::PrintNode(node); }

std::vector<std::string> ChildTags(const CHwpxNode& node) {
  std::vector<std::string> tags;
  // An empty child slot is listed as "null", so a comparison fails with a readable list instead of
  // dereferencing it.
  for (const auto& c : node.Children()) tags.push_back(c ? c->Tag() : "null");
  return tags;
}

// When the text has no line break, find returns npos and substr yields the whole string.
std::string FirstTag(const std::string& printed) { return printed.substr(0, printed.find('\n')); }

TEST(HwpxHeaderTemplate, RefListCounts) {
  TiXmlDocument doc;
  doc.Parse(StoredHeaderTemplate().c_str());
  ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
  const TiXmlElement* refList = doc.RootElement()->FirstChildElement("hh:refList");
  ASSERT_NE(refList, nullptr);
  struct Case {
    const char* list;
    int count;
  };
  // Later tests build on these counts: with 4 character and 13 paragraph entries numbered from 0,
  // the first new ids are 4 and 13, while the 2 border fills are followed by id 3.
  const Case cases[] = {{"hh:fontfaces", 0},  {"hh:borderFills", 2},     {"hh:charProperties", 4},
                        {"hh:tabProperties", 2}, {"hh:numberings", 1},  {"hh:paraProperties", 13},
                        {"hh:styles", 14}};
  for (const Case& c : cases) {
    const TiXmlElement* list = refList->FirstChildElement(c.list);
    ASSERT_NE(list, nullptr) << c.list;
    int n = 0;
    for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) ++n;
    EXPECT_EQ(n, c.count) << c.list;
  }
  int heads = 0;
  // The two chained calls step from the list to its first numbering and then to that numbering's
  // first child, so the loop counts the children of one numbering only.
  for (const TiXmlElement* e = refList->FirstChildElement("hh:numberings")->FirstChildElement()->FirstChildElement();
       e; e = e->NextSiblingElement())
    ++heads;
  EXPECT_EQ(heads, 7);
}

TEST(HwpxHead, FirstRunMakesSevenFacesAndSameFormatKeepsItsId) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  HwpxRunFormat run;
  run.font = L"A, B";
  run.size = 10.0f;
  const int64_t first = head.GetCharPrId(run);
  // The template's four entries hold ids 0 to 3, so the first added run format gets 4.
  EXPECT_EQ(first, 4);
  CHwpxNode* faces = head.RefList()->GetList(HwpxRefListKind::kFontFaces);
  ASSERT_EQ(faces->Children().size(), 7u);
  // One request fills all seven faces with one font each, and only the name before the comma in
  // "A, B" is used.
  for (const auto& face : faces->Children()) {
    ASSERT_EQ(face->Children().size(), 1u);
    EXPECT_EQ(face->GetChild(0)->GetAttributeString("face"), L"A");
  }
  EXPECT_EQ(head.GetCharPrId(run), first);
  run.textColor = 0x112233;
  // A changed text colour alone is enough to make a new entry.
  EXPECT_EQ(head.GetCharPrId(run), 5);
  HwpxRunFormat other;
  other.font = L"B";
  // "B" was cut off from the font list above, so it is new here and takes index 1; "A" is found
  // again at index 0.
  EXPECT_EQ(head.AddFont(L"B"), 1);
  EXPECT_EQ(head.AddFont(L"A"), 0);
}

// Inputs that differ but build equal elements share one entry; each input
// keeps its answer while others are added, and a reload starts afresh.
TEST(HwpxHead, EqualElementsFromOtherInputsShareTheirEntry) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  HwpxRunFormat a;
  a.font = L"A";
  a.size = 10.001f;
  HwpxRunFormat b = a;
  b.size = 10.004f;  // the same height, 1000
  HwpxRunFormat c = a;
  c.font = L"A, C";  // the same face, A
  const int64_t id = head.GetCharPrId(a);
  CHwpxNode* list = head.RefList()->GetList(HwpxRefListKind::kCharProperties);
  const size_t count = list->Children().size();
  // Asking in turn, several times, shows that an answer for one input does not displace the answer
  // for another and that no repeat adds an entry.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(head.GetCharPrId(b), id);
    EXPECT_EQ(head.GetCharPrId(c), id);
    EXPECT_EQ(head.GetCharPrId(a), id);
  }
  EXPECT_EQ(list->Children().size(), count);
  HwpxParaFormat p1;
  p1.hasBox = false;
  p1.left = 500;  // not written without a box
  HwpxParaFormat p2;
  EXPECT_EQ(head.GetParaPrId(p1), head.GetParaPrId(p2));
  // Loading again drops the added entries and the remembered answers with them: the list is back
  // to four, so the next new format gets 4 again rather than continuing from the old ids.
  head.LoadFrom(StoredHeaderTemplate());
  EXPECT_EQ(head.RefList()->GetList(HwpxRefListKind::kCharProperties)->Children().size(), 4u);
  b.textColor = 7;
  EXPECT_EQ(head.GetCharPrId(b), 4);
}

TEST(HwpxHead, BorderFillsDeduplicateOnTheWholeElement) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  HwpxCellBorders a;
  HwpxCellBorders b;
  b.fill = 0xFF0000;
  // Border fill ids run one ahead of the position in the list: after the template's two entries
  // the first new one is 3, where a character entry would get 2.
  EXPECT_EQ(head.AddBorderFill(a), 3);
  EXPECT_EQ(head.AddBorderFill(b), 4);
  // The first borders are found again even though another entry was added in between; a and b
  // differ in the fill alone.
  EXPECT_EQ(head.AddBorderFill(a), 3);
}

TEST(HwpxHead, TemplateCharPropertiesAreCopiedTypedAndNeverReused) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  CHwpxNode* list = head.RefList()->GetList(HwpxRefListKind::kCharProperties);
  ASSERT_EQ(list->Children().size(), 4u);
  // The cast proves that the loaded entries are CHwpxCharPr objects, not plain nodes, so typed
  // getters such as GetSpacing work on them.
  auto* pr = dynamic_cast<CHwpxCharPr*>(list->GetChild(0));
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->GetAttributeString("shadeColor"), L"#FFFFFF");
  EXPECT_EQ(pr->GetSpacing(), LangValues::All(-5));
  // A path before the slash names a child element, and the part after it names the attribute read
  // from that child.
  EXPECT_EQ(pr->GetAttributeString("hh:underline/type"), L"NONE");
  EXPECT_NE(pr->FindChild("hh:strikeout"), nullptr);
  // A run with the template's values still gets a new entry.
  HwpxRunFormat run;
  run.size = 2.4f;
  EXPECT_EQ(head.GetCharPrId(run), 4);
}

TEST(HwpxHead, WrittenHeadKeepsTheSchemaOrder) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  // The argument decides whether secCnt is written: true gives the value 1 here, false leaves the
  // attribute out altogether.
  std::unique_ptr<CHwpxHeadElement> written = head.BuildHeadElement(true);
  EXPECT_EQ(ChildTags(*written), (std::vector<std::string>{"hh:beginNum", "hh:refList", "hh:compatibleDocument",
                                                             "hh:docOption"}));
  EXPECT_EQ(ChildTags(*written->GetRefList()),
            (std::vector<std::string>{"hh:fontfaces", "hh:borderFills", "hh:charProperties", "hh:tabProperties",
                                      "hh:numberings", "hh:paraProperties", "hh:styles"}));
  EXPECT_EQ(written->GetAttributeInt("secCnt"), 1);
  EXPECT_FALSE(head.BuildHeadElement(false)->HasAttribute("secCnt"));
  const std::string printed = Print(*written);
  EXPECT_EQ(printed.find("hh:layoutCompatibility"), std::string::npos);
  // The itemCnt values match the numbers of entries the template holds, as no format was added in
  // this test.
  EXPECT_NE(printed.find("<hh:styles itemCnt=\"14\">"), std::string::npos);
  EXPECT_NE(printed.find("<hh:paraProperties itemCnt=\"13\">"), std::string::npos);
}

TEST(HwpxHead, WrittenHeaderReparsesEqual) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  HwpxRunFormat run;
  run.font = L"Serif";
  run.styleBits = 15;
  head.GetCharPrId(run);
  std::unique_ptr<CHwpxHeadElement> written = head.BuildHeadElement(true);
  // ToXml hands over a new tree that the caller must delete, hence the unique_ptr around each
  // result.
  std::unique_ptr<TiXmlNode> xml(written->ToXml());
  std::unique_ptr<CHwpxNode> back = CreateHwpxNodeFromXml(xml.get());
  ASSERT_TRUE(back);
  // Going from nodes to XML, back to nodes and to XML again must lose nothing; comparing the two
  // printed forms covers every attribute and child at once.
  std::unique_ptr<TiXmlNode> again(back->ToXml());
  EXPECT_EQ(PrintXml(xml.get()), PrintXml(again.get()));
  // BuildHeadXml is a second route to the same output, and has to agree with the element route.
  std::unique_ptr<TiXmlNode> direct(head.BuildHeadXml(true));
  EXPECT_EQ(PrintXml(direct.get()), PrintXml(xml.get()));
}

TEST(HwpxHead, HostileTemplateLeavesEmptyLists) {
  // The inputs are an empty text, a broken tag, unclosed elements and a well-formed root of the
  // wrong kind. None supplies entries, so ids start at 0 instead of 4.
  for (const char* text : {"", "<not xml", "<hh:head><hh:refList><hh:charProperties>", "<x/>"}) {
    CHwpxHead head;
    head.LoadFrom(text);
    HwpxRunFormat run;
    // A size that is not a number, or far beyond any integer height, must still give a usable
    // entry; the two end up as different entries, 0 and 1.
    run.size = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(head.GetCharPrId(run), 0) << text;
    run.size = 1e30f;
    EXPECT_EQ(head.GetCharPrId(run), 1) << text;
    std::unique_ptr<CHwpxHeadElement> written = head.BuildHeadElement(true);
    EXPECT_NE(written->FindChild("hh:refList"), nullptr);
  }
}

TEST(HwpxHead, ManifestItemsInInsertionOrderWithSortedAttributes) {
  CHwpxHead head;
  head.AddBinItem({"image1", "n", "BinData/image1.png", "image/png", true, 1});
  head.AddBinItem({"image2", "n", "BinData/image2.jpg", "image/jpg", false, 2});
  TiXmlElement manifest("opf:manifest");
  head.WriteManifestItems(&manifest);
  // The attributes come out in alphabetical order, whatever the order of the item's fields, and
  // the true flag is written as isEmbeded="1".
  EXPECT_EQ(PrintXml(manifest.FirstChild()),
            "<opf:item href=\"BinData/image1.png\" id=\"image1\" isEmbeded=\"1\" media-type=\"image/png\" />");
  EXPECT_STREQ(manifest.LastChild()->ToElement()->Attribute("id"), "image2");
}

TEST(HwpxBorderFill, DefaultAndCopyForms) {
  std::unique_ptr<CHwpxBorderFill> fill = CHwpxBorderFill::CreateBorderFill(3);
  EXPECT_EQ(FirstTag(Print(*fill)),
            "<hh:borderFill breakCellSeparateLine=\"0\" centerLine=\"NONE\" id=\"3\" shadow=\"0\" threeD=\"0\">");
  EXPECT_EQ(ChildTags(*fill), (std::vector<std::string>{"hh:slash", "hh:backSlash", "hh:leftBorder",
                                                          "hh:rightBorder", "hh:topBorder", "hh:bottomBorder",
                                                          "hh:diagonal"}));
  TiXmlDocument doc;
  doc.Parse("<hh:borderFill id=\"2\"><hh:leftBorder type=\"NONE\" width=\"0.13 mm\" color=\"#000000\"/>"
            "<hc:fillBrush><hc:winBrush faceColor=\"#FFFFFFFF\" hatchColor=\"#000000\" alpha=\"0\"/></hc:fillBrush>"
            "</hh:borderFill>");
  // The header node types are registered before the factory runs, because the test needs a
  // CHwpxBorderFill and no head has been loaded here.
  RegisterHwpxHeaderNodes();
  std::unique_ptr<CHwpxNode> read = CreateHwpxNodeFromXml(doc.RootElement());
  IHwpxCloneOwner owner;
  std::unique_ptr<CHwpxNode> copy = read->Clone(&owner);
  auto* typed = dynamic_cast<CHwpxBorderFill*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetLeftBorder().kind, 0u);
  // Values are normalised on the way from the XML to the copy: the width "0.13 mm" becomes "0.1
  // mm", and the eight-digit "#FFFFFFFF" becomes the six-digit "#FFFFFF".
  EXPECT_EQ(typed->FindChild("hh:leftBorder")->GetAttributeString("width"), L"0.1 mm");
  EXPECT_EQ(typed->GetWinBrush()->GetAttributeString("faceColor"), L"#FFFFFF");
}

TEST(HwpxCharPr, DefaultAndFlagChildren) {
  std::unique_ptr<CHwpxCharPr> pr = CHwpxCharPr::CreateCharPr(5);
  EXPECT_EQ(FirstTag(Print(*pr)),
            "<hh:charPr borderFillIDRef=\"2\" height=\"0\" id=\"5\" shadeColor=\"#FFFFFF\" symMark=\"NONE\" "
            "textColor=\"#000000\" useFontSpace=\"0\" useKerning=\"0\">");
  pr->SetSupscript(true);
  // The two flags exclude each other, and the later call wins: setting subscript clears the
  // superscript set just before.
  pr->SetSubscript(true);
  EXPECT_TRUE(pr->GetSubscript());
  EXPECT_FALSE(pr->GetSupscript());
  const size_t before = pr->Children().size();
  // Switching off a flag that was never set must not leave an element behind, so the child count
  // stays the same.
  pr->SetBold(false);
  EXPECT_EQ(pr->Children().size(), before);
}

TEST(HwpxFontFace, SameFaceKeepsTheFirstFont) {
  CHwpxFontFace face;
  IHwpxCloneOwner owner;
  CHwpxNode* a = face.AddFontToFace(CHwpxFont::CreateFont(0, L"A"), &owner);
  face.AddFontToFace(CHwpxFont::CreateFont(1, L"B"), &owner);
  // A font whose name is already present is not added; the caller gets the existing node, so the
  // pointer equals the first one and id 2 never enters the list.
  EXPECT_EQ(face.AddFontToFace(CHwpxFont::CreateFont(2, L"A"), &owner), a);
  // Nothing stands before the comma in ",x", so the face name is empty and the font is refused
  // with nullptr.
  EXPECT_EQ(face.AddFontToFace(CHwpxFont::CreateFont(3, L",x"), &owner), nullptr);
  EXPECT_EQ(face.Children().size(), 2u);
  face.SetLang("HANGUL");
  EXPECT_EQ(FirstTag(Print(face)), "<hh:fontface fontCnt=\"2\" lang=\"HANGUL\">");
  EXPECT_EQ(CHwpxFontFace::CreateDefaultFontFace(&owner)->Children().size(), 1u);
}

TEST(HwpxNoteProperties, DefaultChildrenAndReplacement) {
  std::unique_ptr<CHwpxNoteProperties> notes = CHwpxNoteProperties::CreateNoteProperties(true);
  EXPECT_EQ(notes->Tag(), "hp:footNotePr");
  EXPECT_EQ(notes->GetAttributeString("hp:noteLine/width"), L"4 mm");
  notes->SetNoteSpacing({1, 2, 3});
  // The new spacing sits between noteLine and numbering and appears once, so setting it neither
  // duplicates the element nor moves it to the end. The third value given, 3, is the one stored as
  // aboveLine.
  EXPECT_EQ(ChildTags(*notes), (std::vector<std::string>{"hp:autoNumFormat", "hp:noteLine", "hp:noteSpacing",
                                                           "hp:numbering", "hp:placement"}));
  EXPECT_EQ(notes->GetAttributeInt("hp:noteSpacing/aboveLine"), 3);
}

TEST(HwpxStyles, DefaultsAndRefusedItems) {
  IHwpxCloneOwner owner;
  auto styles = CHwpxStyles::CreateDefaultStyles(&owner);
  EXPECT_EQ(styles->GetChild(0)->GetAttributeString("name"), L"Normal");
  // The list accepts only its own kind of item: a tab property is turned down with false, and the
  // default style remains the single child.
  EXPECT_FALSE(styles->AddStyle(CHwpxTabPr::CreateDefaultTabPr(0), &owner));
  EXPECT_EQ(styles->Children().size(), 1u);
  auto tab = CHwpxTabPr::CreateDefaultTabPr(1);
  EXPECT_EQ(Print(*tab),
            "<hh:tabPr autoTabLeft=\"1\" autoTabRight=\"0\" id=\"1\">\n    <hh:tabItem leader=\"NONE\" pos=\"0\" "
            "type=\"LEFT\" />\n</hh:tabPr>");
}

}  // namespace
}  // namespace hwpx_iterator

namespace hwpx_iterator {
namespace {

TEST(HwpxParaPr, RebuildingCopyMapsNamesThroughTheTables) {
  CHwpxHead head;
  IHwpxCloneOwner owner;
  head.EnsureLoaded(&owner);
  CHwpxNode* list = head.RefList()->GetList(HwpxRefListKind::kParaProperties);
  ASSERT_EQ(list->Children().size(), 13u);
  const CHwpxNode* second = list->GetChild(1);
  EXPECT_EQ(second->GetAttributeString("hh:breakSetting/breakNonLatinWord"), L"KEEP_WORD");
  EXPECT_EQ(second->GetAttributeString("hh:align/vertical"), L"BASELINE");
  EXPECT_EQ(list->GetChild(12)->GetAttributeString("hh:lineSpacing/type"), L"FIXED");
  EXPECT_EQ(list->GetChild(12)->GetAttributeInt("hh:lineSpacing/value"), 2400);
  HwpxParaFormat format;
  format.hasBox = true;
  format.left = 200;
  const int64_t id = head.GetParaPrId(format);
  // No template entry is returned for this format, so it is appended after the thirteen loaded
  // ones, ids 0 to 12.
  EXPECT_EQ(id, 13);
  EXPECT_EQ(head.GetParaPrId(format), id);
  // The same type and value as the template's last entry, FIXED and 2400, still lead to a new id,
  // 14, since the added entry 13 has another line spacing.
  format.lineSpacing = {1, 2400, L"HWPUNIT"};
  EXPECT_EQ(head.GetParaPrId(format), 14);
  std::unique_ptr<CHwpxParaPr> fresh = CHwpxParaPr::CreateDefaultParaPr(0);
  EXPECT_EQ(fresh->GetAttributeInt("hh:border/borderFillIDRef"), 1);
  EXPECT_EQ(fresh->GetAttributeString("snapToGrid"), L"1");
}

}  // namespace
}  // namespace hwpx_iterator
