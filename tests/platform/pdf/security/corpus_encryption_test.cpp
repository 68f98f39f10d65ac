// Authenticates the passwords of the encrypted corpus files and decrypts a
// stream of each, comparing with qpdf.

#include <gtest/gtest.h>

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

// The text after the first `key`, up to the next character of `stops`;
// empty when `key` is absent.
std::string ValueAfter(const std::string& text, const std::string& key, const char* stops = " >]\n") {
  const size_t at = text.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  const size_t end = text.find_first_of(stops, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Where an object's stream data lie in the file.
struct StoredStream {
  uint32_t number = 0;  // 0 when none was found
  size_t start = 0;
  size_t length = 0;
};

// The first object "N 0 obj" whose flat dictionary gives a direct Length and
// is followed by its stream data.
StoredStream FirstStream(const std::string& text) {
  for (size_t at = text.find(" 0 obj"); at != std::string::npos; at = text.find(" 0 obj", at + 1)) {
    size_t first = at;
    while (first > 0 && isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
    size_t open = at + 6;
    while (open < text.size() && IsSpace(text[open])) ++open;
    const size_t close = text.find('>', open);
    if (first == at || text.compare(open, 2, "<<") != 0 || close == std::string::npos ||
        text.compare(close, 2, ">>") != 0) {
      continue;
    }
    const std::string dict = text.substr(open, close - open);
    const std::string length = ValueAfter(dict, "/Length ", " /");
    if (length.empty() || dict.find("/Length " + length + " 0 R") != std::string::npos) continue;
    size_t data = close + 2;
    while (data < text.size() && IsSpace(text[data])) ++data;
    if (text.compare(data, 6, "stream") != 0) continue;
    data += 6;
    if (text.compare(data, 1, "\r") == 0) ++data;
    if (text.compare(data, 1, "\n") == 0) ++data;
    return {static_cast<uint32_t>(std::stoul(text.substr(first, at - first))), data, std::stoul(length)};
  }
  return {};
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
  const std::string dict = Qpdf({"--show-object=" + ValueAfter(trailer, "/Encrypt "), path});
  PdfiumStandardEncryptValues& v = file.values;
  v.fileId = FromHex(ValueAfter(trailer, "/ID [ <"));
  v.revision = std::stoi(ValueAfter(dict, "/R "));
  file.version = std::stoi(ValueAfter(dict, "/V "));
  v.permissions = std::stoi(ValueAfter(dict, "/P "));
  const std::string length = ValueAfter(dict, "/Filter /Standard /Length ");
  v.keyLengthBytes = PdfiumStandardKeyLength(v.revision, length.empty() ? 0 : std::stoi(length));
  v.encryptMetadata = ValueAfter(dict, "/EncryptMetadata ") != "false";
  v.ownerValue = FromHex(ValueAfter(dict, "/O <"));
  v.userValue = FromHex(ValueAfter(dict, "/U <"));
  v.ownerKey = FromHex(ValueAfter(dict, "/OE <"));
  v.userKey = FromHex(ValueAfter(dict, "/UE <"));
  v.perms = FromHex(ValueAfter(dict, "/Perms <"));
  const std::string cfm = ValueAfter(dict, "/CFM /");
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
  EXPECT_EQ(ValueAfter(shown, "R = "), std::to_string(values.revision));
  EXPECT_EQ(ValueAfter(shown, "P = "), std::to_string(values.permissions));

  std::vector<uint8_t> userKey, ownerKey, recovered;
  ASSERT_TRUE(PdfiumCheckUserPassword(Bytes(row.userPassword), values, &userKey));
  EXPECT_EQ(userKey.size(), static_cast<size_t>(row.keyBytes));
  ASSERT_TRUE(PdfiumCheckOwnerPassword(Bytes("owner"), values, &ownerKey, &recovered));
  EXPECT_EQ(ownerKey, userKey);
  if (values.revision <= 4) {
    EXPECT_EQ(std::string(recovered.begin(), recovered.end()), ValueAfter(shown, "User password = ", "\n"));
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

  const auto bytes = vantrel::testing::ReadFileBytes(path);
  const StoredStream stored = FirstStream(std::string(bytes.begin(), bytes.end()));
  ASSERT_GT(stored.number, 0u);
  const uint32_t number = stored.number;
  const std::vector<uint8_t> raw(bytes.begin() + static_cast<ptrdiff_t>(stored.start),
                                 bytes.begin() + static_cast<ptrdiff_t>(stored.start + stored.length));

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
