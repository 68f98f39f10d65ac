#pragma once

// Helpers of the annotation engine tests: documents built from object
// bodies or loaded from the corpus with the library wired, and their page
// lists.

#include <memory>
#include <string>
#include <vector>

#include "lib/library_wiring.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace annot_test {

// A loaded document with the library's wiring.
struct Document {
  std::unique_ptr<CEngineDocument> engine = std::make_unique<CEngineDocument>();
  int result = -1;

  CPdfiumDocument* pdf() const { return engine->GetPdfDocument(); }
  CPageAnnotList* List(int page) {
    std::shared_ptr<CEnginePage> p = engine->GetPage(page);
    return p ? p->GetAnnotList() : nullptr;
  }
};

inline std::unique_ptr<Document> LoadBodies(const std::vector<std::string>& bodies) {
  WireLibrary();
  auto document = std::make_unique<Document>();
  document->result = model_test::LoadBytes(*document->engine, model_test::BuildPdf(bodies).bytes);
  return document;
}

inline std::unique_ptr<Document> LoadBytes(const std::vector<uint8_t>& bytes) {
  WireLibrary();
  auto document = std::make_unique<Document>();
  document->result = model_test::LoadBytes(*document->engine, bytes);
  return document;
}

inline std::unique_ptr<Document> LoadCorpus(const std::string& name, const char* password = nullptr) {
  WireLibrary();
  auto document = std::make_unique<Document>();
  document->result = model_test::LoadCorpus(*document->engine, name, password);
  return document;
}

// A one-page document whose page (object 3) lists `annots` ("N 0 R" or
// direct objects) in Annots; `extra` are the bodies of objects 4, 5, ...
inline std::unique_ptr<Document> AnnotPage(const std::string& annots, const std::vector<std::string>& extra) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots +
                                         "] >>"};
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return LoadBodies(bodies);
}

}  // namespace annot_test
