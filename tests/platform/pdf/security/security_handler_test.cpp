// The standard security handler over Encrypt dictionaries written in PDF
// syntax: password roles, what the dictionary may ask for, the crypt
// filters that apply to strings and streams, and the object walk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/aes.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "tests/platform/pdf/security/security_test_util.h"

namespace {

using security_test::Bytes;
using security_test::ParseDict;
using security_test::Span;
using security_test::TestFileId;
using security_test::Text;

struct Scheme {
  const char* name;
  const char* dict;
  int version, revision, keyBytes, cipher;
  bool encryptMetadata;
};

const Scheme kSchemes[] = {
    {"Rc4_40", "<< /Filter /Standard /V 1 /R 2 /P -3904 >>", 1, 2, 5, 1, true},
    {"Rc4_128", "<< /Filter /Standard /V 2 /R 3 /Length 128 /P -3904 >>", 2, 3, 16, 1, true},
    {"Rc4_56", "<< /Filter /Standard /V 2 /R 3 /Length 56 /P -4 >>", 2, 3, 7, 1, true},
    {"CryptFilterRc4",
     "<< /Filter /Standard /V 4 /R 4 /Length 128 /CF << /StdCF << /CFM /V2 /Length 16 >> >> /StmF /StdCF "
     "/StrF /StdCF /P -4 >>",
     4, 4, 16, 1, true},
    {"Aes128",
     "<< /Filter /Standard /V 4 /R 4 /Length 128 /CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV2 /Length 16 >> "
     ">> /StmF /StdCF /StrF /StdCF /P -1340 >>",
     4, 4, 16, 2, true},
    {"Aes128PlainMetadata",
     "<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /AESV2 >> >> /StmF /StdCF /StrF /StdCF /P -4 "
     "/EncryptMetadata false >>",
     4, 4, 16, 2, false},
    {"Aes256R5",
     "<< /Filter /Standard /V 5 /R 5 /Length 256 /CF << /StdCF << /CFM /AESV3 /Length 32 >> >> /StmF /StdCF "
     "/StrF /StdCF /P -4 >>",
     5, 5, 32, 3, true},
    {"Aes256R6",
     "<< /Filter /Standard /V 5 /R 6 /Length 256 /CF << /StdCF << /CFM /AESV3 /Length 32 >> >> /StmF /StdCF "
     "/StrF /StdCF /P -3376 >>",
     5, 6, 32, 3, true},
    {"Aes256R6PlainMetadata",
     "<< /Filter /Standard /V 5 /R 6 /CF << /StdCF << /CFM /AESV3 >> >> /StmF /StdCF /StrF /StdCF /P -4 "
     "/EncryptMetadata false >>",
     5, 6, 32, 3, false},
};

// A dictionary of the scheme with O and U (and OE, UE, Perms) for the
// passwords "user" and "owner"; *key receives the file key.
std::unique_ptr<CPdfiumDictionary> Encrypted(const char* dictText, std::vector<uint8_t>* key = nullptr,
                                             std::string_view user = "user", std::string_view owner = "owner") {
  auto dict = ParseDict(dictText);
  CPdfiumStandardSecurityHandler creator;
  EXPECT_TRUE(creator.OnCreate(dict.get(), TestFileId(), Span(user), Span(owner))) << dictText;
  int cipher = 0;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  EXPECT_TRUE(creator.GetCryptInfo(&cipher, &bytes, &size));
  if (key) key->assign(bytes, bytes + size);
  return dict;
}

// A handler opened on the dictionary with the password; fails the test
// unless the status is kOk.
std::unique_ptr<CPdfiumStandardSecurityHandler> Open(const CPdfiumDictionary& dict, std::string_view password) {
  auto handler = std::make_unique<CPdfiumStandardSecurityHandler>();
  EXPECT_EQ(handler->OnInit(dict, TestFileId(), Span(password)), PdfiumSecurityStatus::kOk) << password;
  return handler;
}

std::vector<uint8_t> CurrentKey(const CPdfiumStandardSecurityHandler& handler) {
  int cipher = 0;
  const uint8_t* key = nullptr;
  size_t size = 0;
  if (!handler.GetCryptInfo(&cipher, &key, &size)) return {};
  return {key, key + size};
}

class Schemes : public ::testing::TestWithParam<Scheme> {};

TEST_P(Schemes, PasswordsOpenTheFileInTheirRoles) {
  const Scheme& s = GetParam();
  std::vector<uint8_t> fileKey;
  const auto dict = Encrypted(s.dict, &fileKey);
  ASSERT_EQ(fileKey.size(), static_cast<size_t>(s.keyBytes));

  const auto user = Open(*dict, "user");
  EXPECT_FALSE(user->IsOwner());
  EXPECT_EQ(user->GetVersion(), s.version);
  EXPECT_EQ(user->GetRevision(), s.revision);
  EXPECT_EQ(user->GetKeyLength(), s.keyBytes);
  EXPECT_EQ(user->GetPermissions(), static_cast<uint32_t>(dict->GetIntegerFor("P")));
  EXPECT_EQ(user->IsMetadataEncrypted(), s.encryptMetadata);
  EXPECT_EQ(user->GetStandardHandler(), user.get());
  int cipher = -1;
  const uint8_t* key = nullptr;
  size_t keySize = 0;
  ASSERT_TRUE(user->GetCryptInfo(&cipher, &key, &keySize));
  EXPECT_EQ(cipher, s.cipher);
  EXPECT_EQ(std::vector<uint8_t>(key, key + keySize), fileKey);

  const auto owner = Open(*dict, "owner");
  EXPECT_TRUE(owner->IsOwner());
  EXPECT_EQ(CurrentKey(*owner), fileKey);

  for (const char* wrong : {"", "wrong", "use", "userx", "Owner"}) {
    CPdfiumStandardSecurityHandler handler;
    EXPECT_EQ(handler.OnInit(*dict, TestFileId(), Span(wrong)), PdfiumSecurityStatus::kPassword) << wrong;
    EXPECT_FALSE(handler.IsReady());
    EXPECT_FALSE(handler.GetCryptInfo(&cipher, &key, &keySize));
    CPdfiumByteString text("secret");
    EXPECT_FALSE(handler.DecryptString(1, 0, &text)) << "a string was decrypted without a key";
  }

  // Checks that leave the handler as it is.
  std::vector<uint8_t> checked(32, 0);
  EXPECT_TRUE(user->CheckPassword(Bytes("user").data(), 4, false, checked.data(), checked.size()));
  EXPECT_EQ(std::vector<uint8_t>(checked.begin(), checked.begin() + s.keyBytes), fileKey);
  EXPECT_FALSE(user->CheckPassword(Bytes("user").data(), 4, true, nullptr, 0));
  EXPECT_TRUE(user->CheckPassword(Bytes("owner").data(), 5, true, nullptr, 0));
  EXPECT_FALSE(user->CheckPassword(Bytes("owner").data(), 5, false, nullptr, 0));
  EXPECT_FALSE(user->CheckPassword(nullptr, 0, false, nullptr, 0));
  EXPECT_FALSE(user->IsOwner());
  EXPECT_EQ(CurrentKey(*user), fileKey);

  // Only the RC4-keyed revisions let the owner password recover the user's.
  EXPECT_EQ(user->GetUserPassword(Span("owner")), s.revision <= 4 ? "user" : "");
  EXPECT_EQ(user->GetUserPassword(Span("wrong")), "");
}

TEST_P(Schemes, EmptyUserPasswordOpensWithoutOneButNotAsOwner) {
  const auto dict = Encrypted(GetParam().dict, nullptr, "", "owner");
  EXPECT_FALSE(Open(*dict, "")->IsOwner());
  EXPECT_TRUE(Open(*dict, "owner")->IsOwner());
}

INSTANTIATE_TEST_SUITE_P(Standard, Schemes, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardHandler, LongPasswordsCountByTheirLeadingBytes) {
  const std::string long200(200, 'p');
  struct Case {
    const Scheme& scheme;
    size_t counted;
  } cases[] = {{kSchemes[3], 32}, {kSchemes[7], 127}};
  for (const Case& c : cases) {
    const auto dict = Encrypted(c.scheme.dict, nullptr, long200, "owner");
    EXPECT_FALSE(Open(*dict, long200.substr(0, c.counted))->IsOwner()) << c.scheme.name;
    CPdfiumStandardSecurityHandler shorter;
    EXPECT_EQ(shorter.OnInit(*dict, TestFileId(), Span(long200.substr(0, c.counted - 1))),
              PdfiumSecurityStatus::kPassword)
        << c.scheme.name;
  }
}

TEST(StandardHandler, DictionariesThatCannotBeOpenedAreUnsupported) {
  const char* cases[] = {
      "<< /Filter /Adobe.PubSec /V 4 /R 4 >>",
      "<< /V 2 /R 3 >>",
      "<< /Filter /Standard /V 3 /R 3 >>",
      "<< /Filter /Standard /V 0 /R 2 >>",
      "<< /Filter /Standard /V 5 /R 4 >>",
      "<< /Filter /Standard /V 4 /R 6 >>",
      "<< /Filter /Standard /V 2 /R 7 >>",
      "<< /Filter /Standard /V 2 /R 1 >>",
      "<< /Filter /Standard /V 5 >>",
      "<< /Filter /Standard /V 4 /R 4 /StmF /StdCF /StrF /StdCF >>",
      "<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /Unknown >> >> /StmF /StdCF >>",
      "<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /AESV3 >> >> /StmF /StdCF >>",
      "<< /Filter /Standard /V 5 /R 6 /CF << /StdCF << /CFM /AESV2 >> >> /StrF /StdCF >>",
      "<< /Filter /Standard /V 5 /R 6 /CF << /StdCF << /CFM /V2 >> >> /StmF /StdCF >>",
      "<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /V2 >> >> /StmF /StdCF /EFF /Other >>",
  };
  for (const char* text : cases) {
    const auto dict = ParseDict(text);
    CPdfiumStandardSecurityHandler handler;
    EXPECT_EQ(handler.OnInit(*dict, TestFileId(), Span("")), PdfiumSecurityStatus::kUnsupported) << text;
    EXPECT_FALSE(handler.IsReady());
    EXPECT_FALSE(handler.OnCreate(ParseDict(text).get(), TestFileId(), Span("u"), Span("o"))) << text;
  }
  EXPECT_EQ(CPdfiumSecurityHandler::Create(*ParseDict(cases[0])), nullptr);
  EXPECT_EQ(CPdfiumSecurityHandler::Create(*ParseDict(cases[1])), nullptr);
  EXPECT_NE(CPdfiumSecurityHandler::Create(*ParseDict(cases[2])), nullptr);
}

TEST(StandardHandler, ReadsTheKeyLengthAsWritersGiveIt) {
  struct Case {
    const char* dict;
    int revision, keyBytes;
  } cases[] = {
      {"<< /Filter /Standard /V 2 /R 3 /Length 16 >>", 3, 16},   // bytes, not bits
      {"<< /Filter /Standard /V 2 /R 3 /Length 256 >>", 3, 16},  // clamped
      {"<< /Filter /Standard /V 2 /R 3 >>", 3, 5},
      {"<< /Filter /Standard /V 1 /Length 128 >>", 2, 5},
      {"<< /Filter /Standard /V 4 /CF << /StdCF << /CFM /V2 >> >> /StmF /StdCF >>", 4, 16},
      {"<< /Filter /Standard /V 4 /CF << /StdCF << /CFM /V2 /Length 40 >> >> /StmF /StdCF >>", 4, 5},
      {"<< /Filter /Standard /V 4 /Length 40 /CF << /StdCF << /CFM /V2 /Length 16 >> >> /StmF /StdCF >>", 4, 16},
      // AES-128 whatever the Length entries say, as qpdf reads it.
      {"<< /Filter /Standard /V 4 /Length 40 /CF << /StdCF << /CFM /AESV2 /Length 5 >> >> /StmF /StdCF >>", 4, 16},
  };
  for (const Case& c : cases) {
    auto dict = Encrypted(c.dict);
    const auto handler = Open(*dict, "user");
    EXPECT_EQ(handler->GetRevision(), c.revision) << c.dict;
    EXPECT_EQ(handler->GetKeyLength(), c.keyBytes) << c.dict;
  }
}

// A 128-bit RC4 file whose Length entry was lost (misspelled): 40 bits
// do not open it, so 128 are tried, as qpdf reads such files; with a Length
// number the entry is what counts.
TEST(StandardHandler, ALostLengthEntryIsTriedAs128Bits) {
  std::vector<uint8_t> key;
  auto dict = Encrypted("<< /Filter /Standard /V 2 /R 3 /Length 128 >>", &key);
  dict->RemoveFor("Length");
  dict->SetNewFor<CPdfiumNumber>("Wength", 128);
  for (const char* password : {"user", "owner"}) {
    const auto handler = Open(*dict, password);
    EXPECT_EQ(handler->GetKeyLength(), 16) << password;
    EXPECT_EQ(CurrentKey(*handler), key) << password;
  }
  CPdfiumStandardSecurityHandler wrong;
  EXPECT_EQ(wrong.OnInit(*dict, TestFileId(), Span("nope")), PdfiumSecurityStatus::kPassword);
  EXPECT_EQ(wrong.GetKeyLength(), 5);
  dict->SetNewFor<CPdfiumNumber>("Length", 40);
  CPdfiumStandardSecurityHandler stated;
  EXPECT_EQ(stated.OnInit(*dict, TestFileId(), Span("user")), PdfiumSecurityStatus::kPassword);
}

TEST(StandardHandler, PasswordEntriesTooShortToCheckNeverOpen) {
  const char* cases[] = {
      "<< /Filter /Standard /V 2 /R 3 /P -4 >>",
      "<< /Filter /Standard /V 2 /R 3 /P -4 /O () /U () >>",
      "<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> >>",
      "<< /Filter /Standard /V 5 /R 6 /CF << /StdCF << /CFM /AESV3 >> >> /StmF /StdCF /O <00> /U <00> >>",
  };
  for (const char* text : cases) {
    CPdfiumStandardSecurityHandler handler;
    EXPECT_EQ(handler.OnInit(*ParseDict(text), TestFileId(), Span("")), PdfiumSecurityStatus::kPassword) << text;
    EXPECT_FALSE(handler.CheckPassword(nullptr, 0, false, nullptr, 0)) << text;
    EXPECT_FALSE(handler.CheckPassword(nullptr, 0, true, nullptr, 0)) << text;
  }
}

TEST(StandardHandler, StringsRoundTripUnderEachCipher) {
  for (const Scheme& s : kSchemes) {
    const auto handler = Open(*Encrypted(s.dict), "user");
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
      const CPdfiumByteString plain(std::string(length, 'x'));
      CPdfiumByteString bytes = plain;
      ASSERT_TRUE(handler->EncryptString(12, 0, &bytes)) << s.name;
      const size_t expected = s.cipher == 1 ? length : 16 + (length / 16 + 1) * 16;
      EXPECT_EQ(bytes.GetLength(), expected) << s.name << " " << length;
      if (length > 0) {
        EXPECT_NE(bytes, plain);
      }
      ASSERT_TRUE(handler->DecryptString(12, 0, &bytes)) << s.name;
      EXPECT_EQ(bytes, plain) << s.name;
    }
  }
}

TEST(StandardHandler, StringKeysDependOnTheObjectExceptForAes256) {
  for (const Scheme& s : kSchemes) {
    const auto handler = Open(*Encrypted(s.dict), "user");
    CPdfiumByteString a("same text"), b("same text");
    ASSERT_TRUE(handler->EncryptString(5, 0, &a));
    ASSERT_TRUE(handler->EncryptString(6, 0, &b));
    // Under AES each encryption draws a new IV, so compare decryptions.
    CPdfiumByteString crossed = a;
    handler->DecryptString(6, 0, &crossed);
    if (s.cipher == 3) {
      EXPECT_EQ(crossed, "same text") << s.name;
    } else {
      EXPECT_NE(crossed, "same text") << s.name;
    }
  }
}

TEST(StandardHandler, DamagedAesStringsGiveNothingAndAnError) {
  const auto handler = Open(*Encrypted(kSchemes[4].dict), "user");
  struct Case {
    size_t length;
    bool ok;
  } cases[] = {{5, false}, {16, true}, {20, false}, {33, false}, {47, false}};
  for (const Case& c : cases) {
    CPdfiumByteString bytes(std::string(c.length, 'a'));
    EXPECT_EQ(handler->DecryptString(3, 0, &bytes), c.ok) << c.length;
    EXPECT_TRUE(bytes.IsEmpty()) << c.length;
  }
  // An empty string is left alone.
  CPdfiumByteString empty;
  EXPECT_TRUE(handler->DecryptString(3, 0, &empty));
}

TEST(StandardHandler, AesStringWithABadPaddingByteKeepsItsBlocks) {
  std::vector<uint8_t> fileKey;
  const auto handler = Open(*Encrypted(kSchemes[4].dict, &fileKey), "user");
  const std::vector<uint8_t> key = PdfiumComputeObjectKey(fileKey, 9, 0, PdfiumCryptCipher::kAESV2);
  std::vector<uint8_t> block(16, 'b');
  block.back() = 0;  // no valid padding
  const PdfiumAesBlock iv{};
  const auto encrypted = PdfiumAesCbcEncrypt(key.data(), key.size(), iv.data(), block.data(), block.size(), false);
  CPdfiumByteString bytes(iv.data(), iv.size());
  bytes += CPdfiumByteString(encrypted.data.data(), encrypted.data.size());
  EXPECT_TRUE(handler->DecryptString(9, 0, &bytes));
  EXPECT_EQ(Text({bytes.raw(), bytes.GetLength()}), Text(block));
}

TEST(StandardHandler, ObjectWalkReachesNestedStringsOnly) {
  const auto handler = Open(*Encrypted(kSchemes[1].dict), "user");
  const auto original =
      security_test::Parse("<< /A (one) /B [ (two) 5 0 R << /C (three) /N /Name >> ] /D 7 /E true >>");
  auto object = PdfiumCloneObject(original.get());
  object->SetModified(0);
  ASSERT_TRUE(handler->EncryptObject(object.get(), 8, 0));
  const CPdfiumDictionary* dict = object->AsDictionary();
  EXPECT_NE(dict->GetStringFor("A"), "one");
  EXPECT_NE(dict->GetArrayFor("B")->GetStringAt(0), "two");
  EXPECT_NE(dict->GetArrayFor("B")->GetDictAt(2)->GetStringFor("C"), "three");
  EXPECT_TRUE(dict->GetArrayFor("B")->GetObjectAt(1)->IsReference());
  EXPECT_EQ(dict->GetArrayFor("B")->GetDictAt(2)->GetNameFor("N"), "Name");
  EXPECT_EQ(object->GetModified(), 0u);
  ASSERT_TRUE(handler->DecryptObject(object.get(), 8, 0));
  EXPECT_TRUE(PdfiumDeepEqual(object.get(), original.get()));
  EXPECT_EQ(object->GetModified(), 0u);
}

TEST(StandardHandler, ObjectWalkTakesStreamDictionariesButNotTheirData) {
  const auto handler = Open(*Encrypted(kSchemes[4].dict), "user");
  CPdfiumStream stream(ParseDict("<< /Title (plain) >>"));
  stream.InitMemoryData(Bytes("stream data"));
  ASSERT_TRUE(handler->EncryptObject(&stream, 4, 0));
  EXPECT_EQ(stream.GetDict()->GetStringFor("Title").GetLength(), 32u);
  std::vector<uint8_t> data;
  ASSERT_TRUE(stream.GetRawData(&data));
  EXPECT_EQ(Text(data), "stream data");
}

TEST(StandardHandler, CrossReferenceStreamDictionariesStayPlain) {
  const auto handler = Open(*Encrypted(kSchemes[4].dict), "user");
  for (bool encrypt : {false, true}) {
    CPdfiumStream stream(ParseDict("<< /Type /XRef /ID [ <00112233445566778899aabbccddeeff> <2233> ] >>"));
    ASSERT_TRUE(encrypt ? handler->EncryptObject(&stream, 4, 0) : handler->DecryptObject(&stream, 4, 0));
    EXPECT_EQ(stream.GetDict()->GetArrayFor("ID")->GetStringAt(1), CPdfiumByteString("\x22\x33"));
  }
}

// A V 4 handler with a second crypt filter and an Identity EFF, for the
// choice of a stream's crypt filter.
constexpr const char* kFilterChoice =
    "<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /AESV2 >> /Rc4CF << /CFM /V2 >> >> /StmF /StdCF "
    "/StrF /StdCF /EFF /Identity /EncryptMetadata false /P -4 >>";

TEST(StandardHandler, ChoosesTheCryptFilterOfEachStream) {
  const auto handler = Open(*Encrypted(kFilterChoice), "user");
  struct Case {
    const char* dict;
    bool ok;
    PdfiumCryptCipher cipher;
  } cases[] = {
      {"<< /Length 5 >>", true, PdfiumCryptCipher::kAESV2},
      {"<< /Type /XRef /W [1 2 1] >>", true, PdfiumCryptCipher::kNone},
      {"<< /Type /Metadata /Subtype /XML >>", true, PdfiumCryptCipher::kNone},
      {"<< /Type /EmbeddedFile >>", true, PdfiumCryptCipher::kNone},
      {"<< /Filter /Crypt >>", true, PdfiumCryptCipher::kNone},
      {"<< /Filter /Crypt /DecodeParms << /Name /Rc4CF >> >>", true, PdfiumCryptCipher::kRC4},
      {"<< /Filter [/Crypt /FlateDecode] /DecodeParms [<< /Name /StdCF >> null] >>", true,
       PdfiumCryptCipher::kAESV2},
      {"<< /Filter [/Crypt /FlateDecode] /DecodeParms << /Name /Rc4CF >> >>", true, PdfiumCryptCipher::kRC4},
      {"<< /Filter /FlateDecode /DecodeParms << /Name /Rc4CF >> >>", true, PdfiumCryptCipher::kAESV2},
      {"<< /Filter /Crypt /DecodeParms << /Name /Missing >> >>", false, PdfiumCryptCipher::kNone},
  };
  for (const Case& c : cases) {
    PdfiumCryptCipher cipher = PdfiumCryptCipher::kAESV3;
    ASSERT_EQ(handler->GetStreamCipherFor(*ParseDict(c.dict), &cipher), c.ok) << c.dict;
    if (c.ok) {
      EXPECT_EQ(cipher, c.cipher) << c.dict;
    }
  }
  EXPECT_FALSE(handler->IsMetadataEncrypted());
  EXPECT_EQ(handler->GetEmbeddedFileCipher(), PdfiumCryptCipher::kNone);
}

TEST(StandardHandler, IdentityStringFilterLeavesStringsPlainWhileStreamsAreEncrypted) {
  const auto handler = Open(*Encrypted("<< /Filter /Standard /V 4 /R 4 /CF << /StdCF << /CFM /AESV2 >> >> "
                                       "/StmF /StdCF /StrF /Identity /P -4 >>"),
                            "user");
  CPdfiumByteString text("plain");
  ASSERT_TRUE(handler->EncryptString(3, 0, &text));
  EXPECT_EQ(text, "plain");
  std::vector<uint8_t> out;
  const std::vector<uint8_t> data = Bytes("stream");
  ASSERT_TRUE(handler->EncryptStreamData(*ParseDict("<< >>"), 3, 0, data.data(), data.size(), &out));
  EXPECT_EQ(out.size(), 32u);
}

// The stream data of object 11 stored encrypted in a reader, read back
// through the object layer's decryptor hook.
std::vector<uint8_t> ReadThroughStream(const CPdfiumSecurityHandler& handler, const char* dictText,
                                       const std::vector<uint8_t>& stored, bool* ok) {
  CPdfiumMemoryFileRead reader(stored.data(), stored.size());
  CPdfiumStream stream(ParseDict(dictText));
  stream.InitFileData(&reader, 0, static_cast<int64_t>(stored.size()), &handler, 11, 0);
  std::vector<uint8_t> out;
  *ok = stream.GetRawData(&out);
  return out;
}

TEST(StandardHandler, StreamDataDecryptsThroughTheObjectLayer) {
  for (const Scheme& s : kSchemes) {
    const auto handler = Open(*Encrypted(s.dict), "user");
    for (size_t length : {0u, 1u, 16u, 4000u}) {
      std::vector<uint8_t> plain(length);
      for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 7);
      std::vector<uint8_t> stored;
      ASSERT_TRUE(handler->EncryptStreamData(*ParseDict("<< >>"), 11, 0, plain.data(), plain.size(), &stored));
      bool ok = false;
      EXPECT_EQ(ReadThroughStream(*handler, "<< >>", stored, &ok), plain) << s.name << " " << length;
      EXPECT_TRUE(ok);
      if (s.cipher >= 2 && length > 0) {
        stored.resize(stored.size() - 3);
        EXPECT_TRUE(ReadThroughStream(*handler, "<< >>", stored, &ok).empty());
        EXPECT_FALSE(ok) << "truncated AES data read as whole";
      }
    }
    // Cross-reference streams are stored plain whatever the handler.
    bool ok = false;
    EXPECT_EQ(ReadThroughStream(*handler, "<< /Type /XRef >>", Bytes("plain"), &ok), Bytes("plain"));
  }
}

TEST(StandardHandler, FiltersWorkOnDataInPiecesAsOneShotDoes) {
  for (const Scheme& s : kSchemes) {
    const auto handler = Open(*Encrypted(s.dict), "user");
    const auto dict = ParseDict("<< >>");
    std::vector<uint8_t> plain(1000);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i ^ 0x5A);
    for (size_t piece : {1u, 7u, 16u, 33u, 1000u}) {
      // Encrypt in pieces, decrypt in pieces.
      auto encrypt = handler->CreateEncryptFilter(*dict, 2, 0);
      ASSERT_TRUE(encrypt);
      std::vector<uint8_t> stored;
      for (size_t at = 0; at < plain.size(); at += piece) {
        encrypt->FilterIn(plain.data() + at, std::min(piece, plain.size() - at), stored);
      }
      encrypt->FilterFinish(stored);
      EXPECT_EQ(encrypt->GetError(), PdfiumFilterError::kNone);
      auto decrypt = handler->CreateDecryptFilter(*dict, 2, 0);
      ASSERT_TRUE(decrypt);
      std::vector<uint8_t> back;
      for (size_t at = 0; at < stored.size(); at += piece) {
        decrypt->FilterIn(stored.data() + at, std::min(piece, stored.size() - at), back);
      }
      decrypt->FilterFinish(back);
      EXPECT_EQ(back, plain) << s.name << " in pieces of " << piece;
      EXPECT_EQ(decrypt->GetError(), PdfiumFilterError::kNone);
      // And the one-shot decryption agrees.
      CPdfiumStream stream(ParseDict("<< >>"));
      std::vector<uint8_t> once;
      ASSERT_TRUE(handler->DecryptStream(stream, 2, 0, stored.data(), stored.size(), &once));
      EXPECT_EQ(once, plain);
    }
  }
}

TEST(StandardHandler, EncryptionWithoutAnOutputLimitGrowsItsBufferGeometrically) {
  // A filter told it may write without limit once sized its buffer one
  // block at a time, copying the whole output for every block.
  for (const Scheme& s : kSchemes) {
    const auto handler = Open(*Encrypted(s.dict), "user");
    const auto dict = ParseDict("<< >>");
    auto encrypt = handler->CreateEncryptFilter(*dict, 3, 0);
    ASSERT_TRUE(encrypt);
    encrypt->SetOutputLimit(UINT64_MAX);
    const std::vector<uint8_t> piece(16, 'x');
    std::vector<uint8_t> stored;
    int growths = 0;
    for (int i = 0; i < 65536; ++i) {
      const size_t before = stored.capacity();
      encrypt->FilterIn(piece.data(), piece.size(), stored);
      if (stored.capacity() != before) ++growths;
    }
    encrypt->FilterFinish(stored);
    EXPECT_EQ(encrypt->GetError(), PdfiumFilterError::kNone) << s.name;
    EXPECT_GE(stored.size(), 65536u * 16) << s.name;
    EXPECT_LT(growths, 40) << s.name << ": the buffer grew " << growths << " times for 1 MiB";
  }
}

TEST(StandardHandler, TruncatedAesStreamStopsTheFilterDamaged) {
  const auto handler = Open(*Encrypted(kSchemes[7].dict), "user");
  const auto dict = ParseDict("<< >>");
  const std::vector<uint8_t> plain(100, 'q');
  std::vector<uint8_t> stored;
  ASSERT_TRUE(handler->EncryptStreamData(*dict, 1, 0, plain.data(), plain.size(), &stored));
  auto decrypt = handler->CreateDecryptFilter(*dict, 1, 0);
  std::vector<uint8_t> out;
  decrypt->FilterIn(stored.data(), stored.size() - 9, out);
  decrypt->FilterFinish(out);
  EXPECT_TRUE(decrypt->IsEOF());
  EXPECT_EQ(decrypt->GetError(), PdfiumFilterError::kDamaged);
  EXPECT_LT(out.size(), plain.size());
}

TEST(StandardHandler, NoCipherRunsWithoutAKey) {
  const auto dict = Encrypted(kSchemes[4].dict);
  CPdfiumStandardSecurityHandler handler;
  ASSERT_EQ(handler.OnInit(*dict, TestFileId(), Span("nope")), PdfiumSecurityStatus::kPassword);
  const auto streamDict = ParseDict("<< >>");
  EXPECT_EQ(handler.CreateEncryptFilter(*streamDict, 1, 0), nullptr);
  EXPECT_EQ(handler.CreateDecryptFilter(*streamDict, 1, 0), nullptr);
  std::vector<uint8_t> out;
  EXPECT_FALSE(handler.EncryptStreamData(*streamDict, 1, 0, nullptr, 0, &out));
  CPdfiumStream stream(ParseDict("<< >>"));
  EXPECT_FALSE(handler.DecryptStream(stream, 1, 0, out.data(), 0, &out));
  auto object = security_test::Parse("[ (a) ]");
  EXPECT_FALSE(handler.EncryptObject(object.get(), 1, 0));
}

}  // namespace
