// The page widget list as a host walks it: enumerators over rl-form's
// widgets, widgets created, duplicated and moved, a widget copied through
// its buffer from rl-form into lo-report and checked with qpdf, pastes
// that must be refused, damaged buffers, and the default-style object.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_default_style.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_control.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_pages.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/slot_of.h"
#include "tests/support/test_paths.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::Utf8;
using form_test::Wide;

// Goes from a page index, counted from zero, through GetPages and GetPage to GetWidgets. A null
// page tree or page turns into a null result, so a caller that isn't sure of the page tests the
// returned reference first. The host must have loaded, because its document is used without a
// check.
PdfRef<IPdfPageWidgets> Widgets(HostDocument& host, int64_t index = 0) {
  PdfRef<IPdfPages> pages(host.document->GetPages());
  PdfRef<IPdfPage> page(pages ? pages->GetPage(index) : nullptr);
  return PdfRef<IPdfPageWidgets>(page ? page->GetWidgets() : nullptr);
}

// The full names of the widgets an enumerator walks, in page order.
std::vector<std::string> WalkNames(IPdfPageWidgets* widgets) {
  std::vector<std::string> names;
  // A new enumerator stands in front of the first widget, so MoveNext has to run before GetCurrent
  // gives an entry.
  PdfRef<IPdfWidgetEnumerator> at(widgets->CreateEnumerator());
  while (at->MoveNext()) {
    PdfRef<IPdfWidgetEntry> entry(at->GetCurrent());
    // A missing entry still takes a place in the vector. The result then has one name per step,
    // and a comparison shows at which position the entry was missing.
    names.push_back(entry ? Utf8(entry->GetFieldName()) : "<null>");
  }
  return names;
}

// Builds the string from the byte range, so zero bytes in a PDF don't cut it short. A search in
// the result sees the raw file, which means that text inside compressed streams is not found by
// it.
std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// qpdf's fields of a file: full name and the object of each widget.
std::vector<std::pair<std::string, std::string>> QpdfWidgets(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  // The acroform key limits qpdf's JSON to its summary of the form, which lists the fields with
  // their annotations.
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  pdfium_test::JsonValue root;
  // Output that doesn't parse gives an empty list, and the counts the tests expect then fail with
  // it. Output that does parse must hold acroform and fields, since the lookups below go straight
  // through them.
  if (!pdfium_test::ParseJson(run.output, &root)) return out;
  for (const auto& field : root.Find("acroform")->Find("fields")->items) {
    // Each pair stands for one widget, so a field with several widgets comes out several times
    // under the same full name. The object text has the form "12 0 R", which can be compared with
    // a widget's object number.
    out.emplace_back(field.Find("fullname")->text, field.Find("annotation")->Find("object")->text);
  }
  return out;
}

// Pins chosen methods to their positions in the interface. A virtual method added or moved in
// front of a listed one changes its number and fails here, while a swap between two unlisted
// neighbours, such as those between IsEmpty at 5 and CreateWidget at 8, goes unnoticed. New
// methods therefore belong behind the existing ones.
TEST(PageWidgets, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfPageWidgets, IsEmpty, 5), SLOT(IPdfPageWidgets, CreateWidget, 8),
      SLOT(IPdfPageWidgets, PasteWidget, 13), SLOT(IPdfPageWidgets, CreateWidgetUniqueName, 14),
      SLOT(IPdfWidgetEnumerator, MoveNext, 5), SLOT(IPdfWidgetEnumerator, Clone, 10),
      SLOT(IPdfWidgetEntry, GetObjectNumber, 5), SLOT(IPdfWidgetEntry, SaveToBuffer, 11),
      SLOT(IPdfDefaultStyle, SetStyleString, 5), SLOT(IPdfDefaultStyle, SetItalic, 18),
      SLOT(IPdfFieldControl, GetObjectNumber, 5), SLOT(IPdfFieldControl, SetPrintable, 19),
      SLOT(IPdfSignatureFieldLock, GetAction, 5), SLOT(IPdfSignatureFieldLock, SetFields, 8),
      SLOT(IPdfPage, GetWidgets, 29), SLOT(IPdfObjectFactory, CreateDefaultStyle, 20),
  });
}

TEST(PageWidgets, EnumeratorsWalkTheFieldWidgetsBothWays) {
  HostDocument host(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfPageWidgets> widgets = Widgets(host);
  ASSERT_TRUE(widgets);
  EXPECT_FALSE(widgets->IsEmpty());
  const std::vector<std::string> names = WalkNames(widgets.Get());
  // The walk yields widgets and not fields: "plan" comes three times because three widgets carry
  // that name. The nine names are also the reference for the backward walk below.
  EXPECT_EQ(names, (std::vector<std::string>{"name", "email", "agree", "plan", "plan", "plan", "country", "colours",
                                             "comments"}));
  // At the last widget MoveNext refuses; from the end MovePrevious walks back.
  PdfRef<IPdfWidgetEnumerator> back(widgets->CreateEnumeratorAtEnd());
  std::vector<std::string> reversed;
  // The first MovePrevious has to land on the last widget itself. If the end position already
  // stood on "comments", the walk would miss it and the reversed list would have eight names in
  // place of nine.
  while (back->MovePrevious()) {
    PdfRef<IPdfWidgetEntry> entry(back->GetCurrent());
    reversed.push_back(Utf8(entry->GetFieldName()));
  }
  // This code comes from the MovePrevious that ended the loop. It has to be read before further
  // calls on the library, which may set the last error anew.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(reversed, names);
  PdfRef<IPdfWidgetEnumerator> first(widgets->CreateEnumerator());
  // In front of the first widget there is no current entry: the result is null and the code is
  // kLoadFailed, unlike the kInvalidOperation of a step past the start.
  EXPECT_FALSE(first->GetCurrent());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  ASSERT_TRUE(first->MoveNext());
  // The clone takes over the position but moves by itself. After one step of the copy the two
  // differ, which shows that the original stayed on the first widget.
  PdfRef<IPdfWidgetEnumerator> copy(first->Clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsSamePosition(first.Get()));
  ASSERT_TRUE(copy->MoveNext());
  EXPECT_FALSE(copy->IsSamePosition(first.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // SetPosition brings the copy back from the second widget to the first, where the original still
  // stands. A null enumerator in the comparison below is simply a different position.
  EXPECT_TRUE(copy->SetPosition(first.Get()));
  EXPECT_TRUE(copy->IsSamePosition(first.Get()));
  EXPECT_FALSE(copy->IsSamePosition(nullptr));
}

// The strings become objects 1 to 5 in their order, so /Annots names the link as object 4 and the
// widget as object 5.
TEST(PageWidgets, PagesWithoutFieldWidgets) {
  // A link and a widget without FT anywhere: nothing to walk.
  HostDocument host(model_test::BuildPdf({
                                             "<< /Type /Catalog /Pages 2 0 R >>",
                                             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                                             "/Annots [4 0 R 5 0 R] >>",
                                             "<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] >>",
                                             "<< /Type /Annot /Subtype /Widget /Rect [9 9 19 19] >>",
                                         })
                        .bytes);
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfPageWidgets> widgets = Widgets(host);
  ASSERT_TRUE(widgets);
  // IsEmpty and the enumerator answer different questions. The list is not empty here although a
  // walk finds nothing, so a false IsEmpty doesn't promise that MoveNext will succeed.
  EXPECT_FALSE(widgets->IsEmpty());
  PdfRef<IPdfWidgetEnumerator> at(widgets->CreateEnumerator());
  EXPECT_FALSE(at->MoveNext());
  // A forward walk that finds no widget at all is no failure, so the last error stays at success.
  // An enumerator that stands on nothing can't be cloned, as the next check shows.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_FALSE(at->Clone());
  PdfRef<IPdfWidgetEntry> none(nullptr);
  EXPECT_FALSE(widgets->InsertWidgetAt(reinterpret_cast<IPdfWidgetEnumerator*>(widgets.Get()), none.Get(), false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Removal also succeeds when the walk had nothing to show, and it is what turns IsEmpty to true
  // on this page.
  EXPECT_TRUE(widgets->RemoveAllWidgets());
  EXPECT_TRUE(widgets->IsEmpty());
}

TEST(PageWidgets, CreatedDuplicatedAndMovedWidgetsAreSaved) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(host.loaded);
  PdfRef<IPdfPageWidgets> widgets = Widgets(host);
  ASSERT_TRUE(widgets);
  EXPECT_TRUE(widgets->IsEmpty());
  // The enumerator that comes back already stands on the new widget, so GetCurrent works on it
  // below without a MoveNext.
  PdfRef<IPdfWidgetEnumerator> made(widgets->CreateWidget(kPdfFieldText, Wide(L"reviewer").Get()));
  ASSERT_TRUE(made);
  EXPECT_FALSE(widgets->CreateWidget(kPdfFieldText, nullptr));
  EXPECT_FALSE(widgets->CreateWidget(9, Wide(L"bad").Get()));
  // "reviewer" is taken by the widget made above, so this call has to choose another name. The
  // test asks only that the name differs and leaves its form open.
  PdfRef<IPdfWidgetEnumerator> unique(widgets->CreateWidgetUniqueName(kPdfFieldText, Wide(L"reviewer").Get()));
  ASSERT_TRUE(unique);
  PdfRef<IPdfWidgetEntry> second(unique->GetCurrent());
  ASSERT_TRUE(second);
  EXPECT_NE(Utf8(second->GetFieldName()), "reviewer");
  EXPECT_EQ(second->GetFieldType(), kPdfFieldText);

  PdfRef<IPdfWidgetEntry> entry(made->GetCurrent());
  ASSERT_TRUE(entry);
  // Inserting an entry that is already on the page makes a second widget of the same field: the
  // name stays "reviewer" while the object number is a new one.
  PdfRef<IPdfWidgetEnumerator> twin(widgets->InsertWidget(entry.Get(), true));
  ASSERT_TRUE(twin);
  PdfRef<IPdfWidgetEntry> twinEntry(twin->GetCurrent());
  ASSERT_TRUE(twinEntry);
  EXPECT_EQ(Utf8(twinEntry->GetFieldName()), "reviewer");
  EXPECT_NE(twinEntry->GetObjectNumber(), entry->GetObjectNumber());
  // The second widget moves into the first field; its entry follows.
  EXPECT_TRUE(second->MoveToField(Wide(L"reviewer").Get()));
  EXPECT_EQ(Utf8(second->GetFieldName()), "reviewer");
  EXPECT_FALSE(second->MoveToField(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);

  const std::string path = host.SaveTo("widgets-made.pdf");
  const auto fields = QpdfWidgets(path);
  // Three widgets must carry the name in the saved file: the one created first, its twin, and the
  // one moved over from its unique name. Had the move changed only the entry in memory, qpdf would
  // count two.
  EXPECT_EQ(std::count_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == "reviewer"; }), 3)
      << fields.size();
}

TEST(PageWidgets, WidgetCopiedIntoAnotherDocumentThroughItsBuffer) {
  HostDocument source(CorpusBytes("rl-form.pdf"));
  HostDocument target(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(source.loaded && target.loaded);
  PdfRef<IPdfPageWidgets> from = Widgets(source);
  PdfRef<IPdfWidgetEnumerator> at(from->CreateEnumerator());
  PdfRef<IPdfWidgetEntry> email;
  while (at->MoveNext()) {
    PdfRef<IPdfWidgetEntry> entry(at->GetCurrent());
    // The assignment keeps the entry alive after the loop's own reference is gone. The loop runs
    // on after a match, which changes nothing because rl-form has one widget named "email".
    if (Utf8(entry->GetFieldName()) == "email") email = entry;
  }
  ASSERT_TRUE(email);
  PdfRef<IPdfBuffer> buffer(email->SaveToBuffer());
  ASSERT_TRUE(buffer);
  ASSERT_GT(buffer->GetSize(), 0);

  PdfRef<IPdfPageWidgets> into = Widgets(target);
  // The end enumerator gives the place for the paste. The same one is used again for the second
  // paste, so it has to stay usable after the list has grown.
  PdfRef<IPdfWidgetEnumerator> end(into->CreateEnumeratorAtEnd());
  PdfRef<IPdfWidgetEnumerator> pasted(into->PasteWidget(end.Get(), buffer.Get()));
  ASSERT_TRUE(pasted) << std::hex << GetPdfLastError();
  PdfRef<IPdfWidgetEntry> entry(pasted->GetCurrent());
  ASSERT_TRUE(entry);
  EXPECT_EQ(Utf8(entry->GetFieldName()), "email");
  PdfRef<IPdfFieldControl> control(entry->GetControl());
  PdfRef<IPdfField> field(control->GetField());
  // The value arrives together with the widget, so the buffer must carry the entries of the field
  // and not just those of the annotation.
  EXPECT_EQ(Utf8(field->GetValue()), "someone@example.org");

  const std::string copied = target.SaveTo("widget-pasted.pdf");
  // The source is saved as well, because SaveToBuffer worked on its widget and must leave no trace
  // in that document.
  const std::string original = source.SaveTo("widget-source.pdf");
  const auto fields = QpdfWidgets(copied);
  // lo-report starts without form fields, so the pasted widget has to be the only one. Its object
  // number must match the entry's, which ties the entry in memory to the object in the file.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].first, "email");
  EXPECT_EQ(fields[0].second, std::to_string(entry->GetObjectNumber()) + " 0 R");
  for (const std::string& path : {copied, original}) {
    // The text FIELD_NAME_PROXY may remain neither in the target after the paste nor in the source
    // after the copy.
    EXPECT_EQ(FileText(path).find("FIELD_NAME_PROXY"), std::string::npos) << path;
  }
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", copied, "-"});
  EXPECT_EQ(text.exitCode, 0);

  // Pasted again into the same form: the widget joins the one email field.
  PdfRef<IPdfWidgetEnumerator> again(into->PasteWidget(end.Get(), buffer.Get()));
  ASSERT_TRUE(again);
  const std::string twice = target.SaveTo("widget-pasted-twice.pdf");
  const auto joined = QpdfWidgets(twice);
  // Two pairs with the same full name are two widgets under one name. A paste that renamed its
  // field to avoid a clash would show a different second name.
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0].first, "email");
  EXPECT_EQ(joined[1].first, "email");
}

TEST(PageWidgets, PastesThatAreRefused) {
  HostDocument source(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfPageWidgets> from = Widgets(source);
  PdfRef<IPdfWidgetEnumerator> at(from->CreateEnumerator());
  // The first widget of rl-form is "name", the same name that both fields of the built document
  // carry.
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfWidgetEntry> name(at->GetCurrent());
  PdfRef<IPdfBuffer> buffer(name->SaveToBuffer());
  ASSERT_TRUE(buffer);

  // Two separate fields both named "name": the paste has no field to join.
  HostDocument twoNames(model_test::BuildPdf({
                                                 "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >>",
                                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                                                 "/Annots [4 0 R 5 0 R] >>",
                                                 "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) "
                                                 "/Rect [0 0 90 20] /P 3 0 R >>",
                                                 "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) "
                                                 "/Rect [0 30 90 50] /P 3 0 R >>",
                                             })
                            .bytes);
  ASSERT_TRUE(twoNames.loaded);
  PdfRef<IPdfPageWidgets> into = Widgets(twoNames);
  PdfRef<IPdfWidgetEnumerator> end(into->CreateEnumeratorAtEnd());
  PdfRef<IPdfFieldList> before(twoNames.form->GetFieldsByName(Wide(L"name").Get()));
  // The refusal below depends on the form keeping the two fields apart. If loading merged them
  // into one, the paste would find a single field to join, as it does in the test with "email".
  ASSERT_EQ(before->GetCount(), 2u);
  EXPECT_FALSE(into->PasteWidget(end.Get(), buffer.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // A refused paste must leave the page as it was, so a new walk has to find the two original
  // widgets and no third one.
  PdfRef<IPdfWidgetEnumerator> walk(into->CreateEnumerator());
  int count = 0;
  while (walk->MoveNext()) ++count;
  EXPECT_EQ(count, 2);
  // A missing buffer and a missing position are each refused, with the other argument in order
  // both times.
  EXPECT_FALSE(into->PasteWidget(end.Get(), nullptr));
  EXPECT_FALSE(into->PasteWidget(nullptr, buffer.Get()));
}

// The entry at the first widget named `name` of a page; the enumerator
// is left there.
PdfRef<IPdfWidgetEnumerator> At(IPdfPageWidgets* widgets, const std::string& name) {
  PdfRef<IPdfWidgetEnumerator> at(widgets->CreateEnumerator());
  while (at->MoveNext()) {
    PdfRef<IPdfWidgetEntry> entry(at->GetCurrent());
    // Returning from inside the loop leaves the enumerator on the match, so a caller can use
    // GetCurrent or hand it to AddWidgetOfEntry at once. With several widgets of that name the
    // first one wins.
    if (entry && Utf8(entry->GetFieldName()) == name) return at;
  }
  return PdfRef<IPdfWidgetEnumerator>();
}

TEST(PageWidgets, WidgetOfAnEntryStaysOnceOnItsOwnPage) {
  HostDocument host(model_test::BuildPdf({
                                             "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
                                             "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R] >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                             "<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /V (x) "
                                             "/Rect [10 10 90 30] /P 3 0 R >>",
                                         })
                        .bytes);
  ASSERT_TRUE(host.loaded);
  // Only the first page lists the widget. The second has no /Annots entry at all, so its IsEmpty
  // shows whether a refused call added something.
  PdfRef<IPdfPageWidgets> first = Widgets(host, 0);
  PdfRef<IPdfPageWidgets> second = Widgets(host, 1);
  PdfRef<IPdfWidgetEnumerator> at = At(first.Get(), "a");
  ASSERT_TRUE(at);

  // On its own page the widget is listed already: nothing doubles.
  ASSERT_TRUE(first->AddWidgetOfEntry(at.Get())) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(WalkNames(first.Get()), std::vector<std::string>{"a"});
  // An annotation belongs to one page: the other page does not take it.
  EXPECT_FALSE(second->AddWidgetOfEntry(at.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(second->IsEmpty());
  const std::string saved = host.SaveTo("widget-of-entry.pdf");
  const auto fields = QpdfWidgets(saved);
  // After one accepted call and one refused call the file still holds a single widget, so neither
  // left a second copy behind.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].first, "a");

  // A widget of another document never joins this one's pages.
  HostDocument other(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfPageWidgets> foreign = Widgets(other);
  PdfRef<IPdfWidgetEnumerator> email = At(foreign.Get(), "email");
  ASSERT_TRUE(email);
  EXPECT_FALSE(second->AddWidgetOfEntry(email.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(second->IsEmpty());

  // No enumerator, and an enumerator standing on no entry.
  EXPECT_FALSE(second->AddWidgetOfEntry(nullptr));
  // The two refusals have different codes: a null enumerator gives kNullOutPointer, while one
  // still in front of the first widget gives kInvalidArgument.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  PdfRef<IPdfWidgetEnumerator> before(first->CreateEnumerator());
  EXPECT_FALSE(second->AddWidgetOfEntry(before.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PageWidgetsMutation, DamagedBuffersArePastedOrRefused) {
  HostDocument source(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfPageWidgets> from = Widgets(source);
  PdfRef<IPdfWidgetEnumerator> at(from->CreateEnumerator());
  // Two steps lead to "email", the second widget in rl-form's page order.
  ASSERT_TRUE(at->MoveNext());
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfWidgetEntry> email(at->GetCurrent());
  PdfRef<IPdfBuffer> buffer(email->SaveToBuffer());
  ASSERT_TRUE(buffer);
  // The mutants are made from a copy of the bytes, so damage to one never reaches the saved buffer
  // or the next mutant.
  const std::vector<uint8_t> original(buffer->GetData(), buffer->GetData() + buffer->GetSize());
  HostDocument target(CorpusBytes("lo-report.pdf"));
  PdfRef<IPdfPageWidgets> into = Widgets(target);
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(60, 20, &flips, &truncations);
  for (const auto& mutant : vantrel::testing::MakeMutants(original, 56, flips, truncations)) {
    SCOPED_TRACE(mutant.description);
    // Nothing here deletes the vector. It is handed to NewBuffer, so it has to be a heap object of
    // its own in every round.
    auto* bytes = new std::vector<uint8_t>(mutant.bytes);
    PdfRef<IPdfBuffer> damaged(NewBuffer(bytes, true));
    PdfRef<IPdfWidgetEnumerator> end(into->CreateEnumeratorAtEnd());
    PdfRef<IPdfWidgetEnumerator> pasted(into->PasteWidget(end.Get(), damaged.Get()));
    // Both outcomes are accepted, so there is no expectation on the result. What counts is that
    // the call returns and that the field name of a pasted widget can be read. Accepted widgets
    // stay in the target, which therefore gathers them over all rounds.
    if (pasted) {
      PdfRef<IPdfWidgetEntry> entry(pasted->GetCurrent());
      if (entry) (void)Utf8(entry->GetFieldName());
    }
  }
  // The form still saves and qpdf still reads it.
  const std::string path = target.SaveTo("widget-mutants.pdf");
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  // qpdf exits with 2 for errors and with 3 for warnings alone, so a file that only draws warnings
  // still passes.
  EXPECT_NE(check.exitCode, 2) << check.output;
}

TEST(DefaultStyle, StyleTextAndItsParts) {
  HostDocument host(CorpusBytes("lo-report.pdf"));
  PdfRef<IPdfObjectFactory> factory(host.document->GetObjectFactory());
  ASSERT_TRUE(factory);
  PdfRef<IPdfDefaultStyle> style(factory->CreateDefaultStyle());
  ASSERT_TRUE(style);
  EXPECT_EQ(Utf8(style->GetStyleString()), "");
  // One string sets every part read below: bold and italic as flags, 12pt as the size 12, #FF0000
  // as the components 1, 0, 0 because FF is 255 of 255, and center as the alignment code 1.
  ASSERT_TRUE(style->SetStyleString(Wide(L"font: bold italic Helvetica 12pt; color:#FF0000; text-align:center").Get()));
  EXPECT_TRUE(style->IsBold());
  EXPECT_TRUE(style->IsItalic());
  EXPECT_FLOAT_EQ(style->GetFontSize(), 12.0f);
  EXPECT_EQ(style->GetTextAlign(), 1);
  EXPECT_EQ(Utf8(style->GetFontFamily()), "Helvetica");
  PdfRef<IPdfColor> colour(style->GetColor());
  std::vector<float> rgb;
  ASSERT_TRUE(ReadColorComponents(colour.Get(), &rgb));
  EXPECT_EQ(rgb, (std::vector<float>{1.0f, 0.0f, 0.0f}));
  PdfRef<IPdfColor> blue(NewDeviceColor({0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(style->SetColor(blue.Get()));
  EXPECT_TRUE(style->SetTextAlign(2));
  EXPECT_TRUE(style->SetFontSize(9.0f));
  EXPECT_EQ(style->GetTextAlign(), 2);
  EXPECT_FLOAT_EQ(style->GetFontSize(), 9.0f);
  PdfRef<IPdfColor> read(style->GetColor());
  // The vector still holds red from the first reading. It must be replaced and not extended, or
  // six components would be compared with three.
  ASSERT_TRUE(ReadColorComponents(read.Get(), &rgb));
  EXPECT_EQ(rgb, (std::vector<float>{0.0f, 0.0f, 1.0f}));
  EXPECT_FALSE(style->SetColor(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(style->SetStyleString(nullptr));
}

}  // namespace
