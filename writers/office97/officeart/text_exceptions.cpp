/*
 * Transfers text property structures in which a leading 32-bit mask tells which fields follow. One
 * template per structure lists its fields in stream order, and both directions run through it with
 * a Reader or a Writer, so the two orders cannot drift apart. Tab stops and smart tags vary in
 * length, so they come in as callbacks that the template calls at their place in the sequence.
 */
#include "writers/office97/officeart/text_exceptions.h"

namespace ppt97 {

namespace {

// Field-by-field transfer guarded by mask bits.
struct Reader {
  IBinaryStream& s;
  uint32_t mask;
  template <typename T>
  void Field(uint32_t bits, T& field) {
    // One set bit out of several is enough, and the field is still transferred once. The byte
    // count is sizeof(T), so changing a field's type changes the stream layout.
    if (mask & bits) s.Read(&field, sizeof(T));
  }
};

// The mask alone decides what is written, not the value: a field changed without setting its bit
// is left out, and a zero field whose bit is set still takes its bytes.
struct Writer {
  IBinaryStream& s;
  uint32_t mask;
  template <typename T>
  void Field(uint32_t bits, const T& field) {
    if (mask & bits) s.Write(&field, sizeof(T));
  }
};

// The order of the calls is the stream order, which is not the order of the bits. Mask 0x30000
// gives the mask, fontRef and fontSize, 4 + 2 + 2 = 8 bytes.
template <typename Transfer, typename CF>
void CFFields(Transfer& t, CF& cf) {
  // All these style bits share one 16-bit field, so mask 0x3 still moves just 2 bytes.
  t.Field(0x3EB7, cf.fontStyle);
  t.Field(0x10000, cf.fontRef);
  t.Field(0x200000, cf.oldEAFontRef);
  t.Field(0x400000, cf.ansiFontRef);
  t.Field(0x800000, cf.symbolFontRef);
  t.Field(0x20000, cf.fontSize);
  t.Field(0x40000, cf.color);
  t.Field(0x80000, cf.position);
}

template <typename Transfer, typename PF, typename Tabs>
void PFFields(Transfer& t, PF& pf, Tabs&& tabs) {
  t.Field(0xF, pf.bulletFlags);
  t.Field(0x80, pf.bulletChar);
  t.Field(0x10, pf.bulletFontRef);
  t.Field(0x40, pf.bulletSize);
  t.Field(0x20, pf.bulletColor);
  t.Field(0x800, pf.textAlignment);
  t.Field(0x1000, pf.lineSpacing);
  t.Field(0x2000, pf.spaceBefore);
  t.Field(0x4000, pf.spaceAfter);
  t.Field(0x100, pf.leftMargin);
  t.Field(0x400, pf.indent);
  t.Field(0x8000, pf.defaultTabSize);
  // The tab stops sit between defaultTabSize and fontAlign; moving this call would shift every
  // later field.
  if (t.mask & 0x100000) tabs();
  t.Field(0x10000, pf.fontAlign);
  t.Field(0xE0000, pf.wrapFlags);
  t.Field(0x200000, pf.textDirection);
}

template <typename Transfer, typename SI, typename Tags>
void SIFields(Transfer& t, SI& si, Tags&& tags) {
  t.Field(0x1, si.spellInfo);
  t.Field(0x2, si.lid);
  t.Field(0x4, si.altLid);
  // bidi comes before pp10runid although its bit is higher, and pp10runid takes 4 bytes where the
  // fields before it take 2.
  t.Field(0x40, si.bidi);
  t.Field(0x20, si.pp10runid);
  if (t.mask & 0x200) tags();
}

// Margin and indent alternate level by level, though their bits lie in two separate ranges: 0x8 to
// 0x80 for margins, 0x100 to 0x1000 for indents. Mask 0x108 thus gives leftMargin1, then indent1.
template <typename Transfer, typename Ruler, typename Tabs>
void RulerFields(Transfer& t, Ruler& r, Tabs&& tabs) {
  t.Field(0x2, r.cLevels);
  t.Field(0x1, r.defaultTabSize);
  if (t.mask & 0x4) tabs();
  t.Field(0x8, r.leftMargin1);
  t.Field(0x100, r.indent1);
  t.Field(0x10, r.leftMargin2);
  t.Field(0x200, r.indent2);
  t.Field(0x20, r.leftMargin3);
  t.Field(0x400, r.indent3);
  t.Field(0x40, r.leftMargin4);
  t.Field(0x800, r.indent4);
  t.Field(0x80, r.leftMargin5);
  t.Field(0x1000, r.indent5);
}

}  // namespace

void InitTextCFException(TextCFException& cf) { cf = TextCFException{}; }
void InitTextPFException(TextPFException& pf) { pf = TextPFException{}; }
void InitTabStops(TabStops& tabStops) { tabStops = TabStops{}; }
void InitTextRuler(TextRuler& ruler) { ruler = TextRuler{}; }
void InitSmartTags(SmartTags& smartTags) { smartTags = SmartTags{}; }

void ReadTextCFException(TextCFException& cf, const Stream& stream) {
  if (!stream) return;
  cf = TextCFException{};
  stream->Read(&cf.masks, 4);
  // Reader copies the mask, so it can be built only after the mask has been read.
  Reader r{*stream, cf.masks};
  CFFields(r, cf);
}

void WriteTextCFException(const TextCFException& cf, const Stream& stream) {
  if (!stream) return;
  stream->Write(&cf.masks, 4);
  Writer w{*stream, cf.masks};
  CFFields(w, cf);
}

void ReadTextPFException(TextPFException& pf, const Stream& stream) {
  if (!stream) return;
  pf = TextPFException{};
  stream->Read(&pf.masks, 4);
  Reader r{*stream, pf.masks};
  PFFields(r, pf, [&] { ReadTabStops(pf.tabStops, stream); });
}

void WriteTextPFException(const TextPFException& pf, const Stream& stream) {
  if (!stream) return;
  stream->Write(&pf.masks, 4);
  Writer w{*stream, pf.masks};
  PFFields(w, pf, [&] { WriteTabStops(pf.tabStops, stream); });
}

void ReadTabStops(TabStops& tabStops, const Stream& stream) {
  if (!stream) return;
  stream->Read(&tabStops.count, 2);
  std::vector<TabStop> stops;
  if (tabStops.count) {
    // Checked before the resize, so a count too large for the stream fails without allocating.
    // Three stops need 12 bytes, two 16-bit values each.
    RequireBytes(*stream, 4 * static_cast<int64_t>(tabStops.count));
    stops.resize(tabStops.count);
    stream->Read(stops.data(), 4 * static_cast<int64_t>(tabStops.count));
  }
  tabStops.rgTabStop = std::move(stops);
}

void WriteTabStops(const TabStops& tabStops, const Stream& stream) {
  if (!stream) return;
  // Code that adds or removes stops must update count as well, or a later read takes the wrong
  // number of bytes and misplaces the fields after them.
  stream->Write(&tabStops.count, 2);
  if (!tabStops.rgTabStop.empty())
    stream->Write(tabStops.rgTabStop.data(), 4 * static_cast<int64_t>(tabStops.rgTabStop.size()));
}

void ReadTextSIException(TextSIException& si, const Stream& stream) {
  if (!stream) return;
  si = TextSIException{};
  stream->Read(&si.masks, 4);
  Reader r{*stream, si.masks};
  SIFields(r, si, [&] { ReadSmartTags(si.smartTags, stream); });
}

void WriteTextSIException(const TextSIException& si, const Stream& stream) {
  if (!stream) return;
  stream->Write(&si.masks, 4);
  Writer w{*stream, si.masks};
  SIFields(w, si, [&] { WriteSmartTags(si.smartTags, stream); });
}

void ReadSmartTags(SmartTags& smartTags, const Stream& stream) {
  if (!stream) return;
  stream->Read(&smartTags.count, 4);
  std::vector<uint32_t> tags;
  // A count with the top bit set turns negative here, 0xFFFFFFFF becoming -1, and is read as no
  // tags while the stored count stays as it was.
  const auto n = static_cast<int32_t>(smartTags.count);
  if (n > 0) {
    RequireBytes(*stream, 4 * static_cast<int64_t>(n));
    tags.resize(static_cast<size_t>(n));
    stream->Read(tags.data(), 4 * static_cast<int64_t>(n));
  }
  smartTags.rgSmartTagIndex = std::move(tags);
}

void WriteSmartTags(const SmartTags& smartTags, const Stream& stream) {
  if (!stream) return;
  stream->Write(&smartTags.count, 4);
  if (!smartTags.rgSmartTagIndex.empty())
    stream->Write(smartTags.rgSmartTagIndex.data(), 4 * static_cast<int64_t>(smartTags.rgSmartTagIndex.size()));
}

void ReadTextRuler(TextRuler& ruler, const Stream& stream) {
  if (!stream) return;
  ruler = TextRuler{};
  stream->Read(&ruler.rulerMask, 4);
  Reader r{*stream, ruler.rulerMask};
  RulerFields(r, ruler, [&] { ReadTabStops(ruler.tabs, stream); });
}

void WriteTextRuler(const TextRuler& ruler, const Stream& stream) {
  if (!stream) return;
  stream->Write(&ruler.rulerMask, 4);
  Writer w{*stream, ruler.rulerMask};
  RulerFields(w, ruler, [&] { WriteTabStops(ruler.tabs, stream); });
}

// withLevel must match between reading and writing, as nothing in the bytes tells whether the
// 2-byte level is there. Without it, level.level keeps its earlier value.
void ReadTextMasterStyleLevel(TextMasterStyleLevel& level, const Stream& stream, bool withLevel) {
  if (!stream) return;
  if (withLevel) stream->Read(&level.level, 2);
  ReadTextPFException(level.pf, stream);
  ReadTextCFException(level.cf, stream);
}

void WriteTextMasterStyleLevel(const TextMasterStyleLevel& level, const Stream& stream, bool withLevel) {
  if (!stream) return;
  if (withLevel) stream->Write(&level.level, 2);
  WriteTextPFException(level.pf, stream);
  WriteTextCFException(level.cf, stream);
}

}  // namespace ppt97
