/*
 * Replaces or converts one array element in place. A CMYK name is swapped for the converter's CMYK
 * space, a nested array goes through the array converter one level deeper, and anything else is
 * left alone with success. The nested result decides whether the element itself is overwritten.
 */
#include "pdf/security/pdfa/pdfa_color_space_element_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_array_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"

CPdfAColorSpaceElementConverter::CPdfAColorSpaceElementConverter(CPdfAContentWalker* walker, bool inlineImage,
                                                                 std::shared_ptr<CPdfObjectHolder> holder,
                                                                 CPdfiumArray* array, size_t index, uint32_t depth)
    : CPdfAColorSpaceConverter(walker, inlineImage, std::move(holder), depth), array_(array), index_(index) {}

bool CPdfAColorSpaceElementConverter::Process() {
  if (!array_ || index_ >= array_->GetCount() || !CanWork()) return false;
  const CPdfiumByteString name = array_->GetNameAt(index_);
  CPdfiumArray* nestedArray = array_->GetArrayAt(index_);
  // The short name counts only for inline images; elsewhere CMYK is not a device space name and
  // stays.
  if (name == "DeviceCMYK" || (inline_ && name == "CMYK")) {
    CPdfiumArray* cmyk = Converter()->GetCmykColorSpace();
    if (!cmyk) return false;
    array_->SetAt(index_, cmyk, Document());
    holder_->SetCmykReplaced(true);
    return true;
  }
  if (!nestedArray) return true;
  CPdfAColorSpaceArrayConverter nested(walker_, inline_, std::make_shared<CPdfObjectHolder>(), nestedArray,
                                       depth_ + 1);
  if (!nested.Process()) return false;
  const std::shared_ptr<CPdfObjectHolder>& result = nested.GetHolder();
  // A replacement without an object means DeviceRGB. Otherwise a clone is stored, because the
  // holder may also serve later meetings of the same indirect array and must keep its object.
  if (result->IsReplace()) {
    if (!result->GetObject()) {
      array_->SetAt(index_, std::make_unique<CPdfiumName>(CPdfiumByteString("DeviceRGB")));
    } else {
      array_->SetAt(index_, result->GetObject()->Clone());
    }
  }
  return true;
}
