// Explicit destination arrays read into destination records: fit modes,
// page dictionaries and page indices, short and unknown forms.

#include <gtest/gtest.h>

#include "pdf/annot/engine/explicit_dest.h"
#include "platform/pdf/object/pdfium_array.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/object_fixture.h"

namespace {

// Each row is parsed and read into a record prefilled with mode 99 and page 77, values no row
// should produce by itself, so a field the reader leaves alone can be told from one it writes.
TEST(ExplicitDest, Cases) {
  // Pages 3, 4, 5 of the page tree.
  auto document = annot_test::LoadBodies(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
  ASSERT_EQ(document->result, 0);
  struct Case {
    const char* dest;
    bool withDocument;
    ExplicitDestRecord expected;
  };
  ExplicitDestRecord untouched;
  untouched.mode = 99;
  untouched.page = 77;
  // Pages count from one: object 5 is the third page and gives 3, and the index 4 gives 5 though
  // the document has three pages. A lone page entry changes nothing, an unknown mode name still
  // sets the page, and FitR with two numbers fills left and bottom. Without a document a page
  // reference gives 0.
  const Case cases[] = {
      {"[5 0 R /XYZ 72 720 0]", true, {1, 3, 72, 720, 0, 0, 0}},
      {"[4 /Fit]", true, {2, 5, 0, 0, 0, 0, 0}},
      {"[5 0 R /FitR 10 20]", true, {5, 3, 10, 0, 0, 20, 0}},
      {"[5 0 R]", true, untouched},
      {"[5 0 R /Zoom 1]", true, {99, 3, 0, 0, 0, 0, 0}},
      {"[5 0 R /FitH 30]", false, {3, 0, 0, 30, 0, 0, 0}},
      {"[/Fit /FitBV 9]", true, {8, 0, 9, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CPdfiumObject> dest = model_test::ParseObject(document->pdf(), c.dest);
    ExplicitDestRecord record = untouched;
    // The coordinates start from zero, so those a mode does not use compare equal to the zeros in
    // the table.
    record.left = record.top = record.right = record.bottom = record.zoom = 0;
    ReadExplicitDest(&record, dest->AsArray(), c.withDocument ? document->engine.get() : nullptr);
    ExplicitDestRecord expected = c.expected;
    // Row 3 expects the untouched record, whose coordinates were not zeroed as those of the record
    // under test were.
    if (&c == &cases[3]) expected.left = expected.top = expected.right = expected.bottom = expected.zoom = 0;
    EXPECT_EQ(record.mode, expected.mode) << c.dest;
    EXPECT_EQ(record.page, expected.page) << c.dest;
    EXPECT_EQ(record.left, expected.left) << c.dest;
    EXPECT_EQ(record.top, expected.top) << c.dest;
    EXPECT_EQ(record.right, expected.right) << c.dest;
    EXPECT_EQ(record.bottom, expected.bottom) << c.dest;
    EXPECT_EQ(record.zoom, expected.zoom) << c.dest;
  }
}

}  // namespace
