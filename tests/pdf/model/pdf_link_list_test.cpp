// Link lists: the link annotations of corpus pages with their rectangles,
// destinations and actions, as qpdf reads them; hit tests and reloads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/pdf_link_list.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

TEST(PdfLinkListTest, CorpusLinksAgreeWithQpdf) {
  for (const char* file : {"rl-links-outline.pdf", "tex-article.pdf", "mu-annots.pdf"}) {
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0) << file;
    model_test::QpdfJson qpdf(vantrel::testing::CorpusPath(file));
    ASSERT_TRUE(qpdf.ok());
    const std::vector<std::string> pages = qpdf.PageReferences();
    ASSERT_EQ(static_cast<int>(pages.size()), document.GetPageCount()) << file;
    CPdfLinkList links(&document);
    for (int index = 0; index < document.GetPageCount(); ++index) {
      // qpdf's links of the page: Annots entries of Subtype Link.
      std::vector<CPdfiumRect> expected;
      if (const JsonValue* annots = qpdf.Get(qpdf.Object(pages[index]), "/Annots")) {
        for (const JsonValue& entry : annots->items) {
          const JsonValue* annot = qpdf.Resolve(&entry);
          if (model_test::JsonText(qpdf.Get(annot, "/Subtype")) == "/Link") {
            const JsonValue* r = qpdf.Get(annot, "/Rect");
            ASSERT_TRUE(r && r->items.size() == 4);
            CPdfiumRect rect;
            rect.left = std::stof(r->items[0].text);
            rect.bottom = std::stof(r->items[1].text);
            rect.right = std::stof(r->items[2].text);
            rect.top = std::stof(r->items[3].text);
            rect.Normalize();
            expected.push_back(rect);
          }
        }
      }
      std::shared_ptr<CEnginePage> page = document.GetPage(index);
      std::vector<CPdfLinkRecord*> records;
      links.EnumPageLinks(page.get(), &records);
      ASSERT_EQ(records.size(), expected.size()) << file << " page " << index;
      for (size_t i = 0; i < records.size(); ++i) {
        const CPdfiumRect rect = CPdfLinkList::GetLinkRect(records[i]);
        EXPECT_NEAR(rect.left, expected[i].left, 1e-3);
        EXPECT_NEAR(rect.bottom, expected[i].bottom, 1e-3);
        EXPECT_NEAR(rect.right, expected[i].right, 1e-3);
        EXPECT_NEAR(rect.top, expected[i].top, 1e-3);
        // The same record comes back for the same link.
        EXPECT_EQ(links.FindLinkRecord(page.get(), records[i]->link), records[i]);
      }
      // A second enumeration hands out the same records.
      std::vector<CPdfLinkRecord*> again;
      links.EnumPageLinks(page.get(), &again);
      EXPECT_EQ(again, records);
    }
  }
}

TEST(PdfLinkListTest, DestinationsActionsAndHits) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  CPdfLinkList links(&document);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  std::vector<CPdfLinkRecord*> records;
  links.EnumPageLinks(page.get(), &records);
  ASSERT_EQ(records.size(), 2u);

  // The URI link: no destination, a URI action.
  EXPECT_FALSE(CPdfLinkList::GetLinkDest(records[0], &document));
  EXPECT_EQ(CPdfLinkList::GetLinkAction(records[0]).GetURI(), "https://example.org/docs");
  const CPdfiumRect uri = CPdfLinkList::GetLinkRect(records[0]);
  EXPECT_FLOAT_EQ(uri.left, 72);
  EXPECT_FLOAT_EQ(uri.bottom, 596);
  EXPECT_FLOAT_EQ(uri.right, 330);
  EXPECT_FLOAT_EQ(uri.top, 612);
  // The internal link: [9 0 R /Fit], the second page.
  CPdfiumObject* dest = CPdfLinkList::GetLinkDest(records[1], &document);
  ASSERT_TRUE(dest && dest->IsArray());
  EXPECT_EQ(model_test::ObjectText(dest), "[9 0 R /Fit]");
  EXPECT_FALSE(CPdfLinkList::GetLinkDest(records[1], nullptr));
  EXPECT_FALSE(CPdfLinkList::GetLinkAction(records[1]).GetDict());

  EXPECT_EQ(links.GetLinkAtPoint(page.get(), {100, 600}), records[0]);
  EXPECT_EQ(links.GetLinkAtPoint(page.get(), {100, 570}), records[1]);
  EXPECT_FALSE(links.GetLinkAtPoint(page.get(), {500, 100}));
  EXPECT_FALSE(links.GetLinkAtPoint(nullptr, {100, 600}));

  // After the first link leaves Annots, a reload lists the second alone.
  page->GetPageDict()->GetArrayFor("Annots")->RemoveAt(0);
  links.ReloadPageLinks(page.get());
  records.clear();
  links.EnumPageLinks(page.get(), &records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(model_test::ObjectText(CPdfLinkList::GetLinkDest(records[0], &document)), "[9 0 R /Fit]");
}

TEST(PdfLinkListTest, PageWithoutLinksGetsAnEmptyList) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-graphics.pdf"), 0);
  CPdfLinkList links(&document);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  std::vector<CPdfLinkRecord*> records;
  links.EnumPageLinks(page.get(), &records);
  EXPECT_TRUE(records.empty());
  std::unique_ptr<CPdfLinkRecordList> built = links.BuildPageLinks(page.get());
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->empty());
  EXPECT_FALSE(links.BuildPageLinks(nullptr));
  links.EnumPageLinks(nullptr, &records);
  EXPECT_TRUE(records.empty());
}

}  // namespace
