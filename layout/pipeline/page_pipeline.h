#pragma once

// The per-page pipeline: ProcessPage turns one document page into a
// laid-out page by running, in the order its output kind needs, element
// extraction (or OCR), the element filter, ruled-table detection, text
// layout with enclosed-text and effects identification, links, graphics
// layout and picture cutting, grouping, the text post pass and the
// reading-direction pass. Pictures are cut from page images rendered by
// CPageImageBuilder.
//
// Modes by output kind, with layout enabled: 1 the full mode without
// tables or filter, then graphic regions; 2 raster graphics; 3 text; 4, 7
// and 11 full with tables and filter; 5 full without tables; 6 table; 8
// and 9 sheet; 10 elements, the page image and the graphic stage; other
// kinds run nothing. With layout disabled, kind 3 runs the text mode and
// every other kind becomes one picture of the whole page with its text.
//
// Every stage is reached through the stage table (page_stages.h); the
// operations below are its default entries for the pipeline's own steps.

#include <cstdint>
#include <memory>

#include "layout/pipeline/page_stages.h"

class CEnginePage;
class CLayoutContext;
class CLayoutPage;

// The resolution of the page images made for OCR and glyph measuring.
inline constexpr int32_t kTemporaryPageImageDpi = 300;
// Rasterised text objects from which a page's graphics (and those of every
// later page) become one picture of the whole page.
inline constexpr uint32_t kWholePageTextRasterCount = 301;

// Installs ProcessPage over `stages` as the context's page processing.
void InstallPagePipeline(CLayoutContext& context, std::shared_ptr<const PageStages> stages = DefaultPageStages());

// One page: 0 on success; -1 for a page that is not among the document's
// pages, or when a stage throws (the layout page then empties the page).
int ProcessPage(const PageStages& stages, CLayoutContext& context, CEnginePage& page, CLayoutPage& layout);

// Extraction of the page's elements and text, or with OCR enabled the
// page's text from the OCR engine (nothing without an OCR parameter
// object).
void GetElement(PageRun& run);
// With glyph regions without usable Unicode: the page rendered with text
// into a temporary BMP, the regions turned into raster elements measured
// on it, and the text objects concerned made the context's rasterised
// objects (also handed to the image builder). The file is deleted on every
// path.
void RasterizeUnmappedGlyphs(PageRun& run, IPageCapture& capture);
// The page rendered with text into a temporary BMP, recognised and loaded
// into the page's text tree; the words' fonts resolved and each line's
// words given the line's mean bottom and height. A failed step leaves the
// page without text. The file is deleted on every path.
void RecognizeWithOcr(PageRun& run, IPdfUnknown* parameters);
void RenderPageImage(PageRun& run, bool withText);
void RenderSpecifiedObjects(PageRun& run, CPdfiumPageObjects* objects);
void StageGraphicLayout(PageRun& run);
void GetClipImage(PageRun& run);
int DropRasterElements(PageRun& run);
void RenderGraphicRegions(PageRun& run, bool picturesOnly);
void RemovePicturesUnderText(PageRun& run);

// The page's frames' bounds recomputed, then every picture element that
// overlaps a word of the page's text removed.
void RemovePicturesUnderText(CLayoutPage& page);
// Every line of two or more words of the page's frames: each word gets the
// mean bottom and the mean height of the line's words.
void AlignOcrLineWords(CLayoutPage& page);
