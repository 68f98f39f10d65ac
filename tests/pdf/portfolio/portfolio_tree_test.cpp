// Portfolio trees loaded from stored collections: files placed by their
// keys' folder ids, names, paths and lookups, sort order, data read and
// replaced, and looping or hostile folder chains.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/portfolio/portfolio_limits.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_buffer_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/portfolio/portfolio_fixture.h"

namespace {

using portfolio_test::CollectionDocument;

std::string Utf8(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

// The paths of every node below `folder`, depth first in child order.
void CollectPaths(const CPortfolioFolder* folder, std::vector<std::string>* out) {
  // A folder's own path is written before those of its children. Nothing here guards against
  // cycles, so the walk ends only because the loaded tree is finite.
  for (int32_t i = 0; i < folder->GetChildCount(); ++i) {
    const CPortfolioNode* child = folder->GetChild(i);
    out->push_back(Utf8(child->GetPath()));
    if (child->GetKind() == kPortfolioNodeFolder) CollectPaths(static_cast<const CPortfolioFolder*>(child), out);
  }
}

// A collection with a file-name sort: root 101, folder A (ID 7) 102 with
// its sub-folder 103 (ID 3); file specifications 110 to 114.
CollectionDocument KeyedDocument() {
  // A body's place in the list sets its object number, starting at 100, and references must follow
  // when one is inserted. The keys stand in sorted order, as a PDF name tree requires.
  // Specification 114 serves two keys, so the names e.pdf and report.pdf have to come from the
  // keys.
  return CollectionDocument(
      {"<< /Type /Collection /Schema << /FileName << /Subtype /F /N (Name) /O 0 >> >> /Sort << /S /FileName >> "
       "/Folders 101 0 R >>",
       "<< /ID 0 /Name () /Child 102 0 R >>", "<< /ID 7 /Name (A) /Parent 101 0 R /Child 103 0 R >>",
       "<< /ID 3 /Name (B) /Parent 102 0 R >>", "", "", "", "", "", "", "<< /F (a.pdf) >>", "<< /F (b.pdf) >>",
       "<< /UF (c.pdf) /F (other) >>", "<< /F (d.pdf) >>", "<< /UF () >>", "<< /F (x.pdf) >>"},
      "<< /Names [(<0>a.pdf) 110 0 R (<1x>e.pdf) 114 0 R (<3>report.pdf) 114 0 R (<7>c.pdf) 112 0 R "
      "(<9>d.pdf) 113 0 R (b.pdf) 111 0 R] >>");
}

TEST(PortfolioTree, FilesGoToTheFolderTheirKeyNames) {
  CollectionDocument doc = KeyedDocument();
  CPortfolio portfolio(&doc.engine);
  ASSERT_TRUE(portfolio.Load());
  std::vector<std::string> paths;
  // The expected list also fixes the order among siblings: folders come before files, and files
  // follow by name.
  CollectPaths(portfolio.GetRootFolder(), &paths);
  // a, b and e (the malformed prefix <1x>) in the root, c in folder 7,
  // report in folder 3; d (no folder 9) is not placed.
  EXPECT_EQ(paths, (std::vector<std::string>{"/A/", "/A/B/", "/A/B/report.pdf", "/A/c.pdf", "/a.pdf", "/b.pdf",
                                             "/e.pdf"}));
  // A file whose folder id matches no folder is left out of the tree altogether, so a lookup by
  // its key gives null.
  EXPECT_EQ(portfolio.GetRootFolder()->FindFileByKey(L"<9>d.pdf"), nullptr);
  // The search by key starts at the root and reaches files in sub-folders. The name is taken from
  // UF, which wins over the F entry "other".
  const CPortfolioFile* c = portfolio.GetRootFolder()->FindFileByKey(L"<7>c.pdf");
  ASSERT_TRUE(c);
  EXPECT_EQ(Utf8(c->GetName()), "c.pdf");
  EXPECT_EQ(Utf8(c->GetPath()), "/A/c.pdf");
}

TEST(PortfolioTree, PathsFindNodesFromAnyFolder) {
  CollectionDocument doc = KeyedDocument();
  CPortfolio portfolio(&doc.engine);
  ASSERT_TRUE(portfolio.Load());
  CPortfolioFolder* root = portfolio.GetRootFolder();
  EXPECT_EQ(Utf8(root->GetPath()), "/");
  // A path without a leading slash is taken from the folder it is called on.
  CPortfolioNode* a = root->FindNodeByPath(L"A/");
  ASSERT_TRUE(a && a->GetKind() == kPortfolioNodeFolder);
  auto* folderA = static_cast<CPortfolioFolder*>(a);
  // A leading slash restarts the search at the root, whichever folder is asked, while an empty
  // path gives the asked folder itself.
  EXPECT_EQ(folderA->FindNodeByPath(L"/A/"), a);
  EXPECT_EQ(folderA->FindNodeByPath(L""), a);
  EXPECT_EQ(folderA->FindNodeByPath(L"c.pdf"), root->FindNodeByPath(L"/A/c.pdf"));
  EXPECT_TRUE(folderA->FindNodeByPath(L"/A/B/report.pdf"));
  // GetPath gives "/" for the root, but that text does not lead back to it: the lookup returns
  // null.
  EXPECT_EQ(root->FindNodeByPath(L"/"), nullptr);
  EXPECT_EQ(root->FindNodeByPath(L"a.pdf/"), nullptr);  // a file is no folder
  EXPECT_EQ(root->GetChild(root->GetChildCount()), nullptr);
  EXPECT_EQ(folderA->GetIndexInParent(), 0);
  // A is the only folder in the root and so has index 0; its next sibling is the first of the
  // files.
  EXPECT_EQ(Utf8(folderA->GetNextSibling()->GetName()), "a.pdf");
}

TEST(PortfolioTree, ParseFolderIdPrefix) {
  // The number may end at ">" or at the end of the key, so "<12" still gives 12. Everything
  // malformed gives 0, which places the file in the root. 4294967295 is the largest uint32. One
  // more would give 0 by 32-bit wrapping too, whereas the twenty nines exceed even 64 bits and
  // give 0 only if overflow is detected.
  const struct {
    const wchar_t* key;
    uint32_t id;
  } cases[] = {{L"<12>x", 12}, {L"<12", 12}, {L"<1x>e", 0}, {L"plain", 0}, {L"<", 0},
               {L"<4294967295>x", 4294967295u}, {L"<4294967296>x", 0}, {L"<99999999999999999999>x", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseFolderIdPrefix(c.key), c.id) << Utf8(c.key);
}

TEST(PortfolioTree, NumberColumnsSortAsIntegersAndTextByCharacterCode) {
  CEngineDocument engine;
  engine.CreateNew();
  CPortfolio portfolio(&engine);
  ASSERT_TRUE(portfolio.Create());
  CPortfolioFolder* root = portfolio.GetRootFolder();
  CPdfiumDocument* pdf = engine.GetPdfDocument();
  // The numbers are added out of order. Compared as text they would come out as 10, 100, 2, 9, so
  // the expected 2, 9, 10, 100 proves an integer comparison.
  for (int order : {10, 9, 100, 2}) {
    auto* spec = pdf->NewIndirect<CPdfiumDictionary>();
    spec->SetNewFor<CPdfiumDictionary>("CI")->SetNewFor<CPdfiumNumber>("zentraVolix:Order", order);
    spec->SetFor("F", CPdfiumString::FromUnicodeText(std::to_wstring(order)));
    // No sort is requested after the nodes are added; the child list has to be in order whenever
    // it is read.
    ASSERT_TRUE(root->AddFileNode(spec, L"<0>" + std::to_wstring(order), 0));
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < root->GetChildCount(); ++i) names.push_back(Utf8(root->GetChild(i)->GetName()));
  EXPECT_EQ(names, (std::vector<std::string>{"2", "9", "10", "100"}));

  CollectionDocument doc({"<< /Schema << /FileName << /Subtype /F /O 0 >> >> /Sort << /S /FileName >> "
                          "/Folders << /ID 0 >> >>"});
  CPortfolio byName(&doc.engine);
  ASSERT_TRUE(byName.Load());
  // "Al" is a prefix of "Alpha", and the shorter text has to come first. The names are added in
  // reverse of the expected order.
  for (const char* name : {"Beta", "Alpha", "Al"}) {
    auto* spec = doc.pdf()->NewIndirect<CPdfiumDictionary>();
    spec->SetNewFor<CPdfiumString>("F", name);
    byName.GetRootFolder()->AddFileNode(spec, CPdfiumWideString::FromUTF8(name), 0);
  }
  names.clear();
  const CPortfolioFolder* folder = byName.GetRootFolder();
  for (int32_t i = 0; i < folder->GetChildCount(); ++i) names.push_back(Utf8(folder->GetChild(i)->GetName()));
  EXPECT_EQ(names, (std::vector<std::string>{"Al", "Alpha", "Beta"}));
}

TEST(PortfolioTree, FileDataIsReadAndReplaced) {
  CollectionDocument doc({"<< /Folders << /ID 0 >> >>", "<< /F (x.txt) /EF << /F 102 0 R >> >>",
                          "<< >>", "<< /F (no-ef.txt) >>"},
                         "<< /Names [(<0>x.txt) 101 0 R (<0>y.txt) 103 0 R] >>");
  // The embedded file: a stream with data and Params.
  auto* stream = doc.pdf()->NewIndirect<CPdfiumStream>();
  stream->SetData(reinterpret_cast<const uint8_t*>("hello"), 5, false);
  stream->GetDict()->SetNewFor<CPdfiumDictionary>("Params")->SetNewFor<CPdfiumNumber>("Size", 5);
  // EF first refers to the plain dictionary 102, and the real stream replaces it here, before Load
  // builds the tree.
  doc.pdf()->GetIndirectObject(101)->GetDict()->GetDictFor("EF")->SetFor("F", stream, doc.pdf());
  CPortfolio portfolio(&doc.engine);
  ASSERT_TRUE(portfolio.Load());
  auto* file = static_cast<CPortfolioFile*>(portfolio.GetRootFolder()->FindNodeByPath(L"x.txt"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetSize(), 5);
  // The five bytes are stored as they are, so the compressed size equals the plain size.
  EXPECT_EQ(file->GetCompressedSize(), 5);
  EXPECT_TRUE(file->GetSubtype().IsEmpty());
  // Subtype is changed after Load and the file node sees each change, so it is read from the
  // stream dictionary on every call. Both a name and a string are accepted.
  stream->GetDict()->SetNewFor<CPdfiumName>("Subtype", "text/plain");
  EXPECT_EQ(file->GetSubtype(), CPdfiumWideString(L"text/plain"));
  stream->GetDict()->SetNewFor<CPdfiumString>("Subtype", "application/pdf");
  EXPECT_EQ(file->GetSubtype(), CPdfiumWideString(L"application/pdf"));
  std::vector<uint8_t> read;
  EXPECT_TRUE(file->ReadData(new CPdfiumBufferFileWrite(&read)));  // released by ReadData
  EXPECT_EQ(std::string(read.begin(), read.end()), "hello");

  const std::string replacement = "replaced data";
  EXPECT_TRUE(file->ReplaceData(PdfiumFileReadPtr(new CPdfiumMemoryFileRead(replacement.data(), replacement.size()))));
  // The replacement has 13 bytes. Both sizes must follow it, and ModDate is now filled in although
  // the Params built above had none.
  EXPECT_EQ(file->GetSize(), static_cast<int32_t>(replacement.size()));
  EXPECT_EQ(file->GetCompressedSize(), static_cast<int32_t>(replacement.size()));
  EXPECT_FALSE(file->GetModDate().IsEmpty());
  auto* noEf = static_cast<CPortfolioFile*>(portfolio.GetRootFolder()->FindNodeByPath(L"no-ef.txt"));
  ASSERT_TRUE(noEf);
  std::vector<uint8_t> none;
  // The writer is kept in a variable because ownership depends on the result: ReadData releases it
  // on success, but after a false result the caller still has to call Release.
  auto* unused = new CPdfiumBufferFileWrite(&none);
  EXPECT_FALSE(noEf->ReadData(unused));  // left to the caller
  EXPECT_TRUE(none.empty());
  unused->Release();
  // Without an EF entry there is no stream to replace, and the call returns false.
  EXPECT_FALSE(noEf->ReplaceData(PdfiumFileReadPtr(new CPdfiumMemoryFileRead("x", 1))));
}

TEST(PortfolioTreeHostile, LoopingAndEndlessFolderChainsEnd) {
  // A Next chain that loops back, and a Child that names an ancestor.
  CollectionDocument doc({"<< /Folders 101 0 R >>", "<< /ID 0 /Child 102 0 R >>",
                          "<< /ID 1 /Name (A) /Next 103 0 R /Child 101 0 R >>", "<< /ID 2 /Name (B) /Next 102 0 R >>"});
  CPortfolio portfolio(&doc.engine);
  ASSERT_TRUE(portfolio.Load());
  std::vector<std::string> paths;
  CollectPaths(portfolio.GetRootFolder(), &paths);
  EXPECT_EQ(paths.size(), 2u);

  // A chain nested deeper than the limit loads down to the limit.
  CollectionDocument deep({"<< /Folders 101 0 R >>", "<< /ID 0 >>"});
  CPdfiumDictionary* parent = deep.pdf()->GetIndirectObject(101)->GetDict();
  for (int i = 0; i < portfolio_limits::kMaxFolderDepth + 50; ++i) {
    auto* child = deep.pdf()->NewIndirect<CPdfiumDictionary>();
    child->SetNewFor<CPdfiumNumber>("ID", i + 1);
    child->SetNewFor<CPdfiumString>("Name", "d");
    parent->SetFor("Child", child, deep.pdf());
    parent = child;
  }
  CPortfolio deepPortfolio(&deep.engine);
  // Too much depth is no error: Load succeeds and leaves out the folders below the limit.
  ASSERT_TRUE(deepPortfolio.Load());
  int depth = 0;
  // The walk starts at the root's first child, so the root is not counted and the limit applies to
  // the levels below it.
  for (const CPortfolioNode* node = deepPortfolio.GetRootFolder()->GetFirstChild(); node; node = node->GetFirstChild()) {
    ++depth;
  }
  EXPECT_EQ(depth, portfolio_limits::kMaxFolderDepth);
}

TEST(PortfolioTree, DocumentWithoutCollectionKeepsAnUnloadedPortfolio) {
  // The engine document creates and deletes its portfolio through the wired functions, so they are
  // set before the document is made.
  portfolio_test::WirePortfolio();
  CEngineDocument engine;
  engine.CreateNew();
  CPortfolio* portfolio = engine.GetPortfolio();
  ASSERT_TRUE(portfolio);
  EXPECT_FALSE(portfolio->IsLoaded());
  // The portfolio is kept although it is not loaded, so a second call returns the same object.
  EXPECT_EQ(engine.GetPortfolio(), portfolio);
  // Creating a portfolio explicitly gives a loaded one and writes the Collection entry into the
  // catalog.
  CPortfolio* created = engine.CreatePortfolio();
  ASSERT_TRUE(created && created->IsLoaded());
  EXPECT_TRUE(engine.GetPdfDocument()->GetRoot()->GetDictFor("Collection"));
}

}  // namespace
