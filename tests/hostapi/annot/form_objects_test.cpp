// The document's form and its field objects as a host reaches them
// (CreateFactory, IPdfDocument::GetForm): rl-form's fields listed with
// their kinds, values set through IPdfField and saved, read back by qpdf
// and shown by poppler; refusals and the error codes of the kinds'
// operations; the field list's enumerators.

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_field_option.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string_map.h"
#include "hostapi/annot/pdf_field_option.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::QpdfValues;
using form_test::Utf8;
using form_test::Wide;

TEST(FormObjects, ListsRlFormFieldsWithTheirKinds) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form) << std::hex << GetPdfLastError();
  PdfRef<IPdfFieldList> fields(doc.form->GetFields());
  ASSERT_TRUE(fields);
  std::vector<std::pair<std::string, int32_t>> seen;
  // The enumerator starts before the first field, so the loop reads a field only after a
  // successful MoveNext, and an empty list would give no entries.
  PdfRef<IPdfFieldEnumerator> at(fields->CreateEnumerator());
  while (at->MoveNext()) {
    PdfRef<IPdfField> field(at->GetCurrent());
    seen.emplace_back(Utf8(field->GetFullName()), field->GetFieldType());
  }
  // The names and order qpdf lists; the kinds from FT and Ff.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"name", kPdfFieldText},       {"email", kPdfFieldText},    {"agree", kPdfFieldCheckBox},
      {"plan", kPdfFieldRadioButton}, {"country", kPdfFieldComboBox}, {"colours", kPdfFieldListBox},
      {"comments", kPdfFieldText}};
  // Comparing whole vectors checks names, kinds and order at once; a field missing in the middle
  // would show up as a shift of the rest.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(fields->GetCount(), expected.size());
  EXPECT_EQ(Utf8(doc.Field(L"email")->GetValue()), "someone@example.org");
  // The radio group's value comes back as the bare state name, without the slash that qpdf prints
  // for the same kind of value.
  EXPECT_EQ(Utf8(doc.Field(L"plan")->GetValue()), "pro");
  auto comments = doc.Field(L"comments");
  // The cast relies on the kind checked above: comments was listed as a text field, so its object
  // can be used through IPdfTextField.
  EXPECT_TRUE(static_cast<IPdfTextField*>(comments.Get())->IsMultiline());
  EXPECT_TRUE(doc.Field(L"plan")->IsRequired());
  EXPECT_FALSE(doc.form->GetNeedAppearances());
  EXPECT_EQ(doc.form->GetFormAlignment(), 0);
  EXPECT_EQ(doc.form->GetSigFlags(), 0u);
}

// Sets one value per field across the field kinds, then checks the result by three routes: qpdf's
// reading of the saved file, a second load through the factory, and the text poppler draws.
TEST(FormObjects, ValuesSetThroughFieldsAreSavedAndShown) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  // email is left out on purpose of the check below: its old value must survive the save. Off is
  // the state that clears the check box, and \r separates the lines of the multiline text.
  const std::vector<std::pair<std::wstring, std::wstring>> sets = {
      {L"name", L"Ada Lovelace"}, {L"plan", L"basic"},        {L"country", L"Japan"},
      {L"colours", L"green"},     {L"agree", L"Off"},         {L"comments", L"first line\rsecond line"}};
  for (const auto& [name, value] : sets) {
    PdfRef<IPdfField> field = doc.Field(name);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->SetValue(Wide(value).Get())) << std::hex << GetPdfLastError();
    // A successful call must also leave the last error at 0, so a stale code from an earlier step
    // would fail here.
    EXPECT_EQ(GetPdfLastError(), 0u);
  }
  // This has to come before SaveTo, because both the reopened form and poppler's drawing further
  // down depend on the flag being in the file.
  ASSERT_TRUE(doc.form->SetNeedAppearances(true));
  const std::string path = doc.SaveTo("filled.pdf");

  auto values = QpdfValues(path);
  // In qpdf's JSON a text string carries the prefix u: and a name keeps its slash. The radio group
  // and the check box store names, so plan reads /basic, while country, a choice field, reads
  // u:Japan.
  EXPECT_EQ(values["name"], "u:Ada Lovelace");
  EXPECT_EQ(values["email"], "u:someone@example.org");
  EXPECT_EQ(values["plan"], "/basic");
  EXPECT_EQ(values["country"], "u:Japan");
  EXPECT_EQ(values["colours"], "u:green");
  EXPECT_EQ(values["agree"], "/Off");
  EXPECT_EQ(values["comments"], "u:first line\rsecond line");

  // Reopened, the form reads what was written.
  {
    const std::vector<uint8_t> saved = vantrel::testing::ReadFileBytes(path);
    HostDocument reread(std::string(saved.begin(), saved.end()));
    ASSERT_TRUE(reread.form);
    EXPECT_TRUE(reread.form->GetNeedAppearances());
    EXPECT_EQ(Utf8(reread.Field(L"country")->GetValue()), "Japan");
  }
  // With NeedAppearances poppler draws the fields from their values.
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", "-layout", path, "-"});
  // The e-mail address was never set here, so it shows that an untouched field is drawn as well as
  // the changed ones.
  for (const char* shown : {"Ada Lovelace", "Japan", "someone@example.org"})
    EXPECT_NE(text.output.find(shown), std::string::npos) << shown << " not in:\n" << text.output;
}

// The Subtypes of the annotations qpdf finds in the pages' Annots.
std::vector<std::string> QpdfAnnotSubtypes(const std::string& path) {
  std::vector<std::string> subtypes;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", path});
  pdfium_test::JsonValue root;
  // The marker entry keeps a failed run apart from a file without annotations. An empty vector
  // would satisfy the check made after flattening.
  if (!pdfium_test::ParseJson(run.output, &root) || !root.Find("pages") || !root.Find("qpdf")) return {"<no json>"};
  // The qpdf entry is an array with a header first and the object table second. Objects are keyed
  // like "obj:7 0 R", so a reference string needs just the prefix to become a key.
  const pdfium_test::JsonValue& objects = root.Find("qpdf")->items.at(1);
  auto value = [&](const std::string& reference) -> const pdfium_test::JsonValue* {
    const pdfium_test::JsonValue* object = objects.Find("obj:" + reference);
    return object ? object->Find("value") : nullptr;
  };
  for (const auto& page : root.Find("pages")->items) {
    const pdfium_test::JsonValue* dict = value(page.Find("object")->text);
    const pdfium_test::JsonValue* annots = dict ? dict->Find("/Annots") : nullptr;
    // Annots may be written in the page itself or as a reference to an array elsewhere. A
    // reference appears as a string in the JSON and has to be looked up first.
    if (annots && annots->kind == pdfium_test::JsonValue::Kind::kString) annots = value(annots->text);
    // The conditional yields a temporary vector, a copy of the items or an empty one, which lives
    // as long as the loop. Taking the address of an item inside the body is therefore valid.
    for (const auto& item : annots ? annots->items : std::vector<pdfium_test::JsonValue>()) {
      const bool referred = item.kind == pdfium_test::JsonValue::Kind::kString;
      const pdfium_test::JsonValue* annot = referred ? value(item.text) : &item;
      const pdfium_test::JsonValue* subtype = annot ? annot->Find("/Subtype") : nullptr;
      // An annotation that cannot be resolved or has no Subtype still adds an entry, so the length
      // of the result is the number of annotations.
      subtypes.push_back(subtype ? subtype->text : "<none>");
    }
  }
  return subtypes;
}

// Runs in two stages with a file between them: fill and save, then load that file afresh and
// flatten its pages. The same words are searched in poppler's text before and after, which ties a
// loss to the flattening step.
TEST(FormObjects, FilledFieldsAreShownAndSurviveFlattening) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  const std::vector<std::pair<std::wstring, std::wstring>> sets = {{L"name", L"Ada Lovelace"},
                                                                   {L"plan", L"basic"},
                                                                   {L"country", L"Japan"},
                                                                   {L"comments", L"first line\rsecond line"}};
  for (const auto& [name, value] : sets) ASSERT_TRUE(doc.Field(name)->SetValue(Wide(value).Get()));
  PdfRef<IPdfField> colours = doc.Field(L"colours");
  auto* list = static_cast<IPdfListBoxField*>(colours.Get());
  // Two options are selected next, which a single-choice list cannot hold, so the field is made
  // multi-select first. Indices count from 0: 1 is green and 2 is blue.
  ASSERT_TRUE(list->SetMultiSelect(true));
  PdfRef<IPdfFieldIntegerList> greenAndBlue(NewFieldIntegerList({1, 2}));
  ASSERT_TRUE(list->SetSelectedIndices(greenAndBlue.Get()));
  ASSERT_TRUE(doc.form->SetNeedAppearances(true));
  const std::string filled = doc.SaveTo("filled-to-flatten.pdf");
  EXPECT_EQ(QpdfValues(filled)["plan"], "/basic");

  const std::vector<std::string> shown = {"Ada Lovelace", "Japan", "first line", "second line",
                                          "green", "blue", "someone@example.org"};
  const auto before = vantrel::testing::RunToolUncached({"pdftotext", "-layout", filled, "-"});
  // This is the baseline: a word absent already here points to filling or saving, not to
  // flattening.
  for (const std::string& text : shown) EXPECT_NE(before.output.find(text), std::string::npos) << text;

  // Reopened, the pages' widgets take appearances of their values
  // (NeedAppearances), and flattening draws those into the content.
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(filled);
  HostDocument reopened(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(reopened.loaded);
  PdfRef<IPdfPages> pages(reopened.document->GetPages());
  for (int64_t i = 0; i < pages->GetCount(); ++i) {
    PdfRef<IPdfPage> page(pages->GetPage(i));
    // ASSERT stops at the first page that fails, since checking a half-flattened file would only
    // add misleading failures.
    ASSERT_TRUE(page->FlattenFields(nullptr, false, kPdfFlattenAll, nullptr, nullptr)) << std::hex
                                                                                        << GetPdfLastError();
  }
  const std::string flat = reopened.SaveTo("filled-flattened.pdf");
  // rl-form's nine widgets (the radio group has three) before, none after.
  ASSERT_EQ(QpdfAnnotSubtypes(filled), std::vector<std::string>(9, "/Widget"));
  EXPECT_EQ(QpdfAnnotSubtypes(flat), std::vector<std::string>{});
  // QpdfValues returns an empty map for unreadable JSON too, so this check leans on the one above,
  // where a failed parse would give a marker entry instead.
  EXPECT_TRUE(QpdfValues(flat).empty());
  const auto after = vantrel::testing::RunToolUncached({"pdftotext", "-layout", flat, "-"});
  for (const std::string& text : shown)
    EXPECT_NE(after.output.find(text), std::string::npos) << text << " not in:\n" << after.output;
}

// Covers calls that must fail, the code each one leaves, and the value that must still be there
// afterwards. The steps share one document and change it as they go, so later checks depend on
// earlier ones.
TEST(FormObjects, RefusedValuesAndKindOperationsReportTheirCodes) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  // Values the field cannot take fail and leave V as it was.
  struct Refusal {
    const wchar_t* field;
    const wchar_t* value;
    const char* kept;
  };
  // Each row names a field, a value that is not among its states or options, and the value it had
  // on loading. For example, plan has no state gold and must still read pro.
  for (const Refusal& refusal : {Refusal{L"plan", L"gold", "pro"}, Refusal{L"agree", L"Maybe", "Yes"},
                                 Refusal{L"colours", L"purple", "red"}}) {
    PdfRef<IPdfField> field = doc.Field(refusal.field);
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->SetValue(Wide(refusal.value).Get()));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
    EXPECT_EQ(Utf8(field->GetValue()), refusal.kept);
  }
  // Null is refused with a different code than an unsuitable value, so a host can tell the two
  // apart.
  EXPECT_FALSE(doc.Field(L"name")->SetValue(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);

  // The cast pointer below owns nothing. The field must stay in a named reference, because a
  // temporary from Field would be released at the end of the statement. The same pattern is used
  // for plan, name and country.
  PdfRef<IPdfField> agreeHeld = doc.Field(L"agree");
  auto* agree = static_cast<IPdfCheckBoxField*>(agreeHeld.Get());
  EXPECT_FALSE(agree->SetCanToggleOff(true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  // agree has a single widget, so 0 is its one valid control index and 1 is past the end. The code
  // is the same as for a null argument.
  EXPECT_FALSE(agree->SetControlChecked(1, true));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);

  PdfRef<IPdfField> planHeld = doc.Field(L"plan");
  auto* plan = static_cast<IPdfRadioButtonField*>(planHeld.Get());
  // The flag forbids clearing the chosen button, so the getter answers the reverse of the flag,
  // and setting true has to remove it.
  EXPECT_FALSE(plan->CanToggleOff());  // NoToggleToOff is set
  EXPECT_TRUE(plan->SetCanToggleOff(true));
  EXPECT_TRUE(plan->CanToggleOff());

  PdfRef<IPdfField> nameHeld = doc.Field(L"name");
  auto* name = static_cast<IPdfTextField*>(nameHeld.Get());
  // Negative lengths are refused, while 0 is accepted and must replace the 12 set before it.
  EXPECT_FALSE(name->SetMaxLength(-1));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_TRUE(name->SetMaxLength(12));
  EXPECT_EQ(name->GetMaxLength(), 12);
  EXPECT_TRUE(name->SetMaxLength(0));
  EXPECT_EQ(name->GetMaxLength(), 0);
  // This setting is read again through the clone at the end of the test, so it must not be reset
  // in between.
  EXPECT_TRUE(name->SetExportable(false));
  EXPECT_FALSE(name->IsExportable());

  PdfRef<IPdfField> countryHeld = doc.Field(L"country");
  auto* country = static_cast<IPdfComboBoxField*>(countryHeld.Get());
  EXPECT_EQ(country->GetSelectedIndex(), 0);
  // An index past the options reports kInvalidArgument, unlike the control index and the text
  // length above. Index 0 is the value the file came with, and 2 moves the selection to Japan.
  EXPECT_FALSE(country->SetSelectedIndex(4));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_TRUE(country->SetSelectedIndex(2));
  EXPECT_EQ(Utf8(country->GetValue()), "Japan");

  // Alignment runs from 0 to 2 (left, centred, right). The refused 3 must leave the old 0 in
  // place, which is read before the valid 2 is set.
  EXPECT_FALSE(doc.form->SetFormAlignment(3));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_EQ(doc.form->GetFormAlignment(), 0);
  EXPECT_TRUE(doc.form->SetFormAlignment(2));
  EXPECT_EQ(doc.form->GetFormAlignment(), 2);

  // A clone sees the same field.
  PdfRef<IPdfField> clone(name->Clone());
  ASSERT_TRUE(clone);
  // The clone is a separate object, yet it reports the export setting made through name, so both
  // read the same field state.
  EXPECT_NE(clone.Get(), static_cast<IPdfField*>(name));
  EXPECT_FALSE(clone->IsExportable());
  // With a null output pointer the call just answers whether the interface is supported.
  EXPECT_TRUE(clone->QueryInterface(kPdfFieldInterfaceId, nullptr));
}

TEST(FormObjects, FieldNamesAreCheckedAgainstTheFieldTree) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  struct Case {
    const wchar_t* name;
    int32_t type;
    bool valid;
  };
  // An unused name is valid, with or without a new parent as in address.street. The empty name
  // fails, email fails because a text field already has that name and a check box is asked for,
  // and email.home fails because it would put a child under an existing field.
  for (const Case& c : {Case{L"phone", kPdfFieldText, true}, Case{L"", kPdfFieldText, false},
                        Case{L"email", kPdfFieldCheckBox, false}, Case{L"email.home", kPdfFieldText, false},
                        Case{L"address.street", kPdfFieldText, true}}) {
    EXPECT_EQ(doc.form->ValidateFieldName(Wide(c.name).Get(), c.type), c.valid)
        << std::string(c.name, c.name + wcslen(c.name));
  }
}

// Moves two enumerators from opposite ends to the same field, then runs off both ends, to pin down
// where an enumerator stands when it has no current item.
TEST(FormObjects, FieldListEnumeratorsWalkBothWays) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  PdfRef<IPdfFieldList> fields(doc.form->GetFields());
  ASSERT_TRUE(fields);
  PdfRef<IPdfFieldEnumerator> forward(fields->CreateEnumerator());
  PdfRef<IPdfFieldEnumerator> backward(fields->CreateEnumeratorAtEnd());
  EXPECT_FALSE(forward->GetCurrent());
  ASSERT_TRUE(backward->MovePrevious());
  // The temporary reference lives to the end of the full statement, long enough for GetFullName to
  // be called on the field.
  EXPECT_EQ(Utf8(PdfRef<IPdfField>(backward->GetCurrent())->GetFullName()), "comments");
  // The form has seven fields, so seven steps from before the first land on the last one,
  // comments. One step back from the end reaches the same place.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(forward->MoveNext());
  EXPECT_TRUE(forward->IsSamePosition(backward.Get()));
  // Asked twice because running past the end must be repeatable: the second call has to fail just
  // like the first.
  EXPECT_FALSE(forward->MoveNext());
  EXPECT_FALSE(forward->MoveNext());
  PdfRef<IPdfFieldEnumerator> copy(backward->Clone());
  EXPECT_TRUE(copy->IsSamePosition(backward.Get()));
  // The loop leaves the copy before the first field, the same state as a new forward enumerator.
  while (copy->MovePrevious()) {
  }
  EXPECT_FALSE(copy->GetCurrent());
  // forward was past the end. Taking over the copy's place puts it before the first field, so the
  // next MoveNext must give name.
  EXPECT_TRUE(forward->SetPosition(copy.Get()));
  ASSERT_TRUE(forward->MoveNext());
  EXPECT_EQ(Utf8(PdfRef<IPdfField>(forward->GetCurrent())->GetFullName()), "name");

  // A name without a match gives an empty list and not a null one, so callers can test IsEmpty
  // directly.
  PdfRef<IPdfFieldList> none(doc.form->GetFieldsByName(Wide(L"missing").Get()));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->IsEmpty());
  // The calculation order takes the listed fields back.
  ASSERT_TRUE(doc.form->SetCalculationOrder(fields.Get()));
  PdfRef<IPdfFieldList> order(doc.form->GetCalculationOrder());
  ASSERT_TRUE(order);
  EXPECT_EQ(order->GetCount(), 7u);
}

// The form object exists even when the file has no form of its own. Reading gives an empty list,
// and the setters must still succeed, with NeedAppearances reading back as set.
TEST(FormObjects, DocumentWithoutFormHasAnEmptyFieldList) {
  HostDocument doc(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(doc.loaded);
  ASSERT_TRUE(doc.form) << std::hex << GetPdfLastError();
  PdfRef<IPdfFieldList> fields(doc.form->GetFields());
  ASSERT_TRUE(fields);
  EXPECT_TRUE(fields->IsEmpty());
  EXPECT_TRUE(doc.form->SetSigFlags(3));
  EXPECT_TRUE(doc.form->SetNeedAppearances(true));
  EXPECT_TRUE(doc.form->GetNeedAppearances());
}

// A progress sink that keeps what it was told.
class RecordingProgress final : public IPdfProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The sink lives on the test's stack, so nothing may delete it. The counts are fixed numbers
  // that never reach 0, and the object must outlive the call it is passed to.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool IsStopRequested() override { return true; }  // not consulted: the walk runs on
  void SetRange(float minimum, float maximum) override { ranges.emplace_back(minimum, maximum); }
  void SetPosition(float position) override { positions.push_back(position); }

  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

// Unlike Utf8, this does not take over the reference; the caller keeps holding it. The explicit
// length keeps zero bytes inside the text, and a null object or null data gives an empty string.
std::string Bytes(IPdfByteString* text) {
  return text && text->GetString() ? std::string(text->GetString(), text->GetLength()) : std::string();
}

TEST(FormObjects, FieldValuesComeAsAMapInPageOrder) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  ASSERT_TRUE(doc.Field(L"name")->SetValue(Wide(L"Ada Lovelace").Get()));
  RecordingProgress progress;
  PdfRef<IPdfStringMap> map(doc.form->GetFieldValues(1, &progress));
  ASSERT_TRUE(map) << std::hex << GetPdfLastError();
  std::vector<std::pair<std::string, std::string>> listed;
  PdfRef<IPdfStringMapEnumerator> at(map->CreateEnumerator());
  while (at->MoveNext()) {
    // Both pointers start as null on every round, so a call that wrote nothing would leave empty
    // references and not the previous entry's objects.
    IPdfByteString* key = nullptr;
    IPdfUnknown* value = nullptr;
    // The returned kind tells what the untyped value is. Byte string is what makes the cast to
    // IPdfByteString below correct.
    EXPECT_EQ(at->GetCurrent(&key, &value), kPdfStringMapByteString);
    PdfRef<IPdfByteString> heldKey(key);
    PdfRef<IPdfByteString> heldValue(static_cast<IPdfByteString*>(value));
    listed.emplace_back(Bytes(key), Bytes(heldValue.Get()));
  }
  // The entries follow the form's own field order, and name shows the value set a moment ago.
  // comments is empty but still listed, so a field without text is not dropped from the map.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"name", "Ada Lovelace"}, {"email", "someone@example.org"}, {"agree", "Yes"},     {"plan", "pro"},
      {"country", "France"},    {"colours", "red"},               {"comments", ""}};
  EXPECT_EQ(listed, expected);
  // The range must be announced exactly once, from 0 to 1, and not again for each field.
  ASSERT_EQ(progress.ranges.size(), 1u);
  EXPECT_EQ(progress.ranges[0], std::make_pair(0.0f, 1.0f));

  // Keys match by their bytes; a key of the same length but other text
  // does not.
  PdfRef<IPdfByteString> email(NewByteStringFromCString("email"));
  IPdfUnknown* found = nullptr;
  EXPECT_EQ(map->Lookup(email.Get(), &found), kPdfStringMapByteString);
  PdfRef<IPdfByteString> value(static_cast<IPdfByteString*>(found));
  EXPECT_EQ(Bytes(value.Get()), "someone@example.org");
  // The key has five bytes like email and differs in the last one, so a match by length alone
  // would be caught.
  PdfRef<IPdfByteString> other(NewByteStringFromCString("emaix"));
  // A missing key returns 0, and the output pointer may be null when just the kind is wanted.
  EXPECT_EQ(map->Lookup(other.Get(), nullptr), 0);

  // With 2 as the first argument the result is an empty map and no error, not a null pointer. The
  // progress sink may be null.
  PdfRef<IPdfStringMap> none(doc.form->GetFieldValues(2, nullptr));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->IsEmpty());
  EXPECT_EQ(GetPdfLastError(), 0u);
}

}  // namespace
