/*
 * Represents one page in a comparison by a render signature, which decides whether two pages are
 * the same or similar, and by the child items found in its content. ComputeHash draws the page
 * small and fills the signature that IsSame and IsSimilar read, so the similarity test answers
 * false until both pages have been hashed. BuildChildren walks the page's objects and the forms
 * among them, taking characters straight from text objects and larger text units from a text model
 * built for each object list.
 */
#include "hostapi/compare/compare_page_item.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "api/pdf_factory.h"
#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_renderer.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "hostapi/compare/compare_char_item.h"
#include "hostapi/compare/compare_limits.h"
#include "hostapi/compare/compare_page_graphics.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_state.h"
#include "hostapi/compare/compare_text_item.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_objects.h"

namespace textedit::compare {

namespace {

constexpr float kPageSizeTolerance = 0.0005f;
constexpr float kTopOrderTolerance = 1e-5f;
// Content, widgets and annotations.
constexpr uint32_t kSignatureRenderFlags = 7;
// The engine's layout of the text model that the comparison reads.
constexpr uint32_t kTextModelMode = 4;

// A larger top is higher on the page and comes first; tops only 0.000005 apart count as level and
// go by their left edges.
bool ComesBefore(const PdfRect& a, const PdfRect& b) {
  if (std::fabs(a.top - b.top) < kTopOrderTolerance) return a.left < b.left;
  return a.top > b.top;
}

// The key of the list a page keeps text items in: the level for 3 to 6,
// characters at 2, lines otherwise.
int32_t TextKey(int32_t level) {
  if (level == kPdfCompareCharacters) return kPdfCompareCharacter;
  if (level >= kPdfCompareDirectionGroups && level <= kPdfCompareLines) return level;
  return kPdfCompareLine;
}

}  // namespace

void SortReadingOrder(CCompareItemList* items) {
  std::vector<std::pair<PdfRect, PdfRef<CCompareItem>>> keyed;
  keyed.reserve(items->size());
  // Each box is read once, before its item is moved away, so the sort compares stored boxes and
  // never touches an emptied reference.
  for (auto& item : *items) {
    const PdfRect box = item->GetBBox();
    keyed.emplace_back(box, std::move(item));
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return ComesBefore(a.first, b.first); });
  for (size_t i = 0; i < keyed.size(); ++i) (*items)[i] = std::move(keyed[i].second);
}

CComparePageItem::CComparePageItem(IPdfPage* page, uint32_t pageIndex, std::shared_ptr<CCompareState> state,
                                   std::shared_ptr<CCompareFontRecordMap> fonts)
    : CCompareItem(pageIndex, std::move(state), PdfMatrix{}), page_(PdfRef<IPdfPage>::Share(page)),
      fonts_(std::move(fonts)) {}

CComparePageItem::~CComparePageItem() {
  rows_.clear();
  columns_.clear();
  // Style entries are keyed by this page's text objects.
  if (fonts_) {
    for (auto& entry : *fonts_) {
      if (entry.second) entry.second->ClearStyles();
    }
  }
  if (GetState()) GetState()->UnregisterPage(this);
}

int32_t CComparePageItem::GetKind() { return kPdfComparePage; }

PdfRect CComparePageItem::GetBBox() {
  float w = 0;
  float h = 0;
  if (page_) page_->GetSize(&w, &h);
  return PdfRect{std::min(0.0f, w), std::max(0.0f, w), std::min(0.0f, h), std::max(0.0f, h)};
}

uint32_t CComparePageItem::ComputeHash() {
  if (!page_) return 0;
  float w = 0;
  float h = 0;
  page_->GetSize(&w, &h);
  // The negated tests also turn away NaN sizes, for which every ordered comparison is false.
  if (!(h >= 1.0f) || !(w > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return 0;
  const uint32_t rows = h >= static_cast<float>(kMaxSignatureRows) ? kMaxSignatureRows : static_cast<uint32_t>(h);
  // The width keeps the page's proportions: at 256 rows, a 595 by 842 page gives 595 * 256 / 842 =
  // 180.9, cut to 180 columns. A page too narrow for one column, or too wide for the column limit,
  // gets no signature.
  const float colsF = w * static_cast<float>(rows) / h;
  if (!(colsF >= 1.0f) || colsF > static_cast<float>(kMaxSignatureColumns)) return 0;
  const uint32_t cols = static_cast<uint32_t>(colsF);

  PdfRef<IPdfRenderer> renderer(CPdfFactory::Instance().CreateRenderer());
  if (!renderer) return 0;
  PdfRef<IPdfBitmapObject> bitmap(
      renderer->CreateBitmap(kPdfBitmapRgb32, static_cast<int32_t>(cols), static_cast<int32_t>(rows), 0));
  if (!bitmap) return 0;
  bitmap->Clear(0xFFFFFFFF);
  const PdfMatrix matrix = page_->GetDisplayMatrix(0, 0, static_cast<int32_t>(cols), static_cast<int32_t>(rows), 0);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  if (!target) return 0;
  const bool rendered = renderer->RenderPage(page_.Get(), kSignatureRenderFlags, 0, target.Get(), matrix, nullptr);
  const uint8_t* pixels = bitmap->GetBuffer();
  const uint32_t pitch = bitmap->GetPitch();
  uint32_t hash = 0;
  // With a pitch shorter than a row of pixels, the hashes below would read past the row.
  if (rendered && pixels && pitch >= cols * 4) {
    const size_t rowBytes = static_cast<size_t>(cols) * 4;
    rows_.assign(rows + 1, 0);
    // Slot 0 holds the vector's own length, so 256 rows give 257 entries with 257 in front; the
    // hashes start at slot 1, and searches and sorts skip the first entry.
    rows_[0] = rows + 1;
    for (uint32_t r = 0; r < rows; ++r) rows_[r + 1] = HashBytes(pixels + static_cast<size_t>(r) * pitch, rowBytes);
    columns_.assign(cols + 1, 0);
    columns_[0] = cols + 1;
    for (uint32_t c = 0; c < cols; ++c)
      columns_[c + 1] = HashByteBlock(pixels + static_cast<size_t>(c) * 4, 4, pitch, rows);
    // The page hash is taken while the rows are still in page order, so it depends on where each
    // row lies. The sort that follows serves the binary search in IsSimilar and loses that order.
    hash = HashBytes(rows_.data(), rows_.size() * sizeof(uint32_t));
    std::sort(rows_.begin() + 1, rows_.end());
    std::sort(columns_.begin() + 1, columns_.end());
  }
  if (rendered) {
    PdfRef<IPdfPageRenderCache> cache(page_->GetRenderCache());
    if (cache) cache->ClearCache();
  }
  return hash;
}

bool CComparePageItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  auto* that = dynamic_cast<CComparePageItem*>(other);
  if (!that || !page_ || !that->page_) return false;
  float w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  page_->GetSize(&w1, &h1);
  that->page_->GetSize(&w2, &h2);
  // Sizes are compared first, so pages of different sizes need no rendering here. GetHash must
  // then come before the signatures are read, because ComputeHash is what fills them.
  if (!NearlyEqual(w1, w2, kPageSizeTolerance) || !NearlyEqual(h1, h2, kPageSizeTolerance)) return false;
  if (GetHash() != that->GetHash()) return false;
  // Pages that could not be drawn all hash to 0, so two empty signatures must not count as a
  // match.
  return !rows_.empty() && rows_ == that->rows_;
}

bool CComparePageItem::IsSimilar(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  auto* that = dynamic_cast<CComparePageItem*>(other);
  if (!that || rows_.empty() || columns_.empty() || that->rows_.empty() || that->columns_.empty()) return false;
  uint64_t found = 0;
  // Counts the other page's rows, repeats included, that occur anywhere in this page. Swapping the
  // two pages can therefore change the answer.
  for (size_t i = 1; i < that->rows_.size(); ++i) {
    if (std::binary_search(rows_.begin() + 1, rows_.end(), that->rows_[i])) ++found;
  }
  // More than two thirds must be found: of 256 rows, 171 are enough (513 > 512) and 170 are not
  // (510).
  return 3 * found > 2 * static_cast<uint64_t>(that->rows_.size() - 1);
}

std::shared_ptr<CCompareChildren> CComparePageItem::BuildChildren() {
  try {
    auto children = std::make_shared<CCompareChildren>();
    CCompareState* state = GetState();
    const int32_t level = state->GetTextGranularity();
    // The lists made here exist even if the page has nothing to put in them. The character list is
    // not among them and appears with its first character.
    if (state->IsCompareText() && level >= kPdfCompareDirectionGroups && level <= kPdfCompareLines)
      (*children)[level];
    if (state->IsComparePaths()) (*children)[kPdfComparePath];
    if (state->IsCompareImages()) (*children)[kPdfCompareImage];
    CEnginePage* engine = GetEnginePage(page_.Get());
    CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
    if (!platform) return children;
    if (!page_->IsContentParsed()) page_->ParseContent();
    // The count restarts for each build and then runs on across all nested forms, so its limit
    // covers the whole page and not one branch.
    formDraws_ = 0;
    CollectCompareItems(platform, engine->GetPageMatrix(), children.get(), 0);
    for (auto& entry : *children) {
      // Characters keep the order of the content; the other lists are put in reading order, since
      // nested forms and the page add to them in turn.
      if (entry.first != kPdfCompareCharacter) SortReadingOrder(&entry.second);
    }
    return children;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CComparePageItem::CollectCompareItems(CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix,
                                           CCompareChildren* children, int depth) {
  CCompareState* state = GetState();
  const bool characters = state->IsCompareText() && state->GetTextGranularity() == kPdfCompareCharacters;
  const PdfMatrix publicMatrix = CastToPublicMatrix(matrix);
  for (PdfiumObjectPosition pos = objects->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    switch (object->GetKind()) {
      case PdfiumPageObjectKind::kText: {
        if (!characters) break;
        auto* text = static_cast<CPdfiumTextObject*>(object);
        CCompareFontRecord* record =
            state->IsIgnoreTextStyle() ? nullptr : FindOrAddFontRecord(fonts_.get(), text->GetFont());
        const size_t count = text->CountChars();
        for (size_t i = 0; i < count; ++i) {
          PdfRef<CCompareCharItem> item(
              NewCharItem(text, static_cast<int32_t>(i), GetStatePtr(), record, GetPageIndex(), publicMatrix));
          if (!item || item->GetCharText().empty()) continue;
          (*children)[kPdfCompareCharacter].push_back(PdfRef<CCompareItem>::Share(item.Get()));
        }
        break;
      }
      case PdfiumPageObjectKind::kPath:
      case PdfiumPageObjectKind::kImage:
        CollectGraphicsCompareItem(object, publicMatrix, GetPageIndex(), GetStatePtr(), children, page_.Get());
        break;
      case PdfiumPageObjectKind::kForm: {
        // Both limits matter: depth ends a form that draws itself, while the count bounds forms
        // that each draw the next one twice, where ten levels already mean 1024 visits to the
        // last.
        if (depth >= kMaxFormDepth || formDraws_ >= kMaxFormDraws) break;
        auto* form = static_cast<CPdfiumFormObject*>(object);
        if (!form->GetForm()) break;
        ++formDraws_;
        // The form's matrix applies first and the outer one second: with a form shift of 10 and an
        // outer scale of 2, x = 1 goes to 11 and then to 22.
        CollectCompareItems(form->GetForm(), form->GetMatrix() * matrix, children, depth + 1);
        break;
      }
      default:
        break;
    }
  }
  // Runs once per object list, after its objects, so the text of a nested form is added before the
  // text of the list that draws it.
  if (state->IsCompareText() && state->GetTextGranularity() != kPdfCompareCharacters)
    CollectTextModelItems(objects, matrix, children);
}

void CComparePageItem::CollectTextModelItems(CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix,
                                             CCompareChildren* children) {
  CEnginePage* engine = GetEnginePage(page_.Get());
  if (!engine || !engine->GetPlatformPage()) return;
  IPdfTextPage* made = CreateTextPage(nullptr, engine->GetDocument(), objects);
  if (!made) return;
  PdfRef<IPdfTextPage> textPage(made);
  if (!textPage->Build(kTextModelMode, nullptr)) return;
  textedit::CTextEditPage* raw = GetEngineModel(textPage.Get());
  // The items are given plain pointers to parts of the model, so shared ownership of it is passed
  // along with them. If the model has no live owner to join, no items are made.
  std::shared_ptr<textedit::CTextEditPage> model = raw ? raw->GetWeakSelf().lock() : nullptr;
  if (!model) return;
  textPages_.push_back(textPage);

  const int32_t level = GetState()->GetTextGranularity();
  const int32_t key = TextKey(level);
  const PdfMatrix publicMatrix = CastToPublicMatrix(matrix);
  auto add = [&](const CCompareTextElement& element) {
    PdfRef<CCompareItem> item(NewTextItem(element, GetStatePtr(), fonts_, model, GetPageIndex(), publicMatrix));
    if (item) (*children)[key].push_back(std::move(item));
  };
  // The walk goes down only to the level asked for and adds that unit whole, so the same text is
  // not added again at a finer level.
  for (const auto& direction : model->GetDirections()) {
    if (!direction) continue;
    if (key == kPdfCompareDirectionGroup) {
      add({.direction = direction.get()});
      continue;
    }
    for (const auto& block : direction->blocks) {
      if (!block) continue;
      if (key == kPdfCompareBlock) {
        add({.block = block.get()});
        continue;
      }
      for (const auto& paragraph : block->paragraphs) {
        if (!paragraph) continue;
        if (key == kPdfCompareParagraph) {
          add({.paragraph = paragraph.get()});
          continue;
        }
        for (const auto& line : paragraph->lines) {
          if (line) add({.line = line.get()});
        }
      }
    }
  }
}

CComparePageItem* NewComparePageItem(IPdfPage* page, uint32_t pageIndex, std::shared_ptr<CCompareState> state,
                                     std::shared_ptr<CCompareFontRecordMap> fonts) {
  CComparePageItem* item = nullptr;
  try {
    // The nothrow form covers the item's own storage, and the catch covers an allocation that
    // fails during construction; both end in the same error.
    item = new (std::nothrow) CComparePageItem(page, pageIndex, std::move(state), std::move(fonts));
  } catch (const std::bad_alloc&) {
    item = nullptr;
  }
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
