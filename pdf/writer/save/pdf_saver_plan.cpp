// CPdfSaver: how each kept object is written (its kind letter), which
// object streams of the source survive, new object streams, and the new
// numbers.

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "pdf/writer/document_access.h"
#include "pdf/writer/object_stream_members.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// The most members a new object stream gets.
constexpr uint32_t kMaxObjectStreamMembers = 100;

// Objects that stay outside object streams: the catalog, and signature
// dictionaries, whose ByteRange and Contents a signer overwrites in the
// saved file's own bytes.
bool KeptOutOfObjectStreams(const CWriterObject& object) {
  // The match on any one of these Type names is enough, and both classify methods as well as
  // PlanObjectStreams ask here, so a name added to this line takes effect in all three.
  return HasTypeText(object, "Catalog") || HasTypeText(object, "Sig") || HasTypeText(object, "DocTimeStamp");
}

}  // namespace

// Sets 'n' first and lets it stand unless a later test changes it. An object that is not a stream
// can become 'c'; a stream ends as 'd', 's', 'm' or 'i'. The tests run in order and the first
// match wins.
void CPdfSaver::ClassifyPlainObject(uint32_t number, SaveEntry& entry, SaveProgress&) {
  const CWriterObject reference = CWriterObject::NewReference(number, document_);
  if (!reference.HasObject()) throw std::runtime_error("bad exception");
  entry.kind = 'n';
  entry.generation = static_cast<int32_t>(reference.GetGenerationNumber());

  const CWriterObject object = GetIndirectObject(document_, number);
  const CPdfiumObject* held = object.GetObject();
  if (held && held->IsReference()) return;
  const int32_t signedNumber = static_cast<int32_t>(number);
  // An object without a held value takes this branch too, so it may be packed like any other
  // object that is not a stream.
  if (!held || !held->IsStream()) {
    // A classic table has no entry type for an object inside an object stream, so without a
    // cross-reference stream the object stays 'n'.
    if (!options_->crossReferenceStream) return;
    if (KeptOutOfObjectStreams(object)) return;
    if (options_->streamsCopiedAsStored.count(signedNumber) || options_->objectsWrittenInClear.count(signedNumber)) {
      return;
    }
    entry.kind = 'c';
    return;
  }
  if (HasTypeText(object, "Metadata", "XML")) {
    entry.kind = 'd';
  } else if (options_->streamsCopiedAsStored.count(signedNumber)) {
    entry.kind = 's';
  } else if (options_->streamFilter && options_->streamFilter->CanApply(object)) {
    // The comparison is strict. With the default limit of 1048576, a declared Length of 1048576
    // gives 'i' and 1048577 gives 'm', whose writer needs a separate Length object.
    entry.kind = DeclaredLength(object) > static_cast<int64_t>(options_->inMemoryStreamLimit) ? 'm' : 'i';
  } else {
    entry.kind = 's';
  }
  // Every stream writer sets Length itself.
  UpdateLengthObjectEntry(object, false);
}

// Handles an object that the source lists inside an object stream. It becomes 'n' when it must
// stand alone, 'o' when a source stream holds it, and 'c' when that stream cannot be found. The
// 'o' is provisional: PlanObjectStreams turns it into 'c' or 'n' if the stream cannot stay.
void CPdfSaver::ClassifyObjectStreamMember(uint32_t number, SaveEntry& entry, SaveProgress&) {
  const CWriterObject reference = CWriterObject::NewReference(number, document_);
  if (!reference.HasObject()) throw std::runtime_error("bad exception");
  const int32_t generation = static_cast<int32_t>(reference.GetGenerationNumber());
  if (!options_->crossReferenceStream) {
    entry.kind = 'n';
    entry.generation = generation;
    return;
  }
  CXRefEntry xref = objects_.GetEntry(static_cast<int32_t>(number));
  const int32_t signedNumber = static_cast<int32_t>(number);
  if (options_->streamsCopiedAsStored.count(signedNumber) || options_->objectsWrittenInClear.count(signedNumber) ||
      KeptOutOfObjectStreams(GetIndirectObject(document_, number))) {
    entry.kind = 'n';
    entry.generation = generation;
    return;
  }
  // For such an entry the offset field carries the number of the holding object stream and the
  // generation field the index inside it. The range test runs before the number is used to look up
  // the stream or to index entries_.
  const int64_t stream = xref.GetOffset();
  const CPdfiumObject* holder = stream > 0 && stream < static_cast<int64_t>(entryCount_)
                                    ? objects_.GetEntry(static_cast<int32_t>(stream)).GetObject().GetObject()
                                    : nullptr;
  if (holder && holder->IsStream()) {
    entry.kind = 'o';
    entry.generation = static_cast<int32_t>(xref.GetGeneration());
    entry.link = stream;
    // Other objects do not refer to an object stream, so its kept members are what marks it as
    // part of the new file.
    entries_[static_cast<size_t>(stream)].inUse = 1;
    objectStreams_[static_cast<int32_t>(stream)].push_back(number);
    return;
  }
  entry.kind = 'c';
  entry.generation = 0;
}

// Keeps a source object stream whole or takes it apart. Its stored data can be reused only if they
// hold exactly the kept members, at the listed indexes and unchanged. Renumbering rules this out,
// because the stream's own header names the old numbers. Must run after classification has filled
// objectStreams_ and before PackObjectStreams, which picks up the new candidates.
void CPdfSaver::PlanObjectStreams(SaveProgress& progress) {
  for (const auto& [streamNumber, members] : objectStreams_) {
    progress.Report();
    const CWriterObject stream = GetIndirectObject(document_, static_cast<uint32_t>(streamNumber));
    if (!stream.HasObject()) throw std::runtime_error("bad exception");
    const uint32_t k = static_cast<uint32_t>(streamNumber);
    const int32_t g = static_cast<int32_t>(stream.GetGenerationNumber());
    const CWriterObject header = GetObjectStreamMembers(document_, k);
    const CPdfiumObject* list = header.GetResolvedObject();
    if (!list || !list->IsArray()) throw std::runtime_error("load objstm error");
    const uint32_t count = header.GetArrayCount();

    // An object stream nothing classified (its number lies below its
    // members') cannot stay as it is either.
    bool survives = !options_->renumber && count == members.size() && count >= 1 && entries_[k].kind != 0;
    // The counts are already equal here. A header of 12, 15, 18 with only 12 and 18 kept gives 3
    // against 2 and does not get this far.
    if (survives) {
      const std::unordered_set<uint32_t> memberSet(members.begin(), members.end());
      for (uint32_t i = 0; i < count && survives; ++i) {
        const CWriterObject element = header.GetArrayElement(i);
        const CPdfiumObject* value = element.GetObject();
        // A header value that is not an integer counts as 0, the reserved head of the free list.
        // Negative values are refused before the cast, which would turn them into large numbers.
        const int32_t h = value && value->IsNumber() && element.IsInteger() ? value->GetInteger() : 0;
        if (h < 0 || !memberSet.count(static_cast<uint32_t>(h))) {
          survives = false;
          break;
        }
        const CXRefEntry memberEntry = objects_.GetEntry(h);
        // In a header of 12, 15, 18 the entry of 15 must list index 1. A number listed twice
        // fails, since one entry cannot match two indexes. A member that needs writing fails as
        // well, because the stored data hold its old state.
        survives = memberEntry.GetGeneration() == i && !memberEntry.NeedsWriting();
      }
    }

    SaveEntry& entry = entries_[k];
    if (survives) {
      // With a filter that accepts the stream, the kind chosen at classification stands.
      if (!options_->objectStreamFilter || !options_->objectStreamFilter->CanApply(stream)) entry.kind = 's';
      entry.generation = g;
      UpdateLengthObjectEntry(stream, true);
      continue;
    }
    // An object stream that cannot stay is not written again as it was:
    // its members join the candidates of the new object streams, which
    // hold at most the option's count each; the old number becomes free.
    UpdateLengthObjectEntry(stream, false);
    entry.inUse = 0;
    entry.kind = 0;
    for (uint32_t member : members) {
      SaveEntry& memberEntry = entries_[member];
      const CWriterObject object = GetIndirectObject(document_, member);
      const int32_t signedMember = static_cast<int32_t>(member);
      const bool keptApart = KeptOutOfObjectStreams(object) || options_->streamsCopiedAsStored.count(signedMember) ||
                             options_->objectsWrittenInClear.count(signedMember);
      // As an 'o' entry the member had its index in generation and the stream number in link. Both
      // are reset, since it is now an object of generation 0 without a place in the file.
      memberEntry.kind = keptApart ? 'n' : 'c';
      memberEntry.generation = 0;
      memberEntry.link = -1;
    }
  }
  // Packing fills the map with the object streams to build.
  objectStreams_.clear();
}

// Fills new object streams in ascending object number. A stream's number is allocated at its first
// member, so no number is used up when there are no candidates. With 8 members per stream, 20
// candidates give streams of 8, 8 and 4.
void CPdfSaver::PackObjectStreams(SaveProgress&) {
  const uint32_t capacity = std::min(options_->objectsPerObjectStream, kMaxObjectStreamMembers);
  int64_t current = -1;
  std::vector<uint32_t> members;
  for (uint32_t i = 0; i < entryCount_; ++i) {
    if (!entries_[i].inUse || entries_[i].kind != 'c') continue;
    if (current < 0) current = AllocateObjectNumber();
    members.push_back(i);
    entries_[i].kind = 'r';
    // The index is not known until WriteObjectStream adds the member, which also turns 'r' into
    // 'o'.
    entries_[i].generation = -1;
    if (members.size() == capacity) {
      objectStreams_[static_cast<int32_t>(current)] = members;
      entries_[static_cast<size_t>(current)].kind = 'z';
      members.clear();
      current = -1;
    }
  }
  if (current >= 0) {
    objectStreams_[static_cast<int32_t>(current)] = members;
    entries_[static_cast<size_t>(current)].kind = 'z';
    entries_[static_cast<size_t>(current)].generation = 0;
  }
}

// Hands out new numbers in the order of the old ones: with objects 2, 5 and 9 kept, they become 1,
// 2 and 3. Entries that are in use but have no kind are dropped first, so that they leave no gap.
void CPdfSaver::RenumberObjects(SaveProgress&) {
  for (SaveEntry& entry : entries_) {
    if (!entry.inUse) continue;
    if (entry.kind == 0) {
      entry.inUse = 0;
      continue;
    }
    entry.newNumber = static_cast<int32_t>(nextObjectNumber_++);
  }
  // The cross-reference writers walk entries_ in order and demand 1, 2, 3 without a break. A low
  // free slot filled after this point would put a high new number in the middle of that walk.
  freeNumbers_.clear();
  freeFront_ = 0;
}
