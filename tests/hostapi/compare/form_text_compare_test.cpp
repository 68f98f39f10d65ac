// Text drawn inside form XObjects at every text level: one-page files whose
// page draws a form saying "Hello world" or "Hello there", a corpus page
// that draws an imported page (checked with pdftotext), forms that draw
// themselves, and long chains of nested forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "tests/support/test_paths.h"
#include "tests/hostapi/compare/edited_copies.h"
#include "hostapi/compare/compare_document_item.h"

namespace {

class LevelOptions final : public CPdfRefCounted<IPdfCompareOptions> {
 public:
  explicit LevelOptions(int32_t level, bool graphics = true) : level_(level), graphics_(graphics) {}
  bool GetCompareText() override { return true; }
  bool GetIgnoreTextStyle() override { return false; }
  bool GetIgnoreTextPosition() override { return true; }
  int32_t GetTextGranularity() override { return level_; }
  bool GetComparePaths() override { return graphics_; }
  bool GetSkipPathDetails() override { return true; }
  bool GetCompareImages() override { return graphics_; }
  bool GetSkipImageDetails() override { return true; }

 private:
  int32_t level_;
  bool graphics_;
};

PdfRef<IPdfDocument> LoadFile(const std::string& path) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(new pdf_api_test::SharedStorageStream(public_text::FileBytes(path)));
  if (document->Load(stream.Get(), "", kPdfLengthToNul) != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// One form XObject of a test file: its number, its extra dictionary entries
// (matrix), the forms it may draw (name to object number) and its content.
struct Form {
  int number;
  std::string entries;
  std::vector<std::pair<std::string, int>> draws;
  std::string content;
};

// A one-page 400 x 200 file drawing `content` with Helvetica as /F1 and the
// forms given (object numbers from 6; the page draws /Fm1, object 6), its
// cross-reference table written by qpdf.
PdfRef<IPdfDocument> FormFile(const std::string& name, const std::string& content, const std::vector<Form>& forms) {
  std::string raw =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents 4 0 R /Resources << /Font << "
      "/F1 5 0 R >> /XObject << /Fm1 6 0 R >> >> >> endobj\n"
      "4 0 obj << /Length " +
      std::to_string(content.size()) + " >> stream\n" + content +
      "\nendstream endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
  for (const Form& form : forms) {
    std::string xobjects;
    for (const auto& [key, number] : form.draws) xobjects += "/" + key + " " + std::to_string(number) + " 0 R ";
    raw += std::to_string(form.number) + " 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 400 200] " +
           form.entries + " /Resources << /Font << /F1 5 0 R >> /XObject << " + xobjects +
           ">> >> /Length " + std::to_string(form.content.size()) + " >> stream\n" + form.content +
           "\nendstream endobj\n";
  }
  raw += "trailer << /Root 1 0 R >>\n%%EOF\n";
  const std::string rawPath = vantrel::testing::ScratchDir() + "/formtext-" + name + "-raw.pdf";
  const std::string path = vantrel::testing::ScratchDir() + "/formtext-" + name + ".pdf";
  if (!vantrel::testing::WriteFileBytes(rawPath, raw.data(), raw.size())) return PdfRef<IPdfDocument>();
  const int status = vantrel::testing::RunToolUncached({"qpdf", rawPath, path}).exitCode;
  if (status != 0 && status != 3) return PdfRef<IPdfDocument>();
  return LoadFile(path);
}

std::string HelloAt(const std::string& word, int y) {
  return "BT /F1 12 Tf 50 " + std::to_string(y) + " Td (Hello " + word + ") Tj ET";
}

// A file whose page draws one form (moved 10 points up) saying "Hello" and
// `word`, under a line of its own drawn directly.
PdfRef<IPdfDocument> HelloFile(const std::string& word) {
  return FormFile("hello-" + word, HelloAt("page", 150) + " q /Fm1 Do Q",
                  {{6, "/Matrix [1 0 0 1 0 10]", {}, HelloAt(word, 90)}});
}

// The number of detail records of the first page pair at `level`: 0 when
// no page pair differs (no result list and no error), -1 when the
// comparison fails. With `kinds`, the records' kinds are appended to it;
// with `quads`, their old and new quads.
int64_t DetailCount(IPdfDocument* a, IPdfDocument* b, int32_t level, bool graphics = true,
                    std::vector<int32_t>* kinds = nullptr, std::vector<PdfQuad>* quads = nullptr) {
  PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
  PdfRef<LevelOptions> options(new LevelOptions(level, graphics));
  const uint32_t page = 0;
  SetPdfLastError(0);
  PdfRef<IPdfCompareResults> pages(compare->Compare(a, &page, 1, b, &page, 1, nullptr, options.Get(), nullptr));
  if (!pages) return GetPdfLastError() == 0 ? 0 : -1;
  PdfRef<IPdfTextEnumerator> walk(pages->GetForwardEnumerator());
  if (!walk) return -1;
  if (!walk->MoveNext()) return 0;
  IPdfCompareResult* made = nullptr;
  if (!walk->GetCurrent(&made) || !made) return -1;
  PdfRef<IPdfCompareResult> record(made);
  if (record->GetContentKind() != kPdfComparePage) return -1;
  PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
  if (!inner) return 0;
  if (kinds || quads) {
    PdfRef<IPdfTextEnumerator> details(inner->GetForwardEnumerator());
    while (details && details->MoveNext()) {
      IPdfCompareResult* detail = nullptr;
      if (!details->GetCurrent(&detail) || !detail) break;
      PdfRef<IPdfCompareResult> held(detail);
      if (kinds) kinds->push_back(held->GetKind());
      if (quads) {
        quads->push_back(held->GetOldQuad());
        quads->push_back(held->GetNewQuad());
      }
    }
  }
  return static_cast<int64_t>(inner->GetCount());
}

struct LevelCase {
  int32_t level;
  bool sameFormText;
  int64_t results;
};

class FormTextCompare : public ::testing::TestWithParam<LevelCase> {};

// A change of the form's text is found at every level (at the character
// level as two records, one per side of the changed word; otherwise as one
// modified element); the same form text gives none.
TEST_P(FormTextCompare, FormTextIsComparedAtEveryLevel) {
  const LevelCase& c = GetParam();
  PdfRef<IPdfDocument> world = HelloFile("world");
  PdfRef<IPdfDocument> other = HelloFile(c.sameFormText ? "world" : "there");
  ASSERT_TRUE(world && other);
  EXPECT_EQ(DetailCount(world.Get(), other.Get(), c.level), c.results);
}

INSTANTIATE_TEST_SUITE_P(Levels, FormTextCompare,
                         ::testing::Values(LevelCase{kPdfCompareCharacters, true, 0},
                                           LevelCase{kPdfCompareCharacters, false, 2},
                                           LevelCase{kPdfCompareDirectionGroups, true, 0},
                                           LevelCase{kPdfCompareDirectionGroups, false, 1},
                                           LevelCase{kPdfCompareBlocks, true, 0},
                                           LevelCase{kPdfCompareBlocks, false, 1},
                                           LevelCase{kPdfCompareParagraphs, true, 0},
                                           LevelCase{kPdfCompareParagraphs, false, 1},
                                           LevelCase{kPdfCompareLines, true, 0},
                                           LevelCase{kPdfCompareLines, false, 1}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level) +
                                  (info.param.sameFormText ? "_same" : "_changed");
                         });

// The changed line is placed by the form's matrix: drawn at 90 in the form,
// moved 10 up, its box holds the baseline at 100 in page space on both sides.
TEST(FormTextCompare, ChangedFormLineIsPlacedByTheFormsMatrix) {
  PdfRef<IPdfDocument> world = HelloFile("world");
  PdfRef<IPdfDocument> there = HelloFile("there");
  ASSERT_TRUE(world && there);
  std::vector<int32_t> kinds;
  std::vector<PdfQuad> quads;
  ASSERT_EQ(DetailCount(world.Get(), there.Get(), kPdfCompareLines, true, &kinds, &quads), 1);
  EXPECT_EQ(kinds[0], kPdfCompareModify);
  for (const PdfQuad& quad : quads) {
    const float bottom = std::min(quad.points[0].y, quad.points[1].y);
    const float top = std::max(quad.points[0].y, quad.points[1].y);
    EXPECT_GT(bottom, 95.0f);
    EXPECT_LT(bottom, 100.0f);
    EXPECT_GT(top, 105.0f);
    EXPECT_LT(top, 115.0f);
    EXPECT_NEAR(std::min(quad.points[0].x, quad.points[3].x), 50.0f, 1.0f);
  }
}

// A form drawn twice gives its text twice: a page drawing it once more than
// its partner has one inserted line.
TEST(FormTextCompare, EachDrawingOfAFormCounts) {
  const Form hello{6, "", {}, HelloAt("world", 90)};
  PdfRef<IPdfDocument> once = FormFile("once", "q /Fm1 Do Q", {hello});
  PdfRef<IPdfDocument> twice = FormFile("twice", "q /Fm1 Do Q q 1 0 0 1 0 40 cm /Fm1 Do Q", {hello});
  ASSERT_TRUE(once && twice);
  EXPECT_EQ(DetailCount(once.Get(), once.Get(), kPdfCompareLines), 0);
  EXPECT_EQ(DetailCount(once.Get(), twice.Get(), kPdfCompareLines), 1);
}

// Text of a form inside a form is compared too.
TEST(FormTextCompare, NestedFormTextIsCompared) {
  auto nested = [](const std::string& name, const std::string& word) {
    return FormFile(name, "q /Fm1 Do Q",
                    {{6, "", {{"Fm2", 7}}, "q 1 0 0 1 0 20 cm /Fm2 Do Q"}, {7, "", {}, HelloAt(word, 90)}});
  };
  PdfRef<IPdfDocument> world = nested("nested-world", "world");
  PdfRef<IPdfDocument> there = nested("nested-there", "there");
  ASSERT_TRUE(world && there);
  for (int32_t level : {kPdfCompareDirectionGroups, kPdfCompareLines}) {
    EXPECT_EQ(DetailCount(world.Get(), world.Get(), level), 0) << level;
    EXPECT_EQ(DetailCount(world.Get(), there.Get(), level), 1) << level;
  }
}

// Page 262 of the LuaTeX manual draws an imported page (a Skia-made PDF)
// as a form XObject under its own running head. The same page with the
// form's drawing blanked out loses every line of the imported page, which
// pdftotext confirms; at the line and paragraph levels, text only, the
// comparison reports deletes and nothing else, at the line level about as
// many as pdftotext's lost lines.
TEST(FormTextCompare, CorpusImportedPageTextIsCompared) {
  const std::string dir = vantrel::testing::ScratchDir();
  const std::string one = dir + "/formtext-luatex-262.pdf";
  const std::string qdf = dir + "/formtext-luatex-262-qdf.pdf";
  const std::string blank = dir + "/formtext-luatex-262-blank.pdf";
  ASSERT_EQ(vantrel::testing::RunToolUncached(
                {"qpdf", vantrel::testing::CorpusPath("real/luatex.pdf"), "--pages", ".", "262", "--", one})
                .exitCode,
            0);
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", one, qdf}).exitCode, 0);
  std::string bytes = public_text::FileBytes(qdf);
  const size_t draw = bytes.find("/Im1 Do");
  ASSERT_NE(draw, std::string::npos);
  ASSERT_EQ(bytes.find("/Im1 Do", draw + 1), std::string::npos);
  bytes.replace(draw, 7, 7, ' ');
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(blank, bytes.data(), bytes.size()));

  auto lines = [](const std::string& path) {
    std::istringstream text(vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output);
    int count = 0;
    for (std::string line; std::getline(text, line);) {
      if (line.find_first_not_of(" \f") != std::string::npos) ++count;
    }
    return count;
  };
  const int formLines = lines(one) - lines(blank);
  ASSERT_GE(formLines, 30);

  PdfRef<IPdfDocument> drawn = LoadFile(one);
  PdfRef<IPdfDocument> blanked = LoadFile(blank);
  ASSERT_TRUE(drawn && blanked);
  EXPECT_EQ(DetailCount(drawn.Get(), drawn.Get(), kPdfCompareLines, false), 0);
  for (int32_t level : {kPdfCompareLines, kPdfCompareParagraphs}) {
    std::vector<int32_t> kinds;
    const int64_t count = DetailCount(drawn.Get(), blanked.Get(), level, false, &kinds);
    if (level == kPdfCompareLines) {
      // pdftotext's lines, within a tenth (it joins or splits a few).
      EXPECT_GE(10 * count, 9 * formLines);
      EXPECT_LE(10 * count, 11 * formLines);
    } else {
      EXPECT_GE(count, 1);
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kPdfCompareDelete), count) << level;
  }
}

// A form that draws itself, twice per level, ends: the comparison answers
// and finds the changed line of the page.
TEST(FormTextCompare, HostileSelfDrawingForm) {
  auto looping = [](const std::string& name, const std::string& word) {
    return FormFile(name, HelloAt(word, 150) + " q /Fm1 Do Q",
                    {{6, "", {{"Fm1", 6}}, HelloAt("loop", 90) + " q 1 0 0 1 1 1 cm /Fm1 Do Q q 1 0 0 1 2 2 cm /Fm1 Do Q"}});
  };
  PdfRef<IPdfDocument> world = looping("loop-world", "world");
  PdfRef<IPdfDocument> there = looping("loop-there", "there");
  ASSERT_TRUE(world && there);
  for (int32_t level : {kPdfCompareCharacters, kPdfCompareLines}) {
    EXPECT_EQ(DetailCount(world.Get(), world.Get(), level), 0) << level;
    EXPECT_GE(DetailCount(world.Get(), there.Get(), level), 1) << level;
  }
}

// A chain of `count` forms, each drawing the next `draws` times (moved 1
// point right each time); the first says "Hello" and `word`.
PdfRef<IPdfDocument> ChainFile(const std::string& name, int count, int draws, const std::string& word) {
  std::vector<Form> forms;
  forms.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Form form{6 + i, "", {}, HelloAt(i == 0 ? word : "deep", 90)};
    if (i + 1 < count) {
      form.draws.push_back({"Fn", 7 + i});
      for (int d = 0; d < draws; ++d) form.content += " q 1 0 0 1 " + std::to_string(d) + " 0 cm /Fn Do Q";
    }
    forms.push_back(std::move(form));
  }
  return FormFile(name, "q /Fm1 Do Q", forms);
}

// 10,000 nested draws stop at the nesting bound; 14 levels of forms drawing
// the next twice (16,383 drawings) stop at the drawing bound. Both
// comparisons answer and find the changed first form.
TEST(FormTextCompare, HostileDeepAndWideFormNesting) {
  struct Shape {
    const char* name;
    int count;
    int draws;
  };
  for (const Shape& shape : {Shape{"deep", 10000, 1}, Shape{"wide", 14, 2}}) {
    PdfRef<IPdfDocument> world = ChainFile(std::string(shape.name) + "-world", shape.count, shape.draws, "world");
    PdfRef<IPdfDocument> there = ChainFile(std::string(shape.name) + "-there", shape.count, shape.draws, "there");
    ASSERT_TRUE(world && there) << shape.name;
    EXPECT_EQ(DetailCount(world.Get(), world.Get(), kPdfCompareLines), 0) << shape.name;
    EXPECT_GE(DetailCount(world.Get(), there.Get(), kPdfCompareLines), 1) << shape.name;
  }
}

}  // namespace
