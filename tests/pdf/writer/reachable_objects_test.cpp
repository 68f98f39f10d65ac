// Reference walks: the visit order and stop rules of WalkReferences and the
// copies made by MapReferences, on documents built in memory.

#include "pdf/writer/reachable_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// A set-based walk from `start`: the numbers in visiting order.
std::vector<uint32_t> Walk(const CWriterObject& start) {
  // The set answers the stop question and the vector keeps the order, because a std::set alone
  // would give the numbers back sorted.
  std::set<uint32_t> seen;
  std::vector<uint32_t> order;
  WalkReferences(
      start, [&](uint32_t n) { return seen.count(n) > 0; },
      [&](uint32_t n) {
        // The visit has to record the number itself. In a cycle such as 1 to 2 and back to 1, the
        // walk ends only because the first callback now answers true for 1.
        seen.insert(n);
        order.push_back(n);
      });
  return order;
}

// Page tree 1 -> Kids [2 3]; both pages point back to 1 as Parent, page 3
// also to a missing object 9 and to resources 4.
struct PageTree {
  // The references below are made with this member's address, so a PageTree is used where it was
  // built; a copy would hold references made for another document.
  CPdfiumDocument document;
  PageTree() {
    auto pages = std::make_unique<CPdfiumDictionary>();
    auto* kids = pages->SetNewFor<CPdfiumArray>("Kids");
    // Objects 2 and 3 are not in the document yet. A reference names its target by number, so the
    // target has to be there only when a walk looks it up.
    kids->AppendNew<CPdfiumReference>(&document, 2);
    kids->AppendNew<CPdfiumReference>(&document, 3);
    document.InsertIndirectObject(1, std::move(pages));
    for (uint32_t n : {2u, 3u}) {
      auto page = std::make_unique<CPdfiumDictionary>();
      page->SetNewFor<CPdfiumReference>("Parent", &document, 1);
      if (n == 3) {
        // Nothing is inserted under 9. The walk still has to visit that number and then go on to
        // Resources.
        page->SetNewFor<CPdfiumReference>("Missing", &document, 9);
        page->SetNewFor<CPdfiumReference>("Resources", &document, 4);
      }
      document.InsertIndirectObject(n, std::move(page));
    }
    document.InsertIndirectObject(4, std::make_unique<CPdfiumDictionary>());
  }
};

TEST(ReferenceWalk, CycleIsWalkedOnceInDepthFirstOrder) {
  PageTree tree;
  // Trace: 1 leads to 2, whose Parent 1 is already seen; then comes 3, whose Parent is seen too,
  // then 9, which is visited though it has no object, and last 4.
  EXPECT_EQ(Walk(CWriterObject::NewReference(1, &tree.document)), (std::vector<uint32_t>{1, 2, 3, 9, 4}));
}

TEST(ReferenceWalk, SeenNumberEndsTheBranch) {
  PageTree tree;
  std::vector<uint32_t> visited;
  // The stop question comes before the visit, even for the starting reference. As 1 counts as
  // seen, neither it nor the pages behind it are visited.
  WalkReferences(
      CWriterObject::NewReference(1, &tree.document), [](uint32_t n) { return n == 1; },
      [&](uint32_t n) { visited.push_back(n); });
  EXPECT_TRUE(visited.empty());
}

TEST(ReferenceWalk, ScalarsAskNothing) {
  int calls = 0;
  // Both callbacks raise the same counter, so a single call of either one fails the test.
  auto seen = [&](uint32_t) { return ++calls, false; };
  auto visit = [&](uint32_t) { ++calls; };
  WalkReferences(CWriterObject::NewInteger(3), seen, visit);
  WalkReferences(CWriterObject(), seen, visit);
  WalkReferences(MakeWriterObject(nullptr, false), seen, visit);
  EXPECT_EQ(calls, 0);
  // With nothing to ask, empty function objects are never called.
  EXPECT_NO_THROW(WalkReferences(CWriterObject::NewInteger(3), nullptr, nullptr));
  // A reference does need an answer, so the empty function is called and std::bad_function_call
  // comes out. The null document plays no part, since the question is asked before any lookup.
  EXPECT_THROW(WalkReferences(CWriterObject::NewReference(1, nullptr), nullptr, nullptr), std::bad_function_call);
}

TEST(ReferenceWalk, DirectContainerStartsTheWalk) {
  PageTree tree;
  // A direct array has no object number, so it adds nothing to the order itself. Its elements are
  // taken in turn: 4 is a leaf, 2 leads up to 1, and 1 leads to 3 and then 9, with 4 already seen
  // by then.
  CWriterObject array = CWriterObject::NewArray();
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewReference(4, &tree.document)));
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewReference(2, &tree.document)));
  EXPECT_EQ(Walk(array), (std::vector<uint32_t>{4, 2, 1, 3, 9}));
}

// A chain of 100,000 objects, each naming the next: the walk goes the whole
// way without using the stack, and a cycle closing the chain ends it.
TEST(ReferenceWalk, HostileLongReferenceChain) {
  constexpr uint32_t kLinks = 100000;
  CPdfiumDocument document;
  for (uint32_t n = 1; n <= kLinks; ++n) {
    auto link = std::make_unique<CPdfiumDictionary>();
    // The last object names 1 again: 99,999 names 100,000, and 100,000 names 1.
    link->SetNewFor<CPdfiumReference>("Next", &document, n == kLinks ? 1 : n + 1);
    ASSERT_TRUE(document.InsertIndirectObject(n, std::move(link)));
  }
  std::vector<uint32_t> order = Walk(CWriterObject::NewReference(1, &document));
  ASSERT_EQ(order.size(), kLinks);
  EXPECT_EQ(order.front(), 1u);
  EXPECT_EQ(order.back(), kLinks);

  // Mapping copies only the start's own value, whatever the chain behind it.
  CWriterObject mapped = MapReferences(CWriterObject::NewReference(1, &document).GetDirectView(),
                                       [](const CWriterObject& ref) {
                                         // A null document is enough, as the result is only asked
                                         // for its number.
                                         return CWriterObject::NewReference(ref.GetObjectNumber() + 7, nullptr);
                                       });
  // Object 1's Next is 2, and 2 + 7 = 9.
  EXPECT_EQ(mapped.GetDictElement("Next").GetObjectNumber(), 9u);
}

// A mapping whose output can't be mistaken for its input: 1 becomes 101. The new reference has no
// document, so the tests read just its number.
CWriterObject ShiftBy100(const CWriterObject& ref) {
  return CWriterObject::NewReference(ref.GetObjectNumber() + 100, nullptr);
}

TEST(ReferenceMap, ReferencesAreReplacedInACopy) {
  CWriterObject array = CWriterObject::NewArray();
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewReference(1, nullptr)));
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewName("Name")));
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewInteger(5)));
  CWriterObject nested = CWriterObject::NewDictionary();
  ASSERT_TRUE(nested.SetDictElement("R", CWriterObject::NewReference(2, nullptr)));
  ASSERT_TRUE(array.AppendToArray(nested));

  CWriterObject mapped = MapReferences(array, ShiftBy100);
  ASSERT_EQ(mapped.GetArrayCount(), 4u);
  EXPECT_EQ(mapped.GetArrayElement(0).GetObjectNumber(), 101u);
  EXPECT_STREQ(mapped.GetArrayElement(1).GetNameText(), "Name");
  EXPECT_EQ(mapped.GetArrayElement(2).GetObject()->GetInteger(), 5);
  EXPECT_EQ(mapped.GetArrayElement(3).GetDictElement("R").GetObjectNumber(), 102u);
  // The given array is unchanged.
  EXPECT_EQ(array.GetArrayElement(0).GetObjectNumber(), 1u);
  // The nested dictionary shows that the copy goes all the way down; one shared between the two
  // arrays would read 102 here.
  EXPECT_EQ(array.GetArrayElement(3).GetDictElement("R").GetObjectNumber(), 2u);
}

TEST(ReferenceMap, MapCallsFollowDepthFirstOrder) {
  // [ << /A 1 0 R /B [ 2 0 R ] >> 3 0 R ]
  CWriterObject array = CWriterObject::NewArray();
  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("A", CWriterObject::NewReference(1, nullptr)));
  CWriterObject inner = CWriterObject::NewArray();
  ASSERT_TRUE(inner.AppendToArray(CWriterObject::NewReference(2, nullptr)));
  ASSERT_TRUE(dict.SetDictElement("B", inner));
  ASSERT_TRUE(array.AppendToArray(dict));
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewReference(3, nullptr)));
  std::vector<uint32_t> order;
  // The mapped result is dropped, since this test is about the order of the calls.
  MapReferences(array, [&](const CWriterObject& ref) {
    order.push_back(ref.GetObjectNumber());
    return ShiftBy100(ref);
  });
  // The map goes down through A and into B before it returns to the outer array. Going level by
  // level, it would have met 3 first.
  EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(ReferenceMap, FailedMappingFailsTheWhole) {
  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("A", CWriterObject::NewReference(1, nullptr)));
  CWriterObject inner = CWriterObject::NewArray();
  ASSERT_TRUE(inner.AppendToArray(CWriterObject::NewReference(2, nullptr)));
  ASSERT_TRUE(dict.SetDictElement("B", inner));
  auto refuseTwo = [](const CWriterObject& ref) {
    return ref.GetObjectNumber() == 2 ? MakeWriterObject(nullptr, false) : ShiftBy100(ref);
  };
  // The refusal happens two levels down, after A was mapped without trouble. The result is an
  // empty handle and not a dictionary with B left out.
  EXPECT_TRUE(MapReferences(dict, refuseTwo).IsEmpty());
}

TEST(ReferenceMap, NonContainersComeBackAsTheSameHandle) {
  CWriterObject name = CWriterObject::NewName("N");
  // Equal holders mean that the name was handed back and not cloned.
  EXPECT_EQ(MapReferences(name, ShiftBy100).GetHolder(), name.GetHolder());
  EXPECT_EQ(MapReferences(CWriterObject::NewReference(4, nullptr), ShiftBy100).GetObjectNumber(), 104u);
  // An empty input gives an empty result, which is also what a failed mapping gives, so the result
  // alone doesn't tell a caller which of the two happened.
  EXPECT_TRUE(MapReferences(CWriterObject(), ShiftBy100).IsEmpty());
}

}  // namespace
