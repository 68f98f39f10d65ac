/*
 * Restricts a text model to one rectangle by cutting the page's text first and filtering it
 * second. Build must cut before it hands the filter to the base class, because the filter judges
 * whole object boxes and would drop an object that crosses the border, including its characters
 * inside.
 */
#include "textedit/layout/region_page/region_text_edit_page.h"

#include <memory>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace textedit {

namespace {

// Takes copies, since Normalize and Intersect change the rectangles they work on.
bool Meets(CPdfiumRect a, CPdfiumRect b) {
  a.Normalize();
  b.Normalize();
  a.Intersect(b);
  return !a.IsEmpty();
}

}  // namespace

CRegionTextEditPage::CRegionTextEditPage(CEngineDocument* document, CPdfiumPage* page, const CPdfiumRect& region,
                                         uint32_t buildMode)
    : CTextEditPage(document, page, buildMode), region_(region) {}

std::shared_ptr<CRegionTextEditPage> CRegionTextEditPage::Create(CEngineDocument* document, CPdfiumPage* page,
                                                                 const CPdfiumRect& region, uint32_t buildMode) {
  auto model = std::make_shared<CRegionTextEditPage>(document, page, region, buildMode);
  // The weak reference needs an existing shared owner, so the constructor cannot set it; a model
  // constructed directly lacks it.
  model->SetWeakSelf(model);
  return model;
}

int32_t CRegionTextEditPage::Build() {
  SplitTextObjectsAtRegion(this);
  return CTextEditPage::Build([this](const CPdfiumPageObject* object) { return Contains(object); });
}

bool CRegionTextEditPage::Contains(const CPdfiumPageObject* object) const {
  return object && region_.Contains(object->GetBBox());
}

void CRegionTextEditPage::SplitTextObjectsAtRegion(CRegionTextEditPage* model) {
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  if (!page) return;
  // From the last object to the first: the pieces go right after the
  // object they come from, so they are never walked again.
  std::vector<CPdfiumRect> boxes;
  PdfiumObjectPosition previous = nullptr;
  for (PdfiumObjectPosition p = page->GetTailPosition(); p; p = previous) {
    previous = CPdfiumPageObjects::GetPrevPosition(p);
    CPdfiumPageObject* object = p->object;
    if (!object) continue;
    CPdfiumTextObject* text = object->AsText();
    if (!text || text->CountChars() < 2) continue;
    CTextObjectRef ref(object);
    if (!Meets(ref.GetEndPosition(), model->region_)) continue;
    ref.GetCharBoxes(text->GetTextMatrix(), &boxes);
    const int n = static_cast<int>(boxes.size());
    if (n < 2) continue;
    bool inside = model->region_.Contains(boxes[static_cast<size_t>(n - 1)]);
    // Cutting from the end keeps indices 0..i valid in the shortened object. If of five characters
    // only 1 to 3 lie inside, the first cut splits off 4 and the second splits off 1 to 3; each
    // piece goes right after the object, so the list reads 0, 1 to 3, 4.
    for (int i = n - 2; i >= 0; --i) {
      const bool c = model->region_.Contains(boxes[static_cast<size_t>(i)]);
      if (c == inside) continue;
      // The object keeps characters 0..i; the rest follows it in the list.
      std::unique_ptr<CPdfiumPageObject> tail(CTextObjectRef(object).SplitKeepHead(i + 1, false));
      // The page's list takes ownership of the piece; without a piece nothing is inserted.
      if (tail) page->InsertAfter(p, tail.release());
      inside = c;
    }
  }
}

}  // namespace textedit
