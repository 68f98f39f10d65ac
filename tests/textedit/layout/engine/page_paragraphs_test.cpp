// The paragraphs of built corpus pages against those of their sources:
// each source paragraph is one model paragraph (white space normalised, a
// leading list label aside), and no model paragraph holds two. The known
// differences are listed with the analysis step that makes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/page_build_fixture.h"

namespace textedit {
namespace {

std::wstring Wide(const std::string& utf8) { return CPdfiumWideString::FromUTF8(utf8).ToStdWString(); }
std::string Narrow(const std::wstring& text) { return CPdfiumWideString(text).ToUTF8().c_str(); }

bool IsWideScript(wchar_t c) { return (c >= 0x2E80 && c < 0xE000) || (c >= 0xF900 && c <= 0xFFEF); }

// The length of a leading list label with its space: a bullet, one to
// three digits or one letter, the last two with an optional '.' or ')'.
size_t LabelLength(const std::wstring& t) {
  size_t i = 0;
  const auto isDigit = [&](size_t k) { return k < t.size() && t[k] >= L'0' && t[k] <= L'9'; };
  // A bullet glyph without Unicode reads as a C1 control (cmsy10's).
  if (!t.empty() && (t[0] == 0x2022 || t[0] == 0x2219 || t[0] == 0x25CF || (t[0] >= 0x80 && t[0] <= 0x9F) ||
                     (t[0] >= 0xE000 && t[0] <= 0xF8FF))) {
    i = 1;
  } else if (isDigit(0)) {
    while (i < 3 && isDigit(i)) ++i;
  } else if (!t.empty() && std::iswalpha(static_cast<wint_t>(t[0])) && t[0] < 0x80) {
    i = 1;
  } else {
    return 0;
  }
  if (i < t.size() && i > 0 && (t[i] == L'.' || t[i] == L')') && t[0] != 0x2022) ++i;
  return i < t.size() && t[i] == L' ' ? i + 1 : 0;
}

// White space normalised, without spaces next to CJK text (a line break
// there is no word break), and without leading list labels.
std::wstring Comparable(const std::wstring& text) {
  const std::wstring spaced = textedit_test::NormalizeSpaces(text);
  std::wstring out;
  for (size_t i = 0; i < spaced.size(); ++i) {
    if (spaced[i] == L' ' && i > 0 && i + 1 < spaced.size() &&
        (IsWideScript(spaced[i - 1]) || IsWideScript(spaced[i + 1]))) {
      continue;
    }
    out += spaced[i];
  }
  for (size_t n; (n = LabelLength(out)) > 0;) out.erase(0, n);
  return out;
}

std::vector<std::wstring> Lines(const std::string& text, bool hasTab) {
  std::vector<std::wstring> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (hasTab) line = line.substr(line.find('\t') + 1);
    out.push_back(Comparable(Wide(line)));
  }
  return out;
}

std::string Tool(const std::string& script) { return vantrel::testing::SourcePath("tests/textedit/layout/tools/" + script); }

struct Source {
  const char* file;
  // The model's pages compared (-1: all pages together).
  int page;
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.file << " page " << s.page; }

// The source paragraphs of a case.
std::vector<std::wstring> SourceParagraphs(const Source& s) {
  const std::string file = s.file;
  if (file == "tex-article.pdf") {
    std::ifstream in(vantrel::testing::SourcePath("tests/textedit/layout/data/tex_article_paragraphs.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return Lines(text.str(), false);
  }
  if (file == "rl-text-lists.pdf") {
    const auto r = vantrel::testing::RunTool(
        {"python3", Tool("content_text_groups.py"), vantrel::testing::CorpusPath(file), std::to_string(s.page + 1)});
    return Lines(r.output, false);
  }
  const std::string docx = vantrel::testing::CorpusPath("sources/" + file.substr(0, file.size() - 4) + ".docx");
  const auto r = vantrel::testing::RunTool({"python3", Tool("docx_paragraphs.py"), docx});
  return Lines(r.output, true);
}

std::vector<std::wstring> ModelParagraphs(const Source& s) {
  std::vector<std::wstring> out;
  for (int page = s.page < 0 ? 0 : s.page;; ++page) {
    auto built = textedit_test::BuildCorpusPage(s.file, page);
    if (!built.model) break;
    for (const auto& text : textedit_test::ModelParagraphs(*built.model)) out.push_back(Comparable(text));
    if (s.page >= 0) break;
  }
  return out;
}

struct KnownDifference {
  const char* file;
  int page;
  // The start of the source paragraph that no model paragraph equals.
  const char* source;
  // What the page build makes of it, and the step that does.
  const char* reason;
};

const KnownDifference kKnown[] = {
#include "tests/textedit/layout/data/known_paragraph_differences.inc"
};

class ParagraphsMatchTheSource : public ::testing::TestWithParam<Source> {};

TEST_P(ParagraphsMatchTheSource, EachSourceParagraphIsOneModelParagraph) {
  const Source s = GetParam();
  const auto expected = SourceParagraphs(s);
  ASSERT_FALSE(expected.empty()) << s.file;
  const auto model = ModelParagraphs(s);
  ASSERT_FALSE(model.empty()) << s.file;
  const std::multiset<std::wstring> have(model.begin(), model.end());
  std::set<std::string> knownUsed;
  for (const std::wstring& paragraph : expected) {
    const bool found = have.count(paragraph) > 0;
    const KnownDifference* known = nullptr;
    for (const auto& k : kKnown) {
      if (std::string(k.file) == s.file && k.page == s.page && paragraph.rfind(Wide(k.source), 0) == 0) known = &k;
    }
    if (known) {
      knownUsed.insert(known->source);
      EXPECT_FALSE(found) << s.file << ": listed as a difference but now matched: " << known->source;
      continue;
    }
    EXPECT_TRUE(found) << s.file << " page " << s.page << ": no model paragraph is \"" << Narrow(paragraph) << "\"";
  }
  for (const auto& k : kKnown) {
    if (std::string(k.file) == s.file && k.page == s.page) {
      EXPECT_TRUE(knownUsed.count(k.source)) << "stale entry: " << k.source;
    }
  }
  // No model paragraph holds two source paragraphs unless listed.
  for (const std::wstring& paragraph : model) {
    if (std::find(expected.begin(), expected.end(), paragraph) != expected.end()) continue;
    int held = 0;
    for (const std::wstring& e : expected) {
      if (e.size() >= 12 && paragraph.find(e) != std::wstring::npos) ++held;
    }
    if (held < 2) continue;
    bool listed = false;
    for (const auto& k : kKnown) {
      listed |= std::string(k.file) == s.file && k.page == s.page && paragraph.find(Wide(k.source)) != std::wstring::npos;
    }
    EXPECT_TRUE(listed) << s.file << ": one model paragraph holds " << held << ": " << Narrow(paragraph);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ParagraphsMatchTheSource,
                         ::testing::Values(Source{"lo-report.pdf", -1}, Source{"lo-cjk.pdf", -1},
                                           Source{"tex-article.pdf", 0}, Source{"rl-text-lists.pdf", 0},
                                           Source{"rl-text-lists.pdf", 1}, Source{"rl-text-lists.pdf", 2}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.size() - 4);
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name + (info.param.page < 0 ? "" : "_p" + std::to_string(info.param.page + 1));
                         });

}  // namespace
}  // namespace textedit
