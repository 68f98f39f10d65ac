#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

std::vector<std::string> Keys(const CPdfiumDictionary& dict) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < dict.GetCount(); ++i) keys.push_back(dict.GetKeyAt(i).ToStdString());
  return keys;
}

}  // namespace

TEST(DictionaryTest, OrderIsKeptOnReStore) {
  CPdfiumDictionary dict;
  for (const char* key : {"Type", "Parent", "Kids", "Count"}) dict.SetNewFor<CPdfiumNumber>(key, 0);
  dict.SetNewFor<CPdfiumName>("Parent", "Changed");
  EXPECT_EQ(Keys(dict), (std::vector<std::string>{"Type", "Parent", "Kids", "Count"}));
  EXPECT_EQ(dict.GetNameFor("Parent"), "Changed");
  dict.RemoveFor("Type");
  dict.SetNewFor<CPdfiumNumber>("Type", 1);
  EXPECT_EQ(Keys(dict), (std::vector<std::string>{"Parent", "Kids", "Count", "Type"}));
}

TEST(DictionaryTest, LargeDictionariesKeepOrderAndLookups) {
  CPdfiumDictionary dict;
  for (int i = 0; i < 200; ++i) dict.SetNewFor<CPdfiumNumber>("K" + std::to_string(i), i);
  dict.SetNewFor<CPdfiumNumber>("K7", 700);
  EXPECT_EQ(dict.GetKeyAt(7), "K7");
  EXPECT_EQ(dict.GetIntegerFor("K7"), 700);
  dict.RemoveFor("K0");
  EXPECT_EQ(dict.GetIntegerFor("K199"), 199);
  EXPECT_EQ(dict.GetKeyAt(0), "K1");
  EXPECT_FALSE(dict.KeyExist("K0"));
}

TEST(DictionaryTest, RemoveByPositionNamesTheNextEntry) {
  CPdfiumDictionary dict;
  for (const char* key : {"A", "B", "C"}) dict.SetNewFor<CPdfiumNumber>(key, 0);
  size_t position = 0;
  ASSERT_EQ(dict.GetKeyAt(position), "A");
  EXPECT_TRUE(dict.RemoveAt(position));
  EXPECT_EQ(dict.GetKeyAt(position), "B");
  // Take-and-remove until the position runs out.
  std::vector<std::string> taken;
  while (position < dict.GetCount()) {
    taken.push_back(dict.GetKeyAt(position).ToStdString());
    dict.RemoveAt(position);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"B", "C"}));
  EXPECT_FALSE(dict.RemoveAt(0));
}

TEST(DictionaryTest, TypedGettersGiveEmptyValues) {
  CPdfiumObjectList list;
  CPdfiumDictionary* target = list.NewIndirect<CPdfiumDictionary>();
  target->SetNewFor<CPdfiumNumber>("X", 5);
  CPdfiumBoolean* indirectFlag = list.NewIndirect<CPdfiumBoolean>(true);
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumNumber>("Int", 42);
  dict.SetNewFor<CPdfiumNumber>("Real", 2.75f);
  dict.SetNewFor<CPdfiumString>("Str", "bytes");
  dict.SetNewFor<CPdfiumName>("Name", "Page");
  dict.SetNewFor<CPdfiumBoolean>("Flag", true);
  dict.SetFor("Ref", target, &list);
  dict.SetFor("RefFlag", indirectFlag, &list);
  dict.SetFor("Box", CPdfiumArray::FromRect(CPdfiumRect::FromPdfArray(0, 0, 612, 792)));

  EXPECT_EQ(dict.GetIntegerFor("Int"), 42);
  EXPECT_EQ(dict.GetIntegerFor("Real"), 2);
  EXPECT_FLOAT_EQ(dict.GetNumberFor("Real"), 2.75f);
  EXPECT_EQ(dict.GetStringFor("Str"), "bytes");
  EXPECT_EQ(dict.GetUnicodeTextFor("Str"), L"bytes");
  EXPECT_EQ(dict.GetNameFor("Name"), "Page");
  EXPECT_TRUE(dict.GetBooleanFor("Flag"));
  EXPECT_EQ(dict.GetDictFor("Ref"), target);
  EXPECT_EQ(dict.GetDictFor("Ref")->GetIntegerFor("X"), 5);
  EXPECT_EQ(dict.GetRectFor("Box"), CPdfiumRect::FromPdfArray(0, 0, 612, 792));
  EXPECT_TRUE(dict.GetMatrixFor("Box").IsIdentity());  // fewer than six numbers

  // Wrong kinds and missing keys give the empty value or the fallback.
  EXPECT_EQ(dict.GetIntegerFor("Str", -1), -1);
  EXPECT_EQ(dict.GetIntegerFor("Missing"), 0);
  EXPECT_TRUE(dict.GetStringFor("Name").IsEmpty());
  EXPECT_TRUE(dict.GetNameFor("Str").IsEmpty());
  EXPECT_EQ(dict.GetArrayFor("Int"), nullptr);
  EXPECT_EQ(dict.GetStreamFor("Ref"), nullptr);
  // Booleans count only when stored directly.
  EXPECT_FALSE(dict.GetBooleanFor("RefFlag"));
  // A null container reads as the empty dictionary.
  const CPdfiumDictionary* none = nullptr;
  EXPECT_EQ(PdfiumDictOrEmpty(none).GetIntegerFor("Int"), 0);
  EXPECT_EQ(PdfiumDictOrEmpty(PdfiumDictOrEmpty(none).GetDictFor("A")).GetNameFor("B"), "");
  EXPECT_EQ(PdfiumArrayOrEmpty(dict.GetArrayFor("Missing")).GetIntegerAt(0, -7), -7);
  EXPECT_EQ(PdfiumArrayOrEmpty(nullptr).GetCount(), 0u);
  // Array getters follow the same rules.
  const CPdfiumArray* box = dict.GetArrayFor("Box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetIntegerAt(2), 612);
  EXPECT_TRUE(box->GetNameAt(0).IsEmpty());
  EXPECT_EQ(box->GetObjectAt(4), nullptr);
  EXPECT_EQ(box->GetDictAt(9), nullptr);
}

TEST(DictionaryTest, StreamDictionaryIsReachedAsTheDictionary) {
  CPdfiumObjectList list;
  CPdfiumStream* stream = list.NewIndirect<CPdfiumStream>();
  stream->GetDict()->SetNewFor<CPdfiumName>("Type", "XObject");
  CPdfiumDictionary resources;
  resources.SetFor("Im0", stream, &list);
  EXPECT_EQ(resources.GetStreamFor("Im0"), stream);
  EXPECT_EQ(resources.GetDictFor("Im0"), stream->GetDict());
  stream->SetModified(0);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Width", 1);
  EXPECT_EQ(stream->GetModified(), 1u);
}
