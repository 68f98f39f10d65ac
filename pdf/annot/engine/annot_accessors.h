#pragma once

// The accessors of the keys that every annotation subtype shares, and of a
// caller-supplied key. Each takes the handle first; a handle without
// dictionary makes setters do nothing and getters return the default of
// their key. Getters never change the dictionary.

#include <cstdint>
#include <vector>

#include "pdf/annot/engine/typed_dict_handle.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CActionDict;
struct CDAString;
class CAnnotHandle;
class CPageAnnotList;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumObjectList;

// Rect, normalised (left <= right, bottom <= top); zeros when absent.
CPdfiumRect GetAnnotRect(const CAnnotHandle* handle);
void SetAnnotRect(CAnnotHandle* handle, const CPdfiumRect& rect);
// Rotate, or for a widget R of its MK (created in the handle's object
// list when missing); 0 when absent.
int32_t GetAnnotRotate(const CAnnotHandle* handle);
void SetAnnotRotate(CAnnotHandle* handle, int32_t rotation);
CPdfiumWideString GetAnnotContents(const CAnnotHandle* handle);
void SetAnnotContents(CAnnotHandle* handle, const CPdfiumWideString& text);
// M and CreationDate as the bytes stored.
CPdfiumByteString GetAnnotModDate(const CAnnotHandle* handle);
void SetAnnotModDate(CAnnotHandle* handle, const CPdfiumByteString& date);
CPdfiumByteString GetAnnotCreationDate(const CAnnotHandle* handle);
void SetAnnotCreationDate(CAnnotHandle* handle, const CPdfiumByteString& date);
// NM, written as a name.
CPdfiumByteString GetAnnotNM(const CAnnotHandle* handle);
void SetAnnotNM(CAnnotHandle* handle, const CPdfiumByteString& name);
uint32_t GetAnnotFlags(const CAnnotHandle* handle);
void SetAnnotFlags(CAnnotHandle* handle, uint32_t flags);
// C: appends every element to `color`; false (list unchanged) when absent.
bool GetAnnotColor(const CAnnotHandle* handle, std::vector<float>* color);
void SetAnnotColor(CAnnotHandle* handle, const std::vector<float>& color);
void RemoveAnnotColor(CAnnotHandle* handle);
int32_t GetAnnotStructParent(const CAnnotHandle* handle);
void SetAnnotStructParent(CAnnotHandle* handle, int32_t value);
// OC and ExData: the dictionary (null when absent); stored as given.
CPdfiumDictionary* GetAnnotOptionalContent(const CAnnotHandle* handle);
void SetAnnotOptionalContent(CAnnotHandle* handle, CPdfiumObject* value);
CPdfiumDictionary* GetAnnotExData(const CAnnotHandle* handle);
void SetAnnotExData(CAnnotHandle* handle, CPdfiumObject* value);
// True when IRT is present.
bool GetAnnotInReplyTo(const CAnnotHandle* handle);
CPdfiumByteString GetAppearanceState(const CAnnotHandle* handle);
void SetAppearanceState(CAnnotHandle* handle, const CPdfiumByteString& state);
// Border: appends every element read as a number (a nested dash array
// reads 0); 0, 0, 1 when absent.
void GetAnnotBorder(const CAnnotHandle* handle, std::vector<float>* border);
void SetAnnotBorder(CAnnotHandle* handle, const std::vector<float>& border);
bool GetAnnotOpen(const CAnnotHandle* handle);
void SetAnnotOpen(CAnnotHandle* handle, bool open);
// Name, written as a name.
CPdfiumByteString GetAnnotName(const CAnnotHandle* handle);
void SetAnnotName(CAnnotHandle* handle, const CPdfiumByteString& name);
// RD as stored (not normalised); zeros when absent.
CPdfiumRect GetAnnotRD(const CAnnotHandle* handle);
void SetAnnotRD(CAnnotHandle* handle, const CPdfiumRect& rect);
int32_t GetAnnotQuadding(const CAnnotHandle* handle);
void SetAnnotQuadding(CAnnotHandle* handle, int32_t value);
// A: a record over the action dictionary (no dictionary when absent); a
// record without dictionary removes A.
CActionDict GetAnnotAction(const CAnnotHandle* handle);
void SetAnnotAction(CAnnotHandle* handle, const CActionDict& action, CPdfiumObjectList* objects);
CPdfiumDictionary* GetAnnotAdditionalActions(const CAnnotHandle* handle);
void SetAnnotAdditionalActions(CAnnotHandle* handle, CPdfiumDictionary* actions, CPdfiumObjectList* objects);
// T, RC and Subj as text.
CPdfiumWideString GetAnnotTitle(const CAnnotHandle* handle);
void SetAnnotTitle(CAnnotHandle* handle, const CPdfiumWideString& text);
CPdfiumWideString GetAnnotRichContents(const CAnnotHandle* handle);
void SetAnnotRichContents(CAnnotHandle* handle, const CPdfiumWideString& text);
CPdfiumWideString GetAnnotSubject(const CAnnotHandle* handle);
void SetAnnotSubject(CAnnotHandle* handle, const CPdfiumWideString& text);
// Measure: a borrowed handle on the dictionary (empty when absent); the
// setter stores a deep copy.
CTypedDictHandle GetAnnotMeasure(const CAnnotHandle* handle);
void SetAnnotMeasure(CAnnotHandle* handle, const CPdfiumObject* measure);
// Parent: the list's handle of the Parent dictionary, or null.
CAnnotHandle* GetAnnotParent(const CAnnotHandle* handle, const CPageAnnotList* list);
void SetAnnotParent(CAnnotHandle* handle, const CAnnotHandle* parent, CPdfiumObjectList* objects);
// DA of the annotation dictionary itself (no inheritance): a new record
// (free with FreeDAString) over the string, empty when absent; never null.
// The setter writes the record's current text as DA; nothing for a null
// record. Used alike by FreeText, Redact and Widget annotations.
CDAString* GetFieldDefaultAppearance(const CAnnotHandle* handle);
void SetFieldDefaultAppearance(CAnnotHandle* handle, const CDAString* record);
// CA; 1.0 when absent.
float GetAnnotOpacity(const CAnnotHandle* handle);
void SetAnnotOpacity(CAnnotHandle* handle, float opacity);

// A caller-supplied key.
bool AnnotHasKey(const CAnnotHandle* handle, const CPdfiumByteString& key);
void AnnotSetName(CAnnotHandle* handle, const CPdfiumByteString& key, const CPdfiumByteString& name);
void AnnotSetText(CAnnotHandle* handle, const CPdfiumByteString& key, const CPdfiumWideString& text);
// Assigns the value (empty when absent); `out` is untouched without
// dictionary.
void AnnotGetString(const CAnnotHandle* handle, const CPdfiumByteString& key, CPdfiumByteString* out);
void AnnotGetText(const CAnnotHandle* handle, const CPdfiumByteString& key, CPdfiumWideString* out);

// Helpers shared by the subtype accessors.
namespace annot_detail {
CPdfiumDictionary* DictOf(const CAnnotHandle* handle);
// Appends every element of an array under `key` as a float; false when
// the key is absent.
bool ReadNumbers(const CPdfiumDictionary* dict, const char* key, std::vector<float>* out);
void WriteNumbers(CPdfiumDictionary* dict, const char* key, const std::vector<float>& values);
void WriteText(CPdfiumDictionary* dict, const char* key, const CPdfiumWideString& text);
void WriteName(CPdfiumDictionary* dict, const char* key, const CPdfiumByteString& name);
void WriteString(CPdfiumDictionary* dict, const char* key, const CPdfiumByteString& bytes);
void WriteInteger(CPdfiumDictionary* dict, const char* key, int32_t value);
void WriteNumber(CPdfiumDictionary* dict, const char* key, float value);
void WriteBoolean(CPdfiumDictionary* dict, const char* key, bool value);
// Stores a dictionary as a reference when it is indirect, else directly;
// null removes the key.
void WriteDict(CPdfiumDictionary* dict, const char* key, CPdfiumObject* value, CPdfiumObjectList* objects);
}  // namespace annot_detail
