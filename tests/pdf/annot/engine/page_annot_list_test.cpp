// Each page's annotation list: its build over the page's Annots compared
// with qpdf on every corpus file, insertion with pop-ups and the index
// forms, removal, the detached handles, re-seating, and hostile lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Looks the array up in the page dictionary anew on each call, so a test sees the current state
// and not a pointer from before an edit. The result is null when the page has no such array.
CPdfiumArray* Annots(annot_test::Document* document, int page = 0) {
  return document->engine->GetPage(page)->GetPageDict()->GetArrayFor("Annots");
}

// Gives the object numbers as they stand in the page's Annots. A direct element counts as 0, which
// no real object has, so it stands out in a comparison.
std::vector<uint32_t> AnnotsNumbers(annot_test::Document* document, int page = 0) {
  std::vector<uint32_t> numbers;
  CPdfiumArray* annots = Annots(document, page);
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    const CPdfiumObject* element = annots->GetObjectAt(i);
    numbers.push_back(element->IsReference() ? element->AsReference()->GetRefObjNum() : 0);
  }
  return numbers;
}

// The counterpart of AnnotsNumbers, read through the list's handles. Tests compare both, because
// the list and the page's array must change in step.
std::vector<uint32_t> ListNumbers(CPageAnnotList* list) {
  std::vector<uint32_t> numbers;
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) numbers.push_back(GetAnnotObjNum(list->GetAnnotAt(i)));
  return numbers;
}

class CorpusAnnotList : public ::testing::TestWithParam<std::string> {};

// Every page's list holds the annotation dictionaries of qpdf's Annots, in
// order, with their numbers and subtypes.
TEST_P(CorpusAnnotList, EqualsQpdfAnnots) {
  const std::string& name = GetParam();
  // Files with the enc- prefix need the user password, except those marked owneronly, which open
  // without one.
  const bool encrypted = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
  auto document = annot_test::LoadCorpus(name, encrypted ? "user" : nullptr);
  // Some corpus files are not meant to load. They are skipped, as are those qpdf refuses, since
  // there is then nothing to compare.
  if (document->result != 0) GTEST_SKIP() << "does not load";
  model_test::QpdfJson qpdf(vantrel::testing::CorpusPath(name), encrypted ? "user" : "");
  if (!qpdf.ok()) GTEST_SKIP() << "qpdf refuses it";
  const std::vector<std::string> pages = qpdf.PageReferences();
  ASSERT_EQ(static_cast<int>(pages.size()), document->engine->GetPageCount());
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::pair<uint32_t, std::string>> expected;
    const JsonValue* annots = qpdf.Get(qpdf.Object(pages[p]), "/Annots");
    // An Annots that is absent or no array leaves the expectation empty, so the list must be empty
    // too.
    for (size_t i = 0; annots && annots->kind == JsonValue::Kind::kArray && i < annots->items.size(); ++i) {
      const JsonValue* element = &annots->items[i];
      const JsonValue* dict = qpdf.Resolve(element);
      // Elements that do not resolve to a dictionary are left out here because the list drops them
      // as well. Counting them would shift each later index.
      if (!dict || dict->kind != JsonValue::Kind::kObject) continue;
      uint32_t number = 0;
      // A reference appears in qpdf's JSON as a string such as "12 0 R", and std::stoul stops at
      // the blank, giving 12. A direct dictionary keeps 0.
      if (element->kind == JsonValue::Kind::kString) number = static_cast<uint32_t>(std::stoul(element->text));
      const JsonValue* subtype = qpdf.Get(dict, "/Subtype");
      expected.push_back({number, subtype && subtype->kind == JsonValue::Kind::kString ? subtype->text : ""});
    }
    CPageAnnotList* list = document->List(static_cast<int>(p));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetAnnotCount(), static_cast<int32_t>(expected.size())) << "page " << p;
    for (size_t i = 0; i < expected.size(); ++i) {
      CAnnotHandle* handle = list->GetAnnotAt(static_cast<int32_t>(i));
      ASSERT_NE(handle, nullptr);
      // For a direct dictionary qpdf knows no number, while the list gives it one of its own, so
      // only references can be compared.
      if (expected[i].first) {
        EXPECT_EQ(GetAnnotObjNum(handle), expected[i].first) << "page " << p << " #" << i;
      }
      // qpdf writes names with their slash, so "/Square" is cut to "Square" before the comparison.
      const std::string subtype = expected[i].second.empty() ? "" : expected[i].second.substr(1);
      // Code 0 stands for a subtype the engine does not know. The expected name is then empty,
      // whatever the file says.
      EXPECT_STREQ(AnnotSubtypeName(GetAnnotSubtypeCodeOfHandle(handle)),
                   GetAnnotSubtypeCodeOfHandle(handle) ? subtype.c_str() : "")
          << "page " << p << " #" << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusAnnotList, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const auto& info) { return model_test::ParamName(info.param); });

TEST(PageAnnotList, BuildKeepsDictionariesOnlyAndMakesThemIndirect) {
  // The array holds a number, a null and two direct dictionaries. Only the dictionaries may
  // remain, so the count falls from four to two.
  auto document = annot_test::AnnotPage(
      "5 null << /Type /Annot /Subtype /Square /Rect [0 0 1 1] >> << /Type /Annot /Subtype /Text >>", {"null"});
  ASSERT_EQ(document->result, 0);
  CPageAnnotList* list = document->List(0);
  ASSERT_EQ(list->GetAnnotCount(), 2);
  const std::vector<uint32_t> numbers = AnnotsNumbers(document.get());
  ASSERT_EQ(numbers.size(), 2u);
  // A number other than 0 shows that the array element is now a reference.
  EXPECT_NE(numbers[0], 0u);
  EXPECT_NE(numbers[1], 0u);
  EXPECT_EQ(ListNumbers(list), numbers);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(list->GetAnnotAt(0)), kAnnotSquare);
  EXPECT_EQ(list->GetAnnotAt(-1), nullptr);
  EXPECT_EQ(list->GetAnnotAt(2), nullptr);
}

TEST(PageAnnotList, BuildMendsAWrongPAndLeavesAMissingOne) {
  auto document = annot_test::AnnotPage("4 0 R 5 0 R", {"<< /Type /Annot /Subtype /Square /P 5 0 R >>",
                                                         "<< /Type /Annot /Subtype /Popup >>"});
  CPageAnnotList* list = document->List(0);
  ASSERT_EQ(list->GetAnnotCount(), 2);
  const CPdfiumDictionary* page = document->engine->GetPage(0)->GetPageDict();
  // The Square's P named object 5, an annotation, and the build has set it to the page that lists
  // it.
  EXPECT_EQ(list->GetAnnotAt(0)->GetDict()->GetDictFor("P"), page);
  EXPECT_FALSE(list->GetAnnotAt(1)->GetDict()->KeyExist("P"));
  EXPECT_EQ(GetAnnotPageIndex(list->GetAnnotAt(0), document->engine.get()), 0);
  // The index is found through P alone. Without P the answer is -1, even though the annotation is
  // in the page's list.
  EXPECT_EQ(GetAnnotPageIndex(list->GetAnnotAt(1), document->engine.get()), -1);
  // A P that leads to a dictionary which is no page also gives -1.
  list->GetAnnotAt(1)->GetDict()->SetFor("P", list->GetAnnotAt(0)->GetDict(), document->pdf());
  EXPECT_EQ(GetAnnotPageIndex(list->GetAnnotAt(1), document->engine.get()), -1);
}

// A page with a Square (4) and a Text (5) that has a pop-up (6) not yet
// listed.
std::unique_ptr<annot_test::Document> ThreeAnnots() {
  return annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>",
                                         "<< /Type /Annot /Subtype /Text /Rect [20 20 30 30] /Popup 6 0 R >>",
                                         "<< /Type /Annot /Subtype /Popup /Rect [40 40 90 90] >>"});
}

// Makes a new handle on each call, so two calls with one number give two handles over the same
// dictionary. The number must name a dictionary, since nothing is checked here. Unless a list
// takes the handle, the caller has to destroy it.
CAnnotHandle* HandleOf(annot_test::Document* document, uint32_t number) {
  auto* dict = document->pdf()->GetOrParseIndirectObject(number)->AsDictionary();
  return NewAnnotHandle(new CPdfiumAnnot(dict, document->pdf()), true);
}

TEST(PageAnnotList, InsertListsThePopupAfterItsAnnotation) {
  auto document = ThreeAnnots();
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* text = HandleOf(document.get(), 5);
  // The result is the index of the annotation itself, here 1 after the Square. The pop-up is
  // listed as well but does not show in the result.
  EXPECT_EQ(list->InsertAnnot(text, document->pdf(), true), 1);
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{4, 5, 6}));
  EXPECT_EQ(AnnotsNumbers(document.get()), (std::vector<uint32_t>{4, 5, 6}));
  // Insertion clears the flag, and removal sets it again, as the removal test shows.
  EXPECT_FALSE(text->owns);
  CPdfiumDictionary* popup = document->pdf()->GetOrParseIndirectObject(6)->AsDictionary();
  // The file gave the pop-up no Parent, so insertion has to write it along with the annotation's
  // P.
  EXPECT_EQ(popup->GetDictFor("Parent"), text->GetDict());
  EXPECT_EQ(text->GetDict()->GetDictFor("P"), document->engine->GetPage(0)->GetPageDict());
  // Listed already, by pointer or by number.
  EXPECT_EQ(list->InsertAnnot(text, document->pdf(), true), -1);
  CAnnotHandle* again = HandleOf(document.get(), 5);
  EXPECT_EQ(list->InsertAnnot(again, document->pdf(), true), -1);
  // A refused handle stays with the caller, so it is destroyed here. The handle text belongs to
  // the list by now and must not be.
  DestroyAnnotHandle(again);
  EXPECT_EQ(list->GetAnnotCount(), 3);
}

// The list starts with one annotation, so 0 and 1 are the valid places. A negative index n stands
// for place -1 - n: -1 gives 0 and -2 gives 1, while -3 gives 2, which is past the end and refused
// like a plain 2.
TEST(PageAnnotList, IndexForms) {
  struct Case {
    int32_t index;
    int32_t result;
    std::vector<uint32_t> order;
  };
  const Case cases[] = {
      {-1, 0, {5, 6, 4}}, {-2, 1, {4, 5, 6}}, {0, 0, {5, 6, 4}}, {1, 1, {4, 5, 6}}, {2, -1, {4}}, {-3, -1, {4}},
  };
  // Each case starts from a new document, because a successful insertion changes both the list and
  // the objects.
  for (const Case& c : cases) {
    auto document = ThreeAnnots();
    CPageAnnotList* list = document->List(0);
    CAnnotHandle* text = HandleOf(document.get(), 5);
    EXPECT_EQ(list->InsertAnnotAt(c.index, text, document->pdf(), true), c.result) << c.index;
    EXPECT_EQ(ListNumbers(list), c.order) << c.index;
    EXPECT_EQ(AnnotsNumbers(document.get()), c.order) << c.index;
    // Only a refused handle is still the test's to destroy.
    if (c.result < 0) DestroyAnnotHandle(text);
  }
}

TEST(PageAnnotList, RemovalTakesThePopupAndKeepsHandlesValid) {
  auto document = ThreeAnnots();
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* text = HandleOf(document.get(), 5);
  ASSERT_EQ(list->InsertAnnot(text, document->pdf(), true), 1);
  // The list made this handle itself when it listed the pop-up. It is fetched now so that its
  // survival can be checked after the removal.
  CAnnotHandle* popup = list->GetAnnotAt(2);
  // The count is 3, so index 3 is just past the end.
  EXPECT_FALSE(list->RemoveAnnot(3));
  // Removing the Text at index 1 also takes the pop-up at index 2, and only the Square is left.
  EXPECT_TRUE(list->RemoveAnnot(1));
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{4}));
  EXPECT_EQ(AnnotsNumbers(document.get()), (std::vector<uint32_t>{4}));
  EXPECT_FALSE(text->GetDict()->KeyExist("P"));
  // Both handles are detached, owned by the list, and still usable.
  EXPECT_EQ(list->GetDetachedCount(), 2u);
  EXPECT_TRUE(text->owns);
  EXPECT_EQ(list->FindDetachedAnnot(5), text);
  EXPECT_EQ(list->FindDetachedAnnot(6), popup);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(popup), kAnnotPopup);

  // A fresh handle over the same dictionary brings the old handles back.
  CAnnotHandle* fresh = HandleOf(document.get(), 5);
  // The call succeeds with index 1, but the handle listed is the old one. Code that keeps using
  // its own pointer after an insertion should look the handle up again.
  EXPECT_EQ(list->InsertAnnot(fresh, document->pdf(), false), 1);
  EXPECT_EQ(list->GetAnnotAt(1), text);
  EXPECT_EQ(list->GetAnnotAt(2), popup);
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{4, 5, 6}));
  // The handle passed in now waits among the detached ones in place of the old. It belongs to the
  // list, so the test does not destroy it.
  EXPECT_EQ(list->FindDetachedAnnot(5), fresh);
}

TEST(PageAnnotList, RemoveByHandleAndLookups) {
  auto document = ThreeAnnots();
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* square = list->GetAnnotAt(0);
  // A second handle for the listed Square. The lookups below have to match by number or
  // dictionary, as the handle pointers differ.
  CAnnotHandle* sameNumber = HandleOf(document.get(), 4);
  EXPECT_EQ(list->IndexOfAnnot(sameNumber), 0);
  EXPECT_EQ(list->FindAnnotByObjNum(4), square);
  EXPECT_EQ(list->FindAnnotByDict(sameNumber->GetDict()), square);
  EXPECT_EQ(list->FindAnnotByPlatformAnnot(sameNumber->annot), square);
  EXPECT_TRUE(list->RemoveAnnotHandle(sameNumber));
  // A second removal finds nothing in the list and reports false. The detached handle does not
  // count as listed.
  EXPECT_FALSE(list->RemoveAnnotHandle(sameNumber));
  EXPECT_EQ(list->GetAnnotCount(), 0);
  // Taking a detached handle passes its ownership to the caller, so the next search finds nothing
  // and the test has to destroy it.
  EXPECT_EQ(list->TakeDetachedAnnot(4), square);
  EXPECT_EQ(list->FindDetachedAnnot(4), nullptr);
  DestroyAnnotHandle(square);
  // This handle only served as a search key and was never inserted, so it is still the test's own.
  DestroyAnnotHandle(sameNumber);
}

TEST(PageAnnotList, ReplacingTheDictionaryAtAnIndex) {
  auto document = ThreeAnnots();
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* square = list->GetAnnotAt(0);
  auto* square4 = document->pdf()->GetOrParseIndirectObject(4)->AsDictionary();
  // Setting the dictionary that is already there succeeds and keeps the handle, so pointers held
  // elsewhere stay good.
  EXPECT_TRUE(list->SetAnnotDictAt(0, square4));
  EXPECT_EQ(list->GetAnnotAt(0), square);
  auto* popup = document->pdf()->GetOrParseIndirectObject(6)->AsDictionary();
  EXPECT_TRUE(list->SetAnnotDictAt(0, popup));
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{6}));
  EXPECT_EQ(AnnotsNumbers(document.get()), (std::vector<uint32_t>{6}));
  // Another dictionary means another handle. The old one is detached but still answers for the
  // Square, as the next line shows.
  EXPECT_EQ(list->FindDetachedAnnot(4), square);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(square), kAnnotSquare);
  // The list has one entry, so 1 is already out of range. Replacement does not append.
  EXPECT_FALSE(list->SetAnnotDictAt(1, popup));
  EXPECT_FALSE(list->SetAnnotDictAt(-1, popup));
  EXPECT_FALSE(list->SetAnnotDictAt(0, nullptr));
  // Here the place is found by the number it holds now, 6, and object 4 returns to it. A number
  // not in the list, such as 99, changes nothing.
  EXPECT_TRUE(list->SetAnnotDictByObjNum(6, square4));
  EXPECT_FALSE(list->SetAnnotDictByObjNum(99, square4));
}

TEST(PageAnnotList, CreatedAnnotationsInsertAndPopupsCome) {
  auto document = ThreeAnnots();
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* note = CreateTextAnnot(document->pdf());
  // The result is the place the new annotation took: 0, with the Square moved behind it.
  ASSERT_EQ(list->InsertAnnotBefore(list->GetAnnotAt(0), note, document->pdf(), true), 0);
  CAnnotHandle* popup = GetOrCreatePopup(note, list);
  ASSERT_NE(popup, nullptr);
  // The second call must find the first pop-up again. Otherwise each call would add another one
  // and the count below would pass 3.
  EXPECT_EQ(GetOrCreatePopup(note, list), popup);
  EXPECT_EQ(list->GetAnnotCount(), 3);
  EXPECT_EQ(note->GetDict()->GetDictFor("Popup"), popup->GetDict());
  EXPECT_EQ(popup->GetDict()->GetDictFor("Parent"), note->GetDict());
  EXPECT_EQ(list->FindPopupOfHandle(note), popup);
  EXPECT_EQ(GetOrCreatePopup(list->GetAnnotAt(2), list), nullptr);  // a pop-up has none
}

TEST(PageAnnotListHostile, HundredThousandAnnotations) {
  std::string annots;
  // The dictionaries are direct, so the build has to make an indirect object for each of them and
  // replace the element in the array.
  for (int i = 0; i < 100000; ++i) annots += "<< /Subtype /Square /Rect [0 0 1 1] >> ";
  auto document = annot_test::AnnotPage(annots, {"null"});
  ASSERT_EQ(document->result, 0);
  CPageAnnotList* list = document->List(0);
  ASSERT_EQ(list->GetAnnotCount(), 100000);
  // An index in the middle makes both the list and the page's array close a gap, and the two
  // counts below must agree.
  EXPECT_TRUE(list->RemoveAnnot(50000));
  EXPECT_EQ(list->GetAnnotCount(), 99999);
  EXPECT_EQ(Annots(document.get())->GetCount(), 99999u);
}

TEST(PageAnnotListHostile, PopupLoopsEnd) {
  // 4 and 5 name each other as pop-ups; 6 names itself.
  auto document = annot_test::AnnotPage("4 0 R 5 0 R 6 0 R",
                                        {"<< /Type /Annot /Subtype /Text /Popup 5 0 R >>",
                                         "<< /Type /Annot /Subtype /Text /Popup 4 0 R >>",
                                         "<< /Type /Annot /Subtype /Text /Popup 6 0 R >>"});
  CPageAnnotList* list = document->List(0);
  ASSERT_EQ(list->GetAnnotCount(), 3);
  // Removing 4 takes its pop-up 5, whose own pop-up is 4 again. The removal has to stop there and
  // leave 6 alone.
  EXPECT_TRUE(list->RemoveAnnot(0));
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{6}));
  // Object 6 is its own pop-up and must be removed just once.
  EXPECT_TRUE(list->RemoveAnnot(0));
  EXPECT_EQ(list->GetAnnotCount(), 0);
  CAnnotHandle* back = HandleOf(document.get(), 4);
  EXPECT_EQ(list->InsertAnnot(back, document->pdf(), false), 0);
  // Insertion follows the same loop: 4 brings 5 back, and 5 must not bring 4 a second time.
  EXPECT_EQ(ListNumbers(list), (std::vector<uint32_t>{4, 5}));
}

TEST(PageAnnotListDamage, DamagedFilesGiveCleanLists) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    auto document = annot_test::LoadCorpus(name);
    // A file that does not load passes, because the loop never starts. Damage may cost the
    // document, but what does load must give a usable list.
    for (int page = 0; document->result == 0 && page < document->engine->GetPageCount(); ++page) {
      CPageAnnotList* list = document->List(page);
      if (!list) continue;
      // Going from the end, a pop-up listed after its annotation is already gone when the
      // annotation's turn comes, so the indexes still to visit stay valid.
      for (int32_t i = list->GetAnnotCount(); i-- > 0;) EXPECT_TRUE(list->RemoveAnnot(i)) << name;
    }
  }
}

}  // namespace
