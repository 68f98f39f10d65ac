/*
 * Runs a content writer over selected pages of a corpus file and compares the saved result with
 * the source through outside tools. Forms are processed before the pages that draw them, and the
 * document is saved once, after all selected pages. The checks then go from structure to rendering
 * to word positions and stop at the first failure, whose description is the return value. An empty
 * string therefore means that every check passed.
 */
#include "tests/pdf/model/content/corpus_content_check.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace contenttest {

namespace {

// Forms of a holder, innermost first, each stream once.
bool ProcessForms(CPdfiumPageObjects* holder, std::set<const void*>* done, const ContentProcessor& process,
                  int depth) {
  // Stops forms that draw each other in a circle. Going too deep counts as success, so such a file
  // is still checked on the rest.
  if (depth > 32) return true;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumFormObject* form = CPdfiumPageObjects::GetObjectAt(pos)->AsForm();
    if (!form || !form->GetForm()) continue;
    if (!ProcessForms(form->GetForm(), done, process, depth + 1)) return false;
    // The set is keyed by stream and shared by all pages of a run, so a form drawn on pages 1 and
    // 2 is processed on page 1 only. The insertion comes after the recursion, which puts inner
    // forms first.
    if (!done->insert(form->GetForm()->GetStream()).second) continue;
    if (!process(form->GetForm(), true)) return false;
  }
  return true;
}

// The box holds the left, top, right and bottom edges in points, in the order of the keys read
// below.
struct Word {
  std::string text;
  double box[4];
};

// pdftotext's words of each page (1-based) of a file.
std::map<int, std::multimap<std::string, Word>> PdftotextWords(const std::string& path) {
  std::map<int, std::multimap<std::string, Word>> pages;
  const auto result = vantrel::testing::RunToolUncached({"pdftotext", "-bbox-layout", path, "-"});
  std::istringstream lines(result.output);
  std::string line;
  int page = 0;
  while (std::getline(lines, line)) {
    if (line.find("<page ") != std::string::npos) {
      ++page;
      continue;
    }
    const size_t at = line.find("<word ");
    if (at == std::string::npos) continue;
    Word word;
    const char* keys[] = {"xMin=\"", "yMin=\"", "xMax=\"", "yMax=\""};
    for (int k = 0; k < 4; ++k) {
      const size_t p = line.find(keys[k]);
      // Reading starts just behind the opening quote and atof stops at the closing one. A missing
      // key leaves 0 for that edge.
      word.box[k] = p == std::string::npos ? 0 : std::atof(line.c_str() + p + std::string(keys[k]).size());
    }
    const size_t open = line.find('>', at);
    const size_t close = line.find("</word>", open);
    if (open == std::string::npos || close == std::string::npos) continue;
    // The text stays escaped as the tool wrote it, which does no harm because both files are read
    // the same way.
    word.text = line.substr(open + 1, close - open - 1);
    pages[page].emplace(word.text, word);
  }
  return pages;
}

// Empty when every word of `theirs` has a word of the same text in `ours`
// within 0.5 pt, and the counts agree.
std::string CompareWords(const std::multimap<std::string, Word>& ours, const std::multimap<std::string, Word>& theirs) {
  // With equal counts, finding a partner for every word of theirs also proves that ours has no
  // extra one.
  if (ours.size() != theirs.size()) {
    return std::to_string(ours.size()) + " words against " + std::to_string(theirs.size());
  }
  // Works on a copy, since each match is taken out. Otherwise two words "the" on a page could both
  // be matched to a single one.
  std::multimap<std::string, Word> left = ours;
  for (const auto& [text, word] : theirs) {
    auto [first, last] = left.equal_range(text);
    auto match = last;
    for (auto it = first; it != last; ++it) {
      bool near = true;
      for (int k = 0; k < 4; ++k) near &= std::abs(it->second.box[k] - word.box[k]) <= 0.5;
      if (near) {
        match = it;
        break;
      }
    }
    // The end of the range of equal texts doubles as the mark for no match, including when the
    // text does not occur at all.
    if (match == last) {
      return "word \"" + text + "\" at " + std::to_string(word.box[0]) + "," + std::to_string(word.box[1]) +
             " has no counterpart";
    }
    left.erase(match);
  }
  return {};
}

}  // namespace

std::vector<std::string> ContentCheckFiles() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("rl-", 0) == 0 || name.rfind("lo-", 0) == 0 || name.rfind("tex-article", 0) == 0 ||
        name == "gs-manpage.pdf") {
      names.push_back(name);
    }
  }
  names.push_back("real/luatex.pdf");
  return names;
}

std::vector<int> ContentCheckPages(const std::string& name, int pageCount) {
  std::vector<int> pages;
  // With a step of 10, a file of 25 pages is checked on indexes 0, 10 and 20.
  const int step = name == "real/luatex.pdf" ? 10 : 1;
  for (int i = 0; i < pageCount; i += step) pages.push_back(i);
  return pages;
}

std::string ProcessAndCheck(const std::string& name, const ContentProcessor& process) {
  const std::string source = vantrel::testing::CorpusPath(name);
  auto opened = rendertest::OpenFile(source);
  if (!opened->document) return "does not open";
  const int pageCount = opened->document->GetPageCount();
  const std::vector<int> pages = ContentCheckPages(name, pageCount);
  {
    // The parsed pages stay alive until the last one is processed and are released at the end of
    // this block, before the document is saved.
    std::vector<std::unique_ptr<rendertest::ParsedPage>> parsed;
    std::set<const void*> done;
    for (int index : pages) {
      auto page = std::make_unique<rendertest::ParsedPage>(opened->document, index);
      if (!ProcessForms(page.get(), &done, process, 0)) return "a form of page " + std::to_string(index + 1) + " failed";
      if (!process(page.get(), false)) return "page " + std::to_string(index + 1) + " failed";
      parsed.push_back(std::move(page));
    }
  }
  CPdfiumMemoryFileWrite output;
  CPdfiumCreator creator(opened->document);
  if (!creator.Start(&output, 0) || creator.Continue(nullptr) != 0) return "save failed";
  std::string base = name;
  // Turns real/luatex.pdf into real_luatex.pdf, so the scratch directory needs no subdirectory.
  for (char& c : base)
    if (c == '/') c = '_';
  const std::string saved = vantrel::testing::ScratchDir() + "/" + base;
  if (!vantrel::testing::WriteFileBytes(saved, output.GetBytes().data(), output.GetBytes().size())) {
    return "cannot write " + saved;
  }
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", saved});
  // qpdf exits with 3 for warnings alone, so a file with mere warnings fails as well.
  if (check.exitCode != 0) return "qpdf --check: exit " + std::to_string(check.exitCode) + "\n" + check.output;

  for (int index : pages) {
    const rendertest::RgbImage before = rendertest::PdftoppmPage(source, index + 1, 72);
    const rendertest::RgbImage after = rendertest::PdftoppmPage(saved, index + 1, 72);
    // An empty source image means that pdftoppm gave no picture, which would leave nothing to
    // compare.
    if (before.width != after.width || before.height != after.height || before.rgb.empty()) {
      return "page " + std::to_string(index + 1) + " renders at another size";
    }
    // Each image serves once as the reference, and either direction can fail the page. The picture
    // of the failed page is kept beside the saved file: index 2 gives a name ending in ".3.png".
    for (const auto& c : {rendertest::CompareImages(after, before), rendertest::CompareImages(before, after)}) {
      if (c.withinShare < 0.95 || c.meanDifference > 8) {
        rendertest::WritePng(after, saved + "." + std::to_string(index + 1) + ".png");
        return "page " + std::to_string(index + 1) + " renders differently: " + std::to_string(c.withinShare) +
               " within, mean " + std::to_string(c.meanDifference);
      }
    }
  }
  const auto wordsBefore = PdftotextWords(source);
  const auto wordsAfter = PdftotextWords(saved);
  for (int index : pages) {
    const auto found = wordsAfter.find(index + 1);
    const auto expected = wordsBefore.find(index + 1);
    const std::multimap<std::string, Word> none;
    // A page missing from a result counts as a page with no words. Missing from both passes;
    // missing from one fails on the counts unless the other has no words either.
    const std::string problem = CompareWords(found == wordsAfter.end() ? none : found->second,
                                             expected == wordsBefore.end() ? none : expected->second);
    if (!problem.empty()) return "page " + std::to_string(index + 1) + ": " + problem;
  }
  return {};
}

}  // namespace contenttest
