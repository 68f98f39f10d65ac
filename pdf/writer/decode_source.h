#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_limits.h"

class IPdfiumStreamFilter;

// Decodes its upstream through one of the platform's incremental stream
// decoders, 20480 input bytes at a time, stopping as soon as one output
// chunk meets the request. Everything the decoder produced is delivered;
// when the decoder met damaged data or its output limit, or the upstream
// failed, the source then reports an error instead of an end.
class CDecodeSource final : public CDataSource {
 public:
  CDecodeSource(DataSourceHandle upstream, std::unique_ptr<IPdfiumStreamFilter> filter);
  ~CDecodeSource() override;

  bool IsSeekable() const override { return false; }
  int64_t Fill(uint8_t* buffer, size_t count) override;
  bool SeekRaw(int64_t offset, int whence) override { return false; }

 private:
  static constexpr size_t kInputSize = 20480;

  // Copies what the output chunk still holds, up to count bytes.
  size_t TakeFromChunk(uint8_t* buffer, size_t count);
  // Reads the next input block from the upstream; 0 at its end.
  size_t ReadInput();
  // Calls FilterFinish once.
  void Finish();

  DataSourceHandle m_upstream;
  std::unique_ptr<IPdfiumStreamFilter> m_filter;
  std::vector<uint8_t> m_input;
  std::vector<uint8_t> m_chunk;
  size_t m_chunkOffset = 0;
  bool m_finished = false;
  bool m_failed = false;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};

// Decoding sources; each is empty for an empty upstream (and for predictor
// parameters the platform refuses).
DataSourceHandle MakeInflateSource(const DataSourceHandle& upstream);
DataSourceHandle MakeAsciiHexDecodeSource(const DataSourceHandle& upstream);
DataSourceHandle MakeAscii85DecodeSource(const DataSourceHandle& upstream);
DataSourceHandle MakeRunLengthDecodeSource(const DataSourceHandle& upstream);
// Any non-zero earlyChange means 1.
DataSourceHandle MakeLzwDecodeSource(const DataSourceHandle& upstream, int earlyChange);
// A predictor below 10 selects the TIFF predictor, 10 and above the PNG
// predictors with a tag byte per row.
DataSourceHandle MakePredictorDecodeSource(const DataSourceHandle& upstream, int predictor, int columns, int colors,
                                           int bitsPerComponent);

// The same into an existing handle; true when it now holds a source.
bool MakeInflateSource(DataSourceHandle& out, const DataSourceHandle& upstream);
bool MakeAsciiHexDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream);
bool MakeAscii85DecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream);
bool MakeRunLengthDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream);
bool MakeLzwDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream, int earlyChange);
bool MakePredictorDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream, int predictor, int columns,
                               int colors, int bitsPerComponent);
