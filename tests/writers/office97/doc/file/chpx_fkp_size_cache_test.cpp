// The kept FKP size of a character-run group: after every kind of change a
// story makes to a group (runs added, inserted, removed, given fresh or
// equal modifiers, turned into inline pictures, empty entries), the kept
// answer is the one counted from scratch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "writers/office97/doc/file/chpx_fkp_size_cache.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;

std::shared_ptr<CChpxRun> TextRun(uint16_t size, uint8_t bold) {
  auto run = std::make_shared<CChpxRun>();
  auto hps = std::make_shared<CSprmCHps>();
  hps->value = size;
  run->sprms.Edit().push_back(hps);
  if (bold) {
    auto fBold = std::make_shared<CSprmCFBold>();
    fBold->value = bold;
    run->sprms.Edit().push_back(fBold);
  }
  return run;
}

TEST(ChpxFkpSizeCache, FollowsEveryChangeToTheGroup) {
  CChpxGroup group;
  CChpxFkpSizeCache cache;
  auto check = [&](const char* step) { ASSERT_EQ(cache.GetSize(group), GetChpxFkpSize(group)) << step; };
  check("empty");
  group.runs.push_back(TextRun(20, 0));
  group.runs.push_back(TextRun(20, 0));
  group.runs.push_back(TextRun(24, 0x81));
  check("appended");
  // A fresh object of another value in place of an earlier run's modifier.
  auto hps = std::make_shared<CSprmCHps>();
  hps->value = 24;
  group.runs[0]->sprms.Edit()[0] = hps;
  check("replaced modifier");
  group.runs[1]->sprms.Edit().push_back(std::make_shared<CSprmCFItalic>());
  check("modifier added to a counted run");
  // The first run's list now stands for the others only while it is not a
  // picture.
  group.runs.push_back(TextRun(24, 0));
  check("equal run");
  group.runs[0]->runKind = kRunInlinePicture;
  check("counted run turned into a picture");
  group.runs.insert(group.runs.begin() + 1, TextRun(30, 0));
  check("inserted in the middle");
  group.runs.push_back(nullptr);
  group.runs.push_back(TextRun(30, 0));
  check("empty entry");
  group.runs.erase(group.runs.begin());
  check("first removed");
  group.runs.pop_back();
  check("last removed");
  CChpxGroup other;
  other.runs = {TextRun(20, 0), TextRun(20, 0)};
  ASSERT_EQ(cache.GetSize(other), GetChpxFkpSize(other));
  check("back to the first group");
  group.runs.clear();
  check("cleared");
}

// A long seeded walk of the changes the emitter and the page fitting make,
// over lists that repeat, so that sharing, pictures and the full-page
// limit all come up, with runs inserted in front of the last ones as the
// emitter inserts a new run in front of the closing run: with few distinct lists, and with many, so that the
// kept count goes from comparing lists one by one to looking them up by
// hash and back as runs come and go.
// Runs holding the list vector of `source` (a copy of its list).
std::shared_ptr<CChpxRun> SharingRun(const CChpxRun& source, uint32_t kind = kRunText) {
  auto run = std::make_shared<CChpxRun>();
  run->sprms = source.sprms;
  run->runKind = kind;
  return run;
}

TEST(ChpxFkpSizeBound, NeverBelowTheCountAndEqualWhereRunsShareVectors) {
  auto base = TextRun(24, 0x81);
  auto generic = std::make_shared<CChpxRun>();
  generic->sprms.Edit().push_back(std::make_shared<CGenericSprm>(CSprmCHps::kCode, std::vector<uint8_t>{24, 0}));
  const uint32_t listBytes = GetGrpprlSize(base->sprms) + 1;
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<CChpxRun>> runs;
    // What the bound counts beyond GetChpxFkpSize (-1: any, not below).
    int64_t over;
  };
  const Case cases[] = {
      {"three runs of one vector", {base, SharingRun(*base), SharingRun(*base)}, 0},
      {"equal lists in two vectors", {base, TextRun(24, 0x81)}, listBytes},
      {"inline pictures of one vector",
       {SharingRun(*base, kRunInlinePicture), SharingRun(*base, kRunInlinePicture)}, 0},
      {"a picture, then a run of its vector", {SharingRun(*base, kRunInlinePicture), SharingRun(*base)}, 0},
      {"a modifier not known to equal itself",
       {generic, SharingRun(*generic)}, -1},
      {"empty entries and lists", {nullptr, std::make_shared<CChpxRun>(), std::make_shared<CChpxRun>()}, 0},
  };
  for (const Case& c : cases) {
    CChpxGroup group;
    group.runs = c.runs;
    const uint32_t exact = GetChpxFkpSize(group);
    const uint32_t bound = GetChpxFkpSizeBound(group);
    EXPECT_GE(bound, exact) << c.name;
    if (c.over >= 0) {
      EXPECT_EQ(bound, exact + static_cast<uint32_t>(c.over)) << c.name;
    }
  }
}

// With sharing, new runs often hold the list vector of a run already in the
// group (as runs with equal properties do), and some lists hold a modifier
// that does not equal itself, so that holding one vector is not enough to
// share.
TEST(ChpxFkpSizeCache, SeededWalkMatchesTheCountFromScratch) {
  struct Case {
    uint32_t spread;
    bool sharing;
  };
  for (const Case& config : {Case{6u, false}, Case{40u, false}, Case{6u, true}, Case{40u, true}}) {
    const uint32_t spread = config.spread;
    std::mt19937 random(75);
    CChpxGroup group;
    CChpxFkpSizeCache cache;
    bool overPage = false;
    auto size = [&] { return static_cast<uint16_t>(16 + random() % spread); };
    for (int step = 0; step < 4000; ++step) {
      const uint32_t action = random() % 12;
      const size_t count = group.runs.size();
      if (config.sharing && action < 4 && count > 0 && random() % 3 != 0) {
        const auto& model = group.runs[random() % count];
        auto run = model ? std::make_shared<CChpxRun>(*model) : TextRun(size(), 0);
        run->runKind = kRunText;
        if (random() % 8 == 0) run->sprms.Edit().push_back(std::make_shared<CSprmPDyaLine>());
        group.runs.push_back(run);
      } else if (action < 4 || count == 0) {
        group.runs.push_back(TextRun(size(), static_cast<uint8_t>(random() % 2)));
      } else if (action == 4) {
        group.runs.insert(group.runs.begin() + static_cast<std::ptrdiff_t>(random() % count), TextRun(size(), 0));
      } else if (action == 5) {
        group.runs.erase(group.runs.begin() + static_cast<std::ptrdiff_t>(random() % count));
      } else if (action == 6) {
        auto& run = group.runs[random() % count];
        if (run) {
          auto hps = std::make_shared<CSprmCHps>();
          hps->value = size();
          run->sprms.Edit()[0] = hps;
        }
      } else if (action == 7) {
        auto& run = group.runs[random() % count];
        if (run) run->runKind = run->runKind == kRunText ? kRunInlinePicture : kRunText;
      } else if (action == 8) {
        group.runs[random() % count] = random() % 4 == 0 ? nullptr : TextRun(18, 1);
      } else if (action >= 10) {
        const size_t back = std::min<size_t>(count, 1 + random() % 3);
        auto at = group.runs.end() - static_cast<std::ptrdiff_t>(back);
        for (uint32_t n = 1 + random() % 2; n > 0; --n) {
          at = group.runs.insert(at, random() % 8 == 0 ? nullptr : TextRun(size(), static_cast<uint8_t>(random() % 2)));
        }
      } else if (count > 1) {
        group.runs.pop_back();
      }
      if (group.runs.size() > 120) group.runs.resize(60);
      const uint32_t expected = GetChpxFkpSize(group);
      overPage = overPage || expected >= kFkpPageSize;
      ASSERT_EQ(cache.GetSize(group), expected) << "spread " << spread << config.sharing << ", step " << step;
      ASSERT_GE(GetChpxFkpSizeBound(group), expected) << "spread " << spread << config.sharing << ", step " << step;
    }
    EXPECT_TRUE(overPage);
  }
}

}  // namespace

namespace {

// The save writes a picture's location into the object its run holds; once
// told, the kept count follows the changed value.
TEST(ChpxFkpSizeCache, ClearTakesInValuesSetInPlace) {
  CChpxGroup group;
  group.runs = {TextRun(20, 0), TextRun(20, 0)};
  auto location = std::make_shared<CSprmCPicLocation>();
  group.runs[0]->sprms.Edit().push_back(std::make_shared<CSprmCPicLocation>());
  group.runs[1]->sprms.Edit().push_back(location);
  CChpxFkpSizeCache cache;
  const uint32_t shared = cache.GetSize(group);
  ASSERT_EQ(shared, GetChpxFkpSize(group));
  location->value = 4096;
  ASSERT_GT(GetChpxFkpSize(group), shared);
  cache.Clear();
  EXPECT_EQ(cache.GetSize(group), GetChpxFkpSize(group));
}

}  // namespace

namespace {

// Changes made the way the page builder makes them: a value set again is
// no edit, a new value, a removal or a list taken from another run is, and
// the kept answer follows each.
TEST(ChpxFkpSizeCache, FollowsTheBuildersEdits) {
  CChpxGroup group;
  group.runs = {TextRun(20, 0), TextRun(20, 0), TextRun(24, 0)};
  CChpxFkpSizeCache cache;
  auto check = [&](const char* step) { ASSERT_EQ(cache.GetSize(group), GetChpxFkpSize(group)) << step; };
  check("start");
  const uint64_t edits = group.runs[1]->sprms.Edits();
  AssignSprmValue<CSprmCHps>(group.runs[1]->sprms, 20);
  EXPECT_EQ(group.runs[1]->sprms.Edits(), edits);
  check("same value again");
  AssignSprmValue<CSprmCHps>(group.runs[1]->sprms, 30);
  EXPECT_GT(group.runs[1]->sprms.Edits(), edits);
  check("new value");
  group.runs[0]->sprms = group.runs[2]->sprms;
  check("list taken from another run");
  AssignSprmValue<CSprmCFBold>(group.runs[2]->sprms, 1);
  check("sprm added to the last run");
  std::swap(group.runs[0]->sprms.Edit(), group.runs[2]->sprms.Edit());
  check("lists exchanged");
}

}  // namespace

