// The watermark creator as a host reaches it (factory slot 11) and the text
// pieces it makes: types, values, copies and comparisons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_watermark_creator.h"
#include "tests/support/public_strings.h"

namespace {

using vantrel::testing::TakeWide;

// Plays the host's side of the text piece interfaces: small string and list classes carry
// arguments in, and a fixture obtains the creator from a fresh factory for every test. Values
// travel through HostWide into a literal piece, and pieces travel through HostPieces and its
// cursor into a group, which is then read back, cloned or compared. HostWide and HostPieces keep
// bare pointers, so a test must hold the text and the pieces for as long as these helpers are in
// use.
class HostWide final : public CPdfRefCounted<IPdfWideString> {
 public:
  HostWide(const wchar_t* text, uint32_t length) : text_(text), length_(length) {}
  const wchar_t* GetString() override { return text_; }
  uint32_t GetLength() override { return length_; }

 private:
  const wchar_t* text_;
  uint32_t length_;
};

// A host list of pieces; it may refuse to hand out a cursor.
class HostPieces final : public CPdfRefCounted<IPdfList> {
 public:
  // Takes no reference on the pieces; the caller's PdfRefs keep them alive. With cursors false the
  // list still reports its count but GetEnumerator answers null.
  explicit HostPieces(std::vector<IPdfTextPiece*> pieces, bool cursors = true)
      : pieces_(std::move(pieces)), cursors_(cursors) {}
  bool IsEmpty() override { return pieces_.empty(); }
  IPdfListIterator* GetEnumerator() override { return cursors_ ? new Cursor(this) : nullptr; }
  IPdfListIterator* GetReverseEnumerator() override { return nullptr; }
  uint64_t GetCount() override { return pieces_.size(); }

 private:
  class Cursor final : public CPdfRefCounted<IPdfListIterator> {
   public:
    explicit Cursor(HostPieces* list) : list_(list) {}
    // Steps first and tests afterwards, starting from -1. For two pieces the calls reach 0 and 1
    // with true, then 2 with false.
    bool MoveNext() override { return ++at_ < static_cast<int>(list_->pieces_.size()); }
    bool MovePrevious() override { return false; }
    // Valid only after MoveNext has returned true, because the index starts at -1 and is not
    // checked here.
    uint64_t GetCurrent() override {
      IPdfTextPiece* piece = list_->pieces_[static_cast<size_t>(at_)];
      // The number returned carries a reference of its own, which the receiver has to release;
      // without this the list's piece would lose a reference that belongs to the test.
      piece->AddRef();
      return reinterpret_cast<uintptr_t>(piece);
    }
    bool IsSamePosition(IPdfListIterator*) override { return false; }
    bool SetPosition(IPdfListIterator*) override { return false; }
    IPdfListIterator* Clone() override { return nullptr; }

   private:
    // A bare pointer: the list must outlive its cursors.
    HostPieces* list_;
    int at_ = -1;
  };
  std::vector<IPdfTextPiece*> pieces_;
  bool cursors_;
};

class TextPieces : public testing::Test {
 protected:
  void SetUp() override {
    factory_ = CreateFactory();
    creator_.Reset();
    creator_ = PdfRef<IPdfWatermarkCreator>(factory_->CreateWatermarkCreator());
    // A fatal failure in SetUp keeps the test body from running, so the tests may use creator_
    // without checking it.
    ASSERT_TRUE(creator_);
  }
  void TearDown() override {
    // The creator is let go while the factory is still held. The factory is a bare pointer and
    // needs its Release by hand.
    creator_.Reset();
    factory_->Release();
  }

  // Uses kPdfLengthToNul, so the text ends at its first NUL. The argument object goes away on
  // return and the piece has to keep the text itself.
  PdfRef<IPdfLiteralTextPiece> Literal(const wchar_t* text) {
    PdfRef<IPdfLiteralTextPiece> piece(creator_->CreateLiteralTextPiece());
    PdfRef<HostWide> argument(new HostWide(text, kPdfLengthToNul));
    EXPECT_TRUE(piece->SetText(argument.Get()));
    return piece;
  }
  // The host list ends with this call, yet the group keeps its pieces, since it walks the list
  // during SetPieces.
  PdfRef<IPdfTextPieceGroup> Group(std::vector<IPdfTextPiece*> pieces) {
    PdfRef<IPdfTextPieceGroup> group(creator_->CreateTextPieceGroup());
    PdfRef<HostPieces> list(new HostPieces(std::move(pieces)));
    EXPECT_TRUE(group->SetPieces(list.Get()));
    return group;
  }

  IPdfFactory* factory_ = nullptr;
  PdfRef<IPdfWatermarkCreator> creator_;
};

TEST_F(TextPieces, TheCreatorMakesEachPieceWithItsType) {
  struct Case {
    const char* name;
    // A lambda converts to this pointer type only if its return type is exactly IPdfTextPiece*,
    // which is why the entries spell it out although the creator returns derived interfaces.
    IPdfTextPiece* (*make)(IPdfWatermarkCreator*);
    uint32_t type;
  };
  const Case cases[] = {
      {"literal", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreateLiteralTextPiece(); }, 1},
      {"number", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreateNumberFieldPiece(9); }, 0},
      {"date", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreateDateGroup(); }, 2},
      {"bates", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreateBatesGroup(); }, 4},
      {"page", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreatePageGroup(); }, 3},
      {"plain", [](IPdfWatermarkCreator* c) -> IPdfTextPiece* { return c->CreateTextPieceGroup(); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfTextPiece> piece(c.make(creator_.Get()));
    ASSERT_TRUE(piece);
    EXPECT_EQ(GetPdfLastError(), 0u);
    EXPECT_EQ(piece->GetPieceType(), c.type);
  }
  // The 9 comes back unchanged as the field kind, while the piece type stays 0. Form sources
  // likewise keep their 7 apart from the source type 1.
  PdfRef<IPdfNumberFieldPiece> field(creator_->CreateNumberFieldPiece(9));
  EXPECT_EQ(field->GetFieldKind(), 9u);
  EXPECT_EQ(field->GetValue(), 0u);
  EXPECT_EQ(field->GetWidth(), 0u);
  PdfRef<IPdfWatermarkFormSource> form(creator_->CreateFormSource(7));
  EXPECT_EQ(form->GetKind(), 7u);
  EXPECT_EQ(form->GetSourceType(), 1u);
}

TEST_F(TextPieces, LiteralTextsCopyTheirArgumentAndRefuseNull) {
  PdfRef<IPdfLiteralTextPiece> piece(creator_->CreateLiteralTextPiece());
  EXPECT_EQ(TakeWide(piece->GetText()), L"");
  EXPECT_FALSE(piece->SetText(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  // Five characters count a, b, the NUL, c and d; the closing NUL of the literal is not among
  // them. Measured up to the first NUL, the same array gives two.
  const wchar_t withNul[] = L"ab\0cd";
  PdfRef<HostWide> counted(new HostWide(withNul, 5));
  ASSERT_TRUE(piece->SetText(counted.Get()));
  EXPECT_EQ(TakeWide(piece->GetText()), std::wstring(withNul, 5));  // NULs kept when counted
  PdfRef<HostWide> measured(new HostWide(withNul, kPdfLengthToNul));
  ASSERT_TRUE(piece->SetText(measured.Get()));
  EXPECT_EQ(TakeWide(piece->GetText()), L"ab");
  // A null buffer with a length of 4 is accepted as an empty text and replaces the earlier "ab"; a
  // null string object, in contrast, is refused.
  PdfRef<HostWide> nullText(new HostWide(nullptr, 4));
  ASSERT_TRUE(piece->SetText(nullText.Get()));
  EXPECT_EQ(TakeWide(piece->GetText()), L"");

  PdfRef<IPdfLiteralTextPiece> a = Literal(L"Page ");
  PdfRef<IPdfTextPiece> copy(a->Clone());
  EXPECT_TRUE(a->IsEqual(copy.Get()));
  // The trailing space counts, so "Page " and "Page" differ.
  EXPECT_FALSE(a->IsEqual(Literal(L"Page").Get()));
  EXPECT_FALSE(a->IsEqual(nullptr));
  PdfRef<IPdfNumberFieldPiece> field(creator_->CreateNumberFieldPiece(1));
  EXPECT_FALSE(a->IsEqual(field.Get()));  // another type
}

TEST_F(TextPieces, NumberFieldsCompareKindValueAndWidth) {
  PdfRef<IPdfNumberFieldPiece> a(creator_->CreateNumberFieldPiece(4));
  a->SetValue(7);
  a->SetWidth(3);
  PdfRef<IPdfTextPiece> copy(a->Clone());
  EXPECT_TRUE(a->IsEqual(copy.Get()));
  // Value and width match a's, which leaves the kind, 5 against 4, as the sole difference.
  PdfRef<IPdfNumberFieldPiece> other(creator_->CreateNumberFieldPiece(5));
  other->SetValue(7);
  other->SetWidth(3);
  EXPECT_FALSE(a->IsEqual(other.Get()));
  // Clone returns the base interface; the cast holds because a number field's clone is a number
  // field. Changing the copy's width from 3 to 4 must leave a alone and make the two unequal.
  static_cast<IPdfNumberFieldPiece*>(copy.Get())->SetWidth(4);
  EXPECT_FALSE(a->IsEqual(copy.Get()));
}

TEST_F(TextPieces, GroupsShareTheirPiecesAndCompareThemInOrder) {
  PdfRef<IPdfLiteralTextPiece> a = Literal(L"a");
  PdfRef<IPdfLiteralTextPiece> b = Literal(L"b");
  PdfRef<IPdfLiteralTextPiece> c = Literal(L"c");
  PdfRef<IPdfTextPieceGroup> ab = Group({a.Get(), b.Get()});
  EXPECT_TRUE(ab->IsEqual(Group({a.Get(), b.Get()}).Get()));
  // A shorter and a longer list are both tried, so a comparison that stops at the end of either
  // list would be caught.
  EXPECT_FALSE(ab->IsEqual(Group({a.Get()}).Get()));
  EXPECT_FALSE(ab->IsEqual(Group({a.Get(), b.Get(), c.Get()}).Get()));
  EXPECT_FALSE(ab->IsEqual(Group({b.Get(), a.Get()}).Get()));
  // Two groups that were never given pieces have no list at all and count as equal.
  PdfRef<IPdfTextPieceGroup> empty(creator_->CreateTextPieceGroup());
  EXPECT_TRUE(empty->IsEqual(PdfRef<IPdfTextPieceGroup>(creator_->CreateTextPieceGroup()).Get()));
  EXPECT_FALSE(empty->IsEqual(ab.Get()));  // one has no list
  PdfRef<IPdfTextPieceGroup> dates(creator_->CreateDateGroup());
  EXPECT_FALSE(empty->IsEqual(dates.Get()));  // another group kind

  // Pieces are shared: a later change shows through the group.
  PdfRef<IPdfList> pieces(ab->GetPieces());
  ASSERT_EQ(pieces->GetCount(), 2u);
  PdfRef<IPdfListIterator> cursor(pieces->GetEnumerator());
  ASSERT_TRUE(cursor->MoveNext());
  PdfRef<IPdfTextPiece> first(PdfListObject<IPdfTextPiece>(cursor->GetCurrent()));
  EXPECT_EQ(first.Get(), static_cast<IPdfTextPiece*>(a.Get()));

  // A clone copies the pieces and drops the display pieces.
  PdfRef<HostPieces> shown(new HostPieces({c.Get()}));
  ASSERT_TRUE(ab->SetDisplayPieces(shown.Get()));
  PdfRef<IPdfTextPieceGroup> clone(static_cast<IPdfTextPieceGroup*>(ab->Clone()));
  ASSERT_TRUE(clone);
  // At this point ab has display pieces and its clone has none, so equality here also shows that
  // display pieces take no part in the comparison.
  EXPECT_TRUE(ab->IsEqual(clone.Get()));
  EXPECT_FALSE(PdfRef<IPdfList>(clone->GetDisplayPieces()));
  PdfRef<IPdfList> copied(clone->GetPieces());
  PdfRef<IPdfListIterator> copiedCursor(copied->GetEnumerator());
  ASSERT_TRUE(copiedCursor->MoveNext());
  PdfRef<IPdfTextPiece> copiedFirst(PdfListObject<IPdfTextPiece>(copiedCursor->GetCurrent()));
  // The pointers differ although the groups are equal: a change to a would not reach the clone.
  EXPECT_NE(copiedFirst.Get(), static_cast<IPdfTextPiece*>(a.Get()));

  // A list that hands out no cursor leaves an empty list; null is refused.
  PdfRef<HostPieces> mute(new HostPieces({a.Get()}, false));
  // The call succeeds and the two earlier pieces are gone, replaced by a list of count 0 and not
  // by a null list.
  ASSERT_TRUE(ab->SetPieces(mute.Get()));
  EXPECT_EQ(PdfRef<IPdfList>(ab->GetPieces())->GetCount(), 0u);
  EXPECT_FALSE(ab->SetPieces(nullptr));
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
}

}  // namespace
