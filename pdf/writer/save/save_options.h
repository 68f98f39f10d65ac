#pragma once

// The settings both savers read (CPdfSaveOptions) and the progress state
// they pass from step to step (SaveProgress).

#include <cstdint>
#include <functional>
#include <set>

#include "pdf/writer/stream_filter.h"

// The caller's progress callback: (stage, total, done); false stops the
// save. Stage 0 announces the number of stages in its total.
using SaveProgressCallback = std::function<bool(uint32_t& stage, uint32_t& total, uint32_t& done)>;

struct CPdfSaveOptions {
  // The header's version, "%PDF-major.minor".
  uint32_t majorVersion = 1;
  uint32_t minorVersion = 7;
  // 1: the cross-reference section is a stream and objects may be packed
  // into object streams; 0: a classic table (versions below 1.5 need it).
  uint8_t crossReferenceStream = 1;
  // 1: the cross-reference stream is Flate-compressed.
  uint8_t compressCrossReferenceStream = 1;
  // 1: the written objects get new consecutive numbers; 0: they keep
  // theirs and the unused numbers form the free chain.
  uint8_t renumber = 1;
  // Streams whose declared Length is at most this many bytes are re-encoded
  // in memory; longer ones get an indirect Length object.
  int32_t inMemoryStreamLimit = 1048576;
  // Members of a new object stream (at most 100 are used).
  uint32_t objectsPerObjectStream = 8;
  // Encodes new object streams; may be empty.
  StreamFilterHandle objectStreamFilter;
  // Re-encodes the streams it accepts; may be empty.
  StreamFilterHandle streamFilter;
  // Object numbers never re-encoded and never packed into object streams.
  std::set<int32_t> streamsCopiedAsStored;
  // Object numbers never encrypted and never packed into object streams.
  std::set<int32_t> objectsWrittenInClear;
  // May be empty.
  SaveProgressCallback progress;
};

// Resets the options to the savers' defaults: compressed cross-reference
// stream and renumbering on, the in-memory limit 1,048,576 bytes, 8
// objects per object stream, and a new Flate encoder as both filters. The
// version and the cross-reference form stay as they are.
void SetSaveOptionDefaults(CPdfSaveOptions& options);

// The progress of one save as its steps report it.
struct SaveProgress {
  const CPdfSaveOptions* options = nullptr;
  uint32_t stage = 0;
  uint32_t done = 0;
  uint32_t total = 0;

  // Starts a stage: done 0 and the given total.
  void Begin(uint32_t newStage, uint32_t newTotal) {
    stage = newStage;
    done = 0;
    total = newTotal;
  }
  // Reports (stage, total, done), then counts the step. A false answer of
  // the callback throws the runtime error "users suspend operations".
  void Report();
  // Reports (stage, total, total): the stage is complete.
  void Finish();
};
