#pragma once

// CPartHolders: the packages that keep their XML parts in memory until the
// save, by working folder. A part saved below the working folder of one of
// them is handed to that package instead of written there, so that a
// conversion makes and removes no file for it.

#include <functional>
#include <string>

class COpcPackage;

class CPartHolders {
 public:
  // `package` holds the parts saved below `folder` (UTF-8, as the parts
  // are given it) until Unregister.
  static void Register(const std::string& folder, COpcPackage* package);
  static void Unregister(const std::string& folder);
  // Whether a package holds the parts of `folder`.
  static bool IsHeld(const std::string& folder);
  // The part `partPath` below `folder` is about to be written to its file
  // by the part itself: the package that holds the parts of `folder` lets
  // go of its held print, holds none from now on, and makes the folders
  // the file goes in.
  static void WillWriteFile(const std::string& folder, const std::wstring& partPath);
  // Runs `hold` with the package that holds the parts of `folder`, under
  // the registry's lock (the package stays registered meanwhile); false,
  // without running it, when no package holds them.
  static bool WithHolder(const std::string& folder, const std::function<bool(COpcPackage&)>& hold);
};
