/*
 * Builds the contents of a blank workbook's streams, byte by byte. Small helpers append
 * little-endian values to a body, functions such as Font and Xf shape the bodies, and CRecords
 * puts a header before each and joins them. BlankWorkbookStream adds the globals and then one
 * worksheet, and goes back to fill in the worksheet's offset. BlankXlsStreams pairs that stream
 * and two property sets with their names. Fonts and XFs are referred to by position, so the order
 * of the Add calls matters.
 */
#include "writers/office97/xls/tools/blank_xls_streams.h"

#include <cstring>

#include "writers/office97/tools/property_set_writer.h"

namespace xls97_tools {

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the low 8 bits, which is why U16 can pass its value unmasked: 0x1234 becomes 34 12.
void U8(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
void U16(Bytes& b, uint32_t v) {
  U8(b, v);
  U8(b, v >> 8);
}
void U32(Bytes& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}
// Writes the bit pattern of the double, low half first, the same layout CBiffNumber reads.
void F64(Bytes& b, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U32(b, static_cast<uint32_t>(bits));
  U32(b, static_cast<uint32_t>(bits >> 32));
}
// 16-bit characters of an ASCII or BMP text.
void Wide(Bytes& b, const std::u16string& text) {
  // Writes two bytes per 16-bit unit, so text.size() is the right character count for the length
  // fields put before it.
  for (char16_t c : text) U16(b, c);
}

// Collects records in one buffer. out.size() is therefore the stream offset of the next record,
// which the worksheet offset below relies on.
class CRecords {
 public:
  void Add(uint16_t id, const Bytes& body) {
    U16(out, id);
    // The length field has 16 bits and nothing is split here, so a body must fit in one record.
    U16(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  void Add16(uint16_t id, uint32_t value) {
    Bytes b;
    U16(b, value);
    Add(id, b);
  }
  // A future record: its header (the record id again, zero flags).
  static Bytes Frt(uint16_t id) {
    // 12 bytes: the id in the first two, then zeros. Callers pass the same id here and to Add.
    Bytes b(12, 0);
    b[0] = static_cast<uint8_t>(id & 0xFF);
    b[1] = static_cast<uint8_t>(id >> 8);
    return b;
  }
  Bytes out;
};

// Gives the 16 data bytes of a BOF. The two calls differ only in dt: 0x0005 for the globals,
// 0x0010 for the worksheet.
Bytes Bof(uint16_t dt) {
  Bytes b;
  U16(b, 0x0600);
  U16(b, dt);
  U16(b, 0x3266);
  U16(b, 1997);
  U32(b, 0x000180C1);
  U32(b, 0x0606);
  return b;
}

// height is in twentieths of a point, so 200 is 10 pt. The arguments take weight before icv, but
// the record stores icv first. The name's length is a single byte, which limits it to 255
// characters; the 1 after it marks 16-bit characters.
Bytes Font(uint16_t height, uint16_t weight, uint16_t icv, uint8_t family, uint8_t charset, const std::u16string& name) {
  Bytes b;
  U16(b, height);
  U16(b, 0);
  U16(b, icv);
  U16(b, weight);
  U16(b, 0);
  U8(b, 0);
  U8(b, family);
  U8(b, charset);
  U8(b, 0);
  U8(b, static_cast<uint32_t>(name.size()));
  U8(b, 1);
  Wide(b, name);
  return b;
}

Bytes Format(uint16_t ifmt, const std::u16string& code) {
  Bytes b;
  U16(b, ifmt);
  // Unlike in Font, the length takes two bytes: "h:mm" gives 2 + 2 + 1 + 8 = 13 data bytes.
  U16(b, static_cast<uint32_t>(code.size()));
  U8(b, 1);
  Wide(b, code);
  return b;
}

// A style XF (parent 0xFFF) or a cell XF (parent Normal), general
// alignment at the bottom, no borders, no fill.
Bytes Xf(bool style, uint16_t font, uint16_t format) {
  Bytes b;
  U16(b, font);
  U16(b, format);
  // The upper 12 bits are the parent and bit 2 is fStyle: 0xFFF5 is parent 0xFFF with fStyle set,
  // 0x0001 is parent 0 with it clear. The whole body comes to the 20 bytes CBiffXf keeps.
  U16(b, style ? 0xFFF5 : 0x0001);
  U8(b, 0x20);
  U8(b, 0);
  U8(b, 0);
  U8(b, style ? 0x00 : 0x00);
  U16(b, 0);
  U16(b, 0);
  U32(b, 0);
  U16(b, 0x20C0);
  return b;
}

// Built-in styles: id, and the name StyleExt gives.
struct BuiltInStyle {
  uint8_t id;
  const char16_t* name;
};
// The position in this table, not the id, selects the style's XF through StyleXfOf, and Normal
// must stay first. The 47 entries match the 47 style XFs: position 14 takes XF 14, position 15
// takes 16 and the last, 46, takes 47.
const BuiltInStyle kStyles[] = {
    {0, u"Normal"},  {3, u"Comma"},  {4, u"Currency"}, {5, u"Percent"}, {6, u"Comma [0]"}, {7, u"Currency [0]"},
    {10, u"Note"}, {11, u"Warning Text"}, {15, u"Title"}, {16, u"Heading 1"}, {17, u"Heading 2"},
    {18, u"Heading 3"}, {19, u"Heading 4"}, {20, u"Input"}, {21, u"Output"}, {22, u"Calculation"},
    {23, u"Check Cell"}, {24, u"Linked Cell"}, {25, u"Total"}, {26, u"Good"}, {27, u"Bad"}, {28, u"Neutral"},
    {29, u"Accent1"}, {30, u"20% - Accent1"}, {31, u"40% - Accent1"}, {32, u"60% - Accent1"},
    {33, u"Accent2"}, {34, u"20% - Accent2"}, {35, u"40% - Accent2"}, {36, u"60% - Accent2"},
    {37, u"Accent3"}, {38, u"20% - Accent3"}, {39, u"40% - Accent3"}, {40, u"60% - Accent3"},
    {41, u"Accent4"}, {42, u"20% - Accent4"}, {43, u"40% - Accent4"}, {44, u"60% - Accent4"},
    {45, u"Accent5"}, {46, u"20% - Accent5"}, {47, u"40% - Accent5"}, {48, u"60% - Accent5"},
    {49, u"Accent6"}, {50, u"20% - Accent6"}, {51, u"40% - Accent6"}, {52, u"60% - Accent6"},
    {53, u"Explanatory Text"},
};

// The XF of the k-th style: Normal 0, then 1 to 14, then 16 on (15 is the
// default cell XF).
uint16_t StyleXfOf(size_t k) { return static_cast<uint16_t>(k <= 14 ? k : k + 1); }

const std::u16string kCjkFace = u"\u5B8B\u4F53";
// The default font: column widths count its "0", whose width readers know
// (Arial or a font of its metrics) wherever they run.
const std::u16string kDefaultFace = u"Arial";

}  // namespace

// Returns two substreams, globals and worksheet, each from its BOF to its closing 0x000A record.
std::vector<uint8_t> BlankWorkbookStream() {
  CRecords r;
  r.Add(0x0809, Bof(0x0005));
  r.Add16(0x00E1, 1200);
  r.Add16(0x00C1, 0);
  r.Add(0x00E2, {});
  {
    Bytes b;
    U16(b, 0);
    U8(b, 1);
    // Fills up to a fixed 112 bytes: the 3 written above, then 109 of 0x20.
    b.resize(112, 0x20);
    r.Add(0x005C, b);
  }
  r.Add16(0x0042, 1200);
  r.Add16(0x0161, 0);
  r.Add(0x01C0, {});
  r.Add16(0x013D, 1);
  r.Add16(0x009C, 17);
  for (uint16_t id : {0x0019, 0x0012, 0x0013, 0x01AF, 0x01BC}) r.Add16(id, 0);
  {
    Bytes b;
    for (uint32_t v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 600u}) U16(b, v);
    r.Add(0x003D, b);
  }
  r.Add16(0x0040, 0);
  r.Add16(0x008D, 0);
  r.Add16(0x0022, 0);
  r.Add16(0x000E, 1);
  r.Add16(0x01B7, 0);
  r.Add16(0x00DA, 0);
  // Fonts: 0 to 3 the default (Arial 10 pt), then those of the built-in
  // styles.
  for (int i = 0; i < 4; ++i) r.Add(0x0031, Font(200, 400, 8, 2, 0, kDefaultFace));
  // The three arrays are read in parallel, one font per index: index 1 is 18 pt, weight 700,
  // colour 56. A new font needs an entry in each, and the 18 in the loop and in the XF font
  // formula changed with it.
  const uint16_t heights[18] = {180, 360, 300, 260, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220};
  const uint16_t weights[18] = {400, 700, 700, 700, 700, 400, 400, 700, 700, 700, 400, 400, 700, 400, 400, 400, 400, 400};
  const uint16_t colours[18] = {8, 56, 56, 56, 56, 17, 20, 63, 9, 52, 10, 60, 8, 9, 23, 12, 20, 9};
  for (int i = 0; i < 18; ++i) r.Add(0x0031, Font(heights[i], weights[i], colours[i], 2, 134, kCjkFace));
  // Each format carries its own id, so their order here is free. The doubled backslash is C++
  // escaping; the file holds a single one before the minus sign.
  r.Add(0x041E, Format(5, u"\"\u00A5\"#,##0;\"\u00A5\"\\-#,##0"));
  r.Add(0x041E, Format(6, u"\"\u00A5\"#,##0;[Red]\"\u00A5\"\\-#,##0"));
  r.Add(0x041E, Format(7, u"\"\u00A5\"#,##0.00;\"\u00A5\"\\-#,##0.00"));
  r.Add(0x041E, Format(8, u"\"\u00A5\"#,##0.00;[Red]\"\u00A5\"\\-#,##0.00"));
  r.Add(0x041E, Format(42, u"_ \"\u00A5\"* #,##0_ ;_ \"\u00A5\"* \\-#,##0_ ;_ \"\u00A5\"* \"-\"_ ;_ @_ "));
  r.Add(0x041E, Format(41, u"_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "));
  r.Add(0x041E, Format(44, u"_ \"\u00A5\"* #,##0.00_ ;_ \"\u00A5\"* \\-#,##0.00_ ;_ \"\u00A5\"* \"-\"??_ ;_ @_ "));
  r.Add(0x041E, Format(43, u"_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "));
  r.Add(0x041E, Format(23, u"h:mm"));
  r.Add(0x041E, Format(24, u"h:mm:ss"));
  r.Add(0x041E, Format(25, u"yyyy/m/d h:mm"));
  r.Add(0x041E, Format(26, u"yyyy/m/d"));
  // XFs: 0 to 14 and 16 to 47 style XFs, 15 and 48 to 61 cell XFs.
  for (uint16_t i = 0; i < 62; ++i) {
    const bool style = i != 15 && i < 48;
    // BIFF8 has no font index 4, so after the defaults 0 to 3 the style fonts are numbered 5 to
    // 22. XF 16 takes font 5, XF 33 font 22, and XF 34 starts again at 5. Cell XFs and the first
    // 15 styles use font 0.
    const uint16_t font = style && i >= 16 ? static_cast<uint16_t>(5 + (i - 16) % 18) : 0;
    r.Add(0x00E0, Xf(style, font, 0));
  }
  {
    Bytes b = CRecords::Frt(0x087C);
    U16(b, 0);
    // The number of XF records added above; it has to change together with both loops over 62.
    U16(b, 62);
    U32(b, 0);
    r.Add(0x087C, b);
  }
  // One record for each XF, tied to it by the index i.
  for (uint16_t i = 0; i < 62; ++i) {
    Bytes b = CRecords::Frt(0x087D);
    U16(b, 0);
    U16(b, i);
    U16(b, 0);
    U16(b, 0);
    r.Add(0x087D, b);
  }
  for (size_t k = 0; k < std::size(kStyles); ++k) {
    // Styles older readers know are built in; the later ones carry their
    // name, and their built-in id in StyleExt.
    Bytes style;
    const std::u16string name = kStyles[k].name;
    if (kStyles[k].id <= 7) {
      // The short form has 4 data bytes, its top bit marking a built-in style: Comma, at position
      // 1, gives 0x8001, 3 and 0xFF. Note, at position 6, takes the other branch: XF 6, length 4,
      // the 1 for 16-bit characters and its name.
      U16(style, 0x8000u | StyleXfOf(k));
      U8(style, kStyles[k].id);
      U8(style, 0xFF);
    } else {
      U16(style, StyleXfOf(k));
      U16(style, static_cast<uint32_t>(name.size()));
      U8(style, 1);
      Wide(style, name);
    }
    r.Add(0x0293, style);
    // Follows its style record directly and repeats the full name, for the short form too.
    Bytes ext = CRecords::Frt(0x0892);
    U8(ext, 0x01);
    U8(ext, k == 0 ? 0 : 1);
    U8(ext, kStyles[k].id);
    U8(ext, 0xFF);
    U16(ext, static_cast<uint32_t>(name.size()));
    Wide(ext, name);
    U16(ext, 0);
    U16(ext, 0);
    r.Add(0x0892, ext);
  }
  {
    Bytes b = CRecords::Frt(0x088E);
    const std::u16string table = u"TableStyleMedium2";
    const std::u16string pivot = u"PivotStyleLight16";
    U32(b, 144);
    // Both lengths come before both names, which follow each other without a separator, so the
    // reader needs the lengths to part them.
    U16(b, static_cast<uint32_t>(table.size()));
    U16(b, static_cast<uint32_t>(pivot.size()));
    Wide(b, table);
    Wide(b, pivot);
    r.Add(0x088E, b);
  }
  r.Add16(0x0160, 0);
  // Skips the 4-byte record header to reach the first data field, the worksheet's offset. It must
  // be taken directly before the record is added.
  const size_t boundSheetAt = r.out.size() + 4;
  {
    Bytes b;
    // Holds the place of the offset, which is not known until the globals are complete.
    U32(b, 0);
    U8(b, 0);
    U8(b, 0);
    // The length of "Sheet1", followed by 0 for characters of one byte each; changing the name
    // means changing this number.
    U8(b, 6);
    U8(b, 0);
    b.insert(b.end(), {'S', 'h', 'e', 'e', 't', '1'});
    r.Add(0x0085, b);
  }
  {
    Bytes b = CRecords::Frt(0x089A);
    U32(b, 0);
    U32(b, 0);
    U32(b, 0);
    r.Add(0x089A, b);
  }
  {
    Bytes b = CRecords::Frt(0x08A3);
    U32(b, 0);
    r.Add(0x08A3, b);
  }
  {
    Bytes b;
    U16(b, 86);
    U16(b, 86);
    r.Add(0x008C, b);
  }
  {
    Bytes b = CRecords::Frt(0x01C1);
    U32(b, 0x00029E8E);
    r.Add(0x01C1, b);
  }
  {
    // An SST without strings, just the two zero counts, as CBiffSst writes it when empty.
    Bytes b;
    U32(b, 0);
    U32(b, 0);
    r.Add(0x00FC, b);
  }
  r.Add16(0x00FF, 8);
  {
    Bytes b = CRecords::Frt(0x0863);
    U32(b, 22);
    U32(b, 0);
    U8(b, 0);
    U8(b, 0);
    r.Add(0x0863, b);
  }
  {
    Bytes b = CRecords::Frt(0x0896);
    U32(b, 124226);
    r.Add(0x0896, b);
  }
  {
    Bytes b = CRecords::Frt(0x089B);
    U32(b, 0);
    r.Add(0x089B, b);
  }
  {
    Bytes b = CRecords::Frt(0x088C);
    U32(b, 0);
    r.Add(0x088C, b);
  }
  r.Add(0x000A, {});

  // The worksheet, which the BoundSheet8 entry points at.
  const uint32_t sheetAt = static_cast<uint32_t>(r.out.size());
  // sheetAt is taken before the worksheet's BOF is added, so it points at that BOF. It is stored
  // low byte first: 0x2F10 would become 10 2F 00 00. Globals records must be added before this
  // point, or the offset would be wrong.
  for (size_t i = 0; i < 4; ++i) r.out[boundSheetAt + i] = static_cast<uint8_t>(sheetAt >> (8 * i));
  r.Add(0x0809, Bof(0x0010));
  {
    Bytes b;
    for (int i = 0; i < 4; ++i) U32(b, 0);
    r.Add(0x020B, b);
  }
  r.Add16(0x000D, 1);
  r.Add16(0x000C, 100);
  r.Add16(0x000F, 1);
  r.Add16(0x0011, 0);
  {
    Bytes b;
    F64(b, 0.001);
    r.Add(0x0010, b);
  }
  r.Add16(0x005F, 1);
  r.Add16(0x002A, 0);
  r.Add16(0x002B, 0);
  r.Add16(0x0082, 1);
  r.Add(0x0080, Bytes(8, 0));
  {
    Bytes b;
    U16(b, 0);
    U16(b, 270);
    r.Add(0x0225, b);
  }
  r.Add16(0x0081, 0x04C1);
  r.Add(0x0014, {});
  r.Add(0x0015, {});
  r.Add16(0x0083, 0);
  r.Add16(0x0084, 0);
  // The first element names the pair type, from which the list's type is deduced; the other braces
  // convert to it.
  for (auto [id, value] : {std::pair<uint16_t, double>{0x0026, 0.7}, {0x0027, 0.7}, {0x0028, 0.75}, {0x0029, 0.75}}) {
    Bytes b;
    F64(b, value);
    r.Add(id, b);
  }
  {
    Bytes b;
    for (uint32_t v : {9u, 100u, 1u, 1u, 1u, 0x0002u, 600u, 600u}) U16(b, v);
    F64(b, 0.3);
    F64(b, 0.3);
    U16(b, 1);
    r.Add(0x00A1, b);
  }
  {
    Bytes b = CRecords::Frt(0x089C);
    b.resize(b.size() + 16, 0);
    U16(b, 0);
    for (int i = 0; i < 4; ++i) U16(b, 0);
    r.Add(0x089C, b);
  }
  // CBiffSheet writes column records after this id, row blocks after 0x0200 and merged ranges
  // after 0x001D. A sheet loaded from this stream needs all three, or that content would not be
  // written.
  r.Add16(0x0055, 8);
  // Zero dimensions describe a sheet without cells; UpdateDimensions replaces them once there are
  // rows.
  r.Add(0x0200, Bytes(14, 0));
  {
    Bytes b;
    for (uint32_t v : {0x00B6u, 0u, 0u, 64u, 0u, 0u, 0u, 0u, 0u}) U16(b, v);
    r.Add(0x023E, b);
  }
  {
    Bytes b = CRecords::Frt(0x088B);
    U16(b, 100);
    U16(b, 0);
    r.Add(0x088B, b);
  }
  {
    Bytes b;
    U8(b, 3);
    for (uint32_t v : {0u, 0u, 0u, 1u, 0u, 0u}) U16(b, v);
    U8(b, 0);
    U8(b, 0);
    r.Add(0x001D, b);
  }
  {
    Bytes b;
    U16(b, 0);
    U16(b, 0);
    U16(b, 1);
    for (int i = 0; i < 4; ++i) U16(b, 0);
    r.Add(0x00EF, b);
  }
  {
    Bytes b = CRecords::Frt(0x0867);
    U16(b, 2);
    U8(b, 1);
    U32(b, 0xFFFFFFFF);
    U32(b, 0x00004400);
    r.Add(0x0867, b);
  }
  r.Add(0x000A, {});
  return r.out;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankXlsStreams() {
  using namespace office97_tools;
  // The second property set name is split after \x05 because D is a hexadecimal digit and would be
  // read as part of the escape. S is not one, so the first name can stay whole.
  return {
      {"/Workbook", BlankWorkbookStream()},
      {"/\x05SummaryInformation",
       PropertySetStream(SummaryInformationId(),
                         {Int16Property(1, 1200), StringProperty(4, ""), StringProperty(8, ""),
                          StringProperty(18, ""), FileTimeProperty(12, 0), FileTimeProperty(13, 0)},
                         4096)},
      {"/\x05" "DocumentSummaryInformation",
       PropertySetStream(DocumentSummaryInformationId(), {Int16Property(1, 1200), BoolProperty(22, false)}, 4096)},
  };
}

}  // namespace xls97_tools
