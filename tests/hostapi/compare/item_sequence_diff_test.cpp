// Records of the two-level sequence difference and of the path and image
// passes, over scripted items.

#include "hostapi/compare/item_sequence_diff.h"

#include <gtest/gtest.h>

#include "fake_items.h"
#include "hostapi/compare/compare_result_list.h"

namespace textedit::compare::testing {
namespace {

// A record as text: "old>new", an empty side written as "-".
std::string Describe(CCompareResultList* results) {
  // Records are joined in list order, so a comparison with this text checks their order as well as
  // their content. The cast in `name` is unchecked: pass only lists whose items are CFakeItem
  // objects.
  std::string text;
  for (const PdfRef<CCompareResult>& record : results->Records()) {
    auto name = [](CCompareItem* item) {
      return item ? static_cast<CFakeItem*>(item)->Text() : std::string("-");
    };
    if (!text.empty()) text += ' ';
    text += name(record->GetOldItem()) + ">" + name(record->GetNewItem());
  }
  return text;
}

// `text` decides whether two items are equal. `similar` is a key shared by unequal items that
// should count as similar, as B and B' do with "b".
struct Item {
  const char* text;
  const char* similar;
};

// Calls the range difference directly, with no page item around the two sides. The result is
// turned into a string before the sequences go out of scope, so the caller holds no item.
std::string RunRange(int32_t kind, std::initializer_list<Item> olds, std::initializer_list<Item> news) {
  auto state = std::make_shared<CCompareState>();
  CFakeSequence x, y;
  for (const Item& item : olds) x.Add(new CFakeItem(kind, item.text, state, 0, {}, item.similar));
  for (const Item& item : news) y.Add(new CFakeItem(kind, item.text, state, 0, {}, item.similar));
  PdfRef<CCompareResultList> results(NewCompareResultList());
  // True says that the run finished, not that something differs: equal ranges return it too and
  // leave the list empty.
  EXPECT_TRUE(DiffItemRange(x.items.data(), x.items.size(), y.items.data(), y.items.size(), results.Get(),
                            CDiffLevel::kExact, state));
  return Describe(results.Get());
}

TEST(ItemSequenceDiff, RecordsOfChangedStretches) {
  const int32_t line = kPdfCompareLine;
  EXPECT_EQ(RunRange(line, {{"A", ""}, {"B", ""}}, {{"A", ""}, {"B", ""}}), "");
  // With one side empty each item of the other gets a record of its own; they are not merged into
  // one.
  EXPECT_EQ(RunRange(line, {}, {{"A", ""}, {"B", ""}}), "->A ->B");
  EXPECT_EQ(RunRange(line, {{"A", ""}, {"B", ""}}, {}), "A>- B>-");
  // A similar item in a changed stretch is a modify.
  EXPECT_EQ(RunRange(line, {{"A", ""}, {"B", "b"}, {"C", ""}}, {{"A", ""}, {"B'", "b"}, {"C", ""}}), "B>B'");
  // Neither equal nor similar: paired by position, the rest deleted.
  EXPECT_EQ(RunRange(line, {{"A", ""}, {"B", ""}}, {{"A", ""}, {"Q", ""}}), "B>Q");
  // A is common, which leaves B and C against Q. B takes Q by position and C has no partner.
  EXPECT_EQ(RunRange(line, {{"A", ""}, {"B", ""}, {"C", ""}}, {{"A", ""}, {"Q", ""}}), "B>Q C>-");
  // Paths and images in a changed stretch are deletes, then inserts.
  EXPECT_EQ(RunRange(kPdfComparePath, {{"A", ""}, {"B", ""}}, {{"A", ""}, {"Q", ""}}), "B>- ->Q");
}

// Four changed runs a side give two records rather than four: runs on the same line are joined
// into a group, and the groups are then paired.
TEST(ItemSequenceDiff, ChangedTextRunsBecomeLineGroups) {
  auto state = std::make_shared<CCompareState>();
  CFakeSequence x, y;
  // Two runs on a line at y 700, two on a line at y 680, on each side.
  auto run = [&](CFakeSequence& side, const char* text, float left, float bottom) {
    // The box is given as left, right, bottom, top, so each run is 20 wide and 10 high.
    side.Add(new CFakeItem(kPdfCompareTextRun, text, state, 0, {left, left + 20, bottom, bottom + 10}));
  };
  run(x, "a", 10, 700);
  run(x, "b", 40, 700);
  run(x, "c", 10, 680);
  run(x, "d", 40, 680);
  run(y, "p", 10, 700);
  // One unit higher than its neighbour p, yet still expected in the same line group.
  run(y, "q", 40, 701);
  run(y, "r", 10, 680);
  run(y, "s", 40, 680);
  PdfRef<CCompareResultList> results(NewCompareResultList());
  ASSERT_TRUE(DiffItemRange(x.items.data(), 4, y.items.data(), 4, results.Get(), CDiffLevel::kExact, state));
  ASSERT_EQ(results->GetCount(), 2u);
  // The group's box encloses both runs: left 10 comes from p, right 40 + 20 = 60 and top 701 + 10
  // = 711 come from q.
  const PdfRect first = results->Records().front()->GetNewItem()->GetBBox();
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(first.right, 60);
  EXPECT_EQ(first.top, 711);
  // The upper line comes first, so the last record holds the line at 680, here its old side with c
  // and d.
  const PdfRect second = results->Records().back()->GetOldItem()->GetBBox();
  EXPECT_EQ(second.bottom, 680);
  EXPECT_EQ(results->Records().back()->GetKind(), kPdfCompareModify);
}

// A page whose children are the given items.
CFakeItem* Page(const std::shared_ptr<CCompareState>& state, uint32_t index, const char* text,
                std::initializer_list<CFakeItem*> children, const char* similar = "") {
  // The page's text is independent of its children, so two pages both named "p" can hold different
  // ones. The raw pointer is returned for the caller to put in a PdfRef or add to a document.
  auto* page = new CFakeItem(kPdfComparePage, text, state, index, {0, 600, 0, 800}, similar);
  for (CFakeItem* child : children) page->AddChild(child);
  return page;
}

TEST(ItemSequenceDiff, PathsMatchInAnyOrderAndImagesByPlace) {
  auto state = std::make_shared<CCompareState>();
  auto path = [&](const char* text) { return new CFakeItem(kPdfComparePath, text, state); };
  auto image = [&](const char* text, float left) {
    // Size and height on the page are fixed, so images differ in place only by `left`.
    return new CFakeItem(kPdfCompareImage, text, state, 0, {left, left + 100, 100, 200});
  };
  {
    PdfRef<CFakeItem> a(Page(state, 0, "p", {path("1"), path("2"), path("3")}));
    PdfRef<CFakeItem> b(Page(state, 0, "p", {path("3"), path("1"), path("2")}));
    // The same three paths in another order are no difference, and that is reported as null.
    EXPECT_EQ(DiffItemSequences(a.Get(), b.Get(), nullptr, state), nullptr);
    // The children are built for the run and dropped after it.
    PdfRef<CFakeItem> c(Page(state, 0, "p", {path("1")}));
    PdfRef<IPdfCompareResults> fewer(DiffItemSequences(a.Get(), c.Get(), nullptr, state));
    EXPECT_TRUE(fewer);
    // One build for each of the two runs that `a` took part in.
    EXPECT_EQ(a->builds, 2);
  }
  {
    // 2.0 apart is the same place, 2.5 is not.
    PdfRef<CFakeItem> a(Page(state, 0, "p", {image("x", 10), image("y", 300)}));
    // The first image moves from 10 to 12 and is paired with x despite its other text. The second
    // moves from 300 to 302.5, too far, and becomes a delete and an insert.
    PdfRef<CFakeItem> b(Page(state, 0, "p", {image("x2", 12), image("y2", 302.5f)}));
    PdfRef<IPdfCompareResults> results(DiffItemSequences(a.Get(), b.Get(), nullptr, state));
    ASSERT_TRUE(results);
    EXPECT_EQ(Describe(static_cast<CCompareResultList*>(results.Get())), "x>x2 y>- ->y2");
  }
}

TEST(ItemSequenceDiff, PagesComeInDocumentOrder) {
  auto state = std::make_shared<CCompareState>();
  auto document = [&](std::initializer_list<CFakeItem*> pages) {
    auto* item = new CFakeItem(kPdfCompareDocument, "doc", state, 0xFFFFFFFF);
    for (CFakeItem* page : pages) item->AddChild(page);
    return PdfRef<CFakeItem>(item);
  };
  {
    // A and C match, leaving B against X and B'. Similarity pairs B with B', where position would
    // have chosen X. X stands before B' in the new document, so its insert comes first.
    auto a = document({Page(state, 0, "A", {}), Page(state, 1, "B", {}, "b"), Page(state, 2, "C", {})});
    auto b = document({Page(state, 0, "A", {}), Page(state, 1, "X", {}), Page(state, 2, "B'", {}, "b"),
                       Page(state, 3, "C", {})});
    PdfRef<IPdfCompareResults> results(DiffItemSequences(a.Get(), b.Get(), nullptr, state));
    ASSERT_TRUE(results);
    EXPECT_EQ(Describe(static_cast<CCompareResultList*>(results.Get())), "->X B>B'");
  }
  {
    auto a = document({Page(state, 0, "A", {}), Page(state, 1, "B", {}), Page(state, 2, "C", {})});
    auto b = document({Page(state, 0, "A", {}), Page(state, 1, "C", {})});
    PdfRef<IPdfCompareResults> results(DiffItemSequences(a.Get(), b.Get(), nullptr, state));
    ASSERT_TRUE(results);
    EXPECT_EQ(Describe(static_cast<CCompareResultList*>(results.Get())), "B>-");
  }
  {
    // Modified pages 1 and 2, page 3 deleted: old-page order.
    auto a = document({Page(state, 0, "P1", {}, "1"), Page(state, 1, "P2", {}, "2"), Page(state, 2, "P3", {})});
    // Both pages pair with their similar counterparts, and P3, left without one, is recorded after
    // them.
    auto b = document({Page(state, 0, "P1'", {}, "1"), Page(state, 1, "P2'", {}, "2")});
    PdfRef<IPdfCompareResults> results(DiffItemSequences(a.Get(), b.Get(), nullptr, state));
    ASSERT_TRUE(results);
    EXPECT_EQ(Describe(static_cast<CCompareResultList*>(results.Get())), "P1>P1' P2>P2' P3>-");
  }
}

TEST(ItemSequenceDiff, StopEndsTheListWithoutRecords) {
  auto state = std::make_shared<CCompareState>();
  CScriptedProgress progress;
  std::vector<CFakeItem*> olds, news;
  for (int k = 0; k < 200; ++k) {
    // Texts repeat within each side, seven on the old and five on the new, but the prefixes keep
    // any old line from equalling a new one.
    olds.push_back(new CFakeItem(kPdfCompareLine, "o" + std::to_string(k % 7), state));
    news.push_back(new CFakeItem(kPdfCompareLine, "n" + std::to_string(k % 5), state));
  }
  auto* a = new CFakeItem(kPdfComparePage, "p", state);
  auto* b = new CFakeItem(kPdfComparePage, "p", state);
  for (CFakeItem* item : olds) a->AddChild(item);
  for (CFakeItem* item : news) b->AddChild(item);
  // `a` and `b` are used directly below, so these references must stay in scope until the last
  // comparison.
  PdfRef<CFakeItem> oldPage(a), newPage(b);
  progress.stopAfter = 50;
  // A stop gives null, the same value as equal pages, so the result alone does not tell the two
  // apart. The second run below shows that these pages do differ.
  EXPECT_EQ(DiffItemSequences(a, b, &progress, state), nullptr);
  // Without a stop the same pages differ everywhere.
  progress.stopAfter = 1L << 60;
  PdfRef<IPdfCompareResults> results(DiffItemSequences(a, b, &progress, state));
  ASSERT_TRUE(results);
  // Nothing is equal or similar, so the 200 lines of each side pair by position into 200 records.
  EXPECT_EQ(results->GetCount(), 200u);
  EXPECT_LE(progress.highest, 1.0f);
}

}  // namespace
}  // namespace textedit::compare::testing
