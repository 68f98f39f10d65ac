// Which stamps are artefacts of which kind: the private name in a form's
// PieceInfo, the page test over platform objects, and the fonts an element
// finds for a text.

#include <gtest/gtest.h>

#include <string>

#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "hostapi/watermark/artifact_recognition.h"
#include "hostapi/watermark/header_footer_element.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/watermark/watermark_element.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/hostapi/watermark/element_test_support.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

// The first object of page 0 and the document it lives in.
struct FirstObject {
  // Declared before object so that it is destroyed after it: members go in reverse order, and the
  // object must not outlast its document.
  pageobj_test::Loaded doc;
  PdfRef<IPdfPageObjectMain> object;
};

// Takes the object at index 1 of page 0. A page with fewer than two objects leaves object null,
// which the caller has to check before using it.
FirstObject LoadFirst(const std::string& bytes) {
  FirstObject first;
  first.doc = pageobj_test::LoadBytes(bytes);
  PdfRef<IPdfPageObjectList> list = pageobj_test::ListOf(first.doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = pageobj_test::Objects(list.Get());
  // The stamp follows the page's line of text.
  if (objects.size() > 1) first.object = objects[1];
  return first;
}


TEST(ArtifactKinds, PrivateNamesNameExactlyTheirKinds) {
  struct Case {
    const char* privateName;
    uint32_t kind;
  };
  const Case cases[] = {{"Footer", 2}, {"Waister", 2}, {"Header", 2}, {"Watermark", 4}, {"Background", 0},
                        {"BatesN", 1}, {"watermark", 99}};
  // Each name is tried against all six kinds, so a name that matched a second kind would fail as
  // well. The 99 given for "watermark" is outside this list and means no match at all, which makes
  // the name case-sensitive.
  const uint32_t kinds[] = {0, 1, 2, 3, 4, 5};
  for (const Case& c : cases) {
    element_test::Stamp stamp;
    stamp.privateName = c.privateName;
    FirstObject first = LoadFirst(element_test::StampedDocument(1, {0}, stamp));
    ASSERT_TRUE(first.object) << c.privateName;
    PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(first.object.Get())->GetFormXObject());
    for (uint32_t kind : kinds) {
      EXPECT_EQ(IsArtifactOfKind(GetEngineFormXObject(form.Get()), kind), kind == c.kind)
          << c.privateName << " " << kind;
    }
    // Holds for the lower-case name too, so the page test does not need a private name that
    // belongs to a kind.
    EXPECT_TRUE(IsPageArtifactObject(GetEnginePageObject(first.object.Get())));
  }
  EXPECT_FALSE(IsArtifactOfKind(nullptr, 4));
}

TEST(ArtifactKinds, MalformedPieceInfoIsOfNoKind) {
  // The entries break at different depths: an array where a dictionary is expected, a number in
  // place of the whole PieceInfo, a number as the Private value, and no entry at all.
  for (const char* piece : {"/PieceInfo << /ADBE_CompoundType [ /Private /Watermark ] >>", "/PieceInfo 5",
                            "/PieceInfo << /ADBE_CompoundType << /Private 4 >> >>", ""}) {
    const std::string content = "/Artifact << /Subtype /Watermark >> BDC /Fm1 Do EMC";
    std::string bytes = pageobj_test::OnePageWithForm(content, "0 0 10 10 re f");
    // Put the entry into the form's dictionary.
    const std::string anchor = "/Subtype /Form";
    // The insertion point lies right behind /Subtype /Form, which is still inside that dictionary.
    bytes.insert(bytes.find(anchor) + anchor.size(), std::string(" ") + piece);
    pageobj_test::Loaded doc = pageobj_test::LoadBytes(bytes);
    std::vector<PdfRef<IPdfPageObjectMain>> objects =
        pageobj_test::Objects(pageobj_test::ListOf(doc.pages.Get(), 0).Get());
    // Also shows that the altered bytes still load and the form is still drawn, so the refusals
    // below are about the entry and not about a broken page.
    ASSERT_EQ(objects.size(), 1u) << piece;
    PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(objects[0].Get())->GetFormXObject());
    EXPECT_FALSE(IsArtifactOfKind(GetEngineFormXObject(form.Get()), 4)) << piece;
    PdfRef<CWatermarkElement> element(CWatermarkElement::Create(doc.document.Get()));
    // The element's own test follows the private record as well and does not settle for the
    // watermark mark around the form.
    EXPECT_FALSE(element->IsOwnArtifact(objects[0].Get())) << piece;
    // The marks alone make it a page artefact.
    EXPECT_TRUE(IsPageArtifactObject(GetEnginePageObject(objects[0].Get())));
  }
}

TEST(ArtifactKinds, OnlyFormObjectsArePageArtefacts) {
  // A marked path is claimed by the header/footer element's test but is no
  // page artefact; the private Subtype counts as one.
  const std::string bytes = pageobj_test::OnePageWithForm(
      "/Artifact << /Subtype /Header >> BDC 0 0 10 10 re f EMC "
      "/Artifact << /Subtype /Orvessalta_Artifact >> BDC /Fm1 Do EMC "
      "/Artifact << /Subtype /Other >> BDC /Fm1 Do EMC",
      "0 0 10 10 re f");
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(bytes);
  std::vector<PdfRef<IPdfPageObjectMain>> objects =
      pageobj_test::Objects(pageobj_test::ListOf(doc.pages.Get(), 0).Get());
  // In page order: a path marked Header, a form with the private Subtype, and a form marked Other.
  ASSERT_EQ(objects.size(), 3u);
  PdfRef<CHeaderFooterElement> header(CHeaderFooterElement::Create(doc.document.Get()));
  EXPECT_TRUE(header->IsOwnArtifact(objects[0].Get()));
  // Claiming an object does not promise settings: the path passes IsOwnArtifact and still gives
  // null here, so callers must check the result.
  EXPECT_EQ(header->ReadSettings(objects[0].Get()), nullptr);
  EXPECT_FALSE(IsPageArtifactObject(GetEnginePageObject(objects[0].Get())));
  EXPECT_TRUE(IsPageArtifactObject(GetEnginePageObject(objects[1].Get())));
  // Being a form is not enough either; the Subtype in the marks has to be a known one.
  EXPECT_FALSE(IsPageArtifactObject(GetEnginePageObject(objects[2].Get())));
  EXPECT_FALSE(IsPageArtifactObject(nullptr));
}

TEST(ElementFonts, CachedFontsKeepTheirStyle) {
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(pageobj_test::OnePage("BT ET"));
  PdfRef<CWatermarkElement> element(CWatermarkElement::Create(doc.document.Get()));
  PdfRef<IPdfFontObject> regular(element->FindFontForText(L"DejaVu Sans", false, false, L"Page"));
  PdfRef<IPdfFontObject> bold(element->FindFontForText(L"DejaVu Sans", true, false, L"Page"));
  // Regular is asked for again after bold, so a lookup that ignored the style could hand back the
  // bold font here.
  PdfRef<IPdfFontObject> again(element->FindFontForText(L"DejaVu Sans", false, false, L"Page"));
  ASSERT_TRUE(regular && bold && again);
  bool isBold = false;
  bool isItalic = false;
  // The style comes back through the two flags; the returned string is held so that its reference
  // is released.
  PdfRef<IPdfWideString> name(bold->GetDisplayStyle(&isBold, &isItalic));
  EXPECT_TRUE(isBold);
  EXPECT_FALSE(bold->IsSameFont(regular.Get()));
  EXPECT_TRUE(again->IsSameFont(regular.Get()));
}

}  // namespace

namespace {

// The scan's shortcut over an unparsed page: which resources can hold a
// stamp at all.
bool MayHold(const std::string& bytes) {
  pageobj_test::Loaded doc = pageobj_test::LoadBytes(bytes);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  const CEnginePage* engine = GetEnginePage(page.Get());
  EXPECT_TRUE(engine && engine->GetPlatformPage());
  // The answer has to come from an unparsed page, or the shortcut would save nothing.
  EXPECT_FALSE(page->IsContentParsed());
  // A missing engine page gives false here, after the expectation above has already failed.
  return engine && PageMayHoldArtifacts(engine->GetPlatformPage());
}

TEST(ArtifactKinds, OnlyPagesWithoutFormXObjectsSkipTheScan) {
  const std::string content = "/Artifact << /Subtype /Watermark >> BDC /Fm1 Do EMC";
  const std::string withForm = pageobj_test::OnePageWithForm(content, "0 0 10 10 re f");
  std::string withImage = withForm;
  // The 14 is the length of "/Subtype /Form". The resource name and the marks in the content stay
  // as they were, so the object's subtype alone turns the answer to false.
  withImage.replace(withImage.find("/Subtype /Form"), 14, "/Subtype /Image");
  struct Case {
    const char* name;
    std::string bytes;
    bool mayHold;
  };
  const Case cases[] = {
      {"text only", pageobj_test::OnePage("BT /F1 12 Tf (Hi) Tj ET"), false},
      {"an image", withImage, false},
      // A form without a stored record still counts: its private tag sits in
      // the page's marks, not in the form.
      {"a plain form", withForm, true},
      {"a stamp", element_test::StampedDocument(1, {0}, element_test::Stamp{}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(MayHold(c.bytes), c.mayHold) << c.name;
  // Without a page the answer is true, since false would skip the scan and could miss a stamp.
  EXPECT_TRUE(PageMayHoldArtifacts(nullptr));
}

}  // namespace
