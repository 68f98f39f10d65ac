#pragma once

// The eight document properties every writer keeps: Title, Author,
// Subject, Keywords, Creator and Producer as wide texts, CreationDate and
// ModDate as byte texts (PDF dates).

#include <string>

#include "api/public/pdf_string.h"

struct CDocumentProperties {
  std::wstring title;
  std::wstring author;
  std::wstring subject;
  std::wstring keywords;
  std::wstring creator;
  std::wstring producer;
  std::string creationDate;
  std::string modDate;

  // Copies the text of `text` into `*field`; null empties the field and
  // answers false.
  static bool Store(std::wstring* field, IPdfWideString* text);
  static bool Store(std::string* field, IPdfByteString* text);
};
