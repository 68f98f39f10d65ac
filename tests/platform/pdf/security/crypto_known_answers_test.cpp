#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/pdf/security/aes.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/md5.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/sha2.h"

namespace {

std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

template <class Array>
std::string ToHex(const Array& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(Md5, MatchesRfc1321TestSuite) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [message, digest] : cases) {
    EXPECT_EQ(ToHex(PdfiumMd5(message.data(), message.size())), digest) << message;
    // The same message fed in pieces, twice on one context.
    CPdfiumMd5 md5;
    for (int round = 0; round < 2; ++round) {
      for (char c : message) md5.Update(&c, 1);
      EXPECT_EQ(ToHex(md5.Finish()), digest) << message;
    }
  }
}

TEST(Rc4, MatchesRfc6229KeyStreams) {
  struct Case {
    const char* key;
    size_t offset;
    const char* stream;
  } cases[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
      {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
      {"0102030405060708090a0b0c0d0e0f10", 4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
      {"833222772a", 0, "80ad97bdc973df8a2e879e92a497efda"},
  };
  for (const Case& c : cases) {
    const auto key = Hex(c.key);
    // Encrypting zeros yields the key stream; take it in uneven pieces.
    std::vector<uint8_t> zeros(c.offset + 16, 0);
    CPdfiumRc4 rc4;
    ASSERT_TRUE(rc4.SetKey(key.data(), key.size()));
    for (size_t at = 0, piece = 1; at < zeros.size(); at += piece, piece = piece * 3 % 37 + 1) {
      ASSERT_TRUE(rc4.Crypt(zeros.data() + at, std::min(piece, zeros.size() - at)));
    }
    EXPECT_EQ(ToHex(std::vector<uint8_t>(zeros.end() - 16, zeros.end())), c.stream) << c.key << " @" << c.offset;
  }
}

TEST(Rc4, RefusesUnusableKeys) {
  CPdfiumRc4 rc4;
  uint8_t data[4] = {1, 2, 3, 4};
  EXPECT_FALSE(rc4.Crypt(data, 4));
  EXPECT_EQ(data[0], 1);
  EXPECT_FALSE(rc4.SetKey(data, 0));
  std::vector<uint8_t> longKey(257, 1), out{9};
  EXPECT_FALSE(rc4.SetKey(longKey.data(), longKey.size()));
  EXPECT_FALSE(PdfiumRc4Crypt(nullptr, 0, data, 4, &out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(PdfiumRc4Crypt(data, 4, data, 4, &out));
  std::vector<uint8_t> back;
  ASSERT_TRUE(PdfiumRc4Crypt(data, 4, out.data(), out.size(), &back));
  EXPECT_EQ(back, std::vector<uint8_t>(data, data + 4));
}

TEST(Aes, SingleBlocksMatchFips197) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  for (const Case& c : cases) {
    const auto key = Hex(c.key), plain = Hex(c.plain);
    CPdfiumAes enc, dec;
    ASSERT_TRUE(enc.SetKey(key.data(), key.size(), CPdfiumAes::Direction::kEncrypt));
    ASSERT_TRUE(dec.SetKey(key.data(), key.size(), CPdfiumAes::Direction::kDecrypt));
    PdfiumAesBlock out, back;
    ASSERT_TRUE(enc.ProcessBlock(plain.data(), out.data()));
    EXPECT_EQ(ToHex(out), c.cipher);
    ASSERT_TRUE(dec.ProcessBlock(out.data(), back.data()));
    EXPECT_EQ(ToHex(back), c.plain);
  }
}

TEST(Aes, CbcMatchesSp80038a) {
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  struct Case {
    const char* key;
    const char* cipher;
  } cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const Case& c : cases) {
    const auto key = Hex(c.key);
    auto enc = PdfiumAesCbcEncrypt(key.data(), key.size(), iv.data(), plain.data(), plain.size(), false);
    ASSERT_FALSE(enc.error);
    EXPECT_EQ(ToHex(enc.data), c.cipher);
    auto dec = PdfiumAesCbcDecrypt(key.data(), key.size(), iv.data(), enc.data.data(), enc.data.size(), false);
    ASSERT_FALSE(dec.error);
    EXPECT_EQ(dec.data, plain);
    // The chaining value carries across calls: two blocks, then two more.
    CPdfiumAes aes;
    ASSERT_TRUE(aes.SetKey(key.data(), key.size(), CPdfiumAes::Direction::kEncrypt));
    aes.SetIV(iv.data());
    std::vector<uint8_t> split(plain);
    ASSERT_TRUE(aes.ProcessCbc(split.data(), split.data(), 32));
    ASSERT_TRUE(aes.ProcessCbc(split.data() + 32, split.data() + 32, 32));
    EXPECT_EQ(ToHex(split), c.cipher);
    EXPECT_FALSE(aes.ProcessCbc(split.data(), split.data(), 15));
  }
}

TEST(Aes, PaddingAndIvForm) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 32u}) {
    const std::vector<uint8_t> data(size, 0x5A);
    auto enc = PdfiumAesEncryptWithIV(key.data(), key.size(), iv.data(), data.data(), data.size());
    ASSERT_FALSE(enc.error);
    EXPECT_EQ(enc.data.size(), 16 + (size / 16 + 1) * 16) << size;  // a whole pad block when aligned
    EXPECT_TRUE(std::equal(iv.begin(), iv.end(), enc.data.begin()));
    auto dec = PdfiumAesDecryptWithIV(key.data(), key.size(), enc.data.data(), enc.data.size());
    EXPECT_FALSE(dec.error) << size;
    EXPECT_EQ(dec.data, data) << size;
  }
  auto a = PdfiumAesEncryptWithRandomIV(key.data(), key.size(), iv.data(), 5);
  auto b = PdfiumAesEncryptWithRandomIV(key.data(), key.size(), iv.data(), 5);
  ASSERT_FALSE(a.error);
  EXPECT_NE(a.data, b.data);
  EXPECT_EQ(PdfiumAesDecryptWithIV(key.data(), key.size(), a.data.data(), a.data.size()).data,
            std::vector<uint8_t>(iv.begin(), iv.begin() + 5));
}

TEST(Aes, TruncatedOrDamagedDataGivesAnError) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const std::vector<uint8_t> data(40, 7);
  auto enc = PdfiumAesEncryptWithIV(key.data(), key.size(), iv.data(), data.data(), data.size());
  ASSERT_EQ(enc.data.size(), 64u);
  for (size_t size : {0u, 5u, 15u, 17u, 33u, 63u}) {
    auto dec = PdfiumAesDecryptWithIV(key.data(), key.size(), enc.data.data(), size);
    EXPECT_TRUE(dec.error) << size;
    EXPECT_TRUE(dec.data.empty()) << size;
  }
  // Just the iv: nothing, without error.
  auto ivOnly = PdfiumAesDecryptWithIV(key.data(), key.size(), enc.data.data(), 16);
  EXPECT_FALSE(ivOnly.error);
  EXPECT_TRUE(ivOnly.data.empty());
  // A last byte outside 1..16 after decryption: flagged, nothing dropped.
  std::vector<uint8_t> block(16, 0);
  block[15] = 17;
  auto bad = PdfiumAesCbcEncrypt(key.data(), key.size(), iv.data(), block.data(), 16, false);
  auto badDec = PdfiumAesCbcDecrypt(key.data(), key.size(), iv.data(), bad.data.data(), 16, true);
  EXPECT_TRUE(badDec.error);
  EXPECT_EQ(badDec.data, block);
  // Keys that AES cannot use.
  EXPECT_TRUE(PdfiumAesCbcEncrypt(key.data(), 5, iv.data(), data.data(), 16, false).error);
  EXPECT_TRUE(PdfiumAesCbcEncrypt(key.data(), 24, iv.data(), data.data(), 16, false).error);
  EXPECT_TRUE(PdfiumAesCbcEncrypt(key.data(), 16, iv.data(), data.data(), 15, false).error);
  CPdfiumAes aes;
  PdfiumAesBlock out;
  EXPECT_FALSE(aes.ProcessBlock(data.data(), out.data()));
}

TEST(Sha2, MatchesFips180Examples) {
  const std::string abc = "abc";
  const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  const std::string long896 =
      "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";
  EXPECT_EQ(ToHex(PdfiumSha256(abc.data(), abc.size())), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(PdfiumSha256(two.data(), two.size())), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(ToHex(PdfiumSha384(abc.data(), abc.size())),
            "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7");
  EXPECT_EQ(ToHex(PdfiumSha384(long896.data(), long896.size())),
            "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039");
  EXPECT_EQ(ToHex(PdfiumSha512(abc.data(), abc.size())),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
  EXPECT_EQ(ToHex(PdfiumSha512(long896.data(), long896.size())),
            "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909");
  // One million "a", fed in pieces.
  CPdfiumSha256 sha;
  const std::string chunk(1000, 'a');
  for (int i = 0; i < 1000; ++i) sha.Update(chunk.data(), chunk.size());
  EXPECT_EQ(ToHex(sha.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(ToHex(sha.Finish()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");  // restarted
}

TEST(RandomBytes, FillsBuffersWithFreshBytes) {
  std::set<std::vector<uint8_t>> seen;
  for (int i = 0; i < 16; ++i) {
    std::vector<uint8_t> buffer(32, 0);
    ASSERT_TRUE(PdfiumRandomBytes(buffer.data(), buffer.size()));
    seen.insert(buffer);
  }
  EXPECT_EQ(seen.size(), 16u);
  std::vector<uint8_t> large(1 << 20, 0);
  ASSERT_TRUE(PdfiumRandomBytes(large.data(), large.size()));
  EXPECT_LT(std::count(large.begin(), large.end(), 0), 8000);  // about 4096 expected
  EXPECT_TRUE(PdfiumRandomBytes(nullptr, 0));
}

}  // namespace
