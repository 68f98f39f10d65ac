/*
 * Checks Base64 coding at three levels, memory blocks, streams and C files, and the two stream
 * classes that carry the data. The block tests fix the padding and stopping rules, and the stream
 * and file tests then show that splitting data into chunks does not change the result. Stream
 * results are compared with the one-call encoder or with the original bytes. The file test writes,
 * encodes and decodes in turn, so each stage needs the file of the one before closed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "api/base64.h"
#include "pdf/annot/format/base64_codec.h"
#include "pdf/annot/format/file_stream.h"
#include "pdf/annot/format/string_stream.h"

namespace {

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  // As 13 is odd, any 256 bytes in a row hold each byte value once, including NUL and those above
  // 0x7F.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
  return bytes;
}

std::string Decode(const std::string& text) {
  // Each group of four characters, even a started one, gets three bytes of room. The extra byte
  // keeps the buffer non-empty for empty text.
  std::vector<uint8_t> out(3 * ((text.size() + 3) / 4) + 1);
  size_t n = Base64Decode(text.c_str(), text.size(), out.data());
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(Base64Block, EncodesWithPaddingAndDecodesBack) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    std::string bytes(c.bytes);
    // Four characters for each started group of three bytes, plus the closing NUL that the string
    // comparison needs: 6 bytes give 9.
    std::vector<char> out(4 * ((bytes.size() + 2) / 3) + 1);
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), out.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_STREQ(out.data(), c.text);
    EXPECT_EQ(Decode(c.text), bytes) << c.text;
  }
}

// Characters outside the alphabet are skipped; decoding ends at the first
// padded group and never reads past the given length or a NUL.
TEST(Base64Block, SkipsForeignCharactersAndStopsAtPadding) {
  EXPECT_EQ(Decode("Zm9v\r\nYmFy"), "foobar");
  // The literal is split because the F would otherwise be read as a further digit of the hex
  // escape.
  EXPECT_EQ(Decode("Zm 9v*Ym\xFF" "Fy"), "foobar");
  EXPECT_EQ(Decode("Zg==Zm9v"), "f");
  // Unpadded ends give the whole bytes they hold: three characters are 18 bits, so two bytes,
  // while a single one has 6 bits and gives none.
  EXPECT_EQ(Decode("Zm9"), "fo");
  EXPECT_EQ(Decode("Z"), "");
  // The length of 9 takes in the NUL and the second group, so only the NUL can stop the decoder
  // after 3 bytes.
  std::string withNul("Zm9v\0Zm9v", 9);
  uint8_t out[8];
  EXPECT_EQ(Base64Decode(withNul.data(), withNul.size(), out), 3u);
  EXPECT_EQ(Base64Decode("Zm9vYmFy", 4, out), 3u);
}

TEST(Base64Stream, StringStreamsCarryWholeChunks) {
  // 2049 is 3 times 683, so the text has 683 times 4 = 2732 characters and no padding. An equals
  // sign would mean that a chunk was cut at a length not divisible by three.
  std::string bytes = Pattern(2049);
  CStringStream in(bytes);
  CStringStream out;
  Base64EncodeStream(&in, &out);
  EXPECT_EQ(out.GetText().size(), 2732u);
  EXPECT_EQ(out.GetText().find('='), std::string::npos);
  EXPECT_EQ(out.GetText(), Base64EncodeString(bytes));

  CStringStream empty;
  CStringStream none;
  Base64EncodeStream(&empty, &none);
  EXPECT_EQ(none.GetText(), "");

  // Long texts broken into CR LF lines decode across the read chunks.
  std::string big = Pattern(50000);
  std::string text = Base64EncodeString(big);
  std::string lines;
  // With CR LF a line has 78 characters, not a multiple of four, so groups drift against any even
  // chunk size and the decoder must carry part of a group over.
  for (size_t i = 0; i < text.size(); i += 76) lines += text.substr(i, 76) + "\r\n";
  CStringStream textIn(lines);
  CStringStream bytesOut;
  Base64DecodeStream(&textIn, &bytesOut);
  EXPECT_EQ(bytesOut.GetText(), big);
  // A null stream on either side must be tolerated without a crash.
  Base64EncodeStream(nullptr, &bytesOut);
  Base64DecodeStream(&textIn, nullptr);
}

TEST(Base64Stream, FilesRoundTrip) {
  std::string bytes = Pattern(10000);
  std::string dir = ::testing::TempDir();
  std::string plain = dir + "/b64_plain.bin";
  std::string coded = dir + "/b64_coded.txt";
  {
    // The inner block closes the file, so the data is on disk before it is opened for reading.
    CFileStream out(plain, kFileStreamWrite);
    ASSERT_TRUE(out.IsOpen());
    EXPECT_EQ(out.Write(bytes.data(), bytes.size()), bytes.size());
  }
  {
    CFileStream in(plain, kFileStreamRead);
    EXPECT_EQ(in.GetSize(), bytes.size());
    // Asking for the size must leave the position at the start, or the encoder would miss data.
    EXPECT_EQ(in.Tell(), 0u);
    CStringStream text;
    Base64EncodeStream(&in, &text);
    EXPECT_TRUE(in.IsEof());
    EXPECT_EQ(text.GetText(), Base64EncodeString(bytes));
  }
  FILE* in = std::fopen(plain.c_str(), "rb");
  FILE* out = std::fopen(coded.c_str(), "wb");
  Base64EncodeFile(in, out);
  std::fclose(in);
  std::fclose(out);
  in = std::fopen(coded.c_str(), "rb");
  // Opening for writing empties the original file, so the comparison below can only succeed with
  // decoded bytes.
  out = std::fopen(plain.c_str(), "wb");
  Base64DecodeFile(in, out);
  std::fclose(in);
  std::fclose(out);
  CFileStream back(plain, kFileStreamRead);
  // The buffer is ten bytes larger than needed, so surplus output would show up in the comparison.
  std::string read(bytes.size() + 10, '\0');
  read.resize(back.Read(read.data(), read.size()));
  EXPECT_EQ(read, bytes);
  std::remove(plain.c_str());
  std::remove(coded.c_str());

  CFileStream missing(dir + "/no/such/folder/x", kFileStreamRead);
  // A stream that failed to open acts as an empty one at its end, so a reading loop stops at once.
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_TRUE(missing.IsEof());
  EXPECT_EQ(missing.GetSize(), 0u);
  CFileStream badMode(plain, 7);
  EXPECT_FALSE(badMode.IsOpen());
}

TEST(StringStream, SeekReadAndOverwrite) {
  CStringStream s("abc");
  // The first argument is the origin: 0 start, 1 current place, 2 end. The result is the new
  // position, held between 0 and the length: 10 from the start gives 3, and 3 - 5 gives 0.
  EXPECT_EQ(s.Seek(2, -1), 2);
  EXPECT_EQ(s.Seek(0, 10), 3);
  EXPECT_EQ(s.Seek(1, -5), 0);
  EXPECT_EQ(s.Seek(9, 1), 0);
  // A huge offset must be cut to the length as well, without wrapping round.
  EXPECT_EQ(s.Seek(1, INT64_MAX), 3);
  s.Seek(0, 1);
  char buf[5];
  EXPECT_EQ(s.Read(buf, 5), 2u);
  EXPECT_EQ(std::string(buf, 2), "bc");
  EXPECT_EQ(s.Read(buf, 5), 0u);

  CStringStream w("abcd");
  w.Seek(0, 1);
  EXPECT_EQ(w.Write("XY", 2), 2u);
  EXPECT_EQ(w.GetText(), "aXYd");
  CStringStream v("abcd");
  v.Seek(0, 3);
  v.WriteText("XY");
  // Writing at 3 replaces the d and then extends the text with the rest.
  EXPECT_EQ(v.GetText(), "abcXY");
  EXPECT_EQ(v.Write(nullptr, 2), 0u);
  EXPECT_EQ(v.Write("Z", 0), 0u);
}

}  // namespace
