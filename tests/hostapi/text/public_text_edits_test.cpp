// Edits a host makes through the text page of page slot 30 on lo-report
// page 1, each seen in the file the public Save writes after
// GenerateContent: typed text, alignment, line offsets, block moves,
// turns and scaling, split, new, pasted and removed paragraphs and
// blocks. Each step's Undo gives the page's content bytes of before again
// and its Redo the edited bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "api/public/pdf_font_object.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "tests/hostapi/text/text_editor_fixture.h"

namespace {

using public_text::HostPage;
using textedit_test::ToolWordBox;

// DejaVu Sans added to the document, as the font object a host passes.
PdfRef<IPdfFontObject> DejaVuSans(IPdfDocument* document) {
  // The pinned fonts go in before the lookup by name, so that the result does not hang on what the
  // machine has installed.
  sysfonts_test::InstallPinnedFonts();
  CTFontRef installed = CreateCTFontFromName("DejaVu Sans", 0);
  CEngineDocument* engine = GetEngineDocumentWrapper(document);
  // Each failure ends in an empty ref, which the caller has to assert on before passing the font
  // along.
  if (!installed || !engine) return PdfRef<IPdfFontObject>();
  CPdfiumFont* font = AddSystemFontToDocument(engine->GetPdfDocument(), installed, false);
  return PdfRef<IPdfFontObject>(font ? CreateFontObject(engine, font, false) : nullptr);
}

// The first paragraph of the page with at least `lines` lines and left
// alignment with no indents.
PdfRef<IPdfTextEditor> PlainParagraph(IPdfTextPage* text, int64_t lines) {
  // Half a point of indent counts as none. Without indents or centring the lines start at the
  // frame's left edge, which the tests below use to judge where words stand. An empty ref means no
  // paragraph qualified.
  for (auto& p : public_text::Paragraphs(text)) {
    if (p->GetLineCount() >= lines && p->GetAlignment() == 1 && std::fabs(p->GetFirstLineIndent()) < 0.5f &&
        std::fabs(p->GetIndent()) < 0.5f && std::fabs(p->GetRightIndent()) < 0.5f)
      return p;
  }
  return PdfRef<IPdfTextEditor>();
}


// The block of the page's first paragraph (the report's title block,
// small enough to move, turn and double on the page).
PdfRef<IPdfTextBlock> TopBlock(IPdfTextPage* text) {
  // The block is reached through a position at the paragraph's start; without such a position the
  // result is an empty ref.
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(public_text::Paragraphs(text)[0].Get());
  return PdfRef<IPdfTextBlock>(at ? at->GetBlock() : nullptr);
}

// Runs of white space yield no empty words, and each character outside ASCII becomes a single '?'.
// For example, "one  two\n" gives "one" and "two". Words with a '?' in them would not match
// pdftotext's output, so the comparisons rely on plain ASCII text.
std::vector<std::string> Words(const std::wstring& text) {
  std::vector<std::string> out;
  std::string word;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'\n' || c == L'\t' || c == L'\r') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c < 0x80 ? static_cast<char>(c) : '?';
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

std::string PageText(const std::string& path) {
  std::string raw = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  std::string out;
  bool space = false;
  for (char c : raw) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
      // White space is only remembered here and written before the next visible character. Runs
      // therefore shrink to one space and both ends are trimmed: "\nHello \n big\f" becomes "Hello
      // big". A phrase can then be found even where the page wraps it.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// pdftotext's words of page 1 with boxes turned to PDF's upward y.
std::vector<ToolWordBox> UpWords(const std::string& path) {
  // The tool measures y downward from the page's top, while the model's boxes measure upward. On a
  // 792-point page a word with top 100 and bottom 112 becomes bottom 680 and top 692. Both values
  // are worked out before either is stored, because they trade places in the array.
  std::vector<ToolWordBox> words = textedit_test::PdftotextWordBoxes(path, 0);
  const double height = editor_test::PageHeight(path, 0);
  for (ToolWordBox& w : words) {
    const double top = height - w.box[1], bottom = height - w.box[3];
    w.box[1] = bottom;
    w.box[3] = top;
  }
  return words;
}

// A word belongs to the box by its centre, so one whose glyph band sticks out over an edge still
// counts. The order of the input is kept, which lets callers compare word sequences.
std::vector<ToolWordBox> WordsInside(const std::vector<ToolWordBox>& words, const public_text::Box& box) {
  std::vector<ToolWordBox> out;
  for (const ToolWordBox& w : words) {
    if (box.Holds(static_cast<float>((w.box[0] + w.box[2]) / 2), static_cast<float>((w.box[1] + w.box[3]) / 2), 0.5f))
      out.push_back(w);
  }
  return out;
}

public_text::Box BoundsOf(const PdfQuad& quad) {
  public_text::Box b;
  b.Add(quad);
  return b;
}

// One edit's round: the content and file before, the step, the content
// and file after; then Undo and Redo compared byte for byte.
struct Round {
  // before and edited hold the content bytes, and the two paths name the saved files for the
  // outside tools. Begin fills the first pair, Finish the second.
  std::string before, beforePath, edited, editedPath;
};

// Leaves the step redone, so a test that goes on from the unedited page has to call Undo once
// more. The first check matters: if the edit had changed nothing, both byte comparisons below
// would pass without proving anything.
void ExpectUndoRedo(const HostPage& h, IPdfEditStep* step, const Round& r, const std::string& name) {
  ASSERT_NE(r.edited, r.before) << name;
  ASSERT_TRUE(step->Undo(nullptr)) << name;
  EXPECT_EQ(public_text::GenerateAndRead(h, name + "-undone.pdf"), r.before) << name;
  ASSERT_TRUE(step->Redo(nullptr)) << name;
  EXPECT_EQ(public_text::GenerateAndRead(h, name + "-redone.pdf"), r.edited) << name;
}

// Has to run before the edit. Its bytes come from generating the content, not from the opened
// file, so the bytes after Undo are compared with output made the same way.
Round Begin(const HostPage& h, const std::string& name) {
  Round r;
  r.before = public_text::GenerateAndRead(h, name + "-before.pdf", &r.beforePath);
  return r;
}

// Runs after the edit and before ExpectUndoRedo, which needs r->edited. The saved file must also
// pass qpdf's check, so that a damaged file is not mistaken for a layout error.
void Finish(const HostPage& h, Round* r, const std::string& name) {
  r->edited = public_text::GenerateAndRead(h, name + "-edited.pdf", &r->editedPath);
  EXPECT_EQ(public_text::QpdfCheck(r->editedPath), 0) << name;
}

TEST(PublicTextEdits, HelloTypedAtAParagraphsStartRewrapsItsLines) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 3);
  ASSERT_TRUE(paragraph);
  const std::wstring was = public_text::ParagraphText(paragraph.Get());
  // The frame is read before typing because the checks below hold the re-wrapped words to the
  // original left and right edges.
  const public_text::Box frame = BoundsOf(paragraph->GetBounds());
  Round r = Begin(h, "hello-start");
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(paragraph.Get());
  ASSERT_TRUE(at);
  PdfRef<IPdfWideString> hello(public_text::Text(L"Hello "));
  PdfRef<IPdfEditStep> step(paragraph->InsertText(hello.Get(), at.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  // The model is checked first; the rest of the test then asks whether the saved page agrees with
  // it.
  EXPECT_EQ(public_text::ParagraphText(paragraph.Get()), L"Hello " + was);
  Finish(h, &r, "hello-start");

  const std::vector<std::string> words = Words(was);
  EXPECT_NE(PageText(r.editedPath).find("Hello " + words[0]), std::string::npos);
  // The paragraph's words as pdftotext reads them: the same words after
  // Hello, every one still inside the paragraph's frame (the lines
  // re-wrapped instead of running past its right edge).
  const std::vector<ToolWordBox> now = UpWords(r.editedPath);
  // y grows upward here, so taking 40 from the bottom extends the box downward.
  public_text::Box grown = frame;
  grown.bottom -= 40;  // room for a line more
  const std::vector<ToolWordBox> inside = WordsInside(now, grown);
  std::vector<std::string> texts;
  for (const ToolWordBox& w : inside) {
    texts.push_back(w.text);
    EXPECT_LE(w.box[2], frame.right + 0.5) << w.text;
    EXPECT_GE(w.box[0], frame.left - 0.5) << w.text;
  }
  std::vector<std::string> expected = {"Hello"};
  expected.insert(expected.end(), words.begin(), words.end());
  // The grown box may also catch words from whatever follows the paragraph. Hence the test asks
  // for at least the expected number and compares only the leading ones.
  ASSERT_GE(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(expected.size())), expected);
  // Exactly one word more on the whole page: nothing outside the paragraph was lost or doubled.
  EXPECT_EQ(UpWords(r.editedPath).size(), UpWords(r.beforePath).size() + 1);
  ExpectUndoRedo(h, step.Get(), r, "hello-start");
}

TEST(PublicTextEdits, HelloTypedInMidWordSplitsTheWord) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 2);
  ASSERT_TRUE(paragraph);
  const std::vector<std::string> words = Words(public_text::ParagraphText(paragraph.Get()));
  // Takes the first word of five or more letters, so that a caret two letters in has at least
  // three letters after it.
  size_t target = 0;
  while (target < words.size() && words[target].size() < 5) ++target;
  ASSERT_LT(target, words.size());
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(paragraph.Get());
  ASSERT_TRUE(at);
  // One next-word move per skipped word brings the caret to the start of words[target]. This
  // relies on the caret and the Words helper agreeing on where words begin. MoveForward returns
  // how far it got, so 2 means it was not cut short.
  for (size_t k = 0; k < target; ++k) ASSERT_TRUE(at->MoveTo(kPdfTextMoveNextWord));
  ASSERT_EQ(at->MoveForward(2), 2);
  Round r = Begin(h, "hello-mid");
  PdfRef<IPdfWideString> hello(public_text::Text(L"Hello "));
  PdfRef<IPdfEditStep> step(paragraph->InsertText(hello.Get(), at.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  Finish(h, &r, "hello-mid");
  const std::string& w = words[target];
  // The typed text ends in a space but does not begin with one, so the word's first two letters
  // join it. "Annual" would read "AnHello nual".
  EXPECT_NE(PageText(r.editedPath).find(w.substr(0, 2) + "Hello " + w.substr(2)), std::string::npos) << w;
  ExpectUndoRedo(h, step.Get(), r, "hello-mid");
}

// pdftotext's lines of the paragraph: (left, right, baseline-ish bottom)
// of the words sharing a bottom.
struct ToolLine {
  double left = 1e9, right = -1e9, bottom = 0;
};

// Words whose bottoms differ by less than a point from that of a line's first word share that
// line; bottoms 700.2, 700.6 and 686 make two lines. The stored bottom is never updated, so a line
// cannot drift as words join. Sorting by falling bottom gives reading order, because y grows
// upward.
std::vector<ToolLine> LinesOf(const std::vector<ToolWordBox>& words) {
  std::vector<ToolLine> lines;
  for (const ToolWordBox& w : words) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const ToolLine& l) { return std::fabs(l.bottom - w.box[1]) < 1; });
    if (it == lines.end()) {
      lines.push_back({w.box[0], w.box[2], w.box[1]});
    } else {
      it->left = std::min(it->left, w.box[0]);
      it->right = std::max(it->right, w.box[2]);
    }
  }
  std::sort(lines.begin(), lines.end(), [](const ToolLine& a, const ToolLine& b) { return a.bottom > b.bottom; });
  return lines;
}

TEST(PublicTextEdits, CentringALeftParagraphCentresItsLines) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 3);
  ASSERT_TRUE(paragraph);
  const public_text::Box frame = BoundsOf(paragraph->GetBounds());
  Round r = Begin(h, "centred");
  // In this interface 1 is left alignment, as PlainParagraph uses it, and 3 is centred.
  PdfRef<IPdfEditStep> step(paragraph->SetAlignment(3));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(paragraph->GetAlignment(), 3);
  Finish(h, &r, "centred");
  const std::vector<ToolLine> lines = LinesOf(WordsInside(UpWords(r.editedPath), frame));
  // Comparing counts first ensures that no line is missing or merged with another; the loop below
  // checks only the lines it was given.
  ASSERT_EQ(static_cast<int64_t>(lines.size()), paragraph->GetLineCount());
  for (const ToolLine& l : lines) EXPECT_NEAR((l.left + l.right) / 2, (frame.left + frame.right) / 2, 1.0) << l.bottom;
  ExpectUndoRedo(h, step.Get(), r, "centred");
}

TEST(PublicTextEdits, WiderLineOffsetsMoveEachLineDown) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 3);
  ASSERT_TRUE(paragraph);
  PdfRef<IPdfFloatList> list(paragraph->GetLineOffsets());
  ASSERT_TRUE(list);
  std::vector<float> offsets;
  PdfRef<IPdfTextEnumerator> e(list->GetForwardEnumerator());
  // The enumerator is untyped: GetCurrent writes into whatever the list holds, here a float.
  // MoveNext comes first because reading starts before the first value.
  while (e && e->MoveNext()) {
    float v = 0;
    ASSERT_TRUE(e->GetCurrent(&v));
    offsets.push_back(v);
  }
  ASSERT_GE(offsets.size(), 3u);
  const public_text::Box frame = BoundsOf(paragraph->GetBounds());
  Round r = Begin(h, "offsets");
  const std::vector<ToolLine> was = LinesOf(WordsInside(UpWords(r.beforePath), frame));
  std::vector<float> wider = offsets;
  for (size_t k = 1; k < wider.size(); ++k) wider[k] += 6.0f;
  PdfRef<editor_test::FloatValues> values(new editor_test::FloatValues(wider));
  PdfRef<IPdfEditStep> step(paragraph->SetLineOffsets(values.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  Finish(h, &r, "offsets");
  public_text::Box grown = frame;
  // The last of n lines drops 6 (n - 1) points, so 6 n of extra room still covers it.
  grown.bottom -= 6.0f * static_cast<float>(offsets.size());
  // Line i of the paragraph, found by its place before the edit, now
  // stands 6 i lower with the same start.
  const std::vector<ToolLine> now = LinesOf(WordsInside(UpWords(r.editedPath), grown));
  // Lines are matched by place and not by index, since the grown box may take in lines from below
  // the paragraph. Left and right must match too, which shows that no line was re-wrapped.
  for (size_t i = 0; i < was.size(); ++i) {
    const double want = was[i].bottom - 6.0 * static_cast<double>(i);
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const ToolLine& l) {
      return std::fabs(l.bottom - want) < 0.5 && std::fabs(l.left - was[i].left) < 0.5 && std::fabs(l.right - was[i].right) < 0.5;
    })) << "line " << i << " was at " << was[i].bottom;
  }
  ExpectUndoRedo(h, step.Get(), r, "offsets");
}

// A block's words before and after a transform of page space, by text.
struct BlockMove {
  const char* name;
  // cx and cy are the centre of the block's bounds, the fixed point of the turn and the scaling.
  // The returned step passes to the caller, who wraps it in a PdfRef.
  std::function<IPdfEditStep*(IPdfTextBlock*, float cx, float cy)> edit;
  // Where the centre of a word at (x, y), w wide and h high, goes; and the
  // width and height it then has.
  std::function<void(double cx, double cy, const double in[4], double out[4])> expect;
};

TEST(PublicTextEdits, BlockMovesTurnsAndScalingPlaceItsWords) {
  // Boxes run left, bottom, right, top. Each entry pairs the edit with the same transform worked
  // out by hand, so the saved page is measured against arithmetic that does not come from the
  // engine.
  const BlockMove moves[] = {
      {"translate", [](IPdfTextBlock* b, float, float) { return b->Translate(nullptr, 0, -50); },
       [](double, double, const double in[4], double out[4]) {
         out[0] = in[0], out[1] = in[1] - 50, out[2] = in[2], out[3] = in[3] - 50;
       }},
      {"rotate", [](IPdfTextBlock* b, float cx, float cy) { return b->Rotate(nullptr, cx, cy, 90); },
       [](double cx, double cy, const double in[4], double out[4]) {
         // A quarter turn counter-clockwise about the centre.
         out[0] = cx - (in[3] - cy), out[2] = cx - (in[1] - cy);
         // The old left and right become the new bottom and top, while the old top becomes the new
         // left. About the centre (100, 100), the box 110, 95, 130, 105 turns into 95, 110, 105,
         // 130: 20 by 10 becomes 10 by 20.
         out[1] = cy + (in[0] - cx), out[3] = cy + (in[2] - cx);
       }},
      {"scale", [](IPdfTextBlock* b, float cx, float cy) { return b->Scale(nullptr, cx, cy, 2, 2); },
       [](double cx, double cy, const double in[4], double out[4]) {
         // Distances from the centre double. With cx at 100, the edges 110 and 130 go to 120 and
         // 160, so the width grows from 20 to 40.
         for (int k : {0, 2}) out[k] = cx + 2 * (in[k] - cx);
         for (int k : {1, 3}) out[k] = cy + 2 * (in[k] - cy);
       }},
  };
  for (const BlockMove& m : moves) {
    // Each move gets a newly opened page, because ExpectUndoRedo leaves the previous edit applied.
    HostPage h = public_text::Open("lo-report.pdf");
    ASSERT_TRUE(h.text);
    PdfRef<IPdfTextBlock> block = TopBlock(h.text.Get());
    ASSERT_TRUE(block) << m.name;
    const public_text::Box bbox = BoundsOf(block->GetBounds());
    const float cx = (bbox.left + bbox.right) / 2, cy = (bbox.bottom + bbox.top) / 2;
    Round r = Begin(h, m.name);
    const std::vector<ToolWordBox> before = WordsInside(UpWords(r.beforePath), bbox);
    ASSERT_GT(before.size(), 3u) << m.name;
    PdfRef<IPdfEditStep> step(m.edit(block.Get(), cx, cy));
    ASSERT_TRUE(step) << m.name << std::hex << GetPdfLastError();
    Finish(h, &r, m.name);
    const std::vector<ToolWordBox> after = UpWords(r.editedPath);
    size_t seen = 0;
    for (const ToolWordBox& w : before) {
      double want[4];
      m.expect(cx, cy, w.box, want);
      // pdftotext reads no word off the page (612 x 792).
      if (want[0] < 0 || want[1] < 0 || want[2] > 612 || want[3] > 792) continue;
      // Counts the words that were really compared. Without it, a transform that sent every word
      // off the page would skip them all and pass.
      ++seen;
      // pdftotext's box of a word is its glyphs' band; turned or scaled,
      // that band turns and scales with it within a point or two.
      const double slack = std::string(m.name) == "translate" ? 0.5 : 2.0;
      // Text and all four edges must match on the same word, so another occurrence of the word
      // elsewhere on the page does not count.
      const bool found = std::any_of(after.begin(), after.end(), [&](const ToolWordBox& a) {
        if (a.text != w.text) return false;
        for (int k = 0; k < 4; ++k)
          if (std::fabs(a.box[k] - want[k]) > slack) return false;
        return true;
      });
      // Lists each word with the same text beside the wanted box, to tell a misplaced word from a
      // missing one. If no word has that text, only the check below reports it.
      if (!found) {
        for (const ToolWordBox& a : after)
          if (a.text == w.text)
            ADD_FAILURE() << m.name << " " << w.text << " want " << want[0] << " " << want[1] << " " << want[2] << " " << want[3] << " got " << a.box[0] << " " << a.box[1] << " " << a.box[2] << " " << a.box[3];
      }
      EXPECT_TRUE(found) << m.name << " " << w.text << " at " << w.box[0] << "," << w.box[1];
    }
    EXPECT_GE(seen, 3u) << m.name;
    ExpectUndoRedo(h, step.Get(), r, m.name);
  }
}

TEST(PublicTextEdits, SplittingAParagraphMakesOneMore) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 2);
  ASSERT_TRUE(paragraph);
  // Both counts, the page's and the block's, are taken before the split; afterwards each must have
  // grown by exactly one.
  const size_t paragraphs = public_text::Paragraphs(h.text.Get()).size();
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(paragraph.Get());
  ASSERT_TRUE(at);
  // Three words in, the caret has text on both sides, so neither half of the split is empty.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(at->MoveTo(kPdfTextMoveNextWord));
  PdfRef<IPdfTextBlock> block(at->GetBlock());
  ASSERT_TRUE(block);
  const int64_t inBlock = block->GetParagraphCount();
  Round r = Begin(h, "split");
  PdfRef<IPdfEditStep> step(block->SplitParagraph(at.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(public_text::Paragraphs(h.text.Get()).size(), paragraphs + 1);
  EXPECT_EQ(block->GetParagraphCount(), inBlock + 1);
  Finish(h, &r, "split");
  ExpectUndoRedo(h, step.Get(), r, "split");
  // The step was left redone, so it is undone again here to show that the model's paragraph count
  // goes back as well as the content bytes.
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(public_text::Paragraphs(h.text.Get()).size(), paragraphs);
}

TEST(PublicTextEdits, NewParagraphAndVerticalBlockInDejaVuSans) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfFontObject> font = DejaVuSans(h.document.Get());
  ASSERT_TRUE(font);
  Round r = Begin(h, "created");
  PdfRef<IPdfWideString> text(public_text::Text(L"Inserted paragraph"));
  IPdfTextEditor* made = nullptr;
  // The call gives back two results: the step as its return value and the new paragraph through
  // made. Each goes into its own PdfRef.
  PdfRef<IPdfEditStep> step(h.text->CreateParagraph(&made, PdfPoint{72, 100}, PdfPoint{400, 130}, font.Get(), text.Get(), 12));
  PdfRef<IPdfTextEditor> created(made);
  ASSERT_TRUE(step && created) << std::hex << GetPdfLastError();
  EXPECT_FALSE(created->IsVertical());
  Finish(h, &r, "created");
  // The boxes stay in the tool's downward y because only the left edge is compared, and turning y
  // over does not change it. That edge must stand at 72, the x of the first corner.
  const std::vector<ToolWordBox> words = textedit_test::PdftotextWordBoxes(r.editedPath, 0);
  const auto inserted = std::find_if(words.begin(), words.end(), [](const ToolWordBox& w) { return w.text == "Inserted"; });
  ASSERT_NE(inserted, words.end());
  EXPECT_NEAR(inserted->box[0], 72, 0.5);
  // The saved file must name the font itself. Searching for part of the output also finds the name
  // behind a subset prefix.
  EXPECT_NE(vantrel::testing::RunToolUncached({"pdffonts", r.editedPath}).output.find("DejaVuSans"), std::string::npos);
  ExpectUndoRedo(h, step.Get(), r, "created");

  IPdfTextBlock* vertical = nullptr;
  PdfRef<IPdfWideString> down(public_text::Text(L"Down"));
  const PdfMatrix identity{1, 0, 0, 1, 0, 0};
  // The corners span 30 points across and 200 down, a tall narrow column. Only the model's answer
  // is checked for this block; it is not saved.
  PdfRef<IPdfEditStep> verticalStep(
      h.text->CreateVerticalTextBlock(&vertical, identity, PdfPoint{500, 700}, PdfPoint{530, 500}, font.Get(), down.Get(), 12));
  PdfRef<IPdfTextBlock> verticalBlock(vertical);
  ASSERT_TRUE(verticalStep && verticalBlock) << std::hex << GetPdfLastError();
  EXPECT_TRUE(verticalBlock->IsVertical());
}

TEST(PublicTextEdits, SerializedBlockPastesOffsetAndCopiedParagraphsPasteAfter) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = public_text::Paragraphs(h.text.Get())[0];
  ASSERT_TRUE(paragraph);
  PdfRef<IPdfTextBlock> source = TopBlock(h.text.Get());
  ASSERT_TRUE(source);
  PdfRef<IPdfBuffer> bytes(source->Serialize());
  ASSERT_TRUE(bytes);
  // The bytes are copied out now so that serializing the source again after the paste can show
  // that it did not change.
  const std::vector<uint8_t> serialized = public_text::BytesOf(bytes.Get());
  const PdfQuad corner = source->GetContentBounds();
  Round r = Begin(h, "pasted-block");
  const std::vector<ToolWordBox> was = UpWords(r.beforePath);
  IPdfTextBlock* made = nullptr;
  const PdfMatrix identity{1, 0, 0, 1, 0, 0};
  PdfRef<IPdfEditStep> step(h.text->PasteTextBlock(&made, bytes.Get(), identity, 300, 400));
  PdfRef<IPdfTextBlock> copy(made);
  ASSERT_TRUE(step && copy) << std::hex << GetPdfLastError();
  EXPECT_EQ(public_text::BytesOf(PdfRef<IPdfBuffer>(source->Serialize()).Get()), serialized) << "the source is unchanged";
  Finish(h, &r, "pasted-block");
  // The copy's origin corner stands at the point; each word of the source
  // stands again moved as the corner moved.
  const PdfQuad copied = copy->GetContentBounds();
  EXPECT_NEAR(copied.points[0].x, 300, 0.01);
  EXPECT_NEAR(copied.points[0].y, 400, 0.01);
  const public_text::Box from = BoundsOf(corner), to = BoundsOf(copied);
  // The shift is measured between the lower left corners of the two content boxes. Adding it to a
  // source word's place gives the place its copy must have.
  const double dx = to.left - from.left, dy = to.bottom - from.bottom;
  const std::vector<ToolWordBox> now = UpWords(r.editedPath);
  // Every word of the source has to be found twice in the edited file: once where it was, and once
  // moved by dx and dy.
  for (const ToolWordBox& w : WordsInside(was, BoundsOf(source->GetBounds()))) {
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const ToolWordBox& a) { return a.text == w.text && std::fabs(a.box[0] - w.box[0]) < 0.5 && std::fabs(a.box[1] - w.box[1]) < 0.5; })) << "source " << w.text;
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const ToolWordBox& a) { return a.text == w.text && std::fabs(a.box[0] - w.box[0] - dx) < 0.5 && std::fabs(a.box[1] - w.box[1] - dy) < 0.5; })) << "copy " << w.text;
  }
  ExpectUndoRedo(h, step.Get(), r, "pasted-block");

  // The pasted block repeats the title and was left redone. If it stayed, the count at the end
  // would find the text three times instead of two.
  ASSERT_TRUE(step->Undo(nullptr));

  // The paragraph copied and pasted at its block's end: its words twice
  // on the page.
  PdfRef<IPdfTextPosition> a = public_text::ParagraphStart(paragraph.Get());
  ASSERT_TRUE(a);
  // Clones let the range's end, and later the paste position, move without disturbing the start
  // held in a.
  PdfRef<IPdfTextPosition> b(a->Clone());
  b->MoveTo(kPdfTextMoveParagraphEnd);
  PdfRef<IPdfBuffer> paragraphs(source->CopyParagraphs(a.Get(), b.Get()));
  ASSERT_TRUE(paragraphs) << std::hex << GetPdfLastError();
  PdfRef<IPdfTextPosition> end(a->Clone());
  end->MoveTo(kPdfTextMoveBlockEnd);
  std::string text;
  // Joining the words with single spaces gives the same form PageText returns, so the search works
  // whether or not the paragraph wraps.
  for (const std::string& w : Words(public_text::ParagraphText(paragraph.Get()))) text += (text.empty() ? "" : " ") + w;
  const int64_t inBlock = source->GetParagraphCount();
  Round p = Begin(h, "pasted-paragraphs");
  PdfRef<IPdfEditStep> pasted(source->PasteParagraphs(end.Get(), paragraphs.Get()));
  // One stored paragraph joins the text before the caret: no new one.
  EXPECT_EQ(source->GetParagraphCount(), inBlock);
  ASSERT_TRUE(pasted) << std::hex << GetPdfLastError();
  Finish(h, &p, "pasted-paragraphs");
  const std::string page = PageText(p.editedPath);
  size_t count = 0;
  // The search goes on one character past each hit, so the two copies are both counted even if
  // they run together without a space.
  for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << text;
  ExpectUndoRedo(h, pasted.Get(), p, "pasted-paragraphs");
}

TEST(PublicTextEdits, RemovedBlockAndParagraphAreGoneUntilUndo) {
  struct Case {
    const char* name;
    bool block;
  };
  for (const Case c : {Case{"removed-block", true}, Case{"removed-paragraph", false}}) {
    HostPage h = public_text::Open("lo-report.pdf");
    ASSERT_TRUE(h.text);
    PdfRef<IPdfTextEditor> paragraph = PlainParagraph(h.text.Get(), 2);
    ASSERT_TRUE(paragraph);
    const public_text::Box pbox = BoundsOf(paragraph->GetBounds());
    // The block is looked up at the paragraph's centre, so both cases deal with the same spot on
    // the page.
    PdfRef<IPdfTextBlock> block(h.text->GetBlockAt((pbox.left + pbox.right) / 2, (pbox.bottom + pbox.top) / 2));
    ASSERT_TRUE(block);
    const public_text::Box gone = c.block ? BoundsOf(block->GetBounds()) : pbox;
    Round r = Begin(h, c.name);
    // Counted before the removal, so the loss can be checked exactly. More than three words must
    // be there, or an empty area would prove little.
    const size_t inside = WordsInside(UpWords(r.beforePath), gone).size();
    ASSERT_GT(inside, 3u);
    PdfRef<IPdfEditStep> step(c.block ? h.text->RemoveTextBlock(block.Get()) : h.text->RemoveParagraph(paragraph.Get()));
    ASSERT_TRUE(step) << c.name << std::hex << GetPdfLastError();
    Finish(h, &r, c.name);
    EXPECT_TRUE(WordsInside(UpWords(r.editedPath), gone).empty()) << c.name;
    // The page must lose exactly the words counted in the area. Together with the empty area
    // above, this shows that nothing else vanished.
    EXPECT_EQ(UpWords(r.editedPath).size() + inside, UpWords(r.beforePath).size()) << c.name;
    ExpectUndoRedo(h, step.Get(), r, c.name);
  }
}

}  // namespace
