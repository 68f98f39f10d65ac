/*
 * Builds the OfficeArt bytes for the pictures of all sheets in one pass over the sheets and a
 * closing step for the workbook. The pass stores each distinct picture once, keyed by its MD4
 * digest, and writes each sheet's shapes with references into that store. The closing step needs
 * the totals of the pass: the reference counts, drawing ids and shape counts go into the drawing
 * group. Records are put together from the inside out, because each header carries the length of
 * its content.
 */
#include "writers/office97/xls/xls_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "writers/office97/officeart/md4.h"
#include "writers/office97/xls/biff_col_info.h"
#include "writers/office97/xls/biff_globals.h"
#include "writers/office97/xls/biff_row.h"
#include "writers/office97/xls/biff_sheet.h"
#include "writers/office97/xls/xls_picture.h"
#include "writers/office97/xls/xls_row_block.h"
#include "writers/office97/xls/xls_sheet.h"

namespace xls97 {

namespace {

using Bytes = std::vector<uint8_t>;
using Digest = std::array<uint8_t, 16>;

constexpr uint16_t kMsoDrawingGroup = 0x00EB;
constexpr uint16_t kMsoDrawing = 0x00EC;
constexpr uint16_t kObj = 0x005D;
constexpr uint16_t kContinue = 0x003C;
constexpr size_t kMaxRecordData = 8224;
constexpr size_t kMaxPicturesPerSheet = 1023;
constexpr uint64_t kMaxStoreBytes = 0x7FF00000u;
// The store container counts its pictures in 12 bits.
constexpr size_t kMaxStoredBlips = 0xFFF;
constexpr uint32_t kShapesPerCluster = 1024;
constexpr uint64_t kColumns = 256;
constexpr uint64_t kRows = 65536;
constexpr int64_t kEmuPerPoint = 12700;
// The stored worksheet's defaults: 8 characters a column, 270 twips a row.
constexpr uint16_t kDefaultColumnWidth = 8 * 256;
constexpr uint16_t kDefaultRowTwips = 270;

void Put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// An OfficeArt record header.
void Header(Bytes& out, uint16_t version, uint16_t instance, uint16_t type, uint32_t length) {
  // The version takes the low 4 bits and the instance the upper 12: version 2 with instance 75
  // gives 0x04B2.
  Put16(out, (version & 0xF) | (instance << 4));
  Put16(out, type);
  Put32(out, length);
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// BIFF records of `id` holding `data`, the bytes past the first record's
// room in `follow` records.
void PutRecords(Bytes& out, uint16_t id, uint16_t follow, const Bytes& data) {
  size_t at = 0;
  uint16_t current = id;
  // The body runs at least once, so empty data still gives one empty record. Data of 10000 bytes
  // gives 8224 under `id` and 1776 under `follow`.
  do {
    const size_t count = std::min(kMaxRecordData, data.size() - at);
    Put16(out, current);
    Put16(out, static_cast<uint32_t>(count));
    out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + count));
    at += count;
    current = follow;
  } while (at < data.size());
}

// The Obj record of picture `id`: its common data, clipboard format,
// picture flags and end.
Bytes PictureObj(uint16_t id) {
  Bytes body;
  // Each part is a type, a byte length and that many bytes. The 0x12 here covers three 16-bit
  // values and the 12 zero bytes, 18 in all, and must follow any change to them.
  Put16(body, 0x15);
  Put16(body, 0x12);
  Put16(body, 8);
  Put16(body, id);
  Put16(body, 0x6011);
  body.insert(body.end(), 12, 0);
  Put16(body, 0x07);
  Put16(body, 2);
  Put16(body, 0xFFFF);
  Put16(body, 0x08);
  Put16(body, 2);
  Put16(body, 0x0001);
  Put32(body, 0);
  Bytes out;
  PutRecords(out, kObj, kContinue, body);
  return out;
}

// A picture in the store. It points at the bytes held by the sheet's picture, so the sheets'
// pictures must stay unchanged until the store has been written.
struct StoredBlip {
  Digest digest{};
  const Bytes* bytes = nullptr;
  uint32_t references = 0;
};

// The sizes of a sheet's columns and rows in EMU, as its records give them.
class CSheetGrid {
 public:
  explicit CSheetGrid(const CBiffSheet& sheet)
      : columns_(kColumns, Emu(CXlsSheet::ColumnPoints(kDefaultColumnWidth))) {
    for (const auto& info : sheet.colInfos) {
      if (!info) continue;
      // Where two ranges overlap the later one wins; columns past the sheet are ignored.
      for (uint32_t c = info->colFirst; c <= info->colLast && c < kColumns; ++c) {
        columns_[c] = Emu(CXlsSheet::ColumnPoints(info->coldx));
      }
    }
    for (const auto& block : sheet.blocks) {
      if (!block) continue;
      for (const auto& row : block->rows) {
        // Row heights are in twips, 20 to a point: 270 twips are 13.5 points or 171450 EMU.
        if (row) rows_[row->rw] = Emu(row->miyRw / 20.0);
      }
    }
  }

  int64_t Column(uint64_t c) const { return columns_[c]; }
  int64_t Row(uint64_t r) const {
    auto found = rows_.find(r);
    // Only rows with a record are in the map; the others have the default height.
    return found != rows_.end() ? found->second : Emu(kDefaultRowTwips / 20.0);
  }

 private:
  // A column or row of size zero counts as 1 EMU, because Place divides by the size.
  static int64_t Emu(double points) { return std::max<int64_t>(1, std::llround(points * kEmuPerPoint)); }

  std::vector<int64_t> columns_;
  std::map<uint64_t, int64_t> rows_;
};

// The cell `offset` EMU on from the start of cell `start`, and the offset
// into it in `scale`ths of its size, at most scale - 2: readers round an
// offset of scale - 1 up to the next cell. An `end` corner that falls on
// the first `scale`th of a cell after `start` is put at the end of the cell
// before: a reader takes a picture that reaches into a cell as using it,
// and prints that cell's column or row, often on a page of its own.
template <class Size>
void Place(uint64_t start, int64_t offset, uint64_t limit, int scale, const Size& size, bool end, uint16_t& cell,
           uint16_t& fraction, uint64_t* reached = nullptr, int64_t* rest = nullptr) {
  const uint64_t first = std::min(start, limit - 1);
  uint64_t c = first;
  int64_t left = std::max<int64_t>(offset, 0);
  // Stops in the last cell of the sheet at the latest; an offset beyond it is then cut to that
  // cell's size.
  while (c + 1 < limit && left >= size(c)) {
    left -= size(c);
    ++c;
  }
  const int64_t whole = size(c);
  left = std::min(left, whole);
  // With a cell of 1000 EMU and a scale of 1024, an offset of 500 gives 512, and one of 999 gives
  // 1022 rather than 1023.
  int64_t part = std::min<int64_t>(left * scale / whole, scale - 2);
  // A right edge exactly 1000 EMU from the start of column 3, itself 1000 wide, lands at fraction
  // 0 of column 4 and is moved back to 1022 of column 3. The test against `first` keeps the end
  // from moving before the cell the walk began in.
  if (end && part == 0 && c > first) {
    --c;
    part = scale - 2;
  }
  cell = static_cast<uint16_t>(c);
  fraction = static_cast<uint16_t>(part);
  // The cell and the remaining EMU before scaling, from which the opposite corner is measured
  // without the rounding of `fraction`.
  if (reached) *reached = c;
  if (rest) *rest = left;
}

// The client anchor of a picture: the cells under its top left and bottom
// right corners and the offsets into them.
Bytes ClientAnchor(const CXlsPicture& picture, const CSheetGrid& grid) {
  auto column = [&](uint64_t c) { return grid.Column(c); };
  auto row = [&](uint64_t r) { return grid.Row(r); };
  uint16_t col1 = 0, dx1 = 0, row1 = 0, dy1 = 0, col2 = 0, dx2 = 0, row2 = 0, dy2 = 0;
  uint64_t firstColumn = 0, firstRow = 0;
  int64_t restX = 0, restY = 0;
  Place(picture.column, picture.offsetX, kColumns, 1024, column, false, col1, dx1, &firstColumn, &restX);
  Place(picture.row, picture.offsetY, kRows, 256, row, false, row1, dy1, &firstRow, &restY);
  // The far corner walks on from the cell the near one reached, so the offset to cover is what was
  // left in that cell plus the picture's size.
  Place(firstColumn, restX + picture.width, kColumns, 1024, column, true, col2, dx2);
  Place(firstRow, restY + picture.height, kRows, 256, row, true, row2, dy2);
  Bytes out;
  Header(out, 0, 0, 0xF010, 18);
  Put16(out, 0x0002);
  for (uint16_t value : {col1, dx1, row1, dy1, col2, dx2, row2, dy2}) Put16(out, value);
  return out;
}

// The shape type travels in the instance field of the header, not in the 8 bytes of data.
Bytes ShapeRecord(uint16_t type, uint32_t spid, uint32_t flags) {
  Bytes out;
  Header(out, 2, type, 0xF00A, 8);
  Put32(out, spid);
  Put32(out, flags);
  return out;
}

Bytes Container(uint16_t type, const Bytes& content) {
  Bytes out;
  Header(out, 0xF, 0, type, static_cast<uint32_t>(content.size()));
  Append(out, content);
  return out;
}

// One picture frame. `blip` is the 1-based store index, set as the single property of a table of 6
// bytes: a 16-bit id and a 32-bit value. The empty record at the end stands for the Obj record,
// which BuildDrawings must write right after the shape.
Bytes PictureShape(uint32_t spid, uint32_t blip, const Bytes& anchor) {
  Bytes content = ShapeRecord(75, spid, 0x0A00);
  Header(content, 3, 1, 0xF00B, 6);
  Put16(content, 0x4104);
  Put32(content, blip);
  Append(content, anchor);
  Header(content, 0, 0, 0xF011, 0);
  return Container(0xF004, content);
}

// The group shape that heads a sheet's drawing; it takes the first id of the cluster and an
// all-zero rectangle.
Bytes PatriarchShape(uint32_t spid) {
  Bytes content;
  Header(content, 1, 0, 0xF009, 16);
  content.insert(content.end(), 16, 0);
  Append(content, ShapeRecord(0, spid, 0x0005));
  return Container(0xF004, content);
}

struct SheetDrawing {
  uint32_t drawingId = 0;
  uint32_t shapes = 0;
};

}  // namespace

void BuildDrawings(CBiffGlobals& globals, const std::vector<std::shared_ptr<CBiffSheet>>& sheets) {
  globals.drawingGroup.clear();
  std::vector<StoredBlip> store;
  std::map<Digest, uint32_t> byDigest;
  uint64_t storeBytes = 0;
  std::vector<SheetDrawing> drawings;
  uint32_t drawingId = 0;
  uint32_t totalShapes = 0;
  for (const auto& sheet : sheets) {
    if (!sheet) continue;
    sheet->drawing.clear();
    // The pictures written and the 1-based store index of each.
    std::vector<std::pair<const CXlsPicture*, uint32_t>> written;
    for (const auto& picture : sheet->pictures) {
      if (!picture || picture->bytes.empty() || written.size() >= kMaxPicturesPerSheet) continue;
      Digest digest{};
      officeart::Md4Context context;
      officeart::Md4Init(context);
      officeart::Md4Update(context, picture->bytes.data(), picture->bytes.size());
      officeart::Md4Final(context, digest.data());
      auto found = byDigest.find(digest);
      if (found == byDigest.end()) {
        // What the picture adds to the store: its bytes, 17 bytes of digest and tag, the blip's
        // 8-byte header, and 44 for the store entry's header and fixed part.
        const uint64_t size = picture->bytes.size() + 8 + 17 + 44;
        // A full store turns away new pictures only; one equal to a stored picture was found above
        // and is still written.
        if (storeBytes + size > kMaxStoreBytes || store.size() >= kMaxStoredBlips) continue;
        storeBytes += size;
        store.push_back({digest, &picture->bytes, 0});
        // Taken after the push, the size is the new entry's 1-based index, hence the - 1 below.
        found = byDigest.emplace(digest, static_cast<uint32_t>(store.size())).first;
      }
      ++store[found->second - 1].references;
      written.emplace_back(picture.get(), found->second);
    }
    if (written.empty()) continue;
    ++drawingId;
    // Drawing 1 has ids from 1024: the group shape takes 1024 and the pictures 1025 onwards. The
    // limit of 1023 pictures a sheet fills the cluster exactly, up to 2047.
    const uint32_t base = drawingId * kShapesPerCluster;
    const CSheetGrid grid(*sheet);
    std::vector<Bytes> shapes{PatriarchShape(base)};
    for (size_t i = 0; i < written.size(); ++i) {
      shapes.push_back(
          PictureShape(base + 1 + static_cast<uint32_t>(i), written[i].second, ClientAnchor(*written[i].first, grid)));
    }
    size_t groupBytes = 0;
    for (const Bytes& shape : shapes) groupBytes += shape.size();
    const auto shapeCount = static_cast<uint32_t>(shapes.size());
    Bytes first;
    // The length spans all shapes of the sheet, although only the first two are in this record;
    // the rest come in later MsoDrawing records. The 16 is the shape count record with its header,
    // the 8 the group container's header.
    Header(first, 0xF, 0, 0xF002, static_cast<uint32_t>(16 + 8 + groupBytes));
    Header(first, 0, static_cast<uint16_t>(drawingId), 0xF008, 8);
    Put32(first, shapeCount);
    Put32(first, base + shapeCount - 1);
    Header(first, 0xF, 0, 0xF003, static_cast<uint32_t>(groupBytes));
    Append(first, shapes[0]);
    // The first picture always exists here, as sheets without written pictures were skipped.
    Append(first, shapes[1]);
    PutRecords(sheet->drawing, kMsoDrawing, kContinue, first);
    Append(sheet->drawing, PictureObj(1));
    // Index 0 is the group shape, so `i` is also the picture's number and its object id.
    for (size_t i = 2; i < shapes.size(); ++i) {
      PutRecords(sheet->drawing, kMsoDrawing, kContinue, shapes[i]);
      Append(sheet->drawing, PictureObj(static_cast<uint16_t>(i)));
    }
    drawings.push_back({drawingId, shapeCount});
    totalShapes += shapeCount;
  }
  if (drawings.empty()) return;

  Bytes blips;
  for (const StoredBlip& blip : store) {
    const auto blipLength = static_cast<uint32_t>(17 + blip.bytes->size());
    // The lengths nest: a picture of 1000 bytes has a blip length of 1017 and an entry length of
    // 1061, and the blip size stored in the entry, with the blip's header, is 1025.
    Header(blips, 2, 5, 0xF007, 36 + 8 + blipLength);
    blips.push_back(5);
    blips.push_back(5);
    blips.insert(blips.end(), blip.digest.begin(), blip.digest.end());
    Put16(blips, 0x00FF);
    Put32(blips, 8 + blipLength);
    Put32(blips, blip.references);
    Put32(blips, 0);
    blips.insert(blips.end(), 4, 0);
    Header(blips, 0, 0x46A, 0xF01D, blipLength);
    blips.insert(blips.end(), blip.digest.begin(), blip.digest.end());
    blips.push_back(0xFF);
    Append(blips, *blip.bytes);
  }
  Bytes content;
  // Four counters, then a pair of values for each drawing. Two drawings make 32 bytes, a first
  // unused cluster id of 3072 and a cluster count of 3.
  Header(content, 0, 0, 0xF006, static_cast<uint32_t>(16 + 8 * drawings.size()));
  Put32(content, (drawingId + 1) * kShapesPerCluster);
  Put32(content, static_cast<uint32_t>(drawings.size() + 1));
  Put32(content, totalShapes);
  Put32(content, static_cast<uint32_t>(drawings.size()));
  for (const SheetDrawing& drawing : drawings) {
    Put32(content, drawing.drawingId);
    Put32(content, drawing.shapes + 1);
  }
  Bytes storeContainer;
  Header(storeContainer, 0xF, static_cast<uint16_t>(store.size()), 0xF001, static_cast<uint32_t>(blips.size()));
  Append(content, storeContainer);
  Append(content, blips);
  PutRecords(globals.drawingGroup, kMsoDrawingGroup, kContinue, Container(0xF000, content));
}

}  // namespace xls97
