#include "pdf/model/page_object_ref.h"

#include "pdf/model/page_object_archive.h"

#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

void CPageObjectRef::GetBBox(CPdfiumRect* box) const { *box = object_->GetBBox(); }

void CPageObjectRef::SetBBox(const CPdfiumRect& box) { object_->SetBBox(box); }

bool CPageObjectRef::RecalcBBox() {
  if (!object_) return false;
  if (CPdfiumTextObject* text = object_->AsText()) {
    text->RecalcPositions();
  } else {
    object_->CalcBoundingBox();
  }
  return true;
}

void CPageObjectRef::GetMatrix(CPdfiumMatrix* matrix) const {
  if (object_) *matrix = object_->GetMatrix();
}

void CPageObjectRef::Transform(const CPdfiumMatrix& m) {
  object_->Transform(m);
  if (CPdfiumTextObject* text = object_->AsText()) {
    if (text->CountChars() == 0) text->ClearItems();
    // The CTM's linear part alone follows m; its translation plays no part.
    CPdfiumTextStateData* state = text->textState.GetWritable();
    CPdfiumMatrix linear = CPdfiumMatrix(m.a, m.b, m.c, m.d, 0, 0);
    state->SetCTM(state->GetCTM() * linear);
  }
  if (!object_->IsShading()) object_->TransformClipPath(m);
}

void CPageObjectRef::SetFillColor(const CPdfiumColor& color) {
  if (object_) object_->colorState.SetFillColor(color);
}

void CPageObjectRef::SetStrokeColor(const CPdfiumColor& color) {
  if (object_) object_->colorState.SetStrokeColor(color);
}

std::unique_ptr<std::vector<uint8_t>> CPageObjectRef::Serialize() const {
  if (!object_) return nullptr;
  auto buffer = std::make_unique<std::vector<uint8_t>>();
  if (!CPageObjectArchive(nullptr, object_).Save(buffer.get())) return nullptr;
  return buffer;
}
