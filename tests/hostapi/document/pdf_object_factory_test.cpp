// The object factory's actions with their placeholders, and the file
// specifications of Launch and ImportData actions: read, replaced, created,
// kept alive past their action, and saved into a file qpdf accepts.

#include "hostapi/document/pdf_object_factory.h"

#include <gtest/gtest.h>

#include <string>

#include "api/last_error.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/base/pdf_actions.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// The local stream reference ends with this function, yet the callers go on to use the document
// and one of them saves it.
PdfRef<IPdfDocument> OnePage() {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(
      model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"})
          .bytes));
  // A failed load is recorded without stopping the test, because a function that returns a value
  // cannot use ASSERT.
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

PdfRef<IPdfWideString> Wide(const wchar_t* text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

// The argument's reference is released when this returns, so each call needs a new result of a
// getter. "<null>" in a failure message means that no string came back at all.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? std::wstring(owned->GetString(), owned->GetLength()) : L"<null>";
}

TEST(ObjectFactory, ActionsCarryTheirPlaceholders) {
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  // The kind numbers run from 0 to 8 without gaps, and the s field is the name PDF uses for each
  // in the S entry. ResetForm is the one kind that gets no placeholder entry, hence its null key.
  struct Case {
    uint32_t kind;
    const char* s;
    const char* key;  // the placeholder entry, or null
  } cases[] = {{0, "GoTo", "D"},       {1, "Launch", "F"},      {2, "URI", "URI"},
               {3, "Hide", "T"},       {4, "Named", "N"},       {5, "SubmitForm", "F"},
               {6, "ResetForm", nullptr}, {7, "ImportData", "F"}, {8, "JavaScript", "JS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    PdfRef<IPdfActionBase> action(factory->CreateAction(c.kind));
    ASSERT_TRUE(action);
    // Creating an action must leave the last error at success, so a host can tell it from the
    // refusal of an unknown kind further down.
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    EXPECT_EQ(action->GetKind(), c.kind);
    // The dictionary behind the action is checked directly, so the test does not depend on the
    // getters of each action interface.
    CPdfiumDictionary* dict = ActionDictOf(action.Get());
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->GetNameFor("S").AsView(), c.s);
    if (c.key) {
      EXPECT_TRUE(dict->KeyExist(c.key));
    }
  }
  PdfRef<IPdfActionBase> named(factory->CreateAction(kPdfActionNamed));
  EXPECT_EQ(ActionDictOf(named.Get())->GetNameFor("N").AsView(), "NextPage");
  PdfRef<IPdfActionBase> script(factory->CreateAction(kPdfActionJavaScript));
  // CreateAction returns the base interface. The cast holds only because the JavaScript kind was
  // asked for, so the kind and the cast must be changed together.
  EXPECT_EQ(Text(static_cast<IPdfJavaScriptAction*>(script.Get())->GetScript()), L"java script");
  PdfRef<IPdfActionBase> launch(factory->CreateAction(kPdfActionLaunch));
  EXPECT_EQ(Text(static_cast<IPdfLaunchAction*>(launch.Get())->GetFileName()), L"a_file_specification");
  // 9 is the first number past the known kinds, and it gives null instead of some default action.
  EXPECT_EQ(factory->CreateAction(9), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
}

TEST(ActionFileSpecs, LaunchReadsReplacesAndCreatesItsFileSpec) {
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfActionBase> base(factory->CreateAction(kPdfActionLaunch));
  auto* launch = static_cast<IPdfLaunchAction*>(base.Get());
  // The placeholder is an indirect file specification of the document.
  PdfRef<IPdfFileSpec> placeholder(launch->GetFileSpec());
  ASSERT_TRUE(placeholder);
  // A number other than 0 marks an indirect object. Direct objects have the number 0, which the
  // check on the copy at the end of this test uses.
  EXPECT_NE(placeholder->GetObjectNumber(), 0u);
  EXPECT_EQ(Text(placeholder->GetFileName()), L"a_file_specification");

  // Another indirect one of the same document is stored as a reference.
  PdfRef<IPdfFileSpec> spec(factory->CreateFileSpec());
  ASSERT_TRUE(spec->SetFileName(Wide(L"report.txt").Get()));
  EXPECT_TRUE(launch->SetFileSpec(spec.Get()));
  CPdfiumDictionary* dict = ActionDictOf(base.Get());
  EXPECT_TRUE(dict->GetObjectFor("F")->IsReference());
  // Follows the reference to its target and compares object numbers, so that a reference to a copy
  // would not pass.
  EXPECT_EQ(dict->GetObjectFor("F")->GetDirect()->GetObjNum(), spec->GetObjectNumber());
  EXPECT_EQ(Text(launch->GetFileName()), L"report.txt");
  // Setting the file specification that already is F writes nothing.
  PdfRef<IPdfFileSpec> same(launch->GetFileSpec());
  // The wrapper passed in stands for the very entry that is being set. F must still be a reference
  // afterwards.
  EXPECT_TRUE(launch->SetFileSpec(same.Get()));
  EXPECT_TRUE(dict->GetObjectFor("F")->IsReference());

  // A new one is a direct Filespec dictionary; it keeps the action alive.
  PdfRef<IPdfFileSpec> created(launch->CreateFileSpec());
  ASSERT_TRUE(created);
  // The dictionary now sits in F itself, in place of the reference to the report.txt
  // specification.
  EXPECT_EQ(dict->GetDictFor("F")->GetNameFor("Type").AsView(), "Filespec");
  // The pointers launch and dict are borrowed from this action, so they are not used past this
  // point. Only the file specification still holds on to it, and the next two lines write and read
  // through that.
  base = PdfRef<IPdfActionBase>();
  EXPECT_TRUE(created->SetFileName(Wide(L"later.txt").Get()));
  EXPECT_EQ(Text(created->GetFileName()), L"later.txt");

  PdfRef<IPdfActionBase> other(factory->CreateAction(kPdfActionLaunch));
  auto* second = static_cast<IPdfLaunchAction*>(other.Get());
  // A null specification is refused with kNullOutPointer and not with the invalid argument code.
  EXPECT_FALSE(second->SetFileSpec(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  // A direct one is copied.
  EXPECT_TRUE(second->SetFileSpec(created.Get()));
  CPdfiumDictionary* copied = ActionDictOf(other.Get())->GetDictFor("F");
  ASSERT_NE(copied, nullptr);
  // Number 0 shows that the copy is a direct object inside the second action, separate from the
  // one that was passed in.
  EXPECT_EQ(copied->GetObjNum(), 0u);
  EXPECT_EQ(Text(second->GetFileName()), L"later.txt");
}

TEST(ActionFileSpecs, ImportDataAndOddKinds) {
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfActionBase> base(factory->CreateAction(kPdfActionImportData));
  auto* import = static_cast<IPdfImportDataAction*>(base.Get());
  {
    // The inner block ends the life of this wrapper before the entry it stands for is replaced
    // below.
    PdfRef<IPdfFileSpec> spec(import->GetFileSpec());
    ASSERT_TRUE(spec);
    // The ImportData placeholder has a text of its own, different from the one of Launch.
    EXPECT_EQ(Text(spec->GetFileName()), L"a_pdf_file_path");
  }
  CPdfiumDictionary* dict = ActionDictOf(base.Get());
  // F as a plain string gives a string-kind object; a number is refused;
  // no F is refused too.
  dict->SetNewFor<CPdfiumString>("F", CPdfiumByteString(std::string("data.fdf")));
  {
    PdfRef<IPdfFileSpec> plain(import->GetFileSpec());
    ASSERT_TRUE(plain);
    EXPECT_EQ(Text(plain->GetFileName()), L"data.fdf");
  }
  // A file specification is either a string or a dictionary, so a number cannot be read as one.
  // The getter gives null and kLoadFailed, the same answer as for a missing entry.
  dict->SetNewFor<CPdfiumNumber>("F", 3);
  EXPECT_EQ(import->GetFileSpec(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  dict->RemoveFor("F");
  EXPECT_EQ(import->GetFileSpec(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // A string-kind object of another action is stored as a copy of its
  // string.
  PdfRef<IPdfActionBase> source(factory->CreateAction(kPdfActionImportData));
  // The string is put straight into the dictionary, so that GetFileSpec returns an object of the
  // string kind and not one built on a dictionary.
  ActionDictOf(source.Get())->SetNewFor<CPdfiumString>("F", CPdfiumByteString(std::string("other.fdf")));
  PdfRef<IPdfFileSpec> other(static_cast<IPdfImportDataAction*>(source.Get())->GetFileSpec());
  EXPECT_TRUE(import->SetFileSpec(other.Get()));
  // The kind is kept: F becomes a string again and is not turned into a Filespec dictionary.
  ASSERT_TRUE(dict->GetObjectFor("F")->IsString());
  EXPECT_EQ(dict->GetStringFor("F").AsView(), "other.fdf");
}

TEST(ActionFileSpecs, SavedLaunchActionPassesQpdf) {
  // Leaves before any work is done when the tool is missing, so the test is reported as skipped
  // and not as failed.
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf not installed";
  PdfRef<IPdfDocument> document = OnePage();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfActionBase> base(factory->CreateAction(kPdfActionLaunch));
  auto* launch = static_cast<IPdfLaunchAction*>(base.Get());
  PdfRef<IPdfFileSpec> spec(factory->CreateFileSpec());
  ASSERT_TRUE(spec->SetFileName(Wide(L"notes.txt").Get()));
  ASSERT_TRUE(launch->SetFileSpec(spec.Get()));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  // SetOpenAction takes an action list, so the dictionary of the action is wrapped in one together
  // with the engine of the same document.
  PdfRef<IPdfActionList> list(WrapAction(CActionDict(ActionDictOf(base.Get())), engine));
  // As the open action, the Launch action hangs on the document catalog. The search in the saved
  // file below relies on its being reachable from there.
  ASSERT_TRUE(document->SetOpenAction(list.Get()));
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/launch-action.pdf";
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  // qpdf exits with 0 only when it finds neither errors nor warnings, so this also catches damage
  // that it could repair.
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // The JSON form shows the objects as plain text, even those that the file keeps in compressed
  // streams, so a simple search is enough.
  const auto json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", path}).output;
  EXPECT_NE(json.find("\"/S\": \"/Launch\""), std::string::npos) << json;
  // In this JSON version a string value carries a prefix for its type, so the search is for the
  // bare file name without quotes.
  EXPECT_NE(json.find("notes.txt"), std::string::npos);
}

}  // namespace
