// Text compared by style and place: one-line pages that differ only in
// colour, font size, font family or position, at the character level and
// the line level, with the style and position options on and off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "tests/hostapi/compare/edited_copies.h"
#include "hostapi/compare/compare_document_item.h"

namespace {

// Fixed answers for the comparison: text, paths and images are all compared, with details of paths
// and images skipped, so only the text level and the two ignore switches vary between tests.
class StyleOptions final : public CPdfRefCounted<IPdfCompareOptions> {
 public:
  StyleOptions(int32_t level, bool ignoreStyle, bool ignorePosition)
      : level_(level), ignoreStyle_(ignoreStyle), ignorePosition_(ignorePosition) {}
  bool GetCompareText() override { return true; }
  bool GetIgnoreTextStyle() override { return ignoreStyle_; }
  bool GetIgnoreTextPosition() override { return ignorePosition_; }
  int32_t GetTextGranularity() override { return level_; }
  bool GetComparePaths() override { return true; }
  bool GetSkipPathDetails() override { return true; }
  bool GetCompareImages() override { return true; }
  bool GetSkipImageDetails() override { return true; }

 private:
  int32_t level_;
  bool ignoreStyle_;
  bool ignorePosition_;
};

// A one-page file drawing `content` with Helvetica as /F1 and Times as
// /F2, its cross-reference table written by qpdf.
PdfRef<IPdfDocument> TextFile(const std::string& name, const std::string& content, const std::string& form = "") {
  // `form` is written as "dictionary entries|stream content". The part before the bar goes into
  // the form's dictionary, and the length is what follows it: size minus bar position minus one.
  // Without a form, object 7 is left out and /Fm1 refers to nothing, which matters only to content
  // that draws it.
  const std::string formObject =
      form.empty() ? std::string()
                   : "7 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 400 200] " + form.substr(0, form.find('|')) +
                         " /Resources << /Font << /F1 5 0 R >> >> /Length " +
                         std::to_string(form.size() - form.find('|') - 1) + " >> stream\n" +
                         form.substr(form.find('|') + 1) + "\nendstream endobj\n";
  const std::string raw =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents 4 0 R /Resources << /Font << "
      "/F1 5 0 R /F2 6 0 R >> /XObject << /Fm1 7 0 R >> >> >> endobj\n"
      "4 0 obj << /Length " +
      std::to_string(content.size()) + " >> stream\n" + content +
      "\nendstream endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> endobj\n" +
      formObject +
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  // The name keeps the files of different cases, and of the two sides of one case, apart in the
  // shared scratch directory.
  const std::string rawPath = vantrel::testing::ScratchDir() + "/style-" + name + "-raw.pdf";
  const std::string path = vantrel::testing::ScratchDir() + "/style-" + name + ".pdf";
  if (!vantrel::testing::WriteFileBytes(rawPath, raw.data(), raw.size())) return PdfRef<IPdfDocument>();
  const int status = vantrel::testing::RunToolUncached({"qpdf", rawPath, path}).exitCode;
  // The raw file has no cross-reference table, so qpdf rebuilds it and warns. Exit code 3 means
  // warnings with the output written, and is accepted like 0; other codes give a null document,
  // which the tests assert against.
  if (status != 0 && status != 3) return PdfRef<IPdfDocument>();
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(new pdf_api_test::SharedStorageStream(public_text::FileBytes(path)));
  if (document->Load(stream.Get(), "", kPdfLengthToNul) != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// The numbers are passed as strings so that a size such as 12.005 reaches the content stream
// exactly as the case spells it. The baseline stays at y 100 and the words stay the same, leaving
// font, size, colour and x as the only differences.
std::string Line(const std::string& font, const std::string& size, const std::string& colour, const std::string& x) {
  return "BT /" + font + " " + size + " Tf " + colour + " rg " + x + " 100 Td (Compare these words) Tj ET";
}

// `first` and `second` are whole content streams, one for each side of the pair. The two flags go
// unchanged into StyleOptions.
struct StyleCase {
  const char* name;
  std::string first;
  std::string second;
  bool ignoreStyle;
  bool ignorePosition;
  // Whether the text of the page pair differs.
  bool differs;
};

// The reference line: 12 point Helvetica in pure red, starting at x 50. The second side of a case
// changes at most one of these four values, so a wrong result points at one tolerance.
const std::string kBase = Line("F1", "12", "1 0 0", "50");

class TextStyleCompare : public ::testing::TestWithParam<StyleCase> {};

// At both levels: whether opening the page pair finds text differences.
TEST_P(TextStyleCompare, TextDiffersOnlyBeyondTheTolerances) {
  const StyleCase& c = GetParam();
  PdfRef<IPdfDocument> a = TextFile(std::string(c.name) + "-a", c.first);
  PdfRef<IPdfDocument> b = TextFile(std::string(c.name) + "-b", c.second);
  ASSERT_TRUE(a && b);
  // The same two documents serve both levels, but each level gets its own comparison and options,
  // so no result of the first round reaches the second.
  for (int32_t level : {kPdfCompareCharacters, kPdfCompareLines}) {
    PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
    PdfRef<StyleOptions> options(new StyleOptions(level, c.ignoreStyle, c.ignorePosition));
    const uint32_t page = 0;
    PdfRef<IPdfCompareResults> pages(
        compare->Compare(a.Get(), &page, 1, b.Get(), &page, 1, nullptr, options.Get(), nullptr));
    bool textDiffers = false;
    // A null result counts as no difference, just like a page record without inner differences.
    // When there is a result, its first record has to be the page pair.
    if (pages) {
      PdfRef<IPdfTextEnumerator> walk(pages->GetForwardEnumerator());
      ASSERT_TRUE(walk && walk->MoveNext());
      IPdfCompareResult* made = nullptr;
      ASSERT_TRUE(walk->GetCurrent(&made) && made);
      PdfRef<IPdfCompareResult> record(made);
      EXPECT_EQ(record->GetContentKind(), kPdfComparePage);
      // The outer list only pairs pages. Differences of the text come from comparing the details
      // of that page record, so a non-empty inner list is what counts.
      PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
      textDiffers = inner && !inner->IsEmpty();
    }
    EXPECT_EQ(textDiffers, c.differs) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStyleCompare,
    ::testing::Values(
        StyleCase{"same", kBase, kBase, false, true, false},
        StyleCase{"colour_within_4", kBase, Line("F1", "12", "0.988 0.004 0.008", "50"), false, true, false},
        StyleCase{"colour_off_by_4", kBase, Line("F1", "12", "0.984 0 0", "50"), false, true, true},
        StyleCase{"colour_off_style_ignored", kBase, Line("F1", "12", "0.984 0 0", "50"), true, true, false},
        StyleCase{"size_within_001", kBase, Line("F1", "12.005", "1 0 0", "50"), false, true, false},
        StyleCase{"size_off_by_002", kBase, Line("F1", "12.02", "1 0 0", "50"), false, true, true},
        StyleCase{"other_family", kBase, Line("F2", "12", "1 0 0", "50"), false, true, true},
        StyleCase{"other_family_style_ignored", kBase, Line("F2", "12", "1 0 0", "50"), true, true, false},
        StyleCase{"moved_3_positions_ignored", kBase, Line("F1", "12", "1 0 0", "53"), false, true, false},
        StyleCase{"moved_1_positions_compared", kBase, Line("F1", "12", "1 0 0", "51"), false, false, false},
        StyleCase{"moved_3_positions_compared", kBase, Line("F1", "12", "1 0 0", "53"), false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters drawn by a form XObject are placed by the form's matrix: a
// form that moves its text 30 points right matches the text drawn there
// directly, with positions compared; without the move it does not.
TEST(TextStyleCompare, FormTextIsPlacedByTheFormsMatrix) {
  // Same words, font, size and colour as kBase but starting at x 20. The matrix that moves by 30
  // brings it to 20 + 30 = 50, the x of kBase; the identity matrix leaves it 30 points away, far
  // more than the 3 points that already count as moved.
  const std::string inner = "BT /F1 12 Tf 1 0 0 rg 20 100 Td (Compare these words) Tj ET";
  PdfRef<IPdfDocument> direct = TextFile("form-direct", kBase);
  PdfRef<IPdfDocument> moved = TextFile("form-moved", "q /Fm1 Do Q", "/Matrix [1 0 0 1 30 0]|" + inner);
  PdfRef<IPdfDocument> unmoved = TextFile("form-unmoved", "q /Fm1 Do Q", "/Matrix [1 0 0 1 0 0]|" + inner);
  ASSERT_TRUE(direct && moved && unmoved);
  // False also covers a comparison that gives no pages or no record. The unmoved form, which has
  // to answer true, shows that the same path does report differences.
  auto differs = [&](IPdfDocument* other) {
    PdfRef<IPdfDocumentCompare> compare(textedit::compare::CreateDocumentCompare());
    PdfRef<StyleOptions> options(new StyleOptions(kPdfCompareCharacters, false, false));
    const uint32_t page = 0;
    PdfRef<IPdfCompareResults> pages(
        compare->Compare(direct.Get(), &page, 1, other, &page, 1, nullptr, options.Get(), nullptr));
    if (!pages) return false;
    PdfRef<IPdfTextEnumerator> walk(pages->GetForwardEnumerator());
    IPdfCompareResult* made = nullptr;
    if (!walk->MoveNext() || !walk->GetCurrent(&made) || !made) return false;
    PdfRef<IPdfCompareResult> record(made);
    PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
    return inner && !inner->IsEmpty();
  };
  EXPECT_FALSE(differs(moved.Get()));
  EXPECT_TRUE(differs(unmoved.Get()));
}

}  // namespace
