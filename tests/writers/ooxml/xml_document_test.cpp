// The pooled document's bookkeeping: order keys against a plain map through
// many sets, changes and removals, and shared name copies that follow the
// text asked for, also when the same buffer later holds another name.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "writers/ooxml/xml_document.h"

namespace {

TEST(XmlDocument, OrderKeysMatchAPlainMapThroughSetsChangesAndRemovals) {
  CXmlDocument document;
  std::vector<XmlNodeRecord*> nodes;
  for (int i = 0; i < 5000; ++i) nodes.push_back(document.NewNode(kXmlNodeElement, "w:p", {}));
  std::map<const XmlNodeRecord*, uint16_t> expected;
  std::mt19937 random(80);
  for (int round = 0; round < 3; ++round) {
    for (int step = 0; step < 40000; ++step) {
      XmlNodeRecord* node = nodes[random() % nodes.size()];
      // One step in three removes the key (0), the others set or change it.
      const uint16_t key = random() % 3 == 0 ? 0 : static_cast<uint16_t>(1 + random() % 0xFFFE);
      document.SetOrderKey(node, key);
      if (key == 0) {
        expected.erase(node);
      } else {
        expected[node] = key;
      }
    }
    for (const XmlNodeRecord* node : nodes) {
      auto found = expected.find(node);
      ASSERT_EQ(document.GetOrderKey(node), found == expected.end() ? 0 : found->second);
    }
    // Keys of the old nodes go with Clear; fresh nodes start without.
    document.Clear();
    expected.clear();
    for (XmlNodeRecord*& node : nodes) {
      node = document.NewNode(kXmlNodeElement, "w:r", {});
      ASSERT_EQ(document.GetOrderKey(node), 0);
    }
  }
}

TEST(XmlDocument, NameCopiesFollowTheTextAskedForAndAreShared) {
  CXmlDocument document;
  const char* first = document.CopyName("w:rPr");
  EXPECT_STREQ(first, "w:rPr");
  EXPECT_EQ(document.CopyName("w:rPr"), first);
  // One buffer holding one name, then another of the same length.
  std::string buffer = "w:abc";
  const char* abc = document.CopyName(buffer);
  buffer = "w:xyz";
  const char* xyz = document.CopyName(buffer);
  EXPECT_STREQ(abc, "w:abc");
  EXPECT_STREQ(xyz, "w:xyz");
  EXPECT_EQ(document.CopyName(std::string("w:abc")), abc);
  EXPECT_EQ(document.CopyName(std::string_view(buffer).substr(0, 3)), document.CopyName("w:x"));
  document.Clear();
  EXPECT_STREQ(document.CopyName("w:rPr"), "w:rPr");
  EXPECT_STREQ(document.CopyName(buffer), "w:xyz");
}

}  // namespace
