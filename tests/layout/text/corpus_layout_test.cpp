// Corpus pages captured and laid out as the pipeline lays them out,
// compared with their sources (python3-docx) and with pdftotext.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "layout/extract/element_grouper.h"
#include "layout/model/layout_context.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/text/direction_pass.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "pdf/model/engine_document.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/platform/pdf/text/pdftotext_oracle.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using capturetest::CapturedDocument;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// A text with all white space removed, for comparisons across different
// word splits.
std::string Squeeze(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Captures page `index` (grid analysis on) and runs the text stages in the
// pipeline's order: enclosed text, layout, effects, links, cell text,
// post pass and the right-to-left pass.
CLayoutPage* LayOutPage(CapturedDocument* doc, int index) {
  capturetest::Options options;
  options.analyseGrids = true;
  CLayoutPage* page = doc->Capture(index, options);
  if (!page) return nullptr;
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(page);
  CTextElementLayout().Layout(page);
  CTextSpecialEffectsIdentifier().Identify(page);
  CLayoutContext& context = doc->GetContext();
  CProcessLink::TakeoutLinks(&context.links, doc->GetDocument(), index);
  CProcessLink::SetTextLink(&context.links, page);
  CElementGrouper(page).Run();
  CTextPostPass().Run(page);
  MakeDirectionPass(2)->Run(page);
  return page;
}

std::wstring LineText(const CTextLine& line) {
  std::wstring text;
  for (const auto& word : line.words) {
    if (word) text += (text.empty() ? L"" : L" ") + word->text;
  }
  return text;
}

std::wstring ParagraphText(const CTextParagraph& paragraph) {
  std::wstring text;
  for (const auto& line : paragraph.lines) {
    const std::wstring joined = LineText(*line);
    if (!joined.empty()) text += (text.empty() ? L"" : L" ") + joined;
  }
  return text;
}

// Every paragraph of the page's frames with a direction, in reading order.
std::vector<const CTextParagraph*> PageParagraphs(const CLayoutPage& page) {
  std::vector<const CTextParagraph*> paragraphs;
  for (const auto& frame : page.items) {
    for (const auto& band : frame->bands) {
      for (const auto& column : band->columns) {
        for (const auto& paragraph : column->paragraphs) paragraphs.push_back(paragraph.get());
      }
    }
  }
  return paragraphs;
}

bool InsideAnyTable(const CLayoutPage& page, const CPdfiumRect& rect) {
  const float x = (rect.left + rect.right) / 2;
  const float y = (rect.bottom + rect.top) / 2;
  for (const auto& table : page.tables) {
    for (const auto& cell : table->cells) {
      if (cell && cell->GetRect().Contains(CPdfiumPoint{x, y})) return true;
    }
  }
  return false;
}

// A paragraph made only of symbol-font bullets (their private-use codes)
// or bullet characters: a list label set apart from its item.
bool IsBulletLabel(const std::wstring& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) {
    return c == L'\u2022' || c == L' ' || (c >= 0xF000 && c <= 0xF0FF);
  });
}

// python3-docx's body paragraphs (tables apart), headers and footers.
struct DocxText {
  std::vector<std::string> body;
  std::vector<std::string> furniture;
};

DocxText ReadDocx(const std::string& path) {
  const char* script =
      "import docx,sys\n"
      "d=docx.Document(sys.argv[1])\n"
      "for p in d.paragraphs:\n"
      "  t=' '.join(p.text.split())\n"
      "  if t: print('P '+t)\n"
      "for s in d.sections:\n"
      "  for p in s.header.paragraphs+s.footer.paragraphs:\n"
      "    t=' '.join(p.text.split())\n"
      "    if t: print('F '+t)\n";
  const vantrel::testing::ToolResult result = RunTool({"env", "/usr/bin/python3", "-c", script, path});
  EXPECT_EQ(result.exitCode, 0) << "python3-docx";
  DocxText text;
  for (const std::string& line : Lines(result.output)) {
    if (line.rfind("P ", 0) == 0) text.body.push_back(line.substr(2));
    if (line.rfind("F ", 0) == 0) text.furniture.push_back(line.substr(2));
  }
  return text;
}

TEST(CorpusLayout, ReportParagraphsAreTheSourcesParagraphs) {
  const DocxText docx = ReadDocx(CorpusPath("sources/lo-report.docx"));
  ASSERT_FALSE(docx.body.empty());
  auto doc = CapturedDocument::FromCorpus("lo-report.pdf");
  ASSERT_TRUE(doc->IsOpen());
  // Ours in reading order, page by page: table, header, footer and bullet
  // labels apart, list labels taken off their items.
  std::vector<std::string> ours;
  // The list records of numbered items (pages go when the next is laid
  // out, so the records are copied).
  std::vector<CListPrefixMatch> numbered;
  // Bulleted items, their bullets taken off.
  int bulleted = 0;
  for (int index = 0; index < doc->PageCount(); ++index) {
    CLayoutPage* page = LayOutPage(doc.get(), index);
    ASSERT_NE(page, nullptr);
    for (const CTextParagraph* paragraph : PageParagraphs(*page)) {
      std::wstring text = ParagraphText(*paragraph);
      if (InsideAnyTable(*page, paragraph->rect) || IsBulletLabel(text)) continue;
      if (std::find(docx.furniture.begin(), docx.furniture.end(), Utf8(text)) != docx.furniture.end()) continue;
      if (paragraph->listPrefix.valid) {
        const CListPrefixMatch& label = paragraph->listPrefix;
        const std::wstring prefix = label.prefix + label.number + label.suffix;
        if (text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
        numbered.push_back(label);
      }
      if (paragraph->bullet.isBullet && text.rfind(paragraph->bullet.bulletText, 0) == 0) {
        text = text.substr(paragraph->bullet.bulletText.size());
        ++bulleted;
      }
      ours.push_back(Squeeze(Utf8(text)));
    }
  }
  // Each paragraph of the source is one or more of ours, in order.
  size_t next = 0;
  for (const std::string& source : docx.body) {
    const std::string want = Squeeze(source);
    std::string got;
    while (next < ours.size() && got.size() < want.size()) got += ours[next++];
    EXPECT_EQ(got, want) << "source paragraph: " << source;
    if (got != want) break;
  }
  EXPECT_EQ(next, ours.size()) << "paragraphs of ours left over";
  // The three bullets (U+F0B7 in OpenSymbol) make one bulleted list.
  EXPECT_EQ(bulleted, 3);
  // The numbered list: 1, 2, 3, the later items starting at 1.
  ASSERT_EQ(numbered.size(), 3u);
  EXPECT_EQ(numbered[0].number, L"1");
  EXPECT_EQ(numbered[0].listStart, L"");
  EXPECT_EQ(numbered[1].listStart, L"1");
  EXPECT_EQ(numbered[2].listStart, L"1");
}

struct PlacedLine {
  size_t band;
  size_t column;
};

// Where the laid-out lines of a page are, by their squeezed text.
std::vector<std::pair<std::string, PlacedLine>> PlaceLines(const CLayoutPage& page) {
  std::vector<std::pair<std::string, PlacedLine>> placed;
  for (const auto& frame : page.items) {
    for (size_t b = 0; b < frame->bands.size(); ++b) {
      size_t c = 0;
      for (const auto& column : frame->bands[b]->columns) {
        for (const auto& paragraph : column->paragraphs) {
          for (const auto& line : paragraph->lines)
            placed.emplace_back(Squeeze(Utf8(LineText(*line))), PlacedLine{b, c});
        }
        ++c;
      }
    }
  }
  return placed;
}

// pdftotext -layout's lines that print two pieces of text side by side,
// each of three words or more: the two columns of that line.
std::vector<std::pair<std::string, std::string>> SideBySide(const std::string& pdf, int page) {
  const std::string text =
      RunTool({"pdftotext", "-layout", "-f", std::to_string(page + 1), "-l", std::to_string(page + 1), pdf, "-"})
          .output;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& line : Lines(text)) {
    std::vector<std::string> pieces;
    size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
      size_t end = line.find("   ", start);
      pieces.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
      start = end == std::string::npos ? std::string::npos : line.find_first_not_of(' ', end);
    }
    auto words = [](const std::string& s) {
      std::istringstream in(s);
      return std::distance(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    };
    if (pieces.size() == 2 && words(pieces[0]) >= 3 && words(pieces[1]) >= 3) {
      pairs.emplace_back(Squeeze(pieces[0]), Squeeze(pieces[1]));
    }
  }
  return pairs;
}

// Where the starts of our paragraphs of three lines or more lie in
// pdftotext's text, column by column in our reading order.
std::vector<std::vector<size_t>> LongParagraphPositions(const CLayoutPage& page, const std::string& pdf, int index) {
  const std::string text = Squeeze(
      RunTool({"pdftotext", "-f", std::to_string(index + 1), "-l", std::to_string(index + 1), pdf, "-"}).output);
  std::vector<std::vector<size_t>> columns;
  for (const auto& frame : page.items) {
    for (const auto& band : frame->bands) {
      for (const auto& column : band->columns) {
        columns.emplace_back();
        for (const auto& paragraph : column->paragraphs) {
          if (paragraph->lines.size() < 3) continue;
          const std::string start = Squeeze(Utf8(LineText(*paragraph->lines.front()))).substr(0, 24);
          columns.back().push_back(text.find(start));
        }
      }
    }
  }
  return columns;
}

TEST(CorpusLayout, TwoColumnTextLiesInTwoColumnBands) {
  for (const char* name : {"rl-two-columns.pdf", "tex-article.pdf"}) {
    auto doc = CapturedDocument::FromCorpus(name);
    ASSERT_TRUE(doc->IsOpen());
    size_t sideBySide = 0;
    for (int index = 0; index < doc->PageCount(); ++index) {
      SCOPED_TRACE(std::string(name) + " page " + std::to_string(index + 1));
      CLayoutPage* page = LayOutPage(doc.get(), index);
      ASSERT_NE(page, nullptr);
      const auto placed = PlaceLines(*page);
      // The longest line of ours inside a piece of pdftotext's line, at
      // least half as long (raised text such as a footnote mark is a line
      // of its own here).
      auto find = [&](const std::string& piece) -> const PlacedLine* {
        const PlacedLine* best = nullptr;
        size_t length = 0;
        for (const auto& [line, where] : placed) {
          const bool inside = piece.find(line) != std::string::npos;
          const bool sameStart = line.size() >= 16 && piece.compare(0, 16, line, 0, 16) == 0;
          if (line.size() * 2 >= piece.size() && line.size() > length && (inside || sameStart)) {
            best = &where;
            length = line.size();
          }
        }
        return best;
      };
      const auto pairs = SideBySide(CorpusPath(name), index);
      size_t split = 0;
      for (const auto& [left, right] : pairs) {
        const PlacedLine* l = find(left);
        const PlacedLine* r = find(right);
        if (l && r && l->band == r->band && l->column < r->column) {
          ++split;
        } else {
          ADD_FAILURE() << "not split as pdftotext -layout: " << left << " | " << right;
        }
      }
      sideBySide += split;
      // The long paragraphs of each column follow pdftotext's reading
      // order. (Across columns pdftotext reads the foot of a left column
      // after the right one, or interleaves the columns' lines.)
      for (const std::vector<size_t>& positions : LongParagraphPositions(*page, CorpusPath(name), index)) {
        EXPECT_TRUE(std::none_of(positions.begin(), positions.end(), [](size_t p) { return p == std::string::npos; }));
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
      }
    }
    EXPECT_GE(sideBySide, std::string(name) == "rl-two-columns.pdf" ? 20u : 2u) << name;
  }
}

// The paragraph of `page` whose text starts with `start`.
const CTextParagraph* FindParagraph(const CLayoutPage& page, const std::wstring& start) {
  for (const CTextParagraph* paragraph : PageParagraphs(page)) {
    if (ParagraphText(*paragraph).rfind(start, 0) == 0) return paragraph;
  }
  return nullptr;
}

TEST(CorpusLayout, ListsAndAlignmentsOfTheListsPage) {
  auto doc = CapturedDocument::FromCorpus("rl-text-lists.pdf");
  CLayoutPage* page = LayOutPage(doc.get(), 0);
  ASSERT_NE(page, nullptr);
  // The labels, drawn in a column of their own, lead their items' texts: a
  // run of four bullets, 1 2 3, a b c.
  std::vector<std::wstring> labels;
  for (const CTextParagraph* paragraph : PageParagraphs(*page)) {
    const bool item = paragraph->bullet.isBullet || paragraph->listPrefix.valid;
    if (item) {
      EXPECT_GT(paragraph->lines.front()->words.size(), 1u) << "a label on a line of its own";
    }
    if (paragraph->bullet.isBullet) labels.push_back(L"\u2022" + paragraph->bullet.bulletText);
    if (paragraph->listPrefix.valid) {
      labels.push_back(paragraph->listPrefix.number + L"/" + paragraph->listPrefix.listStart);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"\u2022\u2022", L"\u2022\u2022", L"\u2022\u2022", L"\u2022\u2022",
                                               L"1/", L"2/1", L"3/1", L"a/", L"b/a", L"c/a"}));
  const struct {
    const wchar_t* start;
    TextAlignment alignment;
  } paragraphs[] = {
      {L"Glyph footer border layout", TextAlignment::kJustified},
      {L"Render paragraph render stream", TextAlignment::kLeft},
      {L"Render number paragraph merge", TextAlignment::kLeft},
      {L"Convert header watermark vector", TextAlignment::kLeft},
      {L"Portfolio layout security column", TextAlignment::kLeft},
      {L"Cell field font layout", TextAlignment::kCentred},
      {L"Border page number number", TextAlignment::kRight},
  };
  for (const auto& p : paragraphs) {
    const CTextParagraph* paragraph = FindParagraph(*page, p.start);
    ASSERT_NE(paragraph, nullptr) << Utf8(p.start);
    EXPECT_EQ(paragraph->GetAlignment(), p.alignment) << Utf8(p.start);
  }
  // The 1 pt rules under and through "underlined" and "struck" reach the
  // effects as 3 pt boxes (capture widens thin rules): too thick to
  // decorate 10 pt words, they stay graphics.
  EXPECT_EQ(page->pathElements.size(), 2u);
  for (const CTextParagraph* paragraph : PageParagraphs(*page)) {
    for (const auto& line : paragraph->lines) {
      for (const auto& word : line->words) {
        EXPECT_EQ(word->styleBits & (kTextStyleUnderline | kTextStyleStrikeThrough), 0) << Utf8(word->text);
      }
    }
  }
}

TEST(CorpusLayout, LinkedWordsCarryTheirLinks) {
  auto doc = CapturedDocument::FromCorpus("rl-links-outline.pdf");
  model_test::QpdfJson qpdf(CorpusPath("rl-links-outline.pdf"));
  ASSERT_TRUE(qpdf.ok());
  const std::vector<std::string> pages = qpdf.PageReferences();
  for (int index = 0; index < doc->PageCount(); ++index) {
    CLayoutPage* page = LayOutPage(doc.get(), index);
    ASSERT_NE(page, nullptr);
    const auto& links = doc->GetContext().links;
    ASSERT_EQ(links.size(), 2u);
    // The second link's destination page, as qpdf reads it.
    const pdfium_test::JsonValue* annots = qpdf.Get(qpdf.Object(pages[index]), "/Annots");
    const pdfium_test::JsonValue* dest = qpdf.Get(qpdf.Resolve(&annots->items.at(1)), "/Dest");
    const auto target = std::find(pages.begin(), pages.end(), dest->items.at(0).text);
    ASSERT_NE(target, pages.end());
    for (const auto& link : links) {
      CPdfiumRect area = link->rect;
      area.Normalize();
      size_t inside = 0;
      for (const CTextParagraph* paragraph : PageParagraphs(*page)) {
        for (const auto& line : paragraph->lines) {
          for (const auto& word : line->words) {
            const float x = (word->rect.left + word->rect.right) / 2;
            const float y = (word->rect.bottom + word->rect.top) / 2;
            const bool within = area.Contains(CPdfiumPoint{x, y});
            EXPECT_EQ(word->link == link.get(), within) << Utf8(word->text);
            inside += within ? 1 : 0;
          }
        }
      }
      EXPECT_GT(inside, 0u);
      if (link->kind == PageLinkKind::kUri) {
        EXPECT_EQ(link->target, L"https://example.org/docs");
      } else {
        EXPECT_EQ(link->kind, PageLinkKind::kDestination);
        EXPECT_EQ(link->target, std::to_wstring(target - pages.begin()));
      }
    }
  }
}

TEST(CorpusLayout, CellTextIsTheWordsInsideEachCell) {
  for (const char* name : {"rl-tables.pdf", "lo-report.pdf"}) {
    auto doc = CapturedDocument::FromCorpus(name);
    ASSERT_TRUE(doc->IsOpen());
    size_t cells = 0;
    for (int index = 0; index < doc->PageCount(); ++index) {
      SCOPED_TRACE(std::string(name) + " page " + std::to_string(index + 1));
      capturetest::Options options;
      options.analyseGrids = true;
      CLayoutPage* page = doc->Capture(index, options);
      ASSERT_NE(page, nullptr);
      CTextElementLayout().Layout(page);
      CElementGrouper(page).Run();
      CTextPostPass().Run(page);
      const std::vector<capturetest::TextBox> words = capturetest::PdftotextWords(CorpusPath(name), index);
      for (const auto& table : page->tables) {
        for (const auto& cell : table->cells) {
          if (!cell || !cell->frame) continue;
          const CPdfiumRect area = page->PageToDeviceRect(cell->GetRect());
          std::string theirs;
          for (const capturetest::TextBox& w : words) {
            const CPdfiumPoint centre{(w.box.left + w.box.right) / 2, (w.box.bottom + w.box.top) / 2};
            if (area.Contains(centre)) theirs += w.text;
          }
          std::string ours;
          for (const std::wstring& paragraph : text_fixture::ParagraphTexts(*cell->frame)) ours += Utf8(paragraph);
          EXPECT_EQ(Squeeze(ours), Squeeze(theirs));
          ++cells;
        }
      }
    }
    EXPECT_GT(cells, 0u) << name;
  }
}

}  // namespace

// The LuaTeX manual's introduction: a paragraph whose line holds the TeX
// logo, its E drawn lowered, goes on past that line as one paragraph.
TEST(CorpusLayout, ALineWithALoweredLogoLetterKeepsItsParagraph) {
  auto doc = CapturedDocument::FromCorpus("real/luatex.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* page = LayOutPage(doc.get(), 16);
  ASSERT_NE(page, nullptr);
  bool found = false;
  for (const CTextParagraph* paragraph : PageParagraphs(*page)) {
    const std::string text = Utf8(ParagraphText(*paragraph));
    if (text.find("It took about a decade") == std::string::npos) continue;
    found = true;
    EXPECT_NE(text.find("could be used for produc"), std::string::npos) << text;
    EXPECT_NE(text.find("daily basis by the authors"), std::string::npos) << text;
  }
  EXPECT_TRUE(found);
}
