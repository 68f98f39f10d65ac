#include "pdf/annot/engine/explicit_dest.h"

#include <memory>
#include <string_view>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {
constexpr std::string_view kFitNames[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};
}  // namespace

std::vector<float> GetArrayNumbers(const CPdfiumArray* array) {
  std::vector<float> numbers;
  if (!array) return numbers;
  numbers.reserve(array->GetCount());
  for (size_t i = 0; i < array->GetCount(); ++i) numbers.push_back(array->GetNumberAt(i));
  return numbers;
}

float GetNumberAt(const std::vector<float>& numbers, size_t index) {
  return index < numbers.size() ? numbers[index] : 0.0f;
}

void ReadExplicitDest(ExplicitDestRecord* record, const CPdfiumArray* dest, CEngineDocument* document) {
  if (!record || !dest || dest->GetCount() < 2) return;
  const std::vector<float> numbers = GetArrayNumbers(dest);
  const CPdfiumObject* first = dest->GetDirectObjectAt(0);
  if (!first) return;
  if (first->IsDictionary()) {
    record->page = 0;
    const int count = document ? document->GetPageCount() : 0;
    for (int index = 0; index < count; ++index) {
      std::shared_ptr<CEnginePage> page = document->GetPage(index);
      const CPdfiumDictionary* dict = page ? page->GetPageDict() : nullptr;
      if (dict && first->GetObjNum() && dict->GetObjNum() == first->GetObjNum()) {
        record->page = static_cast<uint64_t>(index) + 1;
        break;
      }
    }
  } else if (first->IsNumber() && first->GetInteger() >= 0) {
    record->page = static_cast<uint64_t>(first->GetInteger()) + 1;
  } else {
    record->page = 0;
  }
  const CPdfiumByteString fit = dest->GetNameAt(1);
  uint32_t mode = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if (fit.AsView() == kFitNames[i]) mode = i + 1;
  }
  if (!mode) return;
  record->mode = mode;
  switch (mode) {
    case 1:
      record->left = GetNumberAt(numbers, 2);
      record->top = GetNumberAt(numbers, 3);
      record->zoom = GetNumberAt(numbers, 4);
      break;
    case 3:
    case 7:
      record->top = GetNumberAt(numbers, 2);
      break;
    case 4:
    case 8:
      record->left = GetNumberAt(numbers, 2);
      break;
    case 5:
      record->left = GetNumberAt(numbers, 2);
      record->bottom = GetNumberAt(numbers, 3);
      record->right = GetNumberAt(numbers, 4);
      record->top = GetNumberAt(numbers, 5);
      break;
    default:
      break;
  }
}
