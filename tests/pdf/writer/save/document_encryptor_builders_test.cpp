// The encryptor builders: reading and checking a trailer's ID and Encrypt
// entries, encryptors of corpus documents, new encryptors and new file
// identifiers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/file_identifier.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using vantrel::testing::CorpusPath;

using writer_test::ThrownText;

// Takes handles of any type, so that a case can build an ID with too few elements or with an
// element that is not a string.
CWriterObject IdOf(std::initializer_list<CWriterObject> elements) {
  CWriterObject ids = MakeArrayChecked();
  for (const CWriterObject& element : elements) ids.AppendToArray(element);
  return ids;
}

CWriterObject Str() { return CWriterObject::NewString("0123456789abcdef", 16); }

TEST(DocumentEncryptorBuilders, ReadEncryptAndIdChecksInOrder) {
  save_test::UseLibrarySecurityHandler();
  save_test::LoadedFile file(CorpusPath("enc-aes-128.pdf"), "user");
  ASSERT_TRUE(file.Document());
  const auto handler = MakeDocumentSecurityHandler(file.Document());
  ASSERT_TRUE(handler);
  // An empty dictionary is enough to pass the Encrypt check, which looks at the type here and not
  // at the entries.
  const CWriterObject encrypt = CWriterObject::NewDictionary();
  struct Case {
    const char* what;
    CWriterObject id;
    CWriterObject encrypt;
    bool withHandler;
    const char* text;
  };
  // Each failing case breaks one thing and keeps the other arguments valid, so the text can come
  // only from the check it names. The last case has a number as its third element and still
  // passes: two leading strings are enough, and what follows them is not examined.
  const Case cases[] = {
      {"a single string", Str(), encrypt, true, "not file identifier"},
      {"one string", IdOf({Str()}), encrypt, true, "out of range"},
      {"second a number", IdOf({Str(), CWriterObject::NewInteger(3)}), encrypt, true, "file identifier format error"},
      {"Encrypt a name", IdOf({Str(), Str()}), CWriterObject::NewName("Standard"), true,
       "not file encrypt dictionary"},
      {"Encrypt a number", IdOf({Str(), Str()}), CWriterObject::NewInteger(1), true, "not file encrypt dictionary"},
      {"no handler", IdOf({Str(), Str()}), encrypt, false, "encrypt object is invalid"},
      {"three strings pass", IdOf({Str(), Str(), CWriterObject::NewInteger(1)}), encrypt, true, ""},
  };
  for (const Case& c : cases) {
    // An empty expected text stands for a call that throws nothing.
    EXPECT_EQ(ThrownText([&] { ReadEncryptAndId(c.id, c.encrypt, c.withHandler ? handler : nullptr); }), c.text)
        << c.what;
  }
}

TEST(DocumentEncryptorBuilders, DocumentEncryptorOfCorpusFiles) {
  save_test::UseLibrarySecurityHandler();
  save_test::LoadedFile plain(CorpusPath("rl-form.pdf"));
  ASSERT_TRUE(plain.Document());
  // A document without encryption gives an empty handle and not an error, so callers have to test
  // the handle before using it.
  EXPECT_FALSE(CreateDocumentEncryptor(plain.Document()));
  for (const char* name : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
    save_test::LoadedFile file(CorpusPath(name), "user");
    ASSERT_TRUE(file.Document()) << name;
    const DocumentEncryptorHandle encryptor = CreateDocumentEncryptor(file.Document());
    ASSERT_TRUE(encryptor) << name;
    EXPECT_EQ(encryptor->GetFileId().GetArrayCount(), 2u) << name;
    // The document's own key: a save through it opens with "user".
    int32_t result = 0;
    const std::string bytes = save_test::SaveToText(file.Document(), save_test::DefaultOptions(), &result, encryptor);
    ASSERT_EQ(result, 0) << name;
    const std::string path = save_test::WriteScratch("resaved.pdf", bytes);
    // Every file is written under the same scratch name, so the tool has to run anew each time; an
    // answer remembered for the same arguments would belong to the file before.
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", "--password=user", path}).exitCode, 0) << name;
  }
}

TEST(DocumentEncryptorBuilders, NewEncryptorMethodsAndPasswords) {
  save_test::UseLibrarySecurityHandler();
  // Methods run from 1 to 6. The numbers just outside that range are tried with arguments that are
  // otherwise usable, so the method alone causes the refusal.
  EXPECT_FALSE(CreateNewEncryptor(0, "u", 1, "o", 1, 0xFFFFFFFCu, true));
  EXPECT_FALSE(CreateNewEncryptor(7, "u", 1, "o", 1, 0xFFFFFFFCu, true));
  for (uint32_t method = 1; method <= 6; ++method) {
    const DocumentEncryptorHandle encryptor = CreateNewEncryptor(method, "", 0, "owner", 5, 0xFFFFFFFCu, false);
    ASSERT_TRUE(encryptor) << method;
    EXPECT_TRUE(encryptor->GetEncryptDictionary().HasObject()) << method;
    EXPECT_EQ(encryptor->GetFileId().GetArrayCount(), 2u) << method;
  }
  // Null passwords are accepted when their lengths are zero, just like the empty user password
  // above.
  EXPECT_TRUE(CreateNewEncryptor(4, nullptr, 0, nullptr, 0, 0xFFFFFFFCu, true));
}

TEST(DocumentEncryptorBuilders, NewFileIdentifiersAreRandom) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const CWriterObject id = NewFileIdentifier();
    ASSERT_EQ(id.GetArrayCount(), 2u);
    for (uint32_t k = 0; k < 2; ++k) {
      const CWriterObject element = id.GetArrayElement(k);
      // The length is passed along because random bytes may include a zero, and a string built
      // from the pointer alone would end there.
      const std::string bytes(element.GetString(), element.GetStringLength());
      ASSERT_EQ(bytes.size(), kFileIdentifierLength);
      // The byte 0xFF must not occur anywhere in an identifier.
      EXPECT_EQ(bytes.find('\xFF'), std::string::npos);
      // Both elements of an identifier go into the one set, so the final count also proves that
      // the two halves of one ID differ: 20 identifiers of 2 strings make 40 only without a
      // duplicate.
      seen.insert(bytes);
    }
  }
  // Made within the same second, and still all different.
  EXPECT_EQ(seen.size(), 40u);
}

}  // namespace
