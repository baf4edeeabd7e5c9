// The protocol's line parser on arbitrary bytes: it never crashes or throws,
// refuses what it does not take with a reason word, and what it takes formats
// back to a line that parses to the same message. The log excerpt of any
// input is printable ASCII only.
#include "FuzzSupport.h"
#include "net/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    Message message;
    std::string failure;
    bool parsed = parseMessage(line, message, failure);
    require(parsed == failure.empty(), "a reason exactly when refused");
    if (parsed) {
        std::string formatted = formatMessage(message);
        require(!formatted.empty() && formatted.back() == '\n', "one line with its line feed");
        require(formatted.find('\n') == formatted.size() - 1, "no line feed inside");
        formatted.pop_back();
        Message again;
        require(parseMessage(formatted, again, failure), "the formatted line parses");
        require(formatMessage(again) == formatted + "\n", "formatting is stable");
    } else {
        require(message.type == MessageType::None, "a refused line gives no message");
    }
    isAcceptableName(line);
    for (char c : escapedExcerpt(line, 64))
        require(c >= 0x20 && c < 0x7F, "the excerpt is printable");
    return 0;
}
