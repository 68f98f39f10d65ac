// The block recycler hands a block that went back out again for the same
// size, keeps nothing small and no more than its cap, and keeps nothing in
// a build that checks memory use.
#include "writers/ooxml/xml_block_recycler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "writers/ooxml/xml_document.h"

namespace {

const bool kKeeps = CXmlBlockRecycler::KeepsBlocks();
constexpr size_t kLarge = CXmlBlockRecycler::kMinKeptSize * 4;

// Blocks of a size that many takes of it never needed go; those the takes
// use stay.
TEST(XmlBlockRecycler, BlocksNoTakeNeededForManyTakesGo) {
  if (!kKeeps) GTEST_SKIP() << "this build keeps no block";
  constexpr size_t kSize = CXmlBlockRecycler::kMinKeptSize * 3 + 16;  // a size of this test's own
  const size_t before = CXmlBlockRecycler::KeptBytes();
  std::vector<void*> blocks;
  for (int i = 0; i < 10; ++i) blocks.push_back(CXmlBlockRecycler::Take(kSize));
  for (void* block : blocks) CXmlBlockRecycler::Give(block, kSize);
  ASSERT_EQ(CXmlBlockRecycler::KeptBytes(), before + 10 * kSize);
  // Two at a time, again and again: eight of the ten are never needed.
  for (int i = 0; i < 200; ++i) {
    void* a = CXmlBlockRecycler::Take(kSize);
    void* b = CXmlBlockRecycler::Take(kSize);
    CXmlBlockRecycler::Give(b, kSize);
    CXmlBlockRecycler::Give(a, kSize);
  }
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), before + 2 * kSize);
  void* a = CXmlBlockRecycler::Take(kSize);
  void* b = CXmlBlockRecycler::Take(kSize);
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), before) << "the two in use are kept ones";
  CXmlBlockRecycler::Give(b, kSize);
  CXmlBlockRecycler::Give(a, kSize);
}

TEST(XmlBlockRecycler, ABlockThatWentBackIsTakenAgainForItsOwnSizeOnly) {
  const size_t before = CXmlBlockRecycler::KeptBytes();
  void* block = CXmlBlockRecycler::Take(kLarge);
  std::memset(block, 1, kLarge);
  CXmlBlockRecycler::Give(block, kLarge);
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), before + (kKeeps ? kLarge : 0));

  void* other = CXmlBlockRecycler::Take(kLarge + 64);
  EXPECT_NE(other, block) << "another size takes a block of its own";
  void* again = CXmlBlockRecycler::Take(kLarge);
  if (kKeeps) {
    EXPECT_EQ(again, block);
  }
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), before);
  CXmlBlockRecycler::Give(other, kLarge + 64);
  CXmlBlockRecycler::Give(again, kLarge);
}

TEST(XmlBlockRecycler, SmallBlocksAndBlocksBeyondTheCapGoToTheAllocator) {
  const size_t before = CXmlBlockRecycler::KeptBytes();
  void* small = CXmlBlockRecycler::Take(CXmlBlockRecycler::kMinKeptSize - 1);
  CXmlBlockRecycler::Give(small, CXmlBlockRecycler::kMinKeptSize - 1);
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), before);

  const size_t count = CXmlBlockRecycler::kMaxKeptBytes / kLarge + 4;
  std::vector<void*> blocks;
  for (size_t i = 0; i < count; ++i) blocks.push_back(CXmlBlockRecycler::Take(kLarge));
  for (void* block : blocks) CXmlBlockRecycler::Give(block, kLarge);
  EXPECT_LE(CXmlBlockRecycler::KeptBytes(), CXmlBlockRecycler::kMaxKeptBytes);
  if (kKeeps) {
    EXPECT_GT(CXmlBlockRecycler::KeptBytes(), CXmlBlockRecycler::kMaxKeptBytes - kLarge);
  }
}

TEST(XmlBlockRecycler, DocumentsBuiltOneAfterTheOtherReuseTheBlocksOfTheLast) {
  auto build = [] {
    CXmlDocument document;
    // Far beyond the first 64 KiB block: the pool takes blocks of its own,
    // and the order keys a table of more than the smallest kept size.
    std::vector<XmlNodeRecord*> nodes;
    for (int i = 0; i < 20000; ++i) {
      XmlNodeRecord* node = document.NewNode(kXmlNodeElement, "w:p", "some text of a paragraph");
      document.SetOrderKey(node, static_cast<uint16_t>(1 + i % 7));
      nodes.push_back(node);
    }
    for (size_t i = 0; i < nodes.size(); ++i) ASSERT_EQ(document.GetOrderKey(nodes[i]), 1 + i % 7);
  };
  // Blocks of the same sizes that earlier tests left idle go within a few
  // documents.
  for (int i = 0; i < 8; ++i) build();
  const size_t kept = CXmlBlockRecycler::KeptBytes();
  if (kKeeps) {
    EXPECT_GT(kept, size_t{256} << 10);
  }
  build();
  // The second document took the first one's blocks and gave them back.
  EXPECT_EQ(CXmlBlockRecycler::KeptBytes(), kept);
}

}  // namespace
