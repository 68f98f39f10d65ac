#pragma once

// CStsh: the style sheet, kept nearly whole as bytes: the STSHI's fixed
// fields, LSD entries and rest; each style's Stdf, name and UPX byte
// blocks. Only the lengths (cbStshi, cbStd, cbUpx, the LSD count and the
// revision block counts) are recomputed on write. A UPX block holds its
// grpprl and, for an odd cbUpx, the padding byte that follows it; cbStd
// counts every byte of the style, padding bytes included, so that readers
// that step from style to style by cbStd find the next one. A revision
// block is written only where one was read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

// The STSHI as far as its cbStshi reaches: files of older writers stop
// after the 18 Stshif bytes, without ftcBi and the LSD entries; those parts
// are then absent and are written back absent.
struct CStshi {
  std::array<uint8_t, 18> stshif{};
  uint16_t ftcBi = 0;
  std::vector<std::array<uint8_t, 4>> lsd;
  std::vector<uint8_t> rest;
  bool hasFtcBi = true;
  bool hasLsd = true;

  // cbSTDBaseInFile: the size of each style's Stdf.
  uint16_t GetStdfBytes() const { return static_cast<uint16_t>(stshif[2] | stshif[3] << 8); }
};

struct CLPUpx {
  uint16_t cbUpx = 0;
  // LPUpxPapx only.
  uint16_t istd = 0;
  std::vector<uint8_t> bytes;
};

// The UPX data of a style, by its kind stk: 1 paragraph (papx, chpx,
// revision block of papx and chpx), 2 character (chpx, revision block of
// chpx), 3 table (tapx, papx, chpx), 4 numbering (papx).
struct CStdUpx {
  uint8_t stk = 0;
  CLPUpx papx;
  CLPUpx chpx;
  CLPUpx tapx;
  // Whether the revision block's count is there: as read, and true for a
  // new kind object.
  bool hasRevisionBlock = true;
  uint16_t revisionCb = 0;
  std::array<uint8_t, 8> revisionHead{};
  CLPUpx revisionPapx;
  CLPUpx revisionChpx;

  // The number of UPX records of the kind whose cbUpx is odd.
  uint32_t GetPaddingCount() const;
};

// A new paragraph or character kind object, with 6 in its revision head.
std::shared_ptr<CStdUpx> NewStdUpx(uint8_t stk);

struct CStd {
  // The Stdf as stored: cbSTDBaseInFile bytes (18 in Word's files, 10 in
  // files without the post-2000 part); the kind stk is in its second word.
  std::vector<uint8_t> stdf = std::vector<uint8_t>(18, 0);
  std::wstring name;
  uint16_t terminator = 0;
  std::shared_ptr<CStdUpx> upx;
};

struct CLPStd {
  uint16_t cbStd = 0;
  CStd std;
};

struct CStsh {
  uint16_t cbStshi = 0;
  CStshi stshi;
  std::vector<CLPStd> styles;
};

// The STSHI, then styles until lcb is used up. ppt97::CFormatError for a
// STSHI of another length than cbStshi, for revision blocks that do not
// add up and for styles overrunning lcb; CStyleSheetError ("error read
// LPStd") for a style whose body is shorter than its cbStd. A cbStd past
// the end of the stream is refused with ppt97::CFormatError.
void ReadStsh(CStsh& stsh, const Stream& stream, uint32_t lcb);
void WriteStsh(CStsh& stsh, const Stream& stream);
// `stdfBytes` is the style sheet's cbSTDBaseInFile.
void ReadLPStd(CLPStd& style, const Stream& stream, uint16_t stdfBytes = 18);
void WriteLPStd(CLPStd& style, const Stream& stream);

}  // namespace doc97
