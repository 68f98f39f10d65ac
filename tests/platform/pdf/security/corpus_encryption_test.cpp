// Authenticates the passwords of the encrypted corpus files and decrypts a
// stream of each, comparing with qpdf.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/standard_security_keys.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string Qpdf(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"qpdf", "--password=owner"};
  argv.insert(argv.end(), args.begin(), args.end());
  auto result = vantrel::testing::RunTool(argv);
  EXPECT_EQ(result.exitCode, 0) << args.back();
  return result.output;
}

std::string Match(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

struct EncryptedFile {
  PdfiumStandardEncryptValues values;
  int version = 0;
  PdfiumCryptCipher cipher = PdfiumCryptCipher::kNone;
};

// Reads the Encrypt dictionary and the first ID string as qpdf prints them.
EncryptedFile ReadEncryption(const std::string& path) {
  EncryptedFile file;
  const std::string trailer = Qpdf({"--show-object=trailer", path});
  const std::string dict = Qpdf({"--show-object=" + Match(trailer, R"(/Encrypt (\d+) 0 R)"), path});
  PdfiumStandardEncryptValues& v = file.values;
  v.fileId = FromHex(Match(trailer, R"(/ID \[ <([0-9a-f]*)>)"));
  v.revision = std::stoi(Match(dict, R"(/R (\d+))"));
  file.version = std::stoi(Match(dict, R"(/V (\d+))"));
  v.permissions = std::stoi(Match(dict, R"(/P (-?\d+))"));
  const std::string length = Match(dict, R"(/Filter /Standard /Length (\d+))");
  v.keyLengthBytes = PdfiumStandardKeyLength(v.revision, length.empty() ? 0 : std::stoi(length));
  v.encryptMetadata = Match(dict, R"(/EncryptMetadata (\w+))") != "false";
  v.ownerValue = FromHex(Match(dict, R"(/O <([0-9a-f]*)>)"));
  v.userValue = FromHex(Match(dict, R"(/U <([0-9a-f]*)>)"));
  v.ownerKey = FromHex(Match(dict, R"(/OE <([0-9a-f]*)>)"));
  v.userKey = FromHex(Match(dict, R"(/UE <([0-9a-f]*)>)"));
  v.perms = FromHex(Match(dict, R"(/Perms <([0-9a-f]*)>)"));
  const std::string cfm = Match(dict, R"(/CFM /(\w+))");
  file.cipher = cfm == "AESV3" ? PdfiumCryptCipher::kAESV3 : cfm == "AESV2" ? PdfiumCryptCipher::kAESV2 : PdfiumCryptCipher::kRC4;
  return file;
}

struct Row {
  const char* name;
  int revision;
  int version;
  int keyBytes;
  const char* userPassword;  // "" for the owner-only files
};

class EncryptedCorpus : public ::testing::TestWithParam<Row> {};

TEST_P(EncryptedCorpus, PasswordsAuthenticateInTheirRoles) {
  const Row& row = GetParam();
  const std::string path = vantrel::testing::CorpusPath(row.name);
  const EncryptedFile file = ReadEncryption(path);
  const PdfiumStandardEncryptValues& values = file.values;
  ASSERT_EQ(values.revision, row.revision);
  EXPECT_EQ(file.version, row.version);
  EXPECT_EQ(values.keyLengthBytes, row.keyBytes);
  // R and P as qpdf reports them.
  const std::string shown = Qpdf({"--show-encryption", path});
  EXPECT_EQ(Match(shown, R"(R = (\d+))"), std::to_string(values.revision));
  EXPECT_EQ(Match(shown, R"(P = (-?\d+))"), std::to_string(values.permissions));

  std::vector<uint8_t> userKey, ownerKey, recovered;
  ASSERT_TRUE(PdfiumCheckUserPassword(Bytes(row.userPassword), values, &userKey));
  EXPECT_EQ(userKey.size(), static_cast<size_t>(row.keyBytes));
  ASSERT_TRUE(PdfiumCheckOwnerPassword(Bytes("owner"), values, &ownerKey, &recovered));
  EXPECT_EQ(ownerKey, userKey);
  if (values.revision <= 4) {
    EXPECT_EQ(std::string(recovered.begin(), recovered.end()), Match(shown, R"(User password = (.*))"));
  } else {
    EXPECT_TRUE(PdfiumCheckPerms(ownerKey, values));
  }

  std::vector<uint8_t> key;
  EXPECT_FALSE(PdfiumCheckOwnerPassword(Bytes(row.userPassword), values, &key)) << "user password passed as owner";
  EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("owner"), values, &key));
  EXPECT_FALSE(PdfiumCheckUserPassword(Bytes("wrong"), values, &key));
  EXPECT_FALSE(PdfiumCheckOwnerPassword(Bytes("wrong"), values, &key));
  if (std::string(row.userPassword) == "user") {
    EXPECT_FALSE(PdfiumCheckUserPassword(Bytes(""), values, &key));
    EXPECT_FALSE(PdfiumCheckOwnerPassword(Bytes(""), values, &key));
  }
}

TEST_P(EncryptedCorpus, FileKeyDecryptsAStreamAsQpdfDoes) {
  const Row& row = GetParam();
  const std::string path = vantrel::testing::CorpusPath(row.name);
  const EncryptedFile file = ReadEncryption(path);
  std::vector<uint8_t> fileKey;
  ASSERT_TRUE(PdfiumCheckUserPassword(Bytes(row.userPassword), file.values, &fileKey));

  // The first object with a stream and a direct Length.
  const auto bytes = vantrel::testing::ReadFileBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"((\d+) 0 obj\s*<<[^>]*/Length (\d+)[^>]*>>\s*stream\r?\n)")));
  const uint32_t number = static_cast<uint32_t>(std::stoul(m[1]));
  const size_t start = static_cast<size_t>(m.position(0) + m.length(0));
  const size_t length = std::stoul(m[2]);
  const std::vector<uint8_t> raw(bytes.begin() + static_cast<ptrdiff_t>(start),
                                 bytes.begin() + static_cast<ptrdiff_t>(start + length));

  const auto objectKey = PdfiumComputeObjectKey(fileKey, number, 0, file.cipher);
  ASSERT_FALSE(objectKey.empty());
  std::vector<uint8_t> plain;
  if (file.cipher == PdfiumCryptCipher::kRC4) {
    ASSERT_TRUE(PdfiumRc4Crypt(objectKey.data(), objectKey.size(), raw.data(), raw.size(), &plain));
  } else {
    auto decrypted = PdfiumAesDecryptWithIV(objectKey.data(), objectKey.size(), raw.data(), raw.size());
    ASSERT_FALSE(decrypted.error);
    plain = decrypted.data;
  }
  const std::string n = std::to_string(number);
  EXPECT_EQ(std::string(plain.begin(), plain.end()), Qpdf({"--show-object=" + n, "--raw-stream-data", path}));
  // And through the Flate filter, as qpdf decodes it.
  const auto decoded = PdfiumDecodeFilters(plain.data(), plain.size(), {{"FlateDecode", {}}});
  ASSERT_EQ(decoded.status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(std::string(decoded.data.begin(), decoded.data.end()),
            Qpdf({"--show-object=" + n, "--filtered-stream-data", path}));
}

INSTANTIATE_TEST_SUITE_P(EncFiles, EncryptedCorpus,
                         ::testing::Values(Row{"enc-rc4-40.pdf", 2, 1, 5, "user"},
                                           Row{"enc-rc4-128.pdf", 3, 2, 16, "user"},
                                           Row{"enc-rc4-128-owneronly.pdf", 3, 2, 16, ""},
                                           Row{"enc-aes-128.pdf", 4, 4, 16, "user"},
                                           Row{"enc-aes-256.pdf", 6, 5, 32, "user"},
                                           Row{"enc-aes-256-owneronly.pdf", 6, 5, 32, ""}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
