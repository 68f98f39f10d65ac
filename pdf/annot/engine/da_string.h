#pragma once

// The default-appearance record: a small owned wrapper over the platform's
// default-appearance parser, which keeps a copy of a "DA" string and parses
// it again on every query. Every operation on a record without platform
// object (or a null record) does nothing or answers 0, false, empty, or the
// identity matrix.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/form/pdfium_default_appearance.h"

struct CDAString {
  std::unique_ptr<CPdfiumDefaultAppearance> platform;
};

// A new record over a copy of `da` (an empty string gives a record with no
// font, size, colour or matrix). Freed with FreeDAString.
CDAString* NewDAString(const CPdfiumByteString& da);
// The same for a record held by value.
void InitDAString(CDAString* record, const CPdfiumByteString& da);
// Frees the platform object and the record (null allowed).
void FreeDAString(CDAString* record);
// Frees the platform object only.
void ClearDAString(CDAString* record);

// The whole string (empty without platform object).
CPdfiumByteString GetDAText(const CDAString* record);

// Tf with its two operands; its name (without the slash) and size.
bool HasDAFont(const CDAString* record);
CPdfiumByteString GetDAFontName(const CDAString* record);
// Writes Tf with the new name and the current size.
void SetDAFontName(CDAString* record, const CPdfiumByteString& name);
float GetDAFontSize(const CDAString* record);
// Writes Tf with the current name (empty when none) and the new size.
void SetDAFontSize(CDAString* record, float size);

// Colours as 0xAARRGGBB; setters write RGB operators (RG, rg).
bool HasDAStrokeColor(const CDAString* record);
uint32_t GetDAStrokeColor(const CDAString* record);
void SetDAStrokeColor(CDAString* record, uint32_t argb);
bool HasDAFillColor(const CDAString* record);
uint32_t GetDAFillColor(const CDAString* record);
void SetDAFillColor(CDAString* record, uint32_t argb);

// Colours in their own space: G/g for one component, RG/rg for three,
// K/k for four; false for another count.
bool SetDAStrokeColorComponents(CDAString* record, const float* components, int count);
bool SetDAFillColorComponents(CDAString* record, const float* components, int count);
// Tm with six operands; the identity without platform object.
bool HasDATextMatrix(const CDAString* record);
void GetDATextMatrix(const CDAString* record, float* a, float* b, float* c, float* d, float* e, float* f);
void SetDATextMatrix(CDAString* record, float a, float b, float c, float d, float e, float f);
