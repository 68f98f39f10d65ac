// The field option and the snapshot lists of options, integers and wide
// strings: walking both ways, comparing and copying places, clones, the
// ids answered and element references.

#include "hostapi/annot/pdf_field_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "tests/support/slot_of.h"

namespace {

// Exercises field options and the snapshot lists that hold them, with no document involved. A list
// hands out enumerators, and an enumerator stands on an element or at the end, with a separate
// flag for whether it has started; most walking tests turn on that flag. Integer lists serve for
// positions, because their elements need no releasing, and option lists for ownership: who holds a
// reference, and what still lives once the list is gone. Objects returned as raw pointers belong
// to the caller.
PdfRef<IPdfFieldIntegerList> Integers(std::vector<int32_t> values) {
  return PdfRef<IPdfFieldIntegerList>(NewFieldIntegerList(std::move(values)));
}

// Consumes the reference it is given and turns null into "<null>", so an empty text and a missing
// one compare differently.
std::wstring Text(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<null>";
}

}  // namespace

TEST(FieldOption, SlotsAreInTheirFixedOrder) {
  // The numbers are positions in each interface's method table. Adding or reordering a method
  // moves those after it and breaks callers that use fixed slots. The enumerator types share one
  // layout: GetCurrent is at 7 for options and integers alike.
  vantrel::testing::ExpectSlots({
      SLOT(IPdfFieldOption, GetValue, 5), SLOT(IPdfFieldOption, SetValue, 6),
      SLOT(IPdfFieldOption, GetLabel, 7), SLOT(IPdfFieldOption, SetLabel, 8),
      SLOT(IPdfFieldOptionList, IsEmpty, 5), SLOT(IPdfFieldOptionList, CreateEnumerator, 6),
      SLOT(IPdfFieldOptionList, CreateEnumeratorAtEnd, 7), SLOT(IPdfFieldOptionList, GetCount, 8),
      SLOT(IPdfFieldOptionEnumerator, MoveNext, 5), SLOT(IPdfFieldOptionEnumerator, MovePrevious, 6),
      SLOT(IPdfFieldOptionEnumerator, GetCurrent, 7), SLOT(IPdfFieldOptionEnumerator, IsSamePosition, 8),
      SLOT(IPdfFieldOptionEnumerator, SetPosition, 9), SLOT(IPdfFieldOptionEnumerator, Clone, 10),
      SLOT(IPdfFieldIntegerEnumerator, GetCurrent, 7), SLOT(IPdfWideStringEnumerator, Clone, 10),
      SLOT(IPdfWideStringList, GetCount, 8),
  });
}

TEST(FieldOption, ValueAndLabelAreCopiesAndNullGivesEmpty) {
  // Label first, value second, as the two checks below confirm.
  PdfRef<IPdfFieldOption> option(NewFieldOption(L"Red", L"r"));
  ASSERT_TRUE(option);
  EXPECT_EQ(Text(option->GetLabel()), L"Red");
  EXPECT_EQ(Text(option->GetValue()), L"r");
  // Plants an error beforehand, so that reading kSuccess afterwards proves SetValue reset it and
  // did not merely leave it alone.
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  EXPECT_TRUE(option->SetValue(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // Null is stored as an empty string: the getter returns a string object of length zero, not
  // null.
  EXPECT_EQ(Text(option->GetValue()), L"");
  PdfRef<IPdfWideString> green(NewWideStringFromCString(L"Green"));
  EXPECT_TRUE(option->SetLabel(green.Get()));
  EXPECT_EQ(Text(option->GetLabel()), L"Green");
  // An id the option does not support is refused; the null out pointer is harmless because nothing
  // is written.
  EXPECT_FALSE(option->QueryInterface(kPdfFieldItemListId, nullptr));
}

TEST(FieldOption, EmptyListWalksNowhere) {
  auto list = Integers({});
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->IsEmpty());
  EXPECT_EQ(list->GetCount(), 0u);
  PdfRef<IPdfFieldIntegerEnumerator> forward(list->CreateEnumerator());
  EXPECT_FALSE(forward->MoveNext());
  // With no current element, an integer enumerator answers 0. That looks the same as an element of
  // value 0, so callers must go by the result of the move.
  EXPECT_EQ(forward->GetCurrent(), 0);
  // A new enumerator is needed because `forward` has already started; this checks a step back as
  // the very first move.
  PdfRef<IPdfFieldIntegerEnumerator> fresh(list->CreateEnumerator());
  EXPECT_FALSE(fresh->MovePrevious());
  PdfRef<IPdfFieldIntegerEnumerator> back(list->CreateEnumeratorAtEnd());
  EXPECT_FALSE(back->MovePrevious());
}

TEST(FieldOption, ThreeElementsForwardsBackwardsAndRestart) {
  auto list = Integers({10, 20, 30});
  PdfRef<IPdfFieldIntegerEnumerator> forward(list->CreateEnumerator());
  std::vector<int32_t> seen;
  while (forward->MoveNext()) seen.push_back(forward->GetCurrent());
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30}));
  // Another step past the end neither wraps round to 10 nor starts again.
  EXPECT_FALSE(forward->MoveNext());  // stays at end
  EXPECT_EQ(forward->GetCurrent(), 0);

  // Stands behind the last element, so the first MovePrevious lands on 30 and none is skipped.
  PdfRef<IPdfFieldIntegerEnumerator> back(list->CreateEnumeratorAtEnd());
  seen.clear();
  while (back->MovePrevious()) seen.push_back(back->GetCurrent());
  EXPECT_EQ(seen, (std::vector<int32_t>{30, 20, 10}));
  // Leaving the first element makes it new again: MoveNext starts over.
  ASSERT_TRUE(back->MoveNext());
  EXPECT_EQ(back->GetCurrent(), 10);
}

TEST(FieldOption, ClonesComparesAndCopiesPlacesWithinOneList) {
  auto list = Integers({1, 2, 3});
  PdfRef<IPdfFieldIntegerEnumerator> first(list->CreateEnumerator());
  // Two steps put it on the second element, value 2, so there is room to move either way.
  first->MoveNext();
  first->MoveNext();
  // The clone starts at the same place but moves alone: it goes on to 3 while the original stays
  // on 2.
  PdfRef<IPdfFieldIntegerEnumerator> clone(first->Clone());
  ASSERT_TRUE(clone);
  EXPECT_TRUE(first->IsSamePosition(clone.Get()));
  EXPECT_TRUE(clone->MoveNext());
  EXPECT_EQ(clone->GetCurrent(), 3);
  EXPECT_FALSE(first->IsSamePosition(clone.Get()));
  EXPECT_EQ(first->GetCurrent(), 2);
  EXPECT_FALSE(first->IsSamePosition(nullptr));

  // A never-started enumerator stands at end; copying its place keeps the
  // target's started flag, so the target is then at end, not new.
  PdfRef<IPdfFieldIntegerEnumerator> unstarted(list->CreateEnumerator());
  EXPECT_TRUE(first->SetPosition(unstarted.Get()));
  EXPECT_EQ(first->GetCurrent(), 0);
  // Had the started flag been copied too, this would begin again at 1. Being at the end instead,
  // the enumerator can step back to 3.
  EXPECT_FALSE(first->MoveNext());
  EXPECT_TRUE(first->MovePrevious());
  EXPECT_EQ(first->GetCurrent(), 3);

  // Places of another list are refused, whatever their index.
  auto other = Integers({7, 8, 9});
  PdfRef<IPdfFieldIntegerEnumerator> foreign(other->CreateEnumerator());
  foreign->MoveNext();
  EXPECT_FALSE(first->SetPosition(foreign.Get()));
  EXPECT_FALSE(first->IsSamePosition(foreign.Get()));
  // The refused SetPosition must leave the enumerator where it was, on the last element.
  EXPECT_EQ(first->GetCurrent(), 3);
}

TEST(FieldOption, ListsAnswerTheirOwnIdOnly) {
  auto integers = Integers({1});
  PdfRef<IPdfWideStringList> texts(NewWideStringList({NewWideStringFromCString(L"a")}));
  // Holds its own address as a marker, so a later comparison tells whether QueryInterface wrote to
  // it.
  void* out = &out;
  EXPECT_TRUE(integers->QueryInterface(kPdfFieldItemListId, &out));
  EXPECT_EQ(out, &out);  // a list writes no object
  EXPECT_FALSE(integers->QueryInterface(kPdfWideStringListId, nullptr));
  EXPECT_TRUE(texts->QueryInterface(kPdfWideStringListId, nullptr));
  EXPECT_FALSE(texts->QueryInterface(kPdfFieldItemListId, nullptr));
  PdfRef<IPdfWideStringEnumerator> cursor(texts->CreateEnumerator());
  // The string list's enumerator answers to the same id as the list, but it does write an object,
  // so the marker is replaced.
  EXPECT_TRUE(cursor->QueryInterface(kPdfWideStringListId, &out));
  EXPECT_NE(out, &out);
}

TEST(FieldOption, ObjectElementsOutliveTheirListAndChangesShowThrough) {
  // A plain pointer, because it must outlast the block below; the reference from GetCurrent is
  // released by hand at the end.
  IPdfFieldOption* kept = nullptr;
  {
    PdfRef<IPdfFieldOptionList> list(
        NewFieldOptionList({NewFieldOption(L"One", L"1"), nullptr, NewFieldOption(L"Two", L"2")}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 2u);  // the null element is left out
    PdfRef<IPdfFieldOptionEnumerator> cursor(list->CreateEnumerator());
    ASSERT_TRUE(cursor->MoveNext());
    kept = cursor->GetCurrent();
    PdfRef<IPdfWideString> edited(NewWideStringFromCString(L"uno"));
    // Edits the element the list itself holds. A second enumerator then sees "uno", so GetCurrent
    // gives out the shared object and not a copy.
    kept->SetLabel(edited.Get());
    PdfRef<IPdfFieldOptionEnumerator> again(list->CreateEnumerator());
    again->MoveNext();
    PdfRef<IPdfFieldOption> same(again->GetCurrent());
    EXPECT_EQ(Text(same->GetLabel()), L"uno");
  }
  // The enumerators and list are gone; the element kept its own reference.
  EXPECT_EQ(Text(kept->GetValue()), L"1");
  // Zero means this was the last reference: the list, both enumerators and `same` have given
  // theirs back.
  EXPECT_EQ(kept->Release(), 0);
}

TEST(FieldOption, AnEnumeratorKeepsItsListAlive) {
  IPdfFieldOptionEnumerator* cursor = nullptr;
  {
    PdfRef<IPdfFieldOptionList> list(NewFieldOptionList({NewFieldOption(L"A", L"a")}));
    // The list's own PdfRef ends with this block, so from then on the enumerator's reference is
    // what keeps the elements reachable.
    cursor = list->CreateEnumeratorAtEnd();
  }
  ASSERT_TRUE(cursor->MovePrevious());
  PdfRef<IPdfFieldOption> option(cursor->GetCurrent());
  EXPECT_EQ(Text(option->GetLabel()), L"A");
  cursor->Release();
}
