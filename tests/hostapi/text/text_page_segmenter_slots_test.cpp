// The text page's segmenter slots over lo-cjk: slot 61 hands out the very
// segmenter the model uses, so a dictionary a host adds through it keeps
// 满意度 whole in the model's word moves; slot 21 makes a new segmenter each
// time, which the model does not see until it is set.

#include <gtest/gtest.h>

#include <string>

#include "api/last_error.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_word_segmenter.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_objects.h"

namespace {

// How many items a next-word move from just after 满 passes on the model.
int32_t NextWordFromMan(textedit::CTextEditPage* model) {
  const textedit_test::WordPlace man = textedit_test::FindWord(model, L"满");
  if (!man.block) return -1;
  textedit::CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(man.block, man.paragraph, man.line, man.item, 0), man.block);
  if (!cursor.Move(textedit::kMoveNextWordStart)) return -1;
  return cursor.position.itemIndex - man.item;
}

TEST(TextPageSegmenterSlots, SlotSixtyOneSharesTheModelsSegmenterAndSlotTwentyOneMakesANewOne) {
  auto loaded = model_test::LoadCorpusPage("lo-cjk.pdf", 0);
  ASSERT_TRUE(loaded->Platform());
  PdfRef<IPdfTextPage> page(CreateTextPage(nullptr, loaded->document.get(), loaded->Platform()));
  ASSERT_TRUE(page && page->Build(1, nullptr));
  textedit::CTextEditPage* model = GetEngineModel(page.Get());
  ASSERT_TRUE(model);

  PdfRef<IWordSegmenter> made(page->CreateWordSegmenter());
  PdfRef<IWordSegmenter> other(page->CreateWordSegmenter());
  ASSERT_TRUE(made && other);
  EXPECT_NE(GetEngineWordSegmenter(made.Get()), nullptr);
  EXPECT_NE(GetEngineWordSegmenter(made.Get()), GetEngineWordSegmenter(other.Get()));
  ASSERT_TRUE(page->SetWordSegmenter(made.Get()));
  EXPECT_EQ(NextWordFromMan(model), 2) << "without a dictionary 满意|度 are two words";

  // A second text page of the page holds the same model and so the same
  // segmenter.
  PdfRef<IPdfTextPage> second(CreateTextPage(nullptr, loaded->document.get(), loaded->Platform()));
  ASSERT_TRUE(second && second->Build(1, nullptr));
  PdfRef<IWordSegmenter> shared(second->GetWordSegmenter());
  ASSERT_TRUE(shared);
  EXPECT_EQ(GetEngineWordSegmenter(shared.Get()), model->GetWordSegmenter());
  EXPECT_EQ(GetEngineWordSegmenter(shared.Get()), GetEngineWordSegmenter(made.Get()));

  // A dictionary added to a new segmenter leaves the model alone; one added
  // through slot 61's handle reaches it.
  const std::string dictionary = "满意度\t10\tn\n";
  PdfRef<model_test::MemoryHostStream> first(new model_test::MemoryHostStream(dictionary));
  ASSERT_TRUE(other->AddDictionary(first.Get()));
  EXPECT_EQ(NextWordFromMan(model), 2);
  PdfRef<model_test::MemoryHostStream> host(new model_test::MemoryHostStream(dictionary));
  ASSERT_TRUE(shared->AddDictionary(host.Get()));
  EXPECT_EQ(NextWordFromMan(model), 3) << "满意度 is passed as one word";
}

}  // namespace
