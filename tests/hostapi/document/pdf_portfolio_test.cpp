// Portfolios through the public objects: a new portfolio's collection and
// folder tree, files added with their checksum text, refused duplicate
// names, and pdfdetach listing the files of the saved portfolio.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_embedded_files.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_portfolio.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/public_strings.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// Every test starts with its own new portfolio and root folder, so names and folder ids from one
// test can't collide with those of another.
class PortfolioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  void SetUp() override {
    document_ = PdfRef<IPdfDocument>(NewPdfDocument());
    // The portfolio must be created before GetPortfolio, which gives nothing for a plain document.
    // A failed ASSERT in SetUp keeps the test body from running on empty references.
    ASSERT_TRUE(document_->CreateNewPortfolio());
    portfolio_ = PdfRef<IPdfPortfolio>(document_->GetPortfolio());
    ASSERT_TRUE(portfolio_);
    root_ = PdfRef<IPdfPortfolioFolder>(portfolio_->GetRootFolder());
    ASSERT_TRUE(root_);
  }

  static PdfRef<IPdfWideString> Wide(const std::wstring& text) {
    return PdfRef<IPdfWideString>(NewWideStringFromCString(text));
  }
  static PdfRef<IPdfByteString> Byte(const std::string& text) {
    return PdfRef<IPdfByteString>(NewByteStringFromCString(text));
  }
  // TakeWide uses up the reference it is given, which fits getters that hand a new one to the
  // caller. A string still held by a PdfRef needs an AddRef first.
  static std::wstring Text(IPdfWideString* text) { return vantrel::testing::TakeWide(text); }

  // Gives an empty reference when the folder refuses the file, so a caller can test for that and
  // then read the last error. The temporary strings live until AddFile has returned.
  PdfRef<IPdfPortfolioFile> Add(IPdfPortfolioFolder* folder, const std::wstring& name, const std::string& data,
                                const std::string& checksum = "") {
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(data));
    return PdfRef<IPdfPortfolioFile>(folder->AddFile(stream.Get(), Wide(name).Get(), Wide(L"").Get(),
                                                     Byte("text/plain").Get(), Byte(checksum).Get(), 0));
  }

  // Declared from the owner down to its parts, so destruction releases the root folder first and
  // the document last.
  PdfRef<IPdfDocument> document_;
  PdfRef<IPdfPortfolio> portfolio_;
  PdfRef<IPdfPortfolioFolder> root_;
};

TEST_F(PortfolioTest, PlainDocumentHasNoPortfolio) {
  PdfRef<IPdfDocument> plain(NewPdfDocument());
  ASSERT_TRUE(plain->CreateNew());
  EXPECT_FALSE(plain->GetPortfolio());
  // The fixture's document already holds the portfolio from SetUp, so a second one is refused.
  EXPECT_FALSE(document_->CreateNewPortfolio());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

TEST_F(PortfolioTest, FoldersFilesAndTheirPlaces) {
  EXPECT_TRUE(root_->IsEmpty());
  PdfRef<IPdfPortfolioFolder> folder(root_->AddFolder(Wide(L"Reports").Get(), Wide(L"yearly").Get()));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->GetKind(), kPdfPortfolioFolder);
  EXPECT_NE(folder->GetId(), 0);
  // The description differs from the first folder's, yet the call is refused: the name alone
  // decides what is a duplicate.
  EXPECT_FALSE(root_->AddFolder(Wide(L"Reports").Get(), Wide(L"").Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);

  PdfRef<IPdfPortfolioFile> file = Add(folder.Get(), L"a.txt", "alpha", "0A1b");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetKind(), kPdfPortfolioFile);
  EXPECT_EQ(file->GetSize(), 5u);
  EXPECT_EQ(Text(file->GetName()), L"a.txt");
  EXPECT_EQ(Text(file->GetSubtype()), L"text/plain");
  EXPECT_FALSE(file->GetFirstChild());
  // Other data under the same name is refused too, and nothing is stored: the child count and the
  // EmbeddedFiles count below are still 1.
  EXPECT_FALSE(Add(folder.Get(), L"a.txt", "again"));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);

  PdfRef<IPdfPortfolioNode> parent(file->GetParent());
  ASSERT_TRUE(parent);
  // IsSame compares the nodes behind the objects, so the check holds whether or not GetParent
  // hands back the very object that AddFolder gave.
  EXPECT_TRUE(parent->IsSame(folder.Get()));
  EXPECT_FALSE(parent->IsSame(root_.Get()));
  EXPECT_EQ(folder->IndexOf(file.Get()), 0);
  // IndexOf looks at direct children only. The file lies one level down in Reports, so the root
  // answers -1.
  EXPECT_EQ(root_->IndexOf(file.Get()), -1);
  PdfRef<IPdfPortfolioNode> found(folder->FindChild(Wide(L"a.txt").Get()));
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->IsSame(file.Get()));
  PdfRef<IPdfPortfolioChildren> children(folder->GetChildren());
  ASSERT_TRUE(children);
  EXPECT_EQ(children->GetCount(), 1u);
  EXPECT_FALSE(children->IsEmpty());

  // The checksum text 0A1b is stored as the bytes 0x0A 0x1B, under the key
  // "<folder id>a.txt" of the EmbeddedFiles tree.
  PdfRef<IPdfEmbeddedFiles> files(document_->GetEmbeddedFiles());
  ASSERT_EQ(files->GetCount(), 1u);
  PdfRef<IPdfWideString> key(files->GetName(0));
  // Text uses up one reference while `key` still releases its own at the end of the test. The
  // AddRef in the comma expression supplies the extra one; without it the string would be released
  // twice. With a folder id of 1 the expected key is "<1>a.txt".
  EXPECT_EQ(Text(key.Get() ? (key->AddRef(), key.Get()) : nullptr),
            L"<" + std::to_wstring(folder->GetId()) + L">a.txt");
  PdfRef<IPdfFileSpec> spec(files->GetFileSpecAt(0));
  PdfRef<IPdfEmbeddedFile> embedded(spec->GetEmbeddedFile());
  PdfRef<IPdfByteString> sum(embedded->GetCheckSum());
  EXPECT_EQ(std::string(sum->GetString(), sum->GetLength()), "\x0A\x1B");
  PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
  ASSERT_TRUE(file->ExtractTo(out.Get()));
  EXPECT_EQ(out->Bytes(), "alpha");

  EXPECT_TRUE(folder->RemoveChild(file.Get()));
  EXPECT_TRUE(folder->IsEmpty());
}

TEST_F(PortfolioTest, CollectionOfANewPortfolio) {
  PdfRef<IPdfPortfolioCollection> collection(portfolio_->GetCollection());
  ASSERT_TRUE(collection);
  // A new portfolio's view is "T": neither details nor hidden.
  EXPECT_EQ(collection->GetView(), 1u);
  EXPECT_GT(collection->GetFieldCount(), 0u);
  // An index past the fields gives type 0 and not visible, so a host may ask without checking the
  // count first.
  EXPECT_EQ(collection->GetFieldType(1000), 0u);
  EXPECT_FALSE(collection->IsFieldVisible(1000));
}

TEST_F(PortfolioTest, SavedPortfolioListsItsFilesInPdfdetach) {
  PdfRef<IPdfPortfolioFolder> folder(root_->AddFolder(Wide(L"sub").Get(), Wide(L"").Get()));
  // One file goes in the root and one in a subfolder, so the listing has to cover both levels.
  ASSERT_TRUE(Add(root_.Get(), L"top.txt", "top data"));
  ASSERT_TRUE(Add(folder.Get(), L"inner.txt", "inner data"));
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(document_->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  // The document is saved to memory first and then written out, because pdfdetach reads from a
  // path.
  const std::string path = vantrel::testing::ScratchDir() + "/portfolio-new.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size()));
  // The path is the same in every run while the file behind it is new, so a result remembered for
  // this command could be stale.
  const auto listed = vantrel::testing::RunToolUncached({"pdfdetach", "-list", path});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  EXPECT_NE(listed.output.find("2 embedded files"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("top.txt"), std::string::npos) << listed.output;
  // Searched as a substring because the stored name of a file in a folder carries the folder id in
  // front, as in "<1>inner.txt".
  EXPECT_NE(listed.output.find("inner.txt"), std::string::npos) << listed.output;
}

}  // namespace
