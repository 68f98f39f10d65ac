#include "tests/platform/pdf/form/qpdf_appearances.h"

#include <gtest/gtest.h>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace form_test {

std::string QpdfGeneratedAppearances(CPdfiumDocument* doc) {
  CPdfiumDictionary* acroForm = doc && doc->GetRoot() ? doc->GetRoot()->GetDictFor("AcroForm") : nullptr;
  if (!acroForm) {
    ADD_FAILURE() << "the document has no form";
    return {};
  }
  acroForm->SetNewFor<CPdfiumBoolean>("NeedAppearances", true);
  const std::string inputPath = creator_test::WriteScratch("input.pdf", creator_test::Save(doc, 0));
  const std::string qpdfPath = vantrel::testing::ScratchDir() + "/qpdf.pdf";
  const vantrel::testing::ToolResult generated =
      vantrel::testing::RunToolUncached({"qpdf", "--generate-appearances", inputPath, qpdfPath});
  // Exit code 3: qpdf wrote the file with warnings.
  if (generated.exitCode != 0 && generated.exitCode != 3) {
    ADD_FAILURE() << "qpdf --generate-appearances: " << generated.output;
    return {};
  }
  return qpdfPath;
}

}  // namespace form_test
