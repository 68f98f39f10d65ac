#pragma once

// A copy of a file loaded from another load's seed, as a conversion's lanes
// load theirs: the tests of what such copies share (glyph masks, font
// programs, ToUnicode maps) open their copies through it.

#include <memory>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace pdftest {

struct SeededCopy {
  CPdfiumParser parser;
  // Null when the copy did not load.
  CPdfiumDocument* doc = nullptr;
};

// A copy of `path` loaded from `seed`.
inline std::unique_ptr<SeededCopy> LoadSeededCopy(const std::string& path,
                                                  const std::shared_ptr<const CPdfiumOpenSeed>& seed) {
  auto copy = std::make_unique<SeededCopy>();
  if (copy->parser.StartParseFromSeed(CPdfiumPathFileRead::Open(path).release(), true, seed) == kPdfiumParseSuccess)
    copy->doc = CPdfiumDocument::FromParser(&copy->parser);
  return copy;
}

}  // namespace pdftest
