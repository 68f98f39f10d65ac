// Copies of a corpus file loaded from the seed of the first load
// (CEngineDocument::LoadCopy): the seed is given only for a load that
// needed no repair, and the copy then shows qpdf's page count and the
// first load's pages; a file that is not the seed's leaves the copy empty.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

std::string PasswordFor(const std::string& name) { return name.rfind("enc-", 0) == 0 ? "user" : ""; }

int LoadCopyOf(CEngineDocument& copy, const std::string& name, std::shared_ptr<const CPdfiumOpenSeed> seed) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath(name));
  if (!reader) return -2;
  const std::string password = PasswordFor(name);
  return copy.LoadCopy(reader.release(), password.c_str(), static_cast<uint32_t>(password.size()), true,
                       std::move(seed));
}

class EngineCopyLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineCopyLoad, CopyShowsTheFirstLoadsPages) {
  const std::string& name = GetParam();
  const std::string password = PasswordFor(name);
  CEngineDocument first;
  const int loaded = model_test::LoadCorpus(first, name, password.empty() ? nullptr : password.c_str());
  std::shared_ptr<const CPdfiumOpenSeed> seed = first.MakeCopySeed();
  // Repaired files and files that do not load give no seed.
  if (loaded != kEngineLoadSuccess || first.GetRepaired()) {
    EXPECT_EQ(seed, nullptr);
    return;
  }
  ASSERT_NE(seed, nullptr);
  CEngineDocument copy;
  ASSERT_EQ(LoadCopyOf(copy, name, seed), kEngineLoadSuccess);
  EXPECT_EQ(copy.GetRepaired(), 0u);
  ASSERT_EQ(copy.GetPageCount(), model_test::QpdfPageCount(vantrel::testing::CorpusPath(name), password));
  ASSERT_EQ(copy.GetPageCount(), first.GetPageCount());
  for (int i = 0; i < first.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> a = first.GetPage(i);
    std::shared_ptr<CEnginePage> b = copy.GetPage(i);
    ASSERT_TRUE(a && b) << i;
    const CPdfiumRect ra = a->GetPageRect();
    const CPdfiumRect rb = b->GetPageRect();
    EXPECT_TRUE(ra.left == rb.left && ra.right == rb.right && ra.bottom == rb.bottom && ra.top == rb.top) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, EngineCopyLoad, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return model_test::ParamName(info.param);
                         });

TEST(EngineCopyLoad, AnotherFileLeavesTheCopyEmpty) {
  CEngineDocument first;
  ASSERT_EQ(model_test::LoadCorpus(first, "qpdf-objstm.pdf"), kEngineLoadSuccess);
  std::shared_ptr<const CPdfiumOpenSeed> seed = first.MakeCopySeed();
  ASSERT_NE(seed, nullptr);
  CEngineDocument copy;
  EXPECT_NE(LoadCopyOf(copy, "qpdf-uncompressed.pdf", seed), kEngineLoadSuccess);
  EXPECT_EQ(copy.GetPdfDocument(), nullptr);
  EXPECT_EQ(copy.GetPageCount(), 0);
  // The same document loads whole afterwards.
  EXPECT_EQ(LoadCopyOf(copy, "qpdf-objstm.pdf", seed), kEngineLoadSuccess);
  EXPECT_EQ(copy.GetPageCount(), first.GetPageCount());
}

// A file of two pages whose second page's object holds no object, with more
// objects than the load checks one by one, so that it loads unrepaired.
std::string FileWithAnUnreadablePage() {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>",
                                     "<< /Type /Page /Parent 2 0 R >>", ")) junk where the page should be (("};
  while (bodies.size() < 120) bodies.push_back(std::to_string(bodies.size() + 1));
  return model_test::BuildPdf(bodies).bytes;
}

TEST(EngineCopyLoad, AnUnreadablePageIsKeptEmptyInTheCopyToo) {
  const std::string pdf = FileWithAnUnreadablePage();
  CEngineDocument first;
  ASSERT_EQ(first.Load(new CPdfiumMemoryFileRead(pdf.data(), pdf.size()), "", 0, true), kEngineLoadSuccess);
  ASSERT_EQ(first.GetRepaired(), 0u);
  ASSERT_EQ(first.GetPageCount(), 2);
  ASSERT_TRUE(first.GetPage(1));
  std::shared_ptr<const CPdfiumOpenSeed> seed = first.MakeCopySeed();
  ASSERT_NE(seed, nullptr);
  // The empty page put in place of the unreadable one is not in the file:
  // the seed cannot name it, and the copy walks the tree as the first did.
  CEngineDocument copy;
  ASSERT_EQ(copy.LoadCopy(new CPdfiumMemoryFileRead(pdf.data(), pdf.size()), "", 0, true, seed), kEngineLoadSuccess);
  ASSERT_EQ(copy.GetPageCount(), 2);
  for (int i = 0; i < 2; ++i) {
    std::shared_ptr<CEnginePage> a = first.GetPage(i);
    std::shared_ptr<CEnginePage> b = copy.GetPage(i);
    ASSERT_TRUE(a && b) << i;
    EXPECT_EQ(a->GetPageRect().top, b->GetPageRect().top) << i;
  }
}

}  // namespace
