#pragma once

#include <memory>
#include <vector>

#include "platform/pdf/codec/stream_filter.h"

// A pipeline of stream filters that is itself a filter: input goes to the
// first stage, each stage's output to the next, and the last stage's output
// to the caller. Data move through in small slices, so the buffers between
// stages stay small whatever the expansion. Once any stage ends, the stages
// after it are finished and the chain reports its end.
class CPdfiumFilterChain final : public IPdfiumStreamFilter {
 public:
  // Adds a stage after the current last one; a null filter is ignored.
  void Append(std::unique_ptr<IPdfiumStreamFilter> filter);

  // Number of stages.
  size_t GetStageCount() const { return m_stages.size(); }

  // With no stages, input is dropped.
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;
  bool IsEOF() const override { return m_eof; }

  // The worst fault of any stage: kLimitExceeded before kDamaged.
  PdfiumFilterError GetError() const override;

  // Holds the last stage to the limit and the inner stages to the larger
  // of it and the general decoded-stream cap.
  void SetOutputLimit(uint64_t limit) override;

 private:
  void Push(size_t stage, const uint8_t* data, size_t size, std::vector<uint8_t>& out);
  void FinishFrom(size_t stage, std::vector<uint8_t>& out);
  bool AnyStageEnded(size_t from) const;

  std::vector<std::unique_ptr<IPdfiumStreamFilter>> m_stages;
  bool m_eof = false;
};
