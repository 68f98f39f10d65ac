#pragma once

// The checks a content writer must pass on real files: selected pages of a
// corpus file are processed (their forms too), the document is saved, and
// the result must pass `qpdf --check`, render like the original in
// pdftoppm at 72 dpi (compared both ways: 95 % of pixels within 40 levels,
// mean difference at most 8) and give pdftotext's words at the same places
// (within 0.5 pt).

#include <functional>
#include <string>
#include <vector>

class CPdfiumDocument;
class CPdfiumPageObjects;

namespace contenttest {

// The corpus files the content writers are checked on, and the pages
// (0-based) of each: all of them, real/luatex.pdf every tenth.
std::vector<std::string> ContentCheckFiles();
std::vector<int> ContentCheckPages(const std::string& name, int pageCount);

// Runs `process` on each form (once per form stream, innermost first) and
// then on each selected page of `name`, saves the document into a scratch
// file and returns a description of the first failed check; empty when
// all pass. `process` answers false for a failure of its own.
using ContentProcessor = std::function<bool(CPdfiumPageObjects* holder, bool isForm)>;
std::string ProcessAndCheck(const std::string& name, const ContentProcessor& process);

}  // namespace contenttest
