// Actions of corpus files read as qpdf shows them, and created actions
// saved by the writing library with their placeholders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// The qpdf JSON form of a scalar or reference: "/Name", "u:text", "N G R",
// a number's text; arrays as "[a b]". Strings here are ASCII.
std::string QpdfForm(const CPdfiumObject* object) {
  if (!object) return "null";
  // Writes the number of the target and does not follow it, so a destination compares by page
  // object, as in "[12 0 R /Fit]". The generation is a fixed 0; a target with another one would
  // not match qpdf's text.
  if (const CPdfiumReference* ref = object->AsReference()) return std::to_string(ref->GetRefObjNum()) + " 0 R";
  if (object->IsName()) return "/" + object->GetString().ToStdString();
  if (object->IsString()) return "u:" + object->GetString().ToStdString();
  if (object->IsNumber()) return std::to_string(object->GetNumber());
  if (const CPdfiumArray* array = object->AsArray()) {
    std::string out = "[";
    for (size_t i = 0; i < array->GetCount(); ++i) out += (i ? " " : "") + QpdfForm(array->GetObjectAt(i));
    return out + "]";
  }
  return "?";
}

std::string QpdfForm(const JsonValue& value) {
  switch (value.kind) {
    case JsonValue::Kind::kString:
      // qpdf's strings already carry their marks, as in "/Name", "u:text" or "12 0 R", so they
      // pass unchanged.
      return value.text;
    case JsonValue::Kind::kNumber:
      // The same number may be written as 72 or 72.0. Going through float and std::to_string turns
      // both into 72.000000, the form that the object overload prints.
      return std::to_string(std::strtof(value.text.c_str(), nullptr));
    case JsonValue::Kind::kArray: {
      std::string out = "[";
      for (size_t i = 0; i < value.items.size(); ++i) out += (i ? " " : "") + QpdfForm(value.items[i]);
      return out + "]";
    }
    default:
      // Dictionaries, for one, give the same question mark in both overloads, so equal question
      // marks say nothing about content.
      return "?";
  }
}

// The objects member of qpdf's JSON version 2 output.
const JsonValue* QpdfObjects(const JsonValue& root) {
  const JsonValue* qpdf = root.Find("qpdf");
  // In that format qpdf is an array with a header first and the objects second. A shorter array,
  // or none, gives null.
  return qpdf && qpdf->items.size() > 1 ? &qpdf->items[1] : nullptr;
}

// The value of a qpdf object, following a reference text "N 0 R".
const JsonValue* Resolve(const JsonValue& objects, const JsonValue& value) {
  // A reference is recognised by its ending " R". The length test comes first because size() - 2
  // would wrap around for a one-character text. Other values are returned as they are, so callers
  // can pass direct and indirect ones alike.
  if (value.kind != JsonValue::Kind::kString || value.text.size() < 3 ||
      value.text.compare(value.text.size() - 2, 2, " R") != 0) {
    return &value;
  }
  // qpdf's key for an object is its reference text with a prefix, such as "obj:12 0 R". A stream
  // is listed with a stream member in place of value, so it resolves to null, as a reference to no
  // object does.
  const JsonValue* object = objects.Find("obj:" + value.text);
  return object ? object->Find("value") : nullptr;
}

class CorpusActions : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusActions, LinkAndOutlineActionsReadAsQpdfShows) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  CEngineDocument document;
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(vantrel::testing::RunTool({"qpdf", "--json=2", "--json-key=qpdf", path}).output,
                                     &root));
  const JsonValue* objects = QpdfObjects(root);
  ASSERT_TRUE(objects);
  int actions = 0;
  for (const auto& member : objects->members) {
    // Going through all objects finds links and outline items alike, as both keep their action
    // under /A. Streams have no value member, hence the null test.
    const JsonValue* value = member.value.Find("value");
    const JsonValue* a = value ? value->Find("/A") : nullptr;
    if (!a) continue;
    const JsonValue* expected = Resolve(*objects, *a);
    ASSERT_TRUE(expected) << member.name;
    // Four characters drop the "obj:" prefix, and stoul stops at the first space, so "obj:12 0 R"
    // gives 12.
    const uint32_t number = static_cast<uint32_t>(std::stoul(member.name.substr(4)));
    const CPdfiumObject* owner = pdf->GetOrParseIndirectObject(number);
    ASSERT_TRUE(owner && owner->GetDict()) << member.name;
    const CActionDict action(owner->GetDict()->GetDictFor("A"));
    ASSERT_TRUE(action.GetDict()) << member.name;
    ++actions;
    SCOPED_TRACE(member.name);
    const JsonValue* s = expected->Find("/S");
    ASSERT_TRUE(s);
    EXPECT_EQ("/" + action.GetDict()->GetNameFor("S").ToStdString(), s->text);
    if (s->text == "/URI") {
      EXPECT_EQ("u:" + action.GetURI().ToStdString(), expected->Find("/URI")->text);
      EXPECT_FALSE(action.GetIsMap());
    } else if (s->text == "/GoTo") {
      // Both overloads print the same text form, which lets page references, names and numbers be
      // compared in one go. Find is not checked, so a GoTo without /D would dereference null here.
      EXPECT_EQ(QpdfForm(action.GetDest()), QpdfForm(*expected->Find("/D")));
    }
    // qpdf's Next chain, counted, against the collected chain.
    size_t chain = 1;
    // The count starts at 1 for the action itself and grows by one for each /Next found, so three
    // linked actions give 3. It handles a single dictionary per step; a corpus file whose Next is
    // an array would need another way of counting.
    for (const JsonValue* next = expected->Find("/Next"); next; ++chain) {
      const JsonValue* resolved = Resolve(*objects, *next);
      next = resolved ? resolved->Find("/Next") : nullptr;
    }
    EXPECT_EQ(CollectActionChain(action).size(), chain);
  }
  // Without this, a file in which no action was found would pass. At least five have to be
  // compared in each file.
  EXPECT_GT(actions, 4);
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusActions, ::testing::Values("rl-links-outline.pdf", "tex-article.pdf"));

TEST(CreatedActions, SavedActionsCarryTheirPlaceholders) {
  CEngineDocument document;
  document.CreateNew();
  CPdfiumDocument* pdf = document.GetPdfDocument();
  // The array in the catalog keeps the actions reachable from the root. Its order fixes the
  // indexes used below: 0 for GoTo up to 8 for JavaScript.
  auto* list = pdf->GetRoot()->SetNewFor<CPdfiumArray>("VantrelActions");
  std::vector<std::unique_ptr<CPdfiumDictionary>> made;
  made.push_back(CreateGoToActionDict());
  made.push_back(CreateLaunchActionDict(pdf));
  made.push_back(CreateUriActionDict());
  made.push_back(CreateHideActionDict());
  made.push_back(CreateNamedActionDict());
  made.push_back(CreateSubmitFormActionDict(pdf));
  made.push_back(CreateResetFormActionDict());
  made.push_back(CreateImportDataActionDict(pdf));
  made.push_back(CreateJavaScriptActionDict());
  for (auto& dict : made) {
    // The raw pointer is taken before the move, since the unique_ptr gives up the dictionary in
    // the next call while the list still has to refer to it.
    CPdfiumDictionary* raw = dict.get();
    ASSERT_NE(pdf->AddIndirectObject(std::move(dict)), 0u);
    list->Append(raw, pdf);
  }
  CPdfSaveOptions options;
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  ASSERT_EQ(SaveDocument(pdf, MakeBufferSink(buffer), MakeObjectSerializer(), DocumentEncryptorHandle(), &options), 0);
  const std::string path = vantrel::testing::ScratchDir() + "/created-actions.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));

  JsonValue root;
  // The file is written anew by each run, so an answer stored for the same path could describe an
  // earlier save. The corpus files do not change, so the test above can use the plain RunTool.
  ASSERT_TRUE(pdfium_test::ParseJson(
      vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", path}).output, &root));
  const JsonValue* objects = QpdfObjects(root);
  ASSERT_TRUE(objects);
  // The lookup takes a reader's way: trailer, Root, catalog, array. Like an object, the trailer
  // keeps its dictionary under value.
  const JsonValue* trailer = objects->Find("trailer");
  ASSERT_TRUE(trailer && trailer->Find("value"));
  const JsonValue* catalog = Resolve(*objects, *trailer->Find("value")->Find("/Root"));
  ASSERT_TRUE(catalog && catalog->Find("/VantrelActions"));
  const JsonValue& saved = *catalog->Find("/VantrelActions");
  // This has to be fatal, because the lambdas below index into items without a bounds check.
  ASSERT_EQ(saved.items.size(), 9u);
  // A missing action or key gives the text absent, so it shows up as a mismatch and not as a null
  // dereference.
  auto entry = [&](size_t index, const char* key) -> std::string {
    const JsonValue* action = Resolve(*objects, saved.items[index]);
    const JsonValue* value = action ? action->Find(key) : nullptr;
    return value ? QpdfForm(*value) : "absent";
  };
  // Goes one step further, into the file specification. Resolve copes with both shapes: a
  // reference for launch and submit, a direct dictionary for import.
  auto fileEntry = [&](size_t index, const char* key) -> std::string {
    const JsonValue* action = Resolve(*objects, saved.items[index]);
    const JsonValue* file = action && action->Find("/F") ? Resolve(*objects, *action->Find("/F")) : nullptr;
    const JsonValue* value = file ? file->Find(key) : nullptr;
    return value ? QpdfForm(*value) : "absent";
  };
  // Indexes 1, 5 and 7 are missing because launch, submit and import keep their placeholders
  // inside the file specification, which takes fileEntry to read. The reset action has no
  // placeholder, so its Type is compared instead.
  const struct {
    size_t index;
    const char* s;
    const char* key;
    const char* value;
  } expected[] = {
      {0, "/GoTo", "/D", "/a_destination"},
      {2, "/URI", "/URI", "u:a_uri"},
      {3, "/Hide", "/T", "u:the_fully_qualified_field_name"},
      {4, "/Named", "/N", "/NextPage"},
      {6, "/ResetForm", "/Type", "/Action"},
      {8, "/JavaScript", "/JS", "u:java script"},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(entry(e.index, "/S"), e.s);
    EXPECT_EQ(entry(e.index, e.key), e.value) << e.s;
  }
  EXPECT_EQ(entry(1, "/S"), "/Launch");
  EXPECT_EQ(fileEntry(1, "/F"), "u:a_file_specification");
  EXPECT_EQ(fileEntry(1, "/UF"), "u:a_file_specification");
  EXPECT_EQ(entry(5, "/S"), "/SubmitForm");
  EXPECT_EQ(fileEntry(5, "/FS"), "/URL");
  EXPECT_EQ(fileEntry(5, "/F"), "u:a_uri");
  EXPECT_EQ(entry(7, "/S"), "/ImportData");
  EXPECT_EQ(fileEntry(7, "/Type"), "/Filespec");
  EXPECT_EQ(fileEntry(7, "/F"), "u:a_pdf_file_path");
}

}  // namespace
