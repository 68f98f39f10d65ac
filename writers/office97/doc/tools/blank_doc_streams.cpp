/*
 * Builds a one-paragraph Word document as byte streams, from constants alone. Little-endian append
 * and patch helpers carry the record builders, which return byte vectors that their callers nest.
 * TableParts lists the table stream's structures in order, each with the FIB slots that point at
 * it. Fib adds up their sizes to fill those slots, and BlankDocStreams joins the same list into
 * the stream, so both must work from one unchanged list. Positions inside WordDocument come from
 * shared constants, which the FIB, bin tables, piece table and section descriptor repeat.
 */
#include "writers/office97/doc/tools/blank_doc_streams.h"

#include <array>
#include <stdexcept>

#include "writers/office97/tools/comp_obj_writer.h"
#include "writers/office97/tools/property_set_writer.h"

namespace doc97_tools {

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `size` bytes, lowest first: Put(out, 0x0409, 2) adds 09 04. Higher bytes are
// dropped, and size must not pass 8.
void Put(Bytes& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Overwrites in place and never grows the vector, so the caller must have sized it to at least at
// + size.
void PutAt(Bytes& out, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes neither a length nor a closing zero; each caller adds what its structure needs.
void PutUnits(Bytes& out, const std::u16string& text) {
  for (char16_t unit : text) Put(out, unit, 2);
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Revision-save ids: the section's and the run's are among them.
constexpr uint32_t kRsids[5] = {0x00AE1234, 0x00B5A2F1, 0x00C61D0B, 0x00E57A3C, 0x00F1086D};
constexpr uint32_t kSectionRsid = 0x00C61D0B;
constexpr uint32_t kRunRsid = 0x00E57A3C;

// Text, formatting pages and section properties in WordDocument.
constexpr uint32_t kTextFc = 2048;
// Page numbers count units of 512 bytes: page 5 starts at 2560 and page 6 at 3072, between the
// text and the section properties.
constexpr uint32_t kChpxPage = 5;
constexpr uint32_t kPapxPage = 6;
constexpr uint32_t kSepxFc = 4096;
// The range runs from the first 512-byte boundary after the 1472-byte FIB to just past the one
// text byte at 2048. The bin tables and the heads of both formatting pages repeat it and must
// agree.
constexpr uint32_t kBinFirstFc = 1536;
constexpr uint32_t kBinLimFc = 2049;

// ---- Style sheet (890 bytes) ----

Bytes Stdf(uint16_t sti, uint8_t stk, uint16_t istdBase, uint8_t cupx, uint16_t istdNext) {
  // The fields add up to 18 bytes, the cbSTDBaseInFile that StyleSheet declares.
  Bytes out;
  Put(out, sti & 0x0FFF, 2);
  // Each of these two words holds 4 low bits and 12 high bits. For the table style, stk 3 with no
  // base gives 0xFFF3, and cupx 3 with istdNext 11 gives 0x00B3. cupx must equal the number of Upx
  // blocks that follow the name.
  Put(out, static_cast<uint16_t>(stk | istdBase << 4), 2);
  Put(out, static_cast<uint16_t>(cupx | istdNext << 4), 2);
  Put(out, 0, 2);  // bchUpe
  Put(out, 0, 2);  // grfstd
  Put(out, 0x0FFF, 2);  // istdLink none
  Put(out, 0, 4);  // rsid
  Put(out, 0, 2);  // iftcHtml, iPriority
  return out;
}

Bytes Upx(const Bytes& grpprl, bool withIstd, uint16_t istd) {
  Bytes out;
  // cb includes the istd but not the pad byte. The 9 bytes of papx0 plus an istd give 11, so a
  // zero is added and the block takes 14 bytes with its length word.
  const size_t cb = grpprl.size() + (withIstd ? 2 : 0);
  Put(out, cb, 2);
  if (withIstd) Put(out, istd, 2);
  Append(out, grpprl);
  if (cb & 1) out.push_back(0);
  return out;
}

Bytes Style(const Bytes& stdf, const std::u16string& name, const Bytes& upxs) {
  Bytes body = stdf;
  Put(body, name.size(), 2);
  PutUnits(body, name);
  Put(body, 0, 2);
  Append(body, upxs);
  Bytes out;
  Put(out, body.size(), 2);
  // Offset 6 is the fourth word of Stdf. The size is known only once the name and blocks are in,
  // and patching does not change it, so the length word already written stays right.
  PutAt(body, 6, body.size(), 2);  // bchUpe: the STD's size
  Append(out, body);
  return out;
}

// `size` must match the operand length coded in the top three bits of the sprm, since readers step
// through a list by it: 0x2403 takes one byte, 0x4A43 two and 0x6816 four.
Bytes Sprm(uint16_t code, uint64_t operand, int size) {
  Bytes out;
  Put(out, code, 2);
  Put(out, operand, size);
  return out;
}

Bytes CellPadding(uint8_t sides, uint16_t width) {
  Bytes out;
  Put(out, 0xD634, 2);
  // This operand has variable length, so it starts with a count of the six bytes that follow.
  out.push_back(6);
  out.push_back(0);      // itcFirst
  out.push_back(1);      // itcLim
  out.push_back(sides);  // grfbrc
  out.push_back(3);      // ftsWidth: twips
  Put(out, width, 2);
  return out;
}

Bytes StyleSheet() {
  Bytes stshi;
  Put(stshi, 15, 2);   // cstd
  Put(stshi, 18, 2);   // cbSTDBaseInFile
  Put(stshi, 1, 2);    // fStdStylenamesWritten
  Put(stshi, 156, 2);  // stiMaxWhenSaved
  Put(stshi, 15, 2);   // istdMaxFixedWhenSaved
  Put(stshi, 0, 2);    // nVerBuiltInNamesWhenSaved
  Put(stshi, 0, 2);    // ftcAsci: Times New Roman
  Put(stshi, 3, 2);    // ftcFE: 宋体
  Put(stshi, 0, 2);    // ftcOther
  Put(stshi, 0, 2);    // ftcBi
  Put(stshi, 4, 2);    // cbLSD
  // The eleven fields above take 22 bytes and 156 entries of 4 bytes take 624, which makes 646.
  stshi.resize(646, 0);  // 156 LSD entries, all zero
  Bytes out;
  Put(out, stshi.size(), 2);
  Append(out, stshi);

  // Style 0: the paragraph style 正文.
  Bytes papx0;
  Append(papx0, Sprm(0x2403, 3, 1));  // sprmPJc80: justified
  Append(papx0, Sprm(0x2431, 0, 1));  // sprmPFWidowControl off
  Append(papx0, Sprm(0x2461, 3, 1));  // sprmPJc: justified
  Bytes chpx0;
  Append(chpx0, Sprm(0x4A43, 21, 2));      // sprmCHps: 10.5 pt
  Append(chpx0, Sprm(0x4A61, 24, 2));      // sprmCHpsBi
  Append(chpx0, Sprm(0x484B, 2, 2));       // sprmCHpsKern
  Append(chpx0, Sprm(0x486D, 0x0409, 2));  // sprmCRgLid0_80
  Append(chpx0, Sprm(0x486E, 0x0804, 2));  // sprmCRgLid1_80
  Append(chpx0, Sprm(0x485F, 0x0401, 2));  // sprmCLidBi
  Append(chpx0, Sprm(0x4A4F, 0, 2));       // sprmCRgFtc0
  Append(chpx0, Sprm(0x4A50, 3, 2));       // sprmCRgFtc1
  Append(chpx0, Sprm(0x4A51, 0, 2));       // sprmCRgFtc2
  // The paragraph block comes first and carries the istd; the character block has none.
  Bytes upx0 = Upx(papx0, true, 0);
  Append(upx0, Upx(chpx0, false, 0));
  Append(out, Style(Stdf(0, 1, 0x0FFF, 2, 0), u"正文", upx0));
  // A zero length word is an empty slot. These nine put the next style at index 10; styles 10 to
  // 12 and two empty slots at the end complete the 15 of cstd.
  for (int i = 1; i <= 9; ++i) Put(out, 0, 2);
  // Style 10: the character style 默认段落字体.
  Append(out, Style(Stdf(65, 2, 0x0FFF, 1, 0), u"默认段落字体", Upx({}, false, 0)));
  // Style 11: the table style 普通表格.
  Bytes tapx;
  Append(tapx, CellPadding(0x02, 108));
  Append(tapx, CellPadding(0x08, 108));
  Append(tapx, Sprm(0x9601, 0, 2));  // sprmTDxaLeft
  Append(tapx, Sprm(0x3615, 0, 1));  // sprmTFAutofit
  Append(tapx, Sprm(0x3619, 0, 1));  // sprmTFKeepFollow
  // The blocks run table, paragraph, character. The last two hold no sprms but must be present,
  // because cupx is 3.
  Bytes upx11 = Upx(tapx, false, 0);
  Append(upx11, Upx({}, true, 11));
  Append(upx11, Upx({}, false, 0));
  Append(out, Style(Stdf(105, 3, 0x0FFF, 3, 11), u"普通表格", upx11));
  // Style 12: the list style 无列表.
  Append(out, Style(Stdf(107, 4, 0x0FFF, 1, 12), u"无列表", Upx({}, true, 12)));
  Put(out, 0, 2);
  Put(out, 0, 2);
  return out;
}

// ---- Fonts (242 bytes) ----

Bytes Font(uint8_t flags, uint8_t chs, const std::u16string& name, const std::u16string& alternate) {
  Bytes body;
  body.push_back(flags);
  Put(body, 400, 2);  // wWeight
  body.push_back(chs);
  // Character index of the alternate name, past the main name and its zero: 2 + 1 = 3 for 宋体. Zero
  // means there is none.
  body.push_back(alternate.empty() ? 0 : static_cast<uint8_t>(name.size() + 1));
  body.resize(body.size() + 10 + 24, 0);  // PANOSE, FONTSIGNATURE
  PutUnits(body, name);
  Put(body, 0, 2);
  if (!alternate.empty()) {
    PutUnits(body, alternate);
    Put(body, 0, 2);
  }
  Bytes out;
  // The length byte leaves itself out: Times New Roman has 39 fixed bytes and 32 of name, so it
  // stores 71 and takes 72. A body must stay within 255 bytes.
  out.push_back(static_cast<uint8_t>(body.size()));
  Append(out, body);
  return out;
}

// The style sheet refers to these fonts by position, 0 for Times New Roman and 3 for 宋体, so the
// order must hold and cData must match the number of entries.
Bytes FontTable() {
  Bytes out;
  Put(out, 4, 2);  // cData
  Put(out, 0, 2);  // cbExtra
  // flags: pitch 2 (variable), TrueType, family (roman 1, swiss 2).
  Append(out, Font(0x16, 0, u"Times New Roman", u""));
  Append(out, Font(0x16, 2, u"Symbol", u""));
  Append(out, Font(0x26, 0, u"Arial", u""));
  Append(out, Font(0x06, 0x86, u"宋体", u"SimSun"));
  return out;
}

// ---- Document properties (616 bytes) ----

Bytes Dop() {
  Bytes out(616, 0);
  out[0] = 0x22;                // footnotes at the bottom of the page, widow control
  // The number sits above a two-bit field, so 1 is stored as 4.
  PutAt(out, 2, 1 << 2, 2);     // nFtn 1
  PutAt(out, 10, 420, 2);       // dxaTab
  PutAt(out, 14, 360, 2);       // dxaHotZ
  PutAt(out, 46, 1, 2);         // cPg
  PutAt(out, 48, 1, 4);         // cParas
  PutAt(out, 52, 1 << 2, 2);    // nEdn 1
  PutAt(out, 54, 3, 2);         // endnotes at the end of the document
  PutAt(out, 56, 1, 4);         // cLines
  // The zoom starts at bit 3, above the view kind: 1 | 800 = 801.
  PutAt(out, 82, 1 | 100 << 3, 2);  // print layout view at 100 %
  return out;
}

// ---- Drawing content (219 bytes) ----

void Header(Bytes& out, uint8_t recVer, uint16_t recInstance, uint16_t recType, uint32_t recLen) {
  // The version takes the low 4 bits and the instance the upper 12: version 2 with shape type 1
  // gives 0x0012. recLen does not count these 8 header bytes.
  Put(out, static_cast<uint16_t>(recVer | recInstance << 4), 2);
  Put(out, recType, 2);
  Put(out, recLen, 4);
}

// The length is taken from the body, so nested records must be finished from the inside out.
Bytes Container(uint16_t recType, const Bytes& body) {
  Bytes out;
  Header(out, 0xF, 0, recType, static_cast<uint32_t>(body.size()));
  Append(out, body);
  return out;
}

Bytes Fsp(uint16_t shapeType, uint32_t spid, uint32_t flags) {
  Bytes out;
  Header(out, 2, shapeType, 0xF00A, 8);
  Put(out, spid, 4);
  Put(out, flags, 4);
  return out;
}

Bytes DrawingContent() {
  Bytes fdgg;
  Header(fdgg, 0, 0, 0xF006, 24);
  Put(fdgg, 2050, 4);  // spidMax
  Put(fdgg, 2, 4);     // cidcl
  Put(fdgg, 1, 4);     // cspSaved
  Put(fdgg, 1, 4);     // cdgSaved
  Put(fdgg, 1, 4);     // dgid
  Put(fdgg, 2, 4);     // cspidCur
  Bytes colors;
  Header(colors, 0, 4, 0xF11E, 16);
  for (uint32_t color : {0x0800000Du, 0x0800000Cu, 0x08000017u, 0x100000F7u}) Put(colors, color, 4);
  Bytes dggBody = fdgg;
  Append(dggBody, colors);
  Bytes out = Container(0xF000, dggBody);

  Bytes fdg;
  Header(fdg, 0, 1, 0xF008, 8);
  Put(fdg, 1, 4);     // csp
  // The patriarch has id 1024 and the background shape 1025, the last one in use. Another shape
  // needs this value and the counts in fdgg changed too.
  Put(fdg, 1025, 4);  // spidCur
  Bytes fspgr;
  Header(fspgr, 1, 0, 0xF009, 16);
  fspgr.resize(fspgr.size() + 16, 0);
  Bytes patriarchBody = fspgr;
  Append(patriarchBody, Fsp(0, 1024, 0x0005));  // fGroup, fPatriarch
  Bytes group = Container(0xF003, Container(0xF004, patriarchBody));

  Bytes fopt;
  // The instance 5 is the number of properties and 30 their size at 6 bytes each; both must follow
  // the array below.
  Header(fopt, 3, 5, 0xF00B, 30);
  const std::array<std::pair<uint16_t, uint32_t>, 5> properties = {{
      {0x0180, 0},           // fillType: solid
      {0x0181, 0x00FFFFFF},  // fillColor: white
      {0x0183, 0x00FFFFFF},  // fillBackColor: white
      {0x01BF, 0x00100010},  // fFilled
      {0x01FF, 0x00080000},  // no line
  }};
  for (const auto& [id, value] : properties) {
    Put(fopt, id, 2);
    Put(fopt, value, 4);
  }
  Bytes clientData;
  Header(clientData, 0, 0, 0xF011, 4);
  Put(clientData, 1, 4);
  Bytes backgroundBody = Fsp(1, 1025, 0x0E00);  // fHaveAnchor, fBackground, fHaveSpt
  Append(backgroundBody, fopt);
  Append(backgroundBody, clientData);
  Bytes dgBody = fdg;
  Append(dgBody, group);
  Append(dgBody, Container(0xF004, backgroundBody));
  out.push_back(0);  // dgglbl: main document
  Append(out, Container(0xF002, dgBody));
  return out;
}

// ---- Small structures ----

Bytes Plc(const std::vector<uint32_t>& cps, const Bytes& records) {
  // There is one more position than records, and readers get the count from the size: the 20-byte
  // section table gives (20 - 4) / (4 + 12) = 1.
  Bytes out;
  for (uint32_t cp : cps) Put(out, cp, 4);
  Append(out, records);
  return out;
}

Bytes ExtendedSttb(const std::vector<std::u16string>& strings, uint16_t cbExtra) {
  Bytes out;
  // This marker announces two-byte characters. Lengths count characters, and no zero follows a
  // string. FontTable does without the marker and uses one-byte lengths.
  Put(out, 0xFFFF, 2);
  Put(out, strings.size(), 2);
  Put(out, cbExtra, 2);
  for (const std::u16string& text : strings) {
    Put(out, text.size(), 2);
    PutUnits(out, text);
    out.resize(out.size() + cbExtra, 0);
  }
  return out;
}

Bytes Sed() {
  Bytes out;
  Put(out, 0, 2);           // fn
  Put(out, kSepxFc, 4);     // fcSepx
  Put(out, 0, 2);           // fnMpr
  Put(out, 0xFFFFFFFF, 4);  // fcMpr
  return out;
}

Bytes Plrsid() {
  Bytes out;
  for (uint32_t word : {5u, 4u, 8u, 0xE5u, 0u, 4u}) Put(out, word, 4);
  for (uint32_t rsid : kRsids) Put(out, rsid, 4);
  return out;
}

Bytes Clx() {
  Bytes out;
  out.push_back(2);
  // Size of what follows: two 4-byte positions and an 8-byte piece descriptor.
  Put(out, 16, 4);
  Put(out, 0, 4);
  Put(out, 1, 4);
  Put(out, 0x0040, 2);                      // piece flags
  // Bit 30 marks one-byte characters, for which the offset is stored doubled: 2048 becomes 0x1000
  // and the word 0x40001000.
  Put(out, 0x40000000u | kTextFc << 1, 4);  // compressed text at 2048
  Put(out, 0, 2);                           // prm
  return out;
}

Bytes RmdThreading() {
  Bytes out = ExtendedSttb({u""}, 8);
  Append(out, ExtendedSttb({u""}, 0));
  for (int i = 0; i < 4; ++i) Append(out, ExtendedSttb({}, 0));
  return out;
}

Bytes Associated() {
  std::vector<std::u16string> strings(18);
  strings[1] = u"Word";  // ibstAssocDot
  return ExtendedSttb(strings, 0);
}

// ---- FIB and the table stream ----

struct Pair {
  int set;
  uint32_t index;
};

// Byte offset of each set's first 8-byte pair in the FIB: set 1 starts after 93 pairs, at 154 +
// 744 = 898. The last set ends at 154 + 8 * 164 = 1466, where cswNew stands.
constexpr uint32_t kSetOffsets[4] = {154, 898, 1018, 1242};

// One block of bytes may be reached from several slots; the style sheet is entered under {0, 0}
// and {0, 1}.
struct TablePart {
  std::vector<Pair> pairs;
  Bytes bytes;
};

Bytes Fib(const std::vector<TablePart>& parts) {
  // 1466 bytes up to cswNew, then that word and the two it counts. A slot that no part names keeps
  // offset and size 0, which means the structure is absent.
  Bytes fib(1472, 0);
  PutAt(fib, 0, 0xA5EC, 2);   // wIdent
  PutAt(fib, 2, 193, 2);      // nFib
  PutAt(fib, 6, 0x0409, 2);   // lid
  // The bit fWhichTblStm (0x0200) sends readers to 1Table, so it must agree with the stream name
  // in BlankDocStreams.
  PutAt(fib, 10, 0x52F0, 2);  // fFarEast, fExtChar, fWhichTblStm, cQuickSaves 15
  PutAt(fib, 12, 191, 2);     // nFibBack
  PutAt(fib, 24, kTextFc, 4);      // first text byte
  PutAt(fib, 28, kTextFc + 1, 4);  // end of text
  PutAt(fib, 32, 14, 2);      // csw
  PutAt(fib, 34 + 2 * 13, 0x0804, 2);  // lidFE
  PutAt(fib, 62, 22, 2);      // cslw
  // The section properties take 56 bytes: a length word, twelve sprms of 4 bytes and one of 6.
  // Adding a sprm in WordDocument changes this number.
  PutAt(fib, 64, kSepxFc + 56, 4);     // cbMac
  PutAt(fib, 76, 1, 4);       // ccpText
  PutAt(fib, 64 + 4 * 11, kChpxPage, 4);  // first CHPX page
  PutAt(fib, 64 + 4 * 12, kChpxPage, 4);
  PutAt(fib, 64 + 4 * 13, 1, 4);
  PutAt(fib, 64 + 4 * 14, kPapxPage, 4);  // first PAPX page
  PutAt(fib, 64 + 4 * 15, kPapxPage, 4);
  PutAt(fib, 64 + 4 * 16, 1, 4);
  PutAt(fib, 152, 164, 2);    // cbRgFcLcb
  PutAt(fib, 154 + 8 * 164, 2, 2);          // cswNew
  PutAt(fib, 154 + 8 * 164 + 2, 0x010C, 2);  // nFibNew
  // Running offset in the table stream. The style sheet fills bytes 0 to 889, so the section
  // table's slot at 154 + 8 * 6 = 202 gets offset 890 and size 20.
  uint32_t fc = 0;
  for (const TablePart& part : parts) {
    for (const Pair& pair : part.pairs) {
      const uint32_t at = kSetOffsets[pair.set] + 8 * pair.index;
      PutAt(fib, at, fc, 4);
      PutAt(fib, at + 4, part.bytes.size(), 4);
    }
    fc += static_cast<uint32_t>(part.bytes.size());
  }
  // The modification time (no pointer): 2020-01-01 00:00 UTC.
  PutAt(fib, 154 + 8 * 87, 0x69050000u, 4);
  PutAt(fib, 154 + 8 * 87 + 4, 0x01D5C036u, 4);
  return fib;
}

// Parts can change places freely, since Fib derives the offsets from the order found here.
std::vector<TablePart> TableParts() {
  std::vector<TablePart> parts;
  parts.push_back({{{0, 0}, {0, 1}}, StyleSheet()});
  parts.push_back({{{0, 6}}, Plc({0, 1}, Sed())});
  parts.push_back({{{3, 12}}, Plc({0, 1}, Bytes(28, 0))});  // fcPlcfpmiNew
  Bytes chpxPn;
  Put(chpxPn, kChpxPage, 4);
  parts.push_back({{{0, 12}}, Plc({kBinFirstFc, kBinLimFc}, chpxPn)});
  Bytes papxPn;
  Put(papxPn, kPapxPage, 4);
  parts.push_back({{{0, 13}}, Plc({kBinFirstFc, kBinLimFc}, papxPn)});
  parts.push_back({{{0, 86}}, Plc({kBinFirstFc, kBinLimFc}, Bytes(4, 0))});  // fcPlcfBteLvc
  parts.push_back({{{0, 50}}, DrawingContent()});
  parts.push_back({{{0, 55}}, Plc({0, 1}, Bytes{1, 0})});  // spelling: pending
  parts.push_back({{{0, 90}}, Plc({0, 1}, Bytes{1, 0})});  // grammar: pending
  parts.push_back({{{1, 5}}, Plc({0, 1}, Bytes{0, 0})});
  parts.push_back({{{2, 5}}, Plrsid()});
  // A command table without entries: the version byte, then at once the end byte.
  parts.push_back({{{0, 24}}, Bytes{0xFF, 0x40}});
  parts.push_back({{{0, 30}}, Bytes(36, 0)});
  parts.push_back({{{0, 33}}, Clx()});
  // The revision authors: the one entry readers expect first, "Unknown",
  // and no name of its own.
  parts.push_back({{{0, 51}}, ExtendedSttb({u"Unknown"}, 0)});
  parts.push_back({{{1, 1}}, RmdThreading()});
  parts.push_back({{{0, 15}}, FontTable()});
  parts.push_back({{{0, 31}}, Dop()});
  parts.push_back({{{0, 32}}, Associated()});
  return parts;
}

// ---- WordDocument ----

Bytes WordDocument(const Bytes& fib) {
  // The buffer stops exactly at kSepxFc, so the section properties appended at the end land where
  // Sed points.
  Bytes out(kSepxFc, 0);
  std::copy(fib.begin(), fib.end(), out.begin());
  out[kTextFc] = 0x0D;

  // CHPX page: one run, sprmCRsidText and sprmCIdctHint 1.
  const size_t chp = kChpxPage * 512;
  PutAt(out, chp, kBinFirstFc, 4);
  PutAt(out, chp + 4, kBinLimFc, 4);
  // One run has two positions, so its offset byte stands at 8. It counts 16-bit words: 250 means
  // byte 500 of the page.
  out[chp + 8] = 500 / 2;
  Bytes chpx;
  Append(chpx, Sprm(0x6816, kRunRsid, 4));
  Append(chpx, Sprm(0x286F, 1, 1));
  // The two sprms take 6 + 3 = 9 bytes and end at byte 509, clear of the run count in the page's
  // last byte.
  out[chp + 500] = static_cast<uint8_t>(chpx.size());
  std::copy(chpx.begin(), chpx.end(), out.begin() + static_cast<long>(chp) + 501);
  out[chp + 511] = 1;

  // PAPX page: one paragraph of style 0 without sprms.
  const size_t pap = kPapxPage * 512;
  PutAt(out, pap, kBinFirstFc, 4);
  PutAt(out, pap + 4, kBinLimFc, 4);
  out[pap + 8] = 508 / 2;  // then 12 bytes of PHE, zero
  out[pap + 508] = 0;      // cb 0: the next byte counts 16-bit words
  out[pap + 509] = 1;
  PutAt(out, pap + 510, 0, 2);  // istd
  out[pap + 511] = 1;

  // SEPX: 13 sprms, A4 portrait.
  Bytes sepx;
  Append(sepx, Sprm(0x9031, 312, 2));          // sprmSDyaLinePitch
  Append(sepx, Sprm(0x5032, 2, 2));            // sprmSClm
  Append(sepx, Sprm(0x703A, kSectionRsid, 4));  // sprmSRsid
  Append(sepx, Sprm(0xB01F, 11906, 2));        // sprmSXaPage
  Append(sepx, Sprm(0xB020, 16838, 2));        // sprmSYaPage
  Append(sepx, Sprm(0xB021, 1797, 2));         // sprmSDxaLeft
  Append(sepx, Sprm(0xB022, 1797, 2));         // sprmSDxaRight
  Append(sepx, Sprm(0x9023, 1440, 2));         // sprmSDyaTop
  Append(sepx, Sprm(0x9024, 1440, 2));         // sprmSDyaBottom
  Append(sepx, Sprm(0xB025, 0, 2));            // sprmSDzaGutter
  Append(sepx, Sprm(0xB017, 851, 2));          // sprmSDyaHdrTop
  Append(sepx, Sprm(0xB018, 992, 2));          // sprmSDyaHdrBottom
  Append(sepx, Sprm(0x900C, 425, 2));          // sprmSDxaColumns
  // The length word counts the 54 bytes of sprms and not itself.
  Put(out, sepx.size(), 2);
  Append(out, sepx);
  return out;
}

Bytes SummaryInformation() {
  using namespace office97_tools;
  return PropertySetStream(SummaryInformationId(),
                           {Int16Property(1, 936), StringProperty(2, ""), StringProperty(3, ""),
                            StringProperty(4, ""), StringProperty(5, ""), StringProperty(6, ""),
                            StringProperty(7, ""), StringProperty(8, ""), StringProperty(9, ""),
                            StringProperty(18, ""), FileTimeProperty(10, 0), FileTimeProperty(12, 0),
                            FileTimeProperty(13, 0), Int32Property(14, 1), Int32Property(15, 0),
                            Int32Property(16, 0), Int32Property(19, 0)},
                           4096);
}

Bytes DocumentSummaryInformation() {
  using namespace office97_tools;
  // Property 23 packs a version into two halves: 11 << 16 | 9999 is 0x000B270F.
  return PropertySetStream(DocumentSummaryInformationId(),
                           {Int16Property(1, 936), StringProperty(15, ""), Int32Property(5, 1),
                            Int32Property(6, 1), Int32Property(17, 0), Int32Property(23, 11 << 16 | 9999),
                            BoolProperty(11, false), BoolProperty(16, false), BoolProperty(19, false),
                            BoolProperty(22, false)},
                           4096);
}

Bytes CompObj() {
  // "Microsoft Office Word 文档" in code page 936.
  const std::string userType = std::string("Microsoft Office Word ") + "\xCE\xC4\xB5\xB5";
  // The class id has its first three fields in little-endian order: 06 09 02 00 stands for
  // 0x00020906.
  return office97_tools::CompObjStream(
      {0x06, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}, userType,
      "MSWordDoc", "Word.Document.8");
}

}  // namespace

// Fib receives the parts and not the padded table, so its slots hold true sizes. Two stream names
// are split after the control character because their next letters, D and C, are hex digits and
// would be read into the escape.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankDocStreams() {
  const std::vector<TablePart> parts = TableParts();
  Bytes table;
  for (const TablePart& part : parts) Append(table, part.bytes);
  // The check must precede the resize, which would cut off a longer table while the FIB still
  // pointed into it. The parts now take 2312 bytes.
  if (table.size() > 4096) throw std::logic_error("table stream too long");
  table.resize(4096, 0);
  return {
      {"/WordDocument", WordDocument(Fib(parts))},
      {"/1Table", table},
      {"/Data", Bytes(4096, 0)},
      {"/\x05SummaryInformation", SummaryInformation()},
      {"/\x05" "DocumentSummaryInformation", DocumentSummaryInformation()},
      {"/\x01" "CompObj", CompObj()},
  };
}

}  // namespace doc97_tools
