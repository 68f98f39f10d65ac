/*
 * Turns numeric result codes into sentences a user can act on, choosing the wording from the code
 * and from what is known of the run and the input. Conversion codes are read together with a
 * RunContext, while load results are judged against the file itself, which is examined again by
 * its path. The two With functions take a finished sentence and add the raw code when verbose
 * output is on. Nothing here prints or exits: the text goes back to the caller.
 */
#include "tools/vantrel/messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "tools/vantrel/host_options.h"

// One read moves the offset of `fd` and the descriptor stays open, so the caller still has to
// close it, and to rewind it before reading from the start.
RunContext::Start InputStart(int fd) {
  char head[1024];
  ssize_t n = read(fd, head, sizeof head);
  if (n == 0) return RunContext::Start::kEmpty;
  // A directory, for example, can be opened read-only on Linux but fails here, and must not be
  // reported as a file of another format.
  if (n < 0) return RunContext::Start::kPdfHeader;
  // The string is built with its length because `head` has no terminator and binary data may hold
  // zero bytes. The mark must lie whole within the bytes read: in a full 1024, one starting at
  // byte 1019 is found and one at 1020 is not.
  return std::string(head, static_cast<size_t>(n)).find("%PDF-") == std::string::npos ? RunContext::Start::kOther
                                                                                      : RunContext::Start::kPdfHeader;
}

namespace {

// How the file at `input` starts; a file that cannot be read counts as a PDF,
// so that the library's own answer stands.
RunContext::Start FileStart(const std::string& input) {
  int fd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return RunContext::Start::kPdfHeader;
  RunContext::Start start = InputStart(fd);
  close(fd);
  return start;
}

}  // namespace

std::string DescribeConvertError(uint32_t code, const RunContext& run) {
  const std::string& in = run.input;
  const std::string& out = run.output;
  // These two codes would otherwise blame a broken PDF. With code 4 and kOther, notes.txt gives
  // "cannot read notes.txt: it is not a PDF file"; with kPdfHeader, which is also the default,
  // control goes on to the switch.
  if (code == 2 || code == 4) {
    if (run.inputStart == RunContext::Start::kEmpty) return DescribeEmptyInput(in);
    if (run.inputStart == RunContext::Start::kOther) return "cannot read " + in + ": it is not a PDF file";
  }
  switch (code) {
    case 0: return "the conversion of " + in + " failed without a reason";
    case 1: return "the library refused a setting of the " + run.format + " conversion of " + in;
    case 2: return "cannot open " + in + ": the PDF cannot be read";
    case 3: return in + " is encrypted with a security handler this library does not support";
    case 4: return "cannot read " + in + ": the PDF is damaged beyond repair";
    case 5: return in + " has no pages to convert";
    case 6: return "the conversion of " + in + " was cancelled";
    case 7: return "the OCR engine could not be started: is Tesseract 5 installed?";
    case 8: return "the OCR engine cannot recognise the languages asked for: is their language data installed?";
    case 9: return "the OCR engine refused the recognition settings";
    case 10: return "a setting of the " + run.format + " conversion is out of range";
    // The same code is worded as a missing engine in an OCR run and as a converter that is not
    // ready otherwise, so `ocr` has to be set before the sentence is made.
    case 11:
      if (run.ocr) return "the OCR engine is not available, so " + in + " cannot be recognised: is Tesseract 5 installed?";
      return "the " + run.format + " converter was not ready for this step on " + in;
    case 12: return run.format + " output does not implement this step in this build";
    case 13: return "the " + run.format + " converter does not support this setting";
    case 14: return "the " + run.format + " converter could not be set up";
    case 15:
      if (run.passwordGiven) return "wrong password for " + in + ": check the text given with --password";
      return in + " is protected by a password: give it with --password";
    case 16:
      if (run.engine == "ocr") return "the OCR engine could not recognise or export " + in + " as " + run.format;
      if (run.engine == "iterator")
        return "the document iterator could not convert " + in + " to " + run.format +
               "; leave out --engine iterator (the default " + run.format + " route writes every page)";
      return "converting " + in + " to " + run.format + " failed";
    case 10000: return "the library's conversion engine failed on " + in;
    case 10001: return "cannot make a temporary folder for reading " + in + ": check free space in the temporary folder";
    case 10002: return "cannot read the pages of " + in;
    case 10003: return "cannot start the " + run.format + " writer for " + out;
    case 10004: return "cannot make a temporary folder for " + out + ": check free space in the temporary folder";
    case 10005: return "cannot create the output file " + out;
    case 10006:
      return "cannot read a page of " + in +
             (run.ocr ? std::string(": the PDF may be damaged") : ": the PDF may be damaged; a scanned page may convert with --ocr");
    case 10007: return "cannot write a page to " + out + ": check free space";
    case 20000: return "the OCR engine failed on " + in;
    case 30000: return "the conversion SDK failed on " + in;
    default: return "the conversion of " + in + " failed with a code this host does not know";
  }
}

std::string DescribePdfError(uint32_t code) {
  switch (code) {
    case PdfErrorCode::kSuccess: return "the library gave no reason";
    case PdfErrorCode::kOutOfMemory: return "the library ran out of memory";
    case PdfErrorCode::kInvalidArgument: return "the library refused an empty or missing argument";
    case PdfErrorCode::kNullOutPointer: return "the library was given no place for its answer";
    case PdfErrorCode::kNotFound: return "the library did not find what was asked for";
    case PdfErrorCode::kNotImplemented: return "this build does not implement it";
    case PdfErrorCode::kLoadFailed: return "the library could not load it";
    case PdfErrorCode::kArgumentOutOfRange:
    case PdfErrorCode::kIndexOutOfRange: return "the library was given a value out of range";
    case PdfErrorCode::kInvalidOperation: return "the library was not ready for this step";
    case PdfErrorCode::kNotSupported: return "the library does not support it";
    case PdfErrorCode::kCreationFailed: return "the library could not make it in this build";
    case PdfErrorCode::kFormatError: return "the library found data in the wrong format";
    case PdfErrorCode::kWriteFailed: return "the library could not write it";
    default: return "the library failed with a code this host does not know";
  }
}

// The code is printed in decimal, and unlike in WithPdfError a code of 0 is still shown: "x
// failed" with 0 and no text becomes "x failed (conversion error 0)".
std::string WithConvertError(const std::string& sentence, uint32_t code, const std::string& libraryText) {
  // The library's own code and text are for --verbose runs.
  if (!CommonOptions().verbose) return sentence;
  std::string text = sentence + " (conversion error " + std::to_string(code);
  if (!libraryText.empty()) text += ": " + libraryText;
  return text + ")";
}

std::string WithPdfError(const std::string& sentence, uint32_t code) {
  // A step that failed without leaving a code has nothing to add.
  if (code == 0 || !CommonOptions().verbose) return sentence;
  // The prefix, eight digits and the terminator take 11 bytes, so any 32-bit code fits; 5 prints
  // as 0x00000005.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", code);
  return sentence + " (error " + hex + ")";
}

std::string DescribeEmptyInput(const std::string& input) { return "cannot read " + input + ": the file is empty"; }

// The file is looked at when the message is made, after the load, so the sentence reflects its
// state at that moment.
std::string DescribeLoadResult(uint32_t result, const std::string& input, bool passwordGiven) {
  struct stat status {};
  // Only regular files count, since pipes and devices can report size 0 while holding data. If
  // stat fails, the checks below decide.
  if (stat(input.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0) {
    return DescribeEmptyInput(input);
  }
  // The first bytes are read again only for these two results; a password or security result keeps
  // its own sentence whatever the file starts with.
  if ((result == kPdfLoadDamaged || result == kPdfLoadFailed) && FileStart(input) == RunContext::Start::kOther)
    return "cannot read " + input + ": it is not a PDF file";
  switch (result) {
    case kPdfLoadPasswordRequired:
      return passwordGiven ? "wrong password for " + input
                           : input + " is protected by a password: give it with --password";
    case kPdfLoadUnsupportedSecurity:
      return input + " uses a security handler this build cannot open";
    case kPdfLoadDamaged:
      return "cannot read " + input + ": the PDF is damaged beyond repair";
    // kPdfLoadFailed ends here when the file has a PDF header or cannot be read, along with
    // results not named above.
    default:
      return "cannot read " + input + " as a PDF file";
  }
}
