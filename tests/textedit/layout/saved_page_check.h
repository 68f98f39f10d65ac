#pragma once

// Saving an edited corpus document and comparing one of its pages with
// the original: pdftoppm's images under the render tests' verdict, and
// pdftotext's words, each of which must have a word of the same text
// within 0.5 pt on the other side.

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace textedit_test {

// Saves the document whole into the scratch folder as `name`; the path,
// or empty when saving fails.
inline std::string SaveToScratch(CEngineDocument* document, const std::string& name) {
  CPdfiumMemoryFileWrite output;
  CPdfiumCreator creator(document->GetPdfDocument());
  if (!creator.Start(&output, 0) || creator.Continue(nullptr) != 0) return {};
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  if (!vantrel::testing::WriteFileBytes(path, output.GetBytes().data(), output.GetBytes().size())) return {};
  return path;
}

struct ToolWordBox {
  std::string text;
  double box[4];
};

// pdftotext's words of one page (0-based), boxes as it prints them.
inline std::vector<ToolWordBox> PdftotextWordBoxes(const std::string& path, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string html =
      vantrel::testing::RunToolUncached({"pdftotext", "-bbox-layout", "-f", n, "-l", n, path, "-"}).output;
  static const std::regex word(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  std::vector<ToolWordBox> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    ToolWordBox w;
    for (int k = 0; k < 4; ++k) w.box[k] = std::stod((*it)[k + 1]);
    w.text = (*it)[5];
    words.push_back(std::move(w));
  }
  return words;
}

// Empty when both pages have the same number of words and each of the
// original's has one of the same text within 0.5 pt; else what differs.
inline std::string CompareWordBoxes(std::vector<ToolWordBox> ours, const std::vector<ToolWordBox>& theirs) {
  if (ours.size() != theirs.size()) {
    return std::to_string(ours.size()) + " words against " + std::to_string(theirs.size());
  }
  for (const ToolWordBox& w : theirs) {
    auto match = ours.end();
    for (auto it = ours.begin(); it != ours.end() && match == ours.end(); ++it) {
      bool near = it->text == w.text;
      for (int k = 0; k < 4 && near; ++k) near = std::fabs(it->box[k] - w.box[k]) <= 0.5;
      if (near) match = it;
    }
    if (match == ours.end()) {
      char at[64];
      std::snprintf(at, sizeof at, " at %.2f,%.2f", w.box[0], w.box[1]);
      return "word \"" + w.text + "\"" + at + " has no counterpart";
    }
    ours.erase(match);
  }
  return {};
}

// Empty when page `page` of `saved` renders and reads as that of
// `original`; else what differs.
inline std::string CompareSavedPage(const std::string& original, const std::string& saved, int page) {
  const auto before = vantrel::testing::PdftoppmPage(original, page + 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(saved, page + 1, 72);
  if (before.rgb.empty() || before.width != after.width || before.height != after.height) {
    return "renders at another size";
  }
  const auto verdict = vantrel::testing::JudgeRender(after, before);
  if (!verdict.MatchesPixels() || !verdict.KeepsInk()) {
    return "renders differently: " + std::to_string(verdict.forth.withinShare) + " / " +
           std::to_string(verdict.back.withinShare) + " within, ink kept " + std::to_string(verdict.ink.keptShare);
  }
  return CompareWordBoxes(PdftotextWordBoxes(saved, page), PdftotextWordBoxes(original, page));
}

}  // namespace textedit_test
