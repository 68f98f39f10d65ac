#pragma once

// ReleaseInterface: releases the interface a pointer holds, when there is
// one; the pointer itself is left as it is.

template <class Interface>
void ReleaseInterface(Interface** pointer) {
  if (pointer && *pointer) (*pointer)->Release();
}
