// Incremental saves of every corpus file that loads without repair, the
// encrypted ones included: the original bytes stay an exact prefix, the
// update holds only what changed, follows the form of the file's last
// section and links back to it, qpdf checks the result clean and (like this
// library) reads the new values, and an update of an information or page
// entry leaves pdftotext's text as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using creator_test::LoadedPdf;

std::string Text(const std::vector<uint8_t>& bytes, size_t from = 0) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())), bytes.end());
}

// The number after the last "startxref".
int64_t LastStartXRef(const std::string& text) {
  const size_t at = text.rfind("startxref");
  return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + 9);
}

// True when the section the last "startxref" names is a cross-reference
// stream (an object) rather than a table.
bool LastSectionIsStream(const std::string& text) {
  const int64_t at = LastStartXRef(text);
  return at >= 0 && static_cast<size_t>(at) < text.size() && text.compare(static_cast<size_t>(at), 4, "xref") != 0;
}

struct UpdateCase {
  std::string file;
  std::string password;  // the user password the file opens with
};

// Test parameters print as the file's name.
void PrintTo(const UpdateCase& update, std::ostream* os) { *os << update.file; }

// Every corpus file that loads without repair: the damaged files are left
// out, the encrypted ones open with their user password (empty for the
// owner-only files).
std::vector<UpdateCase> UpdateCases() {
  std::vector<UpdateCase> cases;
  for (const std::string& name : parser_test::AllCorpusFiles()) {
    if (name.rfind("dmg-", 0) == 0) continue;
    const bool encrypted = name.rfind("enc-", 0) == 0;
    cases.push_back({name, encrypted && name.find("owneronly") == std::string::npos ? "user" : ""});
  }
  return cases;
}

bool IsLarge(const std::string& file) { return file.rfind("real/", 0) == 0; }

// Each file under each combination of the no-source-copy and object-stream
// flags; the large real documents once, with the plain flags.
std::vector<std::tuple<UpdateCase, uint32_t>> FlagCases() {
  std::vector<std::tuple<UpdateCase, uint32_t>> cases;
  for (const UpdateCase& update : UpdateCases()) {
    for (uint32_t flags : {0u, kPdfiumCreatorNoSourceCopy, kPdfiumCreatorObjectStreams,
                           kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams}) {
      if (flags != 0 && IsLarge(update.file)) continue;
      cases.emplace_back(update, flags);
    }
  }
  return cases;
}

// The original and its update as one file: `saved` itself, whose start
// must be the original bytes exactly, or without the source copy the
// original followed by `saved`. Empty when the original is not a prefix.
std::vector<uint8_t> WholeFile(const std::vector<uint8_t>& original, const std::vector<uint8_t>& saved,
                               uint32_t flags) {
  if (flags & kPdfiumCreatorNoSourceCopy) {
    // Only the update was written; it belongs behind the original bytes.
    std::vector<uint8_t> whole = original;
    whole.insert(whole.end(), saved.begin(), saved.end());
    return whole;
  }
  EXPECT_GE(saved.size(), original.size());
  if (saved.size() < original.size() || !std::equal(original.begin(), original.end(), saved.begin())) {
    ADD_FAILURE() << "original bytes are not a prefix";
    return {};
  }
  return saved;
}

// A corpus file, its bytes, and the file loaded with `password`.
struct SourceFile {
  explicit SourceFile(const std::string& name, std::string_view password = {})
      : path(vantrel::testing::CorpusPath(name)),
        original(vantrel::testing::ReadFileBytes(path)),
        loaded(creator_test::LoadFile(path, password)) {}
  std::string path;
  std::vector<uint8_t> original;
  LoadedPdf loaded;
};

class IncrementalSave : public ::testing::TestWithParam<std::tuple<UpdateCase, uint32_t>> {};

// Rotates page 1, adds a new object referred to from the catalog, and saves
// an update.
TEST_P(IncrementalSave, AppendsOnlyTheChangesAndQpdfReadsThem) {
  const auto& [update, extraFlags] = GetParam();
  const SourceFile source(update.file, update.password);
  ASSERT_EQ(source.loaded.status, kPdfiumParseSuccess);
  ASSERT_FALSE(source.loaded.parser->IsRebuilt());
  CPdfiumDocument* document = source.loaded.document();
  CPdfiumDictionary* page = document->GetPageDictionary(0);
  ASSERT_NE(page, nullptr);
  const uint32_t pageNum = page->GetObjNum();
  page->SetNewFor<CPdfiumNumber>("Rotate", 90);
  auto note = std::make_unique<CPdfiumDictionary>();
  note->SetNewFor<CPdfiumString>("Text", CPdfiumByteString("added in an update"));
  const uint32_t noteNum = document->AddIndirectObject(std::move(note));
  ASSERT_NE(noteNum, 0u);
  document->GetRoot()->SetFor("VantrelNote", document->GetIndirectObject(noteNum), document);

  const uint32_t flags = kPdfiumCreatorIncremental | kPdfiumCreatorProgressive | extraFlags;
  CPdfiumCreator creator(document);
  std::vector<uint8_t> saved;
  ASSERT_EQ(creator_test::RunSave(&creator, flags, &saved), 0);

  const std::vector<uint8_t> whole = WholeFile(source.original, saved, extraFlags);
  ASSERT_FALSE(whole.empty());
  const std::string originalText = Text(source.original);
  const std::string section = Text(whole, source.original.size());
  EXPECT_EQ(section.find("%PDF-"), std::string::npos);
  // The section holds the page, the catalog and the new object, nothing else.
  size_t objects = 0;
  for (size_t at = section.find(" obj\r\n"); at != std::string::npos; at = section.find(" obj\r\n", at + 1)) ++objects;
  if (LastSectionIsStream(originalText)) {
    EXPECT_NE(section.find("/Type/XRef"), std::string::npos);
    EXPECT_EQ(section.find("\r\nxref\r\n"), std::string::npos);
    const bool packed = (extraFlags & kPdfiumCreatorObjectStreams) != 0;
    EXPECT_EQ(section.find("/ObjStm") != std::string::npos, packed);
    EXPECT_EQ(objects, packed ? 2u : 4u);  // objects (or one object stream) and the cross-reference stream
  } else {
    EXPECT_NE(section.find("xref\r\n"), std::string::npos);
    EXPECT_EQ(section.find("/Type/XRef"), std::string::npos);
    EXPECT_EQ(section.find("/ObjStm"), std::string::npos);
    EXPECT_EQ(objects, 3u);
  }
  EXPECT_NE(section.find("/Prev " + std::to_string(LastStartXRef(originalText))), std::string::npos);
  EXPECT_EQ(LastStartXRef(section), creator.GetSavedXRefOffset());

  const std::string path = creator_test::WriteScratch(
      "update-" + std::to_string(extraFlags) + "-" + creator_test::TestName(update.file) + ".pdf", whole);
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, update.password, &report)) << report;
  EXPECT_NE(creator_test::QpdfOutput({"--show-object=" + std::to_string(pageNum)}, path, update.password)
                .find("/Rotate 90"),
            std::string::npos);
  EXPECT_NE(creator_test::QpdfOutput({"--show-object=" + std::to_string(noteNum)}, path, update.password)
                .find("added in an update"),
            std::string::npos);
  EXPECT_EQ(creator_test::QpdfPageCount(path, update.password),
            creator_test::QpdfPageCount(source.path, update.password));

  // This library reads the update back as well.
  LoadedPdf again = creator_test::LoadBytes(whole, update.password);
  ASSERT_EQ(again.status, kPdfiumParseSuccess);
  EXPECT_EQ(again.document()->GetPageDictionary(0)->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(again.document()->GetRoot()->GetDictFor("VantrelNote")->GetStringFor("Text"), "added in an update");
}

INSTANTIATE_TEST_SUITE_P(Files, IncrementalSave, ::testing::ValuesIn(FlagCases()),
                         [](const ::testing::TestParamInfo<std::tuple<UpdateCase, uint32_t>>& info) {
                           return creator_test::TestName(std::get<0>(info.param).file) + "_flags" +
                                  std::to_string(std::get<1>(info.param));
                         });

// What a text-neutral update changes.
enum class Edit { kInfoEntry, kPageEntry };

void PrintTo(Edit edit, std::ostream* os) { *os << (edit == Edit::kInfoEntry ? "info entry" : "page entry"); }

// pdftotext's text of a file; the exit code in *code. The corpus originals
// are asked once, the updates every run.
std::string PdfToText(const std::string& path, const std::string& password, bool cached, int* code) {
  std::vector<std::string> argv = {"pdftotext", "-enc", "UTF-8"};
  if (!password.empty()) {
    argv.push_back("-upw");
    argv.push_back(password);
  }
  argv.push_back(path);
  argv.push_back("-");
  const vantrel::testing::ToolResult result =
      cached ? vantrel::testing::RunTool(argv) : vantrel::testing::RunToolUncached(argv);
  *code = result.exitCode;
  return result.output;
}

// Each file with a changed information entry, and the small ones also with
// a changed entry of their last page's dictionary.
std::vector<std::tuple<UpdateCase, Edit>> EditCases() {
  std::vector<std::tuple<UpdateCase, Edit>> cases;
  for (const UpdateCase& update : UpdateCases()) {
    cases.emplace_back(update, Edit::kInfoEntry);
    if (!IsLarge(update.file)) cases.emplace_back(update, Edit::kPageEntry);
  }
  return cases;
}

class TextNeutralUpdate : public ::testing::TestWithParam<std::tuple<UpdateCase, Edit>> {};

TEST_P(TextNeutralUpdate, QpdfChecksCleanAndPdftotextReadsTheSameText) {
  const auto& [update, edit] = GetParam();
  const SourceFile source(update.file, update.password);
  ASSERT_EQ(source.loaded.status, kPdfiumParseSuccess);
  ASSERT_FALSE(source.loaded.parser->IsRebuilt());
  CPdfiumDocument* document = source.loaded.document();
  CPdfiumDictionary* changed = nullptr;
  const char* key = nullptr;
  if (edit == Edit::kInfoEntry) {
    changed = document->GetInfo();
    key = "Title";
  } else {
    ASSERT_GT(document->GetPageCount(), 0);
    changed = document->GetPageDictionary(document->GetPageCount() - 1);
    key = "VantrelMark";
  }
  ASSERT_NE(changed, nullptr);
  const uint32_t changedNum = changed->GetObjNum();
  ASSERT_NE(changedNum, 0u);
  changed->SetNewFor<CPdfiumString>(key, CPdfiumByteString("changed in an update"));

  const std::vector<uint8_t> saved = creator_test::Save(document, kPdfiumCreatorIncremental);
  const std::vector<uint8_t> whole = WholeFile(source.original, saved, 0);
  ASSERT_FALSE(whole.empty());
  const std::string path = creator_test::WriteScratch(
      std::string(edit == Edit::kInfoEntry ? "info-" : "page-") + creator_test::TestName(update.file) + ".pdf", whole);

  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, update.password, &report)) << report;
  const std::string shown =
      creator_test::QpdfOutput({"--show-object=" + std::to_string(changedNum)}, path, update.password);
  EXPECT_NE(shown.find("/" + std::string(key) + " (changed in an update)"), std::string::npos) << shown;

  int before = -1;
  int after = -1;
  const std::string originalText = PdfToText(source.path, update.password, true, &before);
  const std::string updatedText = PdfToText(path, update.password, false, &after);
  ASSERT_EQ(before, 0);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(updatedText == originalText) << "pdftotext reads other text from the update";
}

INSTANTIATE_TEST_SUITE_P(Files, TextNeutralUpdate, ::testing::ValuesIn(EditCases()),
                         [](const ::testing::TestParamInfo<std::tuple<UpdateCase, Edit>>& info) {
                           return creator_test::TestName(std::get<0>(info.param).file) +
                                  (std::get<1>(info.param) == Edit::kInfoEntry ? "_info" : "_page");
                         });

TEST(IncrementalSave, UnchangedDocumentWritesAnEmptyUpdate) {
  const std::string path = vantrel::testing::CorpusPath("rl-tables.pdf");
  LoadedPdf loaded = creator_test::LoadFile(path);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumCreator creator(loaded.document());
  std::vector<uint8_t> saved;
  ASSERT_EQ(creator_test::RunSave(&creator, kPdfiumCreatorIncremental | kPdfiumCreatorNoSourceCopy, &saved), 0);
  const std::string section = Text(saved);
  EXPECT_EQ(section.find(" obj\r\n"), std::string::npos);
  EXPECT_NE(section.find("trailer"), std::string::npos);
}

TEST(IncrementalSave, FreedObjectIsListedFreeAndReadsAsNull) {
  const SourceFile source("rl-links-outline.pdf");
  ASSERT_EQ(source.loaded.status, kPdfiumParseSuccess);
  CPdfiumDocument* document = source.loaded.document();
  // Drop the information dictionary the way the optimiser removes objects.
  const uint32_t info = source.loaded.parser->GetInfoObjNum();
  ASSERT_NE(info, 0u);
  document->ReleaseIndirectObject(info);
  source.loaded.parser->GetCrossRef().SetFree(info);

  std::vector<uint8_t> saved = creator_test::Save(document, kPdfiumCreatorIncremental);
  ASSERT_FALSE(saved.empty());
  const std::string path = creator_test::WriteScratch("freed.pdf", saved);
  EXPECT_NE(Text(saved, source.original.size()).find(" f\r\n"), std::string::npos);
  EXPECT_NE(creator_test::QpdfOutput({"--show-object=" + std::to_string(info)}, path).find("null"),
            std::string::npos);
}

TEST(IncrementalSave, RefusedForADocumentNotReadFromAFile) {
  CPdfiumDocument document;
  document.CreateNewDoc();
  CPdfiumCreator creator(&document);
  CPdfiumMemoryFileWrite writer;
  EXPECT_FALSE(creator.Start(&writer, kPdfiumCreatorIncremental));
  EXPECT_EQ(creator.Continue(nullptr), -1);
}

TEST(IncrementalSave, RefusedWhenTheLastSectionIsNotInTheFile) {
  // An update whose Prev names no section of the file it follows reads back
  // in qpdf as "xref not found"; the writer fails rather than write it.
  const std::string path = vantrel::testing::CorpusPath("rl-tables.pdf");
  const int64_t size = static_cast<int64_t>(vantrel::testing::ReadFileBytes(path).size());
  LoadedPdf loaded = creator_test::LoadFile(path);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const int64_t last = loaded.parser->GetLastXRefOffset();
  for (const int64_t offset : {size + 90, size, last + 1, int64_t{0}}) {
    SCOPED_TRACE(offset);
    loaded.parser->SetLastXRefOffset(offset);
    CPdfiumCreator creator(loaded.document());
    CPdfiumMemoryFileWrite writer;
    EXPECT_FALSE(creator.Start(&writer, kPdfiumCreatorIncremental));
    EXPECT_EQ(creator.Continue(nullptr), -1);
  }
  loaded.parser->SetLastXRefOffset(last);
  std::vector<uint8_t> saved = creator_test::Save(loaded.document(), kPdfiumCreatorIncremental);
  ASSERT_FALSE(saved.empty()) << "the file's own last section";
  EXPECT_TRUE(creator_test::QpdfCheckClean(creator_test::WriteScratch("last-section.pdf", saved)));
}

}  // namespace
