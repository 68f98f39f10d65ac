#pragma once

// CObjectCloner: deep copies of platform objects between object lists. A
// copy takes along everything the object reaches through references, each
// indirect object once, under new numbers in the target list; the options
// decide which links are followed. The cloner also turns an object and
// everything it reaches into a self-contained object record in a byte
// buffer, and back.

#include <cstdint>
#include <map>
#include <vector>

#include "pdf/model/pdf_object_ptr.h"

class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumObjectList;

// Which links a copy follows.
struct CloneOptions {
  // Dictionary entries "Parent" are copied (else left out).
  bool KeepParent = false;
  // Dictionaries and streams of Type Page are copied like any other (else
  // they are not copied, and entries naming them are left out).
  bool AllowPages = false;
  // Without KeepParent, a widget annotation takes in its field's entries
  // (FT, T, TU, DV, Opt, Ff, I, MaxLen, V).
  bool MergeWidgetFields = false;
  // A reference whose target cannot be copied keeps its old number (else
  // it becomes the null object).
  bool KeepUnresolvedReferences = false;
  // Dictionary entries "Kids" are left out.
  bool SkipKids = false;
  // Dictionary entries "B" (article beads) are copied (else left out).
  bool KeepBeads = false;
};

// The options of the form field copy and of CloneObjectIntoDocument.
inline constexpr CloneOptions kFieldCloneOptions{true, true, true, false, true, false};
// The options of the page-object archive.
inline constexpr CloneOptions kArchiveCloneOptions{false, false, true, false, false, false};

// Source object number to target object number. One map serves one whole
// copy; callers share a map across copies so that an object reached from
// several of them is copied once.
using CloneNumberMap = std::map<uint32_t, uint32_t>;

class CObjectCloner {
 public:
  // A cloner of `source` (not owned; may be null).
  explicit CObjectCloner(const CPdfiumObject* source) : source_(source) {}

  const CPdfiumObject* GetSource() const { return source_; }

  // Copies the source into `target`. An indirect source gives an indirect
  // copy owned by `target`; a direct one gives a direct copy the holder
  // owns. `map` (null: a map of this call) records the numbers. Null
  // without a target or source, when the source may not be copied (a page
  // without AllowPages, a null object), or when memory runs out.
  PdfObjectPtr Clone(CPdfiumObjectList* target, const CloneOptions& options, CloneNumberMap* map = nullptr) const;

  // Appends the object record of a copy of the source (made with `options`
  // and `map`) to `buffer`. False when there is no source or buffer, or the
  // copy fails.
  bool SaveToBuffer(std::vector<uint8_t>* buffer, const CloneOptions& options, CloneNumberMap* map = nullptr) const;

  // Reads one object record from `buffer` and, when `target` is given,
  // copies what it holds into `target` with `options` and `map`; *result
  // receives the copy (null without a target). True when an object was
  // read.
  static bool LoadFromBuffer(PdfObjectPtr* result, CPdfiumObjectList* target, const std::vector<uint8_t>& buffer,
                             const CloneOptions& options, CloneNumberMap* map = nullptr);

 private:
  const CPdfiumObject* source_;
};

// A copy of `object` in `document` made with kFieldCloneOptions; null as
// CObjectCloner::Clone.
PdfObjectPtr CloneObjectIntoDocument(CPdfiumDocument* document, const CPdfiumObject* object);
