#pragma once

// CPdfEngineCombiner: the combiner that builds the new file as an engine
// document in memory. Each append copies the chosen pages (with their
// form fields) to the end of it, adds an outline item for them when a
// title is given, saves the whole document into the caller's work stream
// and loads it again from there; Finish saves it in full into the output
// stream. Reached only through the query-interface operation of the
// public combiner with its private id. Failures come back as false or 0;
// no operation sets the last error.

#include <cstdint>
#include <memory>

#include "hostapi/document/pdf_combiner_base.h"

class CEngineDocument;

class CPdfEngineCombiner final : public CPdfCombinerBase {
 public:
  CPdfEngineCombiner();
  // Starts a new document in memory; `output` takes the file at Finish.
  bool Open(IPdfStream* output) override;
  // Saves the document in full into the output stream and drops it.
  bool Finish() override;
  uint32_t AppendPageIndexes(IPdfDocument* source, const uint32_t* indexes, uint32_t count, IPdfStream* work,
                             IPdfWideString* title, IPdfProgress* progress) override;
  // Does nothing: the copied fields keep their own names.
  void SetFieldGrouping(int32_t mode) override;

 private:
  ~CPdfEngineCombiner() override;
  // Closes and drops the document.
  void DropDocument();
  // Each sets the property in the document's Info; true when the stored
  // value reads back as given.
  bool SetText(const char* key, IPdfWideString* value) override;
  bool SetDate(const char* key, IPdfByteString* value) override;

  std::unique_ptr<CEngineDocument> document_;
  IPdfStream* output_ = nullptr;
};

// The private id that selects the engine combiner:
// {28AE50E8-3608-4918-84D1-239E0A18E244}.
extern const PdfInterfaceId kEngineCombinerId;
