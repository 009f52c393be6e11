#pragma once
// The pages handed to Linkhaul: one file each, "page-<16 hex digits>.html",
// in the host's folder. Linkhaul reads its page some time after it starts
// (later still when its options window waits for the user), so a page file
// stays until it is a day old and a later hand-over removes it.
#include <chrono>
#include <string>
#include <string_view>

#include "native_host/host_services.h"

namespace linkhaul::host {

constexpr std::chrono::hours kPageFileLifetime{24};

// Saves html, after a UTF-8 byte order mark, under a new name in folder and
// returns the file's path. Throws linkhaul::Error.
std::string SavePageFile(HostServices& services, const std::string& folder, std::string_view html);

// Removes the page files in folder modified more than kPageFileLifetime
// ago; other files, and files that cannot be removed, stay.
void RemoveOldPageFiles(HostServices& services, const std::string& folder);

bool IsPageFileName(std::string_view name);

}  // namespace linkhaul::host
