// Saves of encrypted files: the file's own security is kept by default (full
// saves and updates), removing it gives a file qpdf opens without a
// password, and renewing AES-256 passwords keeps the file key under the
// new passwords.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Documents that are already encrypted, and a few plain ones, are loaded, saved under different
// security choices and read back by qpdf. A creator left alone must keep the file's security,
// ResetSecurity must drop it, RenewStandardSecurity must change the passwords, and a reset
// followed by SetStandardSecurity must replace it. Such calls have to come before the save, which
// is why SaveToScratch takes a callback for the creator. Most results are compared with the source
// as whole object graphs, each side opened with its own password. The last test feeds a hand-built
// document to the creator to check that a save can be refused.
struct EncryptedFile {
  const char* name;
  const char* password;  // the user password qpdf and this library open it with
};

// Each file must also open with the owner password "owner": the tests pass that literal for every
// row, so a new row has to follow the same rule.
const EncryptedFile kFiles[] = {
    {"enc-rc4-40.pdf", "user"},   {"enc-rc4-128.pdf", "user"},         {"enc-aes-128.pdf", "user"},
    {"enc-aes-256.pdf", "user"},  {"enc-rc4-128-owneronly.pdf", ""},   {"enc-aes-256-owneronly.pdf", ""},
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Takes a file and a set of save flags; the flags stay within full saves, while updates have their
// own fixture below.
class EncryptedSource : public ::testing::TestWithParam<std::tuple<EncryptedFile, uint32_t>> {};

// No security call is made on the way to the save, so what is checked is the default. Revision and
// permissions are compared with the source's own report instead of constants, because the files
// differ in both.
TEST_P(EncryptedSource, FullSaveKeepsTheFilesSecurity) {
  const auto& [file, flags] = GetParam();
  const std::string original = vantrel::testing::CorpusPath(file.name);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(original, file.password);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const std::vector<uint8_t> saved = creator_test::Save(loaded.document(), flags);
  ASSERT_FALSE(saved.empty());
  // Flags and file name together keep the scratch files of the parameter cases apart.
  const std::string path = creator_test::WriteScratch(std::to_string(flags) + "-" + file.name, saved);

  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, file.password, &report)) << report;
  EXPECT_EQ(creator_test::QpdfPageCount(path, file.password), creator_test::QpdfPageCount(original, file.password));
  // An empty result means no difference. Both sides are decrypted by qpdf, so an object written
  // under a wrong key would show up here.
  EXPECT_EQ(creator_test::GraphDifference(original, file.password, path, file.password), "");
  const std::string before = creator_test::QpdfOutput({"--show-encryption"}, original, "owner");
  // Asking with the owner password also proves that it survived a save of a document loaded with
  // the other password.
  const std::string after = creator_test::QpdfOutput({"--show-encryption"}, path, "owner");
  EXPECT_EQ(creator_test::FieldOf(after, "R = "), creator_test::FieldOf(before, "R = "));
  EXPECT_EQ(creator_test::FieldOf(after, "P = "), creator_test::FieldOf(before, "P = "));
  EXPECT_EQ(creator_test::FieldOf(after, "Supplied password is "), "owner password");
}

// The callback resets the security on the creator before the save; the document itself was still
// loaded with its password, so its content can be written decrypted.
TEST_P(EncryptedSource, RemovedSecurityOpensWithoutPassword) {
  const auto& [file, flags] = GetParam();
  const std::string original = vantrel::testing::CorpusPath(file.name);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(original, file.password);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const std::string path =
      creator_test::SaveToScratch(loaded.document(), flags, "plain-" + std::to_string(flags) + "-" + file.name,
                                  [](CPdfiumCreator* creator) { creator->ResetSecurity(nullptr, nullptr, 0); });
  ASSERT_FALSE(path.empty());
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  // Opening without a password is not proof enough, since a file encrypted under an empty user
  // password opens that way too. qpdf's own statement settles it.
  EXPECT_NE(creator_test::QpdfOutput({"--show-encryption"}, path).find("File is not encrypted"), std::string::npos);
  EXPECT_EQ(creator_test::GraphDifference(original, file.password, path, {}), "");
}

// Six files and four flag sets give 24 cases for each of the two parameterized tests above.
INSTANTIATE_TEST_SUITE_P(Files, EncryptedSource,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(0u, kPdfiumCreatorNoSourceCopy,
                                                              kPdfiumCreatorObjectStreams,
                                                              kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams)),
                         [](const ::testing::TestParamInfo<std::tuple<EncryptedFile, uint32_t>>& info) {
                           return creator_test::TestName(std::get<0>(info.param).name) + "_flags" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Only the file varies here, because the save flag is fixed to an incremental update.
class EncryptedUpdate : public ::testing::TestWithParam<EncryptedFile> {};

// Changes one page, saves an update and examines the appended part alone, first as raw bytes and
// then through qpdf.
TEST_P(EncryptedUpdate, UpdateIsEncryptedWithTheFilesKey) {
  const EncryptedFile& file = GetParam();
  const std::string originalPath = vantrel::testing::CorpusPath(file.name);
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(originalPath);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath, file.password);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumDictionary* page = loaded.document()->GetPageDictionary(0);
  page->SetNewFor<CPdfiumNumber>("Rotate", 270);
  // Encryption covers strings but not numbers, so this string is the value that can reveal a
  // missing encryption; Rotate only shows that the change arrived.
  page->SetNewFor<CPdfiumString>("VantrelMark", CPdfiumByteString("secret words"));
  const std::vector<uint8_t> saved = creator_test::Save(loaded.document(), kPdfiumCreatorIncremental);
  // This must hold before the next lines: the prefix comparison and the offset of the update both
  // rely on saved being longer than the original.
  ASSERT_GT(saved.size(), original.size());
  // An update may only append, so the original bytes have to stand unchanged at the front.
  EXPECT_TRUE(std::equal(original.begin(), original.end(), saved.begin()));
  const std::string update(saved.begin() + static_cast<std::ptrdiff_t>(original.size()), saved.end());
  EXPECT_EQ(update.find("secret words"), std::string::npos) << "a string of the update is in clear";
  const std::string path = creator_test::WriteScratch(std::string("update-") + file.name, saved);
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, file.password, &report)) << report;
  // The same words that must not appear in the raw update must be readable once qpdf decrypts the
  // page object, which shows that they were encrypted with the key the file's password leads to.
  const std::string shown =
      creator_test::QpdfOutput({"--show-object=" + std::to_string(page->GetObjNum())}, path, file.password);
  EXPECT_NE(shown.find("/Rotate 270"), std::string::npos);
  EXPECT_NE(shown.find("secret words"), std::string::npos);
}

// Six cases, one for each file, named after the file alone.
INSTANTIATE_TEST_SUITE_P(Files, EncryptedUpdate, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<EncryptedFile>& info) { return creator_test::TestName(info.param.name); });

// Renews the passwords of the AES-256 file and saves it; the path.
std::string SaveRenewed(uint32_t flags, std::string* key) {
  // Writes the file key reported by qpdf to *key without a null check, so the caller has to pass a
  // valid string. The key is read with the new user password, so it also depends on the renewal
  // having worked.
  const std::string originalPath = vantrel::testing::CorpusPath("enc-aes-256.pdf");
  creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath, "owner");
  // EXPECT is used throughout because gtest's ASSERT macros need a function that returns void.
  EXPECT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumCreator creator(loaded.document());
  const std::string owner = "new owner";
  const std::string user = "new user";
  EXPECT_TRUE(creator.RenewStandardSecurity(reinterpret_cast<const uint8_t*>(owner.data()), owner.size(),
                                            reinterpret_cast<const uint8_t*>(user.data()), user.size(), 3, 32,
                                            0xFFFFF0C0, 1));
  std::vector<uint8_t> saved;
  EXPECT_EQ(creator_test::RunSave(&creator, flags, &saved), 0);
  // The flags are part of the name, so the three saves of the caller get separate files.
  const std::string path = creator_test::WriteScratch("renewed-" + std::to_string(flags) + ".pdf", saved);
  *key = creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption-key", "--show-encryption"}, path, "new user"),
              "Encryption key = ");
  return path;
}

// Keeping the key is what lets an update leave the old encrypted objects where they are: only the
// password entries change, and the new passwords have to lead to the same key.
TEST(RenewedSecurity, UpdatesAndFullSavesKeepTheFileKey) {
  const std::string originalPath = vantrel::testing::CorpusPath("enc-aes-256.pdf");
  const std::string originalKey =
      creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption-key", "--show-encryption"}, originalPath, "user"),
           "Encryption key = ");
  // Without this check two failed lookups, both empty, would compare as equal keys.
  ASSERT_FALSE(originalKey.empty());
  // One incremental update and two full saves, the second with object streams; all must report the
  // same key.
  for (uint32_t flags : {kPdfiumCreatorIncremental, 0u, kPdfiumCreatorObjectStreams}) {
    SCOPED_TRACE(flags);
    std::string key;
    const std::string path = SaveRenewed(flags, &key);
    EXPECT_EQ(key, originalKey);
    for (const char* password : {"new user", "new owner"}) {
      std::string report;
      EXPECT_TRUE(creator_test::QpdfCheckClean(path, password, &report)) << report;
    }
    int code = 0;
    creator_test::QpdfOutput({"--check"}, path, "user", &code);
    // Exit code 2 is qpdf's error status, wanted here because "user" was replaced by "new user".
    EXPECT_EQ(code, 2) << "the old password still opens the file";
    const std::string shown = creator_test::QpdfOutput({"--show-encryption"}, path, "new owner");
    EXPECT_EQ(creator_test::FieldOf(shown, "R = "), "6");
    // The renewal also sets new permissions: 0xFFFFF0C0 read as a signed 32-bit number is -3904.
    EXPECT_EQ(creator_test::FieldOf(shown, "P = "), "-3904");
    EXPECT_EQ(creator_test::GraphDifference(originalPath, "user", path, "new user"), "");
  }
}

// Runs over all files and uses the return value of the renewal as the expectation for every
// password check that follows.
TEST(RenewedSecurity, EachFileAnswersAsItsPasswordsEndUp) {
  // Below revision 5 the passwords derive the file key: the renewal is
  // refused and the old passwords stay; from revision 5 the new ones
  // replace them. qpdf must see the same in the saved file.
  const std::string owner = "new owner";
  const std::string user = "new user";
  for (const EncryptedFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const std::string originalPath = vantrel::testing::CorpusPath(file.name);
    // The revision comes from qpdf and not from the table, so the expected answer does not depend
    // on the library under test.
    const std::string revision =
        creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption"}, originalPath, "owner"), "R = ");
    creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath, file.password);
    ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
    CPdfiumCreator creator(loaded.document());
    const bool renewed = creator.RenewStandardSecurity(reinterpret_cast<const uint8_t*>(owner.data()), owner.size(),
                                                       reinterpret_cast<const uint8_t*>(user.data()), user.size(), 3,
                                                       32, 0xFFFFF0C0, 1);
    // For example, R 3 must give false and R 6 must give true.
    EXPECT_EQ(renewed, std::stoi(revision) >= 5) << "R " << revision;
    std::vector<uint8_t> saved;
    // The save goes ahead even after a refusal, to show that the refused call left the file's
    // security as it was.
    ASSERT_EQ(creator_test::RunSave(&creator, 0, &saved), 0);
    const std::string path = creator_test::WriteScratch(std::string("renew-answer-") + file.name, saved);
    for (const std::string& password : {user, owner}) {
      int code = 0;
      creator_test::QpdfOutput({"--check"}, path, password, &code);
      // Exit code 0 means the password opened the file and the check found nothing. After a
      // refusal both new passwords must fail, after a renewal both must work.
      EXPECT_EQ(code == 0, renewed) << "new password " << password;
    }
    for (const std::string& password : {std::string(file.password), std::string("owner")}) {
      int code = 0;
      creator_test::QpdfOutput({"--check"}, path, password, &code);
      // The mirror image of the loop above: the old passwords work exactly when the renewal was
      // refused, so one set of passwords is valid and never both.
      EXPECT_EQ(code == 0, !renewed) << "old password \"" << password << "\"";
    }
    // Chooses the owner password that is valid for this outcome. The revision has to equal the
    // source's in either case.
    const std::string shown = creator_test::QpdfOutput({"--show-encryption"}, path, renewed ? owner : "owner");
    EXPECT_EQ(creator_test::FieldOf(shown, "R = "), revision);
  }
}

// With nothing to renew, the call must succeed and act as a new set-up. Cipher 3 with 32 bytes
// then gives R 6.
TEST(RenewedSecurity, WithoutSecurityItSetsUpNewSecurity) {
  creator_test::LoadedPdf loaded = creator_test::LoadFile(vantrel::testing::CorpusPath("rl-tables.pdf"));
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const std::string path =
      creator_test::SaveToScratch(loaded.document(), 0, "renew-plain.pdf", [](CPdfiumCreator* creator) {
        const uint8_t user[] = {'u'};
        // 0xFFFFFFFC sets every permission bit and leaves the two lowest clear, as PDF requires of
        // P.
        EXPECT_TRUE(creator->RenewStandardSecurity(user, 1, user, 1, 3, 32, 0xFFFFFFFC, 1));
      });
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, "u"));
  EXPECT_EQ(creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption"}, path, "u"), "R = "), "6");
}

// A plain TEST that shares only its suite name with the fixture above; it takes no parameters and
// runs once.
TEST(EncryptedUpdate, NewSecurityInAnUpdateRewritesEveryObject) {
  // An update cannot leave the file's objects under the old (here: no) key.
  const std::string originalPath = vantrel::testing::CorpusPath("lo-sheet.pdf");
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(originalPath);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumCreator creator(loaded.document());
  const uint8_t user[] = {'u'};
  ASSERT_TRUE(creator.SetStandardSecurity(user, 1, user, 1, 2, 16, 0xFFFFFFFC, 1));
  std::vector<uint8_t> saved;
  ASSERT_EQ(creator_test::RunSave(&creator, kPdfiumCreatorIncremental, &saved), 0);
  // Rewriting every object does not touch the old bytes: the new versions are appended and take
  // precedence over them.
  EXPECT_TRUE(std::equal(original.begin(), original.end(), saved.begin()));
  const std::string path = creator_test::WriteScratch("update-new-security.pdf", saved);
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, "u", &report)) << report;
  // qpdf applies the new key to the whole file, so an object left in its old plain form would be
  // decrypted into something else and differ from the source.
  EXPECT_EQ(creator_test::GraphDifference(originalPath, {}, path, "u"), "");
}

TEST(EncryptedSource, NewSecurityReplacesTheFilesOwn) {
  // The engine's order: reset to none, then the new set-up.
  const std::string originalPath = vantrel::testing::CorpusPath("enc-rc4-128.pdf");
  // Both rounds write the same scratch name, so each one finishes its checks before the next save.
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams}) {
    creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath, "user");
    ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
    const std::string path = creator_test::SaveToScratch(
        loaded.document(), flags, "reencrypted.pdf", [](CPdfiumCreator* creator) {
          creator->ResetSecurity(nullptr, nullptr, 0);
          const uint8_t user[] = {'n', 'e', 'w'};
          // No owner password is passed, only the three bytes of "new" as the user password.
          EXPECT_TRUE(creator->SetStandardSecurity(nullptr, 0, user, 3, 3, 32, 0xFFFFFFFC, 1));
        });
    ASSERT_FALSE(path.empty());
    std::string report;
    EXPECT_TRUE(creator_test::QpdfCheckClean(path, "new", &report)) << report;
    // The source uses RC4, so R 6 can only come from the new set-up.
    EXPECT_EQ(creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption"}, path, "new"), "R = "), "6");
    // Needs both passwords: the source still opens with "user", the result with "new".
    EXPECT_EQ(creator_test::GraphDifference(originalPath, "user", path, "new"), "");
  }
}

// The reverse of adding security in an update: the old objects are still encrypted in the front
// part of the file. One that was not written again in plain form would be read as it stands and
// show up in the graph comparison.
TEST(EncryptedUpdate, RemovedSecurityInAnUpdateOpensWithoutPassword) {
  const std::string originalPath = vantrel::testing::CorpusPath("enc-aes-128.pdf");
  creator_test::LoadedPdf loaded = creator_test::LoadFile(originalPath, "user");
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const std::string path = creator_test::SaveToScratch(
      loaded.document(), kPdfiumCreatorIncremental, "update-plain.pdf",
      [](CPdfiumCreator* creator) { creator->ResetSecurity(nullptr, nullptr, 0); });
  ASSERT_FALSE(path.empty());
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  EXPECT_EQ(creator_test::GraphDifference(originalPath, "user", path, {}), "");
}

TEST(EncryptedSource, SavingWithoutTheFilesHandlerIsRefused) {
  // A document whose trailer names an Encrypt dictionary that no handler
  // opened would lose its protection: the save is refused until the caller
  // resets the security.
  const std::string text =
      "%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n2 0 obj\n<</Type/Pages/Kids[]/Count 0>>\nendobj\n";
  // The text has no cross-reference table and no trailer, so the parser is given only the syntax
  // and the test supplies the trailer itself.
  CPdfiumParser parser;
  ASSERT_TRUE(parser.InitSyntax(new CPdfiumMemoryFileRead(Bytes(text)), 0, true));
  CPdfiumParsedDocument* parsed = parser.CreateDocument();
  ASSERT_NE(parsed, nullptr);
  auto trailer = std::make_unique<CPdfiumDictionary>();
  // Points at object 1 of the text, the catalog, so that the document has a root.
  trailer->SetNewFor<CPdfiumReference>("Root", parsed, 1u);
  auto* encrypt = trailer->SetNewFor<CPdfiumDictionary>("Encrypt");
  // The dictionary names a filter and nothing else. Its presence in the trailer, without a
  // handler, is what the save has to notice.
  encrypt->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("Standard"));
  // Has to come before FromParser, so that the document is built on a parser that already has its
  // root and Encrypt entry. The trailer is moved away here and must not be used afterwards.
  parser.SetTrailer(std::move(trailer));
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  ASSERT_NE(document, nullptr);
  CPdfiumCreator creator(document);
  CPdfiumMemoryFileWrite writer;
  // The refusal shows as a false return from Start.
  EXPECT_FALSE(creator.Start(&writer, 0));
  // A second creator on the same document, writer and flags differs only in the reset, so its
  // success shows that the reset is what lifts the refusal.
  CPdfiumCreator reset(document);
  reset.ResetSecurity(nullptr, nullptr, 0);
  EXPECT_TRUE(reset.Start(&writer, 0));
}

}  // namespace
