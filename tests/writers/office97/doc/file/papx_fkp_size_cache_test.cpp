// The kept FKP size of a paragraph-run group: after every kind of change a
// story makes to a group (runs added, inserted, removed, given fresh
// modifiers, moved into a huge record, empty entries, another group), the
// kept answer is the one counted from scratch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>

#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/papx_fkp_size_cache.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;

std::shared_ptr<CPapxRun> ParagraphRun(uint8_t justification) {
  auto run = std::make_shared<CPapxRun>();
  if (justification) {
    auto jc = std::make_shared<CSprmPJc>();
    jc->value = justification;
    run->sprms.Edit().push_back(jc);
  }
  return run;
}

TEST(PapxFkpSizeCache, FollowsEveryChangeToTheGroup) {
  CPapxGroup group;
  CPapxFkpSizeCache cache;
  auto check = [&](const char* step) { ASSERT_EQ(cache.GetSize(group), GetPapxFkpSize(group)) << step; };
  check("empty");
  group.runs.push_back(ParagraphRun(0));
  group.runs.push_back(ParagraphRun(0));
  check("two runs without properties share one list");
  check("asked again unchanged");
  group.runs[1]->text = U"more text";
  check("text added to the last run");
  group.runs[0]->sprms.Edit().push_back(std::make_shared<CSprmPJc>());
  check("modifier added to a counted run");
  group.runs[0]->sprms.Edit()[0] = std::make_shared<CSprmPFKeep>();
  check("modifier replaced by a fresh object");
  group.runs.push_back(ParagraphRun(1));
  check("appended");
  group.runs.insert(group.runs.begin() + 1, ParagraphRun(2));
  check("inserted in the middle");
  group.runs[2]->hugeSprms.push_back(std::make_shared<CSprmPJc>());
  check("properties moved into a huge record");
  group.runs.push_back(nullptr);
  check("empty entry");
  group.runs[3] = ParagraphRun(0);
  check("run replaced by a new object");
  group.runs.erase(group.runs.begin());
  check("first removed");
  group.runs.pop_back();
  check("last removed");
  CPapxGroup other;
  other.runs = {ParagraphRun(0)};
  ASSERT_EQ(cache.GetSize(other), GetPapxFkpSize(other));
  check("back to the first group");
  cache.Clear();
  check("after Clear");
  group.runs.clear();
  check("cleared");
}

// A seeded walk of the changes the emitter and the page fitting make:
// paragraphs inserted in front of the last ones and appended, removed,
// edited, given huge lists, replaced by empty entries; runs without
// properties share their empty list.
TEST(PapxFkpSizeCache, SeededWalkMatchesTheCountFromScratch) {
  std::mt19937 random(75);
  CPapxGroup group;
  CPapxFkpSizeCache cache;
  for (int step = 0; step < 4000; ++step) {
    const uint32_t action = random() % 9;
    const size_t count = group.runs.size();
    auto fresh = [&] { return ParagraphRun(static_cast<uint8_t>(random() % 3)); };
    if (action < 2 || count == 0) {
      group.runs.push_back(fresh());
    } else if (action < 4) {
      const size_t back = std::min<size_t>(count, 1 + random() % 2);
      group.runs.insert(group.runs.end() - static_cast<std::ptrdiff_t>(back), fresh());
    } else if (action == 4) {
      group.runs.erase(group.runs.begin() + static_cast<std::ptrdiff_t>(random() % count));
    } else if (action == 5) {
      auto& run = group.runs[random() % count];
      if (run) run->sprms.Edit().push_back(std::make_shared<CSprmPFKeep>());
    } else if (action == 6) {
      auto& run = group.runs[random() % count];
      if (run) {
        run->hugeSprms.push_back(std::make_shared<CSprmPJc>());
        if (random() % 2) run->hugeSprms.clear();
      }
    } else if (action == 7) {
      group.runs[random() % count] = random() % 3 == 0 ? nullptr : fresh();
    } else {
      group.runs.pop_back();
    }
    if (group.runs.size() > 80) group.runs.resize(30);
    ASSERT_EQ(cache.GetSize(group), GetPapxFkpSize(group)) << "step " << step;
  }
}

}  // namespace
