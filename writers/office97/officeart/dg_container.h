#pragma once

// A drawing (0xF002): its FDG, regroup items, the group container with its
// members, the drawing's own shape, solver containers and deleted shapes,
// one fixed slot each. Group containers (0xF003) hold members that are
// nested groups or shape containers; each member is held through a pointer
// to the header that begins it (GroupMemberAsShape, GroupMemberAsGroup).

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/sp_container.h"

namespace officeart {

inline constexpr uint16_t kRecTypeDgContainer = 0xF002;
inline constexpr uint16_t kRecTypeSpgrContainer = 0xF003;
inline constexpr uint16_t kRecTypeSolverContainer = 0xF005;
inline constexpr uint16_t kRecTypeFdg = 0xF008;
inline constexpr uint16_t kRecTypeFritContainer = 0xF118;

#pragma pack(push, 1)
// recInstance of the header is the drawing identifier.
struct OfficeArtFDG {
  OfficeArtRecordHeader header;
  uint32_t csp;
  uint32_t spidCur;
};
#pragma pack(pop)

using GroupMember = std::shared_ptr<OfficeArtRecordHeader>;

// recInstance is the number of entries (fridNew, fridOld as one value).
struct CFritContainerData {
  OfficeArtRecordHeader header;
  std::vector<uint32_t> entries;
};

struct CSpgrContainerData {
  OfficeArtRecordHeader header;
  std::vector<GroupMember> members;
};
static_assert(std::is_standard_layout_v<CSpgrContainerData>);

// Rules of types 0xF012, 0xF014 and 0xF017, held opaquely.
struct CSolverContainerData {
  OfficeArtRecordHeader header;
  std::vector<CRawRecord> rules;
};

struct CDgContainerData {
  OfficeArtRecordHeader header;
  OfficeArtFDG drawingData{};
  CFritContainerData regroupItems;
  CSpgrContainerData groupShape;
  CSpContainerData shape;
  CSolverContainerData solvers;
  std::vector<GroupMember> deletedShapes;
  CSolverContainerData solvers2;
};

bool IsGroupMemberType(uint16_t type);
bool IsSolverRuleType(uint16_t type);

// Strict; CFormatError also without a group container at its place, for
// groups nested deeper than the limit, and for a solver container whose
// rules do not end at its recLen (a record of another type among them
// included).
void ReadDgContainer(CDgContainerData& record, const Stream& stream);
void WriteDgContainer(CDgContainerData& record, const Stream& stream);
void ReadSpgrContainer(CSpgrContainerData& record, const Stream& stream);
void WriteSpgrContainer(CSpgrContainerData& record, const Stream& stream);
void ReadFritContainer(CFritContainerData& record, const Stream& stream);
void WriteFritContainer(CFritContainerData& record, const Stream& stream);
void ReadSolverContainer(CSolverContainerData& record, const Stream& stream);
void WriteSolverContainer(CSolverContainerData& record, const Stream& stream);
void ReadSolverRule(CRawRecord& record, const Stream& stream);
void WriteSolverRule(CRawRecord& record, const Stream& stream);
GroupMember ReadGroupMember(const Stream& stream);
void WriteGroupMember(const Stream& stream, const GroupMember& member);

// First four header bytes: recVer 0xF, recInstance 0, recType 0xF003.
void InitSpgrContainerHeader(CSpgrContainerData& record);
// Members held the way the member list holds them.
GroupMember MakeGroupMember(std::shared_ptr<CSpContainerData> shape);
GroupMember MakeGroupMember(std::shared_ptr<CSpgrContainerData> group);
// The member as the record it begins, or null for the other kind.
std::shared_ptr<CSpContainerData> GroupMemberAsShape(const GroupMember& member);
std::shared_ptr<CSpgrContainerData> GroupMemberAsGroup(const GroupMember& member);

}  // namespace officeart
