#pragma once

// The namespace names a Pages '09 main document declares on its root:
// the three Apple namespaces of the Pages '09 XML file format (document
// level, shared format elements, their attributes) and the W3C XML Schema
// instance namespace that carries xsi:type.

namespace sf {

inline constexpr char kSlNamespace[] = "http://developer.apple.com/namespaces/sl";
inline constexpr char kSfNamespace[] = "http://developer.apple.com/namespaces/sf";
inline constexpr char kSfaNamespace[] = "http://developer.apple.com/namespaces/sfa";
inline constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

// The version and generator the root element names.
inline constexpr char kSlVersion[] = "92008102400";
inline constexpr char kSlGenerator[] = "slingshot";

}  // namespace sf
