// Saves with new standard security, methods 1 to 6 (RC4 40, RC4 128, RC4
// crypt filter, AESV2, AESV3 with R 5 and R 6): qpdf opens them with either
// password, reports the V, R and P that were asked for, and reads the same
// document as the unencrypted original.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/test_paths.h"

namespace {

// The tests load corpus documents, give a CPdfiumCreator new security, save, and let qpdf judge
// the written bytes. Order matters: security is set on the creator before the save runs, and the
// loaded document stays in scope because the creator works on it. The main test runs the rows of
// kMethods against several files and flag sets, with AdobeExtension and EncryptParameter reading
// back what the saved catalog and encryption settings say. Separate tests cover plain metadata,
// differing ciphertext for equal input, and new security in an incremental update.
constexpr uint32_t kPermissions = 0xFFFFF0C0;  // P -3904: printing and copying refused

// A row holds both input and expectation: cipher, keyBytes and encryptMetadata go to
// SetStandardSecurity, and the remaining numbers are what the saved file must then show.
struct Method {
  const char* name;
  // Cipher and key length together choose the revision: 2 with 16 bytes must give R 4, 2 with 32
  // bytes R 5, and 3 with 32 bytes R 6.
  int cipher;
  int keyBytes;
  // Two rows ask for cipher 1 with 16 bytes and differ only here: true must give V 2 R 3, false V
  // 4 R 4, whose crypt filters can leave the metadata plain.
  bool encryptMetadata;
  int version, revision;
  const char* qpdfMethod;  // qpdf's name of the stream method
  int headerVersion;       // lowest header version the save must write (10 x major + minor)
  int extensionLevel;      // the catalog's ADBE extension level; 0 for none
};

const Method kMethods[] = {
    {"Rc4_40", 1, 5, true, 1, 2, "RC4", 10, 0},       {"Rc4_128", 1, 16, true, 2, 3, "RC4", 10, 0},
    {"Rc4CryptFilter", 1, 16, false, 4, 4, "RC4", 10, 0}, {"AesV2", 2, 16, true, 4, 4, "AESv2", 16, 0},
    {"AesV3R5", 2, 32, true, 5, 5, "AESv3", 17, 3},   {"AesV3R6", 3, 32, true, 5, 6, "AESv3", 17, 8},
};

// The ADBE extension level of the file's catalog as qpdf reads it ("" when
// the catalog names none), and its base version.
std::string AdobeExtension(const std::string& path, const std::string& password, std::string* baseVersion = nullptr) {
  const std::string trailer = creator_test::QpdfOutput({"--show-object=trailer"}, path, password);
  // A missing root returns its own text rather than "", so a failed lookup cannot pass for a
  // catalog without an extension.
  const size_t root = trailer.find("/Root ");
  if (root == std::string::npos) return "no root";
  // Skips the six characters of "/Root " and stops at the next space: "/Root 12 0 R" gives "12",
  // which qpdf takes as an object number.
  const std::string number = trailer.substr(root + 6, trailer.find(' ', root + 6) - root - 6);
  const std::string catalog = creator_test::QpdfOutput({"--show-object=" + number}, path, password);
  const size_t adobe = catalog.find("/ADBE");
  if (adobe == std::string::npos) return "";
  // Cuts the entry at its first closing bracket pair, so the keys are looked up only inside the
  // ADBE dictionary and not in the rest of the catalog.
  const std::string entry = catalog.substr(adobe, catalog.find(">>", adobe) - adobe);
  auto valueOf = [&](const std::string& key) {
    const size_t at = entry.find(key);
    if (at == std::string::npos) return std::string();
    const size_t start = at + key.size() + 1;
    // The search for the end starts one character late, because a name value begins with a slash
    // itself: "/BaseVersion /1.7 " gives "/1.7", and "/ExtensionLevel 8 " gives "8".
    return entry.substr(start, entry.find_first_of(" >/", start + 1) - start);
  };
  // Written only once an ADBE entry was found; on the early returns the caller's string keeps its
  // old value.
  if (baseVersion) *baseVersion = valueOf("/BaseVersion");
  return valueOf("/ExtensionLevel");
}

// Reads one number from qpdf's JSON report. The password is fixed to "user", so it suits only
// files saved with that user password. Output that does not parse, or a missing level or key,
// gives -1, which matches no expected value.
int EncryptParameter(const std::string& path, const std::string& key) {
  pdfium_test::JsonValue json;
  if (!pdfium_test::ParseJson(creator_test::QpdfOutput({"--json=2", "--json-key=encrypt"}, path, "user"), &json)) return -1;
  const pdfium_test::JsonValue* encrypt = json.Find("encrypt");
  const pdfium_test::JsonValue* parameters = encrypt ? encrypt->Find("parameters") : nullptr;
  const pdfium_test::JsonValue* value = parameters ? parameters->Find(key) : nullptr;
  return value ? std::atoi(value->text.c_str()) : -1;
}

class EncryptedSave : public ::testing::TestWithParam<std::tuple<Method, const char*, uint32_t>> {};

// Each case saves once and then checks the header, the refusal without a password, both passwords,
// the catalog extension and finally the whole object graph.
TEST_P(EncryptedSave, QpdfOpensWithBothPasswordsAndReportsTheSetUp) {
  const auto& [method, file, flags] = GetParam();
  const std::string original = vantrel::testing::CorpusPath(file);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumCreator creator(loaded.document());
  const std::string owner = "owner";
  const std::string user = "user";
  ASSERT_TRUE(creator.SetStandardSecurity(reinterpret_cast<const uint8_t*>(owner.data()), owner.size(),
                                          reinterpret_cast<const uint8_t*>(user.data()), user.size(), method.cipher,
                                          method.keyBytes, kPermissions, method.encryptMetadata));
  std::vector<uint8_t> saved;
  ASSERT_EQ(creator_test::RunSave(&creator, flags | kPdfiumCreatorProgressive, &saved), 0);
  // Method, flags and file all go into the scratch name, so the cases do not overwrite each
  // other's output, as in "Rc4_40-0-gs-pdfa2.pdf".
  const std::string path = creator_test::WriteScratch(std::string(method.name) + "-" + std::to_string(flags) + "-" +
                                                          file,
                                                      saved);
  ASSERT_GT(saved.size(), 8u);
  // In "%PDF-1.7" the digits stand at offsets 5 and 7, giving 17; the size check above keeps both
  // reads in range. The test asks for at least the row's version, as a source may already have a
  // higher one.
  EXPECT_GE((saved[5] - '0') * 10 + (saved[7] - '0'), method.headerVersion);

  int code = 0;
  // qpdf exits with 2 on errors, and here a refused password is the error wanted.
  creator_test::QpdfOutput({"--check"}, path, {}, &code);
  EXPECT_EQ(code, 2) << "opens without a password";
  for (const char* password : {"user", "owner"}) {
    SCOPED_TRACE(password);
    std::string report;
    EXPECT_TRUE(creator_test::QpdfCheckClean(path, password, &report)) << report;
    const std::string shown = creator_test::QpdfOutput({"--show-encryption"}, path, password);
    EXPECT_EQ(creator_test::FieldOf(shown, "R = "), std::to_string(method.revision));
    // qpdf prints P as a signed 32-bit number, hence the cast before the comparison.
    EXPECT_EQ(creator_test::FieldOf(shown, "P = "), std::to_string(static_cast<int32_t>(kPermissions)));
    EXPECT_EQ(creator_test::FieldOf(shown, "Supplied password is "), std::string(password) + " password");
    // Below R 4 there are no crypt filters and the field is expected to be absent, so the row's
    // method name is compared only from R 4 on.
    EXPECT_EQ(creator_test::FieldOf(shown, "stream encryption method: "), method.revision < 4 ? "" : method.qpdfMethod);
  }
  std::string baseVersion;
  EXPECT_EQ(AdobeExtension(path, "user", &baseVersion), method.extensionLevel ? std::to_string(method.extensionLevel) : "");
  if (method.extensionLevel) {
    EXPECT_EQ(baseVersion, "/1.7");
  }
  // The extension entry belongs in the written catalog only; the in-memory document must come out
  // of the save without it.
  EXPECT_EQ(loaded.document()->GetRoot()->GetDictFor("Extensions"), nullptr) << "the document itself was changed";
  EXPECT_EQ(EncryptParameter(path, "V"), method.version);
  // The table counts bytes and qpdf bits: 5 becomes 40, 16 becomes 128 and 32 becomes 256.
  EXPECT_EQ(EncryptParameter(path, "bits"), method.keyBytes * 8);
  EXPECT_EQ(creator_test::GraphDifference(original, {}, path, "user"), "");
}

// Six methods, two files and two flag sets make 24 cases.
INSTANTIATE_TEST_SUITE_P(
    Methods, EncryptedSave,
    ::testing::Combine(::testing::ValuesIn(kMethods), ::testing::Values("gs-pdfa2.pdf", "rl-images.pdf"),
                       ::testing::Values(0u, kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams)),
    [](const ::testing::TestParamInfo<std::tuple<Method, const char*, uint32_t>>& info) {
      // gtest wants unique names made of letters, digits and underscores, so the file name goes
      // through TestName and the flags are appended as a number.
      return std::string(std::get<0>(info.param).name) + creator_test::TestName(std::get<1>(info.param)) + "_flags" +
             std::to_string(std::get<2>(info.param));
    });

// Looks for the XMP packet's opening tag in the raw saved bytes, once for each setting. The
// comparison works both ways: the tag must be there when metadata is left plain and must be gone
// when it is encrypted.
TEST(EncryptedSave, MetadataStaysPlainOnlyWhenAskedFor) {
  const std::string original = vantrel::testing::CorpusPath("gs-pdfa2.pdf");
  for (bool encryptMetadata : {false, true}) {
    creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
    ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
    CPdfiumCreator creator(loaded.document());
    const uint8_t user[] = {'u'};
    ASSERT_TRUE(creator.SetStandardSecurity(nullptr, 0, user, 1, 2, 16, kPermissions, encryptMetadata));
    std::vector<uint8_t> saved;
    ASSERT_EQ(creator_test::RunSave(&creator, kPdfiumCreatorObjectStreams, &saved), 0);
    const std::string text(saved.begin(), saved.end());
    EXPECT_EQ(text.find("<x:xmpmeta") != std::string::npos, !encryptMetadata);
    // The Encrypt dictionary is never packed and stays readable.
    EXPECT_NE(text.find("/Filter /Standard"), std::string::npos);
    const std::string path = creator_test::WriteScratch("metadata.pdf", saved);
    EXPECT_TRUE(creator_test::QpdfCheckClean(path, "u"));
  }
}

TEST(EncryptedSave, EqualDataEncryptsDifferentlyEachTime) {
  // Random IVs: two AES saves of the same document share no stream bytes.
  const std::string original = vantrel::testing::CorpusPath("rl-graphics.pdf");
  std::vector<std::string> saves;
  for (int i = 0; i < 2; ++i) {
    // The document is loaded afresh in each round, so both saves start from the same state.
    creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
    CPdfiumCreator creator(loaded.document());
    const uint8_t user[] = {'u'};
    ASSERT_TRUE(creator.SetStandardSecurity(user, 1, user, 1, 3, 32, kPermissions, true));
    std::vector<uint8_t> saved;
    ASSERT_EQ(creator_test::RunSave(&creator, 0, &saved), 0);
    saves.emplace_back(saved.begin(), saved.end());
  }
  const size_t at = saves[0].find("stream\r\n");
  ASSERT_NE(at, std::string::npos);
  // Forty characters cover the 8 of the marker, the 16-byte IV that PDF puts before AES data, and
  // the first 16-byte cipher block. The marker is searched for in each save separately, since the
  // offsets need not agree.
  EXPECT_NE(saves[0].substr(at, 40), saves[1].substr(saves[1].find("stream\r\n"), 40));
}

TEST(EncryptedSave, UpdateWithNewAes256SecurityAnnouncesItInTheCatalog) {
  const std::string original = vantrel::testing::CorpusPath("lo-sheet.pdf");
  creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const std::string path =
      creator_test::SaveToScratch(loaded.document(), kPdfiumCreatorIncremental, "update-aes256.pdf",
                                  [](CPdfiumCreator* creator) {
                                    const uint8_t user[] = {'u', 's', 'e', 'r'};
                                    // A failed ASSERT leaves only this lambda, not the test, so
                                    // the path is checked separately afterwards.
                                    ASSERT_TRUE(creator->SetStandardSecurity(user, 4, user, 4, 3, 32, kPermissions, 1));
                                  });
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, "user"));
  // An update appends to the file and cannot raise the version in the old header, so the catalog
  // has to carry the level. 8 is the value the R 6 row expects too.
  EXPECT_EQ(AdobeExtension(path, "user"), "8");
}

}  // namespace
