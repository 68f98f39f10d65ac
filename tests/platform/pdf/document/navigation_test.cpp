// Name trees, named destinations, destinations, links, actions, file
// specifications and the outline: fixtures for the rules and guards, and
// the corpus outlines against qpdf.

#include <gtest/gtest.h>

#include <functional>

#include "platform/pdf/document/pdfium_action.h"
#include "platform/pdf/document/pdfium_bookmark.h"
#include "platform/pdf/document/pdfium_dest.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_file_locator.h"
#include "platform/pdf/document/pdfium_link_list.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/platform/pdf/document/parsed_fixture.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using Fixture = document_test::ParsedFixture;

// Catalog 1, pages 2 with pages 3 and 4; a Dests name tree 5 with kids 6
// (a..f) and 7 (m..z, looping back to 5); an old-style Dests dictionary 8.
std::vector<std::string> TreeFile() {
  return {
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 5 0 R >> /Dests 8 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R /Annots [9 0 R 10 0 R 99 0 R 11 0 R] >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Kids [6 0 R 7 0 R] >>",
      "<< /Limits [(a) (f)] /Names [(alpha) [3 0 R /Fit] (beta) << /D [4 0 R /XYZ 0 792 0] >>] >>",
      "<< /Limits [(m) (z)] /Names [(x) [4 0 R /FitH 700]] /Kids [5 0 R] >>",
      "<< /old [3 0 R /FitV 12] >>",
      "<< /Type /Annot /Subtype /Link /Rect [100 100 200 150] /Dest (beta) >>",
      "<< /Type /Annot /Subtype /Link /Rect [150 120 300 200] /A << /S /GoTo /D /old >> >>",
      "<< /Type /Annot /Subtype /Text /Rect [0 0 500 500] >>",
  };
}

TEST(NameTree, LookupCountAndIndex) {
  Fixture file(TreeFile());
  CPdfiumNameTree tree(file.doc, "Dests");
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetCount(), 3u);
  ASSERT_NE(tree.LookupValue(L"x"), nullptr);
  EXPECT_TRUE(tree.LookupValue(L"x")->IsArray());
  EXPECT_EQ(tree.LookupValue(L"gamma"), nullptr);
  EXPECT_EQ(tree.GetIndex(L"beta"), 1);
  EXPECT_EQ(tree.GetIndex(L"nothing"), -1);
  CPdfiumWideString name;
  ASSERT_NE(tree.LookupValueAndName(2, &name), nullptr);
  EXPECT_EQ(name, L"x");
  EXPECT_EQ(tree.LookupValueAndName(3, &name), nullptr);
  EXPECT_EQ(CPdfiumNameTree(file.doc, "EmbeddedFiles").GetCount(), 0u);
}

TEST(NameTree, KeysAndLimitsMatchByTextWhateverTheirEncoding) {
  // Kid 6 holds plain and PDFDocEncoding keys under UTF-16 limits; kid 7
  // holds UTF-16 keys under plain limits. A name is found by its text,
  // and a lookup skips only the kids whose limits exclude that text.
  Fixture file({
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 5 0 R >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Kids [6 0 R 7 0 R] >>",
      "<< /Limits [<FEFF0061> <FEFF00E9>] /Names [(ab) [3 0 R /Fit] (abc) [3 0 R /FitH 1] (\\351) [3 0 R /FitH 2]] >>",
      "<< /Limits [(m) (z~)] /Names [<FEFF006E00E9> [4 0 R /FitH 3] <FEFF0078> [4 0 R /FitH 4] (z~) [4 0 R /FitH 5]] >>",
  });
  CPdfiumNameTree tree(file.doc, "Dests");
  struct Row {
    const wchar_t* name;
    int fitH;  // -1: not found; 0: /Fit
    int index;
  };
  const Row rows[] = {
      {L"ab", 0, 0},       {L"abc", 1, 1},  {L"\u00E9", 2, 2}, {L"n\u00E9", 3, 3}, {L"x", 4, 4},
      {L"z~", 5, 5},       {L"a", -1, -1},  {L"abcd", -1, -1},  {L"n", -1, -1},      {L"\u00E9e", -1, -1},
      {L"zz", -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(CPdfiumWideString(row.name).ToUTF8().AsView()));
    CPdfiumObject* value = tree.LookupValue(row.name);
    EXPECT_EQ(tree.GetIndex(row.name), row.index);
    if (row.fitH < 0) {
      EXPECT_EQ(value, nullptr);
      continue;
    }
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->IsArray());
    const CPdfiumArray* array = value->AsArray();
    EXPECT_EQ(array->GetCount(), row.fitH == 0 ? 2u : 3u);
    if (row.fitH > 0) {
      EXPECT_EQ(array->GetIntegerAt(2), row.fitH);
    }
  }
  CPdfiumWideString name;
  ASSERT_NE(tree.LookupValueAndName(3, &name), nullptr);
  EXPECT_EQ(name, L"n\u00E9");
}

TEST(NameTree, NamedDestinationsTreeThenDictionary) {
  Fixture file(TreeFile());
  struct Row {
    const char* name;
    int page;
    PdfiumZoomMode mode;
  };
  for (const Row& row : {Row{"alpha", 0, PdfiumZoomMode::kFit}, Row{"beta", 1, PdfiumZoomMode::kXYZ},
                         Row{"x", 1, PdfiumZoomMode::kFitH}, Row{"old", 0, PdfiumZoomMode::kFitV}}) {
    SCOPED_TRACE(row.name);
    CPdfiumArray* array = CPdfiumNameTree::LookupNamedDest(file.doc, row.name);
    ASSERT_NE(array, nullptr);
    CPdfiumDest dest(array);
    EXPECT_EQ(dest.GetPageIndex(file.doc), row.page);
    EXPECT_EQ(dest.GetZoomMode(), row.mode);
  }
  EXPECT_EQ(CPdfiumNameTree::LookupNamedDest(file.doc, "missing"), nullptr);
  CPdfiumDest xyz(CPdfiumNameTree::LookupNamedDest(file.doc, "beta"));
  ASSERT_EQ(xyz.GetParamCount(), 3u);
  EXPECT_EQ(xyz.GetParam(1), 792.0f);
}

TEST(LinkList, PageLinksAndHitTesting) {
  Fixture file(TreeFile());
  CPdfiumLinkList links(file.doc);
  CPdfiumDictionary* page = file.doc->GetPageDictionary(0);
  // The missing annotation and the Text annotation are skipped.
  ASSERT_EQ(links.GetPageLinks(page).size(), 2u);
  EXPECT_EQ(links.GetPageLinks(file.doc->GetPageDictionary(1)).size(), 0u);
  int z = 0;
  // The overlap goes to the link drawn last.
  CPdfiumLink top = links.GetLinkAtPoint(page, 160, 130, &z);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(top.GetAction().GetType(), PdfiumActionType::kGoTo);
  EXPECT_EQ(CPdfiumDest(top.GetDest(file.doc)).GetPageIndex(file.doc), 0);
  CPdfiumLink first = links.GetLinkAtPoint(page, 110, 110, &z);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(CPdfiumDest(first.GetDest(file.doc)).GetPageIndex(file.doc), 1);
  EXPECT_EQ(first.GetRect(), CPdfiumRect::FromPdfArray(100, 100, 200, 150));
  EXPECT_EQ(links.GetLinkAtPoint(page, 400, 400, &z).GetDict(), nullptr);
  EXPECT_EQ(z, -1);
}

TEST(Action, TypesAndEntries) {
  CPdfiumDictionary dict;
  struct Row {
    const char* s;
    PdfiumActionType type;
  };
  for (const Row& row : {Row{"GoTo", PdfiumActionType::kGoTo}, Row{"URI", PdfiumActionType::kURI},
                         Row{"GoTo3DView", PdfiumActionType::kGoTo3DView}, Row{"Bogus", PdfiumActionType::kUnknown}}) {
    dict.SetNewFor<CPdfiumName>("S", row.s);
    EXPECT_EQ(CPdfiumAction(&dict).GetType(), row.type) << row.s;
  }
  EXPECT_EQ(CPdfiumAction().GetType(), PdfiumActionType::kUnknown);
  EXPECT_STREQ(CPdfiumAction::GetTypeName(PdfiumActionType::kJavaScript), "JavaScript");
  EXPECT_STREQ(CPdfiumAction::GetTypeName(static_cast<PdfiumActionType>(19)), "Unknown");
  dict.SetNewFor<CPdfiumString>("URI", CPdfiumByteString("https://example.org/"));
  dict.SetNewFor<CPdfiumString>("JS", CPdfiumByteString("app.alert(1)"));
  dict.SetNewFor<CPdfiumName>("N", "NextPage");
  CPdfiumAction action(&dict);
  EXPECT_EQ(action.GetURI(), "https://example.org/");
  EXPECT_EQ(action.GetJavaScript(), L"app.alert(1)");
  EXPECT_EQ(action.GetNamedAction(), "NextPage");
  // Next: one dictionary, or an array of them.
  CPdfiumDictionary* next = dict.SetNewFor<CPdfiumDictionary>("Next");
  next->SetNewFor<CPdfiumName>("S", "Hide");
  EXPECT_EQ(action.GetSubActionsCount(), 1u);
  EXPECT_EQ(action.GetSubAction(0).GetType(), PdfiumActionType::kHide);
  EXPECT_EQ(action.GetSubAction(1).GetDict(), nullptr);
}

TEST(FileSpec, NamesFromStringsAndDictionaries) {
  CPdfiumString plain(CPdfiumByteString("docs/file.pdf"));
  CPdfiumWideString name;
  ASSERT_TRUE(CPdfiumFileLocator(&plain).GetFileName(&name));
  EXPECT_EQ(name, L"docs/file.pdf");

  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumString>("F", CPdfiumByteString("old.pdf"));
  dict.SetFor("UF", CPdfiumString::FromUnicodeText(L"n\u00e9w.pdf"));
  ASSERT_TRUE(CPdfiumFileLocator(&dict).GetFileName(&name));
  EXPECT_EQ(name, L"n\u00e9w.pdf");
  dict.RemoveFor("UF");
  ASSERT_TRUE(CPdfiumFileLocator(&dict).GetFileName(&name));
  EXPECT_EQ(name, L"old.pdf");

  CPdfiumFileLocator spec(&dict);
  spec.SetFileName(L"/tmp/caf\u00e9.pdf");
  EXPECT_EQ(dict.GetStringFor("F"), "/tmp/caf\xe9.pdf");
  EXPECT_EQ(dict.GetUnicodeTextFor("UF"), L"/tmp/caf\u00e9.pdf");
  EXPECT_FALSE(dict.KeyExist("FS"));
  spec.SetFileName(L"https://example.org/a.pdf", true);
  EXPECT_EQ(dict.GetNameFor("FS"), "URL");
  ASSERT_TRUE(spec.GetFileName(&name));
  EXPECT_EQ(name, L"https://example.org/a.pdf");

  CPdfiumDictionary empty;
  EXPECT_FALSE(CPdfiumFileLocator(&empty).GetFileName(&name));
  EXPECT_EQ(CPdfiumFileLocator(&empty).GetFileStream(), nullptr);
  CPdfiumName notASpec("x");
  EXPECT_EQ(CPdfiumFileLocator(&notASpec).GetObject(), nullptr);
}

TEST(Bookmarks, LoopingChainsEndAndItemsAppend) {
  Fixture file({
      "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >>",
      "<< /Title (One) /Parent 4 0 R /Next 6 0 R /Dest [3 0 R /Fit] >>",
      "<< /Title (Two) /Parent 4 0 R /Prev 5 0 R /Next 5 0 R /First 6 0 R >>",
  });
  CPdfiumBookmarkTree tree(file.doc);
  std::vector<CPdfiumBookmark> top = tree.GetChildren(CPdfiumBookmark());
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].GetTitle(), L"One");
  EXPECT_EQ(CPdfiumDest(top[0].GetDest(file.doc)).GetPageIndex(file.doc), 0);
  // An item whose First is itself has no children.
  EXPECT_TRUE(tree.GetChildren(top[1]).empty());

  auto* item = file.doc->NewIndirect<CPdfiumDictionary>();
  item->SetFor("Title", CPdfiumString::FromUnicodeText(L"Three"));
  ASSERT_TRUE(tree.AppendTopLevel(item));
  CPdfiumDictionary* outlines = file.doc->GetRoot()->GetDictFor("Outlines");
  EXPECT_EQ(outlines->GetDictFor("Last"), item);
  EXPECT_EQ(outlines->GetIntegerFor("Count"), 3);
  EXPECT_EQ(item->GetDictFor("Prev")->GetObjNum(), 6u);
  EXPECT_EQ(item->GetDictFor("Parent"), outlines);
  CPdfiumDictionary direct;
  EXPECT_FALSE(tree.AppendTopLevel(&direct));
}

TEST(Bookmarks, NewOutlineRootIsMade) {
  CPdfiumDocument doc;
  doc.CreateNewDoc();
  CPdfiumBookmarkTree tree(&doc);
  auto* item = doc.NewIndirect<CPdfiumDictionary>();
  ASSERT_TRUE(tree.AppendTopLevel(item));
  CPdfiumDictionary* outlines = doc.GetRoot()->GetDictFor("Outlines");
  ASSERT_NE(outlines, nullptr);
  EXPECT_EQ(outlines->GetNameFor("Type"), "Outlines");
  EXPECT_EQ(outlines->GetDictFor("First"), item);
  EXPECT_EQ(tree.GetChildren(CPdfiumBookmark()).size(), 1u);
}

// Every outline item of the corpus files against qpdf: titles, order,
// nesting and the destination page.
void CompareOutline(CPdfiumDocument* doc, const CPdfiumBookmarkTree& tree, const CPdfiumBookmark& parent,
                    const pdfium_test::JsonValue& items, const std::string& where) {
  std::vector<CPdfiumBookmark> ours = tree.GetChildren(parent);
  ASSERT_EQ(ours.size(), items.items.size()) << where;
  for (size_t i = 0; i < ours.size(); ++i) {
    const pdfium_test::JsonValue& theirs = items.items[i];
    const std::string here = where + "/" + std::to_string(i);
    EXPECT_EQ(ours[i].GetTitle().ToUTF8(), theirs.Find("title")->text) << here;
    const pdfium_test::JsonValue* page = theirs.Find("destpageposfrom1");
    CPdfiumArray* dest = ours[i].GetDest(doc);
    if (!dest) dest = ours[i].GetAction().GetDest(doc);
    if (page && page->kind == pdfium_test::JsonValue::Kind::kNumber) {
      EXPECT_EQ(CPdfiumDest(dest).GetPageIndex(doc) + 1, std::stoi(page->text)) << here;
    }
    CompareOutline(doc, tree, ours[i], *theirs.Find("kids"), here);
  }
}

class CorpusOutline : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusOutline, MatchesQpdf) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  pdfium_test::JsonValue json;
  ASSERT_TRUE(pdfium_test::ParseJson(
      vantrel::testing::RunTool({"qpdf", "--json=2", "--json-key=outlines", path}).output, &json));
  const pdfium_test::JsonValue* outlines = json.Find("outlines");
  ASSERT_NE(outlines, nullptr);
  CompareOutline(doc, CPdfiumBookmarkTree(doc), CPdfiumBookmark(), *outlines, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusOutline,
                         ::testing::Values("rl-links-outline.pdf", "tex-article.pdf", "real/luatex.pdf",
                                           "real/tug2003-slides.pdf", "lo-report.pdf"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return "File" + std::to_string(info.index); });

}  // namespace
