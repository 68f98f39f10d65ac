#include "pdf/model/stream_filter_list.h"

#include <vector>

#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

void AddName(const CPdfiumObject* object, std::vector<CPdfiumByteString>* names) {
  if (!object || !(object->IsName() || object->IsString())) return;
  CPdfiumByteString text = object->GetString();
  if (!text.IsEmpty()) names->push_back(std::move(text));
}

}  // namespace

size_t CStreamFilterList::Load() {
  names_.clear();
  if (!stream_ || !stream_->GetDict()) return 0;
  const CPdfiumObject* filter = stream_->GetDict()->GetDirectObjectFor("Filter");
  if (const CPdfiumArray* array = filter ? filter->AsArray() : nullptr) {
    for (size_t i = 0; i < array->GetCount(); ++i) AddName(array->GetDirectObjectAt(i), &names_);
  } else {
    AddName(filter, &names_);
  }
  return names_.size();
}

CPdfiumByteString CStreamFilterList::GetAt(size_t index) const {
  return index < names_.size() ? names_[index] : CPdfiumByteString();
}

bool CStreamFilterList::Contains(std::string_view name) const {
  for (const CPdfiumByteString& n : names_) {
    if (n == name) return true;
  }
  return false;
}

void CStreamFilterList::CompressFlate(bool onlyIfSmaller) {
  if (!stream_ || !stream_->GetDict() || Load() != 0) return;
  const int64_t oldSize = stream_->GetRawSize();
  std::vector<uint8_t> data;
  if (!stream_->GetRawData(&data)) return;
  std::vector<uint8_t> encoded;
  if (!PdfiumFlateEncode(data.data(), data.size(), &encoded)) return;
  if (onlyIfSmaller && static_cast<int64_t>(encoded.size()) >= oldSize) return;
  stream_->SetData(std::move(encoded), true);
  stream_->GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
}
