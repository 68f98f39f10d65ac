#include "writers/ooxml/opc_part.h"

#include <utility>

#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_package.h"
#include "writers/ooxml/part_holders.h"

COpcPart::COpcPart(std::wstring folder, std::wstring name)
    : COpcXmlPart(true, {}), folder_(std::move(folder)), name_(std::move(name)) {}

bool COpcPart::Save(const std::wstring& workingFolder) {
  std::string root;
  std::string relative;
  WideToUtf8(workingFolder.data(), workingFolder.size(), &root);
  std::wstring full = GetFullPath();
  WideToUtf8(full.data(), full.size(), &relative);
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  if (CPartHolders::IsHeld(root)) {
    // Printed outside the registry's lock: parts of other packages save
    // meanwhile.
    std::vector<uint8_t> bytes;
    PrintInto(&bytes);
    if (CPartHolders::WithHolder(root,
                                 [&](COpcPackage& package) { return package.HoldPart(full, std::move(bytes)); }))
      return true;
  }
  return SaveBelow(root, relative);
}
