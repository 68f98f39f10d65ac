/*
 * Reads and writes the style sheet: a length-prefixed header, then styles one after another until
 * the given length is used up. The header comes first because it holds the size of the fixed part
 * that opens each style. Inside a style, the fixed part gives the kind, and the kind decides which
 * property blocks follow and in what order. The writers put out the stored lengths as placeholders
 * and patch them from the bytes really written. A stored length of 0 still has a meaning on
 * writing: the body behind it is left out.
 */
#include "writers/office97/doc/tables/stsh.h"

#include <algorithm>

#include "writers/office97/doc/tables/style_sheet_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

// The count covers istd but neither itself nor the padding byte. A cbUpx of 5 means 2 bytes of
// istd, 3 of data and 1 of padding, so 5 - 2 + 1 = 4 bytes are kept.
void ReadUpxPapx(CLPUpx& upx, IBinaryStream& s) {
  upx.cbUpx = ReadU16(s);
  if (upx.cbUpx == 0) return;
  upx.istd = ReadU16(s);
  const int64_t rest = static_cast<int64_t>(upx.cbUpx) - 2 + (upx.cbUpx & 1);
  upx.bytes = ppt97::ReadBytes(s, rest);
}

// Same layout without istd: a cbUpx of 3 keeps 4 bytes, the last one being padding.
void ReadUpxBytes(CLPUpx& upx, IBinaryStream& s) {
  upx.cbUpx = ReadU16(s);
  if (upx.cbUpx == 0) return;
  upx.bytes = ppt97::ReadBytes(s, static_cast<int64_t>(upx.cbUpx) + (upx.cbUpx & 1));
}

// `withIstd` must match the reader used for the block: true for ReadUpxPapx, false for
// ReadUpxBytes.
void WriteUpx(const CLPUpx& upx, IBinaryStream& s, bool withIstd) {
  const int64_t start = s.Tell();
  WriteU16(s, upx.cbUpx);
  if (upx.cbUpx != 0) {
    if (withIstd) WriteU16(s, upx.istd);
    WriteBytes(s, upx.bytes);
  }
  // Takes off the count field and the padding. For the cbUpx of 5 above, 2 + 2 + 4 = 8 bytes are
  // written and 8 - 2 - 1 gives 5 again. The parity comes from the stored cbUpx, so code that
  // changes `bytes` must also set a cbUpx that is nonzero and of the right parity.
  const int64_t cb = s.Tell() - start - 2 - (upx.cbUpx & 1);
  PatchAt(s, start, static_cast<uint32_t>(cb), 2);
}

// A count of 0 is a block that is present but empty. The flag is set before that test, so the two
// count bytes are written back.
uint16_t ReadRevisionBlock(CStdUpx& upx, IBinaryStream& s, bool withPapx) {
  upx.hasRevisionBlock = true;
  upx.revisionCb = ReadU16(s);
  if (upx.revisionCb == 0) return 0;
  const int64_t start = s.Tell();
  s.Read(upx.revisionHead.data(), 8);
  if (withPapx) ReadUpxPapx(upx.revisionPapx, s);
  ReadUpxBytes(upx.revisionChpx, s);
  if (static_cast<uint16_t>(s.Tell() - start) != upx.revisionCb) throw ppt97::CFormatError(s.Tell());
  return upx.revisionCb;
}

void WriteRevisionBlock(CStdUpx& upx, IBinaryStream& s, bool withPapx) {
  if (!upx.hasRevisionBlock) return;
  const int64_t start = s.Tell();
  WriteU16(s, upx.revisionCb);
  if (upx.revisionCb != 0) {
    s.Write(upx.revisionHead.data(), 8);
    if (withPapx) WriteUpx(upx.revisionPapx, s, true);
    WriteUpx(upx.revisionChpx, s, false);
  }
  PatchAt(s, start, static_cast<uint32_t>(s.Tell() - start - 2), 2);
}

// `remaining` is what cbStd leaves after the name. Later blocks are optional, and their presence
// is known only from bytes being left over.
void ReadStdUpx(CStdUpx& upx, IBinaryStream& s, int32_t remaining) {
  const int64_t start = s.Tell();
  auto consumed = [&] { return s.Tell() - start; };
  switch (upx.stk) {
    case 1:
      if (remaining <= 0) return;
      ReadUpxPapx(upx.papx, s);
      if (consumed() < remaining) ReadUpxBytes(upx.chpx, s);
      if (consumed() < remaining) ReadRevisionBlock(upx, s, true);
      return;
    case 2:
      if (remaining <= 0) return;
      ReadUpxBytes(upx.chpx, s);
      if (consumed() != remaining) ReadRevisionBlock(upx, s, false);
      return;
    case 3:
      if (remaining <= 0) return;
      ReadUpxBytes(upx.tapx, s);
      if (consumed() != remaining) ReadUpxPapx(upx.papx, s);
      if (consumed() != remaining) ReadUpxBytes(upx.chpx, s);
      return;
    case 4:
      if (remaining >= 1) ReadUpxPapx(upx.papx, s);
      return;
    default:
      return;
  }
}

// A block with count 0 ends the sequence and the ones after it are left out. As cbStd is patched
// to the bytes written, ReadStdUpx then finds nothing remaining and stops at the same place.
void WriteStdUpx(CStdUpx& upx, IBinaryStream& s) {
  switch (upx.stk) {
    case 1:
      WriteUpx(upx.papx, s, true);
      if (upx.papx.cbUpx == 0) return;
      WriteUpx(upx.chpx, s, false);
      if (upx.chpx.cbUpx == 0) return;
      WriteRevisionBlock(upx, s, true);
      return;
    case 2:
      WriteUpx(upx.chpx, s, false);
      if (upx.chpx.cbUpx == 0) return;
      WriteRevisionBlock(upx, s, false);
      return;
    case 3:
      WriteUpx(upx.tapx, s, false);
      if (upx.tapx.cbUpx == 0) return;
      WriteUpx(upx.papx, s, true);
      if (upx.papx.cbUpx == 0) return;
      WriteUpx(upx.chpx, s, false);
      return;
    case 4:
      WriteUpx(upx.papx, s, true);
      return;
    default:
      return;
  }
}

uint32_t Odd(const CLPUpx& upx) { return upx.cbUpx & 1; }

void ReadStd(CStd& std, IBinaryStream& s, int32_t cbStd, uint16_t stdfBytes) {
  const int64_t start = s.Tell();
  std.stdf = ppt97::ReadBytes(s, stdfBytes);
  // The kind is taken from byte 2 below, so at least 4 bytes must exist. A stdfBytes of 2 is
  // filled up with zeros, which gives kind 0 and no property blocks.
  std.stdf.resize(std::max<size_t>(stdfBytes, 4), 0);
  if (s.Tell() - start < cbStd) {
    const uint16_t cch = ReadU16(s);
    std::vector<uint8_t> units = ppt97::ReadBytes(s, 2 * static_cast<int64_t>(cch));
    std.name.clear();
    for (size_t i = 0; i + 1 < units.size(); i += 2)
      std.name.push_back(static_cast<wchar_t>(units[i] | units[i + 1] << 8));
    std.terminator = ReadU16(s);
  }
  if (s.Tell() - start < cbStd) {
    // The kind is the low four bits: a byte of 0x21 gives 1. Any kind outside 1 to 4 leaves the
    // remaining bytes unread, and ReadLPStd then refuses the style as too short.
    const uint8_t stk = std.stdf[2] & 0x0F;
    if (stk < 1 || stk > 4) return;
    auto upx = std::make_shared<CStdUpx>();
    upx->stk = stk;
    // The default is true for new objects. When reading, only ReadRevisionBlock may turn it on.
    upx->hasRevisionBlock = false;
    ReadStdUpx(*upx, s, static_cast<int32_t>(cbStd - (s.Tell() - start)));
    std.upx = std::move(upx);
  }
}

}  // namespace

uint32_t CStdUpx::GetPaddingCount() const {
  switch (stk) {
    case 1: return Odd(papx) + Odd(chpx) + Odd(revisionPapx) + Odd(revisionChpx);
    case 2: return Odd(chpx) + Odd(revisionChpx);
    case 3: return Odd(tapx) + Odd(papx) + Odd(chpx);
    case 4: return Odd(papx);
    default: return 0;
  }
}

std::shared_ptr<CStdUpx> NewStdUpx(uint8_t stk) {
  auto upx = std::make_shared<CStdUpx>();
  upx->stk = stk;
  // revisionCb stays 0, so WriteRevisionBlock leaves this head out until the count is made
  // nonzero.
  if (stk == 1 || stk == 2) upx->revisionHead[0] = 6;
  return upx;
}

// A cbStd of 0 is an empty style with no body. ReadStsh still adds it to the list, so the styles
// after it keep their index.
void ReadLPStd(CLPStd& style, const Stream& stream, uint16_t stdfBytes) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  style.cbStd = ReadU16(s);
  const int64_t start = s.Tell();
  ppt97::RequireBytes(s, style.cbStd);
  if (style.cbStd > 0) ReadStd(style.std, s, style.cbStd, stdfBytes);
  if (static_cast<uint16_t>(s.Tell() - start) < style.cbStd) throw CStyleSheetError(s.Tell());
}

void WriteLPStd(CLPStd& style, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  WriteU16(s, style.cbStd);
  // Any nonzero cbStd lets the body through, and its value is then replaced. An 18-byte Stdf with
  // the name "Normal" and no UPX gives 18 + 2 + 12 + 2 = 34. A style built in memory needs a
  // nonzero cbStd to be written with its body.
  if (style.cbStd != 0) {
    WriteBytes(s, style.std.stdf);
    const std::vector<uint16_t> units(style.std.name.begin(), style.std.name.end());
    WriteU16(s, static_cast<uint16_t>(units.size()));
    for (uint16_t unit : units) WriteU16(s, unit);
    WriteU16(s, style.std.terminator);
    if (style.std.upx) WriteStdUpx(*style.std.upx, s);
  }
  const int64_t cb = s.Tell() - start - 2;
  style.cbStd = static_cast<uint16_t>(cb);
  PatchAt(s, start, static_cast<uint16_t>(cb), 2);
}

void ReadStsh(CStsh& stsh, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t p0 = s.Tell();
  stsh.cbStshi = ReadU16(s);
  const int64_t p1 = s.Tell();
  ppt97::RequireBytes(s, stsh.cbStshi);
  s.Read(stsh.stshi.stshif.data(), std::min<int64_t>(18, stsh.cbStshi));
  // Tells whether a field of that size still fits in cbStshi. With 18 neither optional part is
  // there; with 20 only ftcBi is.
  auto room = [&](int64_t bytes) { return s.Tell() - p1 + bytes <= stsh.cbStshi; };
  stsh.stshi.hasFtcBi = room(2);
  if (stsh.stshi.hasFtcBi) stsh.stshi.ftcBi = ReadU16(s);
  stsh.stshi.hasLsd = room(2);
  stsh.stshi.lsd.clear();
  if (stsh.stshi.hasLsd) {
    const uint16_t n = ReadU16(s);
    ppt97::RequireBytes(s, 4 * static_cast<int64_t>(n));
    stsh.stshi.lsd.assign(n, {});
    for (auto& entry : stsh.stshi.lsd) s.Read(entry.data(), 4);
  }
  const int64_t rest = static_cast<int64_t>(stsh.cbStshi) - (s.Tell() - p1);
  stsh.stshi.rest = rest >= 1 ? ppt97::ReadBytes(s, rest) : std::vector<uint8_t>{};
  // An LSD count can run past the header: with cbStshi 22 and one entry, 26 bytes are consumed,
  // and this check refuses it.
  if (s.Tell() - p1 != stsh.cbStshi) throw ppt97::CFormatError(s.Tell());
  const int64_t p3 = s.Tell();
  bool styleError = false;
  int64_t errorAt = -1;
  try {
    // The styles get what the header left of lcb, that is lcb - 2 - cbStshi.
    ppt97::ReadItemsWithin(stream, static_cast<int32_t>(static_cast<int64_t>(lcb) - (p3 - p0)), [&] {
      CLPStd style;
      try {
        ReadLPStd(style, stream, stsh.stshi.GetStdfBytes());
      } catch (const CStyleSheetError& error) {
        // Remembers that a short style was the cause, so that the outer handler raises
        // CStyleSheetError with its offset even if the error arrives there as a plain
        // CFormatError.
        styleError = true;
        errorAt = error.GetOffset();
        throw;
      }
      stsh.styles.push_back(std::move(style));
    });
  } catch (const ppt97::CFormatError&) {
    if (styleError) throw CStyleSheetError(errorAt);
    throw;
  }
}

void WriteStsh(CStsh& stsh, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t p0 = s.Tell();
  WriteU16(s, stsh.cbStshi);
  if (stsh.cbStshi != 0) {
    s.Write(stsh.stshi.stshif.data(), 18);
    // The reader knows these parts by position only. LSD entries written without ftcBi would have
    // their count read as ftcBi.
    if (stsh.stshi.hasFtcBi) WriteU16(s, stsh.stshi.ftcBi);
    if (stsh.stshi.hasLsd) {
      WriteU16(s, static_cast<uint16_t>(stsh.stshi.lsd.size()));
      for (const auto& entry : stsh.stshi.lsd) s.Write(entry.data(), 4);
    }
    WriteBytes(s, stsh.stshi.rest);
    stsh.cbStshi = static_cast<uint16_t>(s.Tell() - p0 - 2);
    PatchAt(s, p0, stsh.cbStshi, 2);
  }
  for (CLPStd& style : stsh.styles) WriteLPStd(style, stream);
}

}  // namespace doc97
