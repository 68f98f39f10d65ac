#include "platform/wordseg/wordseg_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <vector>

namespace wordseg {

namespace {

int FdOf(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)) - 1; }

size_t FdRead(void* handle, void* buffer, size_t length) {
  ssize_t n = ::read(FdOf(handle), buffer, length);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

int CloseOwned(WordsegStream* record, int result) {
  record->handle = nullptr;
  if (record->owner == record) delete record;
  return result;
}

struct MemoryState {
  std::vector<unsigned char> bytes;
  size_t position = 0;
};

size_t MemoryRead(void* handle, void* buffer, size_t length) {
  auto* state = static_cast<MemoryState*>(handle);
  size_t left = state->bytes.size() - state->position;
  size_t n = length < left ? length : left;
  if (n) std::memcpy(buffer, state->bytes.data() + state->position, n);
  state->position += n;
  return n;
}

}  // namespace

char* GetsByRead(void* handle, size_t (*read)(void*, void*, size_t), char* buffer, int size) {
  if (!buffer || size < 1) return nullptr;
  int stored = 0;
  while (stored < size - 1) {
    unsigned char byte = 0;
    if (read(handle, &byte, 1) != 1) break;
    buffer[stored++] = static_cast<char>(byte);
    if (byte == 10 || byte == 255) break;
  }
  if (stored == 0) return nullptr;
  buffer[stored] = 0;
  return buffer;
}

bool OpenDescriptorStream(int fd, WordsegStream* out) {
  *out = WordsegStream{};
  if (fd < 0) return false;
  out->handle = reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1);
  out->is_open = [](void* h) { return h ? 1 : 0; };
  out->seek = [](void* h, int64_t offset, int origin) -> int64_t {
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) return -1;
    return ::lseek(FdOf(h), offset, whence);
  };
  out->read = FdRead;
  out->gets = [](void* h, char* buffer, int size) { return GetsByRead(h, FdRead, buffer, size); };
  out->lock = [](void* h, int operation) { return ::flock(FdOf(h), operation); };
  out->write = [](void* h, const void* buffer, size_t length) -> size_t {
    ssize_t n = ::write(FdOf(h), buffer, length);
    return n < 0 ? 0 : static_cast<size_t>(n);
  };
  out->close = [](WordsegStream* r) {
    if (!r->handle) return -1;
    return CloseOwned(r, ::close(FdOf(r->handle)) == 0 ? 0 : -1);
  };
  return true;
}

bool OpenFileStream(FILE* file, WordsegStream* out) {
  *out = WordsegStream{};
  if (!file) return false;
  out->handle = file;
  out->is_open = [](void* h) { return h ? 1 : 0; };
  out->seek = [](void* h, int64_t offset, int origin) -> int64_t {
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0 || fseeko(static_cast<FILE*>(h), offset, whence) != 0) return -1;
    return ftello(static_cast<FILE*>(h));
  };
  out->read = [](void* h, void* buffer, size_t length) { return fread(buffer, 1, length, static_cast<FILE*>(h)); };
  out->gets = [](void* h, char* buffer, int size) {
    return GetsByRead(h, [](void* f, void* b, size_t n) { return fread(b, 1, n, static_cast<FILE*>(f)); }, buffer,
                      size);
  };
  out->lock = [](void* h, int operation) { return ::flock(fileno(static_cast<FILE*>(h)), operation); };
  out->write = [](void* h, const void* buffer, size_t length) {
    return fwrite(buffer, 1, length, static_cast<FILE*>(h));
  };
  out->close = [](WordsegStream* r) {
    if (!r->handle) return -1;
    return CloseOwned(r, fclose(static_cast<FILE*>(r->handle)) == 0 ? 0 : -1);
  };
  return true;
}

bool OpenMemoryStream(const void* data, size_t size, WordsegStream* out) {
  *out = WordsegStream{};
  if (!data && size) return false;
  auto* state = new (std::nothrow) MemoryState;
  if (!state) return false;
  try {
    const auto* bytes = static_cast<const unsigned char*>(data);
    state->bytes.assign(bytes, bytes + size);
  } catch (const std::bad_alloc&) {
    delete state;
    return false;
  }
  out->handle = state;
  out->is_open = [](void* h) { return h ? 1 : 0; };
  out->seek = [](void* h, int64_t offset, int origin) -> int64_t {
    auto* s = static_cast<MemoryState*>(h);
    int64_t size = static_cast<int64_t>(s->bytes.size());
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s->position) : origin == 2 ? size : -1;
    if (base < 0 || offset > size || offset < -size) return -1;
    int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    s->position = static_cast<size_t>(target);
    return target;
  };
  out->read = MemoryRead;
  out->gets = [](void* h, char* buffer, int size) { return GetsByRead(h, MemoryRead, buffer, size); };
  out->lock = [](void*, int) { return 0; };
  out->write = [](void*, const void*, size_t) -> size_t { return 0; };
  out->close = [](WordsegStream* r) {
    if (!r->handle) return -1;
    delete static_cast<MemoryState*>(r->handle);
    return CloseOwned(r, 0);
  };
  return true;
}

int CloseStream(WordsegStream* record) {
  if (!record || !record->close || !record->handle) return -1;
  return record->close(record);
}

}  // namespace wordseg
