/*
 * Sends a colour-space array to the converter for its family and remembers the outcome by object
 * number. The shared holder carries the result: the family converter fills the same holder that
 * the converter's table keeps, so a later meeting reads it from there. Families not named here
 * succeed unchanged.
 */
#include "pdf/security/pdfa/pdfa_color_space_array_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_element_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_device_n_converter.h"
#include "pdf/security/pdfa/pdfa_icc_based_converter.h"
#include "pdf/security/pdfa/pdfa_separation_converter.h"
#include "platform/pdf/object/pdfium_array.h"

CPdfAColorSpaceArrayConverter::CPdfAColorSpaceArrayConverter(CPdfAContentWalker* walker, bool inlineImage,
                                                             std::shared_ptr<CPdfObjectHolder> holder,
                                                             CPdfiumArray* array, uint32_t depth)
    : CPdfAColorSpaceConverter(walker, inlineImage, std::move(holder), depth), array_(array) {}

bool CPdfAColorSpaceArrayConverter::Process() {
  if (!array_ || array_->IsEmpty() || !CanWork()) return false;
  // The holder is entered before the conversion starts, so an array that leads back to itself
  // finds its own entry and stops. Direct arrays have number 0 and are converted at each meeting.
  if (const uint32_t number = array_->GetObjNum()) {
    auto& results = Converter()->GetColorSpaceResults();
    auto [it, added] = results.try_emplace(number, holder_);
    if (!added) {
      holder_ = it->second;
      return true;
    }
  }
  const CPdfiumByteString family = array_->GetNameAt(0);
  if (family == "DeviceN") return CPdfADeviceNConverter(walker_, holder_, array_, depth_ + 1).Process();
  if (family == "Separation") return CPdfASeparationConverter(walker_, holder_, array_, depth_ + 1).Process();
  if (family == "ICCBased") return CPdfAIccBasedConverter(walker_, holder_, array_, depth_ + 1).Process();
  if (family == "Indexed") {
    // The base is replaced inside the array at index 1, so it gets a holder of its own and the
    // Indexed array does not ask to be replaced.
    return CPdfAColorSpaceElementConverter(walker_, inline_, std::make_shared<CPdfObjectHolder>(), array_, 1,
                                           depth_ + 1)
        .Process();
  }
  return true;
}
