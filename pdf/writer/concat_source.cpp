/*
 * Joins several sources into one stream by draining them in order inside Fill, which may cross
 * several members in one call. m_next and m_pendingSpace carry the place over to the next call.
 */
#include "pdf/writer/concat_source.h"

#include <new>
#include <utility>

CConcatSource::CConcatSource(std::vector<DataSourceHandle> members, bool separator)
    : m_members(std::move(members)), m_separator(separator) {
  SetWindowStorage(m_window, sizeof(m_window));
}

int64_t CConcatSource::Fill(uint8_t* buffer, size_t count) {
  if (count == 0 || m_next >= m_members.size()) return 0;
  size_t stored = 0;
  while (stored < count) {
    if (m_pendingSpace) {
      buffer[stored++] = ' ';
      m_pendingSpace = false;
      if (stored == count || m_next >= m_members.size()) break;
    }
    if (m_next >= m_members.size()) break;
    const int64_t got = ReadSource(m_members[m_next], buffer + stored, count - stored);
    if (got > 0) {
      stored += static_cast<size_t>(got);
      continue;
    }
    // ReadSource also answers 0 when a Fill fails, so the error flag has to tell a broken member
    // from a finished one.
    if (SourceHasError(m_members[m_next])) return -1;
    m_members[m_next].reset();
    ++m_next;
    // With the separator, members "ab", "" and "c" give "ab", two spaces and "c". The flag
    // survives the call when the space no longer fits.
    if (m_separator && m_next < m_members.size()) m_pendingSpace = true;
  }
  return static_cast<int64_t>(stored);
}

DataSourceHandle ConcatSources(const std::vector<DataSourceHandle>& members, bool separator) {
  if (members.empty()) return {};
  try {
    std::vector<DataSourceHandle> present;
    for (const DataSourceHandle& member : members) {
      if (member) present.push_back(member);
    }
    return std::make_shared<CConcatSource>(std::move(present), separator);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool ConcatSources(DataSourceHandle& out, const std::vector<DataSourceHandle>& members, bool separator) {
  out = ConcatSources(members, separator);
  return out != nullptr;
}
