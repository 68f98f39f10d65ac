#pragma once

// Paragraph objects over corpus pages built into page models: picking a
// paragraph, carets in it, a host collection of floats, and the saved
// page as pdftotext, pdffonts and qpdf see it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_editor.h"
#include "tests/support/oracle.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/text_cursor.h"
#include "hostapi/text/pdf_text_editor.h"
#include "hostapi/text/text_enumerator.h"

namespace editor_test {

using textedit::CBaseBlock;
using textedit::CEditParagraph;

struct Place {
  CBaseBlock* block = nullptr;
  int32_t index = -1;
  CEditParagraph* paragraph = nullptr;
};

// The first paragraph of the model with at least `lines` lines whose first
// line holds at least `words` words, and whose layout kind is `kind` (0:
// any).
inline Place FindParagraph(textedit::CTextEditPage* model, size_t lines, size_t words, uint32_t kind = 0) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (size_t p = 0; p < block->paragraphs.size(); ++p) {
        CEditParagraph* paragraph = block->paragraphs[p].get();
        if (paragraph->lines.size() < lines || paragraph->lines.empty()) continue;
        size_t n = 0;
        for (const auto& item : paragraph->lines[0]->items) n += item->IsWord() ? 1 : 0;
        if (n < words) continue;
        if (kind != 0 && paragraph->GetLayoutKind() != kind) continue;
        return {block.get(), static_cast<int32_t>(p), paragraph};
      }
    }
  }
  return {};
}

inline PdfRef<CPdfTextEditor> MakeEditor(CEditParagraph* paragraph) {
  return PdfRef<CPdfTextEditor>(CPdfTextEditor::Create(paragraph));
}

// The cursor at (line, item, character) of the place's paragraph.
inline textedit::CTextCursor CursorAt(const Place& place, int32_t line, int32_t item, int32_t character) {
  textedit::CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(place.block, place.index, line, item, character), place.block);
  return cursor;
}

// A host collection of floats, as SetLineOffsets reads one.
struct FloatTraits {
  using Element = float;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
  static bool Write(const float& value, void*, void* out) {
    *static_cast<float*>(out) = value;
    return true;
  }
  static void WriteNone(void* out) { *static_cast<float*>(out) = 0.0f; }
};

class FloatValues final : public CPdfRefCounted<IPdfTextCollection> {
 public:
  explicit FloatValues(std::vector<float> values, bool enumerates = true)
      : values_(std::move(values)), enumerates_(enumerates) {}
  bool IsEmpty() override { return values_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override {
    if (!enumerates_) return nullptr;
    return CTextEnumerator<FloatTraits>::Create(values_.data(), values_.data() + values_.size(), nullptr, false);
  }
  IPdfTextEnumerator* GetReverseEnumerator() override { return nullptr; }
  int32_t GetCount() override { return static_cast<int32_t>(values_.size()); }

 private:
  ~FloatValues() override = default;
  std::vector<float> values_;
  bool enumerates_;
};

// The page's content regenerated and the whole document saved; the path.
inline std::string GenerateAndSave(const textedit_test::BuiltPage& page, const std::string& name) {
  textedit_test::Generate(page.loaded->Platform());
  return textedit_test::SaveToScratch(page.loaded->document.get(), name);
}

// qpdf --check's verdict on a saved file: empty when clean.
inline std::string QpdfProblems(const std::string& path) {
  const auto result = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  if (result.exitCode == 0) return {};
  return "qpdf --check exit " + std::to_string(result.exitCode) + ": " + result.output;
}

// The height of a page (0-based) as pdftotext -bbox-layout gives it.
inline double PageHeight(const std::string& path, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string html =
      vantrel::testing::RunToolUncached({"pdftotext", "-bbox-layout", "-f", n, "-l", n, path, "-"}).output;
  const size_t at = html.find("height=\"");
  return at == std::string::npos ? 0.0 : std::stod(html.substr(at + 8));
}

inline const textedit_test::ToolWordBox* FindToolWord(const std::vector<textedit_test::ToolWordBox>& words,
                                                        const std::string& text) {
  for (const auto& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

}  // namespace editor_test
