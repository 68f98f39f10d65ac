// Loading Encrypt dictionaries (what is refused, what is taken), writing
// them back, copies, the accessors without a handler, and the encryption of
// objects and stream data.

#include "pdf/security/handler/standard_security_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/security/handler/security_params.h"
#include "pdf/security/handler/security_presets.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/object_serializer.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "tests/pdf/security/handler/security_fixtures.h"

namespace {

using security_handler_test::Hex;

const std::string k32(32, 'o');
const std::string k48(48, 'o');

// An object written in PDF syntax, in an owning handle.
CWriterObject Parse(const std::string& text) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(nullptr);
  EXPECT_TRUE(object) << text;
  return MakeWriterObject(object.release(), true);
}

// A PDF hex string of n bytes, each 0xAA: HexString(2) is <aaaa>.
std::string HexString(size_t n) { return "<" + std::string(2 * n, 'a') + ">"; }

// The default identifier of LoadText: two strings, of 16 bytes and of one. It is static because a
// handler keeps a view on it.
const CWriterObject& Ids() {
  static const CWriterObject ids = Parse("[<00112233445566778899aabbccddeeff> <00>]");
  return ids;
}

SecurityHandlerHandle LoadText(const std::string& encrypt, const CWriterObject& ids = Ids()) {
  static std::vector<CWriterObject> keep;  // handlers keep views on the dictionary
  keep.push_back(Parse(encrypt));
  return CStandardSecurityHandler::Load(keep.back(), ids);
}

// O and U default to 32 bytes, the length that revisions below 5 need, so that a case can vary one
// entry and leave the rest acceptable. Cases for revision 5 and later pass 48 bytes.
std::string Base(const std::string& extra, const std::string& o = HexString(32), const std::string& u = HexString(32)) {
  return "<< /Filter /Standard /O " + o + " /U " + u + " " + extra + " >>";
}

struct RefusalCase {
  const char* what;
  std::string encrypt;
};

// Each dictionary must give an empty handle. For V 2 the Length cases cover a value above 256 bits
// (264), one not divisible by 8 (44), zero, a negative one and 2147483647, which would overflow if
// multiplied by 8. Two crypt filter cases have a length that does not suit the cipher: AESV2 with
// 256 and AESV3 with 16.
TEST(SecurityHandlerLoadHostile, RefusedDictionaries) {
  const std::string aesKeys = " /OE " + HexString(32) + " /UE " + HexString(32);
  const std::vector<RefusalCase> cases = {
      {"no Filter", "<< /V 1 /O " + HexString(32) + " /U " + HexString(32) + " >>"},
      {"another Filter", "<< /Filter /Other /V 1 /O " + HexString(32) + " /U " + HexString(32) + " >>"},
      {"V 3", Base("/V 3")},
      {"V absent", Base("")},
      {"V real", Base("/V 2.0")},
      {"V 5 without R", Base("/V 5" + aesKeys, HexString(48), HexString(48))},
      {"V 2 Length 264", Base("/V 2 /Length 264")},
      {"V 2 Length 44", Base("/V 2 /Length 44")},
      {"V 2 Length -8", Base("/V 2 /Length -8")},
      {"V 2 Length 0", Base("/V 2 /Length 0")},
      {"V 2 Length huge", Base("/V 2 /Length 2147483647")},
      {"O missing", "<< /Filter /Standard /V 1 /U " + HexString(32) + " >>"},
      {"O of 31 bytes", Base("/V 1", HexString(31))},
      {"O of 48 bytes below R 5", Base("/V 2 /R 3", HexString(48))},
      {"U no string", "<< /Filter /Standard /V 1 /O " + HexString(32) + " /U 5 >>"},
      {"R 6 without OE", Base("/V 5 /R 6 /UE " + HexString(32), HexString(48), HexString(48))},
      {"R 6 with a short UE",
       Base("/V 5 /R 6 /OE " + HexString(32) + " /UE " + HexString(31), HexString(48), HexString(48))},
      {"StmF unknown", Base("/V 4 /StmF /Other")},
      {"StdCF no dictionary", Base("/V 4 /CF << /StdCF 5 >> /StmF /StdCF")},
      {"AESV2 Length 256 with R 4", Base("/V 4 /R 4 /CF << /StdCF << /CFM /AESV2 /Length 256 >> >> /StrF /StdCF")},
      {"AESV3 Length 16 with R 6",
       Base("/V 5 /R 6 /CF << /StdCF << /CFM /AESV3 /Length 16 >> >> /StrF /StdCF" + aesKeys, HexString(48),
            HexString(48))},
      {"crypt filter Length -1", Base("/V 4 /R 3 /CF << /StdCF << /CFM /V2 /Length -1 >> >> /StrF /StdCF")},
      {"crypt filter Length huge", Base("/V 4 /R 7 /CF << /StdCF << /CFM /V2 /Length 100000 >> >> /StrF /StdCF")},
      {"not a dictionary", "[ /Filter /Standard ]"},
  };
  for (const RefusalCase& c : cases) EXPECT_FALSE(LoadText(c.encrypt)) << c.what;
  EXPECT_FALSE(CStandardSecurityHandler::Load(Parse(Base("/V 1")), Parse("<0011>"))) << "ID no array";
  EXPECT_FALSE(CStandardSecurityHandler::Load(CWriterObject(), Ids())) << "no dictionary";
  EXPECT_FALSE(CStandardSecurityHandler::FromDocument(nullptr));
}

TEST(SecurityHandlerLoad, TakenValues) {
  // Three rules at once: a Length of 16 becomes 16 * 8 = 128 bits, V 2 without R is taken as
  // revision 3, and an absent P reads as -4, that is 0xFFFFFFFC.
  SecurityHandlerHandle h = LoadText(Base("/V 2 /Length 16"));
  ASSERT_TRUE(h);
  EXPECT_EQ(CStandardSecurityHandler::GetKeyLength(h), 128u);  // 16 taken as bytes
  EXPECT_EQ(CStandardSecurityHandler::GetRevision(h), 3u);
  EXPECT_EQ(CStandardSecurityHandler::GetPermissions(h), 0xFFFFFFFCu);  // P absent
  EXPECT_TRUE(CStandardSecurityHandler::GetEncryptMetadata(h));

  h = LoadText(Base("/V 4"));
  ASSERT_TRUE(h);
  EXPECT_EQ(CStandardSecurityHandler::GetRevision(h), 4u);

  // V 4 with StdCF and no CF dictionary: RC4 filters.
  h = LoadText(Base("/V 4 /R 4 /StmF /StdCF /StrF /StdCF"));
  ASSERT_TRUE(h);
  EXPECT_EQ(CStandardSecurityHandler::GetStringFilterMethod(h), CryptMethod::kRC4);
  EXPECT_EQ(CStandardSecurityHandler::GetStreamFilterMethod(h), CryptMethod::kRC4);

  h = LoadText(Base("/V 4 /R 4 /Length 128 /CF << /StdCF << /CFM /AESV2 /Length 16 >> >> /StmF /StdCF /StrF /StdCF"));
  ASSERT_TRUE(h);
  EXPECT_EQ(CStandardSecurityHandler::GetStringFilterMethod(h), CryptMethod::kAESV2);
  EXPECT_EQ(CStandardSecurityHandler::GetKeyLength(h), 128u);

  // R 6 with a 32-byte O loads, its salts zero; U of 40 bytes with R 4
  // loads with U all zero.
  h = LoadText(Base("/V 5 /R 6 /OE " + HexString(32) + " /UE " + HexString(32), HexString(32), HexString(48)));
  ASSERT_TRUE(h);
  // The given 32 bytes take the place of the hash. Bytes 32 to 47 are the two 8-byte salts, and 16
  // bytes make 32 hex digits.
  EXPECT_EQ(Hex(CStandardSecurityHandler::GetO(h) + 32, 16), std::string(32, '0'));
  h = LoadText(Base("/V 4 /R 4", HexString(32), HexString(40)));
  ASSERT_TRUE(h);
  // A U of the wrong length does not stop the load here, unlike the O of 31 or 48 bytes in
  // RefusedDictionaries, but none of its 40 bytes are kept.
  EXPECT_EQ(Hex(CStandardSecurityHandler::GetU(h), 48), std::string(96, '0'));

  // Three identifier strings: loaded, without a file identifier.
  h = LoadText(Base("/V 1"), Parse("[<00> <01> <02>]"));
  ASSERT_TRUE(h);
  EXPECT_TRUE(CStandardSecurityHandler::GetFileIdentifier(h).IsEmpty());
}

// The source has no CF and no Length, yet the written dictionary has both: the RC4 method yields a
// StdCF entry with CFM V2 and 16 bytes, and the key length defaults to 40. The entries are
// searched as runs of text, so their order and spacing are checked too.
TEST(SecurityHandlerLoad, WritesBackTheCryptFilterOfItsMethod) {
  const SecurityHandlerHandle h = LoadText(Base("/V 4 /R 4 /P -44 /StmF /StdCF /StrF /StdCF"));
  const CWriterObject dict = CStandardSecurityHandler::BuildEncryptDictionary(h);
  ASSERT_TRUE(dict.HasObject());
  ByteBufferHandle buffer = CByteBuffer::Create(256);
  CBufferSink sink(buffer);
  ASSERT_TRUE(MakeObjectSerializer()->SerializeObject(&sink, dict));
  const std::string text(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
  EXPECT_NE(text.find("/Filter /Standard /V 4 /R 4 /Length 40 /P -44 /O "), std::string::npos) << text;
  EXPECT_NE(text.find("/CF << /StdCF << /AuthEvent /DocOpen /CFM /V2 /Length 16 >> >> /StmF /StdCF /StrF /StdCF"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("EncryptMetadata"), std::string::npos);
}

// Where permissions are asked, an empty handle answers like a file without encryption: everything
// is allowed. The calls that need a handler give null, false or an empty handle.
TEST(SecurityHandlerLoad, EmptyHandleAnswers) {
  const SecurityHandlerHandle none;
  EXPECT_TRUE(CStandardSecurityHandler::HasPermission(none, 4));
  EXPECT_EQ(CStandardSecurityHandler::GetPermissions(none), 0xFFFFFFFFu);
  EXPECT_FALSE(CStandardSecurityHandler::GetEncryptMetadata(none));
  EXPECT_EQ(CStandardSecurityHandler::GetFileKey(none), nullptr);
  EXPECT_FALSE(CStandardSecurityHandler::Clone(none));
  EXPECT_TRUE(CStandardSecurityHandler::BuildEncryptDictionary(none).IsEmpty());
  EXPECT_FALSE(CStandardSecurityHandler::CheckPassword(none, "x", 1));
  EXPECT_TRUE(CStandardSecurityHandler::EncryptObject(none, CWriterObject::NewInteger(1), 1, 0).IsEmpty());
  EXPECT_FALSE(CStandardSecurityHandler::EncryptBuffer(none, MakeMemorySource("x", 1), 1, 0));
}

// --- Encryption of objects and streams ---

SecurityHandlerHandle Opened(const CWriterObject& dict) {
  static const CWriterObject ids = Parse("[<0123456789abcdef0123456789abcdef> <00>]");
  SecurityHandlerHandle handler = CStandardSecurityHandler::Load(dict, ids);
  EXPECT_TRUE(CStandardSecurityHandler::CheckPassword(handler, "owner", 5));
  return handler;
}

// Created once and static, because the handlers that Opened returns keep views on it. The
// identifier must equal the first string in Opened, as it enters the key.
const CWriterObject& Aes128Dict() {
  static const CWriterObject dict =
      CreateSecurityHandlerAES128(Parse("<0123456789abcdef0123456789abcdef>"), -4, "owner", 5, "user", 4, true);
  return dict;
}

const CWriterObject& Rc4Dict() {
  static const CWriterObject dict =
      CreateSecurityHandlerRC4_128(Parse("<0123456789abcdef0123456789abcdef>"), -4, "owner", 5, "user", 4);
  return dict;
}

// The length is 16 for the vector plus the text padded to a multiple of 16, with a whole block
// added when it already is one: 15 gives 16 + 16 = 32, and 16 gives 16 + 32 = 48.
TEST(ObjectEncryption, AesStringsGrowByVectorAndPaddingWithFreshVectors) {
  const SecurityHandlerHandle handler = Opened(Aes128Dict());
  const struct {
    size_t plain;
    uint32_t encrypted;
  } cases[] = {{0, 32}, {15, 32}, {16, 48}, {31, 48}, {32, 64}};
  for (const auto& c : cases) {
    const std::string text(c.plain, 'a');
    const CWriterObject string = CWriterObject::NewString(text.data(), static_cast<uint32_t>(text.size()));
    const CWriterObject first = CStandardSecurityHandler::EncryptObject(handler, string, 9, 0);
    const CWriterObject second = CStandardSecurityHandler::EncryptObject(handler, string, 9, 0);
    EXPECT_EQ(first.GetStringLength(), c.encrypted) << c.plain;
    // The first 16 bytes are the vector, which has to be new each time, as a repeated vector would
    // show that two texts are equal.
    EXPECT_NE(std::string(first.GetString(), 16), std::string(second.GetString(), 16)) << c.plain;
    EXPECT_EQ(std::string(string.GetString(), string.GetStringLength()), text);  // the given object is unchanged
    const CWriterObject back = CStandardSecurityHandler::DecryptObject(handler, first, 9, 0);
    EXPECT_EQ(std::string(back.GetString(), back.GetStringLength()), text);
  }
}

// RC4 combines the text with a key stream by exclusive or, so encrypting again with the same key
// restores the text and nothing grows.
TEST(ObjectEncryption, Rc4KeepsLengthAndEncryptsTwiceBack) {
  const SecurityHandlerHandle handler = Opened(Rc4Dict());
  const CWriterObject object = Parse("[ (secret) 12 0 R << /K (inner) /N /Name >> ]");
  // The call walks into arrays and dictionaries and encrypts the strings there, with the key of
  // object 5, which contains them. The reference must pass through untouched.
  const CWriterObject once = CStandardSecurityHandler::EncryptObject(handler, object, 5, 0);
  ASSERT_TRUE(once.HasObject());
  EXPECT_EQ(once.GetArrayElement(0).GetStringLength(), 6u);
  EXPECT_NE(std::string(once.GetArrayElement(0).GetString(), 6), "secret");
  EXPECT_TRUE(once.GetArrayElement(1).IsReference());
  EXPECT_EQ(once.GetArrayElement(1).GetObjectNumber(), 12u);
  EXPECT_NE(std::string(once.GetArrayElement(2).GetDictElement("K").GetString()), "inner");
  const CWriterObject twice = CStandardSecurityHandler::EncryptObject(handler, once, 5, 0);
  EXPECT_EQ(std::string(twice.GetArrayElement(0).GetString(), 6), "secret");
  EXPECT_EQ(std::string(twice.GetArrayElement(2).GetDictElement("K").GetString(), 5), "inner");
  // Another object number gives another key.
  const CWriterObject other = CStandardSecurityHandler::EncryptObject(handler, object, 6, 0);
  EXPECT_NE(std::string(other.GetArrayElement(0).GetString(), 6), std::string(once.GetArrayElement(0).GetString(), 6));
}

TEST(ObjectEncryption, ObjectKeysTakeThreeNumberBytesAndTwoGenerationBytes) {
  const SecurityHandlerHandle handler = Opened(Rc4Dict());
  CryptFilterSlot slot{CryptMethod::kRC4, 128};
  uint8_t a[32], b[32];
  // A 16-byte file key and 5 bytes of object and generation number make 21, and the object key is
  // capped at 16.
  ASSERT_EQ(CStandardSecurityHandler::ComputeObjectKey(*handler, slot, 5, 0, a), 16u);
  // The low three bytes of the object number and the low two of the generation enter the key:
  // 0x7F000005 counts as 5 and 0x30000 as 0, so this must equal the key of object 5, generation 0.
  ASSERT_EQ(CStandardSecurityHandler::ComputeObjectKey(*handler, slot, 0x7F000005, 0x30000, b), 16u);
  EXPECT_EQ(Hex(a, 16), Hex(b, 16));
  // AESV3 keys are the file key for every object.
  const SecurityHandlerHandle aes256 = Opened(
      CreateSecurityHandlerAES256R6(Parse("<0123456789abcdef0123456789abcdef>"), -4, "owner", 5, "user", 4, true));
  slot = {CryptMethod::kAESV3, 256};
  ASSERT_EQ(CStandardSecurityHandler::ComputeObjectKey(*aes256, slot, 1, 0, a), 32u);
  ASSERT_EQ(CStandardSecurityHandler::ComputeObjectKey(*aes256, slot, 77, 3, b), 32u);
  EXPECT_EQ(Hex(a, 32), Hex(CStandardSecurityHandler::GetFileKey(aes256), 32));
  EXPECT_EQ(Hex(b, 32), Hex(a, 32));
}

TEST(ObjectEncryptionHostile, NoAuthenticatedKeyNoEncryption) {
  static const CWriterObject ids = Parse("[<0123456789abcdef0123456789abcdef> <00>]");
  // Load alone gives no usable file key; a password check has to succeed first.
  const SecurityHandlerHandle handler = CStandardSecurityHandler::Load(Aes128Dict(), ids);
  ASSERT_TRUE(handler);
  EXPECT_TRUE(CStandardSecurityHandler::EncryptObject(handler, Parse("(x)"), 1, 0).IsEmpty());
  EXPECT_FALSE(CStandardSecurityHandler::EncryptStream(handler, MakeMemorySource("x", 1), 1, 0));
  // A wrong password does not make a key either.
  EXPECT_FALSE(CStandardSecurityHandler::CheckPassword(handler, "nope", 4));
  EXPECT_TRUE(CStandardSecurityHandler::EncryptObject(handler, Parse("(x)"), 1, 0).IsEmpty());
  // An AESV2 filter over a 40-bit key gives object keys AES cannot take.
  const SecurityHandlerHandle shortKey = CStandardSecurityHandler::Load(
      Parse(Base("/V 4 /R 4 /CF << /StdCF << /CFM /AESV2 /Length 5 >> >> /StmF /StdCF /StrF /StdCF")), ids);
  // The object key would be 5 + 5 = 10 bytes, while AES needs at least 16.
  ASSERT_TRUE(shortKey);
  uint8_t key[32];
  std::fill(key, key + 32, 0x11);
  // The key is set by hand, so the refusals below come from its length and not from a missing
  // password check.
  CStandardSecurityHandler::SetFileKey(shortKey, key);
  EXPECT_TRUE(CStandardSecurityHandler::EncryptObject(shortKey, Parse("(x)"), 1, 0).IsEmpty());
  EXPECT_FALSE(CStandardSecurityHandler::EncryptStream(shortKey, MakeMemorySource("x", 1), 1, 0));
}

TEST(ObjectEncryption, IdentityStringsWithAesStreams) {
  static const CWriterObject ids = Parse("[<0123456789abcdef0123456789abcdef> <00>]");
  const SecurityHandlerHandle handler = CStandardSecurityHandler::Load(
      Parse(Base("/V 4 /R 4 /Length 128 /CF << /StdCF << /CFM /AESV2 /Length 16 >> >> /StmF /StdCF /StrF /Identity")),
      ids);
  ASSERT_TRUE(handler);
  uint8_t key[32];
  std::fill(key, key + 32, 0x22);
  // O and U are filler made by Base, so the key is set directly and not through a password.
  CStandardSecurityHandler::SetFileKey(handler, key);
  const CWriterObject string = CStandardSecurityHandler::EncryptObject(handler, Parse("(plain)"), 3, 0);
  // Strings and streams follow separate filters: StrF is Identity, so the string stays as it is,
  // while the stream goes through AES and grows from 10 bytes to a 16-byte vector and one padded
  // block.
  EXPECT_EQ(std::string(string.GetString(), string.GetStringLength()), "plain");
  const ByteBufferHandle data =
      ReadAllFromSource(CStandardSecurityHandler::EncryptStream(handler, MakeMemorySource("0123456789", 10), 3, 0), 0);
  ASSERT_TRUE(data);
  EXPECT_EQ(CByteBuffer::GetSize(data), 32u);
}

TEST(ObjectEncryption, IdentityStreamsGiveTheSourceItself) {
  static const CWriterObject ids = Parse("[<0123456789abcdef0123456789abcdef> <00>]");
  const SecurityHandlerHandle handler = CStandardSecurityHandler::Load(
      Parse(Base("/V 4 /R 4 /CF << /StdCF << /CFM /V2 >> >> /StmF /Identity /StrF /StdCF")), ids);
  ASSERT_TRUE(handler);
  const DataSourceHandle source = MakeMemorySource("abc", 3);
  // Compared as handles: Identity passes the given source on without a copy. No key was set, so
  // none is needed for this.
  EXPECT_EQ(CStandardSecurityHandler::EncryptStream(handler, source, 1, 0), source);
}

TEST(ObjectEncryptionDamage, AesStringsOfOtherLengthsAndBadPaddingDecryptSafely) {
  const SecurityHandlerHandle handler = Opened(Aes128Dict());
  // An encrypted AES string has a vector and at least one block, in multiples of 16. Lengths 5 and
  // 33 are no such multiple, 0 has nothing to decrypt, and 16 leaves no data after the vector.
  for (size_t n : {0, 5, 16, 33}) {
    const std::string text(n, '\x41');
    const CWriterObject back = CStandardSecurityHandler::DecryptObject(
        handler, CWriterObject::NewString(text.data(), static_cast<uint32_t>(n)), 2, 0);
    EXPECT_EQ(back.GetStringLength(), n);  // left as it is
  }
  // 48 bytes that decrypt to some last byte, mostly outside 1 to 16: the
  // string keeps a valid length either way.
  const std::string junk(48, '\x5A');
  const CWriterObject back =
      CStandardSecurityHandler::DecryptObject(handler, CWriterObject::NewString(junk.data(), 48), 2, 0);
  // Of the 48 bytes 16 are the vector, so at most 32 of text can remain whatever padding is found.
  EXPECT_LE(back.GetStringLength(), 32u);
  // Truncated AES stream data are an error of the source.
  const ByteBufferHandle data =
      ReadAllFromSource(CStandardSecurityHandler::DecryptStream(handler, MakeMemorySource(junk.data(), 40), 2, 0), 0);
  // After the vector 24 bytes remain, one and a half blocks. A null buffer is how
  // ReadAllFromSource reports the failed source.
  EXPECT_FALSE(data);
}

TEST(ObjectEncryption, ClonesAreIndependent) {
  const SecurityHandlerHandle handler = Opened(Rc4Dict());
  const SecurityHandlerHandle copy = CStandardSecurityHandler::Clone(handler);
  ASSERT_TRUE(copy);
  EXPECT_EQ(Hex(CStandardSecurityHandler::GetFileKey(copy), 32),
            Hex(CStandardSecurityHandler::GetFileKey(handler), 32));
  // Permissions and file key are changed in the copy first and then read from the original, which
  // must still have -4 and a key that is not zero.
  CStandardSecurityHandler::SetPermissions(copy, 0);
  uint8_t zero[32] = {};
  CStandardSecurityHandler::SetFileKey(copy, zero);
  EXPECT_EQ(CStandardSecurityHandler::GetPermissions(handler), 0xFFFFFFFCu);
  EXPECT_FALSE(security_handler_test::KeyIsZero(handler));
  EXPECT_FALSE(CStandardSecurityHandler::GetFileIdentifier(copy).IsEmpty());
  // The copy's identifier is its own copy, and checks run on it.
  const SecurityHandlerHandle second = CStandardSecurityHandler::Clone(handler);
  EXPECT_NE(CStandardSecurityHandler::GetFileIdentifier(second).GetObject(),
            CStandardSecurityHandler::GetFileIdentifier(handler).GetObject());
  // A revision 3 check hashes the identifier, so it succeeds just when the clone has a usable one.
  EXPECT_TRUE(CStandardSecurityHandler::CheckPassword(second, "user", 4));
}

// --- Password text ---

TEST(PasswordText, Encodings) {
  // The PDFDoc form is used when the characters have a code there: the euro sign is 0xA0. U+4E2D
  // has none, and neither has U+00A0, whose own value is taken by the euro sign, so these two
  // become UTF-8 even when it was not asked for.
  const struct {
    std::wstring text;
    std::string pdfDoc;
    std::string utf8;
  } cases[] = {
      {L"abc", "abc", "abc"},
      {L"\u20AC", "\xA0", "\xE2\x82\xAC"},
      {L"\u4E2D", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
      {L"\u00A0", "\xC2\xA0", "\xC2\xA0"},
      {L"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodePasswordText(c.text.data(), static_cast<int32_t>(c.text.size()), false).ToStdString(), c.pdfDoc);
    EXPECT_EQ(EncodePasswordText(c.text.data(), static_cast<int32_t>(c.text.size()), true).ToStdString(), c.utf8);
    EXPECT_EQ(EncodePasswordText(c.text.c_str(), -1, true).ToStdString(), c.utf8);
  }
  EXPECT_TRUE(EncodePasswordText(nullptr, 3, true).IsEmpty());
}

TEST(SecurityParams, WithoutADocumentNothingIsConfirmed) {
  CSecurityParams params(nullptr);
  EXPECT_EQ(GetParserSecurityHandler(params), nullptr);
  EXPECT_EQ(GetParserCipher(params), 0);
  EXPECT_FALSE(VerifyPasswordWithParser(&params, reinterpret_cast<const uint8_t*>("x"), 1, false));
  EXPECT_EQ(params.userPasswordPresent, 0);
  EXPECT_EQ(GetEncryptionMethod(params, nullptr), PdfEncryptionMethod::kNone);
  // Both start at -1, so the values compared below must come from the call. The length is in
  // bytes: 5 for a 40-bit key.
  int32_t cipher = -1, length = -1;
  EXPECT_TRUE(GetEncryptionMethodSettings(PdfEncryptionMethod::kRC4_40, &cipher, &length));
  EXPECT_EQ(cipher, 1);
  EXPECT_EQ(length, 5);
  EXPECT_FALSE(GetEncryptionMethodSettings(PdfEncryptionMethod::kOther, &cipher, &length));
  // Revisions 5 and 6 take passwords as UTF-8, earlier ones in the PDFDoc encoding.
  EXPECT_TRUE(EncodesPasswordAsUtf8(PdfEncryptionMethod::kAES256R5));
  EXPECT_FALSE(EncodesPasswordAsUtf8(PdfEncryptionMethod::kAES128));
}

}  // namespace
