// Checked object operations: the error text each failure throws, and the
// results on success.

#include "pdf/writer/checked_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

// Callers that catch std::runtime_error also get failed allocations this way.
TEST(CheckedOperations, ErrorTextsAreRuntimeErrors) {
  // "bad allocation" is carried by a runtime error, not std::bad_alloc.
  bool caughtAsBadAlloc = false;
  // std::bad_alloc does not derive from std::runtime_error, so the inner handler would take the
  // one and let the other pass to the outer handler, where the text is compared.
  try {
    try {
      MakeByteBufferChecked(0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
      caughtAsBadAlloc = true;
    }
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "bad allocation");
  }
  EXPECT_FALSE(caughtAsBadAlloc);
}

TEST(CheckedOperations, AccessFailures) {
  CWriterObject array = CWriterObject::NewArray();
  // The one element is a reference without a document behind it. It makes index 1 the first one
  // out of range and also serves as the reference that cannot be resolved.
  array.AppendToArray(CWriterObject::NewReference(3, nullptr));
  CWriterObject dictionary = CWriterObject::NewDictionary();
  CPdfiumDocument noPages;
  struct Case {
    const char* name;
    // The calls are stored and run later inside ThrownText; they capture the objects above by
    // reference, so those must outlive the table.
    std::function<void()> call;
    const char* thrown;
  };
  // The rows share the array and run in order. A failing append must not add an element, since the
  // remove and insert rows after it count on exactly one. Index 100000000 hex would become 0 if it
  // were cut to 32 bits and would then find that element, so the check has to use the full width.
  const Case cases[] = {
      {"element at count", [&] { ArrayAtChecked(array, 1); }, "out of range"},
      {"element past 32 bits", [&] { ArrayAtChecked(array, 0x100000000ull); }, "out of range"},
      {"store empty value", [&] { SetItemChecked(dictionary, "K", CWriterObject()); }, "empty object"},
      {"store into array", [&] { SetItemChecked(array, "K", CWriterObject::NewNull()); }, "bad exception"},
      {"append empty", [&] { ArrayAppendChecked(array, CWriterObject()); }, "empty object"},
      {"append to dictionary", [&] { ArrayAppendChecked(dictionary, CWriterObject::NewNull()); }, "bad exception"},
      {"remove past end", [&] { ArrayRemoveChecked(array, 1); }, "out of range"},
      {"insert past count", [&] { ArrayInsertChecked(array, 2, CWriterObject::NewNull()); }, "out of range"},
      {"dangling reference", [&] { ResolveChecked(array.GetArrayElement(0)); }, "resolve object error"},
      {"page of empty document", [&] { GetPageChecked(&noPages, 0); }, "out of range"},
      {"page without document", [&] { GetPageChecked(nullptr, 0); }, "out of range"},
      {"missing object", [&] { LoadObjectChecked(&noPages, 12); }, "load object failed"},
      {"missing stream", [&] { LoadRawStreamChecked(&noPages, 12); }, "open stream failed"},
      {"count past int range", [&] { MakeIntegerChecked(uint32_t{0x80000000u}); }, "bad exception"},
  };
  // The row's name is printed on failure, as several rows expect the same text.
  for (const Case& c : cases) EXPECT_EQ(ThrownText(c.call), c.thrown) << c.name;
}

TEST(CheckedOperations, SuccessfulAccess) {
  CWriterObject array = CWriterObject::NewArray();
  array.AppendToArray(CWriterObject::NewReference(3, nullptr));
  // The reference comes back as it is; trying to resolve it would fail for lack of a document.
  EXPECT_TRUE(ArrayAtChecked(array, 0).IsReference());  // not resolved
  // With true the new element goes to the front: index 0 is the integer now and the reference has
  // moved to 1.
  ArrayAddChecked(array, MakeIntegerChecked(1), true);
  EXPECT_TRUE(ArrayAtChecked(array, 0).IsInteger());
  // Removing the integer leaves just the reference, hence a count of 1.
  ArrayRemoveChecked(array, 0);
  EXPECT_EQ(array.GetArrayCount(), 1u);
  ArrayRemoveChecked(CWriterObject::NewDictionary(), 5);  // no array: nothing

  CWriterObject name;
  MakeNameChecked(name, "Off");
  EXPECT_STREQ(name.GetNameText(), "Off");
  EXPECT_STREQ(MakeNameFormatted("Doc%d", 12).GetNameText(), "Doc12");
  EXPECT_EQ(MakeStringFormatted("%s-%d", "a", 4).GetStringLength(), 3u);
  // A length beyond the text stops at the terminator, and each of these letters takes one byte in
  // the result.
  EXPECT_EQ(MakeTextStringChecked(L"abc", 0xFFFFFFFFu).GetStringLength(), 3u);
  // Null text gives an empty string object, not an error.
  EXPECT_EQ(MakeStringChecked(nullptr).GetStringLength(), 0u);

  ByteBufferHandle buffer = CByteBuffer::CreateFrom("hello", 5);
  // With 0 as second argument the read still delivers all five bytes.
  ByteBufferHandle read = ReadSourceChecked(MakeBufferSourceChecked(buffer), 0);
  EXPECT_EQ(CByteBuffer::GetSize(read), 5u);
  EXPECT_EQ(ThrownText([] { ReadSourceChecked(DataSourceHandle(), 0); }), "bad exception");
}

}  // namespace
