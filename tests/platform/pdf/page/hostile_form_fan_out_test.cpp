// Forms that draw other forms many times over: a chain doubling at every
// level, or one form drawing another hundreds of times, stops at the
// page's limit of form drawings and keeps what it parsed; a few forms
// nested the ordinary way parse whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_type3_form.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

namespace {

using parser_test::Stream;
using parser_test::Repeat;

using pagetest::ContentFixture;

// `levels` forms numbered from `first`, each filling a square and drawing
// the next one `fan` times.
std::vector<std::string> FanOutChain(int levels, int fan, int first) {
  std::vector<std::string> forms;
  for (int i = 0; i < levels; ++i) {
    const bool last = i + 1 == levels;
    const std::string resources = last ? "<< >>" : "<< /XObject << /X " + std::to_string(first + i + 1) + " 0 R >> >>";
    forms.push_back(Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources " + resources,
                           "0 0 1 1 re f " + (last ? "" : Repeat("/X Do ", fan))));
  }
  return forms;
}

// The form objects of a list and of the forms it draws.
size_t FormsWithin(const CPdfiumPageObjects& list) {
  size_t forms = 0;
  pagetest::ForEachObject(list, CPdfiumMatrix(), [&](const CPdfiumPageObject& object, const auto&, const auto&) {
    if (object.IsForm()) ++forms;
  });
  return forms;
}

TEST(HostileFormFanOut, FormDrawingsStopAtThePageLimit) {
  constexpr size_t kLimit = pdfium_page_limits::kMaxPageFormDraws;
  struct Case {
    const char* name;
    int levels;
    int fan;
    size_t forms;
    bool stopped;
  };
  const Case cases[] = {
      // 2^14 - 1 drawings: under the limit, parsed whole.
      {"fourteen levels doubling", 14, 2, (size_t{1} << 14) - 1, false},
      {"seventeen levels doubling", 17, 2, kLimit, true},
      // 2^32 drawings within the nesting limit without the bound.
      {"ten thousand forms doubling", 10000, 2, kLimit, true},
      {"one form drawing another 300 times", 3, 300, kLimit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The square before the forms and the one after them.
    ContentFixture f("0 0 5 5 re f /X Do 10 10 5 5 re f", "<< /XObject << /X 4 0 R >> >>",
                     FanOutChain(c.levels, c.fan, 4));
    ASSERT_NE(f.page, nullptr);
    EXPECT_TRUE(f.page->IsParsed());
    EXPECT_EQ(FormsWithin(*f.page), c.forms);
    EXPECT_EQ(f.page->ParseStoppedEarly(), c.stopped);
    // What came before the bound stays: the first square and the first form.
    ASSERT_GE(f.page->GetCount(), 2u);
    EXPECT_TRUE(f.page->GetObjectByIndex(0)->IsPath());
    EXPECT_TRUE(f.page->GetObjectByIndex(1)->IsForm());
    EXPECT_EQ(f.page->GetCount(), c.stopped ? 2u : 3u);
  }
}

TEST(HostileFormFanOut, FewNestedFormsParseWhole) {
  // The page draws form A twice; A draws B twice and C once; B draws C;
  // each fills a square: six form drawings and six squares per A.
  const std::vector<std::string> forms = {
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /B 5 0 R /C 6 0 R >> >>",
             "0 0 1 1 re f /B Do 1 0 0 1 20 0 cm /B Do /C Do"),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /C 6 0 R >> >>",
             "0 0 2 2 re f /C Do"),
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "5 5 3 3 re f"),
  };
  ContentFixture f("/A Do 1 0 0 1 0 50 cm /A Do", "<< /XObject << /A 4 0 R >> >>", forms);
  ASSERT_NE(f.page, nullptr);
  EXPECT_EQ(FormsWithin(*f.page), 12u);
  size_t paths = 0;
  pagetest::ForEachObject(*f.page, CPdfiumMatrix(), [&](const CPdfiumPageObject& object, const auto&, const auto&) {
    if (object.IsPath()) ++paths;
  });
  EXPECT_EQ(paths, 12u);
  EXPECT_FALSE(f.page->ParseStoppedEarly());
}

TEST(HostileFormFanOut, GlyphsSharingAFanOutProcedureShareOneLimit) {
  // 200 glyphs of one Type 3 font with one procedure, which draws a chain
  // doubling 14 times (2^14 - 1 drawings): each glyph alone stays under the
  // limit, all of them together stop at it.
  std::string differences, widths;
  std::string procs;
  for (int code = 1; code <= 200; ++code) {
    differences += " /g" + std::to_string(code);
    widths += " 1000";
    procs += " /g" + std::to_string(code) + " 5 0 R";
  }
  std::vector<std::string> extra = {
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 1 "
      "/LastChar 200 /Widths [" + widths + "] /Encoding << /Type /Encoding /Differences [1" + differences +
          "] >> /CharProcs <<" + procs + " >> /Resources << /XObject << /X 6 0 R >> >> >>",
      Stream("", "1000 0 0 0 1000 1000 d1 /X Do"),
  };
  for (const std::string& form : FanOutChain(14, 2, 6)) extra.push_back(form);
  ContentFixture f("BT /T 10 Tf 0 0 Td (a) Tj ET", "<< /Font << /T 4 0 R >> >>", extra);
  ASSERT_NE(f.page, nullptr);
  ASSERT_EQ(f.page->GetCount(), 1u);
  const CPdfiumTextObject* text = f.page->GetObjectByIndex(0)->AsText();
  ASSERT_NE(text, nullptr);
  CPdfiumType3Font* font = text->GetFont() ? text->GetFont()->AsType3Font() : nullptr;
  ASSERT_NE(font, nullptr);
  size_t forms = 0;
  for (uint32_t code = 1; code <= 200; ++code) {
    CPdfiumType3Char* glyph = font->LoadChar(code);
    ASSERT_NE(glyph, nullptr) << code;
    const auto* form = dynamic_cast<const CPdfiumType3Form*>(glyph->GetForm());
    ASSERT_NE(form, nullptr) << code;
    forms += FormsWithin(*form);
  }
  // The first glyph parses whole; the rest share what is left.
  EXPECT_GE(forms, (size_t{1} << 14) - 1);
  EXPECT_LE(forms, pdfium_page_limits::kMaxPageFormDraws);
}

}  // namespace
