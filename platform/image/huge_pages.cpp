#include "platform/image/huge_pages.h"

#include "platform/sysbase/huge_pages.h"

namespace image {

void AdviseHugePages(void* bytes, size_t size) { sysbase::AdviseHugePages(bytes, size); }

}  // namespace image
