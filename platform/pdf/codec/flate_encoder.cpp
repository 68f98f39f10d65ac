#include "platform/pdf/codec/flate_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/predictor_rows.h"

namespace {

// The PNG heuristic for choosing a filter type: filtered bytes taken as
// signed values, summed by magnitude.
uint64_t FilteredCost(const uint8_t* row, size_t size) {
  uint64_t cost = 0;
  for (size_t i = 0; i < size; ++i) cost += static_cast<uint64_t>(std::abs(static_cast<int8_t>(row[i])));
  return cost;
}

}  // namespace

bool PdfiumFlateEncode(const uint8_t* data, size_t size, std::vector<uint8_t>* out, int level) {
  out->clear();
  if (level < -1 || level > 9) return false;
  z_stream z{};
  if (deflateInit(&z, level) != Z_OK) return false;
  out->resize(deflateBound(&z, static_cast<uLong>(std::min<size_t>(size, ULONG_MAX))) + 64);
  size_t produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && size > 0) {
      const size_t part = std::min<size_t>(size, UINT_MAX);
      z.next_in = const_cast<Bytef*>(data);
      z.avail_in = static_cast<uInt>(part);
      data += part;
      size -= part;
    }
    if (produced == out->size()) out->resize(out->size() * 2);
    const size_t room = std::min<size_t>(out->size() - produced, UINT_MAX);
    z.next_out = out->data() + produced;
    z.avail_out = static_cast<uInt>(room);
    rc = deflate(&z, size == 0 ? Z_FINISH : Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&z);
      out->clear();
      return false;
    }
  }
  deflateEnd(&z);
  out->resize(produced);
  return true;
}

bool PdfiumFlateEncodeWithPredictor(const uint8_t* data, size_t size, int predictor, int colors,
                                    int bitsPerComponent, int columns, std::vector<uint8_t>* out) {
  out->clear();
  PdfiumPredictorRows rows;
  if (predictor < 10 || predictor > 15 ||
      !PdfiumComputePredictorRows(colors, bitsPerComponent, columns, pdfium_limits::kMaxDecodedStreamSize, &rows)) {
    return false;
  }
  const size_t rowBytes = rows.rowBytes;
  const size_t rowCount = size / rowBytes + (size % rowBytes != 0 ? 1 : 0);
  std::vector<uint8_t> predicted;
  predicted.reserve(size + rowCount);
  std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes), filtered(rowBytes), best(rowBytes);
  for (size_t r = 0; r < rowCount; ++r) {
    const size_t length = std::min(rowBytes, size - r * rowBytes);
    std::fill(current.begin(), current.end(), 0);
    std::copy(data + r * rowBytes, data + r * rowBytes + length, current.begin());
    uint8_t tag = static_cast<uint8_t>(predictor - 10);
    if (predictor == 15) {
      uint64_t bestCost = UINT64_MAX;
      for (uint8_t candidate = 0; candidate <= 4; ++candidate) {
        PdfiumPngFilterRow(candidate, current.data(), previous.data(), rowBytes, rows.pixelBytes, filtered.data());
        const uint64_t cost = FilteredCost(filtered.data(), length);
        if (cost < bestCost) {
          bestCost = cost;
          tag = candidate;
          best.swap(filtered);
        }
      }
    } else {
      PdfiumPngFilterRow(tag, current.data(), previous.data(), rowBytes, rows.pixelBytes, best.data());
    }
    predicted.push_back(tag);
    predicted.insert(predicted.end(), best.begin(), best.begin() + static_cast<ptrdiff_t>(length));
    previous.swap(current);
  }
  return PdfiumFlateEncode(predicted.data(), predicted.size(), out);
}
