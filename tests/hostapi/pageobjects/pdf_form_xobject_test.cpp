// Form XObject objects: the forms of tug2003-slides against qpdf's
// dictionaries, their nested objects, opacity set by editing or wrapping,
// a form drawn again through a list's InsertForm and another form object.

#include "hostapi/pageobjects/pdf_form_xobject.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// Keeps the drawing order of the list. The type is tested before the cast, since the list mixes
// kinds of objects. A form object that yields no XObject still adds an empty ref, which is why the
// callers check the entries or their count.
std::vector<PdfRef<IPdfFormXObject>> FormsOf(IPdfPageObjectList* list) {
  std::vector<PdfRef<IPdfFormXObject>> forms;
  for (const auto& object : Objects(list)) {
    if (object->GetType() == kPdfPageObjectForm) {
      forms.emplace_back(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
    }
  }
  return forms;
}

TEST(PdfFormXObject, FormsOfTugSlidesMatchQpdf) {
  const std::string path = vantrel::testing::CorpusPath("real/tug2003-slides.pdf");
  Loaded doc = LoadCorpus("real/tug2003-slides.pdf");
  // Page indexes count from zero, so this is the second page.
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 1);
  std::vector<PdfRef<IPdfFormXObject>> forms = FormsOf(list.Get());
  ASSERT_FALSE(forms.empty());
  for (const auto& form : forms) {
    ASSERT_TRUE(form);
    const uint32_t number = form->GetObjectNumber();
    // qpdf is asked for the form by its object number, so a form without one could not be looked
    // up.
    ASSERT_NE(number, 0u);
    const std::string dict =
        vantrel::testing::RunTool({"qpdf", "--show-object=" + std::to_string(number), path}).output;
    // A BBox is written as left, bottom, right, top, and the four groups are compared in that
    // order, by field name. The match refers into dict, which therefore has to stay alive as long
    // as box is used.
    std::smatch box;
    ASSERT_TRUE(std::regex_search(dict, box, std::regex(R"(/BBox \[ *([-0-9.]+) +([-0-9.]+) +([-0-9.]+) +([-0-9.]+))")))
        << dict;
    const PdfRect ours = form->GetBBox();
    EXPECT_NEAR(ours.left, std::stod(box[1]), 0.01);
    EXPECT_NEAR(ours.bottom, std::stod(box[2]), 0.01);
    EXPECT_NEAR(ours.right, std::stod(box[3]), 0.01);
    EXPECT_NEAR(ours.top, std::stod(box[4]), 0.01);
    PdfRef<IPdfPageObjectList> inner(form->GetPageObjects());
    ASSERT_TRUE(inner);
    EXPECT_GT(inner->GetCount(), 0);
    PdfRef<IPdfBuffer> saved(form->SaveToBuffer());
    EXPECT_TRUE(saved && saved->GetSize() > 0);
    EXPECT_EQ(form->Reserved17(), 0);
    EXPECT_EQ(form->GetDocSettings(), nullptr);
    // An interface id that is not known is refused, even with a null out pointer. The last check
    // of the loop shows that neither this refusal nor the null document settings leave an error
    // behind.
    EXPECT_FALSE(form->QueryInterface(PdfInterfaceId{}, nullptr));
    EXPECT_TRUE(PdfRef<IPdfContentBuilder>(form->CreateContentBuilder()));
    EXPECT_EQ(GetPdfLastError(), 0u);
  }
}

TEST(PdfFormXObject, OpacityIsEditedOrWrapped) {
  Loaded doc = LoadBytes(pageobj_test::OnePageWithForm("q 1 0 0 1 50 50 cm /Fm1 Do Q",
                                                       "0 0 1 rg 0 0 100 100 re f"));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfFormXObject>> forms = FormsOf(list.Get());
  ASSERT_EQ(forms.size(), 1u);
  IPdfFormXObject* form = forms[0].Get();
  EXPECT_FLOAT_EQ(form->GetOpacity(), 1.0f);
  const uint32_t number = form->GetObjectNumber();
  // Setting the opacity the form already has succeeds and leaves its content as it was, still the
  // one rectangle.
  EXPECT_TRUE(form->SetOpacity(1.0f));
  EXPECT_EQ(PdfRef<IPdfPageObjectList>(form->GetPageObjects())->GetCount(), 1);
  ASSERT_TRUE(form->SetOpacity(0.5f));
  EXPECT_NEAR(form->GetOpacity(), 0.5f, 1e-5);
  // The second value has to replace the first. If each call put another layer around the content,
  // the result would be 0.5 * 0.8 = 0.4 instead of 0.8.
  ASSERT_TRUE(form->SetOpacity(0.8f));
  EXPECT_NEAR(form->GetOpacity(), 0.8f, 1e-5);
  // The number is the same after both changes, so the form was changed in place and whatever
  // refers to it sees the new opacity.
  EXPECT_EQ(form->GetObjectNumber(), number);
  // Drawn again on the page through the list, and by a second form object.
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  // The matrix moves the form by 200 in x and y. Its rectangle starts at 0, so the new object's
  // left edge is at 200, while the first drawing keeps its own offset of 50.
  PdfRef<IPdfPageObjectRef> placed(list->InsertForm(end.Get(), PdfMatrix{1, 0, 0, 1, 200, 200}, form));
  ASSERT_TRUE(placed);
  PdfRef<IPdfPageObjectMain> copy(placed->GetObject());
  EXPECT_NEAR(copy->GetBBox().left, 200, 0.01);  // the form has no Matrix; the old CTM stays with the old object
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->InsertForm(end.Get(), PdfMatrix{}, nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  auto* second = static_cast<IPdfFormObject*>(copy.Get());
  // Setting the form the object already draws is accepted, whereas null is refused. The object
  // therefore still has a form when the page content is generated below.
  EXPECT_TRUE(second->SetFormXObject(form));
  EXPECT_FALSE(second->SetFormXObject(nullptr));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string file = vantrel::testing::ScratchDir() + "/pageobj-form.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(file, saved.data(), saved.size()));
  // qpdf exits with 0 only if it finds neither errors nor warnings, so a file that it had to
  // repair would fail here too.
  EXPECT_EQ(vantrel::testing::RunTool({"qpdf", "--check", file}).exitCode, 0);
}

}  // namespace
