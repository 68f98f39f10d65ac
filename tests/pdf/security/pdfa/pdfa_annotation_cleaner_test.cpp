// The annotation pass on a page of many annotation kinds.

#include "pdf/security/pdfa/pdfa_annotation_cleaner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

namespace {

// A one-page document whose page lists objects 4.. (the annotations,
// followed by `more`) as Annots.
struct AnnotFixture {
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  AnnotFixture(const std::vector<std::string>& annots, const std::vector<std::string>& more = {}) {
    std::vector<std::string> bodies = pdfa_test::PageBodies(1);
    std::string list;
    // Annotations start at object 4, after the catalog, the page tree and the page, so index 0 is
    // written as "4 0 R ".
    for (size_t i = 0; i < annots.size(); ++i) list += std::to_string(i + 4) + " 0 R ";
    // Index 2 is object 3, the page. Its body is replaced as a whole because the annotation list
    // has to be part of the page dictionary.
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + list + "] >>";
    bodies.insert(bodies.end(), annots.begin(), annots.end());
    // The extra bodies are numbered right after the annotations: with one annotation the first of
    // them is object 5, with three it is object 7. Adding an annotation to a test shifts these
    // references.
    bodies.insert(bodies.end(), more.begin(), more.end());
    const std::string path = pdfa_test::WriteScratch("annots.pdf", pdfa_test::BuildPdf(bodies));
    if (document.LoadFromPath(path.c_str(), nullptr, 0) == 0) pdf = document.GetPdfDocument();
  }
  // There is no null check, so the number must belong to an object the test has defined, and `pdf`
  // must have been asserted.
  CPdfiumDictionary* Object(uint32_t number) { return pdf->GetOrParseIndirectObject(number)->GetDict(); }
  bool Run(int part = 2) {
    CPdfAConverter converter(&document);
    // The part has to be set before the cleaner runs, since the treatment of attached file
    // specifications depends on it.
    converter.SetIdentification(part, 'B');
    CPageAnnotList* list = document.GetPage(0)->GetAnnotList();
    return list && CPdfAAnnotationCleaner(&converter, list).Run(nullptr);
  }
  std::vector<std::string> ListedSubtypes() {
    std::vector<std::string> out;
    // Reads the page dictionary rather than the annotation list given to the cleaner, so the tests
    // see what is left in the document itself.
    const CPdfiumArray* annots = pdf->GetPageDictionary(0)->GetArrayFor("Annots");
    // A page without Annots yields an empty result, so the removal tests accept both an emptied
    // array and a deleted entry.
    for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
      out.push_back(annots->GetDictAt(i)->GetNameFor("Subtype").ToStdString());
    }
    return out;
  }
};

const std::string kRect = "/Rect [10 20 60 80]";
const std::string kAp = "/AP << /N 20 0 R /D 20 0 R /R 20 0 R >>";

TEST(PdfAAnnotations, ForbiddenSubtypesGoAndFlagsAreFixed) {
  // The nine annotations are objects 4 to 12. Objects 4 to 6 carry the flag cases, 7 to 11 have
  // subtypes that must go, and 12 is a popup with no parent, which stays.
  AnnotFixture fixture({
      "<< /Type /Annot /Subtype /Text " + kRect + " /F 0 " + kAp + " >>",
      "<< /Type /Annot /Subtype /FreeText " + kRect + " /F 511 /DA (/Helv 10 Tf) " + kAp + " >>",
      "<< /Type /Annot /Subtype /Link " + kRect + " /F 2 /A << /S /JavaScript /JS (x) >> " + kAp + " >>",
      "<< /Type /Annot /Subtype /Screen " + kRect + " >>",
      "<< /Type /Annot /Subtype /Sound " + kRect + " >>",
      "<< /Type /Annot /Subtype /Movie " + kRect + " >>",
      "<< /Type /Annot /Subtype /3D " + kRect + " >>",
      "<< /Type /Annot /Subtype /Unheard " + kRect + " >>",
      "<< /Type /Annot /Subtype /Popup " + kRect + " " + kAp + " >>",
  }, {});
  ASSERT_TRUE(fixture.pdf);
  // Objects 13..19 are unused; 20 is the shared appearance.
  ASSERT_TRUE(fixture.Run());
  EXPECT_EQ(fixture.ListedSubtypes(), (std::vector<std::string>{"Text", "FreeText", "Link", "Popup"}));
  // The flags start at 0 and a Text annotation gets Print, NoZoom and NoRotate: 4 + 8 + 16 = 28.
  EXPECT_EQ(fixture.Object(4)->GetIntegerFor("F"), 28);
  // 511 has the nine lowest bits set. Clearing Invisible (1), Hidden (2), NoView (32) and
  // ToggleNoView (256) leaves 511 - 291 = 220, which is 0xDC.
  EXPECT_EQ(fixture.Object(5)->GetIntegerFor("F"), 0xDC);
  // Hidden (2) is cleared and Print (4) is set, so a link that was hidden becomes visible.
  EXPECT_EQ(fixture.Object(6)->GetIntegerFor("F"), 4);
  EXPECT_FALSE(fixture.Object(6)->KeyExist("A"));
  // These are the four annotations that stay. Of the appearance entries just N may remain, and it
  // has to be a stream.
  for (uint32_t number : {4u, 5u, 6u, 12u}) {
    const CPdfiumDictionary* ap = fixture.Object(number)->GetDictFor("AP");
    ASSERT_TRUE(ap) << number;
    EXPECT_TRUE(ap->GetStreamFor("N")) << number;
    EXPECT_FALSE(ap->KeyExist("D")) << number;
    EXPECT_FALSE(ap->KeyExist("R")) << number;
  }
}

TEST(PdfAAnnotations, SquareWithoutAppearanceGetsABlankForm) {
  // The rectangle names its upper right corner first, so the box read back below must come out
  // ordered, with left 10 and bottom 20.
  AnnotFixture fixture({"<< /Type /Annot /Subtype /Square /Rect [60 80 10 20] >>"});
  ASSERT_TRUE(fixture.pdf);
  ASSERT_TRUE(fixture.Run());
  CPdfiumDictionary* square = fixture.Object(4);
  ASSERT_TRUE(square->GetObjectFor("AP"));
  // GetObjectFor gives the stored entry itself, so this shows that the new appearance dictionary
  // is an indirect object and not written inline.
  EXPECT_TRUE(square->GetObjectFor("AP")->AsReference());
  const CPdfiumStream* normal = square->GetDictFor("AP")->GetStreamFor("N");
  ASSERT_TRUE(normal);
  const CPdfiumDictionary* dict = normal->GetDict();
  EXPECT_EQ(dict->GetNameFor("Subtype").ToStdString(), "Form");
  EXPECT_EQ(dict->GetNameFor("Type").ToStdString(), "XObject");
  const CPdfiumRect box = dict->GetRectFor("BBox");
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_EQ(box.right, 60);
  EXPECT_EQ(box.top, 80);
  EXPECT_TRUE(dict->GetDictFor("Resources"));
  std::vector<uint8_t> data;
  ASSERT_TRUE(normal->GetDecodedData(1024, &data));
  // The new form draws nothing, but its content is ten spaces rather than zero bytes.
  EXPECT_EQ(std::string(data.begin(), data.end()), std::string(10, ' '));
  // The annotation has no F at all; it is treated like 0, and Print is added without the two
  // further bits that Text gets.
  EXPECT_EQ(square->GetIntegerFor("F"), 4);
}

TEST(PdfAAnnotations, ButtonsEndWithOnAndOffStates) {
  // The widgets are objects 4 to 6, the parent field of the check box is object 7 and the script
  // is object 8.
  AnnotFixture fixture(
      {
          // A check box whose FT sits on its parent field, with a third state.
          "<< /Type /Annot /Subtype /Widget " + kRect +
              " /Parent 7 0 R /AA << /U 8 0 R >> /A << /S /URI /URI (u) >> /AP << /N << /Yes 20 0 R /Off 20 0 R "
              "/Other 20 0 R >> >> >>",
          // A push button with one stream.
          "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (push) " + kRect + " /AP << /N 20 0 R >> >>",
          // A text field keeps its single appearance.
          "<< /Type /Annot /Subtype /Widget /FT /Tx /T (text) " + kRect + " /AP << /N 20 0 R >> >>",
      },
      {"<< /FT /Btn /T (check) /Kids [4 0 R] /AA << /K 8 0 R >> >>", "<< /S /JavaScript /JS (x) >>"});
  ASSERT_TRUE(fixture.pdf);
  // Object 20 is the appearance all three share.
  fixture.pdf->InsertIndirectObject(20, std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>()));
  fixture.pdf->GetOrParseIndirectObject(20)->AsStream()->SetData(reinterpret_cast<const uint8_t*>("0 g"), 3, false);
  ASSERT_TRUE(fixture.Run());
  CPdfiumDictionary* check = fixture.Object(4);
  // The widget's own body has no FT, so the value was taken from its parent, object 7, and written
  // into the widget.
  EXPECT_EQ(check->GetNameFor("FT").ToStdString(), "Btn");
  EXPECT_FALSE(check->KeyExist("AA"));
  // A URI action survives the filter on outline items, but this widget loses its A all the same.
  EXPECT_FALSE(check->KeyExist("A"));
  // The parent is not listed in the page's Annots; it is reached through the widget.
  EXPECT_FALSE(fixture.Object(7)->KeyExist("AA"));
  const CPdfiumDictionary* states = check->GetDictFor("AP")->GetDictFor("N");
  ASSERT_TRUE(states);
  EXPECT_TRUE(states->GetStreamFor("Yes"));
  EXPECT_TRUE(states->GetStreamFor("Off"));
  // An appearance that already is a state dictionary keeps its extra states and is not cut down to
  // two.
  EXPECT_TRUE(states->GetStreamFor("Other"));
  const CPdfiumDictionary* push = fixture.Object(5)->GetDictFor("AP")->GetDictFor("N");
  ASSERT_TRUE(push);
  ASSERT_TRUE(push->GetStreamFor("On"));
  // The single stream of the push button becomes a dictionary in which both states name that same
  // stream. The object number checked next shows that it is the original and not a copy.
  EXPECT_EQ(push->GetStreamFor("On"), push->GetStreamFor("Off"));
  EXPECT_EQ(push->GetStreamFor("On")->GetObjNum(), 20u);
  EXPECT_TRUE(fixture.Object(6)->GetDictFor("AP")->GetStreamFor("N"));
}

TEST(PdfAAnnotations, StateDictionaryOfANonButtonBecomesItsOnStream) {
  AnnotFixture fixture({"<< /Type /Annot /Subtype /Stamp " + kRect + " /AP << /N << /Off 5 0 R /On 6 0 R >> >> >>"},
                       {"<< /Subtype /Form /BBox [0 0 1 1] /Length 0 >>\nstream\n\nendstream",
                        "<< /Subtype /Form /BBox [0 0 1 1] /Length 3 >>\nstream\n0 g\nendstream"});
  ASSERT_TRUE(fixture.pdf);
  ASSERT_TRUE(fixture.Run());
  const CPdfiumStream* normal = fixture.Object(4)->GetDictFor("AP")->GetStreamFor("N");
  ASSERT_TRUE(normal);
  // Off is object 5 and comes first in the dictionary, so 6 shows that the stream is chosen by the
  // state name On and not by position.
  EXPECT_EQ(normal->GetObjNum(), 6u);
}

TEST(PdfAAnnotations, FileAttachmentSpecFollowsThePart) {
  for (int part : {2, 3}) {
    SCOPED_TRACE(part);
    AnnotFixture fixture({"<< /Type /Annot /Subtype /FileAttachment " + kRect + " /FS 5 0 R >>"},
                         {"<< /Type /Filespec /F (a.txt) >>"});
    ASSERT_TRUE(fixture.pdf);
    ASSERT_TRUE(fixture.Run(part));
    const CPdfiumDictionary* spec = fixture.Object(5);
    if (part == 3) {
      EXPECT_EQ(spec->GetNameFor("AFRelationship").ToStdString(), "Unspecified");
    } else {
      // The specification is emptied in place rather than deleted, so references to object 5 still
      // find a dictionary.
      EXPECT_TRUE(spec->IsEmpty());
    }
  }
}

TEST(PdfAAnnotations, RemovalThatTakesAnEarlierPopupDoesNotFailThePass) {
  // The popup has index 0 and its owner index 1. Removing the Sound annotation takes its popup
  // along, so the list shrinks by two and an index taken before the removal no longer fits.
  AnnotFixture fixture({"<< /Type /Annot /Subtype /Popup " + kRect + " /Parent 5 0 R >>",
                        "<< /Type /Annot /Subtype /Sound " + kRect + " /Popup 4 0 R >>"});
  ASSERT_TRUE(fixture.pdf);
  ASSERT_TRUE(fixture.Run());
  EXPECT_TRUE(fixture.ListedSubtypes().empty());
}

TEST(PdfAAnnotations, RichMediaWithoutContentIsRemovedAndWithAssetsHandsThemOver) {
  // A RichMedia annotation lacking its parts goes like any forbidden one.
  AnnotFixture broken({"<< /Type /Annot /Subtype /RichMedia " + kRect + " >>"});
  ASSERT_TRUE(broken.pdf);
  EXPECT_TRUE(broken.Run());
  EXPECT_TRUE(broken.ListedSubtypes().empty());
  AnnotFixture rich(
      {"<< /Type /Annot /Subtype /RichMedia " + kRect +
       " /RichMediaContent << /Assets << /Names [(a.swf) 5 0 R] >> /Configurations [<< /Instances [<< /Asset 5 0 R >>] "
       ">>] >> /RichMediaSettings << /Activation << /Configuration << /Instances [<< /Asset 5 0 R >>] >> >> >> >>"},
      {"<< /Type /Filespec /F (a.swf) /EF << >> >>"});
  ASSERT_TRUE(rich.pdf);
  ASSERT_TRUE(rich.Run(2));
  EXPECT_TRUE(rich.ListedSubtypes().empty());
  // The asset's file specification gets the treatment that part 2 gives to an attachment's: it is
  // emptied, and the object stays.
  EXPECT_TRUE(rich.Object(5)->IsEmpty());
}

TEST(PdfAAnnotations, FlagRule) {
  // The rows agree with one rule: clear 0x123, set 4, and for text set 0x18 as well. For 0x127
  // with text, clearing leaves 4, and adding 0x18 gives 0x1C; 0x200 lies outside the mask and is
  // kept, giving 0x204.
  const struct {
    uint32_t flags;
    bool text;
    uint32_t expected;
  } cases[] = {{0, true, 28}, {2, false, 4}, {0x1FF, false, 0xDC}, {0x200, false, 0x204}, {0x127, true, 0x1C}};
  for (const auto& c : cases) {
    EXPECT_EQ(CPdfAAnnotationCleaner::FixedFlags(c.flags, c.text), c.expected) << c.flags;
  }
}

}  // namespace
