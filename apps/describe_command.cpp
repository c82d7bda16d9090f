// kestrovan-panel describe: what a gauge holds, from the module's records
// and the bench's catalogue, so that a panel or a flight can be written
// without reading the gauge's source.
//
//   kestrovan-panel describe [GAUGE [--params STR]] [--json] [--parameters]
//
// Without a gauge, the module's gauges by subsystem. --parameters prints
// docs/parameters.md, the parameter strings of every gauge that reads one.
#include <iostream>
#include <optional>
#include <string>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/describe/gauge_description.h"
#include "host/engine.h"

int RunDescribeCommand(VerbArguments arguments) {
  VerbCommandLine command_line(
      "describe",
      "What a gauge holds: size, elements in chain order with their variables, mouse areas with "
      "what they send, parameter-string keys, the tokens it reads and the events it sends. "
      "Without a gauge, the gauges by subsystem.");
  std::optional<std::string> gauge, params;
  bool as_json = false, parameters_page = false;
  CLI::App& app = command_line.app();
  app.add_option("gauge", gauge, "the gauge's name, as a panel file writes it")->type_name("GAUGE");
  app.add_option("--params", params, "describe the gauge as placed with this parameter string")
      ->type_name("STR");
  app.add_flag("--json", as_json, "one JSON object instead of text");
  app.add_flag("--parameters", parameters_page,
               "print the page of parameter strings (docs/parameters.md)");
  if (const auto status = command_line.Parse(arguments)) return *status;
  if (params && !gauge) return command_line.UsageError("--params goes with a gauge");
  if (parameters_page && (gauge || as_json))
    return command_line.UsageError("--parameters prints the page alone: leave out the gauge");
  if (parameters_page) {
    std::cout << host::describe::ParametersMarkdown();
    return kExitOk;
  }
  try {
    host::Engine engine(command_line.ModulePath());
    if (!gauge) {
      if (as_json)
        std::cout << host::describe::GaugeListJson(engine).dump(1) << '\n';
      else
        std::cout << host::describe::GaugeListText(engine);
      return kExitOk;
    }
    if (engine.Module().FindGauge(*gauge) == nullptr)
      return command_line.UsageError(engine.Module().NoGaugeMessage(*gauge));
    const host::describe::GaugeDescription description =
        host::describe::DescribeGauge(engine, *gauge, params ? params->c_str() : nullptr);
    if (as_json)
      std::cout << host::describe::DescriptionJson(description).dump(1) << '\n';
    else
      std::cout << host::describe::DescriptionText(description);
    return kExitOk;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel describe: " << error.what() << '\n';
    return kExitFailed;
  }
}
