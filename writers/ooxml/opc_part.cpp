/*
 * Saves an XML part into the memory of the package that holds its working folder, or into a file
 * below that folder.
 */
#include "writers/ooxml/opc_part.h"

#include <utility>

#include "writers/ooxml/opc_package.h"
#include "writers/ooxml/part_holders.h"
#include "writers/ooxml/part_path.h"

COpcPart::COpcPart(std::wstring folder, std::wstring name)
    : COpcXmlPart(true, {}), folder_(std::move(folder)), name_(std::move(name)) {}

bool COpcPart::Save(const std::wstring& workingFolder) {
  std::string root;
  std::string relative;
  const std::wstring full = GetFullPath();
  GetPartPaths(workingFolder, full, &root, &relative);
  if (CPartHolders::IsHeld(root)) {
    // Printed outside the registry's lock: parts of other packages save
    // meanwhile.
    std::vector<uint8_t> bytes;
    PrintInto(&bytes);
    // HoldPart can refuse the print, and the save then goes on to the file; SaveBelow gets only
    // the paths, so the moved bytes are not needed again.
    if (CPartHolders::WithHolder(root,
                                 [&](COpcPackage& package) { return package.HoldPart(full, std::move(bytes)); }))
      return true;
  }
  return SaveBelow(root, relative);
}
