#pragma once

// CPageObjectArchiveReader: reads what CPageObjectArchiveWriter writes from
// a byte range. A read that finds fewer bytes left than it needs leaves
// its target unchanged. Objects of an object record that carry a number
// are entered in the reader's object list under that number; a number
// already present there stands for the object of that number.
//
// Page-object state records create the page object and its states; a state
// marked unchanged is the one of its kind this reader read last. Counts
// read from the buffer are checked against the bytes left and this
// layer's limits before anything is allocated. ImportResource registers an
// object read from the archive in the holder's resources.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <map>
#include <memory>
#include <string_view>

#include "pdf/model/pdf_object_ptr.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_graphic_states.h"

class CPdfiumObjectList;
class CPdfiumPageObject;
class CPdfiumPageObjects;

class CPageObjectArchiveReader {
 public:
  // A reader of `size` bytes at `data` (not owned) that enters numbered
  // objects in `objects` (not owned).
  CPageObjectArchiveReader(CPdfiumObjectList* objects, const uint8_t* data, size_t size)
      : objects_(objects), data_(data), size_(size) {}

  // Each false, with *value unchanged, when too few bytes are left.
  bool ReadInt(int32_t* value);
  bool ReadUInt(uint32_t* value);
  bool ReadFloat(float* value);
  // A length, then that many bytes; false (*value empty) when the bytes
  // are not all there.
  bool ReadByteString(CPdfiumByteString* value);
  // `size` bytes, all or nothing.
  bool ReadRaw(std::vector<uint8_t>* value, size_t size);

  // Reads one object record; null when it holds no object or cannot be
  // read. An object entered in the list is owned by the list.
  PdfObjectPtr ReadObject();

  // Reads a page-object state record into a new page object of the kind
  // read; false (*object null) when the record is cut short, of no kind, or
  // counts more than the data can hold.
  bool ReadPageObject(std::unique_ptr<CPdfiumPageObject>* object);
  // State records into `state` (released for an absent state).
  bool ReadClipPath(CPdfiumClipPath* state);
  bool ReadGraphState(CPdfiumGraphState* state);
  bool ReadTextState(CPdfiumTextState* state);
  bool ReadColorState(CPdfiumColorState* state);
  bool ReadGeneralState(CPdfiumGeneralState* state);
  bool ReadMatrix(CPdfiumMatrix* matrix);
  // A count read before that many items of `itemBytes` bytes each; false
  // when the rest of the data cannot hold them or it exceeds `limit`.
  bool ReadCount(uint32_t* count, size_t itemBytes, uint32_t limit);

  // The page or form whose resources receive imported objects.
  void SetHolder(CPdfiumPageObjects* holder) { holder_ = holder; }
  CPdfiumPageObjects* GetHolder() const { return holder_; }
  // Registers `object` (read with archived number `archivedNumber`, 0 for
  // none) under `category` of the holder's resources, reusing an identical
  // entry, or the object imported before for the same archived number.
  // Returns the registered object, or `object` when nothing registers it.
  CPdfiumObject* ImportResource(CPdfiumObject* object, uint32_t archivedNumber, std::string_view category);

  // Forgets which archived numbers were imported as which resources: the
  // records that follow number their objects afresh.
  void ForgetImports() { imported_.clear(); }
  // Makes `state` the text state a record marked unchanged takes: the
  // state read last once its font is set, so that objects that shared
  // their state when written share it again.
  void SetLastTextState(const CPdfiumTextState& state) { lastText_ = state; }
  // The same for the colour state once its colours are set.
  void SetLastColorState(const CPdfiumColorState& state) { lastColor_ = state; }

  size_t GetPosition() const { return position_; }
  size_t GetRemaining() const { return size_ - position_; }
  // True once a read found fewer bytes left than it needed: the data was
  // cut short, and what was read may be partial.
  bool IsShort() const { return short_; }

 private:
  PdfObjectPtr ReadObjectAt(int depth);
  // Makes `object` the list's object `number` (when not 0); false when the
  // number cannot be used.
  bool Enter(uint32_t number, CPdfiumObject* object);
  bool ReadArray(CPdfiumArray* array, int depth);
  bool ReadDictionary(CPdfiumDictionary* dict, int depth);
  bool ReadPageObjectAt(std::unique_ptr<CPdfiumPageObject>* object, int depth);
  bool ReadClipPathAt(CPdfiumClipPath* state, int depth);
  // The present and changed words: 0 absent (state released), 1 the last
  // of its kind (taken), 2 fields follow; -1 when cut short.
  template <typename State>
  int ReadStateHeader(State* state, const State& last);
  bool ReadPath(CPdfiumPathData* path);

  CPdfiumObjectList* objects_;
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool short_ = false;
  CPdfiumPageObjects* holder_ = nullptr;
  // The states read last, by kind.
  CPdfiumClipPath lastClip_;
  CPdfiumGraphState lastGraph_;
  CPdfiumTextState lastText_;
  CPdfiumColorState lastColor_;
  CPdfiumGeneralState lastGeneral_;
  // Archived object number -> number of the object it was imported as.
  std::map<uint32_t, uint32_t> imported_;
};
