// The Pages writer's conversions and value rules on their own: units,
// colour components, quarter-turn snapping, link targets, path text, the
// value elements and the pinned namespace names.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "writers/ooxml/xml_document.h"
#include "writers/ooxml/xml_node.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pages/pages_drawables_part.h"
#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_link_target.h"
#include "writers/pages/pages_path_builder.h"
#include "writers/pages/sf/sf_namespaces.h"
#include "writers/pages/sf/sf_values.h"

namespace {

using namespace pages;

// The expected strings are spelled out here instead of being taken from the constants, so that an
// edit to a constant fails the test.
TEST(PagesValues, NamespacesAreThoseOfThePublishedFormat) {
  EXPECT_STREQ(sf::kSlNamespace, "http://developer.apple.com/namespaces/sl");
  EXPECT_STREQ(sf::kSfNamespace, "http://developer.apple.com/namespaces/sf");
  EXPECT_STREQ(sf::kSfaNamespace, "http://developer.apple.com/namespaces/sfa");
  EXPECT_STREQ(sf::kXsiNamespace, "http://www.w3.org/2001/XMLSchema-instance");
  EXPECT_STREQ(sf::kSlVersion, "92008102400");
}

// Both conversions must agree on every row. 0.005f times 100 gives 0.5 in float and goes to 1, its
// negative to -1, while 0.004f gives 0.4 and goes to 0. Values beyond int32_t stop at its limits,
// and NaN becomes 0.
TEST(PagesValues, PointsBecomeHundredthsRoundedHalfAwayAndSaturating) {
  CPagesLayoutTarget target(nullptr);
  const struct {
    float points;
    int32_t units;
  } cases[] = {
      {1.0f, 100},
      {0.005f, 1},
      {-0.005f, -1},
      {0.004f, 0},
      {12.345f, 1235},
      {0.0f, 0},
      {1e30f, std::numeric_limits<int32_t>::max()},
      {-1e30f, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(target.PointsToUnits(c.points), c.units);
    EXPECT_EQ(target.PointsToTextUnits(c.points), c.units);
  }
  EXPECT_EQ(target.FontSizeToUnits(10.5f), 1050);
  EXPECT_EQ(target.ColorComponent(200), 200u);
  EXPECT_EQ(target.UnitsPerPoint(), 100.0f);
  EXPECT_EQ(target.GetKind(), static_cast<uint32_t>(kLayoutTargetPages));
  // In hundredths of a point this is 28297.17 points, and the smallest page below is 1 point.
  EXPECT_EQ(target.GetMaxPageSize(), 2829717);
  EXPECT_EQ(target.GetMinPageSize(), 100);
  EXPECT_EQ(target.StartPage(), nullptr) << "no package, no page";
}

// The nearest quarter wins and a tie goes up: 44 gives 0, 45 gives 90. The result is then brought
// into one turn, so 359.9 rounds to 360 and ends as 0, and -90 ends as 270. NaN and infinity give
// 0.
TEST(PagesValues, TextBoxAnglesSnapToQuarterTurns) {
  const struct {
    float angle;
    float snapped;
  } cases[] = {
      {-90.0f, 270.0f}, {44.0f, 0.0f},  {45.0f, 90.0f},   {359.9f, 0.0f}, {90.0f, 90.0f},
      {-30.0f, 0.0f},   {180.0f, 180.0f}, {720.0f, 0.0f}, {1e30f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    float snapped = SnapQuarterTurn(c.angle);
    EXPECT_TRUE(snapped == 0.0f || snapped == 90.0f || snapped == 180.0f || snapped == 270.0f);
    // Neighbouring floats near 1e30 lie much further apart than a full turn, so which quarter
    // comes out means nothing. That row is only held to being one of the four.
    if (c.angle != 1e30f) {
      EXPECT_EQ(snapped, c.snapped);
    }
  }
}

// Kind and text must both fit: a file kind is refused whatever its text, and a web kind is refused
// for file: and javascript: texts. The scheme is matched without regard to case, mailto: is added
// only where it is missing, and a page target must be a number throughout, so 3x fails.
TEST(PagesValues, OnlyWebMailAndPageTargetsBecomeLinks) {
  const struct {
    const wchar_t* target;
    int32_t kind;
    bool link;
    const wchar_t* href;
  } cases[] = {
      {L"http://x/a\"b[1]", kPagesLinkWeb, true, L"http://x/a%22b%5b1%5d"},
      {L"https://example.org/?a=1&#2", kPagesLinkWeb, true, L"https://example.org/?a=1& #2"},
      {L"HTTP://EXAMPLE.ORG", kPagesLinkWeb, true, L"HTTP://EXAMPLE.ORG"},
      {L"mailto:abc", kPagesLinkWeb, true, L"mailto:abc"},
      {L"abc", kPagesLinkMail, true, L"mailto:abc"},
      {L"mailto:abc", kPagesLinkMail, true, L"mailto:abc"},
      {L"", kPagesLinkMail, false, L""},
      {L"", kPagesLinkWeb, false, L""},
      {L"C:\\a b.pdf", kPagesLinkFile, false, L""},
      {L"file:///etc/passwd", kPagesLinkWeb, false, L""},
      {L"javascript:x", kPagesLinkWeb, false, L""},
      {L"3", kPagesLinkPage, true, L"#3"},
      {L"3x", kPagesLinkPage, false, L""},
      {L"http://x", 0, false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind);
    // The old text shows that a refused target empties href instead of leaving it as it was.
    std::wstring href = L"stale";
    EXPECT_EQ(MakeLinkTarget(c.target, c.kind, &href), c.link);
    EXPECT_EQ(href, c.href);
  }
}

TEST(PagesValues, PathTextUsesSixSignificantDigits) {
  CPagesPathBuilder path;
  // The rectangle is 100 wide and 50 high, and its path is written from its own corner, so the
  // offsets 10 and 20 do not appear.
  EXPECT_EQ(path.RectPath(10, 20, 110, 70), "M 0 50 L 100 50 L 100 0 L 0 0 Z M 0 50");
  path.Clear();
  path.MoveTo(10.5, 20);
  path.CurveTo(1234567, 0.25, 1, 2, 3, 4);
  // NaN has no form in path text and is written as 0.
  path.LineTo(std::numeric_limits<double>::quiet_NaN(), -1);
  path.Close();
  EXPECT_EQ(path.GetText(), "M 10.5 20 C 1.23457e+06 0.25 1 2 3 4 L 0 -1 Z");
}

std::string Printed(CXmlDocument& document, XmlNodeRecord* node) {
  std::vector<char> buffer;
  AppendXmlNode(buffer, node);
  return std::string(buffer.begin(), buffer.end());
}

TEST(PagesValues, ValueElementsCarryTheirTypesAndComponents) {
  CXmlDocument document;
  CXmlNode parent = CXmlNode::NewElement(&document, "p");
  sf::WriteDigitNumber(parent, 1);
  sf::WriteFloatNumber(parent, 0.25f);
  sf::WriteColor(parent, 255, 0, 0, 128, false);
  sf::WritePattern(parent, 7, false);
  // An empty ID writes no element at all, which the last check confirms.
  EXPECT_FALSE(sf::WriteIdRef(parent, "sf:ref", ""));
  EXPECT_FALSE(sf::WriteFloatNumber(CXmlNode(), 1.0f));
  std::string text = Printed(document, parent.GetNode());
  EXPECT_NE(text.find("<sf:number sfa:number=\"1\" sfa:type=\"c\"/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<sf:number sfa:number=\"0.250000\" sfa:type=\"f\"/>"), std::string::npos) << text;
  // Components are divided by 255, so the alpha of 128 is written as 0.501961.
  EXPECT_NE(text.find("<sf:color xsi:type=\"sfa:calibrated-rgb-color-type\" sfa:r=\"1.000000\" sfa:g=\"0.000000\" "
                      "sfa:b=\"0.000000\" sfa:a=\"0.501961\"/>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<sf:pattern sf:phase=\"0\" sf:type=\"\">"), std::string::npos) << text;
  EXPECT_EQ(text.find("sf:ref"), std::string::npos);
}

}  // namespace
