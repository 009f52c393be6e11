#pragma once
// The download managers that the options window offers and the names that a
// setting may hold.
#include <array>
#include <string_view>

namespace linkhaul {

// The manager list's entries, in the order the user sees them.
constexpr std::array<std::string_view, 8> kManagerListEntries = {
    "FlashGet", "Free Download Manager", "ReGet",          "NetAnts",
    "HiDownload", "Mass Downloader",    "Net Transport", "GetRight",
};

// Every name the hand-off knows; WellGet is reachable only through the file.
constexpr std::array<std::string_view, 9> kManagerNames = {
    "FlashGet",   "Free Download Manager", "ReGet",         "NetAnts",  "WellGet",
    "HiDownload", "Mass Downloader",       "Net Transport", "GetRight",
};

// The manager to make current for a DLManager setting: the setting itself
// when it names a manager exactly (letter case counts), FlashGet otherwise.
std::string_view PreselectedManager(std::string_view dlManager);

// Whether name is one of the list's eight entries.
bool IsManagerListEntry(std::string_view name);

}  // namespace linkhaul
