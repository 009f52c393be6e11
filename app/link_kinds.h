#pragma once
// The kinds of file the options window checks in one go, each a set of
// extensions (the README lists them).
#include <array>
#include <optional>
#include <string_view>

namespace linkhaul {

enum class LinkKind { Archives, Programs, Documents, Pictures, Audio, Video };

inline constexpr std::array<LinkKind, 6> kLinkKinds = {LinkKind::Archives,  LinkKind::Programs, LinkKind::Documents,
                                                       LinkKind::Pictures, LinkKind::Audio,    LinkKind::Video};

// "Archives", "Programs", ...: the kind's name in the window.
std::string_view KindName(LinkKind kind);

// The kind of a file extension, letter case ignored; none for the rest.
std::optional<LinkKind> KindOfExtension(std::string_view extension);

}  // namespace linkhaul
