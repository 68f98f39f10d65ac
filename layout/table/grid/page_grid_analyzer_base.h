#pragma once

// CPageGridAnalyzerBase: the set-up of one page's grid analysis (the page,
// the matrix into the analysis space, the caller's context, the run flags
// and the keep-all option) and the inputs its collection walk gathers:
// the store of rulings and boxes, the page's text objects, the walk
// layers and the large areas. The frame region analysis starts from a
// copy of an analyser's set-up.

#include <cstdint>
#include <vector>

#include "layout/table/grid/ruling_store.h"
#include "layout/table/grid/walk_layer.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPage;
class CPdfiumPageObject;
class CPdfiumPageObjects;

// A large filled rectangle or image met in the content list being walked.
struct CLargeArea {
  uint32_t colour = 0;  // 0xRRGGBB; 0 for an image
  CPdfiumRect rect;
  uint32_t extra = 0;
};

class CPageGridAnalyzerBase : public CRulingStore {
 public:
  // A new analyser with `other`'s set-up (keep-all option, flags, page,
  // object lists, matrix, context and id counter) and empty lists.
  CPageGridAnalyzerBase(const CPageGridAnalyzerBase& other);
  ~CPageGridAnalyzerBase() override;

  // The content the walk reads: the object lists given to SetObjectLists,
  // else the page itself.
  CPdfiumPageObjects* GetObjectLists() const;
  // Makes the run read `lists` instead of the page's own list: the layout
  // run's private, non-owning copy of the page's object lists (forms
  // included), which later readers of the page walk too. Removals of the
  // analysis only ever take objects out of lists that do not own them, so
  // the document's objects are never destroyed or reordered.
  void SetObjectLists(CPdfiumPageObjects* lists) { objectLists_ = lists; }

  // Non-zero: the plausibility test keeps every grid with at least 3 cells.
  uint32_t keepAllGrids = 0;
  // GridAnalysisFlags of the current run.
  uint32_t flags = 0;
  // The page, or the form XObject's content, that is scanned (not owned).
  CPdfiumPageObjects* page = nullptr;
  // Maps page space into the analysis space.
  CPdfiumMatrix matrix;
  // Kept for the caller; the analysis does not use it.
  void* context = nullptr;

  // The page's top-level text objects, front to back.
  std::vector<CPdfiumPageObject*> textObjects;
  // The content lists walked, in walk order; a ruling source's layer
  // index points here.
  std::vector<CWalkLayer> walkLayers;
  // Large filled rectangles and images of the content list being walked.
  std::vector<CLargeArea> largeAreas;

 protected:
  CPageGridAnalyzerBase(void* callerContext, CPdfiumPageObjects* scannedPage, const CPdfiumMatrix& toAnalysis,
                        uint32_t keepAll);
  // Empties the collected inputs for a new run.
  void ClearInputs();

 private:
  CPdfiumPageObjects* objectLists_ = nullptr;
};
