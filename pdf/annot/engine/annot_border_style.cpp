/*
 * Gives annotations a BS border style to read and edit, through views that borrow a dictionary and
 * write straight into it. When BS is missing, GetAnnotBorderStyle builds one in the object list
 * from the older Border array. That new dictionary stays detached, so edits to it reach the
 * annotation only after SetAnnotBorderStyle. The widget functions forward to the same code.
 */
#include "pdf/annot/engine/annot_border_style.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"

namespace {
// Indexed by AnnotBorderStyleKind, so the order must follow the enum: code 1 gives "D", code 3
// gives "S".
constexpr const char* kStyleNames[] = {"B", "D", "I", "S", "U"};
}  // namespace

float CAnnotBorderStyle::GetBorderWidth() const { return PdfiumDictOrEmpty(dict_).GetNumberFor("W", 1.0f); }
void CAnnotBorderStyle::SetBorderWidth(float width) { annot_detail::WriteNumber(dict_, "W", width); }

int32_t CAnnotBorderStyle::GetBorderStyleKind() const {
  const CPdfiumByteString name = PdfiumDictOrEmpty(dict_).GetNameFor("S");
  if (name == "B") return kBorderBeveled;
  if (name == "D") return kBorderDashed;
  if (name == "I") return kBorderInset;
  if (name == "U") return kBorderUnderline;
  return kBorderSolid;
}

void CAnnotBorderStyle::SetBorderStyleKind(int32_t code) {
  // Keeps the index inside kStyleNames; any other code leaves S unchanged.
  if (code < 0 || code > 4) return;
  annot_detail::WriteName(dict_, "S", kStyleNames[code]);
}

void CAnnotBorderStyle::GetBorderDashArray(std::vector<int32_t>* out) const {
  if (!out) return;
  // Only a missing D means the default [3]. A D that is present but empty or not an array appends
  // nothing, and out is never cleared first.
  if (!dict_ || !dict_->KeyExist("D")) {
    out->push_back(3);
    return;
  }
  const CPdfiumArray* dashes = dict_->GetArrayFor("D");
  for (size_t i = 0; dashes && i < dashes->GetCount(); ++i) {
    out->push_back(static_cast<int32_t>(dashes->GetNumberAt(i)));
  }
}

void CAnnotBorderStyle::SetBorderDashArray(const std::vector<int32_t>& dashes) {
  if (!dict_) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (int32_t dash : dashes) array->AppendNew<CPdfiumNumber>(dash);
  dict_->SetFor("D", std::move(array));
}

CAnnotBorderStyle OpenBorderStyle(CPdfiumDictionary* dict, CPdfiumObjectList* objects) {
  if (!dict && objects) {
    dict = objects->NewIndirect<CPdfiumDictionary>();
    if (dict) dict->MarkModified();
  }
  return CAnnotBorderStyle(dict);
}

CAnnotBorderStyle CopyBorderStyle(const CAnnotBorderStyle& style, CPdfiumObjectList* objects) {
  if (!style.GetDict() || !objects) return CAnnotBorderStyle();
  std::unique_ptr<CPdfiumObject> copy = style.GetDict()->Clone();
  // Must come before the move, which leaves copy null; the list then keeps the dictionary alive
  // for the returned view.
  CPdfiumDictionary* dict = copy->AsDictionary();
  if (!objects->AddIndirectObject(std::move(copy))) return CAnnotBorderStyle();
  dict->MarkModified();
  return CAnnotBorderStyle(dict);
}

void SetAnnotBorderStyle(CAnnotHandle* handle, const CAnnotBorderStyle& style, CPdfiumObjectList* objects) {
  annot_detail::WriteDict(annot_detail::DictOf(handle), "BS", style.GetDict(), objects);
}

CAnnotBorderStyle GetAnnotBorderStyle(const CAnnotHandle* handle, CPdfiumObjectList* objects) {
  const CPdfiumDictionary* dict = annot_detail::DictOf(handle);
  if (!dict) return CAnnotBorderStyle();
  if (CPdfiumDictionary* bs = dict->GetDictFor("BS")) return CAnnotBorderStyle(bs);
  if (!objects) return CAnnotBorderStyle();
  CAnnotBorderStyle style = OpenBorderStyle(nullptr, objects);
  // Border [0 0 2 [3 2]] becomes W 2, S "D" and D [3 2]. With fewer than three elements W is not
  // written and reads as 1.
  const CPdfiumArray* border = dict->GetArrayFor("Border");
  if (border && border->GetCount() >= 3) style.SetBorderWidth(border->GetNumberAt(2));
  if (border && border->GetCount() == 4) {
    // An empty dash array leaves S unwritten, so the style reads as solid.
    if (const CPdfiumArray* dashes = border->GetArrayAt(3); dashes && dashes->GetCount() > 0) {
      std::vector<int32_t> values;
      for (size_t i = 0; i < dashes->GetCount(); ++i) values.push_back(dashes->GetIntegerAt(i));
      style.SetBorderStyleKind(kBorderDashed);
      style.SetBorderDashArray(values);
    }
  }
  return style;
}

CAnnotBorderStyle GetWidgetBorderStyle(const CAnnotHandle* handle, CPdfiumObjectList* objects) {
  return GetAnnotBorderStyle(handle, objects);
}

void SetWidgetBorderStyle(CAnnotHandle* handle, const CAnnotBorderStyle& style, CPdfiumObjectList* objects) {
  SetAnnotBorderStyle(handle, style, objects);
}
