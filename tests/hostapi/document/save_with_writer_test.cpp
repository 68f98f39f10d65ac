// The document's save through the library's own writer (slot 44): the
// progress adapter's fraction, the sink over a host stream, the mapping of
// the host's options, and whole saves checked with qpdf.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_save_options.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/save_progress_callback.h"
#include "hostapi/base/stream_writer_output.h"
#include "hostapi/base/writer_save_settings.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/output_stream.h"
#include "tests/support/test_paths.h"

namespace {

using OutputStream = vantrel::testing::COutputStream;

using model_test::MemoryHostStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;

// Records the positions it is given; asks to stop once `stopAfter`
// questions were answered (never when negative).
class RecordingProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  std::vector<float> positions;
  int stopAfter = -1;
  int asked = 0;

  // With a negative `stopAfter` the short circuit skips the counter, so `asked` stays 0. Otherwise
  // the question itself is counted first: 0 stops at the first question, 5 lets five pass and
  // stops at the sixth.
  bool IsStopRequested() override { return stopAfter >= 0 && ++asked > stopAfter; }
  void SetRange(float, float) override {}
  void SetPosition(float position) override { positions.push_back(position); }
};

class HostSaveOptions final : public CPdfRefCounted<IPdfSaveOptions> {
 public:
  // At 2 the settings reader takes the version from GetVersion; at 1 it does not read it.
  int32_t count = 2;
  bool xrefStream = true;
  bool compress = true;
  bool renumber = true;
  uint32_t perStream = 8;
  uint32_t major = 1;
  uint32_t minor = 6;

  int32_t GetSettingCount() override { return count; }
  bool UseCrossReferenceStream() override { return xrefStream; }
  bool CompressCrossReferenceStream() override { return compress; }
  bool RenumberObjects() override { return renumber; }
  uint32_t GetObjectsPerStream() override { return perStream; }
  void GetVersion(uint32_t* majorOut, uint32_t* minorOut) override {
    *majorOut = major;
    *minorOut = minor;
  }
};

// The callback takes the phase, then the total, then the current step. All three are int32_t, so a
// swapped pair would compile and only show as a wrong fraction.
bool Report(CSaveProgressCallback& callback, int32_t phase, int32_t total, int32_t current) {
  return callback(phase, total, current);
}

TEST(SaveProgressCallback, FractionOfTheWholeSave) {
  PdfRef<RecordingProgress> host(new RecordingProgress);
  CSaveProgressCallback callback(host.Get());
  // A phase 0 call announces the number of phases, here 4, and reports no position; later calls
  // divide by that number.
  EXPECT_TRUE(Report(callback, 0, 4, 0));
  EXPECT_TRUE(Report(callback, 1, 2, 1));
  ASSERT_EQ(host->positions.size(), 1u);
  // Phase 1 at step 1 of 2 is half of the first quarter: (0 + 1/2) / 4 = 0.125.
  EXPECT_FLOAT_EQ(host->positions[0], 0.125f);
  // A step of 0.0009 or less reports nothing; the next one past it does.
  EXPECT_TRUE(Report(callback, 1, 10000, 5003));
  // 5003 of 10000 gives 0.5003 / 4 = 0.125075, only 0.000075 past the last report.
  EXPECT_EQ(host->positions.size(), 1u);
  EXPECT_TRUE(Report(callback, 1, 10000, 5040));
  // 5040 of 10000 gives 0.126, which is 0.001 past the last reported 0.125.
  EXPECT_EQ(host->positions.size(), 2u);
  // The last step of the last phase gives exactly 1.0.
  EXPECT_TRUE(Report(callback, 4, 3, 3));
  EXPECT_EQ(host->positions.back(), 1.0f);
}

TEST(SaveProgressCallback, HostStopAnswersFalse) {
  PdfRef<RecordingProgress> host(new RecordingProgress);
  // Zero makes the very first question answer "stop".
  host->stopAfter = 0;
  CSaveProgressCallback callback(host.Get());
  // The announcing call asks the host too, so a stop can end a save before its first step.
  EXPECT_FALSE(Report(callback, 0, 3, 0));
  EXPECT_FALSE(Report(callback, 1, 2, 1));
  // Without a host there is nobody to ask or tell, and the answer is to go on.
  CSaveProgressCallback silent(nullptr);
  EXPECT_TRUE(Report(silent, 1, 2, 1));
}

// The attribute lets the compiler check the arguments against the format: parameter 2 is the
// format, 3 the first variable argument. It sits on a separate declaration because GCC does not
// accept it in this place on a definition.
int PrintThrough(IWriterSink* sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
int PrintThrough(IWriterSink* sink, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // VPrintf consumes `args`, so the list must not be read again afterwards; va_end has to run
  // before the return.
  const int written = sink->VPrintf(format, args);
  va_end(args);
  return written;
}

TEST(StreamWriterOutput, WritesThroughTheHostStream) {
  PdfRef<OutputStream> stream(new OutputStream);
  CStreamWriterOutput output(stream.Get());
  EXPECT_EQ(output.PutChar('%'), 1);
  // 300 characters show that long formatted text is neither cut nor miscounted.
  const std::string longText(300, 'x');
  EXPECT_EQ(PrintThrough(&output, "%s", longText.c_str()), 300);
  // One byte from PutChar and 300 from the formatted write.
  EXPECT_EQ(output.Tell(), 301);
  EXPECT_EQ(output.Flush(), 0);
  stream->flushWorks = false;
  // Flush answers 0 or -1 and not a bool, so a host stream's false has to come back as -1.
  EXPECT_EQ(output.Flush(), -1);
  EXPECT_EQ(stream->bytes, "%" + longText);
}

TEST(WriterSaveSettings, HostOptionsAndDocumentVersion) {
  // Without options: the document's version, 100 per object stream, and
  // no cross-reference stream below 1.5.
  WriterSaveSettings plain = ReadWriterSaveSettings(nullptr, 14);
  // The version comes in as 14 for 1.4 and the index is its minor digit, 4; version 20 below maps
  // to 7.
  EXPECT_EQ(plain.versionIndex, 4u);
  EXPECT_EQ(plain.number, 100u);
  EXPECT_EQ(plain.switches[1], 0);
  EXPECT_EQ(ReadWriterSaveSettings(nullptr, 20).versionIndex, 7u);
  const CPdfSaveOptions options = ToSaveOptions(ReadWriterSaveSettings(nullptr, 16));
  // One MiB, 1024 × 1024 bytes.
  EXPECT_EQ(options.inMemoryStreamLimit, 1048576);
  EXPECT_EQ(options.minorVersion, 6u);
  // Version 1.6 is not below 1.5, so the cross-reference stream is on without any host option.
  EXPECT_EQ(options.crossReferenceStream, 1);

  PdfRef<HostSaveOptions> host(new HostSaveOptions);
  host->renumber = false;
  host->perStream = 3;
  WriterSaveSettings given = ReadWriterSaveSettings(host.Get(), 13);
  // The host's 1.6 wins over the document's 1.3.
  EXPECT_EQ(given.versionIndex, 6u);
  // Entry 3 carries the host's RenumberObjects answer, entry 1 the cross-reference stream.
  EXPECT_EQ(given.switches[3], 0);
  EXPECT_EQ(given.number, 3u);
  host->minor = 9;  // no such version: the document's own
  EXPECT_EQ(ReadWriterSaveSettings(host.Get(), 13).versionIndex, 3u);
  // The host still asks for a cross-reference stream, but the version has fallen back to the
  // document's 1.3, which is below 1.5.
  EXPECT_EQ(ReadWriterSaveSettings(host.Get(), 13).switches[1], 0);
  host->count = 1;  // the version is not read
  // The result is neither the host's 1.9 nor the document's 1.3: with one setting the index is 7.
  EXPECT_EQ(ReadWriterSaveSettings(host.Get(), 13).versionIndex, 7u);
}

PdfRef<IPdfDocument> Loaded(const std::string& name) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> input(new MemoryHostStream(ReadFileBytes(CorpusPath(name))));
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
  // one. After a failed load the caller still gets the document, so its own checks fail next.
  EXPECT_EQ(document->Load(input.Get(), "user", 4), kPdfLoadSuccess);
  return document;
}

TEST(SaveWithWriter, IsSlotFortyFour) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  using Slot = bool (*)(IPdfDocument*, IPdfStream*, IPdfSaveOptions*, IPdfSecurity*, IPdfProgress*);
  // The object's first word points to its table of virtual methods. Slots count from 0, so a
  // virtual method added or moved ahead of this one shifts the index and breaks hosts that call by
  // slot.
  void** table = *reinterpret_cast<void***>(document.Get());
  const Slot slot = reinterpret_cast<Slot>(table[44]);
  // The document is passed explicitly as the hidden `this`.
  EXPECT_FALSE(slot(document.Get(), nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(SaveWithWriter, RefusesNoStreamAndNoDocument) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<OutputStream> stream(new OutputStream);
  // The stream is checked before the document: both are missing here, and the answer is the
  // argument error.
  EXPECT_FALSE(document->SaveWithWriter(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(document->SaveWithWriter(stream.Get(), nullptr, nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(stream->bytes.empty());
}

TEST(SaveWithWriter, SavesCleanFilesAndReportsUpToOne) {
  for (const char* name : {"rl-text-lists.pdf", "qpdf-objstm.pdf", "enc-rc4-128.pdf", "tex-article.pdf"}) {
    SCOPED_TRACE(name);
    PdfRef<IPdfDocument> document = Loaded(name);
    PdfRef<OutputStream> stream(new OutputStream);
    PdfRef<RecordingProgress> progress(new RecordingProgress);
    PdfRef<HostSaveOptions> options(new HostSaveOptions);
    // A failed ASSERT leaves the whole test, so the remaining files are not tried.
    ASSERT_TRUE(document->SaveWithWriter(stream.Get(), options.Get(), nullptr, progress.Get()));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    // The nine characters are the header line; 1.6 comes from the options, whatever version the
    // input had.
    EXPECT_EQ(stream->bytes.compare(0, 9, "%PDF-1.6\n"), 0);
    ASSERT_FALSE(progress->positions.empty());
    EXPECT_EQ(progress->positions.back(), 1.0f);
    // Positions may repeat but must not go back when one phase ends and the next begins.
    EXPECT_TRUE(std::is_sorted(progress->positions.begin(), progress->positions.end()));
    // Each round overwrites the same path, so the qpdf command line is identical for four
    // different contents and a result remembered by command line would be wrong.
    const std::string path = vantrel::testing::ScratchDir() + "/slot44.pdf";
    vantrel::testing::WriteFileBytes(path, stream->bytes.data(), stream->bytes.size());
    // An encrypted input keeps its security: read with its user password.
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=user", path}).exitCode, 0);
  }
}

TEST(SaveWithWriter, HostStopFailsTheSave) {
  PdfRef<IPdfDocument> document = Loaded("rl-text-lists.pdf");
  PdfRef<OutputStream> stream(new OutputStream);
  PdfRef<RecordingProgress> progress(new RecordingProgress);
  progress->stopAfter = 5;
  EXPECT_FALSE(document->SaveWithWriter(stream.Get(), nullptr, nullptr, progress.Get()));
  // A stop by the host is reported with this code; there is no separate one for it here.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

}  // namespace
