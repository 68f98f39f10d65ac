// Run sprms set through the pool: the list reads as with a fresh sprm per
// setting (same codes, values and places), while equal values share one
// object and a changed value never reaches another run's list. Run lists
// held by several runs change by the pool's kept steps and are never
// changed in place.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/doc/file/run_sprm_list.h"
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

// The code and operand bytes of each entry, for comparing lists made in
// different ways.
std::vector<std::vector<uint8_t>> Bytes(const SprmList& list) {
  std::vector<std::vector<uint8_t>> bytes;
  for (const auto& sprm : list) {
    RawSprm raw = sprm->GetOperand();
    raw.operand.insert(raw.operand.begin(), {static_cast<uint8_t>(raw.code), static_cast<uint8_t>(raw.code >> 8)});
    bytes.push_back(raw.operand);
  }
  return bytes;
}

TEST(SprmPool, SharedRunListsChangeByKeptStepsAndNeverInPlace) {
  CSprmPool pool;
  CRunSprmList base;
  AssignSprmValue<CSprmCHps>(base, 24, &pool);
  AssignSprmValue<CSprmCFBold>(base, 0x81, &pool);
  const SprmList before = base.List();
  // Two runs copied from the base hold its vector until they change it.
  CRunSprmList first = base;
  CRunSprmList second = base;
  EXPECT_EQ(first.Shared(), base.Shared());
  AssignSprmValue<CSprmCHps>(first, 20, &pool);
  AssignSprmValue<CSprmCHps>(second, 20, &pool);
  EXPECT_EQ(base.List(), before);
  EXPECT_EQ(HpsOf(first), 20);
  EXPECT_EQ(first.Shared(), second.Shared());
  EXPECT_EQ(first.Edits(), 1u);
  // A value the list holds already is no edit and keeps the vector.
  const auto held = first.Shared();
  AssignSprmValue<CSprmCHps>(first, 20, &pool);
  EXPECT_EQ(first.Shared(), held);
  EXPECT_EQ(first.Edits(), 1u);
  // An edit of a list held by another run gives it a copy first.
  first.Edit().push_back(std::make_shared<CSprmCFItalic>());
  EXPECT_NE(first.Shared(), second.Shared());
  EXPECT_EQ(second.size(), 2u);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first.Edits(), 2u);
  // Taking another list's entries is an edit.
  second = base;
  EXPECT_EQ(second.Edits(), 2u);
  EXPECT_EQ(HpsOf(second), 24);
}

TEST(SprmPool, ChangesMadeAtOnceAreMadeOncePerSharedList) {
  CSprmPool pool;
  CRunSprmList base;
  AssignSprmValue<CSprmCFBold>(base, 0x81, &pool);
  int made = 0;
  auto sizeAndKern = [&](CRunSprmList& list, uint16_t size) {
    ChangeRunSprms(list, &pool, 7, size, [&] {
      ++made;
      AssignSprmValue<CSprmCHps>(list, size, &pool);
      AssignSprmValue<CSprmCHpsKern>(list, 0, &pool);
    });
  };
  CRunSprmList first = base;
  CRunSprmList second = base;
  sizeAndKern(first, 24);
  sizeAndKern(second, 24);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first.Shared(), second.Shared());
  EXPECT_EQ(Codes(first), (std::vector<uint16_t>{CSprmCFBold::kCode, CSprmCHps::kCode, CSprmCHpsKern::kCode}));
  EXPECT_EQ(base.size(), 1u);
  // Another value is another change; a list of the run's own is changed
  // as it is, each time.
  CRunSprmList third = base;
  sizeAndKern(third, 20);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(HpsOf(third), 20);
  CRunSprmList own;
  own.Edit().push_back(std::make_shared<CSprmCFBold>());
  sizeAndKern(own, 24);
  sizeAndKern(own, 24);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(HpsOf(own), 24);
}

TEST(SprmPool, KeptStepsAgreeWithPlainAssignment) {
  // Many runs, each a copy of an earlier one, given sizes, colours, bold
  // and spacing from a long fixed sequence: more distinct changes than the
  // pool keeps, so kept steps are replaced and the table grows. Every run
  // must read as the same changes made to plain lists without a pool.
  CSprmPool pool;
  std::vector<CRunSprmList> runs(1);
  std::vector<SprmList> plain(1);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int step = 0; step < 20000; ++step) {
    const uint32_t roll = next();
    if (roll % 5 == 0 || runs.size() < 4) {
      const size_t from = next() % runs.size();
      runs.push_back(runs[from]);
      plain.push_back(plain[from]);
      if (runs.size() > 64) {
        runs.erase(runs.begin());
        plain.erase(plain.begin());
      }
      continue;
    }
    const size_t at = next() % runs.size();
    const uint32_t value = next() % 300;
    switch (roll % 4) {
      case 1:
        AssignSprmValue<CSprmCHps>(runs[at], static_cast<uint16_t>(value), &pool);
        AssignSprmValue<CSprmCHps>(plain[at], static_cast<uint16_t>(value));
        break;
      case 2:
        AssignSprm<CSprmCCv>(runs[at], [&](auto& colour) { colour.red = static_cast<uint8_t>(value); }, &pool);
        AssignSprm<CSprmCCv>(plain[at], [&](auto& colour) { colour.red = static_cast<uint8_t>(value); });
        break;
      case 3:
        AssignSprmValue<CSprmCDxaSpace>(runs[at], static_cast<uint16_t>(value), &pool);
        AssignSprmValue<CSprmCDxaSpace>(plain[at], static_cast<uint16_t>(value));
        break;
      default:
        AssignSprmValue<CSprmCFBold>(runs[at], static_cast<uint8_t>(value % 2 ? 0x81 : 0), &pool);
        AssignSprmValue<CSprmCFBold>(plain[at], static_cast<uint8_t>(value % 2 ? 0x81 : 0));
        break;
    }
    for (size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(Bytes(runs[k]), Bytes(plain[k])) << "step " << step;
  }
}

}  // namespace
