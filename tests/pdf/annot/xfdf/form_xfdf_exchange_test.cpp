/*
 * Sends form field values out as XFDF or FDF and brings them back into a newly loaded copy of the
 * form, so that what is read after the import cannot be left over from before it. Hand-written
 * files check the import rules, the refusals and their messages, and the rule that a refused file
 * changes nothing. The pdftk program acts as an independent reader and writer of the same data.
 * The last test covers the listing of field values and its progress calls.
 */
#include "pdf/annot/xfdf/form_xfdf_exchange.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lib/library_wiring.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/engine/progress_adapter.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/form_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// The form fixture restores the wiring it found after each test, so the
// library is wired once before any test runs.
class WiredLibrary : public ::testing::Environment {
 public:
  void SetUp() override { WireLibrary(); }
};
// Setting up this variable registers the environment before main starts the tests. GoogleTest
// takes ownership of the object and deletes it, so nothing here may do so. The variable itself is
// never read, hence the attribute.
[[maybe_unused]] ::testing::Environment* const kWiredLibrary = ::testing::AddGlobalTestEnvironment(new WiredLibrary);

// Widens byte by byte without decoding UTF-8, which is right for ASCII text only. The tests use it
// for file paths; values with other characters are written as wide literals instead.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ReadText(const std::string& path) {
  // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string
  // and no error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream is closed at the end of the statement, so the file is complete when the next
// call reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FormXfdf : public form_test::FormTest {
 protected:
  std::shared_ptr<CFormFieldRecord> Field(const wchar_t* name) {
    CFormModel::FieldList found = Model()->FindFieldsByName(CPdfiumWideString(std::wstring(name)));
    // Gives null when the name is missing and also when several fields share it, so a caller never
    // gets an arbitrary one of them.
    return found.size() == 1 ? found[0] : nullptr;
  }
  std::wstring Value(const wchar_t* name) {
    auto field = Field(name);
    // The marker keeps a missing field apart from a field with an empty value.
    return field ? field->GetFieldValue().ToStdWString() : L"<none>";
  }
};

// rl-form's values go out (xmllint accepts the file; every field but
// signatures, in field order) and come back into a fresh copy.
TEST_F(FormXfdf, RlFormValuesRoundTrip) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  // The value mixes characters that XML must escape with one outside ASCII, so both the escaping
  // and the UTF-8 output are checked in the file text below.
  Field(L"name")->SetFieldValue(CPdfiumWideString(std::wstring(L"Ada <&\"> Lovelace \u00e9")));
  Field(L"country")->SetFieldValue(CPdfiumWideString(std::wstring(L"Japan")));
  std::string path = ScratchDir() + "/form.xfdf";
  ASSERT_TRUE(ExportXfdf(Model(), Wide(path), L"C:\\docs\\rl-form.pdf", true, {}, false, false));
  EXPECT_EQ(RunToolUncached({"xmllint", "--noout", path}).exitCode, 0);
  std::string text = ReadText(path);
  // The root keeps white space (xml:space="preserve"): nothing is indented.
  EXPECT_NE(text.find("<fields><field name=\"name\"><value>Ada &lt;&amp;&quot;&gt; Lovelace \xC3\xA9</value></field>"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\t'), std::string::npos);
  // The Windows path is rewritten for href: the drive colon goes, the backslashes become slashes
  // and a slash is put in front.
  EXPECT_NE(text.find("<f href=\"/C/docs/rl-form.pdf\"/>"), std::string::npos);
  EXPECT_NE(text.find("<annots/>"), std::string::npos);

  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  // France is the value stored in the file. Seeing it here proves that the form is a new copy and
  // that Japan can only come from the import.
  EXPECT_EQ(Value(L"country"), L"France");
  ASSERT_TRUE(ImportXfdf(Model(), Wide(path)));
  EXPECT_EQ(Value(L"name"), L"Ada <&\"> Lovelace \u00e9");
  EXPECT_EQ(Value(L"country"), L"Japan");
  EXPECT_EQ(Value(L"email"), L"someone@example.org");
}

// A hand-written XFDF of the published form: value lists, CDATA, escapes,
// an empty value.
TEST_F(FormXfdf, HandWrittenXfdfFollowsTheRules) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  std::string path = ScratchDir() + "/hand.xfdf";
  // For name, the empty value and the CDATA value are passed over, the third is the first one
  // usable and is set, and "second" is ignored. The email element has no value at all, which
  // leaves the field as the document had it.
  WriteText(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n"
            "<fields>\n"
            "<field name=\"name\"><value></value><value><![CDATA[cdata]]></value><value>x &lt;&amp;&quot; y</value>"
            "<value>second</value></field>\n"
            "<field name=\"comments\"><value>one\ntwo</value></field>\n"
            "<field name=\"email\"/>\n"
            "</fields>\n"
            "<f href=\"rl-form.pdf\"/>\n"
            "</xfdf>\n");
  ASSERT_TRUE(ImportXfdf(Model(), Wide(path)));
  EXPECT_EQ(Value(L"name"), L"x <&\" y");
  EXPECT_EQ(Value(L"comments"), L"one\ntwo");
  EXPECT_EQ(Value(L"email"), L"someone@example.org");
  EXPECT_EQ(Model()->GetImportProblem(), "");
}

// An entry naming a field the form lacks, an annotation for a page the
// document lacks, or a value longer than its field's MaxLen fails the
// import with the item named, before anything is set or inserted.
TEST_F(FormXfdf, ItemsTheDocumentCannotTakeFailTheImport) {
  // In the second and third group the page attribute counts from 0 while the message counts from
  // 1, so page="3" is reported as page 4 and page="-1" as page 0. The largest 64-bit signed value
  // plus one no longer fits that type, yet must be printed correctly. In the first two cases a
  // valid entry for name comes before the bad item, so a name that is still empty afterwards shows
  // that everything is checked before anything is set.
  const struct {
    const char* body;
    const char* problem;
  } cases[] = {
      {"<fields><field name=\"name\"><value>set</value></field><field name=\"nosuch\"><value>v</value></field>"
       "</fields>",
       "the field \"nosuch\" is not in the document"},
      {"<fields><field name=\"name\"><value>set</value></field></fields>"
       "<annots><square page=\"0\" rect=\"1,1,9,9\"/><text page=\"3\" name=\"n1\" rect=\"1,1,9,9\"/></annots>",
       "annotation 2 (<text> named \"n1\") is for page 4 (page=\"3\"), but the document has 1 page"},
      {"<annots><square page=\"-1\"/></annots>",
       "annotation 1 (<square>) is for page 0 (page=\"-1\"), but the document has 1 page"},
      {"<annots><square page=\"9223372036854775807\"/></annots>",
       "annotation 1 (<square>) is for page 9223372036854775808 (page=\"9223372036854775807\"), but the document "
       "has 1 page"},
      {"<fields><field name=\"name\"><value>1234567890</value></field></fields>",
       "the value of field \"name\" has 10 characters, but the field takes at most 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
    // Set again for each case, because loading the form brings back its own limit. The last case
    // exceeds it with 10 characters.
    Field(L"name")->SetMaxLength(8);
    // Taken before the import; the same count afterwards shows that no annotation was inserted,
    // not even the valid square on page 0 that comes before the bad one.
    const int annots = Document().GetPage(0)->GetAnnotList()->GetAnnotCount();
    std::string path = ScratchDir() + "/refused.xfdf";
    WriteText(path, std::string("<xfdf xmlns=\"http://ns.adobe.com/xfdf/\">") + c.body + "</xfdf>");
    EXPECT_FALSE(ImportXfdf(Model(), Wide(path)));
    EXPECT_EQ(Model()->GetImportProblem(), c.problem);
    EXPECT_EQ(Value(L"name"), L"");
    EXPECT_EQ(Document().GetPage(0)->GetAnnotList()->GetAnnotCount(), annots);
  }
  // Within MaxLen the value is set and the problem is cleared.
  std::string path = ScratchDir() + "/fits.xfdf";
  // No form is loaded here, so this runs on the one left by the last case: its limit is still 8
  // and its problem text is still set. Eight characters just fit, and the import that succeeds
  // must clear the text.
  WriteText(path, "<xfdf><fields><field name=\"name\"><value>12345678</value></field></fields></xfdf>");
  EXPECT_TRUE(ImportXfdf(Model(), Wide(path)));
  EXPECT_EQ(Value(L"name"), L"12345678");
  EXPECT_EQ(Model()->GetImportProblem(), "");
}

// A multiple-selection list box: the entry A, B selects both in option
// order; a value no option has is ignored.
TEST_F(FormXfdf, ListBoxSelectionInOptionOrder) {
  // The options stand in the order B, A, C on purpose, so that option order differs from both the
  // alphabet and the order of values in the file.
  ASSERT_EQ(LoadForm("/AcroForm << /Fields [4 0 R] >>",
                     {"<< /FT /Ch /T (pick) /Ff 2097152 /Opt [(B) (A) (C)] /Type /Annot /Subtype /Widget /Rect [0 0 50 50] "
                      "/P 3 0 R >>"},
                     "4 0 R"),
            0);
  std::string path = ScratchDir() + "/list.xfdf";
  WriteText(path,
            "<xfdf><fields><field name=\"pick\"><value>A</value><value>B</value><value>Z</value></field>"
            "</fields></xfdf>");
  ASSERT_TRUE(ImportXfdf(Model(), Wide(path)));
  auto field = Field(L"pick");
  ASSERT_TRUE(field);
  // A has index 1 and B has index 0, and the selection is reported in rising order as 0, 1
  // although the file names A first. Z matches no option and does not make the import fail.
  EXPECT_EQ(field->GetSelectedIndices(), (std::vector<int>{0, 1}));
  // Exported back: the export values of the selection.
  std::vector<XfdfFieldValues> entries;
  CollectXfdfFieldEntry(field.get(), &entries);
  ASSERT_EQ(entries.size(), 1u);
  // The values follow the options and not the imported file, so B now comes before A.
  EXPECT_EQ(entries[0].values, (std::vector<std::wstring>{L"B", L"A"}));
}

TEST_F(FormXfdf, BadFilesChangeNothing) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  std::string dir = ScratchDir();
  // An empty file, text that is no XML, a wrong root, an unclosed element and a closing tag that
  // does not match.
  const char* bodies[] = {"", "not xml", "<other><fields/></other>", "<xfdf><fields>", "<xfdf></fdfx>"};
  int i = 0;
  for (const char* body : bodies) {
    // Each body gets a file name of its own, so no case can read what an earlier one left behind.
    std::string path = dir + "/bad" + std::to_string(i++) + ".xfdf";
    WriteText(path, body);
    EXPECT_FALSE(ImportXfdf(Model(), Wide(path))) << body;
  }
  EXPECT_FALSE(ImportXfdf(Model(), L"/no/such/file.xfdf"));
  // The export must report failure when the file cannot be created, here because its folder does
  // not exist.
  EXPECT_FALSE(ExportXfdf(Model(), L"/no/such/folder/out.xfdf", L"x.pdf", true, {}, false, false));
  // The checks come after all the failed calls, on the form loaded at the start, so a change made
  // by any of them would show here.
  EXPECT_EQ(Value(L"email"), L"someone@example.org");
  EXPECT_EQ(Model()->GetDocument()->GetPage(0)->GetAnnotList()->GetAnnotCount(), 9);
}

// FDF: annotations go out with Page when asked (markup and pop-ups, no
// widgets or links) and come back without duplicating widgets.
TEST_F(FormXfdf, FdfCarriesFieldsAndAnnotations) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  Field(L"name")->SetFieldValue(CPdfiumWideString(std::wstring(L"Ada")));
  std::unique_ptr<CPdfiumFdfDocument> plain = Model()->ExportFdf(CPdfiumWideString(std::wstring(L"rl-form.pdf")), true);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(CFormModel::FdfHasFields(plain.get()));
  // Without the switch set below, the FDF has no Annots key at all.
  EXPECT_FALSE(plain->GetRoot()->GetDictFor("FDF")->KeyExist("Annots"));
  Model()->SetExportAnnotsToFdf(true);
  std::unique_ptr<CPdfiumFdfDocument> withAnnots =
      Model()->ExportFdf(CPdfiumWideString(std::wstring(L"rl-form.pdf")), true);
  ASSERT_TRUE(withAnnots);
  // With the switch on the key is there, but the array is empty: the widgets on the page are not
  // exported as annotations.
  EXPECT_EQ(withAnnots->GetRoot()->GetDictFor("FDF")->GetArrayFor("Annots")->GetCount(), 0u);

  int before = Model()->GetDocument()->GetPage(0)->GetAnnotList()->GetAnnotCount();
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  // The exported FDF is owned by this test and is used after the form it came from has been
  // replaced.
  ASSERT_TRUE(Model()->ImportFdf(plain.get()));
  EXPECT_EQ(Value(L"name"), L"Ada");
  // An import that took the fields' widgets for new annotations would raise this count.
  EXPECT_EQ(Model()->GetDocument()->GetPage(0)->GetAnnotList()->GetAnnotCount(), before);
}

// Values we export are what pdftk fills in, from XFDF and from FDF; an FDF
// pdftk generates from the filled copy brings the same values back.
TEST_F(FormXfdf, PdftkFillsOurXfdfAndFdfAndWeReadItsFdf) {
  // A missing pdftk fails the test instead of skipping it.
  ASSERT_TRUE(vantrel::testing::ToolAvailable("pdftk"));
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  // Three fields get values here; email is left alone, so its appearance in the dump checks a
  // value that came with the document.
  Field(L"name")->SetFieldValue(CPdfiumWideString(std::wstring(L"Ada <&\"> Lovelace \u00e9")));
  Field(L"country")->SetFieldValue(CPdfiumWideString(std::wstring(L"Japan")));
  Field(L"comments")->SetFieldValue(CPdfiumWideString(std::wstring(L"first line")));
  const std::string dir = ScratchDir();
  const std::string source = vantrel::testing::CorpusPath("rl-form.pdf");
  ASSERT_TRUE(ExportXfdf(Model(), Wide(dir + "/form.xfdf"), L"rl-form.pdf", true, {}, false, false));
  std::unique_ptr<CPdfiumFdfDocument> fdf = Model()->ExportFdf(CPdfiumWideString(std::wstring(L"rl-form.pdf")), true);
  ASSERT_TRUE(fdf);
  std::string fdfText;
  // The FDF is written to memory first and saved as a file because pdftk reads its input from
  // disk.
  ASSERT_TRUE(fdf->WriteBuf(&fdfText));
  WriteText(dir + "/form.fdf", fdfText);

  for (const char* data : {"form.xfdf", "form.fdf"}) {
    SCOPED_TRACE(data);
    // Gives filled-form.xfdf.pdf and filled-form.fdf.pdf. The first name is used again further
    // down, so the two places must stay in step.
    const std::string filled = dir + "/filled-" + data + ".pdf";
    ASSERT_EQ(RunToolUncached({"pdftk", source, "fill_form", dir + "/" + data, "output", filled}).exitCode, 0);
    // Both formats must lead to the same lines. The dump is UTF-8, so the accented letter is
    // looked for as the bytes C3 A9.
    const std::string dump = RunToolUncached({"pdftk", filled, "dump_data_fields_utf8"}).output;
    for (const char* line : {"FieldName: name\n", "FieldValue: Ada <&\"> Lovelace \xC3\xA9\n", "FieldValue: Japan\n",
                             "FieldValue: first line\n", "FieldValue: someone@example.org\n"})
      EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
  }

  const std::string generated = dir + "/generated.fdf";
  // The FDF is made from the copy that was filled from our XFDF, so these values have passed
  // through both formats by the time they are imported.
  ASSERT_EQ(RunToolUncached({"pdftk", dir + "/filled-form.xfdf.pdf", "generate_fdf", "output", generated}).exitCode, 0);
  const std::string bytes = ReadText(generated);
  std::unique_ptr<CPdfiumFdfDocument> theirs =
      CPdfiumFdfDocument::ParseMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(theirs);
  // Loads the form afresh, since the one in memory already holds the values being checked.
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  ASSERT_TRUE(Model()->ImportFdf(theirs.get()));
  EXPECT_EQ(Value(L"name"), L"Ada <&\"> Lovelace \u00e9");
  EXPECT_EQ(Value(L"country"), L"Japan");
  EXPECT_EQ(Value(L"comments"), L"first line");
  EXPECT_EQ(Value(L"email"), L"someone@example.org");
}

TEST_F(FormXfdf, ListFieldValuesByPageAndByName) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  struct Recorder : CProgressAdapter {
    std::vector<float> calls;
    // A range adds two numbers and a position adds one to the same list. The expected 0, 1, 0
    // therefore reads as a range from 0 to 1 followed by position 0.
    void SetRange(float low, float high) override { calls.insert(calls.end(), {low, high}); }
    void SetPosition(float position) override { calls.push_back(position); }
  } progress;
  std::vector<CFormModel::FieldValueEntry> byPage;
  // The first argument 1 asks for page 1, and the entries carry the field names in page order.
  // With 0, as further down, the same seven fields are listed without regard to a page.
  ASSERT_TRUE(Model()->ListFieldValues(1, &byPage, &progress));
  std::vector<std::wstring> names;
  for (const auto& e : byPage) names.push_back(e.name.ToStdWString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"name", L"email", L"agree", L"plan", L"country", L"colours",
                                              L"comments"}));
  EXPECT_EQ(byPage[1].value.ToStdWString(), L"someone@example.org");
  EXPECT_EQ(progress.calls, (std::vector<float>{0, 1, 0}));
  std::vector<CFormModel::FieldValueEntry> byName;
  // The progress adapter is optional: null is accepted here.
  ASSERT_TRUE(Model()->ListFieldValues(0, &byName, nullptr));
  EXPECT_EQ(byName.size(), 7u);
  for (const auto& e : byName) EXPECT_TRUE(e.name.IsEmpty());  // no TM in rl-form
  std::vector<CFormModel::FieldValueEntry> none;
  // The form has one page, so page 5 does not exist. That is no error: the call succeeds and the
  // list stays empty.
  EXPECT_TRUE(Model()->ListFieldValues(5, &none, nullptr));
  EXPECT_TRUE(none.empty());
}

}  // namespace
