#include "writers/ooxml/zip_io.h"

#include <fcntl.h>
#include <minizip/ioapi.h>
#include <unistd.h>

#include <new>

namespace minizpp {

// minizip calls these with the CZipIo as opaque pointer and the FILE* that
// the open callback returned as stream.
struct ZipIoCallbacks {
  static voidpf ZCALLBACK OpenFile(voidpf opaque, const void* filename, int mode) {
    auto* io = static_cast<CZipIo*>(opaque);
    if (!io->Open(filename, static_cast<uint32_t>(mode))) return nullptr;
    return io->file_;
  }
  static uLong ZCALLBACK ReadFile(voidpf, voidpf stream, void* buf, uLong size) {
    return static_cast<uLong>(fread(buf, 1, size, static_cast<FILE*>(stream)));
  }
  static uLong ZCALLBACK WriteFile(voidpf, voidpf stream, const void* buf, uLong size) {
    return static_cast<uLong>(fwrite(buf, 1, size, static_cast<FILE*>(stream)));
  }
  static ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(ftello(static_cast<FILE*>(stream)));
  }
  static long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    int whence;
    switch (origin) {
      case ZLIB_FILEFUNC_SEEK_SET: whence = SEEK_SET; break;
      case ZLIB_FILEFUNC_SEEK_CUR: whence = SEEK_CUR; break;
      case ZLIB_FILEFUNC_SEEK_END: whence = SEEK_END; break;
      default: return -1;
    }
    return fseeko(static_cast<FILE*>(stream), static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
  }
  static int ZCALLBACK CloseFile(voidpf opaque, voidpf stream) {
    auto* io = static_cast<CZipIo*>(opaque);
    if (io->file_ == stream) io->file_ = nullptr;
    return fclose(static_cast<FILE*>(stream)) == 0 ? 0 : -1;
  }
  static int ZCALLBACK ErrorFile(voidpf, voidpf stream) {
    return ferror(static_cast<FILE*>(stream));
  }
};

const char* FopenModeFor(uint32_t mode) {
  if ((mode & (kZipIoRead | kZipIoWrite)) == kZipIoRead) return "rb";
  if (mode & kZipIoExisting) return "r+b";
  if (mode & kZipIoCreate) return "wb";
  return nullptr;
}

CZipIo::CZipIo() : funcs_(new zlib_filefunc64_def{}) {
  funcs_->zopen64_file = &ZipIoCallbacks::OpenFile;
  funcs_->zread_file = &ZipIoCallbacks::ReadFile;
  funcs_->zwrite_file = &ZipIoCallbacks::WriteFile;
  funcs_->ztell64_file = &ZipIoCallbacks::TellFile;
  funcs_->zseek64_file = &ZipIoCallbacks::SeekFile;
  funcs_->zclose_file = &ZipIoCallbacks::CloseFile;
  funcs_->zerror_file = &ZipIoCallbacks::ErrorFile;
  funcs_->opaque = this;
}

CZipIo::~CZipIo() {
  if (file_) fclose(file_);
}

void CZipIo::Destroy() { delete this; }

bool CZipIo::OpenAt(int dirFd, const char* name, uint32_t mode, bool followLinks) {
  if (file_ || !name) return false;
  const char* fmode = FopenModeFor(mode);
  if (!fmode) return false;
  int flags = O_CLOEXEC;
  if (fmode[0] == 'w') {
    flags |= O_WRONLY | O_CREAT | O_TRUNC;
  } else if (fmode[1] == '+') {
    flags |= O_RDWR;
  } else {
    flags |= O_RDONLY;
  }
  if (!followLinks) flags |= O_NOFOLLOW;
  int fd = openat(dirFd, name, flags, 0666);
  if (fd < 0) return false;
  file_ = fdopen(fd, fmode);
  if (!file_) {
    close(fd);
    return false;
  }
  return true;
}

bool CZipIo::Open(const void* name, uint32_t mode) {
  return OpenAt(AT_FDCWD, static_cast<const char*>(name), mode, true);
}

size_t CZipIo::Read(void* buffer, size_t size) {
  if (!file_) return 0;
  return ZipIoCallbacks::ReadFile(funcs_->opaque, file_, buffer, size);
}

size_t CZipIo::Write(const void* buffer, size_t size) {
  if (!file_) return 0;
  return ZipIoCallbacks::WriteFile(funcs_->opaque, file_, buffer, size);
}

int64_t CZipIo::Tell() {
  if (!file_) return -1;
  return static_cast<int64_t>(ZipIoCallbacks::TellFile(funcs_->opaque, file_));
}

bool CZipIo::Seek(int64_t offset, int origin) {
  if (!file_ || origin < 0 || origin > 2) return false;
  // A negative offset travels through minizip's unsigned type unchanged.
  return ZipIoCallbacks::SeekFile(funcs_->opaque, file_, static_cast<ZPOS64_T>(offset), origin) == 0;
}

bool CZipIo::Close() {
  if (!file_) return false;
  return ZipIoCallbacks::CloseFile(funcs_->opaque, file_) == 0;
}

int CZipIo::GetError() { return file_ ? ferror(file_) : 0; }

void* CZipIo::GetFileFuncs() { return funcs_.get(); }

CZipIo* CreateZipIo() {
  try {
    return new CZipIo();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CZipIo* OpenZipIo(const char* path, uint32_t mode, bool followLinks) {
  CZipIo* io = CreateZipIo();
  if (!io) return nullptr;
  if (!io->OpenAt(AT_FDCWD, path, mode, followLinks)) {
    io->Destroy();
    return nullptr;
  }
  return io;
}

}  // namespace minizpp
