#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdf/writer/byte_buffer.h"

class CDataSource;

// A source handle; empty stands for no source, and every operation below
// accepts it.
using DataSourceHandle = std::shared_ptr<CDataSource>;

// A pull-based source of stream data. A source produces bytes on demand
// into a window through Fill; sources that transform another source pull
// from it, so a stream is re-encoded by stacking sources and reading the
// top one. The read position is the count produced so far minus the bytes
// still unread in the window. Positions and counts are 64-bit.
class CDataSource {
 public:
  virtual ~CDataSource();
  CDataSource(const CDataSource&) = delete;
  CDataSource& operator=(const CDataSource&) = delete;

  // True when SeekRaw can move backwards.
  virtual bool IsSeekable() const = 0;
  // Produces up to count bytes into buffer: the number produced, 0 when the
  // data have ended, negative on an error.
  virtual int64_t Fill(uint8_t* buffer, size_t count) = 0;
  // Repositions the underlying data (whence 0 from the start, 1 from the
  // current position, 2 from the end). A seekable source then sets its
  // produced count to the new position and empties its window.
  virtual bool SeekRaw(int64_t offset, int whence) = 0;

  // The window protocol, for sources that read another source's window in
  // place.
  const uint8_t* WindowCurrent() const { return m_current; }
  size_t Unread() const { return static_cast<size_t>(m_end - m_current); }
  // Marks count unread window bytes as read (count <= Unread()).
  void Consume(size_t count) { m_current += count; }
  // Refills an empty window with one Fill, unless a flag is set. True when
  // bytes are unread afterwards.
  bool RefillWindow();
  // Set once Fill reported an error; refills stop then.
  bool HasError() const { return m_error; }
  // Set once Fill produced nothing; cleared when a seekable source is sought.
  bool HasEnded() const { return m_ended; }
  uint64_t GetProducedCount() const { return m_produced; }
  // The stream position of the next unread byte.
  uint64_t GetPosition() const { return m_produced - Unread(); }

 protected:
  CDataSource() = default;

  // Gives the source window storage of size bytes (buffered sources).
  void SetWindowStorage(uint8_t* storage, size_t size);
  // Makes the caller's data the window (memory sources): all of it unread
  // and counted as produced.
  void SetWindowData(const uint8_t* data, size_t size);
  // Empties the window after a reposition to position.
  void ResetWindowAt(uint64_t position);
  // Moves the read pointer to offset within the window storage (memory
  // sources), clamped into the data.
  void SetWindowOffset(uint64_t offset);
  size_t WindowSize() const { return static_cast<size_t>(m_limit - m_begin); }

 private:
  friend int64_t ReadSource(const DataSourceHandle& source, void* destination, size_t count);
  friend uint32_t ReadSourceBits(const DataSourceHandle& source, uint32_t n);
  friend void ResetSourceBits(const DataSourceHandle& source);
  friend bool SeekSource(const DataSourceHandle& source, int64_t offset, int whence);
  friend void UngetSourceByte(const DataSourceHandle& source);
  friend int IsSourceAtEnd(const DataSourceHandle& source, bool countBits);
  friend int64_t GetSourceLength(const DataSourceHandle& source);

  bool m_error = false;
  bool m_ended = false;
  uint64_t m_produced = 0;
  uint32_t m_bitCount = 0;  // low bits of m_bitByte still unread
  int32_t m_bitByte = 0;    // -1 after the data ended inside a bit read
  uint8_t* m_storage = nullptr;  // where Fill writes (buffered sources)
  const uint8_t* m_begin = nullptr;
  const uint8_t* m_current = nullptr;
  const uint8_t* m_end = nullptr;
  const uint8_t* m_limit = nullptr;
};

// Copies up to count bytes, with at most one Fill: what the window holds,
// then one fill's worth (straight into the destination when the request is
// at least the window's size). Fewer bytes than asked do not mean the end;
// only 0 does. -1 for an empty handle.
int64_t ReadSource(const DataSourceHandle& source, void* destination, size_t count);

// The next byte (0..255); -1 at the end or for an empty handle.
int ReadSourceByte(const DataSourceHandle& source);

// The next n bits (1 to 32), most significant first; 0 for an empty handle
// or n outside 1..32; 0xFFFFFFFF when the data end inside the read.
uint32_t ReadSourceBits(const DataSourceHandle& source, uint32_t n);
// Drops the unread bits of the current bit byte.
void ResetSourceBits(const DataSourceHandle& source);

// Reads one line (ended by LF, CR or CR LF, not stored) of at most size - 1
// bytes into buffer and terminates it with a zero byte; size 0 leaves the
// buffer untouched. The buffer, or null for an empty handle.
char* ReadSourceLine(const DataSourceHandle& source, char* buffer, size_t size);

// Moves the read position (whence 0 from the start, 1 from the current
// position, 2 from the end). A source that cannot seek only skips forward
// by reading. Clears the end flag of a seekable source. False for an empty
// handle or another whence, else true after moving as far as the source
// allows.
bool SeekSource(const DataSourceHandle& source, int64_t offset, int whence);

// The read position; -1 for an empty handle.
int64_t TellSource(const DataSourceHandle& source);

// Steps back one byte when the window has a byte before the read pointer.
void UngetSourceByte(const DataSourceHandle& source);

// 1 when no byte remains, 0 when one does, -1 for an empty handle. With
// countBits the end is reached only once the bit reader has no unread bits
// (or has met the end).
int IsSourceAtEnd(const DataSourceHandle& source, bool countBits = false);

// False for an empty handle, else the source's IsSeekable.
bool IsSourceSeekable(const DataSourceHandle& source);

// True once the source (or one it reads from) reported an error: data read
// from it since are incomplete. False for an empty handle.
bool SourceHasError(const DataSourceHandle& source);

// Everything the source still produces, in a new buffer trimmed to its
// size. Empty for an empty handle, when the buffer cannot grow, when the
// data reach writer_limits::kReadAllGuardSize and more than
// kReadAllHintFactor times the hint, or when the source reports an error.
// The hint sizes the first block only up to a fixed cap; the rest grows
// geometrically.
ByteBufferHandle ReadAllFromSource(const DataSourceHandle& source, uint64_t sizeHint);

// The total length of a seekable source (the read position is kept), or
// the count of bytes a non-seekable one still yields (which consumes it).
// -1 for an empty handle or when the source reports an error.
int64_t GetSourceLength(const DataSourceHandle& source);

// A buffer source over a copy of everything the source yields (from its
// start when it can seek; its position is kept). Empty when reading fails.
DataSourceHandle MaterializeSource(const DataSourceHandle& source);
