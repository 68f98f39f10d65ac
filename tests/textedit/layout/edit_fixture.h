#pragma once

// Edits on built pages: finding a word of the model, making carets
// around it, regenerating the page's content and reading a saved page
// back with pdftotext.

#include <string>

#include "pdf/model/content/page_content_generator.h"
#include "tests/support/oracle.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_position.h"

namespace textedit_test {

// Where a word of the model is: its block and its indices.
struct WordPlace {
  textedit::CBaseBlock* block = nullptr;
  int32_t paragraph = 0;
  int32_t line = 0;
  int32_t item = 0;
  int32_t count = 0;
};

inline std::wstring ItemText(const textedit::CTextRun& item) {
  CPdfiumWideString text;
  item.GetText(&text);
  return text.ToStdWString();
}

// The `nth` (0-based) word of the model whose text is `word`.
inline WordPlace FindWord(textedit::CTextEditPage* model, const std::wstring& word, int nth = 0) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (size_t p = 0; p < block->paragraphs.size(); ++p) {
        const auto& lines = block->paragraphs[p]->lines;
        for (size_t l = 0; l < lines.size(); ++l) {
          for (size_t i = 0; i < lines[l]->items.size(); ++i) {
            const auto& item = *lines[l]->items[i];
            if (item.IsWord() && ItemText(item) == word && nth-- == 0) {
              return {block.get(), static_cast<int32_t>(p), static_cast<int32_t>(l), static_cast<int32_t>(i),
                      item.GetCharCount()};
            }
          }
        }
      }
    }
  }
  return {};
}

// The caret at (paragraph, line, item, character) of the block.
inline textedit::CPagePosition Caret(textedit::CBaseBlock* block, int32_t paragraph, int32_t line, int32_t item,
                                     int32_t character) {
  textedit::CPagePosition p;
  p.paragraphIndex = paragraph;
  p.lineIndex = line;
  p.itemIndex = item;
  p.charIndex = character;
  p.Resolve(block);
  return p;
}

inline textedit::CPagePosition BeforeWord(const WordPlace& w) {
  return Caret(w.block, w.paragraph, w.line, w.item, -1);
}
inline textedit::CPagePosition AfterWord(const WordPlace& w) {
  return Caret(w.block, w.paragraph, w.line, w.item, w.count - 1);
}

inline std::string Generate(CPdfiumPage* page) {
  CPageContentGenerator generator(page, false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

// pdftotext's text of one page (0-based), white space made single spaces.
inline std::string PdftotextPage(const std::string& path, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string raw = vantrel::testing::RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
  std::string out;
  bool space = false;
  for (char c : raw) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace textedit_test
