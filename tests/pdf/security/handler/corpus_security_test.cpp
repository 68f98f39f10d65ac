// The standard security handler over the encrypted corpus files: what it
// reads from each Encrypt dictionary against qpdf's view, the file key each
// password opens against qpdf's key, and stream data decrypted and
// encrypted against what qpdf stores and decrypts.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/security/handler/security_params.h"
#include "pdf/security/handler/standard_password_check.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/memory_source.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/security/handler/security_fixtures.h"

namespace {

using security_handler_test::EncryptedCorpusFile;
using security_handler_test::EncryptedCorpusFiles;
using security_handler_test::KeyHex;
using security_handler_test::KeyIsZero;
using security_handler_test::LoadEngineDocument;
using security_handler_test::QpdfEncryptionOf;
using security_handler_test::QpdfMethodName;

class CorpusSecurity : public ::testing::TestWithParam<EncryptedCorpusFile> {
 protected:
  void SetUp() override {
    path_ = vantrel::testing::CorpusPath(GetParam().name);
    document_ = LoadEngineDocument(path_, "owner");
    qpdf_ = QpdfEncryptionOf(path_, "owner");
  }
  SecurityHandlerHandle Fresh() const { return CStandardSecurityHandler::FromDocument(document_->GetPdfDocument()); }

  std::string path_;
  std::unique_ptr<CEngineDocument> document_;
  security_handler_test::QpdfEncryption qpdf_;
};

TEST_P(CorpusSecurity, LoadReadsWhatQpdfReads) {
  const SecurityHandlerHandle handler = Fresh();
  ASSERT_TRUE(handler);
  EXPECT_EQ(CStandardSecurityHandler::GetVersion(handler), static_cast<uint32_t>(qpdf_.version));
  EXPECT_EQ(CStandardSecurityHandler::GetRevision(handler), static_cast<uint32_t>(qpdf_.revision));
  EXPECT_EQ(static_cast<int32_t>(CStandardSecurityHandler::GetPermissions(handler)), qpdf_.permissions);
  EXPECT_EQ(CStandardSecurityHandler::GetKeyLength(handler), static_cast<uint32_t>(qpdf_.bits));
  EXPECT_EQ(QpdfMethodName(CStandardSecurityHandler::GetStreamFilterMethod(handler)), qpdf_.streamMethod);
  EXPECT_EQ(QpdfMethodName(CStandardSecurityHandler::GetStringFilterMethod(handler)), qpdf_.stringMethod);
  EXPECT_TRUE(KeyIsZero(handler));
  EXPECT_FALSE(CStandardSecurityHandler::GetFileIdentifier(handler).IsEmpty());
}

TEST_P(CorpusSecurity, BothPasswordsOpenQpdfsKey) {
  ASSERT_FALSE(qpdf_.key.empty());
  const char* user = GetParam().userPassword;
  struct Try {
    const char* password;
    bool (*check)(const SecurityHandlerHandle&, const char*, int32_t);
  };
  const Try tries[] = {{user, &CStandardSecurityHandler::CheckPassword},
                       {"owner", &CStandardSecurityHandler::CheckPassword},
                       {user, &CStandardSecurityHandler::CheckUserPassword},
                       {"owner", &CStandardSecurityHandler::CheckOwnerPassword}};
  for (const Try& attempt : tries) {
    const SecurityHandlerHandle handler = Fresh();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(attempt.check(handler, attempt.password, -1)) << attempt.password;
    EXPECT_EQ(KeyHex(handler), qpdf_.key) << attempt.password;
  }
  // The owner password is no user password, and the user password no owner
  // password (an owner-only file's empty owner check fails too).
  const SecurityHandlerHandle handler = Fresh();
  EXPECT_FALSE(CStandardSecurityHandler::CheckUserPassword(handler, "owner", 5));
  EXPECT_FALSE(CStandardSecurityHandler::CheckOwnerPassword(handler, user, -1));
  EXPECT_TRUE(KeyIsZero(handler));
}

TEST_P(CorpusSecurity, WrongAndOverlongPasswordsKeepTheKey) {
  const std::string overlong(200, 'x');
  const std::string user = GetParam().userPassword;
  const std::vector<std::string> wrong = {"wrong", "ownerx", overlong, std::string("owner\0", 6)};
  const SecurityHandlerHandle handler = Fresh();
  for (const std::string& password : wrong) {
    EXPECT_FALSE(
        CStandardSecurityHandler::CheckPassword(handler, password.data(), static_cast<int32_t>(password.size())))
        << password.size();
    EXPECT_TRUE(KeyIsZero(handler));
  }
  ASSERT_TRUE(CStandardSecurityHandler::CheckPassword(handler, "owner", -1));
  for (const std::string& password : wrong) {
    EXPECT_FALSE(
        CStandardSecurityHandler::CheckPassword(handler, password.data(), static_cast<int32_t>(password.size())));
    EXPECT_EQ(KeyHex(handler), qpdf_.key);
  }
  if (!user.empty()) {
    EXPECT_FALSE(CStandardSecurityHandler::CheckPassword(handler, "", 0));
    EXPECT_EQ(KeyHex(handler), qpdf_.key);
  }
}

TEST_P(CorpusSecurity, RetrieveUserPasswordGivesThePaddedUserPassword) {
  const SecurityHandlerHandle handler = Fresh();
  uint8_t padded[32] = {};
  const bool got = CStandardSecurityHandler::RetrieveUserPassword(handler, "owner", -1, padded);
  if (qpdf_.revision >= 5) {
    EXPECT_FALSE(got);
    return;
  }
  ASSERT_TRUE(got);
  const std::string user = GetParam().userPassword;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(padded), user.size()), user);
  // The rest is the padding string.
  EXPECT_EQ(padded[user.size()], 0x28);
  EXPECT_TRUE(KeyIsZero(handler));
}

// The stored bytes of an uncompressed object's stream, read from the file
// at the offset qpdf gives: between the EOL after "stream" and the EOL
// before "endstream".
std::string StoredStreamData(const std::string& path, int number) {
  const auto xref = vantrel::testing::RunTool({"qpdf", "--password=owner", "--show-xref", path}).output;
  const std::string label = "\n" + std::to_string(number) + "/0: uncompressed; offset = ";
  const size_t at = ("\n" + xref).find(label);
  if (at == std::string::npos) return "";
  const long offset = std::stol(xref.substr(at - 1 + label.size()));
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t begin = bytes.find("stream", static_cast<size_t>(offset));
  if (begin == std::string::npos) return "";
  begin += 6;
  if (bytes[begin] == '\r') ++begin;
  if (bytes[begin] == '\n') ++begin;
  size_t end = bytes.find("endstream", begin);
  if (end == std::string::npos) return "";
  if (end > begin && bytes[end - 1] == '\n') --end;
  if (end > begin && bytes[end - 1] == '\r') --end;
  return bytes.substr(begin, end - begin);
}

// Stream data as the file stores them and as qpdf decrypts them.
TEST_P(CorpusSecurity, StreamDataDecryptAndEncryptLikeQpdf) {
  // The first page's content stream.
  const auto pages = vantrel::testing::RunTool({"qpdf", "--password=owner", "--show-pages", path_}).output;
  const size_t at = pages.find("content:");
  ASSERT_NE(at, std::string::npos);
  const int number = std::stoi(pages.substr(pages.find_first_of("0123456789", at + 8)));
  const std::string object = "--show-object=" + std::to_string(number);
  const std::string stored = StoredStreamData(path_, number);
  const std::string plain =
      vantrel::testing::RunTool({"qpdf", "--password=owner", object, "--raw-stream-data", path_}).output;
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(stored.empty());

  const SecurityHandlerHandle handler = Fresh();
  // Without an authenticated key nothing is decrypted or encrypted.
  EXPECT_FALSE(CStandardSecurityHandler::DecryptStream(handler, MakeMemorySource(stored.data(), stored.size()),
                                                       static_cast<uint32_t>(number), 0));
  EXPECT_FALSE(CStandardSecurityHandler::EncryptBuffer(handler, MakeMemorySource(plain.data(), plain.size()),
                                                       static_cast<uint32_t>(number), 0));
  ASSERT_TRUE(CStandardSecurityHandler::CheckPassword(handler, "owner", -1));

  auto readAll = [](const DataSourceHandle& source) {
    const ByteBufferHandle buffer = ReadAllFromSource(source, 0);
    if (!buffer) return std::string("<failed>");
    return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
  };
  const uint32_t n = static_cast<uint32_t>(number);
  EXPECT_TRUE(readAll(CStandardSecurityHandler::DecryptStream(handler, MakeMemorySource(stored.data(), stored.size()),
                                                              n, 0)) == plain);
  const std::string encrypted =
      readAll(CStandardSecurityHandler::EncryptBuffer(handler, MakeMemorySource(plain.data(), plain.size()), n, 0));
  if (CStandardSecurityHandler::GetStreamFilterMethod(handler) == CryptMethod::kRC4) {
    EXPECT_TRUE(encrypted == stored);
  } else {
    EXPECT_EQ(encrypted.size(), (plain.size() / 16 + 2) * 16);
    EXPECT_NE(encrypted.substr(0, 16), stored.substr(0, 16));  // a fresh vector
    EXPECT_TRUE(readAll(CStandardSecurityHandler::DecryptStream(
                    handler, MakeMemorySource(encrypted.data(), encrypted.size()), n, 0)) == plain);
  }
}

TEST_P(CorpusSecurity, EngineDocumentReportsTheMethodAndVerifiesPasswords) {
  CSecurityParams params(document_.get());
  EXPECT_EQ(static_cast<int>(GetEncryptionMethod(params, nullptr)), GetParam().method);
  const std::string user = GetParam().userPassword;
  EXPECT_FALSE(VerifyPasswordWithParser(&params, reinterpret_cast<const uint8_t*>("wrong"), 5, true));
  EXPECT_EQ(params.ownerPasswordPresent, 0);
  ASSERT_TRUE(VerifyPasswordWithParser(&params, reinterpret_cast<const uint8_t*>("owner"), 5, true));
  EXPECT_EQ(params.ownerPassword, "owner");
  EXPECT_EQ(params.ownerPasswordPresent, 1);
  EXPECT_EQ(params.userPasswordPresent, 0);
  ASSERT_TRUE(VerifyPasswordWithParser(&params, reinterpret_cast<const uint8_t*>(user.data()),
                                       static_cast<uint32_t>(user.size()), false));
  EXPECT_EQ(params.userPassword, user.c_str());
  EXPECT_EQ(params.userPasswordPresent, 1);
  EXPECT_EQ(params.ownerPassword, "owner");
  // The parser's key is untouched by the checks: the document still reads.
  EXPECT_GT(document_->GetPdfDocument()->GetPageCount(), 0);
}

TEST_P(CorpusSecurity, StandalonePasswordCheckOpensQpdfsKey) {
  ASSERT_FALSE(qpdf_.key.empty());
  CPdfiumDictionary* trailer = document_->GetPdfDocument()->GetTrailer();
  ASSERT_TRUE(trailer);
  const CPdfiumDictionary* encrypt = trailer->GetDictFor("Encrypt");
  const CPdfiumArray* ids = trailer->GetArrayFor("ID");
  ASSERT_TRUE(encrypt && ids);
  int32_t cipher = 0;
  int32_t keyBytes = 0;
  ASSERT_TRUE(LoadCryptFilterInfo(encrypt, "StdCF", &cipher, &keyBytes));
  ASSERT_EQ(static_cast<size_t>(keyBytes) * 2, qpdf_.key.size());
  const std::string user = GetParam().userPassword;
  for (bool owner : {false, true}) {
    const std::string password = owner ? "owner" : user;
    uint8_t key[32] = {};
    EXPECT_TRUE(CheckStandardPassword(encrypt, ids, reinterpret_cast<const uint8_t*>(password.data()),
                                      static_cast<uint32_t>(password.size()), owner, key, keyBytes))
        << password;
    EXPECT_EQ(security_handler_test::Hex(key, static_cast<size_t>(keyBytes)), qpdf_.key) << password;
  }
  // Wrong and 200-byte passwords leave the caller's key as it was.
  const std::string longPassword = user + std::string(196, 'u');
  for (const std::string& wrong : {std::string("wrong"), longPassword, std::string(200, 'o')}) {
    for (bool owner : {false, true}) {
      uint8_t key[32];
      memset(key, 0xC3, sizeof key);
      EXPECT_FALSE(CheckStandardPassword(encrypt, ids, reinterpret_cast<const uint8_t*>(wrong.data()),
                                         static_cast<uint32_t>(wrong.size()), owner, key, keyBytes))
          << wrong.size() << (owner ? " owner" : " user");
      for (uint8_t byte : key) ASSERT_EQ(byte, 0xC3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EncFiles, CorpusSecurity, ::testing::ValuesIn(EncryptedCorpusFiles()),
                         [](const ::testing::TestParamInfo<EncryptedCorpusFile>& info) {
                           std::string name = info.param.name;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
