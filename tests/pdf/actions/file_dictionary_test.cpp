// File specification and embedded file records: text entries, platform
// names, file identifiers (short and hostile ones included) and the
// Params/Mac dictionaries that exist only while they hold an entry.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdf/actions/embedded_file_params.h"
#include "pdf/actions/file_dictionary.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Exercises records laid over a file specification dictionary and over an embedded file stream,
// writing through setters and then looking at both the getter and the underlying keys. A record
// works on a raw pointer, so the dictionary or stream is declared before it and outlives it.
// Within a test the same dictionary or stream is carried from step to step, and order matters:
// whether Params or Mac survives a removal depends on what earlier calls left inside.
TEST(PdfFileSpec, FileNameReplacesAndRemoves) {
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumString>("F", "old.pdf");
  CPdfFileSpec spec(&dict);
  const CPdfiumWideString name(L"r\u00e9sum\u00e9 \u20ac.pdf");
  spec.SetFileName(&name);
  EXPECT_EQ(spec.GetFileName().ToStdWString(), name.ToStdWString());
  // Still one entry: the new name replaced the old one under F, and UF was not written along with
  // it.
  EXPECT_EQ(dict.GetCount(), 1u);
  spec.SetUnicodeFileName(&name);
  spec.SetDescription(&name);
  EXPECT_EQ(spec.GetUnicodeFileName().ToStdWString(), name.ToStdWString());
  EXPECT_EQ(spec.GetDescription().ToStdWString(), name.ToStdWString());
  spec.SetFileName(nullptr);
  spec.SetDescription(nullptr);
  EXPECT_FALSE(dict.KeyExist("F"));
  EXPECT_FALSE(dict.KeyExist("Desc"));
  EXPECT_TRUE(CPdfFileSpec().GetFileName().IsEmpty());
}

TEST(PdfFileSpec, PlatformFileNames) {
  CPdfiumDictionary dict;
  CPdfFileSpec spec(&dict);
  const CPdfiumByteString empty;
  // An empty string is a value and is stored; null, further down, is what removes the key.
  spec.SetPlatformFileName("Unix", &empty);
  ASSERT_TRUE(dict.KeyExist("Unix"));
  EXPECT_TRUE(dict.GetObjectFor("Unix")->IsString());
  // Six bytes: 0xFF, 0x01 and four letters. They must come back unchanged, without passing through
  // a text encoding.
  const CPdfiumByteString bytes("\xff\x01name", 6);
  spec.SetPlatformFileName("DOS", &bytes);
  EXPECT_EQ(spec.GetPlatformFileName("DOS"), bytes);
  spec.SetPlatformFileName("Unix", nullptr);
  EXPECT_FALSE(dict.KeyExist("Unix"));
  // The platform has to be one of the known keys. Another name is ignored and does not become a
  // new entry in the dictionary.
  spec.SetPlatformFileName("Amiga", &bytes);
  EXPECT_FALSE(dict.KeyExist("Amiga"));
}

TEST(PdfFileSpec, SetFileIdLeavesExactlyTheTwoIdentifiers) {
  CPdfiumDictionary dict;
  // This array is wrong in two ways, with a first string of 19 bytes and a third element, so the
  // setter has to replace as well as trim.
  auto* ids = dict.SetNewFor<CPdfiumArray>("ID");
  ids->AppendNew<CPdfiumString>("0123456789abcdefXYZ");
  ids->AppendNew<CPdfiumString>("fedcba9876543210");
  ids->AppendNew<CPdfiumNumber>(3);
  uint8_t first[16];
  uint8_t second[16];
  for (int i = 0; i < 16; ++i) {
    // first runs from 0x00 to 0x0F and second from 0xF0 to 0xFF. The leading zero would cut first
    // down to nothing if it were treated as a terminated string.
    first[i] = static_cast<uint8_t>(i);
    second[i] = static_cast<uint8_t>(0xF0 + i);
  }
  CPdfFileSpec spec(&dict);
  spec.SetFileID(first, second, false);
  // The existing array is edited in place: it is the same object, now without its third element.
  EXPECT_EQ(dict.GetArrayFor("ID"), ids);
  ASSERT_EQ(ids->GetCount(), 2u);
  uint8_t a[16] = {};
  uint8_t b[16] = {};
  ASSERT_TRUE(spec.GetFileID(a, b));
  EXPECT_EQ(memcmp(a, first, 16), 0);
  EXPECT_EQ(memcmp(b, second, 16), 0);
  // With the last argument true the whole entry goes, and null identifiers are accepted. The next
  // call then has to create a new array.
  spec.SetFileID(nullptr, nullptr, true);
  EXPECT_FALSE(dict.KeyExist("ID"));
  EXPECT_FALSE(spec.GetFileID(a, b));
  spec.SetFileID(second, first, false);
  ASSERT_TRUE(spec.GetFileID(a, b));
  EXPECT_EQ(memcmp(a, second, 16), 0);
}

TEST(PdfFileSpec, HostileFileIdsAreRefusedWithoutOverRead) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this pointer type, so each row can carry its own way of
    // filling the dictionary.
    void (*fill)(CPdfiumDictionary*);
  };
  const Case cases[] = {
      {"not an array", [](CPdfiumDictionary* d) { d->SetNewFor<CPdfiumString>("ID", "0123456789abcdef"); }},
      {"one element",
       [](CPdfiumDictionary* d) { d->SetNewFor<CPdfiumArray>("ID")->AppendNew<CPdfiumString>("0123456789abcdef"); }},
      {"short second",
       [](CPdfiumDictionary* d) {
         // The first identifier is good and the second has five bytes, so copying 16 would read
         // past its end. Both must be checked before either is copied.
         auto* a = d->SetNewFor<CPdfiumArray>("ID");
         a->AppendNew<CPdfiumString>("0123456789abcdef");
         a->AppendNew<CPdfiumString>("short");
       }},
      {"numbers",
       [](CPdfiumDictionary* d) {
         auto* a = d->SetNewFor<CPdfiumArray>("ID");
         a->AppendNew<CPdfiumNumber>(1);
         a->AppendNew<CPdfiumNumber>(2);
       }},
  };
  for (const Case& c : cases) {
    CPdfiumDictionary dict;
    c.fill(&dict);
    uint8_t a[16];
    uint8_t b[16];
    // 0x55 marks untouched memory. A refusal must leave both buffers alone, including the first
    // one when just the second identifier is bad.
    memset(a, 0x55, 16);
    memset(b, 0x55, 16);
    EXPECT_FALSE(CPdfFileSpec(&dict).GetFileID(a, b)) << c.name;
    EXPECT_EQ(a[0], 0x55) << c.name;
    EXPECT_EQ(b[15], 0x55) << c.name;
  }
}

TEST(PdfFileSpec, DictionariesAndVolatile) {
  CPdfiumDictionary dict;
  CPdfFileSpec spec(&dict);
  EXPECT_FALSE(spec.GetVolatile());
  spec.SetVolatile(true);
  EXPECT_TRUE(spec.GetVolatile());
  auto ef = std::make_unique<CPdfiumDictionary>();
  CPdfiumDictionary* raw = ef.get();
  // Ownership passes to the dictionary entry. raw is used for comparison until the entry is
  // removed below, and not after that.
  spec.SetEmbeddedFiles(ef.release());
  EXPECT_EQ(spec.GetEmbeddedFiles(), raw);
  spec.SetCollectionItem(new CPdfiumDictionary());
  EXPECT_TRUE(spec.GetCollectionItem());
  spec.SetEmbeddedFiles(nullptr);
  spec.SetCollectionItem(nullptr);
  EXPECT_EQ(spec.GetEmbeddedFiles(), nullptr);
  EXPECT_EQ(spec.GetRelatedFiles(), nullptr);
  EXPECT_FALSE(dict.KeyExist("CI"));
}

TEST(EmbeddedFileParams, ParamsGoWhenEmptied) {
  CPdfiumStream stream;
  stream.SetData(reinterpret_cast<const uint8_t*>("hello"), 5, false);
  CEmbeddedFileParams file(&stream);
  CPdfiumDictionary* dict = stream.GetDict();
  // Two different sizes: the raw size counts the stream's bytes, while GetSize reads an entry of
  // Params and gives -1 when there is none.
  EXPECT_EQ(file.GetRawSize(), 5u);
  EXPECT_EQ(file.GetSize(), -1);
  file.SetSize(5);
  EXPECT_EQ(file.GetSize(), 5);
  // Setting the absent value -1 removes Size. It was the last entry of Params, so the empty
  // dictionary goes with it.
  file.SetSize(-1);
  EXPECT_FALSE(dict->KeyExist("Params"));

  file.SetSize(5);
  const CPdfiumWideString date(L"D:20240101120000Z00'00'");
  file.SetModDate(&date);
  // Now the date is in Params as well, so the dictionary survives the loss of Size and goes once
  // the date is removed too.
  file.SetSize(-1);
  ASSERT_TRUE(dict->KeyExist("Params"));
  EXPECT_EQ(file.GetModDate().ToStdWString(), date.ToStdWString());
  const CPdfiumWideString empty;
  // An empty date removes the entry, as null does for the checksum below.
  file.SetModDate(&empty);
  EXPECT_FALSE(dict->KeyExist("Params"));

  const CPdfiumByteString sum("\x01\x02\x03", 3);
  file.SetCheckSum(&sum);
  EXPECT_EQ(file.GetCheckSum(), sum);
  file.SetCheckSum(nullptr);
  EXPECT_FALSE(dict->KeyExist("Params"));
}

TEST(EmbeddedFileParams, MacDictionaryCascade) {
  CPdfiumStream stream;
  CEmbeddedFileParams file(&stream);
  CPdfiumDictionary* dict = stream.GetDict();
  file.SetMacCreator(0x41424344);
  file.SetMacSubtype(0x50444620);
  // Zero removes Creator. Mac still holds Subtype, so neither Mac nor Params may go yet.
  file.SetMacCreator(0);
  const CPdfiumDictionary* mac = dict->GetDictFor("Params")->GetDictFor("Mac");
  ASSERT_TRUE(mac);
  EXPECT_FALSE(mac->KeyExist("Creator"));
  EXPECT_EQ(file.GetMacSubtype(), 0x50444620);

  // Mac held only Subtype: it goes, and Params with it.
  file.SetMacSubtype(0);
  EXPECT_FALSE(dict->KeyExist("Params"));

  // With Size beside it, Params stays when Mac goes.
  file.SetMacCreator(7);
  file.SetSize(10);
  file.SetMacCreator(0);
  ASSERT_TRUE(dict->GetDictFor("Params"));
  EXPECT_FALSE(dict->GetDictFor("Params")->KeyExist("Mac"));
  // 0 is both the absent value and the one that removes the entry, so callers cannot tell the two
  // apart.
  EXPECT_EQ(file.GetMacCreator(), 0);

  auto fork = std::make_unique<CPdfiumStream>();
  CPdfiumStream* raw = fork.get();
  file.SetResourceFork(fork.release());
  EXPECT_EQ(file.GetResourceFork(), raw);
  // The fork was the last entry of Mac, so Mac goes again. Size is still 10 and keeps Params,
  // which the final lookup dereferences.
  file.SetResourceFork(nullptr);
  EXPECT_EQ(file.GetResourceFork(), nullptr);
  EXPECT_FALSE(dict->GetDictFor("Params")->KeyExist("Mac"));
}

TEST(EmbeddedFileParams, SubtypeAndDataLength) {
  CPdfiumStream stream;
  CEmbeddedFileParams file(&stream);
  // DL sits in the stream dictionary itself, so setting and removing it involves no Params.
  EXPECT_EQ(file.GetDataLength(), -1);
  file.SetDataLength(1234);
  EXPECT_EQ(file.GetDataLength(), 1234);
  file.SetDataLength(-1);
  EXPECT_FALSE(stream.GetDict()->KeyExist("DL"));
  const CPdfiumByteString mime("application/pdf");
  file.SetSubtype(&mime);
  // The type is passed as a byte string but has to be stored as a name, the kind PDF requires for
  // Subtype.
  EXPECT_TRUE(stream.GetDict()->GetObjectFor("Subtype")->IsName());
  EXPECT_EQ(file.GetSubtype(), mime);
  const CPdfiumByteString empty;
  file.SetSubtype(&empty);
  EXPECT_FALSE(stream.GetDict()->KeyExist("Subtype"));
  // A boolean counts as 0 or 1.
  stream.GetDict()->SetNewFor<CPdfiumBoolean>("DL", true);
  EXPECT_EQ(file.GetDataLength(), 1);
}

}  // namespace
