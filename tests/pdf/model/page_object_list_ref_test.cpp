// The object-list handle's insertions and the form-content handle's
// blend, opacity, box and archive operations.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/image_content_ref.h"
#include "pdf/model/page_content_ref.h"
#include "pdf/model/page_object_list_ref.h"
#include "pdf/model/page_object_ref.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// Gives the left edges in list order, cut to whole numbers and each followed by a space, so
// squares at 1 and 2 read "1 2 ". The trailing space is part of the strings the tests expect, and
// an empty list gives an empty string.
std::string Lefts(CPdfiumPageObjects* list) {
  std::string lefts;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    lefts += std::to_string(static_cast<int>(CPdfiumPageObjects::GetObjectAt(pos)->GetBBox().left)) + " ";
  }
  return lefts;
}

// Makes a filled unit square with its left edge at x that belongs to no list yet; the caller owns
// it until it passes it on. The box is computed here because a path built by hand has not been
// through the parser, and Lefts reads nothing but the box.
std::unique_ptr<CPdfiumPageObject> Square(float x) {
  auto path = std::make_unique<CPdfiumPathObject>();
  path->path.Emplace()->AppendRect(x, 0, x + 1, 1);
  path->fillMode = PdfiumFillMode::kWinding;
  path->CalcBoundingBox();
  return path;
}

// The position and the flag together choose the place. With a null position, false puts the object
// first and true puts it last; with a position and false, it goes right after that object.
TEST(PageObjectListRef, InsertsFirstAfterOrAtTheEnd) {
  auto loaded = LoadPage(OnePagePdf("1 0 1 1 re f 2 0 1 1 re f"));
  CPageObjectListRef list(loaded->Platform());
  // Taken while the square at 2 is still the tail. The position must keep naming that square
  // through the insertions at both ends, which is why 5 later lands between 2 and 9.
  const auto b = loaded->Platform()->GetTailPosition();
  ASSERT_TRUE(list.InsertObject(nullptr, Square(0), false));
  EXPECT_EQ(Lefts(loaded->Platform()), "0 1 2 ");
  ASSERT_TRUE(list.InsertObject(nullptr, Square(9), true));
  EXPECT_EQ(Lefts(loaded->Platform()), "0 1 2 9 ");
  ASSERT_TRUE(list.InsertObject(b, Square(5), false));
  EXPECT_EQ(Lefts(loaded->Platform()), "0 1 2 5 9 ");
  // Walking both ways.
  std::string forward, backward;
  // All the edges are single digits here, so they can be joined without a separator and still be
  // told apart.
  for (auto it = list.Begin(); !(it == list.End()); ++it) forward += std::to_string(static_cast<int>((*it)->GetBBox().left));
  for (auto it = list.GetReverseBegin(); !(it == list.GetReverseEnd()); ++it) {
    backward += std::to_string(static_cast<int>((*it)->GetBBox().left));
  }
  EXPECT_EQ(forward, "01259");
  EXPECT_EQ(backward, "95210");
}

TEST(PageObjectListRef, NewObjectsGetTheirMatricesAndFreshStates) {
  auto loaded = LoadPage(OnePagePdf("BT /F1 9 Tf (x) Tj ET", model_test::kHelveticaResources));
  // The font is borrowed from the text the page already draws, so the page has to stay loaded
  // while the new object uses it.
  CPdfiumFont* font = loaded->Objects()[0]->textState.GetFont();
  CPageObjectListRef list(loaded->Platform());
  // The linear part is passed in the order a, c, b, d: the 0.5 given second becomes the third
  // matrix entry, a slant, and the 0 given third becomes the second. Swapping the two would turn
  // the slant into a vertical shear.
  auto text = list.AddTextObject(nullptr, 1, 0.5f, 0, 1, 10, 20, "ab", font, true);
  ASSERT_TRUE(text);
  CPdfiumTextObject* made = text->object->AsText();
  EXPECT_EQ(made->GetTextMatrix(), CPdfiumMatrix(1, 0, 0.5f, 1, 10, 20));
  EXPECT_EQ(made->GetFont(), font);
  EXPECT_EQ(made->CountChars(), 2u);
  // The fill is black although no colour was passed in.
  EXPECT_EQ(made->colorState.GetFillRGB(), 0u);

  CPdfiumPath line;
  // Emplace creates the path data that the handle holds; the second point then goes in through
  // GetWritable, which adds to the same data instead of starting anew.
  line.Emplace()->AppendPoint({0, 0}, PdfiumPathPointType::kMoveTo);
  line.GetWritable()->AppendPoint({10, 10}, PdfiumPathPointType::kLineTo);
  auto path = list.AddPathObject(nullptr, CPdfiumMatrix(2, 0, 0, 2, 0, 0), line, true);
  ASSERT_TRUE(path);
  const CPdfiumPathObject* stroked = path->object->AsPath();
  EXPECT_TRUE(stroked->stroke);
  EXPECT_EQ(stroked->fillMode, PdfiumFillMode::kNone);
  EXPECT_EQ(stroked->colorState.GetStrokeColor()->GetColorSpace()->GetFamily(), PdfiumColorSpaceFamily::kDeviceGray);
  // The line ends at 10, which the matrix doubles to 20. The margin of 0.5 beyond the end point is
  // doubled as well, so the right edge is 21.
  EXPECT_EQ(stroked->GetBBox().right, 20.0f + 0.5f * 2);

  // Regenerated, the new text is placed by its matrix.
  CPageContentGenerator generator(loaded->Platform(), false);
  // The Tm looked for has the slant but a zero offset, although the object sits at 10, 20. The
  // test pins the linear part and leaves open where the offset is written.
  ASSERT_TRUE(generator.GenerateContent());
  EXPECT_NE(generator.GetContent().find("1 0 0.5 1 0 0 Tm "), std::string::npos) << generator.GetContent();
}

// A record made from the page's red square is inserted at the end as a second object. The same
// record cut to 10 bytes must give null and leave the count at 2, so a failed read never leaves a
// partial object in the list.
TEST(PageObjectListRef, ArchivedObjectsGoInOrNotAtAll) {
  auto loaded = LoadPage(OnePagePdf("1 0 0 rg 1 0 1 1 re f"));
  CPageObjectListRef list(loaded->Platform());
  auto record = CPageObjectRef(loaded->Objects()[0]).Serialize();
  ASSERT_TRUE(record);
  ASSERT_TRUE(list.InsertArchivedObject(nullptr, record->data(), static_cast<uint32_t>(record->size()), true));
  EXPECT_EQ(loaded->Platform()->GetCount(), 2u);
  // Red sits in the low byte of the packed colour, so 1 0 0 rg reads back as 0x0000FF.
  EXPECT_EQ(loaded->Objects()[1]->colorState.GetFillRGB(), 0x0000FFu);
  EXPECT_EQ(list.InsertArchivedObject(nullptr, record->data(), 10, true), nullptr);
  EXPECT_EQ(loaded->Platform()->GetCount(), 2u);
}

// A page drawing form X1 (a grey square) through its Matrix.
std::unique_ptr<model_test::LoadedPage> FormPage(const std::string& formDict, const std::string& formContent) {
  // The extra object is numbered 5, which is what the resources refer to. Its Length is taken from
  // the content's size, so callers can pass any content without counting bytes.
  return LoadPage(OnePagePdf("/X1 Do", "<< /XObject << /X1 5 0 R >> >>",
                             {"<< /Type /XObject /Subtype /Form " + formDict + " /Length " +
                              std::to_string(formContent.size()) + " >>\nstream\n" + formContent + "\nendstream"}));
}

// Needs a page whose first object is a form, as FormPage builds it. The pointer is borrowed and
// lasts no longer than the page.
CPdfiumForm* FirstForm(model_test::LoadedPage* page) { return page->Objects()[0]->AsForm()->GetForm(); }

// Full opacity on a plain form succeeds without wrapping it. The first real change, to 0.5, moves
// the content into a group; later changes edit the state that draws this group.
TEST(PageContentRef, AlphaWrapsOnceAndThenEditsTheGroupState) {
  auto page = FormPage("/BBox [0 0 100 100]", "0.5 g 0 0 100 100 re f");
  CPdfiumForm* form = FirstForm(page.get());
  CPageContentRef ref(form, page->document->GetPdfDocument());
  EXPECT_TRUE(ref.SetAlpha(1.0f));
  EXPECT_FALSE(ref.IsGroupWrapped());
  ASSERT_TRUE(ref.SetAlpha(0.5f));
  EXPECT_TRUE(ref.IsGroupWrapped());
  EXPECT_FLOAT_EQ(ref.GetAlpha(), 0.5f);
  EXPECT_EQ(ref.GetBlendMode(), kFormBlendNormal);
  const uint32_t lastObject = page->document->GetPdfDocument()->GetLastObjNum();
  ASSERT_TRUE(ref.SetAlpha(0.25f));
  // An unchanged last object number shows that going from 0.5 to 0.25 created no second wrapper
  // and no new state object.
  EXPECT_EQ(page->document->GetPdfDocument()->GetLastObjNum(), lastObject);
  EXPECT_FLOAT_EQ(ref.GetAlpha(), 0.25f);
  ASSERT_TRUE(ref.SetBlendMode(kFormBlendMultiply));
  EXPECT_EQ(ref.GetBlendMode(), kFormBlendMultiply);
  // The form keeps its box; the group inside takes it too.
  ref.SetBBox(CPdfiumRect::FromPdfArray(0, 0, 50, 50));
  EXPECT_EQ(ref.GetBBox(), CPdfiumRect::FromPdfArray(0, 0, 50, 50));
}

TEST(PageContentRef, BlendModesAndTheExtGStateThatHoldsTheKey) {
  auto screen = FormPage("/BBox [0 0 10 10] /Resources << /ExtGState << /A << /BM /Screen >> >> >>",
                         "/A gs 0 0 1 1 re f");
  CPageContentRef screenRef(FirstForm(screen.get()), screen->document->GetPdfDocument());
  // Screen is a valid blend mode but has no value of its own here, so it is reported as other and
  // not as normal.
  EXPECT_EQ(screenRef.GetBlendMode(), kFormBlendOther);

  auto multiply = FormPage("/BBox [0 0 10 10] /Resources << /ExtGState << /A << /CA 1 >> /B << /BM /Multiply >> >> >>",
                           "/A gs /B gs 0 0 1 1 re f");
  CPageContentRef ref(FirstForm(multiply.get()), multiply->document->GetPdfDocument());
  // Of two states, the one holding the key.
  CPdfiumDictionary* blend = ref.FindExtGState("BM");
  ASSERT_TRUE(blend);
  EXPECT_EQ(blend->GetNameFor("BM"), "Multiply");
  EXPECT_EQ(ref.GetBlendMode(), kFormBlendMultiply);
  const uint32_t lastObject = multiply->document->GetPdfDocument()->GetLastObjNum();
  // Setting the mode already in force succeeds but must do nothing: no group is added and no
  // object is created.
  ASSERT_TRUE(ref.SetBlendMode(kFormBlendMultiply));
  EXPECT_FALSE(ref.IsGroupWrapped());
  EXPECT_EQ(multiply->document->GetPdfDocument()->GetLastObjNum(), lastObject);
  EXPECT_EQ(ref.FindExtGState("SMask"), nullptr);
}

// The box in the dictionary has no area, so wrapping takes the bounds of the content instead. The
// rectangle is given as origin and size: 10 + 30 gives the right edge 40, and 20 + 40 the top edge
// 60.
TEST(PageContentRef, FormWithoutABoxIsWrappedWithTheBoxOfItsObjects) {
  auto page = FormPage("/BBox [0 0 0 0]", "10 20 30 40 re f");
  CPdfiumForm* form = FirstForm(page.get());
  CPageContentRef ref(form, page->document->GetPdfDocument());
  ASSERT_TRUE(ref.SetAlpha(0.5f));
  EXPECT_EQ(ref.GetBBox(), CPdfiumRect::FromPdfArray(10, 20, 40, 60));
}

TEST(PageContentRef, ExportThenImportRestoresTheForm) {
  auto page = FormPage("/BBox [0 0 100 100]", "0 0 10 10 re f");
  CPdfiumForm* form = FirstForm(page.get());
  CPageContentRef ref(form, page->document->GetPdfDocument());
  // Saved before the opacity change, so the record describes the form without a group.
  auto saved = ref.ExportArchive();
  ASSERT_TRUE(saved);
  ASSERT_TRUE(ref.SetAlpha(0.5f));
  ASSERT_TRUE(ref.IsGroupWrapped());
  ASSERT_TRUE(ref.ImportArchive(saved->data(), static_cast<uint32_t>(saved->size())));
  // The import refills the same indirect object, so the page's reference to object 5 still finds
  // the form.
  EXPECT_EQ(ref.GetObjectNumber(), 5u);
  // The object list is read below, so the imported content has to be parsed first.
  ref.EnsureParsed();
  EXPECT_FALSE(ref.IsGroupWrapped());
  EXPECT_EQ(form->GetCount(), 1u);
  EXPECT_TRUE(form->GetHeadPosition()->object->IsPath());
  EXPECT_FALSE(ref.ImportArchive(saved->data(), 3));
}

TEST(ImageContentRef, ImportRefillsTheImageStreamInPlace) {
  // Object 5 is a one-pixel image that the page draws; object 6 is two pixels wide and is not
  // drawn. Each Length must match the number of pixel bytes before the line break.
  auto page = LoadPage(OnePagePdf(
      "q 10 0 0 10 0 0 cm /Im1 Do Q", "<< /XObject << /Im1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 1 "
       ">>\nstream\n\x80\nendstream",
       "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 2 "
       ">>\nstream\n\x10\x20\nendstream"}));
  CPdfiumImage* image = page->Objects()[0]->AsImage()->GetImage();
  CPdfiumImage other(page->document->GetPdfDocument(),
                     page->document->GetPdfDocument()->GetOrParseIndirectObject(6)->AsStream());
  auto record = CImageContentRef(&other).ExportArchive();
  ASSERT_TRUE(record);
  CPdfiumStream* stream = image->GetStream();
  ASSERT_TRUE(CImageContentRef(image).ImportArchive(record->data(), static_cast<uint32_t>(record->size())));
  // The stream keeps its address and its number, so whatever refers to object 5 sees the new
  // pixels. The width of 2 shows that the image handle has picked up the new dictionary too.
  EXPECT_EQ(image->GetStream(), stream);
  EXPECT_EQ(image->GetPixelWidth(), 2u);
  EXPECT_EQ(stream->GetObjNum(), 5u);
}

}  // namespace
