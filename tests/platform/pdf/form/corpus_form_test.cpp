// The fields of rl-form.pdf against qpdf --json=2 --json-key=acroform: one
// qpdf entry per widget, each matched to our control of that widget, with
// the field's name, type, flags, value, default value, options, names and
// the widget's flags, appearance state and page.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// qpdf's text of a value: "u:" before strings, "/" before names.
std::string Unwrapped(const JsonValue& value) {
  const std::string& text = value.text;
  if (text.rfind("u:", 0) == 0) return text.substr(2);
  if (text.rfind("/", 0) == 0) return text.substr(1);
  return text;
}

std::string Utf8(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

TEST(CorpusForm, FieldsAgreeWithQpdf) {
  auto pdf = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(pdf.doc(), false);
  JsonValue json;
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(
      {"qpdf", "--json=2", "--json-key=acroform", vantrel::testing::CorpusPath("rl-form.pdf")});
  ASSERT_EQ(result.exitCode, 0);
  ASSERT_TRUE(pdfium_test::ParseJson(result.output, &json));
  const JsonValue* acroform = json.Find("acroform");
  ASSERT_NE(acroform, nullptr);
  EXPECT_EQ(acroform->Find("needappearances")->boolean, form.NeedAppearances());
  const JsonValue* fields = acroform->Find("fields");
  ASSERT_NE(fields, nullptr);
  ASSERT_FALSE(fields->items.empty());

  std::set<std::string> names;
  CPdfiumDictionary* page = pdf.doc()->GetPageDictionary(0);
  std::vector<CPdfiumFormControl*> pageControls = form.GetControlsOfPage(page);
  for (const JsonValue& entry : fields->items) {
    const std::string fullName = entry.Find("fullname")->text;
    SCOPED_TRACE(fullName);
    names.insert(fullName);
    uint32_t widgetNumber = form_test::QpdfRefNumber(*entry.Find("annotation")->Find("object"));
    auto* widget = pdf.doc()->GetOrParseIndirectObject(widgetNumber)->AsDictionary();
    CPdfiumFormControl* control = form.GetControlByDict(widget);
    ASSERT_NE(control, nullptr);
    CPdfiumFormField* field = control->GetField();
    EXPECT_EQ(Utf8(field->GetFullName()), fullName);
    EXPECT_EQ("/" + field->GetFieldDict()->GetNameFor("FT").ToStdString(), entry.Find("fieldtype")->text);
    EXPECT_EQ(std::to_string(field->GetFieldFlags()), entry.Find("fieldflags")->text);
    // qpdf shows the full name for a missing TU, and TU (else the full
    // name) for a missing TM.
    std::string alternate = Utf8(field->GetAlternateName());
    if (alternate.empty()) alternate = fullName;
    std::string mapping = Utf8(field->GetMappingName());
    if (mapping.empty()) mapping = alternate;
    EXPECT_EQ(alternate, entry.Find("alternativename")->text);
    EXPECT_EQ(mapping, entry.Find("mappingname")->text);
    EXPECT_EQ(Utf8(field->GetValue()), Unwrapped(*entry.Find("value")));
    const JsonValue* defaultValue = entry.Find("defaultvalue");
    if (defaultValue->kind != JsonValue::Kind::kNull) {
      EXPECT_EQ(Utf8(field->GetDefaultValue()), Unwrapped(*defaultValue));
    }
    const JsonValue* choices = entry.Find("choices");
    if (field->IsChoice()) {
      ASSERT_EQ(static_cast<size_t>(field->CountOptions()), choices->items.size());
      for (size_t i = 0; i < choices->items.size(); ++i) {
        EXPECT_EQ(Utf8(field->GetOptionLabel(static_cast<int>(i))), choices->items[i].text);
      }
    }
    EXPECT_EQ(field->GetFieldDict()->GetObjNum() == widgetNumber, entry.Find("parent")->kind == JsonValue::Kind::kNull);
    CPdfiumAnnot annot(widget, pdf.doc());
    EXPECT_EQ(std::to_string(annot.GetFlags()), entry.Find("annotation")->Find("annotationflags")->text);
    std::string state = annot.GetAppearanceState().ToStdString();
    EXPECT_EQ(state.empty() ? state : "/" + state, entry.Find("annotation")->Find("appearancestate")->text);
    EXPECT_EQ(entry.Find("pageposfrom1")->text, "1");
    EXPECT_NE(std::find(pageControls.begin(), pageControls.end(), control), pageControls.end());
    if (field->GetType() == PdfiumFieldType::kRadioButton || field->GetType() == PdfiumFieldType::kCheckBox) {
      EXPECT_EQ(control->IsChecked(), "/" + state == entry.Find("value")->text);
    }
  }
  EXPECT_EQ(form.CountFields(), names.size());
  EXPECT_EQ(pageControls.size(), fields->items.size());
}

}  // namespace
