/*
 * Decodes a stream by feeding blocks of its upstream to a platform filter and serving the output
 * piece by piece. The factory functions pick the filter by name or by predictor parameters, and
 * MakeDecodeSource wraps it in a CDecodeSource. Fill then works between two buffers: m_input holds
 * encoded bytes on their way in, and m_chunk holds decoded bytes that earlier requests did not
 * take.
 */
#include "pdf/writer/decode_source.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/stream_filter.h"

CDecodeSource::CDecodeSource(DataSourceHandle upstream, std::unique_ptr<IPdfiumStreamFilter> filter)
    : m_upstream(std::move(upstream)), m_filter(std::move(filter)), m_input(kInputSize) {
  SetWindowStorage(m_window, sizeof(m_window));
}

// Defined here because the header only forward-declares the filter class, and unique_ptr needs the
// complete type to delete it.
CDecodeSource::~CDecodeSource() = default;

size_t CDecodeSource::TakeFromChunk(uint8_t* buffer, size_t count) {
  const size_t n = std::min(count, m_chunk.size() - m_chunkOffset);
  if (n != 0) std::memcpy(buffer, m_chunk.data() + m_chunkOffset, n);
  m_chunkOffset += n;
  // An emptied chunk is reset at once, so m_chunkOffset never passes the chunk's size and the
  // subtraction above cannot wrap.
  if (m_chunkOffset == m_chunk.size()) {
    m_chunk.clear();
    m_chunkOffset = 0;
  }
  return n;
}

size_t CDecodeSource::ReadInput() {
  const int64_t got = ReadSource(m_upstream, m_input.data(), m_input.size());
  if (got > 0) return static_cast<size_t>(got);
  // A failed upstream also returns 0, so Fill still finishes the filter and delivers its last
  // output; m_failed keeps the failure for later.
  if (SourceHasError(m_upstream)) m_failed = true;
  return 0;
}

// Both places in Fill where the input runs out come here, and m_finished then keeps later calls
// from feeding or finishing the filter again.
void CDecodeSource::Finish() {
  if (m_finished) return;
  m_filter->FilterFinish(m_chunk);
  m_finished = true;
}

int64_t CDecodeSource::Fill(uint8_t* buffer, size_t count) {
  size_t copied = TakeFromChunk(buffer, count);
  if (copied == count) return static_cast<int64_t>(copied);
  // Reaching this point means the old chunk was used up, so clearing it loses nothing. Once the
  // filter reports its own end, further upstream bytes are not read.
  if (!m_finished && !m_filter->IsEOF()) {
    m_chunk.clear();
    m_chunk.reserve(kInputSize);
    m_chunkOffset = 0;
    const size_t missing = count - copied;
    size_t got = ReadInput();
    if (got == 0) {
      Finish();
    } else {
      // One input block may decode to few bytes or none, and returning 0 would be taken as the
      // end, so blocks are fed until the request is met or the data stop. If 70 bytes are missing
      // and the first block yields 5000, the other 4930 wait in m_chunk.
      for (;;) {
        m_filter->FilterIn(m_input.data(), got, m_chunk);
        if (m_chunk.size() >= missing || m_filter->IsEOF()) break;
        got = ReadInput();
        if (got == 0) {
          Finish();
          break;
        }
      }
    }
    if (m_filter->GetError() != PdfiumFilterError::kNone) m_failed = true;
    copied += TakeFromChunk(buffer + copied, count - copied);
  }
  // Everything decoded is delivered before a failure is reported.
  if (copied == 0 && m_failed) return -1;
  return static_cast<int64_t>(copied);
}

namespace {

DataSourceHandle MakeDecodeSource(const DataSourceHandle& upstream, std::unique_ptr<IPdfiumStreamFilter> filter) {
  if (!upstream || !filter) return {};
  // Building the source allocates its input block as well as the object; running out of memory for
  // either gives an empty handle.
  try {
    return std::make_shared<CDecodeSource>(upstream, std::move(filter));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The default earlyChange serves the filters that pass none; the LZW factory passes its own value.
DataSourceHandle MakeNamedDecodeSource(const DataSourceHandle& upstream, const char* name, int earlyChange = 1) {
  if (!upstream) return {};
  PdfiumFilterSpec spec;
  spec.name = name;
  spec.params.earlyChange = earlyChange;
  return MakeDecodeSource(upstream, PdfiumCreateDecodeFilter(spec));
}

// The new source is complete and holds its own reference to the upstream before out is replaced,
// so a caller may pass the same handle as out and upstream.
bool Into(DataSourceHandle& out, DataSourceHandle made) {
  out = std::move(made);
  return out != nullptr;
}

}  // namespace

DataSourceHandle MakeInflateSource(const DataSourceHandle& upstream) {
  return MakeNamedDecodeSource(upstream, "FlateDecode");
}

DataSourceHandle MakeAsciiHexDecodeSource(const DataSourceHandle& upstream) {
  return MakeNamedDecodeSource(upstream, "ASCIIHexDecode");
}

DataSourceHandle MakeAscii85DecodeSource(const DataSourceHandle& upstream) {
  return MakeNamedDecodeSource(upstream, "ASCII85Decode");
}

DataSourceHandle MakeRunLengthDecodeSource(const DataSourceHandle& upstream) {
  return MakeNamedDecodeSource(upstream, "RunLengthDecode");
}

DataSourceHandle MakeLzwDecodeSource(const DataSourceHandle& upstream, int earlyChange) {
  return MakeNamedDecodeSource(upstream, "LZWDecode", earlyChange != 0 ? 1 : 0);
}

DataSourceHandle MakePredictorDecodeSource(const DataSourceHandle& upstream, int predictor, int columns, int colors,
                                           int bitsPerComponent) {
  // Checked before the platform is asked, so no filter is created without an upstream to read.
  if (!upstream) return {};
  PdfiumDecodeParams params;
  params.predictor = predictor;
  params.columns = columns;
  params.colors = colors;
  params.bitsPerComponent = bitsPerComponent;
  return MakeDecodeSource(upstream, PdfiumCreatePredictorFilter(params));
}

bool MakeInflateSource(DataSourceHandle& out, const DataSourceHandle& upstream) {
  return Into(out, MakeInflateSource(upstream));
}

bool MakeAsciiHexDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream) {
  return Into(out, MakeAsciiHexDecodeSource(upstream));
}

bool MakeAscii85DecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream) {
  return Into(out, MakeAscii85DecodeSource(upstream));
}

bool MakeRunLengthDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream) {
  return Into(out, MakeRunLengthDecodeSource(upstream));
}

bool MakeLzwDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream, int earlyChange) {
  return Into(out, MakeLzwDecodeSource(upstream, earlyChange));
}

bool MakePredictorDecodeSource(DataSourceHandle& out, const DataSourceHandle& upstream, int predictor, int columns,
                               int colors, int bitsPerComponent) {
  return Into(out, MakePredictorDecodeSource(upstream, predictor, columns, colors, bitsPerComponent));
}
