/*
 * Replaces overlapping graphics on a page with pictures of them, leaving text as it is. ScanPages
 * takes one page at a time: FindGroups reduces the top-level objects to boxes and joins those that
 * overlap, and FlattenPage draws each group into a bitmap and puts the resulting image in its
 * place. The two share object indexes counted in list order, so the page's object list must not
 * change between them. Counting runs the same search but stops before the drawing, so both report
 * pages by the same rule.
 */
#include "hostapi/base/overlap_flattener.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/pdf_api_limits.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

namespace {

// Boxes with an edge that is not finite are dropped before any comparison, because fmin and fmax
// ignore a NaN and would let such a box appear to overlap.
bool IsFinite(const CPdfiumRect& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) && std::isfinite(box.top);
}

// The comparison is strict, so boxes that only touch do not overlap: 0..10 and 10..20 give 10 <
// 10. A box without width or height overlaps nothing.
bool Overlap(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::fmax(a.left, b.left) < std::fmin(a.right, b.right) &&
         std::fmax(a.bottom, b.bottom) < std::fmin(a.top, b.top);
}

CPdfiumRect Union(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect out = a;
  out.left = std::fmin(a.left, b.left);
  out.right = std::fmax(a.right, b.right);
  out.bottom = std::fmin(a.bottom, b.bottom);
  out.top = std::fmax(a.top, b.top);
  return out;
}

// True when the holder draws text, directly or through its forms.
bool HoldsText(const CPdfiumPageObjects* holder, int depth) {
  // Nesting beyond the limit counts as holding no text, which also ends forms that contain
  // themselves.
  if (!holder || depth > pdf_api_limits::kMaxFormObjectNesting) return false;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (object->IsText()) return true;
    if (object->IsForm() && HoldsText(static_cast<const CPdfiumFormObject*>(object)->GetForm(), depth + 1)) {
      return true;
    }
  }
  return false;
}

// The boxes one top-level object adds to the overlap test: its own for a
// graphic, its content's mapped through its matrix for a form without
// text; none for text and forms holding text.
std::vector<CPdfiumRect> BoxesOf(const CPdfiumPageObject* object) {
  // An object that gives no boxes cannot join a group, and this is what keeps text, and forms with
  // text at some level, out of the pictures. The nested calls start at depth 1 because a form's
  // content is one level below the page.
  std::vector<CPdfiumRect> boxes;
  if (!object) return boxes;
  if (object->IsPath() || object->IsImage() || object->IsShading()) {
    CPdfiumRect box = object->GetBBox();
    box.Normalize();
    if (IsFinite(box)) boxes.push_back(box);
  } else if (object->IsForm()) {
    const auto* form = static_cast<const CPdfiumFormObject*>(object);
    if (HoldsText(form->GetForm(), 1)) return boxes;
    std::vector<CPdfiumRect> inner;
    COverlapFlattener::CollectObjectBoxes(form->GetForm(), &inner, 1);
    for (const CPdfiumRect& box : inner) {
      CPdfiumRect mapped = form->formMatrix.TransformRect(box);
      mapped.Normalize();
      if (IsFinite(mapped)) boxes.push_back(mapped);
    }
  }
  return boxes;
}

// Union-find over the top-level objects.
size_t Root(std::vector<size_t>* parent, size_t i) {
  while ((*parent)[i] != i) i = (*parent)[i] = (*parent)[(*parent)[i]];
  // The entry that is its own parent stands for the set. The climb also shortens the path, so a
  // lookup changes `parent` but not the sets: with 3 -> 2 -> 1 -> 0, asking for 3 leaves it
  // pointing at 1 and gives 0.
  return i;
}

// The raw image stream of `data` (rows top first) added to the document.
CPdfiumStream* AddRawImage(CPdfiumDocument* document, int64_t w, int64_t h, bool gray, std::vector<uint8_t> data) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", static_cast<int>(w));
  dict->SetNewFor<CPdfiumNumber>("Height", static_cast<int>(h));
  dict->SetNewFor<CPdfiumName>("ColorSpace", gray ? "DeviceGray" : "DeviceRGB");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
  CPdfiumStream* stream = document->NewIndirect<CPdfiumStream>(std::move(dict));
  if (stream) stream->SetData(std::move(data), false);
  return stream;
}

}  // namespace

// Appends the boxes in the holder's own space: each form level maps what it collected through its
// matrix, so a deeply nested box passes through each matrix on the way out. Text adds no box but
// does not exclude its form here; BoxesOf makes that test first.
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

// Works in three steps: pairs of overlapping objects are joined, the groups grow until their
// regions meet no other graphic, and the sets are written out as index lists. The list position is
// the index, so an object without boxes still takes an entry.
std::vector<COverlapFlattener::Group> COverlapFlattener::FindGroups(const CPdfiumPageObjects* page) {
  std::vector<Group> groups;
  if (!page) return groups;
  std::vector<std::vector<CPdfiumRect>> boxes;
  std::vector<CPdfiumRect> bounds;
  for (auto pos = page->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    boxes.push_back(BoxesOf(CPdfiumPageObjects::GetObjectAt(pos)));
    CPdfiumRect bound;
    for (size_t k = 0; k < boxes.back().size(); ++k) bound = k ? Union(bound, boxes.back()[k]) : boxes.back()[k];
    bounds.push_back(bound);
  }
  const size_t count = boxes.size();
  std::vector<size_t> parent(count);
  for (size_t i = 0; i < count; ++i) parent[i] = i;
  std::vector<bool> grouped(count, false);
  // Objects whose boxes overlap go together (the boxes of one form too).
  for (size_t i = 0; i < count; ++i) {
    // A single form whose own boxes overlap is a group by itself.
    const std::vector<CPdfiumRect>& mine = boxes[i];
    for (size_t a = 0; a < mine.size(); ++a) {
      for (size_t b = a + 1; b < mine.size(); ++b) {
        if (Overlap(mine[a], mine[b])) grouped[i] = true;
      }
    }
    for (size_t j = i + 1; j < count; ++j) {
      // The bounds are a quick first test only. A form with boxes at 0..10 and 90..100 has the
      // bound 0..100, yet does not meet a path at 40..50.
      if (boxes[j].empty() || !Overlap(bounds[i], bounds[j])) continue;
      bool meet = false;
      for (size_t a = 0; a < mine.size() && !meet; ++a) {
        for (size_t b = 0; b < boxes[j].size() && !meet; ++b) meet = Overlap(mine[a], boxes[j][b]);
      }
      if (!meet) continue;
      grouped[i] = grouped[j] = true;
      parent[Root(&parent, j)] = Root(&parent, i);
    }
  }
  // A group's picture covers its box: every graphic meeting that box
  // joins it, and groups whose boxes meet merge, until nothing changes.
  for (bool changed = true; changed;) {
    // With A at 0..10 and B at 8..30 on both axes, the region is 0..30 each way. C at x 20..25, y
    // 0..5 meets neither box but lies in the region, so it joins. Regions are computed at the
    // start of a pass, and another pass follows any change. The loop ends because each change
    // either groups a lone object or joins two sets.
    changed = false;
    std::vector<CPdfiumRect> region(count);
    std::vector<bool> has(count, false);
    std::vector<size_t> roots;
    for (size_t i = 0; i < count; ++i) {
      if (!grouped[i]) continue;
      const size_t r = Root(&parent, i);
      if (!has[r]) roots.push_back(r);
      region[r] = has[r] ? Union(region[r], bounds[i]) : bounds[i];
      has[r] = true;
    }
    for (size_t i = 0; i < count; ++i) {
      if (boxes[i].empty()) continue;
      for (size_t r : roots) {
        // The root is looked up again because an earlier step of this pass may have joined `r` to
        // another set.
        const size_t target = Root(&parent, r);
        if (grouped[i] && Root(&parent, i) == target) continue;
        bool meet = false;
        for (const CPdfiumRect& box : boxes[i]) meet = meet || Overlap(box, region[r]);
        if (!meet) continue;
        if (grouped[i]) {
          parent[Root(&parent, i)] = target;
        } else {
          grouped[i] = true;
          // An object not yet grouped is its own root and nothing points to it, so it can be
          // attached directly.
          parent[i] = target;
        }
        changed = true;
      }
    }
  }
  std::vector<int64_t> slot(count, -1);
  for (size_t i = 0; i < count; ++i) {
    if (!grouped[i]) continue;
    const size_t r = Root(&parent, i);
    if (slot[r] < 0) {
      slot[r] = static_cast<int64_t>(groups.size());
      groups.push_back(Group{{}, bounds[i]});
    }
    Group& group = groups[static_cast<size_t>(slot[r])];
    // Indexes are added in rising order, which FlattenPage needs to pick out the objects and to
    // find the lowest one.
    group.objects.push_back(i);
    group.box = Union(group.box, bounds[i]);
  }
  return groups;
}

uint32_t COverlapFlattener::CountPages() { return ScanPages(true); }

uint32_t COverlapFlattener::FlattenPages() { return ScanPages(false); }

// The result counts the pages that have groups, including those whose flattening failed; `failed_`
// tells how many those were and starts at 0 on each run. Pages that cannot be loaded or parsed are
// in neither number.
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
    const std::vector<Group> groups = FindGroups(page->GetPlatformPage());
    if (!groups.empty()) {
      ++counted;
      if (!countOnly && !FlattenPage(page.get(), groups)) ++failed_;
    }
    // A parse made for the scan is let go (a flattened page let it go
    // already).
    if (parsedHere && page->IsContentParsed()) page->ClearCaches();
  }
  return counted;
}

bool COverlapFlattener::FlattenPage(CEnginePage* page, const std::vector<Group>& groups) {
  CPdfiumPage* platform = page->GetPlatformPage();
  CPdfiumDocument* document = platform ? platform->GetDocument() : nullptr;
  if (!document) return false;
  CPdfiumRect pageRect = page->GetPageRect();
  pageRect.Normalize();
  if (!IsFinite(pageRect)) return false;
  // Each group's box on whole points inside the page rectangle; the
  // pictures are all made before the page changes, so that a failure
  // leaves it as it was.
  struct Picture {
    std::vector<PdfiumObjectPosition> objects;
    // Stays null for a group that lies outside the page.
    std::unique_ptr<CPdfiumImageObject> image;
  };
  // Turns the indexes of FindGroups back into list positions; both walks must visit the list in
  // the same order.
  std::vector<PdfiumObjectPosition> positions;
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    positions.push_back(pos);
  }
  std::vector<Picture> pictures;
  for (const Group& group : groups) {
    // The box is clipped to the page, then rounded outward so that no edge is cut: 10.2..20.7
    // becomes 10..21, 11 pixels at one pixel per point.
    const double left = std::floor(std::fmax(group.box.left, pageRect.left));
    const double bottom = std::floor(std::fmax(group.box.bottom, pageRect.bottom));
    const double right = std::ceil(std::fmin(group.box.right, pageRect.right));
    const double top = std::ceil(std::fmin(group.box.top, pageRect.top));
    Picture picture;
    for (size_t index : group.objects) {
      if (index >= positions.size()) return false;
      picture.objects.push_back(positions[index]);
    }
    // A group at 700..720 on a page 0..612 gives a width of 612 - 700 = -88 and ends here.
    if (!(right - left >= 1) || !(top - bottom >= 1)) {
      // Nothing of the group is on the page: it goes without a picture.
      pictures.push_back(std::move(picture));
      continue;
    }
    const int64_t w = static_cast<int64_t>(right - left);
    const int64_t h = static_cast<int64_t>(top - bottom);
    // Dividing the limit avoids an overflow of w * h; the test above ensures that h is at least 1.
    if (w > pdf_api_limits::kMaxFlattenedPagePixels / h) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    std::unique_ptr<CPdfiumBitmap> bitmap =
        CPdfiumBitmap::Create(static_cast<int>(w), static_cast<int>(h), pdfium_bitmap_format::kArgb);
    if (!bitmap) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    bitmap->Clear(0x00FFFFFF);
    // A view of the page listing the group's objects only.
    std::unique_ptr<CPdfiumPageObjects> layer = platform->MakeNonOwningCopy();
    if (!layer) return false;
    size_t index = 0;
    size_t next = 0;
    for (auto pos = layer->GetHeadPosition(); pos; ++index) {
      auto following = CPdfiumPageObjects::GetNextPosition(pos);
      // `next` points at the next index to keep, which works because the indexes rise. For objects
      // {1, 3} of four, entries 0 and 2 are removed from the view.
      if (next < group.objects.size() && group.objects[next] == index) {
        ++next;
      } else {
        layer->Remove(pos);
      }
      pos = following;
    }
    CPdfiumRenderDevice device;
    if (!device.AttachBitmap(bitmap.get())) return false;
    // Page y grows upward and bitmap rows run downward, so y is flipped: with left 10 and top 50,
    // the point (12, 47) lands on pixel (2, 3).
    const CPdfiumMatrix toBitmap(1, 0, 0, -1, static_cast<float>(-left), static_cast<float>(top));
    CPdfiumRenderContext context(platform);
    context.AppendLayer(layer.get(), toBitmap);
    CPdfiumRenderOptions options;
    device.StartRendering();
    context.Render(&device, &options);
    device.EndRendering();

    std::vector<uint8_t> rgb, alpha;
    try {
      rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
      alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
    bool opaque = true;
    uint8_t* out = rgb.data();
    uint8_t* cover = alpha.data();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t argb = bitmap->GetPixelARGB(x, y);
        // A pixel with no coverage is stored as white, since its colour has no meaning; the mask
        // hides it.
        const uint8_t a = static_cast<uint8_t>(argb >> 24);
        *out++ = a ? static_cast<uint8_t>(argb >> 16) : 0xFF;
        *out++ = a ? static_cast<uint8_t>(argb >> 8) : 0xFF;
        *out++ = a ? static_cast<uint8_t>(argb) : 0xFF;
        *cover++ = a;
        opaque = opaque && a == 0xFF;
      }
    }
    bitmap.reset();
    CPdfiumStream* stream = AddRawImage(document, w, h, false, std::move(rgb));
    if (!stream) return false;
    // The coverage becomes a grey soft mask of the same size, where 255 shows the picture and 0
    // what lies beneath. A fully covered picture needs none.
    if (!opaque) {
      CPdfiumStream* mask = AddRawImage(document, w, h, true, std::move(alpha));
      if (!mask) return false;
      stream->GetDict()->SetNewFor<CPdfiumReference>("SMask", document, mask->GetObjNum());
    }
    CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
    auto object = std::make_unique<CPdfiumImageObject>();
    object->colorState = CPdfiumColorState::MakeDefault();
    object->image = cache ? cache->GetImage(stream) : std::make_shared<CPdfiumImage>(document, stream);
    if (!object->image) return false;
    // A PDF image fills the unit square, so the matrix scales it to w by h points and moves it to
    // the lower left corner. For 11 by 5 at (10, 20), the corner (1, 1) goes to (21, 25).
    object->matrix = CPdfiumMatrix(static_cast<float>(w), 0, 0, static_cast<float>(h), static_cast<float>(left),
                                   static_cast<float>(bottom));
    object->CalcBoundingBox();
    picture.image = std::move(object);
    pictures.push_back(std::move(picture));
  }
  // Each picture takes the place of its group's lowest object.
  for (Picture& picture : pictures) {
    if (picture.objects.empty()) continue;
    // The picture goes in before the group's objects are removed, because the first of them marks
    // the place. release() hands the image to the page. Each object belongs to one group, so no
    // position is removed twice.
    if (picture.image) platform->InsertBefore(picture.objects.front(), picture.image.release());
    for (PdfiumObjectPosition pos : picture.objects) platform->Remove(pos);
  }
  CPageContentGenerator generator(platform, false);
  if (!generator.GenerateContent()) return false;
  // The objects the text page and finders point into are gone with the
  // old list; the new content is parsed again when next needed.
  page->ClearCaches();
  return true;
}
