#pragma once

// CBulletInfo: the bullet a paragraph starts with, as the bullet test
// found it; empty and not a bullet when fresh.

#include <string>

struct CBulletInfo {
  std::wstring fontName;
  std::wstring bulletText;
  bool isBullet = false;
};
