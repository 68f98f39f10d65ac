// The document's saves over its own writer: full rewrites, updates into a
// copy of the loaded file, a work stream collecting updates and their
// commit, on corpus files checked with qpdf and pdftotext.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdf_api_test::SharedStorageStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;

// Gives the file as a string, the form in which the shared stream takes its bytes and the prefix
// comparisons are made.
std::string FileText(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath(name));
  return std::string(bytes.begin(), bytes.end());
}

// Keeps the source stream next to the document so that a test can look at the loaded file's bytes
// after a save or commit.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<SharedStorageStream> source;
};

// The password is passed with kPdfLengthToNul, so its length is taken from the terminator. A
// failed load is reported without ending the test, and the pair is returned all the same.
Loaded Load(const std::string& name, const char* password = "") {
  Loaded loaded{PdfRef<IPdfDocument>(NewPdfDocument()), PdfRef<SharedStorageStream>(new SharedStorageStream(FileText(name)))};
  EXPECT_EQ(loaded.document->Load(loaded.source.Get(), password, kPdfLengthToNul), kPdfLoadSuccess) << name;
  return loaded;
}

// Returns false both when the document has no info object to give, as when nothing is loaded, and
// when the setter refuses, so callers can assert on one value.
bool SetTitle(IPdfDocument* document, const std::wstring& title) {
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  PdfRef<IPdfWideString> text(NewWideStringFromCString(title));
  return info && info->SetTitle(text.Get());
}

// Tests reuse names such as saved.pdf for different bytes. Tools run on these paths therefore go
// through RunToolUncached; a remembered result for the same command line could speak for an
// earlier save.
std::string Write(const std::string& bytes, const std::string& file) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + file;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

// Used mostly with "startxref": each section of a PDF, the first one and every update, ends with
// one, so the difference between two counts is the number of updates added.
int CountOf(const std::string& bytes, const std::string& word) {
  int count = 0;
  for (size_t at = bytes.find(word); at != std::string::npos; at = bytes.find(word, at + 1)) ++count;
  return count;
}

// qpdf accepts the file, pdftotext reads the same text as from the
// original, and pdfinfo shows the new title.
void ExpectSound(const std::string& name, const std::string& bytes, const std::string& title) {
  const std::string path = Write(bytes, "saved.pdf");
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  // Setting the title changes no page content, so the text must equal that of the corpus file
  // exactly.
  EXPECT_EQ(RunToolUncached({"pdftotext", path, "-"}).output,
            RunToolUncached({"pdftotext", CorpusPath(name), "-"}).output);
  if (!title.empty()) {
    const std::string info = RunToolUncached({"pdfinfo", path}).output;
    const size_t line = info.find("Title:");
    // A fatal failure leaves only this helper; the calling test goes on with its next statement.
    ASSERT_NE(line, std::string::npos) << info;
    // Skips the 6 characters of "Title:" and the blanks pdfinfo uses to align its columns, then
    // takes the rest of the line. The whole value is compared, so a title that merely contains the
    // expected text fails.
    const size_t value = info.find_first_not_of(' ', line + 6);
    EXPECT_EQ(info.substr(value, info.find('\n', value) - value), title);
  }
}

// Selects both the call to make and what the output stream holds beforehand; only kSaveIntoCopy
// starts from the loaded file's bytes.
enum class Mode { kSaveIntoEmpty, kSaveIntoCopy, kSaveIncremental, kSaveAs, kSaveWithOptions };

TEST(DocumentSave, EveryModeWritesAFileQpdfAcceptsWithTheSameText) {
  const std::vector<std::pair<Mode, const char*>> modes = {{Mode::kSaveIntoEmpty, "Save into an empty stream"},
                                                           {Mode::kSaveIntoCopy, "Save into a copy"},
                                                           {Mode::kSaveIncremental, "SaveIncremental"},
                                                           {Mode::kSaveAs, "SaveAs"},
                                                           {Mode::kSaveWithOptions, "SaveWithOptions"}};
  for (const char* name : {"rl-text-lists.pdf", "qpdf-objstm.pdf", "tex-article.pdf", "lo-report.pdf"}) {
    for (const auto& [mode, label] : modes) {
      SCOPED_TRACE(std::string(name) + ": " + label);
      // Loads again for every mode, so no mode sees the effects of an earlier save.
      Loaded loaded = Load(name);
      ASSERT_TRUE(SetTitle(loaded.document.Get(), L"Saved title"));
      // A copy taken before the save, which stays fixed whatever the save does to the source.
      const std::string original = loaded.source->Bytes();
      // Save gets either a copy of the loaded file, to which it needs to add only the update, or
      // an empty stream, into which it must first write the loaded file. Both have to end with the
      // loaded bytes in front.
      PdfRef<SharedStorageStream> out(new SharedStorageStream(mode == Mode::kSaveIntoCopy ? original : ""));
      PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
      bool saved = false;
      // There is no default: a mode missing here leaves saved false and fails the assertion below.
      switch (mode) {
        case Mode::kSaveIntoEmpty:
        case Mode::kSaveIntoCopy: saved = loaded.document->Save(out.Get(), nullptr); break;
        case Mode::kSaveIncremental: saved = saver->SaveIncremental(out.Get(), nullptr); break;
        case Mode::kSaveAs: saved = saver->SaveAs(out.Get(), nullptr); break;
        case Mode::kSaveWithOptions: saved = loaded.document->SaveWithOptions(out.Get(), nullptr, nullptr); break;
      }
      ASSERT_TRUE(saved) << std::hex << GetPdfLastError();
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
      const std::string& bytes = out->Bytes();
      // SaveAs and SaveWithOptions write the document anew, so the old bytes need not be in front;
      // the other three modes append and must leave them untouched.
      if (mode != Mode::kSaveAs && mode != Mode::kSaveWithOptions) {
        ASSERT_GT(bytes.size(), original.size());
        EXPECT_EQ(bytes.compare(0, original.size(), original), 0) << "the loaded file is no prefix";
      }
      ExpectSound(name, bytes, "Saved title");
    }
  }
}

// Walks the full life of a work stream: set it, collect one update per change, commit them into
// the loaded file, then save again from the committed state.
TEST(DocumentSave, ThreeIncrementsCommittedIntoTheLoadedFile) {
  Loaded loaded = Load("rl-tables.pdf");
  const std::string original = loaded.source->Bytes();
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  PdfRef<SharedStorageStream> work(new SharedStorageStream(""));
  ASSERT_TRUE(saver->SetWorkStream(work.Get()));
  for (const wchar_t* title : {L"one", L"two", L"three"}) {
    ASSERT_TRUE(SetTitle(loaded.document.Get(), title));
    ASSERT_TRUE(saver->AppendIncrement(nullptr)) << std::hex << GetPdfLastError();
  }
  // The work stream holds the three updates alone, without a copy of the loaded file; otherwise
  // the file's own startxref would be counted too.
  EXPECT_EQ(CountOf(work->Bytes(), "startxref"), 3);
  // The document reads what the work stream holds.
  PdfRef<IPdfPages> pages(loaded.document->GetPages());
  EXPECT_EQ(pages->GetCount(), 2);

  // The commit appends one more update of its own, then the collected ones.
  PdfRef<SharedStorageStream> file(loaded.source->Share());
  ASSERT_TRUE(saver->CommitIncrements(file.Get(), nullptr)) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // A successful commit empties the work stream; compare the refused commit in
  // CommitIntoACopyIsRefusedWithNothingLost, where the updates stay.
  EXPECT_TRUE(work->Bytes().empty());
  const std::string& bytes = loaded.source->Bytes();
  EXPECT_EQ(bytes.compare(0, original.size(), original), 0);
  // Three collected updates plus the one the commit adds make four.
  EXPECT_EQ(CountOf(bytes, "startxref"), CountOf(original, "startxref") + 4);
  ExpectSound("rl-tables.pdf", bytes, "three");
  const std::string path = Write(bytes, "committed.pdf");
  EXPECT_EQ(RunToolUncached({"qpdf", "--show-xref", path}).exitCode, 0);

  // The committed document saves on: one more update after the three.
  ASSERT_TRUE(SetTitle(loaded.document.Get(), L"four"));
  PdfRef<SharedStorageStream> again(new SharedStorageStream(""));
  ASSERT_TRUE(loaded.document->Save(again.Get(), nullptr));
  ExpectSound("rl-tables.pdf", again->Bytes(), "four");
}

TEST(DocumentSave, SavesIntoFreshStreamsEachHoldEveryChange) {
  // Each save into an empty stream writes the loaded file and every change
  // since the load: an update that pointed back at the section of an
  // earlier copy read in qpdf as "xref not found".
  Loaded loaded = Load("rl-tables.pdf");
  const std::string original = loaded.source->Bytes();
  // A null change means saving again without touching the document, and the title of the step
  // before must still show.
  struct Step {
    const wchar_t* change;  // the new title, or none
    const char* title;      // the title the saved file shows
  };
  // The third step is the telling one: with nothing changed since the last save, the output must
  // still carry "two", so a save into one stream must not mark changes as done for the next.
  for (const Step step : {Step{L"one", "one"}, Step{L"two", "two"}, Step{nullptr, "two"}}) {
    SCOPED_TRACE(step.title);
    if (step.change) {
      ASSERT_TRUE(SetTitle(loaded.document.Get(), step.change));
    }
    PdfRef<SharedStorageStream> out(new SharedStorageStream(""));
    ASSERT_TRUE(loaded.document->Save(out.Get(), nullptr)) << std::hex << GetPdfLastError();
    EXPECT_EQ(out->Bytes().compare(0, original.size(), original), 0);
    ExpectSound("rl-tables.pdf", out->Bytes(), step.title);
  }
}

TEST(DocumentSave, CommitIntoACopyIsRefusedWithNothingLost) {
  Loaded loaded = Load("rl-tables.pdf");
  const std::string original = loaded.source->Bytes();
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  PdfRef<SharedStorageStream> work(new SharedStorageStream(""));
  ASSERT_TRUE(saver->SetWorkStream(work.Get()));
  ASSERT_TRUE(SetTitle(loaded.document.Get(), L"kept"));
  ASSERT_TRUE(saver->AppendIncrement(nullptr));

  // The copy equals the loaded file in content and size, so the refusal cannot come from a size
  // check; it comes because this is not the storage the document reads. The code is kWriteFailed,
  // against kInvalidOperation for a wrong size.
  PdfRef<SharedStorageStream> copy(new SharedStorageStream(original));
  EXPECT_FALSE(saver->CommitIncrements(copy.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kWriteFailed);
  EXPECT_EQ(copy->Bytes(), original);
  EXPECT_EQ(loaded.source->Bytes(), original);
  // One update from AppendIncrement and one the commit added before it was refused. The second
  // stays in the work stream, so the count grows with each refused attempt.
  EXPECT_EQ(CountOf(work->Bytes(), "startxref"), 2);

  // The same refusal for SaveIncremental with the reopen option: the output
  // holds the whole file, the work stream keeps its updates.
  saver->SetReopenAfterSave(true);
  PdfRef<SharedStorageStream> output(new SharedStorageStream(""));
  // False here does not mean an empty output: the file was written and passes the checks below,
  // and only the step after the writing failed. The work stream gains a third update.
  EXPECT_FALSE(saver->SaveIncremental(output.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kWriteFailed);
  EXPECT_EQ(CountOf(work->Bytes(), "startxref"), 3);
  ExpectSound("rl-tables.pdf", output->Bytes(), "kept");

  // A commit into the loaded file itself still takes every update.
  PdfRef<SharedStorageStream> file(loaded.source->Share());
  // Takes the three updates left in the work stream and adds the commit's own, hence four more
  // startxref than in the loaded file.
  ASSERT_TRUE(saver->CommitIncrements(file.Get(), nullptr));
  EXPECT_EQ(CountOf(loaded.source->Bytes(), "startxref"), CountOf(original, "startxref") + 4);
  ExpectSound("rl-tables.pdf", loaded.source->Bytes(), "kept");
}

TEST(DocumentSave, CommitWithADifferentSizeIsRefused) {
  Loaded loaded = Load("rl-tables.pdf");
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  // Nine bytes, far shorter than the loaded file, so collected offsets could not fit behind it. It
  // is refused with kInvalidOperation.
  PdfRef<SharedStorageStream> shorter(new SharedStorageStream("%PDF-1.4\n"));
  EXPECT_FALSE(saver->CommitIncrements(shorter.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // No work stream was set in this test, and an append is refused with kInvalidOperation as well.
  EXPECT_FALSE(saver->AppendIncrement(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

TEST(DocumentSave, ReopenedFullSaveKeepsWorking) {
  Loaded loaded = Load("enc-aes-128.pdf", "user");
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  // With this option a successful SaveAs makes the document read from its own output. The page
  // count below is therefore taken after the switch, and the caller did not have to give the
  // password again.
  saver->SetReopenAfterSave(true);
  PdfRef<SharedStorageStream> out(new SharedStorageStream(""));
  ASSERT_TRUE(saver->SaveAs(out.Get(), nullptr)) << std::hex << GetPdfLastError();
  // Re-parsed with the user password the document was opened with.
  PdfRef<IPdfPages> pages(loaded.document->GetPages());
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->GetCount(), 3);
  const std::string path = Write(out->Bytes(), "reopened.pdf");
  EXPECT_EQ(RunToolUncached({"qpdf", "--password=user", "--check", path}).exitCode, 0);
}

// An update refers back to the cross-reference section of the file before it. A repaired file has
// no sound one to point at, so both ways of appending are refused and only a full rewrite is left.
TEST(DocumentSaveDamage, RepairedFilesAreWrittenInFullOnly) {
  for (const char* name : {"dmg-bad-xref.pdf", "dmg-bad-length.pdf", "dmg-junk-prefix.pdf"}) {
    SCOPED_TRACE(name);
    Loaded loaded = Load(name);
    EXPECT_TRUE(loaded.document->WasRepaired());
    PdfRef<SharedStorageStream> out(new SharedStorageStream(""));
    EXPECT_FALSE(loaded.document->Save(out.Get(), nullptr));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
    EXPECT_FALSE(saver->SaveIncremental(out.Get(), nullptr));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    // The refusals come before the first byte is written, which is why the same stream can serve
    // for SaveAs next.
    EXPECT_TRUE(out->Bytes().empty());
    ASSERT_TRUE(saver->SaveAs(out.Get(), nullptr));
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", Write(out->Bytes(), "repaired.pdf")}).exitCode, 0);
  }
}

// Checks that a failed write costs nothing but that save. The title set at the start must come
// through seven failed calls, two for each of the three limits and one append, and still reach the
// file at the end.
TEST(DocumentSaveHostile, AStreamFailingMidSaveFailsTheSaveAndTheDocumentSavesOn) {
  Loaded loaded = Load("lo-report.pdf");
  ASSERT_TRUE(SetTitle(loaded.document.Get(), L"after"));
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  // The limits stop the output before its first byte, right at its start and further into it. Each
  // is tried on a full rewrite and on an update, with a new stream for each.
  for (int64_t limit : {0, 10, 5000}) {
    SCOPED_TRACE(limit);
    PdfRef<SharedStorageStream> full(new SharedStorageStream(""));
    full->writeLimit = limit;
    EXPECT_FALSE(saver->SaveAs(full.Get(), nullptr));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kWriteFailed);
    PdfRef<SharedStorageStream> update(new SharedStorageStream(""));
    update->writeLimit = limit;
    EXPECT_FALSE(loaded.document->Save(update.Get(), nullptr));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kWriteFailed);
  }
  // A work stream that fills up keeps none of the failed update.
  PdfRef<SharedStorageStream> work(new SharedStorageStream(""));
  ASSERT_TRUE(saver->SetWorkStream(work.Get()));
  work->writeLimit = 100;
  EXPECT_FALSE(saver->AppendIncrement(nullptr));
  // A partial update left behind would sit in front of the next one and spoil its offsets, so a
  // failed append has to take back what it wrote.
  EXPECT_TRUE(work->Bytes().empty());
  // Lifts the limit on the same stream; the append must then succeed without SetWorkStream being
  // called again.
  work->writeLimit = -1;
  ASSERT_TRUE(saver->AppendIncrement(nullptr));
  PdfRef<SharedStorageStream> file(loaded.source->Share());
  ASSERT_TRUE(saver->CommitIncrements(file.Get(), nullptr));
  ExpectSound("lo-report.pdf", loaded.source->Bytes(), "after");
}

TEST(DocumentSaveHostile, RefusesMissingAndUnsuitableStreams) {
  PdfRef<IPdfDocument> empty(NewPdfDocument());
  PdfRef<SharedStorageStream> out(new SharedStorageStream(""));
  // A usable stream but nothing loaded is a matter of state, kInvalidOperation; a null stream on a
  // loaded document is a bad argument, kInvalidArgument.
  EXPECT_FALSE(empty->Save(out.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  Loaded loaded = Load("rl-tables.pdf");
  EXPECT_FALSE(loaded.document->Save(nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
  EXPECT_FALSE(saver->SetWorkStream(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The stream was created empty and holds no file to parse, so attaching it fails with the load
  // error and not as a bad argument.
  EXPECT_FALSE(loaded.document->AttachSavedStream(out.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_FALSE(loaded.document->Unsupported46());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
}

}  // namespace

namespace {

// A full rewrite into a stream that already holds bytes: the old bytes stay
// in front and the new file after them is numbered as a fresh file, so
// that it stands alone and readers that look for its header accept the
// whole stream too.
TEST(DocumentSave, FullRewriteAfterExistingBytesIsNumberedAsAFreshFile) {
  const std::string prefix = "bytes the stream held before\n";
  // Both full rewrites must follow the same rule, so each runs on a freshly loaded document.
  for (const bool withOptions : {false, true}) {
    SCOPED_TRACE(withOptions ? "SaveWithOptions" : "SaveAs");
    Loaded loaded = Load("rl-text-lists.pdf");
    ASSERT_TRUE(SetTitle(loaded.document.Get(), L"Saved title"));
    PdfRef<SharedStorageStream> out(new SharedStorageStream(prefix));
    PdfRef<IPdfDocumentSave> saver(loaded.document->GetSaveInterface());
    const bool saved = withOptions ? loaded.document->SaveWithOptions(out.Get(), nullptr, nullptr)
                                   : saver->SaveAs(out.Get(), nullptr);
    ASSERT_TRUE(saved) << std::hex << GetPdfLastError();
    const std::string& bytes = out->Bytes();
    ASSERT_GT(bytes.size(), prefix.size());
    EXPECT_EQ(bytes.compare(0, prefix.size(), prefix), 0);
    // Cuts off the 29 bytes of the prefix. The rest must open alone, which works only if its
    // offsets count from its own %PDF- header and not from the start of the stream.
    const std::string written = bytes.substr(prefix.size());
    EXPECT_EQ(written.compare(0, 5, "%PDF-"), 0);
    ExpectSound("rl-text-lists.pdf", written, "Saved title");
    const std::string whole = Write(bytes, "after-prefix.pdf");
    const auto check = RunToolUncached({"qpdf", "--check", whole});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Asks for qpdf's own closing message besides the exit code, so the test depends on that
    // wording.
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  }
}

}  // namespace
