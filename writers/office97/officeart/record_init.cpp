/*
 * Each function stamps the fixed version, instance and type of one record kind through
 * SetRecordHeader, whose arguments after the header are version, instance, type and length.
 * Because the whole header is replaced, an instance set earlier is lost, so callers set theirs
 * afterwards.
 */
#include "writers/office97/officeart/record_init.h"

namespace officeart {

using ppt97::SetRecordHeader;

void InitFdggHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 0, 0, 0xF006, 0); }
void InitBStoreContainerHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 0xF, 0, 0xF001, 0); }
void InitFbseHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 2, 0, 0xF007, 0); }
void InitFoptHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 3, 0, 0xF00B, 0); }
void InitTertiaryFoptHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 3, 0, 0xF122, 0); }
void InitSplitMenuColorsHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 0, 4, 0xF11E, 0); }
void InitDgContainerHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 0xF, 0, 0xF002, 0); }
void InitBlipJpegHeader(OfficeArtRecordHeader& header) { SetRecordHeader(header, 0, 0, 0xF01D, 0); }

}  // namespace officeart
