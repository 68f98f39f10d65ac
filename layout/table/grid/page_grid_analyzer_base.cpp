/*
 * Holds the set-up of a run and chooses the content it reads, the given object lists before the
 * page itself. A copy takes over that set-up but none of the collected lists, which the clearing
 * step empties for a new run.
 */
#include "layout/table/grid/page_grid_analyzer_base.h"

#include "platform/pdf/page/pdfium_page.h"

CPageGridAnalyzerBase::CPageGridAnalyzerBase(void* callerContext, CPdfiumPageObjects* scannedPage,
                                             const CPdfiumMatrix& toAnalysis, uint32_t keepAll)
    : keepAllGrids(keepAll), page(scannedPage), matrix(toAnalysis), context(callerContext) {}

CPageGridAnalyzerBase::CPageGridAnalyzerBase(const CPageGridAnalyzerBase& other)
    : CRulingStore(),
      keepAllGrids(other.keepAllGrids),
      flags(other.flags),
      page(other.page),
      matrix(other.matrix),
      context(other.context),
      objectLists_(other.objectLists_) {
  tolerances = other.tolerances;
  // Ids handed out by the copy go on from the point the source had reached.
  nextId = other.nextId;
}

CPageGridAnalyzerBase::~CPageGridAnalyzerBase() = default;

CPdfiumPageObjects* CPageGridAnalyzerBase::GetObjectLists() const {
  return objectLists_ ? objectLists_ : page;
}

void CPageGridAnalyzerBase::ClearInputs() {
  ClearStore();
  textObjects.clear();
  walkLayers.clear();
  largeAreas.clear();
}
