#pragma once

// The office reference tools of the writer tests: Debian's python3 with
// python3-docx and python3-openpyxl, LibreOffice converting to PDF, and
// poppler reading the PDF back.

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/oracle.h"

namespace vantrel::testing {

// Runs `code` with Debian's /usr/bin/python3 (the python3 on PATH may lack
// the Debian modules), the arguments in sys.argv[1:]; exit code and
// standard output (standard error goes to the output too).
ToolResult RunDebianPython(const std::string& code, const std::vector<std::string>& arguments);

// Converts `document` to PDF with LibreOffice in a fresh scratch folder and
// returns the PDF's path; empty, with a test failure, when that fails.
std::string ConvertWithLibreOffice(const std::string& document);

// pdftotext's text of `pdf`, in reading order.
std::string PdfText(const std::string& pdf);

// The page count pdfinfo reports; -1 when it reports none.
int PdfPageCount(const std::string& pdf);

// The share of the source's tokens found in the copy, counted as a
// multiset: words split at white space, or with `characters` every
// character that is not white space (for CJK text); tokens of private-use
// characters only (symbol-font codes) or of control characters only
// (glyphs without a printable reading) do not count. 1 for a source
// without tokens.
double TokenRecall(const std::string& source, const std::string& copy, bool characters = false);

// The words of page `page` (from 1) of `pdf` as pdftotext reads them: text,
// left edge and lower edge in points (y down).
std::vector<std::tuple<std::string, float, float>> PageWordBoxes(const std::string& pdf, int page);

// The source's words found in the print (same text, left edges within 20
// points, lower edges within `reach`) and how many of those lie within
// `tolerance` points of their source's line.
std::pair<size_t, size_t> WordsOnTheirLines(const std::vector<std::tuple<std::string, float, float>>& source,
                                            const std::vector<std::tuple<std::string, float, float>>& copy,
                                            float reach, float tolerance);

// `printed`, the print of page `page` of `source` converted alone, is one
// page, nine words in ten of the source's page found in it and nine in ten
// of those within three points of their source's lines.
void ExpectPageOnItsLines(const std::string& source, int page, const std::string& printed);

// The words that follow `mark` on page `page` of `source` (the text after a
// list bullet) and the print's page 1: each word's source left edge and how
// far (points) the print's same word nearest to its place lies to the
// right of it; a word the print lacks has a shift of 1000.
std::vector<std::tuple<std::string, float, float>> ShiftsOfWordsAfter(const std::string& source, int page,
                                                                     const std::string& printed,
                                                                     const std::string& mark);

}  // namespace vantrel::testing
