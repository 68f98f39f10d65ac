#include "writers/web/rtf/rtf_metafile.h"

#include <algorithm>

namespace {

// Record functions and the values they take.
constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kSetPolyFillMode = 0x0106;
constexpr uint16_t kCreateBrushIndirect = 0x02FC;
constexpr uint16_t kCreatePenIndirect = 0x02FA;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kPolyPolygon = 0x0538;
constexpr uint16_t kDeleteObject = 0x01F0;
constexpr uint16_t kEof = 0x0000;
constexpr uint16_t kAnisotropic = 8;
constexpr uint16_t kAlternate = 1;
constexpr uint16_t kWinding = 2;
constexpr uint16_t kSolidBrush = 0;
constexpr uint16_t kNullPen = 5;

// Little-endian words of the whole file.
class CWords {
 public:
  void Word(uint32_t value) { words_.push_back(static_cast<uint16_t>(value & 0xFFFF)); }
  void Long(uint32_t value) {
    Word(value);
    Word(value >> 16);
  }
  // A record: its size in words (with the six bytes of size and
  // function), its function and its parameters.
  void Record(uint16_t function, const std::vector<uint16_t>& parameters) {
    const auto size = static_cast<uint32_t>(3 + parameters.size());
    maxRecord_ = std::max(maxRecord_, size);
    Long(size);
    Word(function);
    words_.insert(words_.end(), parameters.begin(), parameters.end());
  }
  std::vector<uint16_t>& words() { return words_; }
  uint32_t MaxRecord() const { return maxRecord_; }

 private:
  std::vector<uint16_t> words_;
  uint32_t maxRecord_ = 0;
};

}  // namespace

std::vector<uint8_t> RtfPolygonMetafile(const std::vector<std::vector<RtfGridPoint>>& polygons, int32_t width,
                                        int32_t height, uint32_t color, bool evenOdd) {
  const auto red = static_cast<uint16_t>(color & 0xFF);
  const auto green = static_cast<uint16_t>((color >> 8) & 0xFF);
  const auto blue = static_cast<uint16_t>((color >> 16) & 0xFF);
  // A colour reference: red, green, blue and a zero byte.
  const uint16_t colorLow = static_cast<uint16_t>(red | (green << 8));
  CWords body;
  body.Record(kSetMapMode, {kAnisotropic});
  // Points, y first.
  body.Record(kSetWindowOrg, {0, 0});
  body.Record(kSetWindowExt, {static_cast<uint16_t>(height), static_cast<uint16_t>(width)});
  body.Record(kSetPolyFillMode, {evenOdd ? kAlternate : kWinding});
  body.Record(kCreateBrushIndirect, {kSolidBrush, colorLow, blue, 0});
  body.Record(kCreatePenIndirect, {kNullPen, 0, 0, 0, 0});
  body.Record(kSelectObject, {0});
  body.Record(kSelectObject, {1});
  std::vector<uint16_t> points;
  points.push_back(static_cast<uint16_t>(polygons.size()));
  for (const std::vector<RtfGridPoint>& polygon : polygons) points.push_back(static_cast<uint16_t>(polygon.size()));
  for (const std::vector<RtfGridPoint>& polygon : polygons) {
    for (const RtfGridPoint& p : polygon) {
      points.push_back(static_cast<uint16_t>(p.first));
      points.push_back(static_cast<uint16_t>(p.second));
    }
  }
  body.Record(kPolyPolygon, points);
  body.Record(kDeleteObject, {0});
  body.Record(kDeleteObject, {1});
  body.Record(kEof, {});

  // The header: a memory metafile of nine header words, version 3.0, its
  // size in words, two objects, its largest record, no parameters.
  CWords file;
  file.Word(1);
  file.Word(9);
  file.Word(0x0300);
  file.Long(static_cast<uint32_t>(9 + body.words().size()));
  file.Word(2);
  file.Long(body.MaxRecord());
  file.Word(0);
  file.words().insert(file.words().end(), body.words().begin(), body.words().end());
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * file.words().size());
  for (uint16_t word : file.words()) {
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
  }
  return bytes;
}
