/*
 * Supplies the helpers with which block tests choose text, place carets, wrap values as host
 * objects and predict where a word lands after a transform. PickBlock and WordOutside walk the
 * model's blocks and accept a word only if CountWord finds it once in the tool's list, so a later
 * FindWord by text alone is unambiguous. MapBox then carries the old box through the edit's
 * matrix, and BoxesNear compares it with the box read from the saved file. Block and word pointers
 * handed out here point into the model or list passed in, which must outlive them.
 */
#pragma once

// Block objects over corpus pages built into page models: picking blocks
// and words that pdftotext shows once, carets, host strings, buffers and
// fonts, and the saved page read back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_font_object.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/pdf_text_block.h"
#include "hostapi/text/text_objects.h"

namespace text_block_test {

// Releases a library object when it goes.
template <class T>
struct Held {
  // Held takes over one reference without adding its own. Tests also assign p directly; do that
  // only while it is null, because an overwritten object is not released.
  T* p = nullptr;
  Held() = default;
  explicit Held(T* object) : p(object) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T* get() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// Lists the blocks direction by direction. The pointers are borrowed and hold only while the model
// keeps those blocks.
inline std::vector<textedit::CBaseBlock*> AllBlocks(textedit::CTextEditPage* model) {
  std::vector<textedit::CBaseBlock*> blocks;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) blocks.push_back(block.get());
  }
  return blocks;
}

// Compares addresses and does not read through `block`, so the question may be asked of a block
// that an edit has removed.
inline bool IsOnModel(textedit::CTextEditPage* model, const textedit::CBaseBlock* block) {
  for (textedit::CBaseBlock* b : AllBlocks(model)) {
    if (b == block) return true;
  }
  return false;
}

// All or nothing: one character outside 33 to 126, a space included, empties the whole result, so
// "a b" gives "" and not "ab".
inline std::string Ascii(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c < 33 || c > 126) return {};
    out += static_cast<char>(c);
  }
  return out;
}

// The ASCII words of a block, four characters or longer.
inline std::vector<std::string> BlockWords(const textedit::CBaseBlock* block) {
  std::vector<std::string> words;
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        if (!item->IsWord()) continue;
        const std::string word = Ascii(textedit_test::ItemText(*item));
        // The length test also drops the empty string that Ascii returns for words with other
        // characters.
        if (word.size() >= 4) words.push_back(word);
      }
    }
  }
  return words;
}

inline int CountWord(const std::vector<textedit_test::ToolWordBox>& words, const std::string& text) {
  int n = 0;
  for (const auto& w : words) n += w.text == text ? 1 : 0;
  return n;
}

// `nth` counts matches from zero and is lowered only on a match, since && tests the text first:
// with nth = 1 the first match is passed over and the second returned.
inline const textedit_test::ToolWordBox* FindWord(const std::vector<textedit_test::ToolWordBox>& words,
                                                  const std::string& text, int nth = 0) {
  for (const auto& w : words) {
    if (w.text == text && nth-- == 0) return &w;
  }
  return nullptr;
}

// A block of the model and one of its words that pdftotext shows once on
// the page; the block holds at least `minWords` such words.
struct PickedBlock {
  textedit::CBaseBlock* block = nullptr;
  std::string word;
};

inline PickedBlock PickBlock(textedit::CTextEditPage* model, const std::vector<textedit_test::ToolWordBox>& words,
                             size_t minWords = 1) {
  for (textedit::CBaseBlock* block : AllBlocks(model)) {
    // minWords must be at least 1, because front() below needs a non-empty list.
    std::vector<std::string> unique;
    for (const std::string& w : BlockWords(block)) {
      if (CountWord(words, w) == 1) unique.push_back(w);
    }
    if (unique.size() >= minWords) return {block, unique.front()};
  }
  return {};
}

// A word of the page outside `block` that pdftotext shows once.
inline std::string WordOutside(textedit::CTextEditPage* model, const textedit::CBaseBlock* block,
                               const std::vector<textedit_test::ToolWordBox>& words) {
  for (textedit::CBaseBlock* other : AllBlocks(model)) {
    if (other == block) continue;
    for (const std::string& w : BlockWords(other)) {
      if (CountWord(words, w) == 1) return w;
    }
  }
  return {};
}

// `character` names the character the caret stands after, so -1 puts it before the item's first
// one.
inline textedit::CTextCursor CursorAt(textedit::CBaseBlock* block, int32_t paragraph, int32_t line, int32_t item,
                                      int32_t character) {
  textedit::CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(block, paragraph, line, item, character), block);
  return cursor;
}

// The caret after the last character of the paragraph.
inline textedit::CTextCursor ParagraphEnd(textedit::CBaseBlock* block, int32_t paragraph) {
  // The paragraph must have at least one line, as back() is called on the list below.
  const auto& lines = block->paragraphs[static_cast<size_t>(paragraph)]->lines;
  const int32_t line = static_cast<int32_t>(lines.size()) - 1;
  const auto& items = lines.back()->items;
  const int32_t item = static_cast<int32_t>(items.size()) - 1;
  // A last item of three characters gives index 2; a last line without items gives -1 for both
  // item and character.
  return CursorAt(block, paragraph, line, item, items.empty() ? -1 : items.back()->GetCharCount() - 1);
}

inline IPdfWideString* Text(const std::wstring& text) { return NewWideStringFromCString(text); }

inline IPdfBuffer* Buffer(const std::vector<uint8_t>& bytes) {
  return NewBuffer(new std::vector<uint8_t>(bytes), true);
}

// A null or dataless buffer reads as no bytes, so two failed buffers would compare equal; check
// the pointers first.
inline std::vector<uint8_t> BytesOf(IPdfBuffer* buffer) {
  if (!buffer || !buffer->GetData()) return {};
  return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

// A font object over the font of the page's first text object.
inline IPdfFontObject* PageFont(CEngineDocument* document, CPdfiumPage* page) {
  // Text objects without a font are passed over; a page with none that has one gives null.
  for (auto pos = page->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    if (CPdfiumTextObject* text = CPdfiumPageObjects::GetObjectAt(pos)->AsText()) {
      if (text->GetFont()) return CreateFontObject(document, text->GetFont(), false);
    }
  }
  return nullptr;
}

inline textedit::CBaseBlock* EngineBlock(IPdfTextBlock* block) { return GetEngineBlock(block); }

// Exit code 0 means neither errors nor warnings; qpdf returns 3 for warnings alone, so a test for
// 0 refuses those too.
inline int QpdfCheck(const std::string& path) {
  return vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode;
}

// The page box a pdftotext word (y downwards) has after the page-space
// transform `m`, on a page `height` points high.
inline textedit_test::ToolWordBox MapBox(const textedit_test::ToolWordBox& w, const CPdfiumMatrix& m,
                                         double height) {
  const double xs[2] = {w.box[0], w.box[2]};
  // The y axis is flipped before the transform and back after it. On a 792 point page a word at y
  // 100 to 112 becomes 680 to 692; moved by -50 it is 630 to 642, which flips back to 150 to 162.
  const double ys[2] = {height - w.box[3], height - w.box[1]};
  // The limits start inside out, so that the first corner sets all four. All four corners are
  // mapped because a rotation changes which of them is lowest or leftmost.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (double x : xs) {
    for (double y : ys) {
      const CPdfiumPoint p = m.Transform(CPdfiumPoint(static_cast<float>(x), static_cast<float>(y)));
      x0 = std::min(x0, static_cast<double>(p.x));
      x1 = std::max(x1, static_cast<double>(p.x));
      y0 = std::min(y0, static_cast<double>(p.y));
      y1 = std::max(y1, static_cast<double>(p.y));
    }
  }
  textedit_test::ToolWordBox out = w;
  out.box[0] = x0;
  out.box[1] = height - y1;
  out.box[2] = x1;
  out.box[3] = height - y0;
  return out;
}

inline std::string BoxText(const textedit_test::ToolWordBox& w) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", w.box[0], w.box[1], w.box[2], w.box[3]);
  return text;
}

inline bool BoxesNear(const textedit_test::ToolWordBox& a, const textedit_test::ToolWordBox& b, double tolerance) {
  // Each edge is compared by itself, and a difference of exactly `tolerance` still passes.
  for (int k = 0; k < 4; ++k) {
    if (std::fabs(a.box[k] - b.box[k]) > tolerance) return false;
  }
  return true;
}

}  // namespace text_block_test
