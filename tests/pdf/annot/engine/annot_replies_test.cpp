// Reply threads and review states: what AddReply writes by kind, the
// review-state defaults, removal of one kind of replies with their own,
// and looping threads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_replies.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"

namespace {

// Checks reply threads on small one-page documents whose annotations are written out as PDF
// source. The page is object 3, so the first annotation is object 4 and the expected results can
// be given as object numbers. Each test takes handles from the page list, runs one of the reply
// functions and then looks at the dictionaries or at what remains in the list.
std::vector<uint32_t> Numbers(const std::vector<CAnnotHandle*>& handles) {
  std::vector<uint32_t> numbers;
  for (CAnnotHandle* handle : handles) numbers.push_back(GetAnnotObjNum(handle));
  return numbers;
}

TEST(AnnotReplies, AddReplyWritesTheKind) {
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>"});
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* note = list->GetAnnotAt(0);
  struct Case {
    int32_t kind;
    const char* rt;
  };
  // Only plain and group replies carry an RT entry. For review and marked replies the empty string
  // stands for a missing name.
  for (const Case& c : {Case{kReplyPlain, "R"}, Case{kReplyGroup, "Group"}, Case{kReplyReview, ""},
                        Case{kReplyMarked, ""}}) {
    CAnnotHandle* reply = CreateTextAnnot(document->pdf());
    ASSERT_TRUE(AddReply(note, c.kind, list, {reply}, document->pdf()));
    EXPECT_EQ(reply->GetDict()->GetNameFor("RT"), c.rt) << c.kind;
    // Compares dictionary pointers, so IRT must lead to the note itself and not to a copy of it.
    EXPECT_EQ(reply->GetDict()->GetDictFor("IRT"), note->GetDict()) << c.kind;
  }
  // The note plus one reply from each of the four rounds.
  EXPECT_EQ(list->GetAnnotCount(), 5);
  std::vector<CAnnotHandle*> replies;
  GetReplies(note, list, &replies);
  EXPECT_EQ(replies.size(), 4u);
  // With no replies to add the call reports failure.
  EXPECT_FALSE(AddReply(note, 0, nullptr, {}, document->pdf()));
  std::vector<CAnnotHandle*> none;
  // Index 1 is the first reply. Its siblings answer the note and not it, so it has none of its
  // own.
  GetReplies(list->GetAnnotAt(1), list, &none);
  EXPECT_TRUE(none.empty());
}

TEST(AnnotReplies, ReviewStateDefaults) {
  struct Case {
    const char* keys;
    int32_t state;
    int32_t model;
    int32_t kind;
  };
  // Without a State the model decides the default: Review gives 6, Marked gives 1 and no model
  // gives 7. In the last row RT /Group settles the kind even though the model is Review, while
  // state and model still read 6 and 1.
  const Case cases[] = {
      {"/StateModel (Review)", 6, 1, kReplyReview}, {"/StateModel (Marked)", 1, 0, kReplyMarked},
      {"", 7, 2, kReplyPlain},                       {"/State (Accepted) /StateModel (Review)", 2, 1, kReplyReview},
      {"/State (Unknown)", 7, 2, kReplyPlain},       {"/RT /Group /StateModel (Review)", 6, 1, kReplyGroup},
  };
  for (const Case& c : cases) {
    auto document = annot_test::AnnotPage("4 0 R", {std::string("<< /Type /Annot /Subtype /Text ") + c.keys + " >>"});
    CAnnotHandle* handle = document->List(0)->GetAnnotAt(0);
    EXPECT_EQ(GetReviewState(handle), c.state) << c.keys;
    EXPECT_EQ(GetStateModel(handle), c.model) << c.keys;
    EXPECT_EQ(GetReplyKind(handle), c.kind) << c.keys;
  }
  auto document = annot_test::AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Text >>"});
  CAnnotHandle* handle = document->List(0)->GetAnnotAt(0);
  SetStateModel(handle, 1);
  SetReviewState(handle, 3);
  EXPECT_EQ(GetReviewState(handle), 3);
  // State 7 and, below, model 2 are the values read when the entry is absent, so setting them
  // removes the key instead of writing a value.
  SetReviewState(handle, 7);
  EXPECT_FALSE(handle->GetDict()->KeyExist("State"));
  SetStateModel(handle, 2);
  EXPECT_FALSE(handle->GetDict()->KeyExist("StateModel"));
}

TEST(AnnotReplies, RemovingOneKindTakesItsOwnReplies) {
  // 4 is the note; 5 a plain reply; 6 a review reply with its own review
  // reply 7 and plain reply 8.
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R 7 0 R 8 0 R",
      {"<< /Type /Annot /Subtype /Text >>", "<< /Type /Annot /Subtype /Text /IRT 4 0 R /RT /R >>",
       "<< /Type /Annot /Subtype /Text /IRT 4 0 R /StateModel (Review) /State (Accepted) >>",
       "<< /Type /Annot /Subtype /Text /IRT 6 0 R /StateModel (Review) >>",
       "<< /Type /Annot /Subtype /Text /IRT 6 0 R >>"});
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* note = list->GetAnnotAt(0);
  // Object 6 matches the kind and goes, and 7 goes with it as a review reply to 6. Object 8 also
  // answers 6 but is plain, so it stays, as does 5.
  RemoveReplies(note, kReplyReview, list, document->pdf());
  std::vector<uint32_t> left;
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) left.push_back(GetAnnotObjNum(list->GetAnnotAt(i)));
  EXPECT_EQ(left, (std::vector<uint32_t>{4, 5, 8}));
  // The note's own replies vector ends up empty although the plain reply 5 is still on the page.
  EXPECT_TRUE(note->replies.empty());
}

TEST(AnnotRepliesHostile, LoopingThreadsEnd) {
  // 4 and 5 reply to each other; 6 replies to itself.
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R",
      {"<< /Type /Annot /Subtype /Text /IRT 5 0 R >>", "<< /Type /Annot /Subtype /Text /IRT 4 0 R >>",
       "<< /Type /Annot /Subtype /Text /IRT 6 0 R >>"});
  CPageAnnotList* list = document->List(0);
  CAnnotHandle* first = list->GetAnnotAt(0);
  std::vector<CAnnotHandle*> replies;
  GetReplies(first, list, &replies);
  // Following the loop from 4 finds 5 and then 4 again; the starting annotation is not reported as
  // a reply to itself.
  EXPECT_EQ(Numbers(replies), (std::vector<uint32_t>{5}));
  CAnnotHandle* self = list->GetAnnotAt(2);
  // Emptied so that the next check sees only what the second call adds.
  replies.clear();
  GetReplies(self, list, &replies);
  EXPECT_TRUE(replies.empty());
  RemoveReplies(first, kReplyPlain, list, document->pdf());
  // Removing the plain replies of 4 takes 5 and stops when the loop returns to 4, which leaves 4
  // and 6.
  EXPECT_EQ(list->GetAnnotCount(), 2);
}

}  // namespace
