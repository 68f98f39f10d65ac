// Seeded damage to the form and annotation files of the corpus: every
// mutant that loads gives a form, fields, appearances, an FDF export that
// reads back and annotation lists with their appearance forms, without a
// crash, a hang or a sanitizer report. VANTREL_MUTANTS ("flips,truncations")
// asks for more mutants.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

// Every field and every annotation is a dictionary of its own, or a
// reference to one, in the file: neither count can pass a quarter of its
// bytes ("<<>>" is the shortest), however the tree is damaged.
void Exercise(const std::vector<uint8_t>& bytes) {
  auto pdf = form_test::LoadBytes(std::string(bytes.begin(), bytes.end()));
  CPdfiumDocument* doc = pdf.doc();
  if (pdf.status != kPdfiumParseSuccess || !doc) return;
  const size_t mostDictionaries = bytes.size() / 4;
  {
    CPdfiumInterForm form(doc, true);
    EXPECT_LE(form.CountFields(), mostDictionaries);
    for (size_t i = 0; i < form.CountFields(); ++i) {
      CPdfiumFormField* field = form.GetField(i);
      (void)field->GetFullName();
      (void)field->GetValue();
      (void)field->GetSelectedIndices();
      for (size_t k = 0; k < field->CountControls(); ++k) (void)field->GetControl(k)->GetExportValue();
      if (field->IsChoice()) field->SetItemSelection(0, true);
      if (field->IsText()) field->SetValue(L"mutant value");
    }
    form.GenerateAllAppearances();
    std::unique_ptr<CPdfiumFdfDocument> fdf = form.ExportToFdf(L"mutant.pdf", true);
    std::string text;
    if (fdf && fdf->WriteBuf(&text)) {
      auto back = CPdfiumFdfDocument::ParseMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size());
      if (back) form.ImportFromFdf(back.get());
    }
  }
  for (int index = 0; index < doc->GetPageCount(); ++index) {
    CPdfiumPage page;
    page.Load(doc, doc->GetPageDictionary(index), false);
    CPdfiumAnnotList list(&page);
    EXPECT_LE(list.Count(), mostDictionaries) << "page " << index;
    for (size_t i = 0; i < list.Count(); ++i) {
      (void)list.GetAt(i)->GetAPForm(nullptr, PdfiumAppearanceMode::kNormal);
      (void)list.GetAt(i)->GetRect();
    }
  }
}

int Count(int which, int fallback) {
  const char* value = std::getenv("VANTREL_MUTANTS");
  if (!value) return fallback;
  int flips = 0, truncations = 0;
  if (std::sscanf(value, "%d,%d", &flips, &truncations) < 1) return fallback;
  return which == 0 ? flips : (truncations ? truncations : flips / 4);
}

class FormMutation : public testing::TestWithParam<const char*> {};

TEST_P(FormMutation, DamagedFormsAreReadSafely) {
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(GetParam()));
  ASSERT_FALSE(original.empty());
  for (const auto& mutant : vantrel::testing::MakeMutants(original, 4242, Count(0, 40), Count(1, 10))) {
    SCOPED_TRACE(mutant.description);
    Exercise(mutant.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FormMutation, testing::Values("rl-form.pdf", "mu-annots.pdf"));

}  // namespace
