/*
 * Checks the stream filters through their public calls: which dictionaries a filter agrees to be
 * applied to, what its encoder writes, and how a writer handle compares with a raw platform
 * object. Encoded output is mostly judged by decoding it again, hex through the platform's decode
 * source and flate through zlib, so the tests don't depend on the exact compressed bytes. A failed
 * encode is recognised by a result whose data handle is null. The tests share helpers but no
 * state, so they can run in any order.
 */
#include "pdf/writer/stream_filter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/writer/ascii_hex_filter.h"
#include "pdf/writer/decode_source.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/flate_level_filter.h"
#include "pdf/writer/object_equals.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::ReadAll;

// A stream dictionary whose Filter is the given value (none for an empty
// handle).
CWriterObject WithFilter(const CWriterObject& filter) {
  CWriterObject dict = CWriterObject::NewDictionary();
  dict.SetDictElement("Length", CWriterObject::NewInteger(0));
  // No Filter key and a Filter holding an empty array are separate cases for CanApply, so an empty
  // handle must leave the key out.
  if (!filter.IsEmpty()) dict.SetDictElement("Filter", filter);
  return dict;
}

CWriterObject Names(std::initializer_list<const char*> names) {
  CWriterObject array = CWriterObject::NewArray();
  // In PDF the array order is the decoding order, so the first name given is the outermost
  // encoding.
  for (const char* name : names) array.AppendToArray(CWriterObject::NewName(name));
  return array;
}

// The maker's flag only widens the answer for streams already encoded by some other filter. A
// filter refuses in both modes when its own name is present, also behind another one.
TEST(StreamFilter, CanApplyByFlagAndPresentFilters) {
  const auto strict = MakeFlateFilter(false);
  const auto lenient = MakeFlateFilter(true);
  struct Case {
    const char* what;
    CWriterObject filter;
    bool strictAnswer;
    bool lenientAnswer;
  };
  // For [A85 DCT] the strict filter refuses because filters are present, while the lenient one
  // accepts because neither name is FlateDecode. A number is neither a name nor an array and is
  // refused by both.
  const Case cases[] = {
      {"no Filter", CWriterObject(), true, true},
      {"FlateDecode", CWriterObject::NewName("FlateDecode"), false, false},
      {"empty array", CWriterObject::NewArray(), true, true},
      {"DCTDecode", CWriterObject::NewName("DCTDecode"), false, true},
      {"[A85 Fl]", Names({"ASCII85Decode", "FlateDecode"}), false, false},
      {"[A85 DCT]", Names({"ASCII85Decode", "DCTDecode"}), false, true},
      {"a number", CWriterObject::NewInteger(3), false, false},
  };
  for (const Case& c : cases) {
    const CWriterObject dict = WithFilter(c.filter);
    EXPECT_EQ(strict->CanApply(dict), c.strictAnswer) << c.what;
    EXPECT_EQ(lenient->CanApply(dict), c.lenientAnswer) << c.what;
  }
  EXPECT_FALSE(strict->CanApply(CWriterObject::NewInteger(1)));
  EXPECT_FALSE(strict->CanApply(CWriterObject()));
  // The refused name belongs to the filter asked: the hex filter turns down ASCIIHexDecode but
  // accepts the FlateDecode that the flate filter refuses above.
  EXPECT_FALSE(MakeAsciiHexFilter(true)->CanApply(WithFilter(CWriterObject::NewName("ASCIIHexDecode"))));
  EXPECT_TRUE(MakeAsciiHexFilter(true)->CanApply(WithFilter(CWriterObject::NewName("FlateDecode"))));
}

TEST(StreamFilter, CanApplyResolvesAStreamByReference) {
  CPdfiumDocument document;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Filter", "DCTDecode");
  const uint32_t filtered = document.AddIndirectObject(std::make_unique<CPdfiumStream>(std::move(dict)));
  const uint32_t plain = document.AddIndirectObject(std::make_unique<CPdfiumStream>());
  EXPECT_FALSE(MakeFlateFilter(false)->CanApply(CWriterObject::NewReference(filtered, &document)));
  EXPECT_TRUE(MakeFlateFilter(true)->CanApply(CWriterObject::NewReference(filtered, &document)));
  EXPECT_TRUE(MakeFlateFilter(false)->CanApply(CWriterObject::NewReference(plain, &document)));
  // Number 99 was never added, so the reference resolves to nothing. That is refused, not taken
  // for a stream without filters.
  EXPECT_FALSE(MakeFlateFilter(false)->CanApply(CWriterObject::NewReference(99, &document)));
}

TEST(StreamFilter, AsciiHexEncoding) {
  const auto hex = MakeAsciiHexFilter(false);
  EXPECT_STREQ(hex->GetFilterName().GetNameText(), "ASCIIHexDecode");
  EXPECT_EQ(ReadAll(hex->Encode(writer_test::Bytes({0x00, 0xFF})).data), "00FF>");
  EXPECT_EQ(ReadAll(hex->Encode(writer_test::Bytes({})).data), ">");
  const std::vector<uint8_t> bytes = writer_test::Pattern(97);
  const std::string text = ReadAll(hex->Encode(writer_test::Bytes(bytes)).data);
  // 97 bytes make 194 digits, broken by a newline after every 96 digits (48 bytes): two full
  // lines, then the 2 digits of the last byte and the closing '>', 197 characters in all.
  ASSERT_EQ(text.size(), 96u + 1 + 96 + 1 + 2 + 1);
  EXPECT_EQ(text.substr(0, 4), "0001");
  EXPECT_EQ(text[96], '\n');
  EXPECT_EQ(text[96 + 1 + 96], '\n');
  // The last byte has index 96 and value 0x60, so its digits stand alone on the third line,
  // directly before the end mark.
  EXPECT_EQ(text.substr(text.size() - 3), "60>");
  // The platform's decoder reads it back.
  EXPECT_EQ(ReadAll(MakeAsciiHexDecodeSource(writer_test::Text(text))), std::string(bytes.begin(), bytes.end()));
  // A failing source gives no data rather than a short text.
  EXPECT_FALSE(hex->Encode(std::make_shared<writer_test::PatternSource>(10, 3, true)).data);
  EXPECT_FALSE(hex->Encode(DataSourceHandle{}).data);
}

TEST(StreamFilter, FlateEncodingAndLevels) {
  const std::vector<uint8_t> bytes = writer_test::Pattern(30000);
  for (const StreamFilterHandle& filter : std::vector<StreamFilterHandle>{
           MakeFlateFilter(false), MakeFlateFilterWithLevel(0, false), MakeFlateFilterWithLevel(9, true)}) {
    const CEncodedStream encoded = filter->Encode(writer_test::Bytes(bytes));
    EXPECT_STREQ(encoded.filterName.GetNameText(), "FlateDecode");
    EXPECT_TRUE(encoded.decodeParams.IsEmpty());
    const std::string compressed = ReadAll(encoded.data);
    // The buffer has exactly the input's size, so a stream that unpacks to more makes uncompress
    // return an error instead of passing.
    std::vector<uint8_t> back(bytes.size());
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                         static_cast<uLong>(compressed.size())),
              Z_OK);
    EXPECT_EQ(back, bytes);
  }
  // Level 0 stores: larger than the input.
  EXPECT_GT(ReadAll(MakeFlateFilterWithLevel(0, false)->Encode(writer_test::Bytes(bytes)).data).size(), bytes.size());
  // zlib's levels end at 9. The maker still hands out a filter for level 10, and the failure only
  // shows as missing data when encoding.
  EXPECT_FALSE(MakeFlateFilterWithLevel(10, false)->Encode(writer_test::Bytes(bytes)).data);
}

TEST(StreamFilter, ObjectEquals) {
  const CWriterObject name = CWriterObject::NewName("FlateDecode");
  const CWriterObject same = CWriterObject::NewName("FlateDecode");
  EXPECT_TRUE(ObjectEquals(name, name.GetObject()));
  // Equality goes by value: two names made separately with the same text are equal, though their
  // objects differ.
  EXPECT_TRUE(ObjectEquals(name, same.GetObject()));
  EXPECT_FALSE(ObjectEquals(name, CWriterObject::NewName("Fl").GetObject()));
  // An empty handle equals a null pointer and nothing else; the next two checks cover each side
  // being absent alone.
  EXPECT_TRUE(ObjectEquals(CWriterObject(), nullptr));
  EXPECT_FALSE(ObjectEquals(CWriterObject(), name.GetObject()));
  EXPECT_FALSE(ObjectEquals(name, nullptr));
}

}  // namespace
