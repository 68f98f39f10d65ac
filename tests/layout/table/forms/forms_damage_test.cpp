// Bad input through form-field recognition: the damaged corpus files and
// seeded mutants, and pages built to be hostile: a hundred thousand tiny
// text runs, a 70,000-character text object, ten thousand underscore
// runs, 4,000 free rulings, zero-area rectangles, forms that draw
// themselves and a zero-size media box. Each gives lists of sound records,
// never a crash.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "layout/table/forms/limits.h"
#include "tests/layout/table/forms/forms_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using formtest::CFormRun;

// Every kept record sits in the list of its kind with a finite rectangle,
// and no list is longer than its cap.
void ExpectSound(const CFormRun& run) {
  if (!run.recognizer) return;
  const CFormFieldRecognizer& r = *run.recognizer;
  struct List {
    const CFormFieldRecognizer::FieldList* list;
    uint32_t kinds[2];
  };
  for (const List& l : {List{&r.textFields, {kFieldText, kFieldSignature}}, List{&r.checkBoxes, {kFieldCheckBox, 0}},
                        List{&r.radioButtons, {kFieldRadioButton, 0}}}) {
    EXPECT_LE(l.list->size(), form_limits::kMaxFieldsPerList);
    for (const CRecognizedField& f : *l.list) {
      if (f.IsDiscarded()) continue;
      EXPECT_TRUE(f.Kind() == l.kinds[0] || f.Kind() == l.kinds[1]) << f.flags;
      EXPECT_TRUE(std::isfinite(f.rect.left) && std::isfinite(f.rect.right) && std::isfinite(f.rect.bottom) &&
                  std::isfinite(f.rect.top));
      EXPECT_LT(f.Rotation(), 360u);
    }
  }
  EXPECT_LE(r.segments.size(), form_limits::kMaxSegments);
  EXPECT_LE(r.underscoreRuns.size(), form_limits::kMaxUnderscoreRuns);
}

void RecognizePages(const std::vector<uint8_t>& bytes) {
  for (int index = 0; index < 2; ++index) {
    CFormRun run = formtest::Recognize(bytes, 0, index);
    if (!run.page->ok()) return;
    ExpectSound(run);
  }
}

TEST(FormsDamage, DamagedCorpusFilesGiveSoundFieldsOrNone) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    RecognizePages(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name)));
  }
}

TEST(FormsMutation, DamagedPagesGiveSoundFieldsOrNone) {
  vantrel::testing::ForEachCorpusMutant(12, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    RecognizePages(m.bytes);
  });
}

TEST(FormsHostile, AHundredThousandTinyTextRunsStayWithinTheSegmentCap) {
  std::string content;
  content.reserve(100000 * 40);
  for (int i = 0; i < 100000; ++i) {
    content += "BT /F1 1 Tf " + std::to_string(20 + (i % 400) * 1.4) + " " + std::to_string(20 + (i / 400) * 3) +
               " Td (a) Tj ET\n";
  }
  CFormRun run = formtest::RecognizeContent(content);
  ASSERT_TRUE(run.recognizer);
  EXPECT_EQ(run.recognizer->segments.size(), form_limits::kMaxSegments);
  ExpectSound(run);
}

TEST(FormsHostile, ALongTextObjectAndManyUnderscoreRunsGiveBoundedResults) {
  // 70,000 characters in one object, split every few words by three
  // spaces and by underscore runs: ranges past 16 bits are cut, never
  // wrapped.
  std::string text;
  while (text.size() < 70000) text += "Name:   ____ ";
  std::string many;
  for (int i = 0; i < 10000; ++i) {
    many += "BT /F1 6 Tf " + std::to_string(20 + (i % 20) * 28) + " " + std::to_string(20 + (i / 20) * 1.5) +
            " Td (____) Tj ET\n";
  }
  for (const std::string& content : {formtest::TextAt(10, 400, text, 1.0f), many}) {
    CFormRun run = formtest::RecognizeContent(content);
    ASSERT_TRUE(run.recognizer);
    ExpectSound(run);
    for (const CTextSegment& s : run.recognizer->segments) {
      EXPECT_LE(s.First(), static_cast<int>(form_limits::kMaxRangeIndex));
      EXPECT_LE(s.Last(), static_cast<int>(form_limits::kMaxRangeIndex));
    }
  }
}

TEST(FormsHostile, ManyFreeRulingsAndZeroAreaRectanglesGiveBoundedResults) {
  // 2,000 horizontal rules in five columns of 400, 1.9 apart, and 2,000
  // ticks rising from the lowest ones, 1.2 apart: none cross, so all stay
  // free (hairlines, so that neighbours do not merge).
  std::string rulings = "0 w\n";
  for (int i = 0; i < 2000; ++i) {
    const double x = 10 + (i / 400) * 60;
    const double y = 10 + (i % 400) * 1.9;
    rulings += std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 50) + " " +
               std::to_string(y) + " l S\n";
    const double tx = 320 + (i % 200) * 1.2;
    const double ty = 10 + (i / 200) * 60;
    rulings += std::to_string(tx) + " " + std::to_string(ty) + " m " + std::to_string(tx) + " " +
               std::to_string(ty + 20) + " l S\n";
  }
  std::string flat;
  for (int i = 0; i < 1000; ++i) flat += std::to_string(i % 500) + " 100 0 0 re S " + std::to_string(i % 500) + " 200 0 0 re f\n";
  for (const std::string* content : {&rulings, &flat}) {
    CFormRun run = formtest::RecognizeContent(*content + formtest::TextAt(500, 700, "x"));
    ASSERT_TRUE(run.recognizer);
    ExpectSound(run);
    if (content == &rulings) {
      EXPECT_GE(run.recognizer->analyzer.horizontalRulings.size() + run.recognizer->analyzer.verticalRulings.size(),
                3900u);
    }
  }
}

TEST(FormsHostile, AFineGridUnderLongLinesOfTextGivesBoundedResults) {
  // 400 x 400 hairline cells over 20,000 words on 40 lines.
  std::vector<float> xs, ys;
  for (int i = 0; i <= 400; ++i) {
    xs.push_back(10 + i * 1.45f);
    ys.push_back(10 + i * 1.9f);
  }
  std::string content = "0 w\n" + gridtest::RuledTable(xs, ys);
  for (int i = 0; i < 20000; ++i) {
    content += "BT /F1 2 Tf " + std::to_string(10 + (i % 500) * 1.15) + " " + std::to_string(12 + (i / 500) * 19) +
               " Td (ab) Tj ET\n";
  }
  CFormRun run = formtest::RecognizeContent(content);
  ASSERT_TRUE(run.recognizer);
  ASSERT_EQ(run.recognizer->analyzer.grids.size(), 1u);
  EXPECT_EQ(run.recognizer->analyzer.grids[0]->cells.size(), 160000u);
  ExpectSound(run);
}

TEST(FormsHostile, SelfDrawingFormsAndAZeroSizeMediaBoxGiveSoundResults) {
  // Object 4 draws itself; objects 5 and 6 draw each other.
  auto form = [](int other) {
    const std::string data = "BT /F1 10 Tf 10 10 Td (Name: ______) Tj ET /X Do";
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X " +
           std::to_string(other) + " 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
           ">> /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  };
  const std::string resources = "<< /XObject << /A 4 0 R /B 5 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                                "/BaseFont /Helvetica >> >> >>";
  for (const char* box : {"0 0 612 792", "0 0 0 0"}) {
    SCOPED_TRACE(box);
    CFormRun run = formtest::Recognize(gridtest::BuildPdf("/A Do /B Do BT /F1 12 Tf 50 50 Td (Date: ________) Tj ET",
                                                          box, resources, {form(4), form(6), form(5)}));
    ASSERT_TRUE(run.recognizer);
    ExpectSound(run);
    EXPECT_FALSE(run.TextFields().empty());
  }
}

}  // namespace
