/*
 * Draws a page's text in two colours without changing the page. PreviewPage looks up the
 * analyzer's entry and wraps the result, while RenderPreview does the drawing: it collects the
 * text objects, splits each into runs of hidden and visible characters, and has MakeTextPiece
 * clone each wanted run. The recoloured clones go into a temporary layer that owns them, above a
 * grey margin path. That layer is then rendered into a new bitmap sized to the page box plus the
 * boxes of objects with hidden text.
 */
#include "hostapi/base/text_preview_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/blank_page_bitmap.h"
#include "hostapi/base/pdf_bitmap_object.h"
#include "hostapi/base/render_whole.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"

namespace {

constexpr float kHiddenColour[] = {1.0f, 0.0f, 0.0f};
constexpr float kVisibleColour[] = {0.0f, 0.0f, 1.0f};
constexpr float kMarginColour[] = {0.9f, 0.9f, 0.9f};

bool DrawsHidden(uint32_t mode) { return mode == 0 || mode == 2; }
bool DrawsVisible(uint32_t mode) { return mode == 1 || mode == 2; }

// Union and the margin comparisons below need left <= right and bottom <= top, which a page or
// object box need not give.
CPdfiumRect Ordered(CPdfiumRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.bottom, r.top);
  return r;
}

void Paint(CPdfiumPageObject* object, const float (&colour)[3]) {
  object->colorState.SetFillColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB), colour);
}

// The light grey rectangles covering `enlarged` outside `page`.
std::unique_ptr<CPdfiumPathObject> MarginPath(const CPdfiumRect& page, const CPdfiumRect& enlarged) {
  auto margin = std::make_unique<CPdfiumPathObject>();
  margin->DefaultStates();
  Paint(margin.get(), kMarginColour);
  margin->graphState.SetLineWidth(1.0f);
  CPdfiumPathData* path = margin->path.Emplace();
  const CPdfiumRect& p = page;
  const CPdfiumRect& e = enlarged;
  // The four strips run round the page like a pinwheel, each taking one corner, so they meet
  // without overlapping. Under the even-odd fill an area covered twice would stay unpainted. For a
  // page of 0..100 both ways inside -10..110, the left strip is x -10..0, y -10..100, and the top
  // strip starts above it at y 100.
  if (e.left < p.left) path->AppendRect(e.left, e.bottom, p.left, p.top);
  if (e.bottom < p.bottom) path->AppendRect(p.left, e.bottom, e.right, p.bottom);
  if (p.right < e.right) path->AppendRect(p.right, p.bottom, e.right, e.top);
  if (p.top < e.top) path->AppendRect(e.left, p.top, p.right, e.top);
  margin->fillMode = PdfiumFillMode::kEvenOdd;
  margin->stroke = false;
  margin->CalcBoundingBox();
  return margin;
}

}  // namespace

IPdfBitmapObject* CTextPreviewRenderer::PreviewPage(uint32_t pageIndex, uint32_t mode) {
  // The analyzer takes signed page indexes, so a larger value is refused before the cast could
  // turn it negative.
  if (!analyzer_ || pageIndex > static_cast<uint32_t>(INT32_MAX)) return nullptr;
  const int32_t index = static_cast<int32_t>(pageIndex);
  if (!analyzer_->HasEntries(index)) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = RenderPreview(index, CPdfiumMatrix(), analyzer_->FindPageEntry(index), mode);
  if (!bitmap) return nullptr;
  IPdfBitmapObject* object = NewPdfBitmapObject(bitmap.release(), true);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

// `first` and `last` count characters, but the code list also holds kerning entries, so `items`
// maps a character number to its index in that list. For the codes A, kerning, B, C it is 0, 2, 3,
// and characters 1..2 become codes 2..3. A range past the last character gives null.
std::unique_ptr<CPdfiumTextObject> CTextPreviewRenderer::MakeTextPiece(const CPdfiumTextObject* text, int32_t first,
                                                                       int32_t last) {
  if (!text || first < 0 || last < first) return nullptr;
  const auto& codes = text->GetCharCodes();
  std::vector<size_t> items;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != CPdfiumTextObject::kCharKerning) items.push_back(i);
  }
  if (static_cast<size_t>(last) >= items.size()) return nullptr;
  std::unique_ptr<CPdfiumPageObject> clone = text->Clone();
  if (!clone || !clone->IsText()) return nullptr;
  std::unique_ptr<CPdfiumTextObject> piece(clone.release()->AsText());
  // The characters with the adjustments between them, as in the source.
  std::vector<uint32_t> pieceCodes;
  std::vector<float> positions;
  const size_t from = items[static_cast<size_t>(first)];
  const size_t to = items[static_cast<size_t>(last)];
  const auto& sourcePositions = text->GetCharPositions();
  for (size_t i = from; i <= to; ++i) {
    // Position i - 1 belongs to code i, so the list ends up one shorter than the codes. Only
    // kerning entries carry a value over; the other slots get 0 and are filled by RecalcPositions.
    // A, kerning, B gives the kerning amount, then 0.
    if (i != from) positions.push_back(codes[i] == CPdfiumTextObject::kCharKerning && i - 1 < sourcePositions.size()
                                           ? sourcePositions[i - 1]
                                           : 0.0f);
    pieceCodes.push_back(codes[i]);
  }
  // The clone still has the source object's position, so the piece is moved to where its first
  // character stood. The lookup takes the index in the code list, kerning included, not the
  // character number.
  const CPdfiumPoint origin = CTextObjectRef(const_cast<CPdfiumTextObject*>(text))
                                  .GetItemOriginOnPage(static_cast<int>(from), text->GetTextMatrix());
  piece->SetCharData(std::move(pieceCodes), std::move(positions));
  piece->RecalcPositions();
  piece->SetPosition(origin.x, origin.y);
  piece->RecalcPositions();
  // The piece is drawn unclipped.
  piece->clipPath = CPdfiumClipPath();
  return piece;
}

std::unique_ptr<CPdfiumBitmap> CTextPreviewRenderer::RenderPreview(int32_t pageIndex, const CPdfiumMatrix& matrix,
                                                                   const TextHiddenChars* entry, uint32_t mode) {
  CEngineDocument* document = analyzer_ ? analyzer_->GetDocument() : nullptr;
  std::shared_ptr<CEnginePage> page = document ? document->GetPage(pageIndex) : nullptr;
  CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
  // The content has to be parsed before the object list is walked.
  if (!platform || !page->ParseContent()) return nullptr;

  // Only the page's own object list is walked, so text nested inside form objects is not
  // collected.
  std::vector<CPdfiumTextObject*> texts;
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->IsText()) texts.push_back(object->AsText());
  }
  if (texts.empty()) return nullptr;

  const CPdfiumRect pageBox = Ordered(platform->GetPageRect());
  CPdfiumRect enlarged = pageBox;
  if (entry) {
    // The entry is keyed by object pointer, so it must come from the same parsed page as `texts`.
    // The whole object's box counts, not just its hidden characters.
    for (const auto& [text, chars] : *entry) {
      if (!chars.empty()) enlarged.Union(Ordered(text->GetBBox()));
    }
  }

  // The pieces in painting order: within one object its visible pieces
  // under its hidden ones.
  std::unique_ptr<CPdfiumPageObjects> layer = platform->MakeNonOwningCopy();
  if (!layer) return nullptr;
  // Emptied while the copy is still non-owning, so the page's own objects survive. Ownership is
  // switched on only afterwards, for the clones added below; the other order would put the page's
  // objects at risk.
  layer->RemoveAll();
  layer->SetOwnsObjects(true);
  layer->SetDeletesRemovedObjects(true);
  for (CPdfiumTextObject* text : texts) {
    const TextHiddenChars::const_iterator found = entry ? entry->find(text) : TextHiddenChars::const_iterator();
    const bool hasHidden = entry && found != entry->end() && !found->second.empty();
    std::vector<std::unique_ptr<CPdfiumTextObject>> hiddenPieces, visiblePieces;
    // An object with nothing hidden needs no splitting: one clone stands for all of it, or nothing
    // when the mode leaves visible text out.
    if (!hasHidden) {
      if (DrawsVisible(mode)) {
        std::unique_ptr<CPdfiumPageObject> clone = text->Clone();
        if (clone && clone->IsText()) visiblePieces.emplace_back(clone.release()->AsText());
      }
    } else {
      // Sorted in a copy because binary_search needs order and the analyzer's entry must stay as
      // it is.
      std::vector<int32_t> hidden = found->second;
      std::sort(hidden.begin(), hidden.end());
      hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
      const int32_t count = static_cast<int32_t>(text->CountChars());
      int32_t start = 0;
      // Each pass takes the longest run of one kind. With 6 characters and 2 and 3 hidden, the
      // runs are 0..1 visible, 2..3 hidden and 4..5 visible.
      while (start < count) {
        const bool isHidden = std::binary_search(hidden.begin(), hidden.end(), start);
        int32_t end = start;
        while (end + 1 < count && std::binary_search(hidden.begin(), hidden.end(), end + 1) == isHidden) ++end;
        if (isHidden ? DrawsHidden(mode) : DrawsVisible(mode)) {
          std::unique_ptr<CPdfiumTextObject> piece = MakeTextPiece(text, start, end);
          // A run that cannot be made into a piece is left out and the rest of the object is still
          // drawn.
          if (piece) (isHidden ? hiddenPieces : visiblePieces).push_back(std::move(piece));
        }
        start = end + 1;
      }
    }
    for (auto& piece : visiblePieces) {
      Paint(piece.get(), kVisibleColour);
      layer->AddTail(std::move(piece));
    }
    for (auto& piece : hiddenPieces) {
      Paint(piece.get(), kHiddenColour);
      layer->AddTail(std::move(piece));
    }
  }
  // At the head of the layer the margin is painted first, beneath all the text.
  layer->AddHead(MarginPath(pageBox, enlarged).release());

  std::unique_ptr<CPdfiumBitmap> bitmap = CreateBlankPageBitmap(enlarged);
  if (!bitmap) return nullptr;
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  // Page space onto the picture: the enlarged box's top left corner at the
  // origin, y down, one pixel per point.
  const CPdfiumMatrix place(1, 0, 0, -1, -enlarged.left, enlarged.top);
  CPdfiumRenderContext context(platform);
  // The caller's matrix acts in page space, then the placement. With an identity matrix and an
  // enlarged box whose left is -20 and top 800, page point (0, 0) lands at pixel (20, 800).
  context.AppendLayer(layer.get(), matrix * place);
  RenderWhole(&context, &device);
  return bitmap;
}
