#pragma once

// Removes a file, or a folder with everything in it, without following
// symbolic links; a path that does not exist is left alone.

#include <string>

void RemovePath(const std::string& path);
