#pragma once

// Helpers shared by the converters of every engine and by the conversion
// task: opening files as streams, loading a PDF and counting its pages, and
// cutting a page list down to the pages that exist. They print their own
// console lines; reporting to the host is the caller's business.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_stream.h"

// A file stream over the UTF-8 `path`, opened "w+b" (created or truncated,
// also readable) when `write` is set and "rb" otherwise; one reference for
// the caller, or null when the file cannot be opened. An exception while
// opening is printed on standard error.
IPdfStream* CreateConvertFileStream(const char* path, bool write);

// Opens the PDF at the wide `path` for reading: the stream with one
// reference, and `passwordUtf8` set to the UTF-8 password (empty for none).
// Null, with "create file failed." on standard error, when the file cannot
// be opened.
IPdfStream* OpenConversionSource(std::wstring_view path, std::wstring_view password,
                                 std::string* passwordUtf8);

// Loads the PDF at `path` into `document` (anything with Load(stream,
// password bytes, length) and GetPages() giving a collection with GetCount()
// and Release()), and stores its page count. Returns 1 on success, else the
// document's load result, or 0 when the file cannot be opened or there is no
// document; the page count is written only on success.
template <class Document>
uint32_t OpenPdfForConversion(std::wstring_view path, std::wstring_view password,
                              Document* document, uint32_t* pageCount) {
  std::string passwordUtf8;
  PdfRef<IPdfStream> stream(OpenConversionSource(path, password, &passwordUtf8));
  if (!stream || !document) return 0;
  uint32_t result = document->Load(stream.Get(), passwordUtf8.c_str(),
                                   static_cast<uint32_t>(passwordUtf8.size()));
  if (result != 1) return result;
  auto* pages = document->GetPages();
  uint32_t count = pages ? static_cast<uint32_t>(pages->GetCount()) : 0;
  if (pages) pages->Release();
  if (pageCount) *pageCount = count;
  return 1;
}

// OpenPdfForConversion on a new empty document of `libraryFactory` (its
// CreateDocument), which is released again, so that only the page count and
// the result remain. 0 with a null factory.
template <class Factory>
uint32_t OpenAndCountPages(Factory* libraryFactory, std::wstring_view path,
                           std::wstring_view password, uint32_t* pageCount) {
  if (!libraryFactory) return 0;
  auto* document = libraryFactory->CreateDocument();
  uint32_t result = OpenPdfForConversion(path, password, document, pageCount);
  if (document) document->Release();
  return result;
}

// Keeps the entries of `pages` from `first` to first + count - 1, in their
// order and with duplicates; a count below 1 leaves the list unchanged.
void FilterPageList(std::vector<int32_t>& pages, int32_t count, int32_t first);
