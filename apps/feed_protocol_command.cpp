// kestrovan-panel feed-protocol: prints the FlightGear generic-protocol file
// that makes FlightGear send what the bench's gauges read, in the order and
// units `play --feed` expects. Save it as Protocol/kestrovan.xml in
// FlightGear's data folder (docs/flightgear/kestrovan.xml is a copy).
#include <cstdio>
#include <iostream>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/flights/flightgear_feed.h"

int RunFeedProtocolCommand(VerbArguments arguments) {
  VerbCommandLine command_line("feed-protocol",
                               "Prints FlightGear's protocol file of the live feed: "
                               "kestrovan-panel feed-protocol > kestrovan.xml",
                               /*loads_module=*/false);
  if (const auto status = command_line.Parse(arguments)) return *status;
  const std::string xml = host::flights::FeedProtocolXml();
  if (std::fwrite(xml.data(), 1, xml.size(), stdout) != xml.size() || std::fflush(stdout) != 0) {
    std::cerr << "kestrovan-panel feed-protocol: cannot write to standard output\n";
    return kExitFailed;
  }
  return kExitOk;
}
