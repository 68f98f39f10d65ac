/*
 * Pulls bytes from an upstream source and encrypts them in place, carrying the cipher state from
 * one read to the next. Init must succeed before the first Fill, which the factory sees to.
 */
#include "pdf/writer/rc4_source.h"

#include <new>
#include <utility>

CRc4Source::CRc4Source(DataSourceHandle upstream) : CFilterSource(std::move(upstream)) {}

bool CRc4Source::Init(const uint8_t* key, size_t keyLength) { return m_rc4.SetKey(key, keyLength); }

int64_t CRc4Source::Fill(uint8_t* buffer, size_t count) {
  const int64_t got = ReadSource(Upstream(), buffer, count);
  if (got > 0) {
    m_rc4.Crypt(buffer, static_cast<size_t>(got));
    return got;
  }
  // A read that gives nothing may be the end or a failure; asking the upstream keeps an error from
  // passing as a normal end.
  return SourceHasError(Upstream()) ? -1 : 0;
}

DataSourceHandle MakeRc4Source(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength) {
  if (!upstream || key == nullptr || keyLength == 0) return {};
  try {
    auto source = std::make_shared<CRc4Source>(upstream);
    // A refused key drops the source here, so callers do not receive one without a key stream.
    if (!source->Init(key, keyLength)) return {};
    return source;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeRc4Source(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength) {
  out = MakeRc4Source(upstream, key, keyLength);
  return out != nullptr;
}
