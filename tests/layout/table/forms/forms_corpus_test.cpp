// Form fields recognised on rl-form's page: the paper form drawn in its
// content (against pdftotext's word boxes), the page flattened by qpdf so
// that the widgets' appearances become content (against qpdf's widget
// rectangles), and the paper form redrawn turned under /Rotate.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "tests/layout/table/forms/forms_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using formtest::CFormRun;

// pdftotext's word boxes by text, in page space (y up).
std::map<std::string, CPdfiumRect> WordBoxes(const std::string& path, float pageHeight) {
  const std::string xml = vantrel::testing::RunTool({"pdftotext", "-bbox", path, "-"}).output;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::map<std::string, CPdfiumRect> boxes;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    boxes[m[5].str()] = CPdfiumRect::FromLRBT(std::stof(m[1].str()), std::stof(m[3].str()),
                                              pageHeight - std::stof(m[4].str()), pageHeight - std::stof(m[2].str()));
  }
  return boxes;
}

const CRecognizedField* Named(const std::vector<const CRecognizedField*>& fields, const wchar_t* name) {
  for (const CRecognizedField* f : fields) {
    if (f->name == name) return f;
  }
  return nullptr;
}

bool Near(const CPdfiumRect& a, const CPdfiumRect& b, float tolerance) {
  return std::fabs(a.left - b.left) <= tolerance && std::fabs(a.right - b.right) <= tolerance &&
         std::fabs(a.bottom - b.bottom) <= tolerance && std::fabs(a.top - b.top) <= tolerance;
}

TEST(FormsCorpus, ThePaperFormGivesFiveTextFieldsAndNothingElse) {
  const std::string path = vantrel::testing::CorpusPath("rl-form.pdf");
  CFormRun run = formtest::Recognize(vantrel::testing::ReadFileBytes(path));
  ASSERT_TRUE(run.recognizer);
  EXPECT_TRUE(run.CheckBoxes().empty());
  EXPECT_TRUE(run.RadioButtons().empty());
  const auto fields = run.TextFields();
  ASSERT_EQ(fields.size(), 5u);
  const auto words = WordBoxes(path, 841.8898f);

  // On the underscore run after "Date of birth:", from its baseline up.
  const CRecognizedField* birth = Named(fields, L"Date of birth");
  ASSERT_TRUE(birth);
  const CPdfiumRect& line = words.at("____________________");
  EXPECT_NEAR(birth->rect.left, line.left, 0.5f);
  EXPECT_NEAR(birth->rect.right, line.right, 0.5f);
  EXPECT_FLOAT_EQ(birth->rect.bottom, 300.0f);
  EXPECT_FLOAT_EQ(birth->rect.top, 320.0f);
  // Right of the words in the left cells of the 2 x 2 grid (60..200 by
  // 200..230..260), one point inside the cell.
  for (const wchar_t* name : {L"Signature", L"Place"}) {
    SCOPED_TRACE(CPdfiumWideString(name).ToUTF8().c_str());
    const CRecognizedField* f = Named(fields, name);
    ASSERT_TRUE(f);
    const CPdfiumRect& word = words.at(CPdfiumWideString(name).ToUTF8().c_str());
    EXPECT_GT(f->rect.left, word.right);
    EXPECT_LT(f->rect.left, word.right + 3.0f);
    EXPECT_FLOAT_EQ(f->rect.right, 199.0f);
    EXPECT_TRUE(f->rect.bottom < word.bottom && f->rect.top > word.top);
  }
  // The empty upper-right cell, unlabelled; the comb over the eight
  // character boxes; the lower-right cell's field held the comb and is
  // gone.
  const CRecognizedField* cell = Named(fields, L"TextField");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->rect, CPdfiumRect::FromLRBT(201, 459, 231, 259));
  const CRecognizedField* comb = nullptr;
  for (const CRecognizedField* f : fields) {
    if (f->CombCells() > 1) comb = f;
  }
  ASSERT_TRUE(comb);
  EXPECT_EQ(comb->CombCells(), 8u);
  EXPECT_EQ(comb->Kind(), kFieldText);
  EXPECT_EQ(comb->rect, CPdfiumRect::FromLRBT(220, 380, 205, 225));
  for (const CRecognizedField* f : fields) EXPECT_EQ(f->Rotation(), 0u);
}

TEST(FormsCorpus, TheFlattenedFormGivesFieldsAtItsWidgets) {
  const std::string path = vantrel::testing::CorpusPath("rl-form.pdf");
  const std::string flat = vantrel::testing::ScratchDir() + "/rl-form-flat.pdf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--flatten-annotations=all", path, flat}).exitCode, 0);
  CFormRun run = formtest::Recognize(vantrel::testing::ReadFileBytes(flat));
  ASSERT_TRUE(run.recognizer);

  // The widget rectangles of the fields, from qpdf.
  pdfium_test::JsonValue json;
  ASSERT_TRUE(pdfium_test::ParseJson(vantrel::testing::RunTool({"qpdf", "--json=2", path}).output, &json));
  const pdfium_test::JsonValue* objects = json.Find("qpdf");
  ASSERT_TRUE(objects && objects->items.size() == 2);
  std::multimap<std::string, CPdfiumRect> widgets;
  for (const pdfium_test::JsonValue& field : json.Find("acroform")->Find("fields")->items) {
    const std::string id = field.Find("annotation")->Find("object")->text;
    const pdfium_test::JsonValue* rect = objects->items[1].Find("obj:" + id)->Find("value")->Find("/Rect");
    ASSERT_TRUE(rect && rect->items.size() == 4);
    widgets.emplace(field.Find("fullname")->text,
                    CPdfiumRect::FromPdfArray(std::stof(rect->items[0].text), std::stof(rect->items[1].text),
                                              std::stof(rect->items[2].text), std::stof(rect->items[3].text)));
  }
  auto hasFieldAt = [](const std::vector<const CRecognizedField*>& fields, const CPdfiumRect& widget) {
    for (const CRecognizedField* f : fields) {
      if (Near(f->rect, widget, 1.0f)) return true;
    }
    return false;
  };
  for (const char* name : {"name", "comments"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(hasFieldAt(run.TextFields(), widgets.find(name)->second));
  }
  const auto boxes = run.CheckBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Near(boxes[0]->rect, widgets.find("agree")->second, 1.0f));
  EXPECT_EQ(boxes[0]->name, L"CheckBox");

  // The three plan buttons are drawn as circles inside their widgets and
  // form the page's first group.
  const auto buttons = run.RadioButtons();
  ASSERT_EQ(buttons.size(), 3u);
  auto plans = widgets.equal_range("plan");
  for (auto it = plans.first; it != plans.second; ++it) {
    const CPdfiumRect& w = it->second;
    int inside = 0;
    for (const CRecognizedField* b : buttons) {
      if (w.Contains(b->rect)) ++inside;
    }
    EXPECT_EQ(inside, 1);
  }
  for (const CRecognizedField* b : buttons) EXPECT_EQ(b->name, L"Group_P1_1");
  EXPECT_EQ(buttons[0]->label, L"basic");
}

TEST(FormsCorpus, ThePaperFormTurnedUnderRotateGivesTheSameFieldsTurned) {
  CFormRun upright = formtest::Recognize(formtest::PaperFormPage(0));
  ASSERT_TRUE(upright.recognizer);
  const auto expected = upright.TextFields();
  ASSERT_EQ(expected.size(), 5u);
  for (int rotate : {90, -90}) {
    SCOPED_TRACE(rotate);
    CFormRun turned = formtest::Recognize(formtest::PaperFormPage(rotate));
    ASSERT_TRUE(turned.recognizer);
    const auto fields = turned.TextFields();
    ASSERT_EQ(fields.size(), expected.size());
    const CPdfiumMatrix& display = turned.page->page()->GetPageMatrix();
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i]->Rotation(), rotate == 90 ? 90u : 270u);
      EXPECT_EQ(fields[i]->name, expected[i]->name);
      EXPECT_EQ(fields[i]->CombCells(), expected[i]->CombCells());
      // User space of the turned page, shown as the upright one is.
      EXPECT_TRUE(Near(display.TransformRect(fields[i]->rect), expected[i]->rect, 0.05f))
          << fields[i]->name.ToUTF8().c_str();
    }
  }
}

}  // namespace
