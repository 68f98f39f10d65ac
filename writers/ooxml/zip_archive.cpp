/*
 * Opens and closes a zip archive through minizip while owning the IZipIo beneath it. AdoptIo takes
 * the IO, and TableFor puts a GuardedTable between minizip and that IO. The guard hides a failed
 * write from minizip and keeps it in a flag, so success must be judged by WriteFailed as well as
 * by minizip's own result. The IO and the guard live until CloseWithComment or the destructor
 * releases them, after minizip has closed its handle.
 */
#include "writers/ooxml/zip_archive.h"

#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <new>

namespace minizpp {
namespace {

// Callbacks that drive an IZipIo without a file-function table of its own;
// the IO itself serves as minizip's stream.
voidpf ZCALLBACK IoOpen(voidpf opaque, const void* name, int mode) {
  auto* io = static_cast<IZipIo*>(opaque);
  // minizip treats a null stream as a failed open; the other callbacks ignore the stream and reach
  // the IO through `opaque`.
  return io->Open(name, static_cast<uint32_t>(mode)) ? io : nullptr;
}
uLong ZCALLBACK IoRead(voidpf opaque, voidpf, void* buf, uLong size) {
  return static_cast<uLong>(static_cast<IZipIo*>(opaque)->Read(buf, size));
}
uLong ZCALLBACK IoWrite(voidpf opaque, voidpf, const void* buf, uLong size) {
  return static_cast<uLong>(static_cast<IZipIo*>(opaque)->Write(buf, size));
}
ZPOS64_T ZCALLBACK IoTell(voidpf opaque, voidpf) {
  return static_cast<ZPOS64_T>(static_cast<IZipIo*>(opaque)->Tell());
}
long ZCALLBACK IoSeek(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
  return static_cast<IZipIo*>(opaque)->Seek(static_cast<int64_t>(offset), origin) ? 0 : -1;
}
int ZCALLBACK IoClose(voidpf opaque, voidpf) {
  return static_cast<IZipIo*>(opaque)->Close() ? 0 : -1;
}
int ZCALLBACK IoError(voidpf opaque, voidpf) { return static_cast<IZipIo*>(opaque)->GetError(); }

// The table minizip is opened with. It forwards to the IO's own table or
// to callbacks over the IO, but a write that fails is reported to minizip
// as done and remembered: minizip frees an entry's header buffer only when
// the entry was opened, and a header write it sees failing leaves the entry
// unopened with the buffer kept. Later writes are dropped; the archive
// reports the failure instead.
struct GuardedTable {
  zlib_filefunc64_def table{};
  zlib_filefunc64_def inner{};
  // Set by GuardedWrite and not cleared for the life of the guard, so one failure marks the whole
  // archive.
  bool writeFailed = false;
};

GuardedTable* Guard(voidpf opaque) { return static_cast<GuardedTable*>(opaque); }

voidpf ZCALLBACK GuardedOpen(voidpf opaque, const void* name, int mode) {
  auto& inner = Guard(opaque)->inner;
  return inner.zopen64_file(inner.opaque, name, mode);
}
uLong ZCALLBACK GuardedRead(voidpf opaque, voidpf stream, void* buf, uLong size) {
  auto& inner = Guard(opaque)->inner;
  return inner.zread_file(inner.opaque, stream, buf, size);
}
uLong ZCALLBACK GuardedWrite(voidpf opaque, voidpf stream, const void* buf, uLong size) {
  GuardedTable* guard = Guard(opaque);
  // A short write counts as a failure: if 40 of 100 bytes go out, the flag is set and 100 is still
  // returned. After that the flag is tested first, so the inner write is not called again.
  if (!guard->writeFailed && guard->inner.zwrite_file(guard->inner.opaque, stream, buf, size) == size) return size;
  guard->writeFailed = true;
  return size;
}
ZPOS64_T ZCALLBACK GuardedTell(voidpf opaque, voidpf stream) {
  auto& inner = Guard(opaque)->inner;
  return inner.ztell64_file(inner.opaque, stream);
}
long ZCALLBACK GuardedSeek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
  auto& inner = Guard(opaque)->inner;
  return inner.zseek64_file(inner.opaque, stream, offset, origin);
}
int ZCALLBACK GuardedClose(voidpf opaque, voidpf stream) {
  auto& inner = Guard(opaque)->inner;
  return inner.zclose_file(inner.opaque, stream);
}
int ZCALLBACK GuardedError(voidpf opaque, voidpf stream) {
  auto& inner = Guard(opaque)->inner;
  int error = inner.zerror_file(inner.opaque, stream);
  return error != 0 ? error : (Guard(opaque)->writeFailed ? 1 : 0);
}

GuardedTable* TableFor(IZipIo* io) {
  auto* guard = new (std::nothrow) GuardedTable{};
  if (!guard) return nullptr;
  // An IO with a table of its own is called with that table's `opaque`, not with the IO pointer.
  if (auto* own = static_cast<zlib_filefunc64_def*>(io->GetFileFuncs())) {
    guard->inner = *own;
  } else {
    guard->inner.zopen64_file = &IoOpen;
    guard->inner.zread_file = &IoRead;
    guard->inner.zwrite_file = &IoWrite;
    guard->inner.ztell64_file = &IoTell;
    guard->inner.zseek64_file = &IoSeek;
    guard->inner.zclose_file = &IoClose;
    guard->inner.zerror_file = &IoError;
    guard->inner.opaque = io;
  }
  guard->table.zopen64_file = &GuardedOpen;
  guard->table.zread_file = &GuardedRead;
  guard->table.zwrite_file = &GuardedWrite;
  guard->table.ztell64_file = &GuardedTell;
  guard->table.zseek64_file = &GuardedSeek;
  guard->table.zclose_file = &GuardedClose;
  guard->table.zerror_file = &GuardedError;
  // minizip hands this pointer back to the callbacks, so the guard must outlive the handle.
  guard->table.opaque = guard;
  return guard;
}

}  // namespace

CZipArchive::~CZipArchive() { CloseWithComment(nullptr); }

void CZipArchive::ReleaseIo() {
  if (io_) io_->Destroy();
  io_ = nullptr;
  delete static_cast<GuardedTable*>(callbacks_);
  callbacks_ = nullptr;
}

void* CZipArchive::AdoptIo(IZipIo* io) {
  // A failed open leaves io_ set with handle_ null, so a retry is refused until CloseWithComment
  // has released the first IO.
  if (handle_ || io_) {
    // Offering the IO already held must not destroy it, since io_ still points to it.
    if (io && io != io_) io->Destroy();
    return nullptr;
  }
  if (!io) return nullptr;
  GuardedTable* guard = TableFor(io);
  if (!guard) {
    io->Destroy();
    return nullptr;
  }
  io_ = io;
  callbacks_ = guard;
  return &guard->table;
}

bool CZipArchive::WriteFailed() const {
  return callbacks_ && static_cast<const GuardedTable*>(callbacks_)->writeFailed;
}

bool CZipArchive::Open(IZipIo* io, const void* name, uint32_t append) {
  auto* table = static_cast<zlib_filefunc64_def*>(AdoptIo(io));
  if (!table) return false;
  handle_ = zipOpen2_64(name, static_cast<int>(append), nullptr, table);
  mode_ = 0;
  return handle_ != nullptr;
}

bool CZipArchive::OpenForRead(IZipIo* io, const void* name) {
  auto* table = static_cast<zlib_filefunc64_def*>(AdoptIo(io));
  if (!table) return false;
  handle_ = unzOpen2_64(name, table);
  if (handle_) mode_ = 1;
  return handle_ != nullptr;
}

bool CZipArchive::CloseWithComment(const char* comment) {
  bool closed = false;
  if (handle_) {
    int rc = mode_ == 0 ? zipClose(handle_, comment) : unzClose(handle_);
    // ZIP_OK and UNZ_OK are both 0, so one test serves both modes. WriteFailed reads the guard, so
    // it has to be asked before ReleaseIo deletes it.
    closed = rc == ZIP_OK && !WriteFailed();
  }
  handle_ = nullptr;
  // Comes after the minizip close, which still uses the IO to write the central directory and
  // close the stream. It also runs when no handle was opened, which lets the object be opened
  // again after a failure.
  ReleaseIo();
  return closed;
}

}  // namespace minizpp
