// Strict-layer helpers: formatted names and strings at their buffer
// limits, element and key copies, key removal and the entry places.

#include "pdf/writer/strict_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pdf/writer/array_entry_ref.h"
#include "pdf/writer/dict_entry_ref.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

TEST(StrictHelpers, FormattedNameAtItsBufferLimit) {
  struct Case {
    size_t length;
    size_t kept;
    const char* thrown;
  };
  // A name keeps at most 127 characters. A text of 128 silently loses its last one, and only from
  // 129 on does the call throw, so the two limits differ by one.
  const Case cases[] = {{127, 127, ""}, {128, 127, ""}, {129, 0, "bad exception"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'a');
    // The earlier value makes it visible whether a failed call has touched its result.
    CWriterObject result = CWriterObject::NewName("previous");
    std::string thrown = ThrownText([&] { MakeFormattedName(result, "%s", text.c_str()); });
    EXPECT_EQ(thrown, c.thrown);
    if (*c.thrown) {
      EXPECT_STREQ(result.GetNameText(), "previous");  // kept on a throw
    } else {
      EXPECT_EQ(std::string(result.GetNameText()), text.substr(0, c.kept));
    }
  }
  CWriterObject doc;
  MakeFormattedName(doc, "Doc%d", 3);
  EXPECT_STREQ(doc.GetNameText(), "Doc3");
}

TEST(StrictHelpers, FormattedStringAndWideString) {
  CWriterObject result;
  // One more than the 32767 bytes a string keeps: the last byte is dropped without an error. At
  // 32769 the call throws, and the result still holds the 32767 bytes from this first call.
  std::string exact(32768, 'x');
  MakeFormattedString(result, "%s", exact.c_str());
  EXPECT_EQ(result.GetStringLength(), 32767u);
  std::string longer(32769, 'x');
  EXPECT_EQ(ThrownText([&] { MakeFormattedString(result, "%s", longer.c_str()); }), "bad exception");
  EXPECT_EQ(result.GetStringLength(), 32767u);

  MakeFormattedString(result, "a%cb", 0);  // bytes are kept past a NUL
  // The expected text needs its explicit length 3, since a string built from the bare literal
  // would end at the NUL.
  EXPECT_EQ(std::string(result.GetString(), result.GetStringLength()), std::string("a\0b", 3));

  MakeFormattedWideString(result, L"%ls %d", L"caf\u00e9", 2);
  // U+00E9 fits in one byte, so the wide text comes out as single bytes, without a UTF-16 byte
  // order mark.
  EXPECT_EQ(std::string(result.GetString(), result.GetStringLength()), "caf\xe9 2");
  std::wstring tooLong(32769, L'w');
  EXPECT_EQ(ThrownText([&] { MakeFormattedWideString(result, L"%ls", tooLong.c_str()); }), "bad exception");
}

TEST(StrictHelpers, ArrayElementsAreDeepCopiesOfChosenIndexes) {
  CWriterObject source = CWriterObject::NewArray();
  CWriterObject inner = CWriterObject::NewArray();
  inner.AppendToArray(CWriterObject::NewInteger(5));
  source.AppendToArray(inner);
  source.AppendToArray(CWriterObject::NewInteger(9));

  CWriterObject copy;
  // The index list runs until kEndOfIndexes. The source has two elements, so index 2 lies just
  // past the end and is skipped without an error, which leaves one element in the copy.
  MakeArrayFromElements(copy, source, uint64_t{0}, uint64_t{2}, kEndOfIndexes);
  ASSERT_EQ(copy.GetArrayCount(), 1u);
  // The copy is independent of the source's element.
  source.GetArrayElement(0).AppendToArray(CWriterObject::NewInteger(6));
  EXPECT_EQ(copy.GetArrayElement(0).GetArrayCount(), 1u);

  CWriterObject none;
  MakeArrayFromElements(none, source, kEndOfIndexes);
  EXPECT_EQ(none.GetArrayCount(), 0u);
}

TEST(StrictHelpers, DanglingReferenceElementIsAnEmptyObject) {
  CWriterObject source = CWriterObject::NewArray();
  // Without a document the reference can't be resolved. Unlike an index past the end, which is
  // skipped, such an element makes the call throw.
  source.AppendToArray(CWriterObject::NewReference(40, nullptr));
  CWriterObject target = CWriterObject::NewArray();
  EXPECT_EQ(ThrownText([&] { AppendArrayElements(target, source, uint64_t{0}, kEndOfIndexes); }),
            "empty object");
}

TEST(StrictHelpers, DictEntriesCopyResolvedValues) {
  CPdfiumDocument document;
  uint32_t resources = document.AddIndirectObject(std::make_unique<CPdfiumDictionary>());
  CWriterObject resourcesRef = CWriterObject::NewReference(resources, &document);
  // Stored through the reference, so the entry lands in the document's indirect dictionary and
  // must turn up in the copy made below.
  resourcesRef.SetDictElement("Font", CWriterObject::NewDictionary());
  CWriterObject page = CWriterObject::NewDictionary();
  page.SetDictElement("Type", CWriterObject::NewName("Page"));
  page.SetDictElement("Resources", resourcesRef);

  CWriterObject target;
  // The key list ends with a null pointer. A key the source lacks adds no entry, so three keys
  // give two entries.
  MakeDictFromEntries(target, page, "Type", "Resources", "Missing", nullptr);
  EXPECT_EQ(target.GetDictCount(), 2u);
  CWriterObject copied = target.GetDictElement("Resources");
  // The copy holds the dictionary itself instead of the reference, so it can be read without going
  // through the document.
  EXPECT_FALSE(copied.IsReference());
  EXPECT_TRUE(copied.GetDictElement("Font").HasObject());

  CWriterObject nothing = CWriterObject::NewDictionary();
  CopyDictEntries(nothing, page, "", "Type", nullptr);
  EXPECT_EQ(nothing.GetDictCount(), 0u);

  // An absent key is passed over and doesn't end the list: Type behind it is still removed, and
  // only Resources stays.
  RemoveDictKeys(target, "Absent", "Type", nullptr);
  EXPECT_EQ(target.GetDictCount(), 1u);
  RemoveDictKeys(target, "Absent", nullptr);
  EXPECT_EQ(target.GetDictCount(), 1u);
}

TEST(StrictHelpers, EntryPlacesReadAndAssign) {
  CWriterObject array = CWriterObject::NewArray();
  array.AppendToArray(CWriterObject::NewInteger(1));
  CArrayEntryRef element(array, 0);
  // Assigning to the place writes into the array it was made from; it doesn't rebind the place to
  // another value.
  element = CWriterObject::NewInteger(7);
  EXPECT_TRUE(element.Get().IsInteger());
  // Index 1 equals the count. Making such a place is allowed, and only the assignment throws, so
  // assigning can't be used to append.
  CArrayEntryRef past(array, 1);
  EXPECT_EQ(ThrownText([&] { past = CWriterObject::NewInteger(1); }), "out of range");
  EXPECT_EQ(ThrownText([&] { element = CWriterObject(); }), "empty object");

  CWriterObject dictionary = CWriterObject::NewDictionary();
  CDictEntryRef entry(dictionary, "Key");
  // A place for a key not yet present reads as void, and the assignment below creates the entry.
  EXPECT_TRUE(entry.Get().IsVoid());
  entry = CWriterObject::NewName("Value");
  EXPECT_STREQ(dictionary.GetDictElement("Key").GetNameText(), "Value");
  // The kind of container is likewise checked at the assignment: a key place can be made over an
  // array but can't be written.
  CDictEntryRef onArray(array, std::string("Key"));
  EXPECT_EQ(ThrownText([&] { onArray = CWriterObject::NewNull(); }), "bad exception");
}

}  // namespace
