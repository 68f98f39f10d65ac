#pragma once

// The string structures of the FIB entries: the printer-driver strings
// (fcPrDrvr), the mail-threading string tables (fcRmdThreading), the
// XML-schema references (fcHplxsdr) and the protection bookmarks
// (fcSttbfBkmkProt). Each is refused with ppt97::CFormatError when it does
// not add up to its lcb.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/sttb.h"

namespace doc97 {

struct CPrDrvr {
  std::array<std::string, 4> strings;
};

struct CRmdThreading {
  std::array<CSttbStrings, 6> tables;
};

// One schema reference: two strings whose u16 length prefix counts
// characters (on reading and on writing alike), then two string tables.
struct CXsdr {
  std::wstring first;
  std::wstring second;
  CSttbStrings table1;
  CSttbStrings table2;
};

struct CHplxsdr {
  std::vector<CXsdr> records;
};

struct CSttbfBkmkProt {
  CSttbStrings table;
  std::array<uint8_t, 8> trailing{};
};

void ReadPrDrvr(CPrDrvr& record, const Stream& stream, uint32_t lcb);
void WritePrDrvr(CPrDrvr& record, const Stream& stream);
void ReadRmdThreading(CRmdThreading& record, const Stream& stream, uint32_t lcb);
void WriteRmdThreading(CRmdThreading& record, const Stream& stream);
void ReadHplxsdr(CHplxsdr& record, const Stream& stream, uint32_t lcb);
void WriteHplxsdr(CHplxsdr& record, const Stream& stream);
void ReadXsdr(CXsdr& record, const Stream& stream);
void WriteXsdr(CXsdr& record, const Stream& stream);
void ReadSttbfBkmkProt(CSttbfBkmkProt& record, const Stream& stream, uint32_t lcb);
void WriteSttbfBkmkProt(CSttbfBkmkProt& record, const Stream& stream);

}  // namespace doc97
