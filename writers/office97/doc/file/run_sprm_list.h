#pragma once

// CRunSprmList: a character run's sprm list with a count of the edits made
// to it. Reading is free; every change goes through Edit (or Share), which
// counts one edit whether or not the caller then changes anything, so a
// run whose count is the one seen before still holds the list seen then
// (the same modifier objects in the same order). The kept FKP sizes rely
// on it to skip the runs nobody edited.
//
// The list itself is one shared vector: a copy of the run list, and a list
// taken with Share, hold the same vector until one of them edits it, which
// then gets a vector of its own first (copy on write). A vector held
// elsewhere as well is never changed in place.
//
// Every edit of any run list is also counted for the thread that makes
// it, and a change of the thread editing run lists is counted once for
// the process (MarkEdits): two equal marks taken on one thread mean that
// no run list of any story was edited in between, on any thread that
// handed its work on properly (the count of a thread makes no traffic
// between cores while one thread edits).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CRunSprmList {
 public:
  CRunSprmList() = default;
  explicit CRunSprmList(SprmList list) : list_(std::make_shared<SprmList>(std::move(list))) {}
  CRunSprmList(const CRunSprmList& other) : list_(other.list_) {}
  // Taking another list's entries is an edit of this one.
  CRunSprmList& operator=(const CRunSprmList& other) {
    if (this != &other) Share(other.list_);
    return *this;
  }
  CRunSprmList& operator=(SprmList list) {
    Share(std::make_shared<SprmList>(std::move(list)));
    return *this;
  }

  const SprmList& List() const { return list_ ? *list_ : Empty(); }
  operator const SprmList&() const { return List(); }
  // The list to change, this run's own; counts one edit.
  SprmList& Edit() {
    ++edits_;
    NoteEdit();
    if (!list_) {
      list_ = std::make_shared<SprmList>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<SprmList>(*list_);
    }
    return *list_;
  }
  // The vector read (empty before anything was put in).
  const std::shared_ptr<SprmList>& Shared() const { return list_; }
  // Takes `list` (which may be empty) as the run's, held together with its
  // other holders; counts one edit.
  void Share(std::shared_ptr<SprmList> list) {
    ++edits_;
    NoteEdit();
    list_ = std::move(list);
  }
  uint64_t Edits() const { return edits_; }
  // Where the run-list edits stand, seen from the calling thread: the
  // thread, its own count of edits (counted from a start no other thread
  // shares) and the changes of the editing thread so far. Taking a mark
  // makes the calling thread the last editor, so an edit on any other
  // thread after it moves the handoffs on.
  struct EditMark {
    const void* thread = nullptr;
    uint64_t edits = 0;
    uint64_t handoffs = 0;
    bool operator==(const EditMark&) const = default;
    // Whether `later`, taken on the same thread with no handoff since,
    // follows this mark by exactly `edits` edits.
    bool FollowedBy(const EditMark& later, uint64_t count) const {
      return thread == later.thread && handoffs == later.handoffs && later.edits - edits == count;
    }
  };
  static EditMark MarkEdits() {
    ThreadEdits& own = Own();
    Claim(own);
    return {&own, own.edits, handoffs_.load(std::memory_order_relaxed)};
  }

  size_t size() const { return List().size(); }
  bool empty() const { return List().empty(); }
  const SprmList::value_type& operator[](size_t index) const { return List()[index]; }
  const SprmList::value_type& back() const { return List().back(); }
  SprmList::const_iterator begin() const { return List().begin(); }
  SprmList::const_iterator end() const { return List().end(); }

 private:
  static const SprmList& Empty() {
    static const SprmList empty;
    return empty;
  }

  // A thread's edits, counted from a start of its own (taken at its first
  // edit or mark): a thread made later at the same address does not repeat
  // an earlier thread's counts.
  struct ThreadEdits {
    uint64_t edits;
  };
  static ThreadEdits& Own() {
    ThreadEdits& own = threadEdits_;
    if (own.edits == 0) own.edits = (threadStarts_.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
    return own;
  }
  static void Claim(const ThreadEdits& own) {
    if (lastEditor_.load(std::memory_order_relaxed) != &own) {
      lastEditor_.store(&own, std::memory_order_relaxed);
      handoffs_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  static void NoteEdit() {
    ThreadEdits& own = Own();
    ++own.edits;
    Claim(own);
  }

  static inline thread_local ThreadEdits threadEdits_{0};
  static inline std::atomic<uint64_t> threadStarts_{0};
  static inline std::atomic<const void*> lastEditor_{nullptr};
  static inline std::atomic<uint64_t> handoffs_{0};
  std::shared_ptr<SprmList> list_;
  uint64_t edits_ = 0;
};

}  // namespace doc97
