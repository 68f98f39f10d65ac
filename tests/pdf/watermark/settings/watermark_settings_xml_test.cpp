// The WatermarkSettings and BackgroundSettings documents: the printed text,
// round trips, and the reading rules.

#include "pdf/watermark/settings/watermark_settings_xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "pdf/watermark/settings/settings_xml_text.h"
#include "tests/pdf/watermark/settings/settings_xml_test_support.h"

namespace {

// Whole documents are compared as strings, so the blanks around the equals signs matter.
const char kDeclaration[] = "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>";

// The flag selects the root element, BackgroundSettings when true and WatermarkSettings otherwise.
// Reading needs the same value, because each root is refused under the other flag.
std::string Written(const CElementSettings& settings, bool background = false) {
  std::string text;
  EXPECT_TRUE(WriteWatermarkSettingsXml(settings, &text, background));
  return text;
}

// Reading starts from a fresh record, so whatever the document leaves out shows up as a default in
// the result.
CElementSettings Read(const std::string& text, bool background = false) {
  CElementSettings settings(0);
  EXPECT_TRUE(ReadWatermarkSettingsXml(text, &settings, background)) << text;
  return settings;
}

TEST(SettingsXmlText, NumbersKeepSixSignificantDigits) {
  // Six significant digits are kept and large or small values switch to an exponent, so 1234567
  // becomes 1.23457e+06. Floats with more digits lose them in a round trip, which is why the other
  // tests use short values such as 1.25.
  const std::pair<float, const char*> cases[] = {{1.0f, "1"},          {0.5f, "0.5"},
                                                 {0.00001f, "1e-05"},  {1234567.0f, "1.23457e+06"},
                                                 {1.2345678f, "1.23457"}, {-2.5f, "-2.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ToXmlText(value), text);
  EXPECT_EQ(ToXmlText(int32_t{-3}), "-3");
  EXPECT_EQ(ToXmlText(true), "1");
  // "true" in any case and exactly "1" are true. Everything else here is false without an error,
  // even "01".
  const std::pair<const char*, bool> bools[] = {{"true", true}, {"TRUE", true}, {"1", true},
                                                {"yes", false}, {"01", false},  {"", false}};
  for (const auto& [text, value] : bools) EXPECT_EQ(ParseXmlBool(text), value) << text;
}

TEST(SettingsXmlText, KeysBecomeNamesAndComeBack) {
  // A character that a name cannot hold is replaced by its hexadecimal code between _x and _, so a
  // blank becomes _x20_. A digit is escaped only at the start, as in 1st. A key that already looks
  // like an escape has its underscore escaped, otherwise _x41_ would decode to "A". The empty key
  // takes the name "_", so a real "_" has to be written as _x5F_.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},     {"my_key", "my_key"}, {"a b", "a_x20_b"}, {"a&b", "a_x26_b"},
      {"<", "_x3C_"},         {"1st", "_x31_st"},   {"ns:k", "ns_x3A_k"},
      {"_x41_", "_x5F_x41_"}, {"", "_"},            {"_", "_x5F_"}};
  for (const auto& [key, name] : cases) {
    EXPECT_EQ(EncodeXmlName(key), name) << key;
    EXPECT_EQ(DecodeXmlName(name), key) << name;
  }
}

TEST(WatermarkSettingsXml, DefaultTextRecordPrintsOneLine) {
  CElementSettings settings(0);
  // A fresh record is not a text record, and without this flag SourceFile would be printed in
  // place of Font.
  settings.isText = true;
  EXPECT_EQ(Written(settings),
            std::string(kDeclaration) +
                "<WatermarkSettings version=\"8.0\">"
                "<Font name=\"\" size=\"0\" style=\"0\" align=\"1\"/>"
                "<Border><Stroke dashPattern=\"\" width=\"1\"/><Fill/></Border>"
                "<Scale value=\"1\"/><Rotation value=\"0\"/><Opacity value=\"1\"/>"
                "<Location ontop=\"0\"/><Color r=\"0\" g=\"0\" b=\"0\"/>"
                "<Alignment unit=\"0\" horizvalue=\"0\" vertvalue=\"0\" horizalign=\"1\" "
                "vertalign=\"1\"/>"
                "<Appearance fixedprint=\"0\" onscreen=\"1\" onprint=\"1\"/>"
                "<PageRange end=\"-1\" odd=\"1\" even=\"1\" start=\"-1\" pages=\"\"/>"
                "<Tiles value=\"0\" x_step=\"0\" y_step=\"0\"/>"
                "</WatermarkSettings>");
}

TEST(WatermarkSettingsXml, SchemaRejectsIncompleteDocuments) {
  // A root without its children must be rejected, which shows that the schema really checks
  // content and that an empty message elsewhere means something.
  EXPECT_NE(settings_test::XmllintMessages("<WatermarkSettings version=\"8.0\"/>"), "");
  CElementSettings settings(0);
  EXPECT_EQ(settings_test::XmllintMessages(Written(settings)), "");
  EXPECT_EQ(settings_test::XmllintMessages(Written(settings, true)), "");
}

TEST(WatermarkSettingsXml, ImageBackgroundPrintsSourceFileAndNoBorder) {
  // The record is left as an image, so SourceFile is printed. The border width of 3 must not
  // appear, because no Border is written for a background.
  CElementSettings settings(0);
  settings.borderStroke.width = 3;
  // The pages are held in an ordered set, so 3 and 1 are printed as "1,3".
  settings.pageRange.pages = {3, 1};
  settings.customData["Producer"] = "host";
  EXPECT_EQ(Written(settings, true),
            std::string(kDeclaration) +
                "<BackgroundSettings version=\"8.0\">"
                "<SourceFile type=\"\" name=\"CurrentImage\"/>"
                "<Scale value=\"1\"/><Rotation value=\"0\"/><Opacity value=\"1\"/>"
                "<Location ontop=\"0\"/><Color r=\"0\" g=\"0\" b=\"0\"/>"
                "<Alignment unit=\"0\" horizvalue=\"0\" vertvalue=\"0\" horizalign=\"1\" "
                "vertalign=\"1\"/>"
                "<Appearance fixedprint=\"0\" onscreen=\"1\" onprint=\"1\"/>"
                "<PageRange end=\"-1\" odd=\"1\" even=\"1\" start=\"-1\" pages=\"1,3\"/>"
                "<Tiles value=\"0\" x_step=\"0\" y_step=\"0\"/>"
                "<CustomData Producer=\"host\"/>"
                "</BackgroundSettings>");
}

TEST(WatermarkSettingsXml, EveryMemberSurvivesARoundTrip) {
  CElementSettings settings(0);
  settings.isText = true;
  settings.font = SettingsFont(L"CONFIDENTIAL <\"draft\"> & 'x'", L"Helvetica \"Bold\"", 3, true,
                               SettingsStroke{{3, 2}, 0.5f}, 2, 48);
  settings.pageRange = {2, 9, false, true, {2, 4, 6}};
  settings.opacity = 0.5f;
  settings.scale = 1.25f;
  settings.rotation = 45;
  settings.onTop = true;
  // The Color element has r, g and b but no alpha, so the alpha stays at 1 here; another value
  // would have no place in the document.
  settings.color = {1, 0.25f, 0, 1};
  settings.unit = 3;
  settings.horizValue = -1.5f;
  settings.vertValue = 2;
  settings.horizAlign = 0;
  settings.vertAlign = 2;
  settings.appearance = {false, true, true};
  settings.tiled = true;
  settings.xStep = 30;
  settings.yStep = -4;
  // The border and fill colours use an alpha of 0 so that they are written at all; with an alpha
  // of 1 the colour would be left out and its other values lost.
  settings.borderColor = {0, 1, 0, 0};
  settings.borderStroke = {{4, 1}, 2};
  settings.fillColor = {0.5f, 0.5f, 0.5f, 0};
  // The keys cover name encoding, including the empty key. The tab, line feed and carriage return
  // in a value must be written as references, because an XML parser turns literal ones inside an
  // attribute into blanks.
  settings.customData = {{"a b", "1"}, {"amp&key", "x & y"}, {"lt<", "<>"}, {"q", "say \"hi\""},
                         {"tab", "a\tb\nc\rd"}, {"", "empty key"}};
  const std::string text = Written(settings);
  EXPECT_EQ(settings_test::XmllintMessages(text), "");
  CElementSettings back = Read(text);
  EXPECT_TRUE(back.Equals(settings)) << text;
  EXPECT_EQ(back.font.name, settings.font.name);
  EXPECT_EQ(back.pageRange.pages, settings.pageRange.pages);
  EXPECT_EQ(back.customData, settings.customData);
  // Writing the record again must give the same bytes, so nothing shifts with each save.
  EXPECT_EQ(Written(back), text);
}

TEST(WatermarkSettingsXml, CharactersXmlForbidsAreDropped) {
  CElementSettings settings(0);
  settings.isText = true;
  // The control characters are appended one by one because a hex escape takes in every hex digit
  // after it: \x01 directly followed by b would be read as one character, 1B.
  settings.font.text = std::wstring(L"a") + L'\x01' + L"b" + L'\xFFFE' + L"c" + L'\x1F';
  // EF BF BF is U+FFFF in UTF-8, which XML does not allow. The forbidden character in the key
  // survives because names are encoded, while those in the value are dropped, leaving "vw".
  settings.customData["k\x02"] = std::string("v\x0B") + "\xEF\xBF\xBF" + "w";
  const std::string text = Written(settings);
  EXPECT_EQ(settings_test::XmllintMessages(text), "");
  CElementSettings back = Read(text);
  EXPECT_EQ(back.font.text, L"abc");
  EXPECT_EQ(back.customData.at("k\x02"), "vw");
}

TEST(WatermarkSettingsXml, BorderColoursAreWrittenOnlyWhenPresent) {
  struct Case {
    float width;
    float borderAlpha;
    bool border;
    bool borderColor;
  };
  // Both values are compared with a tolerance: a width of 0.005 counts as no border, and an alpha
  // of 0.995 counts as 1 and drops the colour. A negative width is not zero, so its border is
  // written.
  const Case cases[] = {{0.005f, 0.5f, false, false},
                        {-2.0f, 0.5f, true, true},
                        {1.0f, 0.995f, true, false},
                        {1.0f, 1.0f, true, false}};
  for (const Case& c : cases) {
    CElementSettings settings(0);
    settings.borderStroke.width = c.width;
    settings.borderColor.a = c.borderAlpha;
    const std::string text = Written(settings);
    EXPECT_EQ(text.find("<Border>") != std::string::npos, c.border) << text;
    EXPECT_EQ(text.find("<Border><Color") != std::string::npos, c.borderColor) << text;
    CElementSettings back = Read(text);
    // The alpha is not stored as a number. A colour element reads back as 0 and a missing one as
    // 1, so the 0.5 written here returns as 0.
    EXPECT_EQ(back.borderColor.a, c.borderColor ? 0.0f : 1.0f);
    // With no Border in the document the reader leaves the default width of 1, so the tiny width
    // is not restored.
    EXPECT_EQ(back.borderStroke.width, c.border ? c.width : 1.0f);
  }
}

TEST(WatermarkSettingsXml, ReadingRulesTable) {
  struct Case {
    const char* what;
    const char* body;  // children of the root
    bool background;
    std::function<bool(const CElementSettings&)> check;
  };
  // Later elements overwrite earlier ones, but a custom key keeps its first value. A background
  // ignores Font yet still reads Border, although the writer prints none for it. Values that
  // cannot be used leave the default in place, as with a Rotation that lacks its value attribute.
  const Case cases[] = {
      {"second Scale wins, any case", "<Scale value='2'/><SCALE Value='3'/>", false,
       [](const CElementSettings& s) { return s.scale == 3.0f; }},
      {"text without Font", "hello", false,
       [](const CElementSettings& s) { return s.font.text == L"hello" && !s.isText; }},
      {"Stroke under the root is the underline's", "<Stroke width='7'/>", false,
       [](const CElementSettings& s) {
         // A Stroke belongs to the border only inside Border. Elsewhere it sets the underline, and
         // the border keeps its default width of 1.
         return s.font.underlineStroke.width == 7.0f && s.borderStroke.width == 1.0f;
       }},
      {"background skips Font", "<Font name='X'>t</Font>", true,
       [](const CElementSettings& s) { return !s.isText && s.font.text.empty(); }},
      {"background reads Border", "<Border><Stroke width='4'/></Border>", true,
       [](const CElementSettings& s) { return s.borderStroke.width == 4.0f; }},
      {"lower-case color R", "<color R='1'/>", false,
       [](const CElementSettings& s) { return s.color.r == 1.0f && s.color.g == 0.0f; }},
      {"underline TRUE and Stroke", "<Font underline='TRUE'><Stroke dashPattern='4 2 x 7'/></Font>",
       false,
       [](const CElementSettings& s) {
         // The dash list ends at the first piece that is not a number, so "4 2 x 7" gives 4 and 2
         // and the 7 is never reached.
         return s.isText && s.font.underline &&
                s.font.underlineStroke.dashPattern == std::vector<int32_t>{4, 2};
       }},
      {"underline yes", "<Font underline='yes'/>", false,
       [](const CElementSettings& s) { return !s.font.underline; }},
      {"pages with an empty piece", "<PageRange pages='2,,5'/>", false,
       [](const CElementSettings& s) { return s.pageRange.pages == std::set<int32_t>{0, 2, 5}; }},
      {"repeated custom key keeps the first", "<CustomData a='1'/><CustomData a='2' b='3'/>",
       false,
       [](const CElementSettings& s) {
         // The repeated element is still merged: its a is ignored because the key exists, while
         // its new key b is added.
         return s.customData.at("a") == "1" && s.customData.at("b") == "3";
       }},
      {"Fill without Color", "<Border><Fill><X/></Fill></Border>", false,
       [](const CElementSettings& s) { return s.fillColor.a == 1.0f; }},
      {"Rotation without value", "<Rotation degrees='9'/>", false,
       [](const CElementSettings& s) { return s.rotation == 0; }},
  };
  for (const Case& c : cases) {
    const std::string root = c.background ? "BackgroundSettings" : "WatermarkSettings";
    const std::string text = "<" + root + ">" + c.body + "</" + root + ">";
    CElementSettings settings(0);
    ASSERT_TRUE(ReadWatermarkSettingsXml(text, &settings, c.background)) << c.what;
    EXPECT_TRUE(c.check(settings)) << c.what;
  }
}

TEST(WatermarkSettingsXml, WrongRootsAndEmptyTextsFail) {
  // The texts fail for different reasons: nothing to parse, the root of the other document type, a
  // root that is nested, an unclosed root and no markup at all.
  const char* texts[] = {"", "<BackgroundSettings/>", "<a><WatermarkSettings/></a>",
                         "<WatermarkSettings>", "not xml"};
  for (const char* text : texts) {
    CElementSettings settings(0);
    EXPECT_FALSE(ReadWatermarkSettingsXml(text, &settings, false)) << text;
    // A failed read must leave the record at its defaults, so a caller never sees half of a
    // document.
    EXPECT_TRUE(settings.Equals(CElementSettings(0)));
  }
  CElementSettings settings(0);
  // An empty root is enough for success. Its name may be in any case, and the version is not
  // compared with the one the writer prints.
  EXPECT_TRUE(ReadWatermarkSettingsXml("<?xml version='1.0'?><watermarksettings version='1'/>",
                                       &settings, false));
}

}  // namespace
