/*
 * Gives form tests a document with the library's real wiring and ways to fill it. SetUp swaps the
 * global wiring and makes an empty document, a Load call fills it, and the accessors then reach
 * objects by number; TearDown puts the wiring back.
 */
#include "tests/pdf/annot/engine/form_fixture.h"

#include "lib/library_wiring.h"

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace form_test {

void FormTest::SetUp() {
  // Saved before WireLibrary overwrites it, since the wiring is global and outlives the test.
  saved_ = GetEngineModelWiring();
  WireLibrary();
  document_ = std::make_unique<CEngineDocument>();
}

void FormTest::TearDown() {
  // The document goes first, while the wiring it was made under is still in place.
  document_.reset();
  SetEngineModelWiring(saved_);
}

int FormTest::LoadForm(const std::string& catalogExtra, const std::vector<std::string>& objects,
                       const std::string& annots) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" + (annots.empty() ? "" : " /Annots [" + annots + "]") +
          " >>"};
  // A body's place in the list sets its object number; three are already there, so the first of
  // the caller's objects is number 4.
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  return model_test::LoadBytes(*document_, model_test::BuildPdf(bodies).bytes);
}

int FormTest::LoadCorpusFile(const std::string& name) { return model_test::LoadCorpus(*document_, name); }

int FormTest::LoadFromBytes(const std::vector<uint8_t>& bytes) { return model_test::LoadBytes(*document_, bytes); }

CPdfiumDictionary* FormTest::Object(uint32_t number) {
  CPdfiumDocument* pdf = document_->GetPdfDocument();
  // Null when no document is loaded or the number has no object.
  CPdfiumObject* object = pdf ? pdf->GetOrParseIndirectObject(number) : nullptr;
  return object ? object->GetDict() : nullptr;
}

CPdfiumDictionary* FormTest::AcroForm() {
  CPdfiumDocument* pdf = document_->GetPdfDocument();
  CPdfiumDictionary* root = pdf ? pdf->GetRoot() : nullptr;
  return root ? root->GetDictFor("AcroForm") : nullptr;
}

}  // namespace form_test
