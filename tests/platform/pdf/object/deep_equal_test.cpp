#include <gtest/gtest.h>

#include <vector>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Two lists, each holding a pair of dictionaries that name each other:
// 1 /Next -> 2, 2 /Next -> 1.
struct Cycle {
  CPdfiumObjectList list;
  CPdfiumDictionary* first;
  CPdfiumDictionary* second;
  explicit Cycle(int value) {
    first = list.NewIndirect<CPdfiumDictionary>();
    second = list.NewIndirect<CPdfiumDictionary>();
    first->SetFor("Next", second, &list);
    second->SetFor("Next", first, &list);
    first->SetNewFor<CPdfiumNumber>("V", value);
    second->SetNewFor<CPdfiumNumber>("V", 2);
  }
};

}  // namespace

TEST(DeepEqualTest, ReferenceCyclesCompareByValue) {
  Cycle a(1);
  Cycle b(1);
  Cycle c(9);
  EXPECT_TRUE(PdfiumDeepEqual(a.first, b.first));
  EXPECT_TRUE(PdfiumDeepEqual(a.first->GetObjectFor("Next"), b.first->GetObjectFor("Next")));
  EXPECT_FALSE(PdfiumDeepEqual(a.first, c.first));
  EXPECT_FALSE(PdfiumDeepEqual(a.first, a.second));
  EXPECT_TRUE(PdfiumDeepEqual(a.first, a.first));
}

TEST(DeepEqualTest, ValuesKindsAndShapes) {
  CPdfiumNumber integer(3);
  CPdfiumNumber real(3.0f);
  CPdfiumNumber other(3.5f);
  EXPECT_TRUE(PdfiumDeepEqual(&integer, &real));  // numbers compare by value
  EXPECT_FALSE(PdfiumDeepEqual(&integer, &other));
  CPdfiumString literal("x");
  CPdfiumString hex("x", true);
  CPdfiumName name("x");
  EXPECT_TRUE(PdfiumDeepEqual(&literal, &hex));
  EXPECT_FALSE(PdfiumDeepEqual(&literal, &name));
  EXPECT_TRUE(PdfiumDeepEqual(nullptr, nullptr));
  EXPECT_FALSE(PdfiumDeepEqual(&literal, nullptr));

  CPdfiumDictionary d1;
  CPdfiumDictionary d2;
  d1.SetNewFor<CPdfiumNumber>("A", 1);
  d1.SetNewFor<CPdfiumNumber>("B", 2);
  d2.SetNewFor<CPdfiumNumber>("B", 2);
  d2.SetNewFor<CPdfiumNumber>("A", 1);
  EXPECT_TRUE(PdfiumDeepEqual(&d1, &d2));  // entry order does not matter
  d2.SetNewFor<CPdfiumNumber>("C", 3);
  EXPECT_FALSE(PdfiumDeepEqual(&d1, &d2));

  CPdfiumArray a1;
  CPdfiumArray a2;
  a1.AppendNew<CPdfiumNumber>(1);
  a1.AppendNew<CPdfiumNumber>(2);
  a2.AppendNew<CPdfiumNumber>(2);
  a2.AppendNew<CPdfiumNumber>(1);
  EXPECT_FALSE(PdfiumDeepEqual(&a1, &a2));  // array order does
}

TEST(DeepEqualTest, UnresolvableReferences) {
  CPdfiumObjectList list;
  CPdfiumReference missing1(&list, 40);
  CPdfiumReference missing2(&list, 40);
  CPdfiumReference missing3(&list, 41);
  CPdfiumNull null;
  EXPECT_TRUE(PdfiumDeepEqual(&missing1, &missing2));
  EXPECT_FALSE(PdfiumDeepEqual(&missing1, &missing3));
  EXPECT_FALSE(PdfiumDeepEqual(&missing1, &null));
}

TEST(DeepEqualTest, StreamsCompareDictionaryAndData) {
  CPdfiumStream s1;
  CPdfiumStream s2;
  s1.SetData(reinterpret_cast<const uint8_t*>("abc"), 3, false);
  s2.SetData(reinterpret_cast<const uint8_t*>("abc"), 3, false);
  EXPECT_TRUE(PdfiumDeepEqual(&s1, &s2));
  s2.SetData(reinterpret_cast<const uint8_t*>("abd"), 3, false);
  EXPECT_FALSE(PdfiumDeepEqual(&s1, &s2));
}

TEST(CloneTest, ReferencesStayReferencesAndCopiesAreIndependent) {
  Cycle cycle(1);
  std::unique_ptr<CPdfiumObject> copy = cycle.first->Clone();
  ASSERT_TRUE(copy && copy->IsDictionary());
  EXPECT_EQ(copy->GetObjNum(), 0u);
  EXPECT_EQ(copy->GetParent(), nullptr);
  const CPdfiumObject* next = copy->AsDictionary()->GetObjectFor("Next");
  ASSERT_TRUE(next->IsReference());
  EXPECT_EQ(next->GetDirect(), cycle.second);
  EXPECT_TRUE(PdfiumDeepEqual(copy.get(), cycle.first));
  copy->AsDictionary()->SetNewFor<CPdfiumNumber>("V", 5);
  EXPECT_EQ(cycle.first->GetIntegerFor("V"), 1);
  EXPECT_EQ(copy->GetModified(), 1u);
  EXPECT_EQ(PdfiumCloneObject(nullptr), nullptr);
}
