#pragma once
// JDownloader's Click'n'Load interface on port 9666: the check that it runs
// and the form that adds a list of links.
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

constexpr int kClickAndLoadPort = 9666;
constexpr std::string_view kClickAndLoadCheckPath = "/jdcheck.js";
constexpr std::string_view kClickAndLoadAddPath = "/flash/add";
constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// Whether the answer to the check is JDownloader's ("jdownloader=true").
bool IsClickAndLoadCheckAnswer(std::string_view body);

// The form for /flash/add: urls, the addresses one per line (CR LF), and
// source, the page, form-encoded.
std::string ClickAndLoadAddForm(const std::vector<std::string_view>& urls, std::string_view source);

// text as application/x-www-form-urlencoded writes it: space as "+", every
// byte but ASCII letters, digits and "*-._" as %XX.
std::string FormEncode(std::string_view text);

}  // namespace linkhaul
