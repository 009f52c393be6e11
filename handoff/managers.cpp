/*
 * Turns a manager's name into its enum value by searching a constant table from the top. "aria2"
 * is found, while "Aria2" gives nullopt.
 */
#include "handoff/managers.h"

#include <array>
#include <utility>

namespace linkhaul {

std::optional<Manager> FindManager(std::string_view name) {
  // Raise the count along with a new row. Too many rows do not compile, but a count too high
  // leaves an empty-named entry that an empty name would match.
  static constexpr std::array<std::pair<std::string_view, Manager>, 14> kNames{{
      {"FlashGet", Manager::FlashGet},
      {"Free Download Manager", Manager::FreeDownloadManager},
      {"ReGet", Manager::ReGet},
      {"NetAnts", Manager::NetAnts},
      {"WellGet", Manager::WellGet},
      {"HiDownload", Manager::HiDownload},
      {"Mass Downloader", Manager::MassDownloader},
      {"Net Transport", Manager::NetTransport},
      {"GetRight", Manager::GetRight},
      {"aria2", Manager::Aria2},
      {"Motrix", Manager::Motrix},
      {"Internet Download Manager", Manager::InternetDownloadManager},
      {"JDownloader", Manager::JDownloader},
      {"Clipboard", Manager::Clipboard},
  }};
  for (const auto& [text, manager] : kNames) {
    if (name == text) return manager;
  }
  return std::nullopt;
}

}  // namespace linkhaul
