// The engine page's archive (SaveToBuffer, LoadFromBuffer and the
// reparenting of a loaded page) and its platform annotation list: restored
// pages keep their number, place and parent, take the archived entries and
// content, and the saved file passes qpdf; damaged archives leave the page
// sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/page_tree_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::LoadCorpus;
using model_test::QpdfJson;
using pdfium_test::JsonValue;

// Ref(12) gives "12 0 R", the form in which qpdf's JSON names objects, so engine page numbers and
// qpdf's lists compare as plain strings. The generation is taken to be 0.
std::string Ref(uint32_t number) { return std::to_string(number) + " 0 R"; }

// What the tests compare a page with before and after a restore.
struct PageState {
  uint32_t number = 0;
  int index = -1;
  // Compared by address: a restored page must hang under the very same parent dictionary, and an
  // equal copy of it would fail. The pointer is good only while the document stays open.
  const CPdfiumDictionary* parent = nullptr;
  int rotate = 0;
  size_t objects = 0;
  std::wstring text;
};

// Reading the state parses the page's content as a side effect, so checks on whether content is
// already parsed must come before this call. A page without a dictionary gives the defaults,
// number 0 and index -1.
PageState StateOf(CEngineDocument& document, CEnginePage& page) {
  PageState state;
  CPdfiumDictionary* dict = page.GetPageDict();
  if (!dict) return state;
  state.number = dict->GetObjNum();
  state.index = document.GetPdfDocument()->GetPageIndex(state.number);
  state.parent = dict->GetDictFor("Parent");
  state.rotate = page.GetRotate();
  page.ParseContent();
  state.objects = page.GetPlatformPage()->GetCount();
  state.text = page.GetTextPage()->GetText();
  return state;
}

void ExpectSameState(const PageState& actual, const PageState& expected) {
  EXPECT_EQ(actual.number, expected.number);
  EXPECT_EQ(actual.index, expected.index);
  EXPECT_EQ(actual.parent, expected.parent);
  EXPECT_EQ(actual.rotate, expected.rotate);
  EXPECT_EQ(actual.objects, expected.objects);
  EXPECT_EQ(actual.text, expected.text);
}

// The page tree the engine walks has each page once, under the node that
// lists it, and the cache sits on the right slots.
void ExpectSoundTree(CEngineDocument& document, int pages) {
  EXPECT_EQ(document.GetPageCount(), pages);
  EXPECT_EQ(model_test::TreePageLabels(document).find('!'), std::string::npos) << model_test::TreePageLabels(document);
  EXPECT_TRUE(model_test::CacheMatchesTree(document));
}

// Every object of the saved file whose Type is Page stands in the page
// tree exactly once, and its Parent's Kids list it exactly once.
void ExpectOneParentPerPage(const QpdfJson& json) {
  const std::vector<std::string> tree = json.PageReferences();
  for (const std::string& reference : json.ObjectReferences()) {
    const JsonValue* object = json.Object(reference);
    const JsonValue* type = object ? object->Find("/Type") : nullptr;
    // Pages are picked by their Type among all objects of the file, not from the tree, so a
    // leftover page copy that no node lists is found too and fails with a count of 0.
    if (!type || type->text != "/Page") continue;
    SCOPED_TRACE(reference);
    EXPECT_EQ(std::count(tree.begin(), tree.end(), reference), 1);
    const JsonValue* kids = json.Get(json.Get(object, "/Parent"), "/Kids");
    // A failed ASSERT returns from this helper only: the remaining pages go unchecked, but the
    // calling test runs on.
    ASSERT_NE(kids, nullptr);
    EXPECT_EQ(std::count_if(kids->items.begin(), kids->items.end(),
                            [&](const JsonValue& kid) { return kid.text == reference; }),
              1);
  }
}

// Saves `document` in full and checks it with qpdf: no complaints, the
// expected page references in order, one parent per page.
void ExpectSavedFileSound(CEngineDocument& document, const std::vector<std::string>& pages) {
  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(document, &bytes, false, true, false), 0);
  const std::string path = model_test::ScratchFile("restored.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  EXPECT_EQ(model_test::QpdfPageCount(path), static_cast<int>(pages.size()));
  QpdfJson json(path);
  ASSERT_TRUE(json.ok());
  EXPECT_EQ(json.PageReferences(), pages);
  ExpectOneParentPerPage(json);
}

std::vector<std::string> PageReferencesOf(CEngineDocument& document) {
  std::vector<std::string> pages;
  // Follows the engine's page order. It needs an open document in which each page has a
  // dictionary, since neither pointer is checked.
  for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(Ref(document.GetPage(i)->GetPageDict()->GetObjNum()));
  return pages;
}

TEST(EnginePageArchive, RestoredPagesTakeBackTheirEntriesAndContent) {
  struct Case {
    const char* file;
    int page;
  };
  for (const Case& c : {Case{"rl-tables.pdf", 0}, Case{"rl-tables.pdf", 1}, Case{"rl-form.pdf", 0},
                        Case{"mu-annots.pdf", 0}, Case{"mu-annots.pdf", 2}}) {
    SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
    CEngineDocument document;
    ASSERT_EQ(LoadCorpus(document, c.file), kEngineLoadSuccess);
    const std::vector<std::string> pages = PageReferencesOf(document);
    std::shared_ptr<CEnginePage> page = document.GetPage(c.page);
    const PageState before = StateOf(document, *page);
    // A page with no objects or no parent would make the later comparisons pass without proving
    // anything.
    ASSERT_GT(before.objects, 0u);
    ASSERT_NE(before.parent, nullptr);
    std::unique_ptr<std::vector<uint8_t>> archive = page->SaveToBuffer();
    ASSERT_TRUE(archive);

    // Edits after the save: another rotation, an empty content stream.
    page->SetRotate(before.rotate + 90);
    // The stream is made as an indirect object so that the page's Contents can refer to it by
    // number.
    CPdfiumStream* empty = document.GetPdfDocument()->NewIndirect<CPdfiumStream>();
    page->GetPageDict()->SetFor("Contents", empty, document.GetPdfDocument());
    // StateOf has parsed this page already, so the content is parsed again after the edit. The
    // count of 0 on the next line shows that the edit took hold and that the restore has something
    // to undo.
    page->ParseContent(true);
    ASSERT_EQ(page->GetPlatformPage()->GetCount(), 0u);

    ASSERT_TRUE(page->LoadFromBuffer(archive->data(), archive->size()));
    // Checked before StateOf, which would parse the content itself and hide a restore that left it
    // unparsed.
    EXPECT_TRUE(page->IsContentParsed());
    // The restore works in place: the document still hands out the same page object, so pointers
    // held from before stay usable.
    EXPECT_EQ(document.GetPage(c.page), page);
    ExpectSameState(StateOf(document, *page), before);
    // The archived content must replace the stream set after the save; equal object counts alone
    // would not show which stream is in use.
    EXPECT_NE(page->GetPageDict()->GetStreamFor("Contents"), empty);
    ExpectSoundTree(document, static_cast<int>(pages.size()));
    ExpectSavedFileSound(document, pages);
  }
}

TEST(EnginePageArchive, CopiedAnnotationsNameThePageItself) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "mu-annots.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  const uint32_t number = page->GetPageDict()->GetObjNum();
  std::unique_ptr<std::vector<uint8_t>> archive = page->SaveToBuffer();
  ASSERT_TRUE(archive);
  ASSERT_TRUE(page->LoadFromBuffer(archive->data(), archive->size()));
  const CPdfiumArray* annots = page->GetPageDict()->GetArrayFor("Annots");
  ASSERT_NE(annots, nullptr);
  ASSERT_EQ(annots->GetCount(), 17u);
  int withPage = 0;
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    const CPdfiumDictionary* annot = annots->GetDictAt(i);
    ASSERT_NE(annot, nullptr);
    // P is optional in an annotation, so entries without it are passed over. The count kept here
    // makes sure at the end that at least one was really compared.
    if (const CPdfiumObject* p = annot->GetObjectFor("P")) {
      ++withPage;
      // P must stay a reference to the page's own number. A dictionary in its place, or the number
      // of a copy, would tie the annotation to a second page.
      ASSERT_TRUE(p->IsReference());
      EXPECT_EQ(p->AsReference()->GetRefObjNum(), number) << i;
    }
  }
  EXPECT_GT(withPage, 0);
}

TEST(EnginePageArchive, AnArchiveTakenWithKidsStillLeavesOneParentPerPage) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-tables.pdf"), kEngineLoadSuccess);
  const std::vector<std::string> pages = PageReferencesOf(document);
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  const PageState before = StateOf(document, *page);
  // Parents with their Kids, the sibling page among them.
  CloneOptions withKids = kFieldCloneOptions;
  // The archive is made with the cloner directly because the page's own SaveToBuffer takes no
  // options. With Kids included, the record carries a copied parent and sibling, and keeping those
  // would list pages twice or under the wrong node.
  withKids.SkipKids = false;
  std::vector<uint8_t> archive;
  ASSERT_TRUE(CObjectCloner(page->GetPageDict()).SaveToBuffer(&archive, withKids));
  ASSERT_TRUE(page->LoadFromBuffer(archive.data(), archive.size()));
  // The parent is compared by address, so this fails if the page was left under the parent copied
  // from the archive.
  ExpectSameState(StateOf(document, *page), before);
  ExpectSoundTree(document, 2);
  ExpectSavedFileSound(document, pages);
}

// Calls ReparentLoadedPage on hand-made dictionaries, without a document or an archive, so that
// each combination of old and loaded Parent can be set up exactly.
TEST(EnginePageArchive, ReparentingAttachesToTheOldParent) {
  CPdfiumObjectList objects;
  auto* parent = objects.NewIndirect<CPdfiumDictionary>();
  auto* copiedWithKids = objects.NewIndirect<CPdfiumDictionary>();
  // Kids is the sole difference between the two copied parents; the table shows that neither of
  // them may survive, with or without it.
  copiedWithKids->SetNewFor<CPdfiumArray>("Kids");
  auto* copiedWithoutKids = objects.NewIndirect<CPdfiumDictionary>();
  auto* oldPage = objects.NewIndirect<CPdfiumDictionary>();
  oldPage->SetFor("Parent", parent, &objects);
  auto* orphan = objects.NewIndirect<CPdfiumDictionary>();

  struct Case {
    const char* name;
    const CPdfiumDictionary* old;
    CPdfiumDictionary* loadedParent;  // null: no Parent
    const CPdfiumDictionary* expected;
  };
  // The old page alone decides the result. With oldPage the loaded page ends under `parent`
  // whatever it brought along; with orphan a Parent brought by the copy is dropped, so the
  // expected value is null.
  const Case cases[] = {
      {"no Parent", oldPage, nullptr, parent},
      {"Parent without Kids", oldPage, copiedWithoutKids, parent},
      {"Parent with Kids", oldPage, copiedWithKids, parent},
      {"old page without Parent, copy with Kids", orphan, copiedWithKids, nullptr},
      {"old page without Parent, copy without Kids", orphan, copiedWithoutKids, nullptr},
      {"neither has one", orphan, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dictionary for each case, so that no Parent set by an earlier row carries over.
    CPdfiumDictionary loaded;
    loaded.SetNewFor<CPdfiumName>("Type", "Page");
    if (c.loadedParent) loaded.SetFor("Parent", c.loadedParent, &objects);
    ReparentLoadedPage(c.old, &loaded, &objects);
    EXPECT_EQ(loaded.GetDictFor("Parent"), c.expected);
    if (c.expected) {
      // GetDictFor looks through references, so the comparison above would also accept a directly
      // stored dictionary. The entry itself must be a reference, as the parent is shared by its
      // pages.
      EXPECT_TRUE(loaded.GetObjectFor("Parent")->IsReference());
    }
    EXPECT_EQ(loaded.GetNameFor("Type"), "Page");
  }
  // Null dictionaries must be accepted; returning without a crash is all that is tested here.
  ReparentLoadedPage(nullptr, nullptr, &objects);
}

// Records the tests build by hand: object number, kind and payload.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes;
  for (int32_t v : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  }
  return bytes;
}

// Gives a well-formed record of one object, so that a refusal is due to what the object is and not
// to damaged bytes.
std::vector<uint8_t> RecordOf(const CPdfiumObject* object) {
  std::vector<uint8_t> record;
  CObjectCloner(object).SaveToBuffer(&record, CloneOptions{});
  return record;
}

TEST(EnginePageArchive, UnusableArchivesLeaveThePageAsItWas) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-tables.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  const PageState before = StateOf(document, *page);
  std::unique_ptr<std::vector<uint8_t>> valid = page->SaveToBuffer();
  ASSERT_TRUE(valid);

  CPdfiumDictionary font;
  font.SetNewFor<CPdfiumName>("Type", "Font");
  CPdfiumNumber number(7);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The cases fail at successive depths: no bytes, no object, number 0 with kind 42, whole records
  // of the wrong object, and a real archive cut after 8 bytes, which hold just the object number
  // and the kind.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"no object", Ints({-1})},
      {"unknown kind", Ints({0, 42})},
      {"a number", RecordOf(&number)},
      {"a dictionary that is no page", RecordOf(&font)},
      {"object header only", std::vector<uint8_t>(valid->begin(), valid->begin() + 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(page->LoadFromBuffer(c.bytes.data(), c.bytes.size()));
    // The same page serves all cases, so its state is compared after each one; a refused archive
    // that changed something is then reported under its own name.
    ExpectSameState(StateOf(document, *page), before);
  }
  // A null buffer is refused even when a nonzero size comes with it.
  EXPECT_FALSE(page->LoadFromBuffer(nullptr, valid->size()));
  ExpectSameState(StateOf(document, *page), before);
}

TEST(EnginePageArchive, TruncatedArchivesRestoreNothing) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-tables.pdf"), kEngineLoadSuccess);
  const std::vector<std::string> pages = PageReferencesOf(document);
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  const PageState before = StateOf(document, *page);
  std::unique_ptr<std::vector<uint8_t>> valid = page->SaveToBuffer();
  ASSERT_TRUE(valid);
  // The page is edited after the save so that it differs from the archive. Without this, a partly
  // applied record would put back the values already there and go unnoticed.
  page->SetRotate(180);
  const PageState edited = StateOf(document, *page);
  // A record read in part would restore part of the page.
  for (size_t length = 1; length < valid->size(); length += std::max<size_t>(1, valid->size() / 97)) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(page->LoadFromBuffer(valid->data(), length));
    ExpectSameState(StateOf(document, *page), edited);
  }
  // The steps above may jump over the longest truncated length, so the archive short of its last
  // byte is tried separately.
  EXPECT_FALSE(page->LoadFromBuffer(valid->data(), valid->size() - 1));
  // The whole record puts everything back.
  ASSERT_TRUE(page->LoadFromBuffer(valid->data(), valid->size()));
  ExpectSameState(StateOf(document, *page), before);
  ExpectSoundTree(document, 2);
  ExpectSavedFileSound(document, pages);
}

TEST(EnginePageArchive, MutatedArchivesGiveFalseOrASoundPage) {
  struct Case {
    const char* file;
    int page;
  };
  for (const Case& c : {Case{"rl-tables.pdf", 0}, Case{"mu-annots.pdf", 0}}) {
    SCOPED_TRACE(c.file);
    CEngineDocument document;
    ASSERT_EQ(LoadCorpus(document, c.file), kEngineLoadSuccess);
    const int count = document.GetPageCount();
    std::shared_ptr<CEnginePage> page = document.GetPage(c.page);
    const PageState before = StateOf(document, *page);
    std::unique_ptr<std::vector<uint8_t>> valid = page->SaveToBuffer();
    ASSERT_TRUE(valid);
    int loaded = 0;
    // The page is not reset between mutants: each one meets whatever the last successful load
    // left, so damage that builds up over several loads shows as well.
    for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(*valid, 2105, 150, 30)) {
      SCOPED_TRACE(mutant.description);
      // Either result is accepted, since a changed byte may still leave a readable record. The
      // checks that follow hold in both cases: number, parent and place in the tree must not move.
      if (page->LoadFromBuffer(mutant.bytes.data(), mutant.bytes.size())) ++loaded;
      ASSERT_NE(page->GetPageDict(), nullptr);
      EXPECT_EQ(page->GetPageDict()->GetObjNum(), before.number);
      EXPECT_EQ(page->GetPageDict()->GetDictFor("Parent"), before.parent);
      EXPECT_EQ(document.GetPdfDocument()->GetPageIndex(before.number), before.index);
      // The results are not looked at; the calls make the engine read the text and annotations of
      // a possibly damaged page, which it must survive.
      page->GetTextPage();
      page->GetAnnotRenderList();
    }
    // If every mutant were refused, the loop would have tested nothing about loaded pages.
    EXPECT_GT(loaded, 0);
    ExpectSoundTree(document, count);
    std::vector<uint8_t> bytes;
    ASSERT_NE(model_test::SaveToBytes(document, &bytes, false, true, false), 0);
    // Only the page count is compared, not a full qpdf check, because a mutated record can bring
    // odd entries or content into the page.
    EXPECT_EQ(model_test::QpdfPageCount(model_test::ScratchFile("mutated.pdf", bytes)), count);
  }
}

TEST(EnginePageArchive, PagesWithoutDictionaryHaveNoArchive) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-tables.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  std::unique_ptr<std::vector<uint8_t>> archive = page->SaveToBuffer();
  ASSERT_TRUE(archive);
  // The shared pointer keeps the page object alive past Close, but its dictionary goes with the
  // document. The archive was taken before and is valid, so the refusal below comes from the page
  // and not from the bytes.
  document.Close();
  EXPECT_FALSE(page->SaveToBuffer());
  EXPECT_FALSE(page->LoadFromBuffer(archive->data(), archive->size()));
  EXPECT_EQ(page->GetAnnotRenderList(), nullptr);
}

// The Subtype names of a page's Annots as qpdf reads them.
std::vector<std::string> QpdfAnnotSubtypes(const QpdfJson& json, const std::string& page) {
  std::vector<std::string> subtypes;
  const JsonValue* annots = json.Get(json.Object(page), "/Annots");
  // A page without Annots gives an empty list, through the null test in the loop condition.
  for (size_t i = 0; annots && i < annots->items.size(); ++i) {
    const JsonValue* subtype = json.Get(json.Resolve(&annots->items[i]), "/Subtype");
    // Drops the leading slash, so "/Link" becomes "Link" and matches the engine's names. An
    // annotation without a Subtype still adds an empty string, which keeps the positions aligned.
    subtypes.push_back(subtype ? subtype->text.substr(1) : "");
  }
  return subtypes;
}

std::vector<std::string> ListedSubtypes(const CPdfiumAnnotList& list) {
  std::vector<std::string> subtypes;
  for (size_t i = 0; i < list.Count(); ++i) {
    subtypes.emplace_back(CPdfiumAnnot::SubtypeToString(list.GetAt(i)->GetSubtype()));
  }
  return subtypes;
}

TEST(EnginePageAnnotRenderList, ListsTheAnnotationsQpdfReads) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "mu-annots.pdf"), kEngineLoadSuccess);
  QpdfJson json(vantrel::testing::CorpusPath("mu-annots.pdf"));
  ASSERT_TRUE(json.ok());
  for (int i = 0; i < document.GetPageCount(); ++i) {
    SCOPED_TRACE(i);
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    CPdfiumAnnotList* list = page->GetAnnotRenderList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPageDict(), page->GetPageDict());
    // The corpus file that qpdf reads is looked up by the loaded page's object number, which works
    // because the load keeps the file's numbers. Names are compared in order, not as a set.
    EXPECT_EQ(ListedSubtypes(*list), QpdfAnnotSubtypes(json, Ref(page->GetPageDict()->GetObjNum())));
    // Kept across calls and across a release of the parsed content.
    EXPECT_EQ(page->GetAnnotRenderList(), list);
    // Content is parsed first so that ClearCaches has something to release; the list must be the
    // same object afterwards.
    page->ParseContent();
    page->ClearCaches();
    EXPECT_EQ(page->GetAnnotRenderList(), list);
  }
  // A fixed count for the first page, since two empty lists would also compare as equal.
  EXPECT_EQ(ListedSubtypes(*document.GetPage(0)->GetAnnotRenderList()).size(), 17u);
}

TEST(EnginePageAnnotRenderList, ARestoredPageListsTheArchivedAnnotations) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "mu-annots.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  // This also builds the page's list before the restore, so a list kept from the old annotations
  // would be noticed below.
  const std::vector<std::string> subtypes = ListedSubtypes(*page->GetAnnotRenderList());
  std::unique_ptr<std::vector<uint8_t>> archive = page->SaveToBuffer();
  ASSERT_TRUE(archive);
  page->GetPageDict()->RemoveFor("Annots");
  ASSERT_TRUE(page->LoadFromBuffer(archive->data(), archive->size()));
  CPdfiumAnnotList* list = page->GetAnnotRenderList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListedSubtypes(*list), subtypes);
  const CPdfiumArray* annots = page->GetPageDict()->GetArrayFor("Annots");
  ASSERT_NE(annots, nullptr);
  // Compared by address: the list must point into the restored Annots array. Equal subtypes alone
  // would also pass with a stale list that still names the dictionaries from before the restore.
  for (size_t i = 0; i < list->Count(); ++i) EXPECT_EQ(list->GetAt(i)->GetAnnotDict(), annots->GetDictAt(i));
}

}  // namespace
