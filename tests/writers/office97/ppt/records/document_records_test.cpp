// The document container and the records it carries: members matched by
// position, the template's document info list and slide list written back
// as read, routing slips bounded by their bytes.

#include "writers/office97/ppt/records/document_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "api/byte_vector_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

using namespace office97_test;
using namespace ppt97;

namespace {

// The "PowerPoint Document" stream of the stored blank presentation.
std::vector<uint8_t> TemplateDocumentStream() {
  const std::vector<uint8_t> file =
      vantrel::testing::ReadFileBytes(vantrel::testing::SourcePath("writers/office97/ppt/templates/blank.ppt"));
  CByteVectorStream source(file);
  auto storage = office97::CreateCompoundStorage(0, &source, 12);
  auto stream = storage ? storage->OpenStream("/PowerPoint Document") : nullptr;
  if (!stream) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(stream->GetSize()));
  stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// The five required members of a document container, back to back.
std::vector<uint8_t> RequiredMembers(const std::vector<uint8_t>& middle = {},
                                     const std::vector<uint8_t>& beforeEnd = {}) {
  std::vector<uint8_t> body = Record(1, kRecTypeDocumentAtom, std::vector<uint8_t>(40, 0));
  std::vector<uint8_t> environment = Record(0, kRecTypeTextSIExceptionAtom, std::vector<uint8_t>(4, 0));
  Append(environment, Record(0x40, kRecTypeTextMasterStyleAtom, {0, 0}));
  Append(body, Record(0xF, kRecTypeEnvironment, environment));
  Append(body, Record(0xF, kRecTypeDrawingGroup,
                      Record(0xF, 0xF000, Record(0, 0xF006, Hex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00")))));
  Append(body, Record(0x1F, kRecTypeSlideListWithText, {}));
  Append(body, middle);
  Append(body, beforeEnd);
  Append(body, Record(0, kRecTypeEndDocumentAtom, {}));
  return Record(0xF, kRecTypeDocument, body);
}

std::vector<uint8_t> WrittenDocument(DocumentContainer& document) {
  auto out = WriteStream();
  WriteDocumentContainer(document, out);
  return Written(out);
}

}  // namespace

TEST(DocumentContainer, RequiredMembersAloneRoundTrip) {
  const std::vector<uint8_t> bytes = RequiredMembers();
  auto document = std::make_shared<DocumentContainer>();
  ReadDocumentContainer(*document, ReadStream(bytes));
  EXPECT_TRUE(IsRecordAbsent(document->docInfoList.rh));
  EXPECT_TRUE(IsRecordAbsent(document->slideList.rh));
  EXPECT_TRUE(IsRecordAbsent(document->printOptionsAtom.rh));
  EXPECT_EQ(WrittenDocument(*document), bytes);
}

TEST(DocumentContainer, MembersAreMatchedByPosition) {
  // Two headers-and-footers records of instance 4 then 3 fill slideHF and
  // notesHF in that order and go back in that order.
  std::vector<uint8_t> atom = Record(0, kRecTypeHeadersFootersAtom, {0, 0, 0x21, 0});
  std::vector<uint8_t> footers = Record(0x4F, kRecTypeHeadersFooters, atom);
  Append(footers, Record(0x3F, kRecTypeHeadersFooters, atom));
  const std::vector<uint8_t> bytes = RequiredMembers(footers);
  auto document = std::make_shared<DocumentContainer>();
  ReadDocumentContainer(*document, ReadStream(bytes));
  EXPECT_EQ(GetRecordInstance(document->slideHF.rh), 4);
  EXPECT_EQ(GetRecordInstance(document->notesHF.rh), 3);
  EXPECT_EQ(WrittenDocument(*document), bytes);

  // A summary after the routing slip: the end atom's place meets it.
  std::vector<uint8_t> slip(24, 0);
  std::vector<uint8_t> strings;
  for (int i = 0; i < 3; ++i) Append(strings, {0, 0, 0, 0, 'x'});
  Append(slip, strings);
  std::vector<uint8_t> misplaced = Record(0, kRecTypeDocRoutingSlipAtom, slip);
  const uint32_t slipSize = static_cast<uint32_t>(misplaced.size());
  std::memcpy(misplaced.data() + 8, &slipSize, 4);
  Append(misplaced, Record(0xF, kRecTypeSummary, Record(0xF, kRecTypeBookmarkCollection,
                                                        Record(0, kRecTypeBookmarkSeedAtom, {0, 0, 0, 0}))));
  auto failing = std::make_shared<DocumentContainer>();
  EXPECT_THROW(ReadDocumentContainer(*failing, ReadStream(RequiredMembers({}, misplaced))), CFormatError);

  // Without its end atom the container does not read.
  std::vector<uint8_t> noEnd = RequiredMembers();
  noEnd.resize(noEnd.size() - 8);
  const uint32_t length = static_cast<uint32_t>(noEnd.size() - 8);
  std::memcpy(noEnd.data() + 4, &length, 4);
  auto withoutEnd = std::make_shared<DocumentContainer>();
  EXPECT_THROW(ReadDocumentContainer(*withoutEnd, ReadStream(noEnd)), CFormatError);
}

TEST(DocumentInfoList, Cases) {
  const std::vector<uint8_t> stream = TemplateDocumentStream();
  ASSERT_FALSE(stream.empty());
  auto document = std::make_shared<DocumentContainer>();
  ReadDocumentContainer(*document, ReadStream(stream));

  // The template's list: 279 body bytes, four children, 287 bytes written,
  // the same bytes as stored.
  DocInfoListContainer& list = document->docInfoList;
  EXPECT_EQ(list.rh.recLen, 279u);
  ASSERT_EQ(list.rgChildRec.size(), 4u);
  EXPECT_EQ(list.rgChildRec[0].rh.recType, 0x0414);
  EXPECT_EQ(list.rgChildRec[1].rh.recType, 0x03FA);
  EXPECT_EQ(list.rgChildRec[2].rh.recType, 0x0413);
  EXPECT_EQ(list.rgChildRec[3].rh.recType, 0x1388);
  auto out = WriteStream();
  WriteDocInfoListContainer(list, out);
  const std::vector<uint8_t> written = Written(out);
  ASSERT_EQ(written.size(), 287u);
  EXPECT_NE(std::search(stream.begin(), stream.end(), written.begin(), written.end()), stream.end());

  // A child of a foreign type put in the list is not written.
  DocInfoListContainer extended = list;
  extended.rgChildRec.insert(extended.rgChildRec.begin() + 1, OpaqueRecord{{0xF, 0x0409, 4}, {1, 2, 3, 4}});
  auto extendedOut = WriteStream();
  WriteDocInfoListContainer(extended, extendedOut);
  EXPECT_EQ(Written(extendedOut), written);

  // A slide show setting inside the list fails it; an empty list reads
  // empty and goes back as 8 bytes.
  DocInfoListContainer refused;
  EXPECT_THROW(ReadDocInfoListContainer(refused,
                                        ReadStream(Record(0xF, kRecTypeDocInfoList, Record(0, 0x0401, {1}))), false),
               CFormatError);
  DocInfoListContainer empty;
  ReadDocInfoListContainer(empty, ReadStream(Record(0xF, kRecTypeDocInfoList, {})), false);
  EXPECT_TRUE(empty.rgChildRec.empty());
  auto emptyOut = WriteStream();
  WriteDocInfoListContainer(empty, emptyOut);
  EXPECT_EQ(Written(emptyOut).size(), 8u);
}

TEST(SlideList, TemplateListAndRefusedChildren) {
  const std::vector<uint8_t> stream = TemplateDocumentStream();
  ASSERT_FALSE(stream.empty());
  auto document = std::make_shared<DocumentContainer>();
  ReadDocumentContainer(*document, ReadStream(stream));
  const auto& children = document->slideList.children;
  ASSERT_EQ(children.size(), 5u);
  const uint16_t types[] = {0x03F3, 0x0F9F, 0x0FAA, 0x0F9F, 0x0FAA};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(children[i]->recType, types[i]) << i;
  EXPECT_EQ(GetRecordInstance(*children[3]), 1);
  // The whole container goes back as stored.
  const std::vector<uint8_t> written = WrittenDocument(*document);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), stream.begin()));

  // A slide-list persist atom keeps the recLen it holds; a master-list one
  // gets 20.
  SlideListWithTextContainer slides;
  SetRecordHeader(slides.rh, 0xF, 0, kRecTypeSlideListWithText, 0);
  auto atom = std::make_shared<SlidePersistAtom>();
  *atom = SlidePersistAtom{};
  atom->rh.recType = kRecTypeSlidePersistAtom;
  slides.children.push_back(MakeTextRecord(atom));
  auto slidesOut = WriteStream();
  WriteSlideListWithText(slides, slidesOut);
  EXPECT_EQ(Word(Written(slidesOut), 12), 0u);
  MasterListWithTextContainer masters;
  SetRecordHeader(masters.rh, 0xF, 1, kRecTypeSlideListWithText, 0);
  masters.persistAtoms.push_back(*atom);
  auto mastersOut = WriteStream();
  WriteMasterListWithText(masters, mastersOut);
  EXPECT_EQ(Word(Written(mastersOut), 12), 20u);

  // An outline text reference inside a slide list ends the read.
  SlideListWithTextContainer refused;
  EXPECT_THROW(ReadSlideListWithText(
                   refused, ReadStream(Record(0xF, kRecTypeSlideListWithText, Record(0, 0x0F9E, {0, 0, 0, 0}))), false),
               CFormatError);
}

TEST(RoutingSlip, StringsAndTrailingBytesGoBackAsRead) {
  // Two recipients, string lengths 3, 5, 4, 7 and 0, 16 trailing bytes.
  std::vector<uint8_t> strings;
  for (uint32_t length : {3u, 5u, 4u, 7u, 0u}) {
    Put16(strings, 1);
    Put16(strings, length);
    Append(strings, std::vector<uint8_t>(length + 1, 'a'));
  }
  std::vector<uint8_t> body(24, 0);
  Append(body, strings);
  Append(body, std::vector<uint8_t>(16, 9));
  std::vector<uint8_t> bytes = Record(0, kRecTypeDocRoutingSlipAtom, body);
  const uint32_t slipSize = static_cast<uint32_t>(bytes.size() - 16);
  std::memcpy(bytes.data() + 8, &slipSize, 4);
  bytes[16] = 2;  // recipientCount
  DocRoutingSlipAtom slip;
  ReadDocRoutingSlipAtom(slip, ReadStream(bytes), true);
  ASSERT_EQ(slip.recipients.size(), 2u);
  EXPECT_EQ(slip.originator.text.size(), 4u);
  EXPECT_EQ(slip.message.text.size(), 1u);
  EXPECT_EQ(slip.trailingBytes, std::vector<uint8_t>(16, 9));
  auto out = WriteStream();
  WriteDocRoutingSlipAtom(slip, out);
  EXPECT_EQ(Written(out), bytes);
}

TEST(HostileDocumentRecords, HugeCountsTruncationAndLengthsPastTheEnd) {
  // A routing slip claiming four billion recipients.
  std::vector<uint8_t> body(24, 0);
  Append(body, {0, 0, 0, 0, 'x'});
  std::vector<uint8_t> slip = Record(0, kRecTypeDocRoutingSlipAtom, body);
  std::memset(slip.data() + 16, 0xFF, 4);
  DocRoutingSlipAtom atom;
  EXPECT_THROW(ReadDocRoutingSlipAtom(atom, ReadStream(slip), true), CFormatError);

  // The template's document container cut anywhere, or with recLen past
  // the end, fails cleanly.
  const std::vector<uint8_t> stream = TemplateDocumentStream();
  ASSERT_FALSE(stream.empty());
  const uint32_t documentLength = Word(stream, 4) + 8;
  for (uint32_t cut = 8; cut < documentLength; cut += 37) {
    auto document = std::make_shared<DocumentContainer>();
    EXPECT_THROW(ReadDocumentContainer(*document, ReadStream({stream.begin(), stream.begin() + cut})), CFormatError)
        << cut;
  }
  std::vector<uint8_t> overlong(stream.begin(), stream.begin() + documentLength);
  for (size_t at : {size_t{4}, size_t{60}, size_t{286}, size_t{398}}) {
    std::vector<uint8_t> damaged = overlong;
    std::memset(damaged.data() + at, 0xFF, 3);
    auto document = std::make_shared<DocumentContainer>();
    try {
      ReadDocumentContainer(*document, ReadStream(damaged));
    } catch (const CFormatError&) {
    }
  }
}
