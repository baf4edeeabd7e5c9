/*
 * Reads the network options from the command line and picks the player's name. readNetworkOption
 * takes one option per call and checks what can be judged alone; rules that depend on the mode
 * wait for checkNetworkOptions, which must run after the last option because they may come in any
 * order. Names are held to isAcceptableName, the test the protocol uses.
 */
#include "NetworkOptions.h"

#include "Message.h"
#include "TableClient.h"
#include "TableCode.h"

#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace {

bool isPortNumber(const char* text, int& port)
{
    // Five digits at most keep value under 100,000, so it cannot overflow; port is written only on
    // success.
    if (!*text || std::strlen(text) > 5)
        return false;
    long value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

// The first characters of text that make an acceptable name, at most 16.
std::string shortened(const std::string& text)
{
    // Grows byte by byte and remembers the last acceptable prefix. In "Zoë" the first byte of ë
    // alone is invalid UTF-8, so best stays "Zo" until the second arrives. Beyond 64 bytes, 16
    // characters of 4, nothing longer can pass.
    std::string best;
    std::string candidate;
    for (char c : text) {
        candidate += c;
        if (isAcceptableName(candidate))
            best = candidate;
        if (candidate.size() > 64)
            break;
    }
    return best;
}

} // namespace

// Returns 1 when the option was taken, 0 when the word is not a network option and -1 with error
// set. index ends on the last argument used.
int readNetworkOption(int argc, char** argv, int& index, NetworkOptions& options, std::string& error)
{
    const std::string word = argv[index];
    const char* value = index + 1 < argc ? argv[index + 1] : nullptr;
    if (word == "--host") {
        options.mode = NetworkOptions::Mode::Host;
        int port = 0;
        // The port is optional: in "--host --name Ann" the next word is no port, so it stays for
        // the next call.
        if (value && isPortNumber(value, port)) {
            options.port = port;
            ++index;
        }
        return 1;
    }
    if (word != "--bind" && word != "--join" && word != "--code" && word != "--name")
        return 0;
    if (!value) {
        error = word + " needs a value";
        return -1;
    }
    ++index;
    if (word == "--bind") {
        options.bindAddress = value;
    } else if (word == "--join") {
        options.mode = NetworkOptions::Mode::Join;
        if (!splitHostAndPort(value, options.port, options.joinHost, options.port)) {
            error = "--join needs HOST or HOST:PORT (a port from 1 to 65535)";
            return -1;
        }
    } else if (word == "--code") {
        options.code = value;
    } else {
        options.name = value;
        if (!isAcceptableName(options.name)) {
            error = "--name needs 1 to 16 printable characters";
            return -1;
        }
    }
    return 1;
}

std::string checkNetworkOptions(const NetworkOptions& options)
{
    if (!options.bindAddress.empty() && options.mode != NetworkOptions::Mode::Host)
        return "--bind goes with --host";
    if (options.mode == NetworkOptions::Mode::Join && options.code.empty())
        return "--join needs --code CODE";
    if (options.mode == NetworkOptions::Mode::Host && !options.code.empty() && !isAcceptableTableCode(options.code))
        return "--code needs at least 6 letters or digits";
    if (options.mode == NetworkOptions::Mode::Join && (options.code.size() > 32))
        return "--code is too long";
    return "";
}

std::string playerNameFor(const std::string& given, const std::string& fallback)
{
    // An unacceptable given name is passed over whole, not shortened; the fallback, then the login
    // name, are cut to fit.
    if (isAcceptableName(given))
        return given;
    std::string name = shortened(fallback);
    if (!name.empty())
        return name;
    const passwd* user = getpwuid(getuid());
    if (user && user->pw_name)
        name = shortened(user->pw_name);
    return name.empty() ? "Player" : name;
}
