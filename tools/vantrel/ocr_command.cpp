#include "tools/vantrel/ocr_command.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/ocr_factory.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/signal_watch.h"

namespace {

// The session's progress (percentages) as one updating line on standard
// error when it is a terminal; Ctrl-C cancels the session.
class OcrProgressLine final : public HostObject<IPdfProgress> {
 public:
  OcrProgressLine(IOcrSession* session, bool show) : session_(session), show_(show) {}
  bool IsStopRequested() override { return SignalWatch::Interrupted(); }
  void SetRange(float, float) override {}
  void SetPosition(float percent) override {
    if (SignalWatch::Interrupted()) session_->Cancel();
    if (!show_) return;
    std::fprintf(stderr, "\rrecognising %3d%%", static_cast<int>(percent));
    std::fflush(stderr);
    shown_ = true;
  }
  void Finish() {
    if (shown_) std::fputs("\r                \r", stderr);
    shown_ = false;
  }

 private:
  IOcrSession* session_;
  bool show_;
  bool shown_ = false;
};

std::string RunFailure(int32_t result) {
  switch (result) {
    case kOcrRunFailed:
      return "a page could not be read or rendered, or the OCR engine failed";
    case kOcrRunNoTempPdfName:
    case kOcrRunTempPdfNotDeleted:
      return "the temporary folder cannot be used: is TMPDIR writable?";
    case kOcrRunImageRefused:
      return "the OCR engine did not take a page image";
    case kOcrRunTempPdfNotLoaded:
    case kOcrRunNoTempPages:
    case kOcrRunTempPageMissing:
    case kOcrRunTempPdfNotClosed:
      return "the OCR engine's searchable PDF could not be read back";
    case kOcrRunInsertFailed:
    case kOcrRunRemoveFailed:
      return "the recognised pages could not be put in place of the originals";
    default:
      return "the recognition failed";
  }
}

}  // namespace

int RecognizeToPdf(const HostLibrary& library, const CommandLine& line) {
  std::vector<PageSpan> spans;
  if (!line.pages.empty() && !ParsePageRange(line.pages, &spans))
    return Usage("bad page range \"" + line.pages + "\" (for example 1-3,5,8-)");
  std::string error;
  switch (OutputStaging::CheckTarget(line.output, line.input, false, line.force, "pdf", &error)) {
    case OutputStaging::Check::kFine: break;
    case OutputStaging::Check::kRefused: return Fail(error);
    case OutputStaging::Check::kUsage: return Usage(error);
  }
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  std::vector<int64_t> indices;
  if (!spans.empty()) {
    const uint32_t last = LastPageNamed(spans);
    if (last > static_cast<uint32_t>(count))
      return Usage("--pages " + line.pages + " asks for page " + std::to_string(last) + ", but " + line.input +
                   " has " + std::to_string(count) + (count == 1 ? " page" : " pages"));
    for (uint32_t number : ExpandPageRange(spans, count)) {
      if (indices.empty() || static_cast<int64_t>(number) - 1 > indices.back()) indices.push_back(number - 1);
    }
  }

  PdfRef<IOcrFactory> ocrFactory(opened.factory->CreateOcrFactory());
  if (!ocrFactory) return Fail(WithPdfError("the OCR engine is not available in this build", library.getLastError()));
  uint32_t made = 0;
  PdfRef<IOcrSession> session(ocrFactory->CreateSession(&made));
  if (!session) return Fail("OCR sessions are not available in this build");
  if (!line.ocrLanguages.empty() &&
      session->SetLanguages(line.ocrLanguages.data(), static_cast<uint32_t>(line.ocrLanguages.size())) != 0) {
    return Fail("the OCR engine cannot recognise the languages of --ocr-lang " + line.ocrLanguageText +
                ": is their Tesseract language data installed?");
  }
  if (line.dpi > 0) session->SetResolution(line.dpi);
  session->ResetCancel();
  PdfRef<OcrProgressLine> progress(new OcrProgressLine(session.Get(), !line.quiet && isatty(STDERR_FILENO) == 1));
  const int32_t result = indices.empty()
                             ? session->RecognizeDocument(opened.document.Get(), progress.Get())
                             : session->RecognizePages(opened.document.Get(), indices.data(),
                                                       static_cast<int64_t>(indices.size()), progress.Get());
  progress->Finish();
  if (result == kOcrRunCancelled && SignalWatch::Interrupted()) {
    Fail("cancelled; nothing was written");
    return kExitCancelled;
  }
  if (result != kOcrRunDone) {
    return Fail("cannot make " + line.input + " searchable: " +
                (result == kOcrRunCancelled ? std::string("the OCR engine's recognition failed") : RunFailure(result)) +
                " (OCR result " + std::to_string(result) + ")");
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) {
    const size_t pagesDone = indices.empty() ? static_cast<size_t>(count) : indices.size();
    std::printf("wrote %s (%zu %s recognised)\n", line.output.c_str(), pagesDone, pagesDone == 1 ? "page" : "pages");
  }
  return 0;
}
