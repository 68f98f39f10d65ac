/*
 * Checks the list of object numbers read from the header of a PDF object stream, first on small
 * streams built in memory and then on a real file, where qpdf's listing is the reference. Each
 * in-memory case goes through StreamDocument, which stores one stream in its own document and asks
 * for its members by object number; Numbers turns the answer into plain integers to compare. Two
 * answers must be kept apart: a stream of another kind gives an empty array, while data that
 * cannot be decoded give an empty handle. The tests that depend on stream filters install the
 * decoder before they ask.
 */
#include "pdf/writer/object_stream_members.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Expects every element to resolve to an object; an empty array gives an empty vector.
std::vector<int32_t> Numbers(const CWriterObject& array) {
  std::vector<int32_t> numbers;
  for (uint32_t i = 0; i < array.GetArrayCount(); ++i) {
    numbers.push_back(array.GetArrayElement(i).GetResolvedObject()->GetInteger());
  }
  return numbers;
}

// A document holding one stream with the given Type, N and data.
struct StreamDocument {
  CPdfiumDocument document;
  uint32_t number = 0;
  // A null `type` leaves the Type entry out, while N is written even when it is zero or negative.
  // No Filter is set, so the header is read from `data` as given.
  StreamDocument(std::unique_ptr<CPdfiumObject> type, int32_t n, const std::string& data) {
    auto dict = std::make_unique<CPdfiumDictionary>();
    if (type) dict->SetFor("Type", std::move(type));
    dict->SetNewFor<CPdfiumNumber>("N", n);
    auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
    stream->SetData(reinterpret_cast<const uint8_t*>(data.data()), data.size(), false);
    number = document.AddIndirectObject(std::move(stream));
  }
  CWriterObject Members() { return GetObjectStreamMembers(&document, number); }
  CWriterObject View() { return CWriterObject::NewReference(number, &document); }
};

std::unique_ptr<CPdfiumObject> Name(const char* text) { return std::make_unique<CPdfiumName>(text); }

TEST(ObjectStreamMembers, HeaderNumbersInOrder) {
  // The header holds pairs of object number and offset, and N = 3 means six integers, of which the
  // first of each pair is kept. The offsets 40 and 95 lie beyond the 26 bytes of data, so the list
  // comes from the header alone and does not depend on where the members are.
  StreamDocument objstm(Name("ObjStm"), 3, "12 0 15 40 17 95 <<>> [] 3");
  EXPECT_TRUE(IsObjectStream(objstm.View()));
  EXPECT_EQ(Numbers(objstm.Members()), (std::vector<int32_t>{12, 15, 17}));

  // A Type given as a string is accepted like a name.
  StreamDocument asString(std::make_unique<CPdfiumString>(CPdfiumByteString("ObjStm"), false), 1, "4 0 null");
  EXPECT_TRUE(IsObjectStream(asString.View()));
  EXPECT_EQ(Numbers(asString.Members()), (std::vector<int32_t>{4}));
}

TEST(ObjectStreamMembers, NotAnObjectStreamGivesAnEmptyArray) {
  // The data hold two good pairs in every case, so it is Type or N that rules the stream out.
  // "ObjStmX" shows that a matching beginning is not enough.
  const struct {
    const char* type;
    int32_t n;
  } cases[] = {{"ObjStm", 0}, {"ObjStmX", 2}, {"XObject", 2}, {nullptr, 2}, {"ObjStm", -4}};
  for (const auto& c : cases) {
    StreamDocument doc(c.type ? Name(c.type) : nullptr, c.n, "1 0 2 5 true false");
    EXPECT_FALSE(IsObjectStream(doc.View())) << (c.type ? c.type : "none") << " " << c.n;
    const CWriterObject members = doc.Members();
    ASSERT_TRUE(members.HasObject());
    EXPECT_EQ(members.GetArrayCount(), 0u);
  }
  EXPECT_EQ(GetObjectStreamMembers(nullptr, 1).GetArrayCount(), 0u);
}

// An N far beyond the pairs the header holds lists only what is there.
TEST(ObjectStreamMembers, HostileCountStopsAtTheEndOfTheData) {
  // Two pairs are present and N asks for over two billion, so the reading has to end with the data
  // and must not trust N for its size.
  StreamDocument doc(Name("ObjStm"), INT32_MAX, "7 0 8 3");
  EXPECT_EQ(Numbers(doc.Members()), (std::vector<int32_t>{7, 8}));
  // A number too large for 32 bits is held at INT32_MAX, and "5x" counts as 5 because the digits
  // end at the "x".
  StreamDocument digits(Name("ObjStm"), 2, "99999999999 0 5x 1");
  EXPECT_EQ(Numbers(digits.Members()), (std::vector<int32_t>{INT32_MAX, 5}));
}

// Data that cannot be decoded give no array, not an empty member list.
TEST(ObjectStreamMembers, DamagedStreamDataGiveNoArray) {
  PdfiumInstallStreamDecoder();
  StreamDocument doc(Name("ObjStm"), 2, "1 0 2 4");
  // The filter is added to the stream already in the document, because the constructor writes
  // none.
  doc.document.GetIndirectObject(doc.number)->AsStream()->GetDict()->SetNewFor<CPdfiumName>("Filter", "NoSuchDecode");
  EXPECT_TRUE(doc.Members().IsEmpty());
}

// The members of every object stream of qpdf-objstm.pdf, as qpdf lists the
// compressed objects of each stream by index.
TEST(ObjectStreamMembers, CorpusMatchesQpdf) {
  const std::string path = vantrel::testing::CorpusPath("qpdf-objstm.pdf");
  const vantrel::testing::ToolResult xref = vantrel::testing::RunTool({"qpdf", "--show-xref", path});
  ASSERT_EQ(xref.exitCode, 0);
  std::map<uint32_t, std::map<int, int32_t>> expected;  // stream -> index -> object
  std::istringstream lines(xref.output);
  for (std::string line; std::getline(lines, line);) {
    int object = 0, generation = 0, index = 0;
    unsigned stream = 0;
    // Only lines about compressed objects fill all four fields; others stop early and are skipped.
    // A line "5/0: compressed; stream = 1, index = 0" gives expected[1][0] = 5.
    if (std::sscanf(line.c_str(), "%d/%d: compressed; stream = %u, index = %d", &object, &generation, &stream,
                    &index) == 4) {
      expected[stream][index] = object;
    }
  }
  ASSERT_FALSE(expected.empty());

  PdfiumInstallStreamDecoder();
  CPdfiumParser parser;
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  ASSERT_EQ(parser.StartParse(reader.release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  ASSERT_NE(document, nullptr);
  size_t streams = 0;
  // Object number 0 heads the free list in PDF, so counting starts at 1. Numbers that are free or
  // hold something else are asked for as well and must give an empty array.
  for (uint32_t n = 1; n <= document->GetLastObjNum(); ++n) {
    const CWriterObject members = GetObjectStreamMembers(document, n);
    ASSERT_TRUE(members.HasObject()) << n;
    // Looks with count() because operator[] would add an entry for each number asked about and
    // spoil the size compared at the end.
    if (expected.count(n) == 0) {
      EXPECT_EQ(members.GetArrayCount(), 0u) << n;
      continue;
    }
    ++streams;
    std::vector<int32_t> wanted;
    // The inner map is sorted by index, so the numbers come in header order whatever order qpdf
    // printed them in.
    for (const auto& [index, object] : expected[n]) wanted.push_back(object);
    EXPECT_EQ(Numbers(members), wanted) << n;
  }
  // Catches a stream that qpdf lists but the loop never reached, for instance one numbered above
  // the last object.
  EXPECT_EQ(streams, expected.size());
}

}  // namespace
