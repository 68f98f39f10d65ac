#pragma once

// CLayoutContext: the state of the layout of one document, made once per
// conversion when the writer's type is known. It holds the output kind and
// the option bytes it implies, the settings the page source copies in, the
// document's properties, the OCR recogniser, the renderer of the page being
// processed and what lives from page to page: the running order counter,
// the links, the font match cache and the whole-page picture flag.
//
// The page processing itself (the stages run for each output kind) is
// installed by the layout pipeline; without it a page keeps what Load
// bound and nothing runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/model/page_link.h"

class CEngineDocument;
class CEnginePage;
class CFontMatchCache;
class CLayoutPage;
class CPageImageBuilder;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumNamedDests;
class CPdfiumPageObject;
class ILayoutOcrRecognizer;
class IPdfUnknown;

// Output kinds of the layout, from the writer's document type.
enum class LayoutOutputKind : uint32_t {
  kNone = 0,
  kHtml = 1,
  kEpub = 2,
  kText = 3,
  kWord = 4,
  kRtf = 5,
  kPresentation = 6,
  kNoOutput = 7,
  kSpreadsheet = 8,
  kExcel97 = 9,
  kPageImages = 10,
  kPages = 11,
  // PowerPoint 97 slides: the steps of kind 6, but text at an angle
  // between the axes stays in the axis frames.
  kPowerPoint97 = 12,
};

// True for an output kind whose pages number their elements each from 0,
// with no turn (see CLayoutContext::orderCounter): plain text, which reads
// the drawing order only to sort a page's blocks among themselves, and
// the spreadsheet, which reads it only to stack a page's pictures and
// drawings among themselves and writes no number of it.
inline bool NumbersPagesOnTheirOwn(uint32_t outputKind) {
  return outputKind == static_cast<uint32_t>(LayoutOutputKind::kText) ||
         outputKind == static_cast<uint32_t>(LayoutOutputKind::kSpreadsheet);
}

// The option bytes handed to extraction.
enum LayoutOption : size_t {
  // Run the page-grid analysis.
  kLayoutOptionAnalyseGrids = 0,
  // Collect the page grids even when the analysis found none.
  kLayoutOptionKeepAllGrids = 1,
  // The grid analyser's mode flag.
  kLayoutOptionAnalyserMode = 2,
  // Cut pictures for paths, picture elements and annotations; clears the
  // element collector's flag.
  kLayoutOptionAnnotationPictures = 3,
};

// The document properties the context copies, in this order.
enum LayoutDocumentProperty : size_t {
  kLayoutPropertyTitle = 0,
  kLayoutPropertyAuthor,
  kLayoutPropertySubject,
  kLayoutPropertyKeywords,
  kLayoutPropertyCreator,
  kLayoutPropertyProducer,
  kLayoutPropertyCreationDate,
  kLayoutPropertyModDate,
  kLayoutPropertyCount,
};

// The layout output kind of a writer's document type code; `current` for
// code 14 and codes outside 1 to 15.
uint32_t OutputKindForWriterType(int32_t writerType, uint32_t current);

class CLayoutContext {
 public:
  // Runs the stages of one page; 0 on success, anything else fails it.
  using PageProcessor = std::function<int(CLayoutContext& context, CEnginePage& page, CLayoutPage& layout)>;

  CLayoutContext();
  ~CLayoutContext();
  CLayoutContext(const CLayoutContext&) = delete;
  CLayoutContext& operator=(const CLayoutContext&) = delete;

  // Binds the document: -1 for a null document, or when OCR is enabled
  // and its engine cannot start (the document stays bound, its properties
  // are not copied); otherwise copies the eight properties (missing ones
  // empty; the dates read as UTF-8) and returns the page count.
  int OpenDocument(CEngineDocument* document);

  // Stores the kind here and in the recogniser and adds the settings it
  // implies, clearing nothing (only a kind outside 1 to 11 clears option
  // [0]):
  //   1: option [0], whole-page picture;
  //   2: options [0] and [3], whole-page picture, render with text;
  //   3 to 7 and 11: option [0], recogniser flag 1;
  //   8, 9: options [0] to [2], recogniser flag 0;
  //   10: render with text when layout is disabled.
  void SetOutputKind(uint32_t kind);
  void SetLayoutEnabled(uint32_t enabled) { layoutEnabled = enabled; }
  void SetDebugFolder(const std::wstring& folder) { debugFolder = folder; }
  void SetRasterizeTextOption(uint8_t rasterize) { rasterizeText = rasterize; }

  // Installs the OCR recogniser (shared with the OCR layer) and hands it
  // the current output kind.
  void SetRecognizer(std::shared_ptr<ILayoutOcrRecognizer> recognizer);
  ILayoutOcrRecognizer* GetRecognizer() const { return recognizer_.get(); }

  // Installs the page processing that ProcessPage runs.
  void SetPageProcessor(PageProcessor processor) { processor_ = std::move(processor); }
  // Runs the installed page processing on `layout`; 0 when none is
  // installed.
  int ProcessPage(CEnginePage& page, CLayoutPage& layout);

  // The named destinations of the bound document, made on first use and
  // kept while it stays bound; null without a document.
  CPdfiumNamedDests* GetNamedDests();

  // Index of the page being processed among the pages not deleted.
  int32_t pageIndex = 0;
  // LayoutOutputKind, 0 until set.
  uint32_t outputKind = 0;
  // The bound document (not owned).
  CEngineDocument* document = nullptr;
  // Graphics become one picture of the whole page; never cleared once set.
  uint32_t wholePagePicture = 0;
  // 0 makes every page a plain page image.
  uint32_t layoutEnabled = 1;
  // LayoutOption bytes.
  std::array<uint8_t, 4> options{};
  // LayoutDocumentProperty strings.
  std::array<std::wstring, kLayoutPropertyCount> properties;
  // Pages processed so far.
  uint32_t pageCounter = 0;
  // Where page bitmaps are dumped; empty for no dump.
  std::wstring debugFolder;
  // Dots per inch of every page image.
  int32_t resolution = 96;
  // The renderer of the page being processed.
  std::shared_ptr<CPageImageBuilder> imageBuilder;
  // 1 renders page images with their text.
  uint8_t renderWithText = 0;
  // The links of the page being laid out; items point at them.
  std::vector<std::unique_ptr<PageLink>> links;
  // Handed to the recogniser when it starts its engine.
  uint64_t ocrOption = 0;
  // 1 sends every page through OCR instead of extraction.
  uint32_t ocrEnabled = 0;
  // The host's OCR parameter object (not owned); may be null.
  IPdfUnknown* ocrParameters = nullptr;
  // The page's text objects, counted by extraction.
  uint32_t extractionCounter = 0;
  // 0 skips the link stages.
  uint8_t linksEnabled = 1;
  // 0 drops a page's picture elements at the end of the page.
  uint8_t keepPictures = 1;
  // Handed to extraction's test of text drawn as pictures.
  uint8_t rasterizeText = 0;
  // The current page's text objects whose glyphs were rasterised.
  std::vector<CPdfiumPageObject*> rasterizedObjects;
  // Drawing order of the document's objects; never reset by capture. A
  // page of an output kind that numbers pages on their own
  // (NumbersPagesOnTheirOwn) numbers its elements from 0, with no turn.
  uint64_t orderCounter = 0;
  // Contexts that share one conversion's pages hand the counter on here,
  // around each page's element extraction, the only step that numbers
  // elements. With `takeOrderBase` set, a page numbers its elements from
  // 0 on its own; once extracted, `takeOrderBase` sets where the previous
  // page left the counter (it may wait for that page), the page's numbers
  // are moved on by it (CLayoutPage::AddOrderBase) and orderCounter is
  // left after them; `passOrderCounter` then sees where the page left it
  // (also when extraction failed). The numbers are those of one context
  // numbering every page in turn.
  std::function<void(uint64_t&)> takeOrderBase;
  std::function<void(uint64_t)> passOrderCounter;
  // Font matches by font key, kept for the whole document; made by the
  // text page builder on first use.
  std::shared_ptr<CFontMatchCache> fontMatchCache;
  // The fonts each of the last kHeldFontPages pages processed used (one
  // list per page, the oldest first), held in the page data of
  // `heldFontsDocument` so that later pages find them loaded; the lists
  // are forgotten (the holds stay) when another document is bound.
  static constexpr size_t kHeldFontPages = 8;
  std::deque<std::vector<const CPdfiumDictionary*>> heldFonts;
  CPdfiumDocument* heldFontsDocument = nullptr;

 private:
  std::shared_ptr<ILayoutOcrRecognizer> recognizer_;
  PageProcessor processor_;
  std::unique_ptr<CPdfiumNamedDests> namedDests_;
};
