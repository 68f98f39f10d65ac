#pragma once

// Page trees for the HWPX writer's tests and benchmark, made from what
// Debian's poppler-utils read on a PDF's pages: `pdftotext -bbox-layout`
// gives the page box as the page, its blocks as text blocks, lines as text
// lines and words as texts (per-glyph x spread evenly over the word box);
// `pdfimages -png` gives one PNG item (kind 0x30020) per image, sized by
// its resolution. Not a library feature.

#include <memory>
#include <string>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

namespace vantrel::testing {

struct HwpxMadePages {
  std::vector<std::shared_ptr<hwpx_iterator::CIteratorPage>> pages;
  size_t lines = 0;   // text lines made
  size_t images = 0;  // PNG items made
  std::string error;  // why nothing was made
};

// Pages `first` to `last` (1-based, inclusive) of `pdf`; `scratch` is an
// existing folder for the tools' outputs. With `withImages` false no
// picture items are made.
HwpxMadePages MakeHwpxPageTrees(const std::string& pdf, int first, int last, const std::string& scratch,
                                bool withImages = true);

// Writes `pages` into an HWPX package at `output` through the plug-in, as
// its callers do: Open for writing, one WritePage per page, Close. With a
// `background` picture path, option 3004 puts it behind every page. False
// when Open or a WritePage fails or no package was left.
bool WritePagesThroughPlugin(const std::vector<std::shared_ptr<hwpx_iterator::CIteratorPage>>& pages,
                             const std::string& output, const std::string& background = "");

}  // namespace vantrel::testing
