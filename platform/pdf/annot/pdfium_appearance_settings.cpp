#include "platform/pdf/annot/pdfium_appearance_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

uint32_t Channel(float value) {
  float clamped = std::clamp(value, 0.0f, 1.0f);
  return static_cast<uint32_t>(std::lround(clamped * 255.0f));
}

}  // namespace

bool CPdfiumAppearanceSettings::HasMKEntry(std::string_view key) const { return mk_ && mk_->KeyExist(key); }

int CPdfiumAppearanceSettings::GetRotation() const { return PdfiumDictOrEmpty(mk_).GetIntegerFor("R"); }

PdfiumMKColorType CPdfiumAppearanceSettings::GetColorType(std::string_view key) const {
  const CPdfiumArray* array = PdfiumDictOrEmpty(mk_).GetArrayFor(key);
  switch (array ? array->GetCount() : 0) {
    case 1:
      return PdfiumMKColorType::kGray;
    case 3:
      return PdfiumMKColorType::kRGB;
    case 4:
      return PdfiumMKColorType::kCMYK;
    default:
      return PdfiumMKColorType::kTransparent;
  }
}

float CPdfiumAppearanceSettings::GetColorComponent(std::string_view key, int index) const {
  const CPdfiumArray* array = PdfiumDictOrEmpty(mk_).GetArrayFor(key);
  return array && index >= 0 ? array->GetNumberAt(static_cast<size_t>(index)) : 0.0f;
}

uint32_t CPdfiumAppearanceSettings::GetColorARGB(std::string_view key, PdfiumMKColorType* type) const {
  PdfiumMKColorType kind = GetColorType(key);
  if (type) *type = kind;
  float r = 0, g = 0, b = 0;
  switch (kind) {
    case PdfiumMKColorType::kTransparent:
      return 0;
    case PdfiumMKColorType::kGray:
      r = g = b = GetColorComponent(key, 0);
      break;
    case PdfiumMKColorType::kRGB:
      r = GetColorComponent(key, 0);
      g = GetColorComponent(key, 1);
      b = GetColorComponent(key, 2);
      break;
    case PdfiumMKColorType::kCMYK: {
      float k = GetColorComponent(key, 3);
      r = (1 - GetColorComponent(key, 0)) * (1 - k);
      g = (1 - GetColorComponent(key, 1)) * (1 - k);
      b = (1 - GetColorComponent(key, 2)) * (1 - k);
      break;
    }
  }
  return 0xFF000000u | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

void CPdfiumAppearanceSettings::SetColor(CPdfiumDictionary* mk, std::string_view key, uint32_t argb) {
  if (!mk) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (int shift : {16, 8, 0}) array->AppendNew<CPdfiumNumber>(static_cast<float>((argb >> shift) & 0xFF) / 255.0f);
  mk->SetFor(key, std::move(array));
}

CPdfiumWideString CPdfiumAppearanceSettings::GetCaption(std::string_view key) const {
  return PdfiumDictOrEmpty(mk_).GetUnicodeTextFor(key);
}

CPdfiumStream* CPdfiumAppearanceSettings::GetIcon(std::string_view key) const {
  return PdfiumDictOrEmpty(mk_).GetStreamFor(key);
}

CPdfiumIconFit CPdfiumAppearanceSettings::GetIconFit() const {
  return CPdfiumIconFit(PdfiumDictOrEmpty(mk_).GetDictFor("IF"));
}

int CPdfiumAppearanceSettings::GetTextPosition() const { return PdfiumDictOrEmpty(mk_).GetIntegerFor("TP"); }
