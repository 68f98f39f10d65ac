// The kept character boxes answer what the text object's own measure
// answers, for every range shape, also after the object changed under
// them (characters removed, the font size changed, the text replaced).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/base/char_box_cache.h"

namespace {

void ExpectSameBoxes(CPdfiumTextObject* text, const std::string& name) {
  // Scale, skew and offset are all present, so a box kept without its matrix, or with only part of
  // it applied, would differ.
  const CPdfiumMatrix m(2, 0.5f, -0.25f, 1.5f, 30, 40);
  // Read again on every call, because the changes alter the length. For the emptied object it is
  // 0, and {count - 1, -1} becomes {-1, -1}.
  const int count = static_cast<int>(text->CountChars());
  const std::vector<std::pair<int, int>> ranges = {{0, -1}, {0, 0}, {2, 5}, {5, 2}, {-3, 1}, {count - 1, -1},
                                                   {count, -1}, {count + 4, count + 9}, {1, count + 9}};
  for (const auto& [first, last] : ranges) {
    const CPdfiumRect want = CTextObjectRef(text).GetCharBox(first, last, m);
    const CPdfiumRect got = textedit::GetCachedCharBox(text, first, last, m);
    // Compared exactly and not within a tolerance: the kept boxes must give the very same floats
    // as a direct measure.
    EXPECT_EQ(got.left, want.left) << name << " " << first << ".." << last;
    EXPECT_EQ(got.right, want.right) << name << " " << first << ".." << last;
    EXPECT_EQ(got.bottom, want.bottom) << name << " " << first << ".." << last;
    EXPECT_EQ(got.top, want.top) << name << " " << first << ".." << last;
  }
}

TEST(CharBoxCache, AnswersAsTheObjectAlsoAfterItChanges) {
  auto loaded = model_test::LoadPage(
      model_test::OnePagePdf("BT /F1 12 Tf 72 700 Td [(Budget) -250 (milestone review)] TJ ET",
                             model_test::kHelveticaResources));
  CPdfiumTextObject* text = nullptr;
  for (CPdfiumPageObject* object : loaded->Objects()) {
    if (object->IsText()) text = object->AsText();
  }
  ASSERT_NE(text, nullptr);
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"as built", [] {}},
      {"characters removed", [text] { text->RemoveChars(3, 4); }},
      {"font size", [text] { text->textState.GetWritable()->fontSize = 20; }},
      {"text replaced", [text] { text->SetText(CPdfiumByteString("Quarterly")); }},
      {"emptied", [text] { text->ClearItems(); }},
  };
  // The changes build on one another: the font size is set on the shortened text, and the last
  // step empties the replaced one. Nothing tells the cache about them, so it has to notice each by
  // itself.
  for (const auto& [name, change] : changes) {
    change();
    ExpectSameBoxes(text, name);
    // The first call may have to measure anew after the change; this one asks again with the
    // object untouched.
    ExpectSameBoxes(text, name + ", again");
  }
}

}  // namespace
