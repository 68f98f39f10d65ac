/*
 * Exercises the OfficeArt readers and writers on records assembled byte by byte. Helpers in the
 * anonymous namespace build child records, and the tests nest these in containers, parse them
 * through a read stream and check both the parsed fields and where the stream stops. Most tests
 * then write the parsed object to a fresh stream and compare the hex with the input, so a header
 * that is rebuilt wrongly shows up as a byte difference. Malformed containers must throw
 * CFormatError. Children in an unexpected order instead end the container early, with its length
 * reduced to what was read.
 */
#include <gtest/gtest.h>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"
#include "writers/office97/officeart/inline_sp_container.h"
#include "writers/office97/officeart/limits.h"
#include "writers/office97/officeart/record_init.h"

using namespace office97_test;
using namespace officeart;

namespace {

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> bytes;
  for (const auto& part : parts) Append(bytes, part);
  return bytes;
}

// The first header word packs the version into the low 4 bits and the instance above it, so
// instance 1 gives 0x12. With its 8-byte body the record takes 16 bytes, a size the length checks
// below rely on.
std::vector<uint8_t> Fsp(uint32_t instance, uint32_t spid, uint32_t flags) {
  std::vector<uint8_t> body;
  Put32(body, spid);
  Put32(body, flags);
  return Record(2 | (instance << 4), kRecTypeFsp, body);
}

std::vector<uint8_t> Fspgr() { return Record(1, kRecTypeFspgr, std::vector<uint8_t>(16, 0)); }

// The tail counts towards this record's own length: with the 28-byte PngBlip the body is 36 + 28 =
// 64 bytes. The name length inside the 36 fixed bytes stays zero, so the tail is read as the
// embedded blip and not as a name.
std::vector<uint8_t> Fbse(const std::vector<uint8_t>& tail = {}) {
  std::vector<uint8_t> body(36, 0);
  body[0] = 5;
  body[1] = 5;
  Append(body, tail);
  return Record(2 | (5 << 4), kRecTypeFbse, body);
}

std::vector<uint8_t> PngBlip() { return Record(0x6E0 << 4, 0xF01E, std::vector<uint8_t>(20, 7)); }

}  // namespace

TEST(Blips, OpaqueAndJpegBlipsRoundTrip) {
  std::shared_ptr<CBStoreFileBlock> blip;
  const auto png = PngBlip();
  ReadBlip(ReadStream(png), blip);
  ASSERT_TRUE(std::dynamic_pointer_cast<CBlip>(blip));
  auto out = WriteStream();
  WriteBlip(out, blip);
  EXPECT_EQ(ToHex(Written(out)), ToHex(png));

  // 17 bytes come before the picture data, so 1000 bytes are left for `data`, and the whole record
  // is 8 + 17 + 1000 = 1025 bytes.
  std::vector<uint8_t> jpegBody(16 + 1 + 1000, 0xAB);
  const auto jpeg = Record(0x46A << 4, kRecTypeBlipJpeg, jpegBody);
  ReadBlip(ReadStream(jpeg), blip);
  auto typed = std::dynamic_pointer_cast<CBlipJpeg>(blip);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->data.size(), 1000u);
  EXPECT_EQ(GetBlipSize(*typed), 1025u);
  out = WriteStream();
  WriteBlip(out, blip);
  EXPECT_EQ(ToHex(Written(out)), ToHex(jpeg));

  // At an FBSE nothing is read.
  auto stream = ReadStream(Fbse());
  // `blip` still holds the JPEG from the previous read. A record of another type must leave both
  // that pointer and the stream position untouched, so the caller can try a different reader at
  // the same place.
  ReadBlip(stream, blip);
  EXPECT_EQ(blip, typed);
  EXPECT_EQ(stream->Tell(), 0);
}

TEST(DrawingGroup, ReadsAndWritesBackWithCountsRecomputed) {
  std::vector<uint8_t> fdggBody;
  // The second value is one more than the number of 8-byte entries after the first 16 bytes: 3
  // here for two entries, and 1 in the next test for none.
  for (uint32_t v : {0x802u, 3u, 2u, 1u, 1u, 2u, 2u, 1u}) Put32(fdggBody, v);
  const auto fdgg = Record(0, kRecTypeFdgg, fdggBody);
  // The instance of a picture store is its block count, here 2: an FBSE with a blip inside it and
  // a bare blip.
  const auto store = Record(0xF | (2 << 4), kRecTypeBStoreContainer, Concat({Fbse(PngBlip()), PngBlip()}));
  const auto opt = Record(3 | (1 << 4), kRecTypeFopt, Hex("BF 01 08 00 08 00"));
  // The instance is 4 although the 8 bytes hold two colours, and the byte comparison below
  // requires that 4 to come back unchanged.
  const auto split = Record(4 << 4, kRecTypeSplitMenuColors, Hex("0D 00 00 08 0C 00 00 08"));
  const auto bytes = Record(0xF, kRecTypeDggContainer, Concat({fdgg, store, opt, split}));
  CDggContainerData dgg;
  ReadDggContainer(dgg, ReadStream(bytes));
  EXPECT_EQ(dgg.drawingGroup.rgidcl.size(), 2u);
  ASSERT_EQ(dgg.blipStore.fileBlocks.size(), 2u);
  auto fbse = std::dynamic_pointer_cast<CFbse>(dgg.blipStore.fileBlocks[0]);
  ASSERT_TRUE(fbse);
  EXPECT_TRUE(fbse->embeddedBlip);
  EXPECT_EQ(dgg.splitColors.colors.size(), 2u);
  // An optional child that was not found is recognised by its header, and the writer emits nothing
  // for it.
  EXPECT_TRUE(ppt97::IsRecordAbsent(dgg.colorMRU.header));
  auto out = WriteStream();
  WriteDggContainer(dgg, out);
  EXPECT_EQ(ToHex(Written(out)), ToHex(bytes));

  // A store whose count says 1 for two blocks fails; so does a group
  // without its FDGG.
  auto wrongCount = bytes;
  // Skips the 8-byte container header and the FDGG to reach the store's first byte, turning 0x2F
  // into 0x1F. The lengths stay valid, so only the count is wrong.
  wrongCount[8 + fdgg.size()] = 0xF | (1 << 4);
  CDggContainerData other;
  EXPECT_THROW(ReadDggContainer(other, ReadStream(wrongCount)), CFormatError);
  CDggContainerData noFdgg;
  EXPECT_THROW(ReadDggContainer(noFdgg, ReadStream(Record(0xF, kRecTypeDggContainer, opt))), CFormatError);
}

TEST(DrawingGroup, ChildrenOutOfOrderStayInTheStream) {
  // FDGG, property table, then the picture store: the store is not read.
  std::vector<uint8_t> fdggBody(16, 0);
  fdggBody[4] = 1;
  const auto fdgg = Record(0, kRecTypeFdgg, fdggBody);
  const auto opt = Record(3, kRecTypeFopt, {});
  const auto store = Record(0xF, kRecTypeBStoreContainer, {});
  const auto bytes = Record(0xF, kRecTypeDggContainer, Concat({fdgg, opt, store}));
  auto stream = ReadStream(bytes);
  CDggContainerData dgg;
  ReadDggContainer(dgg, stream);
  EXPECT_TRUE(ppt97::IsRecordAbsent(dgg.blipStore.header));
  // The input declares 24 + 8 + 8 = 40 bytes, but after reading the length is 32, covering just
  // the FDGG and the property table. The stream stops at 40, where the unread store begins.
  EXPECT_EQ(dgg.header.recLen, fdgg.size() + opt.size());
  EXPECT_EQ(stream->Tell(), static_cast<int64_t>(8 + fdgg.size() + opt.size()));
}

TEST(DrawingGroup, APictureStoreRefusesBlocksItsCountCannotHold) {
  CBStoreContainerData store;
  InitBStoreContainerHeader(store.header);
  for (uint32_t i = 0; i < ppt97::kMaxBStoreFileBlocks; ++i)
    ASSERT_TRUE(AddBStoreFileBlock(store, std::make_shared<CFbse>()));
  // A record's instance is 12 bits wide, which bounds the count it can carry. Adding beyond the
  // limit returns false and leaves the store as it was.
  EXPECT_FALSE(AddBStoreFileBlock(store, std::make_shared<CFbse>()));
  EXPECT_EQ(store.fileBlocks.size(), ppt97::kMaxBStoreFileBlocks);

  // A store filled past the limit by hand is refused before anything is
  // written, never written with a count that wrapped.
  CDggContainerData dgg;
  ppt97::SetRecordHeader(dgg.header, 0xF, 0, kRecTypeDggContainer, 0);
  InitFdggHeader(dgg.drawingGroup.header);
  dgg.blipStore = store;
  // Pushing straight into the vector bypasses the check in AddBStoreFileBlock, so the writer has
  // to test the count itself.
  dgg.blipStore.fileBlocks.push_back(std::make_shared<CFbse>());
  auto out = WriteStream();
  EXPECT_THROW(WriteDggContainer(dgg, out), CFormatError);
  EXPECT_EQ(out->Tell(), 0);
}

TEST(ShapeContainer, FixedChildrenAreWrittenAtTheirSizes) {
  struct Case {
    std::vector<uint8_t> children;
    size_t bytes;
  };
  // FSP alone; an FSPGR with an FSP of spid 0x400 and flags 5.
  for (const Case& c : {Case{Fsp(1, 0x401, 0xA00), 24}, Case{Concat({Fspgr(), Fsp(0, 0x400, 5)}), 48}}) {
    const auto bytes = Record(0xF, kRecTypeSpContainer, c.children);
    CSpContainerData shape;
    ReadSpContainerRecord(shape, ReadStream(bytes));
    auto out = WriteStream();
    WriteSpContainerRecord(shape, out);
    EXPECT_EQ(Written(out).size(), c.bytes);
    // recLen leaves out the container's own 8-byte header: 16 for the lone FSP, and 24 + 16 = 40
    // when the FSPGR precedes it.
    EXPECT_EQ(shape.header.recLen, c.bytes - 8);
    EXPECT_EQ(ToHex(Written(out)), ToHex(bytes));
  }
}

TEST(ShapeContainer, SlotsFillInTheirOrderOnly) {
  // A child anchor before the property table: the table behind it is left
  // unread and the container ends at it.
  std::vector<uint8_t> anchor = Record(0, kRecTypeChildAnchor, std::vector<uint8_t>(16, 1));
  const auto opt = Record(3, kRecTypeFopt, {});
  const auto bytes = Record(0xF, kRecTypeSpContainer, Concat({Fsp(1, 0x401, 0), anchor, opt}));
  auto stream = ReadStream(bytes);
  CSpContainerData shape;
  ReadSpContainerRecord(shape, stream);
  EXPECT_EQ(shape.childAnchor.header.recType, kRecTypeChildAnchor);
  EXPECT_TRUE(ppt97::IsRecordAbsent(shape.shapePrimaryOptions.header));
  // The FSP takes 16 bytes and the anchor 8 + 16 = 24, so the length drops from the declared 48 to
  // 40.
  EXPECT_EQ(shape.header.recLen, 16u + 24u);
  EXPECT_EQ(stream->Tell(), 8 + 16 + 24);

  // A shape container without its FSP is the format error.
  CSpContainerData noFsp;
  EXPECT_THROW(ReadSpContainerRecord(noFsp, ReadStream(Record(0xF, kRecTypeSpContainer, opt))), CFormatError);
}

// The two setters take their arguments in different orders. Given 10, 20, 30, 40, the FSPGR stores
// 10 as yTop and 20 as xLeft, while the child anchor stores 10 as xLeft and 20 as yTop. Calls
// cannot be copied from one to the other without swapping them.
TEST(ShapeContainer, InitialisersStoreTheFieldOrder) {
  OfficeArtFSPGR fspgr;
  InitFspgr(fspgr);
  SetFspgrRect(fspgr, 10, 20, 30, 40);
  EXPECT_EQ(fspgr.xLeft, 20);
  EXPECT_EQ(fspgr.yTop, 10);
  OfficeArtChildAnchor anchor;
  InitChildAnchor(anchor);
  SetChildAnchorRect(anchor, 10, 20, 30, 40);
  EXPECT_EQ(anchor.xLeft, 10);
  EXPECT_EQ(anchor.yTop, 20);
  EXPECT_EQ(anchor.header.recLen, 16u);
}

TEST(Drawing, GroupShapeAndDeletedShapesRoundTrip) {
  std::vector<uint8_t> fdgBody;
  Put32(fdgBody, 1);
  Put32(fdgBody, 0x401);
  const auto fdg = Record(1 << 4, kRecTypeFdg, fdgBody);
  const auto member = Record(0xF, kRecTypeSpContainer, Concat({Fspgr(), Fsp(0, 0x400, 5)}));
  const auto group = Record(0xF, kRecTypeSpgrContainer, member);
  const auto background = Record(0xF, kRecTypeSpContainer, Fsp(1, 0x401, 0xE00));
  const auto deleted = Record(0xF, kRecTypeSpContainer, Fsp(1, 0x402, 0));
  const auto solver = Record(0xF, kRecTypeSolverContainer, Record(0, 0xF012, std::vector<uint8_t>(24, 3)));
  // The background and the deleted shape are the same record type. The one right after the group
  // lands in `shape`, and the one behind the solver container lands in `deletedShapes`, so the
  // order here matters.
  const auto bytes = Record(0xF, kRecTypeDgContainer, Concat({fdg, group, background, solver, deleted}));
  CDgContainerData drawing;
  ReadDgContainer(drawing, ReadStream(bytes));
  EXPECT_EQ(drawing.drawingData.spidCur, 0x401u);
  ASSERT_EQ(drawing.groupShape.members.size(), 1u);
  auto shape = GroupMemberAsShape(drawing.groupShape.members[0]);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->shapeProp.spid, 0x400u);
  // A member is either a shape or a group, and the accessor for the other kind gives a null
  // result, which callers can use to tell them apart.
  EXPECT_FALSE(GroupMemberAsGroup(drawing.groupShape.members[0]));
  EXPECT_EQ(drawing.shape.shapeProp.spid, 0x401u);
  EXPECT_EQ(drawing.solvers.rules.size(), 1u);
  EXPECT_EQ(drawing.deletedShapes.size(), 1u);
  EXPECT_TRUE(ppt97::IsRecordAbsent(drawing.solvers2.header));
  EXPECT_EQ(drawing.groupShape.header.recLen, 48u);
  auto out = WriteStream();
  WriteDgContainer(drawing, out);
  EXPECT_EQ(ToHex(Written(out)), ToHex(bytes));

  // Without its group container the drawing is the format error.
  CDgContainerData broken;
  EXPECT_THROW(ReadDgContainer(broken, ReadStream(Record(0xF, kRecTypeDgContainer, Concat({fdg, background})))),
               CFormatError);
}

TEST(InlineShape, ShapeThenItsPictureStoreBlocks) {
  const auto shape = Record(0xF, kRecTypeSpContainer, Fsp(75, 1026, 0xA00));
  // These 6 bytes stand for whatever follows the picture. No container length bounds the blocks
  // after the shape, so the reader must recognise that this is not a block and leave the stream in
  // front of it.
  const auto picf = Hex("44 00 00 00 64 00");
  const auto bytes = Concat({shape, Fbse(PngBlip()), PngBlip(), picf});
  auto stream = ReadStream(bytes);
  CInlineSpContainerData inlineShape;
  ReadSpContainer(inlineShape, stream);
  ASSERT_EQ(inlineShape.fileBlocks.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<CFbse>(inlineShape.fileBlocks[0])->embeddedBlip);
  EXPECT_EQ(stream->Tell(), static_cast<int64_t>(bytes.size() - picf.size()));
  // A null entry between the two blocks must be skipped by the writer, since the expected output
  // is the same as without it.
  inlineShape.fileBlocks.insert(inlineShape.fileBlocks.begin() + 1, nullptr);
  auto out = WriteStream();
  WriteSpContainer(inlineShape, out);
  EXPECT_EQ(ToHex(Written(out)), ToHex(std::vector<uint8_t>(bytes.begin(), bytes.end() - picf.size())));
}
