// Words of real lines against pdftotext's: the text pieces on each line
// that `pdftotext -bbox-layout` prints make one line, which is split into
// words. In the frame of the line's direction, a pdftotext word matches
// a word of the line whose start point and right box edge
// (`CTextRun::GetPageBox`) lie within 0.5 pt of the word's box and whose
// box lies inside it across the line (the run's box is the ink box, the
// tool's spans the font's ascent and descent). A pdftotext word may also
// be several abutting words of the line: the line breaks where letters
// or digits meet punctuation ("dog." is "dog" and ".") and between CJK
// characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/textedit/layout/page_text_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"

namespace textedit {
namespace {

struct Box {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct ToolWord {
  Box box;
  std::string text;
};

struct ToolLine {
  Box box;
  std::vector<ToolWord> words;
};

struct ToolPage {
  double height = 0;
  std::vector<ToolLine> lines;
};

Box ReadBox(const std::string& attributes) {
  Box b;
  std::smatch m;
  static const std::regex xMin("xMin=\"([-0-9.]+)\""), yMin("yMin=\"([-0-9.]+)\""), xMax("xMax=\"([-0-9.]+)\""),
      yMax("yMax=\"([-0-9.]+)\"");
  if (std::regex_search(attributes, m, xMin)) b.xMin = std::stod(m[1]);
  if (std::regex_search(attributes, m, yMin)) b.yMin = std::stod(m[1]);
  if (std::regex_search(attributes, m, xMax)) b.xMax = std::stod(m[1]);
  if (std::regex_search(attributes, m, yMax)) b.yMax = std::stod(m[1]);
  return b;
}

// The lines and words pdftotext prints for the page (0-based), with
// boxes from the page's top-left corner.
ToolPage ReadToolPage(const std::string& file, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string html = textedit_test::RunCommand("pdftotext -bbox-layout -f " + n + " -l " + n + " " +
                                                     textedit_test::CorpusPath(file) + " - 2>/dev/null");
  ToolPage out;
  std::smatch m;
  if (std::regex_search(html, m, std::regex("<page width=\"[-0-9.]+\" height=\"([-0-9.]+)\""))) {
    out.height = std::stod(m[1]);
  }
  static const std::regex line("<line ([^>]*)>([\\s\\S]*?)</line>");
  static const std::regex word("<word ([^>]*)>([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), line); it != std::sregex_iterator(); ++it) {
    ToolLine l;
    l.box = ReadBox((*it)[1]);
    const std::string body = (*it)[2];
    for (auto w = std::sregex_iterator(body.begin(), body.end(), word); w != std::sregex_iterator(); ++w) {
      l.words.push_back({ReadBox((*w)[1]), (*w)[2]});
    }
    out.lines.push_back(std::move(l));
  }
  return out;
}

// A pdftotext box on the page, in PDF's upward coordinates.
CPdfiumRect PageRect(const Box& b, double height) {
  return CPdfiumRect::FromLRBT(static_cast<float>(b.xMin), static_cast<float>(b.xMax),
                               static_cast<float>(height - b.yMax), static_cast<float>(height - b.yMin));
}

bool Contains(const CPdfiumRect& r, const CPdfiumPoint& p) {
  return p.x >= r.left - 0.5f && p.x <= r.right + 0.5f && p.y >= r.bottom - 0.5f && p.y <= r.top + 0.5f;
}

// A direction frame turned by a multiple of a quarter, in which page
// boxes stay boxes.
bool IsQuarterTurn(const CPdfiumMatrix& f) {
  return (std::fabs(f.b) < 1e-4f && std::fabs(f.c) < 1e-4f) || (std::fabs(f.a) < 1e-4f && std::fabs(f.d) < 1e-4f);
}

std::string Utf8(const CTextRun& run) {
  CPdfiumWideString text;
  run.GetText(&text);
  return text.ToUTF8().c_str();
}

struct Comparison {
  size_t toolWords = 0;
  size_t matched = 0;
  // pdftotext words that are several abutting words of the line.
  std::vector<std::string> classBreaks;
  // pdftotext words the line has no words for.
  std::vector<std::string> differences;
};

// Builds one line per pdftotext line from the pieces whose box centre
// lies in it, splits it into words and matches pdftotext's words by
// their extent along the line, all in the direction's frame (text turned
// by other than a quarter is left out: its boxes are not comparable).
Comparison CompareWords(const std::string& file, int page, double tolerance) {
  Comparison result;
  auto collected = textedit_test::CollectCorpusPage(file, page);
  if (!collected.model) return result;
  const ToolPage tool = ReadToolPage(file, page);
  for (const auto& direction : collected.model->GetDirections()) {
    const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
    if (!IsQuarterTurn(frame)) continue;
    auto block = std::make_unique<CBaseBlock>(direction.get());
    auto paragraph = std::make_unique<CEditParagraph>(block.get());
    std::vector<std::vector<CTextObjectEntry>> onLine(tool.lines.size());
    auto frameBox = [&](const CTextObjectEntry& e) {
      return frame.TransformRect(GetEntryCharsBox(e, GetEntryTextMatrix(e)));
    };
    for (const CTextObjectEntry& entry : direction->entries) {
      const CPdfiumRect b = GetEntryCharsBox(entry, GetEntryTextMatrix(entry));
      const CPdfiumPoint centre{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
      for (size_t i = 0; i < tool.lines.size(); ++i) {
        if (Contains(PageRect(tool.lines[i].box, tool.height), centre)) {
          onLine[i].push_back(entry);
          break;
        }
      }
    }
    for (size_t i = 0; i < tool.lines.size(); ++i) {
      if (onLine[i].empty()) continue;
      std::stable_sort(onLine[i].begin(), onLine[i].end(), [&](const CTextObjectEntry& a, const CTextObjectEntry& b) {
        return frameBox(a).left < frameBox(b).left;
      });
      auto line = std::make_unique<CEditLine>(paragraph.get());
      line->entries = onLine[i];
      line->SplitIntoWords();
      // The line's words as pieces: the start point and the right edge of
      // the box along the line, the box across it; a space item or a
      // blank word separates pieces.
      struct Piece {
        double start, right, bottom, top;
        std::string text;
        bool afterGap;
      };
      std::vector<Piece> ours;
      bool gap = true;
      for (const auto& item : line->items) {
        if (!item->IsWord() || item->IsBlank()) {
          gap = true;
          continue;
        }
        const CPdfiumRect b = frame.TransformRect(item->GetPageBox());
        ours.push_back({frame.Transform(item->GetStartPoint()).x, b.right, b.bottom, b.top, Utf8(*item), gap});
        gap = false;
      }
      for (const ToolWord& w : tool.lines[i].words) {
        ++result.toolWords;
        const CPdfiumRect box = frame.TransformRect(PageRect(w.box, tool.height));
        auto first = std::find_if(ours.begin(), ours.end(),
                                  [&](const Piece& o) { return std::fabs(o.start - box.left) <= tolerance; });
        auto last = first;
        while (last != ours.end() && std::fabs(last->right - box.right) > tolerance && last + 1 != ours.end() &&
               !(last + 1)->afterGap)
          ++last;
        bool inside = first != ours.end() && last != ours.end() && std::fabs(last->right - box.right) <= tolerance;
        for (auto o = first; inside && o <= last; ++o) {
          inside = o->bottom >= box.bottom - tolerance && o->top <= box.top + tolerance;
        }
        if (inside && first == last) {
          ++result.matched;
          continue;
        }
        std::string pieces;
        for (auto o = first; o != ours.end() && o <= last; ++o) pieces += "|" + o->text;
        std::string joined;
        for (auto o = first; o != ours.end() && o <= last; ++o) joined += o->text;
        if (inside && joined == w.text) {
          result.classBreaks.push_back(w.text + " -> " + pieces + "|");
          continue;
        }
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s %.2f %.2f %.2f %.2f -> ", w.text.c_str(), w.box.xMin, w.box.yMin, w.box.xMax,
                      w.box.yMax);
        result.differences.push_back(buf + pieces);
      }
      paragraph->lines.push_back(std::move(line));
    }
    block->paragraphs.push_back(std::move(paragraph));
    direction->blocks.push_back(std::move(block));
  }
  return result;
}

struct WordsCase {
  const char* file;
  int page;
  // pdftotext words on the page the lines have no words for.
  size_t differences;
  // The least share in percent of pdftotext's words that are one word of
  // the line; the others are several abutting ones.
  size_t wholePercent;
};

class WordsAgainstPdftotext : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsAgainstPdftotext, LineWordsMatchPdftotextsWords) {
  const WordsCase c = GetParam();
  const Comparison r = CompareWords(c.file, c.page, 0.5);
  ASSERT_GT(r.toolWords, 0u);
  std::string listed;
  for (const std::string& d : r.differences) listed += d + "\n";
  EXPECT_LE(r.differences.size(), c.differences) << c.file << "\n" << listed;
  // The rest break where letters or digits meet punctuation, or between
  // CJK characters, each a word of its own.
  EXPECT_GE(r.matched * 100, r.toolWords * c.wholePercent) << c.file;
  EXPECT_EQ(r.matched + r.classBreaks.size() + r.differences.size(), r.toolWords) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Corpus, WordsAgainstPdftotext,
                         ::testing::Values(WordsCase{"rl-text-lists.pdf", 0, 0, 85}, WordsCase{"lo-report.pdf", 0, 0, 85},
                                           // The formula line: glyphs without Unicode, a lowered
                                           // index pdftotext keeps apart, parentheses whose ink
                                           // leaves the font's box; and a URL.
                                           WordsCase{"tex-article.pdf", 0, 8, 80},
                                           // Ideographs and kana are one word each.
                                           WordsCase{"lo-cjk.pdf", 0, 0, 0},
                                           // Text at 0, 90, 180 and 270 degrees (45 is left out).
                                           WordsCase{"rl-rotation.pdf", 0, 0, 100}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace textedit
