/*
 * Checks how a stream dictionary and its data become an encoded stream with matching Filter,
 * Length and DecodeParms entries. CombineFilters is tested first with names, arrays and unusable
 * values, then EncodeStream with real filters and a small one defined here. Two rules run through
 * the tests: the caller's dictionary stays as it was, and a failed encoding gives neither
 * dictionary nor data. Small in-memory sources supply the input, and Describe turns a Filter value
 * into text for comparison.
 */
#include "pdf/writer/stream_encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/writer/ascii_hex_filter.h"
#include "pdf/writer/decode_source.h"
#include "pdf/writer/deflate_source.h"
#include "pdf/writer/flate_filter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::ReadAll;

CWriterObject Names(std::initializer_list<const char*> names) {
  CWriterObject array = CWriterObject::NewArray();
  for (const char* name : names) array.AppendToArray(CWriterObject::NewName(name));
  return array;
}

// The names of a Filter value: one for a name, each element for an array
// (written as [A B]).
std::string Describe(const CWriterObject& value) {
  const CPdfiumObject* object = value.GetResolvedObject();
  if (!object) return "<none>";
  if (object->IsName()) return std::string("/") + value.GetNameText();
  std::string text = "[";
  for (uint32_t i = 0; i < value.GetArrayCount(); ++i) {
    text += (i ? " " : "") + std::string(value.GetArrayElement(i).GetNameText());
  }
  return text + "]";
}

// A filter with an array for its name and decode parameters of its own.
class ArrayNamedFilter final : public CStreamFilter {
 public:
  // The base class knows the filter as "C", while Encode reports the array [C D]. A test can thus
  // tell that the names come from the encoding result.
  ArrayNamedFilter() : CStreamFilter(true, "C") {}
  CEncodedStream Encode(const DataSourceHandle& source) const override {
    CEncodedStream result;
    // The data passes through unchanged, so a test can compare it directly with its input.
    result.data = source;
    result.filterName = Names({"C", "D"});
    result.decodeParams = CWriterObject::NewDictionary();
    result.decodeParams.SetDictElement("Columns", CWriterObject::NewInteger(4));
    return result;
  }
};

CWriterObject StreamDict(const CWriterObject& filter) {
  CWriterObject dict = CWriterObject::NewDictionary();
  // The 11 matches none of the data used with it, so a Length that was not replaced is noticed.
  dict.SetDictElement("Length", CWriterObject::NewInteger(11));
  if (!filter.IsEmpty()) dict.SetDictElement("Filter", filter);
  return dict;
}

TEST(StreamEncoding, CombineFilters) {
  struct Case {
    CWriterObject existing;
    CWriterObject added;
    std::string expected;
  };
  // Readers undo filters from front to back, so the encoding applied last must come first: N added
  // to A gives [N A]. With no existing filter the added value keeps its form, as a name or as an
  // array. A value that is neither name nor array, on either side, gives nothing.
  const Case cases[] = {
      {CWriterObject(), CWriterObject::NewName("N"), "/N"},
      {CWriterObject::NewArray().GetArrayElement(0), Names({"N"}), "[N]"},  // void: no Filter yet
      {CWriterObject::NewName("A"), CWriterObject::NewName("N"), "[N A]"},
      {Names({"A", "B"}), Names({"C", "D"}), "[C D A B]"},
      {Names({"A"}), CWriterObject::NewName("N"), "[N A]"},
      {CWriterObject::NewInteger(1), CWriterObject::NewName("N"), "<none>"},
      {CWriterObject::NewName("A"), CWriterObject::NewInteger(2), "<none>"},
      {CWriterObject(), CWriterObject(), "<none>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(CombineFilters(c.existing, c.added)), c.expected) << c.expected;
  }
  // The entries given are copied, never moved into the result.
  const CWriterObject added = CWriterObject::NewName("N");
  const CWriterObject existing = Names({"A"});
  CombineFilters(existing, added);
  EXPECT_STREQ(added.GetNameText(), "N");
  EXPECT_EQ(existing.GetArrayCount(), 1u);
}

TEST(StreamEncoding, UnfilteredStreamGetsFlateAndTheLength) {
  const CWriterObject dict = StreamDict(CWriterObject());
  const auto filter = MakeFlateFilter(false);
  const std::vector<uint8_t> data = writer_test::Pattern(5000);
  const EncodedStreamResult result = EncodeStream(dict, writer_test::Bytes(data), filter, CWriterObject());
  ASSERT_TRUE(result.stream.HasObject());
  ASSERT_TRUE(result.data);
  EXPECT_EQ(Describe(result.stream.GetDictElement("Filter")), "/FlateDecode");
  // Read into a string once, because both the size check and the inflating below need the same
  // bytes. A direct Length requires the encoded size to be known when EncodeStream returns.
  const std::string encoded = ReadAll(result.data);
  EXPECT_EQ(result.stream.GetDictElement("Length").GetResolvedObject()->GetInteger(),
            static_cast<int32_t>(encoded.size()));
  EXPECT_EQ(ReadAll(MakeInflateSource(writer_test::Text(encoded))), std::string(data.begin(), data.end()));
  // The given dictionary and the filter's own name are unchanged.
  EXPECT_TRUE(dict.GetDictElement("Filter").IsVoid());
  EXPECT_EQ(dict.GetDictElement("Length").GetResolvedObject()->GetInteger(), 11);
  EXPECT_STREQ(filter->GetFilterName().GetNameText(), "FlateDecode");
  // A filter that declines gives nothing.
  const EncodedStreamResult declined =
      EncodeStream(StreamDict(CWriterObject::NewName("DCTDecode")), writer_test::Text("x"), filter, CWriterObject());
  // A Flate filter made with false declines a stream that already has a filter. The next test
  // makes it with true, and the same DCTDecode stream is then accepted.
  EXPECT_TRUE(declined.stream.IsEmpty());
  EXPECT_FALSE(declined.data);
}

TEST(StreamEncoding, FiltersGoInFrontAndParametersAreCopied) {
  const EncodedStreamResult flate = EncodeStream(StreamDict(CWriterObject::NewName("DCTDecode")),
                                                 writer_test::Text("jpeg"), MakeFlateFilter(true), CWriterObject());
  EXPECT_EQ(Describe(flate.stream.GetDictElement("Filter")), "[FlateDecode DCTDecode]");

  CWriterObject dict = StreamDict(Names({"A", "B"}));
  // A null DecodeParms counts as having none, so the filter's own parameters take its place as a
  // plain dictionary, and the path to Columns below finds 4.
  dict.SetDictElement("DecodeParms", CWriterObject::NewNull());
  const EncodedStreamResult custom =
      EncodeStream(dict, writer_test::Text("abc"), std::make_shared<ArrayNamedFilter>(), CWriterObject());
  EXPECT_EQ(Describe(custom.stream.GetDictElement("Filter")), "[C D A B]");
  EXPECT_EQ(custom.stream.GetByPath("DecodeParms/Columns").GetResolvedObject()->GetInteger(), 4);
  EXPECT_EQ(ReadAll(custom.data), "abc");
}

TEST(StreamEncoding, LengthReferenceKeepsTheDataUnread) {
  CPdfiumDocument document;
  const uint32_t number = document.AddIndirectObject(std::make_unique<CPdfiumStream>());
  const CWriterObject stream = CWriterObject::NewReference(number, &document);
  // No object 77 is added to the document. The reference is stored as it is, so its target may be
  // written later.
  const CWriterObject length = CWriterObject::NewReference(77, &document);
  const EncodedStreamResult result =
      EncodeStream(stream, writer_test::Text("some data"), MakeFlateFilter(false), length);
  ASSERT_TRUE(result.stream.HasObject());
  // The result is still the compressing source, so nothing had to be read to learn the size. That
  // works because the Length is a reference whose value can follow the data.
  EXPECT_NE(std::dynamic_pointer_cast<CDeflateSource>(result.data), nullptr);
  const CWriterObject stored = result.stream.GetDictElement("Length");
  EXPECT_TRUE(stored.IsReference());
  EXPECT_EQ(stored.GetObjectNumber(), 77u);
  // The result must be a separate object, as the stream in the document is still in use and must
  // not gain a Filter.
  EXPECT_NE(result.stream.GetResolvedObject(), document.GetIndirectObject(number));
  EXPECT_TRUE(CWriterObject::NewReference(number, &document).GetDictElement("Filter").IsVoid());
}

TEST(StreamEncoding, MissingPartsAndDamagedDataGiveNothing) {
  const auto filter = MakeFlateFilter(false);
  const CWriterObject dict = StreamDict(CWriterObject());
  // Each of these three calls spoils one part: the data, the filter, then the dictionary, which is
  // replaced by a number.
  EXPECT_FALSE(EncodeStream(dict, DataSourceHandle{}, filter, CWriterObject()).data);
  EXPECT_FALSE(EncodeStream(dict, writer_test::Text("x"), nullptr, CWriterObject()).data);
  EXPECT_FALSE(EncodeStream(CWriterObject::NewInteger(3), writer_test::Text("x"), filter, CWriterObject()).data);
  // A source that fails while it is encoded: no Length of a short stream.
  const EncodedStreamResult damaged =
      EncodeStream(dict, std::make_shared<writer_test::PatternSource>(9000, 100, true), filter, CWriterObject());
  EXPECT_TRUE(damaged.stream.IsEmpty());
  EXPECT_FALSE(damaged.data);
  // The same rule with another filter and little data: at most 3 bytes at a time up to 10, then
  // the error.
  EXPECT_FALSE(EncodeStream(dict, std::make_shared<writer_test::PatternSource>(10, 3, true), MakeAsciiHexFilter(false),
                            CWriterObject())
                   .data);
}

}  // namespace
