#include "sim/sim_command_line.h"

#include <charconv>

namespace vantrel {

const char* const SimUsage =
    "usage: vantrel-unit-sim [options]\n"
    "Serves a simulated unit on a pseudo-terminal and prints the terminal's path.\n"
    "Ends on SIGINT or SIGTERM (or end of stdin with --exit-on-eof).\n"
    "  --link PATH              also make PATH a symbolic link to the terminal\n"
    "  --dump FILE              write the unit's state as JSON to FILE at the end\n"
    "  --identification HEX     the unit's management code, eight hex digits\n"
    "  --silent                 never answer\n"
    "  --silent-after N         answer the first N frames only\n"
    "  --deaf                   neither apply nor answer any frame (a mode save is lost)\n"
    "  --drop-ack-every N       lose every Nth acknowledgement\n"
    "  --bad-checksum-every N   spoil the checksum of every Nth long reply\n"
    "  --stray-bytes            send stray bytes before every reply\n"
    "  --cut-frame-after N      send only half of the reply after N replies\n"
    "  --duplicate-acks         send every acknowledgement twice in a row\n"
    "  --late-duplicate-acks    send a second acknowledgement 40 ms after each one\n"
    "  --spoil-ack-every N      spoil every Nth acknowledgement (FE and a wrong byte)\n"
    "  --late-replies MS[,MS..] send each reply MS milliseconds after its frame, taking\n"
    "                           the times in turn, never before an earlier reply\n"
    "  --busy-after-write MS    after each word write drop every frame for MS milliseconds\n"
    "  --unplug-for S           take the terminal away for S seconds, once, then serve\n"
    "                           again under the same --link name\n"
    "  --heal-after-frames N    end the faults after N frames from the strike on\n"
    "  --strike-at ADDR[=V][#N] keep the faults dormant until the Nth frame to ADDR (four\n"
    "                           hex digits), with first word V if given; counts start there\n"
    "  --unpaced                reply at once instead of at 57600 baud\n"
    "  --verbose                log frames and replies on stderr, each line after the\n"
    "                           steady clock's milliseconds\n"
    "  --exit-on-eof            end when stdin reaches its end\n"
    "  --help                   this text\n"
    "  --version                the program's version\n"
    "A line \"heal\" on stdin ends every fault.\n";

namespace {

bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

// ADDR[=V][#N]: four hex digits, then an optional decimal word and occurrence.
bool ParseStrike(const std::string& text, SimFaults::Strike& strike) {
    const std::size_t hash = text.find('#');
    const std::string head = text.substr(0, hash);
    if (hash != std::string::npos &&
        (!ParseCount(text.substr(hash + 1), strike.occurrence) || strike.occurrence == 0))
        return false;
    const std::size_t eq = head.find('=');
    const std::string address = head.substr(0, eq);
    if (eq != std::string::npos && !ParseCount(head.substr(eq + 1), strike.value)) return false;
    if (address.size() != 4) return false;
    const auto [ptr, ec] =
        std::from_chars(address.data(), address.data() + address.size(), strike.address, 16);
    return ec == std::errc() && ptr == address.data() + address.size();
}

// Eight hexadecimal digits, the four identification bytes in the order the unit sends them.
bool ParseIdentification(const std::string& text, std::array<std::uint8_t, 4>& bytes) {
    if (text.size() != 2 * bytes.size()) return false;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const char* first = text.data() + 2 * k;
        const auto [ptr, ec] = std::from_chars(first, first + 2, bytes[k], 16);
        if (ec != std::errc() || ptr != first + 2) return false;
    }
    return true;
}

// MS[,MS...]: one or more decimal numbers of milliseconds.
bool ParseMillisecondsList(const std::string& text, std::vector<int>& list) {
    list.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        int value = 0;
        if (!ParseCount(text.substr(start, comma - start), value)) return false;
        list.push_back(value);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args) {
    SimCommandLine line;
    struct CountOption {
        const char* name;
        int SimFaults::*field;
        bool positive;
    };
    const CountOption counts[] = {
        {"--silent-after", &SimFaults::silentAfterFrames, false},
        {"--drop-ack-every", &SimFaults::dropAckEvery, true},
        {"--bad-checksum-every", &SimFaults::badChecksumEvery, true},
        {"--cut-frame-after", &SimFaults::cutFrameAfter, false},
        {"--unplug-for", &SimFaults::unplugSeconds, true},
        {"--heal-after-frames", &SimFaults::healAfterFrames, true},
        {"--spoil-ack-every", &SimFaults::spoilAckEvery, true},
        {"--busy-after-write", &SimFaults::busyAfterWriteMs, true},
    };
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--silent") {
            line.faults.silentAfterFrames = 0;
        } else if (arg == "--deaf") {
            line.faults.deaf = true;
        } else if (arg == "--stray-bytes") {
            line.faults.strayBytes = true;
        } else if (arg == "--duplicate-acks") {
            line.faults.duplicateAcks = true;
        } else if (arg == "--late-duplicate-acks") {
            line.faults.lateDuplicateAckMs = LateDuplicateAckMs;
        } else if (arg == "--strike-at") {
            if (!hasValue || !ParseStrike(args[i + 1], line.faults.strike)) {
                line.error = "--strike-at needs ADDR[=VALUE][#N], ADDR four hex digits";
                break;
            }
            ++i;
        } else if (arg == "--late-replies") {
            if (!hasValue || !ParseMillisecondsList(args[i + 1], line.faults.lateReplyMs)) {
                line.error = "--late-replies needs MS[,MS...], each a number";
                break;
            }
            ++i;
        } else if (arg == "--identification") {
            std::array<std::uint8_t, 4> bytes{};
            if (!hasValue || !ParseIdentification(args[i + 1], bytes)) {
                line.error = "--identification needs eight hex digits";
                break;
            }
            line.identification = bytes;
            ++i;
        } else if (arg == "--unpaced") {
            line.faults.paced = false;
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--exit-on-eof") {
            line.exitOnEof = true;
        } else if (arg == "--link" || arg == "--dump") {
            if (!hasValue) {
                line.error = arg + " needs a path";
                break;
            }
            (arg == "--link" ? line.linkPath : line.dumpPath) = args[++i];
        } else {
            const CountOption* option = nullptr;
            for (const CountOption& c : counts)
                if (arg == c.name) option = &c;
            if (!option) {
                line.error = "unknown option " + arg;
                break;
            }
            int value = 0;
            if (!hasValue || !ParseCount(args[i + 1], value) || (option->positive && value == 0)) {
                line.error =
                    arg + (option->positive ? " needs a number above 0" : " needs a number");
                break;
            }
            line.faults.*(option->field) = value;
            ++i;
        }
    }
    return line;
}

}  // namespace vantrel
