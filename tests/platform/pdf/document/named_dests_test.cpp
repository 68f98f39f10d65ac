// Named destinations looked up many times: every answer is the one the
// walk of the Dests tree gives, whether the tree was indexed or is walked
// for each lookup, on fixtures of sound and unsound trees and on the
// corpus files' own trees.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/document/pdfium_named_dests.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/document/parsed_fixture.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

using Fixture = document_test::ParsedFixture;

// Looks every name up more often than the walked lookups, so the later
// rounds go through the index when there is one, and checks each answer
// against the plain walk.
void ExpectSameAsWalk(CPdfiumDocument* doc, const std::vector<std::string>& names, bool indexed) {
  CPdfiumNamedDests dests(doc);
  for (size_t round = 0; round < CPdfiumNamedDests::kWalkedLookups + 2; ++round) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(dests.Lookup(CPdfiumByteString(name)), CPdfiumNameTree::LookupNamedDest(doc, CPdfiumByteString(name)));
    }
  }
  EXPECT_EQ(dests.IsIndexed(), indexed);
}

const std::vector<std::string> kNames = {"a", "ab", "b", "c", "m", "n", "x", "old", "none", "", "\xFE\xFF"};

// Catalog 1 with pages 2 (3, 4) and an old-style Dests dictionary 8
// beside the tree 5 whose kids are `kids`.
std::vector<std::string> TreeFile(const std::string& root, const std::vector<std::string>& kids) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 5 0 R >> /Dests 8 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page /Parent 2 0 R >>",
      root,
      kids.size() > 0 ? kids[0] : "null",
      kids.size() > 1 ? kids[1] : "null",
      "<< /old [3 0 R /FitV 12] /x [4 0 R /Fit] >>",
  };
  return bodies;
}

struct TreeCase {
  const char* what;
  std::vector<std::string> bodies;
  bool indexed;
};

// Sound trees (indexed) and unsound ones (walked for every lookup).
std::vector<TreeCase> TreeCases() {
  return {
      {"sound two-level tree, a name repeated in both leaves (the first wins), a null value",
       TreeFile("<< /Kids [6 0 R 7 0 R] >>",
                {"<< /Limits [(a) (c)] /Names [(a) [3 0 R /Fit] (ab) << /D [4 0 R /Fit] >> (c) null] >>",
                 "<< /Limits [(c) (x)] /Names [(c) [4 0 R /FitH 1] (m) 12 (x) [3 0 R /FitB]] >>"}),
       true},
      {"keys in the root itself and UTF-16 keys under plain limits",
       TreeFile("<< /Names [(b) [3 0 R /Fit]] /Kids [6 0 R] >>",
                {"<< /Limits [(a) (z)] /Names [<FEFF006E> [4 0 R /Fit] <FEFF0061> [3 0 R /FitH 2]] >>"}),
       true},
      {"a key outside its leaf's limits (a walk for it skips the leaf)",
       TreeFile("<< /Kids [6 0 R 7 0 R] >>", {"<< /Limits [(a) (b)] /Names [(a) [3 0 R /Fit] (x) [4 0 R /FitH 3]] >>",
                                              "<< /Limits [(m) (z)] /Names [(n) [4 0 R /Fit]] >>"}),
       false},
      {"a kid met twice", TreeFile("<< /Kids [6 0 R 6 0 R] >>", {"<< /Limits [(a) (b)] /Names [(a) [3 0 R /Fit]] >>"}),
       false},
      {"a kid looping back to the root",
       TreeFile("<< /Kids [6 0 R] >>", {"<< /Limits [(a) (z)] /Names [(m) [4 0 R /Fit]] /Kids [5 0 R] >>"}), false},
      {"limits that are no strings, odd Names, a key that is no string",
       TreeFile("<< /Kids [6 0 R 7 0 R] >>",
                {"<< /Limits [1 2] /Names [(a) [3 0 R /Fit] /b [4 0 R /Fit] (c)] >>", "<< /Names [(n) [4 0 R /Fit]] >>"}),
       true},
      {"no tree: the catalog's dictionary only",
       {"<< /Type /Catalog /Pages 2 0 R /Dests 4 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R >>", "<< /x [3 0 R /Fit] >>"},
       true},
  };
}

void ExpectCasesSameAsWalk(bool indexed) {
  for (const TreeCase& c : TreeCases()) {
    if (c.indexed != indexed) continue;
    SCOPED_TRACE(c.what);
    Fixture file(c.bodies);
    ASSERT_NE(file.doc, nullptr);
    ExpectSameAsWalk(file.doc, kNames, c.indexed);
  }
}

TEST(NamedDests, SoundTreesAreIndexedAndAnswerAsTheWalk) { ExpectCasesSameAsWalk(true); }

TEST(NamedDests, HostileTreesAreWalkedForEveryLookup) { ExpectCasesSameAsWalk(false); }

TEST(NamedDests, AFewLookupsNeverIndex) {
  Fixture file(TreeFile("<< /Kids [6 0 R] >>", {"<< /Limits [(a) (z)] /Names [(m) [4 0 R /Fit]] >>"}));
  CPdfiumNamedDests dests(file.doc);
  for (size_t i = 0; i < CPdfiumNamedDests::kWalkedLookups; ++i) EXPECT_NE(dests.Lookup("m"), nullptr);
  EXPECT_FALSE(dests.IsIndexed());
  EXPECT_NE(dests.Lookup("m"), nullptr);
  EXPECT_TRUE(dests.IsIndexed());
  EXPECT_EQ(CPdfiumNamedDests(nullptr).Lookup("m"), nullptr);
}

TEST(NamedDests, HostileReloadsAndEditsAfterIndexingAnswerAsTheWalk) {
  Fixture file(TreeFile("<< /Kids [6 0 R 7 0 R] >>",
                        {"<< /Limits [(a) (c)] /Names [(a) [3 0 R /Fit] (c) [4 0 R /Fit]] >>",
                         "<< /Limits [(m) (x)] /Names [(m) [4 0 R /FitH 1] (x) [3 0 R /FitB]] >>"}));
  CPdfiumNamedDests dests(file.doc);
  for (size_t i = 0; i <= CPdfiumNamedDests::kWalkedLookups; ++i) dests.Lookup("a");
  ASSERT_TRUE(dests.IsIndexed());
  // Both leaves dropped and read again from the file: no pointer of the
  // index may point into the old ones.
  ASSERT_TRUE(file.doc->ReleaseIndirectObject(6));
  ASSERT_TRUE(file.doc->ReleaseIndirectObject(7));
  for (const char* name : {"a", "c", "m", "x", "b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dests.Lookup(name), CPdfiumNameTree::LookupNamedDest(file.doc, name));
  }
  // A leaf edited in memory: a pair moved and a name added are found
  // where the tree now holds them.
  CPdfiumArray* names = file.doc->GetOrParseIndirectObject(7)->GetDict()->GetArrayFor("Names");
  ASSERT_NE(names, nullptr);
  names->RemoveAt(0);
  names->RemoveAt(0);
  names->AppendNew<CPdfiumString>("n", false);
  names->AppendNew<CPdfiumArray>()->AppendNew<CPdfiumName>("Fit");
  for (const char* name : {"m", "n", "x"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dests.Lookup(name), CPdfiumNameTree::LookupNamedDest(file.doc, name));
  }
  EXPECT_EQ(dests.Lookup("m"), nullptr);
  EXPECT_NE(dests.Lookup("n"), nullptr);
}

class CorpusNamedDests : public ::testing::TestWithParam<const char*> {};

// Every name of a real file's tree, and names it lacks, read through the
// index as through the walk.
TEST_P(CorpusNamedDests, EveryNameAsTheWalk) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  std::vector<std::string> names = {"no such name", "page.0"};
  CPdfiumNameTree(doc, "Dests").ForEach([&](const CPdfiumWideString& name, CPdfiumObject*) {
    names.emplace_back(name.ToUTF8().AsView());
    return true;
  });
  ASSERT_GT(names.size(), 10u);
  CPdfiumNamedDests dests(doc);
  for (size_t i = 0; i <= CPdfiumNamedDests::kWalkedLookups; ++i) dests.Lookup("warm up");
  ASSERT_TRUE(dests.IsIndexed());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CPdfiumArray* found = dests.Lookup(CPdfiumByteString(name));
    EXPECT_EQ(found, CPdfiumNameTree::LookupNamedDest(doc, CPdfiumByteString(name)));
  }
}

// Copies of one file loaded from one seed share the index the first of
// them made, which the other takes at once: its answers are still its own
// objects, as its own walk finds them, for every name of the tree and
// names it lacks.
TEST_P(CorpusNamedDests, SeededCopiesAnswerAsTheirOwnWalk) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  CPdfiumParser first;
  ASSERT_EQ(first.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  std::vector<uint32_t> pages;
  ASSERT_TRUE(CPdfiumDocument::FromParser(&first)->GetWalkedPageNumbers(&pages));
  std::shared_ptr<const CPdfiumOpenSeed> seed = first.MakeSeed(std::move(pages));
  ASSERT_NE(seed, nullptr);
  CPdfiumParser copies[2];
  CPdfiumDocument* docs[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(copies[i].StartParseFromSeed(CPdfiumPathFileRead::Open(path).release(), true, seed),
              kPdfiumParseSuccess);
    docs[i] = CPdfiumDocument::FromParser(&copies[i]);
    ASSERT_NE(docs[i], nullptr);
  }
  std::vector<std::string> names = {"no such name", "page.0"};
  CPdfiumNameTree(docs[0], "Dests").ForEach([&](const CPdfiumWideString& name, CPdfiumObject*) {
    names.emplace_back(name.ToUTF8().AsView());
    return true;
  });
  ASSERT_GT(names.size(), 10u);
  // The first copy makes the index after its walked lookups; the second
  // takes it at its first lookup, without walking.
  for (CPdfiumDocument* doc : docs) {
    CPdfiumNamedDests dests(doc);
    const size_t warmUp = doc == docs[0] ? CPdfiumNamedDests::kWalkedLookups : 0;
    for (size_t i = 0; i < warmUp; ++i) dests.Lookup("warm up");
    if (doc == docs[0]) {
      EXPECT_FALSE(dests.IsIndexed()) << "the first copy walks first";
    }
    dests.Lookup("warm up");
    ASSERT_TRUE(dests.IsIndexed());
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      CPdfiumArray* found = dests.Lookup(CPdfiumByteString(name));
      EXPECT_EQ(found, CPdfiumNameTree::LookupNamedDest(doc, CPdfiumByteString(name)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusNamedDests, ::testing::Values("real/luatex.pdf", "tex-article.pdf"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return "File" + std::to_string(info.index); });

}  // namespace
