/*
 * Maps extensions to kinds and kinds to window names through one constant table. Both lookups walk
 * it from the top, so a kind without a row there has no name and matches no extension.
 */
#include "app/file_kinds.h"

#include "base/ascii.h"

namespace linkhaul {
namespace {

struct KindExtensions {
  FileKind Kind;
  std::string_view Name;
  // Separated by spaces, lower case, one space at either end.
  std::string_view Extensions;
};

constexpr std::array<KindExtensions, 6> kKindExtensions = {{
    {FileKind::Archives, "Archives", " zip rar 7z tar gz tgz bz2 tbz2 xz txz zst lz lzma z cab arj lzh ace iso "},
    {FileKind::Programs, "Programs", " exe msi msix appx bat cmd com scr jar apk dmg pkg deb rpm appimage run bin "},
    {FileKind::Documents, "Documents", " pdf doc docx odt rtf txt xls xlsx ods csv ppt pptx odp epub djvu chm ps md "},
    {FileKind::Pictures, "Pictures", " jpg jpeg png gif bmp tif tiff webp svg ico psd heic avif "},
    {FileKind::Audio, "Audio", " mp3 wav flac ogg oga opus m4a aac wma mid midi aif aiff ape "},
    {FileKind::Video, "Video", " mp4 m4v mkv avi mov wmv flv webm mpg mpeg ogv 3gp ts vob "},
}};

}  // namespace

std::string_view KindName(FileKind kind) {
  for (const KindExtensions& entry : kKindExtensions) {
    if (entry.Kind == kind) return entry.Name;
  }
  return {};
}

std::optional<FileKind> KindOfExtension(std::string_view extension) {
  // A space inside would let "zip rar" match two neighbouring words of a row as if they were one
  // extension.
  if (extension.empty() || extension.find(' ') != std::string_view::npos) return std::nullopt;
  // The added spaces make the search match whole words: "ar" becomes " ar ", which is not found
  // inside " rar " or " tar ".
  const std::string word = " " + AsciiLowerCopy(extension) + " ";
  for (const KindExtensions& entry : kKindExtensions) {
    if (entry.Extensions.find(word) != std::string_view::npos) return entry.Kind;
  }
  return std::nullopt;
}

}  // namespace linkhaul
