#include <gtest/gtest.h>

#include "api/convert_file_stream.h"
#include "api/file_output_stream.h"
#include "api/public/pdf_ref.h"
#include "tests/support/test_paths.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

std::string WriteScratchFile(const std::string& name, const std::string& content) {
  std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, content.data(), content.size());
  return path;
}

TEST(ConvertFileStream, WritableFollowsTheModeEvenWhenTheOpenFails) {
  std::string path = WriteScratchFile("in.pdf", "%PDF-1.4");
  const struct {
    const char* mode;
    bool writable;
  } cases[] = {{"rb", false}, {"w+b", true}, {"ab", true}, {"r+b", true}, {"r", false}};
  for (const auto& c : cases) {
    PdfRef<CConvertFileStream> stream(new CConvertFileStream);
    std::string target = c.mode[0] == 'r' ? path : vantrel::testing::ScratchDir() + "/out";
    EXPECT_TRUE(stream->Open(target.c_str(), c.mode)) << c.mode;
    EXPECT_TRUE(stream->IsReadable());
    EXPECT_EQ(stream->IsWritable(), c.writable) << c.mode;
  }
  PdfRef<CConvertFileStream> failed(new CConvertFileStream);
  EXPECT_FALSE(failed->Open("/nonexistent/folder/out.docx", "w+b"));
  EXPECT_TRUE(failed->IsWritable());
}

TEST(ConvertFileStream, SecondOpenIsRefusedAndTheFirstFileStays) {
  std::string first = WriteScratchFile("first.pdf", "first");
  std::string second = WriteScratchFile("second.pdf", "second file");
  PdfRef<CConvertFileStream> stream(new CConvertFileStream);
  ASSERT_TRUE(stream->Open(first.c_str(), "rb"));
  EXPECT_FALSE(stream->Open(second.c_str(), "rb"));
  EXPECT_EQ(stream->GetSize(), 5);
  EXPECT_TRUE(stream->Close());
  EXPECT_FALSE(stream->Close());  // nothing open: false, nothing printed
}

TEST(ConvertFileStream, SizeSeekAndPosition) {
  std::string path = WriteScratchFile("data.bin", "0123456789");
  PdfRef<CConvertFileStream> stream(new CConvertFileStream);
  ASSERT_TRUE(stream->Open(path.c_str(), "rb"));
  EXPECT_EQ(stream->Seek(3, kPdfSeekStart), 3);
  EXPECT_EQ(stream->GetSize(), 10);
  EXPECT_EQ(stream->GetPosition(), 3);  // GetSize left the position
  EXPECT_EQ(stream->Seek(0, kPdfSeekEnd), 10);
  EXPECT_EQ(stream->Seek(-4, kPdfSeekCurrent), 6);
  char buffer[8] = {};
  EXPECT_EQ(stream->Read(buffer, 8), 4u);
  EXPECT_STREQ(buffer, "6789");
  EXPECT_FALSE(stream->SetSize(3));
  EXPECT_FALSE(stream->QueryInterface(PdfInterfaceId{}, nullptr));
}

// A file read through its own position (read only) answers every seek and
// read as the C runtime's buffered file does (read and write).
TEST(ConvertFileStream, AReadOnlyFileMovesAndReadsAsTheBufferedFileDoes) {
  std::string path = WriteScratchFile("moves.bin", "abcdefghijklmnopqrstuvwxyz");
  const struct {
    int64_t offset;
    int32_t origin;
    uint64_t count;
  } steps[] = {{5, kPdfSeekStart, 3}, {2, kPdfSeekCurrent, 4}, {-3, kPdfSeekEnd, 10}, {-100, kPdfSeekCurrent, 2},
               {-100, kPdfSeekEnd, 1}, {40, kPdfSeekStart, 4}, {0, kPdfSeekStart, 26}, {1, 7, 2}};
  PdfRef<CConvertFileStream> direct(new CConvertFileStream);
  PdfRef<CConvertFileStream> buffered(new CConvertFileStream);
  ASSERT_TRUE(direct->Open(path.c_str(), "rb"));
  ASSERT_TRUE(buffered->Open(path.c_str(), "r+b"));
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.offset << " from " << step.origin);
    EXPECT_EQ(direct->Seek(step.offset, step.origin), buffered->Seek(step.offset, step.origin));
    std::string a(step.count, '\0'), b(step.count, '\0');
    const uint64_t readA = direct->Read(a.data(), step.count);
    ASSERT_EQ(readA, buffered->Read(b.data(), step.count));
    EXPECT_EQ(a.substr(0, readA), b.substr(0, readA));
    EXPECT_EQ(direct->GetPosition(), buffered->GetPosition());
    EXPECT_EQ(direct->GetSize(), 26);
  }
}

TEST(ConvertFileStream, WithoutAFileEveryOperationPrintsItsMessage) {
  PdfRef<CConvertFileStream> stream(new CConvertFileStream);
  stream->Open("/nonexistent/in.pdf", "rb");
  char buffer[4];
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { EXPECT_FALSE(stream->Flush()); }, "fp为空：Flush  \n"},
      {[&] { EXPECT_EQ(stream->GetSize(), -1); }, "fp为空：GetLength  \n"},
      {[&] { EXPECT_EQ(stream->Read(buffer, 4), ~uint64_t{0}); }, "fp为空：Read  \n"},
      {[&] { EXPECT_EQ(stream->Seek(0, 0), -1); }, "fp为空：Seek  \nfp为空：Tell  \n"},
      {[&] { EXPECT_EQ(stream->GetPosition(), -1); }, "fp为空：Tell  \n"},
      {[&] { EXPECT_EQ(stream->Write("ab", 2), ~uint64_t{0}); }, "fp为空：Write  \n"},
  };
  for (const auto& c : cases) {
    CaptureStderr();
    c.call();
    EXPECT_EQ(GetCapturedStderr(), c.text);
  }
}

TEST(ConvertFileStream, WritesThroughAndTheLastReleaseCloses) {
  std::string path = vantrel::testing::ScratchDir() + "/out.bin";
  auto* stream = new CConvertFileStream;
  ASSERT_TRUE(stream->Open(path.c_str(), "w+b"));
  EXPECT_EQ(stream->Write("abc", 3), 3u);
  EXPECT_EQ(stream->AddRef(), 2);
  EXPECT_EQ(stream->Release(), 1);
  EXPECT_EQ(stream->Release(), 0);
  auto bytes = vantrel::testing::ReadFileBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}

TEST(FileOutputStream, WritesOwnsAndClosesItsFile) {
  std::string path = vantrel::testing::ScratchDir() + "/page.html";
  std::wstring widePath(path.begin(), path.end());
  FILE* file = OpenFileW(widePath.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  {
    auto stream = MakeFileOutputStream(file);
    EXPECT_EQ(stream->Write("<html>", 6), 6u);
    EXPECT_EQ(stream->Tell(), 6);
    EXPECT_TRUE(stream->Seek(0, SEEK_SET));
    EXPECT_EQ(stream->Write("<", 1), 1u);
    EXPECT_TRUE(stream->Flush());
  }
  auto bytes = vantrel::testing::ReadFileBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<html>");

  auto none = MakeFileOutputStream(nullptr);
  EXPECT_EQ(none->Write("x", 1), 0u);
  EXPECT_FALSE(none->Seek(0, SEEK_SET));
  EXPECT_EQ(none->Tell(), -1);
  EXPECT_FALSE(none->Flush());

  EXPECT_EQ(OpenFileW(nullptr, L"rb"), nullptr);
  EXPECT_EQ(OpenFileW(L"/nonexistent/x", L"rb"), nullptr);
  const wchar_t bad[] = {static_cast<wchar_t>(0xDC00), 0};
  EXPECT_EQ(OpenFileW(bad, L"rb"), nullptr);
}

}  // namespace
