/*
 * Converts an opened PDF to PDF/A in memory and then saves it into the output file. ConvertToPdfA
 * opens the input, asks the document for its converter, runs the conversion once or, where the
 * command line allows it for an untagged input, again at level B, and hands the same document to
 * SaveStaged. DescribeRefusal turns the last error code into the message, and a failed conversion
 * ends the run before anything is saved.
 */
#include "tools/vantrel/pdfa_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_error_code.h"
#include "api/public/pdf_pdfa_converter.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_save_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Why the library refused or failed the conversion, from its error code.
std::string DescribeRefusal(const CommandLine& line, uint32_t code) {
  if (code == PdfErrorCode::kNotSupported)
    return "cannot convert " + line.input + " to PDF/A: it is encrypted, and PDF/A forbids encryption";
  if (code == PdfErrorCode::kFormatError)
    return "cannot convert " + line.input + " to PDF/A-" + std::to_string(line.pdfaPart) +
           "A: level A needs a tagged input (a structure tree and MarkInfo) and this one is untagged; ask for level B, "
           "or add --level-b-if-untagged";
  return WithPdfError("cannot convert " + line.input + " to PDF/A: a conversion pass failed", code);
}

}  // namespace

int ConvertToPdfA(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, line, &opened)) return status;
  IPdfDocument* document = opened.document.Get();
  PdfRef<IPdfPdfAConverter> converter(document->GetPdfAConverter());
  if (!converter) return Fail(WithPdfError("the library gave no PDF/A converter for " + line.input, library.getLastError()));
  // Letters other than 'a' and 'u' fall through to level B.
  const uint32_t conformance = line.pdfaConformance == 'a'   ? kPdfAConformanceA
                               : line.pdfaConformance == 'u' ? kPdfAConformanceU
                                                             : kPdfAConformanceB;
  bool converted = converter->Convert(line.pdfaPart, conformance, nullptr);
  // The code is fetched right after the failed call and is 0 on success; the retry below and
  // DescribeRefusal both depend on it.
  uint32_t code = converted ? 0 : library.getLastError();
  bool downgraded = false;
  if (!converted && code == PdfErrorCode::kFormatError && line.pdfaLevelBIfUntagged) {
    // The refusal changed nothing: the same document goes to level B.
    converted = converter->Convert(line.pdfaPart, kPdfAConformanceB, nullptr);
    // From here the code belongs to the second attempt, so a failure message describes that one
    // and not the first refusal.
    code = converted ? 0 : library.getLastError();
    downgraded = converted;
  }
  if (!converted) return Fail(DescribeRefusal(line, code));
  // PDF/A-1 is based on PDF 1.4: no object streams, no cross-reference
  // stream.
  PdfRef<HostSaveOptions> options(new HostSaveOptions);
  // The other parts keep the defaults of HostSaveOptions.
  if (line.pdfaPart == 1) {
    options->xrefStream = false;
    options->major = 1;
    options->minor = 4;
  }
  if (!SaveStaged(document, line.output, &error, library, options.Get())) return Fail(error);
  if (!line.quiet) {
    // Level and part are read back from the converter, not from the command line: a level A
    // request for part 2 that was retried is reported as PDF/A-2B, with the note.
    const uint32_t written = converter->GetConformance();
    const char letter = written == kPdfAConformanceA ? 'A' : written == kPdfAConformanceU ? 'U' : 'B';
    std::printf("wrote %s as PDF/A-%u%c%s\n", line.output.c_str(), converter->GetPart(), letter,
                downgraded ? " (the input is untagged, so level B and not A)" : "");
  }
  return 0;
}
