#include "hostapi/base/overlap_flattener.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/pdf_api_limits.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

namespace {

bool IsFinite(const CPdfiumRect& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) && std::isfinite(box.top);
}

bool Overlap(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::fmax(a.left, b.left) < std::fmin(a.right, b.right) &&
         std::fmax(a.bottom, b.bottom) < std::fmin(a.top, b.top);
}

// True when the annotation's appearance went into the picture: shown on
// screen, not a pop-up, with a normal appearance.
bool IsDrawn(const CPdfiumAnnot* annot) {
  if (!annot || !annot->GetAnnotDict()) return false;
  if (annot->GetSubtype() == PdfiumAnnotSubtype::kPopup) return false;
  if (annot->GetFlags() & 0x1) return false;  // Invisible
  if (!annot->IsVisible(false)) return false;
  return annot->GetAPStream(PdfiumAppearanceMode::kNormal) != nullptr;
}

// Removes from the page the annotations drawn into its picture, and the
// pop-ups of those annotations.
void RemoveDrawnAnnots(CPdfiumAnnotList* list) {
  if (!list) return;
  std::vector<const CPdfiumDictionary*> removed;
  for (size_t i = list->Count(); i-- > 0;) {
    CPdfiumAnnot* annot = list->GetAt(i);
    if (!IsDrawn(annot)) continue;
    removed.push_back(annot->GetAnnotDict());
    list->RemoveAt(i);
  }
  if (removed.empty()) return;
  for (size_t i = list->Count(); i-- > 0;) {
    CPdfiumAnnot* annot = list->GetAt(i);
    if (!annot || annot->GetSubtype() != PdfiumAnnotSubtype::kPopup) continue;
    const CPdfiumDictionary* parent = annot->GetAnnotDict() ? annot->GetAnnotDict()->GetDictFor("Parent") : nullptr;
    for (const CPdfiumDictionary* gone : removed) {
      if (parent == gone) {
        list->RemoveAt(i);
        break;
      }
    }
  }
  CPdfiumDictionary* page = list->GetPageDict();
  const CPdfiumArray* annots = page ? page->GetArrayFor("Annots") : nullptr;
  if (annots && annots->IsEmpty()) page->RemoveFor("Annots");
}

}  // namespace

void COverlapFlattener::CollectObjectBoxes(const CPdfiumPageObjects* holder, std::vector<CPdfiumRect>* boxes,
                                           int depth) {
  if (!holder || depth > pdf_api_limits::kMaxFormObjectNesting) return;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (object->IsPath() || object->IsImage() || object->IsShading()) {
      CPdfiumRect box = object->GetBBox();
      box.Normalize();
      if (IsFinite(box)) boxes->push_back(box);
    } else if (object->IsForm()) {
      const auto* form = static_cast<const CPdfiumFormObject*>(object);
      std::vector<CPdfiumRect> inner;
      CollectObjectBoxes(form->GetForm(), &inner, depth + 1);
      for (const CPdfiumRect& box : inner) {
        CPdfiumRect mapped = form->formMatrix.TransformRect(box);
        mapped.Normalize();
        if (IsFinite(mapped)) boxes->push_back(mapped);
      }
    }
  }
}

bool COverlapFlattener::HasOverlap(const std::vector<CPdfiumRect>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (Overlap(boxes[i], boxes[j])) return true;
    }
  }
  return false;
}

uint32_t COverlapFlattener::CountPages() { return ScanPages(true); }

uint32_t COverlapFlattener::FlattenPages() { return ScanPages(false); }

uint32_t COverlapFlattener::ScanPages(bool countOnly) {
  failed_ = 0;
  if (!document_ || !document_->GetPdfDocument()) return 0;
  uint32_t counted = 0;
  const int count = document_->GetPageCount();
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<CEnginePage> page = document_->GetPage(i);
    if (!page || !page->GetPlatformPage()) continue;
    const bool parsedHere = !page->IsContentParsed();
    if (!page->ParseContent()) continue;
    std::vector<CPdfiumRect> boxes;
    CollectObjectBoxes(page->GetPlatformPage(), &boxes);
    const bool overlaps = HasOverlap(boxes);
    if (overlaps) {
      ++counted;
      if (!countOnly && !FlattenPage(page.get())) ++failed_;
    }
    // A parse made for the scan is let go (a flattened page let it go
    // already).
    if (parsedHere && page->IsContentParsed()) page->ClearCaches();
  }
  return counted;
}

bool COverlapFlattener::FlattenPage(CEnginePage* page) {
  CPdfiumPage* platform = page->GetPlatformPage();
  CPdfiumDocument* document = platform ? platform->GetDocument() : nullptr;
  if (!document) return false;
  // The page is drawn unturned from the origin of its rectangle, so that
  // the picture stands where the content stood; Rotate turns both alike.
  CPdfiumRect rect = page->GetPageRect();
  rect.Normalize();
  const double width = static_cast<double>(rect.right) - rect.left;
  const double height = static_cast<double>(rect.top) - rect.bottom;
  if (!IsFinite(rect) || !(width >= 1) || !(height >= 1)) return false;
  const int64_t w = static_cast<int64_t>(width);
  const int64_t h = static_cast<int64_t>(height);
  if (w > pdf_api_limits::kMaxFlattenedPagePixels / h) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  std::unique_ptr<CPdfiumBitmap> bitmap =
      CPdfiumBitmap::Create(static_cast<int>(w), static_cast<int>(h), pdfium_bitmap_format::kRgb32);
  if (!bitmap) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return false;
  const CPdfiumMatrix toBitmap(1, 0, 0, -1, -rect.left, rect.top);
  CPdfiumRenderContext context(platform);
  context.AppendLayer(platform, toBitmap);
  CPdfiumRenderOptions options;
  CPdfiumAnnotList* annots = page->GetAnnotRenderList();
  if (annots) {
    annots->DisplayAnnots(platform, &context, false, toBitmap, pdfium_annot_show::kOrdinary | pdfium_annot_show::kWidgets,
                          &options);
  } else {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();

  std::vector<uint8_t> data;
  try {
    data.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  uint8_t* out = data.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = bitmap->GetPixelARGB(x, y);
      *out++ = static_cast<uint8_t>(argb >> 16);
      *out++ = static_cast<uint8_t>(argb >> 8);
      *out++ = static_cast<uint8_t>(argb);
    }
  }
  bitmap.reset();

  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", static_cast<int>(w));
  dict->SetNewFor<CPdfiumNumber>("Height", static_cast<int>(h));
  dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceRGB");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
  CPdfiumStream* stream = document->NewIndirect<CPdfiumStream>(std::move(dict));
  if (!stream) return false;
  stream->SetData(std::move(data), false);
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  auto object = std::make_unique<CPdfiumImageObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->image = cache ? cache->GetImage(stream) : std::make_shared<CPdfiumImage>(document, stream);
  if (!object->image) return false;
  object->matrix = CPdfiumMatrix(static_cast<float>(width), 0, 0, static_cast<float>(height), rect.left, rect.bottom);
  object->CalcBoundingBox();

  platform->RemoveAll();
  platform->AddTail(std::move(object));
  CPageContentGenerator generator(platform, false);
  if (!generator.GenerateContent()) return false;
  RemoveDrawnAnnots(annots);
  // The objects the text page and finders point into are gone with the
  // old list; the new content is parsed again when next needed.
  page->ClearCaches();
  return true;
}
