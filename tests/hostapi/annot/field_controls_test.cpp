// Field controls, choice options and list-box selections through the
// public objects on rl-form: the controls of each kind, their check
// states and flags, duplicates, and option lists and selections written
// back and seen by qpdf.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_control.h"
#include "api/public/pdf_field_option.h"
#include "hostapi/annot/pdf_field_option.h"
#include "pdf/annot/engine/form_model.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/slot_of.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::Utf8;
using form_test::Wide;

// Drives the public field objects on a loaded form and checks each write from outside the
// interface that made it. Controls come from Controls(), which walks a field's control list; their
// effects are then read in the engine's own dictionaries (the /AP stream, the /F number) or by
// running qpdf on the saved file. The raw pointers the getters return carry a reference the caller
// must drop, so they go straight into a PdfRef. Each test opens its own HostDocument, because the
// tests change flags, values and options in memory.
std::vector<PdfRef<IPdfFieldControl>> Controls(IPdfField* field) {
  std::vector<PdfRef<IPdfFieldControl>> out;
  PdfRef<IPdfFieldControlList> list(field->GetControls());
  EXPECT_TRUE(list);
  if (!list) return out;
  PdfRef<IPdfFieldControlEnumerator> at(list->CreateEnumerator());
  while (at->MoveNext()) out.emplace_back(at->GetCurrent());
  return out;
}

// Takes over the caller's reference, so a getter's result can be passed straight in. Null comes
// back as "<null>", which lets a test tell a missing string from an empty one. The explicit length
// keeps zero bytes inside the string.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> held(text);
  return text ? std::string(text->GetString(), text->GetLength()) : "<null>";
}

// An unchecked cast: the caller must already know the field's kind, since a wrong Kind would call
// through the wrong interface. The result is borrowed, so the PdfRef passed in must outlive it.
template <class Kind>
Kind* As(const PdfRef<IPdfField>& field) {
  return static_cast<Kind*>(field.Get());
}

TEST(FieldControls, EachKindsControlsAndTheirStates) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfField> plan = host.Field(L"plan");
  auto radios = Controls(plan.Get());
  // An ASSERT, since radios[0] is indexed further down.
  ASSERT_EQ(radios.size(), 3u);
  std::vector<std::string> exports;
  std::vector<bool> checked;
  for (auto& control : radios) {
    exports.push_back(Utf8(control->GetExportValue()));
    checked.push_back(control->IsChecked());
    EXPECT_EQ(control->GetFieldType(), kPdfFieldRadioButton);
    EXPECT_NE(control->GetObjectNumber(), 0u);
    PdfRef<IPdfField> owner(control->GetField());
    ASSERT_TRUE(owner);
    EXPECT_EQ(Utf8(owner->GetFullName()), "plan");
  }
  // Compares whole vectors, so the order of the controls counts as well as their content: the
  // checked entry must be the second, "pro".
  EXPECT_EQ(exports, (std::vector<std::string>{"basic", "pro", "team"}));
  EXPECT_EQ(checked, (std::vector<bool>{false, true, false}));
  // radios[0] is unchecked, yet it still names "basic": this is the state the control takes when
  // checked, not the state it is in now.
  EXPECT_EQ(Bytes(radios[0]->GetCheckedStateName()), "basic");

  PdfRef<IPdfField> email = host.Field(L"email");
  auto text = Controls(email.Get());
  ASSERT_EQ(text.size(), 1u);
  EXPECT_FALSE(text[0]->IsChecked());
  // A text control has no export value or checked state. It answers with empty strings rather than
  // null, and none of these calls may leave an error behind.
  EXPECT_EQ(Utf8(text[0]->GetExportValue()), "");
  EXPECT_EQ(Bytes(text[0]->GetCheckedStateName()), "");
  PdfRef<IPdfWidgetAnnotation> widget(text[0]->GetAnnotation());
  ASSERT_TRUE(widget);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);

  // A duplicate is another widget of the same field.
  PdfRef<IPdfFieldControl> copy(text[0]->Duplicate());
  ASSERT_TRUE(copy);
  // The copy must be an indirect object of its own; sharing a number would mean both controls are
  // the same widget.
  EXPECT_NE(copy->GetObjectNumber(), text[0]->GetObjectNumber());
  PdfRef<IPdfField> copyField(copy->GetField());
  ASSERT_TRUE(copyField);
  EXPECT_EQ(Utf8(copyField->GetFullName()), "email");
  // Collects the controls again because `text` is a vector filled before the duplication and still
  // holds one entry.
  EXPECT_EQ(Controls(email.Get()).size(), 2u);
}

// The decoded normal appearance of the control's widget; empty without.
std::string NormalAppearance(HostDocument& host, IPdfFieldControl* control) {
  // Goes beneath the public objects to the engine's document, so the test sees the stream actually
  // stored in the file's objects and not what the control reports.
  CEngineDocument* engine = GetEngineDocumentWrapper(host.document.Get());
  auto* widget = engine->GetPdfDocument()->GetOrParseIndirectObject(control->GetObjectNumber())->AsDictionary();
  const CPdfiumDictionary* ap = widget ? widget->GetDictFor("AP") : nullptr;
  const CPdfiumStream* normal = ap ? ap->GetStreamFor("N") : nullptr;
  std::vector<uint8_t> data;
  // A missing /AP, a missing /N and a stream that fails to decode within the size limit all give
  // the same empty string, in which a search for drawn text finds nothing.
  if (!normal || !normal->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return std::string();
  return std::string(data.begin(), data.end());
}

TEST(FieldControls, UpdateAppearanceDrawsTheFieldsNewValue) {
  // Pins the method's place in the interface's table, which callers going by slot number depend
  // on.
  EXPECT_EQ(vantrel::testing::SlotOf(&IPdfFieldControl::UpdateAppearance), 20);
  HostDocument host(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(host.loaded);
  // The second case has parentheses in its value. They delimit strings in PDF content, so the
  // drawn text must escape them: Ada (Countess) becomes (Ada \(Countess\)) before Tj.
  const struct {
    const wchar_t* field;
    const wchar_t* value;
    const char* drawn;  // the value's string in the new appearance
  } cases[] = {
      {L"email", L"zq@example.org", "(zq@example.org) Tj"},
      {L"name", L"Ada (Countess)", "(Ada \\(Countess\\)) Tj"},
      {L"country", L"Japan", "(Japan) Tj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    PdfRef<IPdfField> field = host.Field(c.field);
    ASSERT_TRUE(field);
    auto controls = Controls(field.Get());
    // These fields have a single widget, so controls[0] is the whole visible field and one update
    // is enough.
    ASSERT_EQ(controls.size(), 1u);
    ASSERT_TRUE(field->SetValue(Wide(c.value).Get()));
    // Setting the value leaves the old appearance.
    EXPECT_EQ(NormalAppearance(host, controls[0].Get()).find(c.drawn), std::string::npos);
    // Redrawing is a separate step after SetValue. The check just before shows the new text
    // absent, so finding it afterwards proves that this call drew it.
    EXPECT_TRUE(controls[0]->UpdateAppearance());
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    const std::string drawn = NormalAppearance(host, controls[0].Get());
    EXPECT_NE(drawn.find(c.drawn), std::string::npos) << drawn;
    // The appearance must select the font by the resource name Helv; the trailing space keeps a
    // longer name with the same start from matching.
    EXPECT_NE(drawn.find("/Helv "), std::string::npos) << drawn;
  }
  // Characters Helvetica cannot show: drawn without them, and refused.
  PdfRef<IPdfField> email = host.Field(L"email");
  // The field accepts the value, as storing it does not depend on the font. The failure comes
  // later, when UpdateAppearance has to draw it.
  ASSERT_TRUE(email->SetValue(Wide(L"\u65e5\u672c").Get()));
  auto controls = Controls(email.Get());
  EXPECT_FALSE(controls[0]->UpdateAppearance());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

TEST(FieldControls, VisibilityAndPrintFlags) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfField> email = host.Field(L"email");
  auto controls = Controls(email.Get());
  ASSERT_EQ(controls.size(), 1u);
  IPdfFieldControl* control = controls[0].Get();
  CEngineDocument* engine = GetEngineDocumentWrapper(host.document.Get());
  // The widget's own dictionary lets the test set /F to an exact number and read back the exact
  // result, where the control offers just yes-or-no answers.
  auto* widget = engine->GetPdfDocument()->GetOrParseIndirectObject(control->GetObjectNumber())->AsDictionary();
  ASSERT_TRUE(widget);
  // The numbers are PDF annotation flags: 0x2 Hidden, 0x4 Print, 0x20 NoView, 0x80 Locked. A
  // widget counts as visible with neither Hidden nor NoView set, and as printable with Print set
  // and Hidden clear. So 0x24 is invisible yet printable, while 0x6 is neither.
  struct Case {
    int before;
    int operation;  // 0 SetVisible(false), 1 SetPrintable(false), 2 SetPrintable(true), 3 SetVisible(true)
    int after;
    bool visible;
    bool printable;
  } cases[] = {
      {0x4, 0, 0x24, false, true},    // printable: only NoView
      {0x0, 0, 0x22, false, false},   // not printable: Hidden and NoView
      {0x6, 1, 0x6, false, false},    // hidden: Print kept
      {0x4, 1, 0x0, true, false},     // shown: Print cleared
      {0x2, 2, 0x4, true, true},      // hidden becomes shown
      {0x22, 2, 0x24, false, true},   // NoView stays
      {0xA6, 3, 0x84, true, true},    // Locked kept
  };
  for (const Case& c : cases) {
    // Folds the case into one number for the failure message: flags 0x22 (34) with operation 2
    // shows as 342.
    SCOPED_TRACE(c.before * 10 + c.operation);
    // Overwrites the flags left by the previous case, so the rows are independent of each other.
    widget->SetNewFor<CPdfiumNumber>("F", c.before);
    bool done = false;
    switch (c.operation) {
      case 0: done = control->SetVisible(false); break;
      case 1: done = control->SetPrintable(false); break;
      case 2: done = control->SetPrintable(true); break;
      default: done = control->SetVisible(true); break;
    }
    // The setters report success even if the flags end up as they were, as in the row that goes
    // from 0x6 to 0x6.
    EXPECT_TRUE(done);
    EXPECT_EQ(widget->GetIntegerFor("F"), c.after);
    EXPECT_EQ(control->IsVisible(), c.visible);
    EXPECT_EQ(control->IsPrintable(), c.printable);
  }
  // The last row leaves the flags at 0x84, so the widget is already locked here. The mask then
  // checks that Locked stays on and that Print survives beside it.
  EXPECT_TRUE(control->SetLocked(true));
  EXPECT_TRUE(control->IsLocked());
  EXPECT_EQ(widget->GetIntegerFor("F") & 0x84, 0x84);
}

TEST(ChoiceFields, OptionsAndSelectionsAreWrittenBack) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfField> country = host.Field(L"country");
  PdfRef<IPdfFieldOptionList> options(As<IPdfComboBoxField>(country)->GetOptions());
  ASSERT_TRUE(options);
  ASSERT_EQ(options->GetCount(), 4u);

  // A null element refuses the whole list.
  std::vector<IPdfFieldOption*> fresh = {NewFieldOption(L"Island", L"IS"), NewFieldOption(L"Norway", L"NO")};
  PdfRef<IPdfFieldOptionList> replacement(NewFieldOptionList(fresh));
  EXPECT_TRUE(As<IPdfComboBoxField>(country)->SetOptions(replacement.Get()));
  PdfRef<IPdfFieldOptionList> read(As<IPdfComboBoxField>(country)->GetOptions());
  ASSERT_EQ(read->GetCount(), 2u);
  PdfRef<IPdfFieldOptionEnumerator> at(read->CreateEnumerator());
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfFieldOption> first(at->GetCurrent());
  EXPECT_EQ(Utf8(first->GetLabel()), "Island");
  EXPECT_EQ(Utf8(first->GetValue()), "IS");
  // Null is an error, not a way to empty the list. The options set above must survive it, which
  // the saved file confirms further down.
  EXPECT_FALSE(As<IPdfComboBoxField>(country)->SetOptions(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);

  PdfRef<IPdfField> colours = host.Field(L"colours");
  auto* list = As<IPdfListBoxField>(colours);
  // Comes before the selection because two entries are about to be selected, and a list box
  // without this flag holds one.
  ASSERT_TRUE(list->SetMultiSelect(true));
  PdfRef<IPdfFieldIntegerList> two(NewFieldIntegerList({1, 2}));
  EXPECT_TRUE(list->SetSelectedIndices(two.Get()));
  PdfRef<IPdfFieldIntegerList> selected(list->GetSelectedIndices());
  ASSERT_TRUE(selected);
  std::vector<int32_t> got;
  PdfRef<IPdfFieldIntegerEnumerator> walk(selected->CreateEnumerator());
  while (walk->MoveNext()) got.push_back(walk->GetCurrent());
  EXPECT_EQ(got, (std::vector<int32_t>{1, 2}));
  // The second list pairs the valid index 0 with a negative one: a single bad entry refuses the
  // whole list. The count checked after each refusal shows that the earlier selection of two is
  // still in place.
  for (std::vector<int32_t> bad : {std::vector<int32_t>{3}, std::vector<int32_t>{0, -2}}) {
    PdfRef<IPdfFieldIntegerList> refused(NewFieldIntegerList(bad));
    EXPECT_FALSE(list->SetSelectedIndices(refused.Get()));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    PdfRef<IPdfFieldIntegerList> kept(list->GetSelectedIndices());
    EXPECT_EQ(kept->GetCount(), 2u);
  }
  // Must be saved before the selection is cleared below, or the file would have no /I [ 1 2 ] for
  // qpdf to show.
  const std::string path = host.SaveTo("choices.pdf");
  // qpdf shows the options as [export label] pairs in the saved file.
  const auto shown = vantrel::testing::RunToolUncached(
      {"qpdf", "--show-object=" + std::to_string(As<IPdfComboBoxField>(country)->GetObjectNumber()), path});
  EXPECT_NE(shown.output.find("/Opt [ [ (IS) (Island) ] [ (NO) (Norway) ] ]"), std::string::npos) << shown.output;
  // The object number comes from the open document but is looked up in the saved file, so the
  // check also relies on saving to keep object numbers.
  const auto selection = vantrel::testing::RunToolUncached(
      {"qpdf", "--show-object=" + std::to_string(As<IPdfListBoxField>(colours)->GetObjectNumber()), path});
  EXPECT_NE(selection.output.find("/I [ 1 2 ]"), std::string::npos) << selection.output;
  // An empty list is a valid argument that clears the selection, unlike the null option list
  // refused above.
  PdfRef<IPdfFieldIntegerList> none(NewFieldIntegerList({}));
  EXPECT_TRUE(list->SetSelectedIndices(none.Get()));
  PdfRef<IPdfFieldIntegerList> cleared(list->GetSelectedIndices());
  EXPECT_EQ(cleared->GetCount(), 0u);
}

}  // namespace
