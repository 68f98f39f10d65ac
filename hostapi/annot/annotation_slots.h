#pragma once

// The common operations of every public annotation object (slots 5 to 19
// apart from GetKind), over the engine handle and the loaded document.
// Each clears the last error first; a null handle answers 0x80131509.

#include <cstdint>

#include "api/public/pdf_annotation.h"

class CAnnotHandle;
class CEngineDocument;

namespace annotation_slots {

uint32_t GetObjectNumber(CAnnotHandle* handle);
uint32_t GetFlags(CAnnotHandle* handle);
bool SetFlags(CAnnotHandle* handle, uint32_t flags);
IPdfByteString* GetModDate(CAnnotHandle* handle);
bool SetModDate(CAnnotHandle* handle, IPdfByteString* date);
IPdfWideString* GetContents(CAnnotHandle* handle);
bool SetContents(CAnnotHandle* handle, IPdfWideString* text);
IPdfMarkup* GetMarkup(CAnnotHandle* handle, CEngineDocument* document);
IPdfAnnotationProperties* GetProperties(CAnnotHandle* handle, CEngineDocument* document);
IPdfAnnotation* Clone(CAnnotHandle* handle, CEngineDocument* document);
uint32_t GetPageIndex(CAnnotHandle* handle, CEngineDocument* document);
bool HasKey(CAnnotHandle* handle, IPdfByteString* key);
bool SetName(CAnnotHandle* handle, IPdfByteString* key, IPdfByteString* value);
IPdfByteString* GetString(CAnnotHandle* handle, IPdfByteString* key);

}  // namespace annotation_slots
