#include "pdf/annot/engine/da_string.h"

#include <new>

#include "platform/pdf/base/pdfium_matrix.h"

CDAString* NewDAString(const CPdfiumByteString& da) {
  auto* record = new (std::nothrow) CDAString;
  if (record) InitDAString(record, da);
  return record;
}

void InitDAString(CDAString* record, const CPdfiumByteString& da) {
  if (record) record->platform = std::make_unique<CPdfiumDefaultAppearance>(da);
}

void FreeDAString(CDAString* record) { delete record; }

void ClearDAString(CDAString* record) {
  if (record) record->platform.reset();
}

CPdfiumByteString GetDAText(const CDAString* record) {
  return record && record->platform ? record->platform->GetString() : CPdfiumByteString();
}

bool HasDAFont(const CDAString* record) { return record && record->platform && record->platform->HasFont(); }

CPdfiumByteString GetDAFontName(const CDAString* record) {
  return record && record->platform ? record->platform->GetFontName() : CPdfiumByteString();
}

void SetDAFontName(CDAString* record, const CPdfiumByteString& name) {
  if (record && record->platform) record->platform->SetFont(name, record->platform->GetFontSize());
}

float GetDAFontSize(const CDAString* record) {
  return record && record->platform ? record->platform->GetFontSize() : 0.0f;
}

void SetDAFontSize(CDAString* record, float size) {
  if (record && record->platform) record->platform->SetFont(record->platform->GetFontName(), size);
}

bool HasDAStrokeColor(const CDAString* record) {
  return record && record->platform && record->platform->HasStrokeColor();
}

uint32_t GetDAStrokeColor(const CDAString* record) {
  return record && record->platform ? record->platform->GetStrokeColor() : 0;
}

void SetDAStrokeColor(CDAString* record, uint32_t argb) {
  if (record && record->platform) record->platform->SetStrokeColor(argb);
}

bool HasDAFillColor(const CDAString* record) {
  return record && record->platform && record->platform->HasFillColor();
}

uint32_t GetDAFillColor(const CDAString* record) {
  return record && record->platform ? record->platform->GetFillColor() : 0;
}

void SetDAFillColor(CDAString* record, uint32_t argb) {
  if (record && record->platform) record->platform->SetFillColor(argb);
}

bool HasDATextMatrix(const CDAString* record) {
  return record && record->platform && record->platform->HasTextMatrix();
}

void GetDATextMatrix(const CDAString* record, float* a, float* b, float* c, float* d, float* e, float* f) {
  const CPdfiumMatrix m = record && record->platform ? record->platform->GetTextMatrix() : CPdfiumMatrix();
  if (a) *a = m.a;
  if (b) *b = m.b;
  if (c) *c = m.c;
  if (d) *d = m.d;
  if (e) *e = m.e;
  if (f) *f = m.f;
}

void SetDATextMatrix(CDAString* record, float a, float b, float c, float d, float e, float f) {
  if (record && record->platform) record->platform->SetTextMatrix(CPdfiumMatrix(a, b, c, d, e, f));
}

bool SetDAStrokeColorComponents(CDAString* record, const float* components, int count) {
  return record && record->platform && record->platform->SetStrokeColorComponents(components, count);
}

bool SetDAFillColorComponents(CDAString* record, const float* components, int count) {
  return record && record->platform && record->platform->SetFillColorComponents(components, count);
}
