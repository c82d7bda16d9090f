// The verbs of kestrovan-panel. Each takes the arguments after the verb and
// returns the exit status: 0 done, 1 failed (a message went to stderr),
// 2 bad usage.
#pragma once

#include <span>
#include <string>

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using VerbArguments = std::span<const std::string>;

// Lets go of what the libraries behind the verbs keep for the whole process
// (the font libraries' caches), once every object of the verb is gone.
void ReleaseVerbResources();

int RunListCommand(VerbArguments arguments);
int RunDescribeCommand(VerbArguments arguments);
int RunScriptCommand(VerbArguments arguments);
int RunRenderCommand(VerbArguments arguments);
int RunPanelCommand(VerbArguments arguments);
int RunDemoCommand(VerbArguments arguments);
int RunPlayCommand(VerbArguments arguments);
int RunFeedProtocolCommand(VerbArguments arguments);
int RunServeCommand(VerbArguments arguments);
