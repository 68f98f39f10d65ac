// Text of the page: paragraph properties and list items, runs with their
// character properties, enclosed-character fields and hyperlinks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/docx/docx_builder_fixture.h"
#include "writers/docx/docx_hyperlink.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/docx_run.h"
#include "writers/docx/wml/numbering.h"

namespace {

using namespace vantrel::testing;

// A paragraph of a text line on a fresh page, and the w:p it writes.
struct LineParagraph {
  // Members are initialised in declaration order and each one is made from the one before it, so
  // the page, line and paragraph must stay below the builder in this order.
  DocxBuilder builder;
  std::shared_ptr<ILayoutPage> page = builder.Page();
  std::shared_ptr<ITextLineTarget> line = page->AddTextLine();
  std::shared_ptr<IWriterParagraph> paragraph = line->NewParagraph();
  // The lookup runs again on each call and takes the last child of the first text box. Once
  // another paragraph is added to the line, this no longer means `paragraph`, so a test that adds
  // one takes its pointers first.
  XmlNodeRecord* Element() const { return builder.Find("w:txbxContent")[0]->last_node(); }
};

// A missing element gives nullptr rather than a failure, which lets the tests assert absence. The
// name is also matched below the direct children: w:numId is read straight from w:pPr although it
// sits inside w:numPr.
XmlNodeRecord* Child(XmlNodeRecord* node, const char* name, size_t index = 0) {
  auto found = Elements(node, name);
  return found.size() > index ? found[index] : nullptr;
}

TEST(DocxParagraphProperties, StartWithTheDefaultsThenTakeTheExportsValues) {
  LineParagraph line;
  auto properties = line.paragraph->NewProperties();
  properties->SetRightToLeft(0);
  properties->SetAlignment(3);
  properties->SetBoxSpaceBefore(120);
  properties->SetBoxLineSpacing(240);
  properties->SetBoxLeftIndent(360);
  properties->SetFirstLineIndent(-180);
  properties->SetBoxRightIndent(40);
  // The frame-relative values are the presentation writers'.
  properties->SetFrameLineSpacing(999);
  // 999 differs from every value set above, so one search of the printed properties at the end
  // covers all four frame setters.
  properties->SetFrameSpaceBefore(999);
  properties->SetFrameLeftIndent(999);
  properties->SetFrameRightIndent(999);

  XmlNodeRecord* pPr = Child(line.Element(), "w:pPr");
  XmlNodeRecord* spacing = Child(pPr, "w:spacing");
  // No call above asks for autospacing, for the autoSpace switches or for the font hint. They are
  // expected to be there from the moment the properties exist.
  EXPECT_EQ(Attr(spacing, "w:beforeAutospacing"), "off");
  EXPECT_EQ(Attr(spacing, "w:afterAutospacing"), "off");
  EXPECT_EQ(Attr(spacing, "w:before"), "120");
  EXPECT_EQ(Attr(spacing, "w:line"), "240");
  EXPECT_EQ(Attr(spacing, "w:lineRule"), "exact");
  EXPECT_EQ(Attr(Child(pPr, "w:autoSpaceDE"), "w:val"), "off");
  EXPECT_EQ(Attr(Child(pPr, "w:autoSpaceDN"), "w:val"), "off");
  EXPECT_EQ(Attr(Child(Child(pPr, "w:rPr"), "w:rFonts"), "w:hint"), "eastAsia");
  EXPECT_EQ(Attr(Child(pPr, "w:bidi"), "w:val"), "off");
  EXPECT_EQ(Attr(Child(pPr, "w:jc"), "w:val"), "both");
  // Three setters write to w:ind and must share one element, since a second w:ind would split the
  // indents.
  ASSERT_EQ(Elements(pPr, "w:ind").size(), 1u);
  // The vectors compare in order, so this also fixes the attribute order: left, first line, right,
  // just as the setters were called.
  EXPECT_EQ(AttributeNames(CXmlNode(nullptr, Child(pPr, "w:ind"))),
            (std::vector<std::string>{"w:left", "w:firstLine", "w:right"}));
  // A negative first-line indent keeps its sign in w:firstLine; it is not turned into a w:hanging
  // value.
  EXPECT_EQ(Attr(Child(pPr, "w:ind"), "w:firstLine"), "-180");
  EXPECT_EQ(PrintedXml(pPr).find("999"), std::string::npos);

  struct {
    int32_t kind;
    const char* name;
  } alignments[] = {{0, "left"},   {1, "center"},         {2, "right"},      {3, "both"},
                    {4, "distribute"}, {5, "thaiDistribute"}, {6, "lowKashida"}, {7, "left"}};
  // All passes use the same properties, so each one must overwrite the w:jc of the pass before.
  // Kind 7 has no alignment of its own and comes after 6, so its "left" has to be written and
  // cannot be a leftover of lowKashida.
  for (const auto& a : alignments) {
    properties->SetAlignment(a.kind);
    EXPECT_EQ(Attr(Child(pPr, "w:jc"), "w:val"), a.name);
  }
}

TEST(DocxParagraphProperties, ListItemsReferToTheNumberingPart) {
  LineParagraph line;
  auto properties = line.paragraph->NewProperties();
  auto label = std::make_shared<CNumberingLabel>();
  label->fontName = L"Arial";
  label->fontSize = 22;
  label->tabFlag = 1;
  label->numberFormat = 1;
  label->value = 1;
  label->numberText = L"1";
  label->suffix = L".";
  label->startValue = 1;
  EXPECT_TRUE(properties->SetNumbering(label));
  // Setting the same label twice on one paragraph must replace the reference, not add to it: one
  // w:numPr is left, and it names the list made by the second call.
  EXPECT_TRUE(properties->SetNumbering(label));
  XmlNodeRecord* pPr = Child(line.Element(), "w:pPr");
  ASSERT_EQ(Elements(pPr, "w:numPr").size(), 1u);
  EXPECT_EQ(Attr(Child(pPr, "w:ilvl"), "w:val"), "0");
  // The second item does not continue the first (same number): a new list.
  EXPECT_EQ(Attr(Child(pPr, "w:numId"), "w:val"), "2");
  // The label sets no indent, yet the list item carries an explicit zero first-line indent in
  // character units.
  EXPECT_EQ(Attr(Child(pPr, "w:ind"), "w:firstLineChars"), "0");
  // No autospacing attributes on a list item: LibreOffice would drop its
  // space before and after for them.
  EXPECT_EQ(Attr(Child(pPr, "w:spacing"), "w:beforeAutospacing"), "<none>");
  EXPECT_EQ(Attr(Child(pPr, "w:spacing"), "w:afterAutospacing"), "<none>");

  auto numbering = line.builder.package->GetNumberingPart();
  ASSERT_TRUE(numbering);
  XmlNodeRecord* root = numbering->GetRoot()->GetNode();
  // This is the first level of the first list, the one made from the numbered label: numberFormat
  // 1 reads back as "decimal" and tabFlag 1 as the "tab" suffix.
  XmlNodeRecord* level = Child(root, "w:lvl");
  EXPECT_EQ(Attr(Child(level, "w:numFmt"), "w:val"), "decimal");
  EXPECT_EQ(Attr(Child(level, "w:suff"), "w:val"), "tab") << "a tab-labelled list";

  // The bullet goes on a second paragraph of the same line, so both kinds of list end up in one
  // numbering part. `pPr` and `root` were fetched earlier and are unaffected by the new last
  // paragraph.
  auto bulleted = line.line->NewParagraph()->NewProperties();
  auto bullet = std::make_shared<CBulletLabel>();
  bullet->bulletText = L"\u2022";
  bullet->fontName = L"Symbol";
  EXPECT_TRUE(bulleted->SetBullet(bullet));
  // A null label is refused with false; the bullet set just before stays the last list, which the
  // check on `lists.back()` relies on.
  EXPECT_FALSE(bulleted->SetBullet(nullptr));
  // The levels of all lists come back in one vector, numbered ones included, so the loop looks for
  // a single level that is both a bullet and level 0.
  auto levels = Elements(root, "w:lvl");
  bool hasBullet = false;
  for (auto* l : levels) {
    if (Attr(Child(l, "w:numFmt"), "w:val") == "bullet" && Attr(l, "w:ilvl") == "0") hasBullet = true;
  }
  EXPECT_TRUE(hasBullet);
  // The bullet's list is the last one added, so it is read from the back. Its label leaves tabFlag
  // at the default, which gives the suffix "nothing" where the numbered label gave "tab".
  auto lists = Elements(root, "w:abstractNum");
  EXPECT_EQ(Attr(Child(lists.back(), "w:suff"), "w:val"), "nothing") << "a label without a tab";
}

TEST(DocxRun, PlainRunsAndEnclosedCharacterFields) {
  LineParagraph line;
  auto plain = line.paragraph->NewRun(0);
  plain->SetText(L"a", 1);
  // An empty text still writes its own w:t, so the run has two text elements after its properties.
  plain->SetText(L"", 1);
  auto runs = Elements(line.Element(), "w:r");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Children(runs[0]), (std::vector<std::string>{"w:rPr", "w:t", "w:t"}));
  EXPECT_EQ(Attr(Child(runs[0], "w:t", 1), "xml:space"), "preserve");

  // Soft hyphens become w:softHyphen elements in their places.
  struct {
    const wchar_t* text;
    std::vector<std::string> children;
    std::vector<std::string> texts;
  } hyphens[] = {
      {L"refer\u00AD", {"w:rPr", "w:t", "w:softHyphen"}, {"refer"}},
      {L"a\u00ADb\u00ADc", {"w:rPr", "w:t", "w:softHyphen", "w:t", "w:softHyphen", "w:t"}, {"a", "b", "c"}},
      {L"\u00AD", {"w:rPr", "w:softHyphen"}, {}},
  };
  // Each case gets a fresh paragraph, so the run count stays 1. A hyphen at the start or end
  // leaves no empty w:t beside it: "refer" plus a hyphen gives one text, and a hyphen alone gives
  // none.
  for (const auto& h : hyphens) {
    LineParagraph hyphenated;
    hyphenated.paragraph->NewRun(0)->SetText(h.text, 1);
    auto run = Elements(hyphenated.Element(), "w:r");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(Children(run[0]), h.children);
    std::vector<std::string> texts;
    for (auto* t : Elements(run[0], "w:t")) texts.push_back(TextOf(t));
    EXPECT_EQ(texts, h.texts);
  }

  // One enclosed run writes three w:r elements: field begin, instruction, field end. With the
  // plain run at index 0 that makes four, the instruction being runs[2]. `runs` is a snapshot and
  // has to be fetched again.
  auto enclosed = line.paragraph->NewRun(2);
  runs = Elements(line.Element(), "w:r");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(Attr(Child(runs[1], "w:fldChar"), "w:fldCharType"), "begin");
  EXPECT_EQ(Attr(Child(runs[3], "w:fldChar"), "w:fldCharType"), "end");
  EXPECT_EQ(Child(Child(runs[2], "w:rPr"), "w:rFonts"), nullptr) << "no hint before text";
  enclosed->SetText(L"A", 0);
  // The second text replaces the first instead of extending it, so the instruction encloses "5"
  // and not "A5". The font hint, absent until now, arrives with the text.
  enclosed->SetText(L"5", 0);
  ASSERT_EQ(Elements(runs[2], "w:instrText").size(), 1u);
  EXPECT_EQ(TextOf(Child(runs[2], "w:instrText")), "eq \\o\\ac(\u25A1,5)");
  EXPECT_EQ(Attr(Child(Child(runs[2], "w:rPr"), "w:rFonts"), "w:hint"), "eastAsia");

  struct {
    int32_t kind;
    const wchar_t* text;
    const wchar_t* instruction;
  } fields[] = {{1, L"5", L"eq \\o\\ac(\u25CB,5)"},
                {3, L"x", L"eq \\o\\ac(\u25B3,x)"},
                {4, L"x", L"eq \\o\\ac(\u25C7,x)"},
                {7, L"x", L"eq \\o\\ac(,x)"},
                {1, L"a\\b,(c)", L"eq \\o\\ac(\u25CB,a\\\\b\\,\\(c\\))"}};
  // An unknown kind such as 7 leaves the place of the enclosing sign empty but keeps the comma.
  // Backslash, comma and parentheses have a meaning in the field syntax, so each gets a backslash
  // in front: a\b,(c) becomes a\\b\,\(c\).
  for (const auto& f : fields) EXPECT_EQ(EnclosedCharacterInstruction(f.kind, f.text), f.instruction);
}

TEST(DocxRunProperties, CharacterFormattingInTheRunsProperties) {
  LineParagraph line;
  auto run = line.paragraph->NewRun(0);
  auto properties = run->NewProperties();
  XmlNodeRecord* rPr = Child(Elements(line.Element(), "w:r")[0], "w:rPr");
  // These two values are read before any setter runs, so they are defaults of a new run's
  // properties.
  EXPECT_EQ(Attr(Child(rPr, "w:bCs"), "w:val"), "on");
  EXPECT_EQ(Attr(Child(rPr, "w:kern"), "w:val"), "0");
  properties->SetFontName(L"Times");
  properties->SetFontName(L"Arial");
  properties->SetFontSize(21);
  // With a first argument of 0 the three numbers are the colour: 18, 52 and 86 are 12, 34 and 56
  // in hex, hence "123456". With 1, further down, the same numbers are ignored and "auto" is
  // written.
  properties->SetColor(0, 18, 52, 86);
  properties->SetBold(1);
  // A zero after a one does not take w:b away again; the checks below expect exactly one such
  // element.
  properties->SetBold(0);
  properties->SetItalic(0);
  properties->SetStrike(1);
  properties->SetUnderline(1);
  properties->SetBackgroundColor(0, 255, 255, 0);
  properties->SetShadow(0);
  properties->SetSpacing(-12);
  properties->SetScale(90);
  properties->SetVerticalAlign(1);
  ASSERT_EQ(Elements(rPr, "w:rFonts").size(), 1u);
  for (const char* font : {"w:ascii", "w:cs", "w:hAnsi", "w:eastAsia"}) {
    EXPECT_EQ(Attr(Child(rPr, "w:rFonts"), font), "Arial");
  }
  EXPECT_EQ(Attr(Child(rPr, "w:sz"), "w:val"), "21");
  EXPECT_EQ(Attr(Child(rPr, "w:color"), "w:val"), "123456");
  EXPECT_EQ(Elements(rPr, "w:b").size(), 1u);
  EXPECT_EQ(Attr(Child(rPr, "w:b"), "w:val"), "<none>");
  EXPECT_EQ(Child(rPr, "w:i"), nullptr);
  EXPECT_EQ(Attr(Child(rPr, "w:strike"), "w:val"), "<none>");
  EXPECT_EQ(Attr(Child(rPr, "w:u"), "w:val"), "single");
  EXPECT_EQ(Attr(Child(rPr, "w:shd"), "w:fill"), "FFFF00");
  EXPECT_EQ(Attr(Child(rPr, "w:shd"), "w:val"), "clear");
  // Shadow differs from italic here: a zero writes an explicit "off", while SetItalic(0) writes no
  // element at all.
  EXPECT_EQ(Attr(Child(rPr, "w:shadow"), "w:val"), "off");
  EXPECT_EQ(Attr(Child(rPr, "w:spacing"), "w:val"), "-12");
  EXPECT_EQ(Attr(Child(rPr, "w:w"), "w:val"), "90");
  EXPECT_EQ(Attr(Child(rPr, "w:vertAlign"), "w:val"), "superscript");
  properties->SetColor(1, 18, 52, 86);
  EXPECT_EQ(Attr(Child(rPr, "w:color"), "w:val"), "auto");
  properties->SetVerticalAlign(2);
  EXPECT_EQ(Attr(Child(rPr, "w:vertAlign"), "w:val"), "subscript");
  // A value other than 1 or 2 leaves the element as it was, so the subscript of the call before is
  // still there.
  properties->SetVerticalAlign(3);
  EXPECT_EQ(Attr(Child(rPr, "w:vertAlign"), "w:val"), "subscript");
  // A raised or lowered run keeps its size and moves in half-points.
  EXPECT_EQ(Child(rPr, "w:position"), nullptr);
  properties->SetBaselineShift(0);
  EXPECT_EQ(Child(rPr, "w:position"), nullptr);
  properties->SetBaselineShift(-5);
  EXPECT_EQ(Attr(Child(rPr, "w:position"), "w:val"), "-5");
  // An invisible run: a 99 % transparent fill after the w: properties.
  EXPECT_EQ(Child(rPr, "w14:textFill"), nullptr);
  properties->SetInvisible(1);
  XmlNodeRecord* fill = Child(rPr, "w14:textFill");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(rPr->last_node(), fill);
  XmlNodeRecord* color = Child(Child(fill, "w14:solidFill"), "w14:srgbClr");
  // The alpha value counts in thousandths of a percent, so 99000 is 99 %.
  EXPECT_EQ(Attr(Child(color, "w14:alpha"), "w14:val"), "99000");
}

// The hyperlink relationships of the main document.
std::vector<std::string> LinkTargets(DocxBuilder& builder) {
  std::vector<std::string> targets;
  auto rels = builder.package->GetDocumentPart()->GetRelationships();
  // The last child of the document node is the root element, which skips an XML declaration
  // standing before it.
  XmlNodeRecord* root = rels->GetDocument()->GetNode()->last_node();
  for (auto* r : Elements(root, "Relationship")) {
    // The relationship type is a long URI, so only its ending is matched; relationships of other
    // kinds are left out.
    if (Attr(r, "Type").find("/hyperlink") != std::string::npos) targets.push_back(Attr(r, "Target"));
  }
  return targets;
}

TEST(DocxHyperlink, OnlyWebMailAndPageTargetsBecomeLinks) {
  struct {
    // The text alone does not decide, nor does the kind: kind 9 is judged by its scheme, so https
    // passes and file does not, while kind 1 refuses ftp and an address without a scheme.
    const wchar_t* text;
    int32_t kind;
    const char* relationship;  // the relationship target, or empty
    const char* anchor;        // w:anchor, or empty
  } cases[] = {
      {L"javascript:x", 1, "", ""},
      {L"\\\\host\\share", 2, "", ""},
      {L"C:\\Docs\\My File.pdf", 2, "", ""},
      {L"3", 4, "", "_bookmark3"},
      {L"", 4, "", ""},
      {L"http://a.example/x[1]\"q\"", 1, "http://a.example/x%5b1%5d%22q%22", ""},
      {L"HTTPS://A.example/", 1, "HTTPS://A.example/", ""},
      {L"ftp://files.example/", 1, "", ""},
      {L"www.example.com", 1, "", ""},
      {L"", 1, "", ""},
      {L"user@example.com", 3, "mailto:user@example.com", ""},
      {L"mailto:user@example.com", 3, "mailto:user@example.com", ""},
      {L"", 3, "", ""},
      {L"http://", 1, "", ""},
      {L"https://b.example/", 9, "https://b.example/", ""},
      {L"file:///etc/passwd", 9, "", ""},
  };
  for (const auto& c : cases) {
    LineParagraph line;
    auto link = line.paragraph->NewHyperlink();
    // The target is set before the first run is added, so the link is already accepted or refused
    // when its text is written.
    link->SetTarget(c.text, c.kind);
    link->SetColor(0, 0, 255);
    link->NewRun(0)->SetText(L"linked", 1);
    // The text comes back exactly as passed, unescaped, even when the target was refused.
    EXPECT_EQ(link->GetTarget(), c.text);
    XmlNodeRecord* p = line.Element();
    auto targets = LinkTargets(line.builder);
    // Both fields are C strings, so testing the first character tells whether they are empty.
    const bool active = *c.relationship || *c.anchor;
    SCOPED_TRACE(Narrow(c.text) + " kind " + std::to_string(c.kind));
    if (!active) {
      EXPECT_TRUE(Elements(p, "w:hyperlink").empty());
      EXPECT_TRUE(targets.empty());
      // A refused target loses only the link: its run stands directly in the paragraph and the
      // text is kept.
      EXPECT_EQ(Children(p), (std::vector<std::string>{"w:r"}));
      EXPECT_EQ(TextOf(p), "linked");
      continue;
    }
    auto links = Elements(p, "w:hyperlink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(TextOf(links[0]), "linked");
    EXPECT_EQ(Attr(links[0], "w:history"), "on");
    // A page target points inside the document by bookmark name, page "3" giving _bookmark3, so it
    // needs no relationship.
    if (*c.anchor) {
      EXPECT_EQ(Attr(links[0], "w:anchor"), c.anchor);
      EXPECT_TRUE(targets.empty());
    } else {
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets[0], c.relationship);
      // Only the prefix is checked, because the number depends on how many relationships the part
      // already has.
      EXPECT_EQ(Attr(links[0], "r:id").substr(0, 3), "rId");
    }
  }
}

TEST(DocxHyperlink, EnclosedRunsOfALinkStayInTheLink) {
  LineParagraph line;
  auto link = line.paragraph->NewHyperlink();
  link->SetTarget(L"https://example.com/", 1);
  link->NewRun(1)->SetText(L"1", 1);
  auto links = Elements(line.Element(), "w:hyperlink");
  ASSERT_EQ(links.size(), 1u);
  // All three runs of the field must lie inside w:hyperlink; a begin or end run left outside would
  // split the field across the link's edge.
  EXPECT_EQ(Children(links[0]), (std::vector<std::string>{"w:r", "w:r", "w:r"}));
  // A space goes between & and #, so the text no longer reads as a character reference, and the
  // brackets are escaped in the same pass.
  EXPECT_EQ(EscapeWebLink(L"&#38;[]"), L"& #38;%5b%5d");
  EXPECT_EQ(MakeMailLink(L"a@b"), L"mailto:a@b");
}

}  // namespace
