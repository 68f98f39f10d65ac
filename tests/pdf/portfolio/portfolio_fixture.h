#pragma once

// Helpers of the portfolio tests: engine documents whose objects are
// written in PDF syntax, with the portfolio wiring of the engine document
// filled in.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/portfolio/portfolio.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/object_fixture.h"

namespace portfolio_test {

inline void WirePortfolio() {
  EngineModelWiring wiring = GetEngineModelWiring();
  wiring.newPortfolio = &NewEnginePortfolio;
  wiring.deletePortfolio = &DeleteEnginePortfolio;
  SetEngineModelWiring(wiring);
}

// A new engine document whose catalog's Collection is object 100 and whose
// objects 100, 101... are `bodies`; `embedded` (may be empty) is the text
// of the EmbeddedFiles root, stored as object 99.
struct CollectionDocument {
  CEngineDocument engine;
  explicit CollectionDocument(const std::vector<std::string>& bodies, const std::string& embedded = "") {
    engine.CreateNew();
    CPdfiumDocument* pdf = engine.GetPdfDocument();
    for (size_t i = 0; i < bodies.size(); ++i) {
      model_test::PutObject(pdf, static_cast<uint32_t>(100 + i), bodies[i]);
    }
    pdf->GetRoot()->SetFor("Collection", pdf->GetIndirectObject(100), pdf);
    if (!embedded.empty()) {
      model_test::PutObject(pdf, 99, embedded);
      pdf->GetRoot()->SetNewFor<CPdfiumDictionary>("Names")->SetFor("EmbeddedFiles", pdf->GetIndirectObject(99), pdf);
    }
  }
  CPdfiumDocument* pdf() { return engine.GetPdfDocument(); }
};

}  // namespace portfolio_test
