// The manifests that tell the browsers where the host is and which
// extension may talk to it.
#include <gtest/gtest.h>

#include "native_host/host_install.h"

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

}  // namespace
}  // namespace linkhaul::host
