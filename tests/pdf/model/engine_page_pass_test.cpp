// The end of a pass over a page: of the objects read during the pass, the
// link annotations, actions, destinations and name tree nodes are let go
// and read again on demand; everything else, objects read before the pass
// and changed objects stay, and link annotations stay while another page
// keeps its annotation list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

struct Case {
  uint32_t objNum;
  const char* what;
  bool released;
  // Released while another page keeps its annotation list.
  bool releasedBesideAList;
};

void CheckPass(bool otherPageKeepsAList) {
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 6 0 R >> >>",
      "<< /Type /Pages /Kids [3 0 R 19 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 9 0 R]"
      " /Resources << /Font << /F1 10 0 R >> /ColorSpace << /C0 14 0 R >> >> >>",
      "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A 7 0 R >>",
      "<< /Subtype /Link /Rect [0 20 10 30] /Dest (intro) >>",
      "<< /Kids [11 0 R] >>",
      "<< /S /GoTo /D 8 0 R >>",
      "[3 0 R /XYZ 0 792 0]",
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [0 40 10 50] >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Names [(intro) 12 0 R] /Limits [(intro) (intro)] >>",
      "<< /D [3 0 R /Fit] >>",
      "<< /S /P /P 2 0 R /K 0 >>",
      "[/Indexed /DeviceRGB 1 <000000FFFFFF>]",
      "<< /Type /OCG /Name (layer) >>",
      "[0 /FitH 700]",
      "[3 0 R /FitV 10]",
      "<< /S /URI /URI (http://example.com/) >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
      "[15 0 R /XYZ 0 0 0]",
  };
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, model_test::BuildPdf(bodies).bytes), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  ASSERT_TRUE(page);
  CPdfiumDocument* list = document.GetPdfDocument();
  ASSERT_TRUE(list);
  std::shared_ptr<CEnginePage> other = document.GetPage(1);
  ASSERT_TRUE(other);
  if (otherPageKeepsAList) {
    ASSERT_TRUE(other->GetAnnotRenderList());
  }

  // Read before the pass: stays whatever its kind.
  ASSERT_TRUE(list->GetOrParseIndirectObject(17));
  std::vector<uint32_t> loaded;
  list->SetLoadRecord(&loaded);
  for (uint32_t objNum = 4; objNum <= 20; ++objNum) ASSERT_TRUE(list->GetOrParseIndirectObject(objNum)) << objNum;
  list->SetLoadRecord(nullptr);
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), 17u), 0) << "loaded before the pass";
  // Changed during the pass: stays, so that a save writes the change.
  list->GetOrParseIndirectObject(18)->AsDictionary()->SetNewFor<CPdfiumString>("URI", CPdfiumByteString("http://example.org/"));

  page->EndPass(loaded);

  const std::vector<Case> cases = {
      {4, "link annotation", true, false},
      {5, "link annotation without Type", true, false},
      {6, "name tree root", false, false},
      {7, "GoTo action", true, true},
      {8, "explicit destination", true, true},
      {9, "widget annotation", false, false},
      {10, "font", false, false},
      {11, "name tree leaf", true, true},
      {12, "destination dictionary", true, true},
      {13, "structure element", false, false},
      {14, "colour space array", false, false},
      {15, "optional content group", false, false},
      {16, "destination of a page number", true, true},
      {17, "destination read before the pass", false, false},
      {18, "changed action", false, false},
      {20, "array of a zoom mode after no page", false, false},
  };
  for (const Case& c : cases) {
    const bool released = otherPageKeepsAList ? c.releasedBesideAList : c.released;
    EXPECT_EQ(list->GetIndirectObject(c.objNum) == nullptr, released) << c.what;
  }

  // What was let go is read again, as it was.
  CPdfiumObject* action = list->GetOrParseIndirectObject(7);
  ASSERT_TRUE(action && action->AsDictionary());
  EXPECT_EQ(action->AsDictionary()->GetNameFor("S"), "GoTo");
  CPdfiumArray* dest = action->AsDictionary()->GetArrayFor("D");
  ASSERT_TRUE(dest);
  EXPECT_EQ(dest->GetNameAt(1), "XYZ");
  EXPECT_EQ(dest->GetDirectObjectAt(0), page->GetPageDict());
  EXPECT_EQ(list->GetOrParseIndirectObject(18)->AsDictionary()->GetStringFor("URI"), "http://example.org/");
}

TEST(EnginePagePass, LetsGoOfWhatTheLinksReadAndKeepsTheRest) { CheckPass(false); }

TEST(EnginePagePass, KeepsLinkAnnotationsWhileAnotherPageKeepsItsAnnotationList) { CheckPass(true); }

}  // namespace
