// Pages no browser saves on purpose: binary files and NUL bytes, a gibibyte
// that never closes its anchor, a hundred thousand anchors, very long URLs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "handoff/url_list.h"
#include "links/extract_links.h"
#include "sort/sort_links.h"
#include "support/heap_peak.h"
#include "support/large_input.h"
#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using ::testing::StartsWith;
using test::TempFolder;

const std::string kPageUrl = "http://host/dir/page.html";

LinkList Extract(const std::string& path, std::size_t chunkSize = kExtractChunkSize) {
  LinkList list;
  ExtractLinks(kPageUrl, path, LinkFilter{}, list, chunkSize);
  return list;
}

// The same bytes on every run and platform.
std::string Noise(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(HostilePages, AnchorsAmidBinaryBytesComeOutAsABrowserReadsThem) {
  TempFolder temp;
  std::string noise = Noise(3 * kExtractChunkSize, 8);
  for (char& c : noise) {
    if (c == '<') c = '\0';  // no marker by chance
  }
  const std::string nulAnchor = std::string("<a href=\"n\0l.zip\">n\0l</a>", 25);
  // The second anchor straddles the first chunk boundary.
  const std::string page = noise.substr(0, 1000) + "<a href=\"one.zip\">one</a>" +
                           noise.substr(1000, kExtractChunkSize - 1000 - 30) + "<A HREF='two.zip'>two</A>" +
                           noise.substr(kExtractChunkSize) + nulAnchor + std::string(3, '\0');
  const LinkList list = Extract(temp.Write("binary.htm", page));
  const std::vector<std::string> expected{"",
                                          "http://host/dir/one.zip",
                                          "one",
                                          "http://host/dir/two.zip",
                                          "two",
                                          // As a browser reads it: NUL is U+FFFD in an
                                          // attribute and dropped from text.
                                          "http://host/dir/n%EF%BF%BDl.zip",
                                          "nl"};
  EXPECT_EQ(list.Entries(), expected);
}

TEST(HostilePages, RawBinaryPagesGiveTheSameLinksWhateverTheChunkSize) {
  TempFolder temp;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    // Frequent "<a", "href", quotes and "</a>" make anchors out of noise.
    std::string page = Noise(256 * 1024, seed);
    const char* markers[] = {"<a href=", "<a href='", "\"", "'", "</a>", ">", "(", "&amp;"};
    std::mt19937 random(seed);
    for (std::size_t at = 0; at + 8 < page.size(); at += 16 + random() % 64) {
      const std::string marker = markers[random() % 8];
      page.replace(at, marker.size(), marker);
    }
    const std::string path = temp.Write("noise.bin", page);
    const LinkList whole = Extract(path, page.size() + 1);
    EXPECT_GT(whole.LinkCount(), 50u) << "seed " << seed;
    for (std::size_t k = 1; k <= whole.LinkCount(); ++k) EXPECT_FALSE(whole.Url(k).empty());
    EXPECT_EQ(Extract(path).Entries(), whole.Entries()) << "seed " << seed;
    EXPECT_EQ(Extract(path, 7).Entries(), whole.Entries()) << "seed " << seed;
  }
}

// An anchor opened at the top that no later text closes, a gibibyte of
// ordinary markup inside it, and one more link at the very end. The bytes
// written are returned.
std::uint64_t WriteUnclosedPage(const std::string& path, std::uint64_t size) {
  std::string block;
  for (int i = 0; block.size() < (1u << 20); ++i) {
    block += "<p class=\"t\">Row " + std::to_string(i) +
             " <abbr title=\"x\">HTML</abbr> see href=\"more.zip\" or <b>bold</b></p>\r\n";
  }
  std::ofstream out(path, std::ios::binary);
  const std::string head = "<html><head><title>t</title></head><body><aside class=\"note\"><a href=\"first.zip\">";
  const std::string tail = "<a href=\"last.zip\">last";
  out << head;
  std::uint64_t written = head.size() + tail.size();
  for (std::uint64_t body = 0; body < size; body += block.size()) {
    out << block;
    written += block.size();
  }
  out << tail;
  return written;
}

// The time limit of this test only stops a hang: the pass is the link at
// the end, which only a reading of every byte finds.
TEST(HostilePages, AGibibyteThatNeverClosesItsAnchorIsReadOnceInSmallMemory) {
  TempFolder temp;
  const std::string path = temp / "unclosed.htm";
  const std::uint64_t size = test::LargeInput(std::uint64_t{1} << 30);
  const std::uint64_t bytes = WriteUnclosedPage(path, size);
  ASSERT_EQ(std::filesystem::file_size(path), bytes);
  ASSERT_GE(bytes, size);

  LinkList list;
  list.Append("http://old/", "old");
  const test::HeapPeak heap;
  const auto start = std::chrono::steady_clock::now();
  ExtractLinks(kPageUrl, path, LinkFilter{}, list);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  ASSERT_EQ(list.LinkCount(), 2u);
  EXPECT_EQ(list.Url(1), "http://host/dir/first.zip");
  EXPECT_THAT(std::string(list.Text(1)), StartsWith("Row 0 HTML see href=\"more.zip\" or bold Row 1 "));
  EXPECT_EQ(list.Url(2), "http://host/dir/last.zip");
  EXPECT_EQ(list.Text(2), "last");
  // What decides the open anchor's reading lies near its start: the scan
  // keeps that and a chunk, never the page.
  EXPECT_LT(heap.Growth(), std::size_t{64} << 20);
  const double mebibytes = static_cast<double>(bytes >> 20);
  std::cout << mebibytes << " MiB unclosed page: " << seconds.count() << " s, " << mebibytes / seconds.count()
            << " MiB/s, heap peak +" << (heap.Growth() >> 10) << " KiB\n";
}

TEST(HostilePages, AHundredThousandAnchorsReachTheListSortAndListFileWhole) {
  TempFolder temp;
  constexpr std::size_t kLinks = 100000;
  std::string page = "<html><body>\n";
  for (std::size_t i = 0; i < kLinks; ++i) {
    page += "<a href=\"f" + std::to_string(i) + ".zip\">F" + std::to_string(i) + "</a>\n";
  }
  LinkList list = Extract(temp.Write("many.htm", page));
  ASSERT_EQ(list.LinkCount(), kLinks);
  EXPECT_EQ(list.Url(1), "http://host/dir/f0.zip");
  EXPECT_EQ(list.Text(kLinks), "F99999");

  SortLinks(list, ChosenSortOrder(false, false, true));
  ASSERT_EQ(list.LinkCount(), kLinks);
  EXPECT_EQ(list.Url(1), "http://host/dir/f99999.zip");  // "f99999.zip" sorts last by name
  for (std::size_t k = 1; k <= kLinks; ++k) {
    ASSERT_EQ(list.Url(k), "http://host/dir/f" + std::string(list.Text(k).substr(1)) + ".zip") << "pair " << k << " split";
  }

  const std::string urls = temp.Write("URLS.lst", "");
  WriteUrlList(urls, list);
  const std::string written = TempFolder::Contents(urls);
  std::size_t lines = 0;
  for (std::size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, kLinks);
  EXPECT_EQ(written.substr(0, 28), "http://host/dir/f99999.zip\r\n");
}

TEST(HostilePages, TenThousandCharacterUrlsAreKeptWhole) {
  TempFolder temp;
  const std::string absolute = "http://mirror/" + std::string(9986, 'a');
  const std::string relative = std::string(3000, 'b') + "/../" + std::string(6996, 'c');
  const std::string unquoted = "/" + std::string(9999, 'd');
  const std::string page = "<a href=\"" + absolute + "\">A</a><a href='" + relative + "'>R</a><a href=" + unquoted +
                           ">U</a>";
  const LinkList list = Extract(temp.Write("long.htm", page));
  ASSERT_EQ(list.LinkCount(), 3u);
  EXPECT_EQ(list.Url(1), absolute);
  EXPECT_EQ(list.Url(2), "http://host/dir/" + std::string(6996, 'c'));
  EXPECT_EQ(list.Url(3), "http://host" + unquoted);
  EXPECT_EQ(list.Text(3), "U");
}

}  // namespace
}  // namespace linkhaul
