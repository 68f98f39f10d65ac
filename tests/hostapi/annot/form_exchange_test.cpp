// FDF and XFDF exchange through the form object as a host runs it: values
// set on rl-form, exported to an FDF document saved on a host stream,
// filled into a fresh copy by pdftk and by our own import (qpdf compares);
// pdftk's generate_fdf loaded and imported; NoExport fields and push
// buttons left out; XFDF written through the form passes xmllint and
// imports with equal values; FDF loading errors and damaged FDF files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_fdf_document.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/slot_of.h"
#include "tests/support/test_paths.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using form_test::QpdfValues;
using form_test::SharedStorageStream;
using form_test::Utf8;
using form_test::Wide;

// rl-form with the values the exchange tests carry.
void FillValues(HostDocument& doc) {
  // One value per field, across several kinds: "plan" is a radio group set by export value and
  // "colours" a list box. "email" is left alone on purpose of comparison, as a field without a new
  // value.
  const std::vector<std::pair<std::wstring, std::wstring>> sets = {
      {L"name", L"Ada Lovelace"}, {L"plan", L"basic"}, {L"country", L"Japan"}, {L"colours", L"blue"}};
  // ASSERT_TRUE returns from this helper alone. A failed set is recorded, but the calling test
  // carries on.
  for (const auto& [name, value] : sets) ASSERT_TRUE(doc.Field(name)->SetValue(Wide(value).Get()));
}

// Saves through a host stream in memory, then copies the bytes to a scratch file and returns its
// path, since pdftk needs a file to open. A failed save is recorded but still yields a path.
std::string SaveFdf(IPdfFdfDocument* fdf, const std::string& name) {
  PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
  EXPECT_TRUE(fdf->Save(out.Get())) << std::hex << GetPdfLastError();
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, out->Bytes().data(), out->Bytes().size()));
  return path;
}

// For input that is meant to load: a refusal is a test failure, though the object is returned all
// the same. Tests that expect refusals call Load themselves.
PdfRef<IPdfFdfDocument> LoadFdf(HostDocument& doc, const std::string& bytes) {
  PdfRef<IPdfFdfDocument> fdf(doc.factory->CreateFdfDocument());
  PdfRef<SharedStorageStream> in(new SharedStorageStream(bytes));
  EXPECT_TRUE(fdf->Load(in.Get())) << std::hex << GetPdfLastError();
  return fdf;
}

// Reads the file as raw bytes, so the CR LF pairs and binary content come back unchanged.
std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(FormExchange, FdfExportIsFilledByPdftkAndImportsBack) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  FillValues(doc);
  PdfRef<IPdfFdfDocument> fdf(doc.form->ExportToFdf(Wide(L"rl-form.pdf").Get(), true));
  ASSERT_TRUE(fdf);
  // The path given to the export must be readable from the new object before it has been saved and
  // loaded.
  EXPECT_EQ(Utf8(fdf->GetTargetPath()), "rl-form.pdf");
  const std::string fdfPath = SaveFdf(fdf.Get(), "ours.fdf");
  // rfind with position 0 can match at the very start alone, so this is a starts-with test for the
  // header line.
  EXPECT_EQ(FileText(fdfPath).rfind("%FDF-1.2\r\n", 0), 0u);
  const std::string filled = doc.SaveTo("filled.pdf");
  // The reference for the import further down: the form's values as qpdf reads them, and not as
  // this library reports them.
  const auto expected = QpdfValues(filled);

  // pdftk fills a fresh copy from our file.
  const std::string byPdftk = vantrel::testing::ScratchDir() + "/pdftk.pdf";
  // An outside program reads the exported file here, so a mistake shared by our own export and
  // import cannot hide.
  auto run = vantrel::testing::RunToolUncached(
      {"pdftk", vantrel::testing::CorpusPath("rl-form.pdf"), "fill_form", fdfPath, "output", byPdftk});
  // Stops the test if pdftk failed, because the next step reads the file it was to write.
  ASSERT_EQ(run.exitCode, 0);
  const auto dumped = vantrel::testing::RunToolUncached({"pdftk", byPdftk, "dump_data_fields_utf8"}).output;
  for (const char* line : {"FieldValue: Ada Lovelace", "FieldValue: basic", "FieldValue: Japan", "FieldValue: blue"})
    EXPECT_NE(dumped.find(line), std::string::npos) << line << " not in\n" << dumped;

  // Our import into a fresh copy gives qpdf the same values.
  HostDocument fresh(CorpusBytes("rl-form.pdf"));
  // Takes the bytes from disk, not the object still in memory, so the saved form of the FDF is
  // what gets imported.
  PdfRef<IPdfFdfDocument> loaded = LoadFdf(fresh, FileText(fdfPath));
  ASSERT_TRUE(fresh.form->ImportFromFdf(loaded.Get())) << std::hex << GetPdfLastError();
  // Compares the whole result, so a field changed by accident fails the test as surely as a
  // missing value.
  EXPECT_EQ(QpdfValues(fresh.SaveTo("imported.pdf")), expected);
}

TEST(FormExchange, PdftkGeneratedFdfImportsWithEqualValues) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  FillValues(doc);
  const std::string filled = doc.SaveTo("source.pdf");
  const std::string generated = vantrel::testing::ScratchDir() + "/generated.fdf";
  // The opposite direction: pdftk writes the FDF from a filled form, and our loader has to cope
  // with its layout.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdftk", filled, "generate_fdf", "output", generated}).exitCode, 0);
  HostDocument fresh(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfFdfDocument> loaded = LoadFdf(fresh, FileText(generated));
  ASSERT_TRUE(fresh.form->ImportFromFdf(loaded.Get()));
  auto ours = QpdfValues(fresh.SaveTo("from-pdftk.pdf"));
  auto theirs = QpdfValues(filled);
  // "email" was not set by FillValues; it is in the list to show that the import leaves such a
  // field equal too.
  for (const char* name : {"name", "plan", "country", "colours", "email"}) EXPECT_EQ(ours[name], theirs[name]) << name;
}

TEST(FormExchange, NoExportFieldsAndListedFieldsChooseWhatIsExported) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  FillValues(doc);
  // The field keeps its value and merely stops being exported, which is why the text "Ada
  // Lovelace" must be absent from the file below.
  ASSERT_TRUE(doc.Field(L"name")->SetExportable(false));
  // A push button and a second text field made on the page.
  PdfRef<IPdfPages> pages(doc.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfPageWidgets> widgets(page->GetWidgets());
  // A push button carries no value to exchange, so its name must not turn up in the FDF although
  // it is a field of the form.
  PdfRef<IPdfWidgetEnumerator> button(widgets->CreateWidget(kPdfFieldPushButton, Wide(L"go").Get()));
  ASSERT_TRUE(button) << std::hex << GetPdfLastError();
  PdfRef<IPdfWidgetEnumerator> text2(widgets->CreateWidget(kPdfFieldText, Wide(L"note").Get()));
  ASSERT_TRUE(text2);
  PdfRef<IPdfFdfDocument> all(doc.form->ExportToFdf(Wide(L"").Get(), true));
  const std::string text = FileText(SaveFdf(all.Get(), "all.fdf"));
  EXPECT_EQ(text.find("Ada Lovelace"), std::string::npos);
  EXPECT_EQ(text.find("(go)"), std::string::npos) << text;
  // "note" was never given a value, yet it is exported: being empty is no reason to leave a field
  // out.
  EXPECT_NE(text.find("(note)"), std::string::npos) << text;
  EXPECT_NE(text.find("Japan"), std::string::npos);

  PdfRef<IPdfFieldList> none(doc.form->GetFieldsByName(Wide(L"missing").Get()));
  // The lookup matched no field, and the export must not fall back on the whole form. It still
  // produces a valid file, with an empty /Fields array.
  PdfRef<IPdfFdfDocument> empty(doc.form->ExportFieldsToFdf(Wide(L"").Get(), true, none.Get(), true));
  const std::string emptyText = FileText(SaveFdf(empty.Get(), "empty.fdf"));
  EXPECT_NE(emptyText.find("/Fields []"), std::string::npos) << emptyText;
  EXPECT_EQ(emptyText.find("Japan"), std::string::npos);
}

TEST(FormExchange, FdfLoadAndImportErrors) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfFdfDocument> fdf(doc.factory->CreateFdfDocument());
  ASSERT_TRUE(fdf);
  // Closing an object that never loaded anything succeeds. After that it holds no document, so
  // reading the path and saving both fail.
  EXPECT_TRUE(fdf->Close());
  EXPECT_FALSE(fdf->GetTargetPath());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<SharedStorageStream> sink(new SharedStorageStream(std::string()));
  EXPECT_FALSE(fdf->Save(sink.Get()));
  // The refused save must not have written a partial header to the host's stream.
  EXPECT_TRUE(sink->Bytes().empty());
  EXPECT_FALSE(fdf->Load(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_FALSE(fdf->QueryInterface(kPdfFieldInterfaceId, nullptr));

  // A document, then a file without trailer: the object ends up empty.
  const std::string good = "%FDF-1.2\r\n1 0 obj\r\n<</FDF <</Fields []>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n";
  PdfRef<SharedStorageStream> first(new SharedStorageStream(good));
  ASSERT_TRUE(fdf->Load(first.Get()));
  // A loaded file without a path gives an empty string, whereas an object without a document gives
  // null and an error.
  EXPECT_EQ(Utf8(fdf->GetTargetPath()), "");
  // Cuts the text just before "trailer": the object is still intact, but nothing points to the
  // root.
  PdfRef<SharedStorageStream> second(new SharedStorageStream(good.substr(0, good.find("trailer"))));
  EXPECT_FALSE(fdf->Load(second.Get()));
  // The code reported when a file cannot be loaded; it does not mean that memory ran out. The
  // mutation and nesting tests expect the same one.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kOutOfMemory);
  // A failed load does not bring the earlier document back: the good file loaded before is gone as
  // well.
  EXPECT_FALSE(fdf->GetTargetPath());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The object is one of the library's own, but empty, and the import refuses it with kLoadFailed.
  EXPECT_FALSE(doc.form->ImportFromFdf(fdf.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

// An FDF object a host made is not read.
class ForeignFdf final : public IPdfFdfDocument {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // Fixed counts, since the test keeps the object on the stack: no number of Release calls may
  // delete it.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool Load(IPdfStream*) override { return false; }
  bool Close() override { return true; }
  bool Save(IPdfStream*) override { return false; }
  IPdfWideString* GetTargetPath() override { return nullptr; }
};

TEST(FormExchange, ForeignFdfObjectIsRefused) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ForeignFdf foreign;
  // The interface alone is not enough: an implementation from outside the library is turned down
  // with the same code as an empty FDF object.
  EXPECT_FALSE(doc.form->ImportFromFdf(&foreign));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
}

TEST(FormExchange, XfdfExportPassesXmllintAndImportsBack) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  FillValues(doc);
  const std::string xfdf = vantrel::testing::ScratchDir() + "/values.xfdf";
  // Widens the path one char at a time, which gives the right name as long as the scratch path is
  // plain ASCII.
  const std::wstring wideXfdf(xfdf.begin(), xfdf.end());
  ASSERT_TRUE(doc.form->ExportXfdf(Wide(wideXfdf).Get(), Wide(L"rl-form.pdf").Get(), 0, nullptr, 0, 0));
  // With --noout the exit code is the whole answer: zero means xmllint could parse the file as
  // well-formed XML.
  EXPECT_EQ(vantrel::testing::RunToolUncached({"xmllint", "--noout", xfdf}).exitCode, 0);
  const auto expected = QpdfValues(doc.SaveTo("xfdf-source.pdf"));
  HostDocument fresh(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(fresh.form->ImportXfdf(Wide(wideXfdf).Get()));
  // The XFDF was written from the form in memory while `expected` comes from the saved PDF, so
  // both routes must carry the same values.
  EXPECT_EQ(QpdfValues(fresh.SaveTo("xfdf-imported.pdf")), expected);
}

TEST(FormExchange, MutationOfFdfFilesLoadsOrFailsCleanly) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  FillValues(doc);
  PdfRef<IPdfFdfDocument> fdf(doc.form->ExportToFdf(Wide(L"rl-form.pdf").Get(), false));
  const std::string text = FileText(SaveFdf(fdf.Get(), "seed.fdf"));
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(40, 20, &flips, &truncations);
  const std::vector<uint8_t> original(text.begin(), text.end());
  // Each mutant is the good file with some damage. The description goes into the messages, so a
  // failure can be traced to one mutant.
  for (const auto& mutant : vantrel::testing::MakeMutants(original, 56, flips, truncations)) {
    // A new document each time, as a mutant that still imports may set values that would carry
    // over to the next.
    HostDocument fresh(CorpusBytes("rl-form.pdf"));
    PdfRef<IPdfFdfDocument> loaded(fresh.factory->CreateFdfDocument());
    PdfRef<SharedStorageStream> in(new SharedStorageStream(std::string(mutant.bytes.begin(), mutant.bytes.end())));
    if (!loaded->Load(in.Get())) {
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kOutOfMemory) << mutant.description;
      continue;
    }
    // The result is ignored on purpose: a file that loads may still name things the form cannot
    // take. What matters is that the call returns.
    fresh.form->ImportFromFdf(loaded.Get());
    PdfRef<IPdfWideString> path(loaded->GetTargetPath());
    // Once Load has succeeded, the object must hold a document, and so answer with a path, even an
    // empty one.
    EXPECT_TRUE(path) << mutant.description;
  }
}

// An FDF annotation for a page the document lacks, or a value longer than
// its field's MaxLen, fails the import with the item named and nothing
// set or added.
TEST(FormExchange, FdfItemsTheDocumentCannotTakeFailTheImport) {
  // In the first case the field and the square on page 0 are fine, and "Ada" fits the limit of 5;
  // the fault is the second annotation. /Page counts from 0, so 4 is reported as page 5, while
  // annotations are numbered from 1. In the second case "Ada Lovelace" has 3 + 1 + 8 = 12
  // characters.
  const struct {
    const char* fdf;
    const char* problem;
  } cases[] = {
      {"%FDF-1.2\n1 0 obj\n<</FDF <</Fields [<</T(name)/V(Ada)>>] /Annots [<</Type/Annot/Subtype/Square/Page 0"
       "/Rect[1 1 9 9]>> <</Type/Annot/Subtype/Text/Page 4/Rect[1 1 9 9]>>]>>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n"
       "%%EOF\n",
       "annotation 2 (Text) is for page 5 (Page 4), but the document has 1 page"},
      {"%FDF-1.2\n1 0 obj\n<</FDF <</Fields [<</T(name)/V(Ada Lovelace)>>]>>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n"
       "%%EOF\n",
       "the value of field \"name\" has 12 characters, but the field takes at most 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    HostDocument doc(CorpusBytes("rl-form.pdf"));
    PdfRef<IPdfField> name = doc.Field(L"name");
    // The limit is set before the import, and the field is a text field, which the cast relies on.
    ASSERT_TRUE(static_cast<IPdfTextField*>(name.Get())->SetMaxLength(5));
    PdfRef<IPdfPages> pages(doc.document->GetPages());
    PdfRef<IPdfPage> page(pages->GetPage(0));
    PdfRef<IPdfPageAnnotations> annots(page->GetAnnotationList());
    // Starts from the list's head on each call, so it can be used before and after the import. An
    // empty head counts as no annotations.
    const auto count = [&annots]() {
      int n = 0;
      PdfRef<IPdfAnnotationEntry> at(annots->GetHead());
      while (at && at->MoveNext()) ++n;
      return n;
    };
    const int before = count();
    PdfRef<IPdfFdfDocument> fdf = LoadFdf(doc, c.fdf);
    EXPECT_FALSE(doc.form->ImportFromFdf(fdf.Get()));
    // The text names the offending item, so a host can show it as it stands.
    EXPECT_EQ(Utf8(doc.form->GetImportProblem()), c.problem);
    // All or nothing: the valid name and the valid square that came before the bad annotation must
    // not have been applied.
    EXPECT_EQ(Utf8(name->GetValue()), "");
    EXPECT_EQ(count(), before);
  }
}

// Hosts call the form by slot: the import problem follows the import.
TEST(FormExchange, ImportSlotsKeepTheirPlaces) {
  // A method added among these would shift the ones behind it, and a host calling slot 50 would
  // reach something else.
  vantrel::testing::ExpectSlots({SLOT(IPdfForm, ImportFromFdf, 38), SLOT(IPdfForm, GetSigFlags, 43),
                                 SLOT(IPdfForm, SetSigFlags, 44), SLOT(IPdfForm, ExportXfdf, 48),
                                 SLOT(IPdfForm, ImportXfdf, 49), SLOT(IPdfForm, GetImportProblem, 50)});
}

TEST(FormExchangeHostile, MillionFieldAndDeeplyNestedFdfFiles) {
  // A million entries, one of them a field of rl-form: the others name
  // fields the form lacks, so the file is refused, naming the first, and
  // nothing is set.
  std::string flat = "%FDF-1.2\n1 0 obj\n<</FDF <</Fields [";
  // Room for the whole text up front: an entry takes at most 20 bytes, so a million of them stay
  // below 20 << 20 = 20,971,520 and the string need not grow again.
  flat.reserve(20u << 20);
  for (int i = 0; i < 1000000; ++i) flat += "<</T(f" + std::to_string(i) + ")/V(x)>>";
  // The one field the form does have comes last, after a million it lacks.
  flat += "<</T(name)/V(Ada)>>]>>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n";
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  PdfRef<IPdfFdfDocument> fdf = LoadFdf(doc, flat);
  EXPECT_FALSE(doc.form->ImportFromFdf(fdf.Get()));
  // The problem names f0, the first unknown field, and does not list the rest.
  EXPECT_EQ(Utf8(doc.form->GetImportProblem()), "the field \"f0\" is not in the document");
  EXPECT_EQ(Utf8(doc.Field(L"name")->GetValue()), "");
  // The same form object is used again, to show that a refused import does not stand in the way of
  // a good one.
  PdfRef<IPdfFdfDocument> one = LoadFdf(
      doc, "%FDF-1.2\n1 0 obj\n<</FDF <</Fields [<</T(name)/V(Ada)>>]>>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n");
  EXPECT_TRUE(doc.form->ImportFromFdf(one.Get())) << std::hex << GetPdfLastError();
  // A successful import clears the earlier message, so a host does not see a stale problem.
  EXPECT_EQ(Utf8(doc.form->GetImportProblem()), "");
  EXPECT_EQ(Utf8(doc.Field(L"name")->GetValue()), "Ada");

  // Kids nested far deeper than any form: loaded or refused, never a crash.
  std::string nested = "<</T(deep)/V(x)>>";
  // Built from the inside out: each pass wraps the text so far in one more parent, which puts the
  // field "deep" under 5000 levels of /Kids.
  for (int i = 0; i < 5000; ++i) nested = "<</T(k)/Kids[" + nested + "]>>";
  const std::string deep = "%FDF-1.2\n1 0 obj\n<</FDF <</Fields [" + nested +
                           "]>>>>\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n";
  // Does not go through LoadFdf, which would count a refusal as a failure; here both outcomes are
  // allowed.
  PdfRef<IPdfFdfDocument> loaded(doc.factory->CreateFdfDocument());
  PdfRef<SharedStorageStream> in(new SharedStorageStream(deep));
  if (loaded->Load(in.Get())) {
    doc.form->ImportFromFdf(loaded.Get());
  } else {
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kOutOfMemory);
  }
  // Still the value from the good import: whichever way the nested file went, it must not have
  // touched this field.
  EXPECT_EQ(Utf8(doc.Field(L"name")->GetValue()), "Ada");
}

}  // namespace
