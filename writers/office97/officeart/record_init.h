#pragma once

// Header initialisers of fresh OfficeArt records: each stores the whole
// 8-byte header with recLen 0; callers set recInstance where the record
// needs one.

#include "writers/office97/officeart/record_header.h"

namespace officeart {

using ppt97::OfficeArtRecordHeader;

void InitFdggHeader(OfficeArtRecordHeader& header);             // 0, 0, 0xF006
void InitBStoreContainerHeader(OfficeArtRecordHeader& header);  // 0xF, 0, 0xF001
void InitFbseHeader(OfficeArtRecordHeader& header);             // 2, 0, 0xF007
void InitFoptHeader(OfficeArtRecordHeader& header);             // 3, 0, 0xF00B
void InitTertiaryFoptHeader(OfficeArtRecordHeader& header);     // 3, 0, 0xF122
void InitSplitMenuColorsHeader(OfficeArtRecordHeader& header);  // 0, 4, 0xF11E
void InitDgContainerHeader(OfficeArtRecordHeader& header);      // 0xF, 0, 0xF002
void InitBlipJpegHeader(OfficeArtRecordHeader& header);         // 0, 0, 0xF01D

}  // namespace officeart
