#pragma once

// Text objects as a host reaches them: a corpus file loaded into the
// public document, a page's content parsed, its text page from page slot
// 30 built; positions at the ends of pdftotext's words; the whole document
// saved through the public Save and the page's content read back.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_float_list.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_page_text_collections.h"
#include "api/public/pdf_quad_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_text_position.h"
#include "api/public/pdf_text_range_geometry.h"
#include "lib/library_wiring.h"
#include "hostapi/base/pdf_buffer.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/tool_words_fixture.h"

namespace public_text {

using textedit_test::ToolWord;

inline const char* const kSourceFiles[] = {"rl-text-lists.pdf", "lo-report.pdf", "lo-cjk.pdf", "tex-article.pdf",
                                           "rl-two-columns.pdf"};

// One page of a loaded document with its built text page.
struct HostPage {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPage> page;
  PdfRef<IPdfTextPage> text;
};

inline std::string FileBytes(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The document from `bytes`, page `index` parsed, its text page built in
// `mode`; members are null where a step failed.
inline HostPage OpenBytes(const std::string& bytes, int index = 0, uint32_t mode = 1) {
  WireLibrary();
  HostPage h;
  h.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(new pdf_api_test::SharedStorageStream(bytes));
  const uint32_t loaded = h.document->Load(stream.Get(), "", kPdfLengthToNul);
  if (loaded != kPdfLoadSuccess && loaded != kPdfLoadDamaged) return h;
  PdfRef<IPdfPages> pages(h.document->GetPages());
  if (!pages) return h;
  h.page = PdfRef<IPdfPage>(pages->GetPage(index));
  if (!h.page || !h.page->ParseContent()) return h;
  PdfRef<IPdfTextPage> text(h.page->GetTextPage());
  if (text && text->Build(mode, nullptr)) h.text = text;
  return h;
}

inline HostPage Open(const std::string& file, int index = 0, uint32_t mode = 1) {
  return OpenBytes(FileBytes(textedit_test::CorpusPath(file)), index, mode);
}

inline IPdfWideString* Text(const std::wstring& text) { return NewWideStringFromCString(text); }

inline std::wstring Str(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  return held ? std::wstring(held->GetString(), held->GetLength()) : std::wstring();
}

inline IPdfBuffer* Buffer(const std::vector<uint8_t>& bytes) { return NewBuffer(new std::vector<uint8_t>(bytes), true); }

inline std::vector<uint8_t> BytesOf(IPdfBuffer* buffer) {
  if (!buffer || !buffer->GetData()) return {};
  return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

// Every element of a collection whose enumerator writes object pointers.
template <typename T>
std::vector<PdfRef<T>> Elements(IPdfTextCollection* collection) {
  std::vector<PdfRef<T>> out;
  if (!collection) return out;
  PdfRef<IPdfTextEnumerator> e(collection->GetForwardEnumerator());
  while (e && e->MoveNext()) {
    T* element = nullptr;
    if (e->GetCurrent(&element)) out.push_back(PdfRef<T>(element));
  }
  return out;
}

inline std::vector<PdfRef<IPdfTextEditor>> Paragraphs(IPdfTextPage* text) {
  PdfRef<IPdfPageParagraphCollection> all(text->GetParagraphs());
  return Elements<IPdfTextEditor>(all.Get());
}

inline std::vector<PdfRef<IPdfTextBlock>> Blocks(IPdfTextPage* text) {
  PdfRef<IPdfPageBlockCollection> all(text->GetBlocks());
  return Elements<IPdfTextBlock>(all.Get());
}

inline std::vector<PdfQuad> Quads(IPdfQuadList* list) {
  PdfRef<IPdfQuadList> held(list);
  std::vector<PdfQuad> out;
  if (!held) return out;
  PdfRef<IPdfTextEnumerator> e(held->GetForwardEnumerator());
  while (e && e->MoveNext()) {
    PdfQuad q{};
    if (e->GetCurrent(&q)) out.push_back(q);
  }
  return out;
}

struct Box {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  void Add(const PdfQuad& q) {
    for (const PdfQuadPoint& p : q.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  bool Holds(float x, float y, float slack = 0.5f) const {
    return x >= left - slack && x <= right + slack && y >= bottom - slack && y <= top + slack;
  }
};

inline Box BoxOf(const std::vector<PdfQuad>& quads) {
  Box b;
  for (const PdfQuad& q : quads) b.Add(q);
  return b;
}

// A caret at the paragraph's start: placed at its middle, then moved.
inline PdfRef<IPdfTextPosition> ParagraphStart(IPdfTextEditor* paragraph) {
  const PdfQuad q = paragraph->GetBounds();
  const PdfPoint middle{(q.points[0].x + q.points[2].x) / 2, (q.points[0].y + q.points[2].y) / 2};
  PdfRef<IPdfTextPosition> p(paragraph->GetPositionAtPoint(&middle));
  if (p) p->MoveTo(kPdfTextMoveParagraphStart);
  return p;
}

// The paragraph's whole text, from its start to its end.
inline std::wstring ParagraphText(IPdfTextEditor* paragraph) {
  PdfRef<IPdfTextPosition> start = ParagraphStart(paragraph);
  if (!start) return L"<no position>";
  PdfRef<IPdfTextPosition> end(start->Clone());
  end->MoveTo(kPdfTextMoveParagraphEnd);
  return Str(paragraph->GetText(start.Get(), end.Get()));
}

inline std::string Narrow(const std::u32string& text) {
  std::string s;
  for (char32_t c : text) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

inline std::string Describe(const std::string& file, const ToolWord& w) {
  return file + " \"" + Narrow(w.text) + "\" at " + std::to_string(w.box.left) + "," + std::to_string(w.box.bottom);
}

// The carets before and after a word from the range geometry: clicks in
// the left eighth of its first character and the right eighth of its last.
inline void WordEnds(IPdfTextRangeGeometry* range, const ToolWord& w, PdfRef<IPdfTextPosition>* before,
                     PdfRef<IPdfTextPosition>* after) {
  const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
  const float y = (w.box.bottom + w.box.top) / 2;
  const PdfPoint a{w.box.left + width / 8, y};
  const PdfPoint b{w.box.right - width / 8, y};
  *before = PdfRef<IPdfTextPosition>(range->GetPositionAtPoint(&a));
  *after = PdfRef<IPdfTextPosition>(range->GetPositionAtPoint(&b));
}

// Saves the whole document through the public Save into the scratch
// folder as `name`; the path, or empty when saving fails.
inline std::string Save(IPdfDocument* document, const std::string& name) {
  PdfRef<pdf_api_test::SharedStorageStream> out(new pdf_api_test::SharedStorageStream(std::string()));
  if (!document->Save(out.Get(), nullptr)) return {};
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  if (!vantrel::testing::WriteFileBytes(path, out->Bytes().data(), out->Bytes().size())) return {};
  return path;
}

// The decoded content of page `index` (0-based) of a saved file, the
// pieces of a content array joined, as mutool reads them.
inline std::string ContentBytes(const std::string& path, int index = 0) {
  const std::string at = "pages/" + std::to_string(index + 1) + "/Contents";
  std::string bytes = vantrel::testing::RunToolUncached({"mutool", "show", "-b", path, at}).output;
  if (bytes.empty() || bytes[0] != '[') return bytes;
  std::string joined;
  for (int k = 0;; ++k) {
    const auto piece = vantrel::testing::RunToolUncached({"mutool", "show", "-b", path, at + "/" + std::to_string(k)});
    if (piece.exitCode != 0 || piece.output.empty()) break;
    joined += piece.output;
    if (k > 64) break;
  }
  return joined;
}

// The page's content generated and the document saved; its content bytes.
inline std::string GenerateAndRead(const HostPage& h, const std::string& name, std::string* path = nullptr) {
  if (!h.page->GenerateContent()) return "(not generated)";
  const std::string saved = Save(h.document.Get(), name);
  if (path) *path = saved;
  return saved.empty() ? "(not saved)" : ContentBytes(saved);
}

inline int QpdfCheck(const std::string& path) {
  return vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode;
}

// Runs of white space made one space, the ends trimmed.
inline std::u32string Squeeze(const std::u32string& text) {
  std::u32string out;
  bool space = false;
  for (char32_t c : text) {
    const bool white = c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == U'\f';
    if (white) {
      space = !out.empty();
      continue;
    }
    if (space) out += U' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace public_text
