#pragma once

// The building blocks of the commands that insert, remove and move
// entries of the model's owning lists (direction records, blocks,
// paragraphs, lines, items). A command keeps the list and an index, not a
// pointer into the list, so it stays valid while the other commands of
// its group change the same list in order. An entry taken out of its list
// belongs to the command until it is put back; an index outside the list
// changes nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/layout/engine/undo_group.h"

namespace textedit {

template <typename T>
using COwningList = std::vector<std::unique_ptr<T>>;

// Puts `held` back at `index` (entries in order from there).
template <typename T>
void PutBack(COwningList<T>* list, size_t index, std::vector<std::unique_ptr<T>>* held) {
  if (index > list->size()) return;
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(held->begin()),
               std::make_move_iterator(held->end()));
  held->clear();
  held->shrink_to_fit();
}

// Takes `count` entries from `index` into `held`.
template <typename T>
void TakeOut(COwningList<T>* list, size_t index, size_t count, std::vector<std::unique_ptr<T>>* held) {
  if (index >= list->size() || count == 0) return;
  const size_t end = std::min(list->size(), index + count);
  held->assign(std::make_move_iterator(list->begin() + static_cast<std::ptrdiff_t>(index)),
               std::make_move_iterator(list->begin() + static_cast<std::ptrdiff_t>(end)));
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(index), list->begin() + static_cast<std::ptrdiff_t>(end));
}

// Destroys held entries from the last to the first.
template <typename T>
void DestroyHeld(std::vector<std::unique_ptr<T>>* held) {
  while (!held->empty()) held->pop_back();
}

// Inserts held entries on Apply, takes them out again on Revert (or the
// reverse with `removes`).
template <typename T>
class CListEntriesCommand : public CModelCommand {
 public:
  ~CListEntriesCommand() override { DestroyHeld(&held_); }
  size_t GetHeldCount() const { return held_.size(); }
  T* GetHeld(size_t i) const { return held_[i].get(); }

 protected:
  CListEntriesCommand(std::weak_ptr<CTextEditPage> model, COwningList<T>* list, uint32_t index, size_t count,
                      bool removes)
      : CModelCommand(std::move(model)), list_(list), index_(index), count_(count), removes_(removes) {}
  void DoApply() override { removes_ ? TakeOut(list_, index_, count_, &held_) : PutBack(list_, index_, &held_); }
  void DoRevert() override { removes_ ? PutBack(list_, index_, &held_) : TakeOut(list_, index_, count_, &held_); }

  COwningList<T>* list_;
  uint32_t index_;
  size_t count_;
  bool removes_;
  std::vector<std::unique_ptr<T>> held_;
};

// Moves `count` entries from a source list to a destination list and
// back; the entries' own owner fields are not touched.
template <typename T>
class CListMoveCommand : public CModelCommand {
 protected:
  CListMoveCommand(std::weak_ptr<CTextEditPage> model, COwningList<T>* source, uint32_t sourceIndex, int64_t count,
                   COwningList<T>* destination, uint32_t destinationIndex)
      : CModelCommand(std::move(model)),
        source_(source),
        sourceIndex_(sourceIndex),
        count_(count),
        destination_(destination),
        destinationIndex_(destinationIndex) {}
  void DoApply() override { Move(source_, sourceIndex_, destination_, destinationIndex_); }
  void DoRevert() override { Move(destination_, destinationIndex_, source_, sourceIndex_); }

 private:
  void Move(COwningList<T>* from, uint32_t fromIndex, COwningList<T>* to, uint32_t toIndex) {
    if (count_ <= 0 || !from || !to || fromIndex >= from->size() || toIndex > to->size()) return;
    std::vector<std::unique_ptr<T>> moving;
    TakeOut(from, fromIndex, static_cast<size_t>(count_), &moving);
    PutBack(to, toIndex, &moving);
  }

  COwningList<T>* source_;
  uint32_t sourceIndex_;
  int64_t count_;
  COwningList<T>* destination_;
  uint32_t destinationIndex_;
};

}  // namespace textedit
