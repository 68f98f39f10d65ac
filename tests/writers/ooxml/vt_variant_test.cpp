// Document-property variant values and vectors, as the extended properties
// print them.

#include <gtest/gtest.h>

#include <memory>

#include "tests/writers/ooxml/xml_test_util.h"
#include "writers/ooxml/vt_vector.h"

namespace {

using vantrel::testing::PrintToString;

// Types go both ways here, from number to element name and from name back to number, with a
// fallback at each end for what the table does not know.
TEST(VtVariant, KindsAndTypeNames) {
  CXmlDocument doc;
  EXPECT_EQ(PrintToString(CVtI4(&doc, -5).GetNode()), "<vt:i4>-5</vt:i4>\n");
  EXPECT_EQ(PrintToString(CVtI4(&doc, 0).GetNode()), "<vt:i4>0</vt:i4>\n");
  EXPECT_EQ(PrintToString(CVtLpstr(&doc, "").GetNode()), "<vt:lpstr/>\n");
  // 40 has no name of its own, so the element is written as vt:null while this object still
  // reports 40. A second handle on the same node has only the element name to go by and reports
  // kVtNull.
  CVtVariant odd(&doc, 40, "x");
  EXPECT_EQ(PrintToString(odd.GetNode()), "<vt:null>x</vt:null>\n");
  EXPECT_EQ(odd.GetType(), 40u);
  EXPECT_EQ(CVtVariant(&doc, odd.GetNode()).GetType(), static_cast<uint32_t>(kVtNull));
  EXPECT_EQ(CVtVariant(&doc, CVtLpstr(&doc, "a").GetNode()).GetType(),
            static_cast<uint32_t>(kVtLpstr));
  EXPECT_EQ(CVtVariant(&doc, nullptr).GetType(), static_cast<uint32_t>(kVtNull));

  EXPECT_EQ(VtTypeFromName("vt:variant"), 32u);
  EXPECT_EQ(VtTypeFromName("vt:lpstr"), 17u);
  // Names count with their prefix: without vt: a known name gives the same 19 as the empty one,
  // not 32.
  EXPECT_EQ(VtTypeFromName("variant"), 19u);
  EXPECT_EQ(VtTypeFromName(""), 19u);
  EXPECT_EQ(VtTypeName(0), "array");
  EXPECT_EQ(VtTypeName(34), "vstream");
  EXPECT_EQ(VtTypeName(35), "null");

  EXPECT_EQ(PrintToString(CVtVariantWrapper(&doc, nullptr).GetNode()), "<vt:variant/>\n");
  EXPECT_EQ(CVtVariant(nullptr, kVtI4, "1").GetNode(), nullptr);
}

TEST(VtVector, AcceptsOnlyItsBaseType) {
  CXmlDocument doc;
  CVtVector titles(&doc, kVtLpstr);
  titles.Append(std::make_shared<CVtLpstr>(&doc, "one"));
  // Dropped silently, as the null pointer after it is, because i4 is not the vector's lpstr. The
  // second "one" stays: duplicates are not filtered, so three children print.
  titles.Append(std::make_shared<CVtI4>(&doc, 2));
  titles.Append(nullptr);
  titles.Append(std::make_shared<CVtLpstr>(&doc, "one"));
  titles.Append(std::make_shared<CVtLpstr>(&doc, "three"));
  EXPECT_EQ(titles.GetAttribute("baseType"), "lpstr");
  EXPECT_EQ(PrintToString(titles.GetNode()),
            "<vt:vector baseType=\"lpstr\">\n\t<vt:lpstr>one</vt:lpstr>\n"
            "\t<vt:lpstr>one</vt:lpstr>\n\t<vt:lpstr>three</vt:lpstr>\n</vt:vector>\n");

  CVtVector variants(&doc, kVtVariant);
  variants.Append(std::make_shared<CVtLpstr>(&doc, "bare"));
  EXPECT_FALSE(variants.HasChildren());
  // Append keeps no count: the vector above printed three children and no size, so the caller sets
  // it.
  variants.SetAttributeULong("size", 2);
  variants.Append(
      std::make_shared<CVtVariantWrapper>(&doc, std::make_shared<CVtLpstr>(&doc, "Slides")));
  variants.Append(std::make_shared<CVtVariantWrapper>(&doc, std::make_shared<CVtI4>(&doc, 3)));
  EXPECT_EQ(PrintToString(variants.GetNode()),
            "<vt:vector baseType=\"variant\" size=\"2\">\n"
            "\t<vt:variant>\n\t\t<vt:lpstr>Slides</vt:lpstr>\n\t</vt:variant>\n"
            "\t<vt:variant>\n\t\t<vt:i4>3</vt:i4>\n\t</vt:variant>\n</vt:vector>\n");

  EXPECT_EQ(CVtVector(&doc, 35).GetAttribute("baseType"), "null");
  EXPECT_EQ(CVtVector(&doc, variants.GetNode()).GetBaseType(), static_cast<uint32_t>(kVtVariant));
}

}  // namespace
