#pragma once

// Grpprls (lists of raw sprms) in streams, and the piece-table property
// record PrcData that holds one behind a 16-bit count. Nothing is read or
// written without a stream.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/binary_stream.h"
#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

using Grpprl = std::vector<RawSprm>;

// The largest grpprl a PrcData holds.
inline constexpr uint16_t kMaxPrcDataGrpprl = 16290;

struct PrcData {
  uint16_t cbGrpprl = kMaxPrcDataGrpprl;
  Grpprl grpprl;
};

// The sprms read one after the other from the position until `count` bytes
// are used. A sprm that cannot be read, or that runs past the count, ends
// the list quietly (the one that ran past is kept), as does a count above
// 2^31 - 1; memory exhaustion passes on.
Grpprl ReadGrpprl(const std::shared_ptr<IBinaryStream>& stream, uint32_t count);

// A hash of the codes and operand bytes, in order: lists whose sprms are
// pairwise Equals have the same hash (Equals asks the same class code and,
// where it holds at all, the same value and so the same operand bytes).
uint64_t HashRawSprms(const Grpprl& grpprl);
// The hash of one sprm (its GetOperand), and the list hash made from the
// sprms' hashes in order: HashRawSprms of the sprms' GetOperand.
uint64_t HashSprm(CSprm& sprm);
uint64_t HashSprmHashes(const std::vector<uint64_t>& sprmHashes);

// Writes every sprm, in order, and nothing else.
void WriteRawSprms(const std::shared_ptr<IBinaryStream>& stream, const Grpprl& grpprl);

// Reads cbGrpprl and the sprms within it; a cbGrpprl of 16291 or more
// throws std::exception before any sprm is read, and a grpprl that does not
// end exactly at cbGrpprl throws the record format error.
void ReadSizedGrpprl(PrcData& record, const std::shared_ptr<IBinaryStream>& stream);

// Writes cbGrpprl and the sprms, setting cbGrpprl to their length; above
// 16290 bytes it throws std::exception with the sprms already written
// behind a count of 0.
void WriteSizedGrpprl(PrcData& record, const std::shared_ptr<IBinaryStream>& stream);

// The grpprl of a PAPX: ReadGrpprl, then, with a Data stream, every
// sprmPHugePapx (0x6646) taken out and the sprms of the grpprl its offset
// points to in the Data stream (a 16-bit count, then the sprms) appended at
// the end, in the order of the sprmPHugePapx sprms.
Grpprl ReadPapxGrpprl(const std::shared_ptr<IBinaryStream>& stream, uint32_t count,
                      const std::shared_ptr<IBinaryStream>& data);

// The byte length of a grpprl's image (each sprm's code and operand).
uint64_t GrpprlBytes(const Grpprl& grpprl);

}  // namespace doc97
