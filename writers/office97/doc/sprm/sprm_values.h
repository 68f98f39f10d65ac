#pragma once

// The typed values of the per-code modifier classes and how each is moved
// to and from its operand bytes (least significant byte first). Integers
// are held as numbers; blocks as the bytes stored; the records below are
// the values whose fields the Word writer sets one by one.

#include <array>
#include <cstddef>
#include <cstdint>

namespace doc97 {

// Bytes of a record kept as they are stored.
template <size_t N>
struct SprmBlock {
  std::array<uint8_t, N> bytes{};
  bool operator==(const SprmBlock&) const = default;
};

// Line spacing (LSPD): dyaLine, then fMultLinespace.
struct Lspd {
  int16_t dyaLine = 0;
  uint16_t fMultLinespace = 0;
  bool operator==(const Lspd&) const = default;
};

// A column's width or spacing in a section: the column index, then the
// distance in twips.
struct ColumnDistance {
  uint8_t iCol = 0;
  uint16_t dxa = 0;
  bool operator==(const ColumnDistance&) const = default;
};

// Table look (TLP): itl, then the flags word grfatl.
struct Tlp {
  uint16_t itl = 0;
  uint16_t grfatl = 0;
  bool operator==(const Tlp&) const = default;
};

// A preferred width: ftsWidth (the unit), then wWidth.
struct FtsWidth {
  uint8_t ftsWidth = 0;
  uint16_t wWidth = 0;
  bool operator==(const FtsWidth&) const = default;
};

// Cells inserted into a row: the first new cell's index, the count, the width.
struct TableInsert {
  uint8_t itcInsert = 0;
  uint8_t ctc = 0;
  uint16_t dxaCol = 0;
  bool operator==(const TableInsert&) const = default;
};

// A cell range (itcFirst up to itcLim) and its width.
struct CellRangeWidth {
  uint8_t itcFirst = 0;
  uint8_t itcLim = 0;
  uint16_t dxaCol = 0;
  bool operator==(const CellRangeWidth&) const = default;
};

// The preferred width of a cell range, after its count byte.
struct TableCellWidth {
  uint8_t cb = 0;
  uint8_t itcFirst = 0;
  uint8_t itcLim = 0;
  uint8_t ftsWidth = 0;
  uint16_t wWidth = 0;
  bool operator==(const TableCellWidth&) const = default;
};

// A border given to sides of a cell range, after its count byte.
struct TableSetBorder {
  uint8_t cb = 0;
  uint8_t itcFirst = 0;
  uint8_t itcLim = 0;
  uint8_t bordersToApply = 0;
  std::array<uint8_t, 8> brc{};
  bool operator==(const TableSetBorder&) const = default;
};

// The vertical merge state of one cell, after its count byte.
struct TableVertMerge {
  uint8_t cb = 0;
  uint8_t itc = 0;
  uint8_t fVertMerge = 0;
  bool operator==(const TableVertMerge&) const = default;
};

// A colour: red, green, blue, then a flags byte (0xFF for the automatic
// colour).
struct ColorRef {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const ColorRef&) const = default;
};

namespace detail {
inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace detail

// SprmValueCodec<V>: kSize bytes; Encode writes them, Decode reads them.
template <typename V>
struct SprmValueCodec;

template <>
struct SprmValueCodec<uint8_t> {
  static constexpr size_t kSize = 1;
  static void Encode(const uint8_t& v, uint8_t* out) { out[0] = v; }
  static uint8_t Decode(const uint8_t* in) { return in[0]; }
};
template <>
struct SprmValueCodec<uint16_t> {
  static constexpr size_t kSize = 2;
  static void Encode(const uint16_t& v, uint8_t* out) { detail::Put16(out, v); }
  static uint16_t Decode(const uint8_t* in) { return detail::Get16(in); }
};
template <>
struct SprmValueCodec<int16_t> {
  static constexpr size_t kSize = 2;
  static void Encode(const int16_t& v, uint8_t* out) { detail::Put16(out, static_cast<uint16_t>(v)); }
  static int16_t Decode(const uint8_t* in) { return static_cast<int16_t>(detail::Get16(in)); }
};
template <>
struct SprmValueCodec<uint32_t> {
  static constexpr size_t kSize = 4;
  static void Encode(const uint32_t& v, uint8_t* out) {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(v >> (8 * k));
  }
  static uint32_t Decode(const uint8_t* in) {
    return in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<uint32_t>(in[3]) << 24);
  }
};
template <size_t N>
struct SprmValueCodec<SprmBlock<N>> {
  static constexpr size_t kSize = N;
  static void Encode(const SprmBlock<N>& v, uint8_t* out) {
    for (size_t k = 0; k < N; ++k) out[k] = v.bytes[k];
  }
  static SprmBlock<N> Decode(const uint8_t* in) {
    SprmBlock<N> v;
    for (size_t k = 0; k < N; ++k) v.bytes[k] = in[k];
    return v;
  }
};
template <>
struct SprmValueCodec<Lspd> {
  static constexpr size_t kSize = 4;
  static void Encode(const Lspd& v, uint8_t* out) {
    detail::Put16(out, static_cast<uint16_t>(v.dyaLine));
    detail::Put16(out + 2, v.fMultLinespace);
  }
  static Lspd Decode(const uint8_t* in) { return {static_cast<int16_t>(detail::Get16(in)), detail::Get16(in + 2)}; }
};
template <>
struct SprmValueCodec<ColumnDistance> {
  static constexpr size_t kSize = 3;
  static void Encode(const ColumnDistance& v, uint8_t* out) {
    out[0] = v.iCol;
    detail::Put16(out + 1, v.dxa);
  }
  static ColumnDistance Decode(const uint8_t* in) { return {in[0], detail::Get16(in + 1)}; }
};
template <>
struct SprmValueCodec<Tlp> {
  static constexpr size_t kSize = 4;
  static void Encode(const Tlp& v, uint8_t* out) {
    detail::Put16(out, v.itl);
    detail::Put16(out + 2, v.grfatl);
  }
  static Tlp Decode(const uint8_t* in) { return {detail::Get16(in), detail::Get16(in + 2)}; }
};
template <>
struct SprmValueCodec<FtsWidth> {
  static constexpr size_t kSize = 3;
  static void Encode(const FtsWidth& v, uint8_t* out) {
    out[0] = v.ftsWidth;
    detail::Put16(out + 1, v.wWidth);
  }
  static FtsWidth Decode(const uint8_t* in) { return {in[0], detail::Get16(in + 1)}; }
};
template <>
struct SprmValueCodec<TableInsert> {
  static constexpr size_t kSize = 4;
  static void Encode(const TableInsert& v, uint8_t* out) {
    out[0] = v.itcInsert;
    out[1] = v.ctc;
    detail::Put16(out + 2, v.dxaCol);
  }
  static TableInsert Decode(const uint8_t* in) { return {in[0], in[1], detail::Get16(in + 2)}; }
};
template <>
struct SprmValueCodec<CellRangeWidth> {
  static constexpr size_t kSize = 4;
  static void Encode(const CellRangeWidth& v, uint8_t* out) {
    out[0] = v.itcFirst;
    out[1] = v.itcLim;
    detail::Put16(out + 2, v.dxaCol);
  }
  static CellRangeWidth Decode(const uint8_t* in) { return {in[0], in[1], detail::Get16(in + 2)}; }
};
template <>
struct SprmValueCodec<TableCellWidth> {
  static constexpr size_t kSize = 6;
  static void Encode(const TableCellWidth& v, uint8_t* out) {
    out[0] = v.cb;
    out[1] = v.itcFirst;
    out[2] = v.itcLim;
    out[3] = v.ftsWidth;
    detail::Put16(out + 4, v.wWidth);
  }
  static TableCellWidth Decode(const uint8_t* in) { return {in[0], in[1], in[2], in[3], detail::Get16(in + 4)}; }
};
template <>
struct SprmValueCodec<TableSetBorder> {
  static constexpr size_t kSize = 12;
  static void Encode(const TableSetBorder& v, uint8_t* out) {
    out[0] = v.cb;
    out[1] = v.itcFirst;
    out[2] = v.itcLim;
    out[3] = v.bordersToApply;
    for (size_t k = 0; k < 8; ++k) out[4 + k] = v.brc[k];
  }
  static TableSetBorder Decode(const uint8_t* in) {
    TableSetBorder v{in[0], in[1], in[2], in[3], {}};
    for (size_t k = 0; k < 8; ++k) v.brc[k] = in[4 + k];
    return v;
  }
};
template <>
struct SprmValueCodec<TableVertMerge> {
  static constexpr size_t kSize = 3;
  static void Encode(const TableVertMerge& v, uint8_t* out) {
    out[0] = v.cb;
    out[1] = v.itc;
    out[2] = v.fVertMerge;
  }
  static TableVertMerge Decode(const uint8_t* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct SprmValueCodec<ColorRef> {
  static constexpr size_t kSize = 4;
  static void Encode(const ColorRef& v, uint8_t* out) {
    out[0] = v.red;
    out[1] = v.green;
    out[2] = v.blue;
    out[3] = v.flags;
  }
  static ColorRef Decode(const uint8_t* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace doc97
