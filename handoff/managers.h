#pragma once
// The download managers Linkhaul can hand links to, and the automation
// classes of the eight older ones that are reached through components.
#include <optional>
#include <string_view>

#include "platform/components.h"

namespace linkhaul {

enum class Manager {
  FlashGet,
  FreeDownloadManager,
  ReGet,
  NetAnts,
  WellGet,
  HiDownload,
  MassDownloader,
  NetTransport,
  GetRight,
  // Reached over HTTP, a typed component or the clipboard; after the nine.
  Aria2,
  Motrix,
  InternetDownloadManager,
  JDownloader,
  Clipboard,
};

// The manager whose name equals name exactly (letter case counts).
std::optional<Manager> FindManager(std::string_view name);

inline const ComponentClass kFlashGetClass{"FlashGet", "FB5DA724-162B-11D3-8B9B-AA70B4B0B524",
                                           "FB5DA723-162B-11D3-8B9B-AA70B4B0B524"};
// Free Download Manager takes a list and a single link through different classes.
inline const ComponentClass kFdmListClass{"Free Download Manager", "83E6F60E-7147-4475-9DF6-5F1E237FE2CE",
                                          "42E8D680-A18B-4CAA-ACE0-18EA05E4A056"};
inline const ComponentClass kFdmLinkClass{"Free Download Manager", "959BA0A4-0893-48B4-8B02-BA0DA0A401FE",
                                          "454A4044-16EC-4D64-9069-C5B8832B7B55"};
// ReGet: A holds one link's values, B (list mode only) takes them from A.
inline const ComponentClass kReGetAClass{"ReGet", "16664846-0E00-11D2-8059-000000000000",
                                         "16661830-0D01-11D2-8059-000000000000"};
inline const ComponentClass kReGetBClass{"ReGet", "16664847-0E00-11D2-8059-000000000000",
                                         "16661840-0D01-11D2-8059-000000000000"};
inline const ComponentClass kNetAntsClass{"NetAnts", "57E91B42-F40A-11D1-B792-444553540000",
                                          "57E91B45-F40A-11D1-B792-444553540000"};
inline const ComponentClass kWellGetClass{"WellGet", "44874215-0336-4901-89A1-1604B8EE85D7",
                                          "E2A0F516-1948-4782-9C76-D3D4A8C06084"};
inline const ComponentClass kHiDownloadClass{"HiDownload", "A1E420C3-F75F-11D2-B3B9-0040F67455FE",
                                             "A1E420C1-F75F-11D2-B3B9-0040F67455FE"};
inline const ComponentClass kMassDownloaderClass{"Mass Downloader", "B4B3E991-B797-11D2-A832-006052058FA5",
                                                 "B4B3E990-B797-11D2-A832-006052058FA5"};
inline const ComponentClass kNetTransportClass{"Net Transport", "C56CB6B2-0D96-11D6-8C65-B2868B609932",
                                               "C56CB6B1-0D96-11D6-8C65-B2868B609932"};

// Method slots, counted from 1 after IUnknown's and IDispatch's seven
// methods. The managers publish no names for them; these say what each does.
namespace flashget {
constexpr int kAddLink = 3;  // (URL, text, referrer)
constexpr int kAddList = 4;  // (list by reference)
}  // namespace flashget
namespace fdm_list {
constexpr int kSetUrl = 2;
constexpr int kSetText = 4;
constexpr int kSetReferrer = 6;
constexpr int kAddLink = 7;    // takes the URL and text set last
constexpr int kShowList = 8;   // after the last link
}  // namespace fdm_list
namespace fdm_link {
constexpr int kSetUrl = 2;
constexpr int kSetText = 6;
constexpr int kSetReferrer = 8;
constexpr int kDownload = 9;
}  // namespace fdm_link
namespace reget_a {
constexpr int kDownload = 1;
constexpr int kSetUrl = 2;
constexpr int kSetReferrer = 4;
constexpr int kSetText = 10;
}  // namespace reget_a
namespace reget_b {
constexpr int kAddFrom = 1;  // (an A object): takes A's URL and text during the call
constexpr int kCommit = 2;
}  // namespace reget_b
namespace netants {
constexpr int kAddLink = 1;  // (URL, text, referrer)
constexpr int kAddList = 2;  // (list by reference)
}  // namespace netants
namespace wellget {
constexpr int kAddLink = 1;  // (URL, text, referrer)
constexpr int kAddList = 2;  // (list by value)
}  // namespace wellget
namespace hidownload {
constexpr int kAddLink = 1;  // (URL, text)
constexpr int kAddList = 2;  // (list by value)
}  // namespace hidownload
namespace mass_downloader {
constexpr int kAddLink = 1;  // (URL, text, referrer)
constexpr int kMark = 2;     // ("Begin.", "Begin.") before a list, ("End.", "End.") after it
}  // namespace mass_downloader
namespace net_transport {
constexpr int kAddLink = 1;  // (referrer, URL, text)
constexpr int kAddList = 2;  // (referrer, URL array, text array)
}  // namespace net_transport

// The file GetRight receives in list mode, in the current directory.
constexpr std::string_view kGetRightListFile = "URLS.lst";

}  // namespace linkhaul
