/*
 * Reads and writes a drawing and the tree of groups and shapes in it. A container function hands
 * its body as a callback to the shared record framework, and the callback handles the child
 * records in file order. Groups recurse through ReadMember, ReadGroupContent and ReadMemberList,
 * with a depth passed along to bound the nesting. Shapes and groups sit in one list as pointers to
 * their headers, and recType decides which struct such a pointer is turned back into. Readers
 * append to the member and rule lists, so a record should be empty when it is read into.
 */
#include "writers/office97/officeart/dg_container.h"

#include "writers/office97/officeart/limits.h"

namespace officeart {

namespace {

// Members are read while the next record is a group or shape container and
// begins before `end`, the declared end of the record that holds them; a
// member that runs past that end is the format error.
void ReadMemberList(std::vector<GroupMember>& members, const Stream& stream, int depth, int64_t end);

// The member list of the group container whose header was just read.
void ReadGroupContent(CSpgrContainerData& group, const Stream& stream, int depth) {
  // recLen counts the body without the header, and the stream stands just behind the header here,
  // so the sum is the end of the group.
  const int64_t end = stream->Tell() + group.header.recLen;
  ReadMemberList(group.members, stream, depth, end);
}

GroupMember ReadMember(const Stream& stream, int depth) {
  if (!stream) return nullptr;
  const uint16_t type = ppt97::PeekRecordType(*stream);
  if (type == kRecTypeSpgrContainer) {
    // Stops the recursion before the nested group is opened; otherwise the file would set the call
    // depth. A group met at depth 0 has its members read at depth 1.
    if (depth >= ppt97::kMaxGroupNesting) throw CFormatError(stream->Tell());
    auto group = std::make_shared<CSpgrContainerData>();
    ReadOfficeArtContainer(stream, group->header, kRecTypeSpgrContainer,
                           [&] { ReadGroupContent(*group, stream, depth + 1); }, true);
    return MakeGroupMember(group);
  }
  if (type == kRecTypeSpContainer) {
    auto shape = std::make_shared<CSpContainerData>();
    ReadSpContainerRecord(*shape, stream);
    return MakeGroupMember(shape);
  }
  return nullptr;
}

void ReadMemberList(std::vector<GroupMember>& members, const Stream& stream, int depth, int64_t end) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  // The loop tests where a member starts, not where it stops. With end at 100, a member that
  // begins at 90 is read even if it closes at 120, and the check after the loop then throws.
  while (s.Tell() < end && IsGroupMemberType(ppt97::PeekRecordType(s))) {
    const int64_t before = s.Tell();
    members.push_back(ReadMember(stream, depth));
    if (s.Tell() == before) throw CFormatError(before);
  }
  if (s.Tell() > end) throw CFormatError(s.Tell());
}

void WriteMemberList(std::vector<GroupMember>& members, const Stream& stream) {
  WriteRecordList(stream, members, WriteGroupMember);
}

}  // namespace

bool IsGroupMemberType(uint16_t type) { return type == kRecTypeSpgrContainer || type == kRecTypeSpContainer; }
bool IsSolverRuleType(uint16_t type) { return type == 0xF012 || type == 0xF014 || type == 0xF017; }

GroupMember MakeGroupMember(std::shared_ptr<CSpContainerData> shape) {
  if (!shape) return nullptr;
  // The address is taken before the move, which may leave shape null. The result points at the
  // header but shares ownership of the whole shape, so the shape lives as long as a member refers
  // to it.
  OfficeArtRecordHeader* header = &shape->header;
  return GroupMember(std::move(shape), header);
}

GroupMember MakeGroupMember(std::shared_ptr<CSpgrContainerData> group) {
  if (!group) return nullptr;
  OfficeArtRecordHeader* header = &group->header;
  return GroupMember(std::move(group), header);
}

std::shared_ptr<CSpContainerData> GroupMemberAsShape(const GroupMember& member) {
  if (!member || member->recType != kRecTypeSpContainer) return nullptr;
  // The cast relies on header being the first member of the struct and on the pointer coming from
  // MakeGroupMember. A bare OfficeArtRecordHeader with this recType must not be put in a member
  // list.
  return std::shared_ptr<CSpContainerData>(member, reinterpret_cast<CSpContainerData*>(member.get()));
}

std::shared_ptr<CSpgrContainerData> GroupMemberAsGroup(const GroupMember& member) {
  if (!member || member->recType != kRecTypeSpgrContainer) return nullptr;
  return std::shared_ptr<CSpgrContainerData>(member, reinterpret_cast<CSpgrContainerData*>(member.get()));
}

GroupMember ReadGroupMember(const Stream& stream) { return ReadMember(stream, 0); }

void WriteGroupMember(const Stream& stream, const GroupMember& member) {
  if (!stream || !member) return;
  // A member whose recType is neither kind is passed over silently, so new shapes and groups need
  // their recType set before writing.
  if (auto shape = GroupMemberAsShape(member)) {
    WriteSpContainerRecord(*shape, stream);
  } else if (auto group = GroupMemberAsGroup(member)) {
    WriteSpgrContainer(*group, stream);
  }
}

// The content starts at depth 1, as for a group that ReadGroupMember opens, so both ways in allow
// the same nesting.
void ReadSpgrContainer(CSpgrContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeSpgrContainer,
                         [&] { ReadGroupContent(record, stream, 1); }, true);
}

void WriteSpgrContainer(CSpgrContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeSpgrContainer,
                          [&] { WriteMemberList(record.members, stream); });
}

void ReadFritContainer(CFritContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeFritContainer, [&] {
    const int64_t n = ppt97::GetRecordInstance(record.header);
    std::vector<uint32_t> entries;
    if (n) {
      // The instance is the count, so 3 entries need 12 bytes. They are required before the
      // resize, and the local vector leaves record.entries as it was if this throws.
      ppt97::RequireBytes(*stream, 4 * n);
      entries.resize(static_cast<size_t>(n));
      stream->Read(entries.data(), 4 * n);
    }
    record.entries = std::move(entries);
  }, false);
}

void WriteFritContainer(CFritContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeFritContainer, [&] {
    ppt97::SetRecordInstance(record.header, static_cast<uint32_t>(record.entries.size()));
    if (!record.entries.empty()) stream->Write(record.entries.data(), 4 * static_cast<int64_t>(record.entries.size()));
  });
}

void ReadSolverRule(CRawRecord& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.rh, IsSolverRuleType, [&] { ppt97::ReadOpaqueRecordBody(record, stream); },
                         false);
}

void WriteSolverRule(CRawRecord& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.rh, [](uint16_t type) { return type != 0; },
                          [&] { ppt97::WriteOpaqueRecordBody(record, stream); });
}

void ReadSolverContainer(CSolverContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeSolverContainer, [&] {
    // A record that is no rule is not consumed by the lenient rule read, and
    // the item loop then fails for want of progress.
    ppt97::ReadItemsWithin(stream, static_cast<int32_t>(record.header.recLen), [&] {
      CRawRecord rule;
      ReadSolverRule(rule, stream);
      record.rules.push_back(std::move(rule));
    });
  }, false);
}

void WriteSolverContainer(CSolverContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeSolverContainer, [&] {
    for (auto& rule : record.rules) WriteSolverRule(rule, stream);
  });
}

// Types repeat among the children, so order decides the slot: the first group and shape have their
// own, and later ones go to deletedShapes. A solver container ahead of those goes to solvers, one
// behind them to solvers2.
void ReadDgContainer(CDgContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeDgContainer, [&] {
    const int64_t end = stream->Tell() + record.header.recLen;
    ppt97::ReadFixedAtom(stream, record.drawingData, kRecTypeFdg, false);
    ReadFritContainer(record.regroupItems, stream);
    ReadSpgrContainer(record.groupShape, stream);
    ReadSpContainerRecord(record.shape, stream);
    ReadSolverContainer(record.solvers, stream);
    ReadMemberList(record.deletedShapes, stream, 0, end);
    ReadSolverContainer(record.solvers2, stream);
  }, true);
}

void WriteDgContainer(CDgContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeDgContainer, [&] {
    ppt97::WriteFixedAtom(stream, record.drawingData, kRecTypeFdg);
    WriteFritContainer(record.regroupItems, stream);
    WriteSpgrContainer(record.groupShape, stream);
    WriteSpContainerRecord(record.shape, stream);
    WriteSolverContainer(record.solvers, stream);
    WriteMemberList(record.deletedShapes, stream);
    WriteSolverContainer(record.solvers2, stream);
  });
}

// A new group needs this before it is used as a member, because GroupMemberAsGroup goes by
// recType. recLen is left alone.
void InitSpgrContainerHeader(CSpgrContainerData& record) {
  record.header.verInstance = 0xF;
  record.header.recType = kRecTypeSpgrContainer;
}

}  // namespace officeart
