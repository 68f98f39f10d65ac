#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "tests/platform/pdf/object/object_test_util.h"

namespace {

// An indirect root with a chain three levels deep:
// root (object 1) /A -> dictionary /B -> array [0] -> dictionary `leaf`.
struct Chain {
  CPdfiumObjectList list;
  CPdfiumDictionary* root = nullptr;
  CPdfiumDictionary* middle = nullptr;
  CPdfiumArray* array = nullptr;
  CPdfiumDictionary* leaf = nullptr;
  CPdfiumNumber* target = nullptr;  // an indirect number, object 2
  bool oldDestroyed = false;        // the leaf's /Old value was destroyed

  Chain() {
    root = list.NewIndirect<CPdfiumDictionary>();
    middle = root->SetNewFor<CPdfiumDictionary>("A");
    array = middle->SetNewFor<CPdfiumArray>("B");
    leaf = array->AppendNew<CPdfiumDictionary>();
    leaf->SetFor("Old", pdfium_test::TrackedValue(&oldDestroyed));
    target = list.NewIndirect<CPdfiumNumber>(7);
    array->AppendNew<CPdfiumNull>();
    root->SetModified(0);
    target->SetModified(0);
  }
};

struct StoreRow {
  const char* name;
  // Performs the store; returns what the container gave back.
  std::function<CPdfiumObject*(Chain&)> store;
  // What the leaf holds under /Old afterwards: kind, or 0 when absent.
  uint32_t oldKind;
  bool oldDestroyed;
  bool rootModified;
};

}  // namespace

TEST(StoreRuleTest, EachRule) {
  const StoreRow rows[] = {
      {"a direct value is adopted and replaces (destroying) the old one",
       [](Chain& c) { return c.leaf->SetFor("Old", std::make_unique<CPdfiumName>("N")); },
       static_cast<uint32_t>(PdfiumObjectKind::kName), true, true},
      {"an indirect value is stored as a new reference",
       [](Chain& c) { return c.leaf->SetFor("Old", c.target, &c.list); },
       static_cast<uint32_t>(PdfiumObjectKind::kReference), true, true},
      {"storing the same value again changes nothing",
       [](Chain& c) { return c.leaf->SetFor("Old", c.leaf->GetObjectFor("Old"), &c.list); },
       static_cast<uint32_t>(PdfiumObjectKind::kStream), false, false},
      {"nullptr removes the key",
       [](Chain& c) { return c.leaf->SetFor("Old", nullptr); }, 0, true, true},
      {"a direct null removes the key",
       [](Chain& c) { return c.leaf->SetFor("Old", std::make_unique<CPdfiumNull>()); }, 0, true, true},
      {"removal destroys the value",
       [](Chain& c) {
         c.leaf->RemoveFor("Old");
         return nullptr;
       },
       0, true, true},
      {"a new key leaves the old one alone",
       [](Chain& c) { return c.leaf->SetFor("New", std::make_unique<CPdfiumNumber>(1)); },
       static_cast<uint32_t>(PdfiumObjectKind::kStream), false, true},
  };
  for (const StoreRow& row : rows) {
    SCOPED_TRACE(row.name);
    Chain chain;
    CPdfiumObject* stored = row.store(chain);
    const CPdfiumObject* old = chain.leaf->GetObjectFor("Old");
    EXPECT_EQ(old ? static_cast<uint32_t>(old->GetKind()) : 0u, row.oldKind);
    EXPECT_EQ(chain.oldDestroyed, row.oldDestroyed);
    EXPECT_EQ(chain.root->GetModified(), row.rootModified ? 1u : 0u);
    // Only the root carries the flag.
    EXPECT_EQ(chain.leaf->GetModified(), 0u);
    EXPECT_EQ(chain.middle->GetModified(), 0u);
    if (stored) {
      EXPECT_EQ(stored->GetParent(), chain.leaf);
    }
  }
}

TEST(StoreRuleTest, IndirectValueStaysWhereItIs) {
  Chain chain;
  CPdfiumObject* stored = chain.array->Append(chain.target, &chain.list);
  ASSERT_TRUE(stored && stored->IsReference());
  EXPECT_EQ(stored->AsReference()->GetRefObjNum(), chain.target->GetObjNum());
  EXPECT_EQ(stored->GetDirect(), chain.target);
  EXPECT_EQ(chain.target->GetParent(), nullptr);
  EXPECT_EQ(chain.list.GetIndirectObject(chain.target->GetObjNum()), chain.target);
  EXPECT_EQ(chain.array->GetIntegerAt(2), 7);
  // Without a list the reference is stored but does not resolve.
  CPdfiumObject* loose = chain.array->Append(chain.target, nullptr);
  ASSERT_TRUE(loose && loose->IsReference());
  EXPECT_EQ(loose->GetDirect(), nullptr);
  // Storing the same reference again is no change.
  chain.root->SetModified(0);
  EXPECT_EQ(chain.array->SetAt(2, chain.target, &chain.list), chain.array->GetObjectAt(2));
  EXPECT_EQ(chain.root->GetModified(), 0u);
}

TEST(StoreRuleTest, ArrayStoresFollowTheSameRule) {
  Chain chain;
  bool destroyed = false;
  ASSERT_TRUE(chain.array->SetAt(1, pdfium_test::TrackedValue(&destroyed)));
  EXPECT_FALSE(destroyed);
  chain.root->SetModified(0);
  // Arrays keep nulls.
  ASSERT_TRUE(chain.array->SetAt(1, std::make_unique<CPdfiumNull>()));
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(chain.array->GetObjectAt(1)->IsNull());
  EXPECT_EQ(chain.root->GetModified(), 1u);
  // Out-of-range stores change nothing and leave the value with the caller.
  auto value = std::make_unique<CPdfiumNumber>(3);
  EXPECT_EQ(chain.array->SetAt(5, std::move(value)), nullptr);
  EXPECT_NE(value, nullptr);
  EXPECT_EQ(chain.array->InsertAt(3, std::move(value)), nullptr);
  ASSERT_NE(value, nullptr);
  CPdfiumObject* inserted = chain.array->InsertAt(1, std::move(value));
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(chain.array->GetObjectAt(1), inserted);
  EXPECT_EQ(chain.array->GetCount(), 3u);
  EXPECT_EQ(chain.array->Append(nullptr), nullptr);
}

TEST(StoreRuleTest, RefusesValuesThatWouldHaveTwoOwners) {
  Chain chain;
  // A child of another container is not adopted.
  CPdfiumObject* child = chain.middle->GetObjectFor("B");
  EXPECT_EQ(chain.leaf->SetFor("Twice", child), nullptr);
  EXPECT_EQ(child->GetParent(), chain.middle);
  // A free-standing container cannot be stored inside itself or its children.
  auto loose = std::make_unique<CPdfiumDictionary>();
  CPdfiumDictionary* inner = loose->SetNewFor<CPdfiumDictionary>("In");
  std::unique_ptr<CPdfiumObject> owner = std::move(loose);
  EXPECT_EQ(inner->SetFor("Loop", std::move(owner)), nullptr);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(inner->GetCount(), 0u);
}

TEST(StoreRuleTest, ModifiedFlagFromScalarAndStreamChanges) {
  Chain chain;
  CPdfiumNumber* number = chain.leaf->SetNewFor<CPdfiumNumber>("N", 1);
  chain.root->SetModified(0);
  number->SetInteger(1);
  EXPECT_EQ(chain.root->GetModified(), 0u);
  number->SetNumber(2.5f);
  EXPECT_EQ(chain.root->GetModified(), 1u);
  chain.target->SetInteger(8);
  EXPECT_EQ(chain.target->GetModified(), 1u);
}

TEST(StoreRuleTest, MakeIndirectMovesTheValueItselfAndLeavesAReference) {
  Chain chain;
  // The dictionary under /A, with what hangs below it, becomes object 3:
  // the same object, so pointers into it stay good, in the same place.
  chain.root->SetNewFor<CPdfiumNumber>("Z", 1);
  chain.root->SetModified(0);
  CPdfiumObject* moved = chain.root->MakeIndirectFor("A", &chain.list);
  ASSERT_EQ(moved, chain.middle);
  EXPECT_EQ(chain.middle->GetObjNum(), 3u);
  EXPECT_EQ(chain.middle->GetParent(), nullptr);
  EXPECT_EQ(chain.list.GetIndirectObject(3), chain.middle);
  EXPECT_EQ(chain.root->GetKeyAt(0), "A");
  ASSERT_TRUE(chain.root->GetObjectFor("A")->IsReference());
  EXPECT_EQ(chain.root->GetObjectFor("A")->GetParent(), chain.root);
  EXPECT_EQ(chain.root->GetDictFor("A"), chain.middle);
  EXPECT_EQ(chain.root->GetModified(), 1u);
  EXPECT_EQ(chain.middle->GetModified(), 1u);
  EXPECT_EQ(chain.leaf->GetRoot(), chain.middle);
  EXPECT_FALSE(chain.oldDestroyed);
  // The same in an array.
  CPdfiumObject* leaf = chain.array->MakeIndirectAt(0, &chain.list);
  ASSERT_EQ(leaf, chain.leaf);
  EXPECT_EQ(chain.leaf->GetObjNum(), 4u);
  EXPECT_EQ(chain.array->GetDictAt(0), chain.leaf);
  EXPECT_EQ(chain.array->GetCount(), 2u);
  EXPECT_FALSE(chain.oldDestroyed);
  // Indirect, absent and out-of-range values, or no list: nothing changes.
  EXPECT_EQ(chain.root->MakeIndirectFor("A", &chain.list), nullptr);
  EXPECT_EQ(chain.root->MakeIndirectFor("Missing", &chain.list), nullptr);
  EXPECT_EQ(chain.array->MakeIndirectAt(5, &chain.list), nullptr);
  EXPECT_EQ(chain.root->MakeIndirectFor("Z", nullptr), nullptr);
  EXPECT_EQ(chain.root->GetIntegerFor("Z"), 1);
  EXPECT_EQ(chain.root->GetObjectFor("Z")->GetParent(), chain.root);
}

TEST(ReleaseTest, DestroysOnlyFreeStandingDirectObjects) {
  Chain chain;
  bool destroyed = false;
  pdfium_test::TrackedValue(&destroyed).release()->Release();
  EXPECT_TRUE(destroyed);
  // A container's child and an indirect object survive Release.
  chain.leaf->GetObjectFor("Old")->Release();
  EXPECT_FALSE(chain.oldDestroyed);
  chain.target->Release();
  EXPECT_EQ(chain.list.GetIndirectObject(chain.target->GetObjNum())->GetInteger(), 7);
}
