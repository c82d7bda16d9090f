// kestrovan-panel feed-protocol: prints the FlightGear generic-protocol file
// that makes FlightGear send what the bench's gauges read, in the order
// `play --feed` and `serve --feed` expect (with the same --feed-map). Save it
// as Protocol/kestrovan.xml in FlightGear's data folder
// (docs/flightgear/kestrovan.xml is a copy of the one without a map).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/flights/flightgear_feed.h"

int RunFeedProtocolCommand(VerbArguments arguments) {
  VerbCommandLine command_line("feed-protocol",
                               "Prints FlightGear's protocol file of the live feed: "
                               "kestrovan-panel feed-protocol > kestrovan.xml",
                               /*loads_module=*/false);
  std::optional<std::string> feed_map;
  command_line.app()
      .add_option("--feed-map", feed_map,
                  "your own rows over the catalogue's (docs/flightgear/README.md)")
      ->type_name("FILE");
  if (const auto status = command_line.Parse(arguments)) return *status;
  std::string xml;
  try {
    xml =
        (feed_map ? host::flights::FeedLayout::WithMapFile(*feed_map) : host::flights::FeedLayout())
            .ProtocolXml();
  } catch (const host::flights::FeedMapError& error) {
    return command_line.UsageError(error.what());
  }
  errno = 0;
  if (std::fwrite(xml.data(), 1, xml.size(), stdout) != xml.size() || std::fflush(stdout) != 0) {
    std::cerr << "kestrovan-panel feed-protocol: cannot write to standard output: "
              << (errno != 0 ? std::strerror(errno) : "the write was cut short") << '\n';
    return kExitFailed;
  }
  return kExitOk;
}
