/*
 * Decrypts AES-CBC data on demand. Fill first gathers the initialisation vector, then alternates
 * between handing out decrypted bytes and decrypting the next block. Progress is kept in members,
 * so a call may stop at any byte and the next one resumes there.
 */
#include "pdf/writer/aes_decrypt_source.h"

#include <new>
#include <utility>

CAesDecryptSource::CAesDecryptSource(DataSourceHandle upstream)
    : CAesSource(std::move(upstream), CPdfiumAes::Direction::kDecrypt) {}

int64_t CAesDecryptSource::Fill(uint8_t* buffer, size_t count) {
  while (m_ivTaken < kPdfiumAesBlockSize) {
    const int byte = ReadSourceByte(Upstream());
    if (byte < 0) {
      // No data at all is an empty stream; a vector cut short is damage.
      if (m_ivTaken == 0 && !SourceHasError(Upstream())) return 0;
      return -1;
    }
    m_iv[m_ivTaken++] = static_cast<uint8_t>(byte);
    // Set once, before the first block is decrypted; CBC needs it there.
    if (m_ivTaken == kPdfiumAesBlockSize) m_aes.SetIV(m_iv.data());
  }
  size_t emitted = 0;
  for (;;) {
    emitted += TakeBlockBytes(buffer + emitted, count - emitted);
    if (emitted == count || m_done) break;
    const int64_t got = ReadBlock(m_block.data());
    if (got < 0) return -1;
    if (got == 0) {
      m_done = true;
      break;
    }
    // Ciphertext that is not whole blocks is truncated.
    if (got < static_cast<int64_t>(kPdfiumAesBlockSize)) return -1;
    ProcessBlock();
    // Only the last block carries padding, so the end is probed after each block.
    if (IsSourceAtEnd(Upstream()) == 1) {
      if (SourceHasError(Upstream())) return -1;
      const uint8_t pad = m_block[kPdfiumAesBlockSize - 1];
      if (pad == 0 || pad > kPdfiumAesBlockSize) return -1;
      // A pad of 5 leaves 11 bytes to hand out, a pad of 16 none.
      m_blockEnd -= pad;
      m_done = true;
    }
  }
  return static_cast<int64_t>(emitted);
}

DataSourceHandle MakeAesDecryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength) {
  if (!upstream || key == nullptr || keyLength == 0) return {};
  try {
    auto source = std::make_shared<CAesDecryptSource>(upstream);
    if (!source->Init(key, keyLength)) return {};
    return source;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeAesDecryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength) {
  out = MakeAesDecryptSource(upstream, key, keyLength);
  return out != nullptr;
}
