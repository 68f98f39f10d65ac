// The page text finder (page slot 46): lo-report's first page drawn as a
// scaled form on a new last page, searched through the page and checked
// against pdftotext's word boxes of the saved file, and replaced (the
// form's stream written back when the finder goes, pdftotext and qpdf on
// the saved file); small made pages for the walk across contents, a form
// drawn twice, an empty replacement and forms nested too deep.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_page_text_finder.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/pdf_page_text_finder.h"
#include "hostapi/text/text_objects.h"

namespace {

using public_text::HostPage;

// Where lo-report's first page is drawn on the new page.
constexpr PdfMatrix kPlacement{0.5f, 0, 0, 0.5f, 150, 300};

// lo-report with its first page drawn through kPlacement as one form on a
// new last page.
struct FormPage {
  HostPage host;
  PdfRef<IPdfPage> page;
  int index = -1;
};

FormPage OpenFormPage() {
  FormPage f;
  const std::string bytes = public_text::FileBytes(textedit_test::CorpusPath("lo-report.pdf"));
  f.host = public_text::OpenBytes(bytes);
  if (!f.host.text) return f;
  PdfRef<IPdfPages> pages(f.host.document->GetPages());
  PdfRef<IPdfPage> page(pages->AppendNewPage());
  if (!page) return f;
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  PdfRef<pdf_api_test::SharedStorageStream> source(new pdf_api_test::SharedStorageStream(bytes));
  if (!builder || !builder->DrawPageFromStream(source.Get(), 1, nullptr, kPlacement)) return f;
  if (!page->GenerateContent()) return f;
  f.index = pages->GetCount() - 1;
  f.page = page;
  return f;
}

PdfRef<IPdfPageTextFinder> FinderOf(IPdfPage* page) { return PdfRef<IPdfPageTextFinder>(page->GetPageTextFinder()); }

size_t EntryCount(IPdfPageTextFinder* finder) {
  if (!finder->QueryInterface(kPdfPageTextFinderId, nullptr)) return 0;
  return static_cast<CPdfPageTextFinder*>(finder)->GetEntryCount();
}

// The layout mode of the model entry `index` searches; 0 without one.
uint32_t EntryBuildMode(IPdfPageTextFinder* finder, size_t index) {
  if (!finder->QueryInterface(kPdfPageTextFinderId, nullptr)) return 0;
  const CFinderEntry* entry = static_cast<CPdfPageTextFinder*>(finder)->GetEntry(index);
  textedit::CTextEditPage* model = entry ? GetEngineModel(entry->textPage.Get()) : nullptr;
  return model ? model->GetBuildMode() : 0;
}

bool Find(IPdfPageTextFinder* finder, const std::wstring& text, bool wholeWord, int32_t direction) {
  PdfRef<IPdfWideString> s(public_text::Text(text));
  return finder->Find(s.Get(), 0, wholeWord, direction);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string PageText(const std::string& path, int index) {
  const std::string n = std::to_string(index + 1);
  return vantrel::testing::RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
}

size_t Occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(PageTextFinder, FindsTheWordsOfAFormAtPagePositions) {
  FormPage f = OpenFormPage();
  ASSERT_TRUE(f.page) << std::hex << GetPdfLastError();
  const std::string path = public_text::Save(f.host.document.Get(), "page-finder-form.pdf");
  ASSERT_FALSE(path.empty());
  const double height = editor_test::PageHeight(path, f.index);
  const std::vector<textedit_test::ToolWordBox> words = textedit_test::PdftotextWordBoxes(path, f.index);

  PdfRef<IPdfPageTextFinder> finder = FinderOf(f.page.Get());
  ASSERT_TRUE(finder) << std::hex << GetPdfLastError();
  // The page's own content (nothing but the form) and the form, whose
  // running text is searched on the model of layout mode 1.
  EXPECT_EQ(EntryCount(finder.Get()), 2u);
  EXPECT_EQ(EntryBuildMode(finder.Get(), 1), 1u);
  for (const wchar_t* word : {L"revenue", L"product"}) {
    const std::string narrow = public_text::Narrow(std::u32string(word, word + wcslen(word)));
    SCOPED_TRACE(narrow);
    std::vector<textedit_test::ToolWordBox> hits;
    for (const auto& w : words) {
      std::string t = Lower(w.text);
      while (!t.empty() && std::ispunct(static_cast<unsigned char>(t.back()))) t.pop_back();
      if (t == narrow) hits.push_back(w);
    }
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(Find(finder.Get(), word, true, 0));
    size_t count = 0;
    while (finder->FindNext()) {
      ++count;
      ASSERT_EQ(finder->GetMatchQuadCount(), 1u);
      const PdfRect r = finder->GetMatchQuadRect(0);
      // pdftotext's y runs down from the top, and its vertical extent is
      // a fixed share of the size: the left edge within 0.5 pt, the middle
      // of ours inside its box.
      bool matched = false;
      for (auto it = hits.begin(); it != hits.end() && !matched; ++it) {
        const double bottom = height - it->box[3], top = height - it->box[1];
        matched = std::fabs(r.left - it->box[0]) <= 0.5 && (r.bottom + r.top) / 2 >= bottom &&
                  (r.bottom + r.top) / 2 <= top;
        if (matched) hits.erase(it);
      }
      EXPECT_TRUE(matched) << "match at " << r.left << "," << r.bottom << "-" << r.right << "," << r.top;
    }
    EXPECT_GT(count, 0u);
    EXPECT_TRUE(hits.empty()) << hits.size() << " of pdftotext's words not found";
    // Past the last match nothing is current.
    EXPECT_EQ(finder->GetMatchQuadCount(), 0u);
    EXPECT_EQ(finder->GetMatchText(0, 0), nullptr);
    const PdfRect none = finder->GetMatchQuadRect(0);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.top, 0);
  }
}

TEST(PageTextFinder, ReplacementInAFormReachesTheSavedFileWhenTheFinderIsReleased) {
  FormPage f = OpenFormPage();
  ASSERT_TRUE(f.page);
  const std::string before = PageText(public_text::Save(f.host.document.Get(), "page-finder-before.pdf"), f.index);
  const size_t revenue = Occurrences(Lower(before), "revenue");
  ASSERT_GT(revenue, 0u);
  PdfRef<IPdfEditStep> step;
  {
    PdfRef<IPdfPageTextFinder> finder = FinderOf(f.page.Get());
    ASSERT_TRUE(finder);
    ASSERT_TRUE(Find(finder.Get(), L"revenue", true, 0));
    PdfRef<IPdfWideString> takings(public_text::Text(L"takings"));
    step = PdfRef<IPdfEditStep>(finder->ReplaceAll(takings.Get()));
    ASSERT_TRUE(step);
    // Nothing is left to find.
    EXPECT_FALSE(Find(finder.Get(), L"revenue", true, 0));
  }
  const std::string path = public_text::Save(f.host.document.Get(), "page-finder-replaced.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(public_text::QpdfCheck(path), 0);
  const std::string after = PageText(path, f.index);
  EXPECT_EQ(Occurrences(Lower(after), "revenue"), 0u) << after.substr(0, 300);
  EXPECT_EQ(Occurrences(after, "takings"), revenue) << after.substr(0, 300);
  // The page the form was made from keeps its words.
  EXPECT_EQ(Occurrences(PageText(path, 0), "takings"), 0u);
}

// A page showing "alpha" at x 50, a form A showing it at x 0 drawn twice
// (x 200 and x 300) and a form B showing it at x 0 drawn at x 400.
std::string ThreeContentsPdf() {
  const std::string text = "BT /F1 12 Tf 0 0 Td (alpha) Tj ET";
  auto form = [&](const std::string& content) {
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " +
           std::string(model_test::kHelveticaResources) + " /Length " + std::to_string(content.size()) +
           " >>\nstream\n" + content + "\nendstream";
  };
  const std::string page = "BT /F1 12 Tf 50 700 Td (alpha) Tj ET "
                           "q 1 0 0 1 200 600 cm /A Do Q q 1 0 0 1 300 500 cm /A Do Q q 1 0 0 1 400 400 cm /B Do Q";
  const std::string resources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                "/Encoding /WinAnsiEncoding >> >> /XObject << /A 5 0 R /B 6 0 R >> >>";
  return model_test::OnePagePdf(page, resources, {form(text), form(text)});
}

TEST(PageTextFinder, WalksTheContentsBackwardsFromTheLastAndAFormDrawnTwiceCountsOnce) {
  HostPage h = public_text::OpenBytes(ThreeContentsPdf());
  ASSERT_TRUE(h.page);
  PdfRef<IPdfPageTextFinder> finder = FinderOf(h.page.Get());
  ASSERT_TRUE(finder) << std::hex << GetPdfLastError();
  EXPECT_EQ(EntryCount(finder.Get()), 3u);
  // Contents of one-line paragraphs only are searched on layout mode 2.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(EntryBuildMode(finder.Get(), i), 2u) << i;

  struct Walk {
    int32_t direction;
    bool backwards;
    std::vector<float> lefts;
  } walks[] = {
      {-1, true, {400, 200, 50}},
      {0, false, {50, 200, 400}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.direction);
    ASSERT_TRUE(Find(finder.Get(), L"alpha", false, w.direction));
    std::vector<float> lefts;
    while (w.backwards ? finder->FindPrevious() : finder->FindNext()) {
      EXPECT_EQ(public_text::Str(finder->GetMatchText(0, 0)), L"alpha");
      ASSERT_EQ(finder->GetMatchQuadCount(), 1u);
      const PdfRect r = finder->GetMatchQuadRect(0);
      EXPECT_GT(r.right - r.left, 20);
      lefts.push_back(std::round(r.left));
    }
    EXPECT_EQ(lefts, w.lefts);
  }
}

TEST(PageTextFinder, ReplaceAllWithoutAMatchAnswersAnEmptyStep) {
  HostPage h = public_text::OpenBytes(ThreeContentsPdf());
  ASSERT_TRUE(h.page);
  PdfRef<IPdfPageTextFinder> finder = FinderOf(h.page.Get());
  ASSERT_TRUE(finder);
  EXPECT_FALSE(Find(finder.Get(), L"omega", false, 0));
  PdfRef<IPdfWideString> text(public_text::Text(L"beta"));
  PdfRef<IPdfEditStep> step(finder->ReplaceAll(text.Get()));
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->Redo(nullptr));
  EXPECT_TRUE(step->Undo(nullptr));
  // Without a current match Replace answers no step.
  EXPECT_EQ(finder->Replace(text.Get()), nullptr);
}

// Forms F0 .. F39, each showing "deep" and drawing the next.
std::string NestedFormsPdf(int levels) {
  std::vector<std::string> forms;
  for (int i = 0; i < levels; ++i) {
    std::string content = "BT /F1 12 Tf 10 10 Td (deep) Tj ET";
    std::string resources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    if (i + 1 < levels) {
      content += " /N Do";
      resources += " /XObject << /N " + std::to_string(6 + i) + " 0 R >>";
    }
    resources += " >>";
    forms.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + resources + " /Length " +
                    std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  return model_test::OnePagePdf("/N Do", "<< /XObject << /N 5 0 R >> >>", forms);
}

TEST(PageTextFinder, HostileFormsNestedFortyDeepStopAtTheDepthLimit) {
  HostPage h = public_text::OpenBytes(NestedFormsPdf(40));
  ASSERT_TRUE(h.page);
  PdfRef<IPdfPageTextFinder> finder = FinderOf(h.page.Get());
  ASSERT_TRUE(finder) << std::hex << GetPdfLastError();
  // The page and the forms down to the 32nd; the lists of deeper ones are
  // not looked at.
  EXPECT_EQ(EntryCount(finder.Get()), 33u);
  ASSERT_TRUE(Find(finder.Get(), L"deep", true, 0));
  size_t matches = 0;
  while (finder->FindNext()) ++matches;
  EXPECT_GE(matches, 32u);
}

}  // namespace
