/*
 * Both ways of transmitting links throw the same Error here, whatever their arguments, so a caller
 * must be ready to catch it.
 */
#include "platform/link_transmitter.h"

#include "base/error.h"

namespace linkhaul {
namespace {

[[noreturn]] void Missing() {
  throw Error(std::string("Internet Download Manager is not installed (class {") + kLinkTransmitterClassId +
              "}): this system has no automation components");
}

}  // namespace

void TransmitLinks(const std::string&, const std::vector<TransmittedLink>&) { Missing(); }
void TransmitLink(const std::string&, const std::string&) { Missing(); }

}  // namespace linkhaul
