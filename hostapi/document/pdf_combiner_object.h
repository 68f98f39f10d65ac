#pragma once

// CPdfCombinerObject: the public document combiner over the writing
// library's sequential CPdfCombiner, writing to a host stream through a
// CHostStreamSink. It keeps the eight document properties until Finish
// writes them (Creator "Quorrelit" when none is set; both dates the time
// of Finish when unset). Failures come back as false or 0; no operation
// sets the last error.

#include <cstdint>

#include "hostapi/document/pdf_combiner_base.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/writer_object.h"

class CPdfCombinerObject final : public CPdfCombinerBase {
 public:
  CPdfCombinerObject() = default;
  // True only for the engine combiner's private id; with an out-pointer it
  // stores a new engine combiner there (null when none can be made, and
  // then false).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  // Starts the sequential write into `output`.
  bool Open(IPdfStream* output) override;
  // Writes the Info dictionary and ends the file.
  bool Finish() override;
  uint32_t AppendPageIndexes(IPdfDocument* source, const uint32_t* indexes, uint32_t count, IPdfStream* work,
                             IPdfWideString* title, IPdfProgress* progress) override;
  void SetFieldGrouping(int32_t mode) override;

 private:
  ~CPdfCombinerObject() override = default;
  // Each keeps the value for Finish in the property of its Info key.
  bool SetText(const char* key, IPdfWideString* value) override;
  bool SetDate(const char* key, IPdfByteString* value) override;
  // The kept property of an Info key.
  CWriterObject& Property(const char* key);

  CPdfCombiner combiner_;
  CWriterObject author_;
  CWriterObject creationDate_;
  CWriterObject creator_;
  CWriterObject keywords_;
  CWriterObject modDate_;
  CWriterObject producer_;
  CWriterObject subject_;
  CWriterObject title_;
};

// A new combiner object into `out` (null when it cannot be allocated, with
// the last error 0x8007000e); the last error is not cleared first.
void CreatePdfCombiner(IPdfCombiner** out);
// Stores `value` under the name `key` in `dictionary`: "empty object" for a
// value without object, "bad exception" when the store is refused.
void ThrowIfEmptyObject(const CWriterObject& dictionary, const CWriterObject& key, const CWriterObject& value);
// The factory's creation slot.
IPdfCombiner* NewPdfCombiner();
