#pragma once

// CSolidProgressAdapter: turns the conversion SDK's staged progress reports
// into whole percentages on the host's IConvertProgress and passes the
// host's cancel back to the SDK. Until the status description has changed
// `stage limit` times, every report moves the position by a fixed step and
// the SDK's own values are ignored; from then on the SDK's progress and
// maximum are used, shifted by what the early stages added. Nothing is reset
// between conversions.

#include <cstdint>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "platform/convsdk/sdk_library.h"

class CSolidProgressAdapter final : public CPdfRefCounted<IPdfUnknown> {
 public:
  // Bound to the owning converter's SDK converter (not owned; may be null).
  explicit CSolidProgressAdapter(convsdk::SdkConverter* converter) : converter_(converter) {}

  // Stage limit n + 3, step 1.
  void SetStageLimit(int32_t n) {
    stageLimit_ = n + 3;
    stageStep_ = 1;
  }
  // Keeps `sink` (not referenced), sets its range 0 to 100 and installs the
  // adapter as the SDK converter's progress handler.
  void Attach(IConvertProgress* sink);
  // One report of the SDK.
  void OnProgress(const convsdk::ProgressReport& report);

  int32_t StageLimit() const { return stageLimit_; }

 private:
  ~CSolidProgressAdapter() override = default;

  convsdk::SdkConverter* converter_;
  IConvertProgress* sink_ = nullptr;
  int32_t stageCount_ = 0;
  int32_t stageLimit_ = 4;
  int32_t stageStep_ = 1;
  int32_t offset_ = 0;
  std::wstring lastStatus_;
};

// The whole percentage of (offset + progress - 1) / (offset + maximum - 1);
// 0 when the divisor is 0 or the value is not finite.
float SdkProgressPercent(int64_t offset, int64_t progress, int64_t maximum);
