/*
 * Supplies the block handling that the encrypting and decrypting sources share. Their Fill loops
 * take processed bytes from m_block and, once it is empty, refill it with ReadBlock and run
 * ProcessBlock. Init must succeed before that.
 */
#include "pdf/writer/aes_source.h"

#include <algorithm>
#include <cstring>
#include <utility>

CAesSource::CAesSource(DataSourceHandle upstream, CPdfiumAes::Direction direction)
    : CFilterSource(std::move(upstream)), m_direction(direction) {}

bool CAesSource::Init(const uint8_t* key, size_t keyLength) { return m_aes.SetKey(key, keyLength, m_direction); }

int64_t CAesSource::ReadBlock(uint8_t* block) {
  size_t have = 0;
  while (have < kPdfiumAesBlockSize) {
    const int64_t got = ReadSource(Upstream(), block + have, kPdfiumAesBlockSize - have);
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  // The loop stops alike for end and failure; this tells them apart.
  if (SourceHasError(Upstream())) return -1;
  return static_cast<int64_t>(have);
}

size_t CAesSource::TakeBlockBytes(uint8_t* out, size_t room) {
  if (m_blockRead >= m_blockEnd) return 0;
  const size_t n = std::min(room, m_blockEnd - m_blockRead);
  std::memcpy(out, m_block.data() + m_blockRead, n);
  m_blockRead += n;
  return n;
}

void CAesSource::ProcessBlock() {
  m_aes.ProcessCbc(m_block.data(), m_block.data(), kPdfiumAesBlockSize);
  m_blockRead = 0;
  m_blockEnd = kPdfiumAesBlockSize;
}
