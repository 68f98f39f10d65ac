/*
 * Finds, links and removes the replies of an annotation and reads and writes their review states.
 * The thread itself lives in the IRT references of the dictionaries; a handle's replies vector is
 * a snapshot that CollectReplies rebuilds by scanning the page list and AddReply extends. Removal
 * walks the thread from the leaves up, and reply kinds and states are worked out from RT,
 * StateModel and State on every call.
 */
#include "pdf/annot/engine/annot_replies.h"

#include <set>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_engine_limits.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "platform/pdf/object/pdfium_dictionary.h"

using namespace annot_detail;

namespace {

// State and StateModel are text strings in files; names are read too.
CPdfiumByteString NameOrString(const CPdfiumDictionary& dict, const char* key) {
  const CPdfiumObject* value = dict.GetDirectObjectFor(key);
  return value && (value->IsName() || value->IsString()) ? value->GetString() : CPdfiumByteString();
}

// The index is the review state code. The bound 7 in SetReviewState and GetReviewState is this
// table's length and must change with it.
constexpr const char* kStateNames[] = {"Marked", "Unmarked", "Accepted", "Rejected", "Cancelled", "Completed", "None"};

void RemoveRepliesOf(CAnnotHandle* handle, int32_t kind, CPageAnnotList* list, std::set<uint32_t>* seen,
                     size_t depth) {
  // The annotation passed to RemoveReplies is depth 0, so replies are collected for depths 0 to
  // 64. A reply at depth 65 is still removed by its caller, but its own replies stay.
  if (depth > annot_engine_limits::kMaxThreadDepth) return;
  CollectReplies(handle, list);
  // Works on a copy and empties the member first, so the handle keeps no pointers to replies that
  // are removed in the loop.
  const std::vector<CAnnotHandle*> replies = handle->replies;
  handle->replies.clear();
  for (CAnnotHandle* reply : replies) {
    // A reply of another kind is skipped with everything below it, even where deeper replies would
    // match.
    if (!IsMarkupAnnot(reply) || GetReplyKind(reply) != kind) continue;
    const uint32_t number = GetAnnotObjNum(reply);
    // An object number seen before marks a loop or a repeat. Number 0, a direct dictionary, needs
    // no entry, since CollectReplies finds no replies to it.
    if (number && !seen->insert(number).second) continue;
    // Children go first: CollectReplies finds nothing for a handle that has left the list.
    RemoveRepliesOf(reply, kind, list, seen, depth + 1);
    list->RemoveAnnotHandle(reply);
  }
}

}  // namespace

void CollectReplies(CAnnotHandle* handle, CPageAnnotList* list) {
  if (!handle) return;
  // Cleared before the checks, so a failed call leaves an empty list and not an old one.
  handle->replies.clear();
  const uint32_t number = GetAnnotObjNum(handle);
  // Number 0 must stop here, as it would match any other annotation whose IRT is a direct
  // dictionary.
  if (!list || !number || list->IndexOfAnnot(handle) < 0) return;
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* other = list->GetAnnotAt(i);
    const CPdfiumDictionary* irt = PdfiumDictOrEmpty(DictOf(other)).GetDictFor("IRT");
    if (other && other != handle && irt && irt->GetObjNum() == number) handle->replies.push_back(other);
  }
}

void GetReplies(CAnnotHandle* handle, CPageAnnotList* list, std::vector<CAnnotHandle*>* out) {
  CollectReplies(handle, list);
  if (handle && out) out->insert(out->end(), handle->replies.begin(), handle->replies.end());
}

bool AddReply(CAnnotHandle* handle, int32_t kind, CPageAnnotList* list, const std::vector<CAnnotHandle*>& replies,
              CPdfiumObjectList* objects) {
  if (!handle || !list || !objects) return false;
  for (CAnnotHandle* reply : replies) {
    if (!reply) continue;
    if (IsMarkupAnnot(reply)) {
      // Review and marked replies get no RT here; their kind comes from StateModel, which
      // SetStateModel writes.
      if (kind == kReplyPlain) WriteName(DictOf(reply), "RT", "R");
      if (kind == kReplyGroup) WriteName(DictOf(reply), "RT", "Group");
      // Also gives the answered annotation an object number when its dictionary is direct and has
      // no parent, because IRT has to refer to one.
      SetReferenceFor(DictOf(reply), "IRT", DictOf(handle), objects);
    }
    if (list->IndexOfAnnot(reply) < 0) list->InsertAnnot(reply, objects, true);
    handle->replies.push_back(reply);
  }
  return true;
}

int32_t GetReplyKind(const CAnnotHandle* handle) {
  const CPdfiumDictionary& dict = PdfiumDictOrEmpty(DictOf(handle));
  // RT Group wins over any StateModel: a grouped reply with StateModel Review still counts as
  // kReplyGroup.
  if (dict.GetNameFor("RT") == "Group") return kReplyGroup;
  const CPdfiumByteString model = NameOrString(dict, "StateModel");
  if (model == "Review") return kReplyReview;
  if (model == "Marked") return kReplyMarked;
  return kReplyPlain;
}

void RemoveReplies(CAnnotHandle* handle, int32_t kind, CPageAnnotList* list, CPdfiumObjectList* objects) {
  if (!handle || !list || !objects) return;
  // Starting with the annotation's own number keeps an IRT loop that leads back to it from
  // removing it.
  std::set<uint32_t> seen{GetAnnotObjNum(handle)};
  RemoveRepliesOf(handle, kind, list, &seen, 0);
  handle->replies.clear();
}

void SetReviewState(CAnnotHandle* handle, int32_t code) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  if (code >= 0 && code < 7) {
    WriteText(dict, "State", CPdfiumWideString::FromUTF8(kStateNames[code]));
  } else {
    dict->RemoveFor("State");
  }
}

int32_t GetReviewState(const CAnnotHandle* handle) {
  const CPdfiumDictionary& dict = PdfiumDictOrEmpty(DictOf(handle));
  // An unknown State does not fall back to the model's default: with StateModel Review, State
  // "Foo" gives 7, while no State gives 6, None.
  if (dict.KeyExist("State")) {
    const CPdfiumByteString state = NameOrString(dict, "State");
    for (int32_t code = 0; code < 7; ++code) {
      if (state == kStateNames[code]) return code;
    }
    return 7;
  }
  const CPdfiumByteString model = NameOrString(dict, "StateModel");
  if (model == "Marked") return 1;
  if (model == "Review") return 6;
  return 7;
}

void SetStateModel(CAnnotHandle* handle, int32_t code) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  // Any other code, negative ones included, removes the entry. State is not touched, so the two
  // entries have to be set separately.
  if (code == 0 || code == 1) {
    WriteText(dict, "StateModel", CPdfiumWideString::FromUTF8(code == 0 ? "Marked" : "Review"));
  } else {
    dict->RemoveFor("StateModel");
  }
}

int32_t GetStateModel(const CAnnotHandle* handle) {
  const CPdfiumByteString model = NameOrString(PdfiumDictOrEmpty(DictOf(handle)), "StateModel");
  if (model == "Marked") return 0;
  if (model == "Review") return 1;
  return 2;
}
