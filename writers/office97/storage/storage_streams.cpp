/*
 * Creates a stream from a single path and copies one binary stream into another through a small
 * stack buffer.
 */
#include "writers/office97/storage/storage_streams.h"

#include "writers/office97/storage/compound_storage.h"

namespace office97 {

std::shared_ptr<IBinaryStream> CreateStreamAtPath(const std::shared_ptr<CCompoundStorage>& storage,
                                                  const std::string& path) {
  if (!storage) return nullptr;
  const size_t slash = path.rfind('/');
  // "a/b/c" gives folder "a/b" and name "c"; "/c" gives an empty folder, just as "c" does.
  if (slash == std::string::npos) return storage->CreateStream(std::string(), path);
  return storage->CreateStream(path.substr(0, slash), path.substr(slash + 1));
}

bool CopyBinaryStream(const std::shared_ptr<IBinaryStream>& source, const std::shared_ptr<IBinaryStream>& destination,
                      bool append) {
  if (!source || !destination) return false;
  source->Seek(0, kBinarySeekStart);
  const int64_t size = source->GetSize();
  if (!append) destination->Seek(0, kBinarySeekStart);
  // Taken after the optional seek, so the final check counts only the bytes of this copy, also
  // when appending.
  const int64_t start = destination->Tell();
  char chunk[4096];
  while (!source->IsEnd()) {
    const int64_t n = source->Read(chunk, sizeof chunk);
    if (n <= 0) break;
    if (destination->Write(chunk, n) != n) return false;
    // A short chunk is taken as the end of the source.
    if (n < static_cast<int64_t>(sizeof chunk)) break;
  }
  return destination->Tell() - start == size;
}

}  // namespace office97
