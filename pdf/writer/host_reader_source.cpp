/*
 * Adapts a host's reader to the writer's data source interface. Fill pulls bytes straight from the
 * reader, while SeekRaw moves the reader first and then restarts the window at the position it
 * reports, so the two stay in step.
 */
#include "pdf/writer/host_reader_source.h"

#include <new>
#include <utility>

CHostReaderSource::CHostReaderSource(std::shared_ptr<IHostReader> reader) : m_reader(std::move(reader)) {
  SetWindowStorage(m_window, sizeof(m_window));
}

// Uses the reader without a test, so the constructor needs a non-null handle; the factory below
// checks for one.
CHostReaderSource::~CHostReaderSource() { m_reader->Close(); }

int64_t CHostReaderSource::Fill(uint8_t* buffer, size_t count) { return m_reader->Read(buffer, count); }

bool CHostReaderSource::SeekRaw(int64_t offset, int whence) {
  // The reader sits at the end of what was produced; a relative move counts
  // from the read position instead.
  if (whence == 1) offset -= static_cast<int64_t>(Unread());
  // With 100 bytes produced and 30 of them unread, a relative move of 10 arrives here as -20: the
  // reader goes to 80, ten past the read position of 70.
  const int64_t position = m_reader->Seek(offset, whence);
  if (position < 0) return false;
  ResetWindowAt(static_cast<uint64_t>(position));
  return true;
}

DataSourceHandle MakeHostReaderSource(const std::shared_ptr<IHostReader>& reader) {
  if (!reader) return {};
  try {
    return std::make_shared<CHostReaderSource>(reader);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeHostReaderSource(DataSourceHandle& out, const std::shared_ptr<IHostReader>& reader) {
  out = MakeHostReaderSource(reader);
  return out != nullptr;
}
