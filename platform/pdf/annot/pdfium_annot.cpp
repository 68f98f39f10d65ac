#include "platform/pdf/annot/pdfium_annot.h"

#include <array>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

// Subtype names by code; index 0 (unknown) is empty.
constexpr std::array<std::string_view, 27> kSubtypeNames = {
    "",          "Text",     "Link",      "FreeText",       "Line",  "Square", "Circle",
    "Polygon",   "PolyLine", "Highlight", "Underline",      "Squiggly", "StrikeOut", "Stamp",
    "Caret",     "Ink",      "Popup",     "FileAttachment", "Sound", "Movie",  "Widget",
    "Screen",    "PrinterMark", "TrapNet", "Watermark",     "3D",    "Redact",
};

std::string_view ModeKey(PdfiumAppearanceMode mode) {
  switch (mode) {
    case PdfiumAppearanceMode::kRollover:
      return "R";
    case PdfiumAppearanceMode::kDown:
      return "D";
    case PdfiumAppearanceMode::kNormal:
      break;
  }
  return "N";
}

}  // namespace

CPdfiumAnnot::CPdfiumAnnot(CPdfiumDictionary* dict, CPdfiumDocument* document) : dict_(dict), document_(document) {}

CPdfiumAnnot::~CPdfiumAnnot() = default;

PdfiumAnnotSubtype CPdfiumAnnot::GetSubtype() const {
  return dict_ ? StringToSubtype(dict_->GetNameFor("Subtype").AsView()) : PdfiumAnnotSubtype::kUnknown;
}

PdfiumAnnotSubtype CPdfiumAnnot::StringToSubtype(std::string_view name) {
  if (name.empty()) return PdfiumAnnotSubtype::kUnknown;
  for (size_t code = 1; code < kSubtypeNames.size(); ++code) {
    if (kSubtypeNames[code] == name) return static_cast<PdfiumAnnotSubtype>(code);
  }
  return PdfiumAnnotSubtype::kUnknown;
}

std::string_view CPdfiumAnnot::SubtypeToString(PdfiumAnnotSubtype subtype) {
  size_t code = static_cast<size_t>(subtype);
  return code < kSubtypeNames.size() ? kSubtypeNames[code] : std::string_view();
}

bool CPdfiumAnnot::IsMarkup(PdfiumAnnotSubtype subtype) {
  int code = static_cast<int>(subtype);
  if (code <= 0 || code > static_cast<int>(PdfiumAnnotSubtype::kRedact)) return false;
  if (subtype == PdfiumAnnotSubtype::kLink || subtype == PdfiumAnnotSubtype::kPopup) return false;
  return code < static_cast<int>(PdfiumAnnotSubtype::kMovie) || subtype == PdfiumAnnotSubtype::kRedact;
}

uint32_t CPdfiumAnnot::GetFlags() const {
  return dict_ ? static_cast<uint32_t>(dict_->GetIntegerFor("F")) : 0;
}

CPdfiumRect CPdfiumAnnot::GetRect() const {
  if (!dict_) return CPdfiumRect();
  CPdfiumRect rect = dict_->GetRectFor("Rect");
  rect.Normalize();
  return rect;
}

CPdfiumByteString CPdfiumAnnot::GetAppearanceState() const {
  return dict_ ? dict_->GetNameFor("AS") : CPdfiumByteString();
}

bool CPdfiumAnnot::IsVisible(bool printing) const {
  uint32_t flags = GetFlags();
  if (flags & pdfium_annot_flags::kHidden) return false;
  if (printing) return (flags & pdfium_annot_flags::kPrint) != 0;
  return (flags & pdfium_annot_flags::kNoView) == 0;
}

CPdfiumStream* CPdfiumAnnot::GetAnnotAP(const CPdfiumDictionary* annotDict, PdfiumAppearanceMode mode) {
  if (!annotDict) return nullptr;
  const CPdfiumDictionary* ap = annotDict->GetDictFor("AP");
  if (!ap) return nullptr;
  CPdfiumObject* entry = ap->GetDirectObjectFor(ModeKey(mode));
  if (!entry && mode != PdfiumAppearanceMode::kNormal) entry = ap->GetDirectObjectFor("N");
  if (!entry) return nullptr;
  if (CPdfiumStream* stream = entry->AsStream()) return stream;
  const CPdfiumDictionary* states = entry->AsDictionary();
  if (!states) return nullptr;
  CPdfiumByteString state = annotDict->GetNameFor("AS");
  if (state.IsEmpty()) {
    CPdfiumObject* value = PdfiumGetFieldAttr(annotDict, "V");
    const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (direct && direct->IsName() && states->GetStreamFor(direct->GetString().AsView())) {
      state = direct->GetString();
    } else {
      state = "Off";
    }
  }
  return states->GetStreamFor(state.AsView());
}

CPdfiumMatrix CPdfiumAnnot::GetAPMatrix(const CPdfiumRect& rect, const CPdfiumDictionary* formDict) {
  if (!formDict) return CPdfiumMatrix();
  CPdfiumRect box = formDict->GetRectFor("BBox");
  box.Normalize();
  CPdfiumMatrix formMatrix = formDict->GetMatrixFor("Matrix");
  CPdfiumRect mapped = formMatrix.TransformRect(box);
  if (mapped.IsEmpty()) return formMatrix;
  CPdfiumRect target = rect;
  target.Normalize();
  float sx = target.Width() / mapped.Width();
  float sy = target.Height() / mapped.Height();
  CPdfiumMatrix fit(sx, 0, 0, sy, target.left - mapped.left * sx, target.bottom - mapped.bottom * sy);
  return formMatrix * fit;
}

CPdfiumForm* CPdfiumAnnot::GetAPForm(CPdfiumPageObjects* page, PdfiumAppearanceMode mode) {
  CPdfiumStream* stream = GetAPStream(mode);
  if (!stream) return nullptr;
  std::unique_ptr<CPdfiumForm>& form = cachedForms_[mode];
  if (!form || form->GetStream() != stream) {
    CPdfiumDictionary* resources = page ? page->GetResources() : nullptr;
    form = std::make_unique<CPdfiumForm>(document_, resources, stream, resources);
    form->ParseContent();
  }
  return form.get();
}

void CPdfiumAnnot::ClearCachedAP() {
  cachedForms_.clear();
  if (owner_) owner_->ResetDisplay();
}
