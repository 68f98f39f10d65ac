#pragma once

// LoadDocumentBytes: a PDF held in memory loaded as a new library document
// (a test failure, not an abort, when it does not load).

#include <gtest/gtest.h>

#include <string>

#include "api/public/pdf_document.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "tests/pdf/model/memory_host_stream.h"

inline PdfRef<IPdfDocument> LoadDocumentBytes(const std::string& bytes) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(bytes));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}
