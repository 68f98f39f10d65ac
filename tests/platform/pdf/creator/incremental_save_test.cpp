// Incremental saves: the original bytes stay an exact prefix, the update
// holds only what changed, follows the form of the file's last section and
// links back to it, and qpdf (and this library) read the new values.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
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

struct UpdateCase {
  const char* file;
  bool streamSection;  // the file's last section is a cross-reference stream
};

class IncrementalSave : public ::testing::TestWithParam<std::tuple<UpdateCase, uint32_t>> {};

// Rotates page 1, adds a new object referred to from the catalog, and saves
// an update.
TEST_P(IncrementalSave, AppendsOnlyTheChangesAndQpdfReadsThem) {
  const auto& [update, extraFlags] = GetParam();
  const std::string originalPath = vantrel::testing::CorpusPath(update.file);
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(originalPath);
  LoadedPdf loaded = creator_test::LoadFile(originalPath);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumDocument* document = loaded.document();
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

  std::vector<uint8_t> whole = saved;
  size_t sectionStart = original.size();
  if (extraFlags & kPdfiumCreatorNoSourceCopy) {
    // Only the update was written; it belongs behind the original bytes.
    whole = original;
    whole.insert(whole.end(), saved.begin(), saved.end());
  } else {
    ASSERT_GE(saved.size(), original.size());
    EXPECT_TRUE(std::equal(original.begin(), original.end(), saved.begin())) << "original bytes are not a prefix";
  }
  const std::string section = Text(whole, sectionStart);
  EXPECT_EQ(section.find("%PDF-"), std::string::npos);
  // The section holds the page, the catalog and the new object, nothing else.
  size_t objects = 0;
  for (size_t at = section.find(" obj\r\n"); at != std::string::npos; at = section.find(" obj\r\n", at + 1)) ++objects;
  if (update.streamSection) {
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
  const std::string originalText = Text(original);
  EXPECT_NE(section.find("/Prev " + std::to_string(LastStartXRef(originalText))), std::string::npos);
  EXPECT_EQ(LastStartXRef(section), creator.GetSavedXRefOffset());

  const std::string path = creator_test::WriteScratch(std::string("update-") + std::to_string(extraFlags) + "-" +
                                                          update.file,
                                                      whole);
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  EXPECT_NE(creator_test::QpdfOutput({"--show-object=" + std::to_string(pageNum)}, path).find("/Rotate 90"),
            std::string::npos);
  EXPECT_NE(creator_test::QpdfOutput({"--show-object=" + std::to_string(noteNum)}, path).find("added in an update"),
            std::string::npos);
  EXPECT_EQ(creator_test::QpdfPageCount(path), creator_test::QpdfPageCount(originalPath));

  // This library reads the update back as well.
  LoadedPdf again = creator_test::LoadBytes(whole);
  ASSERT_EQ(again.status, kPdfiumParseSuccess);
  EXPECT_EQ(again.document()->GetPageDictionary(0)->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(again.document()->GetRoot()->GetDictFor("VantrelNote")->GetStringFor("Text"), "added in an update");
}

INSTANTIATE_TEST_SUITE_P(
    Files, IncrementalSave,
    ::testing::Combine(::testing::Values(UpdateCase{"rl-graphics.pdf", false}, UpdateCase{"lo-report.pdf", false},
                                         UpdateCase{"mu-annots.pdf", false}, UpdateCase{"qpdf-objstm.pdf", true},
                                         UpdateCase{"tex-article.pdf", true}),
                       ::testing::Values(0u, kPdfiumCreatorNoSourceCopy, kPdfiumCreatorObjectStreams,
                                         kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams)),
    [](const ::testing::TestParamInfo<std::tuple<UpdateCase, uint32_t>>& info) {
      return creator_test::TestName(std::get<0>(info.param).file) + "_flags" + std::to_string(std::get<1>(info.param));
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
  const std::string originalPath = vantrel::testing::CorpusPath("rl-links-outline.pdf");
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(originalPath);
  LoadedPdf loaded = creator_test::LoadFile(originalPath);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumDocument* document = loaded.document();
  // Drop the information dictionary the way the optimiser removes objects.
  const uint32_t info = loaded.parser->GetInfoObjNum();
  ASSERT_NE(info, 0u);
  document->ReleaseIndirectObject(info);
  loaded.parser->GetCrossRef().SetFree(info);

  std::vector<uint8_t> saved = creator_test::Save(document, kPdfiumCreatorIncremental);
  ASSERT_FALSE(saved.empty());
  const std::string path = creator_test::WriteScratch("freed.pdf", saved);
  EXPECT_NE(Text(saved, original.size()).find(" f\r\n"), std::string::npos);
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

}  // namespace
