// The text origins of a holder: a text object cut in two the way a text
// editor cuts words stands for its pieces while they stay as cut; a piece
// moved, a piece gone or a cut whose characters do not line up gives no
// original.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_text_origins.h"

namespace {

CPdfiumTextObject* Text(std::vector<uint32_t> codes, float x) {
  auto* text = new CPdfiumTextObject();
  text->DefaultStates();
  std::vector<float> positions;
  for (size_t i = 1; i < codes.size(); ++i) positions.push_back(static_cast<float>(i) * 5.0f);
  text->SetCharData(std::move(codes), std::move(positions));
  text->SetPosition(x, 700.0f);
  return text;
}

class TextOrigins : public ::testing::Test {
 protected:
  TextOrigins() {
    list_.SetDeletesRemovedObjects(false);
    list_.AddTail(Text({1, 2, 3, 4}, 10.0f));
    list_.AddTail(Text({7, 8}, 80.0f));
  }
  ~TextOrigins() override {
    for (CPdfiumPageObject* object : removed_) delete object;
  }
  // Cuts the first object after its second character into `head` and
  // `tail` (codes of the second piece as given).
  void Cut(std::vector<uint32_t> tailCodes) {
    CPdfiumTextOrigins& origins = list_.GetTextOrigins();
    origins.BeginCut(list_);
    PdfiumObjectPosition first = list_.GetHeadPosition();
    head_ = Text({1, 2}, 10.0f);
    tail_ = Text(std::move(tailCodes), 20.0f);
    list_.InsertAfter(first, tail_);
    removed_.push_back(list_.Replace(first, head_));
    origins.EndCut(list_);
  }
  const CPdfiumPageObject* OriginalAtHead(size_t* count) const {
    const CPdfiumTextOrigins* origins = list_.FindTextOrigins();
    return origins ? origins->OriginalAt(list_.GetHeadPosition(), count) : nullptr;
  }

  CPdfiumPageObjects list_{nullptr, nullptr, nullptr, nullptr, nullptr};
  CPdfiumTextObject* head_ = nullptr;
  CPdfiumTextObject* tail_ = nullptr;
  std::vector<CPdfiumPageObject*> removed_;
};

TEST_F(TextOrigins, PiecesAsCutStandForTheObjectTheyCameFrom) {
  Cut({3, 4});
  size_t count = 0;
  const CPdfiumPageObject* original = OriginalAtHead(&count);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(count, 2u);
  ASSERT_TRUE(original->AsText());
  EXPECT_EQ(original->AsText()->GetCharCodes(), (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(original->AsText()->GetPos().x, 10.0f);
  // The uncut object is its own original.
  EXPECT_NE(list_.FindTextOrigins()->OriginalAt(list_.GetTailPosition(), &count), nullptr);
  EXPECT_EQ(count, 1u);
}

TEST_F(TextOrigins, APieceMovedOrGoneGivesNoOriginal) {
  Cut({3, 4});
  size_t count = 9;
  tail_->SetPosition(21.0f, 700.0f);
  EXPECT_EQ(OriginalAtHead(&count), nullptr);
  EXPECT_EQ(count, 0u);
  tail_->SetPosition(20.0f, 700.0f);
  ASSERT_NE(OriginalAtHead(&count), nullptr);
  // A changed state block tells too.
  tail_->colorState.GetWritable();
  EXPECT_EQ(OriginalAtHead(&count), nullptr);
  removed_.push_back(list_.Unlink(list_.GetNextPosition(list_.GetHeadPosition())));
  EXPECT_EQ(OriginalAtHead(&count), nullptr);
}

TEST_F(TextOrigins, ACutWhoseCharactersDoNotLineUpForgetsEveryOrigin) {
  Cut({3, 5});
  size_t count = 0;
  EXPECT_EQ(OriginalAtHead(&count), nullptr);
  EXPECT_TRUE(list_.FindTextOrigins()->IsEmpty());
}

TEST_F(TextOrigins, ASecondCutKeepsTheFirstOriginal) {
  Cut({3, 4});
  CPdfiumTextOrigins& origins = list_.GetTextOrigins();
  origins.BeginCut(list_);
  // The tail piece is cut again, into "3" and "4".
  PdfiumObjectPosition second = list_.GetNextPosition(list_.GetHeadPosition());
  CPdfiumTextObject* three = Text({3}, 20.0f);
  CPdfiumTextObject* four = Text({4}, 25.0f);
  list_.InsertAfter(second, four);
  removed_.push_back(list_.Replace(second, three));
  origins.EndCut(list_);
  size_t count = 0;
  const CPdfiumPageObject* original = OriginalAtHead(&count);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(original->AsText()->GetCharCodes(), (std::vector<uint32_t>{1, 2, 3, 4}));
  // Emptying the list forgets them.
  list_.RemoveAll();
  EXPECT_TRUE(list_.FindTextOrigins()->IsEmpty());
}

}  // namespace
