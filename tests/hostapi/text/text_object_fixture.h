#pragma once

// Page models for the tests of the public text objects: corpus pages and
// one-page PDFs drawn from a content stream, built as the text page builds
// them, with helpers that find a word's run and put positions around it.

#include <memory>
#include <string>

#include "api/public/pdf_text_line.h"
#include "api/public/pdf_text_position.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_objects.h"

namespace textedit_test {

// A page built from a content stream over Helvetica as /F1.
inline BuiltPage BuildContentPage(const std::string& content,
                                  const std::string& resources = model_test::kHelveticaResources) {
  BuiltPage page;
  page.loaded = model_test::LoadPage(model_test::OnePagePdf(content, resources));
  if (!page.loaded->Platform()) return page;
  page.model = textedit::CTextEditPage::Create(page.loaded->document.get(), page.loaded->Platform(), 1);
  page.model->Build({});
  return page;
}

// Releases a public object at the end of a scope.
template <class T>
struct Held {
  T* object = nullptr;
  Held() = default;
  explicit Held(T* o) : object(o) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (object) object->Release();
  }
  T* operator->() const { return object; }
  T* get() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

inline textedit::CTextCursor CursorAt(const textedit::CPagePosition& p, textedit::CBaseBlock* block) {
  textedit::CTextCursor c;
  c.InitFromPagePosition(p, block);
  return c;
}

// A public position at an engine caret of `page`.
inline IPdfTextPosition* MakePosition(const BuiltPage& page, const textedit::CTextCursor& cursor) {
  return CreateTextPosition(nullptr, page.loaded->document.get(), cursor);
}

inline IPdfTextPosition* PositionBefore(const BuiltPage& page, const WordPlace& w) {
  return MakePosition(page, CursorAt(BeforeWord(w), w.block));
}

// A host's own line and position: the right interfaces, but not the
// library's objects. Kept on the stack; counting does nothing.
class CHostLine final : public IPdfTextLine {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  PdfQuad GetBounds() override { return {}; }
  float GetLeadingOffset() override { return 0; }
  float GetTrailingOffset() override { return 0; }
  IPdfTextRunList* GetRuns() override { return nullptr; }
  bool IsEmpty() override { return true; }
  IPdfTextEnumerator* GetForwardEnumerator() override { return nullptr; }
  IPdfTextEnumerator* GetReverseEnumerator() override { return nullptr; }
  int32_t GetCount() override { return 0; }
};

class CHostPosition final : public IPdfTextPosition {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool MoveNext() override { return false; }
  bool MovePrevious() override { return false; }
  bool IsSamePosition(IPdfTextPosition*) override { return false; }
  bool SetPosition(IPdfTextPosition*) override { return false; }
  IPdfTextPosition* Clone() override { return nullptr; }
  ITextAttributes* GetAttributesBefore() override { return nullptr; }
  ITextAttributes* GetAttributesAfter() override { return nullptr; }
  bool MoveTo(uint32_t) override { return false; }
  bool MoveToPoint(PdfPoint) override { return false; }
  float GetCaretPoint(PdfPoint*) override { return 0; }
  void GetCaretLine(PdfPoint*, PdfPoint*, float) override {}
  bool IsBefore(IPdfTextPosition*) override { return false; }
  int64_t GetDistance(IPdfTextPosition*) override { return 0; }
  int64_t Move(int64_t) override { return 0; }
  int64_t MoveForward(int64_t) override { return 0; }
  int64_t MoveBackward(int64_t) override { return 0; }
  bool IsValid() override { return false; }
  int32_t GetGapSpaceCount() override { return 0; }
  IPdfTextBlock* GetBlock() override { return nullptr; }
  IPdfTextEditor* GetParagraph() override { return nullptr; }
  IPdfTextLine* GetLine() override { return nullptr; }
  void GetCaretLineAt(PdfPoint*, PdfPoint*, uint32_t, float) override {}
};

}  // namespace textedit_test
