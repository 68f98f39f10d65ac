// Check box and radio states against qpdf's: rl-form.pdf's check box and
// radio buttons are set through the form layer and saved; a second copy
// gets only the new V of each field and NeedAppearances, and qpdf
// --generate-appearances derives every widget's AS from V. qpdf's reading
// of both files must give the same V and AS for every control, and
// pdftoppm's pages of both must agree pixel for pixel inside the button
// rectangles. Outside them our page stays the original one, and the
// render stage's image of our file agrees with qpdf's copy in the buttons
// within the renderer tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/platform/pdf/form/qpdf_appearances.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kDpi = 144;
constexpr float kScale = kDpi / 72.0f;

// A check box or radio control: its field, on-state and rectangle.
struct Control {
  std::string field;
  std::string onState;
  CPdfiumRect rect;
};

// The check box and radio controls of a form, in field and Kids order.
std::vector<Control> ButtonControls(const CPdfiumInterForm& form) {
  std::vector<Control> controls;
  for (size_t i = 0; i < form.CountFields(); ++i) {
    CPdfiumFormField* field = form.GetField(i);
    if (field->GetType() != PdfiumFieldType::kCheckBox && field->GetType() != PdfiumFieldType::kRadioButton) continue;
    for (size_t c = 0; c < field->CountControls(); ++c) {
      CPdfiumFormControl* control = field->GetControl(c);
      controls.push_back({field->GetFullName().ToUTF8().ToStdString(), control->GetOnStateName().ToStdString(),
                          control->GetWidget()->GetRectFor("Rect")});
    }
  }
  return controls;
}

// One state of the form: the check box on or off, the radio control to
// check, and whether the value setter or the check call does it.
struct Case {
  const char* name;
  bool agree;
  int plan;
  bool bySetValue;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"UncheckBoxCheckFirstRadio", false, 0, false},
    {"RecheckBoxCheckLastRadio", true, 2, false},
    {"ValueOffAndLastRadio", false, 2, true},
    {"ValueYesAndFirstRadio", true, 0, true},
    {"RecheckBoxKeepMiddleRadio", true, 1, false},
};

// Sets the case's state through the form layer. The check box is turned
// off first, so that checking it is a change.
void SetThroughForm(CPdfiumInterForm* form, const Case& c) {
  CPdfiumFormField* agree = form->GetField(0, L"agree");
  CPdfiumFormField* plan = form->GetField(0, L"plan");
  ASSERT_TRUE(agree && plan);
  ASSERT_EQ(plan->CountControls(), 3u);
  if (c.bySetValue) {
    ASSERT_TRUE(agree->SetValue(c.agree ? L"Yes" : L"Off"));
    ASSERT_TRUE(plan->SetValue(plan->GetControl(c.plan)->GetExportValue()));
  } else {
    ASSERT_TRUE(agree->CheckControl(0, false));
    if (c.agree) {
      ASSERT_TRUE(agree->CheckControl(0, true));
    }
    ASSERT_TRUE(plan->CheckControl(c.plan, true));
  }
}

// The AS every control should have in the case's state.
std::vector<std::string> ExpectedStates(const std::vector<Control>& controls, const Case& c) {
  std::vector<std::string> states;
  int radio = 0;
  for (const Control& control : controls) {
    bool on = control.field == "agree" ? c.agree : radio++ == c.plan;
    states.push_back("/" + (on ? control.onState : std::string("Off")));
  }
  return states;
}

// qpdf's reading of a file's buttons: "name AS V" per widget, in its
// field order.
std::vector<std::string> QpdfButtonStates(const std::string& path) {
  std::vector<std::string> rows;
  const std::string json = creator_test::QpdfOutput({"--json=2", "--json-key=acroform"}, path);
  pdfium_test::JsonValue root;
  EXPECT_TRUE(pdfium_test::ParseJson(json, &root)) << path;
  const pdfium_test::JsonValue* acroform = root.Find("acroform");
  const pdfium_test::JsonValue* fields = acroform ? acroform->Find("fields") : nullptr;
  if (!fields) {
    ADD_FAILURE() << "no fields in qpdf's JSON of " << path;
    return rows;
  }
  for (const pdfium_test::JsonValue& field : fields->items) {
    const pdfium_test::JsonValue* type = field.Find("fieldtype");
    if (!type || type->text != "/Btn") continue;
    const pdfium_test::JsonValue* annotation = field.Find("annotation");
    const pdfium_test::JsonValue* state = annotation ? annotation->Find("appearancestate") : nullptr;
    const pdfium_test::JsonValue* value = field.Find("value");
    rows.push_back(field.Find("fullname")->text + " " + (state ? state->text : "?") + " " +
                   (value && value->kind == pdfium_test::JsonValue::Kind::kString ? value->text : "?"));
  }
  return rows;
}

// The pixel box of a rectangle on a page image, grown by `margin` pixels.
struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox BoxOf(const rendertest::RgbImage& page, const CPdfiumRect& rect, int margin) {
  PixelBox box{static_cast<int>(std::floor(rect.left * kScale)) - margin,
               page.height - static_cast<int>(std::ceil(rect.top * kScale)) - margin,
               static_cast<int>(std::ceil(rect.right * kScale)) + margin,
               page.height - static_cast<int>(std::floor(rect.bottom * kScale)) + margin};
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, page.width);
  box.y1 = std::min(box.y1, page.height);
  return box;
}

rendertest::RgbImage Crop(const rendertest::RgbImage& page, const PixelBox& box) {
  rendertest::RgbImage out;
  out.width = std::max(box.x1 - box.x0, 0);
  out.height = std::max(box.y1 - box.y0, 0);
  for (int y = box.y0; y < box.y1; ++y) {
    const uint8_t* row = page.rgb.data() + (static_cast<size_t>(y) * page.width + box.x0) * 3;
    out.rgb.insert(out.rgb.end(), row, row + static_cast<size_t>(out.width) * 3);
  }
  return out;
}

// The largest channel difference of two images of one size; 256 when the
// sizes differ.
int MaxDifference(const rendertest::RgbImage& a, const rendertest::RgbImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return 256;
  int largest = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
  return largest;
}

// Pixels of `a` and `b` that differ outside every box.
int DifferencesOutside(const rendertest::RgbImage& a, const rendertest::RgbImage& b,
                       const std::vector<PixelBox>& boxes) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool inside = std::any_of(boxes.begin(), boxes.end(),
                                [&](const PixelBox& box) { return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1; });
      if (inside) continue;
      size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
      if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2]) ++count;
    }
  }
  return count;
}

// Dark pixels (the marks and borders are drawn in 0.1 grey).
int DarkPixels(const rendertest::RgbImage& image) {
  int count = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    if (image.rgb[i] < 100 && image.rgb[i + 1] < 100 && image.rgb[i + 2] < 100) ++count;
  }
  return count;
}

class ButtonAppearanceOracle : public ::testing::TestWithParam<Case> {};

TEST_P(ButtonAppearanceOracle, StatesAndPixelsMatchQpdfs) {
  const Case& c = GetParam();
  auto ours = form_test::LoadCorpus("rl-form.pdf");
  std::vector<Control> controls;
  {
    CPdfiumInterForm form(ours.doc(), true);
    controls = ButtonControls(form);
    ASSERT_EQ(controls.size(), 4u);
    SetThroughForm(&form, c);
  }
  const std::string oursPath = creator_test::WriteScratch("ours.pdf", creator_test::Save(ours.doc(), 0));
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(oursPath, {}, &report)) << report;

  // The reference: V of both fields alone, AS left as in the original.
  auto reference = form_test::LoadCorpus("rl-form.pdf");
  {
    CPdfiumInterForm form(reference.doc(), false);
    form.GetField(0, L"agree")->GetFieldDict()->SetNewFor<CPdfiumName>("V", c.agree ? "Yes" : "Off");
    form.GetField(0, L"plan")->GetFieldDict()->SetNewFor<CPdfiumName>("V", controls[1 + c.plan].onState);
  }
  const std::string qpdfPath = form_test::QpdfGeneratedAppearances(reference.doc());
  ASSERT_FALSE(qpdfPath.empty());

  // V and AS of every control, as qpdf reads them, and as the case asks.
  const std::vector<std::string> expected = ExpectedStates(controls, c);
  const std::vector<std::string> qpdfStates = QpdfButtonStates(qpdfPath);
  const std::vector<std::string> ourStates = QpdfButtonStates(oursPath);
  EXPECT_EQ(ourStates, qpdfStates);
  ASSERT_EQ(qpdfStates.size(), controls.size());
  ASSERT_EQ(ourStates.size(), controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::string value = controls[i].field == "agree" ? (c.agree ? "/Yes" : "/Off") : "/" + controls[1 + c.plan].onState;
    EXPECT_EQ(qpdfStates[i], controls[i].field + " " + expected[i] + " " + value) << "qpdf's copy, control " << i;
    EXPECT_EQ(ourStates[i], controls[i].field + " " + expected[i] + " " + value) << "our copy, control " << i;
  }

  const rendertest::RgbImage qpdfImage = rendertest::PdftoppmPage(qpdfPath, 1, kDpi);
  const rendertest::RgbImage oursImage = rendertest::PdftoppmPage(oursPath, 1, kDpi);
  const rendertest::RgbImage original = rendertest::PdftoppmPage(vantrel::testing::CorpusPath("rl-form.pdf"), 1, kDpi);
  ASSERT_GT(qpdfImage.width, 0);
  ASSERT_EQ(oursImage.width, qpdfImage.width);
  ASSERT_EQ(oursImage.height, qpdfImage.height);
  auto reloaded = creator_test::LoadFile(oursPath);
  ASSERT_NE(reloaded.document(), nullptr);
  const rendertest::RgbImage rendered =
      form_test::RenderWithAnnotList(reloaded.document(), 0, qpdfImage.width, qpdfImage.height);

  std::vector<PixelBox> boxes;
  std::vector<int> oracleInk;
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i) + " " + expected[i]);
    const PixelBox box = BoxOf(qpdfImage, controls[i].rect, 2);
    boxes.push_back(box);
    const rendertest::RgbImage theirs = Crop(qpdfImage, box);
    EXPECT_LE(MaxDifference(Crop(oursImage, box), theirs), 2);
    for (const rendertest::Comparison& cmp : {rendertest::CompareImages(Crop(rendered, box), theirs),
                                              rendertest::CompareImages(theirs, Crop(rendered, box))}) {
      EXPECT_GE(cmp.withinShare, 0.95) << "render stage, mean " << cmp.meanDifference;
    }
    oracleInk.push_back(DarkPixels(theirs));
  }
  // Outside the buttons our page is the original one.
  EXPECT_EQ(DifferencesOutside(oursImage, original, boxes), 0);
  // The oracle tells the states apart: the checked radio carries its dot
  // on top of the ring every radio has.
  for (int r = 0; r < 3; ++r) {
    if (r == c.plan) continue;
    EXPECT_GT(oracleInk[1 + c.plan], oracleInk[1 + r] + 40) << "radio " << r;
  }
  // The original's check box is checked: its check mark is the difference.
  const int originalCheckInk = DarkPixels(Crop(original, boxes[0]));
  if (c.agree) {
    EXPECT_EQ(oracleInk[0], originalCheckInk);
  } else {
    EXPECT_LT(oracleInk[0] + 40, originalCheckInk);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonAppearanceOracle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

// Dark pixels of `on` that are light in `off`, and those of `off` that are
// light in `on`, with the bounding box of the first.
struct InkDelta {
  int added = 0;
  int lost = 0;
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

InkDelta CompareInk(const rendertest::RgbImage& on, const rendertest::RgbImage& off) {
  InkDelta delta;
  if (on.width != off.width || on.height != off.height) {
    delta.lost = 1 << 20;
    return delta;
  }
  auto dark = [](const rendertest::RgbImage& image, size_t at) {
    return image.rgb[at] < 100 && image.rgb[at + 1] < 100 && image.rgb[at + 2] < 100;
  };
  for (int y = 0; y < on.height; ++y) {
    for (int x = 0; x < on.width; ++x) {
      size_t at = (static_cast<size_t>(y) * on.width + x) * 3;
      if (dark(on, at) && !dark(off, at)) {
        ++delta.added;
        delta.x0 = std::min(delta.x0, x);
        delta.y0 = std::min(delta.y0, y);
        delta.x1 = std::max(delta.x1, x + 1);
        delta.y1 = std::max(delta.y1, y + 1);
      } else if (dark(off, at) && !dark(on, at)) {
        ++delta.lost;
      }
    }
  }
  return delta;
}

// The form layer's own check box and radio appearances: both fields get
// regenerated states and the two states are saved. qpdf reads V and AS of
// every control as set; in pdftoppm's pages the unchecked controls show
// nothing the checked ones lack, the checked ones add a centred mark
// inside the border, and the render stage agrees with pdftoppm.
TEST(ButtonAppearanceRegenerated, StatesShowTheMarkOnlyWhenChecked) {
  std::map<bool, rendertest::RgbImage> checkBoxCrops;
  std::vector<Control> controls;
  std::vector<PixelBox> boxes;
  for (const Case& c : {Case{"on", true, 0, false}, Case{"off", false, 2, false}}) {
    SCOPED_TRACE(c.name);
    auto ours = form_test::LoadCorpus("rl-form.pdf");
    {
      CPdfiumInterForm form(ours.doc(), true);
      controls = ButtonControls(form);
      ASSERT_EQ(controls.size(), 4u);
      form.GenerateAppearance(form.GetField(0, L"agree"));
      form.GenerateAppearance(form.GetField(0, L"plan"));
      SetThroughForm(&form, c);
    }
    const std::string path = creator_test::WriteScratch(std::string(c.name) + ".pdf", creator_test::Save(ours.doc(), 0));
    std::string report;
    EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
    const std::vector<std::string> expected = ExpectedStates(controls, c);
    const std::vector<std::string> states = QpdfButtonStates(path);
    ASSERT_EQ(states.size(), controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
      const std::string value = i == 0 ? (c.agree ? "/Yes" : "/Off") : "/" + controls[1 + c.plan].onState;
      EXPECT_EQ(states[i], controls[i].field + " " + expected[i] + " " + value) << i;
    }

    const rendertest::RgbImage page = rendertest::PdftoppmPage(path, 1, kDpi);
    ASSERT_GT(page.width, 0);
    auto reloaded = creator_test::LoadFile(path);
    ASSERT_NE(reloaded.document(), nullptr);
    const rendertest::RgbImage rendered = form_test::RenderWithAnnotList(reloaded.document(), 0, page.width, page.height);
    boxes.clear();
    std::vector<rendertest::RgbImage> crops;
    for (size_t i = 0; i < controls.size(); ++i) {
      boxes.push_back(BoxOf(page, controls[i].rect, 2));
      crops.push_back(Crop(page, boxes.back()));
      for (const rendertest::Comparison& cmp : {rendertest::CompareImages(Crop(rendered, boxes.back()), crops.back()),
                                                rendertest::CompareImages(crops.back(), Crop(rendered, boxes.back()))}) {
        EXPECT_GE(cmp.withinShare, 0.95) << "render stage, control " << i << ", mean " << cmp.meanDifference;
      }
    }
    checkBoxCrops[c.agree] = crops[0];
    // Radios: the checked one against each unchecked sibling (the rects
    // share their pixel phase).
    for (int r = 0; r < 3; ++r) {
      if (r == c.plan) continue;
      const InkDelta delta = CompareInk(crops[1 + c.plan], crops[1 + r]);
      EXPECT_EQ(delta.lost, 0) << "radio " << r;
      EXPECT_GT(delta.added, 40) << "radio " << r;
      // The mark lies inside the border and is centred in the box.
      const int border = static_cast<int>(std::ceil(kScale)) + 2;
      EXPECT_GE(delta.x0, border) << "radio " << r;
      EXPECT_GE(delta.y0, border) << "radio " << r;
      EXPECT_LE(delta.x1, crops[1 + r].width - border) << "radio " << r;
      EXPECT_LE(delta.y1, crops[1 + r].height - border) << "radio " << r;
      EXPECT_LE(std::abs(delta.x0 + delta.x1 - crops[1 + r].width), 2 * static_cast<int>(kScale)) << "radio " << r;
      EXPECT_LE(std::abs(delta.y0 + delta.y1 - crops[1 + r].height), 2 * static_cast<int>(kScale)) << "radio " << r;
    }
  }
  const InkDelta box = CompareInk(checkBoxCrops[true], checkBoxCrops[false]);
  EXPECT_EQ(box.lost, 0);
  EXPECT_GT(box.added, 40);
  const int border = static_cast<int>(std::ceil(kScale)) + 2;
  const int width = checkBoxCrops[true].width;
  const int height = checkBoxCrops[true].height;
  EXPECT_GE(box.x0, border);
  EXPECT_GE(box.y0, border);
  EXPECT_LE(box.x1, width - border);
  EXPECT_LE(box.y1, height - border);
  EXPECT_LE(std::abs(box.x0 + box.x1 - width), 2 * static_cast<int>(kScale));
  EXPECT_LE(std::abs(box.y0 + box.y1 - height), 2 * static_cast<int>(kScale));
}
