#include "tools/vantrel/host_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

HostLibrary::~HostLibrary() {
  if (handle_) dlclose(handle_);
}

bool HostLibrary::Load(std::string* error) {
  std::string folder = ExecutableFolder();
  if (folder.empty()) {
    *error = "cannot find the folder of this program";
    return false;
  }
  // An absolute path: the loader never searches elsewhere for the library.
  std::string path = folder + "/libvantrel.so";
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* text = dlerror();
    *error = text ? text : ("cannot load " + path);
    return false;
  }
  createFactory = reinterpret_cast<CreateFactoryFunction>(dlsym(handle_, kCreateFactorySymbol));
  getLastError = reinterpret_cast<GetPdfLastErrorFunction>(dlsym(handle_, kGetPdfLastErrorSymbol));
  if (!createFactory || !getLastError) {
    *error = path + " lacks " + kCreateFactorySymbol + " or " + kGetPdfLastErrorSymbol;
    return false;
  }
  return true;
}
