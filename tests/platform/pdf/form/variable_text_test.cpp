// Field text layout in Helvetica: alignment, wrapping, explicit breaks,
// comb cells, password characters, the character limit, characters the
// font cannot encode, automatic sizes and the text operators.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_variable_text.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

class VariableText : public testing::Test {
 protected:
  void SetUp() override {
    form_test::EnsurePlatform();
    font_ = CPdfiumPageDataCache::Get(&doc_)->GetStandardFont("Helvetica", PdfiumStandardFontEncoding::kWinAnsi);
    ASSERT_NE(font_, nullptr);
  }
  // The width of text in Helvetica at `size`.
  float Width(const wchar_t* text, float size) {
    float width = 0;
    for (const wchar_t* p = text; *p; ++p) width += font_->GetCharWidthF(font_->CharCodeFromUnicode(*p)) * size / 1000;
    return width;
  }
  CPdfiumVariableText Make(const wchar_t* text, float size, const CPdfiumRect& plate) {
    CPdfiumVariableText vt(font_);
    vt.SetPlateRect(plate);
    vt.SetFontSize(size);
    vt.SetText(text);
    return vt;
  }

  CPdfiumDocument doc_{nullptr};
  CPdfiumFont* font_ = nullptr;
};

TEST_F(VariableText, AlignsSingleLines) {
  const CPdfiumRect plate = CPdfiumRect::FromLRBT(10, 210, 0, 20);
  const float width = Width(L"Hello", 12);
  struct Row {
    int alignment;
    float left;
  };
  for (const Row& row : {Row{0, 10}, Row{1, 10 + (200 - width) / 2}, Row{2, 210 - width}}) {
    SCOPED_TRACE(row.alignment);
    CPdfiumVariableText vt = Make(L"Hello", 12, plate);
    vt.SetAlignment(row.alignment);
    vt.Layout();
    ASSERT_EQ(vt.GetLines().size(), 1u);
    EXPECT_NEAR(vt.GetLines()[0].left, row.left, 1e-3);
    EXPECT_EQ(vt.GetLines()[0].chars.size(), 5u);
    // The line is centred vertically: the baseline lies inside the box.
    EXPECT_GT(vt.GetLines()[0].baseline, 0);
    EXPECT_LT(vt.GetLines()[0].baseline, 20);
  }
}

TEST_F(VariableText, WrapsAtBlanksAndInsideLongWords) {
  const float word = Width(L"aaaa", 10);
  CPdfiumVariableText vt = Make(L"aaaa bbbb cccccccccccc", 10, CPdfiumRect::FromLRBT(0, word * 1.5f, 0, 200));
  vt.SetMultiLine(true);
  vt.Layout();
  const auto& lines = vt.GetLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].chars.size(), 5u);  // "aaaa " keeps its blank at the end
  EXPECT_EQ(lines[1].chars.size(), 5u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].width, word * 1.5f + 1e-3) << i;
    if (i > 0) {
      EXPECT_LT(lines[i].baseline, lines[i - 1].baseline);
    }
  }
  EXPECT_NEAR(lines[0].baseline - lines[1].baseline, lines[1].baseline - lines[2].baseline, 1e-3);
}

TEST_F(VariableText, LineBreaksOnlyInMultiLineText) {
  CPdfiumVariableText multi = Make(L"one\r\ntwo\rthree\nfour", 10, CPdfiumRect::FromLRBT(0, 500, 0, 200));
  multi.SetMultiLine(true);
  multi.Layout();
  EXPECT_EQ(multi.GetLines().size(), 4u);
  CPdfiumVariableText single = Make(L"one\r\ntwo", 10, CPdfiumRect::FromLRBT(0, 500, 0, 20));
  single.Layout();
  ASSERT_EQ(single.GetLines().size(), 1u);
  EXPECT_EQ(single.GetLines()[0].chars.size(), 6u);
}

TEST_F(VariableText, CombCellsPasswordsAndLimits) {
  CPdfiumVariableText comb = Make(L"abc", 10, CPdfiumRect::FromLRBT(0, 50, 0, 20));
  comb.SetCharArray(5);
  comb.Layout();
  ASSERT_EQ(comb.GetLines().size(), 1u);
  const auto& chars = comb.GetLines()[0].chars;
  ASSERT_EQ(chars.size(), 3u);
  for (size_t i = 0; i < chars.size(); ++i) EXPECT_NEAR(chars[i].x + chars[i].width / 2, 10.0f * i + 5, 1e-3);

  CPdfiumVariableText password = Make(L"secret", 10, CPdfiumRect::FromLRBT(0, 500, 0, 20));
  password.SetPasswordChar(L'*');
  password.SetLimitChar(4);
  password.Layout();
  ASSERT_EQ(password.GetLines()[0].chars.size(), 4u);
  for (const auto& ch : password.GetLines()[0].chars) EXPECT_EQ(ch.code, font_->CharCodeFromUnicode(L'*'));
}

TEST_F(VariableText, DropsCharactersTheFontCannotEncode) {
  CPdfiumVariableText vt = Make(L"a\u6F22\u00e9b", 10, CPdfiumRect::FromLRBT(0, 500, 0, 20));
  vt.Layout();
  ASSERT_EQ(vt.GetLines().size(), 1u);
  EXPECT_EQ(vt.GetLines()[0].chars.size(), 3u);
  EXPECT_NE(vt.GenerateTextOperators().find("(a\\351b) Tj"), std::string::npos) << vt.GenerateTextOperators();
}

TEST_F(VariableText, AutomaticSizes) {
  // One line: as large as the height allows, unless the width is shorter.
  CPdfiumVariableText tall = Make(L"Hi", 0, CPdfiumRect::FromLRBT(0, 500, 0, 30));
  tall.Layout();
  const float lineHeight = (font_->GetTypeAscent() - font_->GetTypeDescent()) / 1000.0f;
  EXPECT_NEAR(tall.GetFontSize(), 30 / lineHeight, 1e-3);
  CPdfiumVariableText narrow = Make(L"Hello world", 0, CPdfiumRect::FromLRBT(0, 40, 0, 30));
  narrow.Layout();
  EXPECT_NEAR(Width(L"Hello world", narrow.GetFontSize()), 40, 1e-2);
  // Several lines: from 12 down until the wrapped text fits.
  CPdfiumVariableText roomy = Make(L"short", 0, CPdfiumRect::FromLRBT(0, 200, 0, 100));
  roomy.SetMultiLine(true);
  roomy.Layout();
  EXPECT_EQ(roomy.GetFontSize(), 12);
  std::wstring many;
  for (int i = 0; i < 200; ++i) many += L"word ";
  CPdfiumVariableText crowded = Make(many.c_str(), 0, CPdfiumRect::FromLRBT(0, 100, 0, 40));
  crowded.SetMultiLine(true);
  crowded.Layout();
  EXPECT_EQ(crowded.GetFontSize(), CPdfiumVariableText::kMinAutoFontSize);
}

TEST_F(VariableText, OperatorsMoveRelativeToTheLastLine) {
  CPdfiumVariableText vt = Make(L"(x)\ny", 10, CPdfiumRect::FromLRBT(5, 105, 0, 50));
  vt.SetMultiLine(true);
  vt.Layout();
  std::string ops = vt.GenerateTextOperators();
  EXPECT_EQ(ops.rfind("5 ", 0), 0u) << ops;
  EXPECT_NE(ops.find("(\\(x\\)) Tj\n0 -"), std::string::npos) << ops;
  EXPECT_NE(ops.find("(y) Tj"), std::string::npos);
  CPdfiumVariableText none(nullptr);
  none.SetText(L"x");
  none.Layout();
  EXPECT_TRUE(none.GenerateTextOperators().empty());
}

}  // namespace
