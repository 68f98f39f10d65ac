/*
 * Binds table-stream structures to their reader and writer functions as concrete entry classes,
 * which the set builders then pick by alias. The functions are template arguments, so a reader or
 * writer with the wrong signature fails to compile. CFcLcbEntryT supplies the seek, the end test
 * and the resulting pair; the bound functions only parse or emit at the current position.
 */
#pragma once

// The entry type of every handled pair, by structure.

#include "writers/office97/doc/tables/byte_block.h"
#include "writers/office97/doc/tables/clx.h"
#include "writers/office97/doc/tables/cp_array.h"
#include "writers/office97/doc/tables/dop_block.h"
#include "writers/office97/doc/tables/fc_lcb_entry_t.h"
#include "writers/office97/doc/tables/fc_lcb_pass_entry.h"
#include "writers/office97/doc/tables/fixed_tables.h"
#include "writers/office97/doc/tables/office_art_content.h"
#include "writers/office97/doc/tables/plc.h"
#include "writers/office97/doc/tables/string_structures.h"
#include "writers/office97/doc/tables/stsh.h"
#include "writers/office97/doc/tables/sttb.h"
#include "writers/office97/doc/tables/tcg.h"

namespace doc97 {

// The number is part of the type: CPlcEntry<2> and CPlcEntry<4> are unrelated classes, so code
// that casts a slot back must use the same number as the set builder.
template <uint32_t kRecordBytes>
using CPlcEntry = CFcLcbEntryT<CPlc<kRecordBytes>, ReadPlc<kRecordBytes>, WritePlc<kRecordBytes>>;
using CCpArrayEntry = CFcLcbEntryT<CCpArray, ReadCpArray, WriteCpArray>;
using CByteBlockEntry = CFcLcbEntryT<CByteBlock, ReadByteBlock, WriteByteBlock>;
using CStshEntry = CFcLcbEntryT<CStsh, ReadStsh, WriteStsh>;
using CClxEntry = CFcLcbEntryT<CClx, ReadClx, WriteClx>;
using CDopEntry = CFcLcbEntryT<CDopBlock, ReadDop, WriteDop>;
// The string and font tables below are this one template with different element types, and the
// aliases add no classes of their own.
template <typename E>
using CSttbEntry = CFcLcbEntryT<CSttb<E>, ReadSttbEntry<E>, WriteSttbEntry<E>>;
using CStringTableEntry = CSttbEntry<std::wstring>;
using CFontTableEntry = CSttbEntry<CFfn>;
using CTcgEntryHolder = CFcLcbEntryT<CTcg, ReadTcg, WriteTcg>;
using COfficeArtContentEntry = CFcLcbEntryT<COfficeArtContent, ReadOfficeArtContent, WriteOfficeArtContent>;
using CPrDrvrEntry = CFcLcbEntryT<CPrDrvr, ReadPrDrvr, WritePrDrvr>;
using CRmdThreadingEntry = CFcLcbEntryT<CRmdThreading, ReadRmdThreading, WriteRmdThreading>;
using CHplxsdrEntry = CFcLcbEntryT<CHplxsdr, ReadHplxsdr, WriteHplxsdr>;
using CSttbfBkmkProtEntry = CFcLcbEntryT<CSttbfBkmkProt, ReadSttbfBkmkProt, WriteSttbfBkmkProt>;
using CPlfLstEntry = CFcLcbEntryT<CPlfLst, ReadPlfLst, WritePlfLst>;
using CWssEntry = CFcLcbEntryT<CWss, ReadWss, WriteWss>;
using CSttbTtmbdEntry = CFcLcbEntryT<CSttbTtmbd, ReadSttbTtmbd, WriteSttbTtmbd>;
// Distinct from CPlcEntry even for an equal number, since the structure and both functions differ.
template <uint32_t kRecordBytes>
using CCountedPlexEntry =
    CFcLcbEntryT<CCountedPlex<kRecordBytes>, ReadCountedPlexEntry<kRecordBytes>, WriteCountedPlexEntry<kRecordBytes>>;
using CPlcfPgpEntry = CFcLcbEntryT<CPlcfPgp, ReadPlcfPgp, WritePlcfPgp>;
using CAtrdExtraEntry = CFcLcbEntryT<CAtrdExtra, ReadAtrdExtra, WriteAtrdExtra>;
using CPlrsidEntry = CFcLcbEntryT<CPlrsid, ReadPlrsid, WritePlrsid>;

}  // namespace doc97
