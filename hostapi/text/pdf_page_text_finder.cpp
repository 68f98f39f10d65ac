/*
 * Searches and replaces text across a page and the form XObjects drawn on it, as if they were one
 * text. Fill makes an entry for the page and lets Walk add the forms recursively, each with a text
 * page and finder from SetUpEntry. Find starts every entry's finder and parks current_ at one end;
 * FindNext and FindPrevious then move current_ to the entry holding the match. The match queries
 * and Replace work on that entry, so they give nothing until a step has succeeded. Replacements
 * flag their entry, and its destructor regenerates the content.
 */
#include "hostapi/text/pdf_page_text_finder.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_page_text_collections.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_enumerator.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "hostapi/text/edit_step_list.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_object_limits.h"
#include "hostapi/text/text_objects.h"

namespace {

// Areas at or below this count as none.
constexpr double kAreaEpsilon = 5e-7;

// `first` followed by `second`: a point goes through `first`, then `second`.
PdfMatrix Compose(const PdfMatrix& first, const PdfMatrix& second) {
  // Row-vector product, first times second. A shift by 10 in x followed by a scale of 2 gives e =
  // 10 * 2 + 0 = 20, so the shift is scaled as well; with the arguments swapped e would stay 10.
  return PdfMatrix{first.a * second.a + first.b * second.c,
                   first.a * second.b + first.b * second.d,
                   first.c * second.a + first.d * second.c,
                   first.c * second.b + first.d * second.d,
                   first.e * second.a + first.f * second.c + second.e,
                   first.e * second.b + first.f * second.d + second.f};
}

// Area of the upright box around the quad, not of the quad itself. A diamond with corners (0,5),
// (5,0), (10,5) and (5,10) counts as 10 * 10 = 100 although it covers 50.
double QuadArea(const PdfQuad& quad) {
  float left = quad.points[0].x, right = left, bottom = quad.points[0].y, top = bottom;
  for (const PdfQuadPoint& p : quad.points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return static_cast<double>(right - left) * static_cast<double>(top - bottom);
}

// True when the text page's model is made mostly of one-line paragraphs:
// their boxes cover more of the page than the other paragraphs' do.
bool MostlyOneLineParagraphs(IPdfTextPage* text) {
  textedit::CTextEditPage* model = GetEngineModel(text);
  if (!model || !model->GetPage()) return false;
  const CPdfiumRect& box = model->GetPage()->GetBBox();
  const double pageArea = std::fabs(static_cast<double>(box.right - box.left) * (box.top - box.bottom));
  // Written as a negated comparison so that a NaN area also ends here, before the divisions below.
  if (!(pageArea > kAreaEpsilon)) return false;
  double single = 0, other = 0;
  PdfRef<IPdfPageParagraphCollection> paragraphs(text->GetParagraphs());
  PdfRef<IPdfTextEnumerator> at(paragraphs ? paragraphs->GetForwardEnumerator() : nullptr);
  while (at && at->MoveNext()) {
    IPdfTextEditor* element = nullptr;
    if (!at->GetCurrent(&element) || !element) continue;
    PdfRef<IPdfTextEditor> paragraph(element);
    const double area = QuadArea(paragraph->GetBounds());
    (paragraph->GetLineCount() == 1 ? single : other) += area;
  }
  // Both sums become shares of the page. On a page of 480000 units, one-line boxes of 120000
  // against 48000 for the rest give 0.25 and 0.1, and the answer is true.
  single /= pageArea;
  other /= pageArea;
  return single > kAreaEpsilon && (other < single || std::fabs(other) <= kAreaEpsilon);
}

// The text page and finder of an entry: the model built with layout mode
// 1 unless it is there, built again with mode 2 for a page mostly of
// one-line paragraphs.
void SetUpEntry(CFinderEntry* entry, PdfRef<IPdfTextPage> text) {
  entry->finder.Reset();
  entry->textPage.Reset();
  if (!text) return;
  if (!GetEngineModel(text.Get())) text->Build(1, nullptr);
  // This test needs the model from the line above, and the finder is created only after a possible
  // second build, so that it works on the final model.
  if (MostlyOneLineParagraphs(text.Get())) text->Build(2, nullptr);
  entry->finder = PdfRef<IPdfTextFinder>(text->CreateFinder());
  entry->textPage = std::move(text);
}

// The stream a form draws, which names the form among its drawings.
const void* FormStreamKey(IPdfFormXObject* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  return engine ? static_cast<const void*>(engine->GetStream()) : nullptr;
}

}  // namespace

CFinderEntry::~CFinderEntry() {
  // The write-back comes before any release, while the form and its text page are still held. The
  // page is a plain pointer, so it has to outlive a finder that holds replacements.
  if (modified) {
    if (form) {
      form->GenerateContent();
    } else if (page) {
      page->GenerateContent();
    }
  }
  finder.Reset();
  textPage.Reset();
  form.Reset();
}

CPdfPageTextFinder::~CPdfPageTextFinder() {
  // Forms first, the page's own content last.
  while (!entries_.empty()) entries_.pop_back();
}

bool CPdfPageTextFinder::Fill(IPdfPage* page) {
  if (!page) return false;
  if (!page->IsContentParsed()) page->ParseContent();
  auto entry = std::make_shared<CFinderEntry>();
  entry->page = page;
  // The page entry goes in before the walk and therefore has index 0; its matrix stays the default
  // one.
  SetUpEntry(entry.get(), PdfRef<IPdfTextPage>(page->GetTextPage()));
  entries_.push_back(std::move(entry));
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  std::vector<const void*> visited;
  return Walk(list.Get(), PdfMatrix{}, 0, &visited);
}

bool CPdfPageTextFinder::Walk(IPdfPageObjectList* list, const PdfMatrix& matrix, int depth,
                              std::vector<const void*>* visited) {
  // Forms nested deeper than the limit are left out without failing the walk. The limit also ends
  // a recursion through forms that have no stream key.
  if (depth >= kMaxPageFinderDepth) return true;
  if (!list) return false;
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  // A list without a start position counts as empty and succeeds, while a null list fails the
  // whole fill.
  if (!at) return true;
  while (at->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(at->GetObject());
    if (!object || object->GetType() != kPdfPageObjectForm) continue;
    PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
    if (!form) return false;
    const void* key = FormStreamKey(form.Get());
    if (key) {
      if (std::find(visited->begin(), visited->end(), key) != visited->end()) continue;
      // The key is recorded before the recursion, so a form that draws itself is skipped on the
      // inner visit instead of being walked again.
      visited->push_back(key);
    }
    // The object's own matrix applies first and the surrounding one second, which carries the
    // form's coordinates through every level out to the page.
    const PdfMatrix composed = Compose(object->GetMatrix(), matrix);
    PdfRef<IPdfPageObjectList> inner(form->GetPageObjects());
    if (!Walk(inner.Get(), composed, depth + 1, visited)) return false;
    auto entry = std::make_shared<CFinderEntry>();
    entry->matrix = composed;
    form->ParseContent();
    SetUpEntry(entry.get(), PdfRef<IPdfTextPage>(form->GetTextPage()));
    // The form is moved into the entry last, because the walk, the parsing and the text page above
    // still use it.
    entry->form = std::move(form);
    entries_.push_back(std::move(entry));
  }
  return true;
}

bool CPdfPageTextFinder::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfPageTextFinderId; }

CFinderEntry* CPdfPageTextFinder::CurrentEntry() const {
  // Both parking values, -1 and the entry count, fall outside the range and give null.
  if (current_ < 0 || static_cast<size_t>(current_) >= entries_.size()) return nullptr;
  return entries_[static_cast<size_t>(current_)].get();
}

bool CPdfPageTextFinder::Find(IPdfWideString* text, uint32_t matchCase, uint32_t wholeWord, int32_t direction) {
  bool found = false;
  for (const auto& entry : entries_) {
    if (entry->finder && entry->finder->Find(text, matchCase, wholeWord, direction)) found = true;
  }
  // Parks before the first entry for a forward search and past the last for a backward one. With 3
  // entries a negative direction sets 3, and FindPrevious then starts at entry 2.
  current_ = direction >= 0 ? -1 : static_cast<int32_t>(entries_.size());
  return found;
}

bool CPdfPageTextFinder::FindNext() {
  const int32_t count = static_cast<int32_t>(entries_.size());
  // Begins with the current entry, whose finder may have further matches, and moves on only when
  // it has none. After a failed run current_ equals the count, so FindPrevious can turn back from
  // the last entry.
  for (int32_t i = std::max(current_, 0); i < count; ++i) {
    IPdfTextFinder* finder = entries_[static_cast<size_t>(i)]->finder.Get();
    if (finder && finder->FindNext()) {
      current_ = i;
      return true;
    }
  }
  current_ = count;
  return false;
}

bool CPdfPageTextFinder::FindPrevious() {
  const int32_t count = static_cast<int32_t>(entries_.size());
  for (int32_t i = std::min(current_, count - 1); i >= 0; --i) {
    IPdfTextFinder* finder = entries_[static_cast<size_t>(i)]->finder.Get();
    if (finder && finder->FindPrevious()) {
      current_ = i;
      return true;
    }
  }
  current_ = -1;
  return false;
}

uint32_t CPdfPageTextFinder::GetMatchQuadCount() {
  CFinderEntry* entry = CurrentEntry();
  return entry && entry->finder ? entry->finder->GetMatchQuadCount() : 0;
}

PdfRect CPdfPageTextFinder::GetMatchQuadRect(int32_t index) {
  CFinderEntry* entry = CurrentEntry();
  if (!entry || !entry->finder) return PdfRect{};
  // The entry's finder answers in its own content space; the matrix brings the rectangle to page
  // space.
  return TransformRect(entry->matrix, entry->finder->GetMatchQuadRect(index));
}

IPdfWideString* CPdfPageTextFinder::GetMatchText(int32_t startShift, int32_t endShift) {
  CFinderEntry* entry = CurrentEntry();
  return entry && entry->finder ? entry->finder->GetMatchText(startShift, endShift) : nullptr;
}

IPdfEditStep* CPdfPageTextFinder::Replace(IPdfWideString* text) {
  CFinderEntry* entry = CurrentEntry();
  if (!entry || !entry->finder) return nullptr;
  IPdfEditStep* step = entry->finder->Replace(text);
  if (step) entry->modified = true;
  return step;
}

IPdfEditStep* CPdfPageTextFinder::ReplaceAll(IPdfWideString* text) {
  if (entries_.empty()) return nullptr;
  PdfRef<CEditStepList> steps(CreateEditStepList());
  if (!steps) return nullptr;
  for (const auto& entry : entries_) {
    if (!entry->finder) continue;
    PdfRef<IPdfEditStep> step(entry->finder->ReplaceAll(text));
    if (!step) continue;
    // Flagged before the step is added, so the changed content is still written back when Add
    // fails.
    entry->modified = true;
    if (!steps->Add(step.Get())) return nullptr;
  }
  // The list may be empty here: a non-null result does not mean that something was replaced.
  return steps.Detach();
}

IPdfPageTextFinder* CreatePageTextFinder(IPdfPageTextFinder** out, IPdfPage* page) {
  if (out) *out = nullptr;
  CPdfPageTextFinder* finder = new (std::nothrow) CPdfPageTextFinder();
  if (!finder) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  bool filled = false;
  try {
    filled = finder->Fill(page);
  } catch (...) {
    filled = false;
  }
  if (!filled) {
    // Releasing the finder also drops the entries a failed or interrupted fill had already made.
    // *out was cleared at the start and stays null.
    finder->Release();
    return nullptr;
  }
  if (out) *out = finder;
  return finder;
}
