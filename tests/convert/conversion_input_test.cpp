// Conversion input helpers: file streams for reading and writing, loading a
// PDF into a document and counting its pages (over a stand-in document), and
// page-list filtering.

#include "convert/conversion_input.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct FakePages {
  uint32_t count;
  int released = 0;
  uint32_t GetCount() const { return count; }
  void Release() { ++released; }
};

// Stands in for the engine's public document: answers a set load result,
// keeps its own reference on the stream it loads from, and remembers what it
// was given.
struct FakeDocument {
  uint32_t loadResult = 1;
  bool hasPages = true;
  FakePages pages{0};
  IPdfStream* stream = nullptr;
  std::vector<uint8_t> head;
  std::string password;
  bool passwordPointerNull = true;
  int loads = 0;
  int released = 0;

  uint32_t Load(IPdfStream* s, const char* pw, uint32_t length) {
    ++loads;
    passwordPointerNull = pw == nullptr;
    if (pw) password.assign(pw, length);
    s->AddRef();
    stream = s;
    head.resize(5);
    s->Seek(0, kPdfSeekStart);
    head.resize(s->Read(head.data(), head.size()));
    pages.count = static_cast<uint32_t>(s->GetSize() > 0 ? 3 : 0);
    return loadResult;
  }
  FakePages* GetPages() { return hasPages ? &pages : nullptr; }
  void Release() { ++released; }
  // The references left on the stream after dropping the document's own.
  int64_t DropStream() { return stream ? stream->Release() : -1; }
};

struct FakeFactory {
  FakeDocument document;
  bool giveDocument = true;
  FakeDocument* CreateDocument() { return giveDocument ? &document : nullptr; }
};

TEST(CreateConvertFileStream, MissingFilesGiveNullQuietly) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CreateConvertFileStream((ScratchDir() + "/missing.pdf").c_str(), false), nullptr);
  EXPECT_EQ(CreateConvertFileStream(nullptr, false), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(CreateConvertFileStream, ReadStreamsSeeTheWholeFile) {
  std::string path = CorpusPath("tex-article.pdf");
  PdfRef<IPdfStream> stream(CreateConvertFileStream(path.c_str(), false));
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->IsWritable());
  EXPECT_EQ(static_cast<size_t>(stream->GetSize()), ReadFileBytes(path).size());
}

TEST(CreateConvertFileStream, WriteStreamsTruncateAndCanBeReadBack) {
  std::string path = ScratchDir() + "/out.docx";
  ASSERT_TRUE(WriteFileBytes(path, "old content", 11));
  PdfRef<IPdfStream> stream(CreateConvertFileStream(path.c_str(), true));
  ASSERT_TRUE(stream);
  EXPECT_TRUE(stream->IsWritable());
  EXPECT_EQ(stream->GetSize(), 0);
  EXPECT_EQ(stream->Write("new", 3), 3u);
  EXPECT_EQ(stream->Seek(0, kPdfSeekStart), 0);
  char back[3];
  EXPECT_EQ(stream->Read(back, 3), 3u);
  EXPECT_EQ(std::string(back, 3), "new");
}

TEST(OpenPdfForConversion, LoadResultsPassThroughAndOnlySuccessCountsPages) {
  struct Case {
    uint32_t loadResult;
    uint32_t expected;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{4, 4}}) {
    FakeDocument document;
    document.loadResult = c.loadResult;
    uint32_t pageCount = 99;
    EXPECT_EQ(OpenPdfForConversion(Wide(CorpusPath("lo-report.pdf")), L"", &document, &pageCount),
              c.expected);
    EXPECT_EQ(pageCount, c.loadResult == 1 ? 3u : 99u) << c.loadResult;
    EXPECT_EQ(document.head, (std::vector<uint8_t>{'%', 'P', 'D', 'F', '-'}));
    EXPECT_EQ(document.pages.released, c.loadResult == 1 ? 1 : 0);
    EXPECT_EQ(document.DropStream(), 0) << "the helper keeps no reference";
  }
}

TEST(OpenPdfForConversion, PasswordsArriveAsUtf8WithTheirLength) {
  struct Case {
    std::wstring password;
    std::string bytes;
  };
  for (const Case& c : {Case{L"", ""}, Case{L"user", "user"}, Case{L"pässwörd", "p\xC3\xA4ssw\xC3\xB6rd"}}) {
    FakeDocument document;
    document.loadResult = 4;  // a wrong password
    uint32_t pageCount = 7;
    EXPECT_EQ(OpenPdfForConversion(Wide(CorpusPath("enc-aes-256.pdf")), c.password, &document,
                                   &pageCount),
              4u);
    EXPECT_FALSE(document.passwordPointerNull);
    EXPECT_EQ(document.password, c.bytes);
    EXPECT_EQ(pageCount, 7u);
    document.DropStream();
  }
}

TEST(OpenPdfForConversion, AMissingFileIsReportedOnTheConsole) {
  FakeDocument document;
  uint32_t pageCount = 5;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(OpenPdfForConversion(Wide(ScratchDir() + "/missing.pdf"), L"", &document, &pageCount),
            0u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "create file failed.\n");
  EXPECT_EQ(document.loads, 0);
  EXPECT_EQ(pageCount, 5u);
}

TEST(OpenPdfForConversion, NoDocumentOrNoPageCollection) {
  uint32_t pageCount = 5;
  EXPECT_EQ(OpenPdfForConversion(Wide(CorpusPath("lo-report.pdf")), L"",
                                 static_cast<FakeDocument*>(nullptr), &pageCount),
            0u);
  FakeDocument noPages;
  noPages.hasPages = false;
  EXPECT_EQ(OpenPdfForConversion(Wide(CorpusPath("lo-report.pdf")), L"", &noPages, &pageCount), 1u);
  EXPECT_EQ(pageCount, 0u);
  noPages.DropStream();
}

TEST(OpenAndCountPages, UsesAFreshDocumentAndReleasesIt) {
  uint32_t pageCount = 0;
  EXPECT_EQ(OpenAndCountPages(static_cast<FakeFactory*>(nullptr), L"x.pdf", L"", &pageCount), 0u);

  FakeFactory factory;
  EXPECT_EQ(OpenAndCountPages(&factory, Wide(CorpusPath("lo-report.pdf")), L"", &pageCount), 1u);
  EXPECT_EQ(pageCount, 3u);
  EXPECT_EQ(factory.document.released, 1);
  factory.document.DropStream();

  FakeFactory refusing;
  refusing.document.loadResult = 2;
  EXPECT_EQ(OpenAndCountPages(&refusing, Wide(CorpusPath("dmg-not-a-pdf.pdf")), L"", &pageCount),
            2u);
  EXPECT_EQ(refusing.document.released, 1);
  refusing.document.DropStream();

  FakeFactory empty;
  empty.giveDocument = false;
  EXPECT_EQ(OpenAndCountPages(&empty, Wide(CorpusPath("lo-report.pdf")), L"", &pageCount), 0u);
}

TEST(FilterPageList, KeepsThePagesInRangeInTheirOrder) {
  struct Case {
    std::vector<int32_t> pages;
    int32_t count, first;
    std::vector<int32_t> kept;
  };
  const Case cases[] = {
      {{5, 1, 9, 1}, 5, 1, {5, 1, 1}},
      {{5}, 0, 1, {5}},
      {{5, -3}, -2, 1, {5, -3}},
      {{3, 4, 5, 6}, 2, 4, {4, 5}},
      {{0, 1, 2}, 3, 0, {0, 1, 2}},
      {{}, 4, 1, {}},
      {{INT32_MAX, 1, INT32_MAX - 1}, 10, INT32_MAX - 1, {INT32_MAX, INT32_MAX - 1}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pages = c.pages;
    FilterPageList(pages, c.count, c.first);
    EXPECT_EQ(pages, c.kept) << "count " << c.count << " first " << c.first;
  }
}

}  // namespace
