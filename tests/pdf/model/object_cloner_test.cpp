// The object cloner: links followed or left out by the options, shared and
// cyclic objects copied once, widget fields merged, streams copied with
// their encoded bytes, and long reference chains.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"

namespace {

using model_test::ObjectText;
using model_test::PutObject;

CloneOptions Options(bool keepParent, bool allowPages, bool merge, bool keepUnresolved, bool skipKids,
                     bool keepBeads) {
  return CloneOptions{keepParent, allowPages, merge, keepUnresolved, skipKids, keepBeads};
}

// The dictionary an indirect copy (or a reference to one) stands for.
CPdfiumDictionary* DictOf(CPdfiumObject* object) {
  CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  return direct ? direct->GetDict() : nullptr;
}

TEST(ObjectClonerTest, SelfReferenceEndsAndPointsAtTheCopy) {
  CPdfiumObjectList source;
  CPdfiumObjectList target;
  CPdfiumObject* loop = PutObject(&source, 7, "<< /Self 7 0 R /Name /Loop >>");
  PdfObjectPtr copy = CObjectCloner(loop).Clone(&target, CloneOptions{});
  ASSERT_TRUE(copy);
  ASSERT_NE(copy->GetObjNum(), 0u);
  const CPdfiumObject* self = copy->GetDict()->GetObjectFor("Self");
  ASSERT_TRUE(self && self->IsReference());
  EXPECT_EQ(self->AsReference()->GetRefObjNum(), copy->GetObjNum());
  EXPECT_EQ(self->AsReference()->GetObjList(), &target);
  EXPECT_EQ(target.GetLoadedCount(), 1u);
}

TEST(ObjectClonerTest, PagesAreLeftOutUnlessAllowed) {
  CPdfiumObjectList source;
  PutObject(&source, 1, "<< /Type /Page /MediaBox [0 0 10 10] >>");
  CPdfiumObject* annot = PutObject(&source, 2, "<< /Type /Annot /Subtype /Link /P 1 0 R /Dest [1 0 R /XYZ 0 792 0] >>");

  CPdfiumObjectList target;
  PdfObjectPtr plain = CObjectCloner(annot).Clone(&target, CloneOptions{});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->GetDict()->KeyExist("P"));
  EXPECT_EQ(ObjectText(plain->GetDict()->GetObjectFor("Dest")), "[null /XYZ 0 792 0]");

  CPdfiumObjectList allowed;
  PdfObjectPtr withPages = CObjectCloner(annot).Clone(&allowed, Options(false, true, false, false, false, false));
  ASSERT_TRUE(withPages);
  EXPECT_EQ(DictOf(withPages->GetDict()->GetObjectFor("P"))->GetNameFor("Type"), "Page");
  EXPECT_EQ(withPages->GetDict()->GetArrayFor("Dest")->GetDictAt(0), DictOf(withPages->GetDict()->GetObjectFor("P")));
  // A page itself is refused as the source.
  EXPECT_FALSE(CObjectCloner(source.GetIndirectObject(1)).Clone(&target, CloneOptions{}));
}

TEST(ObjectClonerTest, OptionsDecideParentKidsAndBeads) {
  struct Case {
    CloneOptions options;
    bool parent, kids, beads;
  };
  const Case cases[] = {
      {Options(false, false, false, false, false, false), false, true, false},
      {Options(true, false, false, false, false, false), true, true, false},
      {Options(false, false, false, false, true, false), false, false, false},
      {Options(false, false, false, false, false, true), false, true, true},
  };
  for (const Case& c : cases) {
    CPdfiumObjectList source;
    PutObject(&source, 1, "<< /T (root) >>");
    PutObject(&source, 3, "<< /T (kid) >>");
    CPdfiumObject* node = PutObject(&source, 2, "<< /Parent 1 0 R /Kids [3 0 R] /B [3 0 R] /T (node) >>");
    CPdfiumObjectList target;
    PdfObjectPtr copy = CObjectCloner(node).Clone(&target, c.options);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetDict()->KeyExist("Parent"), c.parent);
    EXPECT_EQ(copy->GetDict()->KeyExist("Kids"), c.kids);
    EXPECT_EQ(copy->GetDict()->KeyExist("B"), c.beads);
    EXPECT_EQ(copy->GetDict()->GetUnicodeTextFor("T"), L"node");
  }
}

TEST(ObjectClonerTest, UnresolvedReferencesBecomeNullOrKeepTheirNumber) {
  CPdfiumObjectList source;
  CPdfiumObject* holder = PutObject(&source, 1, "[5 0 R 1]");
  CPdfiumObjectList target;
  PdfObjectPtr dropped = CObjectCloner(holder).Clone(&target, CloneOptions{});
  EXPECT_EQ(ObjectText(dropped.get()), "[null 1]");
  // A missing object is no copy either way; a refused page keeps its number.
  PutObject(&source, 2, "<< /Type /Page >>");
  CPdfiumObject* pageHolder = PutObject(&source, 3, "[2 0 R 5 0 R]");
  CPdfiumObjectList kept;
  PdfObjectPtr keep = CObjectCloner(pageHolder).Clone(&kept, Options(false, false, false, true, false, false));
  EXPECT_EQ(ObjectText(keep.get()), "[2 0 R null]");
}

TEST(ObjectClonerTest, SharedMapCopiesASharedFontOnce) {
  CPdfiumObjectList source;
  PutObject(&source, 9, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  CPdfiumObject* first = PutObject(&source, 1, "<< /Font << /F1 9 0 R >> >>");
  CPdfiumObject* second = PutObject(&source, 2, "<< /Font << /F9 9 0 R >> >>");
  CPdfiumObjectList target;
  CloneNumberMap map;
  PdfObjectPtr a = CObjectCloner(first).Clone(&target, CloneOptions{}, &map);
  PdfObjectPtr b = CObjectCloner(second).Clone(&target, CloneOptions{}, &map);
  ASSERT_TRUE(a && b);
  const CPdfiumDictionary* fontA = a->GetDict()->GetDictFor("Font")->GetDictFor("F1");
  const CPdfiumDictionary* fontB = b->GetDict()->GetDictFor("Font")->GetDictFor("F9");
  ASSERT_TRUE(fontA);
  EXPECT_EQ(fontA, fontB);
  EXPECT_EQ(target.GetLoadedCount(), 3u);
  // Without a shared map each clone makes its own font.
  PdfObjectPtr c = CObjectCloner(second).Clone(&target, CloneOptions{});
  EXPECT_NE(c->GetDict()->GetDictFor("Font")->GetDictFor("F9"), fontA);
}

TEST(ObjectClonerTest, WidgetTakesInItsFieldEntries) {
  CPdfiumObjectList source;
  PutObject(&source, 1, "<< /FT /Tx /T (name) /V (Ann) /Ff 2 /MaxLen 20 /AA << /K 4 0 R >> /Kids [2 0 R] >>");
  CPdfiumObject* widget = PutObject(&source, 2, "<< /Type /Annot /Subtype /Widget /Parent 1 0 R /Rect [0 0 9 9] >>");
  PutObject(&source, 4, "<< /S /JavaScript /JS (1) >>");
  CPdfiumObjectList target;
  PdfObjectPtr copy = CObjectCloner(widget).Clone(&target, kArchiveCloneOptions);
  ASSERT_TRUE(copy);
  const CPdfiumDictionary* merged = copy->GetDict();
  EXPECT_FALSE(merged->KeyExist("Parent"));
  EXPECT_EQ(merged->GetNameFor("FT"), "Tx");
  EXPECT_EQ(merged->GetUnicodeTextFor("T"), L"name");
  EXPECT_EQ(merged->GetUnicodeTextFor("V"), L"Ann");
  EXPECT_EQ(merged->GetIntegerFor("Ff"), 2);
  EXPECT_EQ(merged->GetIntegerFor("MaxLen"), 20);
  ASSERT_TRUE(merged->GetDictFor("AA"));
  EXPECT_TRUE(merged->GetDictFor("AA")->IsEmpty());
  EXPECT_EQ(merged->GetRectFor("Rect").right, 9.0f);
  // A widget met again through the same map is the same copy.
  CloneNumberMap map;
  PdfObjectPtr once = CObjectCloner(widget).Clone(&target, kArchiveCloneOptions, &map);
  PdfObjectPtr twice = CObjectCloner(widget).Clone(&target, kArchiveCloneOptions, &map);
  EXPECT_EQ(once.get(), twice.get());
}

TEST(ObjectClonerTest, StreamKeepsItsEncodedBytesAndFilter) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  CPdfiumObject* content = document.GetPdfDocument()->GetOrParseIndirectObject(30);
  ASSERT_TRUE(content && content->IsStream());
  std::vector<uint8_t> original;
  ASSERT_TRUE(content->AsStream()->GetRawData(&original));

  CPdfiumObjectList target;
  PdfObjectPtr copy = CObjectCloner(content).Clone(&target, CloneOptions{});
  ASSERT_TRUE(copy && copy->IsStream());
  std::vector<uint8_t> copied;
  ASSERT_TRUE(copy->AsStream()->GetRawData(&copied));
  EXPECT_EQ(copied, original);
  EXPECT_EQ(ObjectText(copy->GetDict()->GetObjectFor("Filter")), "[/ASCII85Decode /FlateDecode]");
  EXPECT_EQ(copy->GetDict()->GetIntegerFor("Length"), static_cast<int>(original.size()));
  std::vector<uint8_t> decodedOriginal;
  std::vector<uint8_t> decodedCopy;
  ASSERT_TRUE(content->AsStream()->GetDecodedData(1 << 20, &decodedOriginal));
  ASSERT_TRUE(copy->AsStream()->GetDecodedData(1 << 20, &decodedCopy));
  EXPECT_EQ(decodedCopy, decodedOriginal);
}

TEST(ObjectClonerTest, LongReferenceChainTakesNoStack) {
  // An outline-like chain of 200,000 items linked by Next.
  constexpr uint32_t kItems = 200000;
  CPdfiumObjectList source;
  for (uint32_t i = 1; i <= kItems; ++i) {
    std::string next = i < kItems ? " /Next " + std::to_string(i + 1) + " 0 R" : "";
    PutObject(&source, i, "<< /Title (item)" + next + " >>");
  }
  CPdfiumObjectList target;
  PdfObjectPtr copy = CObjectCloner(source.GetIndirectObject(1)).Clone(&target, CloneOptions{});
  ASSERT_TRUE(copy);
  EXPECT_EQ(target.GetLoadedCount(), kItems);
}

TEST(ObjectClonerTest, MissingSourceOrTargetGivesNull) {
  CPdfiumObjectList list;
  auto number = model_test::ParseObject(&list, "12");
  EXPECT_FALSE(CObjectCloner(nullptr).Clone(&list, CloneOptions{}));
  EXPECT_FALSE(CObjectCloner(number.get()).Clone(nullptr, CloneOptions{}));
  auto null = model_test::ParseObject(&list, "null");
  EXPECT_FALSE(CObjectCloner(null.get()).Clone(&list, CloneOptions{}));
  PdfObjectPtr direct = CObjectCloner(number.get()).Clone(&list, CloneOptions{});
  ASSERT_TRUE(direct);
  EXPECT_TRUE(direct->IsDirect());
  EXPECT_EQ(direct->GetInteger(), 12);
}

}  // namespace
