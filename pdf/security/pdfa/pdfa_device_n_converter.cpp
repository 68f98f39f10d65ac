/*
 * Converts a DeviceN array in place: first the alternate space at index 2, then, for NChannel
 * spaces, the Colorants dictionary of the attributes at index 4. The alternate goes to an element
 * converter and existing colorants go to entry converters, each one level deeper than this one.
 * Colorants without an entry are looked up through the walker. What the caller learns through the
 * holder is whether CMYK was replaced in the alternate.
 */
#include "pdf/security/pdfa/pdfa_device_n_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_element_converter.h"
#include "pdf/security/pdfa/pdfa_color_space_entry_converter.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

CPdfADeviceNConverter::CPdfADeviceNConverter(CPdfAContentWalker* walker, std::shared_ptr<CPdfObjectHolder> holder,
                                             CPdfiumArray* array, uint32_t depth)
    : CPdfAColorSpaceConverter(walker, false, std::move(holder), depth), array_(array) {}

bool CPdfADeviceNConverter::Process() {
  if (!array_ || array_->GetCount() < 4 || array_->GetNameAt(0) != "DeviceN" || !CanWork()) return false;
  // The alternate gets a holder of its own, so its result does not overwrite this space's holder;
  // the CMYK flag alone is copied across.
  CPdfAColorSpaceElementConverter alternate(walker_, inline_, std::make_shared<CPdfObjectHolder>(), array_, 2,
                                            depth_ + 1);
  if (!alternate.Process()) return false;
  holder_->SetCmykReplaced(alternate.GetHolder()->IsCmykReplaced());
  // The attributes are optional: an array of four elements ends here, converted.
  if (array_->GetCount() < 5) return true;
  CPdfiumDictionary* attributes = array_->GetDictAt(4);
  if (!attributes || attributes->GetNameFor("Subtype") != "NChannel") return true;
  CPdfiumDictionary* colorants = attributes->GetDictFor("Colorants");
  if (!colorants) colorants = attributes->SetNewFor<CPdfiumDictionary>("Colorants");
  if (!colorants) return false;
  const CPdfiumArray* names = array_->GetArrayAt(1);
  if (!names || !array_->GetDirectObjectAt(2) || !array_->GetDirectObjectAt(3)) return false;
  for (size_t i = 0; i < names->GetCount(); ++i) {
    const CPdfiumByteString name = names->GetNameAt(i);
    if (name.IsEmpty()) continue;
    // A colorant that is already described keeps its entry, which is converted where it stands;
    // one that fails ends the whole conversion.
    if (colorants->KeyExist(name.AsView())) {
      CPdfAColorSpaceEntryConverter entry(walker_, colorants, name.ToStdString(), false, array_->GetObjNum(),
                                          depth_ + 1);
      if (!entry.Process()) return false;
      continue;
    }
    // A colorant the walker does not know stays without an entry, and this is no failure.
    CPdfiumArray* separation = walker_->FindColorantArray(name);
    if (!separation) continue;
    // A direct array has no object number a reference could name, so Colorants gets a copy of its
    // own; an indirect one is passed with the document.
    if (separation->IsDirect()) {
      colorants->SetFor(name.AsView(), separation->Clone());
    } else {
      colorants->SetFor(name.AsView(), separation, Document());
    }
  }
  return true;
}
