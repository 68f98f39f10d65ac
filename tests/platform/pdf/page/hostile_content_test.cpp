// Hostile content never crashes, hangs or allocates without bound: deep
// nesting, huge arrays, operand floods, bad operands, fan-out through
// forms; and seeded damage of corpus files and of their content streams.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using pagetest::ContentFixture;

std::string Repeat(std::string_view piece, size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

TEST(HostileContent, DeepNestingAndHugeContainersStopTheParse) {
  struct Case {
    std::string content;
    size_t objects;
  };
  const Case cases[] = {
      {"0 0 1 1 re f " + Repeat("[", 100000) + " 0 0 1 1 re f", 1},
      {"0 0 1 1 re f << " + Repeat("/K << ", 100000), 1},
      {"0 0 1 1 re f [" + Repeat("1 ", pdfium_page_limits::kMaxContentContainerEntries + 1) + "] TJ", 1},
      // An operand flood keeps the last operands only.
      {Repeat("1 ", 2000000) + "0 0 1 1 re f", 1},
  };
  for (const Case& row : cases) {
    ContentFixture f(row.content);
    ASSERT_NE(f.page, nullptr);
    EXPECT_TRUE(f.page->IsParsed());
    EXPECT_EQ(f.page->GetCount(), row.objects) << row.content.substr(0, 40);
  }
}

TEST(HostileContent, BadOperandsAreIgnored) {
  ContentFixture f(
      "/a /b m (x) (y) l 1 2 3 cm [1] 2 3 4 5 6 cm (s) w /n J [] j (q) d /X gs /Y Do /Z sh "
      "BT 12 Tf /F Tf (a) TJ 5 Tj [1 2] Tj (b) 3 \" ET 1 2 3 4 5 6 7 8 9 10 11 12 13 rg /P scn "
      "99999999999999999999999999999999999999999999 0 0 1 0 0 cm 0 0 m 1 1 l S "
      "-5 Tz 1e400 0 m 0 0 1 1 re f");
  ASSERT_NE(f.page, nullptr);
  EXPECT_TRUE(f.page->IsParsed());
  EXPECT_EQ(f.page->GetCount(), 2u);
}

TEST(HostileContent, HugeInlineImageDeclarationsAreNotTrusted) {
  ContentFixture f("BI /W 1000000000 /H 1000000000 /BPC 16 /CS /CMYK ID abc EI 0 0 1 1 re f");
  ASSERT_NE(f.page, nullptr);
  EXPECT_EQ(f.page->GetCount(), 2u);
}

TEST(HostileContent, FanOutThroughFormsStopsAtTheBudget) {
  // Each form draws the next one 30 times, eight levels deep: 30^8
  // objects if nothing stopped it.
  std::vector<std::string> extra;
  for (int level = 0; level < 8; ++level) {
    std::string content = "0 0 1 1 re f " + Repeat("/N Do ", 30);
    extra.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /N " +
                    std::to_string(5 + level) + " 0 R >> >> /Length " + std::to_string(content.size()) +
                    " >>\nstream\n" + content + "\nendstream");
  }
  ContentFixture f("/N Do", "<< /XObject << /N 4 0 R >> >>", extra);
  ASSERT_NE(f.page, nullptr);
  EXPECT_TRUE(f.page->IsParsed());
  size_t total = 0;
  pagetest::ForEachObject(*f.page, CPdfiumMatrix(), [&](const auto&, const auto&, const auto&) { ++total; });
  EXPECT_LE(total, pdfium_page_limits::kMaxPageObjects);
  EXPECT_GT(total, 1000u);
}

TEST(HostileContent, ClipsStayBounded) {
  // Clip paths that are not rectangles accumulate up to the clip limit;
  // rectangles merge into one.
  std::string content;
  for (int i = 0; i < 1000; ++i) content += "0 0 m 100 0 l 0 100 l h W n 0 0 1 1 re f ";
  for (int i = 0; i < 1000; ++i) content += "0 0 100 100 re W n ";
  content += "0 0 1 1 re f";
  ContentFixture f(content);
  ASSERT_NE(f.page, nullptr);
  const CPdfiumPageObject* last = f.page->GetObjectByIndex(f.page->GetCount() - 1);
  EXPECT_LE(last->clipPath.GetPathCount(), pdfium_page_limits::kMaxClipPaths);
}

// The objects of a page or form, those inside the forms it draws included.
size_t ObjectsWithin(const CPdfiumPageObjects& list) {
  size_t total = 0;
  pagetest::ForEachObject(list, CPdfiumMatrix(), [&](const auto&, const auto&, const auto&) { ++total; });
  return total;
}

// Loads a damaged file and parses every page it has, each within the
// page's object budget.
void ParseAll(const std::vector<uint8_t>& bytes, std::string_view password) {
  pagetest::OpenedDocument opened = pagetest::OpenBytes(bytes, password);
  if (!opened.document) return;
  const int pages = std::min(opened.document->GetPageCount(), 20);
  for (int i = 0; i < pages; ++i) {
    std::unique_ptr<CPdfiumPage> page = pagetest::ParsePage(opened.document, i);
    EXPECT_TRUE(page->IsParsed());
    EXPECT_LE(ObjectsWithin(*page), pdfium_page_limits::kMaxPageObjects) << "page " << i;
  }
}

TEST(HostileContent, DamagedCorpusFilesParse) {
  vantrel::testing::ForEachCorpusMutant(12, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    ParseAll(m.bytes, file.rfind("enc-", 0) == 0 ? "user" : "");
  });
}

TEST(HostileContent, DamagedContentStreamsParse) {
  // The decoded content of real pages, damaged byte by byte and parsed
  // with the page's resources: the parser meets broken syntax directly.
  uint32_t seed = 100;
  for (const char* name : {"rl-graphics.pdf", "tex-article.pdf", "lo-report.pdf", "real/tug2003-slides.pdf"}) {
    pagetest::OpenedDocument opened = pagetest::OpenFile(vantrel::testing::CorpusPath(name));
    ASSERT_NE(opened.document, nullptr) << name;
    CPdfiumPage page;
    page.Load(opened.document, opened.document->GetPageDictionary(0), true);
    const CPdfiumObject* contents = page.GetDict()->GetDirectObjectFor("Contents");
    const CPdfiumStream* stream = contents && contents->IsStream() ? contents->AsStream() : nullptr;
    if (!stream && contents && contents->IsArray()) stream = contents->AsArray()->GetStreamAt(0);
    ASSERT_NE(stream, nullptr) << name;
    std::vector<uint8_t> content;
    ASSERT_TRUE(stream->GetDecodedData(1 << 24, &content));
    for (const vantrel::testing::Mutant& m : vantrel::testing::MakeMutants(content, seed++, 40, 10)) {
      SCOPED_TRACE(std::string(name) + ": " + m.description);
      CPdfiumStream damaged;
      damaged.SetData(m.bytes.data(), m.bytes.size(), false);
      CPdfiumForm form(opened.document, page.GetResources(), &damaged, page.GetResources());
      form.ParseContent();
      EXPECT_TRUE(form.IsParsed());
      EXPECT_LE(ObjectsWithin(form), pdfium_page_limits::kMaxPageObjects);
    }
  }
}

}  // namespace
