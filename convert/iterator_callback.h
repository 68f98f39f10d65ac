#pragma once

// CIteratorCallback: the log sink the iterator driver hands to each
// iterator it opens; while bound to a driver it prints every message as one
// line on standard output.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"

class CIteratorDriver;

class CIteratorCallback final : public CPdfRefCounted<hwpx_iterator::IIteratorLogSink> {
 public:
  explicit CIteratorCallback(CIteratorDriver* driver) : driver_(driver) {}

  // Slot 5 (`Log`): prints `length` characters of `text` as a line.
  void Log(const wchar_t* text, uint64_t length) override { OnMessage(text, length); }
  void OnMessage(const wchar_t* text, uint64_t length);

 private:
  ~CIteratorCallback() override = default;

  CIteratorDriver* driver_;
};

// Prints `text` (UTF-8) and a newline on standard output and flushes it.
void PrintIteratorLine(const std::string& text);
