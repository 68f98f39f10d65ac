// Portfolio editing: folder ids from Free, chains newest first, order
// numbers of new items, embedded files with their keys and checksums, and
// removal of files and folders with their name-tree keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/pdf_name_tree.h"
#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/portfolio/portfolio_fixture.h"

namespace {

// The length comes from the string, so an empty text gives a reader of zero bytes. A temporary
// made from a literal lives until the end of the full AddFile statement, so its bytes stay valid
// during that call.
PdfiumFileReadPtr Reader(const std::string& text) {
  return PdfiumFileReadPtr(new CPdfiumMemoryFileRead(text.data(), text.size()));
}

// Lists the name-tree keys in the order ForEach visits them. Tests compare the whole vector, so a
// key left behind by a removal fails just as a missing one does.
std::vector<std::string> Keys(CPortfolio& portfolio) {
  std::vector<std::string> keys;
  portfolio.GetEmbeddedFiles()->ForEach(
      [&](const CPdfiumWideString& name, CPdfiumObject*) { keys.push_back(name.ToUTF8().ToStdString()); });
  return keys;
}

class PortfolioEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.CreateNew();
    portfolio_ = std::make_unique<CPortfolio>(&engine_);
    // A failed ASSERT leaves SetUp early and gtest then skips the test body, so no test runs with
    // root_ still null.
    ASSERT_TRUE(portfolio_->Create());
    root_ = portfolio_->GetRootFolder();
  }
  std::string Free() { return model_test::ObjectText(root_->GetDict()->GetObjectFor("Free")); }
  // Gives -1 both when CI is missing and when CI lacks the key, which keeps "no number" apart from
  // 0, a real order number.
  int32_t Order(const CPortfolioNode* node) {
    const CPdfiumDictionary* ci = node->GetDict()->GetDictFor("CI");
    return ci ? ci->GetIntegerFor("zentraVolix:Order", -1) : -1;
  }

  // Declared before portfolio_, which is given its address: members are destroyed in reverse
  // order, so the portfolio goes first.
  CEngineDocument engine_;
  std::unique_ptr<CPortfolio> portfolio_;
  CPortfolioFolder* root_ = nullptr;
};

TEST_F(PortfolioEdit, FolderIdsComeFromFreeAndChainsRunNewestFirst) {
  // Free holds pairs of first and last free id, both included. Taking 1 from the range 1 to
  // 2147483647 moves its start to 2; after three folders it starts at 4.
  EXPECT_EQ(Free(), "[1 2147483647]");
  CPortfolioFolder* a = root_->AddFolder(L"A", L"first");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetFolderId(), 1);
  EXPECT_EQ(Free(), "[2 2147483647]");
  CPortfolioFolder* b = root_->AddFolder(L"B", L"");
  CPortfolioFolder* c = root_->AddFolder(L"C", L"");
  EXPECT_EQ(b->GetFolderId(), 2);
  EXPECT_EQ(Free(), "[4 2147483647]");
  // These checks compare dictionary addresses: Child leads to C, the newest folder, and Next leads
  // on to B and then A.
  EXPECT_EQ(root_->GetDict()->GetDictFor("Child"), c->GetDict());
  EXPECT_EQ(c->GetDict()->GetDictFor("Next"), b->GetDict());
  EXPECT_EQ(b->GetDict()->GetDictFor("Next"), a->GetDict());
  EXPECT_EQ(a->GetDict()->GetDictFor("Parent"), root_->GetDict());
  EXPECT_EQ(a->GetDict()->GetUnicodeTextFor("Desc").ToStdWString(), L"first");
  // A sibling with the same name is refused with null. Names are compared with case, so "a" may
  // stand beside "A".
  EXPECT_EQ(root_->AddFolder(L"A", L""), nullptr);
  EXPECT_TRUE(root_->AddFolder(L"a", L""));
}

TEST_F(PortfolioEdit, RootWithoutFreeStartsARange) {
  // Allocation must work without the array: it hands out 1 and writes a new Free entry that starts
  // at 2.
  root_->GetDict()->RemoveFor("Free");
  EXPECT_EQ(root_->AllocateFolderId(), 1);
  EXPECT_EQ(Free(), "[2 2147483647]");
}

TEST_F(PortfolioEdit, HostileExhaustedFreeRangesFailCleanly) {
  auto* free = root_->GetDict()->GetArrayFor("Free");
  free->Clear();
  // These are two ranges, 5 to 6 and the single id 2147483647. The last pair is used first, and
  // once its only id is taken the pair is removed, since its start cannot move past the largest
  // int32.
  for (int v : {5, 6, 2147483647, 2147483647}) free->AppendNew<CPdfiumNumber>(v);
  EXPECT_EQ(root_->AllocateFolderId(), 2147483647);
  EXPECT_EQ(Free(), "[5 6]");
  EXPECT_EQ(root_->AllocateFolderId(), 5);
  EXPECT_EQ(root_->AllocateFolderId(), 6);
  EXPECT_EQ(Free(), "[]");
  // With no range left the result is 0, which is no valid id for a new folder. AddFolder then
  // returns null and leaves the child list as it was.
  EXPECT_EQ(root_->AllocateFolderId(), 0);
  EXPECT_EQ(root_->AddFolder(L"late", L""), nullptr);
  EXPECT_EQ(root_->GetChildCount(), 0);
  // A range that runs backwards or holds no positive id gives none.
  free->AppendNew<CPdfiumNumber>(9);
  free->AppendNew<CPdfiumNumber>(3);
  EXPECT_EQ(root_->AllocateFolderId(), 0);
}

TEST_F(PortfolioEdit, OrderNumbersPlaceNewItemsLast) {
  CPortfolioFile* first = root_->AddFile(Reader("one"), L"one.txt", L"", "text/plain", "", 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(Order(first), 1);
  CPortfolioFile* second = root_->AddFile(Reader("two"), L"two.txt", L"", "text/plain", "", 0);
  EXPECT_EQ(Order(second), 2);
  EXPECT_EQ(root_->GetChild(0), first);
  EXPECT_EQ(root_->GetChild(1), second);

  // A lone older child without CI is numbered 0 before the new item.
  CPortfolioFolder* folder = root_->AddFolder(L"F", L"");
  auto* spec = engine_.GetPdfDocument()->NewIndirect<CPdfiumDictionary>();
  spec->SetNewFor<CPdfiumString>("F", "old.pdf");
  // F is the first folder of this document, so its id is 1 and the prefix in the key names the
  // same folder as the id passed beside it.
  ASSERT_TRUE(folder->AddFileNode(spec, L"<1>old.pdf", static_cast<uint32_t>(folder->GetFolderId())));
  CPortfolioFile* added = folder->AddFile(Reader("x"), L"new.pdf", L"", "", "", 0);
  EXPECT_EQ(Order(folder->GetChild(0)), 0);
  EXPECT_EQ(Order(added), 1);
  EXPECT_EQ(folder->GetChild(1), added);
}

TEST_F(PortfolioEdit, EmbeddedFileEntriesAndKeys) {
  CPortfolioFolder* folder = nullptr;
  // The loop keeps only the last folder. Its id 4 makes the key prefix <4> differ from the root's
  // <0>.
  for (int i = 0; i < 4; ++i) folder = root_->AddFolder(CPdfiumWideString::Format(L"f%d", i), L"");
  ASSERT_EQ(folder->GetFolderId(), 4);
  CPortfolioFile* file = folder->AddFile(Reader("report data"), L"r.pdf", L"the report", "application/pdf", "0aFF", 1700000000);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetKey().ToStdWString(), L"<4>r.pdf");
  EXPECT_EQ(Keys(*portfolio_), (std::vector<std::string>{"<4>r.pdf"}));
  const CPdfiumDictionary* spec = file->GetDict();
  EXPECT_EQ(spec->GetNameFor("Type"), "Filespec");
  EXPECT_EQ(spec->GetUnicodeTextFor("UF").ToStdWString(), L"r.pdf");
  EXPECT_EQ(spec->GetUnicodeTextFor("Desc").ToStdWString(), L"the report");
  const CPdfiumStream* stream = file->GetEmbeddedStream();
  // A nonzero object number shows that the stream is an indirect object, as PDF requires of
  // streams.
  ASSERT_TRUE(stream && stream->GetObjNum());
  EXPECT_EQ(stream->GetDict()->GetNameFor("Type"), "EmbeddedFile");
  EXPECT_EQ(stream->GetDict()->GetNameFor("Subtype"), "application/pdf");
  const CPdfiumDictionary* params = stream->GetDict()->GetDictFor("Params");
  // The checksum is passed as hex text in either case and stored as raw bytes: "0aFF" becomes the
  // two bytes 0a and ff.
  EXPECT_EQ(params->GetStringFor("CheckSum"), CPdfiumByteString("\x0a\xff", 2));
  EXPECT_EQ(params->GetIntegerFor("Size"), 11);
  // 1700000000 is 22:13:20 UTC on 14 November 2023, which is already the 15th in eastern time
  // zones. The nine characters compared stop before the last digit of the day, so the test passes
  // in either case.
  EXPECT_EQ(params->GetStringFor("ModDate").ToStdString().substr(0, 9), "D:2023111");
  EXPECT_EQ(file->GetSize(), 11);
  CPortfolioFile* empty = folder->AddFile(Reader(""), L"e.bin", L"", "", "", 0);
  ASSERT_TRUE(empty);
  // Without a checksum argument the entry is still written, even for a file with no bytes.
  EXPECT_TRUE(empty->GetEmbeddedStream()->GetDict()->GetDictFor("Params")->KeyExist("CheckSum"));
  EXPECT_EQ(folder->AddFile(Reader("again"), L"r.pdf", L"", "", "", 0), nullptr);
  EXPECT_EQ(folder->AddFile(nullptr, L"n.pdf", L"", "", "", 0), nullptr);
}

TEST_F(PortfolioEdit, RemovingAFolderRemovesItsSubtreeAndKeys) {
  CPortfolioFolder* a = root_->AddFolder(L"A", L"");
  CPortfolioFolder* b = root_->AddFolder(L"B", L"");
  a->AddFile(Reader("1"), L"1.txt", L"", "", "", 0);
  a->AddFile(Reader("2"), L"2.txt", L"", "", "", 0);
  CPortfolioFolder* sub = a->AddFolder(L"S", L"");
  sub->AddFile(Reader("3"), L"3.txt", L"", "", "", 0);
  root_->AddFile(Reader("k"), L"keep.txt", L"", "", "", 0);
  ASSERT_EQ(Keys(*portfolio_).size(), 4u);
  // B is the head of the root's chain, A follows it.
  EXPECT_EQ(root_->GetDict()->GetDictFor("Child"), b->GetDict());
  // The count covers the removed folder and everything below it: A, 1.txt, 2.txt, S and 3.txt make
  // 5.
  EXPECT_EQ(root_->RemoveChildAt(a->GetIndexInParent()), 5);
  EXPECT_EQ(Keys(*portfolio_), (std::vector<std::string>{"<0>keep.txt"}));
  // A was the end of the chain, so B must lose its Next entry; a stale one would still lead to the
  // removed folder.
  EXPECT_FALSE(b->GetDict()->KeyExist("Next"));
  EXPECT_EQ(b->GetNextFolder(), nullptr);
  // Removing the first folder of a chain makes its successor the Child.
  CPortfolioFolder* c = root_->AddFolder(L"C", L"");
  EXPECT_EQ(root_->GetDict()->GetDictFor("Child"), c->GetDict());
  EXPECT_EQ(root_->RemoveChildAt(c->GetIndexInParent()), 1);
  EXPECT_EQ(root_->GetDict()->GetDictFor("Child"), b->GetDict());
  EXPECT_EQ(b->GetPreviousFolder(), nullptr);
  // An index equal to the child count is out of range and removes nothing.
  EXPECT_EQ(root_->RemoveChildAt(root_->GetChildCount()), 0);
}

}  // namespace
