/*
 * Walks CTextEnumerator over small float arrays that outlive it and checks the cursor rules a host
 * relies on. A forward enumerator starts before the first element and a reverse one after the
 * last; each move happens first and then reports whether it landed on an element. Two traits
 * classes let the tests show that positions pass only between enumerators of one class over one
 * range. Holder releases the references that Create and Clone hand over.
 */
#include "hostapi/text/text_enumerator.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct FloatTraits {
  using Element = float;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = {0x5e1a0c01, 0x1b2c, 0x4d3e, {0x91, 0x02, 0x33, 0x44, 0x55, 0x66, 0x77, 0x01}};
  static bool Write(const float& value, void*, void* out) {
    *static_cast<float*>(out) = value;
    return true;
  }
  static void WriteNone(void* out) { *static_cast<float*>(out) = 0; }
};

struct OtherTraits : FloatTraits {
  // The element type and Write stay those of the base, so when SetPosition between the two is
  // refused over the same range, the class is the cause.
  static constexpr PdfInterfaceId kId = {0x5e1a0c02, 0x1b2c, 0x4d3e, {0x91, 0x02, 0x33, 0x44, 0x55, 0x66, 0x77, 0x02}};
};

using FloatEnumerator = CTextEnumerator<FloatTraits>;

struct Released {
  void operator()(IPdfUnknown* object) const {
    if (object) object->Release();
  }
};
using Holder = std::unique_ptr<IPdfTextEnumerator, Released>;

TEST(TextEnumerator, OneElementWalksBothWaysAndRestartsBeforeTheStart) {
  const std::array<float, 1> values = {7.5f};
  Holder e(FloatEnumerator::Create(values.data(), values.data() + 1, nullptr, false));
  float v = -1;
  EXPECT_FALSE(e->GetCurrent(&v));
  // v held -1, so the 0 shows that a failed read still overwrites the caller's value.
  EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(e->MoveNext());
  EXPECT_TRUE(e->GetCurrent(&v));
  EXPECT_EQ(v, 7.5f);
  EXPECT_FALSE(e->MoveNext());
  // The failed MoveNext left the cursor past the end, so one step back lands on the element again
  // and the next falls before the start.
  EXPECT_TRUE(e->MovePrevious());
  EXPECT_FALSE(e->MovePrevious());
  EXPECT_TRUE(e->MoveNext());
  EXPECT_TRUE(e->GetCurrent(&v));
  EXPECT_EQ(v, 7.5f);
}

TEST(TextEnumerator, ReverseStartsOnTheEndAndEmptyAnswersFalse) {
  const std::array<float, 3> values = {1, 2, 3};
  Holder r(FloatEnumerator::Create(values.data(), values.data() + 3, nullptr, true));
  float v = 0;
  EXPECT_FALSE(r->MoveNext());
  EXPECT_TRUE(r->MovePrevious());
  EXPECT_TRUE(r->GetCurrent(&v));
  EXPECT_EQ(v, 3.0f);
  Holder empty(FloatEnumerator::Create(values.data(), values.data(), nullptr, true));
  EXPECT_FALSE(empty->MovePrevious());
  EXPECT_FALSE(empty->MoveNext());
}

TEST(TextEnumerator, ClonesAndPositionsPassOnlyWithinOneClassAndOneRange) {
  const std::array<float, 3> values = {1, 2, 3};
  const std::array<float, 2> others = {8, 9};
  Holder a(FloatEnumerator::Create(values.data(), values.data() + 3, nullptr, false));
  ASSERT_TRUE(a->MoveNext());
  ASSERT_TRUE(a->MoveNext());
  Holder clone(a->Clone());
  EXPECT_TRUE(a->IsSamePosition(clone.get()));
  EXPECT_TRUE(clone->MoveNext());
  EXPECT_FALSE(a->IsSamePosition(clone.get()));

  // The place passes, the started state does not.
  Holder fresh(FloatEnumerator::Create(values.data(), values.data() + 3, nullptr, false));
  EXPECT_TRUE(fresh->SetPosition(a.get()));
  EXPECT_TRUE(fresh->IsSamePosition(a.get()));
  float v = 0;
  // a stands on 2 after two moves, yet fresh yields 1 and not 3: its own first MoveNext still
  // begins at the first element.
  EXPECT_TRUE(fresh->MoveNext());
  EXPECT_TRUE(fresh->GetCurrent(&v));
  EXPECT_EQ(v, 1.0f);

  Holder other(CTextEnumerator<OtherTraits>::Create(values.data(), values.data() + 3, nullptr, false));
  EXPECT_FALSE(other->SetPosition(a.get()));
  EXPECT_FALSE(other->IsSamePosition(a.get()));
  EXPECT_FALSE(a->SetPosition(nullptr));

  Holder foreign(FloatEnumerator::Create(others.data(), others.data() + 2, nullptr, false));
  EXPECT_FALSE(foreign->SetPosition(a.get()));
}

}  // namespace
