// Appearance objects: a form set on a Highlight gets the blend mode
// Multiply (and one set on a Square does not), read back after a save;
// two states set on rl-form's agree check box become Opt ["Yes"], AS /0
// and N {0, Off}, checked by qpdf and drawn as before by pdftoppm; bad
// modes and arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation_appearance.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_annotation_appearance.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "api/std_wide_string.h"
#include "pdf/model/page_content_ref.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/slot_of.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Walks the page's list for the annotation whose dictionary has this object number. The tests know
// the annotations of the corpus files by number and not by their place in the list. Null means
// that the page has no list or no such annotation.
CAnnotHandle* HandleNumbered(annot_test::Document* document, uint32_t number, int page = 0) {
  CPageAnnotList* list = document->List(page);
  for (int32_t i = 0; list && i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* handle = list->GetAnnotAt(i);
    // An entry without a handle or dictionary is passed over, so it does not end the search.
    if (handle && handle->GetDict() && handle->GetDict()->GetObjNum() == number) return handle;
  }
  return nullptr;
}

// Goes the way a caller would: annotation, then properties, then appearance. The first two are
// released on return, so the appearance object handed back has to work without them.
PdfRef<IPdfAnnotationAppearance> AppearanceOf(annot_test::Document* document, CAnnotHandle* handle) {
  PdfRef<IPdfAnnotation> annotation(WrapAnnotation(document->engine.get(), handle, false));
  PdfRef<IPdfAnnotationProperties> properties(annotation ? annotation->GetProperties() : nullptr);
  if (properties) return PdfRef<IPdfAnnotationAppearance>(properties->GetAppearance());
  // Widgets have no property object in this build: the appearance object
  // is made directly.
  return PdfRef<IPdfAnnotationAppearance>(NewAnnotationAppearance(document->engine.get(), handle));
}

// The result is a temporary. In a call such as GetStateStream(Name("Yes").Get()) it lives until
// the whole expression ends, which is long enough for the callee; a pointer kept beyond that would
// dangle.
PdfRef<IPdfByteString> Name(const char* text) { return PdfRef<IPdfByteString>(NewByteStringFromCString(text)); }

// Takes over the reference of the string it is given, so getters can be called in place, and turns
// null into an empty string.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return owned ? std::string(owned->GetString(), owned->GetLength()) : std::string();
}

// The form of the normal appearance stream of an annotation.
PdfRef<IPdfFormXObject> NormalForm(IPdfAnnotationAppearance* appearance) {
  // Entry 0 is the normal appearance. It comes back as a plain IPdfUnknown because it may be a
  // single stream or a set of states.
  PdfRef<IPdfUnknown> entry(appearance->GetEntry(0));
  // The cast comes before the type is known. That works for GetKind only, which sits in slot 5 of
  // both interfaces; anything else may be called only after kind 0 has confirmed a stream.
  auto* stream = static_cast<IPdfAppearanceStream*>(entry.Get());
  if (!stream || stream->GetKind() != 0) return PdfRef<IPdfFormXObject>();
  return PdfRef<IPdfFormXObject>(stream->GetStream());
}

// Reads the blend mode from the content of the engine's form. -99 stands for a form object that
// has no engine form, so a comparison with the expected mode fails instead of crashing.
int32_t BlendOf(annot_test::Document* document, IPdfFormXObject* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  return engine ? CPageContentRef(engine, document->pdf()).GetBlendMode() : -99;
}

// Pins the positions callers rely on. GetKind has to stay in slot 5 of both IPdfAppearanceStream
// and IPdfAppearanceStates, because it is called before the caller knows which of them it holds.
// The widget's own methods start at 14, right after the thirteen slots of
// IPdfAnnotationProperties.
TEST(AppearanceObjects, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfAnnotationAppearance, SetStream, 5), SLOT(IPdfAnnotationAppearance, SetStates, 6),
      SLOT(IPdfAnnotationAppearance, GetEntry, 7),  SLOT(IPdfAnnotationAppearance, RemoveAll, 8),
      SLOT(IPdfAnnotationAppearance, SetStatesW, 9),
      SLOT(IPdfAppearanceStream, GetKind, 5),       SLOT(IPdfAppearanceStream, GetStream, 6),
      SLOT(IPdfAppearanceStates, GetKind, 5),       SLOT(IPdfAppearanceStates, GetStateStream, 6),
      SLOT(IPdfAppearanceStates, GetStateStream2, 7), SLOT(IPdfAppearanceStates, GetOnStateName, 8),
      SLOT(IPdfAppearanceStates, GetOffStateName, 9),
      SLOT(IPdfWidgetProperties, GetBackgroundColor, 14), SLOT(IPdfWidgetProperties, SetBackgroundColor, 15),
      SLOT(IPdfWidgetProperties, GetBorderColor, 16), SLOT(IPdfWidgetProperties, SetBorderColor, 17),
      SLOT(IPdfWidgetProperties, GetBorderStyle, 18), SLOT(IPdfWidgetProperties, SetBorderStyle, 19),
      SLOT(IPdfWidgetProperties, GetDefaultStyle, 20), SLOT(IPdfWidgetProperties, SetDefaultStyle, 21),
      SLOT(IPdfWidgetProperties, GetDefaultAppearance, 22), SLOT(IPdfWidgetProperties, SetDefaultAppearance, 23),
      SLOT(IPdfWidgetProperties, GetFont, 24),     SLOT(IPdfWidgetProperties, SetFont, 25),
  });
}

// One form serves both annotations, and SetStream on a highlight changes the blend mode of the
// form itself. The checks on the Square therefore have to come first: after the highlight has
// taken the form, it reads Multiply wherever it is used.
TEST(AppearanceObjects, HighlightFormsAreMultipliedAndSquareFormsAreNot) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  // mu-annots' Square (24) draws without a blend mode.
  PdfRef<IPdfAnnotationAppearance> square(AppearanceOf(document.get(), HandleNumbered(document.get(), 24)));
  ASSERT_TRUE(square);
  PdfRef<IPdfFormXObject> squareForm(NormalForm(square.Get()));
  ASSERT_TRUE(squareForm);
  EXPECT_NE(BlendOf(document.get(), squareForm.Get()), kFormBlendMultiply);
  // Sets the Square's own form on it again, to show that SetStream alone does not bring in the
  // blend mode; the kind of the annotation decides.
  PdfRef<IPdfAppearanceStream> again(square->SetStream(0, squareForm.Get()));
  ASSERT_TRUE(again);
  EXPECT_NE(BlendOf(document.get(), squareForm.Get()), kFormBlendMultiply);

  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  // A new annotation comes wrapped: the entry is a place in the list, its comment holds the
  // annotation, and the annotation gives the properties.
  PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kPdfAnnotKindHighlight));
  PdfRef<IPdfComment> comment(at->GetComment());
  PdfRef<IPdfAnnotation> highlight(comment->GetAnnotation());
  PdfRef<IPdfAnnotationProperties> properties(highlight->GetProperties());
  // The highlight gets the form's own box as its Rect, so the two have the same extent.
  const PdfRect rect = squareForm->GetBBox();
  EXPECT_TRUE(properties->SetRect(&rect));
  PdfRef<IPdfAnnotationAppearance> appearance(properties->GetAppearance());
  ASSERT_TRUE(appearance);
  // Bad modes and arguments.
  EXPECT_FALSE(PdfRef<IPdfAppearanceStream>(appearance->SetStream(0, nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A mode that does not exist and an existing mode with nothing stored both answer
  // kInvalidOperation, so the error alone does not tell them apart.
  EXPECT_FALSE(PdfRef<IPdfUnknown>(appearance->GetEntry(3)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(PdfRef<IPdfUnknown>(appearance->GetEntry(0)));  // nothing stored yet
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfAppearanceStream> stored(appearance->SetStream(0, squareForm.Get()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetKind(), 0);
  // This is the same form object that was not multiplied a few lines above.
  EXPECT_EQ(BlendOf(document.get(), squareForm.Get()), kFormBlendMultiply);
  // The object number is the only thing that leads to the highlight in the reloaded document,
  // where none of the present handles are valid.
  const uint32_t number = highlight->GetObjectNumber();

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("multiply.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  // Reading from the saved bytes in a new document shows that the mode is in the file and not only
  // in the objects held in memory.
  auto reloaded = annot_test::LoadBytes(bytes);
  ASSERT_EQ(reloaded->result, 0);
  PdfRef<IPdfAnnotationAppearance> readBack(AppearanceOf(reloaded.get(), HandleNumbered(reloaded.get(), number)));
  ASSERT_TRUE(readBack);
  PdfRef<IPdfFormXObject> form(NormalForm(readBack.Get()));
  ASSERT_TRUE(form);
  EXPECT_EQ(BlendOf(reloaded.get(), form.Get()), kFormBlendMultiply);
}

// The given state name does not stay a key of the appearance. It goes into Opt as the export
// value, and the state is named by its index there: "Yes" becomes Opt[0], so the on state is "0".
// AP, AS and V must all change to that name together, or the box would be drawn as off.
TEST(AppearanceObjects, TwoStatesOnTheAgreeCheckBoxBecomeAnExportValue) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("rl-form.pdf");
  ASSERT_EQ(document->result, 0);
  CAnnotHandle* agree = HandleNumbered(document.get(), 17);
  ASSERT_TRUE(agree);
  PdfRef<IPdfAnnotationAppearance> appearance(AppearanceOf(document.get(), agree));
  ASSERT_TRUE(appearance);
  PdfRef<IPdfUnknown> entry(appearance->GetEntry(0));
  auto* states = static_cast<IPdfAppearanceStates*>(entry.Get());
  // Kind 1 means a set of states. It is asserted before any other call because the cast above
  // checks nothing.
  ASSERT_TRUE(states && states->GetKind() == 1);
  EXPECT_EQ(Bytes(states->GetOnStateName()), "Yes");
  EXPECT_EQ(Bytes(states->GetOffStateName()), "Off");
  // Both lookups take the name of a state, and the forms they return are kept so that they can be
  // set again after the old states are replaced.
  PdfRef<IPdfFormXObject> on(states->GetStateStream(Name("Yes").Get()));
  PdfRef<IPdfFormXObject> off(states->GetStateStream2(Name("Off").Get()));
  ASSERT_TRUE(on && off);
  EXPECT_FALSE(PdfRef<IPdfFormXObject>(states->GetStateStream(Name("Maybe").Get())));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The on state needs a name since it becomes the export value. The refusal comes before the
  // valid call, which then finds the old states still usable.
  EXPECT_FALSE(PdfRef<IPdfAppearanceStates>(appearance->SetStates(0, nullptr, on.Get(), Name("Off").Get(), off.Get(), true)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAppearanceStates> set(appearance->SetStates(0, Name("Yes").Get(), on.Get(), Name("Off").Get(), off.Get(), true));
  ASSERT_TRUE(set);
  // The returned object already speaks of the new name: it answers the index and not the "Yes"
  // that was passed in.
  EXPECT_EQ(Bytes(set->GetOnStateName()), "0");

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("agree-states.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  // From here on qpdf reads the saved file, so the library's own view of the widget plays no part
  // in the result.
  const JsonValue* widget = qpdf.Object("17 0 R");
  ASSERT_TRUE(widget);
  const JsonValue* opt = qpdf.Get(widget, "/Opt");
  ASSERT_TRUE(opt && opt->items.size() == 1);
  EXPECT_EQ(model_test::JsonTextString(&opt->items[0]), "Yes");
  const JsonValue* as = qpdf.Get(widget, "/AS");
  EXPECT_EQ(as ? as->text : "", "/0");
  const JsonValue* normal = qpdf.Get(qpdf.Get(widget, "/AP"), "/N");
  ASSERT_TRUE(normal);
  EXPECT_TRUE(qpdf.Get(normal, "/0"));
  EXPECT_TRUE(qpdf.Get(normal, "/Off"));
  // The old key must be gone. Otherwise the dictionary would hold two on states.
  EXPECT_FALSE(qpdf.Get(normal, "/Yes"));
  const JsonValue* value = qpdf.Get(widget, "/V");
  EXPECT_EQ(value ? value->text : "", "/0");  // the field's value follows the state shown

  // Still drawn checked: the page looks as it did. (Poppler draws no
  // appearance for a check box whose on state is named "0", so mutool
  // is the judge here.)
  if (!vantrel::testing::ToolAvailable("mutool")) GTEST_SKIP() << "no mutool";
  const auto before = vantrel::testing::MutoolPage(vantrel::testing::CorpusPath("rl-form.pdf"), 1, 72);
  const auto after = vantrel::testing::MutoolPage(path, 1, 72);
  ASSERT_GT(before.width, 0);
  // Equal sizes are asserted before the loop, which uses one index for both pictures.
  ASSERT_EQ(before.rgb.size(), after.rgb.size());
  size_t differing = 0;
  // The bounds start the wrong way round so that the first differing pixel sets all four. They
  // serve only the failure message, to show where on the page the difference lies.
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  for (size_t i = 0; i < before.rgb.size(); ++i) {
    // Counts colour bytes, not pixels, and lets each differ by up to 30, so slight changes in
    // antialiasing do not count.
    if (std::abs(before.rgb[i] - after.rgb[i]) <= 30) continue;
    ++differing;
    // Three bytes make a pixel, and y is turned to count from the bottom as PDF does. With a width
    // of 600, byte 3606 is pixel 1202, so x is 2 and y is the height minus 2.
    const int x = static_cast<int>((i / 3) % before.width), y = before.height - static_cast<int>((i / 3) / before.width);
    minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
  }
  EXPECT_EQ(differing, 0u) << minX << " " << minY << " " << maxX << " " << maxY;
}

// States can be set on a Square too, so a non-widget reaches the check of the forms themselves.
// RemoveAll then has to succeed even though no stream was ever stored.
TEST(AppearanceObjects, WideStatesOnANonWidgetAndRemoveAll) {
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"});
  ASSERT_EQ(document->result, 0);
  auto corpus = annot_test::LoadCorpus("mu-annots.pdf");
  CAnnotHandle* handle = document->List(0)->GetAnnotAt(0);
  PdfRef<IPdfAnnotationAppearance> appearance(AppearanceOf(document.get(), handle));
  ASSERT_TRUE(appearance);
  PdfRef<IPdfByteString> key(NewByteStringFromCString("AP"));
  PdfRef<IPdfAnnotation> square(WrapAnnotation(document->engine.get(), handle, false));
  EXPECT_TRUE(square->HasKey(key.Get()));  // made for the appearance object
  // Forms of another document are no forms of this one's; a foreign
  // object is refused.
  PdfRef<IPdfWideString> on(NewWideStringFromCString(L"Ja"));
  PdfRef<IPdfWideString> off(NewWideStringFromCString(L"Off"));
  // A wide string is a valid library object but no form. Held as IPdfUnknown it passes the
  // compiler, so SetStatesW has to find out at run time.
  PdfRef<IPdfUnknown> notAForm(NewWideStringFromCString(L"x"));
  EXPECT_FALSE(PdfRef<IPdfAppearanceStates>(
      appearance->SetStatesW(0, on.Get(), notAForm.Get(), off.Get(), notAForm.Get(), false)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(appearance->RemoveAll());
  // After RemoveAll the object itself stays usable and answers null for the normal entry.
  EXPECT_FALSE(PdfRef<IPdfUnknown>(appearance->GetEntry(0)));
}

}  // namespace

namespace {

// rl-form's email widget through its widget property object: a grey
// background (kept as one gray component), a blue border colour and a
// dashed border style of width 2, saved; qpdf reads them and, with the
// form asking for new appearances, poppler draws the grey inside the
// widget.
TEST(AppearanceObjects, WidgetColoursAndBorderOfTheEmailField) {
  if (!vantrel::testing::ToolAvailable("qpdf") || !vantrel::testing::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "no qpdf or pdftoppm";
  auto document = annot_test::LoadCorpus("rl-form.pdf");
  ASSERT_EQ(document->result, 0);
  CAnnotHandle* email = HandleNumbered(document.get(), 10);
  ASSERT_TRUE(email);
  PdfRef<IPdfAnnotation> annotation(WrapAnnotation(document->engine.get(), email, false));
  ASSERT_TRUE(annotation && annotation->GetKind() == kPdfAnnotWidget);
  // The downcast is unchecked and relies on the kind asserted just before it.
  PdfRef<IPdfWidgetProperties> widget(static_cast<IPdfWidgetAnnotation*>(annotation.Get())->GetWidgetProperties());
  ASSERT_TRUE(widget);
  // Both the widget's own property object and the common one name the field type, while the
  // annotation's kind only says that it is a widget.
  EXPECT_EQ(widget->GetKind(), kPdfPropertiesTextField);
  PdfRef<IPdfAnnotationProperties> common(annotation->GetProperties());
  EXPECT_EQ(common->GetKind(), kPdfPropertiesTextField);

  // The number of components decides the colour space: one is gray, three are RGB. The getters and
  // the saved arrays must keep that number, so 0.5 gray may not turn into three equal values.
  PdfRef<IPdfColor> grey(NewDeviceColor({0.5f}));
  PdfRef<IPdfColor> blue(NewDeviceColor({0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(widget->SetBackgroundColor(grey.Get()));
  // A gray border colour is kept as one component; null removes it.
  EXPECT_TRUE(widget->SetBorderColor(grey.Get()));
  PdfRef<IPdfColor> grayBorder(widget->GetBorderColor());
  ASSERT_TRUE(grayBorder);
  EXPECT_EQ(grayBorder->GetComponentCount(), 1);
  EXPECT_TRUE(widget->SetBorderColor(nullptr));
  // No border colour is a normal state: the getter gives null and the last error stays 0.
  EXPECT_FALSE(PdfRef<IPdfColor>(widget->GetBorderColor()));
  EXPECT_EQ(GetPdfLastError(), 0u);
  // Blue is set last, after the gray and the removal, so it is the colour that BC must hold in the
  // saved file.
  EXPECT_TRUE(widget->SetBorderColor(blue.Get()));
  PdfRef<IPdfColor> back(widget->GetBackgroundColor());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetComponentCount(), 1);
  PdfRef<IPdfBorderStyle> style(widget->GetBorderStyle());
  ASSERT_TRUE(style);
  // The style object is changed first and then handed to SetBorderStyle, which puts width and dash
  // style on the widget.
  EXPECT_TRUE(style->SetWidth(2));
  EXPECT_TRUE(style->SetStyle(kPdfBorderDashed));
  EXPECT_TRUE(widget->SetBorderStyle(style.Get()));
  EXPECT_FALSE(widget->SetBorderStyle(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The form asks viewers for new appearances.
  CPdfiumDictionary* form = document->pdf()->GetRoot()->GetDictFor("AcroForm");
  ASSERT_TRUE(form);
  // The setters are checked in MK and BS. This flag makes the viewer build the look from those
  // entries instead of showing an appearance stream stored earlier, so the gray can appear in the
  // picture.
  form->SetNewFor<CPdfiumBoolean>("NeedAppearances", true);

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("email-look.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  const JsonValue* dict = qpdf.Object("10 0 R");
  const JsonValue* mk = qpdf.Get(dict, "/MK");
  const JsonValue* bg = qpdf.Get(mk, "/BG");
  // One item means gray. The border's BC below has three, and its last one, blue, is the only
  // component that is not zero.
  ASSERT_TRUE(bg && bg->items.size() == 1);
  EXPECT_EQ(std::stof(bg->items[0].text), 0.5f);
  const JsonValue* bc = qpdf.Get(mk, "/BC");
  ASSERT_TRUE(bc && bc->items.size() == 3);
  EXPECT_EQ(std::stof(bc->items[2].text), 1.0f);
  const JsonValue* bs = qpdf.Get(dict, "/BS");
  ASSERT_TRUE(bs);
  const JsonValue* s = qpdf.Get(bs, "/S");
  EXPECT_EQ(s ? s->text : "", "/D");
  const JsonValue* w = qpdf.Get(bs, "/W");
  EXPECT_EQ(w ? std::stof(w->text) : 0.0f, 2.0f);

  // Poppler draws the widget anew: grey inside its Rect.
  const JsonValue* rect = qpdf.Get(dict, "/Rect");
  ASSERT_TRUE(rect && rect->items.size() == 4);
  const auto after = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_GT(after.width, 0);
  // Picks a row of 60 pixels around the middle of the field, 4 points above its lower edge and so
  // inside the border of width 2. At 72 one pixel is one point, and y is turned since pictures
  // count from the top. A Rect of [100 500 300 520] on a page 800 high gives x = 170 and y = 296.
  const int x = static_cast<int>((std::stof(rect->items[0].text) + std::stof(rect->items[2].text)) / 2) - 30;
  const int y = after.height - static_cast<int>(std::stof(rect->items[1].text) + 4);
  int grey_pixels = 0;
  for (int dx = 0; dx < 60; ++dx) {
    const size_t i = (static_cast<size_t>(y) * after.width + x + dx) * 3;
    // Gray 0.5 comes out near 128, so 123 to 133 is accepted. The three channels must also be
    // equal, which keeps tinted pixels from counting.
    if (std::abs(after.rgb[i] - 128) < 6 && after.rgb[i] == after.rgb[i + 1] && after.rgb[i] == after.rgb[i + 2])
      ++grey_pixels;
  }
  // More than half of the row is enough, which leaves room for text of the field that crosses it.
  EXPECT_GT(grey_pixels, 30);
}

}  // namespace
