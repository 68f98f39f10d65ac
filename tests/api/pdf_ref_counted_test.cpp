#include "api/pdf_ref_counted.h"

#include <gtest/gtest.h>

#include <cstring>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "tests/api/slot_call.h"

namespace {

using vantrel::testing::CallSlot;

int g_destroyed = 0;

class OneInterface : public CPdfRefCounted<IPdfWideString> {
 public:
  ~OneInterface() override { ++g_destroyed; }
  const wchar_t* GetString() override { return L""; }
  uint32_t GetLength() override { return 0; }
};

class IFirst : public IPdfUnknown {
 public:
  virtual int First() = 0;
};
class ISecond : public IPdfUnknown {
 public:
  virtual int Second() = 0;
};

class TwoInterfaces : public CPdfRefCounted<IFirst, ISecond> {
 public:
  ~TwoInterfaces() override { ++g_destroyed; }
  int First() override { return 1; }
  int Second() override { return 2; }
};

int64_t CountAt(const void* object, size_t offset) {
  int64_t count;
  std::memcpy(&count, static_cast<const char*>(object) + offset, sizeof count);
  return count;
}

TEST(RefCounted, AddRefAndReleaseFollowTheConvention) {
  g_destroyed = 0;
  auto* object = new OneInterface;
  EXPECT_EQ(object->AddRef(), 2);
  EXPECT_EQ(object->Release(), 1);
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_EQ(g_destroyed, 1);
}

TEST(RefCounted, CountSitsRightAfterTheTablePointer) {
  auto* object = new OneInterface;
  EXPECT_EQ(CountAt(object, sizeof(void*)), 1);
  object->AddRef();
  EXPECT_EQ(CountAt(object, sizeof(void*)), 2);
  object->Release();
  object->Release();
}

TEST(RefCounted, TwoInterfacesShareOneCountAfterTheSecondTable) {
  g_destroyed = 0;
  auto* object = new TwoInterfaces;
  ISecond* second = object;
  EXPECT_EQ(reinterpret_cast<char*>(second) - reinterpret_cast<char*>(object),
            static_cast<ptrdiff_t>(sizeof(void*)));
  EXPECT_EQ(CountAt(object, 2 * sizeof(void*)), 1);
  EXPECT_EQ(second->AddRef(), 2);  // through the second table
  EXPECT_EQ(CountAt(object, 2 * sizeof(void*)), 2);
  EXPECT_EQ(CallSlot<int64_t>(second, 4), 1);  // Release by slot
  EXPECT_EQ(static_cast<IFirst*>(object)->Release(), 0);
  EXPECT_EQ(g_destroyed, 1);
}

TEST(RefCounted, QueryInterfaceAnswersFalseAndLeavesTheOutPointer) {
  auto* object = new OneInterface;
  int sentinel = 0;
  void* out = &sentinel;
  EXPECT_FALSE(object->QueryInterface(PdfInterfaceId{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, &out));
  EXPECT_EQ(out, &sentinel);
  // Slot 2 is QueryInterface, slot 3 AddRef.
  PdfInterfaceId id{};
  EXPECT_FALSE(CallSlot<bool>(object, 2, &id, &out));
  EXPECT_EQ(CallSlot<int64_t>(object, 3), 2);
  object->Release();
  object->Release();
}

TEST(RefCounted, PdfRefReleasesItsReference) {
  g_destroyed = 0;
  {
    PdfRef<OneInterface> held(new OneInterface);
    PdfRef<OneInterface> copy = held;
    EXPECT_EQ(held->AddRef(), 3);
    held->Release();
    PdfRef<OneInterface> moved = std::move(copy);
    EXPECT_FALSE(copy);
  }
  EXPECT_EQ(g_destroyed, 1);
}

}  // namespace
