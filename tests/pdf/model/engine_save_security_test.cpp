// Saves with security: each method opens in qpdf with both passwords and
// in the engine document again; AES-256 files renewed; security removed;
// settings that are not to be applied are ignored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/save_security_settings.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::QpdfCheck;
using model_test::QpdfRun;
using model_test::SaveToBytes;
using model_test::ScratchFile;

SaveSecuritySettings Settings(uint32_t cipher, uint32_t keyLength, const char* user = "user2",
                              const char* owner = "owner2") {
  SaveSecuritySettings settings;
  settings.userPassword = user;
  settings.ownerPassword = owner;
  settings.userPasswordGiven = 1;
  settings.ownerPasswordGiven = 1;
  settings.cipher = cipher;
  settings.keyLength = keyLength;
  settings.permissions = 0xFFFFF0C4;
  settings.encryptMetadata = 1;
  settings.apply = 1;
  return settings;
}

// The "R = n" value qpdf's --show-encryption gives; empty when none.
std::string QpdfRevision(const std::string& path, const std::string& password) {
  const std::string out = QpdfRun({"--show-encryption", "--password=" + password}, path);
  const size_t at = out.find("R = ");
  return at == std::string::npos ? "" : out.substr(at + 4, out.find('\n', at) - at - 4);
}

bool QpdfSaysNotEncrypted(const std::string& path) {
  return QpdfRun({"--show-encryption"}, path).find("File is not encrypted") != std::string::npos;
}

TEST(EngineSaveSecurityTest, EachMethodOpensWithBothPasswords) {
  struct Case {
    uint32_t cipher, keyLength;
    const char* revision;
  };
  const Case cases[] = {{1, 5, "2"}, {1, 16, "3"}, {2, 16, "4"}, {2, 32, "5"}, {3, 32, "6"}};
  for (const Case& c : cases) {
    for (bool incremental : {false, true}) {
      SCOPED_TRACE("cipher " + std::to_string(c.cipher) + " key " + std::to_string(c.keyLength) +
                   (incremental ? " incremental" : " full"));
      CEngineDocument document;
      ASSERT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
      const SaveSecuritySettings settings = Settings(c.cipher, c.keyLength);
      std::vector<uint8_t> bytes;
      ASSERT_NE(SaveToBytes(document, &bytes, incremental, false, true, &settings), 0);
      const std::string path = ScratchFile("secured.pdf", bytes);
      std::string report;
      EXPECT_TRUE(QpdfCheck(path, "user2", &report)) << report;
      EXPECT_TRUE(QpdfCheck(path, "owner2", &report)) << report;
      EXPECT_EQ(QpdfRevision(path, "owner2"), c.revision);
      EXPECT_FALSE(QpdfCheck(path, "wrong"));
      CEngineDocument reopened;
      EXPECT_EQ(model_test::LoadBytes(reopened, bytes, "user2"), 0);
      EXPECT_EQ(reopened.GetPageCount(), 3);
      CEngineDocument refused;
      EXPECT_EQ(model_test::LoadBytes(refused, bytes, "nope"), 3);
    }
  }
}

TEST(EngineSaveSecurityTest, Aes256FilesAreRenewedWithNewPasswords) {
  for (bool incremental : {false, true}) {
    SCOPED_TRACE(incremental ? "incremental" : "full");
    const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("enc-aes-256.pdf"));
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, original, "owner"), 0);
    document.GetInfo().SetTitle(L"Renewed");
    const SaveSecuritySettings settings = Settings(2, 32, "fresh-user", "fresh-owner");
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, incremental, false, true, &settings), 0);
    if (incremental) {
      ASSERT_GE(bytes.size(), original.size());
      EXPECT_TRUE(std::equal(original.begin(), original.end(), bytes.begin()));
    }
    const std::string path = ScratchFile("renewed.pdf", bytes);
    std::string report;
    EXPECT_TRUE(QpdfCheck(path, "fresh-user", &report)) << report;
    EXPECT_TRUE(QpdfCheck(path, "fresh-owner", &report)) << report;
    EXPECT_FALSE(QpdfCheck(path, "user"));
    CEngineDocument reopened;
    ASSERT_EQ(model_test::LoadBytes(reopened, bytes, "fresh-user"), 0);
    EXPECT_EQ(reopened.GetInfo().GetTitle(), L"Renewed");
  }
}

TEST(EngineSaveSecurityTest, RemovedSecurityLeavesAPlainFile) {
  for (const char* file : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file, "owner"), 0);
    SaveSecuritySettings settings = Settings(2, 32);
    settings.removeSecurity = 1;
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, true, &settings), 0);
    const std::string path = ScratchFile("plain.pdf", bytes);
    std::string report;
    EXPECT_TRUE(QpdfCheck(path, "", &report)) << report;
    EXPECT_TRUE(QpdfSaysNotEncrypted(path));
    EXPECT_EQ(model_test::QpdfPageCount(path), document.GetPageCount());
  }
}

TEST(EngineSaveSecurityTest, SettingsNotAppliedKeepTheFilesOwnSecurity) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "enc-aes-128.pdf", "user"), 0);
  SaveSecuritySettings settings = Settings(1, 5);
  settings.removeSecurity = 1;
  settings.apply = 0;
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false, &settings), 0);
  const std::string path = ScratchFile("kept.pdf", bytes);
  EXPECT_FALSE(QpdfSaysNotEncrypted(path));
  EXPECT_EQ(QpdfRevision(path, "owner"), "4");
  std::string report;
  EXPECT_TRUE(QpdfCheck(path, "user", &report)) << report;
  // Without settings, the same.
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false, nullptr), 0);
  EXPECT_TRUE(QpdfCheck(ScratchFile("kept2.pdf", bytes), "owner", &report)) << report;
}

TEST(EngineSaveSecurityTest, PasswordsNotGivenAreEmpty) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-graphics.pdf"), 0);
  SaveSecuritySettings settings = Settings(2, 16, "ignored-user", "owner3");
  settings.userPasswordGiven = 0;
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false, &settings), 0);
  const std::string path = ScratchFile("owner-only.pdf", bytes);
  std::string report;
  EXPECT_TRUE(QpdfCheck(path, "", &report)) << report;
  EXPECT_TRUE(QpdfCheck(path, "owner3", &report)) << report;
  EXPECT_FALSE(QpdfCheck(path, "ignored-user"));
}

}  // namespace
