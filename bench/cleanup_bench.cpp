// Hidden-text clean-up over one file: the analysis (each page drawn once
// without its text at one pixel per point, then every text object tested
// for placement, clipping, cover and colour), the removal of what it found
// with the pages and forms written anew, then a full save; then, through
// the public objects as a host does it, one redaction per page (a Redact
// annotation over the middle ninth of the page, applied) and a full save;
// for comparison with `pdftoppm -r 72` of all pages, which draws each page
// once.
//
//   cleanup_bench FILE
//
// Prints each step's time, the pages with hidden text, the peak resident
// memory and, last, the total time in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_redaction.h"
#include "api/public/pdf_save_options.h"
#include "api/public/pdf_stream.h"
#include "api/public/pdf_integer_list.h"
#include "api/public/pdf_ref.h"
#include "bench/bench_bytes_stream.h"
#include "bench/bench_helpers.h"
#include "bench/bench_memory_sink.h"
#include "bench/peak_memory.h"
#include "hostapi/document/pdf_feature_remover.h"
#include "bench/engine_document_load.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

using bench::Clock;
using bench::MillisecondsSince;


// A full save with a cross-reference table and renumbered objects.
class CBenchSaveOptions final : public CPdfRefCounted<IPdfSaveOptions> {
 public:
  int32_t GetSettingCount() override { return 1; }
  bool UseCrossReferenceStream() override { return false; }
  bool CompressCrossReferenceStream() override { return false; }
  bool RenumberObjects() override { return true; }
  uint32_t GetObjectsPerStream() override { return 0; }
  void GetVersion(uint32_t* major, uint32_t* minor) override {
    if (major) *major = 0;
    if (minor) *minor = 0;
  }
};

// One Redact annotation over the middle third of every page (its overlay a
// black fill), applied through the factory's redaction objects as a host
// applies it, then a full save into memory. The time in milliseconds;
// `applied` gets the pages whose redaction succeeded.
double RedactEveryPage(const std::string& path, int* pages, int* applied, size_t* saved) {
  const auto start = Clock::now();
  *pages = *applied = 0;
  *saved = 0;
  PdfRef<IPdfFactory> factory(CreateFactory());
  PdfRef<IPdfDocument> document(factory ? factory->CreateDocument() : nullptr);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  PdfRef<bench::CBenchBytesStream> source(new bench::CBenchBytesStream(bytes.str()));
  if (!document || document->Load(source.Get(), "", 0) != kPdfLoadSuccess) return -1;
  PdfRef<IPdfRedactionFactory> redaction(factory->CreateRedactionFactory());
  PdfRef<IPdfRedactionApplier> applier(redaction ? redaction->CreateRedactionApplier(nullptr) : nullptr);
  PdfRef<IPdfObjectFactory> objects(document->GetObjectFactory());
  PdfRef<IPdfPages> list(document->GetPages());
  if (!applier || !objects || !list || !applier->SetDocument(document.Get())) return -1;
  *pages = list->GetCount();
  for (int32_t index = 0; index < *pages; ++index) {
    PdfRef<IPdfPage> page(list->GetPage(index));
    PdfRef<IPdfPageAnnotations> annotations(page ? page->GetAnnotationList() : nullptr);
    PdfRef<IPdfAnnotationEntry> entry(annotations ? annotations->CreateAnnotation(23) : nullptr);
    PdfRef<IPdfComment> comment(entry ? entry->GetComment() : nullptr);
    PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
    if (!annotation || annotation->GetKind() != kPdfAnnotRedact) continue;
    PdfRef<IPdfRedactProperties> properties(
        static_cast<IPdfRedactAnnotation*>(annotation.Get())->GetRedactProperties());
    const PdfRect box = page->GetCropBox();
    const float w = box.right - box.left, h = box.top - box.bottom;
    const PdfRect area{box.left + w / 3, box.right - w / 3, box.bottom + h / 3, box.top - h / 3};
    const PdfRect formBox{0, area.right - area.left, 0, area.top - area.bottom};
    PdfRef<IPdfUnknown> made(objects->CreateFormXObject(&formBox));
    auto* form = static_cast<IPdfFormXObject*>(made.Get());
    if (!properties || !form || !properties->SetRect(&area)) continue;
    {
      PdfRef<IPdfContentBuilder> builder(form->CreateContentBuilder());
      const float black = 0;
      if (builder) {
        builder->SetFillColor(1, &black, 1);
        builder->FillRect(0, 0, formBox.right, formBox.top);
      }
    }
    form->GenerateContent();
    properties->SetOverlayForm(form);
    if (applier->ApplyRedaction(page.Get(), annotation.Get(), nullptr, false) == 0) ++*applied;
  }
  PdfRef<bench::CBenchMemorySink> sink(new bench::CBenchMemorySink);
  PdfRef<CBenchSaveOptions> options(new CBenchSaveOptions);
  if (document->SaveWithWriter(sink.Get(), options.Get(), nullptr, nullptr)) *saved = sink->Size();
  return MillisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return bench::Usage("cleanup_bench FILE");
  const std::string path = argv[1];
  const auto start = Clock::now();
  std::unique_ptr<CPdfiumModuleManager> platform;
  CEngineDocument document;
  if (!bench::StartPlatformAndLoad(&platform, &document, path)) return 1;
  PdfRef<IPdfFeatureRemover> remover(NewFeatureRemover(&document));
  if (!remover) return 1;

  auto step = Clock::now();
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  std::printf("analysis\t%d pages\t%lld with hidden text\t%.1f ms\n", document.GetPageCount(),
              pages ? static_cast<long long>(pages->GetCount()) : -1LL, MillisecondsSince(step));

  step = Clock::now();
  remover->RemoveHiddenText();
  std::printf("removal\t%.1f ms\n", MillisecondsSince(step));

  step = Clock::now();
  CPdfiumMemoryFileWrite output;
  if (!document.Save(&output, nullptr, nullptr, false, true, true, nullptr)) {
    std::fprintf(stderr, "%s: save failed\n", path.c_str());
    return 1;
  }
  std::printf("save\t%zu bytes\t%.1f ms\n", output.GetBytes().size(), MillisecondsSince(step));

  int redactedPages = 0, applied = 0;
  size_t saved = 0;
  const double redaction = RedactEveryPage(path, &redactedPages, &applied, &saved);
  std::printf("redaction\t%d of %d pages\tsaved %zu bytes\t%.1f ms\n", applied, redactedPages, saved, redaction);
  std::printf("peak memory\t%ld KiB\n", bench::ResidentPeakKiB());
  std::printf("total ms\t%.1f\n", MillisecondsSince(start));
  return 0;
}
