/*
 * Reads data through the AES encrypting, AES decrypting and RC4 sources and compares it with a
 * known block, with the platform's one-shot ciphers and with the plain data after a round trip.
 * Each cipher source wraps an upstream source and works as it is read, so the results may depend
 * neither on the sizes asked for nor on those the upstream delivers. The AES stream starts with
 * its 16-byte vector, which the decrypting side takes from the data. Bad arguments give an empty
 * handle at once, while bad data shows only on reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/writer/aes_decrypt_source.h"
#include "pdf/writer/aes_encrypt_source.h"
#include "pdf/writer/rc4_source.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/rc4.h"
#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::Bytes;
using writer_test::PatternSource;
using writer_test::ReadInPieces;

// Key and vector belong to the known answer checked below; changing either breaks that test, while
// the others just need a valid key.
const std::vector<uint8_t> kKey128 = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                      0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const std::vector<uint8_t> kIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::vector<uint8_t> Key256() {
  std::vector<uint8_t> key(32);
  // The values run from 1 to 218 in steps of 7, so all 32 bytes differ and a mixed-up key position
  // would show.
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
  return key;
}

// The check does not stop the test, as a function with a result cannot use ASSERT. After a failed
// read the caller compares whatever arrived.
std::vector<uint8_t> ReadWhole(const DataSourceHandle& source, const std::vector<size_t>& pieces = {4096}) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(ReadInPieces(source, pieces, &out));
  return out;
}

// Passes a fixed vector, which makes the output repeatable and comparable with the reference
// cipher.
DataSourceHandle Encrypt(const std::vector<uint8_t>& data, const std::vector<uint8_t>& key = kKey128) {
  return MakeAesEncryptSource(Bytes(data), key.data(), key.size(), kIv.data());
}

TEST(AesSources, KnownAnswerBlock) {
  // The first CBC-AES128 block of the NIST example vectors.
  const std::vector<uint8_t> plain = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                                      0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
  const std::vector<uint8_t> expected = {0x76, 0x49, 0xab, 0xac, 0x81, 0x19, 0xb2, 0x46,
                                         0xce, 0xe9, 0x8e, 0x9b, 0x12, 0xe9, 0x19, 0x7d};
  const std::vector<uint8_t> out = ReadWhole(Encrypt(plain));
  // 16 bytes of vector, 16 of data and 16 of padding: data that ends on a block boundary still
  // gets a whole padding block.
  ASSERT_EQ(out.size(), 48u);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 16), kIv);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 16, out.begin() + 32), expected);
}

// Lengths with the PKCS #7 padding, against the platform's one-shot cipher,
// and back through the decryption source, for both key sizes.
TEST(AesSources, EncryptPadsAndDecryptRestores) {
  // The encrypted size is 16 for the vector plus the data rounded up to the next block, always by
  // at least one byte: 15 gives 16 + 16 = 32, but 16 gives 16 + 32 = 48.
  const struct {
    size_t size;
    size_t encrypted;
  } cases[] = {{0, 32}, {1, 32}, {15, 32}, {16, 48}, {17, 48}, {4096, 4128}, {100000, 100032}};
  for (const std::vector<uint8_t>& key : {kKey128, Key256()}) {
    for (const auto& c : cases) {
      const std::vector<uint8_t> plain = writer_test::Pattern(c.size);
      // Pieces of 5, 16 and 1000 bytes end inside blocks as well as on their edges, so encrypted
      // bytes left over from one read must be kept for the next.
      const std::vector<uint8_t> encrypted = ReadWhole(Encrypt(plain, key), {5, 16, 1000});
      EXPECT_EQ(encrypted.size(), c.encrypted) << c.size;
      // The reference result also carries the vector in front, so the two can be compared whole.
      const PdfiumCipherResult reference =
          PdfiumAesEncryptWithIV(key.data(), key.size(), kIv.data(), plain.data(), plain.size());
      ASSERT_FALSE(reference.error);
      EXPECT_EQ(encrypted, reference.data) << c.size;
      const std::vector<uint8_t> back =
          ReadWhole(MakeAesDecryptSource(Bytes(encrypted), key.data(), key.size()), {3, 17, 4096});
      EXPECT_EQ(back, plain) << c.size;
    }
  }
}

// An upstream that delivers a few bytes per read still encrypts whole
// blocks: only the end of the data is padded.
TEST(AesSources, ShortUpstreamReadsKeepTheBlocksWhole) {
  const std::vector<uint8_t> plain = writer_test::Pattern(1000);
  // PatternSource has to yield the same bytes as Pattern for the comparison below to hold. Five
  // does not divide 16, so blocks must be collected over several reads.
  DataSourceHandle chunked = std::make_shared<PatternSource>(1000, 5);
  const std::vector<uint8_t> encrypted =
      ReadWhole(MakeAesEncryptSource(chunked, kKey128.data(), kKey128.size(), kIv.data()));
  EXPECT_EQ(encrypted, PdfiumAesEncryptWithIV(kKey128.data(), 16, kIv.data(), plain.data(), plain.size()).data);
}

TEST(AesSources, FreshVectorPerSource) {
  const std::vector<uint8_t> plain(40, 'p');
  // Without a vector argument the source chooses its own. Equal plain data under one key must then
  // not give equal output.
  const std::vector<uint8_t> first = ReadWhole(MakeAesEncryptSource(Bytes(plain), kKey128.data(), 16));
  const std::vector<uint8_t> second = ReadWhole(MakeAesEncryptSource(Bytes(plain), kKey128.data(), 16));
  // 40 bytes are padded to 48, and the vector adds 16.
  ASSERT_EQ(first.size(), 64u);
  EXPECT_NE(std::vector<uint8_t>(first.begin(), first.begin() + 16),
            std::vector<uint8_t>(second.begin(), second.begin() + 16));
  // Only the key is handed over, since the vector leads the data.
  EXPECT_EQ(ReadWhole(MakeAesDecryptSource(Bytes(first), kKey128.data(), 16)), plain);
}

// Neither input has a padding block to check, yet both count as empty data and not as truncated;
// ReadWhole also expects the reads to succeed.
TEST(AesSources, EmptyDataAndJustAVectorDecryptToNothing) {
  EXPECT_TRUE(ReadWhole(MakeAesDecryptSource(Bytes({}), kKey128.data(), 16)).empty());
  EXPECT_TRUE(ReadWhole(MakeAesDecryptSource(Bytes(kIv), kKey128.data(), 16)).empty());
}

TEST(AesSources, MakersRefuseMissingOrBadKeys) {
  const DataSourceHandle data = Bytes({1, 2, 3});
  EXPECT_FALSE(MakeAesEncryptSource(data, kKey128.data(), 0));
  EXPECT_FALSE(MakeAesEncryptSource(data, nullptr, 16));
  EXPECT_FALSE(MakeAesEncryptSource(data, kKey128.data(), 15));
  // An explicit null vector is refused, whereas leaving the argument out lets the source choose
  // one.
  EXPECT_FALSE(MakeAesEncryptSource(data, kKey128.data(), 16, nullptr));
  EXPECT_FALSE(MakeAesEncryptSource(DataSourceHandle{}, kKey128.data(), 16));
  EXPECT_FALSE(MakeAesDecryptSource(data, kKey128.data(), 0));
  EXPECT_FALSE(MakeAesDecryptSource(data, nullptr, 16));
  // 24 bytes is a key size of AES itself, but these sources take 16 or 32 only.
  EXPECT_FALSE(MakeAesDecryptSource(data, kKey128.data(), 24));
  EXPECT_FALSE(MakeAesDecryptSource(DataSourceHandle{}, kKey128.data(), 16));
}

// Truncated ciphertext, a cut vector and a wrong pad value are errors of
// the source: the whole read fails rather than returning a short stream.
TEST(AesSources, TruncatedOrDamagedCiphertextFails) {
  const std::vector<uint8_t> encrypted = ReadWhole(Encrypt(writer_test::Pattern(100)));
  ASSERT_EQ(encrypted.size(), 128u);
  // 5 and 15 end inside the vector, the others inside a block. 16 is left out because a vector
  // alone is valid empty data.
  for (size_t cut : {size_t{5}, size_t{15}, size_t{17}, size_t{40}, size_t{127}}) {
    DataSourceHandle source =
        MakeAesDecryptSource(Bytes({encrypted.begin(), encrypted.begin() + cut}), kKey128.data(), 16);
    EXPECT_FALSE(ReadAllFromSource(source, 0)) << cut;
    // Asked after the read, because it is the reading that meets the cut end.
    EXPECT_TRUE(SourceHasError(source)) << cut;
  }
  // The last block decrypting to a last byte of 0 or 17.
  for (uint8_t last : {uint8_t{0}, uint8_t{17}, uint8_t{0xFF}}) {
    // PKCS #7 allows a last byte from 1 to 16, so 0, 17 and 255 must be rejected by their value
    // alone.
    std::vector<uint8_t> block(16, 4);
    block[15] = last;
    std::vector<uint8_t> damaged = kIv;
    // The damaged block has to remain the last one. A regular padding block behind it would be
    // valid and hide the bad value.
    const PdfiumCipherResult raw = PdfiumAesCbcEncrypt(kKey128.data(), 16, kIv.data(), block.data(), 16, false);
    damaged.insert(damaged.end(), raw.data.begin(), raw.data.end());
    EXPECT_FALSE(ReadAllFromSource(MakeAesDecryptSource(Bytes(damaged), kKey128.data(), 16), 0)) << int(last);
  }
  // An upstream error during encryption.
  DataSourceHandle failing = std::make_shared<PatternSource>(100, 7, true);
  EXPECT_FALSE(ReadAllFromSource(MakeAesEncryptSource(failing, kKey128.data(), 16, kIv.data()), 0));
}

TEST(Rc4Source, PiecesGiveTheSameBytesAsOneCall) {
  const std::vector<uint8_t> key = {'S', 'e', 'c', 'r', 'e', 't'};
  const std::vector<uint8_t> plain = writer_test::Pattern(20000);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(PdfiumRc4Crypt(key.data(), key.size(), plain.data(), plain.size(), &reference));
  // RC4's key stream runs on from byte to byte, so its position must carry over between reads,
  // whether they are of one byte or of several thousand.
  for (const std::vector<size_t>& pieces :
       std::vector<std::vector<size_t>>{{20000}, {1}, {3, 4096, 5}, {7000, 1, 13}}) {
    // A new source for every round, since reading uses up both the data and the key stream.
    EXPECT_EQ(ReadWhole(MakeRc4Source(Bytes(plain), key.data(), key.size()), pieces), reference);
  }
  // Its own inverse.
  EXPECT_EQ(ReadWhole(MakeRc4Source(Bytes(reference), key.data(), key.size())), plain);
}

// RC4 keys have 1 to 256 bytes, so 257 is refused while the first five bytes of the same data
// serve as a valid key.
TEST(Rc4Source, MakerRefusesMissingKeys) {
  const std::vector<uint8_t> big(257, 1);
  EXPECT_FALSE(MakeRc4Source(Bytes({1}), big.data(), 0));
  EXPECT_FALSE(MakeRc4Source(Bytes({1}), nullptr, 5));
  EXPECT_FALSE(MakeRc4Source(Bytes({1}), big.data(), big.size()));
  EXPECT_FALSE(MakeRc4Source(DataSourceHandle{}, big.data(), 5));
  // The maker accepts a source that will fail later; the upstream's error then has to come through
  // the cipher.
  EXPECT_FALSE(ReadAllFromSource(MakeRc4Source(std::make_shared<PatternSource>(10, 3, true), big.data(), 5), 0));
}

}  // namespace
