// The combiner on corpus files, checked with qpdf, pdftotext and pdfinfo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/object_serializer.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;

// The sink is built from the buffer, so buffer must stay declared before sink: members are
// initialized in declaration order. Text() copies by size, so zero bytes in the PDF's binary
// streams survive.
struct Output {
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  std::shared_ptr<IWriterSink> sink = MakeBufferSink(buffer);
  std::string Text() const {
    return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
  }
};

// The same number as first and last page limits pdftotext to one page, and the final "-" sends the
// text to standard output, where it is captured.
std::string PageText(const std::string& path, int page) {
  return RunTool({"pdftotext", "-q", "-upw", "user", "-f", std::to_string(page), "-l", std::to_string(page), "-enc",
                  "UTF-8", path, "-"})
      .output;
}

// Objects 1 to 6 and the cross-reference stream, object 7, make eight rows once the free entry 0
// is counted, hence /Size 8. With /W [ 1 4 2 ] each row takes 1 + 4 + 2 = 7 bytes.
TEST(PdfCombiner, BeginAndFinishGiveTheSixObjectsAndAStreamOfEightRows) {
  Output out;
  CPdfCombiner combiner;
  combiner.Begin(out.sink, MakeObjectSerializer(), nullptr);
  combiner.Finish(CWriterObject(), {}, {});
  const std::string text = out.Text();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("%PDF-1.7\n", 0), 0u);
  const std::string path = save_test::WriteScratch("empty.pdf", text);
  const auto xref = RunTool({"qpdf", "--show-xref", path});
  EXPECT_NE(xref.output.find("7/0: uncompressed"), std::string::npos) << xref.output;
  EXPECT_EQ(xref.output.find("8/0"), std::string::npos) << xref.output;
  EXPECT_NE(text.find("/Size 8"), std::string::npos);
  EXPECT_NE(text.find("/W [ 1 4 2 ]"), std::string::npos) << text;
}

TEST(PdfCombiner, ThreeProducersJoinIntoOneCleanFile) {
  const std::vector<std::string> names = {"rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf"};
  Output out;
  CPdfCombiner combiner;
  combiner.Begin(out.sink, MakeObjectSerializer(), nullptr);
  std::vector<int> counts;
  // Held by pointer until the test ends, so the source documents stay loaded through Finish and do
  // not move when the vector grows.
  std::vector<std::unique_ptr<save_test::LoadedFile>> files;
  for (const std::string& name : names) {
    files.push_back(std::make_unique<save_test::LoadedFile>(CorpusPath(name)));
    ASSERT_NE(files.back()->Document(), nullptr) << name;
    // A null page list of length 0 takes every page, which the page total below relies on.
    ASSERT_TRUE(combiner.AppendDocument(files.back()->Document(), CWriterObject::NewString(name.c_str(), 0x80000000u),
                                        nullptr, 0, {}));
    counts.push_back(std::stoi(RunTool({"qpdf", "--show-npages", CorpusPath(name)}).output));
  }
  combiner.Finish(CWriterObject(), {}, {});
  const std::string path = save_test::WriteScratch("three.pdf", out.Text());
  const auto check = RunTool({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  int total = 0;
  for (int c : counts) total += c;
  EXPECT_EQ(std::stoi(RunTool({"qpdf", "--show-npages", path}).output), total);
  // page runs on through the joined file while p restarts for each source: if the first has 3
  // pages, joined page 4 is compared with page 1 of the second.
  int page = 1;
  for (size_t i = 0; i < names.size(); ++i) {
    for (int p = 1; p <= counts[i]; ++p, ++page) {
      EXPECT_EQ(PageText(path, page), PageText(CorpusPath(names[i]), p)) << names[i] << " page " << p;
    }
  }
}

}  // namespace
