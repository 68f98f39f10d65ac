/*
 * Encrypts upstream data on demand, sending the initialisation vector ahead of the ciphertext.
 * Fill keeps its position in members, so the vector and each block may be split over several
 * calls. The factories build the source and set its key before returning it, and give an empty
 * handle on failure.
 */
#include "pdf/writer/aes_encrypt_source.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/pdf/security/random_bytes.h"

CAesEncryptSource::CAesEncryptSource(DataSourceHandle upstream, const PdfiumAesBlock& iv)
    : CAesSource(std::move(upstream), CPdfiumAes::Direction::kEncrypt), m_iv(iv) {}

int64_t CAesEncryptSource::Fill(uint8_t* buffer, size_t count) {
  size_t emitted = 0;
  if (m_ivEmitted < kPdfiumAesBlockSize) {
    // A small buffer takes only part of the vector: with a count of 10, the next call sends the
    // other 6 bytes.
    const size_t n = std::min(count, kPdfiumAesBlockSize - m_ivEmitted);
    std::memcpy(buffer, m_iv.data() + m_ivEmitted, n);
    m_ivEmitted += n;
    emitted += n;
    if (m_ivEmitted == kPdfiumAesBlockSize) m_aes.SetIV(m_iv.data());
  }
  for (;;) {
    emitted += TakeBlockBytes(buffer + emitted, count - emitted);
    // Tested after the copy, so the padded block is handed out in full before the stream ends.
    if (emitted == count || m_final) break;
    const int64_t got = ReadBlock(m_block.data());
    if (got < 0) return -1;
    if (got < static_cast<int64_t>(kPdfiumAesBlockSize)) {
      // With 11 bytes read, five bytes of value 5 follow; with none, a whole block of 16s.
      const uint8_t pad = static_cast<uint8_t>(kPdfiumAesBlockSize - static_cast<size_t>(got));
      std::memset(m_block.data() + got, pad, pad);
      m_final = true;
    }
    ProcessBlock();
  }
  return static_cast<int64_t>(emitted);
}

DataSourceHandle MakeAesEncryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength,
                                      const uint8_t* iv) {
  if (!upstream || key == nullptr || keyLength == 0 || iv == nullptr) return {};
  try {
    PdfiumAesBlock vector;
    std::memcpy(vector.data(), iv, vector.size());
    auto source = std::make_shared<CAesEncryptSource>(upstream, vector);
    if (!source->Init(key, keyLength)) return {};
    return source;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

DataSourceHandle MakeAesEncryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength) {
  PdfiumAesBlock iv;
  // Drawn anew for each source, so equal data under one key encrypt differently.
  if (!PdfiumRandomBytes(iv.data(), iv.size())) return {};
  return MakeAesEncryptSource(upstream, key, keyLength, iv.data());
}

bool MakeAesEncryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength) {
  out = MakeAesEncryptSource(upstream, key, keyLength);
  return out != nullptr;
}

bool MakeAesEncryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength, const uint8_t* iv) {
  out = MakeAesEncryptSource(upstream, key, keyLength, iv);
  return out != nullptr;
}
