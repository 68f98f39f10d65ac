#pragma once

// Fitting run groups into 512-byte FKP pages at save, and the PapxInHuge
// record (a 16-bit count and a grpprl in the Data stream) that takes the
// properties of a paragraph run too large for any page.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "api/binary_stream.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

using HugePapxReplace = std::function<bool(uint32_t offset, SprmList& list)>;

// Writes the run's effective sprms as a PapxInHuge record at the stream's
// position and lets `replace` turn the copy of the list into the run's new
// effective list (kept unless it answers false). Nothing without a run or
// stream.
void WriteHugePapx(const std::shared_ptr<CPapxRun>& run, const std::shared_ptr<IBinaryStream>& data,
                   const HugePapxReplace& replace);
// Moves the properties to Data: the run keeps sprmPHugePapx, or inside a
// table sprmPTableProps with its in-table sprms.
void HandleOversizedParagraphRun(const std::shared_ptr<CPapxRun>& run, const std::shared_ptr<IBinaryStream>& data);
// The CHPX slots of groups found to fit their pages, by the group.
using SettledChpxGroups = std::unordered_map<const CChpxGroup*, CChpxSlots>;
// WordDocumentProperties::SplitCharacterGroups, keeping in `settled` the
// slots of every group that SettleChpxSlots found to fit (groups with
// inline pictures are counted otherwise and left out).
void SplitCharacterGroupsSettling(ChpxGroups& groups, SettledChpxGroups& settled);
// Refills every character group from its successors; throws when one ends
// up too large.
void CompactCharacterGroups(ChpxGroups& groups);
// Joins neighbouring text runs with equal sprm lists.
void MergeCharacterRunsInGroup(std::vector<std::shared_ptr<CChpxRun>>& runs);

}  // namespace doc97
