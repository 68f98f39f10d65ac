/*
 * Reads and writes appearance characteristics straight in the wrapped dictionary, keeping no copy.
 * When an annotation has no MK, WrapAnnotMK can hand out a new indirect dictionary, and edits to
 * it reach the annotation only once SetMKEntry links it; GetMKIconFitDict and SetMKIconFit work as
 * the same kind of pair for IF. Icon images pass through WrapImageAsForm, which turns an image
 * stream into a form that draws it, before they are stored under an icon key.
 */
#include "pdf/annot/engine/annot_mk_dict.h"

#include <memory>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/icon_fit_dict.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_resource_cache.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/annot/pdfium_appearance_settings.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"

using namespace annot_detail;

namespace {

// The result says that the key exists, not that components were read: a transparent colour returns
// true and adds nothing. Components are appended, so the caller passes an empty vector to get this
// colour alone; a null vector just tests for presence.
bool ReadMKColor(const CPdfiumDictionary* dict, const char* key, std::vector<float>* color) {
  if (!dict || !dict->KeyExist(key)) return false;
  const CPdfiumAppearanceSettings settings(dict);
  int count = 0;
  switch (settings.GetColorType(key)) {
    case PdfiumMKColorType::kGray:
      count = 1;
      break;
    case PdfiumMKColorType::kRGB:
      count = 3;
      break;
    case PdfiumMKColorType::kCMYK:
      count = 4;
      break;
    case PdfiumMKColorType::kTransparent:
      break;
  }
  for (int i = 0; color && i < count; ++i) color->push_back(settings.GetColorComponent(key, i));
  return true;
}

void WriteMKColor(CPdfiumDictionary* dict, const char* key, const std::vector<float>& color) {
  // Components past the third are ignored, so four CMYK values would be written as if the first
  // three were RGB.
  if (!dict || color.size() < 3) return;
  // Clamps before the cast, since converting a float outside the integer's range is undefined. 0.5
  // becomes 127.5 and is cut to 127; 1.2 becomes 306 and is held at 255.
  auto channel = [](float value) {
    const float scaled = value * 255.0f;
    return scaled <= 0.0f ? 0u : scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
  };
  // Packs the channels below a full alpha byte: {1, 0.5, 0} gives 0xFFFF7F00.
  const uint32_t argb = 0xFF000000u | (channel(color[0]) << 16) | (channel(color[1]) << 8) | channel(color[2]);
  CPdfiumAppearanceSettings::SetColor(dict, key, argb);
}

}  // namespace

int32_t CAnnotMKDict::GetMKRotation() const { return PdfiumDictOrEmpty(dict_).GetIntegerFor("R"); }
void CAnnotMKDict::SetMKRotation(int32_t rotation) { WriteInteger(dict_, "R", rotation); }
bool CAnnotMKDict::GetMKBorderColor(std::vector<float>* color) const { return ReadMKColor(dict_, "BC", color); }
bool CAnnotMKDict::GetMKBackgroundColor(std::vector<float>* color) const { return ReadMKColor(dict_, "BG", color); }
void CAnnotMKDict::SetMKBorderColor(const std::vector<float>& color) { WriteMKColor(dict_, "BC", color); }
void CAnnotMKDict::SetMKBackgroundColor(const std::vector<float>& color) { WriteMKColor(dict_, "BG", color); }
void CAnnotMKDict::RemoveMKBorderColor() {
  if (dict_) dict_->RemoveFor("BC");
}
void CAnnotMKDict::RemoveMKBackgroundColor() {
  if (dict_) dict_->RemoveFor("BG");
}
CPdfiumWideString CAnnotMKDict::GetMKCaption(const char* key) const {
  return PdfiumDictOrEmpty(dict_).GetUnicodeTextFor(key);
}
void CAnnotMKDict::SetMKCaption(const char* key, const CPdfiumWideString& caption) { WriteText(dict_, key, caption); }
CPdfiumStream* CAnnotMKDict::GetMKIconImage(const char* key) const {
  CPdfiumStream* icon = PdfiumDictOrEmpty(dict_).GetStreamFor(key);
  return icon ? GetSingleImageXObject(icon) : nullptr;
}
void CAnnotMKDict::SetMKIconImage(const char* key, CPdfiumStream* image, CEngineDocument* document) {
  CPdfiumObjectList* objects = document ? document->GetPdfDocument() : nullptr;
  CPdfiumStream* form = WrapImageAsForm(image, document);
  if (!dict_ || !form || !objects) return;
  // PDF streams must be indirect objects, so a form still direct is registered first. One that
  // already sits inside another object cannot be, and the icon stays unchanged.
  if (form->IsDirect()) {
    if (form->GetParent() || !objects->AddIndirectObject(form)) return;
    form->MarkModified();
  }
  dict_->SetFor(key, form, objects);
}
CIconFitDict CAnnotMKDict::GetMKIconFitDict(CPdfiumObjectList* objects) const {
  if (CPdfiumDictionary* fit = PdfiumDictOrEmpty(dict_).GetDictFor("IF")) return CIconFitDict(fit);
  // The new fit dictionary is not in MK yet; pass the view to SetMKIconFit to attach it. A view
  // without dictionary gets an empty fit even when an object list is given.
  return dict_ && objects ? OpenIconFit(nullptr, objects) : CIconFitDict();
}
void CAnnotMKDict::SetMKIconFit(const CIconFitDict& fit, CPdfiumObjectList* objects) {
  WriteDict(dict_, "IF", fit.GetDict(), objects);
}
int32_t CAnnotMKDict::GetMKTextPosition() const { return PdfiumDictOrEmpty(dict_).GetIntegerFor("TP"); }
void CAnnotMKDict::SetMKTextPosition(int32_t position) { WriteInteger(dict_, "TP", position); }

CAnnotMKDict WrapAnnotMK(const CAnnotHandle* handle, CPdfiumObjectList* objects) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return CAnnotMKDict();
  if (CPdfiumDictionary* mk = dict->GetDictFor("MK")) return CAnnotMKDict(mk);
  if (!objects) return CAnnotMKDict();
  // Until SetMKEntry has run, each call with an object list makes another dictionary, so edit and
  // attach the same returned view.
  CPdfiumDictionary* mk = objects->NewIndirect<CPdfiumDictionary>();
  if (mk) mk->MarkModified();
  return CAnnotMKDict(mk);
}

void SetMKEntry(CAnnotHandle* handle, const CAnnotMKDict& mk, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "MK", mk.GetDict(), objects);
}

CPdfiumStream* WrapImageAsForm(CPdfiumStream* image, CEngineDocument* document) {
  if (!image || !image->GetDict()) return nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfResourceCache* cache = document ? document->GetResourceCache() : nullptr;
  // Without document or resource cache no form can be built, and the caller gets the image stream
  // itself back.
  if (!cache || !pdf) return image;
  const CPdfiumDictionary* dict = image->GetDict();
  if (dict->GetNameFor("Subtype") != "Image") return image;
  const float width = dict->GetNumberFor("Width");
  const float height = dict->GetNumberFor("Height");
  // The form's box takes the image's pixel size as units: a 200 x 100 image gives a box from 0,0
  // to 200,100.
  CPdfiumForm* form = cache->CreateFormXObject(pdf, CPdfiumRect::FromLRBT(0, width, 0, height));
  if (!form) return nullptr;
  // The copy becomes an indirect object, so that the form draws it as an
  // image XObject of its resources.
  std::unique_ptr<CPdfiumObject> copy = image->Clone();
  // Taken before the move below hands the copy to the object list; the raw pointer stays usable
  // because the list then keeps the stream.
  CPdfiumStream* stream = copy->AsStream();
  if (!stream || !pdf->AddIndirectObject(std::move(copy))) return nullptr;
  stream->MarkModified();
  auto object = std::make_unique<CPdfiumImageObject>();
  object->image = std::make_shared<CPdfiumImage>(pdf, stream);
  // PDF draws an image in the unit square, so the matrix scales it to the form's box, 200 0 0 100
  // 0 0 in the example above. The bounding box depends on the matrix and is computed after it.
  object->matrix = CPdfiumMatrix(width, 0, 0, height, 0, 0);
  object->CalcBoundingBox();
  form->AddTail(std::move(object));
  // So far the image is only an object in the form's list. Generating the content writes the
  // drawing operators into the stream that is returned.
  CPageContentGenerator generator(form, true);
  if (!generator.GenerateContent()) return nullptr;
  return form->GetStream();
}
