/*
 * Reads FOPT records from hand-written bytes, writes them back and compares both as hex. Such a
 * record holds its entry count in the header instance, then six-byte entries, then the complex
 * data of those entries that have some, in entry order. In memory, entries and complexParts run in
 * parallel by index, so whatever sorts, drops or adds an entry must do the same to its part. Other
 * tests build the lists by hand to reach orders and gaps that the byte fixtures do not show.
 */
#include "writers/office97/officeart/fopt_property.h"

#include <gtest/gtest.h>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/record_init.h"

using namespace office97_test;
using namespace officeart;

namespace {

// An FOPT record over the given entries and complex data.
std::vector<uint8_t> Fopt(int count, const std::string& entries, const std::string& complex = "") {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> body = Hex(entries);
  Append(body, Hex(complex));
  // The low four bits hold version 3 and the count sits above them, so one entry gives 0x13. The
  // length covers entries and complex data together.
  PutHeader(bytes, 3 | (count << 4), kRecTypeFopt, static_cast<uint32_t>(body.size()));
  Append(bytes, body);
  return bytes;
}

// Changes `record` as well as returning its bytes: afterwards the list is sorted, without
// duplicates or empty entries.
std::vector<uint8_t> RoundTrip(CFoptRecord& record) {
  auto out = WriteStream();
  SetFoptInstanceToCount(record);
  WriteFopt(record, out);
  return Written(out);
}

}  // namespace

TEST(PropertyTable, ComplexArraysInBothFormsRoundTrip) {
  // op counts the six-byte array header too: two points take 6 + 2 * 8 = 22 bytes in natural form
  // and 6 + 2 * 4 = 14 in truncated form, which cbElem 0xFFF0 marks.
  struct Case {
    const char* name;
    std::string bytes;
    size_t elements;
  };
  const Case cases[] = {
      // pVertices, op 22: natural form, two 8-byte points.
      {"natural", "45 C1 16 00 00 00 | 02 00 02 00 08 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00", 2},
      // pVertices, op 14: truncated form, two points of 16-bit halves.
      {"truncated", "45 C1 0E 00 00 00 | 02 00 02 00 F0 FF FF FF 01 00 05 00 06 00", 2},
      // pSegmentInfo, op 6: an empty array.
      {"empty", "46 C1 06 00 00 00 | 00 00 00 00 02 00", 0},
      // pVertices with cbElem 0 and nElems 3 reads only its header.
      {"no elements", "45 C1 06 00 00 00 | 03 00 03 00 00 00", 0},
  };
  for (const Case& c : cases) {
    // The bar parts the entry from its complex data. It must be cut out here, since Hex skips only
    // spaces and newlines.
    const auto split = c.bytes.find('|');
    const auto bytes = Fopt(1, c.bytes.substr(0, split), c.bytes.substr(split + 1));
    auto stream = ReadStream(bytes);
    CFoptRecord record;
    ReadFopt(record, stream);
    ASSERT_EQ(record.properties.complexParts.size(), 1u) << c.name;
    auto part = record.properties.complexParts[0];
    ASSERT_TRUE(part) << c.name;
    // The segment array is another part type, so for the "empty" case only the byte comparison
    // below applies.
    if (auto points = std::dynamic_pointer_cast<CFoptPointArrayPart>(part)) {
      EXPECT_EQ(points->elements.size(), c.elements) << c.name;
    }
    // Equal bytes also show that each array is written in the form it was read in, so truncated
    // points do not grow to eight bytes.
    EXPECT_EQ(ToHex(RoundTrip(record)), ToHex(bytes)) << c.name;
  }
}

TEST(PropertyTable, TruncatedPointsAreZeroExtended) {
  auto stream = ReadStream(Fopt(1, "45 C1 0E 00 00 00", "02 00 02 00 F0 FF FF FF 01 00 05 00 06 00"));
  CFoptRecord record;
  ReadFopt(record, stream);
  auto points = std::dynamic_pointer_cast<CFoptPointArrayPart>(record.properties.complexParts[0]);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->elements.size(), 2u);
  // FF FF becomes 65535 and not -1. The first half of a point fills the low 32 bits, the second
  // the high ones.
  EXPECT_EQ(points->elements[0], 65535u | (uint64_t{1} << 32));
  EXPECT_EQ(points->elements[1], 5u | (uint64_t{6} << 32));
  // The size follows the stored form, 6 + 2 * 4, although the elements are held as 64-bit values.
  EXPECT_EQ(points->GetComplexSize(), 14u);
}

TEST(PropertyTable, CorruptComplexDataIsTheFormatError) {
  // Past the first row, op agrees with the length of the data, so the error must come from the
  // field named above the row and not from a size mismatch.
  const char* cases[][2] = {
      // Natural form with op 21 for 22 bytes of data.
      {"45 C1 15 00 00 00", "02 00 02 00 08 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"},
      // cbElem 4 on pVertices.
      {"45 C1 0E 00 00 00", "02 00 02 00 04 00 01 00 00 00 02 00 00 00"},
      // nElemsAlloc 1 below nElems 2.
      {"45 C1 16 00 00 00", "02 00 01 00 08 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"},
      // fComplex on gtextCSSFont, which carries no complex data.
      {"C6 80 02 00 00 00", "41 00"},
  };
  for (const auto& c : cases) {
    auto stream = ReadStream(Fopt(1, c[0], c[1]));
    CFoptRecord record;
    EXPECT_THROW(ReadFopt(record, stream), CFormatError) << c[0];
  }
}

TEST(PropertyTable, WritingSortsByIdAndTheLastDuplicateWins) {
  // 0x0181, 0x0080, 0x4104 (pib with fBid), then lineWidth twice.
  auto stream = ReadStream(Fopt(5,
                                "81 01 01 00 00 00 80 00 D2 04 00 00 04 41 07 00 00 00 "
                                "CB 01 64 00 00 00 CB 01 C8 00 00 00"));
  CFoptRecord record;
  ReadFopt(record, stream);
  ASSERT_EQ(record.properties.entries.size(), 5u);
  // Reading keeps the stored order, so 0x0080 is still second. D2 04 is 0x04D2, or 1234.
  EXPECT_EQ(record.properties.entries[1]->GetValue(), 1234u);
  const auto written = RoundTrip(record);
  // Sorting goes by the id without its flag bits: 0x4104 counts as 0x0104 and lands between 0x0080
  // and 0x0181, where the raw opid would put it last. Of the two line widths, 0xC8 stays and 0x64
  // goes.
  EXPECT_EQ(ToHex(written), ToHex(Fopt(4, "80 00 D2 04 00 00 04 41 07 00 00 00 81 01 01 00 00 00 CB 01 C8 00 00 00")));
  EXPECT_EQ(record.properties.entries.size(), 4u);
}

TEST(PropertyTable, SortingKeepsEachEntrysOwnComplexPart) {
  auto name = [](const wchar_t* text) {
    auto part = std::make_shared<CFoptUnicodeStringPart>();
    part->text = text;
    return part;
  };
  // Only the complex bit is set by hand. op stays 0 because writing fills in the size of the part,
  // as the 04 in the expected tables shows for one character and its terminator.
  auto entry = [](uint16_t id, bool complex) {
    auto property = CreateFoptProperty(id);
    if (complex) property->opid |= 0x8000;
    return property;
  };
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<CFoptProperty>> entries;
    std::vector<std::shared_ptr<CFoptComplexPart>> parts;
    const char* table;
    const char* complex;
  };
  const Case cases[] = {
      // Already in order, with fewer parts than entries: nothing moves.
      {"rising", {entry(0x0080, false), entry(0x0380, true)}, {nullptr, name(L"A")},
       "80 00 00 00 00 00 80 83 04 00 00 00", "41 00 00 00"},
      {"rising, parts short", {entry(0x0080, false), entry(0x0081, false)}, {}, "80 00 00 00 00 00 81 00 00 00 00 00",
       ""},
      // Out of order: each part goes with its entry.
      {"falling", {entry(0x0380, true), entry(0x0080, false)}, {name(L"B"), nullptr},
       "80 00 00 00 00 00 80 83 04 00 00 00", "42 00 00 00"},
      // One id twice, the first with a string: the second, without, stays.
      {"duplicate", {entry(0x0380, true), entry(0x0380, false)}, {name(L"C"), nullptr}, "80 03 00 00 00 00", ""},
      // An empty entry is dropped with its part.
      {"empty entry", {entry(0x0081, false), nullptr, entry(0x0080, false)}, {nullptr, name(L"D"), nullptr},
       "80 00 00 00 00 00 81 00 00 00 00 00", ""},
  };
  for (const Case& c : cases) {
    CFoptRecord record;
    InitFoptHeader(record.header);
    record.properties.entries = c.entries;
    record.properties.complexParts = c.parts;
    // An entry is six bytes, or 17 characters of spaced hex, and a space parts it from the next.
    // With one added, each entry accounts for 18: two entries give (35 + 1) / 18 = 2.
    const int count = static_cast<int>(std::string(c.table).size() + 1) / 18;
    EXPECT_EQ(ToHex(RoundTrip(record)), ToHex(Fopt(count, c.table, c.complex))) << c.name;
    // Holds even where the parts started out shorter than the entries: the missing ones are filled
    // up.
    EXPECT_EQ(record.properties.complexParts.size(), record.properties.entries.size()) << c.name;
  }
}

TEST(PropertyTable, LongListsSortLikeShortOnes) {
  // 100 ids falling, each twice (values 1 and 2), one empty entry between:
  // 100 entries rising, each with its second value.
  CFoptPropertyList list;
  for (uint16_t id = 100; id > 0; --id) {
    for (uint32_t value = 1; value <= 2; ++value) {
      list.entries.push_back(CreateFoptProperty(id));
      list.entries.back()->SetValue(value);
    }
    // The gap follows both entries of id 50, so it lies inside the list and not at an end.
    if (id == 50) list.entries.push_back(nullptr);
  }
  // complexParts is still empty here and has to come back as long as the entries. Order among
  // equal ids matters: value 2 was pushed second, so a sort that swapped equals would keep 1.
  SortFoptPropertyList(list.entries, list.complexParts);
  ASSERT_EQ(list.entries.size(), 100u);
  ASSERT_EQ(list.complexParts.size(), 100u);
  for (size_t k = 0; k < 100; ++k) {
    EXPECT_EQ(list.entries[k]->GetId(), k + 1) << k;
    EXPECT_EQ(list.entries[k]->GetValue(), 2u) << k;
  }
}

TEST(PropertyTable, ComplexDataFollowAllEntriesInIdOrder) {
  CFoptRecord record;
  InitFoptHeader(record.header);
  CFoptPropertyList& list = record.properties;
  auto name = std::make_shared<CFoptUnicodeStringPart>();
  name->text = L"AB";
  list.entries.push_back(CreateFoptProperty(0x0380));
  list.entries.back()->opid |= 0x8000;
  list.complexParts.push_back(name);
  list.entries.push_back(CreateFoptProperty(0x0080));
  list.entries.back()->SetValue(7);
  list.complexParts.push_back(nullptr);
  // This creates both the entry and its part, with the flag bits and an element size of 8 already
  // set, as the expected bytes 45 C1 and 08 00 show.
  auto vertices = EnsureFoptArrayProperty<CFoptPointArrayPart>(list, 0x0145);
  vertices->elements = {1, 2, 3};
  // Filling the vector does not touch the stored counts, so they are set by hand.
  vertices->nElems = vertices->nElemsAlloc = 3;
  // The string was added first but its data come last, since the data follow the sorted entries.
  // The array takes 6 + 3 * 8 = 30 bytes, hex 1E, and the string takes three 16-bit units with its
  // terminator.
  EXPECT_EQ(ToHex(RoundTrip(record)),
            ToHex(Fopt(3, "80 00 07 00 00 00 45 C1 1E 00 00 00 80 83 06 00 00 00",
                       "03 00 03 00 08 00 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 "
                       "41 00 42 00 00 00")));
}

TEST(PropertyTable, UnknownIdsAndStringsReadBack) {
  // 0x0199 is not a known id; wzName with op 6 still reads to its
  // terminator.
  auto stream = ReadStream(Fopt(2, "99 41 05 00 00 80 80 83 06 00 00 00", "41 00 42 00 43 00 44 00 00 00"));
  CFoptRecord record;
  ReadFopt(record, stream);
  EXPECT_FALSE(IsKnownFoptPropertyId(0x0199));
  EXPECT_TRUE(IsKnownFoptPropertyId(0x027F));
  auto name = std::dynamic_pointer_cast<CFoptUnicodeStringPart>(record.properties.complexParts[1]);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, L"ABCD");
  // Two entries make 12 bytes and the string with its terminator 10, four more than its op of 6
  // declares. Writing corrects that op to 0A, while the unknown entry keeps its value and flag
  // bit.
  EXPECT_EQ(record.header.recLen, 22u);
  EXPECT_EQ(ToHex(RoundTrip(record)),
            ToHex(Fopt(2, "99 41 05 00 00 80 80 83 0A 00 00 00", "41 00 42 00 43 00 44 00 00 00")));
}

TEST(PropertyTable, EnsureReplacesTheLastEntryOfItsId) {
  CFoptPropertyList list;
  list.entries = {CreateFoptProperty(0x01CB), CreateFoptProperty(0x01CB)};
  list.complexParts = {nullptr, nullptr};
  list.entries[0]->SetValue(1);
  list.entries[1]->SetValue(2);
  // The last duplicate is the one that sorting keeps, so the fresh entry is the one that would be
  // written. The earlier one is left alone.
  auto fresh = EnsureFoptProperty(list, 0x01CB);
  EXPECT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0]->GetValue(), 1u);
  EXPECT_EQ(list.entries[1], fresh);
  EXPECT_EQ(fresh->GetValue(), 0u);
}
