// The widget property classes: one per field type on rl-form, the font
// the DA names, quadding and check styles, and a push button's captions,
// icon fit and icons (forms drawn to bitmaps, images wrapped in forms).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/slot_of.h"

using pdfium_test::JsonValue;

namespace {

// Looks only at page 0 and skips handles that have no dictionary. A page without a list ends the
// loop at once, so it gives the same null as an unknown number. The pointer belongs to the
// document's list, so callers use it while the document lives and don't release it.
CAnnotHandle* HandleNumbered(annot_test::Document* document, uint32_t number) {
  CPageAnnotList* list = document->List(0);
  for (int32_t i = 0; list && i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* handle = list->GetAnnotAt(i);
    if (handle && handle->GetDict() && handle->GetDict()->GetObjNum() == number) return handle;
  }
  return nullptr;
}

// Finds the widget by object number, wraps it as an annotation and hands out its properties
// object. Only the annotation kind is checked. The cast to Interface is static, so the caller has
// to name the class that fits the field, such as the check box class for object 17 of rl-form. The
// default base class fits every field type and is enough for GetKind, GetFont and SetFont.
template <class Interface = IPdfWidgetProperties>
PdfRef<Interface> WidgetOf(annot_test::Document* document, uint32_t number) {
  CAnnotHandle* handle = HandleNumbered(document, number);
  // A number not on the page skips the wrap call and ends as an empty reference, which callers
  // catch with ASSERT_TRUE.
  PdfRef<IPdfAnnotation> annotation(handle ? WrapAnnotation(document->engine.get(), handle, false) : nullptr);
  if (!annotation || annotation->GetKind() != kPdfAnnotWidget) return PdfRef<Interface>();
  return PdfRef<Interface>(
      static_cast<Interface*>(static_cast<IPdfWidgetAnnotation*>(annotation.Get())->GetWidgetProperties()));
}

std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// Takes over the reference the getter returned and releases it after the characters are copied
// out. The length is passed explicitly, so a zero character inside the text would not cut it
// short. Null becomes a marker string, so a missing text fails the comparison with a readable
// message.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<null>";
}

// Works like Text, for the byte strings that font names come in.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return text ? std::string(text->GetString(), text->GetLength()) : "<null>";
}

// A page with one push button (object 5) in a form whose DR holds Helv
// (6); MK I is a 20 x 10 form, red in its upper half (7), RI a form with an empty box (8),
// IX an image of 2 x 1 pixels (9). Object 10 is a text field whose DA
// names a font no resource holds.
std::unique_ptr<annot_test::Document> PushButtonPage() {
  // The bodies are numbered from 1 by their position, so the catalog is 1, the button 5 and the
  // text field 10. A body inserted in the middle would shift the later ones and break the
  // references written as "7 0 R". Two adjacent literals without a comma between them, as for the
  // button, are one body. The image data is given its length of 6 (2 pixels of 3 bytes) because it
  // starts with a zero byte, which would otherwise end the string.
  return annot_test::LoadBodies({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R 10 0 R] >>",
      "<< /Fields [5 0 R 10 0 R] /DR << /Font << /Helv 6 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
      "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (go) /Rect [20 20 60 40] /P 3 0 R "
      "/DA (/Helv 9 Tf 0 g) /MK << /CA (Go) /I 7 0 R /RI 8 0 R /IX 9 0 R >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 20 10]", "1 0 0 rg 0 5 20 5 re f"),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 0 10]", "0 0 1 rg 0 0 5 5 re f"),
      Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
             std::string("\x00\xff\x00\x00\x00\xff", 6)),
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (t) /Rect [20 60 120 80] /P 3 0 R /DA (/Nowhere 8 Tf 0 g) >>",
  });
}

}  // namespace

// Pins the position of each listed method in its interface's virtual table. The base class ends at
// slot 25, so the field classes each start at 26 and reuse the same numbers for different methods.
// A method added to the base would move every derived slot, even when it is added last.
TEST(WidgetProperties, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfWidgetProperties, GetFont, 24),
      SLOT(IPdfWidgetProperties, SetFont, 25),
      SLOT(IPdfTextFieldWidgetProperties, GetQuadding, 26),
      SLOT(IPdfTextFieldWidgetProperties, SetQuadding, 27),
      SLOT(IPdfCheckBoxWidgetProperties, GetCheckStyle, 26),
      SLOT(IPdfCheckBoxWidgetProperties, SetCheckStyle, 27),
      SLOT(IPdfRadioButtonWidgetProperties, SetCheckStyle, 27),
      SLOT(IPdfPushButtonWidgetProperties, GetHighlightMode, 26),
      SLOT(IPdfPushButtonWidgetProperties, SetHighlightMode, 27),
      SLOT(IPdfPushButtonWidgetProperties, GetCaption, 28),
      SLOT(IPdfPushButtonWidgetProperties, SetCaption, 29),
      SLOT(IPdfPushButtonWidgetProperties, GetRolloverCaption, 30),
      SLOT(IPdfPushButtonWidgetProperties, SetRolloverCaption, 31),
      SLOT(IPdfPushButtonWidgetProperties, GetDownCaption, 32),
      SLOT(IPdfPushButtonWidgetProperties, SetDownCaption, 33),
      SLOT(IPdfPushButtonWidgetProperties, GetNormalIcon, 34),
      SLOT(IPdfPushButtonWidgetProperties, SetNormalIcon, 35),
      SLOT(IPdfPushButtonWidgetProperties, GetRolloverIcon, 36),
      SLOT(IPdfPushButtonWidgetProperties, SetRolloverIcon, 37),
      SLOT(IPdfPushButtonWidgetProperties, GetDownIcon, 38),
      SLOT(IPdfPushButtonWidgetProperties, SetDownIcon, 39),
      SLOT(IPdfPushButtonWidgetProperties, GetTextPosition, 40),
      SLOT(IPdfPushButtonWidgetProperties, SetTextPosition, 41),
      SLOT(IPdfPushButtonWidgetProperties, GetScaleMethod, 42),
      SLOT(IPdfPushButtonWidgetProperties, SetScaleMethod, 43),
      SLOT(IPdfPushButtonWidgetProperties, IsProportional, 44),
      SLOT(IPdfPushButtonWidgetProperties, SetProportional, 45),
      SLOT(IPdfPushButtonWidgetProperties, GetFitBounds, 46),
      SLOT(IPdfPushButtonWidgetProperties, SetFitBounds, 47),
      SLOT(IPdfPushButtonWidgetProperties, GetIconPositionX, 48),
      SLOT(IPdfPushButtonWidgetProperties, SetIconPositionX, 49),
      SLOT(IPdfPushButtonWidgetProperties, GetIconPositionY, 50),
      SLOT(IPdfPushButtonWidgetProperties, SetIconPositionY, 51),
      SLOT(IPdfPushButtonWidgetProperties, GetNormalIconForm, 52),
      SLOT(IPdfPushButtonWidgetProperties, SetNormalIconForm, 53),
      SLOT(IPdfPushButtonWidgetProperties, GetRolloverIconForm, 54),
      SLOT(IPdfPushButtonWidgetProperties, SetRolloverIconForm, 55),
      SLOT(IPdfPushButtonWidgetProperties, GetDownIconForm, 56),
      SLOT(IPdfPushButtonWidgetProperties, SetDownIconForm, 57),
  });
}

// Each field type of rl-form gets the class of its kind.
TEST(WidgetProperties, EachFieldTypeOfTheFormGetsItsKind) {
  // The object numbers in this test are those of the corpus file, so they hold only as long as
  // that file keeps its numbering.
  auto document = annot_test::LoadCorpus("rl-form.pdf");
  ASSERT_EQ(document->result, 0);
  const struct {
    uint32_t object;
    int32_t kind;
  } cases[] = {
      {10, kPdfPropertiesTextField}, {17, kPdfPropertiesCheckBox}, {25, kPdfPropertiesRadioButton},
      {30, kPdfPropertiesComboBox},  {33, kPdfPropertiesListBox},
  };
  // Reads the kind through the base class, which is valid for all of them. The typed casts for 17
  // and 25 after the loop rely on these assertions having passed.
  for (const auto& c : cases) {
    auto widget = WidgetOf(document.get(), c.object);
    ASSERT_TRUE(widget) << c.object;
    EXPECT_EQ(widget->GetKind(), c.kind) << c.object;
  }
  // The agree box's CA "4" is a check, the plan buttons' "l" a circle.
  auto agree = WidgetOf<IPdfCheckBoxWidgetProperties>(document.get(), 17);
  // Check styles are indices, not the CA characters: "4" reads as 0 and "l" as 1.
  EXPECT_EQ(agree->GetCheckStyle(), 0u);
  auto plan = WidgetOf<IPdfRadioButtonWidgetProperties>(document.get(), 25);
  EXPECT_EQ(plan->GetCheckStyle(), 1u);
}

// The email field's DA names Helv of the form's DR; another font put in
// keeps the size 12 and its colour, and qpdf reads the new DA and DR.
TEST(WidgetProperties, FontQuaddingAndCheckStyleOfRlFormAreSaved) {
  // The skip comes first, so without qpdf the checks in memory don't run either.
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("rl-form.pdf");
  ASSERT_EQ(document->result, 0);
  auto email = WidgetOf<IPdfTextFieldWidgetProperties>(document.get(), 10);
  ASSERT_TRUE(email);
  PdfRef<IPdfFontObject> helv(email->GetFont());
  ASSERT_TRUE(helv);
  // A getter that succeeds leaves the last error at 0, so the codes checked further down come from
  // the refused calls.
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_EQ(Bytes(helv->GetBaseFont()), "Helvetica");

  // The font has to be an engine font of this document's form before it can be wrapped and handed
  // to SetFont.
  CPdfiumFont* courier = document->engine->GetFormModel()->AddStandardFormFont("Courier");
  ASSERT_TRUE(courier);
  PdfRef<IPdfFontObject> courierObject(CreateFontObject(document->engine.get(), courier, false));
  EXPECT_TRUE(email->SetFont(courierObject.Get()));
  // Reads the font back through the property, so the name now in the DA must also lead to a font,
  // not just have been written.
  PdfRef<IPdfFontObject> now(email->GetFont());
  ASSERT_TRUE(now);
  EXPECT_EQ(Bytes(now->GetBaseFont()), "Courier");
  // A null font is an invalid argument, while a number out of range, such as quadding 3 below, is
  // a format error.
  EXPECT_FALSE(email->SetFont(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  EXPECT_EQ(email->GetQuadding(), 0u);
  // Quadding runs from 0 to 2 (left, centred, right), so 2 is the last value taken and 3 the first
  // refused. The read afterwards shows that the refused call left the 2 in place.
  EXPECT_TRUE(email->SetQuadding(2));
  EXPECT_FALSE(email->SetQuadding(3));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
  EXPECT_EQ(email->GetQuadding(), 2u);

  auto agree = WidgetOf<IPdfCheckBoxWidgetProperties>(document.get(), 17);
  // Style 3 is stored as the CA character "8", which the end of this test looks for in the saved
  // file.
  EXPECT_TRUE(agree->SetCheckStyle(3));
  EXPECT_EQ(agree->GetCheckStyle(), 3u);
  EXPECT_FALSE(agree->SetCheckStyle(6));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);

  std::vector<uint8_t> bytes;
  // Here 0 means failure, unlike the load result above, where 0 means success.
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("widget-font.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  const JsonValue* field = qpdf.Object("10 0 R");
  ASSERT_TRUE(field);
  const JsonValue* da = qpdf.Get(field, "/DA");
  ASSERT_TRUE(da);
  // Parses the saved DA with the engine's own parser instead of comparing text, so spacing and
  // number format don't matter.
  CPdfiumDefaultAppearance saved(CPdfiumByteString(da->text.substr(2)));  // after qpdf's "u:"
  // The resource name is not fixed by the test. It only has to differ from Helv, and the lookup
  // below follows whatever name was chosen into the DR.
  EXPECT_NE(saved.GetFontName(), "Helv");
  EXPECT_FLOAT_EQ(saved.GetFontSize(), 12);
  const JsonValue* q = qpdf.Get(field, "/Q");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->text, "2");
  // The new name is a font of the form's DR, and that font is Courier.
  const JsonValue* fonts = qpdf.Get(qpdf.Get(qpdf.Get(qpdf.Catalog(), "/AcroForm"), "/DR"), "/Font");
  // qpdf writes dictionary keys with their leading slash, while GetFontName gives the name without
  // it, so the slash is put back for the lookup.
  const JsonValue* font = qpdf.Get(fonts, "/" + std::string(saved.GetFontName().AsView()));
  ASSERT_TRUE(font);
  const JsonValue* base = qpdf.Get(font, "/BaseFont");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->text, "/Courier");
  const JsonValue* mk = qpdf.Get(qpdf.Object("17 0 R"), "/MK");
  ASSERT_TRUE(mk);
  EXPECT_EQ(qpdf.Get(mk, "/CA")->text, "u:8");
}

// The text field's DA names Nowhere, which is not in the DR. The getter then returns null and sets
// an error instead of falling back to another font.
TEST(WidgetProperties, AFontNoResourceHoldsIsNotFound) {
  auto document = PushButtonPage();
  ASSERT_EQ(document->result, 0);
  auto text = WidgetOf(document.get(), 10);
  ASSERT_TRUE(text);
  EXPECT_FALSE(PdfRef<IPdfFontObject>(text->GetFont()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  // A host's own font object carries no engine font: the DA stays.
  auto button = WidgetOf(document.get(), 5);
  ASSERT_TRUE(button);
  // Helv is in the form's DR, so the same getter finds a font for the button of the same document.
  PdfRef<IPdfFontObject> helv(button->GetFont());
  ASSERT_TRUE(helv);
}

// Sets values through the interface, reads them back, and then checks the raw dictionaries. A
// getter and setter that agreed on a wrong key would pass the first check but not the second.
TEST(WidgetProperties, PushButtonCaptionsTextPositionAndIconFit) {
  auto document = PushButtonPage();
  ASSERT_EQ(document->result, 0);
  auto button = WidgetOf<IPdfPushButtonWidgetProperties>(document.get(), 5);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->GetKind(), kPdfPropertiesPushButton);
  EXPECT_EQ(Text(button->GetCaption()), L"Go");
  PdfRef<IPdfWideString> over(NewWideStringFromCString(L"Over"));
  EXPECT_TRUE(button->SetRolloverCaption(over.Get()));
  EXPECT_EQ(Text(button->GetRolloverCaption()), L"Over");
  // A null caption is refused, unlike a null icon, which SetDownIcon accepts without changing
  // anything.
  EXPECT_FALSE(button->SetDownCaption(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  // Without IF: scale always, proportional, centred.
  EXPECT_EQ(button->GetScaleMethod(), 0u);
  EXPECT_TRUE(button->IsProportional());
  EXPECT_FLOAT_EQ(button->GetIconPositionX(), 0.5f);
  EXPECT_FALSE(button->GetFitBounds());

  // X and Y share the one array A, which does not exist yet. Writing X has to create it, and
  // writing Y twice has to replace the second number: the array must end as [0.1 0.25] with two
  // entries, and X must survive both writes.
  EXPECT_TRUE(button->SetIconPositionX(0.1f));
  EXPECT_TRUE(button->SetIconPositionY(0.9f));
  EXPECT_TRUE(button->SetIconPositionY(0.25f));
  EXPECT_FLOAT_EQ(button->GetIconPositionX(), 0.1f);
  EXPECT_FLOAT_EQ(button->GetIconPositionY(), 0.25f);
  // Scale method 2 is stored as SW "S", and not proportional as S "A". Both are checked in the
  // dictionary below.
  EXPECT_TRUE(button->SetScaleMethod(2));
  EXPECT_TRUE(button->SetProportional(false));
  EXPECT_TRUE(button->SetFitBounds(true));
  EXPECT_TRUE(button->SetTextPosition(6));
  EXPECT_TRUE(button->SetHighlightMode(1));  // P

  // The calls run while the array is built, in the order written, so the loop only looks at their
  // results. The error read after it therefore belongs to the last call, scale method 4.
  const struct {
    const char* name;
    bool result;
  } refused[] = {
      {"text position 7", button->SetTextPosition(7)},
      {"scale method 4", button->SetScaleMethod(4)},
  };
  for (const auto& c : refused) EXPECT_FALSE(c.result) << c.name;
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
  // An unknown highlight mode reports an invalid argument, where the two setters above report a
  // format error.
  EXPECT_FALSE(button->SetHighlightMode(4));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  CPdfiumDictionary* widget = HandleNumbered(document.get(), 5)->GetDict();
  const CPdfiumDictionary* mk = widget->GetDictFor("MK");
  ASSERT_TRUE(mk);
  // IF is created by the setters, since the page's MK starts without one.
  const CPdfiumDictionary* fit = mk->GetDictFor("IF");
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->GetNameFor("SW"), "S");
  EXPECT_EQ(fit->GetNameFor("S"), "A");
  EXPECT_TRUE(fit->GetBooleanFor("FB", false));
  const CPdfiumArray* a = fit->GetArrayFor("A");
  ASSERT_TRUE(a && a->GetCount() == 2);
  EXPECT_FLOAT_EQ(a->GetNumberAt(0), 0.1f);
  EXPECT_FLOAT_EQ(a->GetNumberAt(1), 0.25f);
  // TP sits in MK itself and H on the widget, not in IF with the fit values. The 6 also shows that
  // the refused 7 wrote nothing.
  EXPECT_EQ(mk->GetIntegerFor("TP"), 6);
  EXPECT_EQ(widget->GetNameFor("H"), "P");
  EXPECT_EQ(button->GetScaleMethod(), 2u);
  EXPECT_FALSE(button->IsProportional());
}

// MK I is drawn upright into a 20 x 10 bitmap; RI's empty box gives no
// image; IX is an image and hands itself out.
TEST(WidgetProperties, PushButtonIconsAsImagesAndForms) {
  auto document = PushButtonPage();
  ASSERT_EQ(document->result, 0);
  auto button = WidgetOf<IPdfPushButtonWidgetProperties>(document.get(), 5);
  ASSERT_TRUE(button);

  PdfRef<IPdfImageXObject> normal(button->GetNormalIcon());
  ASSERT_TRUE(normal);
  // One unit of the form's box becomes one pixel, so the 20 x 10 BBox gives a 20 x 10 image.
  EXPECT_EQ(normal->GetWidth(), 20);
  EXPECT_EQ(normal->GetHeight(), 10);
  PdfRef<IPdfBitmapObject> pixels(normal->GetBitmap());
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->GetWidth(), 20);
  // The buffer starts with the top row. The form fills y 5 to 10, its upper half in PDF space
  // where y points up, so an image drawn upside down would have an unpainted pixel here.
  const uint8_t* top = pixels->GetBuffer();
  ASSERT_TRUE(top);
  // Upright: the upper half is red (whatever the byte order), the lower
  // half was never painted.
  EXPECT_GT(std::max({top[0], top[1], top[2]}), 200);
  EXPECT_LT(std::min({top[0], top[1], top[2]}), 50);
  // The first pixel of row 9, the last of the ten. The step is the pitch, since a row may be
  // longer than its pixels need.
  const uint8_t* bottom = top + static_cast<size_t>(pixels->GetPitch()) * 9;
  // The test only asks for a difference, so it doesn't depend on the colour of unpainted pixels.
  EXPECT_NE(std::vector<uint8_t>(top, top + 3), std::vector<uint8_t>(bottom, bottom + 3));
  EXPECT_FALSE(PdfRef<IPdfImageXObject>(button->GetRolloverIcon()));
  PdfRef<IPdfImageXObject> down(button->GetDownIcon());
  ASSERT_TRUE(down);
  EXPECT_EQ(down->GetWidth(), 2);
  // Object number 9 shows that this is the image stored under IX, not a picture drawn from it.
  EXPECT_EQ(down->GetObjectNumber(), 9u);

  // Forms: I and RI are forms, IX is not.
  PdfRef<IPdfFormXObject> normalForm(button->GetNormalIconForm());
  ASSERT_TRUE(normalForm);
  EXPECT_EQ(normalForm->GetObjectNumber(), 7u);
  // Asking for an image as a form gives null without an error, unlike the font that is not found,
  // which sets one.
  EXPECT_FALSE(PdfRef<IPdfFormXObject>(button->GetDownIconForm()));
  EXPECT_EQ(GetPdfLastError(), 0u);

  // A form is stored as it is; an image is wrapped in a form of its size.
  EXPECT_TRUE(button->SetRolloverIconForm(normalForm.Get()));
  // This pointer is used again after the next setters, so they have to edit the existing MK and
  // not put a new one in its place.
  CPdfiumDictionary* mk = HandleNumbered(document.get(), 5)->GetDict()->GetDictFor("MK");
  ASSERT_TRUE(mk->GetStreamFor("RI"));
  EXPECT_EQ(mk->GetStreamFor("RI")->GetObjNum(), 7u);
  EXPECT_TRUE(button->SetNormalIcon(down.Get()));
  CPdfiumStream* wrapped = mk->GetStreamFor("I");
  ASSERT_TRUE(wrapped);
  EXPECT_NE(wrapped->GetObjNum(), 9u);
  EXPECT_EQ(wrapped->GetDict()->GetNameFor("Subtype"), "Form");
  const CPdfiumRect box = wrapped->GetDict()->GetRectFor("BBox");
  EXPECT_FLOAT_EQ(box.right - box.left, 2);
  EXPECT_FLOAT_EQ(box.top - box.bottom, 1);
  // Null objects hand nothing on and change nothing.
  EXPECT_TRUE(button->SetDownIcon(nullptr));
  EXPECT_EQ(mk->GetStreamFor("IX")->GetObjNum(), 9u);
}

// Icon forms with hostile boxes give no image and allocate nothing large.
TEST(WidgetPropertiesHostile, IconBoxesBeyondTheCapGiveNoImage) {
  // The second box has no width (3 to 3). The third would need 100000 x 100000 pixels, ten
  // thousand million, a product that no longer fits 32 bits although each side does. 1e9 and nan
  // are not PDF number syntax and the last array is too short for a rectangle, so what they are
  // read as is up to the parser and only the result is pinned.
  for (const char* box : {"[0 0 1e9 10]", "[3 0 3 10]", "[0 0 100000 100000]", "[0 0 nan 3]", "[5]"}) {
    auto document = annot_test::LoadBodies({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >>",
        "<< /Fields [5 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (go) /Rect [20 20 60 40] /P 3 0 R "
        "/MK << /I 6 0 R >> >>",
        Stream(std::string("/Type /XObject /Subtype /Form /BBox ") + box, "0 0 1 rg 0 0 5 5 re f"),
    });
    // The document itself loads despite the bad box, so the refusal has to come from the icon
    // getter.
    ASSERT_EQ(document->result, 0);
    auto button = WidgetOf<IPdfPushButtonWidgetProperties>(document.get(), 5);
    ASSERT_TRUE(button) << box;
    EXPECT_FALSE(PdfRef<IPdfImageXObject>(button->GetNormalIcon())) << box;
  }
}
