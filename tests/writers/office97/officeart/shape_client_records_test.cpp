/*
 * Builds office drawing and text records byte by byte, reads them into their structs and compares
 * what the writers give back as hex text. Most tests go through RoundTrip, which leaves the parsed
 * record with the caller so that its fields can be checked after the byte comparison. Nested
 * records are built from the inside out, since a container's length depends on its finished body.
 * Malformed input is expected to end in CFormatError, and several of those streams carry extra
 * bytes so that the error has to come from the record's own length and not from the end of the
 * stream.
 */
#include <gtest/gtest.h>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/client_anchor.h"
#include "writers/office97/officeart/client_data.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/opaque_records.h"
#include "writers/office97/officeart/sound.h"

using namespace office97_test;
using namespace ppt97;

namespace {

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> bytes;
  for (const auto& part : parts) Append(bytes, part);
  return bytes;
}

// The record is taken by reference and the same object is read and then written, so equal bytes
// show that the struct kept everything it read. Reader and Writer are free template types, which
// lets a caller pass a lambda where a reader takes further arguments.
template <typename R, typename Reader, typename Writer>
std::vector<uint8_t> RoundTrip(R& record, const std::vector<uint8_t>& bytes, Reader read, Writer write) {
  read(record, ReadStream(bytes));
  auto out = WriteStream();
  write(record, out);
  return Written(out);
}

// The text box of the stored template: a text header, the text "*", style
// runs, a date meta-character and special-info runs, 88 bytes of body.
std::vector<uint8_t> TemplateTextbox() {
  // Eight bytes of header come first, little-endian: 9F 0F is type 0x0F9F and 04 00 00 00 the body
  // length. The last four bytes are the body, read back below as textType 4.
  const auto header = Hex("00 00 9F 0F 04 00 00 00 04 00 00 00");
  const auto chars = Hex("00 00 A0 0F 02 00 00 00 2A 00");
  const auto style = Record(0, kRecTypeStyleTextPropAtom,
                            Hex("02 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 02 00 0E 00"));
  const auto date = Hex("00 00 F8 0F 04 00 00 00 00 00 00 00");
  const auto special = Record(0, kRecTypeTextSpecialInfoAtom, Hex("02 00 00 00 27 00 00 00 01 00 09 04 09 04 00 00 00 00"));
  // The five parts take 12 + 10 + 28 + 12 + 26 = 88 bytes; with the text box's own header the
  // record has the 96 bytes that the text box test asserts first.
  return Record(0xF, kRecTypeClientTextbox, Concat({header, chars, style, date, special}));
}

}  // namespace

TEST(ClientAnchor, TheThreeBodyFormsAndOthersRoundTrip) {
  // Length 6 matches none of the three known forms and still has to survive unchanged.
  for (uint32_t length : {4u, 8u, 16u, 6u}) {
    std::vector<uint8_t> body(length);
    // Bytes count up from 1, so that a swapped or dropped byte changes the hex text.
    for (uint32_t i = 0; i < length; ++i) body[i] = static_cast<uint8_t>(i + 1);
    const auto bytes = Record(0, kRecTypeClientAnchor, body);
    OfficeArtClientAnchor anchor;
    EXPECT_EQ(ToHex(RoundTrip(anchor, bytes, ReadClientAnchor, WriteClientAnchor)), ToHex(bytes)) << length;
    EXPECT_EQ(anchor.body->size(), length);
  }
  // An anchor that has a type but was given no body is written as a bare header with length 0.
  OfficeArtClientAnchor anchor;
  anchor.rh.recType = kRecTypeClientAnchor;
  auto out = WriteStream();
  WriteClientAnchor(anchor, out);
  EXPECT_EQ(ToHex(Written(out)), "00 00 10 F0 00 00 00 00");
  // The first argument is the top. The small form keeps 16 bits of a coordinate, so 0x12345 is
  // stored as 0x2345.
  SetClientAnchorSmall(anchor, 0x12345, 1, 2, 3);
  SmallRectStruct rect;
  ASSERT_TRUE(GetClientAnchorSmall(anchor, rect));
  EXPECT_EQ(rect.top, 0x2345);
  // Setting the other form replaces the earlier body and updates recLen. Here a coordinate takes
  // one byte, so 0x101 is stored as 01 and the body is four bytes long.
  SetClientAnchorLarge(anchor, 0x101, 2, 3, 4);
  EXPECT_EQ(ToHex(*anchor.body), "01 02 03 04");
  EXPECT_EQ(anchor.rh.recLen, 4u);
}

TEST(ClientData, ShortBodiesAreTrailingBytesAndLongerOnesRoundTripRecords) {
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    size_t trailing;
    size_t roundTrip;
  };
  const auto placeholder = Record(0, kRecTypePlaceholderAtom, std::vector<uint8_t>(8, 2));
  // Bodies of 4 and 7 bytes cannot hold an 8-byte record header, so they stay as trailing bytes.
  // The lone placeholder goes to a field of its own and leaves both counts at 0; in the last case
  // the two records behind it are the ones counted as round-trip data.
  const Case cases[] = {
      {"word data", Hex("01 00 00 00"), 4, 0},
      {"placeholder only", placeholder, 0, 0},
      {"seven bytes", std::vector<uint8_t>(7, 9), 7, 0},
      {"round trip list", Concat({placeholder, Record(0, 0x041F, Hex("00 04 00 00")), Record(0xF, 0x1388, {})}), 0, 2},
  };
  for (const Case& c : cases) {
    const auto bytes = Record(0xF, kRecTypeClientData, c.body);
    OfficeArtClientData data;
    EXPECT_EQ(ToHex(RoundTrip(data, bytes, ReadClientData, WriteClientData)), ToHex(bytes)) << c.name;
    EXPECT_EQ(data.trailingBytes.size(), c.trailing) << c.name;
    EXPECT_EQ(data.rgShapeClientRoundtripData.size(), c.roundTrip) << c.name;
  }
}

TEST(ClientData, ChildrenOutOfOrderOrPastTheEndAreTheFormatError) {
  const auto placeholder = Record(0, kRecTypePlaceholderAtom, std::vector<uint8_t>(8, 2));
  // An animation container is valid as a child, as the round trip of animation and sounds shows;
  // here it fails because it follows the placeholder.
  const auto animation = Record(0xF, 0x1014, Record(1, 0x0FF1, std::vector<uint8_t>(28, 0)));
  OfficeArtClientData data;
  EXPECT_THROW(ReadClientData(data, ReadStream(Record(0xF, kRecTypeClientData, Concat({placeholder, animation})))),
               CFormatError);
  // recLen 0 followed by a shape atom: the atom is taken and remaining
  // becomes negative.
  OfficeArtClientData shortData;
  // The atom takes 9 bytes, 8 of header and 1 of body, while the container in front of it declares
  // none.
  const auto bytes = Concat({Record(0xF, kRecTypeClientData, {}), Record(0, kRecTypeShapeAtom, Hex("01"))});
  EXPECT_THROW(ReadClientData(shortData, ReadStream(bytes)), CFormatError);
}

TEST(ClientData, RecolorInfoEntriesAreCountedAgainstRecLen) {
  // The second and third 16-bit words are the counts, 1 and 2, which make 3 entries of 44 bytes.
  // With 12 fixed bytes and 6 left over, recLen is 12 + 132 + 6 = 150.
  std::vector<uint8_t> body = Hex("00 00 01 00 02 00 00 00 00 00 00 00");
  Append(body, std::vector<uint8_t>(3 * 44 + 6, 5));
  const auto bytes = Record(0, kRecTypeRecolorInfoAtom, body);
  RecolorInfoAtom atom;
  EXPECT_EQ(ToHex(RoundTrip(atom, bytes, ReadRecolorInfoAtom, WriteRecolorInfoAtom)), ToHex(bytes));
  EXPECT_EQ(atom.entries.size(), 3u);
  EXPECT_EQ(atom.trailing.size(), 6u);
  EXPECT_EQ(atom.fixed.rh.recLen, 150u);

  // Counts that need more than recLen are the format error, not a read of
  // the bytes behind the record.
  auto corrupt = bytes;
  // Index 12 is byte 4 of the body, the low byte of the second count. The counts become 1 + 64 =
  // 65 entries, or 2860 bytes, where the record has 138 left. The 4000 bytes appended next would
  // satisfy such a read, so the stream's end cannot be what stops it.
  corrupt[12] = 0x40;
  Append(corrupt, std::vector<uint8_t>(4000, 0));
  RecolorInfoAtom other;
  EXPECT_THROW(ReadRecolorInfoAtom(other, ReadStream(corrupt)), CFormatError);
}

TEST(ClientData, AnimationInteractiveInfoAndSoundRoundTrip) {
  const auto name = Record(0, kRecTypeCString, Hex("41 00"));
  // The record instance sits above the four version bits, so 1 << 4 is instance 1. The three
  // strings of a sound share one type and differ in their instance: 0 for the name, 1 for the
  // extension, 2 for the id.
  const auto extension = Record(1 << 4, kRecTypeCString, Hex("2E 00 77 00 61 00 76 00"));
  const auto id = Record(2 << 4, kRecTypeCString, Hex("31 00"));
  const auto sound = Record(0xF, kRecTypeSound, Concat({name, extension, id}));
  const auto animation = Record(0xF, 0x1014, Concat({Record(1, 0x0FF1, std::vector<uint8_t>(28, 4)), sound}));
  const auto click = Record(0xF, 0x0FF2, Concat({Record(0, 0x0FF3, std::vector<uint8_t>(16, 1)), name}));
  // Both interactive records have type 0x0FF2; instance 1 marks the mouse-over one. Different fill
  // bytes, 1 and 2, would reveal a mix-up of the two.
  const auto over = Record(0xF | (1 << 4), 0x0FF2, Record(0, 0x0FF3, std::vector<uint8_t>(16, 2)));
  const auto bytes = Record(0xF, kRecTypeClientData, Concat({animation, click, over}));
  OfficeArtClientData data;
  EXPECT_EQ(ToHex(RoundTrip(data, bytes, ReadClientData, WriteClientData)), ToHex(bytes));
  EXPECT_EQ(data.animationInfo.sound.soundName.text, L"A");
  EXPECT_EQ(data.mouseClickInteractiveInfo.macroName.text, L"A");
  EXPECT_EQ(GetRecordInstance(data.mouseOverInteractiveInfo.rh), 1u);
  // The strings take 10 + 16 + 10 = 36 bytes, headers included.
  EXPECT_EQ(data.animationInfo.sound.rh.recLen, 36u);

  const auto collection =
      Record(0xF, kRecTypeSoundCollection, Concat({Record(0, kRecTypeSoundCollectionAtom, Hex("01 00 00 00")), sound}));
  SoundCollectionContainer sounds;
  // Binds the third argument, so that the reader fits the two-argument call in RoundTrip.
  auto read = [](SoundCollectionContainer& c, const Stream& s) { ReadSoundCollectionContainer(c, s, false); };
  EXPECT_EQ(ToHex(RoundTrip(sounds, collection, read, WriteSoundCollectionContainer)), ToHex(collection));
  EXPECT_EQ(sounds.rgSoundContainer.size(), 1u);
}

TEST(RoundTripRecords, BlobsAndSlideSyncInfo) {
  const auto blob = Record(2 << 4, kRecTypeFontEmbedDataBlob, std::vector<uint8_t>(1000, 3));
  OpaqueRecord record;
  EXPECT_EQ(ToHex(RoundTrip(record, blob, ReadFontEmbedDataBlob, WriteFontEmbedDataBlob)), ToHex(blob));
  const auto sync = Record(0xF, kRecTypeRoundTripSlideSyncInfo12,
                           Concat({Record(0, kRecTypeCString, Hex("41 00")), Record(0, kRecTypeCString, {})}));
  RoundTripSlideSyncInfo12 info;
  EXPECT_EQ(ToHex(RoundTrip(info, sync, ReadRoundTripSlideSyncInfo12, WriteRoundTripSlideSyncInfo12)), ToHex(sync));
  // The container was built without this atom, and reading must leave it marked absent so that the
  // writer adds no record for it.
  EXPECT_TRUE(IsRecordAbsent(info.slideSyncInfoAtom.rh));
}

TEST(TextExceptions, FieldsFollowTheirMaskBitsInTheirOrder) {
  // Bits 7 and 22 of a character exception: fontStyle, then ansiFontRef.
  auto stream = ReadStream(Hex("80 00 40 00 01 00 02 00"));
  TextCFException cf;
  // A value set beforehand shows that the reader clears fields whose mask bit is off. The mask
  // bytes 80 00 40 00 read as 0x00400080, which has no bit for fontSize.
  cf.fontSize = 99;
  ReadTextCFException(cf, stream);
  EXPECT_EQ(cf.fontStyle, 1);
  EXPECT_EQ(cf.ansiFontRef, 2);
  EXPECT_EQ(cf.fontSize, 0);
  // Bits 4 to 7 of a paragraph exception: bulletChar, bulletFontRef,
  // bulletSize, then the 4-byte bulletColor; fields of clear bits read as
  // zero even when they held values.
  stream = ReadStream(Hex("F0 00 00 00 2A 00 03 00 50 00 01 02 03 04"));
  TextPFException pf;
  pf.indent = 77;
  ReadTextPFException(pf, stream);
  EXPECT_EQ(pf.bulletChar, 0x2A);
  EXPECT_EQ(pf.bulletFontRef, 3);
  EXPECT_EQ(pf.bulletSize, 0x50);
  EXPECT_EQ(pf.bulletColor, 0x04030201u);
  EXPECT_EQ(pf.indent, 0);
  // Writing follows the same mask, so indent, whose bit is clear, takes no bytes in the output.
  auto out = WriteStream();
  WriteTextPFException(pf, out);
  EXPECT_EQ(ToHex(Written(out)), "F0 00 00 00 2A 00 03 00 50 00 01 02 03 04");
  // A ruler with bits 0 and 1: cLevels before defaultTabSize.
  stream = ReadStream(Hex("03 00 00 00 05 00 40 02"));
  TextRuler ruler;
  ruler.indent3 = 5;
  ReadTextRuler(ruler, stream);
  EXPECT_EQ(ruler.cLevels, 5);
  EXPECT_EQ(ruler.defaultTabSize, 0x240);
  EXPECT_EQ(ruler.indent3, 0);
}

TEST(StyleTextProp, TheTemplateBodyParsesIntoOneRunOfEach) {
  auto atom = std::make_shared<StyleTextPropAtom>();
  const auto body = Hex("02 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 02 00 0E 00");
  ReadStyleTextPropAtom(*atom, ReadStream(Record(0, kRecTypeStyleTextPropAtom, body)));
  auto chars = std::make_shared<TextCharsAtom>();
  InitTextCharsAtom(*chars);
  chars->textChars = L"*";
  // The run counts can be checked only against the text they cover, so the style atom is parsed
  // once its text is known. The text "*" has one character and the runs cover 2, one more than the
  // text. The 20 bytes split into a 10-byte paragraph run and a 10-byte character run, whose last
  // two bytes, 0E 00, are font size 14.
  ResolveStyleTextProp({MakeTextRecord(atom), MakeTextRecord(chars)});
  ASSERT_EQ(atom->rgTextPFRun.size(), 1u);
  ASSERT_EQ(atom->rgTextCFRun.size(), 1u);
  EXPECT_EQ(atom->rgTextCFRun[0].cf.fontSize, 14);
  EXPECT_TRUE(atom->rawBody.empty());
  auto out = WriteStream();
  WriteStyleTextPropAtom(*atom, out);
  EXPECT_EQ(ToHex(Written(out)), ToHex(Record(0, kRecTypeStyleTextPropAtom, body)));

  // A run too many, or no character run, leaves the body raw.
  for (const auto& other : {Concat({body, Hex("02 00 00 00 00 00 00 00")}), Hex("02 00 00 00 00 00 00 00 00 00")}) {
    StyleTextPropAtom raw;
    ReadStyleTextPropAtom(raw, ReadStream(Record(0, kRecTypeStyleTextPropAtom, other)));
    // Parsing is all or nothing: a body that does not fit fills neither run list, even where its
    // first runs were readable, and is written back byte for byte.
    ParseStyleTextRuns(raw, 2);
    EXPECT_TRUE(raw.rgTextPFRun.empty() && raw.rgTextCFRun.empty());
    out = WriteStream();
    WriteStyleTextPropAtom(raw, out);
    EXPECT_EQ(ToHex(Written(out)), ToHex(Record(0, kRecTypeStyleTextPropAtom, other)));
  }
}

TEST(ClientTextbox, TheTemplateTextBoxReadsFiveRecordsAndWritesBackItsBytes) {
  const auto bytes = TemplateTextbox();
  ASSERT_EQ(bytes.size(), 96u);
  OfficeArtClientTextbox textbox;
  EXPECT_EQ(ToHex(RoundTrip(textbox, bytes, ReadClientTextbox, WriteClientTextbox)), ToHex(bytes));
  ASSERT_EQ(textbox.records.size(), 5u);
  auto header = TextRecordAs<TextHeaderAtom>(textbox.records[0], kRecTypeTextHeaderAtom);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->textType, 4u);
  auto style = TextRecordAs<StyleTextPropAtom>(textbox.records[2], kRecTypeStyleTextPropAtom);
  ASSERT_TRUE(style);
  // No resolve call is made here, so ReadClientTextbox itself has matched the style atom with the
  // text record before it.
  EXPECT_EQ(style->rgTextPFRun.size(), 1u);
  // Asking for a type that the stored record does not have gives an empty pointer, not a wrong
  // cast.
  EXPECT_FALSE(TextRecordAs<TextCharsAtom>(textbox.records[2], kRecTypeTextCharsAtom));
}

TEST(ClientTextbox, ShortBodiesAndForeignRecords) {
  OfficeArtClientTextbox word;
  const auto four = Record(0xF, kRecTypeClientTextbox, Hex("01 02 03 04"));
  // Four bytes are too short for a record header; they are kept for writing although the record
  // list stays empty.
  EXPECT_EQ(ToHex(RoundTrip(word, four, ReadClientTextbox, WriteClientTextbox)), ToHex(four));
  EXPECT_TRUE(word.records.empty());
  OfficeArtClientTextbox foreign;
  EXPECT_THROW(ReadClientTextbox(foreign, ReadStream(Record(0xF, kRecTypeClientTextbox, Record(0, 0x0FAC, {})))),
               CFormatError);
  // A record that ends past the text box.
  OfficeArtClientTextbox overrun;
  // The text atom declares 4 bytes, but the box's 10 bytes leave room for 2 after its header. The
  // 42 00 appended behind the box completes the atom in the stream, so the error has to come from
  // the box's limit.
  auto bytes = Record(0xF, kRecTypeClientTextbox, Hex("00 00 A0 0F 04 00 00 00 41 00"));
  Append(bytes, Hex("42 00"));
  EXPECT_THROW(ReadClientTextbox(overrun, ReadStream(bytes)), CFormatError);
}

TEST(TextRecords, CharactersAboveTheBmpAreWrittenAsSurrogatePairs) {
  TextCharsAtom chars;
  InitTextCharsAtom(chars);
  // One wchar_t holds the whole code point here, which needs a 32-bit wchar_t.
  chars.textChars = std::wstring(L"A") + static_cast<wchar_t>(0x1F600);
  auto out = WriteStream();
  WriteTextCharsAtom(chars, out);
  // 0x1F600 - 0x10000 = 0xF600; its upper ten bits give D83D and its lower ten DE00. Two
  // characters thus become three 16-bit units, and recLen is 6.
  EXPECT_EQ(ToHex(Written(out)), "00 00 A0 0F 06 00 00 00 41 00 3D D8 00 DE");
  TextHeaderAtom header;
  InitTextHeaderAtom(header);
  out = WriteStream();
  // The struct is written straight from memory, so its layout must match the file's 12 bytes with
  // no padding.
  out->Write(&header, sizeof(header));
  EXPECT_EQ(ToHex(Written(out)), "00 00 9F 0F 04 00 00 00 04 00 00 00");
  // MasterTextPropAtom: recLen 10 reads one run and leaves 4 bytes.
  auto stream = ReadStream(Record(0, kRecTypeMasterTextPropAtom, std::vector<uint8_t>(10, 1)));
  MasterTextPropAtom master;
  ReadMasterTextPropAtom(master, stream);
  EXPECT_EQ(master.rgMasterTextPropRun.size(), 1u);
  // The reader lowers recLen from 10 to the 6 bytes it used.
  EXPECT_EQ(master.rh.recLen, 6u);
}
