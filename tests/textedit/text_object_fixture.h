#pragma once

// Page models for the tests of the public text objects: corpus pages and
// one-page PDFs drawn from a content stream, built as the text page builds
// them, with helpers that find a word's run and put positions around it.

#include <memory>
#include <string>

#include "api/public/pdf_text_position.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/text_cursor.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/text_objects.h"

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

}  // namespace textedit_test
