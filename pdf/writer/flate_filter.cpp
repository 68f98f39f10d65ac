/*
 * Wraps a source in a deflating one and names the filter that undoes it. Encode and the
 * level-taking subclass share EncodeAtLevel, which leaves the decode parameters empty.
 */
#include "pdf/writer/flate_filter.h"

#include <new>

#include "pdf/writer/deflate_source.h"

CFlateFilter::CFlateFilter(bool allowOnFiltered) : CStreamFilter(allowOnFiltered, "FlateDecode") {}

// -1 selects zlib's default level.
CEncodedStream CFlateFilter::Encode(const DataSourceHandle& source) const { return EncodeAtLevel(source, -1); }

CEncodedStream CFlateFilter::EncodeAtLevel(const DataSourceHandle& source, int level) const {
  CEncodedStream result;
  result.data = MakeDeflateSource(source, level);
  result.filterName = GetFilterName();
  return result;
}

std::shared_ptr<CFlateFilter> MakeFlateFilter(bool allowOnFiltered) {
  try {
    // Running out of memory gives an empty handle instead of an exception.
    return std::make_shared<CFlateFilter>(allowOnFiltered);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
