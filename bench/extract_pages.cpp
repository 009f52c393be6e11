#include "extract_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace linkhaul::bench {
namespace {

const char* const kHead =
    "<!DOCTYPE html>\r\n<html><head><title>Downloads</title>\r\n"
    "<meta charset=\"windows-1252\"><link rel=stylesheet href=\"/css/site.css\" />\r\n"
    "</head>\r\n<body>\r\n";

std::string DenseLine(std::uint32_t n) {
  const std::string id = std::to_string(n);
  switch (n % 7) {
    case 0: return "<p>Release " + id + ": <a href=\"files/pkg-" + id + ".zip\">Package " + id + "</a></p>\r\n";
    case 1: return "<li><A HREF='../mirror/" + id + ".rar'>Mirror</A> <span class=size>12 MB</span></li>\r\n";
    case 2: return "<td><a href=/abs/" + id + ".tar.gz class=dl>Tarball " + id + "</a></td>\r\n";
    case 3: return "<a href=\"javascript:open('popup/" + id + ".exe')\"><img src=\"i/" + id + ".png\"></a>\r\n";
    case 4:
      return "<div class=\"row\"><a href=\"http://cdn.example.org/" + id +
             "/file.iso\" title=\"ISO image\"><b>ISO</b> image</a></div>\r\n";
    case 5: return "<a href=\"dl.php?id=" + id + "&amp;mirror=2\">Download &amp; go</a><br>\r\n";
    default: return "<p>Plain text with <b>bold</b>, <i>italic</i> and <abbr title=\"t\">abbr</abbr>.</p>\r\n";
  }
}

// The dense page's lines with every "</a>" taken out.
std::string UnclosedLine(std::uint32_t n) {
  std::string line = DenseLine(n);
  for (std::size_t at = line.find("</a>"); at != std::string::npos; at = line.find("</a>", at)) line.erase(at, 4);
  for (std::size_t at = line.find("</A>"); at != std::string::npos; at = line.find("</A>", at)) line.erase(at, 4);
  return line;
}

void WritePage(const std::string& path, std::size_t bytes, const std::string& top,
               const std::function<std::string(std::uint32_t)>& line) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(2);
  }
  std::size_t written = std::fwrite(top.data(), 1, top.size(), out);
  for (std::uint32_t n = 0; written < bytes; ++n) {
    const std::string text = line(n);
    written += std::fwrite(text.data(), 1, text.size(), out);
  }
  std::fputs("</body></html>\r\n", out);
  if (std::fclose(out) != 0) std::exit(2);
}

}  // namespace

void WriteDensePage(const std::string& path, std::size_t bytes) { WritePage(path, bytes, kHead, DenseLine); }

void WriteUnclosedPage(const std::string& path, std::size_t bytes) {
  WritePage(path, bytes, std::string(kHead) + "<aside class=\"news\"><p>News</p>\r\n", UnclosedLine);
}

}  // namespace linkhaul::bench
