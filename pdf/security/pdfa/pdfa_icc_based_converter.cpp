/*
 * Decides whether an ICCBased space can keep its profile, and prepares what takes its place if
 * not. Process converts the Alternate first, puts it in the holder, and then tests the decoded
 * profile stream. The replace flag in the holder tells the caller whether the held object is to be
 * used. The array itself is not rewritten here.
 */
#include "pdf/security/pdfa/pdfa_icc_based_converter.h"

#include <lcms2.h>

#include <vector>

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_entry_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"

CPdfAIccBasedConverter::CPdfAIccBasedConverter(CPdfAContentWalker* walker, std::shared_ptr<CPdfObjectHolder> holder,
                                               CPdfiumArray* array, uint32_t depth)
    : CPdfAColorSpaceConverter(walker, false, std::move(holder), depth), array_(array) {}

bool CPdfAIccBasedConverter::IsUsableProfile(const unsigned char* data, size_t size) {
  // Empty data and data above the size limit are turned down before Little CMS sees them.
  if (!data || size == 0 || size > kPdfAMaxIccProfileSize) return false;
  cmsHPROFILE profile = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
  if (!profile) return false;
  // The profile is opened only as a test, so its handle is closed at once; a failed close also
  // counts as unusable.
  return cmsCloseProfile(profile) != 0;
}

bool CPdfAIccBasedConverter::Process() {
  if (!array_ || array_->GetCount() < 2 || array_->GetNameAt(0) != "ICCBased" || !CanWork()) return false;
  CPdfiumStream* stream = array_->GetStreamAt(1);
  CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  if (!dict) return false;
  if (dict->KeyExist("Alternate")) {
    CPdfAColorSpaceEntryConverter alternate(walker_, dict, "Alternate", false, array_->GetObjNum(), depth_ + 1);
    if (!alternate.Process()) return false;
    holder_->SetCmykReplaced(alternate.GetHolder()->IsCmykReplaced());
  }
  // Read after the conversion, so the holder gets the converted entry; without an Alternate it has
  // no object, which is tested below.
  holder_->SetObject(dict->GetObjectFor("Alternate"));
  std::vector<uint8_t> data;
  // A stream that cannot be decoded within the limit is treated like a profile that does not open.
  if (stream->GetDecodedData(kPdfAMaxIccProfileSize, &data) && IsUsableProfile(data.data(), data.size())) return true;
  holder_->SetReplace(true);
  // Without an Alternate the space's component count picks the device
  // space that takes the same colour operands.
  if (!holder_->GetObject()) {
    // An N of 1 gives DeviceGray, while 4 gives the converter's CMYK array and raises the CMYK
    // flag.
    const int components = dict->GetIntegerFor("N");
    if (components == 1) {
      const CPdfiumName gray{CPdfiumByteString("DeviceGray")};
      holder_->SetObject(&gray);
    } else if (components == 4) {
      CPdfiumArray* cmyk = Converter()->GetCmykColorSpace();
      if (!cmyk) return false;
      // The space refers to the converter's array by its object number instead of holding a copy
      // of it.
      const CPdfiumReference reference(Document(), cmyk->GetObjNum());
      holder_->SetObject(&reference);
      holder_->SetCmykReplaced(true);
    }
  }
  return true;
}
