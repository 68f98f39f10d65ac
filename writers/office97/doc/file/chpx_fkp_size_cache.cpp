#include "writers/office97/doc/file/chpx_fkp_size_cache.h"

#include <algorithm>
#include <utility>

#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/sprm/grpprl.h"

namespace doc97 {

namespace {

// Whether every modifier of the list equals itself: the list then equals
// itself, and two runs holding its vector hold equal lists.
bool EqualsItselfThroughout(const SprmList& list) {
  for (const auto& sprm : list) {
    if (!sprm || !sprm->EqualsItself()) return false;
  }
  return true;
}

}  // namespace

bool CChpxFkpSizeCache::StillCounted(size_t index, const std::shared_ptr<CChpxRun>& run) const {
  const Counted& entry = counted_[index];
  if (entry.run != run) return false;
  return !run || (run->sprms.Edits() == entry.edits && run->runKind == entry.runKind);
}

void CChpxFkpSizeCache::Count(const std::shared_ptr<CChpxRun>& run) {
  Counted entry;
  if (!counted_.empty()) {
    entry.listBytes = counted_.back().listBytes;
    entry.runCount = counted_.back().runCount;
  }
  entry.run = run;
  if (!run) {
    counted_.push_back(std::move(entry));
    return;
  }
  entry.edits = run->sprms.Edits();
  entry.runKind = run->runKind;
  ++entry.runCount;
  // A counted distinct run holding the same vector, its list equal to
  // itself, shares its list with this one (the counted runs are unedited
  // since, so their vectors hold what was counted).
  const SprmList* vector = run->sprms.Shared().get();
  if (vector) {
    const uint32_t hint = vectorHints_[HintPlace(vector)];
    if (hint != 0 && hint <= counted_.size()) {
      const Counted& seen = counted_[hint - 1];
      if (seen.distinct && seen.selfEqual && seen.run && seen.run->sprms.Shared().get() == vector) {
        counted_.push_back(std::move(entry));
        return;
      }
    }
  }
  // A run that holds the objects of the run counted last (a run starts
  // with its predecessor's), which is no inline picture, shares its list
  // without being hashed when the lists are equal (only lists that go into
  // a bucket need a hash).
  if (!counted_.empty()) {
    const Counted& last = counted_.back();
    if (last.run && last.runKind != kRunInlinePicture && SameSprmObjects(last.run->sprms, run->sprms) &&
        EqualSprmLists(last.run->sprms, run->sprms)) {
      counted_.push_back(std::move(entry));
      return;
    }
  }
  // A run shares the list of one counted before unless that one is an
  // inline picture, whose list holds its own picture location; such a run
  // is no distinct run. The runs counted before are unedited since, so
  // their lists are the ones counted.
  bool shared = false;
  bool hashed = false;
  if (distinct_.size() < kLinearLists) {
    for (size_t index : distinct_) {
      if (EqualSprmListsFromBack(counted_[index].run->sprms, run->sprms)) {
        shared = true;
        if (vector && counted_[index].selfEqual && counted_[index].run->sprms.Shared().get() == vector) {
          vectorHints_[HintPlace(vector)] = static_cast<uint32_t>(index + 1);
        }
        break;
      }
    }
  } else {
    HashDistinct();
    entry.hash = ListHash(run->sprms);
    hashed = true;
    auto bucket = buckets_.find(entry.hash);
    if (bucket != buckets_.end()) {
      for (size_t index : bucket->second) {
        const SprmList& seen = counted_[index].run->sprms;
        if (seen.size() == run->sprms.size() && EqualSprmLists(seen, run->sprms)) {
          shared = true;
          break;
        }
      }
    }
  }
  if (!shared) {
    entry.listBytes += GetGrpprlSize(run->sprms) + 1;
    if (entry.runKind != kRunInlinePicture) {
      entry.distinct = true;
      entry.selfEqual = EqualsItselfThroughout(run->sprms);
      if (vector) vectorHints_[HintPlace(vector)] = static_cast<uint32_t>(counted_.size() + 1);
      distinct_.push_back(counted_.size());
      if (hashed) {
        buckets_[entry.hash].push_back(counted_.size());
        ++hashed_;
      }
    }
  }
  counted_.push_back(std::move(entry));
}

uint64_t CChpxFkpSizeCache::ListHash(const SprmList& list) {
  sprmHashes_.clear();
  for (const auto& sprm : list) {
    if (!sprm) {
      sprmHashes_.push_back(0);
      continue;
    }
    auto known = knownSprms_.find(sprm.get());
    if (known == knownSprms_.end()) {
      if (knownSprms_.size() >= kMaxKnownSprms) knownSprms_.clear();
      known = knownSprms_.emplace(sprm.get(), std::make_pair(sprm, HashSprm(*sprm))).first;
    }
    sprmHashes_.push_back(known->second.second);
  }
  return HashSprmHashes(sprmHashes_);
}

void CChpxFkpSizeCache::HashDistinct() {
  for (; hashed_ < distinct_.size(); ++hashed_) {
    Counted& entry = counted_[distinct_[hashed_]];
    entry.hash = ListHash(entry.run->sprms);
    buckets_[entry.hash].push_back(distinct_[hashed_]);
  }
}

void CChpxFkpSizeCache::DropFrom(size_t keep) {
  // The distinct runs and the buckets hold indexes in counting order, so
  // the runs dropped last counted are the last of theirs (a run moved out
  // of its entry leaves the entry's flags and hash).
  while (counted_.size() > keep) {
    const Counted& dropped = counted_.back();
    if (dropped.distinct) {
      if (hashed_ == distinct_.size()) {
        auto bucket = buckets_.find(dropped.hash);
        bucket->second.pop_back();
        if (bucket->second.empty()) buckets_.erase(bucket);
        --hashed_;
      }
      distinct_.pop_back();
    }
    counted_.pop_back();
  }
}

bool CChpxFkpSizeCache::CountInsertedInFront(const CChpxGroup& group, size_t at) {
  const size_t tail = counted_.size() - at;
  if (tail == 0 || tail > kMaxMovedRuns || group.runs.size() <= counted_.size()) return false;
  const size_t inserted = group.runs.size() - counted_.size();
  for (size_t j = 0; j < tail; ++j) {
    if (counted_[at + j].runKind == kRunInlinePicture) return false;
    if (!StillCounted(at + j, group.runs[at + inserted + j])) return false;
  }
  for (size_t i = at; i < at + inserted; ++i) {
    if (group.runs[i] && group.runs[i]->runKind == kRunInlinePicture) return false;
  }
  moved_.clear();
  for (size_t j = 0; j < tail; ++j) {
    const uint64_t before = at + j > 0 ? counted_[at + j - 1].listBytes : 0;
    const uint64_t ownBytes = counted_[at + j].listBytes - before;
    moved_.emplace_back(std::move(counted_[at + j]), ownBytes);
  }
  DropFrom(at);
  const size_t firstNew = distinct_.size();
  for (size_t i = at; i < at + inserted; ++i) Count(group.runs[i]);
  // A moved run that shared a list still shares it (the run it shares
  // with comes before it as it did). A distinct one was unequal to every
  // distinct list before the inserted runs, so only theirs and those of
  // the runs moved before it are new to it.
  for (auto& [entry, ownBytes] : moved_) {
    if (!counted_.empty()) {
      entry.listBytes = counted_.back().listBytes;
      entry.runCount = counted_.back().runCount;
    } else {
      entry.listBytes = 0;
      entry.runCount = 0;
    }
    if (entry.run) {
      ++entry.runCount;
      if (entry.distinct) {
        bool shared = false;
        for (size_t k = firstNew; k < distinct_.size() && !shared; ++k) {
          shared = EqualSprmListsFromBack(counted_[distinct_[k]].run->sprms, entry.run->sprms);
        }
        if (shared) {
          entry.distinct = false;
        } else {
          entry.listBytes += ownBytes;
          // Hashed later, when a count looks lists up by hash.
          distinct_.push_back(counted_.size());
          if (const SprmList* vector = entry.run->sprms.Shared().get()) {
            vectorHints_[HintPlace(vector)] = static_cast<uint32_t>(counted_.size() + 1);
          }
        }
      }
    }
    counted_.push_back(std::move(entry));
  }
  moved_.clear();
  return true;
}

uint32_t CChpxFkpSizeCache::GetSizeKnowing(const CChpxGroup& group, size_t unchanged) {
  const size_t runs = group.runs.size();
  const size_t limit = std::min(runs, counted_.size());
  size_t same = std::min(unchanged, limit);
  // The last run said to be unchanged is checked all the same.
  if (same > 0 && !StillCounted(same - 1, group.runs[same - 1])) same = 0;
  while (same < limit && StillCounted(same, group.runs[same])) ++same;
  if (same < counted_.size() && CountInsertedInFront(group, same)) {
    same = runs;
  } else if (same == 0) {
    ForgetRuns();
  } else {
    DropFrom(same);
  }
  for (size_t i = same; i < runs; ++i) Count(group.runs[i]);
  if (counted_.empty()) return 4;
  const Counted& total = counted_.back();
  const uint64_t size = total.listBytes + 4 * (total.runCount + 1) + total.runCount;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

void CChpxFkpSizeCache::ForgetRuns() {
  counted_.clear();
  distinct_.clear();
  hashed_ = 0;
  buckets_.clear();
}

void CChpxFkpSizeCache::Clear() {
  ForgetRuns();
  knownSprms_.clear();
}

}  // namespace doc97
