// Header, footer and Bates field texts: the text a piece tree gives for a
// page, and the trees a settings record keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/field_texts.h"
#include "hostapi/watermark/header_footer_element.h"
#include "hostapi/watermark/options/bates_content.h"
#include "hostapi/watermark/options/text_pieces.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "hostapi/watermark/options/watermark_text_source.h"
#include "tests/hostapi/watermark/element_test_support.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using element_test::Group;
using element_test::Literal;
using element_test::Number;

// Gives each test a fresh set of the objects that ProduceFieldText takes: a page, an element, a
// text source and one content of each kind. The document has a single page; the page numbers in
// the expected texts come from the CPageNumbering that a test passes, so page 7 of 20 needs no
// such document.
class FieldTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = pageobj_test::LoadBytes(pageobj_test::OnePage("BT ET"));
    page_ = PdfRef<IPdfPage>(loaded_.pages->GetPage(0));
    element_ = PdfRef<CHeaderFooterElement>(CHeaderFooterElement::Create(loaded_.document.Get()));
    source_ = PdfRef<CWatermarkTextSource>(new CWatermarkTextSource);
    bates_ = PdfRef<CBatesContent>(new CBatesContent);
    header_ = PdfRef<CHeaderFooterContent>(new CHeaderFooterContent);
  }

  // The caller picks the content, since the same tree gives different Bates numbers inside a Bates
  // content and a header/footer content. A refusal is recorded as a failure here, so tests that
  // expect one call ProduceFieldText directly.
  std::wstring Produce(IPdfTextPiece* piece, const CPageNumbering& numbering, IPdfArtifactContent* content) {
    std::wstring text;
    EXPECT_TRUE(ProduceFieldText(piece, source_.Get(), element_.Get(), content, page_.Get(), numbering, &text));
    return text;
  }

  // Declared first so that it is destroyed last, after the page and the element that were made
  // from it.
  pageobj_test::Loaded loaded_;
  PdfRef<IPdfPage> page_;
  PdfRef<CHeaderFooterElement> element_;
  PdfRef<CWatermarkTextSource> source_;
  PdfRef<CBatesContent> bates_;
  PdfRef<CHeaderFooterContent> header_;
};

TEST(FieldNumber, PadsInFrontOfTheWholeText) {
  struct Case {
    int32_t number;
    int32_t width;
    const wchar_t* text;
  };
  // Zeros go in front of the finished text, sign included: -5 is two characters, so width 3 adds
  // one zero and gives "0-5". A text longer than the width is not cut, and a width of zero or less
  // adds nothing.
  const Case cases[] = {{7, 3, L"007"}, {-5, 3, L"0-5"}, {1234, 2, L"1234"}, {5, 0, L"5"}, {5, -2, L"5"},
                        {static_cast<int32_t>(0xFFFFFFFFu), 0, L"-1"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFieldNumber(c.number, c.width), c.text) << c.number << " " << c.width;
}

TEST_F(FieldTexts, DateGroupWritesItsNumbersWithTheirWidths) {
  CPageNumbering numbering;
  auto date = Group(kPdfDateGroup, {Number(kPdfFieldYear, 2024, 4), Literal(L"-"), Number(kPdfFieldMonth, 3, 2)});
  EXPECT_EQ(Produce(date.Get(), numbering, header_.Get()), L"2024-03");
  // In a date group a width of 0 leaves the number out, whereas the page fields in the next test
  // are written unpadded with the same width. The literal before the month stays.
  auto noMonth = Group(kPdfDateGroup, {Number(kPdfFieldYear, 2024, 4), Literal(L"-"), Number(kPdfFieldMonth, 3, 0)});
  EXPECT_EQ(Produce(noMonth.Get(), numbering, header_.Get()), L"2024-");
}

TEST_F(FieldTexts, PageGroupNumbersFollowThePageSubset) {
  auto page = Group(kPdfPageGroup, {Literal(L"Page "), Number(kPdfFieldPageIndex, 0, 0), Literal(L" of "),
                                    Number(kPdfFieldPageTotal, 0, 0)});
  struct Case {
    uint32_t subset;
    const wchar_t* text;
  };
  // Subsets 0 and 1 keep the page number. Subset 2 maps 3 to the third odd page, 2 x 3 - 1 = 5,
  // and subset 3 to the third even page, 2 x 3 = 6. The total stays 10 in all four cases.
  const Case cases[] = {{1, L"Page 3 of 10"}, {0, L"Page 3 of 10"}, {2, L"Page 5 of 10"}, {3, L"Page 6 of 10"}};
  for (const Case& c : cases) {
    CPageNumbering numbering{3, 2, 10, 1, c.subset};
    EXPECT_EQ(Produce(page.Get(), numbering, header_.Get()), c.text) << c.subset;
  }
  auto padded = Group(kPdfPageGroup, {Number(kPdfFieldPageIndex, 0, 3)});
  EXPECT_EQ(Produce(padded.Get(), CPageNumbering{5, 4, 9, 1, 1}, header_.Get()), L"005");
}

// The steps share one content and depend on the flags set before them, so their order matters.
// With increment alone the number is the start plus the second numbering value: 100 + 4 = 104,
// padded to six digits.
TEST_F(FieldTexts, BatesNumbersFollowTheContentsFlags) {
  auto bates = Group(kPdfBatesGroup, {Number(kPdfFieldBatesNumber, 100, 6), Literal(L"ABC"), Literal(L"-X")});
  const CPageNumbering numbering{7, 4, 20, 0, 1};
  bates_->SetIncrement(true);
  EXPECT_EQ(Produce(bates.Get(), numbering, bates_.Get()), L"000104ABC-X");
  // Inside a header/footer content the number is 0.
  EXPECT_EQ(Produce(bates.Get(), numbering, header_.Get()), L"000000ABC-X");
  // Decrement is turned on without turning increment off first, and the number is then the plain
  // start value, 100.
  bates_->SetDecrement(true);
  EXPECT_EQ(Produce(bates.Get(), numbering, bates_.Get()), L"000100ABC-X");
  bates_->SetEveryPage(true);
  bates_->SetIncrement(false);
  // Counting down from the last page: 20 - 7 + 100.
  EXPECT_EQ(Produce(bates.Get(), numbering, bates_.Get()), L"000113ABC-X");
  bates_->SetDecrement(false);
  bates_->SetIncrement(true);
  // Counting up over every page uses the page number 7 and starts at 100 on page 1: 100 + 7 - 1 =
  // 106.
  EXPECT_EQ(Produce(bates.Get(), numbering, bates_.Get()), L"000106ABC-X");
}

TEST_F(FieldTexts, PlainGroupJoinsItsPiecesAndMissingObjectsAreRefused) {
  auto plain = Group(kPdfPlainGroup, {Literal(L"Draft "), Group(kPdfPageGroup, {Number(kPdfFieldPageIndex, 0, 0)}),
                                      Group(kPdfBatesGroup, {Number(kPdfFieldBatesNumber, 1, 2)})});
  CPageNumbering numbering{2, 1, 3, 1, 1};
  // The text is "Draft ", then page number 2, then "00": the Bates number counts as 0 inside a
  // header/footer content and is padded to its width of 2.
  EXPECT_EQ(Produce(plain.Get(), numbering, header_.Get()), L"Draft 200");
  // Filled beforehand to show that a refused call leaves the caller's text as it was; the one
  // check at the end covers all four refusals.
  std::wstring text = L"kept";
  EXPECT_FALSE(ProduceFieldText(plain.Get(), source_.Get(), element_.Get(), header_.Get(), nullptr, numbering, &text));
  EXPECT_FALSE(ProduceFieldText(plain.Get(), source_.Get(), nullptr, header_.Get(), page_.Get(), numbering, &text));
  EXPECT_FALSE(ProduceFieldText(Literal(L"x").Get(), nullptr, element_.Get(), header_.Get(), page_.Get(), numbering,
                                &text));
  auto bates = Group(kPdfBatesGroup, {Number(kPdfFieldBatesNumber, 1, 2)});
  EXPECT_FALSE(ProduceFieldText(bates.Get(), source_.Get(), element_.Get(), nullptr, page_.Get(), numbering, &text));
  EXPECT_EQ(text, L"kept");
}

TEST(FieldParts, PageGroupKeepsItsFieldsThereAndBack) {
  auto page = Group(kPdfPageGroup, {Number(kPdfFieldPageIndex, 5, 2), Literal(L""), Number(kPdfFieldPageTotal, 0, 0)});
  CHeaderFooterPart* part = ConvertPieceToPart(page.Get());
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(part->GetKind(), HeaderFooterPartKind::kPage);
  // A page index piece splits into two items: its width 2 becomes the PageIndex format and its
  // value 5 the Offset. The total has width 0, which is stored as "n".
  const CFieldItemList expected = {MakeFieldItem(1, L"PageIndex", "2"), MakeFieldItem(1, L"Offset", "5"),
                                   MakeFieldItem(1, L"PageTotalNum", "n")};
  EXPECT_EQ(static_cast<CPagePart*>(part)->items, expected);
  PdfRef<IPdfTextPiece> back(ConvertPartToPiece(nullptr, part));
  // The empty literal text vanished.
  auto again = Group(kPdfPageGroup, {Number(kPdfFieldPageIndex, 5, 2), Number(kPdfFieldPageTotal, 0, 0)});
  ASSERT_TRUE(back);
  EXPECT_TRUE(again->IsEqual(back.Get()));
  part->Destroy();
}

TEST(FieldParts, BatesGroupBecomesNumberPrefixAndSuffix) {
  auto bates = Group(kPdfBatesGroup, {Literal(L"a"), Number(kPdfFieldBatesNumber, 100, 6), Literal(L"b"),
                                      Literal(L"c")});
  CHeaderFooterPart* part = ConvertPieceToPart(bates.Get());
  ASSERT_NE(part, nullptr);
  // A reference into the part, so it must not be used after the Destroy at the end.
  const CBatesNumbering& numbering = static_cast<CBatesPart*>(part)->numbering;
  EXPECT_EQ(numbering.prefix, L"a");
  // The literal before the number becomes the prefix. Of the two after it the last one wins, so
  // "b" is lost.
  EXPECT_EQ(numbering.suffix, L"c");
  EXPECT_EQ(numbering.start, 100u);
  EXPECT_EQ(numbering.ndigits, 6u);
  PdfRef<IPdfTextPiece> back(ConvertPartToPiece(nullptr, part));
  // The way back puts the number first, then the prefix and the suffix, so the tree differs from
  // the one that went in.
  auto expected = Group(kPdfBatesGroup, {Number(kPdfFieldBatesNumber, 100, 6), Literal(L"a"), Literal(L"c")});
  ASSERT_TRUE(back);
  EXPECT_TRUE(expected->IsEqual(back.Get()));
  // The sample text puts the prefix in front again and writes the start number without padding:
  // 100, not 000100.
  EXPECT_EQ(MakeSampleText(part), L"a100c");
  part->Destroy();
}

TEST(FieldParts, DateCompositeAndSampleTexts) {
  auto date = Group(kPdfDateGroup, {Number(kPdfFieldDay, 1, 2), Literal(L"/"), Number(kPdfFieldYear, 0, 4),
                                    Number(kPdfFieldBatesNumber, 9, 9)});
  auto plain = Group(kPdfPlainGroup, {Literal(L"On "), date, PdfRef<IPdfTextPiece>()});
  CHeaderFooterPart* part = ConvertPieceToPart(plain.Get());
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(part->GetKind(), HeaderFooterPartKind::kComposite);
  auto* composite = static_cast<CCompositePart*>(part);
  // The null third entry gives no child, so two remain. The date drops the Bates number as a field
  // that does not belong there, and its items keep only the widths, not the values 1 and 0.
  ASSERT_EQ(composite->children.size(), 2u);
  const CFieldItemList expected = {MakeFieldItem(1, L"Day", "2"), MakeFieldItem(0, L"/", ""),
                                   MakeFieldItem(1, L"Year", "4")};
  EXPECT_EQ(static_cast<CDatePart*>(composite->children[1])->items, expected);
  EXPECT_EQ(MakeSampleText(part), L"On 1");
  EXPECT_EQ(GetTextPartText(composite->children[0]), L"On ");
  // Asking a part of another kind, or null, for its text or number width gives an empty result,
  // not a failure.
  EXPECT_EQ(GetTextPartText(composite->children[1]), L"");
  EXPECT_EQ(GetTextPartText(nullptr), L"");
  EXPECT_EQ(GetNumberPartWidth(composite->children[0]), 0u);
  part->Destroy();
  // A group without pieces and an unknown piece give no part.
  PdfRef<CTextPieceGroup> empty(new CTextPieceGroup(kPdfDateGroup));
  EXPECT_EQ(ConvertPieceToPart(empty.Get()), nullptr);
  EXPECT_EQ(ConvertPieceToPart(nullptr), nullptr);
  // This part lives on the stack, so unlike the converted ones it gets no Destroy call. Its value
  // 3 is padded to width 4.
  CNumberPart number(3, 4);
  EXPECT_EQ(MakeSampleText(&number), L"0003");
}

}  // namespace
