#include "api/document_properties.h"

#include <cstring>
#include <cwchar>

bool CDocumentProperties::Store(std::wstring* field, IPdfWideString* text) {
  field->clear();
  if (!text) return false;
  const wchar_t* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (chars && length == kPdfLengthToNul) field->assign(chars, std::wcslen(chars));
  else if (chars && length) field->assign(chars, length);
  return true;
}

bool CDocumentProperties::Store(std::string* field, IPdfByteString* text) {
  field->clear();
  if (!text) return false;
  const char* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (chars && length == kPdfLengthToNul) field->assign(chars, std::strlen(chars));
  else if (chars && length) field->assign(chars, length);
  return true;
}
