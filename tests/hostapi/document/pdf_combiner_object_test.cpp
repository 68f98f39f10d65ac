// The public combiner and the engine combiner behind its private id: page
// numbers from 1, refused counts, a host stream that fails mid-append, the
// property defaults, the security the file is written with, the
// query-interface rules and the host stream sink's formatted writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_combiner.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_security.h"
#include "hostapi/base/host_stream_sink.h"
#include "hostapi/document/pdf_combiner_object.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/document/pdf_engine_combiner.h"
#include "lib/library_wiring.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdf_api_test::SharedStorageStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// Runs two combiners, the one NewPdfCombiner makes and the one it hands out for kEngineCombinerId,
// and has outside tools judge the files they write. Corpus documents are loaded from memory
// streams, combined into another memory stream and saved to a scratch file for qpdf, pdftotext and
// pdfinfo. A file is made by Open, AppendPages and Finish in that order, with SetSecurity called
// before Open. AppendPages reports failure as 0, and the engine combiner also needs a work stream
// there. The last test leaves the combiners and checks the sink that writes formatted text to a
// host stream.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<SharedStorageStream> source;
};

// A failed load is recorded with the file's name but does not stop the test, so the document is
// returned either way. The stream comes back with the document so that the caller holds both for
// the same scope.
Loaded Load(const std::string& name, const char* password = "") {
  const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath(name));
  // The string is built from an iterator range because PDF data may contain zero bytes, which
  // would end a string built from a plain char pointer.
  Loaded loaded{PdfRef<IPdfDocument>(NewPdfDocument()),
                PdfRef<SharedStorageStream>(new SharedStorageStream(std::string(bytes.begin(), bytes.end())))};
  EXPECT_EQ(loaded.document->Load(loaded.source.Get(), password, kPdfLengthToNul), kPdfLoadSuccess) << name;
  return loaded;
}

// The loops pass the same name on each turn, so the path holds different contents over time and
// has to be examined before the next turn writes it.
std::string Written(const SharedStorageStream& stream, const std::string& name) {
  const std::string path = ScratchDir() + "/" + name;
  WriteFileBytes(path, stream.Bytes().data(), stream.Bytes().size());
  return path;
}

// Giving the same number to -f and -l limits pdftotext to that one page, counted from 1, and the
// final "-" sends the text to standard output, where it is captured.
std::string PageText(const std::string& path, int page) {
  return RunToolUncached({"pdftotext", "-q", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"}).output;
}

// The public combiner is released when this returns, so the engine combiner must stay alive on the
// reference QueryInterface handed out. The cast from void* relies on QueryInterface storing an
// IPdfCombiner pointer. If the query fails, the result is a null reference.
PdfRef<IPdfCombiner> EngineCombiner() {
  PdfRef<IPdfCombiner> combiner(NewPdfCombiner());
  void* out = nullptr;
  EXPECT_TRUE(combiner->QueryInterface(kEngineCombinerId, &out));
  return PdfRef<IPdfCombiner>(static_cast<IPdfCombiner*>(out));
}

// The refused appends come before the good one on purpose: a final count of exactly 2 pages also
// proves that they left nothing in the output.
TEST(PdfCombinerObject, PageNumbersFromOneAndRefusedCounts) {
  const Loaded source = Load("rl-links-outline.pdf");
  for (bool engine : {false, true}) {
    SCOPED_TRACE(engine ? "engine" : "sequential");
    PdfRef<IPdfCombiner> combiner = engine ? EngineCombiner() : PdfRef<IPdfCombiner>(NewPdfCombiner());
    PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
    PdfRef<SharedStorageStream> work(new SharedStorageStream(std::string()));
    ASSERT_TRUE(combiner->Open(out.Get()));
    const int32_t numbers[] = {1, 3};
    const int32_t pastTheEnd[] = {2, 6};
    const int32_t zero[] = {0};
    EXPECT_EQ(combiner->AppendPages(source.document.Get(), numbers, -1, work.Get(), nullptr, nullptr), 0u);
    // Page 2 exists and page 6 does not. One bad number refuses the whole call, so page 2 must not
    // be appended either.
    EXPECT_EQ(combiner->AppendPages(source.document.Get(), pastTheEnd, 2, work.Get(), nullptr, nullptr), 0u);
    EXPECT_EQ(combiner->AppendPages(source.document.Get(), zero, 1, work.Get(), nullptr, nullptr), 0u);
    EXPECT_NE(combiner->AppendPages(source.document.Get(), numbers, 2, work.Get(), nullptr, nullptr), 0u);
    ASSERT_TRUE(combiner->Finish());
    const std::string path = Written(*out.Get(), "picked.pdf");
    EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output, "2\n");
    // The numbers {1, 3} must give source page 1 as output page 1 and source page 3 as output page
    // 2. Counting from 0 would have picked the second and fourth pages instead.
    EXPECT_EQ(PageText(path, 1), PageText(CorpusPath("rl-links-outline.pdf"), 1));
    EXPECT_EQ(PageText(path, 2), PageText(CorpusPath("rl-links-outline.pdf"), 3));
    // The test sets no document information, yet the written file has to carry this name.
    const std::string info = RunToolUncached({"pdfinfo", path}).output;
    EXPECT_NE(info.find("Quorrelit"), std::string::npos) << info;
  }
}

// SetCreator accepts an empty string, but the file still gets the default name, just as if no
// creator had been set. A null string is different: SetTitle refuses it.
TEST(PdfCombinerObject, EmptyCreatorCountsAsUnsetAndDatesAreTaken) {
  const Loaded source = Load("tex-article.pdf");
  PdfRef<IPdfCombiner> combiner(NewPdfCombiner());
  PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
  ASSERT_TRUE(combiner->Open(out.Get()));
  PdfRef<IPdfWideString> empty(NewWideStringFromCString(std::wstring()));
  PdfRef<IPdfByteString> date(NewByteStringFromCString("D:20240102030405+01'00'"));
  EXPECT_TRUE(combiner->SetCreator(empty.Get()));
  EXPECT_TRUE(combiner->SetCreationDate(date.Get()));
  EXPECT_FALSE(combiner->SetTitle(nullptr));
  // Null page numbers are accepted with a count of 7 as well as with the 0 other tests pass. The
  // null work stream is fine here because this is not the engine combiner.
  ASSERT_NE(combiner->AppendPages(source.document.Get(), nullptr, 7, nullptr, nullptr, nullptr), 0u);
  combiner->SetFieldGrouping(2);
  ASSERT_TRUE(combiner->Finish());
  const std::string text = out->Bytes();
  // Searching the raw bytes works only while these values are written as literal strings in
  // parentheses, outside compressed or encrypted data.
  EXPECT_NE(text.find("(Quorrelit)"), std::string::npos);
  EXPECT_NE(text.find("(D:20240102030405+01'00')"), std::string::npos);
}

std::string Encryption(const std::string& path, const std::string& password) {
  return RunToolUncached({"qpdf", "--show-encryption", "--password=" + password, path}).output;
}

// A loaded document's security object keeps its security in the combined
// file, one with new settings writes those, and null writes the file open;
// each choice holds for the files begun after it.
TEST(PdfCombinerObject, TheFileIsWrittenWithTheSecurityGiven) {
  // The library's wiring makes new security handlers.
  WireLibrary();
  const Loaded source = Load("enc-aes-128.pdf", "user");
  PdfRef<IPdfSecurity> kept(source.document->GetSecurity());
  ASSERT_TRUE(kept);
  // The numbers 5, 3 and 4 are the lengths of the strings before them. "new" is the password the
  // finished file is opened with further down.
  PdfRef<IPdfSecurity> fresh(kept->CreateSecurity("owner", 5, 0, kPdfEncryptAes256R6, "new", 3, "boss", 4,
                                                  0xFFFFFFFFu, true));
  ASSERT_TRUE(fresh);
  for (bool engine : {false, true}) {
    SCOPED_TRACE(engine ? "engine" : "sequential");
    PdfRef<IPdfCombiner> combiner = engine ? EngineCombiner() : PdfRef<IPdfCombiner>(NewPdfCombiner());
    const struct {
      IPdfSecurity* security;
      const char* password;
      const char* shown;  // the first line qpdf shows
    } cases[] = {{kept.Get(), "user", "R = 4"}, {fresh.Get(), "new", "R = 6"}, {nullptr, "", "File is not encrypted"}};
    // One combiner writes all three files, so it must be usable again after Finish. The null case
    // comes last to show that the security of the two earlier files does not linger.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.shown);
      ASSERT_TRUE(combiner->SetSecurity(c.security));
      PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
      PdfRef<SharedStorageStream> work(new SharedStorageStream(std::string()));
      ASSERT_TRUE(combiner->Open(out.Get()));
      // Null page numbers with a count of 0 take the whole document, which is why 3 pages are
      // expected at the end.
      ASSERT_NE(combiner->AppendPages(source.document.Get(), nullptr, 0, work.Get(), nullptr, nullptr), 0u);
      ASSERT_TRUE(combiner->Finish());
      const std::string path = Written(*out.Get(), "secured.pdf");
      const std::string shown = Encryption(path, c.password);
      // rfind with position 0 can match only at the start, so this tests that the report begins
      // with the expected line.
      EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
      // With the security kept, the whole qpdf report must equal the source file's, not just the
      // revision on its first line.
      if (c.security == kept.Get()) {
        EXPECT_EQ(shown, Encryption(CorpusPath("enc-aes-128.pdf"), "user"));
      }
      EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=" + std::string(c.password), path}).exitCode, 0);
      EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", "--password=" + std::string(c.password), path}).output,
                "3\n");
    }
  }
}

// The limit is set before Open so that it covers the header too. Once the header fits, the append
// must report 0, and Finish must then fail as well instead of passing off a cut file as complete.
TEST(PdfCombinerObjectHostile, HostStreamFailingMidAppend) {
  const Loaded source = Load("lo-report.pdf");
  // The limits stop the output at different depths. Each must stay below what the full document
  // needs, or the append would succeed and the test would fail.
  for (int64_t limit : {int64_t{40}, int64_t{3000}, int64_t{30000}}) {
    SCOPED_TRACE(limit);
    PdfRef<IPdfCombiner> combiner(NewPdfCombiner());
    PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
    out->writeLimit = limit;
    if (!combiner->Open(out.Get())) continue;  // the header did not fit
    EXPECT_EQ(combiner->AppendPages(source.document.Get(), nullptr, 0, nullptr, nullptr, nullptr), 0u);
    // The output cannot be completed.
    EXPECT_FALSE(combiner->Finish());
  }
}

TEST(PdfCombinerObject, QueryInterfaceAnswersOnlyThePrivateId) {
  PdfRef<IPdfCombiner> combiner(NewPdfCombiner());
  // A null out pointer is allowed and turns the call into a plain question whether the id is
  // known.
  EXPECT_TRUE(combiner->QueryInterface(kEngineCombinerId, nullptr));
  PdfInterfaceId other = kEngineCombinerId;
  // Flipping the lowest bit gives an id that differs in data1 alone, so a match that skipped that
  // field would be caught.
  other.data1 ^= 1;
  void* out = nullptr;
  EXPECT_FALSE(combiner->QueryInterface(other, &out));
  EXPECT_EQ(out, nullptr);
  PdfRef<IPdfCombiner> engine = EngineCombiner();
  ASSERT_TRUE(engine);
  // The engine combiner does not answer the id it was obtained by, so the query works in one
  // direction only.
  EXPECT_FALSE(engine->QueryInterface(kEngineCombinerId, &out));
  // Without Open the engine combiner has nothing to append to or finish.
  const Loaded source = Load("tex-article.pdf");
  PdfRef<SharedStorageStream> work(new SharedStorageStream(std::string()));
  EXPECT_EQ(engine->AppendPages(source.document.Get(), nullptr, 0, work.Get(), nullptr, nullptr), 0u);
  EXPECT_FALSE(engine->Finish());
  PdfRef<IPdfWideString> title(NewWideStringFromCString(std::wstring(L"t")));
  EXPECT_FALSE(engine->SetTitle(title.Get()));
  // After Open a null work stream is refused.
  PdfRef<SharedStorageStream> output(new SharedStorageStream(std::string()));
  ASSERT_TRUE(engine->Open(output.Get()));
  EXPECT_EQ(engine->AppendPages(source.document.Get(), nullptr, 0, nullptr, nullptr, nullptr), 0u);
  // The same title that was refused before Open is accepted now, and the append refused just above
  // does not block it.
  EXPECT_TRUE(engine->SetTitle(title.Get()));
}

TEST(PdfCombinerObject, HostSinkFormatsTextOfAnyLength) {
  PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
  CHostStreamSink sink(out.Get());
  // With its terminating zero this text takes exactly 65,536 bytes, and the next one needs a byte
  // more.
  const std::string fits(65535, 'a');
  const std::string larger(65536, 'b');
  EXPECT_EQ(sink.Printf("%s", fits.c_str()), 65535);
  EXPECT_EQ(out->Bytes().size(), 65535u);
  // The buffer grows: text past 65,535 bytes is written as well.
  EXPECT_EQ(sink.Printf("%s", larger.c_str()), 65536);
  // The second text must follow the first with nothing cut, repeated or overwritten.
  EXPECT_EQ(out->Bytes(), fits + larger);
}

}  // namespace
