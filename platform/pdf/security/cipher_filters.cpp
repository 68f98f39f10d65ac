#include "platform/pdf/security/cipher_filters.h"

#include <algorithm>

#include "platform/pdf/security/secure_memory.h"

namespace {

constexpr size_t kBlock = kPdfiumAesBlockSize;

bool IsAesKeySize(size_t size) { return size == 16 || size == 32; }

// Collects data into the partial block and calls onBlock for each block
// completed; stops early when onBlock returns false.
template <typename OnBlock>
void ForEachBlock(PdfiumAesBlock& block, size_t& filled, const uint8_t* data, size_t size, OnBlock onBlock) {
  while (size > 0) {
    const size_t take = std::min(size, kBlock - filled);
    std::copy_n(data, take, block.begin() + static_cast<ptrdiff_t>(filled));
    filled += take;
    data += take;
    size -= take;
    if (filled < kBlock) return;
    filled = 0;
    if (!onBlock()) return;
  }
}

}  // namespace

CPdfiumRc4Filter::CPdfiumRc4Filter(std::span<const uint8_t> key) {
  if (!m_rc4.SetKey(key.data(), key.size())) StopDamaged();
}

void CPdfiumRc4Filter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (IsEOF() || size == 0) return;
  const size_t start = out.size();
  const size_t take = Claim(out, size);
  out.insert(out.end(), data, data + take);
  m_rc4.Crypt(out.data() + start, take);
}

void CPdfiumRc4Filter::FilterFinish(std::vector<uint8_t>& out) {
  if (!IsEOF()) StopAtEnd();
}

CPdfiumAesDecryptFilter::CPdfiumAesDecryptFilter(std::span<const uint8_t> key) {
  if (!IsAesKeySize(key.size()) || !m_aes.SetKey(key.data(), key.size(), CPdfiumAes::Direction::kDecrypt)) {
    StopDamaged();
  }
}

CPdfiumAesDecryptFilter::~CPdfiumAesDecryptFilter() {
  PdfiumSecureZero(m_pending.data(), m_pending.size());
  PdfiumSecureZero(m_last.data(), m_last.size());
}

void CPdfiumAesDecryptFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  ForEachBlock(m_pending, m_pendingSize, data, size, [&] {
    if (!m_haveIv) {
      m_aes.SetIV(m_pending.data());
      m_haveIv = true;
      return true;
    }
    // The block before this one is now known not to be the last.
    if (m_haveLast && !Emit(out, m_last.data(), kBlock)) return false;
    m_aes.ProcessCbc(m_pending.data(), m_last.data(), kBlock);
    m_haveLast = true;
    return true;
  });
}

void CPdfiumAesDecryptFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (m_pendingSize != 0) {
    // Cut inside a block: the held-back block cannot be told apart from a
    // padded one, so it is dropped with the partial bytes.
    StopDamaged();
    return;
  }
  if (m_haveLast) {
    const size_t pad = m_last[kBlock - 1];
    if (pad >= 1 && pad <= kBlock) {
      Emit(out, m_last.data(), kBlock - pad);
    } else {
      NoteDamage();
      Emit(out, m_last.data(), kBlock);
    }
    m_haveLast = false;
  }
  if (!IsEOF()) StopAtEnd();
}

CPdfiumAesEncryptFilter::CPdfiumAesEncryptFilter(std::span<const uint8_t> key, const PdfiumAesBlock& iv) : m_iv(iv) {
  if (!IsAesKeySize(key.size()) || !m_aes.SetKey(key.data(), key.size(), CPdfiumAes::Direction::kEncrypt)) {
    StopDamaged();
    return;
  }
  m_aes.SetIV(m_iv.data());
}

CPdfiumAesEncryptFilter::~CPdfiumAesEncryptFilter() { PdfiumSecureZero(m_pending.data(), m_pending.size()); }

void CPdfiumAesEncryptFilter::EmitIv(std::vector<uint8_t>& out) {
  if (m_ivSent) return;
  m_ivSent = true;
  Emit(out, m_iv.data(), kBlock);
}

void CPdfiumAesEncryptFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  EmitIv(out);
  ForEachBlock(m_pending, m_pendingSize, data, size, [&] {
    PdfiumAesBlock cipher;
    m_aes.ProcessCbc(m_pending.data(), cipher.data(), kBlock);
    return Emit(out, cipher.data(), kBlock);
  });
}

void CPdfiumAesEncryptFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  EmitIv(out);
  const uint8_t pad = static_cast<uint8_t>(kBlock - m_pendingSize);
  std::fill(m_pending.begin() + static_cast<ptrdiff_t>(m_pendingSize), m_pending.end(), pad);
  PdfiumAesBlock cipher;
  m_aes.ProcessCbc(m_pending.data(), cipher.data(), kBlock);
  m_pendingSize = 0;
  if (Emit(out, cipher.data(), kBlock)) StopAtEnd();
}
