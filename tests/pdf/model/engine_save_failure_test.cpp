// Saves that fail report failure: an unwritable target, a writer that
// stops accepting bytes part way, a flush that fails; a failed update
// leaves the target with no more than the original bytes. Document
// information set through the engine document reads back in pdfinfo.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "platform/pdf/io/pdfium_file_write.h"
#include "platform/pdf/io/pdfium_path_file_write.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// A writer that takes `limit` bytes and refuses the rest; its flush fails
// when asked to.
class FailingWriter final : public IPdfiumFileWrite {
 public:
  FailingWriter(size_t limit, bool failFlush) : limit_(limit), failFlush_(failFlush) {}
  void Release() override {}
  int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }
  bool Flush() override { return !failFlush_; }
  bool WriteBlockAt(const void* data, int64_t offset, size_t size) override {
    if (offset < 0 || static_cast<size_t>(offset) + size > limit_) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    if (bytes.size() < static_cast<size_t>(offset) + size) bytes.resize(static_cast<size_t>(offset) + size);
    std::copy(p, p + size, bytes.begin() + offset);
    return true;
  }
  std::vector<uint8_t> bytes;

 private:
  size_t limit_;
  bool failFlush_;
};

TEST(EngineSaveFailureTest, WriterErrorsAreFailures) {
  const std::vector<uint8_t> original =
      vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-links-outline.pdf"));
  for (bool incremental : {false, true}) {
    // The size of the whole output, then writers that stop short of it.
    size_t whole = 0;
    {
      CEngineDocument document;
      ASSERT_EQ(model_test::LoadBytes(document, original), 0);
      document.GetInfo().SetTitle(L"Never written");
      FailingWriter writer(size_t{1} << 30, false);
      ASSERT_NE(document.Save(&writer, nullptr, nullptr, incremental, false, false, nullptr), 0);
      whole = writer.bytes.size();
    }
    for (size_t limit : {size_t{0}, size_t{15}, size_t{2000}, whole / 2, whole - 1}) {
      SCOPED_TRACE(std::to_string(limit) + (incremental ? " incremental" : " full"));
      CEngineDocument document;
      ASSERT_EQ(model_test::LoadBytes(document, original), 0);
      document.GetInfo().SetTitle(L"Never written");
      FailingWriter writer(limit, false);
      EXPECT_EQ(document.Save(&writer, nullptr, nullptr, incremental, false, false, nullptr), 0);
      // An update reaches the writer only once complete.
      if (incremental) {
        EXPECT_LE(writer.bytes.size(), original.size());
      }
    }
  }
}

TEST(EngineSaveFailureTest, FailedFlushIsAFailure) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-graphics.pdf"), 0);
  FailingWriter writer(size_t{1} << 30, true);
  EXPECT_EQ(document.Save(&writer, nullptr, nullptr, false, true, false, nullptr), 0);
  FailingWriter good(size_t{1} << 30, false);
  EXPECT_NE(document.Save(&good, nullptr, nullptr, false, true, false, nullptr), 0);
}

TEST(EngineSaveFailureTest, UnwritableTargetAndMissingDocument) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-graphics.pdf"), 0);
  PdfiumFileWritePtr target = CPdfiumPathFileWrite::Create(vantrel::testing::ScratchDir() + "/missing/dir/out.pdf");
  EXPECT_FALSE(target);
  EXPECT_EQ(document.Save(target.get(), nullptr, nullptr, false, true, false, nullptr), 0);
  CEngineDocument closed;
  FailingWriter writer(1000, false);
  EXPECT_EQ(closed.Save(&writer, nullptr, nullptr, false, true, false, nullptr), 0);
  EXPECT_TRUE(writer.bytes.empty());
  // An update of a document made in memory is written in full.
  CEngineDocument fresh;
  fresh.CreateNew();
  ASSERT_TRUE(fresh.InsertPage(0));
  FailingWriter out(size_t{1} << 20, false);
  EXPECT_NE(fresh.Save(&out, nullptr, nullptr, true, false, true, nullptr), 0);
  const std::string path = model_test::ScratchFile("fresh.pdf", out.bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
}

TEST(EngineSaveFailureTest, DocumentInformationReadsBackInPdfinfo) {
  struct Case {
    const char* file;
    bool incremental;
  };
  for (const Case c : {Case{"rl-form.pdf", false}, Case{"rl-form.pdf", true}, Case{"scan-jpeg.pdf", true},
                       Case{"qpdf-objstm.pdf", false}}) {
    SCOPED_TRACE(std::string(c.file) + (c.incremental ? " incremental" : " full"));
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, c.file), 0);
    const CPdfDocInfo info = document.GetInfo();
    info.SetTitle(L"Caf\u00e9 \u4e2d\u6587");
    info.SetAuthor(L"Vantrel");
    info.SetSubject(L"Saving");
    info.SetKeywords(L"one, two");
    info.SetCreator(L"Creator app");
    info.SetProducer(L"Producer lib");
    info.SetCreationDate("D:20240102030405Z");
    info.SetModDate("D:20250607080910+02'00'");
    std::vector<uint8_t> bytes;
    ASSERT_NE(model_test::SaveToBytes(document, &bytes, c.incremental, false, true), 0);
    std::map<std::string, std::string> fields =
        model_test::PdfinfoFields(model_test::ScratchFile("info.pdf", bytes), "", true);
    EXPECT_EQ(fields["Title"], "Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(fields["Author"], "Vantrel");
    EXPECT_EQ(fields["Subject"], "Saving");
    EXPECT_EQ(fields["Keywords"], "one, two");
    EXPECT_EQ(fields["Creator"], "Creator app");
    EXPECT_EQ(fields["Producer"], "Producer lib");
    EXPECT_EQ(fields["CreationDate"], "D:20240102030405Z");
    EXPECT_EQ(fields["ModDate"], "D:20250607080910+02'00'");
  }
}

}  // namespace
