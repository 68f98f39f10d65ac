#pragma once

// The visitors of CObjectCloner, one per kind of object to copy: the base
// visitor dispatches by kind and copies scalars and references; the array,
// dictionary and stream visitors copy containers. An indirect container is
// made, entered in the target list and the number map at once, and filled
// when the copy's work list reaches it, so that reference cycles end and
// long reference chains take no stack. Direct containers are filled at
// once, within the nesting limit.

#include <cstddef>
#include <deque>
#include <memory>

#include "pdf/model/object_cloner.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

// The state of one copy: the indirect containers still to fill and the
// nesting depth of direct containers.
class CObjectCloneContext {
 public:
  // Queues `copy` to receive the entries of `source`.
  void QueueFill(const CPdfiumObject* source, CPdfiumObject* copy, const CloneOptions& options);
  // Fills the queued copy `copy` now (when it is still queued).
  void FillNow(CPdfiumObject* copy, CloneNumberMap* map, CPdfiumObjectList* target);
  // Fills every queued copy, including those queued meanwhile.
  void Drain(CloneNumberMap* map, CPdfiumObjectList* target);

  // Enters one more level of direct nesting; false beyond the limit.
  bool Enter();
  void Leave() { --depth_; }

 private:
  struct PendingFill {
    const CPdfiumObject* source;
    CPdfiumObject* copy;
    CloneOptions options;
  };
  void Fill(const PendingFill& fill, CloneNumberMap* map, CPdfiumObjectList* target);

  std::deque<PendingFill> pending_;
  int depth_ = 0;
};

class CObjectCloneVisitor {
 public:
  CObjectCloneVisitor(const CloneOptions& options, CloneNumberMap* map, CPdfiumObjectList* target,
                      const CPdfiumObject* source, CObjectCloneContext* context)
      : options_(options), map_(map), target_(target), source_(source), context_(context) {}
  virtual ~CObjectCloneVisitor() = default;

  // The copy of the source; null when there is none.
  virtual PdfObjectPtr Visit();

 protected:
  // The copy made already for indirect `object`; null when none.
  CPdfiumObject* FindCopy(const CPdfiumObject* object) const;
  // Enters indirect `copy` of `source` in the target list and the map;
  // false (the copy destroyed) when the list has no number left.
  bool Register(const CPdfiumObject* source, CPdfiumObject* copy);
  // True when `object` (a dictionary, a stream or a reference to one) has
  // Type Page and the options do not allow pages.
  bool IsRefusedPage(const CPdfiumObject* object) const;
  // The copy of container `source`: a direct one is made and filled at
  // once (within the nesting limit); an indirect one is the copy made
  // already, or a new one entered in the target list and the map and
  // queued to be filled.
  template <typename T, typename Fill>
  PdfObjectPtr CopyContainer(const T& source, Fill fill) {
    if (source.IsDirect()) {
      if (!context_->Enter()) return nullptr;
      auto copy = std::make_unique<T>();
      fill(source, copy.get(), options_, map_, target_, context_);
      context_->Leave();
      return MakePdfObjectPtr(std::move(copy));
    }
    if (CPdfiumObject* made = FindCopy(&source)) return PdfObjectPtr(made);
    auto* copy = new T();
    if (!Register(&source, copy)) return nullptr;
    context_->QueueFill(&source, copy, options_);
    return PdfObjectPtr(copy);
  }

  CloneOptions options_;
  CloneNumberMap* map_;
  CPdfiumObjectList* target_;
  const CPdfiumObject* source_;
  CObjectCloneContext* context_;

 private:
  PdfObjectPtr VisitReference();
};

class CArrayCloneVisitor final : public CObjectCloneVisitor {
 public:
  using CObjectCloneVisitor::CObjectCloneVisitor;
  PdfObjectPtr Visit() override;
  // Appends a copy of each element of `source` to `copy`.
  static void FillArray(const CPdfiumArray& source, CPdfiumArray* copy, const CloneOptions& options,
                        CloneNumberMap* map, CPdfiumObjectList* target, CObjectCloneContext* context);
};

class CDictionaryCloneVisitor final : public CObjectCloneVisitor {
 public:
  using CObjectCloneVisitor::CObjectCloneVisitor;
  PdfObjectPtr Visit() override;
  // Stores a copy of each entry of `source` that the options keep in
  // `copy`; the dictionary of a stream (`streamDict`) leaves out Length.
  static void FillDictionary(const CPdfiumDictionary& source, CPdfiumDictionary* copy, const CloneOptions& options,
                             CloneNumberMap* map, CPdfiumObjectList* target, CObjectCloneContext* context,
                             bool streamDict = false);

 private:
  // A widget copied without its Parent, with its field's entries merged in.
  PdfObjectPtr VisitWidget(const CPdfiumDictionary& widget);
};

class CStreamCloneVisitor final : public CObjectCloneVisitor {
 public:
  using CObjectCloneVisitor::CObjectCloneVisitor;
  PdfObjectPtr Visit() override;
  // Gives `copy` the entries of the dictionary of `source` that the
  // options keep and its raw (still encoded) data.
  static void FillStream(const CPdfiumStream& source, CPdfiumStream* copy, const CloneOptions& options,
                         CloneNumberMap* map, CPdfiumObjectList* target, CObjectCloneContext* context);
};
