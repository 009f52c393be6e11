#pragma once
// The kinds of file the options window checks in one go, each a set of
// extensions (the README lists them).
#include <array>
#include <optional>
#include <string_view>

namespace linkhaul {

enum class FileKind { Archives, Programs, Documents, Pictures, Audio, Video };

inline constexpr std::array<FileKind, 6> kFileKinds = {FileKind::Archives, FileKind::Programs, FileKind::Documents,
                                                       FileKind::Pictures, FileKind::Audio,    FileKind::Video};

// "Archives", "Programs", ...: the kind's name in the window.
std::string_view KindName(FileKind kind);

// The kind of a file extension, letter case ignored; none for the rest.
std::optional<FileKind> KindOfExtension(std::string_view extension);

}  // namespace linkhaul
