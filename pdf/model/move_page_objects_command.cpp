/*
 * Moves page objects within one list or between two, and back again, by list index. Create checks
 * the chosen nodes and sorts them into ascending indices; Apply and Revert run the same
 * MovePageObjects with the two ends swapped. Nodes serve only the first Apply, as later runs find
 * the objects by index. The indices hold only while the lists are otherwise as the last step left
 * them, so Apply and Revert must alternate and both lists must outlive the command.
 */
#include "pdf/model/move_page_objects_command.h"

#include <algorithm>
#include <new>

#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// The index of `position` in `list`, walking from the tail with
// `fromTail`; the count when it is null or not in the list.
int32_t IndexOfPosition(const CPdfiumPageObjects* list, PdfiumObjectPosition position, bool fromTail) {
  const int32_t count = static_cast<int32_t>(list->GetCount());
  if (!position) return count;
  // The direction changes only the length of the walk; the index counts from the head either way.
  if (fromTail) {
    int32_t index = count - 1;
    for (auto pos = list->GetTailPosition(); pos; pos = CPdfiumPageObjects::GetPrevPosition(pos), --index) {
      if (pos == position) return index;
    }
    return count;
  }
  int32_t index = 0;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos), ++index) {
    if (pos == position) return index;
  }
  return count;
}

// True when the indices ascend strictly from 0 on.
bool Ascending(const std::vector<int32_t>& indices) {
  for (size_t i = 0; i < indices.size(); ++i) {
    // Rejects duplicates as well as disorder: [1, 3] passes, [1, 1] fails. An empty vector passes.
    if (indices[i] < 0 || (i > 0 && indices[i] <= indices[i - 1])) return false;
  }
  return true;
}

// The nodes of `list` at `indices` (ascending), found in one walk from the
// head or the tail; false when the list ends before an index.
bool FindPositions(const CPdfiumPageObjects* list, const std::vector<int32_t>& indices, bool fromTail,
                   std::vector<PdfiumObjectPosition>* out) {
  out->assign(indices.size(), nullptr);
  const int32_t count = static_cast<int32_t>(list->GetCount());
  // The indices ascend, so the last one stands for them all.
  if (!indices.empty() && indices.back() >= count) return false;
  if (fromTail) {
    size_t k = indices.size();
    int32_t index = count - 1;
    for (auto pos = list->GetTailPosition(); pos && k > 0; pos = CPdfiumPageObjects::GetPrevPosition(pos), --index) {
      // The indices are used up from the back. For [1, 3] in a list of 5 the walk passes 4, takes
      // 3, passes 2, takes 1 and stops with k at 0.
      if (index == indices[k - 1]) (*out)[--k] = pos;
    }
    return k == 0;
  }
  size_t k = 0;
  int32_t index = 0;
  for (auto pos = list->GetHeadPosition(); pos && k < indices.size(); pos = CPdfiumPageObjects::GetNextPosition(pos), ++index) {
    if (index == indices[k]) (*out)[k++] = pos;
  }
  return k == indices.size();
}

// The moves of one direction: the objects at `fromIndices` of `from` (or
// at `positions` when they are all there) go to `toIndices` of `to`; an
// empty `toIndices` (same list) is made from `toPosition` once the objects
// are out.
bool MovePageObjects(CPdfiumPageObjects* from, const std::vector<int32_t>& fromIndices, bool fromTail,
                     std::vector<PdfiumObjectPosition>* positions, CPdfiumPageObjects* to,
                     std::vector<int32_t>* toIndices, bool* toTail, PdfiumObjectPosition* toPosition) {
  if (!from || !to || fromIndices.empty() || !Ascending(fromIndices)) return false;
  // Empty target indices are allowed only within one list; otherwise each object needs its own
  // index.
  if ((to != from || !toIndices->empty()) && fromIndices.size() != toIndices->size()) return false;
  if (!toIndices->empty() && !Ascending(*toIndices)) return false;
  std::vector<PdfiumObjectPosition> nodes;
  if (positions->size() == fromIndices.size()) {
    nodes = *positions;
  } else if (!FindPositions(from, fromIndices, fromTail, &nodes)) {
    return false;
  }
  // The nodes are about to be unlinked, so they must not be used by a later run.
  positions->clear();
  // A target node that is itself moving would be gone from the list before its index could be
  // looked up.
  if (toIndices->empty() && std::find(nodes.begin(), nodes.end(), *toPosition) != nodes.end()) return false;
  std::vector<CPdfiumPageObject*> moving;
  moving.reserve(nodes.size());
  // All objects leave before any is inserted, because the target indices count positions in the
  // finished list. Moving B and D before E in A B C D E leaves A C E; E is at 2, so the indices
  // are 2 and 3 and the result is A C B D E.
  for (PdfiumObjectPosition node : nodes) moving.push_back(from->Unlink(node));
  if (toIndices->empty()) {
    // Looked up only now, as removing objects ahead of the target position shifts its index.
    const int32_t first = IndexOfPosition(to, *toPosition, false);
    *toIndices = MakeIndexRun(to, *toPosition, static_cast<int32_t>(moving.size()), false);
    *toTail = first > static_cast<int32_t>(to->GetCount()) / 2;
    *toPosition = nullptr;
  }
  for (size_t i = 0; i < moving.size(); ++i) {
    const int32_t index = (*toIndices)[i];
    if (index == 0) {
      to->AddHead(moving[i]);
      continue;
    }
    // Ascending insertion means that the objects before this index are already in place, so its
    // predecessor is the node to insert after.
    const PdfiumObjectPosition after = to->GetPositionByIndex(static_cast<size_t>(index - 1));
    if (!after) {
      // The list ended before the index: the rest go to its end in order.
      to->AddTail(moving[i]);
      continue;
    }
    to->InsertAfter(after, moving[i]);
  }
  return true;
}

}  // namespace

std::vector<int32_t> MakeIndexRun(const CPdfiumPageObjects* list, PdfiumObjectPosition position, int32_t n,
                                  bool fromTail) {
  std::vector<int32_t> run;
  if (!list || n <= 0) return run;
  // A null or unknown position gives the count, so the run starts past the end: two objects for a
  // list of 4 get 4 and 5, which appends them.
  const int32_t first = IndexOfPosition(list, position, fromTail);
  for (int32_t i = 0; i < n; ++i) run.push_back(first + i);
  return run;
}

std::unique_ptr<CMovePageObjectsCommand> CMovePageObjectsCommand::Create(
    CPdfiumPageObjects* source, const std::vector<PdfiumObjectPosition>& positions, CPdfiumPageObjects* target,
    PdfiumObjectPosition targetPosition) {
  if (!source || !target || positions.empty()) return nullptr;
  const int32_t count = static_cast<int32_t>(source->GetCount());
  std::vector<std::pair<int32_t, PdfiumObjectPosition>> found;
  for (PdfiumObjectPosition pos : positions) {
    const int32_t index = IndexOfPosition(source, pos, false);
    // A null position or one from another list yields the count and makes Create fail.
    if (index >= count) return nullptr;
    found.emplace_back(index, pos);
  }
  // The objects keep their order in the list, whatever order the caller named them in.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> indices;
  std::vector<PdfiumObjectPosition> nodes;
  for (const auto& [index, pos] : found) {
    // After sorting, a node named twice stands next to its twin and is refused.
    if (!indices.empty() && indices.back() == index) return nullptr;
    indices.push_back(index);
    nodes.push_back(pos);
  }
  // A walk from the tail must reach the lowest index, so that one decides: in a list of 10, a
  // lowest index of 6 takes four steps from the tail.
  const bool sourceFromTail = indices.front() > count / 2;
  std::vector<int32_t> targetIndices;
  bool targetFromTail = false;
  // With two lists, removing from the source does not shift the target, so the indices can be
  // fixed now. Within one list they stay empty until the first Apply.
  if (target != source) {
    const int32_t first = IndexOfPosition(target, targetPosition, false);
    targetFromTail = first > static_cast<int32_t>(target->GetCount()) / 2;
    targetIndices = MakeIndexRun(target, targetPosition, static_cast<int32_t>(indices.size()), targetFromTail);
    targetPosition = nullptr;
  }
  std::unique_ptr<CMovePageObjectsCommand> command(new (std::nothrow) CMovePageObjectsCommand(
      source, std::move(indices), sourceFromTail, std::move(nodes), target, std::move(targetIndices), targetFromTail,
      targetPosition));
  return command;
}

CMovePageObjectsCommand::CMovePageObjectsCommand(CPdfiumPageObjects* source, std::vector<int32_t> sourceIndices,
                                                 bool sourceFromTail, std::vector<PdfiumObjectPosition> positions,
                                                 CPdfiumPageObjects* target, std::vector<int32_t> targetIndices,
                                                 bool targetFromTail, PdfiumObjectPosition targetPosition)
    : source_(source),
      sourceIndices_(std::move(sourceIndices)),
      sourceFromTail_(sourceFromTail),
      positions_(std::move(positions)),
      target_(target),
      targetIndices_(std::move(targetIndices)),
      targetFromTail_(targetFromTail),
      targetPosition_(targetPosition) {}

// The target members are passed by pointer because the first Apply within one list fills in the
// indices that Revert needs.
int32_t CMovePageObjectsCommand::Apply() {
  return MovePageObjects(source_, sourceIndices_, sourceFromTail_, &positions_, target_, &targetIndices_,
                         &targetFromTail_, &targetPosition_)
             ? 1
             : 0;
}

int32_t CMovePageObjectsCommand::Revert() {
  // Back: the target's indices are walked, the source's filled again.
  if (targetIndices_.empty()) return 0;
  std::vector<PdfiumObjectPosition> none;
  // A copy is passed, so sourceIndices_ stays as it is for the next Apply.
  std::vector<int32_t> back = sourceIndices_;
  bool backTail = sourceFromTail_;
  PdfiumObjectPosition unused = nullptr;
  // Objects put back get new places in the list, so the next Apply has to find them by index.
  positions_.clear();
  return MovePageObjects(target_, targetIndices_, targetFromTail_, &none, source_, &back, &backTail, &unused) ? 1
                                                                                                                  : 0;
}
