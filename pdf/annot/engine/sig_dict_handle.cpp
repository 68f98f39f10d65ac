/*
 * Reads and writes the entries of a signature dictionary through a handle that merely points at
 * it. Text entries go through one pair of helpers and array entries through a shared writer, which
 * fix how an empty or null value is treated. Setters change the dictionary at once, so there is no
 * save step, and the dictionary must outlive the handle.
 */
#include "pdf/annot/engine/sig_dict_handle.h"

#include <string_view>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

CPdfiumWideString ReadText(const CSigDictHandle& handle, std::string_view key) {
  return handle.dict ? handle.dict->GetUnicodeTextFor(key) : CPdfiumWideString();
}

// The handle is const, yet the dictionary it points to is changed; const here protects only the
// pointer. An empty text removes the key instead of storing an empty string, so reading it back
// gives the empty text either way.
void WriteText(const CSigDictHandle& handle, std::string_view key, const CPdfiumWideString& text) {
  if (!handle.dict) return;
  if (text.IsEmpty()) {
    handle.dict->RemoveFor(key);
    return;
  }
  handle.dict->SetFor(key, CPdfiumString::FromUnicodeText(text.ToStdWString()));
}

// Takes the array over. Without a dictionary it is freed on return, so a caller must not keep a
// raw pointer to it.
void WriteArray(const CSigDictHandle& handle, std::string_view key, std::unique_ptr<CPdfiumArray> array) {
  if (!handle.dict) return;
  if (!array) {
    handle.dict->RemoveFor(key);
    return;
  }
  handle.dict->SetFor(key, std::move(array));
}

}  // namespace

// Stores the pointer without taking ownership; calling it again points the handle at another
// dictionary, or at none with null.
void InitSigDictHandle(CSigDictHandle& handle, CPdfiumDictionary* dict) { handle.dict = dict; }

CPdfiumByteString GetSigFilter(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetNameFor("Filter") : CPdfiumByteString();
}

void SetSigFilter(const CSigDictHandle& handle, const CPdfiumByteString& filter) {
  // Unlike SubFilter, Filter cannot be removed through this setter, as an empty name returns
  // before the write.
  if (!handle.dict || filter.IsEmpty()) return;
  handle.dict->SetNewFor<CPdfiumName>("Filter", filter);
}

CPdfiumByteString GetSigSubFilter(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetNameFor("SubFilter") : CPdfiumByteString();
}

void SetSigSubFilter(const CSigDictHandle& handle, const CPdfiumByteString& subFilter) {
  if (!handle.dict) return;
  if (subFilter.IsEmpty()) {
    handle.dict->RemoveFor("SubFilter");
    return;
  }
  handle.dict->SetNewFor<CPdfiumName>("SubFilter", subFilter);
}

CPdfiumByteString GetSigContents(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetStringFor("Contents") : CPdfiumByteString();
}

void SetSigContents(const CSigDictHandle& handle, const CPdfiumByteString& contents) {
  if (!handle.dict || contents.IsEmpty()) return;
  handle.dict->SetNewFor<CPdfiumString>("Contents", contents, false);
}

// The result still belongs to the dictionary, and replacing Cert through SetSigCert ends the life
// of the old value.
CPdfiumObject* GetSigCert(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetObjectFor("Cert") : nullptr;
}

void SetSigCert(const CSigDictHandle& handle, std::unique_ptr<CPdfiumObject> cert) {
  // A null certificate returns early and leaves the present entry alone, where the array setters
  // would remove theirs.
  if (!handle.dict || !cert) return;
  handle.dict->SetFor("Cert", std::move(cert));
}

// An array of 0, 840, 960, 240 gives (0,840) and (960,240). The numbers are passed on as they
// stand, so negative, overlapping or overlong ranges are for the caller to reject.
std::vector<std::pair<int64_t, int64_t>> GetSigByteRanges(const CSigDictHandle& handle) {
  std::vector<std::pair<int64_t, int64_t>> ranges;
  const CPdfiumArray* array = GetSigByteRangeArray(handle);
  // An odd count leaves an offset without a length, so the whole array is refused and not just its
  // last element.
  if (!array || array->GetCount() == 0 || array->GetCount() % 2 != 0) return ranges;
  ranges.reserve(array->GetCount() / 2);
  for (size_t i = 0; i + 1 < array->GetCount(); i += 2) {
    ranges.emplace_back(array->GetIntegerAt(i), array->GetIntegerAt(i + 1));
  }
  return ranges;
}

// Gives the stored array itself and not a copy, so edits to it change the signature dictionary.
CPdfiumArray* GetSigByteRangeArray(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetArrayFor("ByteRange") : nullptr;
}

void SetSigByteRangeArray(const CSigDictHandle& handle, std::unique_ptr<CPdfiumArray> array) {
  WriteArray(handle, "ByteRange", std::move(array));
}

SigChangesRecord GetSigChanges(const CSigDictHandle& handle) {
  SigChangesRecord record;
  const CPdfiumArray* array = GetSigChangesArray(handle);
  if (!array) return record;
  // `present` tells an array of three zeros from no array at all, as the counts are 0 in both
  // cases.
  record.present = true;
  // The order is fixed by position: 2, 0, 5 reads as 2 changed, 0 annotated and 5 filled.
  record.changed = array->GetIntegerAt(0);
  record.annotated = array->GetIntegerAt(1);
  record.filled = array->GetIntegerAt(2);
  return record;
}

CPdfiumArray* GetSigChangesArray(const CSigDictHandle& handle) {
  return handle.dict ? handle.dict->GetArrayFor("Changes") : nullptr;
}

void SetSigChangesArray(const CSigDictHandle& handle, std::unique_ptr<CPdfiumArray> array) {
  WriteArray(handle, "Changes", std::move(array));
}

CPdfiumWideString GetSigName(const CSigDictHandle& handle) { return ReadText(handle, "Name"); }
void SetSigName(const CSigDictHandle& handle, const CPdfiumWideString& text) { WriteText(handle, "Name", text); }
// The date is handed over as the text stored under M; it is neither parsed nor checked here, and
// the setter writes what it is given.
CPdfiumWideString GetSigModDate(const CSigDictHandle& handle) { return ReadText(handle, "M"); }
void SetSigModDate(const CSigDictHandle& handle, const CPdfiumWideString& text) { WriteText(handle, "M", text); }
CPdfiumWideString GetSigLocation(const CSigDictHandle& handle) { return ReadText(handle, "Location"); }
void SetSigLocation(const CSigDictHandle& handle, const CPdfiumWideString& text) {
  WriteText(handle, "Location", text);
}
CPdfiumWideString GetSigReason(const CSigDictHandle& handle) { return ReadText(handle, "Reason"); }
void SetSigReason(const CSigDictHandle& handle, const CPdfiumWideString& text) { WriteText(handle, "Reason", text); }
CPdfiumWideString GetSigContactInfo(const CSigDictHandle& handle) { return ReadText(handle, "ContactInfo"); }
void SetSigContactInfo(const CSigDictHandle& handle, const CPdfiumWideString& text) {
  WriteText(handle, "ContactInfo", text);
}
