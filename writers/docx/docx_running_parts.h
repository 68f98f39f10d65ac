#pragma once

// CDocxRunningParts: the header and footer parts of one document, written
// from the running lines the page exporter takes out of each page. A
// page's running lines of one place become one paragraph: the lines in
// order across the page, each at its place through the paragraph's indent
// or a tab stop at its anchored edge (left, centre or right), in the
// words' fonts, sizes and colours, on one line of exactly their height;
// a page number becomes a PAGE field. Pages whose paragraphs come out the
// same share one part. Once a part of a kind exists, pages without running
// lines of that kind refer to an empty part, so that none inherits the
// previous page's.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/running_line_removal.h"

class CDocxPackage;
class ILayoutTarget;
struct DocxPageSetup;

// What the sections of one page carry: the relationship ids of their
// header and footer parts (empty for none) and the number their first page
// shows (negative for none).
struct DocxPageReferences {
  std::string header;
  std::string footer;
  int64_t pageNumberStart = -1;
};

class CDocxRunningParts {
 public:
  // The references of a page with `lines`, set up by `setup` (its margins
  // place the lines), measured in `units`; parts are made in `package` as
  // needed. A kind without lines has no reference.
  DocxPageReferences AddPage(CDocxPackage& package, ILayoutTarget& units, const DocxPageSetup& setup,
                             const std::vector<CTakenRunningLine>& lines);
  // `references` with the empty part's in place of a missing reference of
  // a kind that has parts (made at the first need).
  DocxPageReferences Completed(CDocxPackage& package, const DocxPageReferences& references);

 private:
  // The relationship id of the kind's empty part, made at the first call;
  // empty when it cannot be made.
  std::string EmptyPart(CDocxPackage& package, bool footer);

  // By kind (0 header, 1 footer): parts by paragraph key, the empty part,
  // and the number of parts made.
  std::map<std::string, std::string> parts_[2];
  std::string empty_[2];
  uint32_t count_[2] = {0, 0};
};
