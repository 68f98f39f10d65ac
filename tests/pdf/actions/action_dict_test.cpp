// Action records: the creators' placeholders, typed accessors with their
// absent values, Next chains (cycles included) and the image of a
// push-button icon.

#include "pdf/actions/action_dict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/actions/action_limits.h"
#include "pdf/actions/win_launch_params.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Checks the dictionaries built by the action creators, the typed records laid over them, and two
// walkers: CollectActionChain, which follows Next, and GetSingleImageXObject, which looks through
// a form's Resources. The plain tests keep a dictionary in an owning pointer and lay a record over
// the raw one, so the owner has to outlive the record. The two fixtures put their objects into a
// document instead, because links between them are set with that document as the object list.
// Bytes makes library strings comparable with literals.
std::string Bytes(const CPdfiumByteString& bytes) { return bytes.ToStdString(); }

TEST(ActionDict, CreateActionDictWritesTheTypeName) {
  // Codes without a name (0, 19 and -3 here) still give a dictionary, with S set to Unknown,
  // rather than null. 18 is the last code with a name of its own and 19 the first past it.
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{0, "Unknown"},  {19, "Unknown"}, {-3, "Unknown"},  {1, "GoTo"},
               {6, "URI"},      {13, "ImportData"}, {18, "GoTo3DView"}};
  for (const auto& c : cases) {
    auto dict = CreateActionDict(c.code);
    ASSERT_TRUE(dict);
    EXPECT_EQ(Bytes(dict->GetNameFor("Type")), "Action") << c.code;
    EXPECT_EQ(Bytes(dict->GetNameFor("S")), c.name) << c.code;
    // Type and S alone. The later counts of 2 for reset, launch and submit rest on this: they mean
    // that nothing was added.
    EXPECT_EQ(dict->GetCount(), 2u) << c.code;
  }
}

TEST(ActionDict, CreatorsWritePlaceholders) {
  auto goTo = CreateGoToActionDict();
  // A destination may be a name or a string, and PDF looks the two up in different places.
  // GetString reads both kinds, so the kind has to be checked apart from the text.
  ASSERT_TRUE(goTo->GetObjectFor("D") && goTo->GetObjectFor("D")->IsName());
  EXPECT_EQ(Bytes(CActionDict(goTo.get()).GetDest()->GetString()), "a_destination");

  auto uri = CreateUriActionDict();
  EXPECT_TRUE(uri->GetObjectFor("URI")->IsString());
  EXPECT_EQ(Bytes(CActionDict(uri.get()).GetURI()), "a_uri");

  auto hide = CreateHideActionDict();
  EXPECT_EQ(Bytes(hide->GetStringFor("T")), "the_fully_qualified_field_name");
  // A dictionary without H also reads as true, so this holds whether or not the creator writes the
  // key.
  EXPECT_TRUE(CActionDict(hide.get()).GetHideFlag());

  auto named = CreateNamedActionDict();
  EXPECT_TRUE(named->GetObjectFor("N")->IsName());
  EXPECT_EQ(Bytes(CActionDict(named.get()).GetNamedAction()), "NextPage");

  auto script = CreateJavaScriptActionDict();
  EXPECT_TRUE(script->GetObjectFor("JS")->IsString());
  EXPECT_EQ(CActionDict(script.get()).GetJavaScript().ToStdWString(), L"java script");

  auto reset = CreateResetFormActionDict();
  EXPECT_EQ(Bytes(reset->GetNameFor("S")), "ResetForm");
  EXPECT_EQ(reset->GetCount(), 2u);
}

TEST(ActionDict, FileSpecificationsOfLaunchSubmitAndImport) {
  // The file specification of these two actions is an indirect object and needs a list to live in.
  // Without one, F is left out and only Type and S remain.
  EXPECT_EQ(CreateLaunchActionDict(nullptr)->GetCount(), 2u);
  EXPECT_EQ(CreateSubmitFormActionDict(nullptr)->GetCount(), 2u);

  CPdfiumDocument document;
  document.CreateNewDoc();
  auto launch = CreateLaunchActionDict(&document);
  // The raw entry is a reference, while GetDictFor follows it. The nonzero object number below
  // confirms that the dictionary reached is the document's own object.
  ASSERT_TRUE(launch->GetObjectFor("F") && launch->GetObjectFor("F")->IsReference());
  const CPdfiumDictionary* launchFile = launch->GetDictFor("F");
  ASSERT_TRUE(launchFile);
  EXPECT_FALSE(launchFile->GetObjNum() == 0);
  EXPECT_EQ(Bytes(launchFile->GetStringFor("F")), "a_file_specification");
  EXPECT_EQ(launchFile->GetUnicodeTextFor("UF").ToStdWString(), L"a_file_specification");
  EXPECT_FALSE(launchFile->KeyExist("Type"));
  EXPECT_FALSE(launchFile->KeyExist("FS"));

  auto submit = CreateSubmitFormActionDict(&document);
  ASSERT_TRUE(submit->GetObjectFor("F")->IsReference());
  const CPdfiumDictionary* submitFile = submit->GetDictFor("F");
  // FS with the value URL tells a reader to take F as a web address and not as a file path, which
  // is why the launch specification above has no FS.
  EXPECT_EQ(Bytes(submitFile->GetNameFor("FS")), "URL");
  EXPECT_EQ(Bytes(submitFile->GetStringFor("F")), "a_uri");
  EXPECT_FALSE(submitFile->KeyExist("Type"));

  // Import needs no object list: its file specification is a direct dictionary inside the action,
  // the same with null as with a document, and it carries a Type. The casts give both list
  // elements one type, without which the loop's initializer list cannot be deduced.
  for (CPdfiumObjectList* list : {static_cast<CPdfiumObjectList*>(nullptr), static_cast<CPdfiumObjectList*>(&document)}) {
    auto import = CreateImportDataActionDict(list);
    const CPdfiumObject* file = import->GetObjectFor("F");
    ASSERT_TRUE(file && file->IsDictionary());
    EXPECT_EQ(Bytes(file->GetDict()->GetNameFor("Type")), "Filespec");
    EXPECT_EQ(Bytes(file->GetDict()->GetStringFor("F")), "a_pdf_file_path");
  }
}

TEST(ActionDict, RecordWithoutDictionaryGivesAbsentValues) {
  CActionDict none;
  EXPECT_EQ(none.GetDict(), nullptr);
  EXPECT_EQ(none.GetNext(), nullptr);
  EXPECT_EQ(none.GetDest(), nullptr);
  EXPECT_EQ(none.GetFileSpec(), nullptr);
  EXPECT_TRUE(none.GetURI().IsEmpty());
  EXPECT_FALSE(none.GetHideFlag());
  EXPECT_FALSE(none.GetNewWindow());
  EXPECT_EQ(none.GetFlags(), 0);
  EXPECT_TRUE(none.GetJavaScript().IsEmpty());
  // With no dictionary there is nothing to store into, so these setters must return without
  // touching the null pointer. SetNext gets null, which leaves no object without an owner.
  none.SetURI("x");
  none.SetFlags(3);
  none.SetNext(nullptr);

  CPdfiumDictionary bare;
  // The default of H depends on the dictionary: false when there is none at all, true when there
  // is one that lacks the key, as PDF defines it.
  EXPECT_TRUE(CActionDict(&bare).GetHideFlag());
}

TEST(ActionDict, SettersStoreAndRemove) {
  auto dict = CreateActionDict(4);
  CLaunchActionDict launch(dict.get());
  launch.SetNewWindow(true);
  EXPECT_TRUE(launch.GetNewWindow());
  // The explicit length keeps the zero byte inside the string. Read as a terminated string it
  // would end after the first letter, with length 1 instead of 3.
  launch.SetURI(CPdfiumByteString("a\0b", 3));
  EXPECT_EQ(launch.GetURI().GetLength(), 3u);
  launch.SetFlags(-7);
  EXPECT_EQ(launch.GetFlags(), -7);
  // An empty script is a value and not a removal, so JS must be present afterwards.
  launch.SetJavaScript(CPdfiumWideString(L""));
  EXPECT_TRUE(dict->KeyExist("JS"));
  launch.SetJavaScript(CPdfiumWideString(L"\u20ac app.alert()"));
  EXPECT_EQ(launch.GetJavaScript().ToStdWString(), L"\u20ac app.alert()");

  auto next = CreateUriActionDict();
  CPdfiumDictionary* nextRaw = next.get();
  // release hands the dictionary to the Next entry, which owns it from here on. nextRaw is kept
  // for comparison only.
  launch.SetNext(next.release());
  EXPECT_EQ(launch.GetNext(), nextRaw);
  // The modified mark is cleared so that the next call can be seen to change nothing. Replacing an
  // owned entry by itself risks freeing the very object being stored, so the setter has to notice
  // the equal pointer.
  dict->SetModified(0);
  launch.SetNext(nextRaw);  // the value already there
  EXPECT_EQ(dict->GetModified(), 0u);
  EXPECT_EQ(launch.GetNext(), nextRaw);
  launch.SetNext(nullptr);
  EXPECT_FALSE(dict->KeyExist("Next"));

  // H as a string is no boolean: the default holds.
  dict->SetNewFor<CPdfiumString>("H", "false");
  EXPECT_TRUE(launch.GetHideFlag());
  // The string under H must give way to a real boolean here, since the default would read as true
  // again.
  launch.SetHideFlag(false);
  EXPECT_FALSE(launch.GetHideFlag());
}

TEST(WinLaunchParams, EntriesAndDefaults) {
  EXPECT_EQ(CreateWinLaunchParams(""), nullptr);
  auto dict = CreateWinLaunchParams("setup.exe");
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->GetCount(), 1u);
  CWinLaunchParams params(dict.get());
  EXPECT_EQ(Bytes(params.GetFileName()), "setup.exe");
  // The count of 1 above shows that no operation was written, so open comes from the getter.
  EXPECT_EQ(Bytes(params.GetOperation()), "open");
  params.SetOperation("print");
  EXPECT_EQ(Bytes(params.GetOperation()), "print");
  params.SetDirectory("C:\\tmp");
  params.SetParameters("/q");
  EXPECT_EQ(Bytes(params.GetDirectory()), "C:\\tmp");
  params.SetDirectory("");
  params.SetParameters("");
  EXPECT_FALSE(dict->KeyExist("D"));
  EXPECT_FALSE(dict->KeyExist("P"));
  // An empty file name is stored and keeps its key, whereas an empty directory or parameter text
  // removes D or P.
  params.SetFileName("");
  EXPECT_TRUE(dict->KeyExist("F"));

  CWinLaunchParams none;
  // The default open belongs to a dictionary without the entry. With no dictionary the operation
  // is empty.
  EXPECT_TRUE(none.GetOperation().IsEmpty());
  none.SetFileName("x");
}

// Action dictionaries A..Z added to a document, linked by `next`.
class ActionChain : public ::testing::Test {
 protected:
  void SetUp() override { document_.CreateNewDoc(); }
  // Making the actions indirect objects lets them point at one another, even in circles, while the
  // document stays their owner.
  CPdfiumDictionary* Action(const char* name) {
    auto* dict = document_.NewIndirect<CPdfiumDictionary>();
    dict->SetNewFor<CPdfiumName>("S", "Named");
    dict->SetNewFor<CPdfiumName>("N", name);
    return dict;
  }
  // Joins the N values in visiting order, so one string shows which actions were met, in what
  // order and how often.
  static std::string Names(const std::vector<CActionDict>& chain) {
    std::string out;
    for (const CActionDict& action : chain) out += action.GetNamedAction().ToStdString();
    return out;
  }
  CPdfiumDocument document_;
};

TEST_F(ActionChain, PreOrderThroughNextArraysAndReferences) {
  CPdfiumDictionary* a = Action("A");
  CPdfiumDictionary* b = Action("B");
  CPdfiumDictionary* c = Action("C");
  CPdfiumDictionary* d = Action("D");
  // A leads to the array of B and C, and B leads to D. The walk finishes B's own Next before it
  // takes the second array element, which gives ABDC; going level by level would give ABCD.
  auto* next = a->SetNewFor<CPdfiumArray>("Next");
  next->Append(b, &document_);
  next->Append(c, &document_);
  b->SetFor("Next", d, &document_);
  EXPECT_EQ(Names(CollectActionChain(CActionDict(a))), "ABDC");
  EXPECT_EQ(Names(CollectActionChain(CActionDict(d))), "D");
  EXPECT_TRUE(CollectActionChain(CActionDict()).empty());
}

TEST_F(ActionChain, HostileCyclesEndTheWalk) {
  CPdfiumDictionary* a = Action("A");
  CPdfiumDictionary* b = Action("B");
  // A and B name each other, so the walk has to stop when it meets A for the second time.
  a->SetFor("Next", b, &document_);
  b->SetFor("Next", a, &document_);
  EXPECT_EQ(Names(CollectActionChain(CActionDict(a))), "AB");

  // A self-referencing Next array and a Next that names itself.
  CPdfiumDictionary* c = Action("C");
  // C's Next is an array holding C and the array itself. Remembering visited actions ends the
  // first path but not the second, so the walk needs a limit on arrays too.
  auto* array = document_.NewIndirect<CPdfiumArray>();
  array->Append(c, &document_);
  array->Append(array, &document_);
  c->SetFor("Next", array, &document_);
  EXPECT_EQ(Names(CollectActionChain(CActionDict(c))), "C");
}

TEST_F(ActionChain, HostileLongChainIsCut) {
  CPdfiumDictionary* first = Action("x");
  CPdfiumDictionary* last = first;
  // Counting from 1 includes the first action, so the chain is ten longer than the limit. All its
  // actions are distinct objects, so cycle detection cannot be what cuts it.
  for (size_t i = 1; i < action_limits::kMaxActionChainLength + 10; ++i) {
    CPdfiumDictionary* next = Action("x");
    last->SetFor("Next", next, &document_);
    last = next;
  }
  EXPECT_EQ(CollectActionChain(CActionDict(first)).size(), action_limits::kMaxActionChainLength);
}

// A form XObject whose Resources XObject holds the given subtypes, each a
// stream except where `plainDict` names a plain dictionary.
class IconForm : public ::testing::Test {
 protected:
  // Streams are added to streams_ in order of creation and the vector is not cleared between
  // calls, so its indexes run on over all forms of one test. With resources false the form lacks
  // Resources altogether, which differs from an empty XObject dictionary.
  CPdfiumStream* Form(const std::vector<const char*>& subtypes, bool resources = true) {
    auto* form = document_.NewIndirect<CPdfiumStream>();
    if (!resources) return form;
    auto* xobjects = form->GetDict()->SetNewFor<CPdfiumDictionary>("Resources")->SetNewFor<CPdfiumDictionary>("XObject");
    int n = 0;
    for (const char* subtype : subtypes) {
      auto* stream = document_.NewIndirect<CPdfiumStream>();
      stream->GetDict()->SetNewFor<CPdfiumName>("Subtype", subtype);
      // Each stream needs its own key, X0, X1 and so on, because a repeated key would replace the
      // earlier entry and lower the number of images.
      const std::string key = "X" + std::to_string(n++);
      xobjects->SetFor(key, stream, &document_);
      streams_.push_back(stream);
    }
    return form;
  }
  CPdfiumDocument document_;
  std::vector<CPdfiumStream*> streams_;
};

TEST_F(IconForm, SingleImageOrTheFormItself) {
  CPdfiumStream* oneImage = Form({"Form", "Image"});
  // Index 1 is the Image because this is the first form built in the test.
  EXPECT_EQ(GetSingleImageXObject(oneImage), streams_[1]);
  CPdfiumStream* twoImages = Form({"Image", "Image"});
  // With two images there is no single one to choose, so the form itself comes back, as it does
  // with no image or no resources.
  EXPECT_EQ(GetSingleImageXObject(twoImages), twoImages);
  CPdfiumStream* noImage = Form({"Form"});
  EXPECT_EQ(GetSingleImageXObject(noImage), noImage);
  CPdfiumStream* empty = Form({});
  EXPECT_EQ(GetSingleImageXObject(empty), empty);
  CPdfiumStream* bare = Form({}, false);
  EXPECT_EQ(GetSingleImageXObject(bare), bare);
  // Images merely begins with Image; the subtype has to match in full.
  CPdfiumStream* lookalike = Form({"Images"});
  EXPECT_EQ(GetSingleImageXObject(lookalike), lookalike);
  EXPECT_EQ(GetSingleImageXObject(nullptr), nullptr);
}

TEST_F(IconForm, ImageThatIsAPlainDictionaryGivesNull) {
  CPdfiumStream* form = Form({});
  auto* xobjects = form->GetDict()->GetDictFor("Resources")->GetDictFor("XObject");
  // The entry counts as the one image, although it is no stream and its Subtype is a string. The
  // form is therefore not returned, and with no stream to hand out the result is null.
  xobjects->SetNewFor<CPdfiumDictionary>("Im")->SetNewFor<CPdfiumString>("Subtype", "Image");
  EXPECT_EQ(GetSingleImageXObject(form), nullptr);
}

}  // namespace
