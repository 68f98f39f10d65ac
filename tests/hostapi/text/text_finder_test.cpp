// The text page's finder: matching rules on small made pages (overlaps,
// case, whole words, CJK spaces), match counts and rectangles against
// pdftotext on corpus pages, and replacement seen in the saved file, with
// Undo giving the bytes and the matches back.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "api/public/pdf_text_finder.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "hostapi/text/text_position_list.h"
#include "hostapi/text/text_search.h"

namespace {

using public_text::HostPage;
using textedit_test::ToolWordBox;

// The content stream has to select its font as /F1 from the Helvetica resources. Callers assert
// h.text before going on, since it is null when opening gives no text page.
HostPage MadePage(const std::string& content) {
  return public_text::OpenBytes(model_test::OnePagePdf(content, model_test::kHelveticaResources));
}

// The returned PdfRef owns the finder separately from the HostPage, so a finder can outlive its
// page; the orphan case below depends on that.
PdfRef<IPdfTextFinder> FinderOf(const HostPage& h) { return PdfRef<IPdfTextFinder>(h.text->CreateFinder()); }

// Find only reports whether there is a match. Callers then step onto one with FindNext, or with
// FindPrevious after direction -1, which starts from the end.
bool Find(IPdfTextFinder* finder, const std::wstring& text, bool matchCase = false, bool wholeWord = false,
          int32_t direction = 0) {
  PdfRef<IPdfWideString> s(public_text::Text(text));
  return finder->Find(s.Get(), matchCase, wholeWord, direction);
}

// The matched texts, first to last.
std::vector<std::wstring> Matches(IPdfTextFinder* finder) {
  // The walk starts from the finder's present place, not from the first match, so after a single
  // Replace it gives just the matches that remain.
  std::vector<std::wstring> out;
  while (finder->FindNext()) out.push_back(public_text::Str(finder->GetMatchText(0, 0)));
  return out;
}

TEST(TextFinderRules, OccurrencesOverlapAndFoldingIsSimpleAndLocaleFree) {
  // "aa" is found in "aaa" at 0 and at 1 because the search resumes one character after a hit's
  // start, not behind its end. An empty needle gives no hits, rather than one at each position.
  const struct {
    std::u32string hay, needle;
    std::vector<size_t> hits;
  } cases[] = {
      {U"aaa", U"aa", {0, 1}},
      {U"abcabc", U"abc", {0, 3}},
      {U"abc", U"abcd", {}},
      {U"abc", U"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CTextSearch::FindAll(c.hay, c.needle), c.hits);
  // Folding does not follow the C library's locale (a Turkish locale
  // would fold I to a dotless i).
  std::setlocale(LC_ALL, "tr_TR.UTF-8");
  EXPECT_EQ(CTextSearch::Fold(U'I'), U'i');
  // The locale belongs to the whole process, so it goes back to "C" before other tests run.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(CTextSearch::Fold(U'\u03A3'), U'\u03C3');
  // Final sigma folds to the same letter as capital sigma, so all three forms of the letter match
  // one another; plain lower-casing would leave the final form as it is. A character without case,
  // such as the ideograph below, folds to itself.
  EXPECT_EQ(CTextSearch::Fold(U'\u03C2'), U'\u03C3');
  EXPECT_EQ(CTextSearch::Fold(U'\u00C9'), U'\u00E9');
  EXPECT_EQ(CTextSearch::Fold(U'\u4E2D'), U'\u4E2D');
}

TEST(TextFinderRules, CaseWholeWordsAndDirectionOnAMadePage) {
  HostPage h = MadePage("BT /F1 12 Tf 72 700 Td (aaa Hello hello, helloworld HELLO) Tj ET");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextFinder> finder = FinderOf(h);
  ASSERT_TRUE(finder);
  // Without wholeWord, "hello" has four matches, one of them inside "helloworld". With it that one
  // drops out, while "hello," stays because a comma ends a word. "world" has no whole-word match,
  // as a letter stands right before it.
  const struct {
    const wchar_t* text;
    bool matchCase, wholeWord;
    std::vector<std::wstring> matches;
  } cases[] = {
      {L"aa", false, false, {L"aa", L"aa"}},
      {L"hello", false, false, {L"Hello", L"hello", L"hello", L"HELLO"}},
      {L"hello", true, false, {L"hello", L"hello"}},
      {L"hello", false, true, {L"Hello", L"hello", L"HELLO"}},
      {L"HELLO", true, true, {L"HELLO"}},
      {L"world", false, true, {}},
      {L"aaa", false, true, {L"aaa"}},
  };
  for (const auto& c : cases) {
    // One finder serves all the cases: each Find discards the matches and the place left by the
    // case before.
    const bool found = Find(finder.Get(), c.text, c.matchCase, c.wholeWord);
    EXPECT_EQ(found, !c.matches.empty()) << public_text::Narrow(std::u32string(c.text, c.text + wcslen(c.text)));
    EXPECT_EQ(Matches(finder.Get()), c.matches);
  }
  // Direction -1 then FindPrevious gives the last match; after the last,
  // FindNext fails and FindPrevious comes back to it.
  ASSERT_TRUE(Find(finder.Get(), L"hello", false, false, -1));
  ASSERT_TRUE(finder->FindPrevious());
  EXPECT_EQ(public_text::Str(finder->GetMatchText(0, 0)), L"HELLO");
  // The arguments shift the start and the end of the text returned. Here -3 reaches back over "ld
  // ", the tail of "helloworld" and the space after it, and 0 leaves the end alone.
  EXPECT_EQ(public_text::Str(finder->GetMatchText(-3, 0)), L"ld HELLO");
  EXPECT_FALSE(finder->FindNext());
  ASSERT_TRUE(finder->FindPrevious());
  EXPECT_EQ(public_text::Str(finder->GetMatchText(0, 0)), L"HELLO");
  // Empty and null texts find nothing.
  EXPECT_FALSE(Find(finder.Get(), L""));
  EXPECT_FALSE(finder->Find(nullptr, 0, 0, 0));
  // A failed search also drops the old result. "HELLO" was current a moment ago; now there is
  // nothing to step to, no quads and a null text.
  EXPECT_FALSE(finder->FindNext());
  EXPECT_EQ(finder->GetMatchQuadCount(), 0u);
  EXPECT_EQ(finder->GetMatchText(0, 0), nullptr);
}

TEST(TextFinderRules, HostileSearchTextsEndCleanly) {
  HostPage h = MadePage("BT /F1 12 Tf 72 700 Td (aaa Hello) Tj ET");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextFinder> finder = FinderOf(h);
  // A needle of a million characters meets a page of nine, so it cannot match. The same text
  // serves below as the overlong replacement.
  const std::wstring huge(1000000, L'a');
  EXPECT_FALSE(Find(finder.Get(), huge));
  PdfRef<IPdfWideString> big(public_text::Text(huge));
  EXPECT_FALSE(Find(finder.Get(), L"\u4E2D\u6587 "));
  ASSERT_TRUE(Find(finder.Get(), L"Hello"));
  ASSERT_TRUE(finder->FindNext());
  // A replacement longer than an insertion may be is refused.
  EXPECT_FALSE(PdfRef<IPdfEditStep>(finder->ReplaceAll(big.Get())));
  EXPECT_FALSE(PdfRef<IPdfEditStep>(finder->ReplaceAll(nullptr)));
  PdfRef<IPdfWideString> empty(public_text::Text(L""));
  EXPECT_FALSE(PdfRef<IPdfEditStep>(finder->ReplaceAll(empty.Get())));
  // A refused replacement leaves the current match in place, so the host can try again with
  // another text.
  EXPECT_EQ(public_text::Str(finder->GetMatchText(0, 0)), L"Hello");
  // A finder whose model is gone finds nothing.
  PdfRef<IPdfTextFinder> orphan;
  {
    // The inner block ends this page's life while orphan keeps its reference to the finder, so the
    // calls that follow reach a finder with no model behind it.
    HostPage other = MadePage("BT /F1 12 Tf 72 700 Td (Hello) Tj ET");
    ASSERT_TRUE(other.text);
    orphan = FinderOf(other);
  }
  EXPECT_FALSE(Find(orphan.Get(), L"Hello"));
  EXPECT_FALSE(PdfRef<IPdfEditStep>(orphan->Replace(empty.Get())));
}

// --- Corpus pages against pdftotext ---

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and UTF-8 bytes above 0x7F are
  // negative where char is signed, hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// pdftotext's words that are `word` (ASCII, any case), punctuation after
// it allowed; `exact` tells whether the box ends with the word.
struct ToolHit {
  ToolWordBox box;
  bool exact;
};

// Trailing punctuation is part of pdftotext's word, so "Revenue," is cut to "revenue" and counts
// as a hit with exact false: its box also covers the comma and its right edge says nothing about
// the word's. Punctuation in front is not cut, so "(revenue" is no hit.
std::vector<ToolHit> ToolHits(const std::vector<ToolWordBox>& words, const std::string& word) {
  std::vector<ToolHit> out;
  for (const ToolWordBox& w : words) {
    std::string t = Lower(w.text);
    bool exact = true;
    while (!t.empty() && std::ispunct(static_cast<unsigned char>(t.back()))) {
      t.pop_back();
      exact = false;
    }
    if (t == Lower(word)) out.push_back({w, exact});
  }
  return out;
}

struct CorpusCase {
  const char* file;
  const wchar_t* word;
};

// Each match uses up one of pdftotext's words, so the test fails both for a match with no word at
// its place and for a word left over at the end. Equal totals at wrong places would not pass.
TEST(TextFinderCorpus, WholeWordCountsAndRectanglesMatchPdftotext) {
  const CorpusCase cases[] = {
      {"lo-report.pdf", L"revenue"}, {"lo-report.pdf", L"product"}, {"rl-text-lists.pdf", L"paragraph"},
      {"rl-text-lists.pdf", L"watermark"}, {"rl-text-lists.pdf", L"column"},
  };
  for (const CorpusCase& c : cases) {
    const std::string word = public_text::Narrow(std::u32string(c.word, c.word + wcslen(c.word)));
    SCOPED_TRACE(std::string(c.file) + " " + word);
    HostPage h = public_text::Open(c.file);
    ASSERT_TRUE(h.text);
    const std::string path = textedit_test::CorpusPath(c.file);
    const double height = editor_test::PageHeight(path, 0);
    std::vector<ToolHit> hits = ToolHits(textedit_test::PdftotextWordBoxes(path, 0), word);
    ASSERT_FALSE(hits.empty());
    PdfRef<IPdfTextFinder> finder = FinderOf(h);
    // Case is ignored and whole words are asked for because ToolHits selects its words by the same
    // two rules.
    ASSERT_TRUE(Find(finder.Get(), c.word, false, true));
    size_t count = 0;
    while (finder->FindNext()) {
      ++count;
      ASSERT_EQ(finder->GetMatchQuadCount(), 1u);
      const PdfRect r = finder->GetMatchQuadRect(0);
      // pdftotext's y runs down from the page's top. Horizontally the
      // edges are the glyphs' own; vertically pdftotext spans fixed shares
      // of the size (0.95 up, 0.35 down) where ours span the font's
      // ascent and descent: the middle of ours lies in its box.
      bool matched = false;
      for (auto it = hits.begin(); it != hits.end() && !matched; ++it) {
        const double* b = it->box.box;
        // The box holds left, top, right and bottom measured downward, so both y values are
        // flipped. On a page 800 high, a box from 100 to 112 becomes bottom 688 and top 700.
        const double bottom = height - b[3], top = height - b[1];
        matched = std::fabs(r.left - b[0]) <= 0.5 && (!it->exact || std::fabs(r.right - b[2]) <= 0.5) &&
                  (r.bottom + r.top) / 2 >= bottom && (r.bottom + r.top) / 2 <= top;
        if (matched) hits.erase(it);
      }
      EXPECT_TRUE(matched) << "match " << count << " at " << r.left << "," << r.bottom << "-" << r.right << ","
                           << r.top;
    }
    EXPECT_TRUE(hits.empty()) << hits.size() << " of pdftotext's words not found";
  }
}

// Occurrences of `needle` in pdftotext's page text with the white space
// taken out (CJK text has no word spaces).
size_t ToolOccurrences(const std::string& path, const std::string& needle) {
  std::string text = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  std::string packed;
  for (char c : text) {
    // pdftotext ends each page with a form feed, which goes out with the line ends. A needle
    // broken over two lines is thereby joined and counted, as the finder counts it.
    if (c != ' ' && c != '\n' && c != '\r' && c != '\f') packed += c;
  }
  size_t n = 0;
  // Moving on by one byte counts overlapping occurrences, as the finder does. It adds no false
  // ones, because in UTF-8 a whole character never begins in the middle of another.
  for (size_t at = packed.find(needle); at != std::string::npos; at = packed.find(needle, at + 1)) ++n;
  return n;
}

TEST(TextFinderCorpus, CjkCountsMatchPdftotextAndRectanglesLieInItsWords) {
  // Each text is given twice, wide for the finder and in UTF-8 for the comparison with pdftotext's
  // output.
  const struct {
    const wchar_t* text;
    const char* utf8;
  } cases[] = {{L"\u6536\u5165", "\u6536\u5165"}, {L"\u5b63\u5ea6", "\u5b63\u5ea6"}, {L"\u6bb5\u843d", "\u6bb5\u843d"}};
  HostPage h = public_text::Open("lo-cjk.pdf");
  ASSERT_TRUE(h.text);
  const std::string path = textedit_test::CorpusPath("lo-cjk.pdf");
  const double height = editor_test::PageHeight(path, 0);
  const std::vector<ToolWordBox> words = textedit_test::PdftotextWordBoxes(path, 0);
  PdfRef<IPdfTextFinder> finder = FinderOf(h);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    const size_t expected = ToolOccurrences(path, c.utf8);
    ASSERT_GT(expected, 0u);
    // wholeWord is on although no spaces part these words: the counts agree only if a neighbouring
    // ideograph does not stop a match.
    ASSERT_TRUE(Find(finder.Get(), c.text, false, true));
    size_t count = 0;
    while (finder->FindNext()) {
      ++count;
      // At least one, not exactly one, since a match that wraps onto a second line needs a
      // rectangle for each part. Only the first is compared.
      ASSERT_GE(finder->GetMatchQuadCount(), 1u);
      const PdfRect r = finder->GetMatchQuadRect(0);
      bool inside = false;
      for (const ToolWordBox& w : words) {
        const double* b = w.box;
        // The test is for containment, not equal edges: without word spaces pdftotext may report a
        // long run as one word, with the needle somewhere inside it. Half a point is allowed on
        // each side.
        inside = inside || (r.left >= b[0] - 0.5 && r.right <= b[2] + 0.5 && r.bottom >= height - b[3] - 0.5 &&
                            r.top <= height - b[1] + 0.5 && w.text.find(c.utf8) != std::string::npos);
      }
      EXPECT_TRUE(inside) << count;
    }
    EXPECT_EQ(count, expected);
  }
}

// The page number counts from 1 here, while PageHeight and PdftotextWordBoxes count from 0.
std::string PageText(const std::string& path, int page) {
  const std::string n = std::to_string(page);
  return vantrel::testing::RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
}

// This counts substrings, so "revenues" would count as well. The comparison with whole-word
// replacement below holds as long as the page has the word only on its own.
size_t WordCount(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(TextFinderReplace, ReplaceAllShowsInTheSavedFileAndUndoBringsBytesAndMatchesBack) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  const std::string original = textedit_test::CorpusPath("lo-report.pdf");
  std::string beforePath;
  // Undo is measured against this save, not against the corpus file, because regenerating the
  // content can change bytes without any edit. It therefore has to be taken before ReplaceAll.
  const std::string before = public_text::GenerateAndRead(h, "replace-before.pdf", &beforePath);
  const size_t revenue = WordCount(Lower(PageText(original, 1)), "revenue");
  ASSERT_GT(revenue, 0u);
  PdfRef<IPdfTextFinder> finder = FinderOf(h);
  ASSERT_TRUE(Find(finder.Get(), L"revenue", false, true));
  PdfRef<IPdfWideString> earnings(public_text::Text(L"earnings"));
  PdfRef<IPdfEditStep> step(finder->ReplaceAll(earnings.Get()));
  ASSERT_TRUE(step);
  EXPECT_FALSE(finder->FindNext());
  std::string savedPath;
  const std::string edited = public_text::GenerateAndRead(h, "replace-all.pdf", &savedPath);
  ASSERT_NE(edited, before);
  EXPECT_EQ(public_text::QpdfCheck(savedPath), 0);
  const std::string text = PageText(savedPath, 1);
  EXPECT_EQ(WordCount(Lower(text), "revenue"), 0u);
  EXPECT_EQ(WordCount(text, "earnings"), revenue);
  for (int page = 2; page <= 3; ++page) EXPECT_EQ(PageText(savedPath, page), PageText(original, page)) << page;
  // Every line still lies on the page.
  for (const ToolWordBox& w : textedit_test::PdftotextWordBoxes(savedPath, 0)) EXPECT_LT(w.box[2], 612.5) << w.text;

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(public_text::GenerateAndRead(h, "replace-undone.pdf"), before);
  size_t back = 0;
  // ReplaceAll left the finder behind the last match, where FindNext failed, so the restored
  // matches are walked backwards.
  while (finder->FindPrevious()) {
    ++back;
    EXPECT_EQ(Lower(public_text::Narrow(public_text::Squeeze(
                  [&] { const std::wstring m = public_text::Str(finder->GetMatchText(0, 0)); return std::u32string(m.begin(), m.end()); }()))),
              "revenue");
  }
  EXPECT_EQ(back, revenue);
  // Redo must reproduce the edited save byte for byte, not merely bring back the same words.
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(public_text::GenerateAndRead(h, "replace-redone.pdf"), edited);
}

TEST(TextFinderReplace, OneReplacementMovesTheLaterMatchesOfItsParagraph) {
  HostPage h = MadePage("BT /F1 12 Tf 72 700 Td (aaa bb aaa bb aaa) Tj ET");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextFinder> finder = FinderOf(h);
  ASSERT_TRUE(Find(finder.Get(), L"aaa", true, true));
  // The matches start at 0, 7 and 14. Replacing the first three characters with six moves the
  // others to 10 and 17; with the old offsets the second match would read "bb " instead of "aaa".
  ASSERT_TRUE(finder->FindNext());
  PdfRef<IPdfWideString> longer(public_text::Text(L"cccccc"));
  PdfRef<IPdfEditStep> step(finder->Replace(longer.Get()));
  ASSERT_TRUE(step);
  auto paragraphs = public_text::Paragraphs(h.text.Get());
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::wstring replaced = public_text::ParagraphText(paragraphs[0].Get());
  EXPECT_EQ(public_text::Squeeze(std::u32string(replaced.begin(), replaced.end())), U"cccccc bb aaa bb aaa");
  // The next two matches still name "aaa".
  std::vector<std::wstring> rest = Matches(finder.Get());
  EXPECT_EQ(rest, (std::vector<std::wstring>{L"aaa", L"aaa"}));
  ASSERT_TRUE(step->Undo(nullptr));
  paragraphs = public_text::Paragraphs(h.text.Get());
  const std::wstring undone = public_text::ParagraphText(paragraphs[0].Get());
  EXPECT_EQ(public_text::Squeeze(std::u32string(undone.begin(), undone.end())), U"aaa bb aaa bb aaa");
  // Replace without a current match answers an empty step.
  EXPECT_FALSE(Find(finder.Get(), L"zzz"));
  // The step is not null, and its Redo and Undo succeed with nothing to change, so a host can
  // handle it like any other. A refused ReplaceAll gives null instead.
  PdfRef<IPdfEditStep> none(finder->Replace(longer.Get()));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Redo(nullptr));
  EXPECT_TRUE(none->Undo(nullptr));
}

}  // namespace

namespace {

// The files may fail to open or hold no match, and both are accepted. Where there are matches,
// replacing and undoing must leave the finder with as many as before.
TEST(TextFinderDamage, HostileDamagedFilesSearchAndReplaceCleanly) {
  const char* files[] = {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                         "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf", "enc-rc4-128-owneronly.pdf"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    HostPage h = public_text::Open(file);
    if (!h.text) continue;
    PdfRef<IPdfTextFinder> finder = FinderOf(h);
    ASSERT_TRUE(finder);
    if (!Find(finder.Get(), L"e")) continue;
    size_t matches = 0;
    while (finder->FindNext()) {
      ++matches;
      finder->GetMatchQuadCount();
      // Reaching five characters out on both sides can go past the ends of the text around a
      // match. The result is not compared, only released through the PdfRef.
      PdfRef<IPdfWideString>(finder->GetMatchText(-5, 5));
    }
    PdfRef<IPdfWideString> x(public_text::Text(L"xy"));
    // "xy" is longer than "e" and does not contain it, so later matches in a paragraph shift and
    // no replacement creates a new match.
    PdfRef<IPdfEditStep> step(finder->ReplaceAll(x.Get()));
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->Undo(nullptr));
    size_t back = 0;
    while (finder->FindPrevious()) ++back;
    EXPECT_EQ(back, matches);
    // A range edit over each paragraph's first characters.
    for (auto& p : public_text::Paragraphs(h.text.Get())) {
      PdfRef<IPdfTextPosition> a = public_text::ParagraphStart(p.Get());
      if (!a) continue;
      PdfRef<IPdfTextPosition> b(a->Clone());
      b->MoveForward(3);
      PdfRef<CTextPositionList> list(CTextPositionList::Create());
      list->Append(a.Get());
      list->Append(b.Get());
      // The two positions in the list mark the start and the end of the range. A null step is
      // accepted here, and only a real one is undone.
      PdfRef<IPdfEditStep> bold(p->SetStyle(1, list.Get()));
      if (bold) {
        EXPECT_TRUE(bold->Undo(nullptr));
      }
      // One paragraph with a start position is enough for each file; those without one were passed
      // over above.
      break;
    }
  }
}

}  // namespace

namespace {

TEST(TextPositionList, ChangesAtAnEnumeratorsPlaceKeepOneReferencePerElement) {
  HostPage h = MadePage("BT /F1 12 Tf 72 700 Td (abc) Tj ET");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextPosition> a = public_text::ParagraphStart(public_text::Paragraphs(h.text.Get())[0].Get());
  PdfRef<IPdfTextPosition> b(a->Clone());
  b->MoveForward(2);
  PdfRef<CTextPositionList> list(CTextPositionList::Create());
  ASSERT_TRUE(list->IsEmpty());
  // In an empty list the reverse enumerator stands at the end, which is also the front, so it
  // gives InsertAt a valid place for the first element.
  PdfRef<IPdfTextEnumerator> end(list->GetReverseEnumerator());
  PdfRef<IPdfTextEnumerator> at(list->InsertAt(end.Get(), a.Get()));
  ASSERT_TRUE(at);
  // InsertAt returns an enumerator at the new element and inserts before the place it is given, so
  // passing at puts b ahead of a.
  PdfRef<IPdfTextEnumerator> front(list->InsertAt(at.Get(), b.Get()));
  ASSERT_TRUE(front);
  EXPECT_EQ(list->GetCount(), 2);
  // b now stands first, a second.
  PdfRef<IPdfTextEnumerator> walk(list->GetForwardEnumerator());
  ASSERT_TRUE(walk->MoveNext());
  IPdfTextPosition* got = nullptr;
  ASSERT_TRUE(walk->GetCurrent(&got));
  EXPECT_EQ(got, b.Get());
  // GetCurrent hands out a counted reference, which the caller has to give back; left out, b would
  // never be freed.
  got->Release();
  // b gives way to a, so the list now holds a twice, with one reference for each element. RemoveAt
  // then has to drop just one of them.
  ASSERT_TRUE(list->SetAt(walk.Get(), a.Get()));
  PdfRef<IPdfTextEnumerator> after(list->RemoveAt(walk.Get()));
  ASSERT_TRUE(after);
  EXPECT_EQ(list->GetCount(), 1);
  // A foreign enumerator is refused.
  PdfRef<CTextPositionList> other(CTextPositionList::Create());
  PdfRef<IPdfTextEnumerator> theirs(other->GetForwardEnumerator());
  EXPECT_FALSE(list->SetAt(theirs.Get(), a.Get()));
  EXPECT_EQ(list->InsertAt(theirs.Get(), a.Get()), nullptr);
  EXPECT_EQ(list->RemoveAt(theirs.Get()), nullptr);
  EXPECT_EQ(list->RemoveAt(nullptr), nullptr);
  EXPECT_TRUE(list->Clear());
  EXPECT_TRUE(list->IsEmpty());
  // The list's references are gone: the caller's is the last one.
  EXPECT_EQ(a->AddRef(), 2);
  a->Release();
}

}  // namespace
