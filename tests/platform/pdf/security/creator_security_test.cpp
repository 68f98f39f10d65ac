// The writer's encryption set-up: new standard set-ups for each cipher and
// key length, renewal of AES-256 set-ups, reset, and the identifier array.
// Whether qpdf opens files written with these set-ups is checked by the
// writer's own tests.

#include <gtest/gtest.h>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/pdfium_creator_security.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "tests/platform/pdf/security/security_test_util.h"

namespace {

using security_test::Span;

PdfiumCreatorSecurityOptions Options(PdfiumCreatorCipher cipher, int keyBytes, bool encryptMetadata,
                                     std::string_view user = "user", std::string_view owner = "owner") {
  PdfiumCreatorSecurityOptions options;
  options.userPassword = Span(user);
  options.ownerPassword = Span(owner);
  options.cipher = cipher;
  options.keyLengthBytes = keyBytes;
  options.permissions = 0xFFFFF0C4;
  options.encryptMetadata = encryptMetadata;
  return options;
}

std::span<const uint8_t> FirstId(const CPdfiumArray* ids) {
  const CPdfiumByteString& id = ids->GetDirectObjectAt(0)->AsString()->GetBytes();
  return {id.raw(), id.GetLength()};
}

// Opens the set-up's dictionary as a reader would; the handler, or null.
std::unique_ptr<CPdfiumStandardSecurityHandler> Reopen(const CPdfiumCreatorSecurity& security,
                                                       std::string_view password) {
  auto handler = std::make_unique<CPdfiumStandardSecurityHandler>();
  if (handler->OnInit(*security.GetEncryptDict(), FirstId(security.GetIdArray()), Span(password)) !=
      PdfiumSecurityStatus::kOk) {
    return nullptr;
  }
  return handler;
}

std::vector<uint8_t> KeyOf(const CPdfiumSecurityHandler* handler) {
  int cipher = 0;
  const uint8_t* key = nullptr;
  size_t size = 0;
  if (!handler->GetStandardHandler()->GetCryptInfo(&cipher, &key, &size)) return {};
  return {key, key + size};
}

TEST(CreatorSecurity, NewSetUpsFollowTheCipherAndKeyLength) {
  struct Case {
    PdfiumCreatorCipher cipher;
    int keyBytes;
    bool encryptMetadata;
    int version, revision, length;
    const char* method;  // CFM of StdCF, "" for none
    int filterLength;
  } cases[] = {
      {PdfiumCreatorCipher::kRC4, 5, true, 1, 2, 40, "", 0},
      {PdfiumCreatorCipher::kRC4, 16, true, 2, 3, 128, "", 0},
      {PdfiumCreatorCipher::kRC4, 40, true, 2, 3, 128, "", 0},
      {PdfiumCreatorCipher::kRC4, 2, true, 1, 2, 40, "", 0},
      {PdfiumCreatorCipher::kRC4, 16, false, 4, 4, 128, "V2", 16},
      {PdfiumCreatorCipher::kAES, 16, true, 4, 4, 128, "AESV2", 16},
      {PdfiumCreatorCipher::kAES, 5, true, 4, 4, 128, "AESV2", 16},
      {PdfiumCreatorCipher::kAES, 32, true, 5, 5, 256, "AESV3", 32},
      {PdfiumCreatorCipher::kAESRevision6, 32, false, 5, 6, 256, "AESV3", 32},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.cipher)) + "/" + std::to_string(c.keyBytes);
    CPdfiumObjectList document;
    document.SetLastObjNum(20);
    CPdfiumCreatorSecurity security;
    ASSERT_TRUE(security.SetStandardSecurity(&document, nullptr, Options(c.cipher, c.keyBytes, c.encryptMetadata)))
        << label;
    const CPdfiumDictionary* dict = security.GetEncryptDict();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->GetNameFor("Filter"), "Standard");
    EXPECT_EQ(dict->GetIntegerFor("V"), c.version) << label;
    EXPECT_EQ(dict->GetIntegerFor("R"), c.revision) << label;
    EXPECT_EQ(dict->GetIntegerFor("Length"), c.length) << label;
    EXPECT_EQ(static_cast<uint32_t>(dict->GetIntegerFor("P")), 0xFFFFF0C4u);
    const CPdfiumDictionary* stdcf = dict->GetDictFor("CF") ? dict->GetDictFor("CF")->GetDictFor("StdCF") : nullptr;
    if (*c.method) {
      ASSERT_NE(stdcf, nullptr) << label;
      EXPECT_EQ(stdcf->GetNameFor("CFM"), c.method) << label;
      EXPECT_EQ(stdcf->GetIntegerFor("Length"), c.filterLength) << label;
      EXPECT_EQ(stdcf->GetNameFor("AuthEvent"), "DocOpen");
      EXPECT_EQ(dict->GetNameFor("StmF"), "StdCF");
      EXPECT_EQ(dict->GetNameFor("StrF"), "StdCF");
    } else {
      EXPECT_EQ(stdcf, nullptr) << label;
      EXPECT_FALSE(dict->KeyExist("StmF"));
    }
    EXPECT_EQ(dict->KeyExist("OE"), c.revision >= 5) << label;
    EXPECT_EQ(dict->KeyExist("Perms"), c.revision >= 5) << label;

    EXPECT_TRUE(security.IsSecurityReady());
    EXPECT_TRUE(security.IsEncrypting());
    EXPECT_TRUE(security.OwnsEncryptDict());
    EXPECT_TRUE(security.OwnsCryptoHandler());
    EXPECT_FALSE(security.IsDictCopy());
    EXPECT_EQ(security.GetEncryptMetadata(), c.encryptMetadata);
    EXPECT_EQ(security.GetEncryptObjectNumber(), 21u);
    EXPECT_EQ(document.GetLastObjNum(), 21u) << "the number is reserved";
    ASSERT_NE(security.GetIdArray(), nullptr);
    EXPECT_EQ(security.GetIdArray()->GetCount(), 2u);

    // A reader opens what the set-up wrote with both passwords, and gets
    // the key the writer encrypts with.
    const auto user = Reopen(security, "user");
    const auto owner = Reopen(security, "owner");
    ASSERT_TRUE(user && owner) << label;
    EXPECT_FALSE(user->IsOwner());
    EXPECT_TRUE(owner->IsOwner());
    EXPECT_EQ(KeyOf(user.get()), KeyOf(security.GetCryptoHandler())) << label;
    EXPECT_EQ(user->IsMetadataEncrypted(), c.encryptMetadata || c.version < 4);
    EXPECT_EQ(Reopen(security, "wrong"), nullptr);
  }
}

TEST(CreatorSecurity, TheIdentifierComesFromTheSourceOrIsDrawn) {
  CPdfiumObjectList document;
  auto source = security_test::Parse("[ <00112233445566778899aabbccddeeff> <ffeeddccbbaa99887766554433221100> ]");
  CPdfiumCreatorSecurity copied;
  ASSERT_TRUE(copied.SetStandardSecurity(&document, source->AsArray(),
                                         Options(PdfiumCreatorCipher::kAES, 16, true)));
  EXPECT_EQ(security_test::Text(FirstId(copied.GetIdArray())), security_test::Text(FirstId(source->AsArray())));

  CPdfiumCreatorSecurity drawn, drawnAgain;
  ASSERT_TRUE(drawn.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAES, 16, true)));
  ASSERT_TRUE(drawnAgain.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAES, 16, true)));
  EXPECT_EQ(FirstId(drawn.GetIdArray()).size(), 16u);
  EXPECT_NE(security_test::Text(FirstId(drawn.GetIdArray())), security_test::Text(FirstId(drawnAgain.GetIdArray())));
  EXPECT_EQ(security_test::Text(FirstId(drawn.GetIdArray())),
            drawn.GetIdArray()->GetStringAt(1).ToStdString());
}

TEST(CreatorSecurity, ResetInstallsBorrowedSecurityOrNone) {
  CPdfiumObjectList document;
  CPdfiumCreatorSecurity made;
  ASSERT_TRUE(made.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAES, 32, true)));

  CPdfiumCreatorSecurity security;
  ASSERT_TRUE(security.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kRC4, 5, true)));
  CPdfiumDictionary* borrowed = made.GetEncryptDict();
  borrowed->SetObjNum(9);
  security.ResetSecurity(made.GetCryptoHandler(), borrowed, true);
  EXPECT_EQ(security.GetEncryptDict(), borrowed);
  EXPECT_EQ(security.GetCryptoHandler(), made.GetCryptoHandler());
  EXPECT_FALSE(security.OwnsEncryptDict());
  EXPECT_FALSE(security.OwnsCryptoHandler());
  EXPECT_EQ(security.GetEncryptObjectNumber(), 9u);
  EXPECT_TRUE(security.IsSecurityReady());
  EXPECT_TRUE(security.IsEncrypting());

  security.ResetSecurity(nullptr, nullptr, false);
  EXPECT_EQ(security.GetEncryptDict(), nullptr);
  EXPECT_FALSE(security.IsEncrypting());
  EXPECT_TRUE(security.IsSecurityReady());
  EXPECT_EQ(security.GetEncryptObjectNumber(), 0u);
  borrowed->SetObjNum(0);
}

TEST(CreatorSecurity, RenewalKeepsTheFileKeyInAPrivateCopy) {
  CPdfiumObjectList document;
  CPdfiumCreatorSecurity source;
  ASSERT_TRUE(source.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAESRevision6, 32, true)));
  // The source document as a reader opened it.
  const auto opened = Reopen(source, "user");
  ASSERT_TRUE(opened);
  CPdfiumDictionary* sourceDict = source.GetEncryptDict();
  sourceDict->SetObjNum(30);
  const auto before = sourceDict->GetStringFor("U");

  CPdfiumCreatorSecurity security;
  security.ResetSecurity(opened.get(), sourceDict, true);
  auto options = Options(PdfiumCreatorCipher::kAESRevision6, 32, false, "new user", "new owner");
  options.permissions = 0xFFFFFFFC;
  ASSERT_TRUE(security.RenewStandardSecurity(&document, nullptr, opened.get(), options));
  EXPECT_TRUE(security.IsDictCopy());
  EXPECT_TRUE(security.OwnsEncryptDict());
  EXPECT_NE(security.GetEncryptDict(), sourceDict);
  EXPECT_EQ(security.GetEncryptObjectNumber(), 30u);
  EXPECT_EQ(sourceDict->GetStringFor("U"), before) << "the source dictionary changed";
  EXPECT_EQ(security.GetEncryptDict()->GetIntegerFor("P"), -4);
  EXPECT_FALSE(security.GetEncryptDict()->GetBooleanFor("EncryptMetadata", true));
  EXPECT_EQ(KeyOf(security.GetCryptoHandler()), KeyOf(opened.get()));

  const auto renewedUser = Reopen(security, "new user");
  ASSERT_TRUE(renewedUser);
  EXPECT_FALSE(renewedUser->IsOwner());
  EXPECT_FALSE(renewedUser->IsMetadataEncrypted());
  EXPECT_EQ(KeyOf(renewedUser.get()), KeyOf(opened.get()));
  EXPECT_TRUE(Reopen(security, "new owner")->IsOwner());
  EXPECT_EQ(Reopen(security, "user"), nullptr);
  EXPECT_TRUE(opened->IsReady()) << "the source handler still decrypts the source";
  sourceDict->SetObjNum(0);
}

TEST(CreatorSecurity, RevisionFiveRenewalKeepsTheFileKey) {
  CPdfiumObjectList document;
  CPdfiumCreatorSecurity source;
  ASSERT_TRUE(source.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAES, 32, true)));
  const auto opened = Reopen(source, "owner");
  CPdfiumCreatorSecurity security;
  security.ResetSecurity(opened.get(), source.GetEncryptDict(), true);
  ASSERT_TRUE(security.RenewStandardSecurity(&document, nullptr, opened.get(),
                                             Options(PdfiumCreatorCipher::kAES, 32, true, "a", "b")));
  EXPECT_TRUE(security.IsDictCopy());
  EXPECT_EQ(security.GetEncryptDict()->GetIntegerFor("R"), 5);
  EXPECT_EQ(KeyOf(security.GetCryptoHandler()), KeyOf(opened.get()));
  const auto renewed = Reopen(security, "a");
  ASSERT_TRUE(renewed);
  EXPECT_EQ(KeyOf(renewed.get()), KeyOf(opened.get()));
  EXPECT_EQ(Reopen(security, "user"), nullptr);
}

TEST(CreatorSecurity, RenewalLeavesRc4SetUpsAndFallsBackWithoutAHandler) {
  CPdfiumObjectList document;
  CPdfiumCreatorSecurity rc4;
  ASSERT_TRUE(rc4.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kRC4, 16, true)));
  const CPdfiumDictionary* dict = rc4.GetEncryptDict();
  EXPECT_FALSE(rc4.RenewStandardSecurity(&document, nullptr, nullptr, Options(PdfiumCreatorCipher::kAES, 32, true)));
  EXPECT_EQ(rc4.GetEncryptDict(), dict);
  EXPECT_EQ(rc4.GetEncryptDict()->GetIntegerFor("R"), 3);

  CPdfiumCreatorSecurity aes;
  ASSERT_TRUE(aes.SetStandardSecurity(&document, nullptr, Options(PdfiumCreatorCipher::kAES, 32, true)));
  ASSERT_TRUE(aes.RenewStandardSecurity(&document, nullptr, nullptr,
                                        Options(PdfiumCreatorCipher::kAESRevision6, 32, true, "x", "y")));
  EXPECT_EQ(aes.GetEncryptDict()->GetIntegerFor("R"), 6);
  EXPECT_TRUE(Reopen(aes, "x"));

  CPdfiumCreatorSecurity none;
  EXPECT_FALSE(none.SetStandardSecurity(nullptr, nullptr, Options(PdfiumCreatorCipher::kAES, 16, true)));
  EXPECT_FALSE(none.IsSecurityReady());
}

}  // namespace
