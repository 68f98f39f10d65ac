// Name trees: lookups, insertions and removals on hand-made trees and on
// corpus files against qpdf's reading, new trees made where none exist,
// and damaged trees that loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_name_tree.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::ObjectText;
using model_test::PutObject;

using Pairs = std::vector<std::pair<std::string, std::string>>;

PdfObjectPtr Integer(int value) { return MakePdfObjectPtr(std::make_unique<CPdfiumNumber>(value)); }

// The pairs of a tree as ForEach gives them: the key, and the value as
// "N G R" when it is indirect, else in PDF syntax.
Pairs Collect(CPdfNameTree& tree) {
  Pairs pairs;
  tree.ForEach([&](const CPdfiumWideString& name, CPdfiumObject* value) {
    std::string text = "<missing>";
    if (value && !value->IsDirect()) {
      text = std::to_string(value->GetObjNum()) + " " + std::to_string(value->GetGenNum()) + " R";
    } else if (value) {
      text = ObjectText(value);
    }
    pairs.emplace_back(name.ToUTF8().AsView(), text);
  });
  return pairs;
}

// A new document whose catalog's Names has the tree `category` built from
// `bodies` (object 100 is the root).
struct TreeDocument {
  CPdfiumDocument document{nullptr};
  explicit TreeDocument(const std::vector<std::string>& bodies, const char* category = "Dests") {
    document.CreateNewDoc();
    for (size_t i = 0; i < bodies.size(); ++i) PutObject(&document, static_cast<uint32_t>(100 + i), bodies[i]);
    auto* names = document.GetRoot()->SetNewFor<CPdfiumDictionary>("Names");
    names->SetFor(category, document.GetIndirectObject(100), &document);
  }
  std::string Leaf(uint32_t number) { return ObjectText(document.GetIndirectObject(number)->GetDict()->GetObjectFor("Names")); }
};

TEST(PdfNameTreeTest, InsertSortsIntoALeafAndKeepsDuplicates) {
  TreeDocument fixture({"<< /Names [] >>"});
  CPdfNameTree tree("Dests", &fixture.document);
  for (const wchar_t* name : {L"b", L"a", L"c"}) EXPECT_TRUE(tree.Insert(name, Integer(1)));
  EXPECT_EQ(fixture.Leaf(100), "[(a) 1 (b) 1 (c) 1]");
  // A second "b" goes before the first; Remove takes one of them.
  EXPECT_TRUE(tree.Insert(L"b", Integer(2)));
  EXPECT_EQ(fixture.Leaf(100), "[(a) 1 (b) 2 (b) 1 (c) 1]");
  EXPECT_TRUE(tree.Remove(L"b"));
  EXPECT_EQ(fixture.Leaf(100), "[(a) 1 (b) 1 (c) 1]");
  EXPECT_FALSE(tree.Remove(L"zz"));
  EXPECT_EQ(fixture.Leaf(100), "[(a) 1 (b) 1 (c) 1]");
  // Strings, arrays, dictionaries and streams are stored as references;
  // names outside PDFDocEncoding are written as UTF-16 text.
  auto text = std::make_unique<CPdfiumString>(CPdfiumByteString("value"));
  EXPECT_TRUE(tree.Insert(L"\u4e2d", MakePdfObjectPtr(std::move(text))));
  const CPdfiumArray* names = fixture.document.GetIndirectObject(100)->GetDict()->GetArrayFor("Names");
  ASSERT_EQ(names->GetCount(), 8u);
  EXPECT_EQ(names->GetUnicodeTextAt(6), L"\u4e2d");
  EXPECT_TRUE(names->GetObjectAt(7)->IsReference());
  EXPECT_EQ(names->GetStringAt(7), "value");
}

TEST(PdfNameTreeTest, KidsAreChosenByLimits) {
  TreeDocument fixture({"<< /Kids [101 0 R 102 0 R] >>", "<< /Limits [(a) (f)] /Names [(a) 1 (f) 2] >>",
                        "<< /Limits [(m) (z)] /Names [(m) 3 (z) 4] >>"});
  CPdfNameTree tree("Dests", &fixture.document);
  EXPECT_TRUE(tree.Insert(L"h", Integer(9)));
  EXPECT_EQ(fixture.Leaf(102), "[(h) 9 (m) 3 (z) 4]");
  EXPECT_TRUE(tree.Insert(L"c", Integer(8)));
  EXPECT_EQ(fixture.Leaf(101), "[(a) 1 (c) 8 (f) 2]");
  // A name past the last kid goes into it; the Limits widen to hold the new
  // names, so that later lookups find them.
  EXPECT_TRUE(tree.Insert(L"zz", Integer(7)));
  EXPECT_EQ(ObjectText(fixture.document.GetIndirectObject(102)->GetDict()->GetObjectFor("Limits")), "[(h) (zz)]");
  EXPECT_EQ(ObjectText(fixture.document.GetIndirectObject(101)->GetDict()->GetObjectFor("Limits")), "[(a) (f)]");
  EXPECT_TRUE(tree.Remove(L"z"));
  EXPECT_TRUE(tree.Remove(L"zz"));
  EXPECT_FALSE(tree.Remove(L"h0"));
  EXPECT_EQ(model_test::ObjectText(fixture.document.GetIndirectObject(102)->GetDict()->GetObjectFor("Names")),
            "[(h) 9 (m) 3]");
  EXPECT_EQ(Collect(tree), (Pairs{{"a", "1"}, {"c", "8"}, {"f", "2"}, {"h", "9"}, {"m", "3"}}));
}

TEST(PdfNameTreeTest, InsertWidensLimitsAlongAMultiLevelPath) {
  // Root -> two intermediate nodes -> four leaves; names go before the
  // first leaf, between leaves and past the last one.
  TreeDocument fixture({"<< /Kids [101 0 R 102 0 R] >>", "<< /Limits [(<1>b) (<1>d)] /Kids [103 0 R 104 0 R] >>",
                        "<< /Limits [(<2>b) (<2>d)] /Kids [105 0 R 106 0 R] >>",
                        "<< /Limits [(<1>b) (<1>b)] /Names [(<1>b) 1] >>",
                        "<< /Limits [(<1>d) (<1>d)] /Names [(<1>d) 2] >>",
                        "<< /Limits [(<2>b) (<2>b)] /Names [(<2>b) 3] >>",
                        "<< /Limits [(<2>d) (<2>d)] /Names [(<2>d) 4] >>"},
                       "EmbeddedFiles");
  CPdfNameTree tree("EmbeddedFiles", &fixture.document);
  for (const wchar_t* name : {L"<0>a", L"<1>c", L"<3>z", L"<2>e"}) EXPECT_TRUE(tree.Insert(name, Integer(9)));
  auto limits = [&](uint32_t n) {
    return ObjectText(fixture.document.GetIndirectObject(n)->GetDict()->GetObjectFor("Limits"));
  };
  EXPECT_EQ(limits(101), "[(<0>a) (<1>d)]");
  EXPECT_EQ(limits(103), "[(<0>a) (<1>b)]");
  EXPECT_EQ(limits(102), "[(<2>b) (<3>z)]");
  EXPECT_EQ(limits(106), "[(<2>d) (<3>z)]");
  // Every name is reachable again by its Limits.
  for (const wchar_t* name : {L"<0>a", L"<1>b", L"<1>c", L"<1>d", L"<2>b", L"<2>d", L"<2>e", L"<3>z"}) {
    EXPECT_TRUE(tree.Remove(name)) << CPdfiumWideString(name).ToUTF8().AsView();
  }
  EXPECT_TRUE(Collect(tree).empty());
}

TEST(PdfNameTreeTest, PositionSearchesFollowTheirModes) {
  CPdfiumObjectList list;
  auto names = model_test::ParseObject(&list, "[(b) 1 (d) 2 (f) 3]");
  const CPdfiumArray* array = names->AsArray();
  struct Case {
    const wchar_t* name;
    int exact, insertion;
  };
  for (const Case& c : {Case{L"a", -1, 0}, Case{L"b", 0, 0}, Case{L"c", -1, 1}, Case{L"f", 2, 2}, Case{L"g", -1, 3},
                        Case{L"bb", -1, 1}, Case{L"", -1, 0}}) {
    EXPECT_EQ(FindNamePosition(array, c.name, NameSearchMode::kExact), c.exact) << c.name;
    EXPECT_EQ(FindNamePosition(array, c.name, NameSearchMode::kInsertion), c.insertion) << c.name;
  }
  auto single = model_test::ParseObject(&list, "[(x)]");
  EXPECT_EQ(FindNamePosition(single->AsArray(), L"x", NameSearchMode::kExact), -1);
  EXPECT_EQ(FindNamePosition(single->AsArray(), L"x", NameSearchMode::kInsertion), 0);
  EXPECT_EQ(FindNamePosition(nullptr, L"x", NameSearchMode::kInsertion), -1);
}

TEST(PdfNameTreeTest, InsertMakesNamesAndTheCategory) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  ASSERT_FALSE(pdf->GetRoot()->KeyExist("Names"));
  CPdfNameTree tree("JavaScript", pdf);
  EXPECT_FALSE(tree.GetRoot(false));
  EXPECT_FALSE(tree.Remove(L"x"));
  EXPECT_FALSE(pdf->GetRoot()->KeyExist("Names"));
  auto action = std::make_unique<CPdfiumDictionary>();
  action->SetNewFor<CPdfiumName>("S", "JavaScript");
  action->SetNewFor<CPdfiumString>("JS", "app.alert(1)");
  ASSERT_TRUE(tree.Insert(L"hello", MakePdfObjectPtr(std::move(action))));
  const CPdfiumObject* names = pdf->GetRoot()->GetObjectFor("Names");
  ASSERT_TRUE(names && names->IsReference());
  const CPdfiumObject* category = pdf->GetRoot()->GetDictFor("Names")->GetObjectFor("JavaScript");
  ASSERT_TRUE(category && category->IsReference());
  EXPECT_EQ(tree.GetRoot(false), category->GetDirect());

  // Saved and read by qpdf, the tree holds the pair.
  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(document, &bytes, false, true, false), 0);
  model_test::QpdfJson qpdf(model_test::ScratchFile("named.pdf", bytes));
  ASSERT_TRUE(qpdf.ok());
  const Pairs seen = qpdf.NameTree("JavaScript");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, "hello");
  EXPECT_EQ(model_test::JsonTextString(qpdf.Get(qpdf.Object(seen[0].second), "/JS")),
            "app.alert(1)");
}

TEST(PdfNameTreeTest, SeveralLevelsAgreeWithQpdfBeforeAndAfterEdits) {
  const std::string source = vantrel::testing::CorpusPath("real/luatex.pdf");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "real/luatex.pdf"), 0);
  CPdfNameTree tree("Dests", document.GetPdfDocument());
  model_test::QpdfJson original(source);
  ASSERT_TRUE(original.ok());
  const Pairs expected = original.NameTree("Dests");
  ASSERT_GT(expected.size(), 1000u);
  Pairs ours = Collect(tree);
  ASSERT_EQ(ours.size(), expected.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    ASSERT_EQ(ours[i].first, expected[i].first) << i;
    // Values stored as references name the same objects.
    if (expected[i].second.back() == 'R') {
      EXPECT_EQ(ours[i].second, expected[i].second) << i;
    }
  }

  // Remove every tenth name, insert new ones between the others.
  std::vector<std::string> removed;
  for (size_t i = 0; i < expected.size(); i += 10) {
    ASSERT_TRUE(tree.Remove(CPdfiumWideString::FromUTF8(expected[i].first))) << expected[i].first;
    removed.push_back(expected[i].first);
  }
  std::vector<std::string> added;
  for (size_t i = 5; i + 1 < expected.size(); i += 97) {
    const std::string name = expected[i].first + "~";
    // Names past the last kid's Limits are refused; the others must go in.
    if (tree.Insert(CPdfiumWideString::FromUTF8(name), Integer(static_cast<int>(i)))) added.push_back(name);
  }
  EXPECT_GT(added.size(), 10u);
  ours = Collect(tree);

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(document, &bytes, false, true, true), 0);
  model_test::QpdfJson saved(model_test::ScratchFile("luatex-edited.pdf", bytes));
  ASSERT_TRUE(saved.ok());
  const Pairs after = saved.NameTree("Dests");
  ASSERT_EQ(after.size(), expected.size() - removed.size() + added.size());
  ASSERT_EQ(after.size(), ours.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].first, ours[i].first) << i;
  for (const std::string& name : removed) {
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const auto& pair) { return pair.first == name; }));
  }
}

TEST(PdfNameTreeTest, LoopingKidsEnd) {
  TreeDocument fixture({"<< /Kids [101 0 R 100 0 R] >>", "<< /Kids [100 0 R 101 0 R] /Limits [(a) (z)] >>"});
  CPdfNameTree tree("Dests", &fixture.document);
  EXPECT_TRUE(Collect(tree).empty());
  EXPECT_FALSE(tree.Insert(L"m", Integer(1)));
  EXPECT_FALSE(tree.Remove(L"m"));
  // A chain deeper than the limit counts as absent below the limit.
  std::vector<std::string> chain;
  for (int i = 0; i < 200; ++i) chain.push_back("<< /Kids [" + std::to_string(101 + i) + " 0 R] >>");
  chain.push_back("<< /Names [(deep) 1] >>");
  TreeDocument deep(chain);
  CPdfNameTree deepTree("Dests", &deep.document);
  EXPECT_TRUE(Collect(deepTree).empty());
  EXPECT_FALSE(deepTree.Remove(L"deep"));
}

TEST(PdfNameTreeTest, ForEachSkipsATrailingOddElement) {
  TreeDocument fixture({"<< /Names [(x) 1 (y)] >>"});
  CPdfNameTree tree("Dests", &fixture.document);
  EXPECT_EQ(Collect(tree), (Pairs{{"x", "1"}}));
  std::function<void(const CPdfiumWideString&, CPdfiumObject*)> empty;
  EXPECT_THROW(tree.ForEach(empty), std::bad_function_call);
}

}  // namespace
