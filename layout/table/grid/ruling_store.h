#pragma once

// CRulingStore: what the collection steps of one analysis run gather:
// the horizontal and vertical rulings in their sorted lists (merged on
// insertion, each with the page objects that drew it), the grid index of
// every ruling once grids are built, the box lists (filled boxes, small
// squares, small and large circles) and the one id counter for rulings
// and boxes. The page grid analyser is a store.

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "layout/table/grid/grid_box.h"
#include "layout/table/grid/grid_tolerances.h"
#include "layout/table/grid/ruling_line.h"
#include "layout/table/grid/ruling_list.h"

class CRulingStore {
 public:
  CRulingStore() = default;
  CRulingStore(const CRulingStore&) = delete;
  CRulingStore& operator=(const CRulingStore&) = delete;
  virtual ~CRulingStore();

  // Inserts a ruling drawn by the object at list position `position`, met
  // under walk layer `layerIndex`: it merges with the rulings on its line
  // that it reaches (and keeps the id of the first it absorbs, with all
  // their sources), or takes a new id. Always true. A ruling with a
  // number that is not finite, one beyond the run's candidate budget, and
  // a new one while the lists hold grid_limits::kMaxRulings are dropped.
  bool AddHorizontalRuling(PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine line);
  bool AddVerticalRuling(PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine line);
  // Gives `box` the next id when its id is negative (written back) and
  // appends it to `list`, one of this store's box lists. Always true; a
  // box that is not finite, or one beyond grid_limits::kMaxBoxes in its
  // list, is not appended.
  bool AddBox(CGridBox& box, std::vector<CGridBox>& list);

  // The page-object list positions whose rulings belong to grids (grid
  // index not negative), each once; null positions (box edges) may be
  // among them.
  std::set<PdfiumObjectPosition> CollectPageGrids() const;

  // The sources of ruling `id`; null when it has none.
  const std::vector<CRulingSource>* FindSources(int32_t id) const;

  const std::vector<CGridBox>& GetLargeCircles() const { return largeCircles; }
  const std::vector<CGridBox>& GetBoxes() const { return boxes; }

  // The tolerance set of the current run.
  CGridTolerances tolerances;
  CRulingList horizontalRulings;
  CRulingList verticalRulings;
  // One entry per ruling: the index of the group whose retained grid uses
  // it, -1 for none.
  std::vector<int32_t> horizontalOwner;
  std::vector<int32_t> verticalOwner;
  std::vector<CGridBox> smallSquares;
  std::vector<CGridBox> smallCircles;
  std::vector<CGridBox> largeCircles;
  std::vector<CGridBox> boxes;
  uint32_t nextId = 0;

 protected:
  // Empties every list and the sources; the id counter is left alone.
  void ClearStore();

 private:
  bool AddRuling(CRulingList& list, PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine line,
                 bool horizontal);
  std::vector<CRulingSource>& SourcesFor(int32_t id);

  // Sources by ruling id (ids are small and dense, so the map is a vector).
  std::vector<std::vector<CRulingSource>> sources_;
  size_t candidates_ = 0;
  // Ids absorbed by the ruling being inserted.
  std::vector<int32_t> merged_;
};
