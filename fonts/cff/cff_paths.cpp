#include "fonts/cff/cff_paths.h"

namespace cff {

std::string ChangeExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    return path.substr(0, dot) + "." + extension;
  }
  return path + "." + extension;
}

}  // namespace cff
