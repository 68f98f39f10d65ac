// The save as a sequence of steps: header, objects in batches, then the
// cross-reference section; pauses between steps; failures of the writer or
// of an object's data reported as failures; an update that fails leaves the
// writer without a partial tail.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/support/oracle.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class AlwaysPause : public IPdfiumPause {
 public:
  bool NeedToPauseNow() override { return true; }
};

// A writer that accepts `budget` bytes and then fails every write.
class FailingWriter : public CPdfiumMemoryFileWrite {
 public:
  explicit FailingWriter(size_t budget) : budget_(budget) {}
  bool WriteBlock(const void* data, size_t size) override {
    if (size > budget_) return false;
    budget_ -= size;
    return CPdfiumMemoryFileWrite::WriteBlock(data, size);
  }

 private:
  size_t budget_;
};

// A reader whose every read fails.
class BrokenReader : public IPdfiumFileRead {
 public:
  int64_t GetSize() override { return 64; }
  bool ReadBlock(void*, int64_t, size_t) override { return false; }
};

// A new document with one page and `extra` small dictionaries.
void BuildDocument(CPdfiumDocument* document, int extra) {
  document->CreateNewDoc();
  CPdfiumDictionary* page = document->CreateNewPage(0);
  page->SetRectFor("MediaBox", CPdfiumRect::FromLRBT(0, 612, 0, 792));
  CPdfiumArray* list = document->GetRoot()->SetNewFor<CPdfiumArray>("VantrelList");
  for (int i = 0; i < extra; ++i) {
    auto* item = document->NewIndirect<CPdfiumDictionary>();
    item->SetNewFor<CPdfiumNumber>("Index", i);
    list->Append(item, document);
  }
}

TEST(SaveSteps, PausesAfterHeaderEachBatchAndNotAfterTheCrossReference) {
  CPdfiumDocument document;
  BuildDocument(&document, 247);  // 250 objects: three batches
  CPdfiumCreator creator(&document);
  CPdfiumMemoryFileWrite writer;
  ASSERT_TRUE(creator.Start(&writer, kPdfiumCreatorProgressive));
  AlwaysPause pause;
  std::vector<int> results;
  std::vector<int64_t> sizes;
  for (int result = 1; result == 1 && results.size() < 100;) {
    result = creator.Continue(&pause);
    results.push_back(result);
    sizes.push_back(writer.GetSize());
  }
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(creator.Continue(&pause), 0);
  const std::string text(writer.GetBytes().begin(), writer.GetBytes().end());
  EXPECT_EQ(text.rfind("%PDF-1.7\r\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 7), "%%EOF\r\n");
  const std::string path = creator_test::WriteScratch("steps.pdf", writer.GetBytes());
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  EXPECT_EQ(creator_test::QpdfPageCount(path), 1);
}

TEST(SaveSteps, WithoutTheProgressiveFlagOneCallFinishes) {
  CPdfiumDocument document;
  BuildDocument(&document, 300);
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams}) {
    CPdfiumCreator creator(&document);
    CPdfiumMemoryFileWrite writer;
    ASSERT_TRUE(creator.Start(&writer, flags));
    AlwaysPause pause;
    EXPECT_EQ(creator.Continue(&pause), 0);
    const std::string path = creator_test::WriteScratch("one-call.pdf", writer.GetBytes());
    EXPECT_TRUE(creator_test::QpdfCheckClean(path));
    EXPECT_EQ(creator.GetOutputVersion(), 17);
  }
}

TEST(SaveSteps, ObjectStreamsHoldAHundredObjectsEach) {
  CPdfiumDocument document;
  BuildDocument(&document, 247);
  std::vector<uint8_t> saved;
  CPdfiumCreator creator(&document);
  ASSERT_EQ(creator_test::RunSave(&creator, kPdfiumCreatorObjectStreams, &saved), 0);
  EXPECT_TRUE(creator.WritesObjectStreams());
  EXPECT_TRUE(creator.WritesCrossRefStream());
  const std::string path = creator_test::WriteScratch("objstm.pdf", saved);
  const std::string xref = creator_test::QpdfOutput({"--show-xref"}, path);
  std::map<std::string, int> perStream;
  for (size_t at = xref.find("stream = "); at != std::string::npos; at = xref.find("stream = ", at + 1)) {
    ++perStream[xref.substr(at + 9, xref.find(',', at) - at - 9)];
  }
  ASSERT_EQ(perStream.size(), 3u);
  std::vector<int> counts;
  for (const auto& [stream, count] : perStream) counts.push_back(count);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{50, 100, 100}));
}

TEST(SaveSteps, EveryWriteFailureFailsTheSave) {
  CPdfiumDocument document;
  BuildDocument(&document, 20);
  std::vector<uint8_t> whole;
  {
    CPdfiumCreator creator(&document);
    ASSERT_EQ(creator_test::RunSave(&creator, 0, &whole), 0);
  }
  // Cut off at every size class of the output: the save must say so.
  for (size_t budget : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 1}) {
    CPdfiumCreator creator(&document);
    FailingWriter writer(budget);
    ASSERT_TRUE(creator.Start(&writer, kPdfiumCreatorProgressive));
    int result = 1;
    while (result == 1) result = creator.Continue(nullptr);
    EXPECT_EQ(result, -1) << "budget " << budget;
    EXPECT_EQ(creator.Continue(nullptr), -1);
  }
}

TEST(SaveSteps, FailedUpdateLeavesNoTailBehind) {
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-tables.pdf"));
  creator_test::LoadedPdf loaded = creator_test::LoadBytes(original);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  loaded.document()->GetPageDictionary(0)->SetNewFor<CPdfiumNumber>("Rotate", 180);

  for (uint32_t noCopy : {0u, kPdfiumCreatorNoSourceCopy}) {
    // The writer takes the original bytes but not the update.
    CPdfiumCreator creator(loaded.document());
    FailingWriter writer(noCopy ? 0 : original.size());
    ASSERT_TRUE(creator.Start(&writer, kPdfiumCreatorIncremental | kPdfiumCreatorProgressive | noCopy));
    int result = 1;
    while (result == 1) result = creator.Continue(nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(writer.GetBytes().size(), noCopy ? 0u : original.size());
  }
}

TEST(SaveSteps, UnreadableStreamDataFailsTheSave) {
  CPdfiumDocument document;
  BuildDocument(&document, 0);
  auto* stream = document.NewIndirect<CPdfiumStream>();
  stream->SetDataFromReader(PdfiumFileReadPtr(new BrokenReader()));
  document.GetRoot()->SetFor("VantrelData", stream, &document);
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams}) {
    CPdfiumCreator creator(&document);
    std::vector<uint8_t> saved;
    EXPECT_EQ(creator_test::RunSave(&creator, flags, &saved), -1);
  }
}

TEST(SaveSteps, AnObjectUnderAVeryHighNumberKeepsTheSectionSmall) {
  CPdfiumDocument document;
  BuildDocument(&document, 0);
  auto far = std::make_unique<CPdfiumDictionary>();
  far->SetNewFor<CPdfiumNumber>("Far", 1);
  ASSERT_TRUE(document.InsertIndirectObject(9000000, std::move(far)));
  document.GetRoot()->SetFor("VantrelFar", document.GetIndirectObject(9000000), &document);
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams}) {
    CPdfiumCreator creator(&document);
    std::vector<uint8_t> saved;
    ASSERT_EQ(creator_test::RunSave(&creator, flags, &saved), 0);
    EXPECT_LT(saved.size(), 4096u);
    const std::string path = creator_test::WriteScratch("far.pdf", saved);
    EXPECT_TRUE(creator_test::QpdfCheckClean(path));
    EXPECT_NE(creator_test::QpdfOutput({"--show-object=9000000"}, path).find("/Far 1"), std::string::npos);
  }
}

TEST(SaveSteps, StartRefusesMissingPiecesAndASecondStart) {
  CPdfiumDocument document;
  BuildDocument(&document, 0);
  CPdfiumMemoryFileWrite writer;
  CPdfiumCreator noDocument(nullptr);
  EXPECT_FALSE(noDocument.Start(&writer, 0));
  CPdfiumCreator creator(&document);
  EXPECT_EQ(creator.Continue(nullptr), -1);
  EXPECT_FALSE(creator.Start(nullptr, 0));
  ASSERT_TRUE(creator.Start(&writer, 0));
  EXPECT_FALSE(creator.Start(&writer, 0));
  EXPECT_EQ(creator.Continue(nullptr), 0);
}

TEST(SaveSteps, IdentifiersKeepTheFirstAndRenewTheSecond) {
  const std::string path = vantrel::testing::CorpusPath("rl-graphics.pdf");
  creator_test::LoadedPdf loaded = creator_test::LoadFile(path);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  CPdfiumByteString first;
  CPdfiumByteString second;
  ASSERT_TRUE(loaded.document()->GetFileIdentifiers(&first, &second));
  std::set<std::string> seconds;
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams, kPdfiumCreatorIncremental}) {
    std::vector<uint8_t> saved = creator_test::Save(loaded.document(), flags);
    std::vector<uint8_t> whole = saved;
    creator_test::LoadedPdf again = creator_test::LoadBytes(whole);
    ASSERT_EQ(again.status, kPdfiumParseSuccess);
    CPdfiumByteString savedFirst;
    CPdfiumByteString savedSecond;
    ASSERT_TRUE(again.document()->GetFileIdentifiers(&savedFirst, &savedSecond));
    EXPECT_EQ(savedFirst, first);
    EXPECT_NE(savedSecond, second);
    EXPECT_EQ(savedSecond.GetLength(), 16u);
    seconds.insert(std::string(savedSecond.AsView()));
  }
  EXPECT_EQ(seconds.size(), 3u);
}

}  // namespace

namespace {

TEST(SaveTrailer, NewDocumentWritesItsInformationDictionary) {
  CPdfiumDocument document;
  document.CreateNewDoc();
  document.CreateNewPage(0);
  auto* info = document.NewIndirect<CPdfiumDictionary>();
  info->SetNewFor<CPdfiumString>("Title", CPdfiumByteString("Made from scratch"));
  document.SetInfoObjNum(info->GetObjNum());
  std::string path = creator_test::SaveToScratch(&document, 0, "new-with-info.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(creator_test::QpdfCheckClean(path));
  vantrel::testing::ToolResult info_out = vantrel::testing::RunToolUncached({"pdfinfo", path});
  EXPECT_NE(info_out.output.find("Made from scratch"), std::string::npos) << info_out.output;
}

}  // namespace
