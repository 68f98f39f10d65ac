#include "tools/vantrel/pdfa_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_pdfa_converter.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

int ConvertToPdfA(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, line, &opened)) return status;
  IPdfDocument* document = opened.document.Get();
  PdfRef<IPdfPdfAConverter> converter(document->GetPdfAConverter());
  if (!converter) return Fail(WithPdfError("the library gave no PDF/A converter for " + line.input, library.getLastError()));
  const uint32_t conformance = line.pdfaConformance == 'a'   ? kPdfAConformanceA
                               : line.pdfaConformance == 'u' ? kPdfAConformanceU
                                                             : kPdfAConformanceB;
  if (!converter->Convert(line.pdfaPart, conformance, nullptr)) {
    return Fail(WithPdfError("cannot convert " + line.input + " to PDF/A (an encrypted file is refused)",
                             library.getLastError()));
  }
  if (!SaveStaged(document, line.output, &error, library)) return Fail(error);
  if (!line.quiet) {
    std::printf("wrote %s as PDF/A-%d%c\n", line.output.c_str(), line.pdfaPart,
                static_cast<char>(line.pdfaConformance - 'a' + 'A'));
  }
  return 0;
}
