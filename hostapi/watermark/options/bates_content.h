#pragma once

// CBatesContent: the content of Bates numbering (type 4): the header and
// footer values, the digit count, the every-page, increment and decrement
// switches, and the prefix and suffix around the number.

#include <cstdint>
#include <string>

#include "hostapi/watermark/options/header_footer_content_base.h"

class CBatesContent final : public CHeaderFooterContentBase<IPdfBatesContent> {
 public:
  CBatesContent() : CHeaderFooterContentBase(kPdfBatesContent) {}

  IPdfArtifactContent* Clone() override;
  bool IsEqual(IPdfArtifactContent* other) override;
  uint32_t GetDigitCount() override { return Get(digitCount_); }
  bool SetDigitCount(uint32_t count) override { return Set(&digitCount_, count); }
  bool SetEveryPage(bool everyPage) override { return Set(&everyPage_, everyPage); }
  bool GetEveryPage() override { return Get(everyPage_); }
  bool SetIncrement(bool increment) override { return Set(&increment_, increment); }
  bool GetIncrement() override { return Get(increment_); }
  IPdfWideString* GetSuffix() override;
  bool SetSuffix(IPdfWideString* suffix) override;
  IPdfWideString* GetPrefix() override;
  bool SetPrefix(IPdfWideString* prefix) override;
  bool SetDecrement(bool decrement) override { return Set(&decrement_, decrement); }
  bool GetDecrement() override { return Get(decrement_); }

 private:
  ~CBatesContent() override = default;

  bool everyPage_ = false;
  bool increment_ = false;
  bool decrement_ = false;
  uint32_t digitCount_ = 0;
  std::wstring suffix_;
  std::wstring prefix_;
};
