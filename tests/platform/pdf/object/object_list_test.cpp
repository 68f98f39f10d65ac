#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// A loader over a table of objects made on demand; counts its calls.
class TableLoader : public IPdfiumObjectLoader {
 public:
  explicit TableLoader(CPdfiumObjectList* list) : list_(list) {}
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
    ++loads;
    if (objNum == 3) return std::make_unique<CPdfiumNumber>(33);
    if (objNum == 4) {
      // Object 4 names itself: resolving it while it loads must not recurse.
      auto dict = std::make_unique<CPdfiumDictionary>();
      dict->SetNewFor<CPdfiumReference>("Self", list_, 4);
      EXPECT_EQ(list_->GetOrParseIndirectObject(4), nullptr);
      return dict;
    }
    return nullptr;
  }
  uint32_t GetIndirectObjectKind(uint32_t objNum) override {
    ++typeQueries;
    return objNum == 3 ? static_cast<uint32_t>(PdfiumObjectKind::kNumber) : 0;
  }
  int loads = 0;
  int typeQueries = 0;

 private:
  CPdfiumObjectList* list_;
};

}  // namespace

TEST(ObjectListTest, LoadsLazilyThroughTheLoader) {
  CPdfiumObjectList list;
  TableLoader loader(&list);
  list.SetLoader(&loader);
  EXPECT_EQ(list.GetIndirectType(3), 2u);
  EXPECT_EQ(loader.loads, 0);  // the type needs no load
  CPdfiumObject* three = list.GetOrParseIndirectObject(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->GetObjNum(), 3u);
  EXPECT_EQ(three->GetModified(), 0u);
  EXPECT_EQ(list.GetOrParseIndirectObject(3), three);
  EXPECT_EQ(loader.loads, 1);
  EXPECT_EQ(list.GetIndirectType(3), 2u);
  EXPECT_EQ(loader.typeQueries, 1);  // answered from memory now
  EXPECT_EQ(list.GetLastObjNum(), 3u);

  CPdfiumObject* four = list.GetOrParseIndirectObject(4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->AsDictionary()->GetObjectFor("Self")->GetDirect(), four);
  EXPECT_EQ(list.GetOrParseIndirectObject(5), nullptr);
  EXPECT_EQ(list.GetOrParseIndirectObject(0), nullptr);
  EXPECT_EQ(list.GetOrParseIndirectObject(pdfium_limits::kMaxObjectNumber), nullptr);
}

TEST(ObjectListTest, AddKeepsNumbersOrGivesTheNextOne) {
  CPdfiumObjectList list;
  list.SetLastObjNum(10);
  auto fresh = std::make_unique<CPdfiumName>("A");
  CPdfiumName* raw = fresh.get();
  EXPECT_EQ(list.AddIndirectObject(std::move(fresh)), 11u);
  EXPECT_EQ(raw->GetObjNum(), 11u);
  EXPECT_EQ(raw->GetModified(), 1u);
  EXPECT_EQ(list.AddIndirectObject(raw), 11u);  // keeps its number
  EXPECT_EQ(list.GetLastObjNum(), 11u);
  // A container's child cannot become indirect.
  CPdfiumDictionary* dict = list.NewIndirect<CPdfiumDictionary>();
  CPdfiumObject* child = dict->SetNewFor<CPdfiumNumber>("N", 1);
  EXPECT_EQ(list.AddIndirectObject(child), 0u);
  // No number is left at the limit.
  list.SetLastObjNum(pdfium_limits::kMaxObjectNumber - 1);
  auto late = std::make_unique<CPdfiumName>("B");
  EXPECT_EQ(list.AddIndirectObject(std::move(late)), 0u);
  EXPECT_NE(late, nullptr);
}

TEST(ObjectListTest, InsertReplacesAndReleaseDropsOnlyFileObjects) {
  CPdfiumObjectList list;
  TableLoader loader(&list);
  list.SetLoader(&loader);
  ASSERT_TRUE(list.InsertIndirectObject(7, std::make_unique<CPdfiumNumber>(1)));
  auto second = std::make_unique<CPdfiumNumber>(2);
  CPdfiumNumber* raw = second.get();
  ASSERT_TRUE(list.InsertIndirectObject(7, std::move(second)));
  EXPECT_EQ(list.GetIndirectObject(7), raw);
  EXPECT_EQ(raw->GetModified(), 0u);
  EXPECT_EQ(list.GetLastObjNum(), 7u);
  EXPECT_FALSE(list.InsertIndirectObject(0, std::make_unique<CPdfiumNumber>(1)));
  EXPECT_FALSE(list.InsertIndirectObject(pdfium_limits::kMaxObjectNumber, std::make_unique<CPdfiumNumber>(1)));

  EXPECT_FALSE(list.ReleaseIndirectObject(7));  // made in memory
  ASSERT_TRUE(list.GetOrParseIndirectObject(3));
  EXPECT_TRUE(list.ReleaseIndirectObject(3));
  EXPECT_EQ(list.GetIndirectObject(3), nullptr);
  CPdfiumObject* again = list.GetOrParseIndirectObject(3);
  ASSERT_TRUE(again);
  EXPECT_EQ(loader.loads, 2);
  // A modified object is not dropped: its change would be lost.
  again->AsNumber()->SetInteger(5);
  EXPECT_FALSE(list.ReleaseIndirectObject(3));
  EXPECT_FALSE(list.ReleaseIndirectObject(99));
}

TEST(ObjectListTest, TakeHandsOverTheObjectFreeStanding) {
  CPdfiumObjectList from, to;
  CPdfiumName* name = from.NewIndirect<CPdfiumName>("A");
  ASSERT_EQ(name->GetObjNum(), 1u);
  std::unique_ptr<CPdfiumObject> taken = from.TakeIndirectObject(1);
  ASSERT_EQ(taken.get(), name);
  EXPECT_TRUE(taken->IsDirect());
  EXPECT_EQ(from.GetIndirectObject(1), nullptr);
  EXPECT_EQ(from.TakeIndirectObject(1), nullptr);
  // The taken object can be given a number in another list.
  to.SetLastObjNum(4);
  EXPECT_EQ(to.AddIndirectObject(std::move(taken)), 5u);
  EXPECT_EQ(to.GetIndirectObject(5), name);
}
