/*
 * Checks the entries of the manager list one after another and keeps the names whose manager shows
 * a sign of being there. Each name becomes a Manager value, which selects the probe: a registered
 * class, an existing program file or an HTTP answer. The probes come from the caller, and a
 * failure travels as an exception up to the loop. Because the checks run in sequence, the waits
 * for silent ports add up.
 */
#include "app/installed_managers.h"

#include <exception>
#include <optional>
#include <string_view>

#include "app/manager_names.h"
#include "base/ascii.h"
#include "base/command_line.h"
#include "handoff/aria2_rpc.h"
#include "handoff/click_and_load.h"
#include "handoff/current_managers.h"
#include "handoff/managers.h"
#include "platform/link_transmitter.h"

namespace linkhaul {
namespace {

bool Registered(const ComponentClass& componentClass, const ManagerProbes& probes) {
  return probes.ClassRegistered(componentClass.ClassId);
}

HttpRequest Probe(const std::string& host, int port, std::string_view path) {
  HttpRequest request;
  request.Method = "GET";
  request.Host = host;
  request.Port = port;
  request.Path = std::string(path);
  request.TimeoutMs = kInstalledCheckTimeoutMs;
  return request;
}

// Any answer at all: aria2 answers a GET of its RPC path with an error.
bool RpcAnswers(Manager manager, const Settings& settings, const ManagerProbes& probes) {
  const RpcEndpoint endpoint = RpcEndpointOf(manager, settings);
  // The response is dropped on purpose. Send throws when no answer came, so the return below is
  // reached only after one.
  probes.Send(Probe(endpoint.Host, endpoint.Port, kAria2RpcPath));
  return true;
}

bool Found(Manager manager, const Settings& settings, const ManagerProbes& probes) {
  switch (manager) {
    case Manager::FlashGet: return Registered(kFlashGetClass, probes);
    case Manager::FreeDownloadManager: return Registered(kFdmListClass, probes);
    case Manager::ReGet: return Registered(kReGetAClass, probes);
    case Manager::NetAnts: return Registered(kNetAntsClass, probes);
    case Manager::WellGet: return Registered(kWellGetClass, probes);
    case Manager::HiDownload: return Registered(kHiDownloadClass, probes);
    case Manager::MassDownloader: return Registered(kMassDownloaderClass, probes);
    case Manager::NetTransport: return Registered(kNetTransportClass, probes);
    case Manager::GetRight: {
      // The setting is read as a command line: its first argument is the program, and quotes keep
      // a path with spaces whole. A blank setting gives no program and skips the file check.
      const std::string program = GetArg(1, TrimSpaces(settings.PathGetRight));
      return !program.empty() && probes.FileExists(program);
    }
    case Manager::Aria2:
    case Manager::Motrix: return RpcAnswers(manager, settings, probes);
    case Manager::InternetDownloadManager: return probes.ClassRegistered(kLinkTransmitterClassId);
    case Manager::JDownloader:
      // Unlike the RPC check, this one looks at the body, so another server answering on that port
      // does not count as JDownloader.
      return IsClickAndLoadCheckAnswer(
          probes.Send(Probe("127.0.0.1", kClickAndLoadPort, kClickAndLoadCheckPath)).Body);
    case Manager::Clipboard: return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> InstalledManagers(const Settings& settings, const ManagerProbes& probes) {
  std::vector<std::string> installed;
  for (const std::string_view name : kManagerListEntries) {
    // The try stands inside the loop so that a failing probe costs only its own entry and the
    // later ones are still checked.
    try {
      const std::optional<Manager> manager = FindManager(name);
      if (manager && Found(*manager, settings, probes)) installed.emplace_back(name);
    } catch (const std::exception&) {
      // not found
    }
  }
  return installed;
}

}  // namespace linkhaul
