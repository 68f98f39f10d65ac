// Completing a new annotation: the keys its subtype requires are made
// from the Rect only when absent, the appearance is drawn from the keys it
// has (a given Line L, a given colour), an appearance it has is kept, and
// an empty Rect, a subtype without drawing or a borderless link or
// square gets nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/annot/engine/new_annot_appearance.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/annot/engine/annot_fixture.h"

namespace {

// The annotation pointer is borrowed from the document, so both travel together and the dictionary
// stays valid while a test inspects it.
struct Completed {
  std::unique_ptr<annot_test::Document> document;
  CPdfiumDictionary* annot = nullptr;
  bool result = false;
};

// Completes annotation object 4 (the body given) of a one-page document.
Completed Complete(const std::string& body, const std::vector<std::string>& more = {}) {
  Completed c;
  // The bodies are numbered from 4 upward, so the first entry of more becomes object 5 and can be
  // named as "5 0 R" in the body.
  std::vector<std::string> bodies = {body};
  bodies.insert(bodies.end(), more.begin(), more.end());
  c.document = annot_test::AnnotPage("4 0 R", bodies);
  EXPECT_EQ(c.document->result, 0);
  CPdfiumObject* object = c.document->pdf()->GetOrParseIndirectObject(4);
  c.annot = object ? object->AsDictionary() : nullptr;
  // A false result also arises when object 4 is no dictionary. Tests that expect false therefore
  // check the pointer first.
  if (c.annot) c.result = CompleteNewAnnot(c.document->pdf(), c.annot);
  return c;
}

// Gives the decoded content of the normal appearance. A missing AP, a missing N and a failed
// decode all give the empty string, so an empty answer alone does not tell them apart.
std::string AppearanceText(const CPdfiumDictionary* annot) {
  const CPdfiumDictionary* ap = annot->GetDictFor("AP");
  const CPdfiumStream* normal = ap ? ap->GetStreamFor("N") : nullptr;
  std::vector<uint8_t> data;
  if (!normal || !normal->GetDecodedData(1 << 20, &data)) return "";
  return std::string(data.begin(), data.end());
}

// A null array gives an empty vector, so comparing a missing key fails the test instead of
// crashing it.
std::vector<float> Numbers(const CPdfiumArray* array) {
  std::vector<float> out;
  for (size_t i = 0; array && i < array->GetCount(); ++i) out.push_back(array->GetNumberAt(i));
  return out;
}

TEST(NewAnnotAppearance, GivenLineAndColourAreDrawnAndKept) {
  Completed c = Complete("<< /Type /Annot /Subtype /Line /Rect [100 200 200 300] /L [110 210 190 290] /C [0 0 1] >>");
  ASSERT_TRUE(c.result);
  EXPECT_EQ(Numbers(c.annot->GetArrayFor("L")), (std::vector<float>{110, 210, 190, 290}));
  const std::string drawn = AppearanceText(c.annot);
  EXPECT_NE(drawn.find("0 0 1 RG"), std::string::npos) << drawn;
  // The content is drawn relative to the lower left corner of the Rect: 110 - 100 and 210 - 200
  // give 10 10, and the far end 190 290 becomes 90 90. The BBox below accordingly starts at 0 0
  // and has the size of the Rect, 100 by 100.
  EXPECT_NE(drawn.find("10 10 m"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("90 90 l"), std::string::npos) << drawn;
  const CPdfiumStream* normal = c.annot->GetDictFor("AP")->GetStreamFor("N");
  EXPECT_EQ(Numbers(normal->GetDict()->GetArrayFor("BBox")), (std::vector<float>{0, 0, 100, 100}));
}

TEST(NewAnnotAppearance, MissingKeysComeFromTheRect) {
  struct Case {
    const char* subtype;
    const char* key;
  };
  // Each row pairs a subtype with the key that completion has to add. The bodies carry nothing but
  // a Rect, so a key found afterwards was made by the call.
  for (const Case& k : {Case{"Line", "L"}, Case{"Polygon", "Vertices"}, Case{"PolyLine", "Vertices"},
                        Case{"Ink", "InkList"}, Case{"FreeText", "DA"}, Case{"FileAttachment", "FS"}}) {
    Completed c = Complete(std::string("<< /Type /Annot /Subtype /") + k.subtype + " /Rect [10 10 90 60] >>");
    ASSERT_TRUE(c.result) << k.subtype;
    EXPECT_TRUE(c.annot->KeyExist(k.key)) << k.subtype;
    EXPECT_FALSE(AppearanceText(c.annot).empty()) << k.subtype;
    // Only L and Vertices are flat lists of x and y pairs. The other keys hold other kinds of
    // value, and for them presence is all that is checked.
    if (std::string(k.key) == "L" || std::string(k.key) == "Vertices") {
      // Every point lies inside the Rect.
      const std::vector<float> points = Numbers(c.annot->GetArrayFor(k.key));
      // Testing i + 1 keeps the loop inside the array even if the count were odd.
      for (size_t i = 0; i + 1 < points.size(); i += 2) {
        EXPECT_TRUE(points[i] >= 10 && points[i] <= 90 && points[i + 1] >= 10 && points[i + 1] <= 60) << k.subtype;
      }
    }
  }
}

TEST(NewAnnotAppearance, AnAppearanceItHasIsKept) {
  // The form is object 5, and its Length 7 covers exactly "0 0 m S", without the line break before
  // endstream.
  Completed c = Complete("<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /AP << /N 5 0 R >> >>",
                         {"<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 7 >>\nstream\n0 0 m S\n"
                          "endstream"});
  ASSERT_NE(c.annot, nullptr);
  // Having an appearance already counts as success, although nothing is drawn.
  EXPECT_TRUE(c.result);
  const CPdfiumStream* normal = c.annot->GetDictFor("AP")->GetStreamFor("N");
  ASSERT_NE(normal, nullptr);
  // The object number shows that N still refers to the given stream and not to a new one with
  // equal content.
  EXPECT_EQ(normal->GetObjNum(), 5u);
  EXPECT_EQ(AppearanceText(c.annot), "0 0 m S");
}

TEST(NewAnnotAppearance, EmptyRectOrUndrawnSubtypeGetsNothing) {
  // The Rect is empty in three ways: all zeros, a width of 5 - 5 = 0 with a height of 35, and
  // absent. The other rows have a proper Rect, so only their subtype or the border width 0 can be
  // the reason for the refusal.
  for (const char* body : {"<< /Type /Annot /Subtype /Square /Rect [0 0 0 0] >>",
                           "<< /Type /Annot /Subtype /Square /Rect [5 5 5 40] >>",
                           "<< /Type /Annot /Subtype /Square >>",
                           "<< /Type /Annot /Subtype /Popup /Rect [0 0 50 50] >>",
                           "<< /Type /Annot /Subtype /Widget /Rect [0 0 50 50] >>",
                           // Borderless on purpose: a table of contents' link, an unfilled square.
                           "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /BS << /W 0 >> >>",
                           "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /BS << /W 0 >> >>"}) {
    Completed c = Complete(body);
    ASSERT_NE(c.annot, nullptr) << body;
    EXPECT_FALSE(c.result) << body;
    // A refusal must leave no half-made AP behind.
    EXPECT_FALSE(c.annot->KeyExist("AP")) << body;
  }
}

}  // namespace
