#pragma once

// CLayoutPage: the result of laying out one document page, which the
// writers and the page exporter read. It is bound to one engine page,
// knows the transforms between page space (points, y up) and device space
// (the displayed page in points, origin top left, y down), and holds what
// the stages leave: the top-level text frames, the ruled-table grids and
// their analyser, the spreadsheet grid, the path and picture elements,
// the two page bitmaps, the count of text objects drawn as pictures, what
// the writer prepared of it ahead of its turn, and an object holder for page objects the layout itself creates.
//
// Laying a page out leaves no parsed content behind: a page that Load had
// to parse is released again when the layout page is destroyed or loads
// another page.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/model/page_writer_ahead.h"
#include "layout/model/running_line.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEnginePage;
class CLayoutContext;
class CPageElement;
class CPageGrid;
class CPageGridAnalyzer;
class CPathElement;
class CPdfiumPageObjects;
class CPdfiumRenderContext;
class CSheetGrid;
class CTableGrid;
class CTextFrame;

class CLayoutPage {
 public:
  // All lists empty, both matrices the identity, no context.
  CLayoutPage();
  ~CLayoutPage();
  CLayoutPage(const CLayoutPage&) = delete;
  CLayoutPage& operator=(const CLayoutPage&) = delete;

  // Lays `page` out: Reset; bind the page, parsing its content when it is
  // not parsed; set the transforms (the platform page's display matrix for
  // a device rectangle at (0, 0) of the displayed width and height, each
  // plus 0.5 and truncated); then, with a context, keep it and run its
  // page processing. False, with the page emptied, when there is no page
  // or the processing fails (a non-zero result or an exception).
  bool Load(std::shared_ptr<CEnginePage> page, std::shared_ptr<CLayoutContext> context);

  // Adds `base` to every order number the element order counter gave on
  // the page as extraction leaves it: those of the frames and all they
  // hold (raw lines, bands, columns, paragraphs, lines, words, floating
  // lines), of the paths and of the pictures. A number of 0, which no
  // counter gives, stays 0. A page numbered from 0 so gets the numbers of
  // a run that numbered on from `base`.
  void AddOrderBase(uint64_t base);

  // Empties the items, tables, grid analyser, run layers, sheet grid, path
  // and picture elements, both bitmaps and what the writer prepared, sets
  // the rasterised text count to 0 and releases the context. The engine page and the transforms
  // stay.
  void Reset();
  // The same, keeping what the writer prepared and the running lines: for
  // a prepared page whose writer needs nothing else of it.
  void KeepOnlyPrepared();

  // Rectangles and points mapped between page and device space (for a
  // rectangle, the bounding box of its four mapped corners).
  CPdfiumRect PageToDeviceRect(const CPdfiumRect& rect) const;
  CPdfiumRect DeviceToPageRect(const CPdfiumRect& rect) const;
  CPdfiumPoint PageToDevicePoint(float x, float y) const;
  CPdfiumPoint DeviceToPagePoint(float x, float y) const;

  // The page box {left, right, bottom, top} in page space: the object
  // holder's copy when the holder exists, else the engine page's box;
  // empty without either.
  CPdfiumRect GetPageSize() const;
  // The holder's rotation when the holder exists, else the page's Rotate
  // as stored (not normalised); 0 without either.
  int32_t GetRotation() const;

  // The page's own object holder, made on first call with the page box
  // and rotation: it owns the page objects inserted into it (the
  // simplified rectangles and lines of capture, OCR text).
  CPdfiumPageObjects* EnsureObjectHolder();
  // The holder; null before EnsureObjectHolder.
  CPdfiumPageObjects* GetObjectHolder() const;

  const std::shared_ptr<CEnginePage>& GetEnginePage() const { return enginePage_; }
  const std::shared_ptr<CLayoutContext>& GetContext() const { return context_; }
  const CPdfiumMatrix& GetPageToDevice() const { return pageToDevice_; }
  const CPdfiumMatrix& GetDeviceToPage() const { return deviceToPage_; }

  // The top-level text frames in the order the stages left them.
  std::vector<std::shared_ptr<CTextFrame>> items;
  // The layout run's private layers of the page: a render context whose
  // first layer is a non-owning copy of the page's object lists (forms
  // included) and whose further layers are copies of the annotation
  // appearances, in page space. Capture walks them and the grid analysis
  // takes fills out of them; later stages remove objects from them, never
  // from the document's own lists. Null before capture.
  std::unique_ptr<CPdfiumRenderContext> runLayers;
  // The table grids: those capture found, in detection order, then those
  // read from the text.
  std::vector<std::shared_ptr<CTableGrid>> tables;
  // The grid analyser whose grids the table grids point into.
  std::shared_ptr<CPageGridAnalyzer> gridAnalyzer;
  // The grids of the tables read from the text's rows and columns (no
  // analyser owns them); their table grids are among `tables`.
  std::vector<std::shared_ptr<CPageGrid>> textGrids;
  // The spreadsheet grid of the sheet outputs; null otherwise.
  std::shared_ptr<CSheetGrid> sheetGrid;
  // The page's vector paths (kind 7).
  std::vector<std::shared_ptr<CPathElement>> pathElements;
  // Graphic elements (kind 6): raster elements during layout, the
  // pictures cut from the page image after the picture stages.
  std::vector<std::shared_ptr<CPageElement>> pictureElements;
  // The whole page rendered with and without its text; null when none.
  std::unique_ptr<CPageElement> bitmapWithText;
  std::unique_ptr<CPageElement> bitmapWithoutText;
  // Text objects that extraction turned into raster elements.
  uint32_t rasterizedTextCount = 0;
  // The lines of this page that the document repeats as running heads and
  // page numbers, when the conversion looked for them; the layout stages
  // neither set nor read them.
  std::vector<CRunningLine> runningLines;
  // What the conversion's writer prepared of this page ahead of its turn
  // (IAheadPageWriter); null when it prepared nothing.
  std::unique_ptr<CPageWriterAhead> writerAhead;

 private:
  struct ObjectHolder;

  // Clears the parsed content of the bound page when Load parsed it.
  void ReleaseParsedPage();

  // The objects read from the file while the page was laid out, let go
  // of with the parsed page.
  std::vector<uint32_t> passLoaded_;
  // Set when the bound page's content was parsed before Load.
  bool contentWasParsed_ = false;
  std::shared_ptr<CEnginePage> enginePage_;
  CPdfiumMatrix pageToDevice_;
  CPdfiumMatrix deviceToPage_;
  std::shared_ptr<CLayoutContext> context_;
  std::unique_ptr<ObjectHolder> objectHolder_;
};
