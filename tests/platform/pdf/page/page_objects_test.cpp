// The page-object list: insertion, removal with and without destroying,
// replacement, positions, owns and delete-removed flags, list swaps and
// non-owning copies.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Path objects sharing one path with the test: when an object is
// destroyed the path's count drops.
class PageObjectList : public ::testing::Test {
 protected:
  PageObjectList() { probe_.Emplace(); }
  CPdfiumPathObject* Make() {
    auto* object = new CPdfiumPathObject();
    object->path = probe_;
    ++made_;
    return object;
  }
  int Destroyed() const { return made_ - (probe_.GetRefCount() - 1); }
  std::vector<CPdfiumPageObject*> Order(const CPdfiumPageObjects& list) {
    std::vector<CPdfiumPageObject*> order;
    for (PdfiumObjectPosition pos = list.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      order.push_back(CPdfiumPageObjects::GetObjectAt(pos));
    }
    return order;
  }

  CPdfiumPath probe_;
  int made_ = 0;
  CPdfiumPageObjects list_{nullptr, nullptr, nullptr, nullptr, nullptr};
};

TEST_F(PageObjectList, InsertsAtFrontBackAndAfterPositions) {
  CPdfiumPageObject* a = Make();
  CPdfiumPageObject* b = Make();
  CPdfiumPageObject* c = Make();
  CPdfiumPageObject* d = Make();
  PdfiumObjectPosition posA = list_.AddTail(a);
  list_.AddTail(c);
  list_.InsertAfter(posA, b);
  list_.AddHead(d);
  EXPECT_EQ(Order(list_), (std::vector<CPdfiumPageObject*>{d, a, b, c}));
  // A null position appends.
  CPdfiumPageObject* e = Make();
  list_.InsertAfter(nullptr, e);
  EXPECT_EQ(list_.GetObjectByIndex(4), e);
  EXPECT_EQ(list_.IndexOf(b), 2u);
  EXPECT_EQ(list_.IndexOf(nullptr), list_.GetCount());
  EXPECT_EQ(list_.GetObjectByIndex(5), nullptr);
  EXPECT_EQ(list_.GetObjectAt(list_.Find(c)), c);
}

TEST_F(PageObjectList, PositionsStayWhileOtherObjectsComeAndGo) {
  CPdfiumPageObject* a = Make();
  PdfiumObjectPosition pos = list_.AddTail(a);
  for (int i = 0; i < 100; ++i) list_.AddHead(Make());
  for (int i = 0; i < 50; ++i) list_.Remove(list_.GetHeadPosition());
  EXPECT_EQ(CPdfiumPageObjects::GetObjectAt(pos), a);
  EXPECT_EQ(list_.GetTailPosition(), pos);
}

TEST_F(PageObjectList, RemoveDestroysOnlyWhenTheListOwnsAndDeletesRemoved) {
  struct Case {
    bool owns;
    bool deleteRemoved;
    int destroyed;
  };
  for (const Case& row : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
    CPdfiumPageObjects list(nullptr, nullptr, nullptr, nullptr, nullptr);
    list.SetOwnsObjects(row.owns);
    list.SetDeletesRemovedObjects(row.deleteRemoved);
    const int before = Destroyed();
    CPdfiumPathObject* object = Make();
    list.Remove(list.AddTail(object));
    EXPECT_EQ(Destroyed() - before, row.destroyed) << row.owns << row.deleteRemoved;
    EXPECT_EQ(list.GetCount(), 0u);
    if (row.destroyed == 0) delete object;
  }
}

TEST_F(PageObjectList, ReplaceHandsBackTheOldObjectUnlessItIsDestroyed) {
  CPdfiumPageObject* a = Make();
  PdfiumObjectPosition pos = list_.AddTail(a);
  CPdfiumPageObject* b = Make();
  EXPECT_EQ(list_.Replace(pos, b), nullptr);
  EXPECT_EQ(Destroyed(), 1);
  list_.SetDeletesRemovedObjects(false);
  CPdfiumPageObject* c = Make();
  std::unique_ptr<CPdfiumPageObject> old(list_.Replace(pos, c));
  EXPECT_EQ(old.get(), b);
  EXPECT_EQ(CPdfiumPageObjects::GetObjectAt(pos), c);
}

TEST_F(PageObjectList, UnlinkGivesTheObjectToTheCaller) {
  CPdfiumPageObject* a = Make();
  std::unique_ptr<CPdfiumPageObject> taken(list_.Unlink(list_.AddTail(a)));
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(Destroyed(), 0);
  EXPECT_TRUE(list_.IsEmpty());
}

TEST_F(PageObjectList, DestructionDestroysOnlyOwnedObjects) {
  {
    CPdfiumPageObjects owning(nullptr, nullptr, nullptr, nullptr, nullptr);
    owning.AddTail(Make());
    owning.AddTail(Make());
  }
  EXPECT_EQ(Destroyed(), 2);
}

TEST_F(PageObjectList, SwapExchangesListsAndOwnership) {
  CPdfiumPageObject* a = Make();
  CPdfiumPageObject* b = Make();
  list_.AddTail(a);
  CPdfiumPageObjects other(nullptr, nullptr, nullptr, nullptr, nullptr);
  other.SetOwnsObjects(false);
  other.AddTail(b);
  ASSERT_TRUE(CPdfiumPageObjects::SwapObjectLists(&list_, &other));
  EXPECT_EQ(Order(list_), (std::vector<CPdfiumPageObject*>{b}));
  EXPECT_EQ(Order(other), (std::vector<CPdfiumPageObject*>{a}));
  EXPECT_FALSE(list_.OwnsObjects());
  EXPECT_TRUE(other.OwnsObjects());
  EXPECT_FALSE(CPdfiumPageObjects::SwapObjectLists(nullptr, &other));
  other.RemoveAll();
  EXPECT_EQ(Destroyed(), 1);
  delete b;
}

TEST_F(PageObjectList, NonOwningCopyListsTheSameObjectsAndDestroysNone) {
  CPdfiumPageObject* a = Make();
  CPdfiumPageObject* b = Make();
  list_.AddTail(a);
  list_.AddTail(b);
  list_.SetBBox(CPdfiumRect::FromLRBT(0, 10, 0, 20));
  list_.SetTransparency(CPdfiumPageObjects::kTransparencyGroup);
  {
    std::unique_ptr<CPdfiumPageObjects> copy = list_.MakeNonOwningCopy();
    EXPECT_EQ(Order(*copy), Order(list_));
    EXPECT_FALSE(copy->OwnsObjects());
    EXPECT_EQ(copy->GetBBox(), list_.GetBBox());
    EXPECT_EQ(copy->GetTransparency(), 256);
    copy->Remove(copy->GetHeadPosition());
  }
  EXPECT_EQ(Destroyed(), 0);
  EXPECT_EQ(list_.GetCount(), 2u);
}

}  // namespace
