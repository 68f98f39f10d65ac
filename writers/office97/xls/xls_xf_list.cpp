#include "writers/office97/xls/xls_xf_list.h"

#include "writers/office97/xls/biff_xf.h"

namespace xls97 {

namespace {

// BIFF8 XF indexes are 12 bits in a Style record's reference and 16 bits in
// a cell; cells take at most this many.
constexpr size_t kMaxXfs = 4050;

}  // namespace

uint16_t CXlsXfList::FindOrAdd(const std::shared_ptr<CBiffXf>& xf) {
  if (!xf) return 0;
  for (size_t i = 0; i < xfs.size(); ++i) {
    if (xfs[i] && xfs[i]->bytes == xf->bytes) return static_cast<uint16_t>(i);
  }
  if (xfs.size() >= kMaxXfs) return 15;
  xfs.push_back(xf);
  return static_cast<uint16_t>(xfs.size() - 1);
}

}  // namespace xls97
