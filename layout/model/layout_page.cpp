/*
 * Binds an engine page to a layout context and keeps what the layout stages make of it. Load
 * clears the former state, parses the content if needed, builds the device matrices and runs the
 * context's page processing, leaving an empty layout on failure. Reset empties the results, while
 * the engine page, the matrices and the holder of inserted objects stay until the next Load or
 * destruction.
 */
#include "layout/model/layout_page.h"

#include <utility>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/page_element.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_render_context.h"

// The page's own object holder: the page box and rotation copied when it
// was made, and the objects the layout inserts (owned).
struct CLayoutPage::ObjectHolder {
  CPdfiumRect pageBox;
  int32_t rotation = 0;
  std::unique_ptr<CPdfiumPageObjects> objects;
};

namespace {

// Records the objects read from the file while a page is laid out into
// `loaded` (when no other recording of the document is under way).
class CPassRecord {
 public:
  CPassRecord(CEnginePage& page, std::vector<uint32_t>* loaded) : loaded_(*loaded) {
    CPdfiumPage* platform = page.GetPlatformPage();
    CPdfiumDocument* document = platform ? platform->GetDocument() : nullptr;
    // A recording already set is left alone: list_ then stays null, and the destructor does not
    // clear what another owner set.
    if (document && !document->GetLoadRecord()) {
      list_ = document;
      list_->SetLoadRecord(&loaded_);
    }
  }
  ~CPassRecord() {
    if (list_) list_->SetLoadRecord(nullptr);
  }
  CPassRecord(const CPassRecord&) = delete;
  CPassRecord& operator=(const CPassRecord&) = delete;

 private:
  CPdfiumObjectList* list_ = nullptr;
  std::vector<uint32_t>& loaded_;
};

}  // namespace

CLayoutPage::CLayoutPage() = default;

CLayoutPage::~CLayoutPage() {
  // Layout elements can point at page objects they do not own, so they go before the parsed
  // content is released.
  Reset();
  ReleaseParsedPage();
}

bool CLayoutPage::Load(std::shared_ptr<CEnginePage> page, std::shared_ptr<CLayoutContext> context) {
  Reset();
  // Objects the layout made for an earlier run are stale now.
  objectHolder_.reset();
  // This acts on the page bound so far, so it has to run before enginePage_ is replaced.
  ReleaseParsedPage();
  enginePage_ = std::move(page);
  pageToDevice_ = CPdfiumMatrix();
  deviceToPage_ = CPdfiumMatrix();
  if (!enginePage_) return false;

  // The record lives until Load returns and so covers both the parsing and the stages.
  CPassRecord record(*enginePage_, &passLoaded_);
  // Noted before parsing, so that the later release clears the caches only if the content was not
  // parsed already.
  contentWasParsed_ = enginePage_->IsContentParsed();
  if (!contentWasParsed_) enginePage_->ParseContent();

  if (const CPdfiumPage* platform = enginePage_->GetPlatformPage()) {
    // Rounds to whole units: 595.28 gives 595 and 841.89 gives 842.
    int width = PdfiumTruncate(platform->GetPageWidth() + 0.5f);
    int height = PdfiumTruncate(platform->GetPageHeight() + 0.5f);
    pageToDevice_ = platform->GetDisplayMatrix(0, 0, width, height, 0);
    deviceToPage_ = pageToDevice_.GetInverse();
  }

  if (!context) return true;
  context_ = std::move(context);
  int result = -1;
  try {
    result = context_->ProcessPage(*enginePage_, *this);
  } catch (...) {
    result = -1;
  }
  if (result == 0) return true;
  // A stage that throws ends here like one that fails: partial results and the context are
  // dropped, but the engine page stays bound.
  Reset();
  return false;
}

namespace {

void AddBase(CPageElement& element, uint64_t base) {
  // With base 40, number 3 becomes 43, but 0 stays 0.
  if (element.orderNumber != 0) element.orderNumber += base;
}

void AddBase(CTextLineList& lines, uint64_t base) {
  for (const auto& line : lines) {
    if (!line) continue;
    AddBase(*line, base);
    for (const auto& word : line->words) {
      if (word) AddBase(*word, base);
    }
  }
}

void AddBase(CTextColumn& column, uint64_t base) {
  // The cast picks the overload for plain elements; without it the call would choose this same
  // function and recurse without end.
  AddBase(static_cast<CPageElement&>(column), base);
  for (const auto& paragraph : column.paragraphs) {
    if (!paragraph) continue;
    AddBase(*paragraph, base);
    AddBase(paragraph->lines, base);
  }
}

}  // namespace

// Walks each frame down to its words, through raw lines, bands and floating columns. Numbers are
// changed in place, so a second call would shift them again.
void CLayoutPage::AddOrderBase(uint64_t base) {
  if (base == 0) return;
  for (const auto& frame : items) {
    if (!frame) continue;
    AddBase(*frame, base);
    AddBase(frame->rawLines, base);
    for (const auto& band : frame->bands) {
      if (!band) continue;
      AddBase(*band, base);
      for (const auto& column : band->columns) {
        if (column) AddBase(*column, base);
      }
    }
    for (const auto& column : frame->floatingLines) {
      if (column) AddBase(*column, base);
    }
  }
  for (const auto& path : pathElements) {
    if (path) AddBase(*path, base);
  }
  for (const auto& picture : pictureElements) {
    if (picture) AddBase(*picture, base);
  }
}

void CLayoutPage::Reset() {
  items.clear();
  tables.clear();
  // The analyser reads the run layers' lists, so it goes first.
  gridAnalyzer.reset();
  textGrids.clear();
  runLayers.reset();
  sheetGrid.reset();
  pathElements.clear();
  pictureElements.clear();
  bitmapWithText.reset();
  bitmapWithoutText.reset();
  rasterizedTextCount = 0;
  runningLines.clear();
  writerAhead.reset();
  context_.reset();
}

void CLayoutPage::KeepOnlyPrepared() {
  // Both are moved out first because Reset would destroy them; the elements, grids and context are
  // let go.
  std::unique_ptr<CPageWriterAhead> prepared = std::move(writerAhead);
  std::vector<CRunningLine> lines = std::move(runningLines);
  Reset();
  writerAhead = std::move(prepared);
  runningLines = std::move(lines);
}

void CLayoutPage::ReleaseParsedPage() {
  if (enginePage_ && !contentWasParsed_) enginePage_->ClearCaches();
  contentWasParsed_ = false;
  // EndPass is given the objects recorded during Load, and the list is then emptied for the next
  // page.
  if (enginePage_) enginePage_->EndPass(passLoaded_);
  passLoaded_.clear();
}

CPdfiumRect CLayoutPage::PageToDeviceRect(const CPdfiumRect& rect) const { return pageToDevice_.TransformRect(rect); }

CPdfiumRect CLayoutPage::DeviceToPageRect(const CPdfiumRect& rect) const { return deviceToPage_.TransformRect(rect); }

CPdfiumPoint CLayoutPage::PageToDevicePoint(float x, float y) const { return pageToDevice_.Transform({x, y}); }

CPdfiumPoint CLayoutPage::DeviceToPagePoint(float x, float y) const { return deviceToPage_.Transform({x, y}); }

CPdfiumRect CLayoutPage::GetPageSize() const {
  // Once the holder exists its copies answer, so box and rotation stay as they were when it was
  // made.
  if (objectHolder_) return objectHolder_->pageBox;
  return enginePage_ ? enginePage_->GetPageRect() : CPdfiumRect();
}

int32_t CLayoutPage::GetRotation() const {
  if (objectHolder_) return objectHolder_->rotation;
  return enginePage_ ? enginePage_->GetRotate() : 0;
}

CPdfiumPageObjects* CLayoutPage::EnsureObjectHolder() {
  if (!objectHolder_) {
    auto holder = std::make_unique<ObjectHolder>();
    // Read while objectHolder_ is still null, so both values come from the engine page, or are a
    // default box and 0 without one.
    holder->pageBox = GetPageSize();
    holder->rotation = GetRotation();
    CPdfiumPage* platform = enginePage_ ? enginePage_->GetPlatformPage() : nullptr;
    CPdfiumDictionary* resources = platform ? platform->GetResources() : nullptr;
    holder->objects = std::make_unique<CPdfiumPageObjects>(platform ? platform->GetDocument() : nullptr, nullptr,
                                                           resources, nullptr, resources);
    holder->objects->SetBBox(holder->pageBox);
    holder->objects->SetOwnsObjects(true);
    objectHolder_ = std::move(holder);
  }
  return objectHolder_->objects.get();
}

CPdfiumPageObjects* CLayoutPage::GetObjectHolder() const {
  // Unlike EnsureObjectHolder this makes nothing; null means no holder was made since the last
  // Load.
  return objectHolder_ ? objectHolder_->objects.get() : nullptr;
}
