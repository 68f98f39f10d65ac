#pragma once

// A dictionary-based word segmenter for Chinese text, shared by the text
// pages it is set on. Dictionaries and rules are read from host streams;
// a fork shares what is loaded.

#include "pdf_stream.h"
#include "pdf_unknown.h"

class IWordSegmenter : public IPdfUnknown {
 public:
  // Slot 5. Replaces the dictionary by the one the stream holds; true on
  // success.
  virtual bool SetDictionary(IPdfStream* stream) = 0;
  // Slot 6. Adds the stream's dictionary.
  virtual bool AddDictionary(IPdfStream* stream) = 0;
  // Slot 7. Loads the stream's rule set.
  virtual bool SetRules(IPdfStream* stream) = 0;
  // Slot 8. A new segmenter sharing the loaded dictionaries and rules;
  // null with 0x8007000e when memory runs out.
  virtual IWordSegmenter* Fork() = 0;
  // Slot 9. Whether both hold the same segmenter; for null or a foreign
  // object, whether this one holds none.
  virtual bool IsSame(IWordSegmenter* other) = 0;
};
