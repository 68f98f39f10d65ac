// Incremental updates on corpus files and small fixtures: the old bytes
// stay a prefix, the result is clean for qpdf and poppler, Prev names the
// previous section, generations are kept, and files whose offsets cannot
// be appended to are written in full.

#include "pdf/writer/save/incremental_saver.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pdf/model/engine_page.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/writer/document_access.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/pdf/writer/recording_sink.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::CorpusPdfNames;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A buffer sink already holding `prefix`.
std::shared_ptr<CBufferSink> SinkHolding(const std::string& prefix) {
  // The size is cast to 32 bits, so a prefix must stay below 4 GiB.
  ByteBufferHandle buffer = CByteBuffer::CreateFrom(prefix.data(), static_cast<uint32_t>(prefix.size()));
  return MakeBufferSink(buffer);
}

std::string SinkText(const std::shared_ptr<CBufferSink>& sink) {
  const ByteBufferHandle& buffer = sink->GetBuffer();
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

// The number after the last "startxref" of `text`; -1 when none.
int64_t LastStartXRef(const std::string& text) {
  // A file that was updated holds one startxref per section, and searching from the back finds the
  // newest. The word has 9 letters, so parsing starts right behind it; stoll skips the line break,
  // and "startxref\n1234\n%%EOF" gives 1234. It throws when no number follows.
  const size_t at = text.rfind("startxref");
  return at == std::string::npos ? -1 : std::stoll(text.substr(at + 9));
}

// A new title, a quarter turn on page 1 and a new object the catalog names.
void Edit(save_test::LoadedFile& file) {
  // The document must have loaded and have a first page, as neither pointer is tested here;
  // callers check Document() first.
  CPdfiumDocument* document = file.Document();
  CPdfDocInfo(document).SetTitle(CPdfiumWideString(L"Updated by Vantrel"));
  file.engine.GetPage(0)->SetRotate(90);
  CWriterObject added = CWriterObject::NewDictionary();
  added.SetDictElement("Note", CWriterObject::NewString("new object", 0x80000000u));
  const CWriterObject placed = AddIndirectObject(document, added);
  // Naming the placed object from the catalog makes it reachable from the trailer. It also changes
  // the catalog itself, so an update has both a new object and changed old ones to carry.
  GetRootDict(document).SetDictElement("VantrelNote", placed);
}

TEST(IncrementalUpdate, EveryPlainCorpusFileTakesAnAppendedUpdate) {
  size_t updated = 0;
  for (const std::string& name : CorpusPdfNames()) {
    // A search from the back limited to position 0 is a prefix test. Damaged and encrypted files
    // are left out because they have other expected results, checked in tests of their own below.
    if (name.rfind("dmg-", 0) == 0 || name.rfind("enc-", 0) == 0) continue;
    save_test::LoadedFile file(CorpusPath(name));
    if (!file.Document()) continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(CanAppendUpdate(file.Document()));
    Edit(file);
    const std::string original = FileText(CorpusPath(name));
    auto sink = SinkHolding(original);
    // Starts as true so that the check for false proves the call has set it.
    bool inFull = true;
    ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr, &inFull), 0);
    EXPECT_FALSE(inFull);
    const std::string result = SinkText(sink);
    ASSERT_GT(result.size(), original.size());
    EXPECT_EQ(result.compare(0, original.size(), original), 0) << "the old bytes are no prefix";
    // The old file may hold a Prev or a cross-reference stream of its own, so the searches below
    // must look at the new bytes alone.
    const std::string appended = result.substr(original.size());
    std::smatch prev;
    ASSERT_TRUE(std::regex_search(appended, prev, std::regex("/Prev (\\d+)")));
    // A reader walks from the new section back to the old one through Prev, so it must be the
    // offset that the old file's last startxref gave.
    EXPECT_EQ(std::stoll(prev[1]), LastStartXRef(original));
    // W is an entry of cross-reference streams, so its presence in the trailer tells which form
    // the file uses. The comparison works both ways: a stream section must be followed by a
    // stream, and a classic table must not be.
    const bool streamSection = GetTrailerDict(file.Document()).GetDictElement("W").HasObject();
    EXPECT_EQ(appended.find("/Type /XRef") != std::string::npos, streamSection);
    const std::string path = save_test::WriteScratch("updated.pdf", result);
    // qpdf exits with 0 only when it has neither errors nor warnings, so a file it had to repair
    // fails here too.
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
    const std::string info = RunToolUncached({"pdfinfo", "-f", "1", "-l", "1", path}).output;
    EXPECT_NE(info.find("Title:           Updated by Vantrel"), std::string::npos);
    EXPECT_TRUE(std::regex_search(info, std::regex("Page    1 rot:\\s+90")));
    EXPECT_NE(RunToolUncached({"qpdf", "--show-object=trailer", path}).output.find("/Prev"), std::string::npos);
    ++updated;
  }
  // Files that do not load are skipped without a failure. This count keeps the test from passing
  // when nearly all of them are skipped.
  EXPECT_GT(updated, 20u);
}

TEST(IncrementalUpdate, ObjectStreamFileGetsAStreamSection) {
  save_test::LoadedFile file(CorpusPath("qpdf-objstm.pdf"));
  ASSERT_TRUE(file.Document());
  Edit(file);
  const std::string original = FileText(CorpusPath("qpdf-objstm.pdf"));
  auto sink = SinkHolding(original);
  ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr), 0);
  const std::string path = save_test::WriteScratch("objstm-updated.pdf", SinkText(sink));
  // qpdf follows the chain of sections and lists where each object ends up, so the new section and
  // the older entries are judged together.
  const std::string xref = RunToolUncached({"qpdf", "--show-xref", path}).output;
  // The section lists the changed objects at file offsets, the objects the
  // update left alone still in their object stream.
  EXPECT_NE(xref.find("compressed; stream = 1"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
}

// There is no Edit here. An unchanged document counts as a success, with 0 returned and not even
// an empty section added.
TEST(IncrementalUpdate, NothingChangedWritesNothing) {
  save_test::LoadedFile file(CorpusPath("rl-text-lists.pdf"));
  ASSERT_TRUE(file.Document());
  auto sink = SinkHolding("old");
  ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr), 0);
  EXPECT_EQ(SinkText(sink), "old");
}

// A file whose object 4 has generation 2 and is named "4 2 R".
const char kGenerationTwo[] =
    "%PDF-1.4\n"
    "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
    "2 0 obj\n<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>\nendobj\n"
    "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] /Resources 4 2 R >>\nendobj\n"
    "4 2 obj\n<< /ProcSet [ /PDF ] >>\nendobj\n";

std::string GenerationTwoFile() {
  std::string text = kGenerationTwo;
  std::vector<size_t> offsets;
  // Each offset is the first place where the object's head occurs, so the heads must stay unique
  // in the text. The header line takes 9 bytes, which puts object 1 at offset 9.
  for (const char* head : {"1 0 obj", "2 0 obj", "3 0 obj", "4 2 obj"}) offsets.push_back(text.find(head));
  // Taken before the table is added, so that startxref points at the word xref.
  const size_t xref = text.size();
  char line[32];
  text += "xref\n0 5\n0000000000 65535 f\r\n";
  for (size_t i = 0; i < offsets.size(); ++i) {
    // Each entry must be exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter and
    // two line-end bytes. Index 3 is object 4, because the offsets start with object 1, and its
    // entry ends in "00002 n".
    std::snprintf(line, sizeof line, "%010zu %05d n\r\n", offsets[i], i == 3 ? 2 : 0);
    text += line;
  }
  text += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return text;
}

TEST(IncrementalUpdate, GenerationTwoObjectKeepsItsGeneration) {
  const std::string original = GenerationTwoFile();
  const std::string source = save_test::WriteScratch("generation-two.pdf", original);
  save_test::LoadedFile file(source);
  ASSERT_TRUE(file.Document());
  // Object 4 changes, and page 3 (which names it) changes too.
  GetIndirectObject(file.Document(), 4).SetDictElement("Changed", CWriterObject::NewBoolean(true));
  // Without a change to page 3 its reference to object 4 would stand in the old bytes alone, and
  // the search for it below would fail.
  GetIndirectObject(file.Document(), 3).SetDictElement("Rotate", CWriterObject::NewInteger(180));
  auto sink = SinkHolding(original);
  ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr), 0);
  // The original already contains both "4 2 obj" and "/Resources 4 2 R", so it is cut off before
  // searching.
  const std::string appended = SinkText(sink).substr(original.size());
  EXPECT_NE(appended.find("4 2 obj"), std::string::npos);
  EXPECT_NE(appended.find("/Resources 4 2 R"), std::string::npos);
  EXPECT_TRUE(std::regex_search(appended, std::regex("\\d{10} 00002 n\r\n")));
  const std::string path = save_test::WriteScratch("generation-two-updated.pdf", SinkText(sink));
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  // qpdf is asked for number 4 with generation 2, so the changed object is found only if the new
  // table entry kept that generation.
  EXPECT_NE(RunToolUncached({"qpdf", "--show-object=4,2", path}).output.find("/Changed true"), std::string::npos);
}

TEST(IncrementalUpdate, DamagedFilesAreWrittenInFullAndSaySo) {
  for (const char* name : {"dmg-junk-prefix.pdf", "dmg-bad-xref.pdf"}) {
    SCOPED_TRACE(name);
    save_test::LoadedFile file(CorpusPath(name));
    ASSERT_TRUE(file.Document());
    EXPECT_FALSE(CanAppendUpdate(file.Document()));
    Edit(file);
    const std::string original = FileText(CorpusPath(name));
    auto sink = SinkHolding(original);
    bool inFull = false;
    // Writing in full still returns 0, so a caller learns of it from the flag and not from the
    // result.
    ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr, &inFull), 0);
    EXPECT_TRUE(inFull);
    const std::string result = SinkText(sink);
    EXPECT_EQ(result.compare(0, original.size(), original), 0);
    // The whole document follows the old bytes, with its own header.
    EXPECT_EQ(result.compare(original.size(), 9, "\n%PDF-1.7"), 0);
    const std::string path = save_test::WriteScratch("damaged-updated.pdf", result);
    // The expected number comes from the document as the engine loaded it, so a page lost in the
    // rewrite shows up here.
    EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output,
              std::to_string(file.engine.GetPageCount()) + "\n");
    EXPECT_NE(RunToolUncached({"pdfinfo", path}).output.find("Updated by Vantrel"), std::string::npos);
  }
}

TEST(IncrementalUpdate, EncryptedFileWithoutItsHandlerIsRefusedUntouched) {
  // The password lets the file load, so that the refusal below comes from the save and not from
  // the loading.
  save_test::LoadedFile file(CorpusPath("enc-aes-128.pdf"), "user");
  ASSERT_TRUE(file.Document());
  Edit(file);
  auto sink = SinkHolding("old");
  EXPECT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr), -1);
  EXPECT_EQ(SinkText(sink), "old");
}

TEST(IncrementalUpdateHostile, StopAtEveryReportLeavesTheSinkUntouched) {
  save_test::LoadedFile file(CorpusPath("qpdf-objstm.pdf"));
  ASSERT_TRUE(file.Document());
  Edit(file);
  int reports = 0;
  // The comma expression counts the report and then returns true, which lets the save go on.
  auto count = [&reports](uint32_t&, uint32_t&, uint32_t&) { return ++reports, true; };
  auto probe = SinkHolding("");
  ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), probe, count), 0);
  ASSERT_GT(reports, 3);
  // The same edited document is saved again on each turn. A stopped save must therefore keep the
  // edits pending and the number of reports unchanged, or a later turn would return 0 instead of
  // -1.
  for (int stopAt = 1; stopAt <= reports; ++stopAt) {
    int seen = 0;
    // With stopAt 3 the reports get true, true and false, so the save is stopped at the third one.
    auto stop = [&seen, stopAt](uint32_t&, uint32_t&, uint32_t&) { return ++seen < stopAt; };
    auto sink = SinkHolding("old");
    EXPECT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, stop), -1) << stopAt;
    EXPECT_EQ(SinkText(sink), "old");
  }
}

TEST(IncrementalUpdateHostile, SinkThatFailsMidUpdateGivesMinusOne) {
  save_test::LoadedFile file(CorpusPath("rl-text-lists.pdf"));
  ASSERT_TRUE(file.Document());
  Edit(file);
  auto whole = std::make_shared<CRecordingSink>();
  ASSERT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), whole, nullptr), 0);
  const size_t size = whole->Text().size();
  // The budgets come from the size of a complete update: 0 fails at the first byte and size - 1 at
  // the last. This relies on repeated saves giving the same number of bytes.
  for (size_t budget : {size_t{0}, size_t{1}, size / 2, size - 1}) {
    auto sink = std::make_shared<CRecordingSink>(0, budget);
    EXPECT_EQ(SaveIncrementalUpdateWithDefaults(file.Document(), sink, nullptr), -1) << budget;
  }
}

}  // namespace
