#pragma once

// Comment threads of a page: replies point at the annotation they answer
// (IRT) with a reply type (RT); status replies carry a review state
// (State) under a state model (StateModel).

#include <cstdint>
#include <vector>

class CAnnotHandle;
class CPageAnnotList;
class CPdfiumObjectList;

enum AnnotReplyKind : int32_t {
  kReplyPlain = 0,   // RT R
  kReplyGroup = 1,   // RT Group
  kReplyReview = 2,  // StateModel Review
  kReplyMarked = 3,  // StateModel Marked
};

// Fills the handle's reply list with the list's handles whose IRT is this
// annotation's dictionary, in list order.
void CollectReplies(CAnnotHandle* handle, CPageAnnotList* list);
// CollectReplies, then appends the replies to `out`.
void GetReplies(CAnnotHandle* handle, CPageAnnotList* list, std::vector<CAnnotHandle*>* out);
// Writes RT (plain and group kinds) and IRT into each markup reply, inserts
// every reply at the end of the list and adds it to the handle's replies.
// False without list or object list.
bool AddReply(CAnnotHandle* handle, int32_t kind, CPageAnnotList* list, const std::vector<CAnnotHandle*>& replies,
              CPdfiumObjectList* objects);
int32_t GetReplyKind(const CAnnotHandle* handle);
// Removes the markup replies of `kind` with their own replies of that
// kind, depth first; loops in IRT chains are cut.
void RemoveReplies(CAnnotHandle* handle, int32_t kind, CPageAnnotList* list, CPdfiumObjectList* objects);
// State: codes 0 Marked .. 6 None; 7 removes it.
void SetReviewState(CAnnotHandle* handle, int32_t code);
// State's code, 7 for another name; without State: 1 under StateModel
// Marked, 6 under Review, else 7.
int32_t GetReviewState(const CAnnotHandle* handle);
// StateModel: 0 Marked, 1 Review; 2 removes it (and reads for absent or
// other names).
void SetStateModel(CAnnotHandle* handle, int32_t code);
int32_t GetStateModel(const CAnnotHandle* handle);
