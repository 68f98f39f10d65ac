// Destinations read from arrays and names, and written back as arrays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

using model_test::MemoryHostStream;

// Three pages (objects 3, 4, 5); the catalog names "chap" in its Dests.
PdfRef<IPdfDocument> ThreePages() {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(model_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R /Dests << /chap [5 0 R /FitH 700] >> >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
  }).bytes));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

// Parsing against the engine's own document lets a reference such as "4 0 R" in the text resolve
// to that document's page object.
std::unique_ptr<CPdfiumObject> Parse(CEngineDocument* engine, const std::string& text) {
  return model_test::ParseObject(engine->GetPdfDocument(), text);
}

// Puts all fields on one line so that a single comparison covers them and a failure shows them
// together. %g drops trailing zeros, so 700.0 prints as 700 and 1.5 stays 1.5.
std::string Text(const PdfDestinationInfo& d) {
  char buffer[160];
  std::snprintf(buffer, sizeof(buffer), "fit %u page %lld l %g t %g r %g b %g z %g", d.fitType,
                static_cast<long long>(d.page), d.left, d.top, d.right, d.bottom, d.zoom);
  return buffer;
}

// An integer page is an index from 0 and is not checked against the page count: [5 /Fit] reads as
// page 6 of a three-page document. A reference is looked up instead, so 4 0 R, the second page,
// reads as 2. /FitR lists left, bottom, right, top, which is why 400 ends up as the top. An
// unknown fit name keeps the page with fit 0, while an array without a fit name loses the page
// too.
TEST(Destination, ArraysReadByFitType) {
  PdfRef<IPdfDocument> document = ThreePages();
  // The wrapper is a plain pointer that is not released here, so the document reference has to
  // stay in scope while it is used.
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  const struct {
    const char* array;
    const char* expected;
  } cases[] = {
      {"[5 /Fit]", "fit 2 page 6 l 0 t 0 r 0 b 0 z 0"},
      {"[4 0 R /FitR 10 20 300 400]", "fit 5 page 2 l 10 t 400 r 300 b 20 z 0"},
      {"[3 0 R /XYZ null null null]", "fit 1 page 1 l 0 t 0 r 0 b 0 z 0"},
      {"[5 0 R /XYZ 72 700 1.5]", "fit 1 page 3 l 72 t 700 r 0 b 0 z 1.5"},
      {"[5 0 R /FitBV 33]", "fit 8 page 3 l 33 t 0 r 0 b 0 z 0"},
      {"[4 0 R /Sideways 1 2]", "fit 0 page 2 l 0 t 0 r 0 b 0 z 0"},
      {"[4 0 R]", "fit 0 page 0 l 0 t 0 r 0 b 0 z 0"},
      {"[2 0 R /Fit]", "fit 2 page 0 l 0 t 0 r 0 b 0 z 0"},  // the Pages node is no page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    std::unique_ptr<CPdfiumObject> array = Parse(engine, c.array);
    ASSERT_TRUE(array && array->IsArray());
    PdfRef<IPdfDestination> dest(GetDestination(array->AsArray(), engine));
    EXPECT_EQ(Text(ReadDestinationInfo(dest.Get())), c.expected);
  }
}

// Writing back: the same values in the table's order, real numbers, a
// reference to the page; named destinations as strings.
TEST(Destination, WrittenBackAsArrays) {
  PdfRef<IPdfDocument> document = ThreePages();
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  std::unique_ptr<CPdfiumObject> fitR = Parse(engine, "[4 0 R /FitR 10 20 300 400]");
  PdfRef<IPdfDestination> dest(GetDestination(fitR->AsArray(), engine));
  std::unique_ptr<CPdfiumObject> written = BuildDestinationObject(dest.Get(), engine);
  ASSERT_TRUE(written && written->IsArray());
  const CPdfiumArray* array = written->AsArray();
  // Six elements: the page, the fit name and the four numbers of /FitR.
  ASSERT_EQ(array->GetCount(), 6u);
  EXPECT_TRUE(array->GetObjectAt(0)->IsReference());
  // GetDirectObjectAt follows the reference, so this is the number of the page object itself,
  // while the line above looks at the reference.
  EXPECT_EQ(array->GetDirectObjectAt(0)->GetObjNum(), 4u);
  EXPECT_EQ(array->GetNameAt(1).ToStdString(), "FitR");
  // Reading sorted these into left, bottom, right and top. Writing has to put them back in the
  // array's order, so an error on one side alone shows up here.
  const float expected[] = {10, 20, 300, 400};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(array->GetNumberAt(i + 2), expected[i]) << i;

  // With a target document of 3 pages: integer page indices, page 4 none.
  std::unique_ptr<CPdfiumObject> third = Parse(engine, "[2 /Fit]");
  PdfRef<IPdfDestination> page3(GetDestination(third->AsArray(), engine));
  std::unique_ptr<CPdfiumObject> toTarget = BuildDestinationObject(page3.Get(), engine, 3);
  ASSERT_TRUE(toTarget);
  // [2 /Fit] reads as page 3 and is written as index 2 again, one less than the page number.
  EXPECT_EQ(toTarget->AsArray()->GetIntegerAt(0), 2);
  // Index 3 means page 4. GetDestination still returns an object for it, and the range is enforced
  // only when the array is built, against the given count of 3 or the document's own pages.
  std::unique_ptr<CPdfiumObject> fourth = Parse(engine, "[3 /Fit]");
  PdfRef<IPdfDestination> page4(GetDestination(fourth->AsArray(), engine));
  EXPECT_EQ(BuildDestinationObject(page4.Get(), engine, 3), nullptr);
  EXPECT_EQ(BuildDestinationObject(page4.Get(), engine), nullptr);  // the document has 3 pages
}

// A name found in the catalog becomes an ordinary destination with the array's values and no name
// of its own. An unknown name is kept, reads as all zeros and is written back as a string, so the
// link text survives. Without a document there is nothing to search and the result is null.
TEST(Destination, NamesResolveOrStayNamed) {
  PdfRef<IPdfDocument> document = ThreePages();
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CPdfiumString known(CPdfiumByteString(std::string("chap")));
  PdfRef<IPdfDestination> found(LookupNamedDestination(&known, engine));
  ASSERT_TRUE(found);
  // The catalog's [5 0 R /FitH 700] gives page 3, since object 5 is the third page, and its single
  // number is the top.
  EXPECT_EQ(Text(ReadDestinationInfo(found.Get())), "fit 3 page 3 l 0 t 700 r 0 b 0 z 0");
  EXPECT_EQ(found->GetName(), nullptr);

  CPdfiumString unknown(CPdfiumByteString(std::string("nowhere")));
  PdfRef<IPdfDestination> named(LookupNamedDestination(&unknown, engine));
  ASSERT_TRUE(named);
  PdfRef<IPdfByteString> name(named->GetName());
  ASSERT_TRUE(name);
  EXPECT_EQ(std::string(name->GetString(), name->GetLength()), "nowhere");
  EXPECT_EQ(Text(ReadDestinationInfo(named.Get())), "fit 0 page 0 l 0 t 0 r 0 b 0 z 0");
  std::unique_ptr<CPdfiumObject> written = BuildDestinationObject(named.Get(), engine);
  ASSERT_TRUE(written && written->IsString());
  EXPECT_EQ(written->GetString().ToStdString(), "nowhere");
  EXPECT_EQ(LookupNamedDestination(&known, nullptr), nullptr);
}

// A destination the host implements is read through its slots.
class HostDestination final : public IPdfDestination {
 public:
  HostDestination(uint32_t fit, int64_t page) : fit_(fit), page_(page) {}
  // Refusing every id means the object cannot be identified through a query, so its values have to
  // come from the getters below.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The counts are fixed because the test keeps these objects on its stack. Release never reports
  // 0 and nothing is ever deleted.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  IPdfByteString* GetName() override { return nullptr; }
  uint32_t GetFitType() override { return fit_; }
  int64_t GetPage() override { return page_; }
  // The values all differ, so a getter read in place of another would show in the written array.
  float GetLeft() override { return 5; }
  float GetTop() override { return 6; }
  float GetRight() override { return 7; }
  float GetBottom() override { return 8; }
  float GetZoom() override { return 2; }

 private:
  uint32_t fit_;
  int64_t page_;
};

// Pages count from 1, so page 0 means no page. Fit type 9 is one above the 8 that /FitBV reads as.
// Each of these faults alone must prevent the array from being built.
TEST(Destination, HostDestinationsNeedAPageAndAFitType) {
  PdfRef<IPdfDocument> document = ThreePages();
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  HostDestination good(kPdfFitXYZ, 2), noPage(kPdfFitXYZ, 0), noFit(kPdfFitUnknown, 2), badFit(9, 2);
  std::unique_ptr<CPdfiumObject> written = BuildDestinationObject(&good, engine);
  ASSERT_TRUE(written);
  // /XYZ takes five elements: page, name, left, top and zoom. The zoom of 2 therefore sits at
  // index 4.
  EXPECT_EQ(written->AsArray()->GetCount(), 5u);
  EXPECT_EQ(written->AsArray()->GetNumberAt(4), 2.0f);
  EXPECT_EQ(BuildDestinationObject(&noPage, engine), nullptr);
  EXPECT_EQ(BuildDestinationObject(&noFit, engine), nullptr);
  EXPECT_EQ(BuildDestinationObject(&badFit, engine), nullptr);
}

}  // namespace
