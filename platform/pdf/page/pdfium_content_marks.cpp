#include "platform/pdf/page/pdfium_content_marks.h"

#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"

const CPdfiumDictionary* CPdfiumContentMarkItem::GetParam() const {
  switch (kind_) {
    case PdfiumMarkParamKind::kPropertiesResource:
      return resource_;
    case PdfiumMarkParamKind::kDirectDictionary:
      return direct_.get();
    default:
      return nullptr;
  }
}

int32_t CPdfiumContentMarkItem::GetMarkedContentID() const {
  if (kind_ == PdfiumMarkParamKind::kMCID) return mcid_;
  const CPdfiumDictionary* dict = GetParam();
  if (!dict) return -1;
  const CPdfiumObject* mcid = dict->GetDirectObjectFor("MCID");
  return mcid && mcid->IsNumber() ? mcid->GetInteger() : -1;
}

void CPdfiumContentMarkItem::SetPropertiesResource(const CPdfiumDictionary* dict, CPdfiumByteString name) {
  kind_ = PdfiumMarkParamKind::kPropertiesResource;
  resource_ = dict;
  propertyName_ = std::move(name);
  direct_ = nullptr;
}

void CPdfiumContentMarkItem::SetDirectDictionary(const CPdfiumDictionary& dict) {
  kind_ = PdfiumMarkParamKind::kDirectDictionary;
  std::unique_ptr<CPdfiumObject> copy = dict.Clone();
  direct_.reset(copy.release()->AsDictionary());
  resource_ = nullptr;
}

void CPdfiumContentMarkItem::SetMarkedContentID(int32_t mcid) {
  kind_ = PdfiumMarkParamKind::kMCID;
  mcid_ = mcid;
  resource_ = nullptr;
  direct_ = nullptr;
}

bool CPdfiumContentMarkItem::IsSame(const CPdfiumContentMarkItem& other) const {
  if (tag_ != other.tag_ || kind_ != other.kind_) return false;
  switch (kind_) {
    case PdfiumMarkParamKind::kPropertiesResource:
      return resource_ == other.resource_ && propertyName_ == other.propertyName_;
    case PdfiumMarkParamKind::kDirectDictionary:
      return direct_ == other.direct_ || PdfiumDeepEqual(direct_.get(), other.direct_.get());
    case PdfiumMarkParamKind::kMCID:
      return mcid_ == other.mcid_;
    default:
      return true;
  }
}

void CPdfiumContentMarks::RemoveLastItem() {
  if (CountItems() == 0) return;
  GetWritable()->pop_back();
}

int32_t CPdfiumContentMarks::GetMarkedContentID() const {
  for (size_t i = CountItems(); i-- > 0;) {
    int32_t mcid = GetItem(i).GetMarkedContentID();
    if (mcid >= 0) return mcid;
  }
  return -1;
}
