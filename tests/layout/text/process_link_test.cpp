// Links carried from the page's link annotations to words and pictures;
// only web, mail and in-document targets become links.

#include "layout/text/process_link.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/model/raster_element.h"
#include "layout/text/text_element_layout.h"
#include "pdf/model/engine_document.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/support/test_paths.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;

// Checks how link targets are classified, read from a PDF's annotations and handed to words and
// pictures. TakeoutLinks fills a list with one entry per link annotation; SetTextLink and then
// SetImageLink match the entries' rectangles against the laid-out page. The two passes share each
// entry's used flag, which keeps a link given to words from going to a picture as well. Words and
// pictures point to entries that the list owns, so it has to outlive them.
TEST(Links, OnlySafeUrisBecomeLinks) {
  const struct {
    const wchar_t* uri;
    PageLinkKind kind;
    // For mail, what follows mailto:, which may stand after other text but only in lower case:
    // MAILTO: keeps the whole string and counts as kUri. Web schemes also match in capitals, but a
    // leading blank gives kNone.
    const wchar_t* target;
  } cases[] = {
      {L"mailto:someone@example.org", PageLinkKind::kMailto, L"someone@example.org"},
      {L"mailto:", PageLinkKind::kMailto, L""},
      {L"see mailto:x@y.z", PageLinkKind::kMailto, L"x@y.z"},
      {L"MAILTO:someone@example.org", PageLinkKind::kUri, L"MAILTO:someone@example.org"},
      {L"https://example.org/docs", PageLinkKind::kUri, L"https://example.org/docs"},
      {L"HTTP://example.org", PageLinkKind::kUri, L"HTTP://example.org"},
      {L"javascript:app.alert(1)", PageLinkKind::kNone, L""},
      {L"file:///etc/passwd", PageLinkKind::kNone, L""},
      {L"smb://host/share", PageLinkKind::kNone, L""},
      {L"www.example.org", PageLinkKind::kNone, L""},
      {L" http://example.org", PageLinkKind::kNone, L""},
      {L"", PageLinkKind::kNone, L""},
  };
  for (const auto& c : cases) {
    // A leftover value shows that the target is overwritten even for kNone, where it has to come
    // back empty.
    std::wstring target = L"old";
    EXPECT_EQ(CProcessLink::ClassifyUri(c.uri, &target), c.kind) << c.uri;
    EXPECT_EQ(target, c.target) << c.uri;
  }
}

// A page with one link annotation per entry of `links` (each a dictionary
// body without /Type and /Subtype), all with the rectangle 72 700 200 720.
// Object 5 is a second page, the target of destinations.
std::string PageWithLinks(const std::vector<std::string>& links) {
  std::string annots = "/Annots [";
  std::vector<std::string> extra = {"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"};
  for (size_t i = 0; i < links.size(); ++i) {
    // Object 5 is the second page, so link i is object 6 + i; two links give 6 0 R 7 0 R. The
    // bodies are pushed in the same order, which keeps reference and object matched.
    annots += std::to_string(6 + i) + " 0 R ";
    extra.push_back("<< /Type /Annot /Subtype /Link /Rect [72 700 200 720] " + links[i] + " >>");
  }
  std::string pdf = layout_test::OnePagePdf("", "<< >>", annots + "]", extra);
  // Both pages in the tree.
  const std::string kids = "/Kids [3 0 R] /Count 1";
  // The search text has to match what OnePagePdf writes: if find returned npos, replace would
  // throw std::out_of_range.
  pdf.replace(pdf.find(kids), kids.size(), "/Kids [3 0 R 5 0 R] /Count 2");
  return pdf;
}

TEST(Links, ActionsAndDestinationsGiveKindsAndTargets) {
  const struct {
    std::string link;
    PageLinkKind kind;
    // For a destination, the zero-based page index as text: object 5 is the second page, hence 1.
    // The unknown name /nowhere still counts as a destination and gives page 0.
    const wchar_t* target;
  } cases[] = {
      {"/Dest [5 0 R /Fit]", PageLinkKind::kDestination, L"1"},
      {"/A << /S /GoTo /D [3 0 R /XYZ 0 0 0] >>", PageLinkKind::kDestination, L"0"},
      {"/A << /S /GoTo /D /nowhere >>", PageLinkKind::kDestination, L"0"},
      {"/A << /S /URI /URI (https://example.org/a) >>", PageLinkKind::kUri, L"https://example.org/a"},
      {"/A << /S /URI /URI (mailto:a@b.c) >>", PageLinkKind::kMailto, L"a@b.c"},
      // The destination wins over the action.
      {"/Dest [5 0 R /Fit] /A << /S /URI /URI (https://example.org) >>", PageLinkKind::kDestination, L"1"},
      // Targets that must not become active links.
      {"/A << /S /Launch /F (calc.exe) >>", PageLinkKind::kNone, L""},
      {"/A << /S /URI /URI (javascript:app.alert\\(1\\)) >>", PageLinkKind::kNone, L""},
      {"/A << /S /URI /URI (file:///etc/passwd) >>", PageLinkKind::kNone, L""},
      {"/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>", PageLinkKind::kNone, L""},
      {"/A << /S /JavaScript /JS (app.alert\\(1\\)) >>", PageLinkKind::kNone, L""},
      {"/A << /S /Named /N /NextPage >>", PageLinkKind::kNone, L""},
      {"", PageLinkKind::kNone, L""},
  };
  std::vector<std::string> bodies;
  for (const auto& c : cases) bodies.push_back(c.link);
  layout_test::LoadedPage loaded = layout_test::LoadPage(PageWithLinks(bodies));
  ASSERT_TRUE(loaded.page);
  CProcessLink::LinkList links;
  // Were this entry kept, there would be fourteen links for thirteen cases, and the indices would
  // no longer match.
  links.push_back(std::make_unique<PageLink>());  // emptied first
  CProcessLink::TakeoutLinks(&links, loaded.document.get(), 0);
  // Rejected targets keep an entry of kind kNone, so link i belongs to case i. The loop below
  // indexes cases by links.size(), so a mismatch has to stop the test here.
  ASSERT_EQ(links.size(), std::size(cases));
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(cases[i].link);
    EXPECT_EQ(links[i]->kind, cases[i].kind);
    EXPECT_EQ(links[i]->target, cases[i].target);
    EXPECT_FALSE(links[i]->used);
    EXPECT_EQ(links[i]->rect, CPdfiumRect::FromPdfArray(72, 700, 200, 720));
  }
  // Page index 7 is past the document's two pages: the list is emptied rather than left with the
  // previous page's links.
  CProcessLink::TakeoutLinks(&links, loaded.document.get(), 7);
  EXPECT_TRUE(links.empty());
}

TEST(Links, CorpusLinksAgreeWithQpdf) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  model_test::QpdfJson qpdf(vantrel::testing::CorpusPath("rl-links-outline.pdf"));
  ASSERT_TRUE(qpdf.ok());
  // The position of a reference in this list is its page index, which turns qpdf's object
  // references into the targets expected below.
  const std::vector<std::string> pages = qpdf.PageReferences();
  for (int index = 0; index < document.GetPageCount(); ++index) {
    CProcessLink::LinkList links;
    CProcessLink::TakeoutLinks(&links, &document, index);
    const pdfium_test::JsonValue* annots = qpdf.Get(qpdf.Object(pages[index]), "/Annots");
    ASSERT_TRUE(annots);
    ASSERT_EQ(links.size(), annots->items.size());
    for (size_t i = 0; i < links.size(); ++i) {
      const pdfium_test::JsonValue* annot = qpdf.Resolve(&annots->items[i]);
      if (const pdfium_test::JsonValue* dest = qpdf.Get(annot, "/Dest")) {
        // An explicit destination is an array whose first item refers to the page.
        const std::string page = dest->items.at(0).text;
        const auto it = std::find(pages.begin(), pages.end(), page);
        ASSERT_NE(it, pages.end()) << page;
        EXPECT_EQ(links[i]->kind, PageLinkKind::kDestination);
        EXPECT_EQ(links[i]->target, std::to_wstring(it - pages.begin()));
      } else {
        const std::string uri = model_test::JsonTextString(qpdf.Get(qpdf.Get(annot, "/A"), "/URI"));
        EXPECT_EQ(uri, "https://example.org/docs");
        EXPECT_EQ(links[i]->kind, PageLinkKind::kUri);
        EXPECT_EQ(links[i]->target, L"https://example.org/docs");
      }
    }
  }
}

// A laid-out frame with one line of four 20-wide words at x 100, 120.5,
// 141, 161.5 (box 698 to 708), and a raster element.
struct LinkedPage {
  // The words are reachable through bands only after DetectListNumbering. Frame and image are
  // shared with the page layout, so links set through the layout show up in these members.
  LinkedPage() {
    FrameBuilder builder;
    builder.AddLine(100.0f, 700.0f, L"abcd efgh ijkl mnop");
    frame = builder.Build();
    DetectListNumbering(frame.get(), &page.layout);
    page.layout.items.push_back(frame);
    image = std::make_shared<CRasterElement>(CPdfiumRect::FromLRBT(300, 400, 300, 400));
    page.layout.pictureElements.push_back(image);
  }
  // Relies on the text having become one line in the first paragraph; front() on an empty
  // container is undefined. The pointers are borrowed from that line.
  std::vector<const CTextWord*> Words() const {
    std::vector<const CTextWord*> words;
    for (const auto& word : frame->bands[0]->columns.front()->paragraphs.front()->lines.front()->words) {
      words.push_back(word.get());
    }
    return words;
  }
  FixturePage page;
  std::shared_ptr<CTextFrame> frame;
  std::shared_ptr<CRasterElement> image;
};

std::unique_ptr<PageLink> Link(const CPdfiumRect& rect, PageLinkKind kind = PageLinkKind::kUri) {
  auto link = std::make_unique<PageLink>();
  link->rect = rect;
  link->kind = kind;
  return link;
}

TEST(Links, WordsTakeLinksCoveringMoreThanHalfOfThem) {
  LinkedPage linked;
  CProcessLink::LinkList links;
  // Half of "abcd" (100..120) exactly; a little more than half of "ijkl"
  // (141..161), stored with left and right swapped; and an image link.
  links.push_back(Link(CPdfiumRect::FromLRBT(80, 110, 690, 720)));
  links.push_back(Link(CPdfiumRect::FromLRBT(170, 150.9f, 690, 720)));
  links.push_back(Link(CPdfiumRect::FromLRBT(303.5f, 396.5f, 303.5f, 396.5f)));
  CProcessLink::SetTextLink(&links, &linked.page.layout);
  const auto words = linked.Words();
  EXPECT_EQ(words[0]->link, nullptr);
  EXPECT_EQ(words[1]->link, nullptr);
  EXPECT_EQ(words[2]->link, links[1].get());
  EXPECT_EQ(words[3]->link, nullptr);
  EXPECT_FALSE(links[0]->used);
  EXPECT_TRUE(links[1]->used);

  CProcessLink::SetImageLink(&links, &linked.page.layout);
  // The first link covers no word and no image; the image exceeds the
  // third by exactly 3.5 on every side.
  EXPECT_EQ(linked.image->link, links[2].get());
  EXPECT_TRUE(links[2]->used);
}

TEST(Links, ALinkThatTookWordsIsNeverGivenToImages) {
  LinkedPage linked;
  CProcessLink::LinkList links;
  links.push_back(Link(CPdfiumRect::FromLRBT(90, 410, 290, 720)));               // over the words and the image
  // An edge may miss the image by 3.5 at most: 303.6 - 300 is 3.6, so the left edge alone rules
  // this link out and the image has no second choice.
  links.push_back(Link(CPdfiumRect::FromLRBT(303.6f, 396.5f, 303.5f, 396.5f)));  // 0.1 short of the image
  // The text pass has to come first: it marks the first link as used, and the image pass then
  // skips that link although it covers the image.
  CProcessLink::SetTextLink(&links, &linked.page.layout);
  CProcessLink::SetImageLink(&links, &linked.page.layout);
  for (const CTextWord* word : linked.Words()) EXPECT_EQ(word->link, links[0].get());
  EXPECT_EQ(linked.image->link, nullptr);
}

TEST(Links, FloatingLinesAndRawLinesGetNoLinks) {
  FixturePage page;
  FrameBuilder builder;
  builder.AddLine(100.0f, 700.0f, L"raw line");
  // DetectListNumbering is not called here, so the words stay in rawLines and are in no paragraph
  // when SetTextLink runs.
  auto raw = builder.Build();
  page.layout.items.push_back(raw);
  CProcessLink::LinkList links;
  // Covers the whole 612 by 792 page, so a missing link cannot be due to the rectangle.
  links.push_back(Link(CPdfiumRect::FromLRBT(0, 612, 0, 792)));
  CProcessLink::SetTextLink(&links, &page.layout);
  for (const auto& word : raw->rawLines.front()->words) EXPECT_EQ(word->link, nullptr);
  EXPECT_FALSE(links[0]->used);
}

}  // namespace
