/*
 * Gives the keys of an object record one spelling each, shared by the code that fills a record and
 * the code that reads a key back from it.
 */
#pragma once
// The names of an object record's groups of fields on the wire (web/PROTOCOL.md).

namespace bridge {

inline constexpr const char* kParent = "parent";
inline constexpr const char* kIndex = "index";
inline constexpr const char* kName = "name";
inline constexpr const char* kActive = "active";
inline constexpr const char* kPose = "pose";
// True for an object with a widget on it or on a walked descendant.
inline constexpr const char* kUi = "ui";
inline constexpr const char* kButton = "button";
inline constexpr const char* kText = "text";
inline constexpr const char* kImage = "image";
inline constexpr const char* kSlider = "slider";
inline constexpr const char* kToggle = "toggle";
inline constexpr const char* kInput = "input";
inline constexpr const char* kScroll = "scroll";
inline constexpr const char* kJoystick = "joystick";
inline constexpr const char* kRenderer = "renderer";
inline constexpr const char* kCamera = "camera";

}  // namespace bridge
