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

// The table minizip is opened with: the IO's own, or callbacks over it.
zlib_filefunc64_def* TableFor(IZipIo* io, void*& owned) {
  if (auto* own = static_cast<zlib_filefunc64_def*>(io->GetFileFuncs())) return own;
  auto* table = new (std::nothrow) zlib_filefunc64_def{};
  if (!table) return nullptr;
  table->zopen64_file = &IoOpen;
  table->zread_file = &IoRead;
  table->zwrite_file = &IoWrite;
  table->ztell64_file = &IoTell;
  table->zseek64_file = &IoSeek;
  table->zclose_file = &IoClose;
  table->zerror_file = &IoError;
  table->opaque = io;
  owned = table;
  return table;
}

}  // namespace

CZipArchive::~CZipArchive() { CloseWithComment(nullptr); }

void CZipArchive::ReleaseIo() {
  if (io_) io_->Destroy();
  io_ = nullptr;
  delete static_cast<zlib_filefunc64_def*>(callbacks_);
  callbacks_ = nullptr;
}

void* CZipArchive::AdoptIo(IZipIo* io) {
  if (handle_ || io_) {
    if (io && io != io_) io->Destroy();
    return nullptr;
  }
  io_ = io;
  return io_ ? TableFor(io_, callbacks_) : nullptr;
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
    closed = rc == ZIP_OK;
  }
  handle_ = nullptr;
  ReleaseIo();
  return closed;
}

}  // namespace minizpp
