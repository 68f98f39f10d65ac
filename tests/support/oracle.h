#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantrel::testing {

// What an oracle tool printed and how it ended.
struct ToolResult {
  int exitCode = -1;    // the tool's exit status; -1 when it could not run
  std::string output;   // standard output (standard error is discarded)
};

// True when the named program is on PATH.
bool ToolAvailable(const std::string& program);

// Runs a reference tool (qpdf, pdftoppm, pdftotext, pdffonts, pdfimages,
// mutool, jbig2dec, ...) with the given arguments and returns its standard
// output. Answers are cached under the build tree, keyed by the arguments
// and the contents of every argument that names an existing file, so a
// corpus file is asked once per change; calls naming a scratch-folder file
// are not cached. A missing tool fails the running
// test with a message naming it.
ToolResult RunTool(const std::vector<std::string>& argv);

// Runs a tool without caching (for outputs written to files).
ToolResult RunToolUncached(const std::vector<std::string>& argv);

// The built host (bin/vantrel) run with `arguments` and TMPDIR set to
// `tmpdir`; its standard error is joined to the output.
ToolResult RunHostWithTmpdir(const std::string& tmpdir, const std::vector<std::string>& arguments);

// One character of a page as `mutool draw -F stext` reads it: its text
// (UTF-8), its origin on the baseline in points from the page's top left,
// and whether it opens a line.
struct StextChar {
  std::string text;
  double x = 0;
  double y = 0;
  bool firstOfLine = false;
};

// The characters of `page` (from 1) of `pdf` in mutool's reading order.
std::vector<StextChar> MutoolPageChars(const std::string& pdf, int page);

// Signs a placeholder signature value of `file` as a signer does: the
// ByteRange literal found from `rangeAt` (38 characters, the placeholder's
// 36 spaces in parentheses) becomes the ranges from `rangeStart` around the
// Contents literal found from `contentsAt`, and that literal becomes the hex
// digits of a CMS signature made by openssl (a new self-signed RSA key,
// SHA-256, with signed attributes when `attributes`), padded with zeros.
// Empty on failure.
std::string SignPdfPlaceholder(const std::string& file, size_t rangeAt, size_t contentsAt, size_t rangeStart,
                               bool attributes);

}  // namespace vantrel::testing
