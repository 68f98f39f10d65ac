#include <gtest/gtest.h>

#include <random>

#include <string>
#include <vector>

#include "platform/pdf/security/standard_security_keys.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

struct Revision {
  int revision;
  int keyLengthBytes;
  bool encryptMetadata;
};

const Revision kRevisions[] = {{2, 5, true}, {3, 16, true}, {3, 7, true}, {4, 16, true},
                               {4, 16, false}, {5, 32, true}, {6, 32, true}, {6, 32, false}};

PdfiumStandardEncryptValues Create(const Revision& r, std::string_view user, std::string_view owner,
                                   std::vector<uint8_t>* fileKey) {
  PdfiumStandardEncryptValues values;
  values.revision = r.revision;
  values.keyLengthBytes = r.keyLengthBytes;
  values.permissions = -3904;
  values.encryptMetadata = r.encryptMetadata;
  values.fileId = Hex("b1b8224eeb183bca3d29c2852775501a");
  EXPECT_TRUE(PdfiumCreateEncryptValues(Bytes(user), Bytes(owner), &values, fileKey));
  return values;
}

TEST(StandardKeyLength, ClampsLengthEntries) {
  struct Case {
    int revision, length, bytes;
  } cases[] = {
      {2, 128, 5}, {2, 0, 5},   {3, 128, 16}, {3, 40, 5},  {3, 0, 5},  {3, 16, 16},
      {3, 256, 16}, {4, 56, 7}, {4, 44, 5},  {4, 8, 8},   {5, 0, 32}, {6, 128, 32},
      {1, 40, 0},  {7, 256, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PdfiumStandardKeyLength(c.revision, c.length), c.bytes) << c.revision << " " << c.length;
  }
}

TEST(ObjectKey, FollowsAlgorithmOne) {
  struct Case {
    const char* fileKey;
    uint32_t number, generation;
    PdfiumCryptCipher cipher;
    const char* expected;  // MD5 values from Python's hashlib
  } cases[] = {
      {"0102030405", 5, 0, PdfiumCryptCipher::kRC4, "6349c8d6a6b5393b48c5"},
      {"000102030405060708090a0b0c0d0e0f", 0x123456, 0x789a, PdfiumCryptCipher::kRC4, "559e1850dfd16edf2151abc68c6dc3be"},
      {"000102030405060708090a0b0c0d0e0f", 0x123456, 0x789a, PdfiumCryptCipher::kAESV2, "4d38eb21592ade8521fc5e3707d3c40f"},
      // Only the low three bytes of the number and two of the generation count.
      {"000102030405060708090a0b0c0d0e0f", 0x7F123456, 0x1789a, PdfiumCryptCipher::kAESV2,
       "4d38eb21592ade8521fc5e3707d3c40f"},
      {"0102030405060708090a0b", 7, 1, PdfiumCryptCipher::kAESV2, "334072fcb9f5cf95476f59bbed3e7614"},
  };
  for (const Case& c : cases) {
    const auto key = PdfiumComputeObjectKey(Hex(c.fileKey), c.number, c.generation, c.cipher);
    EXPECT_EQ(key, Hex(c.expected)) << c.fileKey << " " << c.number;
  }
  std::vector<uint8_t> key32(32);
  for (size_t i = 0; i < 32; ++i) key32[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(PdfiumComputeObjectKey(key32, 9, 0, PdfiumCryptCipher::kAESV3), key32);
  EXPECT_EQ(PdfiumComputeObjectKey(key32, 12345, 3, PdfiumCryptCipher::kAESV3), key32);
}

TEST(ObjectKey, RefusesKeysThatCannotEncrypt) {
  EXPECT_TRUE(PdfiumComputeObjectKey({}, 1, 0, PdfiumCryptCipher::kRC4).empty());
  EXPECT_TRUE(PdfiumComputeObjectKey(std::vector<uint8_t>(16, 0), 1, 0, PdfiumCryptCipher::kRC4).empty());
  EXPECT_TRUE(PdfiumComputeObjectKey(std::vector<uint8_t>(32, 0), 1, 0, PdfiumCryptCipher::kAESV3).empty());
  EXPECT_TRUE(PdfiumComputeObjectKey(Hex("0102030405"), 1, 0, PdfiumCryptCipher::kNone).empty());
  // AES needs a 16-byte object key: 5 + 5 bytes is too short.
  EXPECT_TRUE(PdfiumComputeObjectKey(Hex("0102030405"), 1, 0, PdfiumCryptCipher::kAESV2).empty());
  EXPECT_TRUE(PdfiumComputeObjectKey(Hex("000102030405060708090a0b0c0d0e0f"), 1, 0, PdfiumCryptCipher::kAESV3).empty());
}

TEST(StandardPasswords, NewEntriesAuthenticateBothPasswords) {
  for (const Revision& r : kRevisions) {
    SCOPED_TRACE(testing::Message() << "R" << r.revision << " key " << r.keyLengthBytes << " metadata "
                                    << r.encryptMetadata);
    std::vector<uint8_t> created;
    const auto values = Create(r, "user pw", "owner pw", &created);
    const size_t valueSize = r.revision >= 5 ? 48 : 32;
    EXPECT_EQ(values.ownerValue.size(), valueSize);
    EXPECT_EQ(values.userValue.size(), valueSize);
    EXPECT_EQ(created.size(), static_cast<size_t>(r.revision == 2 ? 5 : r.keyLengthBytes));
    EXPECT_EQ(values.ownerKey.size(), r.revision >= 5 ? 32u : 0u);
    EXPECT_EQ(values.perms.size(), r.revision >= 5 ? 16u : 0u);

    std::vector<uint8_t> key, userPassword;
    EXPECT_TRUE(PdfiumCheckUserPassword(Bytes("user pw"), values, &key));
    EXPECT_EQ(key, created);
    EXPECT_TRUE(PdfiumCheckOwnerPassword(Bytes("owner pw"), values, &key, &userPassword));
    EXPECT_EQ(key, created);
    EXPECT_EQ(userPassword, r.revision <= 4 ? Bytes("user pw") : std::vector<uint8_t>{});

    // Each password only in its own role; wrong and empty passwords nowhere.
    EXPECT_FALSE(PdfiumCheckOwnerPassword(Bytes("user pw"), values, &key));
    EXPECT_TRUE(key.empty());
    EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("owner pw"), values, &key));
    for (const char* wrong : {"", "wrong", "user pw ", "User pw"}) {
      EXPECT_FALSE(PdfiumCheckUserPassword(Bytes(wrong), values, &key)) << wrong;
      EXPECT_FALSE(PdfiumCheckOwnerPassword(Bytes(wrong), values, &key)) << wrong;
    }
    if (r.revision >= 5) {
      EXPECT_TRUE(PdfiumCheckPerms(created, values));
    }
  }
}

TEST(StandardPasswords, EmptyUserPasswordOpensWithoutOne) {
  for (const Revision& r : kRevisions) {
    std::vector<uint8_t> created, key, userPassword;
    const auto values = Create(r, "", "owner", &created);
    EXPECT_TRUE(PdfiumCheckUserPassword({}, values, &key)) << r.revision;
    EXPECT_EQ(key, created);
    EXPECT_TRUE(PdfiumCheckOwnerPassword(Bytes("owner"), values, &key, &userPassword)) << r.revision;
    EXPECT_TRUE(userPassword.empty());
  }
}

TEST(StandardPasswords, EmptyOwnerPasswordFallsBackToTheUserPasswordForRc4) {
  for (int revision : {2, 3, 4}) {
    std::vector<uint8_t> created, key, userPassword;
    const auto values = Create({revision, 16, true}, "secret", "", &created);
    EXPECT_TRUE(PdfiumCheckOwnerPassword(Bytes("secret"), values, &key, &userPassword)) << revision;
    EXPECT_EQ(userPassword, Bytes("secret"));
  }
}

TEST(StandardPasswords, LongPasswordsCountByTheirLeadingBytes) {
  const std::string long200(200, 'p');
  for (const Revision& r : {Revision{3, 16, true}, Revision{6, 32, true}, Revision{5, 32, true}}) {
    const size_t used = r.revision >= 5 ? 127 : 32;
    std::vector<uint8_t> created, key;
    const auto values = Create(r, long200, "owner", &created);
    EXPECT_TRUE(PdfiumCheckUserPassword(Bytes(long200.substr(0, used)), values, &key)) << r.revision;
    EXPECT_TRUE(PdfiumCheckUserPassword(Bytes(long200 + "tail"), values, &key)) << r.revision;
    EXPECT_FALSE(PdfiumCheckUserPassword(Bytes(long200.substr(0, used - 1)), values, &key)) << r.revision;
  }
}

TEST(StandardPasswords, NothingToCheckNeverPasses) {
  for (int revision : {2, 3, 4, 5, 6}) {
    SCOPED_TRACE(revision);
    PdfiumStandardEncryptValues empty;
    empty.revision = revision;
    empty.keyLengthBytes = PdfiumStandardKeyLength(revision, 128);
    std::vector<uint8_t> key;
    EXPECT_FALSE(PdfiumCheckUserPassword({}, empty, &key));
    EXPECT_FALSE(PdfiumCheckOwnerPassword({}, empty, &key));

    // Entries cut one byte short of what the revision needs.
    std::vector<uint8_t> created;
    const auto good = Create({revision, 16, true}, "", "", &created);
    auto shortU = good;
    shortU.userValue.resize(good.userValue.size() - (revision >= 5 ? 17 : 1));
    EXPECT_FALSE(PdfiumCheckUserPassword({}, shortU, &key));
    auto shortO = good;
    shortO.ownerValue.resize(good.ownerValue.size() - (revision >= 5 ? 17 : 1));
    EXPECT_FALSE(PdfiumCheckUserPassword({}, shortO, &key));
    EXPECT_FALSE(PdfiumCheckOwnerPassword({}, shortO, &key));
    if (revision >= 5) {
      auto noUE = good;
      noUE.userKey.clear();
      EXPECT_FALSE(PdfiumCheckUserPassword({}, noUE, &key));
      auto noOE = good;
      noOE.ownerKey.resize(31);
      EXPECT_FALSE(PdfiumCheckOwnerPassword({}, noOE, &key));
    }
  }
  PdfiumStandardEncryptValues unknown;
  unknown.revision = 7;
  std::vector<uint8_t> created;
  EXPECT_FALSE(PdfiumCreateEncryptValues({}, {}, &unknown, &created));
  EXPECT_TRUE(created.empty());
}

TEST(StandardPasswords, RevisionThreeComparesTheFirstSixteenBytesOfU) {
  std::vector<uint8_t> created, key;
  auto values = Create({3, 16, true}, "user", "owner", &created);
  values.userValue[20] ^= 0xFF;
  EXPECT_TRUE(PdfiumCheckUserPassword(Bytes("user"), values, &key));
  values.userValue[3] ^= 0xFF;
  EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("user"), values, &key));
}

TEST(StandardPasswords, MetadataFlagEntersTheRevisionFourKey) {
  std::vector<uint8_t> created, key;
  auto values = Create({4, 16, false}, "user", "owner", &created);
  EXPECT_TRUE(PdfiumCheckUserPassword(Bytes("user"), values, &key));
  values.encryptMetadata = true;
  EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("user"), values, &key));
  // Revision 3 ignores the flag.
  auto r3 = Create({3, 16, false}, "user", "owner", &created);
  r3.encryptMetadata = true;
  EXPECT_TRUE(PdfiumCheckUserPassword(Bytes("user"), r3, &key));
}

TEST(StandardPasswords, PermsMustMatchTheDictionary) {
  std::vector<uint8_t> created;
  const auto values = Create({6, 32, true}, "user", "owner", &created);
  EXPECT_TRUE(PdfiumCheckPerms(created, values));
  auto flipped = values;
  flipped.encryptMetadata = false;
  EXPECT_FALSE(PdfiumCheckPerms(created, flipped));
  auto otherP = values;
  otherP.permissions = -4;
  EXPECT_FALSE(PdfiumCheckPerms(created, otherP));
  auto wrongKey = created;
  wrongKey[0] ^= 1;
  EXPECT_FALSE(PdfiumCheckPerms(wrongKey, values));
}

TEST(StandardPasswords, Revision6EntriesAreFreshEachTime) {
  std::vector<uint8_t> key1, key2;
  const auto a = Create({6, 32, true}, "user", "owner", &key1);
  const auto b = Create({6, 32, true}, "user", "owner", &key2);
  EXPECT_NE(key1, key2);
  EXPECT_NE(a.userValue, b.userValue);
  EXPECT_NE(a.ownerValue, b.ownerValue);
  EXPECT_NE(a.perms, b.perms);
  // Revision 3: O is fixed by the passwords, U's first half by the key.
  const auto c = Create({3, 16, true}, "user", "owner", &key1);
  const auto d = Create({3, 16, true}, "user", "owner", &key2);
  EXPECT_EQ(c.ownerValue, d.ownerValue);
  EXPECT_EQ(key1, key2);
  EXPECT_TRUE(std::equal(c.userValue.begin(), c.userValue.begin() + 16, d.userValue.begin()));
}

TEST(StandardPasswords, StripsPaddingToTheShortestPassword) {
  const std::vector<uint8_t> pad(kPdfiumPasswordPadding.begin(), kPdfiumPasswordPadding.end());
  EXPECT_TRUE(PdfiumStripPasswordPadding(pad).empty());
  std::vector<uint8_t> padded(32);
  padded[0] = 'a';
  padded[1] = 'b';
  padded[2] = 'c';
  std::copy(pad.begin(), pad.begin() + 29, padded.begin() + 3);
  EXPECT_EQ(PdfiumStripPasswordPadding(padded), Bytes("abc"));
  const std::vector<uint8_t> full(32, 'x');
  EXPECT_EQ(PdfiumStripPasswordPadding(full), full);
}

}  // namespace

namespace {

TEST(StandardPasswords, Revision6EntriesWrittenByQpdf) {
  // `qpdf --encrypt user owner 256`: two of this file's four hashes end after
  // a round where "rounds run" and "round index" readings of the stop rule
  // disagree, so the count of rounds is pinned down.
  PdfiumStandardEncryptValues values;
  values.revision = 6;
  values.keyLengthBytes = 32;
  values.permissions = -4;
  values.userValue = Hex(
      "fd3e4f41c43e6473184a67fa7bb052dc0d9fbdd47d5c86939ea83151669d4d45c3cf5673286f331f0929ff5c7e278462");
  values.ownerValue = Hex(
      "82d88786cd368d98973c77a8201c6e2864d45d7e84033d2fb4e40e6526a5d527bcdd651d832e15cfde79c94cc13970cc");
  values.userKey = Hex("fecf825830a3302eee89255719f1d775bcddf5f58666c69ce8e372aeea24457c");
  values.ownerKey = Hex("0badba5bf05d3726226b8e4562ed7ca0a1ba817faf96f0fcc78d8bc24320e9c6");
  values.perms = Hex("d1a75abc97744834be99ff763bac5c31");
  std::vector<uint8_t> userKey, ownerKey;
  ASSERT_TRUE(PdfiumCheckUserPassword(Bytes("user"), values, &userKey));
  ASSERT_TRUE(PdfiumCheckOwnerPassword(Bytes("owner"), values, &ownerKey));
  EXPECT_EQ(userKey, ownerKey);
  EXPECT_TRUE(PdfiumCheckPerms(userKey, values));
}

TEST(StandardPasswords, EntriesOfAnyLengthAreCheckedSafely) {
  std::mt19937 rng(99);
  auto noise = [&](size_t maxSize) {
    std::vector<uint8_t> v(rng() % (maxSize + 1));
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
  };
  for (int round = 0; round < 300; ++round) {
    PdfiumStandardEncryptValues values;
    values.revision = static_cast<int>(rng() % 8);
    values.keyLengthBytes = static_cast<int>(rng() % 40) - 4;
    values.ownerValue = noise(60);
    values.userValue = noise(60);
    values.ownerKey = noise(40);
    values.userKey = noise(40);
    values.perms = noise(20);
    values.fileId = noise(40);
    std::vector<uint8_t> key, user;
    const auto password = noise(150);
    // Random entries essentially never match; the point is that nothing overruns.
    EXPECT_FALSE(PdfiumCheckUserPassword(password, values, &key));
    EXPECT_FALSE(PdfiumCheckOwnerPassword(password, values, &key, &user));
    EXPECT_FALSE(PdfiumCheckPerms(noise(40), values));
  }
}

}  // namespace

namespace {

TEST(StandardPasswords, RenewalWrapsTheSameKeyUnderNewPasswords) {
  std::vector<uint8_t> fileKey;
  PdfiumStandardEncryptValues values = Create({6, 32, true}, "user", "owner", &fileKey);
  PdfiumStandardEncryptValues renewed = values;
  ASSERT_TRUE(PdfiumRenewEncryptValues(Bytes("u2"), Bytes("o2"), fileKey, &renewed));
  std::vector<uint8_t> key;
  ASSERT_TRUE(PdfiumCheckUserPassword(Bytes("u2"), renewed, &key));
  EXPECT_EQ(key, fileKey);
  ASSERT_TRUE(PdfiumCheckOwnerPassword(Bytes("o2"), renewed, &key));
  EXPECT_EQ(key, fileKey);
  EXPECT_TRUE(PdfiumCheckPerms(fileKey, renewed));
  EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("user"), renewed, &key));

  // Only a real AES-256 key of revisions 5 and 6 is renewed.
  PdfiumStandardEncryptValues refused = values;
  EXPECT_FALSE(PdfiumRenewEncryptValues(Bytes("u"), Bytes("o"), std::vector<uint8_t>(32, 0), &refused));
  EXPECT_TRUE(refused.userValue.empty());
  refused.revision = 4;
  EXPECT_FALSE(PdfiumRenewEncryptValues(Bytes("u"), Bytes("o"), fileKey, &refused));
  refused.revision = 6;
  EXPECT_FALSE(PdfiumRenewEncryptValues(Bytes("u"), Bytes("o"), std::vector<uint8_t>(16, 1), &refused));
}

}  // namespace
