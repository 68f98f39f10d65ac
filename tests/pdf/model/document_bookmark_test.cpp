// The bookmark of an appended document: a last top-level item leading to
// the first appended page and holding copies of the source's outline, with
// the source's named destinations merged in; compared with qpdf's outline
// and name tree of the saved result.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/page_copier.h"
#include "pdf/model/pdf_name_tree.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// qpdf's outline: each item as "title@page" (page from 1, "-" when
// unknown), children indented by two spaces.
void Flatten(const JsonValue& items, int depth, std::vector<std::string>* out) {
  for (const JsonValue& item : items.items) {
    const JsonValue* page = item.Find("destpageposfrom1");
    const JsonValue* title = item.Find("title");
    out->push_back(std::string(2 * depth, ' ') + (title ? title->text : "") + "@" +
                   (page && page->kind == JsonValue::Kind::kNumber ? page->text : "-"));
    if (const JsonValue* kids = item.Find("kids")) Flatten(*kids, depth + 1, out);
  }
}

std::vector<std::string> QpdfOutline(const std::string& path, bool cached) {
  const std::vector<std::string> argv = {"qpdf", "--json=2", "--json-key=outlines", path};
  const vantrel::testing::ToolResult result =
      cached ? vantrel::testing::RunTool(argv) : vantrel::testing::RunToolUncached(argv);
  JsonValue root;
  std::vector<std::string> out;
  if (pdfium_test::ParseJson(result.output, &root) && root.Find("outlines")) Flatten(*root.Find("outlines"), 0, &out);
  return out;
}

// Appends every page of `sourceFile` to `destination` through one copier
// and adds the bookmark; the destination's index of the first appended
// page.
int AppendWithBookmark(CEngineDocument& destination, const std::string& sourceFile, const wchar_t* title) {
  CEngineDocument source;
  EXPECT_EQ(model_test::LoadCorpus(source, sourceFile), 0);
  CPageCopier copier;
  copier.Init(&destination, nullptr, &source);
  const int first = destination.GetPdfDocument()->GetPageCount();
  for (int i = 0; i < source.GetPageCount(); ++i) EXPECT_TRUE(copier.CopyPage(first + i, i));
  copier.AddDocumentBookmark(&destination, first, title, &source);
  destination.RebuildPageList();
  return first;
}

std::string SaveScratch(CEngineDocument& document, const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_NE(model_test::SaveToBytes(document, &bytes, false, true, false), 0);
  const std::string path = model_test::ScratchFile(name, bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  return path;
}

TEST(DocumentBookmarkTest, SourceOutlineBecomesChildrenOfTheNewItem) {
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-graphics.pdf"), 0);
  const int first = AppendWithBookmark(destination, "rl-links-outline.pdf", L"Appended");
  ASSERT_EQ(first, 1);
  const std::vector<std::string> outline = QpdfOutline(SaveScratch(destination, "bookmark.pdf"), false);

  // qpdf's outline of the source, each page moved one on.
  std::vector<std::string> expected = {"Appended@2"};
  for (std::string item : QpdfOutline(vantrel::testing::CorpusPath("rl-links-outline.pdf"), true)) {
    const size_t at = item.rfind('@');
    item = "  " + item.substr(0, at + 1) + std::to_string(std::stoi(item.substr(at + 1)) + first);
    expected.push_back(item);
  }
  EXPECT_EQ(outline, expected);
  // The item's own destination: the first appended page, 10 below its top.
  const CPdfiumDictionary* outlines = destination.GetPdfDocument()->GetRoot()->GetDictFor("Outlines");
  const CPdfiumDictionary* item = outlines->GetDictFor("Last");
  ASSERT_TRUE(item);
  const CPdfiumArray* dest = item->GetArrayFor("Dest");
  ASSERT_TRUE(dest);
  EXPECT_EQ(dest->GetDictAt(0), destination.GetPdfDocument()->GetPageDictionary(first));
  EXPECT_EQ(dest->GetNameAt(1), "XYZ");
  EXPECT_FLOAT_EQ(dest->GetNumberAt(3), 841.8898f - 10.0f);
  EXPECT_EQ(dest->GetIntegerAt(4), 1);
}

TEST(DocumentBookmarkTest, SourceWithoutOutlineGetsOneItem) {
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-links-outline.pdf"), 0);
  const int first = AppendWithBookmark(destination, "rl-rotation.pdf", L"Rotated pages");
  std::vector<std::string> expected = QpdfOutline(vantrel::testing::CorpusPath("rl-links-outline.pdf"), true);
  expected.push_back("Rotated pages@" + std::to_string(first + 1));
  EXPECT_EQ(QpdfOutline(SaveScratch(destination, "plain-bookmark.pdf"), false), expected);
  // No named destinations come along in this case.
  EXPECT_FALSE(destination.GetPdfDocument()->GetRoot()->KeyExist("Names"));
}

TEST(DocumentBookmarkTest, NamedDestinationsJoinTheDestination) {
  CEngineDocument sourceView;
  ASSERT_EQ(model_test::LoadCorpus(sourceView, "tex-article.pdf"), 0);
  model_test::QpdfJson sourceJson(vantrel::testing::CorpusPath("tex-article.pdf"));
  const auto sourceNames = sourceJson.NameTree("Dests");
  ASSERT_FALSE(sourceNames.empty());

  // A destination without Names gets a copy of the whole tree.
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-graphics.pdf"), 0);
  const int first = AppendWithBookmark(destination, "tex-article.pdf", L"Article");
  const std::string path = SaveScratch(destination, "named.pdf");
  model_test::QpdfJson saved(path);
  const auto names = saved.NameTree("Dests");
  ASSERT_EQ(names.size(), sourceNames.size());
  const std::vector<std::string> pages = saved.PageReferences();
  size_t checked = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].first, sourceNames[i].first);
    // Each destination names the copy of its page.
    const JsonValue* value = saved.Resolve(saved.Object(names[i].second.back() == 'R' ? names[i].second : ""));
    const JsonValue* array = value && value->kind == JsonValue::Kind::kObject ? saved.Get(value, "/D") : value;
    if (!array || array->items.empty()) continue;
    // The article has one page: every destination names its copy.
    EXPECT_EQ(array->items[0].text, pages[static_cast<size_t>(first)]) << names[i].first;
    ++checked;
  }
  EXPECT_EQ(checked, names.size());
  // The outline's items are copied below the new item.
  const std::vector<std::string> outline = QpdfOutline(path, false);
  ASSERT_GT(outline.size(), 1u);
  EXPECT_EQ(outline[0].substr(0, outline[0].find('@')), "Article");
}

TEST(DocumentBookmarkTest, DestinationLeafAndSourceNamesAreMerged) {
  // The destination's Dests root holds its names itself.
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-graphics.pdf"), 0);
  CPdfNameTree own("Dests", destination.GetPdfDocument());
  auto dest = model_test::ParseObject(destination.GetPdfDocument(), "[3 0 R /Fit]");
  ASSERT_TRUE(own.Insert(L"aaa-own", MakePdfObjectPtr(std::move(dest))));
  AppendWithBookmark(destination, "tex-article.pdf", L"Article");
  std::vector<std::string> keys;
  CPdfNameTree merged("Dests", destination.GetPdfDocument());
  merged.ForEach([&](const CPdfiumWideString& name, CPdfiumObject*) { keys.push_back(name.ToUTF8().ToStdString()); });
  model_test::QpdfJson sourceJson(vantrel::testing::CorpusPath("tex-article.pdf"));
  ASSERT_EQ(keys.size(), sourceJson.NameTree("Dests").size() + 1);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "aaa-own"), keys.end());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  SaveScratch(destination, "merged.pdf");
}

TEST(DocumentBookmarkTest, SourceKidsJoinADestinationTreeWithKids) {
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-graphics.pdf"), 0);
  AppendWithBookmark(destination, "tex-article.pdf", L"First copy");
  AppendWithBookmark(destination, "tex-article.pdf", L"Second copy");
  size_t pairs = 0;
  CPdfNameTree("Dests", destination.GetPdfDocument()).ForEach([&](const CPdfiumWideString&, CPdfiumObject*) { ++pairs; });
  model_test::QpdfJson sourceJson(vantrel::testing::CorpusPath("tex-article.pdf"));
  EXPECT_EQ(pairs, 2 * sourceJson.NameTree("Dests").size());
  model_test::QpdfJson saved(SaveScratch(destination, "twice.pdf"));
  EXPECT_EQ(saved.NameTree("Dests").size(), pairs);
  const std::vector<std::string> outline = QpdfOutline(SaveScratch(destination, "twice.pdf"), false);
  EXPECT_EQ(std::count_if(outline.begin(), outline.end(), [](const std::string& line) { return line[0] != ' '; }), 2);
}

TEST(DocumentBookmarkTest, LoopingSourceOutlineEnds) {
  // Items 5 and 6 name each other as Next; 6 also names the root as First.
  const std::string bytes = model_test::BuildPdf({
                                                     "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
                                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>",
                                                     "<< /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >>",
                                                     "<< /Title (one) /Parent 4 0 R /Next 6 0 R /Dest [3 0 R /Fit] >>",
                                                     "<< /Title (two) /Parent 4 0 R /Next 5 0 R /First 4 0 R >>",
                                                 })
                                .bytes;
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadBytes(source, bytes), 0);
  CEngineDocument destination;
  destination.CreateNew();
  CPageCopier copier;
  copier.Init(&destination, nullptr, &source);
  ASSERT_TRUE(copier.CopyPage(0, 0));
  copier.AddDocumentBookmark(&destination, 0, L"Loop", &source);
  const CPdfiumDictionary* item = destination.GetPdfDocument()->GetRoot()->GetDictFor("Outlines")->GetDictFor("First");
  ASSERT_TRUE(item);
  const CPdfiumDictionary* one = item->GetDictFor("First");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetUnicodeTextFor("Title"), L"one");
  EXPECT_EQ(one->GetDictFor("Parent"), item);
  EXPECT_EQ(one->GetDictFor("Next")->GetDictFor("Next"), one);
  EXPECT_EQ(one->GetArrayFor("Dest")->GetDictAt(0), destination.GetPdfDocument()->GetPageDictionary(0));
}

}  // namespace
