// The page-object edit commands: transform, run exchange, list swap and
// moves, each applied, reverted and applied again over small pages whose
// objects are told apart by their boxes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/exchange_object_run_command.h"
#include "pdf/model/move_page_objects_command.h"
#include "pdf/model/swap_object_list_command.h"
#include "pdf/model/transform_page_object_command.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/pdf/model/content_fixture.h"

namespace {

// A page of unit squares at x = 0, 1, 2, ... named A, B, C, ... by their
// left edges.
std::unique_ptr<model_test::LoadedPage> Squares(int count, int firstName = 0) {
  std::string content;
  for (int i = 0; i < count; ++i) content += std::to_string(firstName + i) + " 0 1 1 re f ";
  return model_test::LoadPage(model_test::OnePagePdf(content));
}

std::string Names(CPdfiumPageObjects* list) {
  std::string names;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    names += static_cast<char>('A' + static_cast<int>(CPdfiumPageObjects::GetObjectAt(pos)->GetBBox().left));
  }
  return names;
}

// Loose copies of squares named from `first` on, for holding.
std::vector<CPdfiumPageObject*> LooseSquares(model_test::LoadedPage* page) {
  std::vector<CPdfiumPageObject*> loose;
  for (CPdfiumPageObject* object : page->Objects()) loose.push_back(object->Clone().release());
  return loose;
}

TEST(TransformPageObjectCommand, RevertRestoresTheBox) {
  auto page = Squares(1);
  CPdfiumPageObject* square = page->Objects()[0];
  auto command = CTransformPageObjectCommand::Create(square, CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  ASSERT_TRUE(command);
  EXPECT_EQ(square->GetBBox().right, 2.0f);
  EXPECT_TRUE(command->Revert());
  EXPECT_NEAR(square->GetBBox().right, 1.0f, 1e-6);
  EXPECT_TRUE(command->Apply());
  EXPECT_EQ(square->GetBBox().right, 2.0f);
  EXPECT_EQ(CTransformPageObjectCommand::Create(nullptr, CPdfiumMatrix()), nullptr);
}

TEST(ExchangeObjectRunCommand, ExchangesAndRestoresRuns) {
  const struct {
    int held, start, run;
    const char* applied;
  } cases[] = {
      {2, 1, 3, "AXYE"},    // two for three
      {3, 1, 1, "AXYZCDE"}, // three for one: the extras follow
      {1, 3, 5, "ABCX"},    // the run is cut at the end of the list
      {2, 0, 0, "XYABCDE"}, // an empty run: in at the start index
      {0, 1, 2, "ADE"},     // nothing held: the run comes out
  };
  for (const auto& c : cases) {
    auto page = Squares(5);
    auto spare = Squares(c.held, 'X' - 'A');
    std::vector<CPdfiumPageObject*> held = LooseSquares(spare.get());
    CExchangeObjectRunCommand command(page->Platform(), held, c.start, c.run);
    ASSERT_TRUE(command.Apply()) << c.applied;
    EXPECT_EQ(Names(page->Platform()), c.applied);
    ASSERT_TRUE(command.Revert());
    EXPECT_EQ(Names(page->Platform()), "ABCDE") << c.applied;
    ASSERT_TRUE(command.Apply());
    EXPECT_EQ(Names(page->Platform()), c.applied);
  }
}

TEST(ExchangeObjectRunCommand, RefusesWithoutHeldObjectsOrStart) {
  auto page = Squares(2);
  CExchangeObjectRunCommand nothing(page->Platform(), {}, 0, 0);
  EXPECT_FALSE(nothing.Apply());
  auto spare = Squares(1, 'X' - 'A');
  CExchangeObjectRunCommand past(page->Platform(), LooseSquares(spare.get()), 5, 1);
  EXPECT_FALSE(past.Apply());
  EXPECT_EQ(Names(page->Platform()), "AB");
}

TEST(MovePageObjectsCommand, MovesWithinAListAndBack) {
  auto page = Squares(4);
  CPdfiumPageObjects* list = page->Platform();
  auto a = list->GetPositionByIndex(0), c = list->GetPositionByIndex(2), d = list->GetPositionByIndex(3);
  auto command = CMovePageObjectsCommand::Create(list, {c, a}, list, d);
  ASSERT_TRUE(command);
  ASSERT_TRUE(command->Apply());
  EXPECT_EQ(Names(list), "BACD");
  ASSERT_TRUE(command->Revert());
  EXPECT_EQ(Names(list), "ABCD");
  ASSERT_TRUE(command->Apply());
  EXPECT_EQ(Names(list), "BACD");
  ASSERT_TRUE(command->Revert());
  EXPECT_EQ(Names(list), "ABCD");
}

TEST(MovePageObjectsCommand, MovesToAnotherListAtItsFirstObject) {
  auto page = Squares(4);
  auto other = Squares(2, 'X' - 'A');
  CPdfiumPageObjects* list = page->Platform();
  auto command = CMovePageObjectsCommand::Create(list, {list->GetPositionByIndex(1), list->GetPositionByIndex(3)},
                                                 other->Platform(), other->Platform()->GetHeadPosition());
  ASSERT_TRUE(command);
  EXPECT_EQ(command->GetTargetIndices(), (std::vector<int32_t>{0, 1}));
  ASSERT_TRUE(command->Apply());
  EXPECT_EQ(Names(list), "AC");
  EXPECT_EQ(Names(other->Platform()), "BDXY");
  ASSERT_TRUE(command->Revert());
  EXPECT_EQ(Names(list), "ABCD");
  EXPECT_EQ(Names(other->Platform()), "XY");
  // To the end of the other list.
  auto toEnd = CMovePageObjectsCommand::Create(list, {list->GetHeadPosition()}, other->Platform(), nullptr);
  ASSERT_TRUE(toEnd && toEnd->Apply());
  EXPECT_EQ(Names(other->Platform()), "XYA");
}

TEST(MovePageObjectsCommand, RefusesPositionsOutsideTheSource) {
  auto page = Squares(2);
  auto other = Squares(1);
  EXPECT_EQ(CMovePageObjectsCommand::Create(page->Platform(), {other->Platform()->GetHeadPosition()},
                                            page->Platform(), nullptr),
            nullptr);
  EXPECT_EQ(CMovePageObjectsCommand::Create(page->Platform(), {}, page->Platform(), nullptr), nullptr);
  // Indices past the list's end fail without changing it.
  CMovePageObjectsCommand stale(page->Platform(), {0, 5}, false, {}, other->Platform(), {0, 1}, false, nullptr);
  EXPECT_FALSE(stale.Apply());
  EXPECT_EQ(Names(page->Platform()), "AB");
}

TEST(SwapObjectListCommand, SnapshotThenChangeIsUndoneByTheSwap) {
  auto page = Squares(3);
  CPdfiumPageObjects* list = page->Platform();
  auto command = std::make_unique<CSwapObjectListCommand>(list);
  // Reverting a command never applied changes nothing.
  EXPECT_TRUE(command->Revert());
  EXPECT_EQ(Names(list), "ABC");
  ASSERT_TRUE(AppendObjectCopies(list, command->GetHeldList()));
  // The page changes after the snapshot...
  list->Remove(list->GetHeadPosition());
  EXPECT_EQ(Names(list), "BC");
  // ... and the exchange gives the snapshot back.
  ASSERT_TRUE(command->Apply());
  EXPECT_TRUE(command->IsApplied());
  EXPECT_EQ(Names(list), "ABC");
  EXPECT_TRUE(command->Apply());  // applied already: nothing
  EXPECT_EQ(Names(list), "ABC");
  ASSERT_TRUE(command->Revert());
  EXPECT_EQ(Names(list), "BC");
  ASSERT_TRUE(command->Apply());
  command.reset();  // the held list (the changed one) goes with it
  EXPECT_EQ(Names(list), "ABC");
  EXPECT_FALSE(CSwapObjectListCommand(nullptr).Apply());
  EXPECT_FALSE(SwapObjectLists(nullptr, list));
  EXPECT_FALSE(AppendObjectCopies(nullptr, list));
}

}  // namespace
