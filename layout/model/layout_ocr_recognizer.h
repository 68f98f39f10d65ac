#pragma once

// ILayoutOcrRecognizer: the OCR engine registry a layout context drives.
// The OCR layer implements it and hands it to the context; without one,
// OCR cannot start.

#include <cstdint>

class IPdfUnknown;

class ILayoutOcrRecognizer {
 public:
  virtual ~ILayoutOcrRecognizer() = default;
  // Keeps its own copy of the context's output kind.
  virtual void SetOutputKind(uint32_t kind) = 0;
  // The recogniser's own flag, which the output kind sets (1 for the
  // document outputs, 0 for the spreadsheet outputs).
  virtual void SetLayoutFlag(uint8_t flag) = 0;
  // Starts the engine on first use with the host's OCR parameter object
  // (may be null; the recogniser queries it for its parameter interface,
  // a failed query giving no parameters) and the OCR option. True when an
  // engine exists.
  virtual bool EnsureEngine(IPdfUnknown* parameters, uint64_t option) = 0;
};
