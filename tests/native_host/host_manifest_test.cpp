// The manifests that tell the browsers where the host is and which
// extension may talk to it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "native_host/host_install.h"
#include "native_host/json_reader.h"

namespace linkhaul::host {
namespace {

TEST(HostManifest, ChromiumsNamesTheExtensionsOrigin) {
  EXPECT_EQ(ChromiumHostManifest("C:\\Tools\\J\xC3\xBCrgen's Linkhaul\\linkhaul-host.exe"),
            "{\n"
            "  \"name\": \"org.linkhaul.host\",\n"
            "  \"description\": \"Linkhaul: hands a page's links to the download manager\",\n"
            "  \"path\": \"C:\\\\Tools\\\\J\\u00fcrgen's Linkhaul\\\\linkhaul-host.exe\",\n"
            "  \"type\": \"stdio\",\n"
            "  \"allowed_origins\": [\"chrome-extension://ddelmblnoemmphoohneehkalldjcbnmn/\"]\n"
            "}\n");
}

TEST(HostManifest, FirefoxsNamesTheExtensionsId) {
  EXPECT_EQ(FirefoxHostManifest("/opt/linkhaul/linkhaul-host"),
            "{\n"
            "  \"name\": \"org.linkhaul.host\",\n"
            "  \"description\": \"Linkhaul: hands a page's links to the download manager\",\n"
            "  \"path\": \"/opt/linkhaul/linkhaul-host\",\n"
            "  \"type\": \"stdio\",\n"
            "  \"allowed_extensions\": [\"linkhaul@linkhaul.org\"]\n"
            "}\n");
}

// Firefox lets the host talk only to the extension whose id its manifest
// names: the id the installer writes must be the one the extension declares.
TEST(HostManifest, FirefoxsIdIsTheOneTheExtensionDeclares) {
  std::ifstream in(LH_EXTENSION_MANIFEST, std::ios::binary);
  ASSERT_TRUE(in) << LH_EXTENSION_MANIFEST;
  const std::string manifest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // browser_specific_settings.gecko holds strings only: read as an object of its own.
  const std::size_t gecko = manifest.find("\"gecko\"");
  ASSERT_NE(gecko, std::string::npos);
  const std::size_t open = manifest.find('{', gecko);
  const std::size_t close = manifest.find('}', open);
  ASSERT_NE(close, std::string::npos);
  const JsonObject settings = ParseJsonObject(std::string_view(manifest).substr(open, close + 1 - open));
  ASSERT_EQ(settings.count("id"), 1u);
  EXPECT_EQ(settings.at("id").text, kFirefoxExtensionId);
}

}  // namespace
}  // namespace linkhaul::host
