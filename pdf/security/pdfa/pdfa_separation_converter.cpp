/*
 * Works on the four-element array in place: the alternate at index 2 is converted first, and only
 * then is the colorant name looked up through the converter. The first array of a name is stored
 * as the model, with its alternate already converted. A later array of that name takes clones of
 * the model's elements 2 and 3.
 */
#include "pdf/security/pdfa/pdfa_separation_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_element_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"

CPdfASeparationConverter::CPdfASeparationConverter(CPdfAContentWalker* walker,
                                                   std::shared_ptr<CPdfObjectHolder> holder, CPdfiumArray* array,
                                                   uint32_t depth)
    : CPdfAColorSpaceConverter(walker, false, std::move(holder), depth), array_(array) {}

bool CPdfASeparationConverter::Process() {
  if (!array_ || array_->GetCount() < 4 || array_->GetNameAt(0) != "Separation" || !CanWork()) return false;
  CPdfAColorSpaceElementConverter alternate(walker_, inline_, std::make_shared<CPdfObjectHolder>(), array_, 2,
                                            depth_ + 1);
  if (!alternate.Process()) return false;
  holder_->SetCmykReplaced(alternate.GetHolder()->IsCmykReplaced());
  const CPdfiumByteString name = array_->GetNameAt(1);
  const CPdfiumArray* known = Converter()->FindColorant(name);
  if (!known) {
    Converter()->StoreColorant(name, array_);
    return true;
  }
  if (known == array_) return true;
  const CPdfiumObject* space = known->GetObjectAt(2);
  const CPdfiumObject* tint = known->GetObjectAt(3);
  // A reference can be present yet lead nowhere, so both the elements and what they resolve to are
  // checked before anything is overwritten.
  if (!space || !tint || !known->GetDirectObjectAt(2) || !known->GetDirectObjectAt(3)) return false;
  array_->SetAt(2, space->Clone());
  array_->SetAt(3, tint->Clone());
  return true;
}
