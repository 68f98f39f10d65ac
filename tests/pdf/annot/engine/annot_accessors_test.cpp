// The common and subtype accessors: mu-annots' annotations read as qpdf
// reads them (with the defaults of absent keys), reads that leave the file
// unchanged, and the edge cases of codes, rectangles, borders, point lists
// and line endings.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_effect.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/icon_fit_dict.h"
#include "pdf/annot/engine/link_widget_accessors.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Reads an array as floats, following a reference first. A missing value or one that is no array
// gives an empty vector. An item that is no number counts as 0 and keeps its place, so the dash
// array in a Border of [0 0 2 [3 2]] becomes a fourth number 0, as GetAnnotBorder reads it.
std::vector<float> Numbers(const model_test::QpdfJson& qpdf, const JsonValue* value) {
  std::vector<float> numbers;
  value = qpdf.Resolve(value);
  for (size_t i = 0; value && value->kind == JsonValue::Kind::kArray && i < value->items.size(); ++i) {
    const JsonValue& item = value->items[i];
    numbers.push_back(item.kind == JsonValue::Kind::kNumber ? std::stof(item.text) : 0.0f);
  }
  return numbers;
}

// Lays points out as x, y, x, y, the order of the PDF arrays, so that they compare with the result
// of Numbers.
std::vector<float> Flat(const AnnotPointList& points) {
  std::vector<float> flat;
  for (const AnnotPoint& point : points) {
    flat.push_back(point.x);
    flat.push_back(point.y);
  }
  return flat;
}

// The size assertion leaves this helper and not the calling test: on unequal lengths the elements
// are skipped, which avoids reading past the shorter vector, and the caller goes on.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << " [" << i << "]";
}

// stoul stops at the first space, so "12 0 R" gives 12. Absent and direct values give 0, the
// number that also stands for no object on the accessor side.
uint32_t RefNumber(const JsonValue* value) {
  return value && value->kind == JsonValue::Kind::kString ? static_cast<uint32_t>(std::stoul(value->text)) : 0;
}

// Every accessor of every annotation of mu-annots gives qpdf's value, or
// the default when qpdf shows no key.
TEST(AnnotAccessors, MuAnnotsReadAsQpdfReadsThem) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  model_test::QpdfJson qpdf(vantrel::testing::CorpusPath("mu-annots.pdf"));
  ASSERT_TRUE(qpdf.ok());
  const std::vector<std::string> pages = qpdf.PageReferences();
  CPageAnnotList* list = document->List(0);
  const JsonValue* annots = qpdf.Get(qpdf.Object(pages[0]), "/Annots");
  ASSERT_NE(annots, nullptr);
  // The loop pairs entries by index alone, so both lists must have the same length and order.
  ASSERT_EQ(list->GetAnnotCount(), static_cast<int32_t>(annots->items.size()));
  for (size_t i = 0; i < annots->items.size(); ++i) {
    const JsonValue* dict = qpdf.Resolve(&annots->items[i]);
    CAnnotHandle* handle = list->GetAnnotAt(static_cast<int32_t>(i));
    const std::string what = annots->items[i].text;
    auto has = [&](const char* key) { return qpdf.Get(dict, key) != nullptr; };

    std::vector<float> rect = Numbers(qpdf, qpdf.Get(dict, "/Rect"));
    // The accessor returns an ordered rectangle whatever corners the file names. The expected side
    // is therefore sorted per axis: [100 200 50 20] becomes left 50, bottom 20, right 100, top
    // 200. Four numbers are needed, as rect is indexed without a check.
    const CPdfiumRect r = GetAnnotRect(handle);
    ExpectNear({r.left, r.bottom, r.right, r.top},
               {std::min(rect[0], rect[2]), std::min(rect[1], rect[3]), std::max(rect[0], rect[2]),
                std::max(rect[1], rect[3])},
               what + " Rect");
    const JsonValue* f = qpdf.Get(dict, "/F");
    EXPECT_EQ(GetAnnotFlags(handle), f ? static_cast<uint32_t>(std::stoul(f->text)) : 0u) << what;

    std::vector<float> color;
    // The return value says whether the key exists, apart from the components, since a key can be
    // there and still yield no numbers.
    EXPECT_EQ(GetAnnotColor(handle, &color), has("/C")) << what;
    ExpectNear(color, Numbers(qpdf, qpdf.Get(dict, "/C")), what + " C");
    std::vector<float> interior;
    EXPECT_EQ(GetInteriorColor(handle, &interior), has("/IC")) << what;
    ExpectNear(interior, Numbers(qpdf, qpdf.Get(dict, "/IC")), what + " IC");
    const JsonValue* ca = qpdf.Get(dict, "/CA");
    EXPECT_NEAR(GetAnnotOpacity(handle), ca ? std::stof(ca->text) : 1.0f, 1e-4) << what;
    std::vector<float> border;
    GetAnnotBorder(handle, &border);
    // A missing Border stands for 0, 0, 1: square corners and a width of 1, the PDF default.
    ExpectNear(border, has("/Border") ? Numbers(qpdf, qpdf.Get(dict, "/Border")) : std::vector<float>{0, 0, 1},
               what + " Border");
    // With a null document this only reads, and a missing BS gives a record without a dictionary.
    // Given a document, it would build a style from Border.
    const CAnnotBorderStyle style = GetAnnotBorderStyle(handle, nullptr);
    EXPECT_EQ(style.GetDict() != nullptr, has("/BS")) << what;
    if (const JsonValue* w = qpdf.Get(qpdf.Get(dict, "/BS"), "/W")) {
      EXPECT_NEAR(style.GetBorderWidth(), std::stof(w->text), 1e-4) << what;
    }
    ExpectNear(Flat(GetQuadPoints(handle)), Numbers(qpdf, qpdf.Get(dict, "/QuadPoints")), what + " QuadPoints");
    ExpectNear(Flat(GetLinePoints(handle)), Numbers(qpdf, qpdf.Get(dict, "/L")), what + " L");
    ExpectNear(Flat(GetVertices(handle)), Numbers(qpdf, qpdf.Get(dict, "/Vertices")), what + " Vertices");
    const std::vector<AnnotPointList> ink = GetInkList(handle);
    const JsonValue* inkList = qpdf.Get(dict, "/InkList");
    ASSERT_EQ(ink.size(), inkList ? inkList->items.size() : 0u) << what;
    // inkList is null when the key is absent, but then the assertion above has ensured that ink is
    // empty and the loop body does not run.
    for (size_t s = 0; s < ink.size(); ++s) ExpectNear(Flat(ink[s]), Numbers(qpdf, &inkList->items[s]), what + " ink");
    std::vector<int32_t> endings;
    GetLineEndings(handle, &endings);
    EXPECT_EQ(endings.empty(), !has("/LE")) << what;
    if (GetAnnotSubtypeCodeOfHandle(handle) == kAnnotFreeText && !has("/LE")) {
      EXPECT_EQ(GetFreeTextLineEnding(handle), kLineEndingNone);
    }
    const JsonValue* name = qpdf.Get(dict, "/Name");
    // substr(1) drops the slash that qpdf puts before a name; for Contents below, substr(2) drops
    // the "u:" before a text.
    EXPECT_EQ(std::string(GetAnnotName(handle).c_str()), name ? name->text.substr(1) : "") << what;
    EXPECT_EQ(GetFileSpec(handle) ? GetFileSpec(handle)->GetObjNum() : 0u,
              RefNumber(dict->Find("/FS"))) << what;
    CAnnotHandle* popup = list->FindPopupOfHandle(handle);
    // A popup has no Popup entry of its own, so what the finder gives for one is not compared.
    if (GetAnnotSubtypeCodeOfHandle(handle) != kAnnotPopup) {
      EXPECT_EQ(popup ? GetAnnotObjNum(popup) : 0u, RefNumber(dict->Find("/Popup"))) << what;
    }
    EXPECT_EQ(GetAnnotContents(handle).ToUTF8().c_str(),
              has("/Contents") ? qpdf.Get(dict, "/Contents")->text.substr(2) : std::string())
        << what;
  }

  // All of that read nothing into the file: an incremental save appends no
  // object.
  std::vector<uint8_t> appended;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &appended, true, true, false), 0);
  const std::string text(appended.begin(), appended.end());
  // An object in the appended part would begin with text such as "12 0 obj". Finding none shows
  // that no getter marked an object as changed, for example by adding a default to it.
  EXPECT_EQ(text.find(" obj"), std::string::npos) << text.substr(0, 400);
}

TEST(AnnotAccessors, SubtypeCodes) {
  struct Case {
    const char* subtype;
    uint32_t code;
    bool markup;
  };
  // Names are case sensitive, so text gives 0 while Text gives 1. Link, Popup, Widget, 3D and
  // Watermark have codes but are no markup, so a known code alone does not decide that.
  const Case cases[] = {{"3D", 25, false},      {"Squiggly", 11, true},     {"Redact", 26, true},
                        {"text", 0, false},     {"Link", 2, false},         {"Popup", 16, false},
                        {"Widget", 20, false},  {"Sound", 18, true},        {"FileAttachment", 17, true},
                        {"Text", 1, true},      {"Watermark", 24, false},   {"", 0, false}};
  for (const Case& c : cases) {
    CPdfiumDictionary dict;
    // The empty row writes no key, so it stands for a missing Subtype and not for an empty name.
    if (c.subtype[0]) dict.SetNewFor<CPdfiumName>("Subtype", c.subtype);
    EXPECT_EQ(GetAnnotSubtypeCode(&dict), c.code) << c.subtype;
    CPdfiumAnnot annot(&dict, nullptr);
    CAnnotHandle handle;
    handle.annot = &annot;
    EXPECT_EQ(IsMarkupAnnot(&handle), c.markup) << c.subtype;
  }
  EXPECT_EQ(GetAnnotSubtypeCode(nullptr), 0u);
}

// An annotation over a dictionary written in PDF syntax, in a document
// that gives it an object list.
struct Annot {
  // The text becomes object 4, the one that the "4 0 R" list refers to, and is fetched back by
  // that number. It must be a dictionary, since the result of the lookup is used unchecked. The
  // handle gets the document as its object list, so setters can create indirect objects.
  explicit Annot(const std::string& text) {
    document = annot_test::AnnotPage("4 0 R", {text});
    dict = document->pdf()->GetOrParseIndirectObject(4)->AsDictionary();
    annot = std::make_unique<CPdfiumAnnot>(dict, document->pdf());
    handle.annot = annot.get();
    handle.objects = document->pdf();
  }
  // Members are destroyed in reverse order, so declaring the document first keeps it alive until
  // annot and handle, which point into it, are gone.
  std::unique_ptr<annot_test::Document> document;
  CPdfiumDictionary* dict = nullptr;
  std::unique_ptr<CPdfiumAnnot> annot;
  CAnnotHandle handle;
};

TEST(AnnotAccessors, RectBorderAndDefaults) {
  Annot a("<< /Subtype /Square /Rect [100 200 50 20] /Border [0 0 2 [3 2]] >>");
  const CPdfiumRect r = GetAnnotRect(&a.handle);
  EXPECT_EQ(std::vector<float>({r.left, r.right, r.bottom, r.top}), std::vector<float>({50, 100, 20, 200}));
  std::vector<float> border;
  GetAnnotBorder(&a.handle, &border);
  // The dash array in fourth place is not expanded; it counts as one element with the value 0.
  EXPECT_EQ(border, std::vector<float>({0, 0, 2, 0}));
  EXPECT_EQ(GetAnnotOpacity(&a.handle), 1.0f);
  EXPECT_EQ(GetAnnotFlags(&a.handle), 0u);
  // A missing redaction opacity is reported as -1, where the general opacity above falls back to
  // 1.
  EXPECT_EQ(GetRedactOpacity(&a.handle), -1.0f);
  CAnnotHandle empty;
  std::vector<float> none;
  // A handle without an annotation still gets the default border, not an empty list.
  GetAnnotBorder(&empty, &none);
  EXPECT_EQ(none, std::vector<float>({0, 0, 1}));
  // For such a handle the string getter leaves its output alone and does not clear it, so a value
  // set beforehand survives.
  CPdfiumByteString untouched("keep");
  AnnotGetString(&empty, "NM", &untouched);
  EXPECT_EQ(untouched, "keep");
}

TEST(AnnotAccessors, WidgetRotationLivesInMK) {
  Annot a("<< /Subtype /Widget /Rect [0 0 10 10] >>");
  EXPECT_EQ(GetAnnotRotate(&a.handle), 0);
  // Neither this call with a null document nor the rotation getter before it may create the
  // missing MK.
  EXPECT_EQ(WrapAnnotMK(&a.handle, nullptr).GetDict(), nullptr);
  SetAnnotRotate(&a.handle, 90);
  ASSERT_NE(a.dict->GetDictFor("MK"), nullptr);
  // The setter creates MK as an indirect object, for which it needs the object list in the handle.
  EXPECT_FALSE(a.dict->GetDictFor("MK")->IsDirect());
  EXPECT_EQ(a.dict->GetDictFor("MK")->GetIntegerFor("R"), 90);
  EXPECT_EQ(GetAnnotRotate(&a.handle), 90);
  EXPECT_FALSE(a.dict->KeyExist("Rotate"));
}

TEST(AnnotAccessors, BorderArrayBecomesBorderStyle) {
  struct Case {
    const char* border;
    float width;
    int32_t style;
    std::vector<int32_t> dashes;
  };
  // In the first row, [0 0 2 [3 1]] gives width 2, dashed, with dashes 3 and 1. A missing or empty
  // dash array means solid, and the dash getter then answers with its default of 3. [1] is too
  // short to hold a width and gets 1.
  const Case cases[] = {{"[0 0 2 [3 1]]", 2, kBorderDashed, {3, 1}},
                        {"[0 0 0]", 0, kBorderSolid, {3}},
                        {"[0 0 4 []]", 4, kBorderSolid, {3}},
                        {"[1]", 1, kBorderSolid, {3}}};
  for (const Case& c : cases) {
    Annot a(std::string("<< /Subtype /Square /Border ") + c.border + " >>");
    // A Border alone is not converted without a document; the record stays empty.
    EXPECT_EQ(GetAnnotBorderStyle(&a.handle, nullptr).GetDict(), nullptr) << c.border;
    CAnnotBorderStyle style = GetAnnotBorderStyle(&a.handle, a.document->pdf());
    ASSERT_NE(style.GetDict(), nullptr);
    // The style is built on its own and the annotation is left as it was. SetAnnotBorderStyle
    // below attaches it, and BS then leads to this very dictionary, not to a copy.
    EXPECT_FALSE(a.dict->KeyExist("BS")) << "not attached";
    EXPECT_EQ(style.GetBorderWidth(), c.width) << c.border;
    EXPECT_EQ(style.GetBorderStyleKind(), c.style) << c.border;
    // S is written for dashed borders only, because solid is what a missing S already means.
    EXPECT_EQ(style.GetDict()->KeyExist("S"), c.style == kBorderDashed) << c.border;
    std::vector<int32_t> dashes;
    style.GetBorderDashArray(&dashes);
    EXPECT_EQ(dashes, c.dashes) << c.border;
    SetAnnotBorderStyle(&a.handle, style, a.document->pdf());
    EXPECT_EQ(a.dict->GetDictFor("BS"), style.GetDict());
  }
}

TEST(AnnotAccessors, BorderStyleAndEffectRecords) {
  Annot a("<< /Subtype /Square /BS << /S /Beveled /D [] >> /BE << >> >>");
  CAnnotBorderStyle style = GetAnnotBorderStyle(&a.handle, nullptr);
  // PDF's name for this style is B, so the spelling Beveled is unknown and reads as solid.
  EXPECT_EQ(style.GetBorderStyleKind(), kBorderSolid);
  std::vector<int32_t> dashes;
  style.GetBorderDashArray(&dashes);
  // An empty D stays empty. It is not replaced by the default of 3 that borders without dashes
  // gave above.
  EXPECT_TRUE(dashes.empty());
  CAnnotBorderEffect effect = GetAnnotBorderEffect(&a.handle, nullptr);
  EXPECT_EQ(effect.GetBorderEffectStyle(), 1);
  EXPECT_EQ(effect.GetBorderEffectIntensity(), 1);
  CAnnotBorderStyle copy = CopyBorderStyle(style, a.document->pdf());
  // The copy must not share its dictionary with the annotation's BS: the original has no W and has
  // to go on reading as the default 1.
  copy.SetBorderWidth(7);
  EXPECT_EQ(style.GetBorderWidth(), 1.0f);
  EXPECT_EQ(copy.GetBorderWidth(), 7.0f);
}

TEST(AnnotAccessors, PointListsLineEndingsAndIntents) {
  Annot a("<< /Subtype /Line /QuadPoints [1 2 3 4 5] /LE [/OpenArrow /Foo] /CO [5] "
          "/InkList [[1 2 3 4] [5] 7] >>");
  // Numbers are taken in pairs and the fifth, left without a partner, is dropped. Eight numbers
  // for a full quadrilateral are not required.
  EXPECT_EQ(GetQuadPoints(&a.handle), (AnnotPointList{{1, 2}, {3, 4}}));
  std::vector<int32_t> endings;
  GetLineEndings(&a.handle, &endings);
  // The unknown Foo turns into none and keeps its place, so start and end are not swapped or
  // shifted.
  EXPECT_EQ(endings, (std::vector<int32_t>{kLineEndingOpenArrow, kLineEndingNone}));
  // Here a missing second number counts as 0, unlike in point lists, where an incomplete pair is
  // dropped.
  EXPECT_EQ(GetCaptionOffset(&a.handle), (AnnotPoint{5, 0}));
  const std::vector<AnnotPointList> ink = GetInkList(&a.handle);
  // The number of strokes is kept: the single number [5] and the plain 7 become empty strokes, so
  // indexes still match the file's InkList.
  ASSERT_EQ(ink.size(), 3u);
  EXPECT_EQ(ink[0], (AnnotPointList{{1, 2}, {3, 4}}));
  EXPECT_TRUE(ink[1].empty());
  EXPECT_TRUE(ink[2].empty());
  // A missing intent does not read as 0 but as a code that depends on the subtype: 1 for this
  // line, 3 for the polygon and 2 for the polyline below.
  EXPECT_EQ(GetLineIntent(&a.handle), 1);
  SetLineIntent(&a.handle, 0);
  EXPECT_EQ(GetLineIntent(&a.handle), 0);

  Annot polygon("<< /Subtype /Polygon >>");
  EXPECT_EQ(GetPolygonIntent(&polygon.handle), 3);
  SetPolygonIntent(&polygon.handle, 1);
  EXPECT_EQ(GetPolygonIntent(&polygon.handle), 1);
  // For a polygon 0 removes IT, so the default of its subtype applies again. For the line above, 0
  // is a value that reads back as 0.
  SetPolygonIntent(&polygon.handle, 0);
  EXPECT_FALSE(polygon.dict->KeyExist("IT"));
  Annot polyline("<< /Subtype /PolyLine >>");
  EXPECT_EQ(GetPolygonIntent(&polyline.handle), 2);
}

TEST(AnnotAccessors, RedactionColours) {
  Annot a("<< /Subtype /Redact /AFC [1 0 0] /OC [0 1 0] >>");
  // An empty colour removes the key for both redaction colours. For the interior colour below it
  // stays as an empty array, which in PDF means transparent.
  SetRedactFillColor(&a.handle, {});
  SetRedactOverlayColor(&a.handle, {});
  EXPECT_FALSE(a.dict->KeyExist("AFC"));
  EXPECT_FALSE(a.dict->KeyExist("OC"));
  SetInteriorColor(&a.handle, {});
  ASSERT_NE(a.dict->GetArrayFor("IC"), nullptr);
  EXPECT_TRUE(a.dict->GetArrayFor("IC")->IsEmpty());
}

TEST(AnnotAccessors, MKColoursIconFitAndHighlight) {
  Annot a("<< /Subtype /Widget /H /Push /MK << /BC [0.2] /BG [] /IF << >> >> >>");
  CAnnotMKDict mk = WrapAnnotMK(&a.handle, nullptr);
  std::vector<float> bc;
  EXPECT_TRUE(mk.GetMKBorderColor(&bc));
  EXPECT_EQ(bc.size(), 1u);
  std::vector<float> bg;
  // BG is present but empty: the result is true and there are no components.
  EXPECT_TRUE(mk.GetMKBackgroundColor(&bg));
  EXPECT_TRUE(bg.empty());
  mk.SetMKBorderColor({1, 0.5f, 0});
  std::vector<float> written;
  mk.GetMKBorderColor(&written);
  ASSERT_EQ(written.size(), 3u);
  // Components are stored in steps of 1/255 and cut, not rounded: 0.5 times 255 is 127.5, which
  // becomes 127, or about 0.498. The tolerance is small enough to tell this from 0.5 and from
  // 128/255.
  EXPECT_NEAR(written[1], 127.0f / 255.0f, 1e-4);
  mk.SetMKBackgroundColor({1, 0});
  // PDF colours here have one, three or four components. A pair fits none of these, so BG holds no
  // numbers afterwards.
  EXPECT_EQ(mk.GetDict()->GetArrayFor("BG")->GetCount(), 0u);
  CIconFitDict fit = mk.GetMKIconFitDict(nullptr);
  // IF has no entries, so these are all defaults: scale always, keep the proportions, and 0.5 on
  // both axes to centre the icon in the space left over.
  EXPECT_EQ(fit.GetScaleMethod(), kIconScaleAlways);
  EXPECT_EQ(fit.GetMKIconFit().x, 0.5f);
  EXPECT_EQ(fit.GetMKIconFit().y, 0.5f);
  EXPECT_TRUE(fit.GetProportional());
  // PDF's name for this mode is P, so Push is unknown and falls back to Invert, the default.
  EXPECT_EQ(GetHighlightMode(&a.handle), kPdfHighlightInvert);
  SetHighlightMode(&a.handle, kPdfHighlightNone);
  EXPECT_EQ(GetHighlightMode(&a.handle), kPdfHighlightNone);
}

TEST(AnnotAccessors, MKIconsWrapImagesIntoForms) {
  Annot a("<< /Subtype /Widget /MK << >> >>");
  CPdfiumDocument* pdf = a.document->pdf();
  // Two by three pixels at one byte each make the six bytes of data. Width and Height come back
  // below as the BBox of the wrapping form.
  model_test::PutObject(pdf, 20,
                        "<< /Type /XObject /Subtype /Image /Width 2 /Height 3 /ColorSpace /DeviceGray "
                        "/BitsPerComponent 8 /Length 6 >>\nstream\nabcdef\nendstream");
  model_test::PutObject(pdf, 21, "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 0 >>\nstream\n\nendstream");
  CAnnotMKDict mk = WrapAnnotMK(&a.handle, nullptr);
  auto* image = pdf->GetOrParseIndirectObject(20)->AsStream();
  auto* form = pdf->GetOrParseIndirectObject(21)->AsStream();
  mk.SetMKIconImage("I", image, a.document->engine.get());
  CPdfiumStream* icon = mk.GetDict()->GetStreamFor("I");
  ASSERT_NE(icon, nullptr);
  // PDF wants a form as a button icon, so the image is not stored itself but drawn by a new form
  // with a box of 2 by 3, its size in pixels.
  EXPECT_NE(icon, image);
  EXPECT_EQ(icon->GetDict()->GetNameFor("Subtype"), "Form");
  const CPdfiumRect box = icon->GetDict()->GetRectFor("BBox");
  EXPECT_EQ(box.right, 2.0f);
  EXPECT_EQ(box.top, 3.0f);
  // Reading undoes the wrapping: the form holds one image, so that image is returned. The form
  // under RI below holds none and comes back itself.
  CPdfiumStream* read = mk.GetMKIconImage("I");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDict()->GetNameFor("Subtype"), "Image");
  mk.SetMKIconImage("RI", form, a.document->engine.get());
  // A stream that is a form already is stored as it is, without a second form around it.
  EXPECT_EQ(mk.GetDict()->GetStreamFor("RI"), form);
  EXPECT_EQ(mk.GetMKIconImage("RI"), form);
  EXPECT_EQ(WrapImageAsForm(nullptr, a.document->engine.get()), nullptr);
}

TEST(AnnotAccessorsHostile, MistypedKeysAndHugeInkLists) {
  std::string ink = "[";
  // 70000 strokes are more than the 65536 that the last check allows.
  for (int s = 0; s < 70000; ++s) ink += "[1 2 3 4] ";
  ink += "]";
  // From MK to C each value has the wrong kind, and Rect is too short. The accessors must test the
  // kind of a value before using it and treat it as unusable, not fail.
  Annot a("<< /Subtype /Ink /MK 5 /LE 7 /BS [1] /Border /Dashed /C (x) /Rect [1 2] /InkList " + ink + " >>");
  EXPECT_EQ(GetAnnotRotate(&a.handle), 0);
  CAnnotMKDict mk = WrapAnnotMK(&a.handle, nullptr);
  EXPECT_EQ(mk.GetDict(), nullptr);
  std::vector<int32_t> endings;
  GetLineEndings(&a.handle, &endings);
  EXPECT_TRUE(endings.empty());
  EXPECT_EQ(GetFreeTextLineEnding(&a.handle), kLineEndingNone);
  std::vector<float> border;
  GetAnnotBorder(&a.handle, &border);
  // A Border that is present but no array gives an empty list, whereas a missing one gives 0, 0,
  // 1.
  EXPECT_TRUE(border.empty());
  std::vector<float> color;
  // C exists, though as a string, so the result is still true while the colour stays empty.
  // Callers have to look at the components as well.
  EXPECT_TRUE(GetAnnotColor(&a.handle, &color));
  EXPECT_TRUE(color.empty());
  EXPECT_EQ(GetAnnotBorderStyle(&a.handle, nullptr).GetDict(), nullptr);
  const CPdfiumRect r = GetAnnotRect(&a.handle);
  // Two numbers do not make a rectangle. Reading them as two sides would give a sum of 3, so 0
  // shows that the entry was dropped as a whole.
  EXPECT_EQ(r.left + r.right + r.bottom + r.top, 0.0f);
  EXPECT_LE(GetInkList(&a.handle).size(), 65536u);
}

}  // namespace
