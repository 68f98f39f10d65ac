// The collections the option objects hand out, their two-way cursors, and
// the read-only in-memory stream.

#include "hostapi/watermark/options/option_collections.h"

#include <gtest/gtest.h>

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "hostapi/watermark/options/read_only_buffer_stream.h"

namespace {

// Reads through ForEachListItem, the library's own walk, and turns the 64-bit items back into
// signed numbers.
std::vector<int64_t> Forward(IPdfList* list) {
  std::vector<int64_t> seen;
  ForEachListItem(list, [&](uint64_t item) { seen.push_back(static_cast<int64_t>(item)); });
  return seen;
}

TEST(OptionCollections, PageIndexSetsWalkBothWays) {
  // Given out of order on purpose: the set must sort them to 2, 5, 9.
  PdfRef<CPageIndexSet> set(NewPageIndexSet({9, 2, 5}));
  EXPECT_EQ(Forward(set.Get()), (std::vector<int64_t>{2, 5, 9}));
  // A reverse cursor starts behind the last element, so the first MovePrevious lands on 9.
  PdfRef<IPdfListIterator> back(set->GetReverseEnumerator());
  std::vector<int64_t> seen;
  while (back->MovePrevious()) seen.push_back(static_cast<int64_t>(back->GetCurrent()));
  EXPECT_EQ(seen, (std::vector<int64_t>{9, 5, 2}));
  // Leaving the first element ends the walk; MoveNext starts again at it.
  EXPECT_FALSE(back->MovePrevious());
  ASSERT_TRUE(back->MoveNext());
  EXPECT_EQ(back->GetCurrent(), 2u);

  PdfRef<IPdfListIterator> cursor(set->GetEnumerator());
  // Two steps put the cursor on 5, the middle element, so the clone has one more element to move
  // to.
  cursor->MoveNext();
  cursor->MoveNext();
  PdfRef<IPdfListIterator> clone(cursor->Clone());
  EXPECT_TRUE(clone->IsSamePosition(cursor.Get()));
  ASSERT_TRUE(clone->MoveNext());
  EXPECT_EQ(clone->GetCurrent(), 9u);
  // The clone moved on to 9 alone; the position is not shared between the two.
  EXPECT_EQ(cursor->GetCurrent(), 5u);
  EXPECT_FALSE(clone->IsSamePosition(cursor.Get()));
  EXPECT_TRUE(clone->SetPosition(cursor.Get()));
  EXPECT_TRUE(clone->IsSamePosition(cursor.Get()));

  // Cursors of another family or another set are refused.
  PdfRef<CPageNumberSet> numbers(NewPageNumberSet());
  // Holds 5, the same value the cursor stands on, so a refusal must come from the collection and
  // not from the item.
  numbers->MutableItems() = {5};
  PdfRef<IPdfListIterator> foreign(numbers->GetEnumerator());
  foreign->MoveNext();
  EXPECT_FALSE(cursor->IsSamePosition(foreign.Get()));
  EXPECT_FALSE(cursor->SetPosition(foreign.Get()));
  PdfRef<CPageIndexSet> other(NewPageIndexSet({5}));
  PdfRef<IPdfListIterator> otherCursor(other->GetEnumerator());
  otherCursor->MoveNext();
  EXPECT_FALSE(cursor->SetPosition(otherCursor.Get()));
  // Null is answered with false, like a foreign cursor.
  EXPECT_FALSE(cursor->IsSamePosition(nullptr));
}

TEST(OptionCollections, EmptyCollectionsAndCursorsThatOutliveTheirCollection) {
  PdfRef<CIntegerList> empty(NewIntegerList());
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(empty->GetCount(), 0u);
  PdfRef<IPdfListIterator> cursor(empty->GetEnumerator());
  EXPECT_FALSE(cursor->MovePrevious());
  EXPECT_FALSE(cursor->MoveNext());
  // Starting from the end makes no difference when there is no element to step back to.
  PdfRef<IPdfListIterator> atEnd(empty->GetReverseEnumerator());
  EXPECT_FALSE(atEnd->MovePrevious());

  // A list keeps order and repeats; negative values come back in the low
  // 32 bits.
  PdfRef<CIntegerList> dashes(NewIntegerList());
  dashes->MutableItems() = {3, 1, 3, -1};
  PdfRef<IPdfListIterator> walk(dashes->GetEnumerator());
  dashes.Reset();  // the cursor keeps the list
  std::vector<uint64_t> seen;
  while (walk->MoveNext()) seen.push_back(walk->GetCurrent());
  EXPECT_EQ(seen, (std::vector<uint64_t>{3, 1, 3, 0xFFFFFFFFu}));
  // After the walk ran off the end, one step back stands on the last element again.
  ASSERT_TRUE(walk->MovePrevious());
  EXPECT_EQ(walk->GetCurrent(), 0xFFFFFFFFu);
}

// An object that notes when its last reference goes.
class Noted final : public CPdfRefCounted<IPdfUnknown> {
 public:
  Noted(int id, std::vector<int>* released) : id_(id), released_(released) {}
  // Adds a reference and drops it again, so the count is unchanged and Release reports how many
  // are left.
  int64_t Count() {
    AddRef();
    return Release();
  }

 private:
  // Private, so an object can only go through Release. The vector is borrowed and must outlive
  // every object that writes to it.
  ~Noted() override { released_->push_back(id_); }
  int id_;
  std::vector<int>* released_;
};

TEST(OptionCollections, ObjectListsHandOutReferencesAndReleaseLastFirst) {
  std::vector<int> released;
  // A new object starts with one reference. It is handed to the list below without AddRef, so the
  // test must not release it.
  auto* first = new Noted(1, &released);
  auto* second = new Noted(2, &released);
  CObjectList* list = NewObjectList();
  list->MutableItems() = {first, second};  // the list takes these references
  {
    PdfRef<IPdfListIterator> cursor(list->GetEnumerator());
    ASSERT_TRUE(cursor->MoveNext());
    // GetCurrent adds a reference for the caller and the PdfRef takes it over; the count of 2 is
    // the list's reference plus this one.
    PdfRef<IPdfUnknown> item(PdfListObject<IPdfUnknown>(cursor->GetCurrent()));
    EXPECT_EQ(item.Get(), static_cast<IPdfUnknown*>(first));
    EXPECT_EQ(first->Count(), 2);
  }
  // Leaving the block dropped the item and the cursor, so the list's reference is the only one
  // left.
  EXPECT_EQ(first->Count(), 1);
  list->Release();
  EXPECT_EQ(released, (std::vector<int>{2, 1}));
}

TEST(OptionCollections, ReadOnlyStreamsClampSeeksAndReads) {
  PdfRef<CReadOnlyBufferStream> stream(new CReadOnlyBufferStream({'a', 'b', 'c', 'd'}));
  struct Case {
    int64_t start, offset;
    int32_t origin;
    int64_t expected;
  };
  // The results stay within 0 and the size 4: 3 - 5 gives 0, and 10 gives 4. Origin 7 is unknown
  // and counts from the start, while origin 2 counts from the end, 4 - 1 = 3. In the last case 1 +
  // INT64_MAX does not fit in 64 bits and must still end at 4.
  const Case cases[] = {{3, -5, 1, 0}, {0, 10, 0, 4}, {2, 0, 7, 0}, {0, -1, 2, 3}, {1, INT64_MAX, 1, 4}};
  for (const Case& c : cases) {
    stream->Seek(c.start, 0);
    EXPECT_EQ(stream->Seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
  }
  stream->Seek(2, 0);
  char buffer[10] = {};
  // Ten bytes are asked for at position 2, but only two are left.
  EXPECT_EQ(stream->Read(buffer, 10), 2u);
  EXPECT_EQ(std::string(buffer, 2), "cd");
  EXPECT_EQ(stream->GetPosition(), 4);
  EXPECT_EQ(stream->Read(buffer, 10), 0u);
  EXPECT_EQ(stream->Write("x", 1), 0u);
  EXPECT_FALSE(stream->SetSize(1));
  EXPECT_EQ(stream->GetSize(), 4);
}

}  // namespace
