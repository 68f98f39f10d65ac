// The current user record, user edit and persist directory: lengths set
// on writing, names kept to one length, counts split at 4095.

#include "writers/office97/ppt/records/persist_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/writers/office97/officeart/record_bytes.h"

using namespace office97_test;
using namespace ppt97;

namespace {

// Sets recLen to 0 and does not set lenUserName, so the lengths checked in the written bytes have
// to come from WriteCurrentUserAtom. The size of 20 counts the fixed bytes after the 8-byte
// header, which puts the ANSI name at byte 28.
CurrentUserAtom User(const std::string& ansi, const std::wstring& unicode) {
  CurrentUserAtom atom;
  SetRecordHeader(atom.fixed.rh, 0, 0, kRecTypeCurrentUserAtom, 0);
  atom.fixed.size = 20;
  atom.fixed.headerToken = 0xE391C05F;
  atom.fixed.offsetToCurrentEdit = 4087;
  atom.ansiUserName = ansi;
  atom.relVersion = 8;
  atom.unicodeUserName = unicode;
  return atom;
}

std::vector<uint8_t> WriteUser(CurrentUserAtom atom) {
  auto out = WriteStream();
  WriteCurrentUserAtom(atom, out);
  return Written(out);
}

}  // namespace

TEST(PersistRecords, Cases) {
  // CurrentUserAtom "abc": lenUserName 3, recLen 20 + 3 + 4 + 6.
  const std::vector<uint8_t> abc = WriteUser(User("abc", L"abc"));
  // 28 bytes up to the name, 3 of ANSI name, 4 of relVersion and 3 UTF-16 units of 2 bytes make
  // 41. The test stops here on another size, since the checks below index the bytes directly.
  ASSERT_EQ(abc.size(), 41u);
  EXPECT_EQ(Word(abc, 4), 33u);
  // The shift binds tighter than the or, so this joins bytes 20 and 21 as a little-endian 16-bit
  // count.
  EXPECT_EQ(abc[20] | abc[21] << 8, 3);
  EXPECT_EQ(std::string(abc.begin() + 28, abc.begin() + 31), "abc");
  EXPECT_EQ(Word(abc, 31), 8u);
  CurrentUserAtom back;
  ReadCurrentUserAtom(back, ReadStream(abc));
  EXPECT_EQ(back.ansiUserName, "abc");
  EXPECT_EQ(back.unicodeUserName, L"abc");
  EXPECT_EQ(back.fixed.offsetToCurrentEdit, 4087u);
  EXPECT_EQ(back.fixed.rh.recLen, 33u);

  // The ANSI name goes out with exactly lenUserName bytes, whatever its own
  // length, so the record stays readable.
  for (const std::string& ansi : {std::string("abcdef"), std::string("a")}) {
    const std::vector<uint8_t> bytes = WriteUser(User(ansi, L"abc"));
    // The Unicode name sets the count: it is 3 for both ANSI names, so "abcdef" is cut and "a"
    // filled up to 3 bytes. If count and bytes differed, relVersion and the Unicode name would be
    // read from the wrong place.
    ASSERT_EQ(bytes.size(), 41u) << ansi;
    CurrentUserAtom reread;
    ReadCurrentUserAtom(reread, ReadStream(bytes));
    EXPECT_EQ(reread.unicodeUserName, L"abc") << ansi;
    EXPECT_EQ(reread.relVersion, 8u) << ansi;
  }
  // With both names empty, only the 20 fixed bytes and the 4 of relVersion remain.
  EXPECT_EQ(Word(WriteUser(User("", L"")), 4), 24u);

  // Entry at persist id 1 with 3 offsets, held with a stale count.
  PersistDirectoryAtom directory;
  SetRecordHeader(directory.rh, 0, 0, kRecTypePersistDirectoryAtom, 0);
  // An entry's word holds its first persist id in the low 20 bits and its number of offsets in the
  // high 12. This one claims 7 but has 3, and the next claims 0 but has 2.
  directory.entries.push_back({(7u << 20) | 1, {0, 979, 3483}});
  directory.entries.push_back({5, {10, 20}});
  auto out = WriteStream();
  WritePersistDirectoryAtom(directory, out);
  const std::vector<uint8_t> written = Written(out);
  // Each entry takes 4 bytes for its word and 4 per offset: (4 + 12) + (4 + 8) = 28. The second
  // word therefore lies at 8 + 16 = 24.
  EXPECT_EQ(Word(written, 4), 28u);
  EXPECT_EQ(Word(written, 8), (3u << 20) | 1);
  EXPECT_EQ(Word(written, 12), 0u);
  EXPECT_EQ(Word(written, 20), 3483u);
  EXPECT_EQ(Word(written, 24), (2u << 20) | 5);
  PersistDirectoryAtom reread;
  ReadPersistDirectoryAtom(reread, ReadStream(written));
  ASSERT_EQ(reread.entries.size(), 2u);
  EXPECT_EQ(reread.entries[0].offsets, (std::vector<uint32_t>{0, 979, 3483}));
  EXPECT_EQ(reread.entries[1].offsets, (std::vector<uint32_t>{10, 20}));

  // A UserEditAtom stored with recLen 0x20: 36 bytes read, the last 4 left,
  // written back with recLen 28.
  std::vector<uint8_t> edit;
  PutHeader(edit, 0, kRecTypeUserEditAtom, 0x20);
  for (uint32_t v : {0x100u, 0x03000000u, 0u, 4063u, 1u, 3u, 1u, 0xAABBCCDDu}) Put32(edit, v);
  auto editStream = ReadStream(edit);
  UserEditAtom atom{};
  ReadUserEditAtom(atom, editStream);
  // The 8-byte header and seven values of 4 bytes are consumed; the eighth value, 0xAABBCCDD,
  // stays in the stream.
  EXPECT_EQ(editStream->Tell(), 36);
  EXPECT_EQ(atom.offsetPersistDirectory, 4063u);
  auto editOut = WriteStream();
  WriteUserEditAtom(atom, editOut);
  EXPECT_EQ(Word(Written(editOut), 4), 28u);

  SlidePersistAtom slide;
  InitSlidePersistAtom(slide);
  std::vector<uint8_t> image(28);
  // Compares the struct's own memory with the stored form, which needs fields without padding and
  // a little-endian host.
  std::memcpy(image.data(), &slide, 28);
  EXPECT_EQ(ToHex(image), "00 00 F3 03 14 00 00 00 " + ToHex(std::vector<uint8_t>(20, 0)));
}

TEST(PersistRecords, MoreThan4095OffsetsAreSplitIntoEntries) {
  PersistDirectoryAtom directory;
  SetRecordHeader(directory.rh, 0, 0, kRecTypePersistDirectoryAtom, 0);
  std::vector<uint32_t> offsets(5000);
  // Each value shows its index: the second entry runs from index 4095 to 4999, hence 409500 and
  // 499900 below.
  for (uint32_t i = 0; i < offsets.size(); ++i) offsets[i] = 100 * i;
  directory.entries.push_back({1, offsets});
  auto out = WriteStream();
  WritePersistDirectoryAtom(directory, out);
  PersistDirectoryAtom reread;
  ReadPersistDirectoryAtom(reread, ReadStream(Written(out)));
  ASSERT_EQ(reread.entries.size(), 2u);
  EXPECT_EQ(reread.entries[0].word, (4095u << 20) | 1);
  // Ids run on with the offsets: the first entry covers ids 1 to 4095, and the other 905 offsets
  // start at 4096.
  EXPECT_EQ(reread.entries[1].word, (905u << 20) | 4096);
  EXPECT_EQ(reread.entries[1].offsets.front(), 409500u);
  EXPECT_EQ(reread.entries[1].offsets.back(), 499900u);
}

TEST(HostilePersistRecords, CountsAndNamesFailWithoutSizingFromThem) {
  // 4095 offsets claimed in a 4-byte directory.
  std::vector<uint8_t> directory;
  PutHeader(directory, 0, kRecTypePersistDirectoryAtom, 4);
  Put32(directory, (4095u << 20) | 1);
  PersistDirectoryAtom atom;
  EXPECT_THROW(ReadPersistDirectoryAtom(atom, ReadStream(directory)), CFormatError);
  // Entries running past the directory's recLen.
  std::vector<uint8_t> overrun;
  PutHeader(overrun, 0, kRecTypePersistDirectoryAtom, 8);
  // Two offsets need 4 + 8 = 12 bytes. The stream holds them, so only the recLen of 8 can make
  // this read fail.
  Put32(overrun, (2u << 20) | 1);
  Put32(overrun, 0);
  Put32(overrun, 0);
  PersistDirectoryAtom second;
  EXPECT_THROW(ReadPersistDirectoryAtom(second, ReadStream(overrun)), CFormatError);
  // A user name of 65535 characters in a 32-byte stream; a truncated fixed
  // part.
  std::vector<uint8_t> user = WriteUser(User("ab", L"ab"));
  user[20] = 0xFF;
  user[21] = 0xFF;
  CurrentUserAtom hostile;
  EXPECT_THROW(ReadCurrentUserAtom(hostile, ReadStream(user)), CFormatError);
  // Ends 6 bytes into the 20 fixed ones, before the name's length is reached.
  std::vector<uint8_t> truncated(user.begin(), user.begin() + 14);
  CurrentUserAtom cut;
  EXPECT_THROW(ReadCurrentUserAtom(cut, ReadStream(truncated)), CFormatError);
  // Another record where the user edit must be.
  std::vector<uint8_t> other(36, 0);
  other[2] = 0xF6;
  other[3] = 0x0F;
  UserEditAtom edit{};
  EXPECT_THROW(ReadUserEditAtom(edit, ReadStream(other)), CFormatError);
}
