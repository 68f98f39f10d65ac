// The resource dictionary repairs of CPdfAContentWalker.

#include <memory>
#include <string_view>
#include <vector>

#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_image_fixer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

constexpr std::string_view kPdfABlendModes[] = {
    "Normal",    "Compatible", "Multiply",   "Screen",    "Overlay",    "Darken",
    "Lighten",   "ColorDodge", "ColorBurn",  "HardLight", "SoftLight",  "Difference",
    "Exclusion", "Hue",        "Saturation", "Color",     "Luminosity",
};

bool IsKeptBlendMode(std::string_view mode) {
  for (std::string_view kept : kPdfABlendModes) {
    if (mode == kept) return true;
  }
  return false;
}

}  // namespace

bool CPdfAContentWalker::FixResources(CPdfiumDictionary* resources) {
  return resources && FixXObjectResources(resources) && FixExtGStateResources(resources) &&
         FixColorSpaceResources(resources) && FixPatternResources(resources) && FixPropertiesResources(resources);
}

bool CPdfAContentWalker::FixXObjectResources(CPdfiumDictionary* resources) {
  if (!resources || !list_ || !list_->IsParsed()) return false;
  CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
  if (!xobjects) return true;
  std::vector<CPdfiumByteString> postscript;
  for (size_t i = 0; i < xobjects->GetCount(); ++i) {
    CPdfiumObject* value = xobjects->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumDictionary* dict = direct ? direct->GetDict() : nullptr;
    if (!dict) continue;
    const CPdfiumByteString subtype = dict->GetNameFor("Subtype");
    if (subtype == "Form") {
      if (dict->GetNameFor("Subtype2") == "PS") dict->RemoveFor("Subtype2");
      for (const char* key : {"Ref", "OPI", "PS"}) dict->RemoveFor(key);
    } else if (subtype == "PS") {
      postscript.push_back(xobjects->GetKeyAt(i));
    } else if (subtype == "Image") {
      CPdfiumStream* stream = direct->AsStream();
      if (stream && drawnImages_.count(stream->GetObjNum())) continue;
      if (!FixImage(converter_, this, stream, false)) return false;
    }
  }
  for (const CPdfiumByteString& key : postscript) xobjects->RemoveFor(key.AsView());
  return true;
}

bool CPdfAContentWalker::FixExtGStateResources(CPdfiumDictionary* resources) {
  if (!resources) return false;
  CPdfiumDictionary* states = resources->GetDictFor("ExtGState");
  if (!states) return true;
  for (size_t i = 0; i < states->GetCount(); ++i) {
    CPdfiumObject* value = states->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumDictionary* state = direct && direct->IsDictionary() ? direct->GetDict() : nullptr;
    if (!state) continue;
    if (!state->IsDirect() && !converter_->MarkGraphicsStateFixed(state->GetObjNum())) continue;
    for (const char* key : {"TR", "HTP", "HT"}) state->RemoveFor(key);
    if (state->KeyExist("TR2")) state->SetNewFor<CPdfiumName>("TR2", CPdfiumByteString("Default"));
    state->RemoveFor("HalftoneName");
    const CPdfiumObject* opm = state->GetDirectObjectFor("OPM");
    if (opm && opm->IsNumber() && state->GetIntegerFor("OPM") == 1) state->SetNewFor<CPdfiumNumber>("OPM", int32_t{0});
    const CPdfiumObject* bm = state->GetDirectObjectFor("BM");
    if (bm && bm->IsName() && !bm->GetString().IsEmpty() && !IsKeptBlendMode(bm->GetString().AsView())) {
      state->SetNewFor<CPdfiumName>("BM", CPdfiumByteString("Normal"));
    }
    const CPdfiumDictionary* mask = state->GetDictFor("SMask");
    if (CPdfiumStream* group = mask ? mask->GetStreamFor("G") : nullptr) {
      CPdfiumDocument* pdf = list_ ? list_->GetDocument() : nullptr;
      if (!pdf) return false;
      CPdfiumForm form(pdf, nullptr, group);
      form.ParseContent();
      if (!CPdfAContentWalker(converter_, &form, true, cmykUsed_ != 0).Walk(nullptr)) return false;
    }
  }
  return true;
}

bool CPdfAContentWalker::FixColorSpaceResources(CPdfiumDictionary* resources) {
  CPdfiumDocument* pdf = list_ ? list_->GetDocument() : nullptr;
  if (!pdf || !resources || !converter_) return false;
  CPdfiumDictionary* spaces = resources->GetDictFor("ColorSpace");
  if (!spaces) {
    spaces = pdf->NewIndirect<CPdfiumDictionary>();
    if (!spaces) return false;
    resources->SetFor("ColorSpace", spaces, pdf);
  }
  const std::vector<CPdfiumByteString> keys = spaces->GetKeys();
  for (const CPdfiumByteString& key : keys) {
    if (!spaces->GetObjectFor(key.AsView())) return false;
    if (!ConvertColorSpaceEntry(this, spaces, key.ToStdString().c_str(), false)) return false;
  }
  if (cmykUsed_ && !spaces->KeyExist("DefaultCMYK")) {
    CPdfiumArray* cmyk = converter_->GetCmykColorSpace();
    if (!cmyk) return false;
    spaces->SetFor("DefaultCMYK", cmyk, pdf);
  }
  return true;
}

bool CPdfAContentWalker::FixPatternResources(CPdfiumDictionary* resources) {
  if (!resources) return false;
  CPdfiumDictionary* patterns = resources->GetDictFor("Pattern");
  if (!patterns) return true;
  for (size_t i = 0; i < patterns->GetCount(); ++i) {
    CPdfiumObject* value = patterns->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumDictionary* pattern = direct ? direct->GetDict() : nullptr;
    CPdfiumObject* shadingObject = pattern ? pattern->GetDirectObjectFor("Shading") : nullptr;
    CPdfiumDictionary* shading = shadingObject ? shadingObject->GetDict() : nullptr;
    if (shading && !FixShadingDictionary(this, shading)) return false;
  }
  return true;
}

bool CPdfAContentWalker::FixPropertiesResources(CPdfiumDictionary* resources) {
  if (!resources || !converter_) return false;
  CPdfiumDictionary* properties = resources->GetDictFor("Properties");
  if (!properties) return true;
  for (size_t i = 0; i < properties->GetCount(); ++i) {
    CPdfiumObject* value = properties->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumDictionary* dict = direct ? direct->GetDict() : nullptr;
    if (dict && dict->GetStreamFor("Metadata")) dict->RemoveFor("Metadata");
  }
  return true;
}

CPdfiumArray* CPdfAContentWalker::FindColorantArray(const CPdfiumByteString& name) const {
  if (name.IsEmpty() || !list_) return nullptr;
  CPdfiumDictionary* holder = list_->GetDict();
  if (holder && holder->GetObjNum() == 0 && list_->GetStream()) holder = list_->GetStream()->GetDict();
  CPdfiumDictionary* resources = holder ? holder->GetDictFor("Resources") : nullptr;
  CPdfiumDictionary* spaces = resources ? resources->GetDictFor("ColorSpace") : nullptr;
  if (!spaces) return nullptr;
  for (size_t i = 0; i < spaces->GetCount(); ++i) {
    CPdfiumObject* value = spaces->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumArray* array = direct ? direct->AsArray() : nullptr;
    if (array && array->GetCount() > 1 && array->GetNameAt(1) == name) return array;
  }
  return nullptr;
}

CPdfiumByteString CPdfAContentWalker::FindResourceName(const CPdfiumObject* object, const char* category) const {
  CPdfiumDictionary* resources = list_ ? list_->GetResources() : nullptr;
  CPdfiumDictionary* entries = resources && category ? resources->GetDictFor(category) : nullptr;
  const uint32_t number = object ? object->GetObjNum() : 0;
  if (!entries || number == 0) return {};
  for (size_t i = 0; i < entries->GetCount(); ++i) {
    const CPdfiumObject* value = entries->GetValueAt(i);
    const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (direct && direct->GetObjNum() == number) return entries->GetKeyAt(i);
  }
  return {};
}
