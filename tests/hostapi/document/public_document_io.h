#pragma once

// Public documents of the document tests loaded from bytes and saved to
// scratch files, as a host hands them in and takes them out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace pdf_api_test {

// A new public document loaded from `bytes` through a host stream; the
// load is expected to succeed.
inline PdfRef<IPdfDocument> LoadDocument(const std::string& bytes) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(bytes));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

// A public document and the engine document behind it.
struct EngineBackedDocument {
  PdfRef<IPdfDocument> document;
  CEngineDocument* engine = nullptr;
};

// LoadDocument with the engine document behind the loaded one.
inline EngineBackedDocument LoadEngineBacked(const std::string& bytes) {
  EngineBackedDocument doc;
  doc.document = LoadDocument(bytes);
  doc.engine = GetEngineDocumentWrapper(doc.document.Get());
  return doc;
}

// A new public document of corpus file `name`; null when it does not load.
inline PdfRef<IPdfDocument> LoadCorpusDocument(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(std::string(bytes.begin(), bytes.end())));
  if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// The document saved through SaveWithWriter into scratch file `name`; its
// path.
inline std::string SaveToScratch(IPdfDocument* document, const std::string& name) {
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  EXPECT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  return path;
}

// The same, the file expected to pass qpdf --check.
inline std::string SaveCheckedToScratch(IPdfDocument* document, const std::string& name) {
  const std::string path = SaveToScratch(document, name);
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  return path;
}

}  // namespace pdf_api_test
