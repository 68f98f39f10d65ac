#pragma once

// Edited copies of corpus files, made with the library's own objects and
// saved through the public Save: on page 1 one word has its letters in
// reverse order (a word of the same length and the same glyphs, so the
// line keeps its width); on page 2 a paragraph is created in empty space
// through the public text page; page 3 is removed.

#include <algorithm>
#include <string>
#include <vector>

#include "api/public/pdf_font_object.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_text_page.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"
#include "hostapi/text/text_objects.h"

namespace compare_test {

// Where each corpus file has room for a new paragraph on page 2 (PDF
// space: two corners of its frame).
struct CopySource {
  const char* file;
  PdfPoint a;
  PdfPoint b;
};

inline const CopySource kCopySources[] = {
    {"lo-report.pdf", {72, 95}, {400, 65}},
    {"rl-text-lists.pdf", {72, 60}, {400, 30}},
};

struct EditedCopy {
  std::string original;
  std::string edited;
  // The word on page 1 before and after.
  std::wstring oldWord;
  std::wstring newWord;
  std::wstring inserted;
  std::string failure;
};

inline bool AlphabeticWord(const std::wstring& text) {
  if (text.size() < 5 || text.size() > 9) return false;
  for (wchar_t c : text) {
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) return false;
  }
  std::wstring reversed(text.rbegin(), text.rend());
  return reversed != text;
}

// Reverses the codes of characters first..last of `text` (kerning items
// stay where they are), then recomputes its positions.
inline void ReverseChars(CPdfiumTextObject* text, int32_t first, int32_t last) {
  std::vector<uint32_t> codes = text->GetCharCodes();
  std::vector<size_t> items;
  int32_t index = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
    if (index >= first && (last < 0 || index <= last)) items.push_back(i);
    ++index;
  }
  for (size_t i = 0, j = items.size(); i + 1 < j; ++i, --j) std::swap(codes[items[i]], codes[items[j - 1]]);
  text->SetCharData(codes, text->GetCharPositions());
  text->RecalcPositions();
}

// Reverses the first fitting word of page 1 that stands between two other
// words of its line; false when there is none.
inline bool ReverseOneWord(IPdfPage* page, EditedCopy* copy) {
  PdfRef<IPdfTextPage> text(page->GetTextPage());
  if (!text || !text->Build(4, nullptr)) return false;
  textedit::CTextEditPage* model = GetEngineModel(text.Get());
  if (!model) return false;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (const auto& line : paragraph->lines) {
          std::vector<textedit::CTextRun*> words;
          for (const auto& run : line->items) {
            if (run && run->IsWord()) words.push_back(run.get());
          }
          for (size_t k = 1; k + 1 < words.size(); ++k) {
            textedit::CTextRun* run = words[k];
            if (run->Segments().size() != 1) continue;
            CPdfiumWideString raw;
            run->GetText(&raw);
            const std::wstring word = raw.ToStdWString();
            if (!AlphabeticWord(word)) continue;
            const textedit::CTextRunSegment& segment = run->Segments()[0];
            CPdfiumTextObject* object = textedit::EntryTextObject(segment.entry);
            if (!object) continue;
            ReverseChars(object, segment.first, segment.last);
            copy->oldWord = word;
            copy->newWord = std::wstring(word.rbegin(), word.rend());
            return true;
          }
        }
      }
    }
  }
  return false;
}

inline PdfRef<IPdfFontObject> DejaVuSans(IPdfDocument* document) {
  sysfonts_test::InstallPinnedFonts();
  CTFontRef installed = CreateCTFontFromName("DejaVu Sans", 0);
  CEngineDocument* engine = GetEngineDocumentWrapper(document);
  if (!installed || !engine) return PdfRef<IPdfFontObject>();
  CPdfiumFont* font = AddSystemFontToDocument(engine->GetPdfDocument(), installed, false);
  return PdfRef<IPdfFontObject>(font ? CreateFontObject(engine, font, false) : nullptr);
}

// Makes and saves the edited copy of `source` into the scratch folder.
inline EditedCopy MakeEditedCopy(const CopySource& source) {
  EditedCopy copy;
  copy.original = textedit_test::CorpusPath(source.file);
  public_text::HostPage h = public_text::OpenBytes(public_text::FileBytes(copy.original), 0, 4);
  if (!h.page) {
    copy.failure = "page 1 did not open";
    return copy;
  }
  if (!ReverseOneWord(h.page.Get(), &copy)) {
    copy.failure = "no word to change on page 1";
    return copy;
  }
  if (!h.page->GenerateContent()) {
    copy.failure = "page 1 not written";
    return copy;
  }
  PdfRef<IPdfPages> pages(h.document->GetPages());
  PdfRef<IPdfPage> second(pages->GetPage(1));
  if (!second || !second->ParseContent()) {
    copy.failure = "page 2 did not open";
    return copy;
  }
  PdfRef<IPdfTextPage> text(second->GetTextPage());
  if (!text || !text->Build(1, nullptr)) {
    copy.failure = "page 2 has no text page";
    return copy;
  }
  PdfRef<IPdfFontObject> font = DejaVuSans(h.document.Get());
  if (!font) {
    copy.failure = "no DejaVu Sans";
    return copy;
  }
  copy.inserted = L"Inserted words stand here";
  PdfRef<IPdfWideString> words(public_text::Text(copy.inserted));
  IPdfTextEditor* made = nullptr;
  PdfRef<IPdfEditStep> step(text->CreateParagraph(&made, source.a, source.b, font.Get(), words.Get(), 12));
  PdfRef<IPdfTextEditor> created(made);
  if (!step || !created || !second->GenerateContent()) {
    copy.failure = "no paragraph on page 2";
    return copy;
  }
  PdfRef<IPdfPage> third(pages->GetPage(2));
  if (!third || !pages->RemovePage(third.Get())) {
    copy.failure = "page 3 not removed";
    return copy;
  }
  copy.edited = public_text::Save(h.document.Get(), std::string("edited-") + source.file);
  if (copy.edited.empty()) copy.failure = "not saved";
  return copy;
}

}  // namespace compare_test
