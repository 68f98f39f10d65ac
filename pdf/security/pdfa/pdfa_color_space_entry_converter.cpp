/*
 * Converts the colour space under one dictionary key and reports through its own holder whether
 * CMYK was replaced. A name is handled here, while an array goes to the array converter and its
 * result is written back. A missing key counts as success, since there is nothing to convert.
 */
#include "pdf/security/pdfa/pdfa_color_space_entry_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_array_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

CPdfAColorSpaceEntryConverter::CPdfAColorSpaceEntryConverter(CPdfAContentWalker* walker, CPdfiumDictionary* container,
                                                             std::string key, bool inlineImage, uint32_t owner,
                                                             uint32_t depth)
    : CPdfAColorSpaceConverter(walker, inlineImage, std::make_shared<CPdfObjectHolder>(), depth),
      container_(container),
      key_(std::move(key)),
      owner_(owner) {}

bool CPdfAColorSpaceEntryConverter::Process() {
  if (!container_ || key_.empty() || !CanWork()) return false;
  const CPdfiumByteString name = container_->GetNameFor(key_);
  CPdfiumArray* array = container_->GetArrayFor(key_);
  if (name == "DeviceCMYK" || (inline_ && name == "CMYK")) {
    CPdfiumArray* cmyk = Converter()->GetCmykColorSpace();
    if (!cmyk) return false;
    // When the owner is the CMYK space itself the name stays, as storing the space there would
    // make it refer to itself. The call still succeeds, with no replacement reported.
    if (cmyk->GetObjNum() != owner_) {
      container_->SetFor(key_, cmyk, Document());
      holder_->SetCmykReplaced(true);
    }
    return true;
  }
  if (!array) return true;
  CPdfAColorSpaceArrayConverter nested(walker_, inline_, std::make_shared<CPdfObjectHolder>(), array, depth_ + 1);
  if (!nested.Process()) return false;
  const std::shared_ptr<CPdfObjectHolder>& result = nested.GetHolder();
  if (result->IsReplace()) {
    // No object in a replacing result stands for DeviceRGB; this path returns before the CMYK flag
    // is copied.
    if (!result->GetObject()) {
      container_->SetNewFor<CPdfiumName>(key_, CPdfiumByteString("DeviceRGB"));
      return true;
    }
    if (!container_->KeyExist(key_)) return false;
    // Cloned because the result can be shared with other users of the same array.
    container_->SetFor(key_, result->GetObject()->Clone());
  }
  holder_->SetCmykReplaced(result->IsCmykReplaced());
  return true;
}
