// Public action objects and lists, additional actions, the document's
// JavaScript and its open action: corpus links against qpdf, Next chains
// (copies, loops), the typed accessors' edge cases and damaged name trees.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/base/pdf_actions.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_java_scripts.h"
#include "hostapi/base/pdf_list_of.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

PdfRef<IPdfDocument> LoadBytes(const std::string& bytes) { return LoadDocumentBytes(bytes); }

// One page (object 3); the catalog holds `entries`; `extra` from object 4.
PdfRef<IPdfDocument> WithCatalog(const std::string& entries, const std::vector<std::string>& extra = {},
                                 const std::string& page = "") {
  // `page` is pasted into the page dictionary, for instance to give it an AA entry. The first
  // string of `extra` becomes object 4, the second object 5, and so on, which is how the bodies
  // below refer to each other.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R " + entries + " >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + page + " >>"};
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return LoadBytes(model_test::BuildPdf(bodies).bytes);
}

CEngineDocument* Engine(IPdfDocument* document) { return GetEngineDocumentWrapper(document); }
CPdfiumDocument* Pdf(IPdfDocument* document) { return Engine(document)->GetPdfDocument(); }

// Null when the number leads to no object. The pointer is borrowed from the document, so tests can
// use it to watch edits in place and to compare identity.
CPdfiumDictionary* Dict(IPdfDocument* document, uint32_t number) {
  CPdfiumObject* object = Pdf(document)->GetOrParseIndirectObject(number);
  return object ? object->AsDictionary() : nullptr;
}

// A null list gives no elements, just as an empty one does; tests that care about the difference
// check the list itself.
std::vector<PdfRef<IPdfActionBase>> Elements(IPdfActionList* list) {
  std::vector<PdfRef<IPdfActionBase>> elements;
  if (!list) return elements;
  PdfRef<IPdfActionEnumerator> walk(list->GetEnumerator());
  while (walk && walk->MoveNext()) elements.emplace_back(walk->GetCurrent());
  return elements;
}

std::vector<uint32_t> Kinds(IPdfActionList* list) {
  std::vector<uint32_t> kinds;
  for (auto& element : Elements(list)) kinds.push_back(element->GetKind());
  return kinds;
}

// Takes over the caller's reference, so the fresh result of a getter can be passed straight in and
// is released here. The text "<null>" keeps a null string apart from an empty one.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> held(text);
  return held ? std::string(held->GetString(), held->GetLength()) : "<null>";
}

// Takes over the reference as Bytes does. The length is passed along, so a zero character inside
// the text does not cut it short.
std::wstring Wide(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  return held ? std::wstring(held->GetString(), held->GetLength()) : L"<null>";
}

// The reference is a temporary, so in W(L"a").Get() the string lives until the end of the full
// expression, long enough for the call it is passed to.
PdfRef<IPdfWideString> W(const std::wstring& text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

// Every Link of rl-links-outline, read through the action and destination
// objects, as qpdf reads it.
TEST(Actions, LinkActionsAndDestinationsMatchQpdf) {
  const std::string path = vantrel::testing::CorpusPath("rl-links-outline.pdf");
  const std::vector<uint8_t> file = vantrel::testing::ReadFileBytes(path);
  PdfRef<IPdfDocument> document = LoadBytes(std::string(file.begin(), file.end()));
  CPdfiumDocument* pdf = Pdf(document.Get());
  std::string ours;
  for (int page = 0; page < pdf->GetPageCount(); ++page) {
    const CPdfiumArray* annots = pdf->GetPageDictionary(page)->GetArrayFor("Annots");
    // A page without Annots gives a null array, which ends the loop at once.
    for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
      CPdfiumDictionary* annot = annots->GetDictAt(i);
      if (!annot || annot->GetNameFor("Subtype").AsView() != "Link") continue;
      ours += "page " + std::to_string(page + 1) + ": ";
      PdfRef<IPdfDestination> dest;
      // A link's action takes precedence; Dest is read only when there is no A dictionary.
      if (CPdfiumDictionary* action = annot->GetDictFor("A")) {
        PdfRef<IPdfActionList> list(WrapAction(CActionDict(action), Engine(document.Get())));
        auto elements = Elements(list.Get());
        // The output has one line for each link, so an action with a Next chain would not fit and
        // stops the test.
        ASSERT_EQ(elements.size(), 1u);
        if (elements[0]->GetKind() == kPdfActionURI) {
          ours += "uri " + Bytes(static_cast<IPdfURIAction*>(elements[0].Get())->GetURI()) + "\n";
          // The URI line is already complete, and falling through would add a second ending to it.
          continue;
        }
        // Any other kind of action leaves `dest` null and is written as "other" below.
        if (elements[0]->GetKind() == kPdfActionGoTo)
          dest = PdfRef<IPdfDestination>(static_cast<IPdfGoToAction*>(elements[0].Get())->GetDestination());
      } else if (CPdfiumArray* array = annot->GetArrayFor("Dest")) {
        dest = PdfRef<IPdfDestination>(GetDestination(array, Engine(document.Get())));
      }
      // Indexed by GetFitType, so the fit types must run from 1 for XYZ to 8 for FitBV. A link on
      // the first page to the second gives "page 1: goto page 2 Fit".
      static const char* const kFits[] = {"", "XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};
      ours += dest ? "goto page " + std::to_string(dest->GetPage()) + " " + kFits[dest->GetFitType()] + "\n"
                   : std::string("other\n");
    }
  }
  const std::string theirs = vantrel::testing::RunTool({"python3",
      vantrel::testing::SourcePath("tests/tools/tools/qpdf_outline.py"), "--annots", path}).output;
  // Without this check a script that printed nothing would match a run that found no links.
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(ours, theirs);
}

TEST(Actions, ChainsWrapDepthFirstAndUnwrapToCopies) {
  PdfRef<IPdfDocument> document = WithCatalog("", {
      "<< /S /JavaScript /JS (app.alert(1)) /Next [5 0 R 6 0 R] >>",
      "<< /S /URI /URI (https://example.org/a) /Next 7 0 R >>",
      "<< /S /Sound >>",
      "<< /S /Named /N /NextPage >>",
  });
  // Object 4 names 5 and 6 as its Next, and 5 names 7. Depth first, 7 comes before 6, whose type
  // Sound gets no action object.
  PdfRef<IPdfActionList> list(WrapAction(CActionDict(Dict(document.Get(), 4)), Engine(document.Get())));
  // JavaScript, then URI and its own Next (Named); the Sound is skipped.
  EXPECT_EQ(Kinds(list.Get()), (std::vector<uint32_t>{kPdfActionJavaScript, kPdfActionURI, kPdfActionNamed}));
  // Action objects hold copies without Next.
  for (auto& element : Elements(list.Get())) EXPECT_FALSE(ActionDictOf(element.Get())->KeyExist("Next"));

  // Unwrapping builds a new chain that the caller owns; `second` and `third` below point into it
  // and are valid only while it lives.
  std::unique_ptr<CPdfiumDictionary> chain = UnwrapAction(list.Get());
  ASSERT_TRUE(chain);
  EXPECT_NE(chain.get(), Dict(document.Get(), 4));
  EXPECT_EQ(chain->GetNameFor("S").AsView(), "JavaScript");
  // The array in the source's Next has become a line of single dictionaries: JavaScript, then URI,
  // then Named.
  CPdfiumDictionary* second = chain->GetDictFor("Next");
  ASSERT_TRUE(second);
  // The next action is stored inside its predecessor and not as an indirect object of its own.
  EXPECT_TRUE(second->IsDirect());
  EXPECT_EQ(second->GetNameFor("S").AsView(), "URI");
  CPdfiumDictionary* third = second->GetDictFor("Next");
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetNameFor("S").AsView(), "Named");
  EXPECT_FALSE(third->KeyExist("Next"));

  // A null dictionary gives a list that exists but is empty, and unwrapping it gives null. Later
  // tests use such a list to clear an entry.
  PdfRef<IPdfActionList> empty(WrapAction(CActionDict(nullptr), Engine(document.Get())));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(UnwrapAction(empty.Get()), nullptr);
}

TEST(ActionsMutation, LoopingNextChainEnds) {
  PdfRef<IPdfDocument> document = WithCatalog("", {
      "<< /S /URI /URI (a) /Next 5 0 R >>",
      "<< /S /URI /URI (b) /Next [4 0 R 5 0 R 6 0 R] >>",
      "<< /S /Named /N /FirstPage /Next 6 0 R >>",
  });
  PdfRef<IPdfActionList> list(WrapAction(CActionDict(Dict(document.Get(), 4)), Engine(document.Get())));
  // Object 4 leads to 5, and 5 names 4, 5 and 6, the last of which names itself. Each still
  // appears once, in the order first reached: 4, 5, 6.
  EXPECT_EQ(Kinds(list.Get()), (std::vector<uint32_t>{kPdfActionURI, kPdfActionURI, kPdfActionNamed}));
}

TEST(Actions, ListEnumeratorsWalkBothWays) {
  PdfRef<IPdfDocument> document =
      WithCatalog("", {"<< /S /URI /URI (a) /Next << /S /Named /N /LastPage >> >>"});
  PdfRef<IPdfActionList> list(WrapAction(CActionDict(Dict(document.Get(), 4)), Engine(document.Get())));
  // The reverse enumerator starts behind the last element, so a first MovePrevious is needed to
  // land on Named.
  PdfRef<IPdfActionEnumerator> back(list->GetReverseEnumerator());
  ASSERT_TRUE(back->MovePrevious());
  EXPECT_EQ(PdfRef<IPdfActionBase>(back->GetCurrent())->GetKind(), kPdfActionNamed);
  ASSERT_TRUE(back->MovePrevious());
  EXPECT_EQ(PdfRef<IPdfActionBase>(back->GetCurrent())->GetKind(), kPdfActionURI);
  EXPECT_FALSE(back->MovePrevious());
  // Once it has moved past the front, the enumerator has no current element and answers null.
  EXPECT_EQ(back->GetCurrent(), nullptr);
  PdfRef<IPdfActionEnumerator> forward(list->GetEnumerator());
  forward->MoveNext();
  // The clone starts at the same element and then moves by itself, leaving `forward` on the first.
  PdfRef<IPdfActionEnumerator> copy(forward->Clone());
  EXPECT_TRUE(copy->IsSamePosition(forward.Get()));
  copy->MoveNext();
  EXPECT_FALSE(copy->IsSamePosition(forward.Get()));
  // The list has two elements and the copy is on the second, so there is nowhere left to go.
  EXPECT_FALSE(copy->MoveNext());
}

TEST(Actions, TypedAccessorEdgeCases) {
  PdfRef<IPdfDocument> document = WithCatalog("", {
      "<< /S /Named /N /NextPage >>",
      "<< /S /ResetForm /Flags 4 >>",
      "<< /S /Hide /T (old) >>",
      "<< /S /Launch /Win << /F (run.exe) >> >>",
      "<< /S /GoTo /D [3 0 R /Fit] >>",
      "<< /S /SubmitForm /Fields [(a) (b)] >>",
  });
  CEngineDocument* engine = Engine(document.Get());
  // The temporary list is gone when this returns, but each element holds its own reference and
  // stays usable. Numbers 4 to 9 pick the actions above in order.
  auto wrap = [&](uint32_t number) {
    return Elements(PdfRef<IPdfActionList>(WrapAction(CActionDict(Dict(document.Get(), number)), engine)).Get());
  };
  auto named = wrap(4)[0];
  auto* n = static_cast<IPdfNamedAction*>(named.Get());
  PdfRef<IPdfByteString> empty(NewByteStringFromCString(""));
  // An empty name is refused and the old one stays.
  EXPECT_FALSE(n->SetName(empty.Get()));
  EXPECT_EQ(Bytes(n->GetName()), "NextPage");

  auto reset = wrap(5)[0];
  auto* r = static_cast<IPdfResetFormAction*>(reset.Get());
  EXPECT_FALSE(r->GetInclude());
  EXPECT_TRUE(r->SetInclude(true));
  // Flags 4 reads as not including, and SetInclude(true) stores 0 in its place, so the 4 is gone
  // as well. The fallback 9 would show up if the key had been removed instead.
  EXPECT_EQ(ActionDictOf(r)->GetIntegerFor("Flags", 9), 0);

  auto hide = wrap(6)[0];
  auto* h = static_cast<IPdfHideAction*>(hide.Get());
  PdfRef<IPdfStringList> targets(h->GetTargets());
  ASSERT_EQ(targets->GetCount(), 1u);
  EXPECT_TRUE(h->SetTargets(targets.Get()));
  // A single target is written back as a plain string, the form it was read from, and not as an
  // array of one.
  EXPECT_TRUE(ActionDictOf(h)->GetDirectObjectFor("T")->IsString());

  auto launch = wrap(7)[0];
  auto* l = static_cast<IPdfLaunchAction*>(launch.Get());
  PdfRef<IPdfLaunchWinParams> win(l->GetWinParams());
  ASSERT_TRUE(win);
  // The Win dictionary has no operation entry, so the getter falls back to open.
  EXPECT_EQ(win->GetOperation(), kPdfLaunchOpen);
  // An unknown operation is refused, and the file name beside it can still be read.
  EXPECT_FALSE(win->SetOperation(2));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(Bytes(win->GetFileName()), "run.exe");

  // A page beyond the document fails and leaves D; a clone is independent.
  auto goTo = wrap(8)[0];
  auto* g = static_cast<IPdfGoToAction*>(goTo.Get());
  PdfRef<IPdfDestination> dest(g->GetDestination());
  // Destinations count pages from 1: the reference to object 3, the first page, reads as 1.
  ASSERT_EQ(dest->GetPage(), 1);
  PdfRef<IPdfActionBase> clone(g->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetKind(), kPdfActionGoTo);
  // The clone has a dictionary of its own, so editing one action does not touch the other.
  EXPECT_NE(ActionDictOf(clone.Get()), ActionDictOf(g));
  // A page number inside the array counts from 0, so 1 means the second page, which this document
  // of one page does not have.
  std::unique_ptr<CPdfiumObject> far = model_test::ParseObject(Pdf(document.Get()), "[1 /Fit]");
  PdfRef<IPdfDestination> beyond(GetDestination(far->AsArray(), engine));
  EXPECT_FALSE(g->SetDestination(beyond.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(ActionDictOf(g)->GetArrayFor("D")->GetCount(), 2u);

  auto submit = wrap(9)[0];
  auto* s = static_cast<IPdfSubmitFormAction*>(submit.Get());
  PdfRef<IPdfStringList> fields(s->GetFields());
  EXPECT_EQ(fields->GetCount(), 2u);
  PdfRef<IPdfStringList> noNames(new CPdfStringList(kPdfStringListId, {}));
  EXPECT_TRUE(s->SetFields(noNames.Get()));
  // An empty list of names removes the Fields key instead of leaving an empty array.
  EXPECT_FALSE(ActionDictOf(s)->KeyExist("Fields"));
}

TEST(AdditionalActions, PageTriggersReadSetAndRemove) {
  PdfRef<IPdfDocument> document = WithCatalog(
      "", {"<< /S /JavaScript /JS (x) /Next << /S /URI /URI (u) >> >>"}, "/AA << /O 4 0 R >>");
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfAction> actions(page->GetAdditionalActions());
  ASSERT_TRUE(actions);
  PdfRef<IPdfActionList> open(actions->GetAction(kPdfTriggerOpen));
  EXPECT_EQ(Kinds(open.Get()), (std::vector<uint32_t>{kPdfActionJavaScript, kPdfActionURI}));
  // A trigger with no action answers null, not an empty list, and so does the bare number 21.
  EXPECT_EQ(actions->GetAction(kPdfTriggerClose), nullptr);
  EXPECT_EQ(actions->GetAction(21), nullptr);
  // Set on another trigger, then remove both: AA goes.
  EXPECT_TRUE(actions->SetAction(kPdfTriggerPageClose, open.Get()));
  // The dictionary is borrowed from the document, so the checks below see each edit as it lands.
  CPdfiumDictionary* pageDict = Pdf(document.Get())->GetPageDictionary(0);
  // The page-close trigger is stored under PC and receives the whole chain, starting with the
  // JavaScript action.
  EXPECT_EQ(pageDict->GetDictFor("AA")->GetDictFor("PC")->GetNameFor("S").AsView(), "JavaScript");
  actions->RemoveAction(kPdfTriggerOpen);
  // AA must stay while PC is still in it; only removing the last trigger takes the whole entry
  // away.
  EXPECT_TRUE(pageDict->KeyExist("AA"));
  actions->RemoveAction(kPdfTriggerPageClose);
  EXPECT_FALSE(pageDict->KeyExist("AA"));
  // An empty list on an owner without AA leaves an empty AA.
  PdfRef<IPdfActionList> none(WrapAction(CActionDict(nullptr), Engine(document.Get())));
  EXPECT_TRUE(actions->SetAction(kPdfTriggerOpen, none.Get()));
  ASSERT_TRUE(pageDict->GetDictFor("AA"));
  EXPECT_TRUE(pageDict->GetDictFor("AA")->IsEmpty());
  // A null list is an error with a code of its own, unlike the empty list above, which is
  // accepted.
  EXPECT_FALSE(actions->SetAction(kPdfTriggerOpen, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
}

// The names come in the collection's own order and are not sorted here, so comparing them also
// checks that order.
std::vector<std::wstring> Names(IPdfJavaScripts* scripts) {
  std::vector<std::wstring> names;
  for (int32_t i = 0; i < scripts->GetCount(); ++i) names.push_back(Wide(scripts->GetName(i)));
  return names;
}

// Each leaf's keys are sorted and each kid's Limits are its lowest and
// highest key.
void ExpectSortedWithLimits(CPdfiumDictionary* node, bool root = true) {
  // A failed ASSERT leaves only this call, so the check of sibling nodes goes on.
  ASSERT_TRUE(node);
  if (const CPdfiumArray* names = node->GetArrayFor("Names")) {
    // Names alternates keys and values, with keys at the even indexes. The comparison is strict,
    // so a key that occurs twice in one leaf fails as well.
    for (size_t i = 2; i + 1 < names->GetCount(); i += 2)
      EXPECT_LT(names->GetStringAt(i - 2).ToStdString(), names->GetStringAt(i).ToStdString());
    // The root is exempt, as a name tree's root carries no Limits.
    if (!root && names->GetCount() >= 2) {
      const CPdfiumArray* limits = node->GetArrayFor("Limits");
      ASSERT_TRUE(limits);
      EXPECT_EQ(limits->GetStringAt(0), names->GetStringAt(0));
      // The last key sits just before the last value: with three pairs there are six entries and
      // the key is at index 4.
      EXPECT_EQ(limits->GetStringAt(1), names->GetStringAt(names->GetCount() - 2));
    }
  }
  if (const CPdfiumArray* kids = node->GetArrayFor("Kids")) {
    // The descent has no guard against loops, so this helper suits only trees whose Kids do not
    // lead back up.
    for (size_t i = 0; i < kids->GetCount(); ++i) ExpectSortedWithLimits(kids->GetDictAt(i), false);
  }
}

TEST(JavaScripts, EditsKeepTheTreeSortedWithLimits) {
  PdfRef<IPdfDocument> document = WithCatalog("/Names << /JavaScript 4 0 R >>", {
      "<< /Kids [5 0 R 6 0 R] >>",
      "<< /Limits [(b) (d)] /Names [(b) 7 0 R (d) 8 0 R] >>",
      "<< /Limits [(m) (m)] /Names [(m) 9 0 R] >>",
      "<< /S /JavaScript /JS (script b) >>",
      "<< /S /JavaScript /JS (script d) >>",
      "<< /S /JavaScript /JS (script m) >>",
  });
  PdfRef<IPdfJavaScripts> scripts(document->GetJavaScripts());
  // Object 5 holds b and d, object 6 holds m, and the collection joins both leaves into one sorted
  // list.
  EXPECT_EQ(Names(scripts.Get()), (std::vector<std::wstring>{L"b", L"d", L"m"}));
  PdfRef<IPdfJavaScriptAction> d(scripts->GetActionByName(W(L"d").Get()));
  ASSERT_TRUE(d);
  EXPECT_EQ(Wide(d->GetScript()), L"script d");
  // Add before every kid, after every kid, and in between.
  EXPECT_TRUE(scripts->Add(W(L"a").Get(), d.Get()));
  // Here z lies above m, the highest key, and f below falls in the gap between the first leaf,
  // which ends at d, and the second, which starts at m.
  EXPECT_TRUE(scripts->Add(W(L"z").Get(), d.Get()));
  EXPECT_TRUE(scripts->Add(W(L"f").Get(), d.Get()));
  ExpectSortedWithLimits(Dict(document.Get(), 4));
  // Rename onto an existing name replaces it.
  EXPECT_TRUE(scripts->Rename(W(L"b").Get(), W(L"m").Get()));
  EXPECT_EQ(Names(scripts.Get()), (std::vector<std::wstring>{L"a", L"d", L"f", L"m", L"z"}));
  EXPECT_EQ(Wide(PdfRef<IPdfJavaScriptAction>(scripts->GetActionByName(W(L"m").Get()))->GetScript()), L"script b");
  // Index 0 is a, the lowest name. With z removed too, d, f and m are left of the five.
  EXPECT_TRUE(scripts->RemoveAt(0));
  EXPECT_TRUE(scripts->RemoveByName(W(L"z").Get()));
  EXPECT_FALSE(scripts->RemoveByName(W(L"zz").Get()));
  ExpectSortedWithLimits(Dict(document.Get(), 4));
  // A fresh collection reads the same from the tree.
  PdfRef<IPdfJavaScripts> again(document->GetJavaScripts());
  EXPECT_EQ(Names(again.Get()), (std::vector<std::wstring>{L"d", L"f", L"m"}));
}

TEST(JavaScripts, ArgumentsAreChecked) {
  PdfRef<IPdfDocument> document = WithCatalog("", {"<< /S /URI /URI (u) >>"});
  PdfRef<IPdfJavaScripts> scripts(document->GetJavaScripts());
  // A document without a Names entry still gives a collection, one with no scripts in it.
  EXPECT_EQ(scripts->GetCount(), 0);
  auto uri = Elements(PdfRef<IPdfActionList>(WrapAction(CActionDict(Dict(document.Get(), 4)),
                                                       Engine(document.Get()))).Get())[0];
  // Only JavaScript actions can be stored here, so a URI action is turned away.
  EXPECT_FALSE(scripts->Add(W(L"c").Get(), uri.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // On an empty collection index 0 is already out of range and is treated like a negative one.
  EXPECT_EQ(scripts->GetAction(0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(scripts->GetAction(-1), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Without a loaded document there is no tree.
  PdfRef<IPdfDocument> unloaded(NewPdfDocument());
  // The collection exists even without a loaded document: reading it gives a count of 0, while
  // edits fail.
  PdfRef<IPdfJavaScripts> none(unloaded->GetJavaScripts());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetCount(), 0);
  EXPECT_FALSE(none->RemoveAll());
  EXPECT_FALSE(none->Add(W(L"x").Get(), uri.Get()));
  // The URI action would be refused for its kind as well, but the error reported is the one for
  // the missing document.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

// Limits that exclude the kid's own keys, and a kid that holds the root
// again: reading ends, edits land sorted and leave exact Limits.
TEST(JavaScriptsHostile, BadLimitsAndCyclicKids) {
  PdfRef<IPdfDocument> document = WithCatalog("/Names << /JavaScript 4 0 R >>", {
      "<< /Kids [5 0 R 6 0 R] >>",
      "<< /Limits [(x) (y)] /Names [(b) 7 0 R (c) 7 0 R] >>",
      "<< /Limits [(a) (a)] /Names [(p) 7 0 R] /Kids [4 0 R] >>",
      "<< /S /JavaScript /JS (s) >>",
  });
  PdfRef<IPdfJavaScripts> scripts(document->GetJavaScripts());
  // Reading goes by the keys themselves: b and c are found although their leaf claims x to y.
  // Object 6 leads back to the root, yet no name appears twice.
  EXPECT_EQ(Names(scripts.Get()), (std::vector<std::wstring>{L"b", L"c", L"p"}));
  PdfRef<IPdfJavaScriptAction> s(scripts->GetAction(0));
  EXPECT_TRUE(scripts->Add(W(L"d").Get(), s.Get()));
  EXPECT_TRUE(scripts->Add(W(L"q").Get(), s.Get()));
  CPdfiumDictionary* kid = Dict(document.Get(), 5);
  // The edit rebuilds the lower limit from the leaf's keys, so b replaces the false x.
  EXPECT_EQ(kid->GetArrayFor("Limits")->GetStringAt(0).ToStdString(), "b");
  PdfRef<IPdfJavaScripts> again(document->GetJavaScripts());
  // A second collection is read from the tree, which shows that d and q were stored in the
  // document, each in its sorted place.
  EXPECT_EQ(Names(again.Get()), (std::vector<std::wstring>{L"b", L"c", L"d", L"p", L"q"}));
}

TEST(OpenAction, ArraysReadAsGoToWithoutNewObjects) {
  PdfRef<IPdfDocument> document = WithCatalog("/OpenAction [3 0 R /FitH 500]");
  // If reading the open action added an indirect object, this number would grow; three reads in a
  // row must leave it unchanged.
  const uint32_t before = Pdf(document.Get())->GetLastObjNum();
  for (int i = 0; i < 3; ++i) {
    PdfRef<IPdfActionList> list(document->GetOpenAction());
    auto elements = Elements(list.Get());
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_EQ(elements[0]->GetKind(), kPdfActionGoTo);
    PdfRef<IPdfDestination> dest(static_cast<IPdfGoToAction*>(elements[0].Get())->GetDestination());
    EXPECT_EQ(dest->GetPage(), 1);
    // The one number of a FitH destination is its top edge, so 500 comes back from GetTop.
    EXPECT_EQ(dest->GetTop(), 500.0f);
  }
  EXPECT_EQ(Pdf(document.Get())->GetLastObjNum(), before);
  CPdfiumDictionary* catalog = Pdf(document.Get())->GetRoot();
  // Reading does not rewrite the catalog either: the entry is still the array from the file.
  EXPECT_TRUE(catalog->GetDirectObjectFor("OpenAction")->IsArray());

  // Setting a list stores a reference to a new chain; an empty list
  // removes the entry.
  PdfRef<IPdfActionList> list(document->GetOpenAction());
  EXPECT_TRUE(document->SetOpenAction(list.Get()));
  // GetObjectFor shows the entry as stored, a reference, while GetDictFor on the next line follows
  // it to the action.
  EXPECT_TRUE(catalog->GetObjectFor("OpenAction")->IsReference());
  EXPECT_EQ(catalog->GetDictFor("OpenAction")->GetNameFor("S").AsView(), "GoTo");
  PdfRef<IPdfActionList> none(WrapAction(CActionDict(nullptr), Engine(document.Get())));
  EXPECT_TRUE(document->SetOpenAction(none.Get()));
  EXPECT_FALSE(catalog->KeyExist("OpenAction"));
  // Without the entry the getter answers null and not an empty list.
  EXPECT_EQ(document->GetOpenAction(), nullptr);
}

}  // namespace
