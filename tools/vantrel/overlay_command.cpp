#include "tools/vantrel/overlay_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"

int OverlayPages(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  switch (OutputStaging::CheckTarget(line.output, line.input, false, false, "pdf", &error)) {
    case OutputStaging::Check::kFine: break;
    case OutputStaging::Check::kRefused: return Fail(error);
    case OutputStaging::Check::kUsage: return Usage(error);
  }
  const std::string& sourcePath = line.files.front();
  PdfRef<HostFileStream> source(new HostFileStream(sourcePath));
  if (!source->IsOpen()) return Fail("cannot open " + sourcePath);
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  const int32_t sourcePage = line.page == 0 ? 1 : static_cast<int32_t>(line.page);
  const long count = opened.pages->GetCount();
  for (long index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    PdfRef<IPdfContentBuilder> builder(page ? page->GetContentBuilder() : nullptr);
    if (!builder) {
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " cannot be drawn on", library.getLastError()));
    }
    builder->BeginWatermarkArtifact();
    if (!builder->DrawPageFromStream(source.Get(), sourcePage, nullptr, PdfMatrix{1, 0, 0, 1, 0, 0})) {
      return Fail(WithPdfError("page " + std::to_string(sourcePage) + " of " + sourcePath + " cannot be drawn",
                               library.getLastError()));
    }
    builder->EndMarkedContent();
    if (!page->GenerateContent()) {
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " cannot be written", library.getLastError()));
    }
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
