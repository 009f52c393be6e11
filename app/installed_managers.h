#pragma once
// Which download managers this machine has: a component class registered,
// GetRight's program where the settings say, an RPC or Click'n'Load port
// that answers within a short time. The clipboard is always there.
#include <functional>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "settings/settings.h"

namespace linkhaul {

// How long a port may take to answer the check.
constexpr unsigned kInstalledCheckTimeoutMs = 1500;

struct ManagerProbes {
  std::function<bool(const std::string& classId)> ClassRegistered;
  std::function<bool(const std::string& path)> FileExists;
  // The server's answer; throws HttpError when none came.
  std::function<HttpResponse(const HttpRequest& request)> Send;
};

// The options window's entries whose manager is found, in list order.
// Never throws: a probe that fails counts as not found.
std::vector<std::string> InstalledManagers(const Settings& settings, const ManagerProbes& probes);

}  // namespace linkhaul
