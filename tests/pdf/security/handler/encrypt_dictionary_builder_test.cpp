// The standalone Encrypt dictionary builder and the stateless password
// checker: each supported combination authenticates through the security
// handler and through the checker to the key the builder handed back, the
// Perms block decrypts to its layout, and refused arguments give nothing.

#include "pdf/security/handler/encrypt_dictionary_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pdf/security/handler/standard_password_check.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/writer_object.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/aes.h"
#include "tests/pdf/security/handler/security_fixtures.h"

namespace {

using security_handler_test::Hex;

const uint8_t kId[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                         0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

const uint8_t* Bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

struct Combination {
  const char* name;
  bool aes;
  int32_t version;
  int32_t revision;
  int32_t bits;
  size_t entrySize;
  const char* cfm;  // "" for no crypt filter
};

const Combination kCombinations[] = {
    {"RC4-40", false, 1, 2, 40, 32, ""},      {"RC4-128", false, 2, 3, 128, 32, ""},
    {"V4-RC4", false, 4, 4, 128, 32, "V2"},   {"AES-128", true, 4, 4, 128, 32, "AESV2"},
    {"AES-256-R5", true, 5, 5, 256, 48, "AESV3"}, {"AES-256-R6", true, 5, 6, 256, 48, "AESV3"},
};

struct Built {
  std::unique_ptr<CPdfiumDictionary> dict;
  uint8_t key[32];
};

Built Build(const Combination& c, bool encryptMetadata, const char* owner = "owner", const char* user = "user") {
  Built built;
  memset(built.key, 0xAB, sizeof built.key);
  built.dict = WriteEncryptDictionary(c.aes, kId, 16, c.version, c.revision, -1852, encryptMetadata, Bytes(owner),
                                      static_cast<int32_t>(strlen(owner)), Bytes(user),
                                      static_cast<int32_t>(strlen(user)), built.key);
  return built;
}

std::unique_ptr<CPdfiumArray> Ids() {
  auto ids = std::make_unique<CPdfiumArray>();
  ids->AppendNew<CPdfiumString>(CPdfiumByteString(kId, 16));
  ids->AppendNew<CPdfiumString>(CPdfiumByteString(kId, 16));
  return ids;
}

size_t KeyBytes(const Combination& c) { return static_cast<size_t>(c.bits / 8); }

class BuilderCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(BuilderCombination, EntriesAsTheCombinationWants) {
  const Combination& c = GetParam();
  for (bool encryptMetadata : {true, false}) {
    const Built built = Build(c, encryptMetadata);
    ASSERT_TRUE(built.dict) << c.name;
    const CPdfiumDictionary& d = *built.dict;
    EXPECT_EQ(d.GetNameFor("Filter"), "Standard");
    EXPECT_EQ(d.GetIntegerFor("V"), c.version);
    EXPECT_EQ(d.GetIntegerFor("R"), c.revision);
    EXPECT_EQ(d.GetIntegerFor("Length"), c.bits);
    EXPECT_EQ(d.GetIntegerFor("P"), -1852);
    EXPECT_EQ(d.GetStringFor("O").GetLength(), c.entrySize);
    EXPECT_EQ(d.GetStringFor("U").GetLength(), c.entrySize);
    EXPECT_EQ(d.KeyExist("EncryptMetadata"), !encryptMetadata);
    const CPdfiumDictionary* cf = d.GetDictFor("CF");
    if (*c.cfm) {
      ASSERT_TRUE(cf && cf->GetDictFor("StdCF"));
      EXPECT_EQ(cf->GetDictFor("StdCF")->GetNameFor("CFM"), c.cfm);
      EXPECT_EQ(d.GetNameFor("StmF"), "StdCF");
      EXPECT_EQ(d.GetNameFor("StrF"), "StdCF");
    } else {
      EXPECT_FALSE(cf);
      EXPECT_FALSE(d.KeyExist("StmF"));
    }
    // The key's significant bytes, then zeros.
    for (size_t i = KeyBytes(c); i < 32; ++i) EXPECT_EQ(built.key[i], 0) << c.name << " byte " << i;
  }
}

TEST_P(BuilderCombination, AuthenticatesThroughTheHandlerAndTheChecker) {
  const Combination& c = GetParam();
  for (bool encryptMetadata : {true, false}) {
    SCOPED_TRACE(std::string(c.name) + (encryptMetadata ? "" : " no metadata"));
    const Built built = Build(c, encryptMetadata);
    ASSERT_TRUE(built.dict);
    const std::string expected = Hex(built.key, KeyBytes(c));
    auto ids = Ids();
    const CWriterObject encrypt = MakeWriterObject(built.dict.get(), false);
    const CWriterObject idHandle = MakeWriterObject(ids.get(), false);
    for (const char* password : {"user", "owner"}) {
      const SecurityHandlerHandle handler = CStandardSecurityHandler::Load(encrypt, idHandle);
      ASSERT_TRUE(handler);
      ASSERT_TRUE(CStandardSecurityHandler::CheckPassword(handler, password, -1)) << password;
      EXPECT_EQ(Hex(CStandardSecurityHandler::GetFileKey(handler), KeyBytes(c)), expected) << password;

      uint8_t key[32] = {};
      const bool owner = std::string(password) == "owner";
      ASSERT_TRUE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes(password),
                                        static_cast<uint32_t>(strlen(password)), owner, key,
                                        static_cast<int32_t>(c.bits == 256 ? 32 : KeyBytes(c))))
          << password;
      EXPECT_EQ(Hex(key, KeyBytes(c)), expected) << password;
    }
    uint8_t key[32];
    memset(key, 0x5A, sizeof key);
    EXPECT_FALSE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes("wrong"), 5, false, key, 16));
    EXPECT_FALSE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes("user"), 4, true, key, 16));
    for (uint8_t byte : key) EXPECT_EQ(byte, 0x5A);
  }
}

INSTANTIATE_TEST_SUITE_P(All, BuilderCombination, ::testing::ValuesIn(kCombinations),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

TEST(EncryptDictionaryBuilder, PermsDecryptsToItsLayout) {
  for (bool encryptMetadata : {true, false}) {
    const Built built = Build(kCombinations[5], encryptMetadata);
    ASSERT_TRUE(built.dict);
    const CPdfiumByteString perms = built.dict->GetStringFor("Perms");
    ASSERT_EQ(perms.GetLength(), 16u);
    CPdfiumAes aes;
    ASSERT_TRUE(aes.SetKey(built.key, 32, CPdfiumAes::Direction::kDecrypt));
    uint8_t block[16];
    aes.ProcessBlock(perms.raw(), block);
    const uint32_t p = static_cast<uint32_t>(-1852);
    EXPECT_EQ(block[0], p & 0xFF);
    EXPECT_EQ(block[1], (p >> 8) & 0xFF);
    EXPECT_EQ(block[2], (p >> 16) & 0xFF);
    EXPECT_EQ(block[3], (p >> 24) & 0xFF);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(block[i], 0xFF);
    EXPECT_EQ(block[8], encryptMetadata ? 'T' : 'F');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 9), 3), "adb");
    EXPECT_EQ(block[15], 0);
  }
}

TEST(EncryptDictionaryBuilder, FreshRandomnessOnlyWhereTheAlgorithmsHaveIt) {
  const Built r2a = Build(kCombinations[0], true);
  const Built r2b = Build(kCombinations[0], true);
  EXPECT_EQ(r2a.dict->GetStringFor("U"), r2b.dict->GetStringFor("U"));
  EXPECT_EQ(r2a.dict->GetStringFor("O"), r2b.dict->GetStringFor("O"));

  const Built r3a = Build(kCombinations[1], true);
  const Built r3b = Build(kCombinations[1], true);
  const std::string ua = r3a.dict->GetStringFor("U").ToStdString();
  const std::string ub = r3b.dict->GetStringFor("U").ToStdString();
  EXPECT_EQ(ua.substr(0, 16), ub.substr(0, 16));
  EXPECT_NE(ua.substr(16), ub.substr(16));

  const Built aesA = Build(kCombinations[5], true);
  const Built aesB = Build(kCombinations[5], true);
  EXPECT_NE(Hex(aesA.key, 32), Hex(aesB.key, 32));
  for (const char* key : {"U", "UE", "O", "OE", "Perms"}) {
    EXPECT_NE(aesA.dict->GetStringFor(key), aesB.dict->GetStringFor(key)) << key;
  }
}

TEST(EncryptDictionaryBuilder, LongPasswordsCountByTheirRevisionsPrefix) {
  const std::string longPassword(200, 'x');
  auto ids = Ids();
  const struct {
    size_t combination;
    size_t counted;
  } cases[] = {{1, 32}, {3, 32}, {5, 127}};
  for (const auto& c : cases) {
    const Combination& combination = kCombinations[c.combination];
    const Built built = Build(combination, true, longPassword.c_str(), longPassword.c_str());
    ASSERT_TRUE(built.dict);
    const std::string prefix = longPassword.substr(0, c.counted);
    const std::string shorter = longPassword.substr(0, c.counted - 1);
    EXPECT_TRUE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes(prefix.c_str()),
                                      static_cast<uint32_t>(prefix.size()), false, nullptr, 16))
        << combination.name;
    EXPECT_FALSE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes(shorter.c_str()),
                                       static_cast<uint32_t>(shorter.size()), false, nullptr, 16))
        << combination.name;
  }
}

TEST(EncryptDictionaryBuilder, EmptyOwnerPasswordOfRc4DependsOnTheUserPasswordAlone) {
  const Built empty = Build(kCombinations[1], true, "", "user");
  const Built same = Build(kCombinations[1], true, "user", "user");
  EXPECT_EQ(empty.dict->GetStringFor("O"), same.dict->GetStringFor("O"));
}

TEST(EncryptDictionaryBuilderHostile, RefusedArguments) {
  uint8_t key[32];
  memset(key, 0x77, sizeof key);
  const uint8_t longId[33] = {};
  const uint8_t* pw = Bytes("pw");
  EXPECT_FALSE(WriteEncryptDictionary(false, longId, 33, 2, 3, -4, true, pw, 2, pw, 2, key)) << "33-byte ID";
  EXPECT_TRUE(WriteEncryptDictionary(false, longId, 32, 2, 3, -4, true, pw, 2, pw, 2, nullptr)) << "32-byte ID";
  EXPECT_FALSE(WriteEncryptDictionary(false, kId, -1, 2, 3, -4, true, pw, 2, pw, 2, key));
  EXPECT_FALSE(WriteEncryptDictionary(false, nullptr, 16, 2, 3, -4, true, pw, 2, pw, 2, key));
  EXPECT_FALSE(WriteEncryptDictionary(false, kId, 16, 2, 3, -4, true, nullptr, 0, pw, 2, key));
  EXPECT_FALSE(WriteEncryptDictionary(false, kId, 16, 2, 3, -4, true, pw, -1, pw, 2, key));
  EXPECT_FALSE(WriteEncryptDictionary(true, kId, 16, 5, 4, -4, true, pw, 2, pw, 2, key)) << "V 5 R 4";
  EXPECT_FALSE(WriteEncryptDictionary(true, kId, 16, 2, 3, -4, true, pw, 2, pw, 2, key)) << "AES V 2";
  EXPECT_FALSE(WriteEncryptDictionary(false, kId, 16, 5, 6, -4, true, pw, 2, pw, 2, key)) << "RC4 V 5";
  for (uint8_t byte : key) EXPECT_EQ(byte, 0x77);
}

void FixedRandom(void* context, uint8_t* destination, size_t count) {
  memset(destination, *static_cast<uint8_t*>(context), count);
}

TEST(EncryptDictionaryBuilder, RandomSourceOfTheEntryComputations) {
  uint8_t fill = 0x42;
  uint8_t user[48];
  ASSERT_TRUE(ComputeUserEntryAES256(user, 6, Bytes("user"), 4, &FixedRandom, &fill));
  for (int i = 32; i < 48; ++i) EXPECT_EQ(user[i], 0x42);
  uint8_t again[48];
  ASSERT_TRUE(ComputeUserEntryAES256(again, 6, Bytes("user"), 4, &FixedRandom, &fill));
  EXPECT_EQ(memcmp(user, again, 48), 0);
  // The hash is algorithm 2.B over the validation salt.
  uint8_t hash[32];
  ComputeHashR6(hash, Bytes("user"), 4, nullptr, user + 32);
  EXPECT_EQ(memcmp(hash, user, 32), 0);
}

class CheckerHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    built_ = Build(kCombinations[1], true);
    ASSERT_TRUE(built_.dict);
  }
  Built built_;
};

TEST_F(CheckerHostile, DamagedEntriesFailCleanly) {
  auto ids = Ids();
  uint8_t key[32];
  memset(key, 0x33, sizeof key);
  struct Case {
    const char* what;
    void (*damage)(CPdfiumDictionary*, CPdfiumArray*);
  };
  const Case cases[] = {
      {"short U", [](CPdfiumDictionary* d, CPdfiumArray*) { d->SetNewFor<CPdfiumString>("U", "short"); }},
      {"short O", [](CPdfiumDictionary* d, CPdfiumArray*) { d->SetNewFor<CPdfiumString>("O", "short"); }},
      {"no O", [](CPdfiumDictionary* d, CPdfiumArray*) { d->RemoveFor("O"); }},
      {"three-string ID of another file",
       [](CPdfiumDictionary*, CPdfiumArray* a) {
         a->SetAt(0, std::make_unique<CPdfiumString>("another file id"));
         a->AppendNew<CPdfiumString>("x");
       }},
      {"R 7 with RC4 entries", [](CPdfiumDictionary* d, CPdfiumArray*) { d->SetNewFor<CPdfiumNumber>("R", 7); }},
  };
  for (const Case& c : cases) {
    auto dict = std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(built_.dict->Clone().release()));
    auto damagedIds = Ids();
    c.damage(dict.get(), damagedIds.get());
    EXPECT_FALSE(CheckStandardPassword(dict.get(), damagedIds.get(), Bytes("user"), 4, false, key, 16)) << c.what;
    EXPECT_FALSE(CheckStandardPassword(dict.get(), damagedIds.get(), Bytes("owner"), 5, true, key, 16)) << c.what;
  }
  EXPECT_FALSE(CheckStandardPassword(built_.dict.get(), ids.get(), Bytes("user"), 4, false, key, 33));
  EXPECT_FALSE(CheckStandardPassword(built_.dict.get(), ids.get(), Bytes("user"), 4, false, key, 0));
  EXPECT_FALSE(CheckStandardPassword(nullptr, ids.get(), Bytes("user"), 4, false, key, 16));
  for (uint8_t byte : key) EXPECT_EQ(byte, 0x33);
  // A dictionary without R is checked with the RC4 routines: revision 0
  // authenticates nothing.
  built_.dict->RemoveFor("R");
  EXPECT_FALSE(CheckStandardPassword(built_.dict.get(), ids.get(), Bytes("user"), 4, false, key, 16));
}

TEST(StandardPasswordCheck, EncryptMetadataFalseOpensWithEitherFileKeyForm) {
  auto ids = Ids();
  // U made with the key taken without the metadata bytes, while the
  // dictionary says EncryptMetadata false.
  Built built = Build(kCombinations[2], true);
  built.dict->SetNewFor<CPdfiumBoolean>("EncryptMetadata", false);
  uint8_t key[16];
  EXPECT_TRUE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes("user"), 4, false, key, 16));
  EXPECT_EQ(Hex(key, 16), Hex(built.key, 16));
  const Built proper = Build(kCombinations[2], false);
  EXPECT_TRUE(CheckStandardPassword(proper.dict.get(), ids.get(), Bytes("user"), 4, false, key, 16));
  EXPECT_EQ(Hex(key, 16), Hex(proper.key, 16));
}

TEST(StandardPasswordCheck, PermsWrittenForAnotherMetadataFlagFails) {
  auto ids = Ids();
  Built built = Build(kCombinations[5], true);
  built.dict->SetNewFor<CPdfiumBoolean>("EncryptMetadata", false);
  EXPECT_FALSE(CheckStandardPassword(built.dict.get(), ids.get(), Bytes("user"), 4, false, nullptr, 32));
}

TEST(StandardPasswordCheck, OwnerPasswordYieldsTheUserPassword) {
  const Built built = Build(kCombinations[1], true, "owner", "user");
  EXPECT_EQ(DecryptUserPasswordRC4(built.dict.get(), 3, Bytes("owner"), 5, 16), "user");
  const Built emptyUser = Build(kCombinations[1], true, "owner", "");
  EXPECT_TRUE(DecryptUserPasswordRC4(emptyUser.dict.get(), 3, Bytes("owner"), 5, 16).IsEmpty());
}

TEST(StandardPasswordCheck, CryptFilterInfo) {
  auto dict = [](int v, int length, const char* cfm, int filterLength) {
    auto d = std::make_unique<CPdfiumDictionary>();
    d->SetNewFor<CPdfiumNumber>("V", v);
    if (length) d->SetNewFor<CPdfiumNumber>("Length", length);
    if (cfm) {
      auto* f = d->SetNewFor<CPdfiumDictionary>("CF")->SetNewFor<CPdfiumDictionary>("StdCF");
      f->SetNewFor<CPdfiumName>("CFM", cfm);
      if (filterLength) f->SetNewFor<CPdfiumNumber>("Length", filterLength);
    }
    return d;
  };
  const struct {
    const char* what;
    std::unique_ptr<CPdfiumDictionary> encrypt;
    const char* name;
    bool ok;
    int32_t cipher;
    int32_t bytes;
  } cases[] = {
      {"V 4 AESV2 16", dict(4, 0, "AESV2", 16), "StdCF", true, 2, 16},
      {"V 5 no Length", dict(5, 0, "AESV3", 0), "StdCF", true, 2, 32},
      {"V 5 Length 512", dict(5, 512, "AESV3", 0), "StdCF", false, 0, 0},
      {"V 4 V2 default", dict(4, 0, "V2", 0), "StdCF", true, 1, 16},
      {"V 4 Identity", dict(4, 0, "V2", 0), "Identity", true, 0, 0},
      {"V 4 missing filter", dict(4, 0, "V2", 0), "Other", false, 0, 0},
      {"V 4 no CF", dict(4, 0, nullptr, 0), "StdCF", false, 0, 0},
      {"V 1", dict(1, 128, nullptr, 0), "StdCF", true, 1, 5},
      {"V 2 Length 128", dict(2, 128, nullptr, 0), "StdCF", true, 1, 16},
      {"V 2 Length 264", dict(2, 264, nullptr, 0), "StdCF", false, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t cipher = -1;
    int32_t bytes = -1;
    EXPECT_EQ(LoadCryptFilterInfo(c.encrypt.get(), c.name, &cipher, &bytes), c.ok) << c.what;
    if (!c.ok) continue;
    EXPECT_EQ(cipher, c.cipher) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
  }
}

}  // namespace
