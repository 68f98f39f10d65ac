#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Overwrites size bytes with zeros in a way the compiler may not drop; used
// for keys, padded passwords and cipher states once they are no longer needed.
void PdfiumSecureZero(void* data, size_t size);

// Secret bytes (a key or a password) that are wiped when replaced and when
// they go out of scope. Copies are independent and wiped likewise.
class CPdfiumSecretBytes {
 public:
  CPdfiumSecretBytes() = default;
  explicit CPdfiumSecretBytes(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}
  // Takes over the vector's storage (no unwiped copy is left behind).
  explicit CPdfiumSecretBytes(std::vector<uint8_t>&& bytes) : m_bytes(std::move(bytes)) {}
  CPdfiumSecretBytes(const CPdfiumSecretBytes& other) : m_bytes(other.m_bytes) {}
  CPdfiumSecretBytes& operator=(const CPdfiumSecretBytes& other);
  ~CPdfiumSecretBytes() { Clear(); }

  // Wipes the bytes held and takes a copy of `bytes`.
  void Assign(std::span<const uint8_t> bytes);
  // Wipes and empties.
  void Clear();

  std::span<const uint8_t> Get() const { return m_bytes; }
  bool IsEmpty() const { return m_bytes.empty(); }
  size_t GetSize() const { return m_bytes.size(); }
  // The vector itself, for functions that fill it; it is wiped with the rest.
  std::vector<uint8_t>* GetMutable() { return &m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};
