#pragma once

// CPageGridAnalyzer: the grid analysis of one page. A run collects the
// page's rulings, boxes and marks from its content (strokes, thin fills
// and images, filled boxes through a box tree), groups crossing rulings,
// builds one grid per group (frame check, edges, cells, borders), keeps
// the grids that pass and, in page-element mode, gives cells the colour
// of the fills behind them and takes those fills out of the run's object
// lists. The grids belong to the analyser.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/page_grid_analyzer_base.h"

struct CBoxNode;
class CBoxTree;
class CPdfiumPathObject;

// A path met near a grid by the background step: the content list that
// holds it, the path, and the matrix into the analysis space.
struct CGridPathRecord {
  CPdfiumPageObjects* content = nullptr;
  const CPdfiumPathObject* path = nullptr;
  CPdfiumMatrix matrix;
  // Where the path stood in `content` when it was met.
  PdfiumObjectPosition position = nullptr;
};

class CPageGridAnalyzer : public CPageGridAnalyzerBase {
 public:
  // For form-field recognition: the page's own page matrix (identity
  // without a page).
  explicit CPageGridAnalyzer(CPdfiumPage* page);
  // For the text-editing engine: the content of a page or of a form
  // XObject, `matrix` (identity when null).
  CPageGridAnalyzer(CPdfiumPageObjects* content, const CPdfiumMatrix* matrix);
  CPageGridAnalyzer(void* context, CPdfiumPage* page);
  // For page element extraction: `keepAllGrids` is the caller's option.
  CPageGridAnalyzer(void* context, CPdfiumPage* page, const CPdfiumMatrix* matrix, uint32_t keepAllGrids);
  ~CPageGridAnalyzer() override;

  // Runs one analysis with `runFlags` (GridAnalysisFlags). 1 when the page
  // has no text object, or page-element mode retained a grid; 0 when the
  // cancel callback stopped the run or grids were built outside
  // page-element mode; -1 with too few rulings outside page-element mode,
  // or no grid retained in it. Callers judge by the grid count.
  virtual int32_t Analyze(uint32_t runFlags);

  // Polled once per run, after the collection; true stops the run.
  std::function<bool()> cancelCallback;
  // The retained grids, in the order of their groups (by size with
  // kGridSortBySize).
  std::vector<std::unique_ptr<CPageGrid>> grids;
  // Page-element mode: per grid, the paths met near it.
  std::vector<std::vector<CGridPathRecord>> backgroundPaths;

  // Collection (run by Analyze).
  // The page's top-level text objects, front to back.
  void CollectTextObjects();
  // Walks `content` (the page's object lists) into the store: 0, or -1
  // when it is missing or not parsed.
  int32_t CollectRulings(CPdfiumPageObjects* content);
  // Walks one content list under `walk`; filled paths go to `formTree` in
  // form-field mode and to `boxTree` (null inside forms) otherwise.
  int32_t WalkContentList(CPdfiumPageObjects* content, const CPdfiumMatrix& walk, CBoxTree* formTree,
                          CBoxTree* boxTree);
  // Whether a filled rectangle is a visible box: near white only over a
  // large coloured area, near black always, other colours unless they use
  // the nonzero rule over a large area.
  bool IsSolidBox(const CPdfiumRect& rect, const CPdfiumPathObject& path) const;
  // Text objects whose boxes meet `rect` (both rounded outward).
  uint32_t CountTextObjectsInRect(const CPdfiumRect& rect) const;
  // True for a path of exactly two points whose second is a line point.
  static bool IsSingleSegmentPath(const CPdfiumPathObject& path);

  // Strokes and marks.
  // Breaks a visible stroke into horizontal and vertical ruling
  // candidates, unless it is a small square or a circle (recorded instead)
  // or, with kGridSkipThickStrokes, wider than the thin tolerance.
  void DecomposeStroke(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, std::vector<CRulingLine>* horizontal,
                       std::vector<CRulingLine>* vertical);
  // Records a 5-point square with sides of 6.5 to 16.5 (a check box).
  bool MatchSmallSquare(const CPdfiumPathObject& path, const CPdfiumMatrix& walk);
  // Records a 13-point circle of diameter 6.5 or more (small up to 16.5,
  // large beyond); `requireLarge` rejects small ones.
  bool MatchCircle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, bool requireLarge);

  // Box tree output.
  // Normal mode: the node's visible boxes, one per colour run of a group,
  // into the box list.
  void EmitBoxes(CBoxNode* node);
  // Form-field mode: the lines of the node's subtree and the edges of its
  // groups and light leaf boxes, as rulings.
  void EmitHorizontalBoxRulings(const CBoxNode& node);
  void EmitVerticalBoxRulings(const CBoxNode& node);

  // Grids.
  // Groups crossing rulings and keeps the grids that pass; 0, or -1 with
  // fewer than 2 rulings in a direction.
  int32_t BuildGrids();
  // Page-element mode's test that a grid looks like a table.
  bool IsPlausibleGrid(const CPageGrid& grid) const;

  // Cell backgrounds (page-element mode): -1 without grids, else 1.
  int32_t AssignCellBackgrounds();
  // Records the paths of `content` that lie on the page and meet a grid.
  void CollectGridPaths(CPdfiumPageObjects* content, const CPdfiumMatrix& walk);
  // Gives the cell the colour of the last-painted filled path covering
  // more than half of it.
  void AssignCellFill(size_t gridIndex, CGridCell& cell);
  // Takes the record's path out of its content list when it lies inside
  // the grid (wholly, or with more than 0.8 of its box); true when it was
  // taken out. A path already gone, a list that owns its objects, and a
  // path only stroked that drew none of the grids' rulings (boxes and
  // marks drawn in a cell, which the table does not carry) are left alone.
  bool RemoveGridPath(const CPageGrid& grid, const CGridPathRecord& record);

 private:
  void FilledPath(const CPdfiumPathObject& path, PdfiumObjectPosition position, uint32_t layer,
                  const CPdfiumMatrix& walk, CBoxTree* boxTree);
  void ImageObject(const CPdfiumPageObject& image, PdfiumObjectPosition position, uint32_t layer,
                   const CPdfiumMatrix& walk);
  bool OnPage(const CPdfiumPageObject& object, const CPdfiumMatrix& walk) const;
  void AddLargeArea(const CLargeArea& area);
  void EmitBoxRulings(const CBoxNode& root, bool horizontal);
  void RetainGrid(std::unique_ptr<CPageGrid> grid, int32_t group, const std::vector<int32_t>& horizontals,
                  const std::vector<int32_t>& verticals);

  // Walks of the current run: lists entered and the depth of forms.
  std::unordered_set<const CPdfiumPageObjects*> walkedLists_;
  int walkDepth_ = 0;
  // Candidate lists of the stroke being decomposed, kept between paths.
  std::vector<CRulingLine> strokeHorizontal_;
  std::vector<CRulingLine> strokeVertical_;
  // Paths the background step took out of their lists.
  std::set<std::pair<const CPdfiumPageObjects*, const CPdfiumPageObject*>> removed_;
  // The list positions of the paths that drew the grids' rulings, as the
  // background step found them.
  std::set<PdfiumObjectPosition> ruledPositions_;
};
