/*
 * Shrinks a PDF by running the passes of the document's optimiser and saving the result.
 * ParseOptimizeLine turns the arguments into an OptimizeLine, and OptimizeDocument opens the input
 * and runs the passes its switches select, or all of them when none is given. Unused objects go
 * first, then page resources, then images page by page. The save comes last, so a pass that
 * reports failure returns before anything is saved.
 */
#include "tools/vantrel/optimize_command.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_optimizer.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/rewrite_line.h"

namespace {

struct OptimizeLine : RewriteLine {
  bool unused = false;
  // Pixels per inch from --images; 0 means the option was not given.
  uint32_t imageDpi = 0;
};

bool ParseOptimizeLine(int argc, char** argv, OptimizeLine* line, std::string* error) {
  const std::vector<RewriteOption> options = {
      {"--unused", false, [line](const std::string&, std::string*) { return line->unused = true; }},
      {"--images", true,
       [line](const std::string& value, std::string* message) {
         char* end = nullptr;
         const unsigned long dpi = std::strtoul(value.c_str(), &end, 10);
         // strtoul accepts a minus sign and wraps the value round, so a leading one is refused by
         // hand. The test of *end refuses "150dpi", and the bounds make the cast to uint32_t
         // exact.
         if (value.empty() || value[0] == '-' || *end != '\0' || dpi < 9 || dpi > 2400) {
           *message = "bad --images resolution \"" + value + "\" (9 to 2400 pixels per inch)";
           return false;
         }
         line->imageDpi = static_cast<uint32_t>(dpi);
         return true;
       }},
  };
  return ParseRewriteLine(argc, argv, "optimize", options, line, error);
}

}  // namespace

int OptimizeDocument(const HostLibrary& library, int argc, char** argv) {
  OptimizeLine line;
  std::string error;
  if (!ParseOptimizeLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "optimize", line, &opened, EditPermission::kModify, "optimizing it")) return status;
  PdfRef<IPdfOptimizer> optimizer(opened.document->GetOptimizer());
  if (!optimizer) return Fail(WithPdfError("the document has no optimiser", library.getLastError()));
  // With --unused --images 150 this is false, so the resource pass is skipped while the other two
  // run.
  const bool everything = !line.unused && !line.imageDpi;
  // Read before any pass runs, as the images change below.
  const float medianBefore = optimizer->GetMedianImageResolution();
  if (line.unused || everything) {
    // Counted before the removal, after which the number could no longer be found.
    const uint32_t unused = optimizer->CountUnusedObjects();
    if (!optimizer->RemoveUnusedObjects())
      return Fail(WithPdfError("the unused objects cannot be removed", library.getLastError()));
    std::printf("removed %u unused %s\n", unused, unused == 1 ? "object" : "objects");
  }
  if (everything) {
    // The font pass also cuts embedded TrueType programs of CID fonts down
    // to the glyphs the pages show.
    optimizer->SetTrueTypePass(true);
    optimizer->OptimizeResources(nullptr);
  }
  if (line.imageDpi || everything) {
    // Bicubic resampling above the resolution asked for; bilevel images
    // are resampled by subsampling and keep their encoding.
    const uint32_t resample = line.imageDpi ? 3 : 0;
    optimizer->SetColorImageOptions(resample, line.imageDpi, line.imageDpi, 0, 2);
    optimizer->SetGrayImageOptions(resample, line.imageDpi, line.imageDpi, 0, 2);
    optimizer->SetMonoImageOptions(line.imageDpi ? 1 : 0, line.imageDpi, line.imageDpi, 5, 0);
    const int32_t count = opened.pages->GetCount();
    for (int32_t index = 0; index < count; ++index) {
      PdfRef<IPdfPage> page(opened.pages->GetPage(index));
      if (!page)
        return Fail(WithPdfError("page " + std::to_string(index + 1) + " of " + line.input + " cannot be read",
                                 library.getLastError()));
      // Resampling asked for is done even where the result is larger.
      optimizer->OptimizePageImages(page.Get(), line.imageDpi == 0);
    }
    std::printf("median image resolution %.0f ppi before, %.0f after\n", static_cast<double>(medianBefore),
                static_cast<double>(optimizer->GetMedianImageResolution()));
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
