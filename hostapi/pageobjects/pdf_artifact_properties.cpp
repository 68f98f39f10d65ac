/*
 * Shows an artifact's property dictionary as typed values: names for Type and Subtype, a rectangle
 * for BBox. The getters and setters work directly on dictionary_, so changes reach the mark or
 * resource that holds it. Without a dictionary, getters give an empty or default value and setters
 * do nothing, yet the last error still says success. CreateArtifactProperties makes such an
 * object, and GetEngineArtifactProperties goes the other way, from a host's object to a platform
 * dictionary.
 */
#include "hostapi/pageobjects/pdf_artifact_properties.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "hostapi/base/private_ids.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

bool CPdfArtifactProperties::QueryInterface(const PdfInterfaceId& id, void** out) {
  // Both private ids give the same dictionary pointer. Other ids return false and leave `out`
  // unwritten.
  if (!(id == kPdfArtifactPropertiesId) && !(id == kPdfDictionaryObjectId)) return false;
  // The pointer may be null although the answer is true, so a caller has to test both.
  if (out) *out = dictionary_;
  return true;
}

IPdfByteString* CPdfArtifactProperties::GetName(const char* key) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumByteString value = dictionary_ ? dictionary_->GetNameFor(key) : CPdfiumByteString();
  return NewByteStringFromCString(value.AsView());
}

bool CPdfArtifactProperties::SetName(const char* key, IPdfByteString* value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Stores a new name object under the key, replacing an earlier value of whatever type. The
  // result is true even when there is no dictionary to write to.
  if (dictionary_) dictionary_->SetNewFor<CPdfiumName>(key, CPdfiumByteString(ReadByteArgument(value)));
  return true;
}

IPdfByteString* CPdfArtifactProperties::GetType() { return GetName("Type"); }
bool CPdfArtifactProperties::SetType(IPdfByteString* type) { return SetName("Type", type); }
IPdfByteString* CPdfArtifactProperties::GetSubtype() { return GetName("Subtype"); }
bool CPdfArtifactProperties::SetSubtype(IPdfByteString* subtype) { return SetName("Subtype", subtype); }

PdfRect CPdfArtifactProperties::GetBound() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  PdfRect bound;
  // A missing BBox gives the default rectangle; ask the dictionary for the key if that must be
  // told apart from a stored one.
  if (!dictionary_ || !dictionary_->KeyExist("BBox")) return bound;
  const CPdfiumRect rect = dictionary_->GetRectFor("BBox");
  bound.left = rect.left;
  bound.right = rect.right;
  bound.bottom = rect.bottom;
  bound.top = rect.top;
  return bound;
}

bool CPdfArtifactProperties::SetBound(const PdfRect& bound) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The edges are stored as given, without sorting them.
  if (dictionary_) dictionary_->SetRectFor("BBox", CPdfiumRect::FromLRBT(bound.left, bound.right, bound.bottom, bound.top));
  return true;
}

// The attached-edges list has no collection object in this build.
IPdfUnknown* CPdfArtifactProperties::GetAttached() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

IPdfArtifactProperties* CreateArtifactProperties(CPdfiumDictionary* dictionary, bool owns) {
  auto* object = new (std::nothrow) CPdfArtifactProperties(dictionary, owns);
  if (!object) {
    // Ownership passes to this function at the call, so the caller must not delete an owned
    // dictionary after a null result.
    if (owns) delete dictionary;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}

// The caller must delete the result if `*owned` comes back true and must leave it alone otherwise.
// The flag is cleared first, so the early returns report a borrowed pointer or null.
CPdfiumDictionary* GetEngineArtifactProperties(IPdfDictionary* properties, bool* owned) {
  *owned = false;
  if (!properties) return nullptr;
  void* own = nullptr;
  // The id may be answered with a null dictionary, hence the second test; such an object goes on
  // to the general conversion below.
  if (properties->QueryInterface(kPdfArtifactPropertiesId, &own) && own) return static_cast<CPdfiumDictionary*>(own);
  // The library's plain dictionary objects and a host's dictionary: the
  // entries as they stand (a host's Type, Subtype and BBox come with them).
  return CopyToDictionary(properties, owned);
}
