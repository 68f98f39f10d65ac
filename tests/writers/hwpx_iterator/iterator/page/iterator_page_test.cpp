/*
 * Builds small page trees in memory and checks how the page model merges bounds, copies and copes
 * with broken graphs. UpdateBounds works from the leaves up, so the tests fill in child rectangles
 * first, call it once on the top container and then read the results on the inner groups too.
 * Children are held by shared_ptr, which is why a copy sees later changes to them and why cycles
 * and very deep chains must be taken apart by hand.
 */
#include <gtest/gtest.h>

#include "writers/hwpx_iterator/iterator/page/iterator_group.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/iterator/page/page_limits.h"

namespace hwpx_iterator {
namespace {

// Leaf with a given rectangle and object count, the two inputs that UpdateBounds merges.
std::shared_ptr<CIteratorText> TextAt(float x, float y, float w, float h, uint64_t count = 0) {
  auto text = std::make_shared<CIteratorText>(L"t", std::make_shared<CIteratorTextStyle>(), 0);
  text->rect = {x, y, w, h};
  text->objectCount = count;
  return text;
}

TEST(IteratorPage, DefaultPage) {
  CIteratorPage page;
  EXPECT_EQ(page.GetKind(), 0x11020u);
  EXPECT_EQ(page.formatVersion, 0x11000u);
  EXPECT_EQ(page.PageWidth(), 0.0f);
  EXPECT_EQ(page.PageHeight(), 0.0f);
  EXPECT_TRUE(page.IsContainer());
  EXPECT_FALSE(page.layer);
  EXPECT_EQ(page.transform, kIdentityPageMatrix);
  CIteratorTextStyle style;
  EXPECT_EQ(style.size, 12.0f);
}

TEST(IteratorPage, UpdateBoundsMergesChildrenNestedGroupsAndLayer) {
  auto group = std::make_shared<CIteratorGroup>();
  group->children.push_back(TextAt(10, 10, 5, 5, 3));
  group->children.push_back(TextAt(40, 2, 0, 0, 7));  // empty rectangle still widens
  CIteratorPage page;
  page.children.push_back(group);
  // A null child has to be skipped, not followed.
  page.children.push_back(nullptr);
  page.layer = std::make_shared<CIteratorGroup>();
  page.layer->children.push_back(TextAt(0, 50, 1, 1, 100));
  page.UpdateBounds();
  // In x the children cover 10..15 and 40..40, giving 10 and width 30; in y 10..15 and 2..2,
  // giving 2 and height 13. The count is the larger of 3 and 7, not their sum.
  EXPECT_EQ(group->rect.x, 10);
  EXPECT_EQ(group->rect.y, 2);
  EXPECT_EQ(group->rect.width, 30);
  EXPECT_EQ(group->rect.height, 13);
  EXPECT_EQ(group->objectCount, 7u);
  // The layer adds 0..1 in x and 50..51 in y, so the page spans 0..40 and 2..51.
  EXPECT_EQ(page.rect.x, 0);
  EXPECT_EQ(page.rect.y, 2);
  EXPECT_EQ(page.rect.width, 40);
  EXPECT_EQ(page.rect.height, 49);
  EXPECT_EQ(page.objectCount, 7u);  // not taken from the layer

  CIteratorGroup empty;
  // A stale rectangle must not survive when there are no children left to support it.
  empty.rect = {1, 2, 3, 4};
  empty.UpdateBounds();
  EXPECT_EQ(empty.rect.width, 0);
  EXPECT_EQ(empty.rect.x, 0);
}

TEST(IteratorPage, CloneIsShallow) {
  CIteratorPage page;
  auto child = TextAt(1, 1, 1, 1);
  page.children.push_back(child);
  page.geometry.pageBox.width = 612;
  auto copy = std::static_pointer_cast<CIteratorPage>(page.Clone());
  ASSERT_EQ(copy->GetKind(), 0x11020u);
  EXPECT_EQ(copy->geometry.pageBox.width, 612);
  // The copy has its own list, so adding to it leaves the original at one child, but the entries
  // point to the same objects.
  copy->children.push_back(TextAt(2, 2, 2, 2));
  EXPECT_EQ(page.children.size(), 1u);
  EXPECT_EQ(copy->children[0].get(), child.get());
  child->rect.x = 9;
  EXPECT_EQ(copy->children[0]->rect.x, 9);

  CIteratorContainer plain;
  EXPECT_EQ(plain.Clone()->GetKind(), 0x10000u);
}

TEST(IteratorPage, HostileDeepAndCyclicGroupsAreCapped) {
  auto root = std::make_shared<CIteratorGroup>();
  auto node = root;
  for (int i = 0; i < 10000; ++i) {
    auto next = std::make_shared<CIteratorGroup>();
    node->children.push_back(next);
    node = next;
  }
  node->children.push_back(TextAt(1, 1, 1, 1));
  root->UpdateBounds();  // no stack overflow
  // The text sits below the depth limit and is never reached, so the root stays empty.
  EXPECT_EQ(root->rect.width, 0);

  auto cyclic = std::make_shared<CIteratorGroup>();
  // The group is its own layer and its own child, so a plain walk would never end.
  cyclic->layer = cyclic;
  cyclic->children.push_back(cyclic);
  cyclic->UpdateBounds();  // ends

  // 200 levels, each holding its child twice: updated once per level.
  auto shared = std::make_shared<CIteratorGroup>();
  // Each level refers to the one below three times, twice as child and once as layer; without
  // remembering visited groups that would be about 3^200 visits.
  for (int i = 0; i < 200; ++i) {
    auto up = std::make_shared<CIteratorGroup>();
    up->children = {shared, shared};
    up->layer = shared;
    shared = up;
  }
  shared->UpdateBounds();
  // Cutting both links lets the reference count reach zero; otherwise the group would keep itself
  // alive.
  cyclic->children.clear();
  cyclic->layer.reset();
  // Break the deep chain iteratively so destruction does not recurse.
  while (root && !root->children.empty()) {
    auto next = std::dynamic_pointer_cast<CIteratorGroup>(root->children[0]);
    root->children.clear();
    root = next;
  }
}

}  // namespace
}  // namespace hwpx_iterator
