#pragma once

// CPdfWordSegmenter: the host's handle on a word segmenter shared with
// other handles and with the page models it is set on. Dictionaries and
// rules are read from host streams through CPdfStreamSegmenterStream.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_word_segmenter.h"

namespace textedit {
class CWordSegmenter;
}

class CPdfWordSegmenter final : public CPdfRefCounted<IWordSegmenter> {
 public:
  explicit CPdfWordSegmenter(std::shared_ptr<textedit::CWordSegmenter> segmenter)
      : segmenter_(std::move(segmenter)) {}

  // The private id hands out the address of the shared reference.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool SetDictionary(IPdfStream* stream) override;
  bool AddDictionary(IPdfStream* stream) override;
  bool SetRules(IPdfStream* stream) override;
  IWordSegmenter* Fork() override;
  bool IsSame(IWordSegmenter* other) override;

 private:
  ~CPdfWordSegmenter() override = default;

  std::shared_ptr<textedit::CWordSegmenter> segmenter_;
};

// The id through which a segmenter object hands out the address of its
// std::shared_ptr<textedit::CWordSegmenter>.
inline constexpr PdfInterfaceId kWordSegmenterId = {
    0x7A2C5E91, 0x04B3, 0x4F6D, {0x8E, 0x12, 0xC9, 0x5B, 0x3A, 0x70, 0xD6, 0x44}};
