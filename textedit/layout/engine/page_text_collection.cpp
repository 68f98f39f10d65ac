/*
 * Cuts the page's text objects into smaller ones and sorts them into direction records. The two
 * split functions change the page's object list, at wide gaps and where the grid cell changes, so
 * they have to run before CollectTextPieces for the pieces to be collected singly. AddTextObject
 * then finds or makes the record for an object's direction, and AddTextPiece decides whether the
 * object is worth an entry. Entries point at the page's objects and do not own them.
 */
#include "textedit/layout/engine/page_text_collection.h"

#include <cmath>
#include <memory>
#include <vector>

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

// The item index of every real character.
std::vector<size_t> CharItems(const CPdfiumTextObject& text) {
  // Kerning entries share the code list with the characters: for character, kerning, character the
  // result is 0, 2. Positions in the result are thus character numbers, as the cuts need them.
  std::vector<size_t> items;
  const auto& codes = text.GetCharCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != CPdfiumTextObject::kCharKerning) items.push_back(i);
  }
  return items;
}

// Cuts `object` before each of the ascending character indices
// cuts[lo..hi) (relative to its first character), inserting each piece
// right after the piece before it. Halving the cut list keeps the work
// near linear in the object's size.
void CutAt(CPdfiumPageObjects* page, CPdfiumPageObject* object, const std::vector<int32_t>& cuts, size_t lo, size_t hi,
           int32_t base) {
  if (lo >= hi) return;
  // With cuts 3, 5, 8 the object is first cut at 5. The tail now starts at character 5, so its cut
  // 8 becomes 8 - 5 = 3, while the head keeps its base for cut 3. Head pieces are inserted right
  // after `object` and so land before the tail. A split that yields no tail drops the remaining
  // cuts of its range.
  const size_t mid = lo + (hi - lo) / 2;
  const int32_t at = cuts[mid] - base;
  std::unique_ptr<CPdfiumPageObject> tail(CTextObjectRef(object).SplitKeepHead(at, false));
  if (!tail) return;
  CPdfiumPageObject* tailObject = tail.get();
  page->InsertAfter(page->Find(object), tail.release());
  CutAt(page, tailObject, cuts, mid + 1, hi, cuts[mid]);
  CutAt(page, object, cuts, lo, mid, base);
}

bool IsCuttable(const CPdfiumPageObject* object) {
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  return text && text->CountChars() >= 2;
}

// The page's objects from the tail to the head, taken before any cut.
std::vector<CPdfiumPageObject*> ObjectsBackwards(const CPdfiumPageObjects& page) {
  std::vector<CPdfiumPageObject*> objects;
  for (PdfiumObjectPosition p = page.GetTailPosition(); p; p = CPdfiumPageObjects::GetPrevPosition(p)) {
    objects.push_back(p->object);
  }
  return objects;
}

}  // namespace

CDirectionVectors ComputeDirectionVectors(const CPdfiumPageObject* object) {
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  // A negative font size turns all three vectors round before the text matrix is applied.
  const float s = text && text->GetFontSize() < 0 ? -1.0f : 1.0f;
  const bool vertical = text && IsVerticalCIDFont(text->GetFont());
  CDirectionVectors v{{s, 0}, vertical ? CPdfiumPoint(0, -s) : CPdfiumPoint(s, 0), {0, s}};
  if (text) TransformDirectionVectors(&v, text->textState.GetMatrix());
  return v;
}

void SplitTextAtWideGaps(CTextEditPage* model) {
  CPdfiumPageObjects* page = model->GetPage();
  if (!page) return;
  for (CPdfiumPageObject* object : ObjectsBackwards(*page)) {
    if (!IsCuttable(object)) continue;
    CPdfiumTextObject* text = object->AsText();
    const float w = MeasureCharWidthOrDefault(object, U'0');
    if (!(w > 1e-6f)) continue;
    // Distances run from origin to origin and so include the character's own width: with a zero 5
    // wide, characters 16 apart are cut and those 15 apart are not.
    const float threshold = 3.0f * w;
    const CPdfiumMatrix m = text->GetTextMatrix();
    CTextObjectRef ref(object);
    const std::vector<size_t> items = CharItems(*text);
    std::vector<int32_t> cuts;
    CPdfiumPoint previous = ref.GetItemOriginOnPage(static_cast<int>(items[0]), m);
    for (size_t i = 1; i < items.size(); ++i) {
      const CPdfiumPoint p = ref.GetItemOriginOnPage(static_cast<int>(items[i]), m);
      if (std::hypot(p.x - previous.x, p.y - previous.y) > threshold) cuts.push_back(static_cast<int32_t>(i));
      previous = p;
    }
    CutAt(page, object, cuts, 0, cuts.size(), 0);
  }
}

// Relies on ascending edges: the first column edge is the left side, the first row edge the
// bottom.
CPdfiumRect GetGridRect(const CPageGrid& grid) {
  if (grid.rowEdges.size() < 2 || grid.columnEdges.size() < 2) return CPdfiumRect();
  return CPdfiumRect::FromLRBT(grid.columnEdges.front().position, grid.columnEdges.back().position,
                               grid.rowEdges.front().position, grid.rowEdges.back().position);
}

void SplitTextAtGridCells(CTextEditPage* model) {
  CPdfiumPageObjects* page = model->GetPage();
  const auto& analyzer = model->GetGridAnalyzer();
  if (!page || !analyzer || analyzer->grids.empty()) return;
  for (CPdfiumPageObject* object : ObjectsBackwards(*page)) {
    for (const auto& grid : analyzer->grids) {
      // Asked again for each grid, because a cut for an earlier grid leaves `object` with its
      // first piece, perhaps a single character.
      if (!IsCuttable(object)) break;
      CPdfiumRect overlap = CTextObjectRef(object).GetEndPosition();
      overlap.Intersect(GetGridRect(*grid));
      if (overlap.left >= overlap.right || overlap.bottom >= overlap.top) continue;
      std::vector<CPdfiumRect> boxes;
      CTextObjectRef(object).GetCharBoxes(object->AsText()->GetTextMatrix(), &boxes);
      std::vector<int32_t> cuts;
      int32_t previous = 0;
      for (size_t j = 0; j < boxes.size(); ++j) {
        const CPdfiumPoint centre((boxes[j].left + boxes[j].right) / 2, (boxes[j].bottom + boxes[j].top) / 2);
        const int32_t cell = FindGridCellAt(*grid, centre);
        // Cells 4, 4, 7, 7 give one cut, at 2. The first character has no predecessor, so the
        // starting value of `previous` must not count.
        if (j > 0 && cell != previous) cuts.push_back(static_cast<int32_t>(j));
        previous = cell;
      }
      CutAt(page, object, cuts, 0, cuts.size(), 0);
    }
  }
}

void CollectTextPieces(CTextEditPage* model, const std::function<bool(const CPdfiumPageObject*)>& filter) {
  if (CPdfiumPageObjects* page = model->GetPage()) {
    for (PdfiumObjectPosition p = page->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
      if (!filter || filter(p->object)) AddTextObject(model, p->object);
    }
  }
  // AddTextObject makes records without setting their page, so the link is set here, after the
  // last one was made.
  for (const auto& direction : model->GetDirections()) direction->page = model;
}

// True means that a direction was found or made; AddTextPiece may still have dropped the object,
// which can leave a new record without entries.
bool AddTextObject(CTextEditPage* model, CPdfiumPageObject* object) {
  CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return false;
  const CPdfiumMatrix m = text->GetTextMatrix();
  if (!(std::fabs(m.a * m.d - m.b * m.c) >= 0.0001f)) return false;
  const CDirectionVectors v = ComputeDirectionVectors(object);
  CBaseLineDirection* match = nullptr;
  for (const auto& record : model->GetDirections()) {
    CDirectionVectors& r = record->vectors;
    if (!AreDirectionsSame(v.advance, r.advance)) continue;
    if (AreDirectionsSame(v.xAxis, r.xAxis) && AreDirectionsSame(v.yAxis, r.yAxis)) {
      match = record.get();
    } else if (AreDirectionsSame(r.yAxis, v.xAxis) && AreDirectionsParallel(r.advance, r.xAxis)) {
      match = record.get();
    } else if (AreDirectionsSame(r.xAxis, v.yAxis) && AreDirectionsParallel(r.advance, r.yAxis)) {
      match = record.get();
    } else if (AreDirectionsSame(v.xAxis, r.xAxis)) {
      // The y axes differ here, as with slanted text. The signs of the cross products tell
      // mirrored text apart: x (1, 0) with y (0.3, 1) gives 1 and fits an upright record, while y
      // (0, -1) gives -1 and does not.
      const float cv = v.xAxis.x * v.yAxis.y - v.xAxis.y * v.yAxis.x;
      const float cr = r.xAxis.x * r.yAxis.y - r.xAxis.y * r.yAxis.x;
      if ((cv > 0) != (cr > 0)) continue;
      const float dot = v.xAxis.x * v.yAxis.x + v.xAxis.y * v.yAxis.y;
      const float lengths = (v.xAxis.x * v.xAxis.x + v.xAxis.y * v.xAxis.y) *
                            (v.yAxis.x * v.yAxis.x + v.yAxis.y * v.yAxis.y);
      // An upright object hands its vectors to the record, so that a slanted first object does not
      // fix the frame: y (0, 1) gives 0 and replaces them, y (0.3, 1) gives about 0.29 and does
      // not.
      if (dot / std::sqrt(lengths) < 0.0001f) r = v;
      match = record.get();
    }
    if (match) break;
  }
  if (!match) {
    model->GetDirections().push_back(std::make_unique<CBaseLineDirection>());
    match = model->GetDirections().back().get();
    match->vectors = v;
  }
  AddTextPiece(match, object);
  return true;
}

void AddTextPiece(CBaseLineDirection* direction, CPdfiumPageObject* object) {
  CTextObjectEntry entry;
  entry.object = object;
  entry.order = static_cast<uint32_t>(object->GetDrawOrder());
  if (IsEntryBlank(entry)) return;
  const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
  CPdfiumRect box = GetEntryCharsBox(entry, GetEntryTextMatrix(entry) * frame);
  // One thin side is enough to fall back to the object's bounds, but only a box thin both ways is
  // dropped; 0.005 by 8 stays.
  if (RectWidth(box) < 0.01f || RectHeight(box) < 0.01f) {
    box = frame.TransformRect(GetEntryObjectBounds(entry));
    if (RectWidth(box) < 0.01f && RectHeight(box) < 0.01f) return;
  }
  if (object->clipPath.HasRef() && (object->clipPath.GetPathCount() > 0 || object->clipPath.GetTextCount() > 0)) {
    const CPdfiumRect clip = frame.TransformRect(object->clipPath.GetClipBox(object->GetBBox()));
    // The clipped box just decides whether anything remains visible; it is not stored in the
    // entry.
    box.Intersect(clip);
    if (box.left >= box.right || box.bottom >= box.top) return;
  }
  direction->entries.push_back(entry);
}

}  // namespace textedit
