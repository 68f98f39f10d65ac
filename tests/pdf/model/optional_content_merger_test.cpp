// The optional-content merge after page copies: a luatex page with layers
// copied twice into another document, and the rules of the merge on small
// documents.

#include "pdf/model/optional_content_merger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/page_copier.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::QpdfCheck;
using model_test::QpdfJson;
using model_test::SaveToBytes;
using model_test::ScratchFile;

// luatex's first page with layers (0-based), whose Properties name five
// OCMDs over five OCGs.
constexpr int kLayeredPage = 33;

std::string Saved(CEngineDocument& document, const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  return ScratchFile(name, bytes);
}

TEST(OptionalContentMergerTest, PageCopiedTwiceSharesOneGroupPerSourceGroup) {
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadCorpus(source, "real/luatex.pdf"), 0);
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-text-lists.pdf"), 0);
  const int first = destination.GetPageCount();
  // Two appends, each with its own copier: each carries its own copies.
  for (int i = 0; i < 2; ++i) {
    CPageCopier copier;
    copier.Init(&destination, nullptr, &source);
    ASSERT_TRUE(copier.CopyPage(first + i, kLayeredPage));
  }
  COptionalContentMerger merger;
  merger.Merge(&source, &destination, {{first, kLayeredPage}, {first + 1, kLayeredPage}}, L"LuaTeX manual");
  const std::string path = Saved(destination, "merged.pdf");
  std::string report;
  EXPECT_TRUE(QpdfCheck(path, "", &report)) << report;

  QpdfJson json(path);
  ASSERT_TRUE(json.ok());
  const pdfium_test::JsonValue* properties = json.Get(json.Catalog(), "/OCProperties");
  ASSERT_TRUE(properties);
  const pdfium_test::JsonValue* ocgs = json.Get(properties, "/OCGs");
  ASSERT_TRUE(ocgs);
  EXPECT_EQ(ocgs->items.size(), 5u);
  std::vector<std::string> groups;
  for (const pdfium_test::JsonValue& ref : ocgs->items) groups.push_back(ref.text);

  // Both copies name the same membership dictionaries, whose groups are
  // the listed ones.
  const std::vector<std::string> pages = json.PageReferences();
  ASSERT_EQ(pages.size(), static_cast<size_t>(first + 2));
  auto propertiesOf = [&](const std::string& page) {
    return json.Get(json.Get(json.Object(page), "/Resources"), "/Properties");
  };
  const pdfium_test::JsonValue* a = propertiesOf(pages[first]);
  const pdfium_test::JsonValue* b = propertiesOf(pages[first + 1]);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->members.size(), 5u);
  for (const pdfium_test::JsonMember& member : a->members) {
    const pdfium_test::JsonValue* other = b->Find(member.name);
    ASSERT_TRUE(other) << member.name;
    EXPECT_EQ(member.value.text, other->text) << member.name;
    const pdfium_test::JsonValue* inner = json.Get(json.Resolve(&member.value), "/OCGs");
    ASSERT_TRUE(inner && !inner->items.empty());
    EXPECT_NE(std::find(groups.begin(), groups.end(), inner->items[0].text), groups.end());
  }

  // The label heads the last array of the order.
  const pdfium_test::JsonValue* order = json.Get(json.Get(properties, "/D"), "/Order");
  ASSERT_TRUE(order && !order->items.empty());
  const pdfium_test::JsonValue& last = order->items.back();
  ASSERT_FALSE(last.items.empty());
  EXPECT_EQ(model_test::JsonTextString(&last.items[0]), "LuaTeX manual");
  EXPECT_EQ(last.items.size(), 6u);

  // Both copies draw like the source page.
  const auto reference =
      vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath("real/luatex.pdf"), kLayeredPage + 1, 72);
  for (int i = 0; i < 2; ++i) {
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(path, first + 1 + i, 72),
                                                       reference);
    EXPECT_TRUE(verdict.MatchesPixels()) << i;
  }
}

// A document whose one page draws OCG 5 through an OCMD 6 under /L1 of its
// Properties, with OCProperties over OCG 5 and OCG 7 (7 on no page).
std::vector<std::string> LayeredBodies(const std::string& extraD = "") {
  return {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 7 0 R] /D << /ON [5 0 R 7 0 R]"
          " /Order [5 0 R 7 0 R] /AS [<< /Event /View /Category [/View] /OCGs [5 0 R 7 0 R] >>]" +
              extraD + " >> >> >>",
          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
          " /Resources << /Properties << /L1 6 0 R >> >> >>",
          "<< /Length 30 >>\nstream\n/OC /L1 BDC 0 0 50 50 re f EMC\nendstream",
          "<< /Type /OCG /Name (Layer one) >>",
          "<< /Type /OCMD /OCGs [5 0 R] >>",
          "<< /Type /OCG /Name (Unused layer) >>"};
}

struct Merged {
  CEngineDocument source;
  CEngineDocument destination;
};

void CopyAndMerge(Merged* m, const std::vector<std::string>& sourceBodies,
                  const std::vector<std::string>& destinationBodies, const std::wstring& label) {
  ASSERT_EQ(model_test::LoadBytes(m->source, model_test::BuildPdf(sourceBodies).bytes), 0);
  ASSERT_EQ(model_test::LoadBytes(m->destination, model_test::BuildPdf(destinationBodies).bytes), 0);
  CPageCopier copier;
  copier.Init(&m->destination, nullptr, &m->source);
  const int index = m->destination.GetPageCount();
  ASSERT_TRUE(copier.CopyPage(index, 0));
  COptionalContentMerger merger;
  merger.Merge(&m->source, &m->destination, {{index, 0}}, label);
}

const CPdfiumDictionary* DestinationProperties(Merged& m) {
  return m.destination.GetPdfDocument()->GetRoot()->GetDictFor("OCProperties");
}

TEST(OptionalContentMergerTest, SourceWithoutLayersLeavesTheDestinationAlone) {
  Merged m;
  std::vector<std::string> plain = LayeredBodies();
  plain[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  CopyAndMerge(&m, plain, model_test::SimplePages(1), L"x");
  EXPECT_EQ(DestinationProperties(m), nullptr);
}

TEST(OptionalContentMergerTest, FreshDestinationListsOnlyTheCopiedGroups) {
  for (const std::wstring& label : {std::wstring(), std::wstring(L"Source")}) {
    Merged m;
    CopyAndMerge(&m, LayeredBodies(), model_test::SimplePages(1), label);
    const CPdfiumDictionary* properties = DestinationProperties(m);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->GetArrayFor("OCGs")->GetCount(), 1u);
    const CPdfiumDictionary* config = properties->GetDictFor("D");
    EXPECT_EQ(config->GetArrayFor("ON")->GetCount(), 1u);
    const CPdfiumArray* order = config->GetArrayFor("Order");
    ASSERT_TRUE(order);
    if (label.empty()) {
      EXPECT_EQ(order->GetCount(), 1u);
      EXPECT_TRUE(order->GetDirectObjectAt(0)->IsDictionary());
    } else {
      ASSERT_EQ(order->GetCount(), 1u);
      const CPdfiumArray* labelled = order->GetArrayAt(0);
      ASSERT_TRUE(labelled);
      EXPECT_EQ(labelled->GetUnicodeTextAt(0), CPdfiumWideString(L"Source"));
      EXPECT_EQ(labelled->GetCount(), 2u);
    }
    EXPECT_TRUE(QpdfCheck(Saved(m.destination, "fresh.pdf")));
  }
}

TEST(OptionalContentMergerTest, MergeIntoExistingLayersAppendsOnce) {
  // The destination has layers of its own and already lists... nothing of
  // the source; the merge appends the copied group, the usage entry once
  // and the labelled order.
  std::vector<std::string> destination = model_test::SimplePages(1);
  destination[0] = "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [4 0 R] /D << /Order [4 0 R]"
                   " /ON [4 0 R] >> >> >>";
  destination.push_back("<< /Type /OCG /Name (Own) >>");
  Merged m;
  CopyAndMerge(&m, LayeredBodies(), destination, L"Appended");
  const CPdfiumDictionary* properties = DestinationProperties(m);
  ASSERT_TRUE(properties);
  const CPdfiumArray* ocgs = properties->GetArrayFor("OCGs");
  ASSERT_EQ(ocgs->GetCount(), 2u);
  const CPdfiumDictionary* config = properties->GetDictFor("D");
  EXPECT_EQ(config->GetArrayFor("ON")->GetCount(), 2u);
  const CPdfiumArray* usage = config->GetArrayFor("AS");
  ASSERT_EQ(usage->GetCount(), 1u);
  // Its OCGs reduced to the copied group.
  EXPECT_EQ(usage->GetDictAt(0)->GetArrayFor("OCGs")->GetCount(), 1u);
  const CPdfiumArray* order = config->GetArrayFor("Order");
  ASSERT_EQ(order->GetCount(), 2u);
  EXPECT_EQ(order->GetArrayAt(1)->GetUnicodeTextAt(0), CPdfiumWideString(L"Appended"));
  // The copied group is the one the copied page's membership names.
  const CPdfiumDictionary* page = m.destination.GetPdfDocument()->GetPageDictionary(1);
  const CPdfiumDictionary* membership = page->GetDictFor("Resources")->GetDictFor("Properties")->GetDictFor("L1");
  EXPECT_EQ(membership->GetArrayFor("OCGs")->GetDirectObjectAt(0), ocgs->GetDirectObjectAt(1));
  EXPECT_TRUE(QpdfCheck(Saved(m.destination, "existing.pdf")));
}

TEST(OptionalContentMergerHostileTest, CyclicAndDeepConfigurationsEnd) {
  // A usage dictionary that contains itself, an order nested far deeper
  // than any layer panel shows, and a chain of shared dictionaries.
  std::string deep = "[5 0 R]";
  for (int i = 0; i < 200; ++i) deep = "[" + deep + "]";
  std::vector<std::string> bodies = LayeredBodies(" /Intent 8 0 R /Configs [" + deep + "] /Shared 9 0 R");
  bodies.push_back("<< /Self 8 0 R /Type /Usage >>");
  // Objects 9 to 48 each name the next twice: 2^40 paths.
  for (int i = 9; i < 49; ++i) {
    const std::string next = std::to_string(i + 1) + " 0 R";
    bodies.push_back("<< /A " + next + " /B " + next + " >>");
  }
  bodies.push_back("<< /End (x) >>");
  Merged m;
  CopyAndMerge(&m, bodies, model_test::SimplePages(1), L"Deep");
  EXPECT_TRUE(DestinationProperties(m));
}

}  // namespace
