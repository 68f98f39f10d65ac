// Run sprms set through the pool: the list reads as with a fresh sprm per
// setting (same codes, values and places), while equal values share one
// object and a changed value never reaches another run's list.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/doc/file/sprm_pool.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;

std::vector<uint16_t> Codes(const SprmList& list) {
  std::vector<uint16_t> codes;
  for (const auto& sprm : list) codes.push_back(sprm->GetClassCode());
  return codes;
}

uint16_t HpsOf(const SprmList& list) {
  for (const auto& sprm : list) {
    if (auto hps = std::dynamic_pointer_cast<CSprmCHps>(sprm)) return hps->value;
  }
  return 0;
}

TEST(SprmPool, AssignKeepsPlacesAndSharesEqualValues) {
  CSprmPool pool;
  SprmList first;
  AssignSprmValue<CSprmCHps>(first, 24, &pool);
  AssignSprmValue<CSprmCFBold>(first, 0x81, &pool);
  // A run starting from the first's sprms, given another size: the size
  // changes in its place, the bold object stays the first run's.
  SprmList second = first;
  AssignSprmValue<CSprmCHps>(second, 20, &pool);
  EXPECT_EQ(Codes(second), (std::vector<uint16_t>{CSprmCHps::kCode, CSprmCFBold::kCode}));
  EXPECT_EQ(HpsOf(first), 24);
  EXPECT_EQ(HpsOf(second), 20);
  EXPECT_EQ(second[1], first[1]);
  EXPECT_NE(second[0], first[0]);
  // The same value again keeps the object the list holds.
  const auto held = second[0];
  AssignSprmValue<CSprmCHps>(second, 20, &pool);
  EXPECT_EQ(second[0], held);
  AssignSprmValue<CSprmCHps>(second, 20);
  EXPECT_EQ(second[0], held);
  AssignSprmValue<CSprmCHps>(second, 22);
  EXPECT_NE(second[0], held);
  EXPECT_EQ(std::static_pointer_cast<CSprmCHps>(held)->value, 20);
  // A list made afresh in another order gets the pool's objects.
  SprmList third;
  AssignSprmValue<CSprmCFBold>(third, 0x81, &pool);
  AssignSprmValue<CSprmCHps>(third, 24, &pool);
  EXPECT_EQ(Codes(third), (std::vector<uint16_t>{CSprmCFBold::kCode, CSprmCHps::kCode}));
  EXPECT_EQ(third[0], first[1]);
  EXPECT_EQ(third[1], first[0]);
  EXPECT_TRUE(EqualSprmLists(SprmList{third[1], third[0]}, first));
}

TEST(SprmPool, EntryOfTheCodeButAnotherClassIsReplaced) {
  // An entry of the code that is not of the class (a generic one holding
  // the same bytes) is replaced, not taken for the value.
  SprmList list = {std::make_shared<CGenericSprm>(CSprmCHps::kCode, std::vector<uint8_t>{24, 0})};
  AssignSprmValue<CSprmCHps>(list, 24);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(HpsOf(list), 24);
}

TEST(SprmPool, PastTheLimitGivesFreshObjects) {
  CSprmPool pool;
  std::vector<std::shared_ptr<CSprm>> kept;
  for (uint16_t size = 0; size < CSprmPool::kMaxPerCode + 10; ++size) {
    CSprmCHps wanted;
    wanted.value = size;
    kept.push_back(pool.Get(wanted));
  }
  CSprmCHps early;
  early.value = 1;
  EXPECT_EQ(pool.Get(early), kept[1]);
  CSprmCHps late;
  late.value = CSprmPool::kMaxPerCode + 5;
  auto got = pool.Get(late);
  EXPECT_NE(got, kept[CSprmPool::kMaxPerCode + 5]);
  EXPECT_EQ(std::static_pointer_cast<CSprmCHps>(got)->value, late.value);
}

}  // namespace
