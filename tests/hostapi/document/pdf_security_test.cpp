// The document's security object and its permission editor: the answers
// for the corpus's encrypted files against qpdf, the owner password that
// changing rights needs, new security written by the library's own writer
// and checked with qpdf, and the permission editor's bit rules.

#include <gtest/gtest.h>

#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_security.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_permissions.h"
#include "api/std_wide_string.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/output_stream.h"
#include "tests/support/test_paths.h"
#include "hostapi/base/private_ids.h"

namespace {

using OutputStream = vantrel::testing::COutputStream;

using model_test::MemoryHostStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;

// Checks the security object with qpdf as the independent reader: a corpus file is loaded with a
// password, its IPdfSecurity is queried or given new settings, the document is saved with it, and
// qpdf reads the result back. Loaded, SaveWith and Encryption are these steps, and the tests chain
// them in that order. The suite set-up wires the library once, before the first document is made.
// Settings given to SetSecurity show in the file when a save is handed that object, whereas
// CreateSecurity returns a separate object to save with. The permission editor is tested alone, on
// plain bit values without a document.
class SecurityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  static PdfRef<IPdfDocument> Loaded(const std::string& name, const std::string& password) {
    PdfRef<IPdfDocument> document(NewPdfDocument());
    // This reference to the stream ends with the function, so whatever the document still needs
    // from its input it has to hold itself.
    PdfRef<MemoryHostStream> input(new MemoryHostStream(ReadFileBytes(CorpusPath(name))));
    // EXPECT rather than ASSERT, because gtest's fatal assertions return void and cannot stand in
    // a function with a result. A failed load is therefore reported, but the document is still
    // returned to the test.
    EXPECT_EQ(document->Load(input.Get(), password.c_str(), static_cast<uint32_t>(password.size())),
              kPdfLoadSuccess);
    return document;
  }

  // Saves through slot 44 with `security` into a scratch file; its path.
  static std::string SaveWith(IPdfDocument* document, IPdfSecurity* security, const std::string& name) {
    // The save goes to memory first and reaches the disk as one block, so qpdf sees a complete
    // file. Saving under a name used before replaces the earlier file.
    PdfRef<OutputStream> stream(new OutputStream);
    EXPECT_TRUE(document->SaveWithWriter(stream.Get(), nullptr, security, nullptr));
    const std::string path = vantrel::testing::ScratchDir() + "/" + name;
    vantrel::testing::WriteFileBytes(path, stream->bytes.data(), stream->bytes.size());
    return path;
  }

  // Runs qpdf anew on each call: tests write different content to the same scratch path, and an
  // answer remembered for the same command line would describe the earlier file.
  static std::string Encryption(const std::string& path, const std::string& password) {
    return RunToolUncached({"qpdf", "--show-encryption", "--password=" + password, path}).output;
  }
};

TEST_F(SecurityTest, UnencryptedDocumentAnswers) {
  PdfRef<IPdfDocument> document = Loaded("rl-tables.pdf", "");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  ASSERT_TRUE(security);
  // Method 0 stands for no encryption, and the permissions are then all ones, not zero, so that a
  // caller testing a bit finds it granted.
  EXPECT_EQ(security->GetEncryptionMethod(), 0u);
  EXPECT_EQ(security->GetPermissions(), 0xFFFFFFFFu);
  EXPECT_TRUE(security->IsMetadataEncrypted());
  // With nothing to unlock, a password is accepted whatever it says. The last argument picks the
  // side: true checks the user password, false the owner password.
  EXPECT_TRUE(security->CheckPassword("anything", 8, true));
  // False here is no plain answer but a refused question, since without encryption there is no
  // owner. The caller can tell the two apart by the last error.
  EXPECT_FALSE(security->IsOwner());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  void* record = nullptr;
  // The security record can be queried without encryption too, so a save can be given this object
  // for a plain document.
  EXPECT_TRUE(security->QueryInterface(kPdfSecurityRecordId, &record));
  EXPECT_NE(record, nullptr);
}

TEST_F(SecurityTest, EncryptedCorpusMatchesQpdf) {
  struct Case {
    const char* name;
    const char* password;
    uint32_t method;
    // Whether the password used for loading was the owner's. The two files that have just an owner
    // password open with an empty user password and so report false.
    bool owner;
  };
  for (const Case& c : {Case{"enc-rc4-40.pdf", "user", 1, false}, Case{"enc-rc4-128.pdf", "owner", 2, true},
                        Case{"enc-aes-128.pdf", "user", 4, false}, Case{"enc-aes-256.pdf", "owner", 6, true},
                        Case{"enc-aes-256-owneronly.pdf", "", 6, false},
                        Case{"enc-rc4-128-owneronly.pdf", "", 2, false}}) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfDocument> document = Loaded(c.name, c.password);
    PdfRef<IPdfSecurity> security(document->GetSecurity());
    ASSERT_TRUE(security);
    EXPECT_EQ(security->GetEncryptionMethod(), c.method);
    EXPECT_EQ(security->IsOwner(), c.owner);
    const std::string qpdf =
        RunTool({"qpdf", "--show-encryption", std::string("--password=") + c.password, CorpusPath(c.name)}).output;
    // qpdf prints P as a signed decimal while the interface returns it unsigned: 0xFFFFFFFC has to
    // be looked up as -4. The line break in the search text keeps P = -4 from matching P = -44.
    const int32_t p = static_cast<int32_t>(security->GetPermissions());
    EXPECT_NE(qpdf.find("P = " + std::to_string(p) + "\n"), std::string::npos) << qpdf;
    // The check does not depend on how the file was opened: "owner" passes on the owner side even
    // where the document was loaded with the user password.
    EXPECT_TRUE(security->CheckPassword("owner", 5, false));
    EXPECT_FALSE(security->CheckPassword("wrong", 5, false));
    EXPECT_FALSE(security->CheckPassword("wrong", 5, true));
    // A null password is a bad argument and not the empty password. The owner-only files would
    // accept the empty one as the user password, so the two must not be mixed up.
    EXPECT_FALSE(security->CheckPassword(nullptr, 0, true));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }
}

TEST_F(SecurityTest, ChangingRightsNeedsTheOwnerPassword) {
  // Loaded with the user password on purpose. The right to change security is decided by the
  // password passed to each call, so the same object can refuse first and agree later in this
  // test.
  PdfRef<IPdfDocument> document = Loaded("enc-aes-256.pdf", "user");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // The user password opens the file but may not remove or replace its
  // security.
  EXPECT_FALSE(security->SetSecurity("user", 4, 0, 0, nullptr, kPdfNoPassword, nullptr, kPdfNoPassword, 0, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // CreateSecurity asks for the owner password as SetSecurity does, and answers null with the same
  // error code.
  EXPECT_EQ(security->CreateSecurity("user", 4, 0, 4, "a", 1, "b", 1, 0xFFFFFFFF, true), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Keeping the owner password does not get round the check: the user password is refused with
  // this flag as well.
  EXPECT_EQ(security->CreateSecurity("user", 4, kPdfKeepOwnerPassword, 4, "a", 1, nullptr, 0, 0xFFFFFFFF, true),
            nullptr);
  // With the owner password the removal is recorded and written.
  ASSERT_TRUE(security->SetSecurity("owner", 5, 0, 0, nullptr, kPdfNoPassword, nullptr, kPdfNoPassword, 0, true));
  const std::string path = SaveWith(document.Get(), security.Get(), "decrypted.pdf");
  EXPECT_NE(Encryption(path, "").find("File is not encrypted"), std::string::npos);
  // A clean check shows that the content was written decrypted too. Dropping just the encryption
  // entry would leave streams that qpdf cannot decode.
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
}

TEST_F(SecurityTest, NewSecurityOfEveryMethodMatchesQpdf) {
  struct Case {
    uint32_t method;
    // The rights asked for, before the writer completes them. Asking for 8 (modify) adds 0x20,
    // 0x100 and 0x400 to the fixed bits 0xFFFFF0C0, giving 0xFFFFF5E8, which is -2584. Asking for
    // 0x10 (copy) adds 0x200, giving 0xFFFFF2D0, which is -3376.
    uint32_t permissions;
    const char* revision;
    const char* p;
    const char* cipher;  // of the crypt filter; empty below V 4
  };
  // Method 1 turns 4 (print) into 0xFFFFF8C4, which is -1852, as the high-quality bit 0x800 comes
  // along. Method 6 reaches the same value from 0x804. All ones become 0xFFFFFFFC, or -4, because
  // the lowest two bits are written as zero.
  for (const Case& c : {Case{1, 4, "R = 2", "P = -1852", ""}, Case{2, 0xFFFFFFFF, "R = 3", "P = -4", ""},
                        Case{3, 8, "R = 4", "P = -2584", "RC4"}, Case{4, 8, "R = 4", "P = -2584", "AESv2"},
                        Case{5, 0x10, "R = 5", "P = -3376", "AESv3"},
                        Case{6, 0x804, "R = 6", "P = -1852", "AESv3"}}) {
    SCOPED_TRACE(c.method);
    // A fresh document for each method, so that no case builds on the security of the one before.
    // It is opened as the user, and the owner password goes to CreateSecurity.
    PdfRef<IPdfDocument> document = Loaded("enc-rc4-128.pdf", "user");
    PdfRef<IPdfSecurity> current(document->GetSecurity());
    PdfRef<IPdfSecurity> created(current->CreateSecurity("owner", 5, 0, c.method, "new-user", 8, "new-owner", 9,
                                                         c.permissions, true));
    ASSERT_TRUE(created);
    const std::string path = SaveWith(document.Get(), created.Get(), "secured.pdf");
    const std::string asOwner = Encryption(path, "new-owner");
    // Revision and P are searched as two adjoining lines, so a P value printed elsewhere in the
    // output cannot satisfy the check.
    EXPECT_NE(asOwner.find(std::string(c.revision) + "\n" + c.p + "\n"), std::string::npos) << asOwner;
    EXPECT_NE(asOwner.find("Supplied password is owner password"), std::string::npos);
    // qpdf names the crypt filter's method from V 4 on.
    if (*c.cipher) {
      EXPECT_NE(asOwner.find(std::string("stream encryption method: ") + c.cipher), std::string::npos) << asOwner;
    }
    EXPECT_NE(Encryption(path, "new-user").find("Supplied password is user password"), std::string::npos);
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=new-user", path}).exitCode, 0);
    // The source's owner password must have stopped working. qpdf exits with 2 on an error, here
    // because "owner" is neither of the new passwords.
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=owner", path}).exitCode, 2);
  }
}

TEST_F(SecurityTest, SetSecurityRecordsAndKeepsTheDocumentsSecurityOtherwise) {
  PdfRef<IPdfDocument> document = Loaded("enc-aes-128.pdf", "owner");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // Without recorded settings the document's own security is written.
  std::string path = SaveWith(document.Get(), security.Get(), "kept.pdf");
  EXPECT_NE(Encryption(path, "user").find("Supplied password is user password"), std::string::npos);
  // Keeping the owner side, the method and the permissions with a new user
  // password.
  ASSERT_TRUE(security->SetSecurity("owner", 5, kPdfKeepOwnerPassword | kPdfKeepMethod | kPdfKeepPermissions, 0,
                                    "fresh", 5, nullptr, 0, 0, true));
  path = SaveWith(document.Get(), security.Get(), "renewed.pdf");
  // The owner password was not passed as the new one, just kept by flag, so "owner" opening the
  // file as owner shows that it was carried over.
  const std::string qpdf = Encryption(path, "owner");
  EXPECT_NE(qpdf.find("Supplied password is owner password"), std::string::npos) << qpdf;
  // The method argument was 0, which without kPdfKeepMethod would remove the encryption. The flag
  // takes precedence, and the file stays with AES.
  EXPECT_NE(qpdf.find("stream encryption method: AESv2"), std::string::npos);
  EXPECT_NE(Encryption(path, "fresh").find("Supplied password is user password"), std::string::npos);
}

TEST_F(SecurityTest, SaveWithoutSecurityObjectKeepsTheLoadedFilesSecurity) {
  struct Case {
    const char* name;
    const char* password;  // the one the file is opened and checked with
  };
  for (const Case& c : {Case{"enc-rc4-40.pdf", "user"}, Case{"enc-rc4-128.pdf", "user"},
                        Case{"enc-aes-128.pdf", "user"}, Case{"enc-aes-256.pdf", "user"},
                        Case{"enc-rc4-128-owneronly.pdf", ""}, Case{"enc-aes-256-owneronly.pdf", ""},
                        Case{"enc-aes-128.pdf", "owner"}}) {
    SCOPED_TRACE(std::string(c.name) + " opened with \"" + c.password + "\"");
    // The last case opens a file as owner that an earlier case opens as user, since the password
    // used for loading must not change which security is written.
    PdfRef<IPdfDocument> document = Loaded(c.name, c.password);
    PdfRef<IPdfPages> pages(document->GetPages());
    ASSERT_TRUE(pages);
    PdfRef<IPdfPage> first(pages->GetPage(0));
    ASSERT_TRUE(first && pages->RemovePage(first.Get()));  // a change to write
    const std::string path = SaveWith(document.Get(), nullptr, "kept.pdf");
    // Method, revision, permissions and the user password are the source's.
    EXPECT_EQ(Encryption(path, c.password), Encryption(CorpusPath(c.name), c.password));
    // The owner password still opens it as the owner: O and U stay valid.
    EXPECT_NE(Encryption(path, "owner").find("Supplied password is owner password"), std::string::npos);
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", std::string("--password=") + c.password, path}).exitCode, 0);
    // The page count proves that the removal reached the file and that the security was not kept
    // by merely copying the source. A source of 3 pages must print "2" and a line break here.
    EXPECT_EQ(RunToolUncached({"qpdf", "--password=owner", "--show-npages", path}).output,
              std::to_string(std::stoi(RunTool({"qpdf", "--password=owner", "--show-npages", CorpusPath(c.name)})
                                           .output) - 1) + "\n");
  }
  // The document's security object writes its security into one save after
  // another.
  PdfRef<IPdfDocument> document = Loaded("enc-aes-256.pdf", "user");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // Two saves from one object show that writing does not use up or alter its security. Were the
  // first save to change it, the second comparison would fail.
  for (const char* name : {"first.pdf", "second.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = SaveWith(document.Get(), security.Get(), name);
    EXPECT_EQ(Encryption(path, "user"), Encryption(CorpusPath("enc-aes-256.pdf"), "user"));
  }
  // A file without security stays without.
  PdfRef<IPdfDocument> plain = Loaded("rl-tables.pdf", "");
  const std::string path = SaveWith(plain.Get(), nullptr, "plain.pdf");
  EXPECT_NE(Encryption(path, "").find("File is not encrypted"), std::string::npos);
}

TEST_F(SecurityTest, CreateSecurityOnUnencryptedDocument) {
  // The empty current password is enough below, because a document without encryption accepts any
  // password on the owner check.
  PdfRef<IPdfDocument> document = Loaded("rl-tables.pdf", "");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // Keeping a method the document does not have leaves nothing to make.
  EXPECT_EQ(security->CreateSecurity("", 0, kPdfKeepMethod, 4, "u", 1, "o", 1, 0xFFFFFFFF, true), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // An empty user password with a real owner password: the saved file opens without asking, and
  // "o" is needed for the owner's rights.
  PdfRef<IPdfSecurity> created(security->CreateSecurity("", 0, 0, 6, "", 0, "o", 1, 0xFFFFFFFF, true));
  ASSERT_TRUE(created);
  // The method comes from the handler of a parsed file, so it stays 0 although method 6 was
  // requested. What will be written shows up in the saved file instead.
  EXPECT_EQ(created->GetEncryptionMethod(), 0u);  // no parser handler behind it
  EXPECT_TRUE(created->IsOwner());
  // Passwords are checked against the new settings before anything is saved.
  EXPECT_TRUE(created->CheckPassword("o", 1, false));
  EXPECT_FALSE(created->CheckPassword("x", 1, false));
  const std::string path = SaveWith(document.Get(), created.Get(), "created.pdf");
  // The empty password is enough for qpdf to read the settings, and the full rights 0xFFFFFFFF
  // arrive as -4.
  EXPECT_NE(Encryption(path, "").find("R = 6\nP = -4\n"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
}

TEST_F(SecurityTest, HostileArgumentsAreRefused) {
  PdfRef<IPdfDocument> document = Loaded("enc-rc4-40.pdf", "user");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // This length is 2 to the power of 32 and would become 0 if it were cut to 32 bits. It has to be
  // refused before narrowing, or the call would test an empty password.
  EXPECT_FALSE(security->CheckPassword("owner", 0x100000000ull, false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The buffer holds one character, so the length must be refused before the password is read.
  // 0x80000000 is also the first value that turns negative as a signed 32-bit length.
  EXPECT_FALSE(security->SetSecurity("owner", 5, 0, 4, "u", 0x80000000ull, "o", 1, 0, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(security->SetSecurity(nullptr, 0, 0, 4, "u", 1, "o", 1, 0, true));
  EXPECT_FALSE(security->CheckPasswordWide(nullptr, 0, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Method 7 records no cipher: the save refuses instead of writing an
  // unencrypted file.
  ASSERT_TRUE(security->SetSecurity("owner", 5, 0, 7, "u", 1, "o", 1, 0, true));
  PdfRef<OutputStream> stream(new OutputStream);
  // SetSecurity accepted the unknown method, so this save is where it comes to light, as a false
  // result with kLoadFailed.
  EXPECT_FALSE(document->SaveWithWriter(stream.Get(), nullptr, security.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

TEST_F(SecurityTest, PasswordEncodingByMethod) {
  PdfRef<IPdfDocument> document = Loaded("enc-aes-256.pdf", "user");
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  // The two accented letters lie outside ASCII, which is where the encodings differ. The plain
  // letter between them is the same in both.
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"\u00e9t\u00e9"));
  PdfRef<IPdfByteString> pdfDoc(security->EncodePassword(text.Get(), 2));
  ASSERT_TRUE(pdfDoc);
  // Up to the older methods a character takes one byte, so the result has 3 bytes. In the literal
  // the escape \xE9 ends before the t because t is no hex digit.
  EXPECT_EQ(std::string(pdfDoc->GetString(), pdfDoc->GetLength()), "\xE9t\xE9");
  PdfRef<IPdfByteString> utf8(security->EncodePassword(text.Get(), 6));
  // Method 6 takes UTF-8: U+00E9 becomes C3 A9, and the same text is 5 bytes long.
  EXPECT_EQ(std::string(utf8->GetString(), utf8->GetLength()), "\xC3\xA9t\xC3\xA9");
  // Method 0 has no password encoding to choose, so the answer is null and not an empty string.
  EXPECT_EQ(security->EncodePassword(text.Get(), 0), nullptr);
  EXPECT_EQ(security->EncodePassword(nullptr, 4), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // kPdfLengthToNul measures the text up to its terminator, while the next call gives the length
  // in characters.
  EXPECT_TRUE(security->CheckPasswordWide(L"owner", kPdfLengthToNul, false));
  EXPECT_TRUE(security->CheckPasswordWide(L"user", 4, true));
}

TEST(PdfPermissions, LevelAndBitRules) {
  PdfRef<CPdfPermissions> all(new CPdfPermissions(0xFFFFFFFF, 4, true));
  EXPECT_EQ(all->GetPrintLevel(), 2u);
  EXPECT_EQ(all->GetChangeLevel(), 4u);
  all->SetChangeLevel(3);
  // Level 3 clears 0x8 (modify) and 0x400 (assemble) from all ones and leaves the other bits
  // alone, including the reserved ones: 0xFFFFFFFF less 0x408 is 0xFFFFFBF7.
  EXPECT_EQ(all->GetPermissionBits(), 0xFFFFFBF7u);
  EXPECT_EQ(all->GetChangeLevel(), 3u);
  all->SetChangeLevel(9);  // no such level: nothing changes
  EXPECT_EQ(all->GetChangeLevel(), 3u);
  // Bits are counted from 1, so 7, 8 and 13 mean 0x40, 0x80 and 0x1000. They are set in the value
  // but reserved, and a reserved bit is no permission.
  EXPECT_FALSE(all->HasPermission(7));
  EXPECT_FALSE(all->HasPermission(8));
  EXPECT_FALSE(all->HasPermission(13));
  EXPECT_TRUE(all->HasPermission(12));
  // Level 1 is printing without high quality: bit 12 (0x800) goes and bit 3 (0x4) stays.
  all->SetPrintLevel(1);
  EXPECT_FALSE(all->HasPermission(12));
  EXPECT_TRUE(all->HasPermission(3));
  all->SetCanCopy(false);
  EXPECT_TRUE(all->CanExtractForAccessibility());  // 0x200 stays
  all->SetExtractForAccessibility(false);
  EXPECT_FALSE(all->CanExtractForAccessibility());

  struct Case {
    uint32_t p;
    uint32_t method;
    uint32_t print;
    uint32_t change;
  };
  // Modify brings the other change rights; RC4 40-bit gives high-quality
  // printing with printing; methods outside 1 to 7 give P 0xFFFFFFFE.
  for (const Case& c : {Case{0xFFFFF0C8, 4, 0, 4}, Case{0xFFFFF0C4, 1, 2, 0}, Case{0xFFFFF0E0, 2, 0, 3},
                        Case{0xFFFFF4C0, 1, 0, 0}, Case{0xFFFFF4C0, 2, 0, 1}, Case{0, 0, 2, 4}}) {
    PdfRef<CPdfPermissions> editor(new CPdfPermissions(c.p, c.method, true));
    EXPECT_EQ(editor->GetPrintLevel(), c.print) << std::hex << c.p << " method " << c.method;
    EXPECT_EQ(editor->GetChangeLevel(), c.change) << std::hex << c.p << " method " << c.method;
  }
}

}  // namespace
