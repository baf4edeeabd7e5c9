// The command line of network play: --host [PORT], --bind ADDRESS,
// --join HOST[:PORT], --code CODE, --name NAME. The entry point hands each
// argument it does not know itself to readNetworkOption.
#pragma once

#include <string>

struct NetworkOptions {
    enum class Mode { Alone, Host, Join };
    Mode mode = Mode::Alone;
    int port = 47474;
    // --host: the address to listen on ("" for every interface); --join: the
    // host to reach.
    std::string bindAddress;
    std::string joinHost;
    std::string code;
    // "" until --name; the table then takes the last name entered, else the
    // login name.
    std::string name;
};

// Reads the option at argv[index] (and its value, moving index past it).
// Returns 1 when it was a network option, 0 when it is none (for the caller
// to judge), -1 with error set when it was one but its value is wrong.
int readNetworkOption(int argc, char** argv, int& index, NetworkOptions& options, std::string& error);
// The options read together: --bind only with --host, --join needs --code,
// --code on the host at least six letters or digits. "" when they fit.
std::string checkNetworkOptions(const NetworkOptions& options);
// The name others see: the given one when acceptable, else fallback (the
// last name entered), else the login name, else "Player"; cut to 16
// characters.
std::string playerNameFor(const std::string& given, const std::string& fallback);
