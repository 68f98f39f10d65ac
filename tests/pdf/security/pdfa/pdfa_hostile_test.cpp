// Hostile inputs convert or fail, without a crash, a hang or unbounded
// memory: action and outline loops, forms drawing themselves, deep nesting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

namespace {

// Builds one-page PDFs whose objects refer back to each other or nest very deeply, writes each to
// a scratch file, loads it and runs the PDF/A conversion at part 2, level B. A rejected load or a
// conversion returning false is accepted; a conversion that reports success must also save to a
// non-empty result. Coming back from every case is itself the check against hangs and crashes.
std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

TEST(PdfAHostile, LoopsAndDeepNestingConvertWithoutHanging) {
  std::string deep;
  // 2000 opening brackets and then 2000 closing ones make a single balanced array, so only its
  // depth is unusual.
  for (int i = 0; i < 2000; ++i) deep += "[";
  for (int i = 0; i < 2000; ++i) deep += "]";
  const struct {
    const char* what;
    std::string page;
    std::string catalog;
    std::vector<std::string> more;
  } cases[] = {
      {"annotation Next loop through dropped actions", "/Annots [5 0 R]", "",
       {Stream("", ""), "<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] /A 6 0 R >>",
        "<< /S /Launch /Next 7 0 R >>", "<< /S /JavaScript /Next [6 0 R 7 0 R] >>"}},
      {"outline sibling and child loop", "", "/Outlines 5 0 R",
       {Stream("", ""), "<< /First 6 0 R /Last 6 0 R >>", "<< /Title (a) /Parent 5 0 R /Next 7 0 R /First 6 0 R >>",
        "<< /Title (b) /Parent 5 0 R /Next 6 0 R /First 7 0 R /A << /S /JavaScript /Next 7 0 R >> >>"}},
      {"forms drawing each other", "/Resources << /XObject << /A 5 0 R >> >>", "",
       {Stream("", "/A Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /B 6 0 R >> >>", "/B Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /A 5 0 R >> >>", "/A Do")}},
      {"deeply nested arrays", "/VantrelDeep 5 0 R", "", {Stream("", ""), deep}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> bodies = pdfa_test::PageBodies(1, c.catalog);
    // Objects are numbered from 1, so bodies[2] is object 3, the page. The extra bodies follow
    // from object 4, which is why each case starts with a content stream and its own references
    // begin at 5.
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R " + c.page + " >>";
    bodies.insert(bodies.end(), c.more.begin(), c.more.end());
    const std::string path = pdfa_test::WriteScratch("hostile.pdf", pdfa_test::BuildPdf(bodies));
    CEngineDocument document;
    if (document.LoadFromPath(path.c_str(), nullptr, 0) != 0) continue;
    CPdfAConverter converter(&document);
    converter.SetIdentification(2, 'B');
    if (converter.Convert(nullptr)) {
      EXPECT_FALSE(pdfa_test::SaveFull(document, "hostile-out.pdf").empty());
    }
  }
}

}  // namespace
