// Writer handles over platform objects: states, ownership through stores,
// references made through a document, key paths and string operations.

#include "pdf/writer/writer_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Copies by the stored length, so strings with NUL bytes inside are compared whole.
std::string Bytes(const CWriterObject& string) {
  return std::string(string.GetString(), string.GetStringLength());
}

// A document made in memory holding one indirect array (number 1) and one
// indirect dictionary (number 2).
struct MemoryDocument {
  // The document must stay the first member, because the initialisers below use it. Their order in
  // turn decides which object gets number 1 and which number 2.
  CPdfiumDocument document;
  uint32_t arrayNumber = document.AddIndirectObject(std::make_unique<CPdfiumArray>());
  uint32_t dictNumber = document.AddIndirectObject(std::make_unique<CPdfiumDictionary>());
};

// A handle is empty when it has no holder, and void when its holder has neither object nor number.
// A PDF null is a real object, so it is neither of the two.
TEST(WriterObject, StatesAndReferenceTest) {
  CWriterObject empty;
  CWriterObject voidHandle = MakeWriterObject(nullptr, false);
  CWriterObject null = CWriterObject::NewNull();
  CWriterObject reference = CWriterObject::NewReference(7, nullptr, 3);
  // A holder without an object but with a nonzero number still counts as a reference, and its
  // object number comes from the holder.
  CWriterObject voidWithNumber(std::make_shared<CWriterObjectHolder>(nullptr, false, 9));

  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(voidHandle.IsVoid());
  EXPECT_TRUE(null.HasObject());

  EXPECT_FALSE(empty.IsReference());
  EXPECT_FALSE(voidHandle.IsReference());
  EXPECT_FALSE(null.IsReference());
  EXPECT_TRUE(reference.IsReference());
  EXPECT_TRUE(voidWithNumber.IsReference());

  EXPECT_EQ(reference.GetObjectNumber(), 7u);
  EXPECT_EQ(reference.GetHolder()->objectNumber, 7u);  // cached by the call
  EXPECT_EQ(reference.GetGenerationNumber(), 3u);
  EXPECT_EQ(voidWithNumber.GetObjectNumber(), 9u);
  EXPECT_EQ(empty.GetObjectNumber(), 0u);

  // A move leaves the source empty; a copy shares the holder.
  CWriterObject copy = reference;
  // Both handles point to one holder, so a change of ownership or cached number seen by one is
  // seen by the other.
  EXPECT_EQ(copy.GetHolder(), reference.GetHolder());
  CWriterObject moved = std::move(copy);
  EXPECT_TRUE(copy.IsEmpty());  // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(moved.IsEmpty());
}

TEST(WriterObject, NumberKindsOnHeldAndResolvedObject) {
  MemoryDocument doc;
  const uint32_t n = doc.document.AddIndirectObject(std::make_unique<CPdfiumNumber>(2.5f));
  CWriterObject ref = CWriterObject::NewReference(n, &doc.document);
  // The plain kind tests look at the held object, here the reference itself. The resolved ones
  // follow it to the number 2.5 in the document.
  EXPECT_FALSE(ref.IsReal());
  EXPECT_TRUE(ref.IsResolvedReal());
  EXPECT_FALSE(ref.IsResolvedInteger());
  EXPECT_TRUE(CWriterObject::NewInteger(4).IsInteger());
  EXPECT_FALSE(CWriterObject::NewInteger(4).IsReal());
}

TEST(WriterObject, OwnedValueMovesIntoContainerAndHandleStaysAView) {
  CWriterObject array = CWriterObject::NewArray();
  {
    CWriterObject dict = CWriterObject::NewDictionary();
    // The array takes over the dictionary, and the handle stops owning it but keeps pointing at
    // it. Without that change both would release the same object when the handle leaves the block.
    ASSERT_TRUE(array.AppendToArray(dict));
    EXPECT_FALSE(dict.GetHolder()->owns);
    // Written after the move, through what is now a view, so the entry goes into the array's own
    // element.
    ASSERT_TRUE(dict.SetDictElement("K", CWriterObject::NewInteger(5)));
  }
  // The dictionary outlived its handle and holds what was stored through it.
  CWriterObject element = array.GetArrayElement(0);
  EXPECT_EQ(element.GetDictCount(), 1u);
  EXPECT_TRUE(element.GetDictElement("K").IsInteger());
}

TEST(WriterObject, ViewOnAnotherContainersElementIsCopied) {
  CWriterObject first = CWriterObject::NewArray();
  CWriterObject second = CWriterObject::NewArray();
  ASSERT_TRUE(first.AppendToArray(CWriterObject::NewName("X")));
  CWriterObject view = first.GetArrayElement(0);
  // The view doesn't own the name, so it can't give it away. The second array gets a copy,
  // otherwise one object would belong to two containers.
  ASSERT_TRUE(second.AppendToArray(view));
  EXPECT_EQ(first.GetArrayCount(), 1u);
  EXPECT_NE(second.GetArrayElement(0).GetObject(), view.GetObject());
  EXPECT_STREQ(second.GetArrayElement(0).GetNameText(), "X");
}

TEST(WriterObject, IndirectValueIsStoredAsReferenceThroughTheTargetsDocument) {
  MemoryDocument doc;
  // A view that doesn't own: the document keeps the dictionary, which carries an object number.
  // That number makes the stores below write a reference and not a copy.
  CWriterObject dictView = MakeWriterObject(doc.document.GetIndirectObject(doc.dictNumber), false);

  // Through a reference to the array: the new element resolves.
  CWriterObject arrayRef = CWriterObject::NewReference(doc.arrayNumber, &doc.document);
  // The handle is itself a reference with a document, which the new element takes over. That is
  // why the element can be resolved back to the very same dictionary.
  ASSERT_TRUE(arrayRef.AppendToArray(dictView));
  CWriterObject element = arrayRef.GetArrayElement(0);
  ASSERT_TRUE(element.IsReference());
  EXPECT_EQ(element.GetObjectNumber(), doc.dictNumber);
  EXPECT_EQ(element.GetDirectView().GetObject(), dictView.GetObject());
  EXPECT_EQ(arrayRef.GetReferenceDocument(), &doc.document);

  // Into a free-standing array: a reference without object list.
  CWriterObject loose = CWriterObject::NewArray();
  // The free-standing array knows no document, so the element keeps the object number but has
  // nothing to look it up in and resolves to null.
  ASSERT_TRUE(loose.AppendToArray(dictView));
  CWriterObject looseElement = loose.GetArrayElement(0);
  ASSERT_TRUE(looseElement.IsReference());
  EXPECT_EQ(looseElement.GetObjectNumber(), doc.dictNumber);
  EXPECT_EQ(looseElement.GetResolvedObject(), nullptr);
  EXPECT_EQ(looseElement.GetReferenceDocument(), nullptr);
}

TEST(WriterObject, StoringTheSameValueAgainLeavesTheModifiedFlag) {
  MemoryDocument doc;
  CPdfiumObject* dict = doc.document.GetIndirectObject(doc.dictNumber);
  CWriterObject ref = CWriterObject::NewReference(doc.dictNumber, &doc.document);
  CWriterObject value = CWriterObject::NewInteger(1);
  // This store moves the integer into the dictionary, so afterwards the value handle is a view on
  // the stored object. The next store depends on that to meet the same object.
  ASSERT_TRUE(ref.SetDictElement("A", value));
  dict->SetModified(0);
  ASSERT_TRUE(ref.SetDictElement("A", value));  // the very object already there
  EXPECT_EQ(dict->GetModified(), 0u);
  // A different object under the same key is a real replacement and sets the flag.
  ASSERT_TRUE(ref.SetDictElement("A", CWriterObject::NewInteger(2)));
  EXPECT_EQ(dict->GetModified(), 1u);

  // An indirect value stored again: the reference already there stays.
  CWriterObject arrayView = MakeWriterObject(doc.document.GetIndirectObject(doc.arrayNumber), false);
  ASSERT_TRUE(ref.SetDictElement("B", arrayView));
  dict->SetModified(0);
  // The stored entry is a reference while the handle views the array itself, so the two are
  // matched by what the reference points to, not by object identity.
  ASSERT_TRUE(ref.SetDictElement("B", arrayView));
  EXPECT_EQ(dict->GetModified(), 0u);

  dict->SetModified(0);
  // Clearing takes out both A and B and still leaves the flag at 0, unlike a store that replaces a
  // value.
  ref.RemoveAllDictElements();
  EXPECT_EQ(ref.GetDictCount(), 0u);
  EXPECT_EQ(dict->GetModified(), 0u);
}

TEST(WriterObject, ArrayIndexesAndFailures) {
  CWriterObject array = CWriterObject::NewArray();
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewInteger(1)));
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewInteger(3)));
  ASSERT_TRUE(array.InsertArrayElement(1, CWriterObject::NewInteger(2)));
  // With three elements, index 4 is beyond the end and the insertion is refused. Note the
  // difference from the replacement below, which reports success.
  EXPECT_FALSE(array.InsertArrayElement(4, CWriterObject::NewInteger(9)));
  ASSERT_TRUE(array.SetArrayElement(0, CWriterObject::NewInteger(0)));
  // A replacement past the end changes nothing and answers true.
  EXPECT_TRUE(array.SetArrayElement(3, CWriterObject::NewInteger(9)));
  ASSERT_EQ(array.GetArrayCount(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    // The array went from 1, 3 to 1, 2, 3 and then to 0, 2, 3, so index 0 holds 0 and each later
    // index i holds i + 1.
    EXPECT_EQ(array.GetArrayElement(i).GetObject()->GetInteger(), int32_t(i == 0 ? 0 : i + 1));
  }

  // Reading past the end of an array gives a void handle with number 0, while asking an object
  // that is no array gives an empty handle. Callers can tell the two apart.
  CWriterObject past = array.GetArrayElement(3);
  EXPECT_TRUE(past.IsVoid());
  EXPECT_FALSE(past.IsReference());
  EXPECT_EQ(past.GetObjectNumber(), 0u);
  EXPECT_TRUE(CWriterObject::NewName("N").GetArrayElement(0).IsEmpty());

  // The integer is newly made and not an element of the array, so the search must compare values
  // and not pointers.
  EXPECT_TRUE(array.ArrayContains(CWriterObject::NewInteger(2)));
  EXPECT_FALSE(array.ArrayContains(CWriterObject::NewInteger(7)));
  EXPECT_FALSE(array.AppendToArray(CWriterObject()));
  EXPECT_FALSE(array.AppendToArray(MakeWriterObject(nullptr, false)));
  EXPECT_FALSE(CWriterObject::NewDictionary().AppendToArray(CWriterObject::NewInteger(1)));

  array.ClearArray();
  EXPECT_EQ(array.GetArrayCount(), 0u);
  EXPECT_FALSE(array.ArrayContains(CWriterObject::NewInteger(2)));
}

TEST(WriterObject, ContainerCannotBeStoredIntoItself) {
  CWriterObject array = CWriterObject::NewArray();
  EXPECT_FALSE(array.AppendToArray(array));
  // The refusal must come before ownership is given up. An array owned by itself would have no
  // outside owner left to release it.
  EXPECT_TRUE(array.GetHolder()->owns);
}

TEST(WriterObject, KeyPaths) {
  CWriterObject parent = CWriterObject::NewDictionary();
  ASSERT_TRUE(parent.SetDictElement("FT", CWriterObject::NewName("Tx")));
  CWriterObject field = CWriterObject::NewDictionary();
  // The parent moves into the field here, so the paths below run through the field's own element.
  ASSERT_TRUE(field.SetDictElement("Parent", parent));
  ASSERT_TRUE(field.SetDictElement("A/B", CWriterObject::NewInteger(7)));

  EXPECT_STREQ(field.GetByPath("Parent/FT").GetNameText(), "Tx");
  // A slash at the end adds no further step, so this finds the same name as the path without it.
  EXPECT_STREQ(field.GetByPath("Parent/FT/").GetNameText(), "Tx");
  // A backslash keeps the slash from splitting the path: the text A\/B is one step that looks up
  // the key A/B, stored above as a direct key.
  EXPECT_EQ(field.GetByPath("A\\/B").GetObject()->GetInteger(), 7);
  EXPECT_TRUE(field.GetByPath("Parent/Missing").IsVoid());
  // FT holds a name, which has no entries to step into. The answer is void, the same as for a
  // missing key.
  EXPECT_TRUE(field.GetByPath("Parent/FT/X").IsVoid());
  EXPECT_TRUE(CWriterObject().GetByPath("A").IsVoid());
  EXPECT_TRUE(field.GetByPath(std::string(300, 'k').c_str()).IsVoid());

  CWriterObject dict = CWriterObject::NewDictionary();
  // The dictionary is empty at this point, so the missing A is created as a dictionary on the way
  // to storing B.
  ASSERT_TRUE(dict.SetByPath("A/B", CWriterObject::NewInteger(3)));
  CWriterObject a = dict.GetDictElement("A");
  ASSERT_EQ(a.GetDictCount(), 1u);
  EXPECT_EQ(a.GetDictElement("B").GetObject()->GetInteger(), 3);
  EXPECT_FALSE(dict.SetByPath("A/B", CWriterObject()));
  // A step through a value that is no dictionary cannot store.
  EXPECT_FALSE(dict.SetByPath("A/B/C", CWriterObject::NewInteger(1)));
}

TEST(WriterObject, DictionaryKeysGivenAsNames) {
  CWriterObject dict = CWriterObject::NewDictionary();
  CWriterObject key = CWriterObject::NewName("Type");
  ASSERT_TRUE(dict.SetDictElementByName(key, CWriterObject::NewName("Page")));
  EXPECT_STREQ(dict.GetDictElementByName(key).GetNameText(), "Page");
  // A key handle that isn't a name gives an empty handle, not the void one that a missing key
  // gives.
  EXPECT_TRUE(dict.GetDictElementByName(CWriterObject::NewInteger(1)).IsEmpty());
  // The key must be a name object; a string with the same four characters is refused.
  EXPECT_FALSE(dict.SetDictElementByName(CWriterObject::NewString("Type", 4), CWriterObject::NewInteger(1)));
  dict.RemoveDictElementByName(key);
  EXPECT_EQ(dict.GetDictCount(), 0u);
}

TEST(WriterObject, StringMakers) {
  // An explicit length keeps the NUL and the byte behind it.
  EXPECT_EQ(Bytes(CWriterObject::NewString("ab\0c", 4)), std::string("ab\0c", 4));
  // The length 0xFFFFFFFF stands for text that runs to its terminator, so three bytes are stored.
  EXPECT_EQ(Bytes(CWriterObject::NewString("abc", 0xFFFFFFFF)), "abc");
  EXPECT_EQ(Bytes(CWriterObject::NewString(static_cast<const char*>(nullptr), 5)), "");
  EXPECT_EQ(Bytes(CWriterObject::NewWideString(L"caf\u00e9", 0xFFFFFFFF)), "caf\xe9");
  // U+4E2D doesn't fit in a single byte, so the string is written as UTF-16 with the high byte
  // first, behind the mark FE FF.
  EXPECT_EQ(Bytes(CWriterObject::NewString(L"\u4e2d", 1)), "\xfe\xff\x4e\x2d");
  // One such character switches the whole string to two-byte units: A becomes 00 41, which with
  // the mark and 4E 2D makes six bytes.
  EXPECT_EQ(Bytes(CWriterObject::NewStringFromView(CPdfiumWideString(L"A\u4e2d"))), std::string("\xfe\xff\0A\x4e\x2d", 6));
  EXPECT_STREQ(CWriterObject::NewName(static_cast<const char*>(nullptr)).GetNameText(), "");
  EXPECT_STREQ(CWriterObject::NewName(std::string_view("a b", 3)).GetNameText(), "a b");
  EXPECT_STREQ(CWriterObject::NewInteger(5).GetNameText(), "");
  EXPECT_STREQ(CWriterObject().GetString(), "");
}

TEST(WriterObject, TruncateString) {
  struct Case {
    uint32_t n;
    // Lengths 4 and 9 reach or pass the end of the four characters and leave the text whole;
    // truncating never pads it.
    const char* expected;
  } cases[] = {{0, ""}, {2, "ab"}, {4, "abcd"}, {9, "abcd"}, {0x80000000u, ""}};
  for (const Case& c : cases) {
    CWriterObject s = CWriterObject::NewString("abcd", 4);
    // Cleared first so that the check below proves truncation itself leaves the flag alone, even
    // when the text gets shorter.
    s.GetObject()->SetModified(0);
    s.TruncateString(c.n);
    EXPECT_EQ(Bytes(s), c.expected) << c.n;
    EXPECT_EQ(s.GetObject()->GetModified(), 0u);
  }
}

TEST(WriterObject, ViewsAndCopies) {
  MemoryDocument doc;
  CWriterObject ref = CWriterObject::NewReference(doc.dictNumber, &doc.document);
  ASSERT_TRUE(ref.SetDictElement("Next", CWriterObject::NewReference(doc.arrayNumber, &doc.document)));
  CWriterObject view = ref.GetDirectView();
  // The view takes its number from the resolved dictionary, and the document stays the owner.
  EXPECT_EQ(view.GetHolder()->objectNumber, doc.dictNumber);
  EXPECT_FALSE(view.GetHolder()->owns);

  // The clone copies the dictionary behind the reference. It is a free object owned by its handle,
  // with no number of its own.
  CWriterObject copy = ref.CloneDirect();
  ASSERT_TRUE(copy.HasObject());
  EXPECT_TRUE(copy.GetHolder()->owns);
  EXPECT_EQ(copy.GetObjectNumber(), 0u);
  // References inside the copied dictionary stay references to the same numbers, so the copy
  // doesn't pull in the objects they point to.
  EXPECT_TRUE(copy.GetDictElement("Next").IsReference());
  EXPECT_EQ(copy.GetDictElement("Next").GetObjectNumber(), doc.arrayNumber);

  // No object 99 exists, so both calls have nothing to copy or view and answer with an empty
  // handle.
  EXPECT_TRUE(CWriterObject::NewReference(99, &doc.document).CloneDirect().IsEmpty());
  EXPECT_TRUE(CWriterObject::NewReference(99, &doc.document).GetDirectView().IsEmpty());
}

TEST(WriterObject, ObjectGivenANumberOutlivesItsOwningHandle) {
  MemoryDocument doc;
  uint32_t number = 0;
  {
    CWriterObject dict = CWriterObject::NewDictionary();
    // The document receives the raw pointer while the handle is still alive. When the handle goes,
    // it must leave a numbered object to the document, or the lookups below would read released
    // memory.
    number = doc.document.AddIndirectObject(dict.GetObject());
    ASSERT_NE(number, 0u);
  }
  EXPECT_NE(doc.document.GetIndirectObject(number), nullptr);
  EXPECT_TRUE(doc.document.GetIndirectObject(number)->IsDictionary());
}

TEST(WriterObject, NullStoredUnderAKeyRemovesIt) {
  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("A", CWriterObject::NewInteger(1)));
  CWriterObject null = CWriterObject::NewNull();
  // In PDF a null value means the same as an absent entry, so the store succeeds by removing the
  // key. The null object isn't taken into the dictionary, which is why its handle still owns it.
  ASSERT_TRUE(dict.SetDictElement("A", null));
  EXPECT_EQ(dict.GetDictCount(), 0u);
  EXPECT_TRUE(null.HasObject());
  EXPECT_TRUE(null.GetHolder()->owns);
}

TEST(WriterObject, Delimiters) {
  // The ten delimiter characters of PDF syntax, which end a name or number without white space.
  for (char c : std::string("%()/<>[]{}")) EXPECT_TRUE(IsPdfDelimiter(c)) << c;
  // White space, the '#' of name escapes and the backslash of string escapes have meanings of
  // their own in PDF but are not delimiters.
  for (char c : std::string("aZ0 #\n\\")) EXPECT_FALSE(IsPdfDelimiter(c)) << c;
}

}  // namespace
