// Drawing records that LibreOffice wrote into .doc and .ppt files (see
// extract_drawings.py): each reads, and writes back byte for byte, with the
// shape count and shape identifiers that the Python reader found.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"
#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"

using namespace office97_test;
using namespace officeart;

namespace {

struct Fixture {
  std::string file;
  std::string kind;
  size_t shapes = 0;
  std::vector<uint32_t> spids;
};

std::string FixtureDir() { return vantrel::testing::SourcePath("tests/writers/office97/officeart/fixtures"); }

std::vector<Fixture> Manifest() {
  std::vector<Fixture> fixtures;
  std::ifstream in(FixtureDir() + "/manifest.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Fixture f;
    std::string shapes, spids;
    std::getline(fields, f.file, '\t');
    std::getline(fields, f.kind, '\t');
    std::getline(fields, shapes, '\t');
    std::getline(fields, spids, '\t');
    f.shapes = std::stoul(shapes);
    std::istringstream list(spids);
    for (std::string spid; std::getline(list, spid, ',');) f.spids.push_back(static_cast<uint32_t>(std::stoul(spid)));
    fixtures.push_back(f);
  }
  return fixtures;
}

void CollectShapes(const std::vector<GroupMember>& members, Fixture& found) {
  for (const auto& member : members) {
    if (auto shape = GroupMemberAsShape(member)) {
      ++found.shapes;
      found.spids.push_back(shape->shapeProp.spid);
    } else if (auto group = GroupMemberAsGroup(member)) {
      CollectShapes(group->members, found);
    }
  }
}

Fixture ShapesOf(const CDgContainerData& drawing) {
  Fixture found;
  CollectShapes(drawing.groupShape.members, found);
  if (drawing.shape.header.recType == kRecTypeSpContainer) {
    ++found.shapes;
    found.spids.push_back(drawing.shape.shapeProp.spid);
  }
  CollectShapes(drawing.deletedShapes, found);
  return found;
}

struct Result {
  int64_t errorOffset = -1;
  std::vector<uint8_t> written;
  int64_t consumed = 0;
  std::vector<Fixture> drawings;
};

// Reads the fixture's records and writes them back.
Result RoundTrip(const std::string& kind, const std::vector<uint8_t>& bytes) {
  Result result;
  auto stream = ReadStream(bytes);
  auto out = WriteStream();
  try {
    if (kind == "dgg") {
      CDggContainerData dgg;
      ReadDggContainer(dgg, stream);
      WriteDggContainer(dgg, out);
    } else if (kind == "dg") {
      CDgContainerData drawing;
      ReadDgContainer(drawing, stream);
      result.drawings.push_back(ShapesOf(drawing));
      WriteDgContainer(drawing, out);
    } else {
      // A Word table stream's OfficeArtContent: the drawing group, then
      // each drawing behind its label byte.
      CDggContainerData dgg;
      ReadDggContainer(dgg, stream);
      WriteDggContainer(dgg, out);
      while (stream->Tell() < static_cast<int64_t>(bytes.size())) {
        uint8_t label = 0;
        stream->Read(&label, 1);
        out->Write(&label, 1);
        CDgContainerData drawing;
        ReadDgContainer(drawing, stream);
        result.drawings.push_back(ShapesOf(drawing));
        WriteDgContainer(drawing, out);
      }
    }
  } catch (const CFormatError& error) {
    result.errorOffset = error.GetOffset();
  }
  result.consumed = stream->Tell();
  result.written = Written(out);
  return result;
}

// LibreOffice stores the op of a vertex array in the truncated form
// (cbElem 0xFFF0) as the element bytes alone, without the array's 6-byte
// header, so the array's size differs from its op.
bool IsLibreOfficeTruncatedVertices(const std::vector<uint8_t>& bytes, int64_t offset) {
  if (offset < 0 || offset + 6 > static_cast<int64_t>(bytes.size())) return false;
  const uint8_t* head = bytes.data() + offset;
  return head[4] == 0xF0 && head[5] == 0xFF;
}

// LibreOffice's .ppt drawing group gives its empty picture store a count of
// 1: the store, of recLen 0, ends at `offset`.
int64_t LibreOfficeEmptyStoreAt(const std::vector<uint8_t>& bytes, int64_t offset) {
  const int64_t header = offset - 8;
  if (header < 0 || offset > static_cast<int64_t>(bytes.size())) return -1;
  const uint8_t* h = bytes.data() + header;
  const bool emptyStore = h[2] == 0x01 && h[3] == 0xF0 && h[4] == 0 && h[5] == 0 && h[6] == 0 && h[7] == 0;
  return emptyStore && (h[0] >> 4 | h[1] << 4) != 0 ? header : -1;
}

// The bytes with every pVertices entry whose truncated array has such an op
// given the array's full size.
std::vector<uint8_t> WithVertexOpsRepaired(std::vector<uint8_t> bytes) {
  for (size_t i = 0; i + 6 <= bytes.size(); ++i) {
    if (bytes[i] != 0x45 || bytes[i + 1] != 0xC1) continue;
    // Look for the array whose op is this entry's: the next truncated
    // header whose element bytes equal the op.
    const uint32_t op = bytes[i + 2] | (bytes[i + 3] << 8) | (bytes[i + 4] << 16) | (static_cast<uint32_t>(bytes[i + 5]) << 24);
    for (size_t j = i + 6; j + 6 <= bytes.size(); ++j) {
      const uint32_t n = bytes[j] | (bytes[j + 1] << 8);
      if (bytes[j + 4] == 0xF0 && bytes[j + 5] == 0xFF && 4 * n == op && n != 0) {
        const uint32_t fixed = op + 6;
        bytes[i + 2] = static_cast<uint8_t>(fixed);
        bytes[i + 3] = static_cast<uint8_t>(fixed >> 8);
        break;
      }
    }
  }
  return bytes;
}

}  // namespace

TEST(LibreOfficeDrawings, EveryRecordReadsAndWritesBackOrFailsAtItsOffset) {
  const auto fixtures = Manifest();
  ASSERT_GE(fixtures.size(), 8u);
  int roundTripped = 0;
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.file);
    const auto bytes = vantrel::testing::ReadFileBytes(FixtureDir() + "/" + fixture.file);
    ASSERT_FALSE(bytes.empty());
    Result result = RoundTrip(fixture.kind, bytes);
    if (result.errorOffset >= 0) {
      // The two faults met in these files; repaired, the same records
      // round-trip.
      auto repaired = bytes;
      if (const int64_t store = LibreOfficeEmptyStoreAt(bytes, result.errorOffset); store >= 0) {
        repaired[store] &= 0x0F;
        repaired[store + 1] = 0;
      } else {
        EXPECT_TRUE(IsLibreOfficeTruncatedVertices(bytes, result.errorOffset))
            << "format error at " << result.errorOffset;
        repaired = WithVertexOpsRepaired(bytes);
      }
      result = RoundTrip(fixture.kind, repaired);
      ASSERT_EQ(result.errorOffset, -1);
      EXPECT_EQ(ToHex(result.written), ToHex(repaired));
    } else {
      ++roundTripped;
      EXPECT_EQ(ToHex(result.written), ToHex(bytes));
    }
    EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
    if (fixture.kind == "dg") {
      ASSERT_EQ(result.drawings.size(), 1u);
      EXPECT_EQ(result.drawings[0].shapes, fixture.shapes);
      EXPECT_EQ(result.drawings[0].spids, fixture.spids);
    }
  }
  EXPECT_GE(roundTripped, 7);
}
