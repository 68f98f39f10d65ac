#pragma once

// CTcg: the command customizations behind fcCmds: a version byte, then
// typed entries (macro commands, allocated commands, key maps, a string
// table, macro names, a command-bar wrapper) until the end byte 0x40.
// Records of the fixed-size kinds are kept raw.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/sttb.h"

namespace doc97 {

struct CMacroName {
  uint16_t ibst = 0;
  std::wstring name;
  uint16_t chTerm = 0;
};

struct CTcgEntry {
  uint8_t type = 0;
  // PlfMcd (1), PlfAcd (2), PlfKme (3, 4): ch, then iMac raw records.
  uint8_t ch = 1;
  uint32_t iMac = 0;
  std::vector<uint8_t> records;
  // TcgSttbf (16).
  CSttbStrings sttbf;
  // MacroNames (17).
  std::vector<CMacroName> names;
  // CTBWRAPPER (18).
  uint8_t wrapperCh = 0x12;
  uint16_t reserved2 = 0;
  uint8_t reserved3 = 7;
  uint16_t reserved4 = 6;
  uint16_t reserved5 = 12;
  uint16_t cbTBD = 18;
  uint16_t cCust = 0;
  std::vector<uint8_t> rtbdc;
  // cCust bytes read after rtbdc; the writer puts a cCust of 0 before them.
  std::vector<uint8_t> customizations;
};

struct CTcg {
  uint8_t nTcgVer = 0xFF;
  std::vector<CTcgEntry> entries;
  uint8_t end = 0x40;
};

// ppt97::CFormatError for an entry type outside 1 to 4 and 16 to 18 and
// for a total size other than lcb.
void ReadTcg(CTcg& tcg, const Stream& stream, uint32_t lcb);
void WriteTcg(CTcg& tcg, const Stream& stream);

}  // namespace doc97
