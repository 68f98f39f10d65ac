#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_limits.h"

// The member sources one after another, each released once it has ended;
// with the separator flag one space stands between the data of two
// consecutive members (also after a member that produced nothing). It
// cannot seek. A member's error ends the concatenation with an error.
class CConcatSource final : public CDataSource {
 public:
  CConcatSource(std::vector<DataSourceHandle> members, bool separator);

  bool IsSeekable() const override { return false; }
  int64_t Fill(uint8_t* buffer, size_t count) override;
  bool SeekRaw(int64_t offset, int whence) override { return false; }

 private:
  std::vector<DataSourceHandle> m_members;
  size_t m_next = 0;  // index of the current member
  bool m_separator;
  bool m_pendingSpace = false;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};

// The concatenation of the non-empty handles of the list; empty for an
// empty list.
DataSourceHandle ConcatSources(const std::vector<DataSourceHandle>& members, bool separator);
// The same into an existing handle; true when it now holds a source.
bool ConcatSources(DataSourceHandle& out, const std::vector<DataSourceHandle>& members, bool separator);
