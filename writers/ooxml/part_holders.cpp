#include "writers/ooxml/part_holders.h"

#include <map>

#include "writers/ooxml/opc_package.h"
#include <mutex>

namespace {

std::mutex& RegistryLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, COpcPackage*>& Registry() {
  static std::map<std::string, COpcPackage*> holders;
  return holders;
}

}  // namespace

void CPartHolders::Register(const std::string& folder, COpcPackage* package) {
  if (folder.empty() || !package) return;
  std::lock_guard<std::mutex> lock(RegistryLock());
  Registry()[folder] = package;
}

void CPartHolders::Unregister(const std::string& folder) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  Registry().erase(folder);
}

bool CPartHolders::IsHeld(const std::string& folder) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  return Registry().count(folder) != 0;
}

void CPartHolders::WillWriteFile(const std::string& folder, const std::wstring& partPath) {
  WithHolder(folder, [&](COpcPackage& package) {
    package.KeepAsFile(partPath);
    return true;
  });
}

bool CPartHolders::WithHolder(const std::string& folder, const std::function<bool(COpcPackage&)>& hold) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  auto found = Registry().find(folder);
  if (found == Registry().end()) return false;
  return hold(*found->second);
}
