/*
 * Loads the shared library from paths built on the executable's own folder, binds its two entry
 * points and can tell which file was really loaded. Load has to succeed before either function
 * pointer is called. The destructor unloads the library, so the pointers and whatever was made
 * through them must be done with by then. Version depends on FilePath, which in turn depends on
 * createFactory.
 */
#include "tools/vantrel/host_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The library's file name (its SONAME) and where an installed program finds
// it relative to its own folder; both come from the build.
constexpr const char* kLibraryFileName = VANTREL_LIBRARY_FILE_NAME;
constexpr const char* kInstalledLibraryFolder = VANTREL_INSTALLED_LIBRARY_FOLDER;

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator and cuts a long path without an error, so a result that fills the
  // buffer is treated as a failure.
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
  // Absolute paths only, so the loader never searches elsewhere: beside the
  // program (the build tree), then the installed library folder.
  std::string path;
  std::string reason;
  for (const char* relative : {".", kInstalledLibraryFolder}) {
    path = folder + "/" + relative + "/" + kLibraryFileName;
    // RTLD_NOW makes an unresolved symbol fail here, where the next folder can still be tried, and
    // not at a later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) break;
    // dlerror describes the latest failure only, so its text is collected before the next attempt;
    // *error then gives the reason for both folders.
    const char* text = dlerror();
    if (!reason.empty()) reason += "; ";
    reason += text ? text : ("cannot load " + path);
  }
  if (!handle_) {
    *error = reason;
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

std::string HostLibrary::FilePath() const {
  Dl_info info {};
  // The loader is asked which file holds the function's address, so the answer is the file in use.
  if (!createFactory || dladdr(reinterpret_cast<void*>(createFactory), &info) == 0 || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

std::string HostLibrary::Version() const {
  std::string path = FilePath();
  // FilePath has resolved links where it could, so the name searched is normally the real file's;
  // one without ".so." gives an empty version.
  size_t at = path.rfind(".so.");
  return at == std::string::npos ? std::string() : path.substr(at + 4);
}
