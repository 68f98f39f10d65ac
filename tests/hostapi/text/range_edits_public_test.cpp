// Range edits a host makes through paragraph and block objects on
// lo-report page 1, over a collection of positions taken two at a time:
// each restyling seen in the file the public Save writes (pdftotext
// -bbox-layout, pdffonts, mutool trace), the same bytes for a pair given
// end first, Undo giving the content bytes back, and the refusals of
// positions that belong elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "api/public/pdf_color.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_text_finder.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "tests/support/raster_compare.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "hostapi/text/text_position_list.h"

namespace {

using public_text::HostPage;
using textedit_test::ToolWordBox;

// Keeps the order given and neither sorts nor pairs: the edits themselves take items 0 and 1 as
// one range, 2 and 3 as the next. An empty vector gives an empty collection.
PdfRef<CTextPositionList> ListOf(const std::vector<IPdfTextPosition*>& positions) {
  PdfRef<CTextPositionList> list(CTextPositionList::Create());
  for (IPdfTextPosition* p : positions) list->Append(p);
  return list;
}

// A left-aligned paragraph of several lines and its first word as a pair
// of carets.
struct Target {
  // Null when no paragraph of the page qualifies, so tests assert it before use.
  PdfRef<IPdfTextEditor> paragraph;
  // Two separate caret objects. An edit given them in its list renews them, while clones kept
  // outside the list go stale.
  PdfRef<IPdfTextPosition> start, end;
  std::string word;
};

// Takes the first paragraph with at least three lines, alignment 1 and a first word of at least
// four characters. When none qualifies the references stay null and the word empty.
Target FirstWord(IPdfTextPage* text) {
  Target t;
  for (auto& p : public_text::Paragraphs(text)) {
    if (p->GetLineCount() < 3 || p->GetAlignment() != 1) continue;
    const std::wstring all = public_text::ParagraphText(p.Get());
    size_t n = 0;
    while (n < all.size() && all[n] != L' ' && all[n] != L'\n') ++n;
    // n is the length of the first word: 6 for a text starting "Report on". A shorter word such as
    // "The" drops the whole paragraph, not just the word.
    if (n < 4) continue;
    t.paragraph = p;
    t.start = public_text::ParagraphStart(p.Get());
    t.end = PdfRef<IPdfTextPosition>(t.start->Clone());
    // The character count serves as the number of caret moves, so this relies on one caret step
    // per character of the word.
    t.end->MoveForward(static_cast<int64_t>(n));
    t.word = public_text::Narrow(std::u32string(all.begin(), all.begin() + static_cast<long>(n)));
    return t;
  }
  return t;
}

// pdftotext's first word of that text on page 1, boxes as it prints them.
const ToolWordBox* ToolWord(const std::vector<ToolWordBox>& words, const std::string& text) {
  // The first match in pdftotext's order wins, and null means the word is not there. The result
  // points into the caller's vector, which has to stay alive as long as the box is read; callers
  // therefore keep the list in a variable of its own.
  for (const ToolWordBox& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

// Drops line breaks only, so spaces still count in a comparison: "ab \ncd" and "ab cd" both give
// "ab cd".
std::wstring Unwrapped(std::wstring text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c != L'\n') out += c;
  }
  return out;
}

std::string Trace(const std::string& path) {
  // Run anew on each call: tests write the same path more than once, as with mode-before.pdf, and
  // output remembered by path would describe an earlier file.
  return vantrel::testing::RunToolUncached({"mutool", "trace", path, "1"}).output;
}

// mutool trace's text spans whose matrix "a b c d" has c (the skew) away
// from 0.
size_t SkewedSpans(const std::string& trace) {
  // Captures the third of the four numbers: 0 from "12 0 0 12", 4 from "12 0 4 12". Being static,
  // the pattern is compiled once.
  static const std::regex trm("trm=\"[-0-9.e]+ [-0-9.e]+ ([-0-9.e]+) [-0-9.e]+\"");
  size_t n = 0;
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), trm); it != std::sregex_iterator(); ++it) {
    // The margin of 0.01 keeps rounding noise from counting as slant. Turned text has a third
    // number away from 0 too, so callers compare with the original's count instead of expecting
    // none.
    if (std::fabs(std::stod((*it)[1])) > 0.01) ++n;
  }
  return n;
}

// Counts plain substrings, so the caller's choice of text matters: "<stroke_path" meets opening
// tags only, while "stroke_text" would also meet a closing tag.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One restyling: the call that makes it and the check of its trace in the saved file. The test's
// loop runs each row through the same save, undo and redo.
struct EditCase {
  const char* name;
  bool block;  // made through the paragraph's block
  // Gets both the paragraph and its block and uses the one it needs. The returned step belongs to
  // the caller, which puts it in a PdfRef.
  std::function<IPdfEditStep*(IPdfTextEditor*, IPdfTextBlock*, IPdfTextCollection*)> edit;
  // What the saved file shows, against the original.
  std::function<void(const std::string& original, const std::string& saved, const std::string& word)> check;
};

// Components run from 0 to 1. Where a case writes Red().Get(), the temporary reference lives until
// the whole call has returned, so the edit sees a live colour.
PdfRef<IPdfColor> Red() {
  const float rgb[3] = {1, 0, 0};
  return PdfRef<IPdfColor>(CreateRgbColor(rgb));
}

TEST(PublicRangeEdits, EachRestylingOfAWordShowsInTheSavedFileAndUndoGivesTheBytesBack) {
  const std::vector<EditCase> cases = {
      {"bold", false, [](IPdfTextEditor* p, IPdfTextBlock*, IPdfTextCollection* r) { return p->SetStyle(1, r); },
       [](const std::string& original, const std::string& saved, const std::string&) {
         // A bold face, or the regular face drawn with a stroke.
         const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", saved}).output;
         // The report may list bold faces of its own, so only a rise over the original's count
         // tells that the edit brought one in.
         const std::string before = vantrel::testing::RunToolUncached({"pdffonts", original}).output;
         const bool boldFace = Count(fonts, "Bold") > Count(before, "Bold");
         const bool stroked = Count(Trace(saved), "stroke_text") > Count(Trace(original), "stroke_text");
         EXPECT_TRUE(boldFace || stroked) << fonts;
       }},
      {"italic", false, [](IPdfTextEditor* p, IPdfTextBlock*, IPdfTextCollection* r) { return p->SetStyle(2, r); },
       [](const std::string& original, const std::string& saved, const std::string&) {
         const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", saved}).output;
         const std::string before = vantrel::testing::RunToolUncached({"pdffonts", original}).output;
         // Fonts name their slanted face either way, so the two counts are added before they are
         // compared.
         const bool italicFace = Count(fonts, "Italic") + Count(fonts, "Oblique") >
                                 Count(before, "Italic") + Count(before, "Oblique");
         // Otherwise the glyphs are slanted: more spans whose text matrix
         // has a skew.
         EXPECT_TRUE(italicFace || SkewedSpans(Trace(saved)) > SkewedSpans(Trace(original))) << fonts;
       }},
      {"size", false,
       [](IPdfTextEditor* p, IPdfTextBlock*, IPdfTextCollection* r) { return p->SetFontSize(r, 24.0f); },
       [](const std::string& original, const std::string& saved, const std::string& word) {
         const auto before = textedit_test::PdftotextWordBoxes(original, 0);
         const auto after = textedit_test::PdftotextWordBoxes(saved, 0);
         const ToolWordBox* a = ToolWord(before, word);
         const ToolWordBox* b = ToolWord(after, word);
         ASSERT_TRUE(a && b) << word;
         // The boxes are left, top, right, bottom, so these differences are height and width.
         // Growing past 1.5 times holds for a word set below 16 points before, since 24 / 16 =
         // 1.5.
         EXPECT_GT(b->box[3] - b->box[1], 1.5 * (a->box[3] - a->box[1])) << word;
         EXPECT_GT(b->box[2] - b->box[0], 1.5 * (a->box[2] - a->box[0])) << word;
       }},
      {"colour", false,
       [](IPdfTextEditor* p, IPdfTextBlock*, IPdfTextCollection* r) { return p->SetColors(Red().Get(), nullptr, r); },
       [](const std::string& original, const std::string& saved, const std::string& word) {
         // The original has to be free of this exact red, or finding it in the saved file would
         // prove nothing.
         EXPECT_EQ(Count(Trace(original), "color=\"1 0 0\""), 0u);
         EXPECT_GE(Count(Trace(saved), "color=\"1 0 0\""), 1u);
         // pdftoppm paints the word red and nothing else anew.
         const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
         const ToolWordBox* w = ToolWord(words, word);
         ASSERT_TRUE(w);
         // Index 0 counts red pixels of the original, index 1 those of the saved file, both
         // against the word's box in the saved file.
         size_t inside[2] = {0, 0}, outside[2] = {0, 0};
         for (int k = 0; k < 2; ++k) {
           // At 72 dots per inch a pixel is one point, so pixel coordinates compare directly with
           // pdftotext's boxes; both count y downward from the top.
           const auto image = vantrel::testing::PdftoppmPage(k ? saved : original, 1, 72);
           ASSERT_FALSE(image.rgb.empty());
           for (int y = 0; y < image.height; ++y) {
             for (int x = 0; x < image.width; ++x) {
               // Rows are packed at three bytes a pixel: in an image 612 wide, pixel x 5 of row 2
               // starts at byte (2 * 612 + 5) * 3 = 3687.
               const uint8_t* px = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
               // Only strong red counts. Black text fails on the first channel, and a half-covered
               // edge pixel of about (255, 128, 128) fails on the other two.
               if (px[0] < 150 || px[1] > 90 || px[2] > 90) continue;
               // One pixel of slack on each side takes in glyph edges that reach just past the
               // box.
               const bool in =
                   x >= w->box[0] - 1 && x <= w->box[2] + 1 && y >= w->box[1] - 1 && y <= w->box[3] + 1;
               ++(in ? inside[k] : outside[k]);
             }
           }
         }
         EXPECT_EQ(inside[0], 0u);
         EXPECT_GT(inside[1], 20u);
         // Compared with the original and not with 0, because the page may hold red of its own
         // outside the word.
         EXPECT_EQ(outside[1], outside[0]);
       }},
      {"superscript", false, [](IPdfTextEditor* p, IPdfTextBlock*, IPdfTextCollection* r) { return p->SetScript(1, r); },
       [](const std::string& original, const std::string& saved, const std::string& word) {
         const auto before = textedit_test::PdftotextWordBoxes(original, 0);
         const ToolWordBox* a = ToolWord(before, word);
         const auto after = textedit_test::PdftotextWordBoxes(saved, 0);
         const ToolWordBox* b = ToolWord(after, word);
         ASSERT_TRUE(a && b) << word;
         // Smaller and raised: its bottom stands above the old bottom.
         EXPECT_LT(b->box[3] - b->box[1], a->box[3] - a->box[1]) << word;
         // Y grows downward here, so a smaller bottom value means higher on the page; half a point
         // is asked for, to rule out rounding.
         EXPECT_LT(b->box[3], a->box[3] - 0.5) << word;
       }},
      {"underline", true,
       [](IPdfTextEditor*, IPdfTextBlock* b, IPdfTextCollection* r) { return b->SetDecoration(1, r); },
       [](const std::string& original, const std::string& saved, const std::string&) {
         // The word holds no line break, so its underline is one straight piece and adds exactly
         // one stroked path.
         EXPECT_EQ(Count(Trace(saved), "<stroke_path"), Count(Trace(original), "<stroke_path") + 1);
       }},
      {"strike-out", true,
       [](IPdfTextEditor*, IPdfTextBlock* b, IPdfTextCollection* r) { return b->SetDecoration(3, r); },
       [](const std::string& original, const std::string& saved, const std::string&) {
         EXPECT_EQ(Count(Trace(saved), "<stroke_path"), Count(Trace(original), "<stroke_path") + 1);
       }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened afresh for each case, so no restyling builds on the one before.
    HostPage h = public_text::Open("lo-report.pdf");
    ASSERT_TRUE(h.text);
    Target t = FirstWord(h.text.Get());
    ASSERT_TRUE(t.paragraph && t.start && t.end);
    std::string beforePath;
    // The baseline comes from the same save routine as the edited file. Comparing with the source
    // file instead would mix the writer's own differences into the result.
    const std::string before = public_text::GenerateAndRead(h, std::string("range-") + c.name + "-before.pdf", &beforePath);
    PdfRef<IPdfTextBlock> block(t.start->GetBlock());
    PdfRef<CTextPositionList> list = ListOf({t.start.Get(), t.end.Get()});
    // A value no successful call leaves behind: reading 0 afterwards shows that the edit itself
    // set the error to success.
    SetPdfLastError(0x1234);
    PdfRef<IPdfEditStep> step(c.edit(t.paragraph.Get(), block.Get(), list.Get()));
    ASSERT_TRUE(step) << std::hex << GetPdfLastError();
    EXPECT_EQ(GetPdfLastError(), 0u);
    std::string savedPath;
    const std::string edited = public_text::GenerateAndRead(h, std::string("range-") + c.name + ".pdf", &savedPath);
    // Without this an edit that changed nothing would also pass the undo comparison below.
    ASSERT_NE(edited, before);
    EXPECT_EQ(public_text::QpdfCheck(savedPath), 0);
    // A failed ASSERT inside the check returns from that function only, so undo and redo are still
    // tried afterwards.
    c.check(beforePath, savedPath, t.word);
    ASSERT_TRUE(step->Undo(nullptr));
    EXPECT_EQ(public_text::GenerateAndRead(h, std::string("range-") + c.name + "-undone.pdf"), before);
    ASSERT_TRUE(step->Redo(nullptr));
    // Redo has to give the very bytes of the first edit, not just a page that looks the same.
    EXPECT_EQ(public_text::GenerateAndRead(h, std::string("range-") + c.name + "-redone.pdf"), edited);
  }
}

TEST(PublicRangeEdits, APairGivenEndFirstWritesTheSameBytes) {
  std::string bytes[2];
  for (int reversed = 0; reversed < 2; ++reversed) {
    HostPage h = public_text::Open("lo-report.pdf");
    ASSERT_TRUE(h.text);
    Target t = FirstWord(h.text.Get());
    ASSERT_TRUE(t.paragraph);
    // Both passes hold the same two carets on a fresh document; only their order in the list
    // differs.
    PdfRef<CTextPositionList> list =
        reversed ? ListOf({t.end.Get(), t.start.Get()}) : ListOf({t.start.Get(), t.end.Get()});
    PdfRef<IPdfEditStep> step(t.paragraph->SetFontSize(list.Get(), 18.0f));
    ASSERT_TRUE(step);
    bytes[reversed] = public_text::GenerateAndRead(h, "range-pair-" + std::to_string(reversed) + ".pdf");
  }
  EXPECT_EQ(bytes[0], bytes[1]);
}

TEST(PublicRangeEdits, DeleteLeavesTheFirstPositionWhereTheRangeBegan) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  Target t = FirstWord(h.text.Get());
  ASSERT_TRUE(t.paragraph);
  const std::wstring was = public_text::ParagraphText(t.paragraph.Get());
  // A second range, given first: the later word of the first line.
  PdfRef<IPdfTextPosition> later(t.end->Clone());
  later->MoveForward(1);
  PdfRef<IPdfTextPosition> laterEnd(later->Clone());
  laterEnd->MoveForward(2);
  // The ranges are out of text order and the second is also given end first. The list's first item
  // is the caret before the later range, so it has to move for the check further down to hold.
  PdfRef<CTextPositionList> list = ListOf({later.Get(), laterEnd.Get(), t.end.Get(), t.start.Get()});
  PdfRef<IPdfEditStep> step(t.paragraph->Delete(list.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  const size_t n = t.word.size();
  // The word of n characters goes, the one after it stays, the next two go. For "Report on the"
  // with n = 6 that leaves " " and " the".
  const std::wstring expected = was.substr(n, 1) + was.substr(n + 3);
  // The lines are wrapped anew: the text compares without line breaks.
  EXPECT_EQ(Unwrapped(public_text::ParagraphText(t.paragraph.Get())), Unwrapped(expected));
  // The list's first element now stands at the paragraph's start.
  IPdfTextPosition* first = static_cast<IPdfTextPosition*>(list->Items()[0]);
  // The item is borrowed from the list, so a clone is moved and the list's own caret stays put.
  PdfRef<IPdfTextPosition> end(first->Clone());
  ASSERT_TRUE(end);
  end->MoveForward(3);
  EXPECT_EQ(Unwrapped(public_text::Str(t.paragraph->GetText(first, end.Get()))), Unwrapped(expected.substr(0, 3)));
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(public_text::ParagraphText(t.paragraph.Get()), was);
}

TEST(PublicRangeEdits, AttributesOfTwoRangesKeepOnlyWhatTheyShare) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  Target t = FirstWord(h.text.Get());
  ASSERT_TRUE(t.paragraph);
  PdfRef<IPdfTextPosition> later(t.end->Clone());
  later->MoveForward(1);
  PdfRef<IPdfTextPosition> laterEnd(later->Clone());
  laterEnd->MoveForward(2);
  {
    // List and step end with this scope. Letting go of a step does not undo it: the size of 30 is
    // read back further down.
    PdfRef<CTextPositionList> one = ListOf({t.start.Get(), t.end.Get()});
    PdfRef<IPdfEditStep> step(t.paragraph->SetFontSize(one.Get(), 30.0f));
    ASSERT_TRUE(step);
  }
  // The positions were renewed by the edit only for the first; make the
  // second range again from the paragraph's start.
  Target again = FirstWord(h.text.Get());
  // Steps over the character after the word, so the second range lies wholly outside the resized
  // one.
  PdfRef<IPdfTextPosition> b(again.end->Clone());
  b->MoveForward(1);
  PdfRef<IPdfTextPosition> bEnd(b->Clone());
  bEnd->MoveForward(2);
  PdfRef<CTextPositionList> both = ListOf({again.start.Get(), again.end.Get(), b.Get(), bEnd.Get()});
  PdfTextAttributes a = again.paragraph->GetAttributes(both.Get());
  EXPECT_EQ(GetPdfLastError(), 0u);
  // The word is now at 30 and the next characters are at their old size, so the size bit drops out
  // while font, alignment and first-line indent, which agree, stay set.
  EXPECT_EQ(a.mask & kPdfTextAttrFontSize, 0u);
  EXPECT_NE(a.mask & kPdfTextAttrFont, 0u);
  EXPECT_NE(a.mask & kPdfTextAttrAlignment, 0u);
  EXPECT_NE(a.mask & kPdfTextAttrFirstLineIndent, 0u);
  // The attributes are a plain struct whose object fields carry references for the caller to
  // release. That has to happen before the struct is assigned again below, and a field may be
  // null.
  if (a.font) a.font->Release();
  if (a.fillColor) a.fillColor->Release();
  if (a.strokeColor) a.strokeColor->Release();
  PdfRef<CTextPositionList> first = ListOf({again.start.Get(), again.end.Get()});
  a = again.paragraph->GetAttributes(first.Get());
  ASSERT_NE(a.mask & kPdfTextAttrFontSize, 0u);
  EXPECT_NEAR(a.fontSize, 30.0f, 0.05f);
  if (a.font) a.font->Release();
  if (a.fillColor) a.fillColor->Release();
  if (a.strokeColor) a.strokeColor->Release();
}

// Two paragraphs of one block, and a caret in each.
struct TwoParagraphs {
  PdfRef<IPdfTextBlock> block;
  PdfRef<IPdfTextEditor> first, second;
};

// Finds the first block with two or more paragraphs whose first one has at least two lines;
// without one the block stays null.
TwoParagraphs BlockOfTwo(IPdfTextPage* text) {
  TwoParagraphs t;
  for (auto& block : public_text::Blocks(text)) {
    if (block->GetParagraphCount() < 2) continue;
    auto paragraphs = public_text::Elements<IPdfTextEditor>(block->GetParagraphs());
    if (paragraphs.size() < 2 || paragraphs[0]->GetLineCount() < 2) continue;
    t.block = block;
    t.first = paragraphs[0];
    t.second = paragraphs[1];
    return t;
  }
  return t;
}

TEST(PublicRangeEdits, BlockDeleteAcrossParagraphsJoinsThemAndIndentsReachEveryTouchedOne) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  TwoParagraphs t = BlockOfTwo(h.text.Get());
  ASSERT_TRUE(t.block);
  const int64_t paragraphs = t.block->GetParagraphCount();
  // Both texts are taken before any edit, because the expected joined text is cut from them later.
  const std::wstring firstText = Unwrapped(public_text::ParagraphText(t.first.Get()));
  const std::wstring secondText = Unwrapped(public_text::ParagraphText(t.second.Get()));
  {
    // The indents first: both paragraphs from a range that spans them.
    PdfRef<IPdfTextPosition> a = public_text::ParagraphStart(t.first.Get());
    PdfRef<IPdfTextPosition> b = public_text::ParagraphStart(t.second.Get());
    // The range reaches only two characters into the second paragraph, yet the indent has to apply
    // to that paragraph as a whole.
    b->MoveForward(2);
    PdfRef<CTextPositionList> list = ListOf({a.Get(), b.Get()});
    PdfRef<IPdfEditStep> step(t.block->SetIndents(0x1000, list.Get(), 18.0f, 0, 0));
    ASSERT_TRUE(step) << std::hex << GetPdfLastError();
    // The paragraphs are listed again from the block, so the indents are read from its state after
    // the edit.
    auto now = public_text::Elements<IPdfTextEditor>(t.block->GetParagraphs());
    EXPECT_NEAR(now[0]->GetFirstLineIndent(), 18.0f, 0.01f);
    EXPECT_NEAR(now[1]->GetFirstLineIndent(), 18.0f, 0.01f);
    EXPECT_NEAR(now[0]->GetIndent(), t.first->GetIndent(), 0.01f);
    // Taken back so that the deletion below starts from the paragraphs as they were opened.
    ASSERT_TRUE(step->Undo(nullptr));
  }
  const std::string before = public_text::GenerateAndRead(h, "block-delete-before.pdf");
  auto now = public_text::Elements<IPdfTextEditor>(t.block->GetParagraphs());
  // From the last 4 characters of the first paragraph to after the first
  // 3 of the second.
  PdfRef<IPdfTextPosition> a = public_text::ParagraphStart(now[0].Get());
  a->MoveTo(kPdfTextMoveParagraphEnd);
  a->MoveBackward(4);
  PdfRef<IPdfTextPosition> b = public_text::ParagraphStart(now[1].Get());
  b->MoveForward(3);
  // Given end first, with the two carets in different paragraphs, so the block has to order
  // positions across paragraphs.
  PdfRef<CTextPositionList> list = ListOf({b.Get(), a.Get()});
  PdfRef<IPdfEditStep> step(t.block->Delete(list.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(t.block->GetParagraphCount(), paragraphs - 1);
  now = public_text::Elements<IPdfTextEditor>(t.block->GetParagraphs());
  // Four characters go from the end of the first text and three from the start of the second: "of
  // the year." and "Second part" would join to "of the yond part".
  EXPECT_EQ(Unwrapped(public_text::ParagraphText(now[0].Get())),
            firstText.substr(0, firstText.size() - 4) + secondText.substr(3));
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(public_text::GenerateAndRead(h, "block-delete-undone.pdf"), before);
}

TEST(PublicRangeEdits, RenderModeZeroHidesTheWordAndFourFillsIt) {
  const struct {
    // The host's own numbering, not the operand of PDF's Tr operator, where 0 fills and 3 is
    // invisible.
    uint32_t mode;
    bool hidden;
  } cases[] = {{0, true}, {4, false}, {2, false}};
  for (const auto& c : cases) {
    HostPage h = public_text::Open("lo-report.pdf");
    ASSERT_TRUE(h.text);
    Target t = FirstWord(h.text.Get());
    ASSERT_TRUE(t.paragraph);
    std::string beforePath;
    public_text::GenerateAndRead(h, "mode-before.pdf", &beforePath);
    PdfRef<CTextPositionList> list = ListOf({t.start.Get(), t.end.Get()});
    // The temporary block reference lives until the statement ends, so the block outlasts the call
    // made on it.
    PdfRef<IPdfEditStep> step(PdfRef<IPdfTextBlock>(t.start->GetBlock())->SetRenderMode(c.mode, list.Get()));
    ASSERT_TRUE(step) << c.mode;
    std::string path;
    public_text::GenerateAndRead(h, "mode-" + std::to_string(c.mode) + ".pdf", &path);
    const size_t ignored = Count(Trace(path), "<ignore_text");
    // Works in both directions: mode 0 has to add ignored text, and modes 4 and 2 must not.
    EXPECT_EQ(ignored > Count(Trace(beforePath), "<ignore_text"), c.hidden) << c.mode;
    if (c.mode == 2) {
      EXPECT_GT(Count(Trace(path), "<stroke_text"), Count(Trace(beforePath), "<stroke_text"));
    }
  }
}

TEST(PublicRangeEdits, HostileRangesOfAnotherParagraphOrBlockChangeNothing) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  Target t = FirstWord(h.text.Get());
  ASSERT_TRUE(t.paragraph);
  const std::string before = public_text::GenerateAndRead(h, "range-hostile-before.pdf");
  // Carets of another block's paragraph.
  PdfRef<IPdfTextBlock> block(t.start->GetBlock());
  PdfRef<IPdfTextPosition> elsewhere;
  for (auto& p : public_text::Paragraphs(h.text.Get())) {
    PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(p.Get());
    // The caret may be null for a paragraph, so its block is asked for only when there is one.
    PdfRef<IPdfTextBlock> other(at ? at->GetBlock() : nullptr);
    if (other && !other->IsSameBlock(block.Get())) {
      elsewhere = at;
      break;
    }
  }
  ASSERT_TRUE(elsewhere);
  PdfRef<IPdfTextPosition> elsewhereEnd(elsewhere->Clone());
  elsewhereEnd->MoveForward(2);
  // The first pair is valid and only the second is foreign. An edit that worked pair by pair would
  // restyle the word before it met the bad range, which the byte comparison after the loop would
  // show.
  PdfRef<CTextPositionList> mixed =
      ListOf({t.start.Get(), t.end.Get(), elsewhere.Get(), elsewhereEnd.Get()});
  const struct {
    const char* name;
    std::function<IPdfEditStep*()> call;
    // What the call leaves as last error. Mask 0 is the odd one: it gives no step but reports
    // success, since it asks for no change, and it does so even with foreign positions in the
    // list.
    uint32_t error;
  } cases[] = {
      {"paragraph, other block", [&] { return t.paragraph->SetFontSize(mixed.Get(), 20.0f); },
       PdfErrorCode::kInvalidArgument},
      {"block, other block", [&] { return block->SetDecoration(1, mixed.Get()); }, PdfErrorCode::kInvalidArgument},
      {"block delete, other block", [&] { return block->Delete(mixed.Get()); }, PdfErrorCode::kInvalidArgument},
      {"null collection", [&] { return t.paragraph->Delete(nullptr); }, PdfErrorCode::kInvalidArgument},
      {"empty collection", [&] { return block->SetFontSize(ListOf({}).Get(), 20.0f); },
       PdfErrorCode::kInvalidArgument},
      {"indents, mask 0", [&] { return block->SetIndents(0, mixed.Get(), 1, 2, 3); }, PdfErrorCode::kSuccess},
      {"indents, other bits", [&] { return block->SetIndents(0x8000, mixed.Get(), 1, 2, 3); },
       PdfErrorCode::kInvalidArgument},
  };
  for (const auto& c : cases) {
    // Set again before each call, so that kSuccess is told apart from an error value nobody wrote.
    SetPdfLastError(0x1234);
    PdfRef<IPdfEditStep> step(c.call());
    EXPECT_FALSE(step) << c.name;
    EXPECT_EQ(GetPdfLastError(), c.error) << c.name << std::hex << " " << GetPdfLastError();
  }
  // One comparison after all the calls covers them together: none may leave a trace in the saved
  // bytes.
  EXPECT_EQ(public_text::GenerateAndRead(h, "range-hostile-after.pdf"), before);

  // A paragraph's range edit with a position of another paragraph of the
  // same block is refused too.
  for (auto& p : public_text::Paragraphs(h.text.Get())) {
    PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(p.Get());
    PdfRef<IPdfTextBlock> its(at ? at->GetBlock() : nullptr);
    // Skips the target itself and paragraphs of other blocks, which leaves just the case where the
    // block matches and the paragraph does not.
    if (!its || !its->IsSameBlock(block.Get()) || p->IsSameParagraph(t.paragraph.Get())) continue;
    PdfRef<IPdfTextPosition> atEnd(at->Clone());
    atEnd->MoveForward(2);
    PdfRef<CTextPositionList> list = ListOf({at.Get(), atEnd.Get()});
    PdfRef<IPdfEditStep> step(t.paragraph->SetStyle(1, list.Get()));
    EXPECT_FALSE(step);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    break;
  }

  // Stale positions (made before an edit) end the reading: no range.
  PdfRef<IPdfTextPosition> staleStart(t.start->Clone());
  PdfRef<IPdfTextPosition> staleEnd(t.end->Clone());
  {
    // Only the carets in this list are renewed by the edit. The clones taken above are left out of
    // it and so go stale.
    PdfRef<CTextPositionList> list = ListOf({t.start.Get(), t.end.Get()});
    PdfRef<IPdfEditStep> step(t.paragraph->SetFontSize(list.Get(), 16.0f));
    ASSERT_TRUE(step);
  }
  PdfRef<CTextPositionList> stale = ListOf({staleStart.Get(), staleEnd.Get()});
  PdfRef<IPdfEditStep> none(t.paragraph->SetFontSize(stale.Get(), 12.0f));
  EXPECT_FALSE(none);
  // With no usable pair left the call is refused with the same error as an empty collection.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PublicRangeEdits, AnOddTrailingPositionIsIgnoredAndTheCallSucceeds) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  Target t = FirstWord(h.text.Get());
  ASSERT_TRUE(t.paragraph);
  PdfRef<IPdfTextPosition> extra(t.end->Clone());
  // Items 0 and 1 make the range and item 2 has no partner. Unlike a foreign pair, a lone last
  // item does not refuse the edit.
  PdfRef<CTextPositionList> list = ListOf({t.start.Get(), t.end.Get(), extra.Get()});
  SetPdfLastError(0x1234);
  PdfRef<IPdfEditStep> step(t.paragraph->SetFontSize(list.Get(), 20.0f));
  ASSERT_TRUE(step);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // An empty pair records nothing but still answers a step.
  Target again = FirstWord(h.text.Get());
  // The same caret twice is a valid range of no length, not an empty collection, so the call
  // answers with a step and not with a refusal.
  PdfRef<CTextPositionList> empty = ListOf({again.start.Get(), again.start.Get()});
  PdfRef<IPdfEditStep> nothing(again.paragraph->SetFontSize(empty.Get(), 40.0f));
  ASSERT_TRUE(nothing);
  EXPECT_NE(public_text::ParagraphText(again.paragraph.Get()), L"");
}

}  // namespace
