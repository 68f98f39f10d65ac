// Content generation or rewriting of every page and form of one file,
// then a full save, for comparison with `mutool clean -s`.
//
//   rewrite_bench [FILE] [generate|rewrite]
//
// Loads FILE (default: the real-world corpus's luatex.pdf), then for every
// page writes the content anew: "generate" regenerates each form drawn
// (once per form stream) and the page from their page objects; "rewrite"
// runs the optimiser's rewriter on each page with its forms (each form
// once). Then saves the document into memory. Prints the times, the
// content sizes before and after (stored bytes; the new content also
// Flate-compressed) and, last, the total time in milliseconds.

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pdf/model/content/content_stream_rewriter.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sizes of the content written: stored bytes before and after, and the
// new content compressed.
struct Sizes {
  int64_t before = 0;
  int64_t after = 0;
  int64_t compressed = 0;
};

int64_t PageContentSize(const CPdfiumPage& page) { return GetStoredContentSize(page.GetDict()); }

void AddCompressed(const std::string& content, Sizes* sizes) {
  std::vector<uint8_t> compressed;
  PdfiumFlateEncode(reinterpret_cast<const uint8_t*>(content.data()), content.size(), &compressed);
  sizes->compressed += static_cast<int64_t>(compressed.size());
}

// Regenerates the forms of `holder` (innermost first, each stream once).
void GenerateForms(CPdfiumPageObjects* holder, std::set<const CPdfiumStream*>* done, Sizes* sizes, int* forms,
                   int depth) {
  if (depth > 32) return;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumFormObject* object = CPdfiumPageObjects::GetObjectAt(pos)->AsForm();
    CPdfiumForm* form = object ? object->GetForm() : nullptr;
    if (!form || !form->GetStream()) continue;
    GenerateForms(form, done, sizes, forms, depth + 1);
    if (!done->insert(form->GetStream()).second) continue;
    sizes->before += form->GetStream()->GetRawSize();
    CPageContentGenerator generator(form, true);
    if (generator.GenerateContent()) {
      ++*forms;
      AddCompressed(generator.GetContent(), sizes);
    }
    sizes->after += form->GetStream()->GetRawSize();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "tests/corpus/real/luatex.pdf";
  const std::string mode = argc > 2 ? argv[2] : "rewrite";
  if (mode != "generate" && mode != "rewrite") {
    std::fprintf(stderr, "mode must be generate or rewrite\n");
    return 2;
  }
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumPageModule::RegisterModule();
  CPdfiumModuleManager modules{PdfiumStartOptions()};
  modules.Start();

  const Clock::time_point begin = Clock::now();
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  CPdfiumParser parser;
  const int status = parser.StartParse(reader.release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (status != kPdfiumParseSuccess || !document) {
    std::fprintf(stderr, "load status %d\n", status);
    return 1;
  }
  const double loadMs = MillisecondsSince(begin);

  Clock::time_point start = Clock::now();
  Sizes sizes;
  int pages = 0, stored = 0, forms = 0;
  std::set<const CPdfiumStream*> done;
  auto formSet = std::make_shared<RewriteFormSet>();
  for (int i = 0; i < document->GetPageCount(); ++i) {
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(i), true);
    page.ParseContent();
    ++pages;
    if (mode == "generate") {
      GenerateForms(&page, &done, &sizes, &forms, 0);
      sizes.before += PageContentSize(page);
      CPageContentGenerator generator(&page, false);
      if (generator.GenerateContent()) {
        ++stored;
        AddCompressed(generator.GetContent(), &sizes);
      }
      sizes.after += PageContentSize(page);
      continue;
    }
    sizes.before += PageContentSize(page);
    CContentStreamRewriter rewriter(&page, false);
    rewriter.SetFormSet(formSet);
    rewriter.SetRecurseForms(true);
    if (rewriter.Rewrite() && rewriter.Stored()) {
      ++stored;
      AddCompressed(rewriter.GetContent(), &sizes);
    }
    sizes.after += PageContentSize(page);
  }
  if (mode == "rewrite") forms = static_cast<int>(formSet->size());
  const double processMs = MillisecondsSince(start);

  start = Clock::now();
  CPdfiumMemoryFileWrite writer;
  CPdfiumCreator creator(document);
  if (!creator.Start(&writer, 0) || creator.Continue(nullptr) != 0) {
    std::fprintf(stderr, "save failed\n");
    return 1;
  }
  const double saveMs = MillisecondsSince(start);

  std::printf("file\t%s\nmode\t%s\n", path.c_str(), mode.c_str());
  std::printf("pages\t%d\npages_stored\t%d\nforms\t%d\n", pages, stored, forms);
  std::printf("load_ms\t%.1f\nprocess_ms\t%.1f\nsave_ms\t%.1f\n", loadMs, processMs, saveMs);
  std::printf("content_bytes_before\t%lld\ncontent_bytes_after\t%lld\nnew_content_compressed\t%lld\n",
              static_cast<long long>(sizes.before), static_cast<long long>(sizes.after),
              static_cast<long long>(sizes.compressed));
  std::printf("output_bytes\t%zu\n", writer.GetBytes().size());
  std::printf("total_ms\t%.1f\n", MillisecondsSince(begin));
  return 0;
}
