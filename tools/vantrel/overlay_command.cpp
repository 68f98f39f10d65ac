/*
 * Checks both files before it changes a page, then stamps the source page onto each page of INPUT
 * in turn. The output checks come first, then a trial load of SOURCE in CheckSource, then the load
 * of INPUT and its permission check; each step that fails returns its exit status at once. One
 * source stream serves all the drawing calls. The drawn pages stay in the opened document until
 * SaveStaged writes it, so a failure on a page in the loop leaves the output as it was.
 */
#include "tools/vantrel/overlay_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Loads SOURCE as a document of its own first, so that a file that cannot
// be drawn is named with the reason (a password, damage, too few pages)
// rather than as a failed drawing. SOURCE is read without a password:
// --password belongs to INPUT.
int CheckSource(const HostLibrary& library, const CommandLine& line, const std::string& sourcePath) {
  PdfRef<IPdfFactory> factory(library.createFactory());
  if (!factory) return Fail(WithPdfError("the library did not start", library.getLastError()));
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<HostFileStream> stream(new HostFileStream(sourcePath));
  if (!document) return Fail(WithPdfError("the library gave no document", library.getLastError()));
  if (!stream->IsOpen()) return Fail("cannot open " + sourcePath);
  const uint32_t result = document->Load(stream.Get(), "", 0);
  if (result == kPdfLoadPasswordRequired) {
    return Fail(sourcePath + " is protected by a password: overlay draws only from a SOURCE that opens without one");
  }
  if (result != kPdfLoadSuccess) return Fail(DescribeLoadResult(result, sourcePath, false));
  PdfRef<IPdfPages> pages(document->GetPages());
  // A missing page list counts as 0 pages, so the check below refuses it.
  const int32_t count = pages ? pages->GetCount() : 0;
  // 0 stands for no --page given and selects page 1, as in OverlayPages.
  const uint32_t wanted = line.page == 0 ? 1 : line.page;
  // Passing this check also means that the number fits an int32_t, which the cast in OverlayPages
  // relies on.
  if (wanted > static_cast<uint32_t>(count)) {
    return Fail("--page " + std::to_string(wanted) + " asks for page " + std::to_string(wanted) + " of " + sourcePath +
                ", but it has " + std::to_string(count) + (count == 1 ? " page" : " pages"));
  }
  return 0;
}

}  // namespace

int OverlayPages(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, false, "pdf", &error))
    return status;
  if (OutputStaging::CheckNotAnInput(line.output, line.files, &error) != OutputStaging::Check::kFine) return Usage(error);
  // Needs at least one entry in line.files; front() of an empty vector is undefined.
  const std::string& sourcePath = line.files.front();
  if (int status = CheckSource(library, line, sourcePath)) return status;
  // A new stream, as the one in CheckSource ended with that call. It has to live until the last
  // page is drawn.
  PdfRef<HostFileStream> source(new HostFileStream(sourcePath));
  if (!source->IsOpen()) return Fail("cannot open " + sourcePath);
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "overlaying its pages")) return status;
  const int32_t sourcePage = line.page == 0 ? 1 : static_cast<int32_t>(line.page);
  const long count = opened.pages->GetCount();
  for (long index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    // A missing page gives a null builder, so one test covers both failures.
    PdfRef<IPdfContentBuilder> builder(page ? page->GetContentBuilder() : nullptr);
    if (!builder) {
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " cannot be drawn on", library.getLastError()));
    }
    // Opens the marked content that EndMarkedContent closes below; the drawing has to fall between
    // the two. The identity matrix adds no shift or scale.
    builder->BeginWatermarkArtifact();
    if (!builder->DrawPageFromStream(source.Get(), sourcePage, nullptr, PdfMatrix{1, 0, 0, 1, 0, 0})) {
      return Fail(WithPdfError("page " + std::to_string(sourcePage) + " of " + sourcePath + " cannot be drawn",
                               library.getLastError()));
    }
    builder->EndMarkedContent();
    // Has to succeed for this page before the loop goes on, or the command ends without saving.
    if (!page->GenerateContent()) {
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " cannot be written", library.getLastError()));
    }
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
