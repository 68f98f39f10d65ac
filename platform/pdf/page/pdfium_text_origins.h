#pragma once

// CPdfiumTextOrigins: the text objects of a holder as its content gave
// them, and the pieces a text editor cut each of them into. An editor
// that splits text objects into words for its own model calls BeginCut
// before cutting and EndCut after; the content writer then asks
// OriginalAt for each object it writes, and a run of pieces that still
// stands exactly as it was cut (same objects, in order, with the same
// characters, positions and shared states) is written as the object it
// came from: text that an edit did not touch keeps its spacing, kerning
// and rise, whatever the editor's model made of it. Pieces compare by
// the identity of their shared state blocks, which copy on write, so any
// change made to a piece after the cut tells.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/pdf/page/pdfium_page_objects.h"

class CPdfiumPageObject;

class CPdfiumTextOrigins {
 public:
  CPdfiumTextOrigins();
  ~CPdfiumTextOrigins();
  CPdfiumTextOrigins(const CPdfiumTextOrigins&) = delete;
  CPdfiumTextOrigins& operator=(const CPdfiumTextOrigins&) = delete;

  // Before a cut of `objects`: the first cut takes every text object as
  // its own origin; a later one keeps the origins whose pieces still
  // stand as they were cut and forgets the others.
  void BeginCut(const CPdfiumPageObjects& objects);
  // After the cut: each text object seen at BeginCut is found again as
  // the run of consecutive text objects whose characters it holds. When
  // the objects no longer line up so, every origin is forgotten (the
  // content is then written from the pieces as they are).
  void EndCut(const CPdfiumPageObjects& objects);
  // The object to write for the run of pieces starting at `pos`, with the
  // number of list entries it stands for in *count; null (count 0) when
  // `pos` does not start an unchanged run of one origin.
  const CPdfiumPageObject* OriginalAt(PdfiumObjectPosition pos, size_t* count) const;
  // Forgets every origin (the content was parsed again).
  void Clear();
  bool IsEmpty() const { return origins_.empty(); }

 private:
  struct Origin {
    std::unique_ptr<CPdfiumPageObject> original;
    std::vector<const CPdfiumPageObject*> pieces;
    std::vector<std::unique_ptr<CPdfiumPageObject>> cut;
  };
  // True when the run of `origin`'s pieces starts at `pos` and stands as cut.
  static bool Stands(const Origin& origin, PdfiumObjectPosition pos);
  void Index();

  std::vector<Origin> origins_;
  // The text objects seen at BeginCut, in list order, with their
  // characters and the origin each is a piece of.
  struct Unit {
    const CPdfiumPageObject* object = nullptr;
    std::vector<uint32_t> chars;
    std::ptrdiff_t origin = -1;
  };
  std::vector<Unit> units_;
  std::unordered_map<const CPdfiumPageObject*, size_t> firstPiece_;
};
