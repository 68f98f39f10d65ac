// What an edit writes back: a built page whose text is not edited writes
// the content its objects gave, and after a replacement the text objects
// it did not touch are written so still; a replacement through the page text finder
// moves no word of the saved page (pdftotext's boxes within 0.5 pt) but
// those after it on its own line, is taken in on its line when it makes
// the line a little too long, keeps the punctuation that follows it with
// it, and replaced back gives the source's text; a character typed
// at the end of a one-word table cell stays in the cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "api/public/pdf_page_text_finder.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "tests/support/oracle.h"
#include "tests/textedit/layout/saved_page_check.h"

namespace {

using public_text::HostPage;
using textedit_test::ToolWordBox;

// pdftotext's boxes run downwards: [0] xMin, [1] yMin, [2] xMax, [3] yMax.
bool Near(const ToolWordBox& a, const ToolWordBox& b) {
  for (int k = 0; k < 4; ++k) {
    if (std::fabs(a.box[k] - b.box[k]) > 0.5) return false;
  }
  return true;
}

bool SameLine(const ToolWordBox& a, const ToolWordBox& b) {
  return std::fabs(a.box[3] - b.box[3]) < 0.5 * (b.box[3] - b.box[1]);
}

// The words of `before` with no word of the same text within 0.5 pt in
// `after`, leaving out `replaced` and the words after it on its line.
std::vector<std::string> MovedWords(const std::vector<ToolWordBox>& before, const std::vector<ToolWordBox>& after,
                                    const ToolWordBox& replaced) {
  std::vector<std::string> moved;
  std::vector<bool> used(after.size(), false);
  for (const ToolWordBox& w : before) {
    if (Near(w, replaced) && w.text == replaced.text) continue;
    if (SameLine(w, replaced) && w.box[0] > replaced.box[0]) continue;
    bool found = false;
    for (size_t i = 0; i < after.size() && !found; ++i) {
      if (!used[i] && after[i].text == w.text && Near(after[i], w)) used[i] = found = true;
    }
    if (!found) moved.push_back(w.text + " at " + std::to_string(w.box[0]) + "," + std::to_string(w.box[1]));
  }
  return moved;
}

// Replaces the first `find` (case kept) on page `index` by `replace`, one
// pair after another in one page model, and saves.
std::string ReplaceInTurnAndSave(const std::string& bytes, int index,
                                 const std::vector<std::pair<std::wstring, std::wstring>>& pairs,
                                 const std::string& name) {
  HostPage h = public_text::OpenBytes(bytes, index);
  if (!h.text) return {};
  for (const auto& [find, replace] : pairs) {
    PdfRef<IPdfPageTextFinder> finder(h.page->GetPageTextFinder());
    PdfRef<IPdfWideString> wanted(public_text::Text(find));
    PdfRef<IPdfWideString> replacement(public_text::Text(replace));
    if (!finder || !finder->Find(wanted.Get(), true, false, 0) || !finder->FindNext()) return {};
    PdfRef<IPdfEditStep> step(finder->Replace(replacement.Get()));
    if (!step) return {};
  }
  if (!h.page->GenerateContent()) return {};
  return public_text::Save(h.document.Get(), name);
}

std::string ReplaceAndSave(const std::string& bytes, int index, const std::wstring& find,
                           const std::wstring& replace, const std::string& name) {
  return ReplaceInTurnAndSave(bytes, index, {{find, replace}}, name);
}

std::string PageText(const std::string& path, int index) {
  const std::string n = std::to_string(index + 1);
  return vantrel::testing::RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
}

const ToolWordBox* FindWord(const std::vector<ToolWordBox>& words, const std::string& text) {
  for (const ToolWordBox& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

TEST(ReplaceWriteBack, ABuiltPageWithoutEditsWritesTheContentItsObjectsGave) {
  for (const char* file : {"lo-report.pdf", "tex-article.pdf", "rl-two-columns.pdf"}) {
    const std::string bytes = public_text::FileBytes(textedit_test::CorpusPath(file));
    // The same page written once as parsed and once after the text model
    // cut its objects into words.
    HostPage parsed = public_text::OpenBytes(bytes, 0, 1);
    ASSERT_TRUE(parsed.page) << file;
    HostPage plain;
    {
      WireLibrary();
      plain.document = PdfRef<IPdfDocument>(NewPdfDocument());
      PdfRef<pdf_api_test::SharedStorageStream> stream(new pdf_api_test::SharedStorageStream(bytes));
      ASSERT_EQ(plain.document->Load(stream.Get(), "", kPdfLengthToNul), kPdfLoadSuccess) << file;
      PdfRef<IPdfPages> pages(plain.document->GetPages());
      plain.page = PdfRef<IPdfPage>(pages->GetPage(0));
      ASSERT_TRUE(plain.page && plain.page->ParseContent()) << file;
    }
    const std::string want = public_text::GenerateAndRead(plain, std::string("writeback-plain-") + file);
    const std::string got = public_text::GenerateAndRead(parsed, std::string("writeback-built-") + file);
    EXPECT_EQ(got, want) << file;
  }
}

// The text-showing operations of a content stream, one a line.
std::vector<std::string> ShowLines(const std::string& content) {
  std::vector<std::string> shows;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    if (line.size() >= 2 && (line.compare(line.size() - 2, 2, "TJ") == 0 || line.compare(line.size() - 2, 2, "Tj") == 0)) {
      shows.push_back(line);
    }
    start = end + 1;
  }
  return shows;
}

// After a heading's word is replaced, every other text object of the page
// is written as the unedited page writes it: kerning, positions and all.
TEST(ReplaceWriteBack, TheTextAReplacementDidNotTouchKeepsItsBytes) {
  const std::string bytes = public_text::FileBytes(textedit_test::CorpusPath("lo-report.pdf"));
  HostPage plain = public_text::OpenBytes(bytes, 0, 1);
  ASSERT_TRUE(plain.page);
  const std::vector<std::string> want = ShowLines(public_text::GenerateAndRead(plain, "writeback-keep-plain.pdf"));
  const std::string path = ReplaceAndSave(bytes, 0, L"Overview", L"Summary", "writeback-keep.pdf");
  ASSERT_FALSE(path.empty());
  const std::vector<std::string> got = ShowLines(public_text::ContentBytes(path));
  size_t missing = 0;
  for (const std::string& show : want) {
    if (std::find(got.begin(), got.end(), show) == got.end()) ++missing;
  }
  EXPECT_GT(want.size(), 30u);
  // Only the heading's own text object is written anew.
  EXPECT_EQ(missing, 1u);
}

// A replacement that fits its line (a ragged one, a justified one whose
// gaps after it give the room, a heading, a word before punctuation)
// moves nothing but its own line after it, and replaced back reads as the
// source does.
TEST(ReplaceWriteBack, AReplacementMovesOnlyItsLineAfterItAndReplacedBackReadsAsBefore) {
  const struct {
    const char* file;
    int page;
    const wchar_t* find;
    const wchar_t* replace;
    const char* shown;
  } cases[] = {
      {"lo-report.pdf", 0, L"revenue", L"earnings", "revenue"},
      {"lo-report.pdf", 0, L"team.", L"group.", "team."},
      {"lo-report.pdf", 0, L"Overview", L"Summary", "Overview"},
      {"tex-article.pdf", 0, L"characters", L"glyphs", "characters"},
      {"rl-two-columns.pdf", 0, L"stream", L"flows", "stream"},
      {"real/luatex.pdf", 16, L"manual", L"handbook", "manual"},
  };
  for (const auto& c : cases) {
    const std::string source = textedit_test::CorpusPath(c.file);
    const std::string bytes = public_text::FileBytes(source);
    const std::string once = ReplaceAndSave(bytes, c.page, c.find, c.replace, "writeback-once.pdf");
    ASSERT_FALSE(once.empty()) << c.file;
    const std::vector<ToolWordBox> before = textedit_test::PdftotextWordBoxes(source, c.page);
    const ToolWordBox* replaced = FindWord(before, c.shown);
    ASSERT_NE(replaced, nullptr) << c.file;
    const std::vector<std::string> moved =
        MovedWords(before, textedit_test::PdftotextWordBoxes(once, c.page), *replaced);
    EXPECT_TRUE(moved.empty()) << c.file << ": " << moved.size() << " moved, first " << moved.front();
    const std::string back =
        ReplaceAndSave(public_text::FileBytes(once), c.page, c.replace, c.find, "writeback-back.pdf");
    ASSERT_FALSE(back.empty()) << c.file;
    EXPECT_EQ(PageText(back, c.page), PageText(source, c.page)) << c.file;
  }
}

// The words of `after` that have no word of the same text within `tolerance`
// of them in `before`.
std::vector<std::string> Unmatched(const std::vector<ToolWordBox>& before, const std::vector<ToolWordBox>& after,
                                   double tolerance) {
  std::vector<std::string> out;
  for (const ToolWordBox& w : after) {
    const bool found = std::any_of(before.begin(), before.end(), [&](const ToolWordBox& b) {
      if (b.text != w.text) return false;
      for (int k = 0; k < 4; ++k) {
        if (std::fabs(b.box[k] - w.box[k]) > tolerance) return false;
      }
      return true;
    });
    if (!found) out.push_back(w.text);
  }
  return out;
}

// A replacement that makes its line a little too long stays on it: the
// line takes it in after the replacement (lo-report's "earnings." ends
// the widest line of its paragraph with nothing after it to narrow, so
// the word condenses; "Autograph" leaves five gaps after it to narrow),
// no other word moves, and replaced back (in a new session on the saved
// file, or in the same one) the line gets its spacing back.
TEST(ReplaceWriteBack, AReplacementALittleTooLongIsTakenInOnItsOwnLine) {
  const struct {
    const char* file;
    int page;
    const wchar_t* find;
    const wchar_t* replace;
    const char* shown;
    const char* made;
    // How near the words of the page replaced back stand to the source's
    // (a retyped word loses the kerning it had in the source).
    double back;
  } cases[] = {
      {"lo-report.pdf", 0, L"revenue.", L"earnings.", "revenue.", "earnings.", 0.1},
      {"rl-two-columns.pdf", 1, L"Signature", L"Autograph", "Signature", "Autograph", 0.01},
  };
  for (const auto& c : cases) {
    const std::string source = textedit_test::CorpusPath(c.file);
    const std::string bytes = public_text::FileBytes(source);
    const std::string once = ReplaceAndSave(bytes, c.page, c.find, c.replace, "writeback-fit-once.pdf");
    ASSERT_FALSE(once.empty()) << c.file;
    const std::vector<ToolWordBox> before = textedit_test::PdftotextWordBoxes(source, c.page);
    const std::vector<ToolWordBox> after = textedit_test::PdftotextWordBoxes(once, c.page);
    const ToolWordBox* replaced = FindWord(before, c.shown);
    const ToolWordBox* made = FindWord(after, c.made);
    ASSERT_NE(replaced, nullptr) << c.file;
    ASSERT_NE(made, nullptr) << c.file;
    // Where it was, on its own line.
    EXPECT_NEAR(made->box[0], replaced->box[0], 0.5) << c.file;
    EXPECT_NEAR(made->box[1], replaced->box[1], 0.5) << c.file;
    const std::vector<std::string> moved = MovedWords(before, after, *replaced);
    EXPECT_TRUE(moved.empty()) << c.file << ": " << moved.size() << " moved, first " << moved.front();
    // Every word of the source line stays on it.
    size_t line = 0, kept = 0;
    for (const ToolWordBox& w : before) {
      if (!SameLine(w, *replaced) || w.text == c.shown) continue;
      ++line;
      kept += std::any_of(after.begin(), after.end(),
                          [&](const ToolWordBox& a) { return a.text == w.text && SameLine(a, *made); });
    }
    EXPECT_EQ(kept, line) << c.file;
    const std::string back =
        ReplaceAndSave(public_text::FileBytes(once), c.page, c.replace, c.find, "writeback-fit-back.pdf");
    ASSERT_FALSE(back.empty()) << c.file;
    EXPECT_EQ(PageText(back, c.page), PageText(source, c.page)) << c.file;
    const std::vector<std::string> off = Unmatched(before, textedit_test::PdftotextWordBoxes(back, c.page), c.back);
    EXPECT_TRUE(off.empty()) << c.file << ": " << off.size() << " off, first " << off.front();
    const std::string session =
        ReplaceInTurnAndSave(bytes, c.page, {{c.find, c.replace}, {c.replace, c.find}}, "writeback-fit-session.pdf");
    ASSERT_FALSE(session.empty()) << c.file;
    const std::vector<std::string> drift =
        Unmatched(before, textedit_test::PdftotextWordBoxes(session, c.page), c.back);
    EXPECT_TRUE(drift.empty()) << c.file << ": " << drift.size() << " off, first " << drift.front();
  }
}

// A replacement far too long for its line goes down whole, with the full
// stop that follows it.
TEST(ReplaceWriteBack, AReplacementTooLongForItsLineGoesDownWithItsPunctuation) {
  const std::string source = textedit_test::CorpusPath("lo-report.pdf");
  const std::string once = ReplaceAndSave(public_text::FileBytes(source), 0, L"revenue.", L"earnings-to-date.",
                                          "writeback-stop.pdf");
  ASSERT_FALSE(once.empty());
  const std::vector<ToolWordBox> before = textedit_test::PdftotextWordBoxes(source, 0);
  const std::vector<ToolWordBox> after = textedit_test::PdftotextWordBoxes(once, 0);
  const ToolWordBox* replaced = FindWord(before, "revenue.");
  const ToolWordBox* made = FindWord(after, "earnings-to-date.");
  ASSERT_NE(replaced, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_GT(made->box[1], replaced->box[3]);
  EXPECT_EQ(FindWord(after, "."), nullptr);
  EXPECT_EQ(FindWord(after, "earnings-to-date"), nullptr);
}

// "Product" heads the first column of lo-report's ruled table; "|" typed
// after it is in another font and the cell is wide enough for both.
TEST(ReplaceWriteBack, ACharacterTypedAtTheEndOfATableCellStaysInTheCell) {
  const std::string source = textedit_test::CorpusPath("lo-report.pdf");
  HostPage h = public_text::Open("lo-report.pdf", 0);
  ASSERT_TRUE(h.text);
  const std::vector<ToolWordBox> before = textedit_test::PdftotextWordBoxes(source, 0);
  const ToolWordBox* cell = FindWord(before, "Product");
  ASSERT_NE(cell, nullptr);
  // The end of the word, half way up it, in PDF's upward coordinates.
  const float x = static_cast<float>(cell->box[2] - 0.5);
  const float y = static_cast<float>(792.0 - (cell->box[1] + cell->box[3]) / 2);
  PdfRef<IPdfTextEditor> paragraph(h.text->GetParagraphAt(x, y));
  ASSERT_TRUE(paragraph);
  const PdfPoint point{x, y};
  PdfRef<IPdfTextPosition> caret(paragraph->GetPositionAtPoint(&point));
  ASSERT_TRUE(caret);
  PdfRef<IPdfWideString> typed(public_text::Text(L"|"));
  PdfRef<IPdfEditStep> step(paragraph->InsertText(typed.Get(), caret.Get()));
  ASSERT_TRUE(step);
  std::string path;
  public_text::GenerateAndRead(h, "writeback-cell.pdf", &path);
  ASSERT_FALSE(path.empty());
  const std::vector<ToolWordBox> after = textedit_test::PdftotextWordBoxes(path, 0);
  const ToolWordBox* word = FindWord(after, "Product|");
  ASSERT_NE(word, nullptr);
  EXPECT_NEAR(word->box[1], cell->box[1], 0.5);
  EXPECT_EQ(FindWord(after, "|"), nullptr);
  const std::vector<std::string> moved = MovedWords(before, after, *cell);
  EXPECT_TRUE(moved.empty()) << moved.size() << " moved, first " << moved.front();
}

}  // namespace
