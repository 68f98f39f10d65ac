#pragma once

// Corpus pages built into text-editing models, and their paragraphs as
// plain text.

#include <memory>
#include <string>
#include <vector>

#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit_test {

struct BuiltPage {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<textedit::CTextEditPage> model;
};

inline BuiltPage BuildCorpusPage(const std::string& name, int index, uint32_t mode = 1) {
  BuiltPage page;
  page.loaded = model_test::LoadCorpusPage(name, index);
  if (!page.loaded->Platform()) return page;
  page.model = textedit::CTextEditPage::Create(page.loaded->document.get(), page.loaded->Platform(), mode);
  page.model->Build({});
  return page;
}

// The text of a line: its words' texts, a space for each space item.
inline std::wstring LineText(const textedit::CEditLine& line) {
  std::wstring text;
  for (const auto& item : line.items) {
    if (!item->IsWord()) {
      text += L' ';
      continue;
    }
    CPdfiumWideString word;
    item->GetText(&word);
    text += word.ToStdWString();
  }
  return text;
}

// Runs of white space made one space, the ends trimmed.
inline std::wstring NormalizeSpaces(const std::wstring& text) {
  std::wstring out;
  bool space = false;
  for (wchar_t c : text) {
    const bool white = c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == 0xA0;
    if (white) {
      space = !out.empty();
      continue;
    }
    if (space) out += L' ';
    space = false;
    out += c;
  }
  return out;
}

inline std::wstring ParagraphText(const textedit::CEditParagraph& paragraph) {
  std::wstring text;
  for (const auto& line : paragraph.lines) {
    if (!text.empty()) text += L' ';
    text += LineText(*line);
  }
  return NormalizeSpaces(text);
}

// Every paragraph of the model, directions, blocks and paragraphs in order.
inline std::vector<std::wstring> ModelParagraphs(const textedit::CTextEditPage& model) {
  std::vector<std::wstring> out;
  for (const auto& direction : model.GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) out.push_back(ParagraphText(*paragraph));
    }
  }
  return out;
}

}  // namespace textedit_test
