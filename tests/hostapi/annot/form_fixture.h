#pragma once

// The form tests' documents: a corpus file loaded through the factory as a
// host loads it, its fields by name, saving into the scratch folder, and
// qpdf's values of the fields.

#include <map>
#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_ref.h"
#include "tests/hostapi/document/shared_storage_stream.h"

namespace form_test {

using pdf_api_test::SharedStorageStream;

// ASCII text of a result (other characters as '?'); "<null>" for null.
std::string Utf8(IPdfWideString* text);
PdfRef<IPdfWideString> Wide(const std::wstring& text);

// A document loaded through the factory from a copy of `bytes`.
struct HostDocument {
  explicit HostDocument(const std::string& bytes);
  ~HostDocument();
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  // The one field of that full name.
  PdfRef<IPdfField> Field(const std::wstring& name);
  // The document saved whole into a scratch file; its path.
  std::string SaveTo(const std::string& name);

  PdfRef<IPdfFactory> factory;
  SharedStorageStream* stream = nullptr;
  PdfRef<IPdfDocument> document;
  bool loaded = false;
  PdfRef<IPdfForm> form;
};

std::string CorpusBytes(const std::string& name);
// qpdf's value of each field, by full name (the first widget's entry).
std::map<std::string, std::string> QpdfValues(const std::string& path);

}  // namespace form_test
