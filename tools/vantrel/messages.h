#pragma once

// The host's own English sentences for the library's conversion error
// codes and last-error codes: what failed, on which file, and what to try.
// With --verbose the library's own code and text follow each sentence
// once, in parentheses.

#include <cstdint>
#include <string>

// What the failing run was doing.
struct RunContext {
  std::string input;
  std::string output;
  std::string format;          // the output format's name
  std::string engine;          // "default", "sdk" or "ocr"
  bool passwordGiven = false;  // --password was given
  bool ocr = false;            // --ocr or --engine ocr
  // What the input's first bytes are.
  enum class Start { kPdfHeader, kOther, kEmpty } inputStart = Start::kPdfHeader;
};

// How the open file `fd` starts, read from its current offset: a PDF has
// "%PDF-" within its first kilobyte.
RunContext::Start InputStart(int fd);

// The sentence for a conversion error code reported to the error sink.
std::string DescribeConvertError(uint32_t code, const RunContext& run);
// The reason a PdfErrorCode left in the last error gives, as the end of a
// sentence ("the library ran out of memory").
std::string DescribePdfError(uint32_t code);

// With --verbose "SENTENCE (conversion error CODE: TEXT)" and "SENTENCE
// (error 0xCODE)", the second the sentence alone for code 0, which names
// no error; without --verbose the sentence alone.
std::string WithConvertError(const std::string& sentence, uint32_t code, const std::string& libraryText);
std::string WithPdfError(const std::string& sentence, uint32_t code);

// The one sentence for an input file of 0 bytes, whatever the command.
std::string DescribeEmptyInput(const std::string& input);

// The sentence for a public document's load result on `input`; for an
// empty file, DescribeEmptyInput whatever the result, and for a file that
// does not start as a PDF, that it is not one.
std::string DescribeLoadResult(uint32_t result, const std::string& input, bool passwordGiven);
