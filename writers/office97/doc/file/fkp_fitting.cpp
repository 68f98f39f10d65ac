/*
 * Cuts run groups that do not fit a page into several, and refills character pages from the groups
 * behind them. SplitGroups does the cutting for both kinds, measuring again after each run it
 * moves. Paragraph groups bring a handler that sends the properties of a run too large on its own
 * to the Data stream; character groups have none, so such a run ends in an exception.
 * CompactCharacterGroups works the other way, pulling runs forward and joining equal neighbours.
 */
#include "writers/office97/doc/file/fkp_fitting.h"

#include <exception>

#include "writers/office97/doc/file/chpx_fkp_size_cache.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/sprm/grpprl.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

// The new group goes right behind the one it was cut from and is measured on the next pass, so one
// long group can become many, with the runs still in order.
template <typename Group, typename Size>
void SplitGroups(std::vector<std::shared_ptr<Group>>& groups, const Size& size,
                 const std::function<void(const typename decltype(Group::runs)::value_type&)>& handler) {
  size_t p = 0;
  while (p < groups.size()) {
    auto group = groups[p];
    if (!group || size(*group) < kFkpPageSize) {
      ++p;
      continue;
    }
    auto fresh = std::make_shared<Group>();
    bool handled = false;
    while (!group->runs.empty() && size(*group) >= kFkpPageSize) {
      // The handler gets one chance to shrink the last run, which is then measured again. A lone
      // paragraph run takes 26 bytes (8 + 13 + 4 + 1) plus its modifiers, so 485 bytes of
      // modifiers fit and 486 do not. If it still does not fit, it moves out and the emptied group
      // throws.
      if (group->runs.size() == 1 && handler && !handled) {
        handler(group->runs.front());
        handled = true;
        continue;
      }
      fresh->runs.insert(fresh->runs.begin(), group->runs.back());
      group->runs.pop_back();
    }
    if (group->runs.empty()) throw std::exception();
    // A group that received no runs would be a page without runs: dropped.
    if (fresh->runs.empty()) {
      ++p;
      continue;
    }
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(p + 1), fresh);
    ++p;
  }
}

bool IsLoneMark(const WideText& text) {
  return text.size() == 1 &&
         (text[0] == kParagraphMark || text[0] == kCellMark || text[0] == kBreakMark || text[0] == kColumnBreak);
}

}  // namespace

void WordDocumentProperties::SplitParagraphGroups(PapxGroups& groups, const std::shared_ptr<IBinaryStream>& data) {
  std::function<void(const std::shared_ptr<CPapxRun>&)> handler = [data](const std::shared_ptr<CPapxRun>& run) {
    HandleOversizedParagraphRun(run, data);
  };
  SplitGroups<CPapxGroup>(groups, GetPapxFkpSize, handler);
}

void WordDocumentProperties::SplitCharacterGroups(ChpxGroups& groups) {
  SettledChpxGroups settled;
  SplitCharacterGroupsSettling(groups, settled);
}

void SplitCharacterGroupsSettling(ChpxGroups& groups, SettledChpxGroups& settled) {
  // Most groups were fitted as they were built: settling their slots
  // shows it, and the slots of a group found to fit are kept for its page
  // (a group is not changed once it fits). The kept sizes count the
  // groups that cannot be settled (inline pictures, more runs than a page
  // counts) as their runs move.
  settled.clear();
  settled.reserve(groups.size());
  CChpxFkpSizeCache sizes;
  auto size = [&sizes, &settled](const CChpxGroup& group) {
    CChpxSlots slots;
    if (SettleChpxSlots(group, kFkpPageSize, slots)) {
      // Settling stops at the limit, so these slots may be partial and are not kept. The caller
      // only compares with the page size, so the exact excess does not matter.
      if (slots.size >= kFkpPageSize) return static_cast<uint32_t>(kFkpPageSize);
      settled.insert_or_assign(&group, slots);
      return static_cast<uint32_t>(slots.size);
    }
    const uint32_t bound = GetChpxFkpSizeBound(group);
    // The bound is at least the exact size, so lists are compared only when it does not already
    // show a fit.
    return bound < kFkpPageSize ? bound : sizes.GetSize(group);
  };
  SplitGroups<CChpxGroup>(groups, size, nullptr);
}

void WriteHugePapx(const std::shared_ptr<CPapxRun>& run, const std::shared_ptr<IBinaryStream>& data,
                   const HugePapxReplace& replace) {
  if (!run || !data) return;
  const int64_t p0 = data->Tell();
  const uint8_t zero[2] = {0, 0};
  data->Write(zero, 2);
  const int64_t p1 = data->Tell();
  const bool fromHuge = !run->hugeSprms.empty();
  SprmList list = fromHuge ? run->hugeSprms : run->sprms.List();
  Grpprl grpprl;
  for (const auto& sprm : list) {
    if (sprm) grpprl.push_back(sprm->GetOperand());
  }
  WriteRawSprms(data, grpprl);
  const int64_t p2 = data->Tell();
  // The count leaves out its own two bytes: a record at 100 with 600 bytes of sprms ends at 702,
  // and 702 - 102 = 600 is stored as 58 02.
  const uint16_t count = static_cast<uint16_t>(p2 - p1);
  const uint8_t bytes[2] = {static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
  data->Seek(p0, kBinarySeekStart);
  data->Write(bytes, 2);
  data->Seek(p2, kBinarySeekStart);
  // The offset handed over is that of the count. An answer of false leaves the run's lists alone,
  // but the record stays in the stream.
  if (replace && !replace(static_cast<uint32_t>(p0), list)) return;
  // The new list replaces the one that was written. Sizes count hugeSprms whenever it is not
  // empty, so changing sprms instead would not shrink the run.
  if (fromHuge) {
    run->hugeSprms = std::move(list);
  } else {
    run->sprms = std::move(list);
  }
}

void HandleOversizedParagraphRun(const std::shared_ptr<CPapxRun>& run, const std::shared_ptr<IBinaryStream>& data) {
  if (!run) return;
  bool inTable = false;
  for (const auto& sprm : run->sprms) {
    if (sprm && sprm->GetPropertyType() == kPropertyParagraph && sprm->GetClassCode() == CSprmPFInTable::kCode) {
      inTable = true;
      break;
    }
  }
  if (!inTable) {
    WriteHugePapx(run, data, [](uint32_t offset, SprmList& list) {
      list.clear();
      auto huge = std::make_shared<CSprmPHugePapx>();
      huge->value = offset;
      list.push_back(huge);
      return true;
    });
    return;
  }
  const SprmList own = run->sprms;
  WriteHugePapx(run, data, [own](uint32_t offset, SprmList& list) {
    list.clear();
    auto props = std::make_shared<CSprmPTableProps>();
    props->value = offset;
    list.push_back(props);
    for (uint16_t code : {CSprmPFInTable::kCode, CSprmPFTtp::kCode, CSprmPItap::kCode, CSprmTDyaRowHeight::kCode}) {
      for (const auto& sprm : own) {
        if (sprm && sprm->GetClassCode() == code) {
          list.push_back(sprm);
          break;
        }
      }
    }
    return true;
  });
}

void MergeCharacterRunsInGroup(std::vector<std::shared_ptr<CChpxRun>>& runs) {
  size_t i = 0;
  while (i + 1 < runs.size()) {
    const auto& a = runs[i];
    const auto& b = runs[i + 1];
    const bool joinable = a && b && (a->runKind == kRunAnchor || a->runKind == kRunText) &&
                          (b->runKind == kRunAnchor || b->runKind == kRunText) && !a->text.empty() &&
                          !b->text.empty() && !IsLoneMark(a->text) && !IsLoneMark(b->text) &&
                          EqualSprmLists(a->sprms, b->sprms);
    if (!joinable) {
      ++i;
      continue;
    }
    a->text += b->text;
    // The index stays put, so the grown run is compared with its next neighbour. The references a
    // and b are invalid after the erase.
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1));
  }
}

void CompactCharacterGroups(ChpxGroups& groups) {
  if (groups.empty() || !groups.front()) return;
  MergeCharacterRunsInGroup(groups.front()->runs);
  CChpxFkpSizeCache sizes;
  size_t c = 0;
  while (c + 1 < groups.size()) {
    auto current = groups[c];
    auto next = groups[c + 1];
    if (!current || !next) {
      ++c;
      continue;
    }
    MergeCharacterRunsInGroup(next->runs);
    while (!next->runs.empty()) {
      const auto& first = next->runs.front();
      // Counts the run as if its list were new to the page: 4 bytes of FC, an offset byte and a
      // pad byte make the 6. With 400 bytes in use, a grpprl size of 105 gives 511 and moves; 106
      // stops the refill.
      if (sizes.GetSize(*current) + GetGrpprlSize(first->sprms) + 6 > kFkpPageSize - 1) break;
      current->runs.push_back(first);
      next->runs.erase(next->runs.begin());
    }
    if (sizes.GetSize(*current) >= kFkpPageSize) throw std::exception();
    if (next->runs.empty()) {
      // The current group stays current and may take from the following one too. Merging joins
      // runs that met across the old boundary.
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(c + 1));
      MergeCharacterRunsInGroup(current->runs);
    } else {
      ++c;
    }
  }
}

}  // namespace doc97
