// CPdfCombiner: marking the objects a source needs, new numbers, mapped
// copies, and writing the copied objects.

#include <stdexcept>
#include <vector>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/object_stream_writer.h"
#include "pdf/writer/reachable_objects.h"
#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/writer_errors.h"
#include "pdf/writer/xref_section.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// The initial data capacity of an object-stream collector, and the number
// of objects after which it is written.
constexpr uint32_t kCollectorCapacity = 4096;
constexpr uint32_t kObjectsPerStream = 10;

// The reference is resolved first, so a reference to a stream counts as a stream; a missing object
// gives false.
bool IsStreamObject(const CWriterObject& object) {
  const CPdfiumObject* resolved = object.GetResolvedObject();
  return resolved && resolved->IsStream();
}

// An empty callback means no reporting. A callback that returns false stops the run by an
// exception, so the calls sit between objects and not within one.
void CheckProgress(const CPdfCombiner::ProgressFunction& progress, uint64_t done, uint64_t total) {
  if (progress && !progress(done, total)) ThrowWriterError(writer_errors::kUserSuspendOperations);
}

}  // namespace

// Numbers outside the table count as skipped, which keeps bad references from indexing past
// sourceEntries_. Numbers already marked count as well, and this ends the walk on cycles such as a
// page that names its parent node.
bool CPdfCombiner::IsSkipped(int64_t number) const {
  if (number < 0 || number >= static_cast<int64_t>(sourceEntries_.size())) return true;
  if (excludedObjects_.count(static_cast<int32_t>(number)) != 0) return true;
  return sourceEntries_[static_cast<size_t>(number)].used != 0;
}

// There is no range check here: the number must lie below sourceEntries_.size(). The seen callback
// asks IsSkipped first for that reason.
void CPdfCombiner::MarkUsed(uint32_t number) { sourceEntries_[number].used = 1; }

// Rebuilds sourceEntries_ for this source, then marks what can be reached from the page tree,
// outlines, form and named destinations. It has to run before AssignNewNumbers, which numbers
// marked entries and nothing else. The types set here later decide how WriteSourceObjects treats
// an entry.
void CPdfCombiner::MarkUsedObjects(CPdfiumDocument* source) {
  const CXRefSection section(source);
  const int32_t count = section.GetCount();
  sourceEntries_.assign(static_cast<size_t>(count > 0 ? count : 0), CSourceObjectEntry{});
  for (int32_t i = 0; i < count; ++i) {
    const int type = section.GetEntry(i).GetType();
    // Any other type is stored as -1. Such an entry may still be marked by the walk, but
    // AssignNewNumbers then clears the mark, as it does for free entries.
    sourceEntries_[static_cast<size_t>(i)].type = (type == 'f' || type == 'n' || type == 'o') ? static_cast<int8_t>(type)
                                                                                             : static_cast<int8_t>(-1);
  }

  // The walk stops at objects the combiner holds a copy of; their copies
  // are walked in turn, so what a copy no longer names is not reached.
  std::vector<uint32_t> copiesToWalk;
  const auto seen = [this, &copiesToWalk](uint32_t number) {
    if (IsSkipped(number)) return true;
    if (copies_.Has(number)) {
      // Marking comes before queuing: a second reference to the same number then stops at
      // IsSkipped, so a copy is queued once.
      MarkUsed(number);
      copiesToWalk.push_back(number);
      return true;
    }
    return false;
  };
  const auto visit = [this](uint32_t number) { MarkUsed(number); };
  const auto walk = [&](const CWriterObject& start) {
    WalkReferences(start, seen, visit);
    // Walking one copy can queue further copies, so the loop runs until the list is empty.
    while (!copiesToWalk.empty()) {
      const uint32_t number = copiesToWalk.back();
      copiesToWalk.pop_back();
      WalkReferences(copies_.Get(number), seen, visit);
    }
  };

  const CWriterObject root = GetRootDict(source);
  const CWriterObject pages = root.GetDictElement("Pages");
  // A direct page tree root has no object number, and MergePageTree needs one to take the root
  // over.
  if (!pages.IsReference()) ThrowWriterError(writer_errors::kBadException);
  walk(pages);
  const CWriterObject outlines = root.GetDictElement("Outlines");
  if (outlines.HasObject()) {
    if (!outlines.IsReference()) ThrowWriterError(writer_errors::kBadException);
    walk(outlines);
  }
  if (root.GetDictElement("AcroForm").HasObject()) {
    // The form is fetched through EditAcroForm so that the walk follows the editable copy, the
    // same one MergeForms reads later.
    const CWriterObject form = copies_.EditAcroForm();
    // The values of these entries are walked, not the form dictionary itself. MergeForms copies
    // the simple entries, such as DA and Q, by value, so they need no marks.
    for (const char* key : {"CO", "Fields", "DR"}) walk(form.GetDictElement(key));
  }
  const CWriterObject names = root.GetDictElement("Names");
  // Other name trees under Names are not followed from here, as MergeNamedDests joins Dests alone.
  if (names.HasObject()) walk(names.GetDictElement("Dests"));

  // Streams and their Length objects, among the objects that are used. A
  // Length object claimed by a second stream stays with the first; the
  // second writes its length directly.
  lengthOwners_.clear();
  for (size_t i = 0; i < sourceEntries_.size(); ++i) {
    CSourceObjectEntry& entry = sourceEntries_[i];
    // A Length object claimed earlier in this loop has type 'l' by now and is passed over here.
    if (!entry.used || entry.type != 'n') continue;
    const CWriterObject object = GetIndirectObject(source, static_cast<uint32_t>(i));
    if (!IsStreamObject(object)) continue;
    entry.type = 's';
    const CWriterObject length = object.GetDictElement("Length");
    if (!length.IsReference()) continue;
    const uint32_t n = length.GetObjectNumber();
    if (n == 0 || n >= sourceEntries_.size() || n == i) continue;
    CSourceObjectEntry& target = sourceEntries_[n];
    if (target.type != 'n' || lengthOwners_.count(n) != 0) continue;
    // A stream must not become a Length object: WriteSourceObjects skips type 'l', so the stream's
    // data would never be written.
    if (IsStreamObject(GetIndirectObject(source, n))) continue;
    target.type = 'l';
    // The mark makes AssignNewNumbers give the Length object a number even if the walk did not
    // reach it. For example, if stream 5 has Length 8 0 R, entry 5 becomes 's', entry 8 becomes
    // 'l', and lengthOwners_ maps 8 to 5.
    target.used = 1;
    lengthOwners_.emplace(n, static_cast<uint32_t>(i));
  }
}

// Numbers follow the order of the source table: with nextObjectNumber_ at 20 and entries 3, 5 and
// 8 marked, these get 20, 21 and 22. This must be finished before anything is copied, because
// MapReference reads newNumber.
void CPdfCombiner::AssignNewNumbers() {
  for (CSourceObjectEntry& entry : sourceEntries_) {
    if (!entry.used) continue;
    if (entry.type == 'l' || entry.type == 'n' || entry.type == 'o' || entry.type == 's') {
      entry.newNumber = static_cast<int32_t>(nextObjectNumber_++);
    } else {
      // Free and unknown entries lose their mark, so WriteSourceObjects passes them over.
      entry.used = 0;
    }
  }
}

// Turns a source number into the combined one: if entry 5 has newNumber 21, a reference to 5
// becomes one to 21, generation 0. An excluded, unnumbered or out-of-range target becomes a
// reference to object 0, generation 65535, the head of the free list, which a PDF reader takes as
// null.
CWriterObject CPdfCombiner::MapReference(const CWriterObject& reference) const {
  const uint32_t number = reference.GetObjectNumber();
  const bool mapped = number < sourceEntries_.size() && sourceEntries_[number].newNumber > 0 &&
                      excludedObjects_.count(static_cast<int32_t>(number)) == 0;
  CWriterObject result = mapped ? CWriterObject::NewReference(static_cast<uint32_t>(sourceEntries_[number].newNumber),
                                                              nullptr, 0)
                                : CWriterObject::NewReference(0, nullptr, 65535);
  if (!result.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
  return result;
}

// A reference at the top is mapped itself; arrays, dictionaries and streams go through
// MapReferences, which applies MapReference to the references inside. The target of a reference is
// not copied along. A value that resolves to nothing becomes an explicit null.
CWriterObject CPdfCombiner::CopyObject(const CWriterObject& object) const {
  if (object.IsReference()) return MapReference(object);
  const CPdfiumObject* resolved = object.GetResolvedObject();
  if (!resolved) return MakeNullChecked();
  // A pending copy outlives the source: even a plain value is copied, never
  // a view on the source's object.
  if (!resolved->IsArray() && !resolved->IsDictionary() && !resolved->IsStream()) {
    const CWriterObject copy = object.CloneDirect();
    if (!copy.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
    return copy;
  }
  const CWriterObject copy = MapReferences(object, [this](const CWriterObject& reference) { return MapReference(reference); });
  if (!copy.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
  return copy;
}

void CPdfCombiner::WriteSourceObjects(CPdfiumDocument* source, const ProgressFunction& progress) {
  CObjectStreamWriter collector(kCollectorCapacity);
  // The size is fixed before the loop because FlushObjectStream appends entries of type 'n' to the
  // same table. With the live size, the loop would go on to write those as source objects.
  const size_t total = sourceEntries_.size();
  for (size_t i = 0; i < total; ++i) {
    CheckProgress(progress, i, total);
    CSourceObjectEntry& entry = sourceEntries_[i];
    if (!entry.used) continue;
    // Type 'l' is written together with its stream by CopyStreamObject. Type '?' belongs to
    // pendingObjects_ and is written by WriteXRefStream.
    if (entry.type == 'l' || entry.type == '?') continue;
    if (entry.newNumber < 1) ThrowWriterError(writer_errors::kBadException);
    const uint32_t number = static_cast<uint32_t>(i);
    switch (entry.type) {
      case 's': CopyStreamObject(source, number); break;
      case 'o': WriteCompressedObject(number, collector); break;
      case 'n': WritePlainObject(number); break;
      default: break;
    }
  }
  // The last collector may hold fewer than kObjectsPerStream objects and still has to be written.
  if (collector.GetCount() > 0) FlushObjectStream(collector);
  CheckProgress(progress, total, total);
}

void CPdfCombiner::CopyStreamObject(CPdfiumDocument* source, uint32_t number) {
  CSourceObjectEntry& entry = sourceEntries_[number];
  const CWriterObject stream = LoadObjectChecked(source, number);
  const DataSourceHandle data = LoadRawStreamChecked(source, number);
  uint32_t lengthNumber = 0;
  const CWriterObject length = stream.GetDictElement("Length");
  if (length.IsReference()) {
    const uint32_t n = length.GetObjectNumber();
    const auto owner = lengthOwners_.find(n);
    // The owner must be this very stream. If streams 5 and 9 both name Length object 8 and 5
    // claimed it, stream 9 keeps lengthNumber at 0 and gets a direct length.
    if (owner != lengthOwners_.end() && owner->second == number && sourceEntries_[n].newNumber > 0) {
      lengthNumber = static_cast<uint32_t>(sourceEntries_[n].newNumber);
    }
  }
  const CWriterObject dictionary = CopyStreamDictionary(stream);
  if (!dictionary.HasObject()) ThrowWriterError(writer_errors::kLoadObjectFailed);
  // A Length object this stream owns follows it; any other Length is
  // written as the data's size.
  CWriterObject copy = CopyObject(dictionary);
  if (lengthNumber > 0) {
    SetItemChecked(copy, "Length", MakeReferenceChecked(lengthNumber, 0));
  } else if (copy.GetDictElement("Length").HasObject()) {
    // CopyObject may have mapped Length to an object that holds another stream's size. The zero
    // replaces that reference and is itself a placeholder until the stream is written.
    SetItemChecked(copy, "Length", MakeIntegerChecked(0));
  }
  DataSourceHandle body = data;
  uint64_t lengthOffset = 0;
  entry.offset = writer_.WriteStreamObject(static_cast<uint32_t>(entry.newNumber), 0, copy, body, nullptr,
                                           &lengthOffset);
  // The main loop skips type 'l', so the place of the Length object has to be recorded here.
  if (lengthNumber > 0) sourceEntries_[length.GetObjectNumber()].offset = lengthOffset;
}

void CPdfCombiner::WriteCompressedObject(uint32_t number, CObjectStreamWriter& collector) {
  CSourceObjectEntry& entry = sourceEntries_[number];
  const CWriterObject object = copies_.Has(number) ? copies_.Get(number) : LoadObjectChecked(copies_.GetDocument(), number);
  // For a compressed object, generation holds its index within the object stream and offset holds
  // the number of that stream, as a type 2 cross-reference row expects. The third object collected
  // while nextObjectNumber_ is 40 gets generation 2 and offset 40. No other number may be handed
  // out before the flush, or the offset would name the wrong object.
  entry.generation = static_cast<int32_t>(collector.GetCount());
  entry.offset = nextObjectNumber_;
  // Objects inside an object stream are encrypted with the stream.
  const CWriterObject copy = CopyObject(object);
  if (!collector.AddObject(writer_.GetSerializer().get(), static_cast<uint32_t>(entry.newNumber), copy)) {
    ThrowWriterError(writer_errors::kBadException);
  }
  // The flush comes last because it appends to sourceEntries_, which can move the table and leave
  // the entry reference dangling.
  if (collector.GetCount() >= kObjectsPerStream) FlushObjectStream(collector);
}

// An edited copy is preferred over the source's object. An object that cannot be found is written
// as null, because its new number is already in use by mapped references.
void CPdfCombiner::WritePlainObject(uint32_t number) {
  CSourceObjectEntry& entry = sourceEntries_[number];
  CWriterObject object = copies_.Get(number);
  if (!object.HasObject()) object = MakeNullChecked();
  CWriterObject copy = CopyObject(object);
  entry.offset = writer_.WriteIndirectObject(static_cast<uint32_t>(entry.newNumber), 0, copy);
}

// The stream takes the number that WriteCompressedObject has already stored in its members'
// offsets. The counter moves on only after the write, and clearing the collector makes the next
// stream's indexes start from zero again.
void CPdfCombiner::FlushObjectStream(CObjectStreamWriter& collector) {
  const uint32_t number = nextObjectNumber_;
  CSourceObjectEntry entry;
  entry.used = 1;
  entry.type = 'n';
  entry.newNumber = static_cast<int32_t>(number);
  entry.offset = writer_.WriteObjectStream(number, 0, collector, true);
  sourceEntries_.push_back(entry);
  ++nextObjectNumber_;
  collector.Clear();
}
