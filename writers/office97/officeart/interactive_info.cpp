/*
 * Reads and writes the container as nested records: the callback handles what lies inside the
 * outer header, first the fixed atom and then the macro name, an order both directions must share.
 */
#include "writers/office97/officeart/interactive_info.h"

namespace ppt97 {

void ReadInteractiveInfoContainer(InteractiveInfoContainer& container, const Stream& stream) {
  ReadRecord(stream, container.rh, kRecTypeInteractiveInfo, [&] {
    ReadFixedAtom(stream, container.atom, kRecTypeInteractiveInfoAtom, false);
    ReadCString(container.macroName, stream, false);
  }, false);
}

void WriteInteractiveInfoContainer(InteractiveInfoContainer& container, const Stream& stream) {
  WriteRecord(stream, container.rh, kRecTypeInteractiveInfo, [&] {
    WriteFixedAtom(stream, container.atom, kRecTypeInteractiveInfoAtom);
    WriteCString(container.macroName, stream);
  });
}

}  // namespace ppt97
