// Subtype operations, property kinds and review answers: the slot order of
// the new interfaces; replies and review states made by the comment
// factory on mu-annots' Text note, saved and read back by qpdf; replacing
// answers (the new ones first, so a failure keeps the old); the Text state
// table, polygon intents, pop-up parent, the attachment's file
// specification, text-markup QuadPoints and colours against qpdf.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_comment_replies.h"
#include "api/public/pdf_embedded_files.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_comment_factory.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/annot/pdf_point_list.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/slot_of.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Takes over the caller's reference, so a getter's result can be passed straight in and is
// released here. Each wide unit is narrowed to one char, so only ASCII text comes out right; a
// null string gives an empty result.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  std::string out;
  for (uint32_t i = 0; owned && i < owned->GetLength(); ++i) out += static_cast<char>(owned->GetString()[i]);
  return out;
}

// A name without its slash, or a text string's text.
std::string NameOrText(const JsonValue* value) {
  // qpdf's JSON writes a PDF name with its slash, so "/Review" becomes "Review". Anything else, a
  // missing value included, goes on to the text string decoder.
  if (value && !value->text.empty() && value->text[0] == '/') return value->text.substr(1);
  return model_test::JsonTextString(value);
}

// The result owns the new string. Used as a temporary in a call, it lives until the end of the
// full expression, so the raw pointer from Get() stays valid for the whole call.
PdfRef<IPdfWideString> Wide(const wchar_t* text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

// The annotation object of the page's entry whose dictionary has `number`.
PdfRef<IPdfAnnotation> AnnotationNumbered(annot_test::Document* document, uint32_t number, int page = 0) {
  // The page index is 0-based. A missing list or an unknown number gives an empty reference, so
  // callers must check the result before they cast it.
  CPageAnnotList* list = document->List(page);
  for (int32_t i = 0; list && i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* handle = list->GetAnnotAt(i);
    if (handle && handle->GetDict() && handle->GetDict()->GetObjNum() == number)
      return PdfRef<IPdfAnnotation>(WrapAnnotation(document->engine.get(), handle, false));
  }
  return PdfRef<IPdfAnnotation>();
}

// The comment over the page's top-level annotation numbered `number`.
PdfRef<IPdfComment> CommentNumbered(IPdfPageAnnotations* list, uint32_t number) {
  // The cursor starts before the first entry, so MoveNext has to come before the first GetComment.
  // A while loop around it also copes with an empty page.
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  while (at && at->MoveNext()) {
    // An entry may have no comment. It is skipped, and its reference is dropped at the end of the
    // round.
    PdfRef<IPdfComment> comment(at->GetComment());
    if (comment && comment->GetObjectNumber() == number) return comment;
  }
  return PdfRef<IPdfComment>();
}

// A host's own collection of answers, as SetReplies reads it.
template <class Collection, class Cursor, class Element>
class HostAnswers final : public Collection {
 public:
  // Takes over one reference to each element without adding its own. A caller that also keeps a
  // PdfRef to an element must call AddRef on it, or the element is released once too often.
  explicit HostAnswers(std::vector<Element*> items) : items_(std::move(items)) {}
  ~HostAnswers() {
    for (Element* item : items_)
      if (item) item->Release();
  }
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The count is kept but reaching zero deletes nothing, because the tests put these collections
  // on the stack. The destructor, not Release, lets go of the elements.
  int64_t AddRef() override { return ++count_; }
  int64_t Release() override { return --count_; }
  bool HasItems() override { return !items_.empty(); }
  // The new cursor starts with a count of 1, which belongs to the caller. It holds a plain pointer
  // to this collection and does not keep it alive, so the collection must outlive its cursors.
  Cursor* GetHead() override { return new HostCursor(this); }
  // Only forward reading is offered: a reader that begins at the tail gets null here, and the
  // cursor's MovePrevious and Clone give nothing either.
  Cursor* GetTail() override { return nullptr; }

 private:
  class HostCursor final : public Cursor {
   public:
    explicit HostCursor(HostAnswers* owner) : owner_(owner) {}
    bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
    int64_t AddRef() override { return ++count_; }
    int64_t Release() override {
      // The cursor lives on the heap and deletes itself with its last reference. It returns 0 at
      // once, since count_ may not be read after the delete.
      if (--count_ == 0) {
        delete this;
        return 0;
      }
      return count_;
    }
    // With two items the index goes from its start value to 0 and 1, both true, and then to 2,
    // which is false. It is incremented on a failed move too.
    bool MoveNext() override { return ++at_ < owner_->items_.size(); }
    bool MovePrevious() override { return false; }
    // Hands out a new reference that the caller must release, apart from the one the collection
    // holds. Before the first move and after the end the index is out of range and the result is
    // null.
    Element* GetCurrent() override {
      Element* item = at_ < owner_->items_.size() ? owner_->items_[at_] : nullptr;
      if (item) item->AddRef();
      return item;
    }
    bool IsEqual(Cursor*) override { return false; }
    bool Assign(Cursor*) override { return false; }
    Cursor* Clone() override { return nullptr; }

   private:
    HostAnswers* owner_;
    // The largest size_t stands for "before the first". Unsigned arithmetic wraps, so the first
    // ++at_ gives 0.
    size_t at_ = static_cast<size_t>(-1);
    int64_t count_ = 1;
  };

  std::vector<Element*> items_;
  int64_t count_ = 1;
};
using HostReplies = HostAnswers<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply>;
using HostStates = HostAnswers<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState>;

// A reply that has no annotation of this library behind it.
class ForeignReply final : public IPdfCommentReply {
 public:
  // QueryInterface refuses everything and GetAnnotation is null, so code handed this object finds
  // no annotation to attach to a comment.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The counts are constants: the object sits on the stack, and no number of Release calls may
  // destroy it.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  uint32_t GetObjectNumber() override { return 0; }
  IPdfByteString* GetModDate() override { return nullptr; }
  bool SetModDate(IPdfByteString*) override { return false; }
  IPdfWideString* GetContents() override { return nullptr; }
  bool SetContents(IPdfWideString*) override { return false; }
  IPdfByteString* GetCreationDate() override { return nullptr; }
  bool SetCreationDate(IPdfByteString*) override { return false; }
  IPdfWideString* GetTitle() override { return nullptr; }
  bool SetTitle(IPdfWideString*) override { return false; }
  IPdfWideString* GetSubject() override { return nullptr; }
  bool SetSubject(IPdfWideString*) override { return false; }
  IPdfCommentReplies* GetReplies() override { return nullptr; }
  int32_t SetReplies(IPdfCommentReplies*) override { return 0; }
  int32_t Reserved() override { return 0; }
  IPdfAnnotation* GetAnnotation() override { return nullptr; }
};

// Collects the object numbers in cursor order, so a comparison checks the order as well as the
// members. A null collection gives an empty vector, and a null element is recorded as 0 instead of
// being dropped.
std::vector<uint32_t> ReplyNumbers(IPdfCommentReplies* replies) {
  std::vector<uint32_t> out;
  PdfRef<IPdfCommentReplyCursor> cursor(replies ? replies->GetHead() : nullptr);
  while (cursor && cursor->MoveNext()) {
    PdfRef<IPdfCommentReply> reply(cursor->GetCurrent());
    out.push_back(reply ? reply->GetObjectNumber() : 0);
  }
  return out;
}

// Works like ReplyNumbers, but a null element becomes -1, because 0 is itself a valid state code.
std::vector<int32_t> StateCodes(IPdfReviewStates* states) {
  std::vector<int32_t> out;
  PdfRef<IPdfReviewStateCursor> cursor(states ? states->GetHead() : nullptr);
  while (cursor && cursor->MoveNext()) {
    PdfRef<IPdfReviewState> state(cursor->GetCurrent());
    out.push_back(state ? state->GetState() : -1);
  }
  return out;
}

// Callers built against these interfaces reach a method by its position in the virtual table.
// Inserting or reordering a virtual method moves the ones behind it, which this test turns into a
// failure.
TEST(CommentReplies, SlotsAreInTheirFixedOrder) {
  // Own methods begin at 5 for the plain interfaces, at 14 for the property kinds and around 20
  // for the annotation subtypes, after the inherited ones. A method added to a shared base would
  // therefore shift the rows of the interfaces built on it. Not every slot is listed; the polygon
  // rows, for example, begin at 21.
  vantrel::testing::ExpectSlots({
      SLOT(IPdfTextAnnotation, GetTextProperties, 20), SLOT(IPdfTextAnnotation, GetStateModel, 21),
      SLOT(IPdfTextAnnotation, SetStateModel, 22),     SLOT(IPdfTextAnnotation, GetState, 23),
      SLOT(IPdfTextAnnotation, SetState, 24),
      SLOT(IPdfLinkAnnotation, SetAction, 20),         SLOT(IPdfLinkAnnotation, GetAction, 21),
      SLOT(IPdfLinkAnnotation, GetDest, 22),           SLOT(IPdfLinkAnnotation, SetDest, 23),
      SLOT(IPdfLinkAnnotation, GetURIAction, 24),      SLOT(IPdfLinkAnnotation, SetURIAction, 25),
      SLOT(IPdfLinkAnnotation, GetLinkProperties, 26),
      SLOT(IPdfPolygonAnnotation, GetIntent, 21),      SLOT(IPdfPolygonAnnotation, SetIntent, 22),
      SLOT(IPdfPolyLineAnnotation, GetIntent, 21),     SLOT(IPdfPolyLineAnnotation, SetIntent, 22),
      SLOT(IPdfPopupAnnotation, GetOpen, 20),          SLOT(IPdfPopupAnnotation, SetOpen, 21),
      SLOT(IPdfPopupAnnotation, GetParent, 22),        SLOT(IPdfPopupAnnotation, SetParent, 23),
      SLOT(IPdfFileAttachmentAnnotation, GetFileAttachmentProperties, 20),
      SLOT(IPdfFileAttachmentAnnotation, GetFileSpec, 21), SLOT(IPdfFileAttachmentAnnotation, SetFileSpec, 22),
      SLOT(IPdfWidgetAnnotation, SetAction, 20),       SLOT(IPdfWidgetAnnotation, GetAction, 21),
      SLOT(IPdfWidgetAnnotation, GetAdditionalActions, 22), SLOT(IPdfWidgetAnnotation, GetWidgetProperties, 23),
      SLOT(IPdfScreenAnnotation, GetAdditionalActions, 22),
      SLOT(IPdfHighlightAnnotation, GetTextMarkupProperties, 20),
      SLOT(IPdfStrikeOutAnnotation, GetTextMarkupProperties, 20),
      SLOT(IPdfRedactAnnotation, GetRedactProperties, 20),
      SLOT(IPdfIconProperties, GetColor, 14),          SLOT(IPdfIconProperties, SetColor, 15),
      SLOT(IPdfIconProperties, GetIconName, 16),       SLOT(IPdfIconProperties, SetIconName, 17),
      SLOT(IPdfTextMarkupProperties, GetQuadPoints, 14), SLOT(IPdfTextMarkupProperties, SetQuadPoints, 15),
      SLOT(IPdfTextMarkupProperties, GetColor, 16),    SLOT(IPdfTextMarkupProperties, SetColor, 17),
      SLOT(IPdfCaretProperties, GetRectDifferences, 14), SLOT(IPdfCaretProperties, SetRectDifferences, 15),
      SLOT(IPdfCaretProperties, GetSymbol, 16),        SLOT(IPdfCaretProperties, SetSymbol, 17),
      SLOT(IPdfCaretProperties, GetColor, 18),         SLOT(IPdfCaretProperties, SetColor, 19),
      SLOT(IPdfPointList, IsEmpty, 5),                 SLOT(IPdfPointList, GetHead, 6),
      SLOT(IPdfPointList, GetTail, 7),                 SLOT(IPdfPointList, GetCount, 8),
      SLOT(IPdfPointListCursor, MoveNext, 5),          SLOT(IPdfPointListCursor, MovePrevious, 6),
      SLOT(IPdfPointListCursor, GetCurrent, 7),        SLOT(IPdfPointListCursor, IsEqual, 8),
      SLOT(IPdfPointListCursor, Assign, 9),            SLOT(IPdfPointListCursor, Clone, 10),
      SLOT(IPdfCommentReply, GetObjectNumber, 5),      SLOT(IPdfCommentReply, GetModDate, 6),
      SLOT(IPdfCommentReply, SetModDate, 7),           SLOT(IPdfCommentReply, GetContents, 8),
      SLOT(IPdfCommentReply, SetContents, 9),          SLOT(IPdfCommentReply, GetCreationDate, 10),
      SLOT(IPdfCommentReply, SetCreationDate, 11),     SLOT(IPdfCommentReply, GetTitle, 12),
      SLOT(IPdfCommentReply, SetTitle, 13),            SLOT(IPdfCommentReply, GetSubject, 14),
      SLOT(IPdfCommentReply, SetSubject, 15),          SLOT(IPdfCommentReply, GetReplies, 16),
      SLOT(IPdfCommentReply, SetReplies, 17),          SLOT(IPdfCommentReply, Reserved, 18),
      SLOT(IPdfCommentReply, GetAnnotation, 19),
      SLOT(IPdfReviewState, GetObjectNumber, 5),       SLOT(IPdfReviewState, GetState, 6),
      SLOT(IPdfReviewState, GetModDate, 7),            SLOT(IPdfReviewState, SetModDate, 8),
      SLOT(IPdfReviewState, GetCreationDate, 9),       SLOT(IPdfReviewState, SetCreationDate, 10),
      SLOT(IPdfReviewState, GetTitle, 11),             SLOT(IPdfReviewState, SetTitle, 12),
      SLOT(IPdfReviewState, GetSubject, 13),           SLOT(IPdfReviewState, SetSubject, 14),
      SLOT(IPdfReviewState, GetContents, 15),          SLOT(IPdfReviewState, SetContents, 16),
      SLOT(IPdfReviewState, Reserved, 17),             SLOT(IPdfReviewState, GetAnnotation, 18),
      SLOT(IPdfCommentReplies, HasItems, 5),           SLOT(IPdfCommentReplies, GetHead, 6),
      SLOT(IPdfCommentReplies, GetTail, 7),
      SLOT(IPdfReviewStates, HasItems, 5),             SLOT(IPdfReviewStates, GetHead, 6),
      SLOT(IPdfReviewStates, GetTail, 7),
      SLOT(IPdfCommentReplyCursor, MoveNext, 5),       SLOT(IPdfCommentReplyCursor, MovePrevious, 6),
      SLOT(IPdfCommentReplyCursor, GetCurrent, 7),     SLOT(IPdfCommentReplyCursor, IsEqual, 8),
      SLOT(IPdfCommentReplyCursor, Assign, 9),         SLOT(IPdfCommentReplyCursor, Clone, 10),
      SLOT(IPdfReviewStateCursor, GetCurrent, 7),      SLOT(IPdfReviewStateCursor, Clone, 10),
      SLOT(IPdfCommentFactory, NewReply, 5),           SLOT(IPdfCommentFactory, NewReviewState, 6),
      SLOT(IPdfPageLink, GetRect, 5),                  SLOT(IPdfPageLink, GetDest, 6),
      SLOT(IPdfPageLink, GetAction, 7),
  });
}

TEST(CommentReplies, FactoryReplyAndAcceptedStateOnMuAnnotsAreSavedAndReadBack) {
  // The second half reads the saved file with qpdf, so without the tool the whole test is skipped,
  // not failed.
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  // Object 16 is the Text note in this corpus file. The number is used again below to find the
  // note in qpdf's output.
  PdfRef<IPdfComment> note(CommentNumbered(list.Get(), 16));
  ASSERT_TRUE(note);
  PdfRef<IPdfCommentReplies> before(note->GetReplies());
  ASSERT_TRUE(before);
  // An unanswered note still gives a collection, just an empty one. This also makes sure that the
  // replies found later come from this test.
  EXPECT_FALSE(before->HasItems());

  // The reference in `made` keeps the factory alive; `factory` is only a cast view of it and must
  // not be released on its own.
  PdfRef<IPdfUnknown> made(NewCommentFactory(document->engine.get()));
  auto* factory = static_cast<IPdfCommentFactory*>(made.Get());
  PdfRef<IPdfCommentReply> reply(factory->NewReply());
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->SetContents(Wide(L"agreed").Get()));
  EXPECT_TRUE(reply->SetTitle(Wide(L"Bea").Get()));
  // A null title is refused and leaves the old one in place: the saved file still has "Bea" in T.
  EXPECT_FALSE(reply->SetTitle(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfReviewState> accepted(factory->NewReviewState(kPdfCommentStateAccepted));
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->GetState(), kPdfCommentStateAccepted);

  // HostReplies releases the reply in its destructor and so does the PdfRef. The AddRef after it
  // supplies the second reference; nothing releases in between, so the order of the two lines does
  // not matter.
  HostReplies replies({reply.Get()});
  reply->AddRef();
  // Success is 0 here, unlike the bool setters, where it is true.
  EXPECT_EQ(note->SetReplies(&replies), 0);
  HostStates states({accepted.Get()});
  accepted->AddRef();
  EXPECT_EQ(note->SetReviewStates(&states), 0);

  // Each collection yields exactly its own answer.
  PdfRef<IPdfCommentReplies> gotReplies(note->GetReplies());
  PdfRef<IPdfReviewStates> gotStates(note->GetReviewStates());
  // Both answers point at the same note, so the two getters have to sort them by kind. Comparing
  // whole vectors also shows that neither answer turns up in the other's collection.
  EXPECT_EQ(ReplyNumbers(gotReplies.Get()), std::vector<uint32_t>{reply->GetObjectNumber()});
  EXPECT_EQ(StateCodes(gotStates.Get()), std::vector<int32_t>{kPdfCommentStateAccepted});
  EXPECT_TRUE(gotReplies->HasItems());
  EXPECT_TRUE(gotStates->HasItems());

  std::vector<uint8_t> bytes;
  // SaveToBytes reports success with a nonzero value, the reverse of SetReplies.
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("answers.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  // qpdf keys its objects by reference text, so number 16 is looked up as "16 0 R". New objects
  // have generation 0.
  const JsonValue* replyDict = qpdf.Object(std::to_string(reply->GetObjectNumber()) + " 0 R");
  const JsonValue* stateDict = qpdf.Object(std::to_string(accepted->GetObjectNumber()) + " 0 R");
  ASSERT_TRUE(replyDict && stateDict);
  const JsonValue* note16 = qpdf.Object("16 0 R");
  ASSERT_TRUE(note16);
  // The comparison is between pointers into the same JSON tree. It holds only if IRT leads to
  // object 16 itself, not merely to a dictionary with equal content.
  EXPECT_EQ(qpdf.Get(replyDict, "/IRT"), note16);
  const JsonValue* rt = qpdf.Get(replyDict, "/RT");
  // RT with the value R marks a plain reply. The state dictionary is checked for having no RT, and
  // carries StateModel and State instead.
  EXPECT_EQ(rt ? rt->text : "", "/R");
  EXPECT_EQ(model_test::JsonTextString(qpdf.Get(replyDict, "/Contents")), "agreed");
  EXPECT_EQ(model_test::JsonTextString(qpdf.Get(replyDict, "/T")), "Bea");
  EXPECT_EQ(qpdf.Get(stateDict, "/IRT"), note16);
  EXPECT_FALSE(qpdf.Get(stateDict, "/RT"));
  // NameOrText accepts both spellings, so the test fixes the value but not whether it is stored as
  // a name or as a text string.
  EXPECT_EQ(NameOrText(qpdf.Get(stateDict, "/StateModel")), "Review");
  EXPECT_EQ(NameOrText(qpdf.Get(stateDict, "/State")), "Accepted");
  // Both are on the page.
  const JsonValue* annots = qpdf.Get(qpdf.Object(qpdf.PageReferences()[0]), "/Annots");
  ASSERT_TRUE(annots);
  // An answer needs its own entry in the page's Annots besides its IRT link. Each matching
  // reference adds 1, which makes 2 for the reply and the state together.
  int listed = 0;
  for (const JsonValue& element : annots->items)
    listed += element.text == std::to_string(reply->GetObjectNumber()) + " 0 R" ||
              element.text == std::to_string(accepted->GetObjectNumber()) + " 0 R";
  EXPECT_EQ(listed, 2);
}

TEST(CommentReplies, ReplacingAnswersAddsFirstAndKeepsTheOldOnFailure) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  PdfRef<IPdfComment> note(CommentNumbered(list.Get(), 16));
  ASSERT_TRUE(note);
  PdfRef<IPdfUnknown> made(NewCommentFactory(document->engine.get()));
  auto* factory = static_cast<IPdfCommentFactory*>(made.Get());
  // These raw pointers each carry one reference, which passes to the HostReplies below. They stay
  // usable to the end of the test because `two` lives that long, and `document`, declared first,
  // is destroyed after it.
  IPdfCommentReply* first = factory->NewReply();
  IPdfCommentReply* second = factory->NewReply();
  const uint32_t firstNumber = first->GetObjectNumber();
  const uint32_t secondNumber = second->GetObjectNumber();
  HostReplies two({first, second});
  EXPECT_EQ(note->SetReplies(&two), 0);
  IPdfReviewState* state = factory->NewReviewState(kPdfCommentStateRejected);
  HostStates one({state});
  EXPECT_EQ(note->SetReviewStates(&one), 0);
  PdfRef<IPdfCommentReplies> now(note->GetReplies());
  // The replies come back in the order in which they were handed over.
  EXPECT_EQ(ReplyNumbers(now.Get()), (std::vector<uint32_t>{firstNumber, secondNumber}));

  // An answer without an annotation of this library: nothing is added and
  // the old replies stay.
  ForeignReply foreign;
  // The usable reply stands before the foreign one, so the call meets a good answer first and must
  // still leave nothing of it behind.
  IPdfCommentReply* third = factory->NewReply();
  HostReplies bad({third, &foreign});
  // Counted after NewReply, so that making the third reply cannot disturb the comparison. An equal
  // count afterwards shows that the failed call put no annotation on the page.
  const int32_t count = document->List(0)->GetAnnotCount();
  EXPECT_NE(note->SetReplies(&bad), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(document->List(0)->GetAnnotCount(), count);
  // The collection is fetched again after each change, so the check does not depend on whether an
  // older one follows later edits.
  now = PdfRef<IPdfCommentReplies>(note->GetReplies());
  EXPECT_EQ(ReplyNumbers(now.Get()), (std::vector<uint32_t>{firstNumber, secondNumber}));

  // Passing back the replies it has keeps them; replacing keeps the state.
  IPdfCommentReply* fourth = factory->NewReply();
  const uint32_t fourthNumber = fourth->GetObjectNumber();
  // `two` already owns the one reference to `second`, and `swap` will release one as well, hence
  // the extra one. `fourth` has no other owner and is passed on as it is.
  second->AddRef();
  // The replies go from {first, second} to {second, fourth}. Since `second` is in both sets,
  // clearing the old ones must spare an answer that is also new.
  HostReplies swap({second, fourth});
  EXPECT_EQ(note->SetReplies(&swap), 0);
  now = PdfRef<IPdfCommentReplies>(note->GetReplies());
  EXPECT_EQ(ReplyNumbers(now.Get()), (std::vector<uint32_t>{secondNumber, fourthNumber}));
  PdfRef<IPdfReviewStates> states(note->GetReviewStates());
  // The rejected state answers the same note, yet replacing the replies must not touch it.
  EXPECT_EQ(StateCodes(states.Get()), std::vector<int32_t>{kPdfCommentStateRejected});

  // Null removes the plain replies only.
  EXPECT_EQ(note->SetReplies(nullptr), 0);
  now = PdfRef<IPdfCommentReplies>(note->GetReplies());
  EXPECT_FALSE(now->HasItems());
  states = PdfRef<IPdfReviewStates>(note->GetReviewStates());
  EXPECT_TRUE(states->HasItems());
}

TEST(CommentReplies, CursorClonesShareTheirPositionAndStatesMapByTable) {
  auto document = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  PdfRef<IPdfComment> note(CommentNumbered(list.Get(), 16));
  PdfRef<IPdfUnknown> made(NewCommentFactory(document->engine.get()));
  auto* factory = static_cast<IPdfCommentFactory*>(made.Get());
  // One row is the code given to NewReviewState and the code that GetState must give back.
  struct Row {
    int32_t code;
    int32_t expected;
  };
  // 3 is Cancelled; a code outside 0..4 writes no State, which under the
  // Review model reads as None.
  const std::vector<Row> rows = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 0}};
  std::vector<IPdfReviewState*> made_states;
  for (const Row& row : rows) {
    // The new state's reference goes into the vector and from there to `all`, which releases it at
    // the end of the test.
    IPdfReviewState* state = factory->NewReviewState(row.code);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->GetState(), row.expected) << row.code;
    made_states.push_back(state);
  }
  HostStates all(made_states);
  EXPECT_EQ(note->SetReviewStates(&all), 0);
  PdfRef<IPdfReviewStates> states(note->GetReviewStates());
  // The final 0 comes from code 7. States with equal codes are not merged, so code 0 and code 7
  // remain two entries.
  EXPECT_EQ(StateCodes(states.Get()), (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));
  PdfRef<IPdfReviewStateCursor> cursor(states->GetHead());
  // The cursor now stands on the first state, code 0. Moving the clone once takes both to the
  // second, so the original cursor reads code 1.
  ASSERT_TRUE(cursor->MoveNext());
  PdfRef<IPdfReviewStateCursor> clone(cursor->Clone());
  EXPECT_TRUE(clone->IsEqual(cursor.Get()));
  ASSERT_TRUE(clone->MoveNext());
  PdfRef<IPdfReviewState> current(cursor->GetCurrent());
  EXPECT_EQ(current->GetState(), 1);  // the clone moved the cursor too
  // Comparing with null is an error, not just "not equal": it also sets the last error.
  EXPECT_FALSE(cursor->IsEqual(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // No plain replies among them.
  PdfRef<IPdfCommentReplies> replies(note->GetReplies());
  EXPECT_FALSE(replies->HasItems());
}

TEST(CommentReplies, TextStatesPolygonIntentsPopupParentAndFileSpec) {
  // The bodies become objects 4 to 10 in the order given, matching the references in the first
  // argument. The page itself is object 3, as the pop-up's P shows.
  auto document = annot_test::AnnotPage("4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R",
                                        {"<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /StateModel /Review >>",
                                         "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /StateModel /Marked >>",
                                         "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>",
                                         "<< /Type /Annot /Subtype /Polygon /Rect [0 0 10 10] >>",
                                         "<< /Type /Annot /Subtype /PolyLine /Rect [0 0 10 10] /IT /PolygonCloud >>",
                                         "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] /Parent 6 0 R /P 3 0 R >>",
                                         "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>"});
  ASSERT_EQ(document->result, 0);
  // None of the three notes has a State, so the code follows from StateModel alone: Review gives
  // 6, Marked gives 1 and no model gives 7. The numbering differs from IPdfReviewState, where a
  // missing State under Review reads as 0.
  const int32_t expectedStates[] = {6, 1, 7};
  for (uint32_t number = 4; number <= 6; ++number) {
    PdfRef<IPdfAnnotation> annotation(AnnotationNumbered(document.get(), number));
    // The kind is checked before the cast, because static_cast does no checking of its own.
    ASSERT_TRUE(annotation && annotation->GetKind() == kPdfAnnotText);
    auto* text = static_cast<IPdfTextAnnotation*>(annotation.Get());
    EXPECT_EQ(text->GetState(), expectedStates[number - 4]) << number;
  }
  PdfRef<IPdfAnnotation> review(AnnotationNumbered(document.get(), 4));
  auto* text = static_cast<IPdfTextAnnotation*>(review.Get());
  // Model 3 and state 8 are both refused with kInvalidArgument, while model 2 is accepted.
  EXPECT_FALSE(text->SetStateModel(3));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(text->SetState(8));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Model 2 stands for having no model: setting it removes the StateModel key instead of writing a
  // value, and a missing key reads back as 2.
  EXPECT_TRUE(text->SetStateModel(2));
  EXPECT_EQ(text->GetStateModel(), 2);
  EXPECT_FALSE(review->HasKey(PdfRef<IPdfByteString>(NewByteStringFromCString("StateModel")).Get()));

  PdfRef<IPdfAnnotation> polygonObject(AnnotationNumbered(document.get(), 7));
  auto* polygon = static_cast<IPdfPolygonAnnotation*>(polygonObject.Get());
  // This polygon has no IT, which reads as 2. Setting intent 0 reports success, yet the getter
  // still gives 2, so a true result does not promise that the same value is read back.
  EXPECT_EQ(polygon->GetIntent(), 2u);
  EXPECT_TRUE(polygon->SetIntent(0));
  EXPECT_EQ(polygon->GetIntent(), 2u);
  PdfRef<IPdfAnnotation> polyLineObject(AnnotationNumbered(document.get(), 8));
  auto* polyLine = static_cast<IPdfPolyLineAnnotation*>(polyLineObject.Get());
  // PolygonCloud reads as 0 on a polyline. The value 5 is not refused as an out-of-range state
  // would be; the call succeeds and 1 is read back.
  EXPECT_EQ(polyLine->GetIntent(), 0u);
  EXPECT_TRUE(polyLine->SetIntent(5));
  EXPECT_EQ(polyLine->GetIntent(), 1u);

  PdfRef<IPdfAnnotation> popupObject(AnnotationNumbered(document.get(), 9));
  auto* popup = static_cast<IPdfPopupAnnotation*>(popupObject.Get());
  // The pop-up has no Open entry, and that reads as closed.
  EXPECT_FALSE(popup->GetOpen());
  EXPECT_TRUE(popup->SetOpen(true));
  EXPECT_TRUE(popup->GetOpen());
  // Parent is followed to its target and returned as an annotation object of its own, here the
  // third Text note, object 6.
  PdfRef<IPdfAnnotation> parent(popup->GetParent());
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->GetObjectNumber(), 6u);
  EXPECT_FALSE(popup->SetParent(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAnnotation> linkObject(AnnotationNumbered(document.get(), 10));
  auto* link = static_cast<IPdfLinkAnnotation*>(linkObject.Get());
  // This link has neither A nor Dest, and the two getters report that differently: a missing
  // action is null with last error 0, a missing destination is null with kInvalidOperation.
  EXPECT_FALSE(link->GetAction());
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(link->GetDest());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // A null destination gives kNullOutPointer, not the kInvalidArgument that the other setters in
  // this test use for null.
  EXPECT_FALSE(link->SetDest(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
}

TEST(CommentReplies, AttachmentFileSpecAndLinkTargetsOfCorpusFiles) {
  auto annots = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(annots->result, 0);
  // Object 47 is the file attachment annotation in this corpus file.
  PdfRef<IPdfAnnotation> attachmentObject(AnnotationNumbered(annots.get(), 47));
  ASSERT_TRUE(attachmentObject && attachmentObject->GetKind() == kPdfAnnotFileAttachment);
  auto* attachment = static_cast<IPdfFileAttachmentAnnotation*>(attachmentObject.Get());
  PdfRef<IPdfFileSpec> spec(attachment->GetFileSpec());
  ASSERT_TRUE(spec);
  // Only a part of the name is looked for, so a file name with something before or after
  // "notes.txt" passes too.
  EXPECT_NE(Utf8(spec->GetFileName()).find("notes.txt"), std::string::npos);
  // Null is refused here; it does not clear the file specification.
  EXPECT_FALSE(attachment->SetFileSpec(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfFileAttachmentProperties> properties(attachment->GetFileAttachmentProperties());
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->GetKind(), kPdfPropertiesFileAttachment);
}

// The URI of a link's A, or its destination's page (1-based), as qpdf
// reads them.
TEST(CommentReplies, LinkTargetsOfRlLinksOutlineEqualQpdfs) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  const std::string path = vantrel::testing::CorpusPath("rl-links-outline.pdf");
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  // The references come in page order, so one index serves both qpdf's list and the document's own
  // pages.
  const std::vector<std::string> pages = qpdf.PageReferences();
  auto document = annot_test::LoadCorpus("rl-links-outline.pdf");
  ASSERT_EQ(document->result, 0);
  int links = 0;
  for (size_t page = 0; page < pages.size(); ++page) {
    const JsonValue* annots = qpdf.Get(qpdf.Object(pages[page]), "/Annots");
    // Annots is optional, and a page without it has no links to compare.
    if (!annots) continue;
    for (const JsonValue& element : annots->items) {
      // Resolving gives the annotation's dictionary, while the element itself keeps the reference
      // text that is needed for the object number.
      const JsonValue* dict = qpdf.Resolve(&element);
      const JsonValue* subtype = qpdf.Get(dict, "/Subtype");
      if (!subtype || subtype->text != "/Link") continue;
      // std::stoul stops at the first character that is not a digit, so "12 0 R" gives 12. This
      // relies on the annotations being listed as references and not as direct dictionaries.
      PdfRef<IPdfAnnotation> object(
          AnnotationNumbered(document.get(), static_cast<uint32_t>(std::stoul(element.text)), static_cast<int>(page)));
      ASSERT_TRUE(object && object->GetKind() == kPdfAnnotLink) << element.text;
      auto* link = static_cast<IPdfLinkAnnotation*>(object.Get());
      ++links;
      if (const JsonValue* action = qpdf.Get(dict, "/A")) {
        PdfRef<IPdfActionList> list(link->GetAction());
        ASSERT_TRUE(list);
        // The test expects each A in this file to be a single URI action with no chain behind it;
        // the kind is checked before the cast below.
        ASSERT_EQ(list->GetCount(), 1u);
        PdfRef<IPdfActionEnumerator> walk(list->GetEnumerator());
        ASSERT_TRUE(walk->MoveNext());
        PdfRef<IPdfActionBase> first(walk->GetCurrent());
        ASSERT_EQ(first->GetKind(), kPdfActionURI);
        PdfRef<IPdfByteString> uri(static_cast<IPdfURIAction*>(first.Get())->GetURI());
        // qpdf's JSON puts "u:" before text strings, so the same prefix is added to our value. The
        // string is built from pointer and length and does not rely on a terminator.
        EXPECT_EQ("u:" + std::string(uri->GetString(), uri->GetLength()), qpdf.Get(action, "/URI")->text);
      }
      if (const JsonValue* dest = qpdf.Get(dict, "/Dest")) {
        PdfRef<IPdfDestination> target(link->GetDest());
        ASSERT_TRUE(target);
        // The first element of an explicit destination array is the page's reference. A Dest
        // without array elements would make at(0) throw, which fails the test.
        const std::string pageRef = dest->items.at(0).text;
        const auto at = std::find(pages.begin(), pages.end(), pageRef);
        ASSERT_NE(at, pages.end());
        // The page list is 0-based and GetPage is 1-based: a target at index 2 has to be reported
        // as page 3.
        EXPECT_EQ(target->GetPage(), (at - pages.begin()) + 1) << element.text;
      }
    }
  }
  // Without a lower bound the test would also pass if the loops found no links and compared
  // nothing.
  EXPECT_GE(links, 10);
}

TEST(CommentReplies, TextMarkupQuadPointsAndColourAreWrittenAsQpdfReadsThem) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  // The file gets a new highlight, so the quads and colour read back later can only come from the
  // setters below.
  PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kPdfAnnotKindHighlight));
  ASSERT_TRUE(at);
  PdfRef<IPdfComment> comment(at->GetComment());
  PdfRef<IPdfAnnotation> annotation(comment->GetAnnotation());
  auto* highlight = static_cast<IPdfHighlightAnnotation*>(annotation.Get());
  PdfRef<IPdfTextMarkupProperties> properties(highlight->GetTextMarkupProperties());
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->GetKind(), kPdfPropertiesTextMarkup);
  EXPECT_FALSE(properties->SetQuadPoints(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A quadrilateral needs four corners, so a list of three points is refused as a whole.
  PdfRef<IPdfPointList> three(MakePointListFromVector({{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_FALSE(properties->SetQuadPoints(three.Get()));
  // The corners run top left, top right, bottom left, bottom right, with y growing upwards: 720 is
  // the top edge and 700 the bottom one.
  PdfRef<IPdfPointList> quad(MakePointListFromVector({{100, 720}, {300, 720}, {100, 700}, {300, 700}}));
  EXPECT_TRUE(properties->SetQuadPoints(quad.Get()));
  // A successful call leaves last error 0, even though refused calls came before it.
  EXPECT_EQ(GetPdfLastError(), 0u);
  PdfRef<IPdfColor> yellow(NewDeviceColor({1.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(properties->SetColor(yellow.Get()));
  PdfRef<IPdfPointList> back(properties->GetQuadPoints());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetCount(), 4);
  PdfRef<IPdfColor> color(properties->GetColor());
  ASSERT_TRUE(color);
  // Three components mean that the colour came back as RGB, as it was set.
  EXPECT_EQ(color->GetComponentCount(), 3);

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("quads.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  const JsonValue* dict = qpdf.Object(std::to_string(annotation->GetObjectNumber()) + " 0 R");
  ASSERT_TRUE(dict);
  const JsonValue* quads = qpdf.Get(dict, "/QuadPoints");
  ASSERT_TRUE(quads);
  std::vector<float> numbers;
  for (const JsonValue& item : quads->items) numbers.push_back(std::stof(item.text));
  // The four points are written as x and y pairs in the order given, which makes eight numbers.
  // They are small whole numbers that a float holds exactly, so comparing for equality works.
  EXPECT_EQ(numbers, (std::vector<float>{100, 720, 300, 720, 100, 700, 300, 700}));
  const JsonValue* c = qpdf.Get(dict, "/C");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->items.size(), 3u);
  // Index 2 is the blue part, which is 0 for yellow.
  EXPECT_EQ(std::stof(c->items[2].text), 0.0f);

  // A null colour removes C.
  EXPECT_TRUE(properties->SetColor(nullptr));
  EXPECT_FALSE(properties->GetColor());
  EXPECT_EQ(GetPdfLastError(), 0u);
}

TEST(CommentReplies, PointListCursorsWalkBothWays) {
  PdfRef<IPdfPointList> empty(MakePointListFromVector({}));
  EXPECT_TRUE(empty->IsEmpty());
  // An empty list still gives a cursor; it just cannot move.
  PdfRef<IPdfPointListCursor> head(empty->GetHead());
  EXPECT_FALSE(head->MoveNext());
  PdfRef<IPdfPointList> list(MakePointListFromVector({{1, 1}, {2, 2}, {3, 3}}));
  PdfRef<IPdfPointListCursor> cursor(list->GetHead());
  PdfRef<IPdfPointListCursor> tail(list->GetTail());
  // Fresh head and tail cursors both stand outside the points and compare as equal. Only the first
  // move, forwards or backwards, decides at which end the walk begins.
  EXPECT_TRUE(cursor->IsEqual(tail.Get()));
  EXPECT_TRUE(cursor->MoveNext());
  EXPECT_TRUE(cursor->MoveNext());
  EXPECT_TRUE(cursor->MoveNext());
  // The fourth move leaves the three points. That is not a dead end: MovePrevious from there
  // returns to the last point, whose x is 3.
  EXPECT_FALSE(cursor->MoveNext());
  EXPECT_TRUE(cursor->MovePrevious());
  EXPECT_EQ(cursor->GetCurrent().x, 3.0f);
  // Moving back from the tail also lands on the third point, so two cursors that came by different
  // ways are equal once they share a position.
  EXPECT_TRUE(tail->MovePrevious());
  EXPECT_TRUE(tail->IsEqual(cursor.Get()));
  // A cursor of another list is neither equal nor assignable.
  PdfRef<IPdfPointListCursor> other(empty->GetHead());
  EXPECT_FALSE(cursor->Assign(other.Get()));
  EXPECT_FALSE(cursor->IsEqual(nullptr));
}

}  // namespace
