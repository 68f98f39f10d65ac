#pragma once

// CSigDictHandle: a view on one signature value dictionary (the V of a
// signature field), not owned; every getter gives the empty value and
// every setter does nothing when the handle holds no dictionary.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObject;

struct CSigDictHandle {
  CPdfiumDictionary* dict = nullptr;
};

// The three counts of "Changes"; all 0 and not present without the array.
struct SigChangesRecord {
  bool present = false;
  int32_t changed = 0;
  int32_t annotated = 0;
  int32_t filled = 0;
};

void InitSigDictHandle(CSigDictHandle& handle, CPdfiumDictionary* dict);

// Names: an empty Filter keeps the entry, an empty SubFilter removes it.
CPdfiumByteString GetSigFilter(const CSigDictHandle& handle);
void SetSigFilter(const CSigDictHandle& handle, const CPdfiumByteString& filter);
CPdfiumByteString GetSigSubFilter(const CSigDictHandle& handle);
void SetSigSubFilter(const CSigDictHandle& handle, const CPdfiumByteString& subFilter);

// The bytes of Contents, written as a literal string; empty keeps them.
CPdfiumByteString GetSigContents(const CSigDictHandle& handle);
void SetSigContents(const CSigDictHandle& handle, const CPdfiumByteString& contents);

// Cert as stored (not resolved); a set value is taken over, null keeps.
CPdfiumObject* GetSigCert(const CSigDictHandle& handle);
void SetSigCert(const CSigDictHandle& handle, std::unique_ptr<CPdfiumObject> cert);

// The (offset, length) pairs of ByteRange in array order; empty when the
// array is missing, empty or odd. Elements that are no numbers count 0.
std::vector<std::pair<int64_t, int64_t>> GetSigByteRanges(const CSigDictHandle& handle);
CPdfiumArray* GetSigByteRangeArray(const CSigDictHandle& handle);
// Null removes ByteRange.
void SetSigByteRangeArray(const CSigDictHandle& handle, std::unique_ptr<CPdfiumArray> array);

SigChangesRecord GetSigChanges(const CSigDictHandle& handle);
CPdfiumArray* GetSigChangesArray(const CSigDictHandle& handle);
// Null removes Changes.
void SetSigChangesArray(const CSigDictHandle& handle, std::unique_ptr<CPdfiumArray> array);

// Text entries, written as PDF text strings; an empty text removes them.
CPdfiumWideString GetSigName(const CSigDictHandle& handle);
void SetSigName(const CSigDictHandle& handle, const CPdfiumWideString& text);
CPdfiumWideString GetSigModDate(const CSigDictHandle& handle);
void SetSigModDate(const CSigDictHandle& handle, const CPdfiumWideString& text);
CPdfiumWideString GetSigLocation(const CSigDictHandle& handle);
void SetSigLocation(const CSigDictHandle& handle, const CPdfiumWideString& text);
CPdfiumWideString GetSigReason(const CSigDictHandle& handle);
void SetSigReason(const CSigDictHandle& handle, const CPdfiumWideString& text);
CPdfiumWideString GetSigContactInfo(const CSigDictHandle& handle);
void SetSigContactInfo(const CSigDictHandle& handle, const CPdfiumWideString& text);
