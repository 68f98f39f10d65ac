// The six presets: the dictionaries they write, that both passwords of a
// new dictionary open the same key, and small files encrypted with them
// that qpdf and pdftotext open with either password.

#include "pdf/security/handler/security_presets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/object_serializer.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/aes.h"
#include "tests/pdf/security/handler/security_fixtures.h"

namespace {

using security_handler_test::Hex;
using security_handler_test::KeyHex;
using security_handler_test::QpdfEncryptionOf;

// Sixteen bytes, used in three places that must agree: to create the dictionaries, to load them
// through IdArray and, as hex, in the trailer that WriteEncryptedFile writes. Below revision 5 the
// identifier is hashed into the file key, so a difference would make the right password fail.
const std::string kFileId = "0123456789abcdef";

CWriterObject FileId() { return CWriterObject::NewString(kFileId.data(), static_cast<uint32_t>(kFileId.size())); }

CWriterObject IdArray() {
  CWriterObject array = CWriterObject::NewArray();
  array.AppendToArray(FileId());
  array.AppendToArray(FileId());
  return array;
}

using Preset = CWriterObject (*)(const CWriterObject&, int32_t, const char*, int32_t, const char*, int32_t, bool);

// One row per preset: the function that builds it, then the values that the loaded handler and
// qpdf are expected to report.
struct PresetCase {
  const char* name;
  Preset make;
  uint32_t version;
  uint32_t revision;
  uint32_t keyBits;
  CryptMethod method;
  const char* qpdfMethod;
};

// The two RC4 presets take no metadata flag, so these wrappers drop it to fit the Preset
// signature.
CWriterObject RC4_40(const CWriterObject& id, int32_t p, const char* o, int32_t ol, const char* u, int32_t ul, bool) {
  return CreateSecurityHandlerRC4_40(id, p, o, ol, u, ul);
}
CWriterObject RC4_128(const CWriterObject& id, int32_t p, const char* o, int32_t ol, const char* u, int32_t ul, bool) {
  return CreateSecurityHandlerRC4_128(id, p, o, ol, u, ul);
}

const std::vector<PresetCase>& Presets() {
  static const std::vector<PresetCase> presets = {
      {"RC4_40", &RC4_40, 1, 2, 40, CryptMethod::kRC4, "RC4"},
      {"RC4_128", &RC4_128, 2, 3, 128, CryptMethod::kRC4, "RC4"},
      {"V4RC4", &CreateSecurityHandlerV4RC4, 4, 4, 128, CryptMethod::kRC4, "RC4"},
      {"AES128", &CreateSecurityHandlerAES128, 4, 4, 128, CryptMethod::kAESV2, "AESv2"},
      {"AES256R5", &CreateSecurityHandlerAES256R5, 5, 5, 256, CryptMethod::kAESV3, "AESv3"},
      {"AES256R6", &CreateSecurityHandlerAES256R6, 5, 6, 256, CryptMethod::kAESV3, "AESv3"},
  };
  return presets;
}

// As a signed number this is -1852, the form in which qpdf reports P. Of the permission bits that
// PDF defines, 3 and 12 are set, which allow printing, while 4 to 6 and 9 to 11 are clear.
constexpr int32_t kPermissions = static_cast<int32_t>(0xFFFFF8C4u);

// Both passwords go through strlen, so they must be non-null and cannot hold a NUL byte. The owner
// password comes before the user password, here and in the presets.
CWriterObject Make(const PresetCase& preset, const char* owner, const char* user, bool encryptMetadata = true) {
  return preset.make(FileId(), kPermissions, owner, static_cast<int32_t>(strlen(owner)), user,
                     static_cast<int32_t>(strlen(user)), encryptMetadata);
}

// Load keeps a view on the identifier, so the array must outlive the
// handlers.
SecurityHandlerHandle LoadDict(const CWriterObject& dict) {
  static const CWriterObject ids = IdArray();
  return CStandardSecurityHandler::Load(dict, ids);
}

std::string Text(const ByteBufferHandle& buffer) {
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

std::string Serialize(const CWriterObject& object) {
  ByteBufferHandle buffer = CByteBuffer::Create(256);
  CBufferSink sink(buffer);
  EXPECT_TRUE(MakeObjectSerializer()->SerializeObject(&sink, object));
  return Text(buffer);
}

// A one-page file whose Info Title and page content are encrypted by the
// handler opened on `encrypt`, with a classic cross-reference table.
std::string WriteEncryptedFile(const CWriterObject& encrypt, const SecurityHandlerHandle& handler,
                               const std::string& path) {
  const std::string content = "BT /F1 24 Tf 72 700 Td (Encrypted hello) Tj ET";
  // The index is the object number. Slot 0 stays empty because entry 0 of the cross-reference
  // table heads the free list.
  std::vector<std::string> objects(8);
  objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  objects[3] =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
      "/Contents 4 0 R >>";
  // The numbers 4 and 0 must be those under which the stream is written below, since RC4 and AESV2
  // derive the key from the object and generation number. A mismatch would give readers garbage.
  const ByteBufferHandle data = ReadAllFromSource(
      CStandardSecurityHandler::EncryptBuffer(handler, MakeMemorySource(content.data(), content.size()), 4, 0), 0);
  EXPECT_TRUE(data);
  // Length counts the encrypted bytes. The 46 bytes of content stay 46 under RC4 but take 64 under
  // AES: a 16-byte vector and 48 bytes of padded data.
  objects[4] =
      "<< /Length " + std::to_string(CByteBuffer::GetSize(data)) + " >>\nstream\n" + Text(data) + "\nendstream";
  objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  CWriterObject info = CWriterObject::NewDictionary();
  info.SetDictElement("Title", CWriterObject::NewString("Secret title", 12));
  objects[6] = Serialize(CStandardSecurityHandler::EncryptObject(handler, info, 6, 0));
  // The encryption dictionary itself goes in unencrypted, as a reader needs O, U and the rest of
  // it before it can have a key.
  objects[7] = Serialize(encrypt);

  std::string file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets(objects.size(), 0);
  for (size_t n = 1; n < objects.size(); ++n) {
    offsets[n] = file.size();
    file += std::to_string(n) + " 0 obj\n" + objects[n] + "\nendobj\n";
  }
  const size_t xref = file.size();
  file += "xref\n0 " + std::to_string(objects.size()) + "\n0000000000 65535 f \n";
  for (size_t n = 1; n < objects.size(); ++n) {
    char entry[32];
    // An entry must be exactly 20 bytes: ten digits of offset, five of generation, the type
    // letter, two separating spaces and a two-byte line end, here a space and a newline. Readers
    // find an entry by multiplying its number by 20.
    snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
    file += entry;
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size()) + " /Root 1 0 R /Info 6 0 R /Encrypt 7 0 R /ID [<" +
          Hex(kFileId) + "> <" + Hex(kFileId) + ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before a tool opens the path.
  std::ofstream(path, std::ios::binary) << file;
  return path;
}

class SecurityPresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(SecurityPresets, DictionaryLoadsWithThePresetsValues) {
  const PresetCase& preset = GetParam();
  const CWriterObject dict = Make(preset, "owner", "user");
  ASSERT_TRUE(dict.HasObject());
  const SecurityHandlerHandle handler = LoadDict(dict);
  ASSERT_TRUE(handler);
  EXPECT_EQ(CStandardSecurityHandler::GetVersion(handler), preset.version);
  EXPECT_EQ(CStandardSecurityHandler::GetRevision(handler), preset.revision);
  EXPECT_EQ(CStandardSecurityHandler::GetKeyLength(handler), preset.keyBits);
  EXPECT_EQ(CStandardSecurityHandler::GetStringFilterMethod(handler), preset.method);
  EXPECT_EQ(CStandardSecurityHandler::GetStreamFilterMethod(handler), preset.method);
  EXPECT_EQ(CStandardSecurityHandler::GetPermissions(handler), 0xFFFFF8C4u);
  const bool aes256 = preset.revision >= 5;
  // From revision 5 on, O and U hold a 32-byte hash and two 8-byte salts, 48 bytes in all. OE and
  // UE each hold the wrapped 32-byte file key, and Perms is a single AES block. An absent entry
  // reads as length 0, which is what the older revisions must give.
  EXPECT_EQ(dict.GetDictElement("O").GetStringLength(), aes256 ? 48u : 32u);
  EXPECT_EQ(dict.GetDictElement("U").GetStringLength(), aes256 ? 48u : 32u);
  EXPECT_EQ(dict.GetDictElement("OE").GetStringLength(), aes256 ? 32u : 0u);
  EXPECT_EQ(dict.GetDictElement("UE").GetStringLength(), aes256 ? 32u : 0u);
  EXPECT_EQ(dict.GetDictElement("Perms").GetStringLength(), aes256 ? 16u : 0u);
  EXPECT_EQ(dict.GetDictElement("CF").HasObject(), preset.version == 4 || preset.version == 5);
  // Make passes true by default, and true is also what a reader assumes without the entry, so it
  // is left out.
  EXPECT_FALSE(dict.GetDictElement("EncryptMetadata").HasObject());
  // Written back, the handler gives the same entries in the same order.
  EXPECT_EQ(Serialize(CStandardSecurityHandler::BuildEncryptDictionary(handler)), Serialize(dict));
}

TEST_P(SecurityPresets, BothPasswordsOpenTheSameKey) {
  const CWriterObject dict = Make(GetParam(), "owner", "user");
  // Two handlers, so that each works out its key from its own password and cannot show one left by
  // the other check.
  const SecurityHandlerHandle byOwner = LoadDict(dict);
  const SecurityHandlerHandle byUser = LoadDict(dict);
  ASSERT_TRUE(CStandardSecurityHandler::CheckOwnerPassword(byOwner, "owner", 5));
  ASSERT_TRUE(CStandardSecurityHandler::CheckUserPassword(byUser, "user", 4));
  EXPECT_EQ(KeyHex(byOwner), KeyHex(byUser));
  EXPECT_FALSE(CStandardSecurityHandler::CheckUserPassword(LoadDict(dict), "owner", 5));
  EXPECT_FALSE(CStandardSecurityHandler::CheckOwnerPassword(LoadDict(dict), "user", 4));
}

TEST_P(SecurityPresets, EmptyOwnerPassword) {
  const CWriterObject dict = Make(GetParam(), "", "user");
  const SecurityHandlerHandle handler = LoadDict(dict);
  if (GetParam().revision < 5) {
    // O is made from the user password, which then passes the owner check.
    EXPECT_TRUE(CStandardSecurityHandler::CheckOwnerPassword(handler, "user", 4));
  } else {
    // The empty owner password is hashed as it is and opens as owner.
    EXPECT_TRUE(CStandardSecurityHandler::CheckOwnerPassword(handler, "", 0));
    // CheckPassword refuses an empty password that is only the owner's.
    EXPECT_FALSE(CStandardSecurityHandler::CheckPassword(LoadDict(dict), "", 0));
  }
  EXPECT_TRUE(CStandardSecurityHandler::CheckPassword(LoadDict(dict), "user", 4));
}

TEST_P(SecurityPresets, EncryptedFileOpensInQpdfAndPdftotextWithEitherPassword) {
  const PresetCase& preset = GetParam();
  const CWriterObject dict = Make(preset, "owner", "user");
  const SecurityHandlerHandle handler = LoadDict(dict);
  // A length of -1 means the password ends at its NUL. The check has to come before the file is
  // written, because a handler without an accepted password has no key and encrypts nothing.
  ASSERT_TRUE(CStandardSecurityHandler::CheckOwnerPassword(handler, "owner", -1));
  const std::string path = WriteEncryptedFile(
      dict, handler, vantrel::testing::ScratchDir() + "/preset-" + std::string(preset.name) + ".pdf");
  for (const char* password : {"user", "owner"}) {
    const auto check =
        vantrel::testing::RunToolUncached({"qpdf", "--check", std::string("--password=") + password, path});
    EXPECT_EQ(check.exitCode, 0) << password << "\n" << check.output;
    const auto encryption = QpdfEncryptionOf(path, password);
    EXPECT_EQ(encryption.version, static_cast<int>(preset.version));
    EXPECT_EQ(encryption.revision, static_cast<int>(preset.revision));
    EXPECT_EQ(encryption.bits, static_cast<int>(preset.keyBits));
    EXPECT_EQ(encryption.permissions, kPermissions);
    EXPECT_EQ(encryption.streamMethod, preset.qpdfMethod);
    EXPECT_EQ(encryption.stringMethod, preset.qpdfMethod);
    EXPECT_EQ(encryption.key, KeyHex(handler));
    // The pdftotext and pdfinfo tools take user and owner passwords under separate options, so
    // each role is tried by itself. The final "-" sends the text to standard output.
    const std::string pwOption = std::string(password) == "user" ? "-upw" : "-opw";
    const auto text = vantrel::testing::RunToolUncached({"pdftotext", pwOption, password, path, "-"});
    EXPECT_NE(text.output.find("Encrypted hello"), std::string::npos) << password;
    const auto info = vantrel::testing::RunToolUncached({"pdfinfo", pwOption, password, path});
    EXPECT_NE(info.output.find("Secret title"), std::string::npos) << password;
  }
  EXPECT_NE(vantrel::testing::RunToolUncached({"qpdf", "--check", "--password=wrong", path}).exitCode, 0);
}

// The preset's name becomes the last part of the test name, where gtest accepts letters, digits
// and underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(All, SecurityPresets, ::testing::ValuesIn(Presets()),
                         [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST(SecurityPresetsEdges, RC4_40WritesNoCryptFilterAndAFortyBitLength) {
  const CWriterObject dict = CreateSecurityHandlerRC4_40(FileId(), -4, "", 0, "user", 4);
  EXPECT_EQ(dict.GetDictElement("Length").GetObject()->GetInteger(), 40);
  for (const char* key : {"CF", "StmF", "StrF", "EncryptMetadata"}) EXPECT_FALSE(dict.GetDictElement(key).HasObject());
}

// The second string of the array differs from the first, so equal U values show that it plays no
// part.
TEST(SecurityPresetsEdges, IdentifierArrayUsesItsFirstStringAndANumberIsRefused) {
  CWriterObject array = CWriterObject::NewArray();
  array.AppendToArray(FileId());
  array.AppendToArray(CWriterObject::NewString("other", 5));
  const CWriterObject fromArray = CreateSecurityHandlerRC4_128(array, -4, "owner", 5, "user", 4);
  const CWriterObject fromString = CreateSecurityHandlerRC4_128(FileId(), -4, "owner", 5, "user", 4);
  ASSERT_TRUE(fromArray.HasObject());
  // O does not depend on the identifier, U's first 16 bytes do.
  EXPECT_EQ(Hex(std::string_view(fromArray.GetDictElement("U").GetString(), 16)),
            Hex(std::string_view(fromString.GetDictElement("U").GetString(), 16)));
  // An identifier that is a number or an empty handle gives an empty object instead of a
  // dictionary.
  EXPECT_FALSE(CreateSecurityHandlerRC4_128(CWriterObject::NewInteger(7), -4, "owner", 5, "user", 4).HasObject());
  EXPECT_FALSE(CreateSecurityHandlerRC4_128(CWriterObject(), -4, "owner", 5, "user", 4).HasObject());
}

// A length of -1, which CheckOwnerPassword accepts as NUL-terminated, is refused when a dictionary
// is created. So is a null password even with length 0, while the empty string with length 0 is a
// valid owner password, as EmptyOwnerPassword shows.
TEST(SecurityPresetsEdges, HostileArgumentsAreRefused) {
  EXPECT_FALSE(CreateSecurityHandlerAES256R6(FileId(), -4, "owner", -1, "user", 4, true).HasObject());
  EXPECT_FALSE(CreateSecurityHandlerAES256R6(FileId(), -4, "owner", 5, "user", -4, true).HasObject());
  EXPECT_FALSE(CreateSecurityHandlerAES256R6(FileId(), -4, "owner", 5, nullptr, 0, true).HasObject());
  EXPECT_FALSE(CreateSecurityHandlerAES128(FileId(), -4, nullptr, 0, "user", 4, true).HasObject());
  // Unsupported combinations.
  EXPECT_FALSE(CStandardSecurityHandler::Create(true, FileId(), 5, 4, -4, true, "o", 1, "u", 1));
  // Presets() has V 2 with R 3 and V 5 with R 6, so in these two calls it is the first argument
  // that does not fit the pair.
  EXPECT_FALSE(CStandardSecurityHandler::Create(true, FileId(), 2, 3, -4, true, "o", 1, "u", 1));
  EXPECT_FALSE(CStandardSecurityHandler::Create(false, FileId(), 5, 6, -4, true, "o", 1, "u", 1));
}

TEST(SecurityPresetsEdges, RevisionThreeCreationsDifferOnlyInTheTailOfU) {
  const CWriterObject a = CreateSecurityHandlerRC4_128(FileId(), -4, "owner", 5, "user", 4);
  const CWriterObject b = CreateSecurityHandlerRC4_128(FileId(), -4, "owner", 5, "user", 4);
  // Views into a and b, which must stay alive until the last comparison.
  const std::string_view ua(a.GetDictElement("U").GetString(), 32);
  const std::string_view ub(b.GetDictElement("U").GetString(), 32);
  EXPECT_EQ(Hex(std::string_view(a.GetDictElement("O").GetString(), 32)),
            Hex(std::string_view(b.GetDictElement("O").GetString(), 32)));
  EXPECT_EQ(ua.substr(0, 16), ub.substr(0, 16));
  // At revisions 3 and 4 a reader compares the first 16 bytes of U, and the other 16 are filler.
  EXPECT_NE(ua.substr(16), ub.substr(16));
}

TEST(SecurityPresetsEdges, PlainMetadataEntersTheRevisionFourKey) {
  const CWriterObject dict = CreateSecurityHandlerV4RC4(FileId(), -4, "owner", 5, "user", 4, false);
  ASSERT_TRUE(dict.GetDictElement("EncryptMetadata").HasObject());
  const SecurityHandlerHandle handler = LoadDict(dict);
  EXPECT_FALSE(CStandardSecurityHandler::GetEncryptMetadata(handler));
  EXPECT_TRUE(CStandardSecurityHandler::CheckUserPassword(handler, "user", 4));
  // The same entries read as if metadata were encrypted give another key,
  // which does not match U.
  const SecurityHandlerHandle other = LoadDict(dict);
  // The key is worked out during the password check, so setting the flag before it is enough to
  // change the result.
  CStandardSecurityHandler::SetEncryptMetadata(other, true);
  EXPECT_FALSE(CStandardSecurityHandler::CheckUserPassword(other, "user", 4));
}

// The dictionary is made from 130 bytes. Checking with 130 and with 127 must lead to the same key
// and 126 must fail, which pins the limit from both sides.
TEST(SecurityPresetsEdges, RevisionSixCountsTheFirst127PasswordBytes) {
  const std::string password(130, 'p');
  const CWriterObject dict =
      CreateSecurityHandlerAES256R6(FileId(), -4, password.data(), 130, password.data(), 130, true);
  const SecurityHandlerHandle full = LoadDict(dict);
  const SecurityHandlerHandle cut = LoadDict(dict);
  ASSERT_TRUE(CStandardSecurityHandler::CheckPassword(full, password.data(), 130));
  ASSERT_TRUE(CStandardSecurityHandler::CheckPassword(cut, password.data(), 127));
  EXPECT_EQ(KeyHex(full), KeyHex(cut));
  EXPECT_FALSE(CStandardSecurityHandler::CheckPassword(LoadDict(dict), password.data(), 126));
}

TEST(SecurityPresetsEdges, PermsDecryptsToPAndTheMetadataFlag) {
  for (bool encryptMetadata : {true, false}) {
    const CWriterObject dict =
        CreateSecurityHandlerAES256R6(FileId(), kPermissions, "owner", 5, "user", 4, encryptMetadata);
    const SecurityHandlerHandle handler = LoadDict(dict);
    ASSERT_TRUE(CStandardSecurityHandler::CheckUserPassword(handler, "user", 4));
    CPdfiumAes aes;
    // Perms is one block encrypted with the 32-byte file key, without a vector or chaining, so a
    // single ProcessBlock in the decrypt direction recovers it.
    ASSERT_TRUE(aes.SetKey(CStandardSecurityHandler::GetFileKey(handler), 32, CPdfiumAes::Direction::kDecrypt));
    uint8_t block[16];
    aes.ProcessBlock(CStandardSecurityHandler::GetPerms(handler), block);
    // P stands first in little-endian order, so 0xFFFFF8C4 reads c4 f8 ff ff, followed by four
    // bytes of ff.
    EXPECT_EQ(Hex(block, 8), "c4f8ffffffffffff");
    EXPECT_EQ(block[8], encryptMetadata ? 'T' : 'F');
    // Bytes 9 to 11 are a fixed mark by which a reader can tell a right key. The last four bytes
    // are random filler, so they are not compared.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block) + 9, 3), "adb");
  }
}

}  // namespace
