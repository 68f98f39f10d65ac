#pragma once

// CPdfiumSharedState<T>: a handle on a reference-counted block holding one
// T, shared by copying the handle and copied on write. Page objects keep
// their graphic states, path data and content marks in such blocks, so
// that objects drawn with the same state share one block until one of them
// changes it. The count is plain (not atomic): a document's objects are
// used from one thread at a time.

#include <cstdint>
#include <utility>

template <typename T>
class CPdfiumSharedState {
 public:
  CPdfiumSharedState() = default;
  CPdfiumSharedState(const CPdfiumSharedState& other) : block_(other.block_) { Retain(); }
  CPdfiumSharedState(CPdfiumSharedState&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  CPdfiumSharedState& operator=(const CPdfiumSharedState& other) {
    if (block_ != other.block_) {
      Block* old = block_;
      block_ = other.block_;
      Retain();
      Drop(old);
    }
    return *this;
  }
  CPdfiumSharedState& operator=(CPdfiumSharedState&& other) noexcept {
    if (this != &other) {
      Drop(block_);
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ~CPdfiumSharedState() { Drop(block_); }

  // True when the handle holds a block.
  bool HasRef() const { return block_ != nullptr; }
  explicit operator bool() const { return HasRef(); }
  // The block's value; null when there is none.
  const T* GetObject() const { return block_ ? &block_->value : nullptr; }
  const T* operator->() const { return GetObject(); }
  // The value, for changing: a new default block when there is none, a
  // private copy when the block is shared.
  T* GetWritable() {
    if (!block_) {
      block_ = new Block();
    } else if (block_->refs > 1) {
      Block* copy = new Block(block_->value);
      --block_->refs;
      block_ = copy;
    }
    return &block_->value;
  }
  // Replaces the block by a new one made from `args`.
  template <typename... Args>
  T* Emplace(Args&&... args) {
    Block* fresh = new Block(std::forward<Args>(args)...);
    Drop(block_);
    block_ = fresh;
    return &block_->value;
  }
  // Lets go of the block.
  void SetNull() {
    Drop(block_);
    block_ = nullptr;
  }
  // How many handles share the block; 0 without one.
  int GetRefCount() const { return block_ ? block_->refs : 0; }
  // Handles are equal when they share one block (or both hold none).
  bool operator==(const CPdfiumSharedState& other) const { return block_ == other.block_; }

 private:
  struct Block {
    template <typename... Args>
    explicit Block(Args&&... args) : value(std::forward<Args>(args)...) {}
    int refs = 1;
    T value;
  };
  void Retain() {
    if (block_) ++block_->refs;
  }
  static void Drop(Block* block) {
    if (block && --block->refs == 0) delete block;
  }

  Block* block_ = nullptr;
};
