#pragma once
// The download managers that the options window offers and the names that a
// setting may hold.
#include <array>
#include <string_view>

namespace linkhaul {

// The manager list's entries, in the order the user sees them.
constexpr std::array<std::string_view, 13> kManagerListEntries = {
    "FlashGet",     "Free Download Manager", "ReGet",  "NetAnts",
    "HiDownload",   "Mass Downloader",       "Net Transport", "GetRight",
    "aria2",        "Motrix",                "Internet Download Manager", "JDownloader",
    "Clipboard",
};

// Every name the hand-off knows; WellGet is reachable only through the file.
constexpr std::array<std::string_view, 14> kManagerNames = {
    "FlashGet",   "Free Download Manager", "ReGet",         "NetAnts",  "WellGet",
    "HiDownload", "Mass Downloader",       "Net Transport", "GetRight",
    "aria2",      "Motrix",                "Internet Download Manager", "JDownloader",
    "Clipboard",
};

// The manager to make current for a DLManager setting: the setting itself
// when it names a manager exactly (letter case counts), FlashGet otherwise.
std::string_view PreselectedManager(std::string_view dlManager);

// What an installed manager's entry shows after its name.
constexpr std::string_view kInstalledMark = " (installed)";

// The manager an entry's text names: the text without the installed mark.
std::string_view ManagerOfEntry(std::string_view entry);

// Whether name is one of the list's entries.
bool IsManagerListEntry(std::string_view name);

}  // namespace linkhaul
